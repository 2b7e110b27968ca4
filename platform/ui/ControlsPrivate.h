// Internal links between the parts of the control core (window classes, mouse tracking, control
// canvases). Not for use outside platform/ui's core files.
#pragma once

#include "platform/ui/Controls.h"

namespace controls_detail {

// Registers params.WindowClass under params.WinClassName with the framework window procedure
// (once per class name), then creates the window for control: the window's first message binds
// it to the control.
HWND CreateBoundWindow(TWinControl& control, const TCreateParams& params);
// The framework window procedure installed on every framework window class.
LRESULT CALLBACK WindowProcOf(HWND window, UINT msg, WPARAM wParam, LPARAM lParam);

// Mouse tracking: the control goes (no message), or it or one of its children is hidden (leave).
void ForgetMouseControl(const TControl* control);
void MouseControlHidden(const TControl* control);
// WM_MOUSELEAVE / WM_NCMOUSELEAVE arrived: the tracking request of that window has ended.
void MouseTrackingEnded(HWND window);
void SetCaptureControl(TControl* control);

// A unique child-window id for a new child window (WM_MEASUREITEM names its control by id).
UINT_PTR NextChildId();

}  // namespace controls_detail
