// The geometry of one direction of a grid (its columns, or its rows): sizes, the fixed cells at
// the start, the scrolled part after them, where each cell is and which cell a pixel falls in.
// Every cell is followed by a grid line of LineWidth pixels (on its right, or below it).
#pragma once

#include <vector>

class TGridAxis {
public:
    int Count() const { return FCount; }
    void SetCount(int value);
    int FixedCount() const { return FFixedCount; }
    void SetFixedCount(int value);
    int DefaultSize() const { return FDefaultSize; }
    // Also resets every size set one by one.
    void SetDefaultSize(int value);
    int Size(int index) const;
    void SetSize(int index, int value);
    int LineWidth() const { return FLineWidth; }
    void SetLineWidth(int value) { FLineWidth = value; }

    // Pixels of a cell with its line.
    int Extent(int index) const { return Size(index) + FLineWidth; }
    // Pixels taken by the fixed cells (with their lines).
    int FixedExtent() const;
    // Offset of the cell's start from the start of the grid when the scrolled part begins at
    // first; -1 for a scrolled cell before first.
    int Start(int index, int first) const;
    // The cell at pixel pos (scrolled part beginning at first), or -1 past the last cell.
    int IndexAt(int pos, int first) const;
    // The last cell that fits wholly in extent pixels with the scrolled part beginning at first
    // (at least first when the space is too small, so the first cell always counts as shown).
    int LastFullyVisible(int first, int extent) const;
    // The greatest first scrolled cell for which the cells from it to the last fit in extent:
    // the end of the scrolling range. FixedCount when everything fits.
    int MaxFirst(int extent) const;

private:
    int FCount = 5;
    int FFixedCount = 1;
    int FDefaultSize = 24;
    int FLineWidth = 1;
    std::vector<int> FSizes;  // sizes set one by one; 0 entries or missing ones: the default
};
