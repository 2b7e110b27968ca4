/*
 * Wraps the native up-down control. Each property setter stores a field and, once the window
 * exists, sends it as a UDM_* message; setters that change creation styles recreate the window
 * instead. CreateWindowDone replays the range, position, increment and buddy into each new window,
 * and DestroyWnd reads the position back first so it survives recreation. A user step arrives
 * first as a reflected UDN_DELTAPOS, where OnChanging can refuse it and the direction is
 * remembered in FPendingButton. The reflected scroll message that follows refreshes FPosition and
 * fires OnClick with that direction.
 */
#include "platform/ui/UpDown.h"

#include <algorithm>

TCustomUpDown::TCustomUpDown(TComponent* owner) : TWinControl(owner) {
    FColor = clBtnFace;
    SetBounds(0, 0, 16, 24);
}

TCustomUpDown::~TCustomUpDown() = default;

void TCustomUpDown::SetOrientation(TUDOrientation value) {
    if (FOrientation == value) return;
    FOrientation = value;
    StyleChanged();
}

void TCustomUpDown::SetAlignButton(TUDAlignButton value) {
    if (FAlignButton == value) return;
    FAlignButton = value;
    StyleChanged();
}

void TCustomUpDown::SetWrap(bool value) {
    if (FWrap == value) return;
    FWrap = value;
    StyleChanged();
}

void TCustomUpDown::SetArrowKeys(bool value) {
    if (FArrowKeys == value) return;
    FArrowKeys = value;
    StyleChanged();
}

void TCustomUpDown::SetThousands(bool value) {
    if (FThousands == value) return;
    FThousands = value;
    StyleChanged();
}

// Orientation, alignment, wrap, arrow keys and thousands are creation styles read by CreateParams,
// so a change only takes effect by recreating the window. Without a window, the next creation
// reads the new fields anyway.
void TCustomUpDown::StyleChanged() {
    if (FHandle) RecreateWnd();
}

void TCustomUpDown::SetMin(int value) {
    // FPosition is not re-clamped here, so a stored position can lie outside a range set after it
    // until SetPosition runs again.
    FMin = value;
    SendRange();
}

void TCustomUpDown::SetMax(int value) {
    FMax = value;
    SendRange();
}

void TCustomUpDown::SendRange() {
    // The minimum goes in wParam and the maximum in lParam. Without a window, CreateWindowDone
    // sends the range later.
    if (FHandle) ::SendMessageW(FHandle, UDM_SETRANGE32, static_cast<WPARAM>(FMin), FMax);
}

int TCustomUpDown::Position() const {
    // With a window, the native control owns the value because the user may have stepped it, so it
    // is asked directly. FPosition only holds the value while there is no window.
    if (FHandle) return static_cast<int>(::SendMessageW(FHandle, UDM_GETPOS32, 0, 0));
    return FPosition;
}

void TCustomUpDown::SetPosition(int value) {
    // Clamps to the range whichever way round Min and Max are. With Min 10 and Max 0,
    // SetPosition(15) stores 10 and SetPosition(-3) stores 0.
    FPosition = std::clamp(value, std::min(FMin, FMax), std::max(FMin, FMax));
    if (FHandle) ::SendMessageW(FHandle, UDM_SETPOS32, 0, FPosition);
}

void TCustomUpDown::SetIncrement(int value) {
    FIncrement = value;
    if (!FHandle) return;
    // Sends one acceleration entry with zero seconds, so every step, held or not, moves by
    // FIncrement. With Increment 5, the position goes 0, 5, 10.
    UDACCEL accel{0, static_cast<UINT>(FIncrement)};
    ::SendMessageW(FHandle, UDM_SETACCEL, 1, reinterpret_cast<LPARAM>(&accel));
}

void TCustomUpDown::SetAssociate(TWinControl* value) {
    if (FAssociate == value) return;
    // The free notification moves with the associate, so Notification can drop the pointer when
    // the associate is freed.
    if (FAssociate) FAssociate->RemoveFreeNotification(this);
    FAssociate = value;
    if (FAssociate) FAssociate->FreeNotification(this);
    SendBuddy();
}

void TCustomUpDown::SendBuddy() {
    // Without a window there is nothing to send; CreateWindowDone calls this again after creation.
    if (!FHandle) return;
    // The buddy is a sibling: the up-down places itself beside it.
    HWND buddy = FAssociate && FParent && FAssociate->Parent() == FParent ? FAssociate->Handle() : nullptr;
    ::SendMessageW(FHandle, UDM_SETBUDDY, reinterpret_cast<WPARAM>(buddy), 0);
    // Resending the position right after attaching gets the buddy's text written from it straight
    // away, because UDS_SETBUDDYINT is set.
    if (buddy) ::SendMessageW(FHandle, UDM_SETPOS32, 0, FPosition);
}

void TCustomUpDown::Notification(TComponent* component, TOperation operation) {
    inherited::Notification(component, operation);
    if (operation == opRemove && component == FAssociate) {
        FAssociate = nullptr;
        // The associate is forgotten in every case, but no message goes to the window while this
        // control is itself being destroyed.
        if (FHandle && !HasState(csDestroying)) ::SendMessageW(FHandle, UDM_SETBUDDY, 0, 0);
    }
}

void TCustomUpDown::CreateParams(TCreateParams& params) {
    inherited::CreateParams(params);
    InitCommonControlClasses(ICC_UPDOWN_CLASS);
    CreateSubClass(params, UPDOWN_CLASSW);
    // The buddy's text shows the position, so the control sets it (UDS_SETBUDDYINT).
    params.Style |= UDS_SETBUDDYINT;
    if (FOrientation == udHorizontal) params.Style |= UDS_HORZ;
    // Alignment styles are set only when an associate exists at creation. SetAssociate alone does
    // not recreate the window.
    if (FAssociate) params.Style |= FAlignButton == udLeft ? UDS_ALIGNLEFT : UDS_ALIGNRIGHT;
    if (FWrap) params.Style |= UDS_WRAP;
    if (FArrowKeys) params.Style |= UDS_ARROWKEYS;
    // Thousands is on by default, so it maps to the inverse native flag.
    if (!FThousands) params.Style |= UDS_NOTHOUSANDS;
}

void TCustomUpDown::CreateWindowDone() {
    inherited::CreateWindowDone();
    SendRange();
    ::SendMessageW(FHandle, UDM_SETPOS32, 0, FPosition);
    SetIncrement(FIncrement);
    SendBuddy();
}

void TCustomUpDown::DestroyWnd() {
    // Saves the native position before the window goes, so a window recreated by StyleChanged
    // starts at the value the user reached.
    if (FHandle) FPosition = static_cast<int>(::SendMessageW(FHandle, UDM_GETPOS32, 0, 0));
    inherited::DestroyWnd();
}

void TCustomUpDown::Click(TUDBtnType button) {
    if (OnClick) OnClick(this, button);
}

bool TCustomUpDown::CanChange() {
    bool allow = true;
    if (OnChanging) OnChanging(this, allow);
    return allow;
}

void TCustomUpDown::Dispatch(TMessage& message) {
    switch (message.Msg) {
    case CN_NOTIFY:
        CNNotify(message);
        return;
    case CN_HSCROLL:
    case CN_VSCROLL:
        CNScroll(message);
        return;
    default:
        inherited::Dispatch(message);
    }
}

// UDN_DELTAPOS comes before the position changes: the step may be refused.
void TCustomUpDown::CNNotify(TMessage& message) {
    const auto* header = reinterpret_cast<const NMHDR*>(message.LParam);
    message.Result = 0;
    if (header->code != static_cast<UINT>(UDN_DELTAPOS)) return;
    const auto* delta = reinterpret_cast<const NMUPDOWN*>(message.LParam);
    // A positive delta is a step towards the next value. The direction is kept because the later
    // scroll notice does not carry it.
    FPendingButton = delta->iDelta > 0 ? btNext : btPrev;
    // Returning TRUE for UDN_DELTAPOS stops the native control from changing the position, so a
    // refusal in OnChanging cancels the step.
    message.Result = CanChange() ? FALSE : TRUE;
}

// The position changed (the scroll notice follows every accepted step).
void TCustomUpDown::CNScroll(TMessage& message) {
    message.Result = 0;
    // SB_ENDSCROLL ends a run of steps and is not a change, so it fires no OnClick.
    if (LOWORD(message.WParam) == SB_ENDSCROLL) return;
    // The native position has already moved, so the cache is refreshed before OnClick can read
    // Position.
    FPosition = static_cast<int>(::SendMessageW(FHandle, UDM_GETPOS32, 0, 0));
    Click(FPendingButton);
}

void TUpDown::DeclareProperties(TPropertyList& list) {
    DeclareStandardProperties(list, {"Align", "Anchors", "Hint", "ShowHint", "TabStop", "TabOrder",
                                     "OnEnter", "OnExit"});
    TPublisher<TUpDown>(list)
        .Property("AlignButton", &TUpDown::AlignButton, &TUpDown::SetAlignButton)
        .Property("Associate", &TUpDown::Associate, &TUpDown::SetAssociate)
        .Property("ArrowKeys", &TUpDown::ArrowKeys, &TUpDown::SetArrowKeys)
        .Property("Min", &TUpDown::Min, &TUpDown::SetMin)
        .Property("Max", &TUpDown::Max, &TUpDown::SetMax)
        .Property("Increment", &TUpDown::Increment, &TUpDown::SetIncrement)
        .Property("Orientation", &TUpDown::Orientation, &TUpDown::SetOrientation)
        .Property("Position", &TUpDown::Position, &TUpDown::SetPosition)
        .Property("Thousands", &TUpDown::Thousands, &TUpDown::SetThousands)
        .Property("Wrap", &TUpDown::Wrap, &TUpDown::SetWrap)
        .Property("OnClick", &TUpDown::OnClick, &TUpDown::OnClick, NamedMethodType("TUDClickEvent"))
        .Property("OnChanging", &TUpDown::OnChanging, &TUpDown::OnChanging, NamedMethodType("TUDChangingEvent"));
}
