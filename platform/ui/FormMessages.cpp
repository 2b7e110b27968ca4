// TCustomForm: the form's message handlers — activation, the close request, sizing, dialog
// keys, CM_RELEASE — and default processing (DefWindowProc, DefFrameProc, DefMDIChildProc).
#include "platform/ui/Forms.h"

void TCustomForm::Dispatch(TMessage& message) {
    // Menu messages are tried first, so a command that a menu handles never reaches the form's
    // other handlers.
    if (DispatchMenuMessage(message)) return;
    switch (message.Msg) {
        case WM_ACTIVATE: return WMActivate(message);
        case WM_ACTIVATEAPP: return WMActivateApp(message);
        case WM_MDIACTIVATE: return MDIChildActivated(message);
        case WM_CLOSE: return WMClose(message);
        case WM_QUERYENDSESSION: return WMQueryEndSession(message);
        case WM_SIZE: return WMSize(message);
        case WM_GETMINMAXINFO: return WMGetMinMaxInfo(message);
        case CM_DIALOGKEY: return CMDialogKey(message);
        case CM_RELEASE: return CMRelease(message);
        case CM_ICONCHANGED: return CMIconChanged(message);
        case CM_ACTIVATE:
            Activate();
            return;
        case CM_DEACTIVATE:
            Deactivate();
            return;
        case WM_NCDESTROY:
            // The MDI client went with the frame.
            FClientHandle = nullptr;
            // The handle is cleared, but the message still goes on to the inherited processing.
            break;
    }
    inherited::Dispatch(message);
}

void TCustomForm::DefaultHandler(TMessage& message) {
    if (FHandle && FFormStyle == fsMDIForm && FClientHandle && message.Msg != WM_SIZE) {
        // WM_SIZE stays with DefWindowProc: the MDI client is placed by the alignment, beside
        // the form's aligned controls, not over the whole client area.
        message.Result = ::DefFrameProcW(FHandle, FClientHandle, message.Msg, message.WParam, message.LParam);
        return;
    }
    // Only a child created inside the MDI client carries WS_EX_MDICHILD; an fsMDIChild form with a
    // parent gets the inherited processing.
    if (FHandle && FFormStyle == fsMDIChild && ::GetWindowLongPtrW(FHandle, GWL_EXSTYLE) & WS_EX_MDICHILD) {
        message.Result = ::DefMDIChildProcW(FHandle, message.Msg, message.WParam, message.LParam);
        return;
    }
    inherited::DefaultHandler(message);
}

// --- activation -------------------------------------------------------------------------------

void TCustomForm::Activate() {
    if (OnActivate) OnActivate(this);
}

void TCustomForm::Deactivate() {
    if (OnDeactivate) OnDeactivate(this);
}

void TCustomForm::SetActive(bool value) {
    if (value == FActive) return;
    FActive = value;
    if (value) {
        // The screen's active form and control are updated before CM_ACTIVATE, so OnActivate
        // already sees them.
        Screen->SetActiveForm(this);
        if (FActiveControl) Screen->SetActiveControl(FActiveControl);
        Perform(CM_ACTIVATE);
    } else {
        Perform(CM_DEACTIVATE);
    }
}

void TCustomForm::SetWindowFocus() {
    // A window without a handle or a minimized window is left alone.
    if (!FHandle || ::IsIconic(FHandle)) return;
    HWND target = FHandle;
    // The active control's window is used only when it exists and can take the focus; otherwise
    // the form's own window is used.
    if (FActiveControl && FActiveControl != this && FActiveControl->HandleAllocated() && FActiveControl->CanFocus())
        target = FActiveControl->Handle();
    // ::SetFocus is called only when the target lacks the focus, so no redundant WM_SETFOCUS is
    // sent.
    if (::GetFocus() != target) ::SetFocus(target);
}

void TCustomForm::WMActivate(TMessage& message) {
    // WA_ACTIVE and WA_CLICKACTIVE both count as active.
    const bool active = LOWORD(message.WParam) != WA_INACTIVE;
    if (FFormStyle == fsMDIForm) {
        // The frame's default processing hands the focus to the active MDI child.
        inherited::Dispatch(message);
        SetActive(active);
        return;
    }
    // Other forms skip default processing and move the focus themselves once flagged active.
    SetActive(active);
    if (active) SetWindowFocus();
    message.Result = 0;
}

void TCustomForm::WMActivateApp(TMessage& message) {
    // WParam is nonzero when the application is being activated.
    Application->SetActiveState(message.WParam != 0);
    inherited::Dispatch(message);
}

// --- closing and sizing -----------------------------------------------------------------------

void TCustomForm::WMClose(TMessage& message) {
    // Default processing would destroy the window: the close protocol decides instead.
    Close();
    message.Result = 0;
}

// A FALSE answer asks the system not to end the session.
void TCustomForm::WMQueryEndSession(TMessage& message) { message.Result = CloseQuery() ? TRUE : FALSE; }

void TCustomForm::WMSize(TMessage& message) {
    // Default handling comes first; other size kinds, such as SIZE_MAXHIDE, leave the stored state
    // unchanged.
    inherited::Dispatch(message);
    switch (message.WParam) {
        case SIZE_MINIMIZED: FWindowState = wsMinimized; break;
        case SIZE_MAXIMIZED: FWindowState = wsMaximized; break;
        case SIZE_RESTORED: FWindowState = wsNormal; break;
    }
}

// --- dialog keys --------------------------------------------------------------------------------

void TCustomForm::CMDialogKey(TMessage& message) {
    // GetKeyState sets the sign bit while the key is down.
    const bool alt = ::GetKeyState(VK_MENU) < 0;
    const bool ctrl = ::GetKeyState(VK_CONTROL) < 0;
    if (!alt) {
        switch (message.WParam) {
            case VK_TAB:
                // Ctrl+Tab is not handled here and goes on to the controls.
                if (ctrl) break;
                // Shift reverses the direction, and only tab stops among all the form's
                // descendants qualify.
                SelectNext(FActiveControl, ::GetKeyState(VK_SHIFT) >= 0, true);
                message.Result = 1;
                return;
            case VK_LEFT:
            case VK_UP:
            case VK_RIGHT:
            case VK_DOWN:
                // Arrows move among the siblings of the active control, tab stops or not.
                if (FActiveControl && FActiveControl != this && FActiveControl->Parent()) {
                    const bool forward = message.WParam == VK_RIGHT || message.WParam == VK_DOWN;
                    FActiveControl->Parent()->SelectNext(FActiveControl, forward, false);
                    message.Result = 1;
                    return;
                }
                // Without an active control that has a parent, arrows go to the controls like the
                // other keys.
                break;
        }
    }
    // Return, Escape and the rest: the controls answer (default and cancel buttons).
    message.Result = BroadcastUntilAnswered(CM_DIALOGKEY, message.WParam, message.LParam);
}

bool TCustomForm::PreviewKey(MSG& message) {
    // With key preview on, the form's own key handlers see each key before the control does.
    if (!FKeyPreview) return false;
    switch (message.message) {
        case WM_KEYDOWN:
        case WM_SYSKEYDOWN:
        case WM_KEYUP:
        case WM_SYSKEYUP: {
            const bool down = message.message == WM_KEYDOWN || message.message == WM_SYSKEYDOWN;
            const TKeyEvent& handler = down ? OnKeyDown : OnKeyUp;
            if (!handler) return false;
            WORD key = static_cast<WORD>(message.wParam);
            handler(this, key, KeyDataToShiftState(message.lParam));
            // A handler that clears the key swallows the message; otherwise the key it leaves,
            // possibly changed, is written back into the message.
            if (key == 0) return true;
            message.wParam = key;
            return false;
        }
        case WM_CHAR: {
            if (!OnKeyPress) return false;
            // The same rule as for key presses applies to characters: zero swallows the message,
            // anything else is written back.
            char32_t key = static_cast<char32_t>(message.wParam);
            OnKeyPress(this, key);
            if (key == 0) return true;
            message.wParam = static_cast<WPARAM>(key);
            return false;
        }
    }
    return false;
}

// --- release ------------------------------------------------------------------------------------

void TCustomForm::Release() {
    // Release posts CM_RELEASE only once. The flag also keeps ShowModal from hiding a released
    // form.
    if (FReleasePosted) return;
    FReleasePosted = true;
    ::PostMessageW(Handle(), CM_RELEASE, 0, 0);
}

// Because it arrives through the message queue, the form is freed only after the calls that asked
// for its release have returned.
void TCustomForm::CMRelease(TMessage&) {
    // The form goes now; nothing of it may be touched after this line.
    Free(this);
}
