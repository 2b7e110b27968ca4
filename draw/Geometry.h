// Small geometric rules: inclusive point tests and the grid of tiled MDI children.
#pragma once

#include "platform/rtl/Types.h"

// True when Left <= x <= Right and Top <= y <= Bottom: the right and bottom edges count as inside.
bool PointInRectInclusive(int x, int y, const TRect& rect);
bool PointInRectInclusive(const TPoint& point, const TRect& rect);

// The grid for tiling count (>= 4) windows: columns of rowsPerColumn windows, the last column
// holding lastColumnRows; with twoLastColumns the last two columns hold lastColumnRows each.
void ComputeTileGrid(int count, int& columns, int& rowsPerColumn, int& lastColumnRows, bool& twoLastColumns);
