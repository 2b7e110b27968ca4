// TCustomForm: the active control of a form and the focus.
#include "platform/ui/Forms.h"

void TCustomForm::SetActiveControl(TWinControl* control) {
    if (control == FActiveControl) return;
    if (control && !HasState(csLoading)) {
        // These checks are skipped while loading. Otherwise the control must not be the form
        // itself, must belong to this form, and must be focusable if the form is showing.
        if (control == this || GetParentForm(control) != this || (Showing() && !control->CanFocus()))
            throw EInvalidOperation("Cannot focus a disabled or invisible window");
    }
    FActiveControl = control;
    if (control) control->FreeNotification(this);
    // The real focus moves only when the form is active; otherwise the control just becomes the
    // one to focus later.
    if (!HasState(csLoading) && FActive && control && control->CanFocus()) SetWindowFocus();
}

bool TCustomForm::SetFocusedControl(TWinControl* control) {
    if (HasState(csDestroying)) return false;
    const bool took = inherited::SetFocusedControl(control);
    if (control != this) {
        // The form itself is never recorded as its own active control.
        FActiveControl = control;
        if (control) control->FreeNotification(this);
    }
    // The screen's active control follows only while this form is active or owns the active
    // window.
    if (FActive || ::GetActiveWindow() == FHandle) Screen->SetActiveControl(control != this ? control : nullptr);
    return took;
}

void TCustomForm::FocusControl(TWinControl* control) {
    const bool wasActive = FActive;
    SetActiveControl(control);
    // A form whose window is active but that has not yet been flagged active skipped the focus
    // move in SetActiveControl, so the focus is moved here.
    if (!wasActive && HandleAllocated() && ::GetActiveWindow() == FHandle) SetWindowFocus();
}

void TCustomForm::SetFocus() {
    if (!FVisible || !FEnabled) throw EInvalidOperation("Cannot focus a disabled or invisible window");
    HandleNeeded();
    // An MDI child is activated through its frame's MDI client, not by focusing its own window.
    if (FFormStyle == fsMDIChild) {
        if (TCustomForm* frame = MDIFrame())
            ::SendMessageW(frame->ClientHandle(), WM_MDIACTIVATE, reinterpret_cast<WPARAM>(FHandle), 0);
        return;
    }
    ::SetActiveWindow(FHandle);
    ::SetForegroundWindow(FHandle);
    SetWindowFocus();
}
