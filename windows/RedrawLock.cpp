/*
 * The constructor switches WM_SETREDRAW off; the destructor switches it back on and invalidates
 * the frame and all children.
 */
#include "windows/RedrawLock.h"

TRedrawLock::TRedrawLock(HWND window) {
    if (!window || !::IsWindowVisible(window)) return;
    FWindow = window;
    ::SendMessageW(FWindow, WM_SETREDRAW, FALSE, 0);
}

TRedrawLock::~TRedrawLock() {
    // A window destroyed while locked gets nothing sent.
    if (!FWindow || !::IsWindow(FWindow)) return;
    ::SendMessageW(FWindow, WM_SETREDRAW, TRUE, 0);
    ::RedrawWindow(FWindow, nullptr, nullptr, RDW_FRAME | RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
}
