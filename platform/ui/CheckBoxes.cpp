/*
 * Maps the framework's check states to native BUTTON check values and back, and creates check
 * boxes and radio buttons over the native class. A click travels from the native BN_CLICKED,
 * reflected as CN_COMMAND, to Toggle or SetChecked. Those send BM_SETCHECK to the control's own
 * window, and the Dispatch handler for that message stores the state again. A state set before the
 * window exists is kept in the field and pushed in CreateWindowDone. The two classes share only
 * the helpers in the anonymous namespace, including PublishButtonLook for their common published
 * properties.
 */
#include "platform/ui/CheckBoxes.h"

namespace {

// cbUnchecked, and any value outside the enum, map to BST_UNCHECKED.
WPARAM NativeCheck(TCheckBoxState state) {
    switch (state) {
        case cbChecked: return BST_CHECKED;
        case cbGrayed: return BST_INDETERMINATE;
        case cbUnchecked: break;
    }
    return BST_UNCHECKED;
}

// Any native value other than checked or indeterminate reads back as cbUnchecked.
TCheckBoxState StateOfNativeCheck(WPARAM check) {
    if (check == BST_CHECKED) return cbChecked;
    if (check == BST_INDETERMINATE) return cbGrayed;
    return cbUnchecked;
}

DWORD TextSideStyle(TAlignment alignment) {
    // Only taLeftJustify puts the text left of the box; every other alignment gives no extra
    // style, so the text stays on the right.
    return alignment == taLeftJustify ? BS_LEFTTEXT : 0;
}

// Caption, colours and font as every button-like control of this unit publishes them.
template <class T>
void PublishButtonLook(TPublisher<T>& publisher) {
    publisher.Property("Caption", &T::Caption, &T::SetCaption)
        .Property("Color", &T::Color, &T::SetColor, ColorType())
        .Property("ParentColor", &T::ParentColor, &T::SetParentColor)
        .Property("Font", &T::Font, &T::SetFont)
        .Property("ParentFont", &T::ParentFont, &T::SetParentFont)
        .Property("Alignment", &T::Alignment, &T::SetAlignment);
}

}  // namespace

// --- TCustomCheckBox ----------------------------------------------------------------------

TCustomCheckBox::TCustomCheckBox(TComponent* owner) : TWinControl(owner) {
    FWidth = 97;
    FHeight = 17;
    FColor = clBtnFace;
    FTabStop = true;
    // The native control captures the mouse and reports clicks itself.
    FControlStyle &= ~static_cast<TControlStyle>(csCaptureMouse | csClickEvents);
}

void TCustomCheckBox::DeclareProperties(TPropertyList& list) {
    TPublisher<TCustomCheckBox> publisher(list);
    PublishButtonLook(publisher);
    publisher.Property("AllowGrayed", &TCustomCheckBox::AllowGrayed, &TCustomCheckBox::SetAllowGrayed)
        .Property("State", &TCustomCheckBox::State, &TCustomCheckBox::SetState)
        .Property("Checked", &TCustomCheckBox::Checked, &TCustomCheckBox::SetChecked)
        .Property("OnClick", &TCustomCheckBox::OnClick);
}

// Setting the same state again returns early, so it raises no OnClick. Click runs after SendCheck,
// so handlers see the window already updated.
void TCustomCheckBox::SetState(TCheckBoxState value) {
    if (value == FState) return;
    FState = value;
    // BM_SETCHECK goes back through Dispatch and stores StateOfNativeCheck(NativeCheck(FState)),
    // which is the same state.
    SendCheck();
    Click();
}

void TCustomCheckBox::SetAlignment(TAlignment value) {
    if (value == FAlignment) return;
    FAlignment = value;
    // The text side is a creation-time style (see CreateParams), so a live window is recreated.
    if (HandleAllocated()) RecreateWnd();
}

// With AllowGrayed a click cycles unchecked -> grayed -> checked -> unchecked; without it,
// unchecked and checked alternate.
TCheckBoxState TCustomCheckBox::NextState() const {
    switch (FState) {
        case cbUnchecked: return FAllowGrayed ? cbGrayed : cbChecked;
        case cbChecked: return cbUnchecked;
        case cbGrayed: return cbChecked;
    }
    return cbChecked;
}

void TCustomCheckBox::Toggle() { SetState(NextState()); }

void TCustomCheckBox::CreateParams(TCreateParams& params) {
    inherited::CreateParams(params);
    CreateSubClass(params, L"BUTTON");
    // BS_3STATE does not change its own check on a click, so the box shows only what SendCheck
    // sends.
    params.Style |= BS_3STATE | TextSideStyle(FAlignment);
}

void TCustomCheckBox::CreateWindowDone() {
    inherited::CreateWindowDone();
    // Pushes a state that was set before the window existed.
    SendCheck();
}

void TCustomCheckBox::SendCheck() {
    if (HandleAllocated()) ::SendMessageW(FHandle, BM_SETCHECK, NativeCheck(FState), 0);
}

void TCustomCheckBox::CNCommand(TMessage& message) {
    if (HIWORD(message.WParam) == BN_CLICKED) Toggle();
}

void TCustomCheckBox::Dispatch(TMessage& message) {
    switch (message.Msg) {
        case CN_COMMAND:
            CNCommand(message);
            break;
        case BM_SETCHECK:
            // Whoever sets the native state directly (a skinner, a test) sets ours too.
            inherited::Dispatch(message);
            FState = StateOfNativeCheck(message.WParam);
            break;
        default:
            inherited::Dispatch(message);
    }
}

// --- TRadioButton -------------------------------------------------------------------------

TRadioButton::TRadioButton(TComponent* owner) : TWinControl(owner) {
    FWidth = 113;
    FHeight = 17;
    FColor = clBtnFace;
    FTabStop = true;
    // The native control captures the mouse and reports clicks itself.
    FControlStyle &= ~static_cast<TControlStyle>(csCaptureMouse | csClickEvents);
}

void TRadioButton::DeclareProperties(TPropertyList& list) {
    TPublisher<TRadioButton> publisher(list);
    PublishButtonLook(publisher);
    publisher.Property("Checked", &TRadioButton::Checked, &TRadioButton::SetChecked)
        .Property("OnClick", &TRadioButton::OnClick)
        .Property("OnDblClick", &TRadioButton::OnDblClick);
}

// Unchecking takes the early return after BM_SETCHECK. It never calls UncheckSiblings, so
// unchecking the siblings cannot recurse back into them, and a sibling that is already unchecked
// returns at once.
void TRadioButton::SetChecked(bool value) {
    if (value == FChecked) return;
    FChecked = value;
    if (HandleAllocated()) ::SendMessageW(FHandle, BM_SETCHECK, value ? BST_CHECKED : BST_UNCHECKED, 0);
    if (!value) return;
    UncheckSiblings();
    Click();
}

// Siblings are every TRadioButton among the parent's controls, whatever their position; without a
// parent nothing is unchecked.
void TRadioButton::UncheckSiblings() {
    if (!FParent) return;
    for (int i = 0; i < FParent->ControlCount(); ++i) {
        TControl* sibling = FParent->Controls(i);
        if (sibling != this && Is<TRadioButton>(sibling)) static_cast<TRadioButton*>(sibling)->SetChecked(false);
    }
}

void TRadioButton::SetAlignment(TAlignment value) {
    if (value == FAlignment) return;
    FAlignment = value;
    if (HandleAllocated()) RecreateWnd();
}

void TRadioButton::CreateParams(TCreateParams& params) {
    inherited::CreateParams(params);
    CreateSubClass(params, L"BUTTON");
    // BS_RADIOBUTTON is the non-automatic kind, so the native control never unchecks the other
    // buttons itself.
    params.Style |= BS_RADIOBUTTON | TextSideStyle(FAlignment);
}

// The check state is applied once the window exists, whatever was set before.
void TRadioButton::CreateWindowDone() {
    inherited::CreateWindowDone();
    ::SendMessageW(FHandle, BM_SETCHECK, FChecked ? BST_CHECKED : BST_UNCHECKED, 0);
}

void TRadioButton::CNCommand(TMessage& message) {
    // A double click is WM_LBUTTONDBLCLK (OnDblClick); the native BN_DOUBLECLICKED that
    // follows it is not a second selection.
    if (HIWORD(message.WParam) == BN_CLICKED) SetChecked(true);
}

void TRadioButton::Dispatch(TMessage& message) {
    switch (message.Msg) {
        case CN_COMMAND:
            CNCommand(message);
            break;
        case BM_SETCHECK:
            inherited::Dispatch(message);
            // Only BST_CHECKED counts as checked; BST_INDETERMINATE reads back as unchecked.
            FChecked = message.WParam == BST_CHECKED;
            break;
        case WM_LBUTTONDBLCLK:
            inherited::Dispatch(message);
            // DblClick runs after the inherited handling of the double click.
            DblClick();
            break;
        default:
            inherited::Dispatch(message);
    }
}
