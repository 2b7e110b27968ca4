/*
 * Raw Win32 message pumping and screen reading for UI tests. PumpMessages and PumpUntil both drain
 * this thread's queue through DispatchQueued, without the application's ProcessMessages.
 * MoveMouseTo and ScreenPixel act on the real pointer and the display.
 */
#include "tests/ui/support/UiTestSupport.h"

namespace uitest {

namespace {
void DispatchQueued() {
    MSG msg;
    // A null window takes messages for every window of this thread, and the loop stops as soon as
    // the queue is empty.
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
        TranslateMessage(&msg);
        DispatchMessageW(&msg);
    }
}
}  // namespace

void PumpMessages(int milliseconds) {
    const DWORD start = GetTickCount();
    do {
        DispatchQueued();
        if (milliseconds > 0) Sleep(5);
    } while (static_cast<int>(GetTickCount() - start) < milliseconds);
    // A last drain after the loop catches messages posted during the final sleep.
    DispatchQueued();
}

bool PumpUntil(const std::function<bool()>& done, int timeoutMilliseconds) {
    const DWORD start = GetTickCount();
    for (;;) {
        DispatchQueued();
        if (done()) return true;
        // Elapsed time comes from an unsigned difference, so a wrapped tick count still works.
        // done() is asked once more at the deadline.
        if (static_cast<int>(GetTickCount() - start) >= timeoutMilliseconds) return done();
        Sleep(5);
    }
}

void MoveMouseTo(int screenX, int screenY) {
    SetCursorPos(screenX, screenY);
    // The 50 ms pump lets the mouse-move and hover messages the new position causes reach their
    // windows before the caller checks anything.
    PumpMessages(50);
}

COLORREF ScreenPixel(int screenX, int screenY) {
    // The screen DC from GetDC(nullptr) must be released, which is why the colour is stored before
    // ReleaseDC.
    HDC screen = GetDC(nullptr);
    const COLORREF c = GetPixel(screen, screenX, screenY);
    ReleaseDC(nullptr, screen);
    return c;
}

}  // namespace uitest
