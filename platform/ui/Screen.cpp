// TScreen: the program's forms in activation order, the active form and control, and the
// display monitors.
#include <algorithm>

#include "platform/ui/Forms.h"

namespace {

TRect ToRect(const RECT& r) { return TRect{r.left, r.top, r.right, r.bottom}; }

MONITORINFO InfoOf(HMONITOR monitor) {
    MONITORINFO info{};
    info.cbSize = sizeof info;
    if (!::GetMonitorInfoW(monitor, &info)) {
        // A monitor that went away: the primary screen's numbers stand in.
        info.rcMonitor = RECT{0, 0, ::GetSystemMetrics(SM_CXSCREEN), ::GetSystemMetrics(SM_CYSCREEN)};
        ::SystemParametersInfoW(SPI_GETWORKAREA, 0, &info.rcWork, 0);
    }
    return info;
}

// mdNearest, and any value not listed, falls back to the nearest monitor.
DWORD FlagsFor(TMonitorDefaultTo fallback) {
    switch (fallback) {
        case mdNull: return MONITOR_DEFAULTTONULL;
        case mdPrimary: return MONITOR_DEFAULTTOPRIMARY;
        case mdNearest: break;
    }
    return MONITOR_DEFAULTTONEAREST;
}

BOOL CALLBACK CollectMonitor(HMONITOR monitor, HDC, LPRECT, LPARAM list) {
    // The LPARAM is the vector passed by RefreshMonitors; returning TRUE keeps the enumeration
    // going.
    reinterpret_cast<std::vector<HMONITOR>*>(list)->push_back(monitor);
    return TRUE;
}

template <class T>
void MoveToFront(std::vector<T*>& list, T* item) {
    // Moves the item to the front and keeps the others in order: [A,B,C,D] with C gives [C,A,B,D].
    // An item that is not in the list changes nothing.
    auto it = std::find(list.begin(), list.end(), item);
    if (it != list.end()) std::rotate(list.begin(), it, it + 1);
}

}  // namespace

// --- TMonitor -----------------------------------------------------------------------------------

bool TMonitor::Primary() const { return (InfoOf(FHandle).dwFlags & MONITORINFOF_PRIMARY) != 0; }
// Each call asks the system again, so a changed monitor layout shows up at once.
TRect TMonitor::BoundsRect() const { return ToRect(InfoOf(FHandle).rcMonitor); }
TRect TMonitor::WorkareaRect() const { return ToRect(InfoOf(FHandle).rcWork); }

// --- TScreen ------------------------------------------------------------------------------------

TScreen::TScreen(TComponent* owner) : TComponent(owner) {}

TScreen::~TScreen() = default;

void TScreen::AddForm(TCustomForm* form) {
    // A form that is already listed is ignored, so repeated calls leave a single entry.
    if (std::find(FCustomForms.begin(), FCustomForms.end(), form) != FCustomForms.end()) return;
    FCustomForms.push_back(form);
    if (Is<TForm>(form)) FForms.push_back(static_cast<TForm*>(form));
}

void TScreen::RemoveForm(TCustomForm* form) {
    std::erase(FCustomForms, form);
    std::erase(FForms, static_cast<TForm*>(form));
    bool changed = false;
    // Only clearing the active custom form fires OnActiveFormChange; clearing the active control
    // alone raises no event.
    if (FActiveCustomForm == form) {
        FActiveCustomForm = nullptr;
        changed = true;
    }
    if (FActiveForm == form) FActiveForm = nullptr;
    // An active control on the removed form would otherwise point into a form that is going away.
    if (FActiveControl && GetParentForm(FActiveControl) == form) FActiveControl = nullptr;
    if (changed && OnActiveFormChange) OnActiveFormChange(this);
}

void TScreen::SetActiveForm(TCustomForm* form) {
    // The form moves to the front even when it is already active, so the lists keep the most
    // recently activated form first; the event fires only when the active form changes.
    if (form) {
        MoveToFront(FCustomForms, form);
        if (Is<TForm>(form)) MoveToFront(FForms, static_cast<TForm*>(form));
    }
    if (form == FActiveCustomForm) return;
    FActiveCustomForm = form;
    FActiveForm = Is<TForm>(form) ? static_cast<TForm*>(form) : nullptr;
    if (OnActiveFormChange) OnActiveFormChange(this);
}

void TScreen::SetActiveControl(TWinControl* control) {
    if (control == FActiveControl) return;
    FActiveControl = control;
    if (OnActiveControlChange) OnActiveControlChange(this);
}

// Rebuilds the current list in enumeration order. TMonitor objects are reused by handle and never
// deleted, so pointers given out earlier stay valid, and each monitor's number is its position in
// this pass. Example: handles reported as H2, H1 give H2 number 0 and H1 number 1.
void TScreen::RefreshMonitors() const {
    std::vector<HMONITOR> handles;
    ::EnumDisplayMonitors(nullptr, nullptr, &CollectMonitor, reinterpret_cast<LPARAM>(&handles));
    FCurrentMonitors.clear();
    for (HMONITOR handle : handles) {
        TMonitor* monitor = nullptr;
        for (auto& known : FMonitors)
            if (known->FHandle == handle) monitor = known.get();
        if (!monitor) {
            FMonitors.push_back(std::make_unique<TMonitor>(handle, 0));
            monitor = FMonitors.back().get();
        }
        monitor->FMonitorNum = static_cast<int>(FCurrentMonitors.size());
        FCurrentMonitors.push_back(monitor);
    }
}

int TScreen::MonitorCount() const {
    // Every call enumerates the monitors again rather than using a cached count.
    RefreshMonitors();
    return static_cast<int>(FCurrentMonitors.size());
}

TMonitor* TScreen::Monitors(int index) const {
    RefreshMonitors();
    if (index < 0 || index >= static_cast<int>(FCurrentMonitors.size()))
        throw EInvalidOperation("Monitor index out of bounds (" + std::to_string(index) + ")");
    return FCurrentMonitors[static_cast<std::size_t>(index)];
}

TMonitor* TScreen::FindMonitor(HMONITOR handle) const {
    // A null handle, as MONITOR_DEFAULTTONULL gives when no monitor matches, returns null without
    // enumerating.
    if (!handle) return nullptr;
    RefreshMonitors();
    for (TMonitor* monitor : FCurrentMonitors)
        if (monitor->FHandle == handle) return monitor;
    // A monitor the enumeration did not report (yet): kept like the others.
    FMonitors.push_back(std::make_unique<TMonitor>(handle, static_cast<int>(FCurrentMonitors.size())));
    return FMonitors.back().get();
}

TMonitor* TScreen::PrimaryMonitor() const {
    // The primary monitor's top-left corner is the origin of the virtual screen, so point 0,0 lies
    // on it.
    return FindMonitor(::MonitorFromPoint(POINT{0, 0}, MONITOR_DEFAULTTOPRIMARY));
}

TMonitor* TScreen::MonitorFromWindow(HWND window, TMonitorDefaultTo fallback) const {
    return FindMonitor(::MonitorFromWindow(window, FlagsFor(fallback)));
}

TMonitor* TScreen::MonitorFromPoint(const TPoint& point, TMonitorDefaultTo fallback) const {
    return FindMonitor(::MonitorFromPoint(POINT{point.X, point.Y}, FlagsFor(fallback)));
}

TMonitor* TScreen::MonitorFromRect(const TRect& rect, TMonitorDefaultTo fallback) const {
    const RECT r{rect.Left, rect.Top, rect.Right, rect.Bottom};
    return FindMonitor(::MonitorFromRect(&r, FlagsFor(fallback)));
}

// Width and Height describe the primary screen only; DesktopRect covers every monitor.
int TScreen::Width() const { return ::GetSystemMetrics(SM_CXSCREEN); }
int TScreen::Height() const { return ::GetSystemMetrics(SM_CYSCREEN); }

TRect TScreen::WorkAreaRect() const {
    RECT r{};
    ::SystemParametersInfoW(SPI_GETWORKAREA, 0, &r, 0);
    return ToRect(r);
}

TRect TScreen::DesktopRect() const {
    // The virtual screen's left and top can be negative when a monitor sits left of or above the
    // primary one.
    const int left = ::GetSystemMetrics(SM_XVIRTUALSCREEN);
    const int top = ::GetSystemMetrics(SM_YVIRTUALSCREEN);
    return Bounds(left, top, ::GetSystemMetrics(SM_CXVIRTUALSCREEN), ::GetSystemMetrics(SM_CYVIRTUALSCREEN));
}
