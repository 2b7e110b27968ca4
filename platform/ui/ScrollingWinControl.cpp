/*
 * Scrolls a windowed container's children with the window's own scroll bars. Each
 * TControlScrollBar keeps a range, a position and a line increment, and writes them to its owner's
 * bar through SetScrollInfo. Changing a position moves every unaligned child by the difference
 * through ScrollBy, so children always sit in scrolled coordinates. UpdateScrollBars is the
 * central step: with AutoScroll it recomputes both ranges from the children, writes both bars, and
 * pulls back any position past the new end. Window creation, sizing, alignment and range or
 * visibility changes all lead into it, while WM_HSCROLL and WM_VSCROLL from the window's own bars
 * reach Dispatch and become position changes.
 */
#include "platform/ui/ScrollingWinControl.h"

#include <algorithm>

// --- TControlScrollBar ------------------------------------------------------------------------

TControlScrollBar::TControlScrollBar(TScrollingWinControl& control, bool horizontal)
    : FControl(control), FHorizontal(horizontal) {}

void TControlScrollBar::DeclareProperties(TPropertyList& list) {
    TPublisher<TControlScrollBar>(list)
        .Property("Increment", &TControlScrollBar::Increment, &TControlScrollBar::SetIncrement)
        .Property("Range", &TControlScrollBar::Range, &TControlScrollBar::SetRange)
        .Property("Tracking", &TControlScrollBar::Tracking, &TControlScrollBar::SetTracking)
        .Property("Visible", &TControlScrollBar::Visible, &TControlScrollBar::SetVisible)
        .Property("Position", &TControlScrollBar::Position, &TControlScrollBar::SetPosition);
}

// Without a window the control's outer Width or Height is used. With one, the client rect is used,
// which already leaves out any shown bars, so the value shrinks once the other bar appears.
int TControlScrollBar::ClientExtent() const {
    if (!FControl.HandleAllocated()) return FHorizontal ? FControl.Width() : FControl.Height();
    RECT r{};
    ::GetClientRect(FControl.Handle(), &r);
    // A bar that is shown takes room the other direction would have without it.
    return FHorizontal ? r.right - r.left : r.bottom - r.top;
}

// Example: a range of 500 over a client extent of 200 gives 300. A range smaller than the client
// gives 0, never a negative value.
int TControlScrollBar::MaxPosition() const { return std::max(0, FRange - ClientExtent()); }

// Reads the window style rather than FShown, so the result reflects what the window actually
// shows.
bool TControlScrollBar::IsScrollBarVisible() const {
    if (!FVisible || !FControl.HandleAllocated()) return false;
    const LONG_PTR style = ::GetWindowLongPtrW(const_cast<TScrollingWinControl&>(FControl).Handle(), GWL_STYLE);
    return (style & (FHorizontal ? WS_HSCROLL : WS_VSCROLL)) != 0;
}

// Negative ranges become 0. With AutoScroll on, the next UpdateScrollBars overwrites FRange from
// the children.
void TControlScrollBar::SetRange(int value) {
    value = std::max(0, value);
    if (value == FRange) return;
    FRange = value;
    FControl.UpdateScrollBars();
}

void TControlScrollBar::SetPosition(int value) {
    // While loading, the value is only kept non-negative and is stored without scrolling, since
    // range and children may not be final yet. UpdateScrollBars also returns early in that state.
    if (FControl.HasState(csLoading)) {
        FPosition = std::max(0, value);
        return;
    }
    value = std::clamp(value, 0, MaxPosition());
    if (value == FPosition) return;
    // Old minus new: moving from 0 to 30 gives -30, so the children shift 30 pixels left or up.
    const int delta = FPosition - value;
    FPosition = value;
    if (FHorizontal)
        FControl.ScrollBy(delta, 0);
    else
        FControl.ScrollBy(0, delta);
    Update();
}

void TControlScrollBar::SetIncrement(int value) { FIncrement = std::max(1, value); }

void TControlScrollBar::SetVisible(bool value) {
    if (value == FVisible) return;
    FVisible = value;
    FControl.UpdateScrollBars();
}

// Fields are copied directly, and the bars are refreshed before SetPosition. The copied position
// is therefore clamped against the copied range and the current client size. Any other source goes
// to TPersistent::Assign.
void TControlScrollBar::Assign(const TPersistent* source) {
    if (auto* bar = dynamic_cast<const TControlScrollBar*>(source)) {
        FIncrement = bar->FIncrement;
        FTracking = bar->FTracking;
        FVisible = bar->FVisible;
        FRange = bar->FRange;
        FControl.UpdateScrollBars();
        SetPosition(bar->FPosition);
        return;
    }
    TPersistent::Assign(source);
}

void TControlScrollBar::Update() {
    // Nothing is written without a window; CreateWindowDone calls UpdateScrollBars once the handle
    // exists.
    if (!FControl.HandleAllocated()) return;
    SCROLLINFO info{};
    info.cbSize = sizeof info;
    info.fMask = SIF_RANGE | SIF_PAGE | SIF_POS;
    info.nMin = 0;
    const int page = ClientExtent();
    // Example: range 500 with page 200 shows the bar with nMax 499 and nPage 200. Range 200 with
    // page 200 does not show it.
    const bool show = FVisible && FRange > page;
    // A window whose bar this object never showed keeps its scroll state untouched (styles set
    // by others stay as they are).
    if (!show && !FShown) return;
    // Remembers the last write, so a hiding write is sent only after this object has shown the
    // bar.
    FShown = show;
    if (show) {
        info.nMax = FRange - 1;
        info.nPage = static_cast<UINT>(page);
        info.nPos = FPosition;
    } else {
        // An empty range hides the bar.
        info.nMax = 0;
        info.nPage = 0;
        info.nPos = 0;
    }
    ::SetScrollInfo(FControl.Handle(), BarKind(), &info, TRUE);
}

void TControlScrollBar::ScrollMessage(int code, int thumbPosition) {
    // At least 1, so page steps still move while the client area has no size.
    const int page = std::max(1, ClientExtent());
    int target = FPosition;
    switch (code) {
        case SB_LINEUP: target -= FIncrement; break;
        case SB_LINEDOWN: target += FIncrement; break;
        case SB_PAGEUP: target -= page; break;
        case SB_PAGEDOWN: target += page; break;
        case SB_TOP: target = 0; break;
        case SB_BOTTOM: target = MaxPosition(); break;
        // Dragging scrolls only with Tracking; otherwise the content waits for SB_THUMBPOSITION on
        // release.
        case SB_THUMBTRACK:
            if (!FTracking) return;
            target = thumbPosition;
            break;
        case SB_THUMBPOSITION: target = thumbPosition; break;
        // Other codes, such as the end-of-scroll notice, change nothing.
        default: return;
    }
    // SetPosition clamps the target: a line up from 4 with increment 8 lands on 0, not -4.
    SetPosition(target);
}

// --- TScrollingWinControl ---------------------------------------------------------------------

TScrollingWinControl::TScrollingWinControl(TComponent* owner)
    : TWinControl(owner),
      FHorzScrollBar(std::make_unique<TControlScrollBar>(*this, true)),
      FVertScrollBar(std::make_unique<TControlScrollBar>(*this, false)) {}

TScrollingWinControl::~TScrollingWinControl() = default;

void TScrollingWinControl::DeclareProperties(TPropertyList& list) {
    TPublisher<TScrollingWinControl>(list)
        .Property("AutoScroll", &TScrollingWinControl::AutoScroll, &TScrollingWinControl::SetAutoScroll)
        .Property("HorzScrollBar", &TScrollingWinControl::HorzScrollBar, &TScrollingWinControl::SetHorzScrollBar)
        .Property("VertScrollBar", &TScrollingWinControl::VertScrollBar, &TScrollingWinControl::SetVertScrollBar);
}

void TScrollingWinControl::SetAutoScroll(bool value) {
    if (value == FAutoScroll) return;
    FAutoScroll = value;
    if (!value) {
        // Back to the unscrolled layout; the ranges stay as they were last computed.
        FHorzScrollBar->SetPosition(0);
        FVertScrollBar->SetPosition(0);
    }
    UpdateScrollBars();
}

void TScrollingWinControl::CreateParams(TCreateParams& params) {
    inherited::CreateParams(params);
    // Room for the bars is made by SetScrollInfo as needed; the class must not clip them away.
    params.WindowClass.style &= ~static_cast<UINT>(CS_HREDRAW | CS_VREDRAW);
}

// This is the first point where the handle exists, so Update can now write to the window.
void TScrollingWinControl::CreateWindowDone() {
    inherited::CreateWindowDone();
    UpdateScrollBars();
}

// Children sit in scrolled coordinates, so adding the bar's Position maps their far edges back to
// content coordinates. Example: a child at Left -50, Width 100 with Position 50 gives 50 + 50 =
// 100. Hidden children add nothing, and no children give 0.
int TScrollingWinControl::CalcAutoRange(bool horizontal) const {
    const TControlScrollBar& bar = horizontal ? *FHorzScrollBar : *FVertScrollBar;
    int extent = 0;
    for (int i = 0; i < ControlCount(); ++i) {
        const TControl* child = Controls(i);
        if (!child->Visible()) continue;
        // Aligned children follow the client area; they never need scrolling.
        if (child->Align() != alNone) continue;
        const int farEdge = horizontal ? child->Left() + child->Width() : child->Top() + child->Height();
        extent = std::max(extent, farEdge + bar.Position());
    }
    return extent;
}

void TScrollingWinControl::UpdateScrollBars() {
    // The counter makes nested calls no-ops, such as those from scrolling children inside this
    // method. Nothing runs while loading or destroying.
    if (FUpdatingScrollBars > 0 || HasState(csLoading | csDestroying)) return;
    ++FUpdatingScrollBars;
    try {
        if (FAutoScroll) {
            // Writes FRange directly, because SetRange would call UpdateScrollBars again.
            FHorzScrollBar->FRange = CalcAutoRange(true);
            FVertScrollBar->FRange = CalcAutoRange(false);
        }
        // Showing one bar narrows the client area for the other: two rounds settle both.
        for (int round = 0; round < 2; ++round) {
            FHorzScrollBar->Update();
            FVertScrollBar->Update();
        }
        // A position past the new end scrolls back.
        for (TControlScrollBar* bar : {FHorzScrollBar.get(), FVertScrollBar.get()}) {
            // A hidden bar allows only position 0. Example: a bar at 120 that got hidden after the
            // window grew scrolls the children back by 120.
            const int limit = bar->IsScrollBarVisible() ? bar->MaxPosition() : 0;
            if (bar->FPosition > limit) {
                const int delta = bar->FPosition - limit;
                bar->FPosition = limit;
                if (bar->IsHorizontal())
                    ScrollBy(delta, 0);
                else
                    ScrollBy(0, delta);
                bar->Update();
            }
        }
    } catch (...) {
        // Restores the counter before rethrowing, so later updates are not blocked forever.
        --FUpdatingScrollBars;
        throw;
    }
    --FUpdatingScrollBars;
}

void TScrollingWinControl::ScrollBy(int dx, int dy) {
    if (dx == 0 && dy == 0) return;
    // Alignment is held until every child has moved, and is re-enabled even when a SetBounds
    // throws.
    DisableAlign();
    try {
        for (int i = 0; i < ControlCount(); ++i) {
            TControl* child = Controls(i);
            // Aligned children follow the client area and keep their places.
            if (child->Align() != alNone) continue;
            child->SetBounds(child->Left() + dx, child->Top() + dy, child->Width(), child->Height());
        }
    } catch (...) {
        EnableAlign();
        throw;
    }
    EnableAlign();
    Invalidate();
}

void TScrollingWinControl::ScrollInView(TControl* control) {
    // Only controls inside this container are handled; null or foreign controls are ignored.
    if (!control || !ContainsControl(control)) return;
    const TRect client = GetClientRect();
    auto bring = [](TControlScrollBar& bar, int nearEdge, int farEdge, int extent) {
        // A near edge above or left of the client area scrolls back by that much. Example:
        // origin.Y -40 at position 100 sets the position to 60.
        if (nearEdge < 0)
            bar.SetPosition(bar.Position() + nearEdge);
        else if (farEdge > extent)
            bar.SetPosition(bar.Position() + std::min(nearEdge, farEdge - extent));
    };
    // Position relative to this control's client area, summed up the parent chain.
    TPoint origin{0, 0};
    for (const TControl* c = control; c && c != this; c = c->Parent()) {
        origin.X += c->Left();
        origin.Y += c->Top();
    }
    bring(*FHorzScrollBar, origin.X, origin.X + control->Width(), client.Width());
    bring(*FVertScrollBar, origin.Y, origin.Y + control->Height(), client.Height());
}

void TScrollingWinControl::AlignControls(TControl* control, TRect& rect) {
    // Alignment can move or resize children, so the ranges are recomputed after the inherited
    // layout.
    inherited::AlignControls(control, rect);
    UpdateScrollBars();
}

void TScrollingWinControl::WMScroll(TMessage& message, TControlScrollBar& bar) {
    int thumb = HIWORD(message.WParam);
    // The low word of wParam is the request code and the high word the 16-bit thumb position.
    const int code = LOWORD(message.WParam);
    if ((code == SB_THUMBTRACK || code == SB_THUMBPOSITION) && bar.Range() > 0xFFFF) {
        // The message carries 16 bits only: larger ranges take the 32-bit track position.
        SCROLLINFO info{};
        info.cbSize = sizeof info;
        info.fMask = SIF_TRACKPOS;
        // If GetScrollInfo fails, the 16-bit value from the message is kept.
        if (::GetScrollInfo(Handle(), bar.BarKind(), &info)) thumb = info.nTrackPos;
    }
    bar.ScrollMessage(code, thumb);
    // A result of 0 marks the message as handled.
    message.Result = 0;
}

void TScrollingWinControl::Dispatch(TMessage& message) {
    switch (message.Msg) {
        case WM_HSCROLL:
            // Our own bar only; a scroll bar control's notifications carry its window.
            if (message.LParam == 0) return WMScroll(message, *FHorzScrollBar);
            break;
        case WM_VSCROLL:
            if (message.LParam == 0) return WMScroll(message, *FVertScrollBar);
            break;
        case WM_SIZE:
            // The base handler runs first so the client rect already has its new size when the
            // bars are recomputed.
            inherited::Dispatch(message);
            UpdateScrollBars();
            return;
    }
    inherited::Dispatch(message);
}
