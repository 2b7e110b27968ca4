// TButton: a native push button superclassed as "TButton".
#include "platform/ui/StdCtrls.h"
#include "platform/ui/StdCtrlsPrivate.h"

// Defaults for a new button: a tab stop, the button-face colour, a caption plus double clicks in
// the control style, and a 75 x 25 size.
TButton::TButton(TComponent* owner) : TWinControl(owner) {
    FTabStop = true;
    FColor = clBtnFace;
    FControlStyle = csSetCaption | csDoubleClicks;
    FWidth = 75;
    FHeight = 25;
}

// The inherited properties are listed by name; only WordWrap, Default, Cancel and ModalResult get
// their own getter/setter pairs here, and ModalResult is published as the named integer type
// TModalResult rather than as a plain int.
void TButton::DeclareProperties(TPropertyList& list) {
    DeclareStandardProperties(list, {"Caption", "Font", "ParentFont", "Anchors", "BiDiMode", "ParentBiDiMode",
                                     "Hint", "ShowHint", "TabStop", "TabOrder", "OnClick", "OnEnter",
                                     "OnExit", "OnKeyDown", "OnKeyUp", "OnKeyPress", "OnMouseDown",
                                     "OnMouseUp", "OnMouseMove"});
    TPublisher<TButton>(list)
        .Property("WordWrap", &TButton::WordWrap, &TButton::SetWordWrap)
        .Property("Default", &TButton::Default, &TButton::SetDefault)
        .Property("Cancel", &TButton::Cancel, &TButton::SetCancel)
        .Property("ModalResult", &TButton::ModalResult, &TButton::SetModalResult,
                  NamedIntegerType("TModalResult"));
}

// An unchanged value returns before any BM_SETSTYLE is sent. Without a window, UpdateDefaultStyle
// does nothing and CreateParams applies the style later.
void TButton::SetDefault(bool value) {
    if (value == FDefault) return;
    FDefault = value;
    UpdateDefaultStyle();
}

// BS_MULTILINE is only applied in CreateParams, so an existing window has to be recreated to show
// the change.
void TButton::SetWordWrap(bool value) {
    if (value == FWordWrap) return;
    FWordWrap = value;
    if (HandleAllocated()) RecreateWnd();
}

// The parent form's modal result is set before the inherited Click runs. With mrNone, or with no
// parent form, only the inherited Click runs.
void TButton::Click() {
    if (FModalResult != mrNone)
        if (TCustomForm* form = GetParentForm(this)) form->SetModalResult(FModalResult);
    inherited::Click();
}

// The default look moves to whichever button has the focus. With focus in an edit, a default
// button is active; with focus on another button, it is not; with focus on itself, it is.
bool TButton::IsDefaultActive() const {
    if (!FDefault) return false;
    TWinControl* focused = FindControl(::GetFocus());
    return !Is<TButton>(focused) || focused == this;
}

// Virtual, so a subclass can replace the push-button styles; both CreateParams and
// UpdateDefaultStyle take the style from here.
DWORD TButton::ButtonStyle() const { return IsDefaultActive() ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON; }

void TButton::CreateParams(TCreateParams& params) {
    inherited::CreateParams(params);
    CreateSubClass(params, L"BUTTON");
    params.Style |= ButtonStyle();
    if (FWordWrap) params.Style |= BS_MULTILINE;
}

void TButton::UpdateDefaultStyle() {
    // TRUE asks the native button to redraw with the new style straight away.
    if (HandleAllocated()) ::SendMessageW(FHandle, BM_SETSTYLE, ButtonStyle(), TRUE);
}

void TButton::Dispatch(TMessage& message) {
    switch (message.Msg) {
        case CN_COMMAND: CNCommand(message); break;
        case CM_DIALOGKEY: ButtonDialogKey(message); break;
        case WM_KEYDOWN: ButtonKeyDown(message); break;
        case CM_DIALOGCHAR: ButtonDialogChar(message); break;
        case CM_FOCUSCHANGED: FocusChanged(message); break;
        default: inherited::Dispatch(message);
    }
}

void TButton::CNCommand(TMessage& message) {
    // The high word of WParam is the notification code; every other notification is ignored.
    if (HIWORD(message.WParam) == BN_CLICKED) Click();
}

// Enter reaches the Default button unless a button has the focus (the focused button clicks
// itself in its WM_KEYDOWN); Escape always reaches the Cancel button.
void TButton::ButtonDialogKey(TMessage& message) {
    // True only when no Shift, Ctrl or Alt state is reported with the key.
    const bool plainKey = KeyDataToShiftState(message.LParam) == 0;
    const bool enter = message.WParam == VK_RETURN && IsDefaultActive() && !Focused();
    const bool escape = message.WParam == VK_ESCAPE && FCancel;
    if (plainKey && (enter || escape) && CanFocus()) {
        Click();
        // A nonzero Result marks the key as consumed, and the inherited dispatch is skipped.
        message.Result = 1;
        return;
    }
    inherited::Dispatch(message);
}

// Alt+the caption's accelerator (or the plain key when the focused control takes no characters).
void TButton::ButtonDialogChar(TMessage& message) {
    if (IsAccel(message.WParam, Caption()) && CanFocus()) {
        Click();
        message.Result = 1;
        return;
    }
    inherited::Dispatch(message);
}

// The native button ignores Enter; a focused button clicks on it here (never on WM_CHAR, which a
// skinned button's painter handles itself).
void TButton::ButtonKeyDown(TMessage& message) {
    // The inherited handling runs first, so the click comes after the base class has seen the key.
    inherited::Dispatch(message);
    if (message.WParam == VK_RETURN && KeyDataToShiftState(message.LParam) == 0) Click();
}

// A focus change can change IsDefaultActive for this button, so its style is refreshed on each
// change.
void TButton::FocusChanged(TMessage& message) {
    inherited::Dispatch(message);
    UpdateDefaultStyle();
}
