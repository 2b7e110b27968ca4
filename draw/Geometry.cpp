#include "draw/Geometry.h"

bool PointInRectInclusive(int x, int y, const TRect& rect) {
    return rect.Left <= x && x <= rect.Right && rect.Top <= y && y <= rect.Bottom;
}

bool PointInRectInclusive(const TPoint& point, const TRect& rect) {
    return PointInRectInclusive(point.X, point.Y, rect);
}

void ComputeTileGrid(int count, int& columns, int& rowsPerColumn, int& lastColumnRows, bool& twoLastColumns) {
    if (count / 3 >= 3) {
        columns = count / 3;
        rowsPerColumn = 3;
        lastColumnRows = count % 3 + 3;
    } else {
        columns = count / 2;
        rowsPerColumn = 2;
        lastColumnRows = count % 2 + 2;
    }
    twoLastColumns = false;
    // Five in the last column would be too crowded: the last two columns take four each.
    if (rowsPerColumn == 3 && lastColumnRows == 5) {
        lastColumnRows = 4;
        twoLastColumns = true;
    }
}
