// TCustomForm: showing and hiding, where the form appears, its client size, constraints and
// window state.
#include <algorithm>

#include "platform/ui/Forms.h"

namespace {

// The frame a window of these styles puts around its client area (menu bar excluded).
TRect FrameOf(DWORD style, DWORD exStyle) {
    // With a zero rectangle, AdjustWindowRectEx returns the frame as offsets: left and top become
    // negative, right and bottom positive. Width() and Height() are then the total frame size on
    // each axis; for example {-8,-31,8,8} gives 16 by 39.
    RECT r{0, 0, 0, 0};
    ::AdjustWindowRectEx(&r, style, FALSE, exStyle);
    return TRect{r.left, r.top, r.right, r.bottom};
}

// wsNormal and any value not listed fall through to SW_SHOWNORMAL.
int ShowCommandFor(TWindowState state) {
    switch (state) {
        case wsMinimized: return SW_SHOWMINIMIZED;
        case wsMaximized: return SW_SHOWMAXIMIZED;
        case wsNormal: break;
    }
    return SW_SHOWNORMAL;
}

}  // namespace

void TCustomForm::Show() {
    SetVisible(true);
    BringToFront();
}

void TCustomForm::Hide() { SetVisible(false); }

void TCustomForm::DoShow() {
    if (OnShow) OnShow(this);
}

void TCustomForm::DoHide() {
    if (OnHide) OnHide(this);
}

void TCustomForm::UpdateWindowVisibility() {
    // Nothing happens while the form is loading or being destroyed.
    if (HasState(csLoading | csDestroying)) return;
    // A form with a parent control or a parent window is shown and hidden like an ordinary child
    // control.
    const bool embedded = Parent() != nullptr || ParentWindow() != nullptr;
    if (embedded) {
        inherited::UpdateWindowVisibility();
        return;
    }
    // Guards against re-entry, since OnShow, OnHide and ShowWindow can change Visible again. The
    // flag is cleared on the normal path and before an exception is rethrown; otherwise the form
    // could never change visibility again.
    if (FInShowingChange) return;
    FInShowingChange = true;
    try {
        if (FVisible) {
            HandleNeeded();
            // Placement and the default ActiveControl are chosen once in the form's lifetime, on
            // its first show.
            if (!FShownOnce) {
                FShownOnce = true;
                // This comes after HandleNeeded because placement looks up the monitor from
                // FHandle.
                PlaceOnFirstShow();
                if (!FActiveControl) {
                    TWinControl* first = FindNextControl(nullptr, true, true, false);
                    if (first) FActiveControl = first;
                }
            }
            // OnShow runs before the window actually appears.
            DoShow();
            if (FFormStyle == fsMDIChild) {
                ::ShowWindow(FHandle, FWindowState == wsNormal ? SW_SHOW : ShowCommandFor(FWindowState));
                if (TCustomForm* frame = MDIFrame())
                    ::SendMessageW(frame->ClientHandle(), WM_MDIACTIVATE, reinterpret_cast<WPARAM>(FHandle), 0);
            } else {
                ::ShowWindow(FHandle, ShowCommandFor(FWindowState));
                ::SetForegroundWindow(FHandle);
            }
        } else {
            // OnHide runs even when the form never had a window.
            DoHide();
            if (HandleAllocated()) {
                // The active form gives the activation back to another window of the program.
                ::ShowWindow(FHandle, SW_HIDE);
            }
        }
    } catch (...) {
        FInShowingChange = false;
        throw;
    }
    FInShowingChange = false;
}

void TCustomForm::PlaceOnFirstShow() {
    // MDI children and embedded forms keep their position. Positions with no case below
    // (poDesigned, the poDefault ones) return at the default case.
    if (FFormStyle == fsMDIChild || Parent()) return;
    TRect area;
    switch (FPosition) {
        case poScreenCenter: {
            TMonitor* monitor = Screen->MonitorFromWindow(FHandle, mdNearest);
            area = monitor ? monitor->WorkareaRect() : Screen->WorkAreaRect();
            break;
        }
        case poDesktopCenter:
            area = Screen->DesktopRect();
            break;
        case poMainFormCenter:
        case poOwnerFormCenter: {
            TCustomForm* centre = Application->MainForm();
            // An owner that is not a form (for example the application) leaves centre null, so the
            // form centres on the monitor work area instead.
            if (FPosition == poOwnerFormCenter) centre = Is<TCustomForm>(Owner()) ? static_cast<TCustomForm*>(Owner()) : nullptr;
            // The main form centring on itself, or a centre form without a window, falls back to
            // the work area.
            if (centre && centre != this && centre->HandleAllocated()) {
                area = centre->BoundsRect();
            } else {
                TMonitor* monitor = Screen->MonitorFromWindow(FHandle, mdNearest);
                area = monitor ? monitor->WorkareaRect() : Screen->WorkAreaRect();
            }
            break;
        }
        default:
            return;
    }
    // Example: an area at Left 0 that is 1920 wide and FWidth 800 give left 560.
    const int left = area.Left + (area.Width() - FWidth) / 2;
    const int top = area.Top + (area.Height() - FHeight) / 2;
    // Only the top is clamped, keeping the title bar inside the area. For example, a 1200-high
    // form in a 1040-high area at 0 computes -80, which becomes 0. A form wider than the area can
    // still get a negative left.
    SetBounds(left, std::max(area.Top, top), FWidth, FHeight);
}

// --- client size ------------------------------------------------------------------------------

TRect TCustomForm::GetClientRect() const {
    // Once a window exists, its real client rectangle is used and the pending values are ignored.
    if (FHandle) return inherited::GetClientRect();
    // No window yet: what the frame of the current styles would leave.
    TCreateParams params;
    // The const_cast is needed because CreateParams is non-const.
    const_cast<TCustomForm*>(this)->CreateParams(params);
    const TRect frame = FrameOf(params.Style, params.ExStyle);
    int width = FWidth - frame.Width();
    int height = FHeight - frame.Height();
    // Sizes requested before the window existed win over the frame estimate until
    // ApplyPendingClientSize uses them.
    if (FPendingClientWidth >= 0) width = FPendingClientWidth;
    if (FPendingClientHeight >= 0) height = FPendingClientHeight;
    // If the outer size is smaller than the frame, the client size is 0 rather than negative.
    return TRect{0, 0, std::max(0, width), std::max(0, height)};
}

void TCustomForm::AdjustClientSize(bool horizontal, int value) {
    // Two rounds: a menu bar may wrap to another line when the width changes.
    for (int round = 0; round < 2; ++round) {
        RECT client{};
        ::GetClientRect(FHandle, &client);
        // Example: requesting 400 when the window has 384 grows the outer width by 16. The
        // constraints in SetBounds can stop the value being reached; the loop still ends after two
        // rounds.
        const int actual = horizontal ? client.right - client.left : client.bottom - client.top;
        const int difference = value - actual;
        if (difference == 0) return;
        if (horizontal)
            SetBounds(FLeft, FTop, FWidth + difference, FHeight);
        else
            SetBounds(FLeft, FTop, FWidth, FHeight + difference);
    }
}

void TCustomForm::SetClientWidth(int value) {
    if (value < 0) throw EInvalidOperation("ClientWidth cannot be negative");
    // With no window yet, or while loading, only FWidth is estimated and the request is kept for
    // later.
    if (!HandleAllocated() || HasState(csLoading)) {
        // Estimated now from the styles, corrected against the real window once it exists.
        FPendingClientWidth = value;
        TCreateParams params;
        CreateParams(params);
        FWidth = value + FrameOf(params.Style, params.ExStyle).Width();
        return;
    }
    // The pending value is cleared so a later ApplyPendingClientSize cannot overwrite this direct
    // setting.
    FPendingClientWidth = -1;
    AdjustClientSize(true, value);
}

void TCustomForm::SetClientHeight(int value) {
    if (value < 0) throw EInvalidOperation("ClientHeight cannot be negative");
    if (!HandleAllocated() || HasState(csLoading)) {
        FPendingClientHeight = value;
        TCreateParams params;
        CreateParams(params);
        FHeight = value + FrameOf(params.Style, params.ExStyle).Height();
        return;
    }
    FPendingClientHeight = -1;
    AdjustClientSize(false, value);
}

void TCustomForm::ApplyPendingClientSize() {
    // Both values are read and cleared before adjusting, so each is applied at most once. Width is
    // adjusted before height.
    const int width = FPendingClientWidth;
    const int height = FPendingClientHeight;
    FPendingClientWidth = -1;
    FPendingClientHeight = -1;
    if (width >= 0) AdjustClientSize(true, width);
    if (height >= 0) AdjustClientSize(false, height);
}

void TCustomForm::SetBounds(int left, int top, int width, int height) {
    // While loading, bounds are stored unclamped; outside loading, both sizes pass through the
    // constraints.
    if (!HasState(csLoading)) {
        width = FConstraints->ClampWidth(width);
        height = FConstraints->ClampHeight(height);
    }
    inherited::SetBounds(left, top, width, height);
}

void TCustomForm::WMGetMinMaxInfo(TMessage& message) {
    // Default processing fills MINMAXINFO first. Only non-zero limits then override the system's
    // tracking sizes.
    inherited::Dispatch(message);
    auto* info = reinterpret_cast<MINMAXINFO*>(message.LParam);
    if (FConstraints->MinWidth() > 0) info->ptMinTrackSize.x = FConstraints->MinWidth();
    if (FConstraints->MinHeight() > 0) info->ptMinTrackSize.y = FConstraints->MinHeight();
    if (FConstraints->MaxWidth() > 0) info->ptMaxTrackSize.x = FConstraints->MaxWidth();
    if (FConstraints->MaxHeight() > 0) info->ptMaxTrackSize.y = FConstraints->MaxHeight();
    // A result of 0 tells the system the message was handled.
    message.Result = 0;
}

// --- window state -----------------------------------------------------------------------------

TWindowState TCustomForm::WindowState() const {
    // A visible window reports its real state from the system. A hidden form reports the stored
    // state, which it takes when it is next shown.
    if (FHandle && ::IsWindowVisible(FHandle)) {
        if (::IsIconic(FHandle)) return wsMinimized;
        if (::IsZoomed(FHandle)) return wsMaximized;
        return wsNormal;
    }
    return FWindowState;
}

void TCustomForm::SetWindowState(TWindowState value) {
    FWindowState = value;
    // The stored value is what a hidden or loading form uses at its next show.
    if (HasState(csLoading) || !HandleAllocated() || !::IsWindowVisible(FHandle)) return;
    if (FFormStyle == fsMDIChild) {
        TCustomForm* frame = MDIFrame();
        HWND client = frame ? frame->ClientHandle() : nullptr;
        // Maximise and restore go through the MDI client. Minimise, or an MDI child without a
        // frame client, falls through to ShowWindow below.
        if (client) {
            switch (value) {
                case wsMaximized:
                    ::SendMessageW(client, WM_MDIMAXIMIZE, reinterpret_cast<WPARAM>(FHandle), 0);
                    return;
                case wsNormal:
                    ::SendMessageW(client, WM_MDIRESTORE, reinterpret_cast<WPARAM>(FHandle), 0);
                    return;
                case wsMinimized:
                    break;
            }
        }
    }
    switch (value) {
        case wsNormal: {
            // SW_RESTORE would bring a minimised window that was maximised back to maximised.
            WINDOWPLACEMENT placement{};
            // GetWindowPlacement requires length to be set before the call.
            placement.length = sizeof placement;
            ::GetWindowPlacement(FHandle, &placement);
            placement.flags &= ~static_cast<UINT>(WPF_RESTORETOMAXIMIZED);
            placement.showCmd = SW_SHOWNORMAL;
            ::SetWindowPlacement(FHandle, &placement);
            break;
        }
        case wsMinimized: ::ShowWindow(FHandle, SW_MINIMIZE); break;
        case wsMaximized: ::ShowWindow(FHandle, SW_MAXIMIZE); break;
    }
}
