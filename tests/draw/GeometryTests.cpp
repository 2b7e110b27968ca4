/*
 * Checks two geometry helpers. PointInRectInclusive, in both its coordinate and point forms,
 * counts the right and bottom edges as inside. ComputeTileGrid is checked against a table of
 * layouts and, for 4 to 200 windows, against the rule that its columns hold exactly n windows.
 */
#include <gtest/gtest.h>

#include "draw/Geometry.h"

namespace {

TEST(PointInRectInclusive, EdgesCountAsInside) {
    const TRect r = Rect(10, 20, 30, 40);
    struct Case {
        int x, y;
        bool inside;
    };
    // The far corner (30, 40) is inside, and any point one past an edge is outside.
    const Case cases[] = {
        {10, 20, true}, {30, 40, true}, {30, 20, true}, {10, 40, true}, {20, 30, true},
        {9, 30, false}, {31, 30, false}, {20, 19, false}, {20, 41, false}, {31, 41, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(PointInRectInclusive(c.x, c.y, r), c.inside) << c.x << "," << c.y;
        EXPECT_EQ(PointInRectInclusive(Point(c.x, c.y), r), c.inside) << c.x << "," << c.y;
    }
}

TEST(ComputeTileGrid, ColumnsRowsAndTheLastColumns) {
    struct Case {
        int count, columns, rows, lastRows;
        bool twoLast;
    };
    // For example, 11 windows give 3 columns and 3 rows, with two last columns of 4 rows each: (3
    // - 2) * 3 + 2 * 4 = 11.
    const Case cases[] = {
        {4, 2, 2, 2, false},  {5, 2, 2, 3, false},  {6, 3, 2, 2, false},  {7, 3, 2, 3, false},
        {8, 4, 2, 2, false},  {9, 3, 3, 3, false},  {10, 3, 3, 4, false}, {11, 3, 3, 4, true},
        {12, 4, 3, 3, false}, {13, 4, 3, 4, false}, {14, 4, 3, 4, true},  {30, 10, 3, 3, false},
    };
    for (const Case& c : cases) {
        int columns = -1, rows = -1, lastRows = -1;
        // The outputs start at values that differ from the expected ones, so a passing case proves
        // the function wrote each of them.
        bool twoLast = !c.twoLast;
        ComputeTileGrid(c.count, columns, rows, lastRows, twoLast);
        EXPECT_EQ(columns, c.columns) << c.count;
        EXPECT_EQ(rows, c.rows) << c.count;
        EXPECT_EQ(lastRows, c.lastRows) << c.count;
        EXPECT_EQ(twoLast, c.twoLast) << c.count;
    }
}

TEST(ComputeTileGrid, EveryWindowGetsExactlyOnePlace) {
    for (int n = 4; n <= 200; ++n) {
        int columns, rows, lastRows;
        bool twoLast;
        ComputeTileGrid(n, columns, rows, lastRows, twoLast);
        // The last one or two columns hold lastRows windows and the others hold rows. For example,
        // 10 gives (3 - 1) * 3 + 4 = 10.
        const int placed = twoLast ? (columns - 2) * rows + 2 * lastRows : (columns - 1) * rows + lastRows;
        EXPECT_EQ(placed, n) << n;
        // The last columns never hold fewer windows than the other columns.
        EXPECT_GE(lastRows, rows) << n;
    }
}

}  // namespace
