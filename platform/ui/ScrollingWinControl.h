// TScrollingWinControl: a windowed container that scrolls its children with its own window
// scroll bars (WS_HSCROLL / WS_VSCROLL, driven through SetScrollInfo).
//
// Each bar (HorzScrollBar, VertScrollBar) has a Range — the extent of the content in pixels — and
// a Position. With AutoScroll the range follows the children (the farthest right / bottom edge
// of a visible child, measured in unscrolled coordinates). A bar is shown while its range exceeds
// the client size and it is Visible; scrolling moves the children by the change of Position.
// WM_HSCROLL / WM_VSCROLL (line, page, thumb-track and thumb-position requests) reach WindowProc
// like every other message and move the position.
#pragma once

#include "platform/ui/Controls.h"

class TScrollingWinControl;

class TControlScrollBar : public TPersistent {
    VEL_CLASS(TControlScrollBar, TPersistent)
public:
    TControlScrollBar(TScrollingWinControl& control, bool horizontal);

    static void DeclareProperties(TPropertyList& list);

    bool IsHorizontal() const { return FHorizontal; }
    // SB_HORZ or SB_VERT.
    int BarKind() const { return FHorizontal ? SB_HORZ : SB_VERT; }

    // Content extent; 0 = nothing to scroll. AutoScroll overwrites it from the children.
    int Range() const { return FRange; }
    void SetRange(int value);
    // Scrolled distance, 0 .. Range - client size.
    int Position() const { return FPosition; }
    void SetPosition(int value);
    // Distance of a line step (arrow buttons).
    int Increment() const { return FIncrement; }
    void SetIncrement(int value);
    bool Visible() const { return FVisible; }
    void SetVisible(bool value);
    // Whether the content moves while the thumb is dragged (else only when it is released).
    bool Tracking() const { return FTracking; }
    void SetTracking(bool value) { FTracking = value; }

    // Whether the bar is shown now (Visible and the range exceeds the client size).
    bool IsScrollBarVisible() const;
    // The client extent the bar scrolls over (client width for the horizontal bar).
    int ClientExtent() const;
    // Largest valid position.
    int MaxPosition() const;

    void Assign(const TPersistent* source) override;
    using TPersistent::Assign;

private:
    friend class TScrollingWinControl;
    // Handles one WM_HSCROLL / WM_VSCROLL request code.
    void ScrollMessage(int code, int thumbPosition);
    // Writes range, page and position to the window.
    void Update();

    TScrollingWinControl& FControl;
    bool FHorizontal;
    int FRange = 0;
    int FPosition = 0;
    int FIncrement = 8;
    bool FVisible = true;
    bool FTracking = false;
    bool FShown = false;  // the bar was last written as shown
};

class TScrollingWinControl : public TWinControl {
    VEL_CLASS(TScrollingWinControl, TWinControl)
public:
    explicit TScrollingWinControl(TComponent* owner);
    ~TScrollingWinControl() override;

    static void DeclareProperties(TPropertyList& list);

    bool AutoScroll() const { return FAutoScroll; }
    void SetAutoScroll(bool value);
    TControlScrollBar* HorzScrollBar() const { return FHorzScrollBar.get(); }
    void SetHorzScrollBar(TControlScrollBar* value) { FHorzScrollBar->Assign(value); }
    TControlScrollBar* VertScrollBar() const { return FVertScrollBar.get(); }
    void SetVertScrollBar(TControlScrollBar* value) { FVertScrollBar->Assign(value); }

    // Moves every child by (dx, dy) and the window's content with them.
    void ScrollBy(int dx, int dy);
    // Scrolls so that control is inside the client area.
    void ScrollInView(TControl* control);
    // Recomputes the automatic ranges and writes both bars to the window.
    void UpdateScrollBars();

protected:
    void CreateParams(TCreateParams& params) override;
    void CreateWindowDone() override;
    void Dispatch(TMessage& message) override;
    void AlignControls(TControl* control, TRect& rect) override;
    // The automatic range of one bar from the visible children.
    int CalcAutoRange(bool horizontal) const;

private:
    void WMScroll(TMessage& message, TControlScrollBar& bar);

    bool FAutoScroll = false;
    std::unique_ptr<TControlScrollBar> FHorzScrollBar;
    std::unique_ptr<TControlScrollBar> FVertScrollBar;
    int FUpdatingScrollBars = 0;
};
