// Holds back a shown window's drawing while its frame, colour, size and controls change in many
// steps: without it every step (frame recalculation, client resize, colour change) repaints the
// window and its controls at once, and a skin switch paints the form several times over. The
// window is invalidated whole when the lock goes and paints once, with the next messages.
#pragma once

#include "platform/os/WinApi.h"

class TRedrawLock {
public:
    // Locks only a window that is shown: a hidden window paints nothing anyway, and one whose
    // drawing its program has switched off (which hides it from IsWindowVisible) stays as it is.
    explicit TRedrawLock(HWND window);
    ~TRedrawLock();
    TRedrawLock(const TRedrawLock&) = delete;
    TRedrawLock& operator=(const TRedrawLock&) = delete;

private:
    HWND FWindow = nullptr;
};
