// Caption actions and the system menu of a skinned window. Actions are posted, never sent: the
// window may close in response, and the caller is still inside its window procedure.
#include "draw/VELSkinUtils.h"
#include "engine/VELSkinEngine.h"
#include "windows/FrameGeometry.h"
#include "windows/SkinWindow.h"

namespace {

void PostSysCommand(HWND window, unsigned command) {
    if (command != 0) ::PostMessageW(window, WM_SYSCOMMAND, command, 0);
}

}  // namespace

void TvelSkinWindow::CloseWindow() { PostSysCommand(Handle(), ScClose); }

void TvelSkinWindow::ContextHelp() { PostSysCommand(Handle(), ScContextHelp); }

void TvelSkinWindow::MaximizeOrRestore() {
    HWND window = Handle();
    PostSysCommand(window, MaximizeOrRestoreCommand(::IsIconic(window) != 0, ::IsZoomed(window) != 0, FMaximizeDrawn));
}

void TvelSkinWindow::MinimizeOrRestore() {
    PostSysCommand(Handle(), MinimizeOrRestoreCommand(::IsIconic(Handle()) != 0));
}

void TvelSkinWindow::ShowSystemMenuAtIcon() {
    HWND window = Handle();
    POINT origin{0, 0};
    ::ClientToScreen(window, &origin);
    TRect work;
    GetMonitorWorkArea(window, work);
    TPoint p = SystemMenuIconPoint({origin.x, origin.y}, work.Left, ::IsIconic(window) != 0, FEngine->SkinTitleHeight());
    ShowSystemMenuAt({p.X, p.Y});
}

void TvelSkinWindow::ShowSystemMenuAt(POINT point) {
    FEngine->SetSystemMenuWindow(this);
    if (TPopupMenu* menu = FEngine->GetSystemMenu()) menu->Popup(point.x, point.y);
}
