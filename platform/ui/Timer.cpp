/*
 * Runs a single system timer on a hidden window that is made the first time the timer starts.
 * Every setter goes through UpdateTimer, which kills any running timer and starts a new one only
 * when the component is enabled, has a non-zero interval and a handler, and is not being
 * destroyed. Each WM_TIMER goes through WndProc to Timer. BeforeDestruction stops the timer and
 * frees the window.
 */
#include "platform/ui/Timer.h"

namespace {
constexpr UINT_PTR TimerId = 1;
}

TTimer::TTimer(TComponent* owner) : TComponent(owner) {}

TTimer::~TTimer() = default;

void TTimer::DeclareProperties(TPropertyList& list) {
    TPublisher<TTimer>(list)
        .Property("Enabled", &TTimer::Enabled, &TTimer::SetEnabled)
        .Property("Interval", &TTimer::Interval, &TTimer::SetInterval)
        .Property("OnTimer", &TTimer::OnTimer, &TTimer::SetOnTimer);
}

void TTimer::SetEnabled(bool value) {
    if (value == FEnabled) return;
    FEnabled = value;
    UpdateTimer();
}

void TTimer::SetInterval(unsigned value) {
    if (value == FInterval) return;
    FInterval = value;
    UpdateTimer();
}

void TTimer::SetOnTimer(TNotifyEvent handler) {
    FOnTimer = std::move(handler);
    UpdateTimer();
}

void TTimer::StopTimer() {
    if (FRunning) ::KillTimer(FWindow, TimerId);
    FRunning = false;
}

void TTimer::UpdateTimer() {
    // Stopping first restarts the count, so changing Interval to 500 after 800 ms waits a full 500
    // ms.
    StopTimer();
    if (!FEnabled || FInterval == 0 || !FOnTimer || HasState(csDestroying)) return;
    if (!FWindow) FWindow = AllocateHWnd([this](TMessage& m) { WndProc(m); });
    // If this throws, FRunning stays false but the window is kept for a later start.
    if (!::SetTimer(FWindow, TimerId, FInterval, nullptr))
        throw EOutOfResources("Not enough timers available");
    FRunning = true;
}

void TTimer::WndProc(TMessage& message) {
    if (message.Msg != WM_TIMER) {
        message.Result = ::DefWindowProcW(FWindow, message.Msg, message.WParam, message.LParam);
        return;
    }
    // The handler may free this timer: nothing of the object is touched after it returns.
    try {
        Timer();
    } catch (...) {
        // Exceptions from the handler do not leave the window procedure.
        HandleCallbackException();
    }
}

void TTimer::Timer() {
    if (FOnTimer) {
        // A copy, so a handler that replaces or frees its own timer keeps running safely.
        TNotifyEvent handler = FOnTimer;
        handler(this);
    }
}

void TTimer::BeforeDestruction() {
    inherited::BeforeDestruction();
    // KillTimer needs FWindow, so the timer is stopped before the window is freed.
    StopTimer();
    if (FWindow) {
        DeallocateHWnd(FWindow);
        FWindow = nullptr;
    }
}
