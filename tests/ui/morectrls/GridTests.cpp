// Grids: the geometry of columns and rows, the default drawing, the window's own scroll bars set
// with SetScrollInfo, scrolling through WindowProc with the content following the thumb only on
// release, and keyboard and mouse selection.
#include "platform/ui/Grids.h"
#include "tests/ui/morectrls/MoreCtrlsTestSupport.h"

namespace {

using namespace moretest;

// --- the geometry of one direction ------------------------------------------------------------

TGridAxis Axis(int count, int fixed, int size, int line = 1) {
    TGridAxis axis;
    axis.SetCount(count);
    axis.SetFixedCount(fixed);
    axis.SetDefaultSize(size);
    axis.SetLineWidth(line);
    return axis;
}

// Cell 3 is 40 wide, so from first 1 cell 4 starts at 63 + 40 + 1 = 104. From first 4, the fixed
// cell 0 stays at 0, cell 4 comes right after it at 21, and cell 3 is scrolled away and gives -1.
TEST(GridAxis, PlacesCellsAfterTheFixedOnesFromTheFirstScrolledCell) {
    // With a size of 20 and the line width of 1 from Axis, each cell is 21 pixels from the start
    // of the next.
    TGridAxis axis = Axis(10, 1, 20);
    axis.SetSize(3, 40);
    const struct {
        int Index, First, Start;
    } cases[] = {
        {0, 1, 0}, {1, 1, 21}, {2, 1, 42}, {3, 1, 63}, {4, 1, 104},  // cell 3 is 40 wide
        {0, 4, 0}, {4, 4, 21}, {3, 4, -1},                            // scrolled past
    };
    for (const auto& c : cases) EXPECT_EQ(axis.Start(c.Index, c.First), c.Start) << c.Index << " from " << c.First;
}

TEST(GridAxis, FindsTheCellAtAPixel) {
    const TGridAxis axis = Axis(5, 1, 20);
    const struct {
        int Pos, First, Index;
    } cases[] = {{0, 1, 0}, {20, 1, 0}, {21, 1, 1}, {41, 1, 1}, {42, 1, 2}, {21, 3, 3}, {104, 1, 4}, {105, 1, -1}, {-1, 1, -1}};
    for (const auto& c : cases) EXPECT_EQ(axis.IndexAt(c.Pos, c.First), c.Index) << c.Pos << " from " << c.First;
}

// MaxFirst is the first scrolled cell that still lets the last cells fill the extent.
// LastFullyVisible(first, extent) is the index of the last whole cell shown from that first cell.
TEST(GridAxis, TheScrollingRangeEndsWhereTheLastCellsFit) {
    const struct {
        int Count, Fixed, Extent, MaxFirst, LastFromFirst;
    } cases[] = {
        {10, 1, 1000, 1, 9},  // everything fits
        {10, 1, 105, 6, 4},   // fixed 21 + four cells of 21
        {10, 2, 105, 7, 4},   // fixed 42 + three cells
        {10, 1, 30, 9, 1},    // not even one whole cell: the last one is still the end
    };
    for (const auto& c : cases) {
        const TGridAxis axis = Axis(c.Count, c.Fixed, 20);
        EXPECT_EQ(axis.MaxFirst(c.Extent), c.MaxFirst) << c.Extent;
        EXPECT_EQ(axis.LastFullyVisible(c.Fixed, c.Extent), c.LastFromFirst) << c.Extent;
    }
}

TEST(GridAxis, CountsKeepTheFixedPartBelowTheCount) {
    TGridAxis axis = Axis(5, 3, 20);
    // Shrinking the count to 2 clamps the fixed count from 3 to 1 (count - 1), and a later fixed
    // count of 9 is clamped the same way.
    axis.SetCount(2);
    EXPECT_EQ(axis.FixedCount(), 1);
    axis.SetFixedCount(9);
    EXPECT_EQ(axis.FixedCount(), 1);
    // An index past the count has size 0.
    EXPECT_EQ(axis.Size(7), 0);
}

// --- the control ----------------------------------------------------------------------------------

class GridTest : public ShownFormTest {
protected:
    // The window is made at once, so the handle-based native queries in the tests have a real
    // window. Cells are 50 x 20 plus a 1-pixel line in a 300 x 200 grid.
    TStringGrid* MakeGrid(int cols, int rows) {
        auto* grid = New<TStringGrid>(form());
        grid->SetParent(form());
        grid->SetBounds(10, 10, 300, 200);
        grid->SetColCount(cols);
        grid->SetRowCount(rows);
        grid->SetDefaultColWidth(50);
        grid->SetDefaultRowHeight(20);
        grid->HandleNeeded();
        Settle();
        return grid;
    }
    // The grid's own window scroll bar (OBJID_VSCROLL or OBJID_HSCROLL), not a child control.
    static SCROLLBARINFO Bar(TWinControl& control, LONG which) {
        SCROLLBARINFO info{};
        info.cbSize = sizeof info;
        ::GetScrollBarInfo(control.Handle(), which, &info);
        return info;
    }
    static bool BarShown(TWinControl& control, LONG which) {
        // rgstate[0] holds the state of the bar as a whole.
        return (Bar(control, which).rgstate[0] & STATE_SYSTEM_INVISIBLE) == 0;
    }
    // A client point, which ScreenPoint turns into a screen point before clicking.
    static TPoint CellCentre(TCustomGrid& grid, int col, int row) {
        const TRect r = grid.CellRect(col, row);
        return TPoint{(r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2};
    }
};

TEST_F(GridTest, DefaultDrawingShowsFixedCellsCellsLinesAndTheSelection) {
    TStringGrid* grid = MakeGrid(4, 4);
    grid->SetFixedColor(clYellow);
    grid->SetColor(clAqua);
    Settle();
    // Column 0 is fixed, so (0, 1) is a fixed cell on a scrolled row.
    const TRect fixed = grid->CellRect(0, 1);
    const TRect cell = grid->CellRect(2, 2);
    const TRect selected = grid->CellRect(grid->Col(), grid->Row());
    EXPECT_EQ(ShownColor(*grid, fixed.Left + 10, fixed.Top + 10), clYellow) << "fixed cell";
    EXPECT_EQ(ShownColor(*grid, cell.Left + 10, cell.Top + 10), clAqua) << "cell";
    // CellRect stops before the grid line, so the pixel at Right (and at Bottom below) is the line
    // itself.
    EXPECT_EQ(ShownColor(*grid, cell.Right, cell.Top + 10), ColorToRGB(clBtnShadow)) << "line right of a cell";
    EXPECT_EQ(ShownColor(*grid, cell.Left + 10, cell.Bottom), ColorToRGB(clBtnShadow)) << "line below a cell";
    EXPECT_EQ(ShownColor(*grid, selected.Left + 10, selected.Top + 10), ColorToRGB(clHighlight)) << "current cell";
    // Four columns of 51 end at 204, well inside the client width, so the corner shows the grid's
    // Color.
    EXPECT_EQ(ShownColor(*grid, grid->ClientWidth() - 5, grid->ClientHeight() - 5), clAqua) << "beyond the cells";

    // FixedColor is read and written on the grid itself and repaints.
    TCustomGrid* base = grid;
    base->SetFixedColor(clFuchsia);
    EXPECT_EQ(base->FixedColor(), clFuchsia);
    Settle();
    EXPECT_EQ(ShownColor(*grid, fixed.Left + 10, fixed.Top + 10), clFuchsia);
}

TEST_F(GridTest, CellTextAndOnDrawCellDrawTheContent) {
    TStringGrid* grid = MakeGrid(4, 4);
    grid->Font()->SetColor(clRed);
    grid->SetCells(3, 3, "WWW");
    std::vector<std::pair<int, int>> drawn;
    // Records every cell drawn. For the scrolled cell (2, 3) it checks that gdFixed is not set and
    // fills the cell with lime on the grid's canvas.
    grid->OnDrawCell = [&](TObject*, int col, int row, const TRect& rect, TGridDrawState state) {
        drawn.emplace_back(col, row);
        if (col == 2 && row == 3) {
            EXPECT_EQ(state & gdFixed, 0u);
            TCanvas& canvas = *static_cast<TStringGrid*>(grid)->Canvas();
            canvas.Brush().SetColor(clLime);
            canvas.FillRect(rect);
        }
    };
    grid->Invalidate();
    Settle();
    // The fixed corner cell (0, 0) reaches the handler as well.
    EXPECT_NE(std::find(drawn.begin(), drawn.end(), std::make_pair(0, 0)), drawn.end());
    const TRect lime = grid->CellRect(2, 3);
    EXPECT_EQ(ShownColor(*grid, lime.Left + 20, lime.Top + 10), clLime);
    const TRect text = grid->CellRect(3, 3);
    bool red = false;
    // The scan stops at the first red pixel found in the left 25 columns of the 50-wide cell.
    for (int y = text.Top; y < text.Bottom && !red; ++y)
        for (int x = text.Left; x < text.Left + 25 && !red; ++x) red = ShownColor(*grid, x, y) == clRed;
    EXPECT_TRUE(red) << "the cell's text in the font colour";
}

TEST_F(GridTest, ScrollBarsAreSetWithSetScrollInfoAndShownOnlyWhenNeeded) {
    // Three columns of 51 and three rows of 21 fit in 300 x 200, so no bar is shown.
    TStringGrid* grid = MakeGrid(3, 3);
    EXPECT_FALSE(BarShown(*grid, OBJID_VSCROLL));
    EXPECT_FALSE(BarShown(*grid, OBJID_HSCROLL));

    MessageSpy spy(*grid);
    // 40 rows x 21 = 840 pixels overflow 200, but the 3 columns still fit, so only the vertical
    // bar appears.
    grid->SetRowCount(40);
    EXPECT_TRUE(BarShown(*grid, OBJID_VSCROLL));
    EXPECT_FALSE(BarShown(*grid, OBJID_HSCROLL));
    SCROLLINFO info{};
    info.cbSize = sizeof info;
    info.fMask = SIF_ALL;
    ::GetScrollInfo(grid->Handle(), SB_VERT, &info);
    EXPECT_EQ(info.nMin, 0);
    // 39 scrolled rows (40 minus 1 fixed) give positions 0 to 38.
    EXPECT_EQ(info.nMax, 38) << "one position per scrolled row";
    EXPECT_EQ(info.nPos, 0);
    EXPECT_EQ(static_cast<int>(info.nPage), grid->VisibleRowCount());

    // 20 x 51 = 1020 pixels overflow the 300-pixel width.
    grid->SetColCount(20);
    EXPECT_TRUE(BarShown(*grid, OBJID_HSCROLL));
    grid->SetTopRow(10);
    // The scroll position is TopRow minus the one fixed row: 10 gives 9.
    EXPECT_EQ(::GetScrollPos(grid->Handle(), SB_VERT), 9);
    const SCROLLBARINFO bar = Bar(*grid, OBJID_VSCROLL);
    RECT window{};
    ::GetWindowRect(grid->Handle(), &window);
    EXPECT_GT(bar.rcScrollBar.left, (window.left + window.right) / 2);
    // At position 0 the thumb starts right after the arrow button, so a larger top shows that it
    // moved.
    EXPECT_GT(bar.xyThumbTop, bar.dxyLineButton) << "the thumb moved down";
}

TEST_F(GridTest, ScrollRequestsPassWindowProcAndTheContentFollowsTheThumbOnRelease) {
    TStringGrid* grid = MakeGrid(3, 60);
    MessageSpy spy(*grid);
    const struct {
        WPARAM Request;
        int TopRowAfter;
    } cases[] = {
        {SB_LINEDOWN, 2},
        {MAKEWPARAM(SB_THUMBTRACK, 20), 2},  // the thumb moves, the rows stay
        {MAKEWPARAM(SB_THUMBPOSITION, 20), 21},
        {SB_LINEUP, 20},
        {SB_TOP, 1},
    };
    for (const auto& c : cases) {
        // The spy is cleared first, so the count below sees only this request.
        spy.Clear();
        ::SendMessageW(grid->Handle(), WM_VSCROLL, c.Request, 0);
        EXPECT_EQ(spy.Count(WM_VSCROLL), 1);
        EXPECT_EQ(grid->TopRow(), c.TopRowAfter) << LOWORD(c.Request);
    }
}

TEST_F(GridTest, DraggingTheThumbMovesTheRowsOnlyWhenReleased) {
    TStringGrid* grid = MakeGrid(3, 60);
    // The spy calls OnMessage after the grid handled the message, so each TopRow is the value
    // after that request.
    std::vector<std::pair<int, int>> topRowDuringScroll;  // (request, TopRow after it)
    MessageSpy spy(*grid);
    spy.OnMessage = [&](const TMessage& m) {
        if (m.Msg == WM_VSCROLL) topRowDuringScroll.emplace_back(LOWORD(m.WParam), grid->TopRow());
    };
    const SCROLLBARINFO bar = Bar(*grid, OBJID_VSCROLL);
    const int x = (bar.rcScrollBar.left + bar.rcScrollBar.right) / 2;
    // The thumb offsets in SCROLLBARINFO are taken from the top of the bar's rectangle.
    const int thumb = bar.rcScrollBar.top + (bar.xyThumbTop + bar.xyThumbBottom) / 2;
    DragFromTo(TPoint{x, thumb}, TPoint{x, thumb + 80}, 5);
    // Lets the queued moves and the release reach the grid.
    ProcessFor(50);

    int tracks = 0;
    for (const auto& [request, topRow] : topRowDuringScroll)
        if (request == SB_THUMBTRACK) {
            ++tracks;
            EXPECT_EQ(topRow, 1) << "rows moved while tracking";
        }
    // At least two tracking steps must have arrived for the "rows stay" check to mean anything.
    EXPECT_GE(tracks, 2);
    EXPECT_GT(grid->TopRow(), 1) << "the rows follow the released thumb";
    // The bar and the rows agree again after the release: position = TopRow - 1.
    EXPECT_EQ(::GetScrollPos(grid->Handle(), SB_VERT), grid->TopRow() - 1);
}

TEST_F(GridTest, KeyboardAndMouseMoveTheCurrentCell) {
    TStringGrid* grid = MakeGrid(5, 30);
    // The keys below are real input, so the grid needs the focus.
    grid->SetFocus();
    ProcessFor(20);
    const struct {
        WORD Key;
        int Col, Row;
    } keys[] = {{VK_RIGHT, 2, 1}, {VK_DOWN, 2, 2}, {VK_LEFT, 1, 2}, {VK_LEFT, 1, 2}, {VK_UP, 1, 1}, {VK_END, 4, 1}, {VK_HOME, 1, 1}};
    for (const auto& k : keys) {
        PressKey(k.Key);
        EXPECT_EQ(grid->Col(), k.Col) << k.Key;
        EXPECT_EQ(grid->Row(), k.Row) << k.Key;
    }
    for (int i = 0; i < 15; ++i) PressKey(VK_DOWN);
    // 15 steps down from row 1 reach row 16, beyond the roughly nine rows that fit in 200 pixels.
    EXPECT_EQ(grid->Row(), 16);
    EXPECT_GT(grid->TopRow(), 1) << "the current cell is scrolled into view";
    // A non-empty CellRect shows that row 16 is on screen.
    EXPECT_FALSE(grid->CellRect(1, 16).IsEmpty());

    // Scrolls back so that cell (3, 4) is on screen before clicking it.
    grid->SetTopRow(1);
    const TPoint target = CellCentre(*grid, 3, 4);
    const TPoint p = ScreenPoint(*grid, target.X, target.Y);
    ClickAt(p.X, p.Y);
    EXPECT_EQ(grid->Col(), 3);
    EXPECT_EQ(grid->Row(), 4);
    // A cell in the fixed column 0.
    const TPoint heading = CellCentre(*grid, 0, 2);
    const TPoint q = ScreenPoint(*grid, heading.X, heading.Y);
    ClickAt(q.X, q.Y);
    EXPECT_EQ(grid->Col(), 3) << "fixed cells are not selected";
}

TEST_F(GridTest, OnSelectCellMayRefuse) {
    TStringGrid* grid = MakeGrid(5, 5);
    grid->OnSelectCell = [](TObject*, int col, int, bool& canSelect) { canSelect = col != 3; };
    // The handler refuses column 3, so the current column stays at its starting 1.
    grid->SetCol(3);
    EXPECT_EQ(grid->Col(), 1);
    grid->SetCol(2);
    EXPECT_EQ(grid->Col(), 2);
}

TEST_F(GridTest, BorderStyleIsTheSunkenClientEdge) {
    TStringGrid* grid = MakeGrid(3, 3);
    EXPECT_NE(::GetWindowLongPtrW(grid->Handle(), GWL_EXSTYLE) & WS_EX_CLIENTEDGE, 0);
    grid->SetBorderStyle(bsNone);
    EXPECT_EQ(::GetWindowLongPtrW(grid->Handle(), GWL_EXSTYLE) & WS_EX_CLIENTEDGE, 0);
}

}  // namespace
