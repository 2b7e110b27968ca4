// The application's own message loop, one step at a time, for tests of framework windows: unlike
// PumpMessages it runs Application->ProcessMessages, so hints, idle work and the framework's
// dialog keys take part exactly as in a running program.
#pragma once

#include <functional>

namespace uitest {

// Processes the application's messages until done() or the time runs out; answers done().
bool ProcessUntil(const std::function<bool()>& done, int timeoutMilliseconds = 3000);
// Processes the application's messages for at least the given time (0: what is queued now).
void ProcessFor(int milliseconds);

// Exceptions that reach a Win32 callback become failures of the running test instead of message
// boxes nobody would close.
void FailOnCallbackExceptions();

}  // namespace uitest
