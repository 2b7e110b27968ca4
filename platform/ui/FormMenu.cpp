// TCustomForm: the main menu in the window's menu bar, and the menu messages the form hands to
// its menus (after they passed WindowProc).
#include "platform/ui/Forms.h"
#include "platform/ui/Menus.h"

void TCustomForm::SetMenu(TMainMenu* value) {
    if (value == FMenu) return;
    if (FMenu) {
        DetachMenu();
        if (FMenu->Owner() != this) FMenu->RemoveFreeNotification(this);
    }
    FMenu = value;
    if (FMenu) FMenu->FreeNotification(this);
    if (HandleAllocated() && !HasState(csLoading)) AttachMenu();
}

void TCustomForm::SetWindowMenu(TMenuItem* value) {
    if (value == FWindowMenu) return;
    if (FWindowMenu && FWindowMenu->Owner() != this) FWindowMenu->RemoveFreeNotification(this);
    FWindowMenu = value;
    if (FWindowMenu) FWindowMenu->FreeNotification(this);
    UpdateMDIWindowMenu();
}

void TCustomForm::AttachMenu() {
    if (!FHandle || FFormStyle == fsMDIChild) return;
    if (FMenu) {
        FMenu->SetWindowHandle(FHandle);
        UpdateMDIWindowMenu();
    } else if (::GetMenu(FHandle)) {
        // No menu: none may reach the window any other way either.
        ::SetMenu(FHandle, nullptr);
    }
}

void TCustomForm::DetachMenu() {
    if (!FHandle || FFormStyle == fsMDIChild) return;
    if (::GetMenu(FHandle)) ::SetMenu(FHandle, nullptr);
    if (FMenu && FMenu->WindowHandle() == FHandle) FMenu->SetWindowHandle(nullptr);
}

void TCustomForm::UpdateMDIWindowMenu() {
    // The MDI client lists its children under the window menu; only with a menu bar present.
    if (FFormStyle != fsMDIForm || !FClientHandle || !FMenu || !FWindowMenu) return;
    ::SendMessageW(FClientHandle, WM_MDISETMENU, reinterpret_cast<WPARAM>(FMenu->Handle()),
                   reinterpret_cast<LPARAM>(FWindowMenu->Handle()));
    ::DrawMenuBar(FHandle);
}

bool TCustomForm::DispatchMenuMessage(TMessage& message) {
    switch (message.Msg) {
        case WM_COMMAND:
            // Menu commands and accelerators come without a control window.
            if (message.LParam == 0 && HIWORD(message.WParam) <= 1 && FMenu &&
                FMenu->DispatchCommand(LOWORD(message.WParam))) {
                message.Result = 0;
                return true;
            }
            return false;
        case WM_INITMENUPOPUP:
            if (FMenu && FMenu->DispatchPopup(reinterpret_cast<HMENU>(message.WParam))) {
                message.Result = 0;
                return true;
            }
            return false;
        case WM_MEASUREITEM: {
            auto* measure = reinterpret_cast<MEASUREITEMSTRUCT*>(message.LParam);
            if (measure && measure->CtlType == ODT_MENU && MenuMeasureItem(FHandle, *measure)) {
                message.Result = TRUE;
                return true;
            }
            return false;
        }
        case WM_DRAWITEM: {
            auto* draw = reinterpret_cast<const DRAWITEMSTRUCT*>(message.LParam);
            if (draw && draw->CtlType == ODT_MENU && MenuDrawItem(FHandle, *draw)) {
                message.Result = TRUE;
                return true;
            }
            return false;
        }
    }
    return false;
}
