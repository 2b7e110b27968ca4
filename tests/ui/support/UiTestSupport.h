// Helpers for tests that drive real windows on the virtual display.
#pragma once

#include <functional>

#include "platform/os/WinApi.h"

namespace uitest {

// Dispatches every queued message of this thread (TranslateMessage + DispatchMessageW), for at
// least the given time.
void PumpMessages(int milliseconds = 0);
// Pumps messages until done() answers true or the time runs out; answers done()'s last answer.
bool PumpUntil(const std::function<bool()>& done, int timeoutMilliseconds = 5000);
// Moves the real mouse pointer to a screen point and lets the resulting messages through.
void MoveMouseTo(int screenX, int screenY);
// The colour (0x00BBGGRR) shown on the screen at a point (read back from the display).
COLORREF ScreenPixel(int screenX, int screenY);

}  // namespace uitest
