// Mouse enter/leave and mouse capture.
//
// The framework keeps the control under the mouse (windowed or windowless; the capturing one
// while the mouse is captured). UpdateMouseControl, run on every WM_MOUSEMOVE of a framework
// window and when the message loop goes idle, compares it with what is under the cursor now and
// sends CM_MOUSELEAVE to the old control and CM_MOUSEENTER to the new one, each to that control
// only. TrackMouseEvent(TME_LEAVE) makes the window report when the mouse leaves it, so leaving
// the application's windows is noticed too.
#include "platform/ui/ControlsPrivate.h"

namespace {

TControl* gMouseControl = nullptr;
TControl* gCaptureControl = nullptr;
HWND gTrackedWindow = nullptr;
bool gTrackedNonClient = false;

TWinControl* FrameworkControlAt(HWND window) {
    for (HWND h = window; h; h = ::GetParent(h)) {
        if (TWinControl* c = FindControl(h)) return c;
        if (!(::GetWindowLongPtrW(h, GWL_STYLE) & WS_CHILD)) break;
    }
    return nullptr;
}

bool Contains(const TControl* outer, const TControl* inner) {
    if (outer == inner) return true;
    auto* container = dynamic_cast<const TWinControl*>(outer);
    return container && inner && container->ContainsControl(inner);
}

struct TMouseTarget {
    TControl* Control = nullptr;
    HWND Window = nullptr;  // the framework window under the cursor
    bool NonClient = false;
};

TMouseTarget FindMouseTarget(POINT screen) {
    TMouseTarget target;
    if (::GetCapture()) {
        target.Control = CaptureControl();
        return target;
    }
    TWinControl* control = FrameworkControlAt(::WindowFromPoint(screen));
    if (!control || !control->HandleAllocated()) return target;
    target.Window = control->Handle();
    POINT client = screen;
    ::ScreenToClient(target.Window, &client);
    RECT clientRect{};
    ::GetClientRect(target.Window, &clientRect);
    target.NonClient = !::PtInRect(&clientRect, client);
    target.Control = control;
    if (!target.NonClient)
        if (TControl* windowless = control->ControlAtPos(TPoint{client.x, client.y}, false, false))
            target.Control = windowless;
    return target;
}

void TrackLeave(const TMouseTarget& target) {
    if (!target.Window) return;
    if (target.Window == gTrackedWindow && target.NonClient == gTrackedNonClient) return;
    TRACKMOUSEEVENT request{sizeof(TRACKMOUSEEVENT), TME_LEAVE | (target.NonClient ? TME_NONCLIENT : 0u),
                            target.Window, 0};
    if (::TrackMouseEvent(&request)) {
        gTrackedWindow = target.Window;
        gTrackedNonClient = target.NonClient;
    }
}

}  // namespace

void UpdateMouseControl() {
    POINT cursor{};
    if (!::GetCursorPos(&cursor)) return;
    const TMouseTarget target = FindMouseTarget(cursor);
    TrackLeave(target);
    if (target.Control == gMouseControl) return;
    TControl* old = gMouseControl;
    gMouseControl = target.Control;
    if (old) old->Perform(CM_MOUSELEAVE);
    if (target.Control && gMouseControl == target.Control) target.Control->Perform(CM_MOUSEENTER);
}

TControl* MouseControl() { return gMouseControl; }

TControl* FindDragTarget(const TPoint& screenPos, bool allowDisabled) {
    TWinControl* control = FrameworkControlAt(::WindowFromPoint(POINT{screenPos.X, screenPos.Y}));
    if (!control) return nullptr;
    const TPoint client = control->ScreenToClient(screenPos);
    if (TControl* windowless = control->ControlAtPos(client, allowDisabled, false)) return windowless;
    return control;
}

TControl* CaptureControl() {
    TControl* result = FindControl(::GetCapture());
    if (result && gCaptureControl && gCaptureControl->Parent() == result) return gCaptureControl;
    return result;
}

namespace controls_detail {

void ForgetMouseControl(const TControl* control) {
    if (gMouseControl && Contains(control, gMouseControl)) gMouseControl = nullptr;
    if (gCaptureControl && Contains(control, gCaptureControl)) gCaptureControl = nullptr;
}

void MouseControlHidden(const TControl* control) {
    if (!gMouseControl || !Contains(control, gMouseControl)) return;
    TControl* old = gMouseControl;
    gMouseControl = nullptr;
    old->Perform(CM_MOUSELEAVE);
}

void MouseTrackingEnded(HWND window) {
    if (window == gTrackedWindow) gTrackedWindow = nullptr;
}

void SetCaptureControl(TControl* control) {
    gCaptureControl = nullptr;
    if (!control) {
        if (FindControl(::GetCapture())) ::ReleaseCapture();
        return;
    }
    if (auto* windowed = dynamic_cast<TWinControl*>(control)) {
        ::SetCapture(windowed->Handle());
        return;
    }
    if (!control->Parent()) return;
    gCaptureControl = control;
    ::SetCapture(control->Parent()->Handle());
}

}  // namespace controls_detail
