/*
 * Implements the grid controls on top of two TGridAxis objects, FCols and FRows. Every structure
 * setter changes an axis and then calls LayoutChanged, which clamps the current cell (FCol, FRow)
 * and the first scrolled cell (FLeftCol, FTopRow) and refreshes the scroll bars. Keys, clicks,
 * scroll messages and setters all reach MoveTopLeft. It limits the top-left to the scrolling
 * range, updates the bars, repaints and fires TopLeftChanged. Paint walks the visible cells row by
 * row; PaintCell fills each one and calls the virtual DrawCell, then the lines and the area past
 * the last cell are drawn. TDrawGrid hands DrawCell to OnDrawCell, and TStringGrid draws its
 * stored text first.
 */
#include "platform/ui/Grids.h"

#include <algorithm>

namespace {

// Colours of the default drawing: the lines between cells, and the raised inner edge of fixed
// cells.
constexpr TColor GridLineColor = clBtnShadow;
constexpr TColor FixedEdgeColor = clBtnHighlight;
// Text inset inside a cell.
constexpr int CellTextInset = 2;

// Overlap of two rectangles: the larger left and top, the smaller right and bottom.
TRect Intersect(const TRect& a, const TRect& b) {
    return TRect{std::max(a.Left, b.Left), std::max(a.Top, b.Top), std::min(a.Right, b.Right),
                 std::min(a.Bottom, b.Bottom)};
}

}  // namespace

// The axis defaults give 5 columns and rows, one fixed of each. Cells here are 64 by 24 pixels.
// The current and top-left cells start at (1, 1), the first non-fixed ones.
TCustomGrid::TCustomGrid(TComponent* owner) : TCustomControl(owner) {
    FWidth = 320;
    FHeight = 120;
    FColor = clWindow;
    FTabStop = true;
    FCols.SetDefaultSize(64);
    FRows.SetDefaultSize(24);
}

// --- structure ----------------------------------------------------------------------------------

void TCustomGrid::SetColCount(int value) {
    // Each structure setter changes the axis and then calls LayoutChanged, so the current cell and
    // the scroll position are clamped again to the new counts.
    FCols.SetCount(value);
    LayoutChanged();
}

void TCustomGrid::SetRowCount(int value) {
    FRows.SetCount(value);
    LayoutChanged();
}

void TCustomGrid::SetFixedCols(int value) {
    FCols.SetFixedCount(value);
    LayoutChanged();
}

void TCustomGrid::SetFixedRows(int value) {
    FRows.SetFixedCount(value);
    LayoutChanged();
}

void TCustomGrid::SetDefaultColWidth(int value) {
    FCols.SetDefaultSize(value);
    LayoutChanged();
}

void TCustomGrid::SetDefaultRowHeight(int value) {
    FRows.SetDefaultSize(value);
    LayoutChanged();
}

void TCustomGrid::SetColWidths(int col, int value) {
    FCols.SetSize(col, value);
    LayoutChanged();
}

void TCustomGrid::SetRowHeights(int row, int value) {
    FRows.SetSize(row, value);
    LayoutChanged();
}

void TCustomGrid::SetGridLineWidth(int value) {
    // Each axis keeps its own line width, but both always get the same value, which PaintLines
    // relies on. Negative widths become 0.
    FCols.SetLineWidth(std::max(value, 0));
    FRows.SetLineWidth(std::max(value, 0));
    LayoutChanged();
}

void TCustomGrid::SetFixedColor(TColor value) {
    // An equal value returns early, so there is no needless repaint.
    if (value == FFixedColor) return;
    FFixedColor = value;
    Invalidate();
}

void TCustomGrid::SetBorderStyle(TBorderStyle value) {
    if (value == FBorderStyle) return;
    FBorderStyle = value;
    // The client edge is only applied through CreateParams, so an existing window must be
    // recreated. Before the window exists, the new value is simply read at creation.
    if (HandleAllocated()) RecreateWnd();
}

void TCustomGrid::SetDefaultDrawing(bool value) {
    FDefaultDrawing = value;
    Invalidate();
}

// Keeps the current cell and the top-left cell inside the (new) scrolled part.
void TCustomGrid::LayoutChanged() {
    // The upper bound is max(Count-1, FixedCount), so the clamp range stays valid when no cells
    // scroll. E.g. 3 columns with 2 fixed keep FCol at 2.
    FCol = std::clamp(FCol, FCols.FixedCount(), std::max(FCols.Count() - 1, FCols.FixedCount()));
    FRow = std::clamp(FRow, FRows.FixedCount(), std::max(FRows.Count() - 1, FRows.FixedCount()));
    FLeftCol = std::max(FLeftCol, FCols.FixedCount());
    FTopRow = std::max(FTopRow, FRows.FixedCount());
    // Before the window exists, the MaxFirst limit and the scroll bars are skipped;
    // CreateWindowDone catches up.
    if (HandleAllocated()) {
        const TRect client = GetClientRect();
        FLeftCol = std::min(FLeftCol, FCols.MaxFirst(client.Right));
        FTopRow = std::min(FTopRow, FRows.MaxFirst(client.Bottom));
        UpdateScrollBars();
    }
    Invalidate();
}

// --- geometry -----------------------------------------------------------------------------------

int TCustomGrid::VisibleColCount() {
    // Counts from FLeftCol to the last wholly shown column. LastFullyVisible returns at least
    // FLeftCol while FLeftCol < ColCount, so the result is then at least 1.
    return FCols.LastFullyVisible(FLeftCol, GetClientRect().Right) - FLeftCol + 1;
}

int TCustomGrid::VisibleRowCount() {
    return FRows.LastFullyVisible(FTopRow, GetClientRect().Bottom) - FTopRow + 1;
}

TRect TCustomGrid::CellRect(int col, int row) {
    // Out-of-range cells, and scrolled cells left of FLeftCol or above FTopRow (Start gives -1),
    // give an empty rectangle.
    if (col < 0 || col >= FCols.Count() || row < 0 || row >= FRows.Count()) return TRect{};
    const int left = FCols.Start(col, FLeftCol);
    const int top = FRows.Start(row, FTopRow);
    if (left < 0 || top < 0) return TRect{};
    // Size, not Extent, is used, so the rectangle leaves out the grid line after the cell.
    return TRect{left, top, left + FCols.Size(col), top + FRows.Size(row)};
}

bool TCustomGrid::MouseToCell(int x, int y, int& col, int& row) {
    // A point on a fixed cell gives that fixed index. A point past the last cell gives -1, and so
    // no cell.
    col = FCols.IndexAt(x, FLeftCol);
    row = FRows.IndexAt(y, FTopRow);
    if (col < 0 || row < 0) {
        col = row = -1;
        return false;
    }
    return true;
}

// --- selection and scrolling --------------------------------------------------------------------

bool TCustomGrid::SelectCell(int col, int row) {
    bool canSelect = true;
    // canSelect starts true; the handler sets it false to keep the current cell where it is.
    if (OnSelectCell) OnSelectCell(this, col, row, canSelect);
    return canSelect;
}

void TCustomGrid::FocusCell(int col, int row) {
    // Clamping to the non-fixed range means a step past an edge leaves the current cell at that
    // edge.
    col = std::clamp(col, FCols.FixedCount(), FCols.Count() - 1);
    row = std::clamp(row, FRows.FixedCount(), FRows.Count() - 1);
    // An unchanged cell returns before OnSelectCell fires. The old cell is invalidated before
    // FCol/FRow change so its highlight is erased. The new cell is invalidated after scrolling so
    // its rectangle matches the new top-left.
    if ((col == FCol && row == FRow) || !SelectCell(col, row)) return;
    InvalidateCell(FCol, FRow);
    FCol = col;
    FRow = row;
    ScrollIntoView(col, row);
    InvalidateCell(FCol, FRow);
}

void TCustomGrid::InvalidateCell(int col, int row) {
    if (!HandleAllocated()) return;
    const TRect cell = CellRect(col, row);
    // FALSE leaves the background unerased; Paint covers it anyway.
    const RECT r{cell.Left, cell.Top, cell.Right, cell.Bottom};
    ::InvalidateRect(FHandle, &r, FALSE);
}

void TCustomGrid::ScrollIntoView(int col, int row) {
    if (!HandleAllocated()) return;
    const TRect client = GetClientRect();
    int left = FLeftCol;
    int top = FTopRow;
    // A cell left of the view becomes the new first column. A cell right of it pushes the first
    // column on one at a time until it is wholly shown. E.g. with one fixed column, extents of 65
    // and a client 300 wide, three scrolled columns fit, so reaching col 5 from first 1 moves
    // first to 3.
    if (col < left) left = col;
    while (left < col && FCols.LastFullyVisible(left, client.Right) < col) ++left;
    if (row < top) top = row;
    while (top < row && FRows.LastFullyVisible(top, client.Bottom) < row) ++top;
    MoveTopLeft(left, top);
}

void TCustomGrid::MoveTopLeft(int leftCol, int topRow) {
    if (HandleAllocated()) {
        const TRect client = GetClientRect();
        // Requests can overshoot (first - 1 at the top, first + page at the end); MaxFirst and the
        // fixed count bring them back. Without a window only the fixed minimum applies.
        leftCol = std::min(leftCol, FCols.MaxFirst(client.Right));
        topRow = std::min(topRow, FRows.MaxFirst(client.Bottom));
    }
    leftCol = std::max(leftCol, FCols.FixedCount());
    topRow = std::max(topRow, FRows.FixedCount());
    // No change means no repaint and no TopLeftChanged, so a line-up at the top does nothing.
    if (leftCol == FLeftCol && topRow == FTopRow) return;
    FLeftCol = leftCol;
    FTopRow = topRow;
    UpdateScrollBars();
    Invalidate();
    TopLeftChanged();
}

void TCustomGrid::TopLeftChanged() {
    if (OnTopLeftChanged) OnTopLeftChanged(this);
}

// The range is the scrolled cells; the page is what shows once scrolled to the end, so the
// highest thumb position is the last possible first cell. A page as large as the range hides
// the bar.
void TCustomGrid::SetAxisScrollInfo(int bar, const TGridAxis& axis, int first, int extent) {
    // E.g. 20 rows, 1 fixed, 10 fitting at the end: MaxFirst is 10, the range 0..18 and the page
    // 20 - 10 = 10. The last thumb position is then 18 - 10 + 1 = 9, which is MaxFirst -
    // FixedCount.
    const int scrolled = axis.Count() - axis.FixedCount();
    SCROLLINFO info{};
    info.cbSize = sizeof info;
    info.fMask = SIF_RANGE | SIF_PAGE | SIF_POS;
    info.nMin = 0;
    info.nMax = std::max(scrolled - 1, 0);
    info.nPage = static_cast<UINT>(std::max(axis.Count() - axis.MaxFirst(extent), 1));
    if (axis.MaxFirst(extent) == axis.FixedCount()) info.nPage = static_cast<UINT>(info.nMax + 1);
    // The position counts from the first non-fixed cell, so FTopRow equal to FixedRows is position
    // 0.
    info.nPos = first - axis.FixedCount();
    ::SetScrollInfo(FHandle, bar, &info, TRUE);
}

void TCustomGrid::UpdateScrollBars() {
    // The flag blocks re-entry. Showing or hiding a bar can resize the client area and send
    // WM_SIZE, whose handler calls this again.
    if (!HandleAllocated() || FUpdatingScrollBars) return;
    FUpdatingScrollBars = true;
    try {
        // Showing or hiding one bar changes the room of the other: repeat until the client area
        // stays the same.
        for (int round = 0; round < 3; ++round) {
            // Three rounds cap the loop, so the bars cannot keep toggling.
            const TRect before = GetClientRect();
            // The top-left is clamped again to this round's client size before it goes to the
            // bars, so the position stays inside the new range.
            FLeftCol = std::clamp(FLeftCol, FCols.FixedCount(), FCols.MaxFirst(before.Right));
            FTopRow = std::clamp(FTopRow, FRows.FixedCount(), FRows.MaxFirst(before.Bottom));
            SetAxisScrollInfo(SB_HORZ, FCols, FLeftCol, before.Right);
            SetAxisScrollInfo(SB_VERT, FRows, FTopRow, before.Bottom);
            const TRect after = GetClientRect();
            if (after.Right == before.Right && after.Bottom == before.Bottom) break;
        }
    } catch (...) {
        // The flag is also cleared when an exception escapes, so later calls are not blocked for
        // good.
        FUpdatingScrollBars = false;
        throw;
    }
    FUpdatingScrollBars = false;
}

// The first cell a scroll request leads to.
int TCustomGrid::ScrollTarget(const TMessage& message, int bar, const TGridAxis& axis, int first, int extent) {
    // A page is the wholly shown cells minus one, at least 1. With cells 1..9 shown, the page is
    // 8, so paging down makes the old last cell the new first.
    const int last = axis.LastFullyVisible(first, extent);
    const int page = std::max(last - first, 1);
    switch (LOWORD(message.WParam)) {
        case SB_LINEUP: return first - 1;
        case SB_LINEDOWN: return first + 1;
        case SB_PAGEUP: return first - page;
        case SB_PAGEDOWN: return first + page;
        // Out-of-range results from line and page moves are clamped by MoveTopLeft.
        case SB_TOP: return axis.FixedCount();
        case SB_BOTTOM: return axis.MaxFirst(extent);
        case SB_THUMBPOSITION: {
            // The message carries 16 bits of the position; the bar knows all of them while the
            // drag lasts.
            SCROLLINFO info{};
            info.cbSize = sizeof info;
            info.fMask = SIF_TRACKPOS;
            ::GetScrollInfo(FHandle, bar, &info);
            // The full track position is used when its low 16 bits match the message. E.g. at
            // position 70000 the message carries 4464 and the track position 70000 matches, so
            // 70000 is used; otherwise the message's value is taken.
            const int pos = (info.nTrackPos & 0xFFFF) == HIWORD(message.WParam) ? info.nTrackPos
                                                                                 : HIWORD(message.WParam);
            // The bar counts from the first non-fixed cell, so FixedCount is added back.
            return axis.FixedCount() + pos;
        }
        default: return first;  // SB_THUMBTRACK: the content stays until the thumb is released
    }
}

void TCustomGrid::WMScroll(TMessage& message, int bar) {
    const TRect client = GetClientRect();
    // Each bar moves only its own axis; the other coordinate of the top-left is kept.
    if (bar == SB_VERT)
        MoveTopLeft(FLeftCol, ScrollTarget(message, bar, FRows, FTopRow, client.Bottom));
    else
        MoveTopLeft(ScrollTarget(message, bar, FCols, FLeftCol, client.Right), FTopRow);
    message.Result = 0;
}

// --- painting -----------------------------------------------------------------------------------

void TCustomGrid::DrawCell(int, int, const TRect&, TGridDrawState) {}

void TCustomGrid::PaintCell(int col, int row, const TRect& rect) {
    TCanvas& canvas = *Canvas();
    // A cell is fixed when its column or its row is fixed. Fixed cells are never selected or
    // focused.
    const bool fixed = col < FCols.FixedCount() || row < FRows.FixedCount();
    TGridDrawState state = fixed ? TGridDrawState{gdFixed} : TGridDrawState{0};
    if (!fixed && col == FCol && row == FRow) {
        state |= gdSelected;
        if (Focused()) state |= gdFocused;
    }
    // The font is reset for every cell, because the previous cell may have left clHighlightText or
    // DrawCell's changes on the shared canvas.
    canvas.Font().Assign(*FFont);
    if (FDefaultDrawing) {
        canvas.Brush().SetStyle(TBrushStyle::bsSolid);
        // Fixed cells take FixedColor, the current cell clHighlight, and the others the control's
        // Color.
        canvas.Brush().SetColor(fixed ? FFixedColor : (state & gdSelected) ? clHighlight : FColor);
        canvas.FillRect(rect);
        if (fixed) {
            // A raised inner edge on the top and left of heading cells.
            canvas.Pen().SetColor(FixedEdgeColor);
            // The line runs from the bottom-left up to the top-left, then along to the top-right.
            canvas.MoveTo(rect.Left, rect.Bottom - 1);
            canvas.LineTo(rect.Left, rect.Top);
            canvas.LineTo(rect.Right, rect.Top);
        }
        if (state & gdSelected) canvas.Font().SetColor(clHighlightText);
    }
    // DrawCell runs even with DefaultDrawing off; the background is then left entirely to it.
    DrawCell(col, row, rect, state);
    // The focus rectangle comes after DrawCell, so the content cannot cover it.
    if (FDefaultDrawing && (state & gdFocused)) {
        canvas.Brush().SetStyle(TBrushStyle::bsSolid);
        canvas.DrawFocusRect(rect);
    }
}

// The line right of each cell and the one below each row, up to the last cell.
void TCustomGrid::PaintLines(const TRect& cells) {
    // Both directions use the column axis's width, which SetGridLineWidth keeps equal to the
    // rows'.
    const int lineWidth = FCols.LineWidth();
    if (lineWidth <= 0) return;
    TCanvas& canvas = *Canvas();
    canvas.Brush().SetStyle(TBrushStyle::bsSolid);
    canvas.Brush().SetColor(GridLineColor);
    // Columns before FLeftCol have Start -1 and are skipped. The loop stops at the first column
    // starting past cells.Right. Each vertical line reaches down to cells.Bottom, the end of the
    // last painted row.
    for (int col = 0; col < FCols.Count(); ++col) {
        const int start = FCols.Start(col, FLeftCol);
        if (start < 0) continue;
        if (start >= cells.Right) break;
        const int x = start + FCols.Size(col);
        canvas.FillRect(TRect{x, 0, x + lineWidth, cells.Bottom});
    }
    for (int row = 0; row < FRows.Count(); ++row) {
        const int start = FRows.Start(row, FTopRow);
        if (start < 0) continue;
        if (start >= cells.Bottom) break;
        const int y = start + FRows.Size(row);
        // Horizontal lines run across to cells.Right, the end of the widest painted column or the
        // client edge.
        canvas.FillRect(TRect{0, y, cells.Right, y + lineWidth});
    }
}

void TCustomGrid::Paint() {
    TCanvas& canvas = *Canvas();
    const TRect client = GetClientRect();
    // The area the cells take: up to the end of the last column and row, or the client edge.
    TRect cells{0, 0, 0, 0};
    for (int row = 0; row < FRows.Count(); ++row) {
        const int top = FRows.Start(row, FTopRow);
        if (top < 0) continue;
        if (top >= client.Bottom) break;
        // cells.Bottom ends at the last painted row including its line, and cells.Right at the
        // furthest column end.
        cells.Bottom = top + FRows.Extent(row);
        for (int col = 0; col < FCols.Count(); ++col) {
            const int left = FCols.Start(col, FLeftCol);
            if (left < 0) continue;
            if (left >= client.Right) break;
            cells.Right = std::max(cells.Right, left + FCols.Extent(col));
            // Cell rectangles use Size, leaving the line pixels to PaintLines.
            PaintCell(col, row, TRect{left, top, left + FCols.Size(col), top + FRows.Size(row)});
        }
    }
    // Clipping to the client keeps the line and fill rectangles inside it when the last cell runs
    // past the edge.
    cells = Intersect(cells, client);
    PaintLines(cells);
    // Beyond the last column and row: the control's colour.
    canvas.Brush().SetStyle(TBrushStyle::bsSolid);
    canvas.Brush().SetColor(FColor);
    if (cells.Right < client.Right) canvas.FillRect(TRect{cells.Right, 0, client.Right, client.Bottom});
    // The bottom strip stops at cells.Right, because the right strip already covers the rest.
    if (cells.Bottom < client.Bottom) canvas.FillRect(TRect{0, cells.Bottom, cells.Right, client.Bottom});
}

// --- window and input ---------------------------------------------------------------------------

void TCustomGrid::CreateParams(TCreateParams& params) {
    inherited::CreateParams(params);
    // Both bar styles are always set; SetAxisScrollInfo hides a bar by giving it a full page.
    params.Style |= WS_HSCROLL | WS_VSCROLL;
    if (FBorderStyle == bsSingle) params.ExStyle |= WS_EX_CLIENTEDGE;
    // CS_DBLCLKS is needed for the window to receive double-click messages.
    params.WindowClass.style |= CS_DBLCLKS;
}

void TCustomGrid::CreateWindowDone() {
    inherited::CreateWindowDone();
    // Setters called before the window existed skipped the scroll bars; this updates them for the
    // first client size.
    UpdateScrollBars();
}

void TCustomGrid::WMKeyDown(TMessage& message) {
    const TRect client = GetClientRect();
    // Page Up/Down move by the shown rows minus one, at least 1, as ScrollTarget pages.
    const int rowPage = std::max(FRows.LastFullyVisible(FTopRow, client.Bottom) - FTopRow, 1);
    // The high bit of GetKeyState means Ctrl is held down.
    const bool ctrl = (::GetKeyState(VK_CONTROL) & 0x8000) != 0;
    int col = FCol, row = FRow;
    switch (message.WParam) {
        case VK_LEFT: --col; break;
        case VK_RIGHT: ++col; break;
        case VK_UP: --row; break;
        case VK_DOWN: ++row; break;
        case VK_PRIOR: row -= rowPage; break;
        case VK_NEXT: row += rowPage; break;
        case VK_HOME:
            // Home goes to the first non-fixed column and End to the last column; with Ctrl the
            // row moves as well. FocusCell clamps every target.
            col = FCols.FixedCount();
            if (ctrl) row = FRows.FixedCount();
            break;
        case VK_END:
            col = FCols.Count() - 1;
            if (ctrl) row = FRows.Count() - 1;
            break;
        default:
            // Other keys keep the inherited handling.
            inherited::Dispatch(message);
            return;
    }
    FocusCell(col, row);
}

void TCustomGrid::WMLButtonDown(TMessage& message) {
    // A click focuses the grid even on a fixed cell or outside all cells.
    if (CanFocus() && !Focused()) SetFocus();
    int col = -1, row = -1;
    // Coordinates are signed 16-bit values. The cast through short makes points left of or above
    // the client negative.
    const int x = static_cast<short>(LOWORD(message.LParam));
    const int y = static_cast<short>(HIWORD(message.LParam));
    // Fixed cells and points outside all cells leave the current cell unchanged.
    if (MouseToCell(x, y, col, row) && col >= FCols.FixedCount() && row >= FRows.FixedCount())
        FocusCell(col, row);
    // The message still goes on to the inherited handling after the cell has moved.
    inherited::Dispatch(message);
}

void TCustomGrid::Dispatch(TMessage& message) {
    switch (message.Msg) {
        case WM_VSCROLL:
            WMScroll(message, SB_VERT);
            break;
        case WM_HSCROLL:
            WMScroll(message, SB_HORZ);
            break;
        case WM_SIZE:
            inherited::Dispatch(message);
            // A new client size can change MaxFirst, so the bars and the top-left are refreshed
            // after the inherited size handling.
            UpdateScrollBars();
            break;
        case WM_GETDLGCODE:
            // Asks the dialog manager to pass arrow keys to the grid instead of using them to move
            // between controls.
            message.Result = DLGC_WANTARROWS;
            break;
        case WM_KEYDOWN:
            WMKeyDown(message);
            break;
        case WM_LBUTTONDOWN:
            WMLButtonDown(message);
            break;
        case WM_SETFOCUS:
        case WM_KILLFOCUS:
            inherited::Dispatch(message);
            // The current cell's focus rectangle depends on Focused(), so the cell is repainted
            // when focus comes or goes.
            InvalidateCell(FCol, FRow);
            break;
        case WM_ERASEBKGND:
            message.Result = 1;  // Paint covers the whole client area
            break;
        default:
            inherited::Dispatch(message);
    }
}

// --- TCustomDrawGrid, TDrawGrid, TStringGrid --------------------------------------------------

void TCustomDrawGrid::DrawCell(int col, int row, const TRect& rect, TGridDrawState state) {
    // Without a handler the content stays blank over the background PaintCell drew.
    if (OnDrawCell) OnDrawCell(this, col, row, rect, state);
}

namespace {
template <class T>
void PublishGrid(TPublisher<T>&& publisher) {
    // Event properties use the same member as getter and setter. OnDrawCell and OnSelectCell also
    // carry their event type names.
    publisher.Property("BorderStyle", &T::BorderStyle, &T::SetBorderStyle)
        .Property("BevelEdges", &T::BevelEdges, &T::SetBevelEdges)
        .Property("Color", &T::Color, &T::SetColor, ColorType())
        .Property("ParentColor", &T::ParentColor, &T::SetParentColor)
        .Property("Font", &T::Font, &T::SetFont)
        .Property("ParentFont", &T::ParentFont, &T::SetParentFont)
        .Property("ColCount", &T::ColCount, &T::SetColCount)
        .Property("RowCount", &T::RowCount, &T::SetRowCount)
        .Property("FixedCols", &T::FixedCols, &T::SetFixedCols)
        .Property("FixedRows", &T::FixedRows, &T::SetFixedRows)
        .Property("DefaultColWidth", &T::DefaultColWidth, &T::SetDefaultColWidth)
        .Property("DefaultRowHeight", &T::DefaultRowHeight, &T::SetDefaultRowHeight)
        .Property("GridLineWidth", &T::GridLineWidth, &T::SetGridLineWidth)
        .Property("FixedColor", &T::FixedColor, &T::SetFixedColor, ColorType())
        .Property("DefaultDrawing", &T::DefaultDrawing, &T::SetDefaultDrawing)
        .Property("OnClick", &T::OnClick)
        .Property("OnDblClick", &T::OnDblClick)
        .Property("OnDrawCell", &T::OnDrawCell, &T::OnDrawCell, NamedMethodType("TDrawCellEvent"))
        .Property("OnSelectCell", &T::OnSelectCell, &T::OnSelectCell, NamedMethodType("TSelectCellEvent"))
        .Property("OnTopLeftChanged", &T::OnTopLeftChanged);
}
}  // namespace

void TDrawGrid::DeclareProperties(TPropertyList& list) { PublishGrid(TPublisher<TDrawGrid>(list)); }

std::string TStringGrid::Cells(int col, int row) const {
    // A missing entry reads as an empty string.
    const auto found = FCells.find({col, row});
    return found == FCells.end() ? std::string() : found->second;
}

void TStringGrid::SetCells(int col, int row, const std::string& value) {
    // Empty text removes the entry, so the map holds only non-empty cells. Coordinates are not
    // range-checked, so fixed cells can hold text too.
    if (value.empty())
        FCells.erase({col, row});
    else
        FCells[{col, row}] = value;
    // Only that cell is repainted, and only when the window exists.
    InvalidateCell(col, row);
}

void TStringGrid::DrawCell(int col, int row, const TRect& rect, TGridDrawState state) {
    // Text is only drawn under DefaultDrawing; OnDrawCell still runs either way through the
    // inherited call.
    if (DefaultDrawing()) {
        const std::string text = Cells(col, row);
        if (!text.empty()) {
            TCanvas& canvas = *Canvas();
            // A clear brush lets the text go over the background PaintCell filled.
            canvas.Brush().SetStyle(TBrushStyle::bsClear);
            // The inset is only on the left and top. DT_SINGLELINE keeps the text on one line, and
            // DT_NOPREFIX shows & as it is.
            TRect textRect{rect.Left + CellTextInset, rect.Top + CellTextInset, rect.Right, rect.Bottom};
            canvas.DrawText(text, textRect, DT_SINGLELINE | DT_NOPREFIX);
        }
    }
    inherited::DrawCell(col, row, rect, state);
}
