/*
 * Keeps a scroll bar's range, page size and position in the object and mirrors them into a native
 * SCROLLBAR window. SetParams is the one path that changes those values: it validates them, clamps
 * the position to Min..MaxPosition, sends them, and fires OnChange when the position moved.
 * Reflected scroll messages come in as CN_HSCROLL or CN_VSCROLL; CNScroll turns the code into a
 * target position, lets OnScroll adjust it, then applies it through SetParams. Values set before
 * the window exists are sent from CreateWindowDone.
 */
#include "platform/ui/ScrollBar.h"

#include <algorithm>

TScrollBar::TScrollBar(TComponent* owner) : TWinControl(owner) {
    FWidth = 121;
    // The default height is the system's height for a horizontal scroll bar.
    FHeight = ::GetSystemMetrics(SM_CYHSCROLL);
    FColor = clBtnFace;
    FTabStop = true;
    // The native control captures the mouse and reports clicks itself.
    FControlStyle &= ~static_cast<TControlStyle>(csCaptureMouse | csClickEvents);
}

void TScrollBar::DeclareProperties(TPropertyList& list) {
    TPublisher<TScrollBar>(list)
        .Property("Kind", &TScrollBar::Kind, &TScrollBar::SetKind)
        .Property("Min", &TScrollBar::Min, &TScrollBar::SetMin)
        .Property("Max", &TScrollBar::Max, &TScrollBar::SetMax)
        .Property("PageSize", &TScrollBar::PageSize, &TScrollBar::SetPageSize)
        .Property("Position", &TScrollBar::Position, &TScrollBar::SetPosition)
        .Property("SmallChange", &TScrollBar::SmallChange, &TScrollBar::SetSmallChange)
        .Property("LargeChange", &TScrollBar::LargeChange, &TScrollBar::SetLargeChange)
        .Property("OnChange", &TScrollBar::OnChange)
        .Property("OnScroll", &TScrollBar::OnScroll, &TScrollBar::OnScroll, NamedMethodType("TScrollEvent"));
}

void TScrollBar::SetKind(TScrollBarKind value) {
    if (value == FKind) return;
    FKind = value;
    // The bar turns: width and height change places.
    SetBounds(FLeft, FTop, FHeight, FWidth);
    if (HandleAllocated()) RecreateWnd();
}

// Example: Min 0, Max 100 and PageSize 10 give 100 - 9 = 91; PageSize 0 gives 100. The outer max
// never lets the result fall below Min.
int TScrollBar::MaxPosition() const { return std::max(FMin, FMax - std::max(FPageSize - 1, 0)); }

void TScrollBar::SetParams(int position, int min, int max) {
    // The check runs before any field is written, so a rejected call leaves the bar unchanged.
    if (max < min) throw EInvalidOperation("Scroll bar property out of range");
    const int oldPosition = FPosition;
    FMin = min;
    FMax = max;
    FPosition = std::clamp(position, FMin, MaxPosition());
    SendScrollInfo();
    // A range change that leaves the position where it was does not fire OnChange.
    if (FPosition != oldPosition) Change();
}

void TScrollBar::SetPageSize(int value) {
    // The page may cover the whole range: with Min 0 and Max 100 it can be up to 101. SetParams
    // then clamps the position to the new MaxPosition.
    if (value < 0 || value > FMax - FMin + 1) throw EInvalidOperation("Scroll bar property out of range");
    FPageSize = value;
    SetParams(FPosition, FMin, FMax);
}

void TScrollBar::SendScrollInfo() {
    // Before the window exists nothing is sent; CreateWindowDone sends the stored values.
    if (!HandleAllocated()) return;
    SCROLLINFO info{};
    info.cbSize = sizeof info;
    info.fMask = SIF_ALL;
    info.nMin = FMin;
    info.nMax = FMax;
    info.nPage = static_cast<UINT>(FPageSize);
    info.nPos = FPosition;
    ::SetScrollInfo(FHandle, SB_CTL, &info, TRUE);
}

void TScrollBar::CreateParams(TCreateParams& params) {
    inherited::CreateParams(params);
    CreateSubClass(params, L"SCROLLBAR");
    params.Style |= FKind == sbVertical ? SBS_VERT : SBS_HORZ;
}

void TScrollBar::CreateWindowDone() {
    inherited::CreateWindowDone();
    SendScrollInfo();
}

void TScrollBar::Change() {
    if (OnChange) OnChange(this);
}

void TScrollBar::Scroll(TScrollCode code, int& scrollPos) {
    if (OnScroll) OnScroll(this, code, scrollPos);
}

int TScrollBar::TargetPosition(TScrollCode code) const {
    switch (code) {
        // Line and page steps may land outside the range; CNScroll clamps the result.
        case scLineUp: return FPosition - FSmallChange;
        case scLineDown: return FPosition + FSmallChange;
        case scPageUp: return FPosition - FLargeChange;
        case scPageDown: return FPosition + FLargeChange;
        case scTop: return FMin;
        case scBottom: return MaxPosition();
        case scPosition:
        case scTrack: {
            // The 32-bit drag position (the message carries only 16 bits).
            SCROLLINFO info{};
            info.cbSize = sizeof info;
            info.fMask = SIF_TRACKPOS;
            ::GetScrollInfo(FHandle, SB_CTL, &info);
            return info.nTrackPos;
        }
        case scEndScroll: break;
    }
    return FPosition;
}

// WM_HSCROLL/WM_VSCROLL of the native bar, reflected by the parent: each step moves the position
// through SetParams, so the thumb is set with SetScrollInfo at every step.
void TScrollBar::CNScroll(TMessage& message) {
    const int request = LOWORD(message.WParam);
    // Codes above SB_ENDSCROLL are not in TScrollCode and are dropped.
    if (request > SB_ENDSCROLL) return;
    const auto code = static_cast<TScrollCode>(request);  // SB_* and sc* share their order
    // The target is clamped before OnScroll, so the handler sees an in-range value; whatever it
    // writes back is clamped again by SetParams.
    int scrollPos = std::clamp(TargetPosition(code), FMin, MaxPosition());
    Scroll(code, scrollPos);
    SetParams(scrollPos, FMin, FMax);
}

void TScrollBar::Dispatch(TMessage& message) {
    switch (message.Msg) {
        case CN_HSCROLL:
        case CN_VSCROLL:
            CNScroll(message);
            break;
        default:
            inherited::Dispatch(message);
    }
}
