// Grids: a custom control of our own drawing a table of cells, with fixed (heading) columns and
// rows that stay in place while the rest scrolls.
//
// The window's own scroll bars (WS_HSCROLL/WS_VSCROLL) are driven with SetScrollInfo: their
// position is the first scrolled column or row (LeftCol/TopRow) counted from the first non-fixed
// one, and they are hidden while everything fits. WM_HSCROLL/WM_VSCROLL arrive through
// WindowProc; while the thumb is dragged (SB_THUMBTRACK) only the thumb moves, and the content
// follows when it is released (SB_THUMBPOSITION).
//
// TCustomGrid draws the cell backgrounds, the grid lines and the selection; TDrawGrid lets
// OnDrawCell draw the cells' content, TStringGrid also keeps a string per cell and draws it.
#pragma once

#include <map>
#include <utility>

#include "platform/ui/Controls.h"
#include "platform/ui/GridLayout.h"

// States of a cell being drawn (bits).
enum TGridDrawStateFlag : unsigned { gdSelected = 1u << 0, gdFocused = 1u << 1, gdFixed = 1u << 2 };
using TGridDrawState = unsigned;

using TDrawCellEvent =
    std::function<void(TObject* sender, int col, int row, const TRect& rect, TGridDrawState state)>;
using TSelectCellEvent = std::function<void(TObject* sender, int col, int row, bool& canSelect)>;

class TCustomGrid : public TCustomControl {
    VEL_CLASS(TCustomGrid, TCustomControl)
public:
    explicit TCustomGrid(TComponent* owner);

    int ColCount() const { return FCols.Count(); }
    void SetColCount(int value);
    int RowCount() const { return FRows.Count(); }
    void SetRowCount(int value);
    int FixedCols() const { return FCols.FixedCount(); }
    void SetFixedCols(int value);
    int FixedRows() const { return FRows.FixedCount(); }
    void SetFixedRows(int value);
    int DefaultColWidth() const { return FCols.DefaultSize(); }
    void SetDefaultColWidth(int value);
    int DefaultRowHeight() const { return FRows.DefaultSize(); }
    void SetDefaultRowHeight(int value);
    int ColWidths(int col) const { return FCols.Size(col); }
    void SetColWidths(int col, int value);
    int RowHeights(int row) const { return FRows.Size(row); }
    void SetRowHeights(int row, int value);
    int GridLineWidth() const { return FCols.LineWidth(); }
    void SetGridLineWidth(int value);

    // Background of the fixed cells.
    TColor FixedColor() const { return FFixedColor; }
    void SetFixedColor(TColor value);
    // bsSingle: a sunken client edge (WS_EX_CLIENTEDGE).
    TBorderStyle BorderStyle() const { return FBorderStyle; }
    void SetBorderStyle(TBorderStyle value);
    TBevelEdges BevelEdges() const { return FBevelEdges; }
    void SetBevelEdges(TBevelEdges value) { FBevelEdges = value; }
    // Whether the grid fills the cells' backgrounds and draws their default content before
    // OnDrawCell.
    bool DefaultDrawing() const { return FDefaultDrawing; }
    void SetDefaultDrawing(bool value);

    // The current cell (never a fixed one).
    int Col() const { return FCol; }
    void SetCol(int value) { FocusCell(value, FRow); }
    int Row() const { return FRow; }
    void SetRow(int value) { FocusCell(FCol, value); }
    // Makes (col, row) the current cell (OnSelectCell may refuse) and scrolls it into view.
    void FocusCell(int col, int row);

    // The first scrolled column and row shown.
    int LeftCol() const { return FLeftCol; }
    void SetLeftCol(int value) { MoveTopLeft(value, FTopRow); }
    int TopRow() const { return FTopRow; }
    void SetTopRow(int value) { MoveTopLeft(FLeftCol, value); }
    // Scrolled columns/rows wholly shown from LeftCol/TopRow.
    int VisibleColCount();
    int VisibleRowCount();

    // The cell's rectangle in client coordinates (empty when it is scrolled out of view).
    TRect CellRect(int col, int row);
    // The cell at a client point; false (and -1, -1) when there is none.
    bool MouseToCell(int x, int y, int& col, int& row);

    TSelectCellEvent OnSelectCell;
    TNotifyEvent OnTopLeftChanged;

protected:
    void CreateParams(TCreateParams& params) override;
    void CreateWindowDone() override;
    void Dispatch(TMessage& message) override;
    void Paint() override;
    // Draws a cell's content after its background (rect excludes the grid lines).
    virtual void DrawCell(int col, int row, const TRect& rect, TGridDrawState state);
    virtual bool SelectCell(int col, int row);
    virtual void TopLeftChanged();
    // The structure changed (counts or sizes): scroll range, current cell, repaint.
    void LayoutChanged();
    void InvalidateCell(int col, int row);

private:
    void PaintCell(int col, int row, const TRect& rect);
    void PaintLines(const TRect& rect);
    void MoveTopLeft(int leftCol, int topRow);
    void ScrollIntoView(int col, int row);
    void UpdateScrollBars();
    void SetAxisScrollInfo(int bar, const TGridAxis& axis, int first, int extent);
    int ScrollTarget(const TMessage& message, int bar, const TGridAxis& axis, int first, int extent);
    void WMScroll(TMessage& message, int bar);
    void WMKeyDown(TMessage& message);
    void WMLButtonDown(TMessage& message);

    TGridAxis FCols;
    TGridAxis FRows;
    TColor FFixedColor = clBtnFace;
    TBorderStyle FBorderStyle = bsSingle;
    TBevelEdges FBevelEdges{beLeft, beTop, beRight, beBottom};
    bool FDefaultDrawing = true;
    int FCol = 1, FRow = 1;
    int FLeftCol = 1, FTopRow = 1;
    bool FUpdatingScrollBars = false;
};

class TCustomDrawGrid : public TCustomGrid {
    VEL_CLASS(TCustomDrawGrid, TCustomGrid)
public:
    using TCustomGrid::TCustomGrid;

    // Draws the content of a cell; Canvas is the grid's canvas, rect excludes the grid lines.
    TDrawCellEvent OnDrawCell;

protected:
    void DrawCell(int col, int row, const TRect& rect, TGridDrawState state) override;
};

class TDrawGrid : public TCustomDrawGrid {
    VEL_CLASS(TDrawGrid, TCustomDrawGrid)
public:
    using TCustomDrawGrid::TCustomDrawGrid;
    static void DeclareProperties(TPropertyList& list);
};

class TStringGrid : public TDrawGrid {
    VEL_CLASS(TStringGrid, TDrawGrid)
public:
    using TDrawGrid::TDrawGrid;

    // The text of a cell ("" until set).
    std::string Cells(int col, int row) const;
    void SetCells(int col, int row, const std::string& value);

protected:
    // The cell's text (when DefaultDrawing), then OnDrawCell.
    void DrawCell(int col, int row, const TRect& rect, TGridDrawState state) override;

private:
    std::map<std::pair<int, int>, std::string> FCells;
};
