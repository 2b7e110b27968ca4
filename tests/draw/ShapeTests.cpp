/*
 * Tests the shape primitives on a 40 x 30 bitmap, which the fixture fills with kBack and exposes
 * through its canvas. Gradients are checked row by row or column by column, and frames, fills and
 * the menu separator by rectangle. Each arrow is described as a '#' map placed at its anchor and
 * compared pixel by pixel. Most tests also require every pixel outside the drawn area to stay
 * kBack.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <utility>
#include <vector>

#include "DrawTestSupport.h"
#include "draw/Shapes.h"

namespace {

using drawtest::RectIs;

// The background matches none of the colours drawn, so any stray write shows up.
constexpr TColor kBack = 0x204060;

class ShapeTest : public ::testing::Test {
protected:
    void SetUp() override { drawtest::MakeSolid(bitmap, 40, 30, kBack); }
    TCanvas& canvas() { return bitmap.Canvas(); }
    TBitmap bitmap;
};

// The last row jumps to the end colour: red is 240, not the 160 that step 4 would give.
TEST_F(ShapeTest, VerticalGradientRows) {
    // Green falls by 100 over six rows: rows 1 to 4 take steps 0 to 3 of 100 / 6, truncated toward
    // zero (84 and 67, not 83 and 66); red rises, blue stays.
    const TRect r = Rect(3, 2, 13, 8);
    FillGradientVertical(canvas(), r, RGBColor(0, 100, 50), RGBColor(240, 0, 50));
    const TColor rows[] = {RGBColor(0, 100, 50), RGBColor(0, 100, 50), RGBColor(40, 84, 50),
                           RGBColor(80, 67, 50), RGBColor(120, 50, 50), RGBColor(240, 0, 50)};
    // Each row is checked across its full width, x 3 to 12.
    for (int i = 0; i < 6; ++i) EXPECT_TRUE(RectIs(bitmap, Rect(3, 2 + i, 13, 3 + i), rows[i])) << "row " << i;
    EXPECT_TRUE(drawtest::OutsideIs(bitmap, r, kBack));
}

TEST_F(ShapeTest, HorizontalGradientColumns) {
    // The columns use the step x - Left: 1 to 4 for the four inner columns.
    const TRect r = Rect(5, 4, 11, 9);
    // Unlike the vertical case, the second column already takes a step: red runs 0, 40, 80, 120,
    // 160 and then 240 in the last column.
    FillGradientHorizontal(canvas(), r, RGBColor(0, 100, 50), RGBColor(240, 0, 50));
    const TColor columns[] = {RGBColor(0, 100, 50), RGBColor(40, 84, 50), RGBColor(80, 67, 50),
                              RGBColor(120, 50, 50), RGBColor(160, 34, 50), RGBColor(240, 0, 50)};
    for (int i = 0; i < 6; ++i) EXPECT_TRUE(RectIs(bitmap, Rect(5 + i, 4, 6 + i, 9), columns[i])) << "column " << i;
    EXPECT_TRUE(drawtest::OutsideIs(bitmap, r, kBack));
}

TEST_F(ShapeTest, GradientsOfOneAndTwoLines) {
    // With two rows, the first row gets the start colour and the second gets the end colour.
    FillGradientVertical(canvas(), Rect(0, 0, 10, 2), clRed, clBlue);
    EXPECT_TRUE(RectIs(bitmap, Rect(0, 0, 10, 1), clRed));
    EXPECT_TRUE(RectIs(bitmap, Rect(0, 1, 10, 2), clBlue));
    // One row: drawn in the first colour, then the second.
    FillGradientVertical(canvas(), Rect(0, 5, 10, 6), clRed, clBlue);
    EXPECT_TRUE(RectIs(bitmap, Rect(0, 5, 10, 6), clBlue));
    FillGradientHorizontal(canvas(), Rect(20, 10, 21, 20), clRed, clLime);
    EXPECT_TRUE(RectIs(bitmap, Rect(20, 10, 21, 20), clLime));
    FillGradientHorizontal(canvas(), Rect(30, 10, 32, 20), clRed, clLime);
    EXPECT_TRUE(RectIs(bitmap, Rect(30, 10, 31, 20), clRed));
    EXPECT_TRUE(RectIs(bitmap, Rect(31, 10, 32, 20), clLime));
}

TEST_F(ShapeTest, GradientsResolveSystemColoursAndSkipEmptyExtents) {
    // A system colour at both ends is resolved, so the pixels hold its RGB value.
    FillGradientVertical(canvas(), Rect(0, 0, 4, 3), clBtnFace, clBtnFace);
    EXPECT_TRUE(RectIs(bitmap, Rect(0, 0, 4, 3), ColorToRGB(clBtnFace)));
    TBitmap before;
    // A snapshot taken here is compared against after the no-op calls.
    before.Assign(bitmap);
    // These are a zero-height and an inverted extent, followed by the same two horizontally; none
    // of them may change a pixel.
    FillGradientVertical(canvas(), Rect(10, 10, 20, 10), clRed, clBlue);
    FillGradientVertical(canvas(), Rect(10, 12, 20, 10), clRed, clBlue);
    FillGradientHorizontal(canvas(), Rect(10, 10, 10, 20), clRed, clBlue);
    FillGradientHorizontal(canvas(), Rect(12, 10, 10, 20), clRed, clBlue);
    EXPECT_TRUE(drawtest::AllPixels(
        bitmap, Rect(0, 0, 40, 30), [&](int x, int y, TColor c) { return c == before.Pixel(x, y); }, "unchanged"));
}

TEST_F(ShapeTest, FrameAndFillWithAColour) {
    FillRectColor(canvas(), Rect(2, 3, 12, 9), clYellow);
    FrameRectColor(canvas(), Rect(2, 3, 12, 9), clNavy);
    // FrameRectColor leaves the canvas brush set to the frame colour.
    EXPECT_EQ(canvas().Brush().Color(), clNavy);
    // The frame is one pixel wide, so the fill survives in the inner rectangle.
    EXPECT_TRUE(RectIs(bitmap, Rect(3, 4, 11, 8), clYellow));
    for (const TRect& side : {Rect(2, 3, 12, 4), Rect(2, 8, 12, 9), Rect(2, 3, 3, 9), Rect(11, 3, 12, 9)})
        EXPECT_TRUE(RectIs(bitmap, side, clNavy));
    EXPECT_TRUE(drawtest::OutsideIs(bitmap, Rect(2, 3, 12, 9), kBack));
}

TEST_F(ShapeTest, MenuSeparator) {
    struct Case {
        bool leftToRight;
        int from, to;  // x range drawn, end exclusive
    };
    // Item (4, 6, 34, 14), indent 10: left to right 18..31, right to left 6..19.
    for (const Case& c : {Case{true, 18, 32}, Case{false, 6, 20}}) {
        // The fixture bitmap is shared across the loop, so it is refilled before each case.
        drawtest::MakeSolid(bitmap, 40, 30, kBack);
        // Only row y 8 is drawn. The indent shortens the line at its left end when drawn left to
        // right and at its right end otherwise.
        DrawMenuSeparator(canvas(), Rect(4, 6, 34, 14), 0x848284, c.leftToRight, 10);
        EXPECT_TRUE(RectIs(bitmap, Rect(c.from, 8, c.to, 9), 0x848284)) << c.leftToRight;
        EXPECT_TRUE(drawtest::OutsideIs(bitmap, Rect(c.from, 8, c.to, 9), kBack)) << c.leftToRight;
    }
}

// The pixels of a glyph relative to its anchor, one string per row from dy = top.
struct Glyph {
    // Arguments are the canvas, the anchor x and y, and whether the arrow is enabled.
    void (*draw)(TCanvas&, int, int, bool);
    const char* name;
    // Row offset of the first string from the anchor.
    int top;
    std::vector<std::string> rows;  // '#' pixels; column 0 is dx = left
    // Column offset of the first character from the anchor.
    int left;
};

// Returns the absolute coordinates of each '#' cell, at (x + left + column, y + top + row).
std::set<std::pair<int, int>> Pixels(const Glyph& g, int x, int y) {
    std::set<std::pair<int, int>> out;
    for (std::size_t row = 0; row < g.rows.size(); ++row)
        for (std::size_t col = 0; col < g.rows[row].size(); ++col)
            if (g.rows[row][col] == '#')
                out.insert({x + g.left + static_cast<int>(col), y + g.top + static_cast<int>(row)});
    return out;
}

// The up and left arrows have their tip at the anchor, so their maps start at -3. The down and
// right arrows have the top-left of their bounding box at the anchor.
const Glyph kGlyphs[] = {
    {DrawArrowDown, "down", 0, {"#######", ".#####.", "..###..", "...#..."}, 0},
    {DrawArrowUp, "up", 0, {"...#...", "..###..", ".#####.", "#######"}, -3},
    {DrawArrowLeft, "left", -3, {"...#", "..##", ".###", "####", ".###", "..##", "...#"}, 0},
    {DrawArrowRight, "right", 0, {"#...", "##..", "###.", "####", "###.", "##..", "#..."}, 0},
};

TEST_F(ShapeTest, ArrowsEnabledAreBlackTriangles) {
    for (const Glyph& g : kGlyphs) {
        drawtest::MakeSolid(bitmap, 40, 30, kBack);
        // An enabled arrow is pure black and touches no other pixel.
        g.draw(canvas(), 15, 12, true);
        const auto glyph = Pixels(g, 15, 12);
        EXPECT_TRUE(drawtest::AllPixels(
            bitmap, Rect(0, 0, 40, 30),
            [&](int x, int y, TColor c) { return c == (glyph.count({x, y}) ? clBlack : kBack); },
            std::string(g.name) + " glyph in black on the background"));
    }
}

TEST_F(ShapeTest, ArrowsDisabledAreGreyOverAWhiteCopy) {
    for (const Glyph& g : kGlyphs) {
        drawtest::MakeSolid(bitmap, 40, 30, kBack);
        g.draw(canvas(), 15, 12, false);
        const auto glyph = Pixels(g, 15, 12);
        // The white copy is shifted by (1, 1). The grey glyph is checked first because it is drawn
        // over the copy where the two overlap.
        const auto copy = Pixels(g, 16, 13);
        EXPECT_TRUE(drawtest::AllPixels(
            bitmap, Rect(0, 0, 40, 30),
            [&](int x, int y, TColor c) {
                if (glyph.count({x, y})) return c == 0x808080;
                if (copy.count({x, y})) return c == 0xFFFFFF;
                return c == kBack;
            },
            std::string(g.name) + " grey glyph over its white copy"));
    }
}

}  // namespace
