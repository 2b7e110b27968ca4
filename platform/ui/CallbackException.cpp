// The one rule for Win32 callbacks: a C++ exception never unwinds through system code. Every
// entry catches and hands the exception to the installed handler.
#include "platform/ui/Controls.h"

#include <utility>

namespace {

void ShowExceptionMessage(std::exception_ptr error) {
    std::string text = "Unknown exception";
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        text = e.what();
    } catch (...) {
    }
    ::MessageBoxW(nullptr, Utf8Decode(text).c_str(), L"Error", MB_OK | MB_ICONSTOP | MB_TASKMODAL);
}

TCallbackExceptionHandler& InstalledHandler() {
    static TCallbackExceptionHandler handler = ShowExceptionMessage;
    return handler;
}

}  // namespace

TCallbackExceptionHandler SetCallbackExceptionHandler(TCallbackExceptionHandler handler) {
    if (!handler) handler = ShowExceptionMessage;
    return std::exchange(InstalledHandler(), std::move(handler));
}

void HandleCallbackException() noexcept {
    std::exception_ptr error = std::current_exception();
    if (!error) return;
    try {
        InstalledHandler()(error);
    } catch (...) {
        // The handler itself failed; there is nobody left to tell inside a callback.
    }
}
