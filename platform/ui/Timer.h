// TTimer: a component that raises OnTimer every Interval milliseconds while Enabled.
//
// Ticks are WM_TIMER messages of a hidden utility window (AllocateHWnd) on the GUI thread, so
// they arrive only while a message loop runs. The timer runs while Enabled, Interval > 0 and
// OnTimer is assigned; any change restarts it. A handler may free its own timer: the tick
// dispatcher touches nothing of the object after OnTimer returns.
#pragma once

#include <functional>

#include "platform/rtl/Component.h"
#include "platform/ui/Controls.h"

class TTimer : public TComponent {
    VEL_CLASS(TTimer, TComponent)
public:
    explicit TTimer(TComponent* owner);
    ~TTimer() override;

    static void DeclareProperties(TPropertyList& list);

    bool Enabled() const { return FEnabled; }
    void SetEnabled(bool value);
    unsigned Interval() const { return FInterval; }
    void SetInterval(unsigned value);
    const TNotifyEvent& OnTimer() const { return FOnTimer; }
    void SetOnTimer(TNotifyEvent handler);

    // Whether a system timer is currently running for this component.
    bool Running() const { return FRunning; }

protected:
    // Raises OnTimer; called for every tick.
    virtual void Timer();
    void BeforeDestruction() override;

private:
    void UpdateTimer();
    void StopTimer();
    void WndProc(TMessage& message);

    bool FEnabled = true;
    unsigned FInterval = 1000;
    TNotifyEvent FOnTimer;
    HWND FWindow = nullptr;
    bool FRunning = false;
};
