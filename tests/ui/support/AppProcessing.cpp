/*
 * Runs the application's own message processing in 5 ms steps for tests. ProcessUntil polls a
 * condition between steps and ProcessFor runs for a minimum time. FailOnCallbackExceptions
 * installs a handler that turns any exception reaching a callback into a failure of the current
 * test.
 */
#include "tests/ui/support/AppProcessing.h"

#include <gtest/gtest.h>

#include "platform/ui/Forms.h"
#include "platform/os/WinApi.h"

namespace uitest {

bool ProcessUntil(const std::function<bool()>& done, int timeoutMilliseconds) {
    const DWORD start = ::GetTickCount();
    for (;;) {
        Application->ProcessMessages();
        if (done()) return true;
        // The unsigned tick difference is cast after subtracting, so a tick counter that wraps
        // still gives the elapsed time. done() is asked once more, so a condition met during the
        // last step still counts.
        if (static_cast<int>(::GetTickCount() - start) >= timeoutMilliseconds) return done();
        ::Sleep(5);
    }
}

void ProcessFor(int milliseconds) {
    const DWORD start = ::GetTickCount();
    do {
        Application->ProcessMessages();
        // With 0 ms the loop body runs once, without sleeping, because the while test is already
        // false.
        if (milliseconds > 0) ::Sleep(5);
    } while (static_cast<int>(::GetTickCount() - start) < milliseconds);
}

void FailOnCallbackExceptions() {
    SetCallbackExceptionHandler([](std::exception_ptr error) {
        try {
            // Rethrowing recovers the exception's type: a std::exception reports its what() text,
            // and anything else gets a generic failure.
            std::rethrow_exception(error);
        } catch (const std::exception& e) {
            ADD_FAILURE() << "exception in a callback: " << e.what();
        } catch (...) {
            ADD_FAILURE() << "unknown exception in a callback";
        }
    });
}

}  // namespace uitest
