// TCustomForm: the close protocol and modal forms.
#include <algorithm>
#include <vector>

#include "platform/ui/Forms.h"

// An MDI frame asks each of its children first, and the first refusal ends the query before the
// frame's own OnCloseQuery runs.
bool TCustomForm::CloseQuery() {
    if (FFormStyle == fsMDIForm) {
        // A frame closes only when each of its children agrees.
        for (int i = 0; i < MDIChildCount(); ++i)
            if (!MDIChildren(i)->CloseQuery()) return false;
    }
    // OnCloseQuery starts from consent and may withdraw it.
    bool canClose = true;
    if (OnCloseQuery) OnCloseQuery(this, canClose);
    return canClose;
}

void TCustomForm::DoClose(TCloseAction& action) {
    if (OnClose) OnClose(this, action);
}

void TCustomForm::Close() {
    // A modal form only gets a result here; ShowModal's loop sees it and runs CloseModal.
    if (FModal) {
        FModalResult = mrCancel;
        return;
    }
    if (!CloseQuery()) return;
    TCloseAction action = caHide;
    // For an MDI child the default depends on its border icons: it is minimized if it has a
    // minimize icon and otherwise stays. OnClose may still change this.
    if (FFormStyle == fsMDIChild) action = FBorderIcons.Contains(biMinimize) ? caMinimize : caNone;
    DoClose(action);
    if (action == caNone) return;
    // When the main form closes with any action other than caNone, the application ends instead of
    // running the action.
    if (Application->MainForm() == this) {
        Application->Terminate();
        return;
    }
    switch (action) {
        case caHide: Hide(); break;
        case caMinimize: SetWindowState(wsMinimized); break;
        case caFree: Release(); break;
        case caNone: break;
    }
}

// If the form refuses, or OnClose picks caNone, the result goes back to mrNone and ShowModal's
// loop keeps running. Hide and minimize leave the result in place, so the loop ends.
void TCustomForm::CloseModal() {
    TCloseAction action = caNone;
    if (CloseQuery()) {
        action = caHide;
        DoClose(action);
    }
    switch (action) {
        case caNone: FModalResult = mrNone; break;
        case caFree: Release(); break;
        default: break;
    }
}

namespace {

// Disables the thread's visible, enabled top-level windows except one, and enables them again
// when it goes.
class TDisabledWindows {
public:
    // Windows are collected first and only then disabled, so the enumeration never sees a window
    // this code has just changed.
    explicit TDisabledWindows(HWND except) : FExcept(except) {
        ::EnumThreadWindows(::GetCurrentThreadId(), &Collect, reinterpret_cast<LPARAM>(this));
        for (HWND window : FWindows) ::EnableWindow(window, FALSE);
    }
    ~TDisabledWindows() {
        // Windows destroyed while the form was modal are skipped.
        for (auto it = FWindows.rbegin(); it != FWindows.rend(); ++it)
            if (::IsWindow(*it)) ::EnableWindow(*it, TRUE);
    }
    TDisabledWindows(const TDisabledWindows&) = delete;
    TDisabledWindows& operator=(const TDisabledWindows&) = delete;

private:
    static BOOL CALLBACK Collect(HWND window, LPARAM self) {
        auto* me = reinterpret_cast<TDisabledWindows*>(self);
        if (window != me->FExcept && ::IsWindowVisible(window) && ::IsWindowEnabled(window))
            me->FWindows.push_back(window);
        // Returning TRUE keeps the enumeration going over every window of the thread.
        return TRUE;
    }
    HWND FExcept;
    std::vector<HWND> FWindows;
};

}  // namespace

TModalResult TCustomForm::ShowModal() {
    if (FVisible || !FEnabled || FModal || FFormStyle == fsMDIChild)
        throw EInvalidOperation("Cannot make a visible window modal");
    // Any mouse capture is cancelled so that no other window keeps receiving mouse input while the
    // form is modal.
    if (::GetCapture()) ::SendMessageW(::GetCapture(), WM_CANCELMODE, 0, 0);
    ::ReleaseCapture();
    // The window that was active before is remembered so it can be activated again afterwards.
    HWND previousActive = ::GetActiveWindow();
    HandleNeeded();
    FModal = true;
    ++Application->FModalLevel;
    // Its destructor clears the modal flag and the level on every way out of ShowModal, exceptions
    // included.
    struct TModalState {
        TCustomForm& Form;
        ~TModalState() {
            Form.FModal = false;
            --Application->FModalLevel;
        }
    } modalState{*this};
    FModalResult = mrNone;
    {
        TDisabledWindows disabled(FHandle);
        try {
            Show();
            do {
                // Each pass handles one message. Application termination ends the loop with
                // mrCancel without asking the form; any other result goes through CloseModal,
                // which may reset it to mrNone.
                Application->HandleMessage();
                if (Application->Terminated())
                    FModalResult = mrCancel;
                else if (FModalResult != mrNone)
                    CloseModal();
            } while (FModalResult == mrNone);
        } catch (...) {
            // The form is hidden and the exception passed on, while leaving the block re-enables
            // the other windows.
            if (FHandle && FVisible) Hide();
            throw;
        }
        // The form is hidden while the other windows are still disabled, so the system does not
        // activate an arbitrary window in between.
        if (!FReleasePosted) Hide();
    }
    // This runs only after the other windows are enabled again, since a disabled window cannot be
    // activated.
    if (previousActive && ::IsWindow(previousActive) && ::IsWindowVisible(previousActive))
        ::SetActiveWindow(previousActive);
    return FModalResult;
}
