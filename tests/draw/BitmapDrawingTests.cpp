/*
 * Tests the bitmap drawing helpers on small generated bitmaps: halftone stretching, the
 * nine-section plan and its drawing, three-slice lists and stretches, frame extraction, and
 * quarter and half turns. Each drawing test paints known colours or the drawtest pattern, draws
 * onto a target filled with kBack, then checks exact pixels inside the drawn rectangle and that
 * everything outside still holds kBack. The plan tests check the computed source and destination
 * rectangles directly, and the drawing tests check the pixels those plans produce.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "DrawTestSupport.h"
#include "draw/BitmapDrawing.h"

namespace {

using drawtest::AllPixels;
using drawtest::PatternColor;
using drawtest::RectIs;

// Background of every target; a pixel that still holds kBack after drawing was not touched.
constexpr TColor kBack = 0x204060;
// Key colour passed to every drawer that takes one; tests write it into chosen pixels to see
// whether those pixels are skipped.
constexpr TColor kKey = 0xFF00FF;
// Three colours whose channels differ, so quadrants, bands and slices can be told apart.
constexpr TColor kA = 0x1020F0, kB = 0x20F010, kC = 0xF01020;

// --- StretchBitmapTo ------------------------------------------------------------------------

TEST(StretchBitmapTo, CoversTheRectangleInHalftone) {
    // A 4 x 4 picture of four 2 x 2 quadrants (kA, kB, kC, white), stretched ten times into the 40
    // x 40 rectangle at (10, 10).
    TBitmap picture, target;
    drawtest::MakeSolid(picture, 4, 4, kA);
    drawtest::Paint(picture, Rect(2, 0, 4, 2), kB);
    drawtest::Paint(picture, Rect(0, 2, 2, 4), kC);
    drawtest::Paint(picture, Rect(2, 2, 4, 4), clWhite);
    drawtest::MakeSolid(target, 60, 60, kBack);
    const TRect r = Rect(10, 10, 50, 50);
    StretchBitmapTo(picture, target.Canvas(), r);
    EXPECT_EQ(target.Canvas().StretchMode(), TStretchMode::smHalftone);
    // Halftone blends where the quadrants meet, each system in its own way: what all share is
    // the covered rectangle, nothing touched outside it, exact colours at the corners and only
    // blends of the picture's colours inside (no channel beyond the picture's range).
    EXPECT_TRUE(drawtest::OutsideIs(target, r, kBack));
    // Each quadrant becomes a 20 x 20 block, and the test expects the outer 3 x 3 corner of each
    // block to keep its exact colour.
    EXPECT_TRUE(RectIs(target, Rect(10, 10, 13, 13), kA));
    EXPECT_TRUE(RectIs(target, Rect(47, 10, 50, 13), kB));
    EXPECT_TRUE(RectIs(target, Rect(10, 47, 13, 50), kC));
    EXPECT_TRUE(RectIs(target, Rect(47, 47, 50, 50), clWhite));
    // True when a channel lies between the smallest and largest of four values; white supplies 255
    // for every channel.
    const auto within = [](int channel, int a, int b, int c, int d) {
        return channel >= std::min({a, b, c, d}) && channel <= std::max({a, b, c, d});
    };
    EXPECT_TRUE(AllPixels(
        target, r,
        [&](int, int, TColor c) {
            // The c != kBack test also catches any pixel inside the rectangle that was left
            // unpainted.
            return within(GetRValue(c), GetRValue(kA), GetRValue(kB), GetRValue(kC), 255) &&
                   within(GetGValue(c), GetGValue(kA), GetGValue(kB), GetGValue(kC), 255) &&
                   within(GetBValue(c), GetBValue(kA), GetBValue(kB), GetBValue(kC), 255) && c != kBack;
        },
        "a blend of the picture's colours"));
}

TEST(StretchBitmapTo, EmptyRectanglesDrawNothing) {
    TBitmap picture, target;
    drawtest::MakeSolid(picture, 4, 4, kA);
    drawtest::MakeSolid(target, 20, 20, kBack);
    // A zero-width rectangle and one whose Right is less than its Left; neither may change a
    // pixel.
    StretchBitmapTo(picture, target.Canvas(), Rect(5, 5, 5, 15));
    StretchBitmapTo(picture, target.Canvas(), Rect(15, 5, 5, 15));
    EXPECT_TRUE(RectIs(target, Rect(0, 0, 20, 20), kBack));
}

// --- Nine sections --------------------------------------------------------------------------

struct PartCheck {
    // One expected plan entry: the section, the bitmap rectangle it copies and the target
    // rectangle it fills.
    TNineSection section;
    TRect source, dest;
};

// Parts are compared in order, so the order of the sections, not just their set, is checked. The
// count is asserted first, so Parts is never read past the expected entries.
void ExpectPlan(const TNineSectionPlan& plan, const std::vector<PartCheck>& expected) {
    ASSERT_EQ(plan.Count, static_cast<int>(expected.size()));
    for (std::size_t i = 0; i < expected.size(); ++i) {
        const TNineSectionPart& p = plan.Parts[i];
        EXPECT_EQ(p.Section, expected[i].section) << "part " << i;
        EXPECT_EQ(p.Source, expected[i].source) << "part " << i;
        EXPECT_EQ(p.Dest, expected[i].dest) << "part " << i;
    }
}

TEST(NineSectionPlan, ElevenSquareInto40By30) {
    // 11 div 2 gives corners of 5 on the top and left and 11 - 7 = 4 on the bottom and right. The
    // one-pixel middle row 5 is stretched over 21 rows (5..26), and the two middle columns 5..7
    // over 31 columns (5..36).
    const auto plan = PlanNineSection(11, 11, Rect(0, 0, 40, 30));
    // Corners 5x5, 5x4, 4x5, 4x4 at the outer corners of bitmap and rectangle.
    ExpectPlan(plan, {
                         {TNineSection::TopLeft, {0, 0, 5, 5}, {0, 0, 5, 5}},
                         {TNineSection::BottomLeft, {0, 7, 5, 11}, {0, 26, 5, 30}},
                         {TNineSection::LeftEdge, {0, 5, 5, 6}, {0, 5, 5, 26}},
                         {TNineSection::TopRight, {7, 0, 11, 5}, {36, 0, 40, 5}},
                         {TNineSection::BottomRight, {7, 7, 11, 11}, {36, 26, 40, 30}},
                         {TNineSection::RightEdge, {7, 5, 11, 6}, {36, 5, 40, 26}},
                         {TNineSection::TopEdge, {5, 0, 7, 5}, {5, 0, 36, 5}},
                         {TNineSection::Centre, {5, 5, 7, 6}, {5, 5, 36, 25}},
                         {TNineSection::BottomEdge, {5, 6, 7, 11}, {4, 25, 36, 30}},
                     });
    // TL, BL, TR and BR repeat the four corner destinations of the parts above.
    EXPECT_EQ(plan.TL, Rect(0, 0, 5, 5));
    EXPECT_EQ(plan.BL, Rect(0, 26, 5, 30));
    EXPECT_EQ(plan.TR, Rect(36, 0, 40, 5));
    EXPECT_EQ(plan.BR, Rect(36, 26, 40, 30));
}

TEST(NineSectionPlan, ThreePixelsTallShowsOnlyTheTopLeftCorner) {
    // Heights 3 and 2 keep only the top row of the top-left corner; height 1 leaves no part at
    // all.
    ExpectPlan(PlanNineSection(11, 11, Rect(0, 0, 40, 3)), {{TNineSection::TopLeft, {0, 0, 5, 1}, {0, 0, 5, 1}}});
    ExpectPlan(PlanNineSection(11, 11, Rect(0, 0, 40, 2)), {{TNineSection::TopLeft, {0, 0, 5, 1}, {0, 0, 5, 1}}});
    ExpectPlan(PlanNineSection(11, 11, Rect(0, 0, 40, 1)), {});
}

TEST(NineSectionPlan, SmallTargetsCutCornersAtTheOuterSide) {
    // 8 x 8 target: HW = HH = 4, so the top-left corner is 4 x 4, the bottom-left 4 x 3, the
    // top-right 3 x 4 and the bottom-right 3 x 3; edges smaller than their sources keep the outer
    // part, and the centre has no room.
    const auto plan = PlanNineSection(11, 11, Rect(0, 0, 8, 8));
    ExpectPlan(plan, {
                         {TNineSection::TopLeft, {0, 0, 4, 4}, {0, 0, 4, 4}},
                         {TNineSection::BottomLeft, {0, 8, 4, 11}, {0, 5, 4, 8}},
                         {TNineSection::LeftEdge, {0, 5, 4, 6}, {0, 4, 4, 5}},
                         {TNineSection::TopRight, {8, 0, 11, 4}, {5, 0, 8, 4}},
                         {TNineSection::BottomRight, {8, 8, 11, 11}, {5, 5, 8, 8}},
                         {TNineSection::RightEdge, {8, 5, 11, 6}, {5, 4, 8, 5}},
                         {TNineSection::TopEdge, {5, 0, 7, 4}, {4, 0, 5, 4}},
                         {TNineSection::BottomEdge, {5, 7, 7, 11}, {3, 4, 5, 8}},
                     });
}

TEST(NineSectionPlan, RightAndBottomSectionsFollowTheRectangle) {
    // Right and bottom coordinates follow the rectangle's own Right 50 and Bottom 35 (46 = 50 - 4,
    // 31 = 35 - 4), while left and top coordinates stay at 0 despite the origin (10, 5).
    const auto plan = PlanNineSection(11, 11, Rect(10, 5, 50, 35));
    EXPECT_EQ(plan.TL, Rect(0, 0, 5, 5));
    EXPECT_EQ(plan.BL, Rect(0, 31, 5, 35));
    EXPECT_EQ(plan.TR, Rect(46, 0, 50, 5));
    EXPECT_EQ(plan.BR, Rect(46, 31, 50, 35));
}

TEST(NineSectionPlan, EvenHeightUsesTheMiddleRowForLeftEdgeAndCentre) {
    // In a 10 x 10 bitmap the stretched row and column are both index 5, and the right edge copies
    // columns 6..10.
    const auto plan = PlanNineSection(10, 10, Rect(0, 0, 40, 30));
    bool sawLeft = false, sawCentre = false;
    for (int i = 0; i < plan.Count; ++i) {
        const auto& p = plan.Parts[static_cast<std::size_t>(i)];
        if (p.Section == TNineSection::LeftEdge) {
            EXPECT_EQ(p.Source, Rect(0, 5, 5, 6));
            sawLeft = true;
        }
        if (p.Section == TNineSection::Centre) {
            EXPECT_EQ(p.Source, Rect(5, 5, 6, 6));
            sawCentre = true;
        }
        if (p.Section == TNineSection::RightEdge) {
            EXPECT_EQ(p.Source, Rect(6, 5, 10, 6));
        }
    }
    EXPECT_TRUE(sawLeft);
    EXPECT_TRUE(sawCentre);
}

TEST(NineSectionPlan, SourcesStayInsideTheBitmapForAnySize) {
    // Sweeps every bitmap up to 7 x 7 against widths -3..20 and chosen heights, including empty
    // and negative sizes and an origin away from (0, 0). Each planned part must copy a non-empty
    // source inside the bitmap into a non-empty destination.
    for (int w = 0; w <= 7; ++w)
        for (int h = 0; h <= 7; ++h)
            for (int W = -3; W <= 20; W += 1)
                for (int H : {-2, 0, 1, 3, 4, 5, 9, 20}) {
                    const auto plan = PlanNineSection(w, h, Rect(2, 1, 2 + W, 1 + H));
                    for (int i = 0; i < plan.Count; ++i) {
                        const auto& p = plan.Parts[static_cast<std::size_t>(i)];
                        const bool inside = p.Source.Left >= 0 && p.Source.Top >= 0 && p.Source.Right <= w &&
                                            p.Source.Bottom <= h && !p.Source.IsEmpty() && !p.Dest.IsEmpty();
                        ASSERT_TRUE(inside) << w << "x" << h << " into " << W << "x" << H << " part " << i;
                    }
                }
}

class NineSectionDraw : public ::testing::Test {
protected:
    void SetUp() override {
        // An 11 x 11 pattern whose pixel (x, y) is PatternColor(x, y), drawn into a 48 x 36 target
        // so there is room outside the 40 x 30 rectangle.
        drawtest::MakePattern(bitmap, 11, 11);
        drawtest::MakeSolid(target, 48, 36, kBack);
    }
    TBitmap bitmap, target;
};

TEST_F(NineSectionDraw, ElevenSquareInto40By30) {
    DrawNineSectionBitmap(bitmap, target.Canvas(), Rect(0, 0, 40, 30), false, kKey);
    const auto P = PatternColor;
    // Corners copied 1:1 from the bitmap's corners (column 4 of the bottom-left corner lies under
    // the bottom edge, drawn last).
    EXPECT_TRUE(AllPixels(target, Rect(0, 0, 5, 5), [&](int x, int y, TColor c) { return c == P(x, y); }, "TL"));
    // Bottom corners start at target row 26 and source row 7, hence y - 19; right corners start at
    // target column 36 and source column 7, hence x - 29.
    EXPECT_TRUE(AllPixels(target, Rect(0, 26, 4, 30), [&](int x, int y, TColor c) { return c == P(x, y - 19); }, "BL"));
    EXPECT_TRUE(AllPixels(target, Rect(36, 0, 40, 5), [&](int x, int y, TColor c) { return c == P(x - 29, y); }, "TR"));
    EXPECT_TRUE(AllPixels(target, Rect(36, 26, 40, 30), [&](int x, int y, TColor c) { return c == P(x - 29, y - 19); }, "BR"));
    // Left and right edges: the middle row, stretched down only.
    EXPECT_TRUE(AllPixels(target, Rect(0, 5, 4, 26), [&](int x, int, TColor c) { return c == P(x, 5); }, "left edge"));
    EXPECT_TRUE(AllPixels(target, Rect(36, 5, 40, 26), [&](int x, int, TColor c) { return c == P(x - 29, 5); }, "right edge"));
    // Top edge, centre and bottom edge: columns 5 and 6 of their rows, the ends exact.
    EXPECT_TRUE(AllPixels(target, Rect(5, 0, 36, 5), [&](int, int y, TColor c) { return c == P(5, y) || c == P(6, y); }, "top edge"));
    EXPECT_TRUE(AllPixels(target, Rect(5, 5, 36, 25), [&](int, int, TColor c) { return c == P(5, 5) || c == P(6, 5); }, "centre"));
    EXPECT_TRUE(AllPixels(target, Rect(4, 25, 36, 30), [&](int, int y, TColor c) { return c == P(5, y - 19) || c == P(6, y - 19); }, "bottom edge"));
    for (int y = 0; y < 5; ++y) {
        EXPECT_EQ(target.Pixel(5, y), P(5, y));
        EXPECT_EQ(target.Pixel(35, y), P(6, y));
    }
    EXPECT_TRUE(drawtest::OutsideIs(target, Rect(0, 0, 40, 30), kBack));
}

TEST_F(NineSectionDraw, ThreePixelsTall) {
    DrawNineSectionBitmap(bitmap, target.Canvas(), Rect(0, 0, 40, 3), false, kKey);
    // Only the first row of the top-left corner is drawn; every other pixel stays kBack.
    EXPECT_TRUE(AllPixels(target, Rect(0, 0, 5, 1), [](int x, int y, TColor c) { return c == PatternColor(x, y); }, "TL"));
    EXPECT_TRUE(drawtest::OutsideIs(target, Rect(0, 0, 5, 1), kBack));
}

TEST_F(NineSectionDraw, TransparentColourInCornersOnlyWhenAskedButAlwaysInEdges) {
    // The key colour in the top-left corner pixel and in the middle row of the left edge.
    bitmap.SetPixel(0, 0, kKey);
    bitmap.SetPixel(0, 5, kKey);
    // The corner obeys the transparent flag: without it the key pixel at (0, 0) is copied as is.
    for (bool transparent : {false, true}) {
        drawtest::MakeSolid(target, 48, 36, kBack);
        DrawNineSectionBitmap(bitmap, target.Canvas(), Rect(0, 0, 40, 30), transparent, kKey);
        EXPECT_EQ(target.Pixel(0, 0), transparent ? kBack : kKey) << transparent;
        EXPECT_EQ(target.Pixel(1, 0), PatternColor(1, 0)) << transparent;
        // The key at (0, 5) lies in the row stretched over the left edge, and the edge always
        // leaves it out, so column 0 keeps kBack in both passes.
        EXPECT_TRUE(RectIs(target, Rect(0, 5, 1, 25), kBack)) << transparent;
        EXPECT_TRUE(AllPixels(target, Rect(1, 5, 4, 25), [](int x, int, TColor c) { return c == PatternColor(x, 5); },
                              "left edge"))
            << transparent;
    }
}

// --- Three slices ---------------------------------------------------------------------------

class ThreeSliceList : public ::testing::Test {
protected:
    void SetUp() override {
        // Slices of 10 x 8: the left cap a pattern, the middle kB, the right cap kC.
        drawtest::MakeSolid(strip, 30, 8, kB);
        for (int y = 0; y < 8; ++y)
            for (int x = 0; x < 10; ++x) strip.SetPixel(x, y, PatternColor(x, y));
        drawtest::Paint(strip, Rect(20, 0, 30, 8), kC);
        drawtest::MakeSolid(target, 70, 50, kBack);
    }
    TBitmap strip, target;
};

TEST_F(ThreeSliceList, CapsAndStretchedMiddleAtTheBitmapsHeight) {
    strip.SetPixel(0, 0, kKey);
    // Key pixels in the left cap at (0, 0) and in the right cap at (25, 3); the second lands at
    // (45 + 5, 2 + 3) = (50, 5).
    strip.SetPixel(25, 3, kKey);
    for (bool transparent : {false, true}) {
        drawtest::MakeSolid(target, 70, 50, kBack);
        // A 50-wide rectangle: 10-column caps at 5..15 and 45..55, with the middle slice stretched
        // over 15..45, all 8 rows high from row 2.
        DrawThreeSliceList(strip, target.Canvas(), Rect(5, 2, 55, 40), transparent, kKey);
        EXPECT_EQ(target.Pixel(5, 2), transparent ? kBack : kKey);
        EXPECT_EQ(target.Pixel(50, 5), transparent ? kBack : kKey);
        EXPECT_TRUE(AllPixels(target, Rect(5, 2, 15, 10), [](int x, int y, TColor c) {
            return (x == 5 && y == 2) || c == PatternColor(x - 5, y - 2); }, "left cap"));
        EXPECT_TRUE(RectIs(target, Rect(15, 2, 45, 10), kB));
        EXPECT_TRUE(AllPixels(target, Rect(45, 2, 55, 10), [](int x, int y, TColor c) {
            return (x == 50 && y == 5) || c == kC; }, "right cap"));
        // The rectangle's height is not used.
        EXPECT_TRUE(drawtest::OutsideIs(target, Rect(5, 2, 55, 10), kBack));
    }
}

TEST_F(ThreeSliceList, NarrowerThanASliceShowsTheLeftPartOfTheLeftCap) {
    // A width of 4 shows columns 0..3 of the left cap and nothing of the other slices.
    DrawThreeSliceList(strip, target.Canvas(), Rect(5, 2, 9, 40), false, kKey);
    EXPECT_TRUE(AllPixels(target, Rect(5, 2, 9, 10), [](int x, int y, TColor c) { return c == PatternColor(x - 5, y - 2); },
                          "left part of slice 0"));
    EXPECT_TRUE(drawtest::OutsideIs(target, Rect(5, 2, 9, 10), kBack));
}

TEST_F(ThreeSliceList, CapsThatMeetLeaveNoMiddle) {
    // A width of 15 is less than two caps: the right cap takes the last 10 columns, and 5 columns
    // of the left cap remain.
    DrawThreeSliceList(strip, target.Canvas(), Rect(5, 2, 20, 40), false, kKey);
    EXPECT_TRUE(AllPixels(target, Rect(5, 2, 10, 10), [](int x, int y, TColor c) { return c == PatternColor(x - 5, y - 2); },
                          "left cap"));
    EXPECT_TRUE(RectIs(target, Rect(10, 2, 20, 10), kC));
    EXPECT_TRUE(drawtest::OutsideIs(target, Rect(5, 2, 20, 10), kBack));
}

class ThreeSliceStretch : public ::testing::Test {
protected:
    void SetUp() override { drawtest::MakeSolid(target, 40, 40, kBack); }
    TBitmap picture, target;
};

TEST_F(ThreeSliceStretch, VerticalCapsAndMiddle) {
    // 6 x 9 in three bands; a cap height of 0 means a third of the height.
    drawtest::MakeSolid(picture, 6, 9, kA);
    drawtest::Paint(picture, Rect(0, 3, 6, 6), kB);
    drawtest::Paint(picture, Rect(0, 6, 6, 9), kC);
    // The picture is given a 32-bit format, and the test expects the drawer to leave it at 24
    // bits.
    picture.SetPixelFormat(TPixelFormat::pf32bit);
    // A cap height of 0 gives 9 / 3 = 3 rows, so over 30 rows the top cap covers 1..4, the bottom
    // cap 28..31 and the middle the 24 rows between.
    DrawThreeSliceVertical(picture, target.Canvas(), Rect(2, 1, 8, 31), 0);
    EXPECT_EQ(picture.PixelFormat(), TPixelFormat::pf24bit);
    EXPECT_TRUE(RectIs(target, Rect(2, 1, 8, 4), kA));
    EXPECT_TRUE(RectIs(target, Rect(2, 4, 8, 28), kB));
    EXPECT_TRUE(RectIs(target, Rect(2, 28, 8, 31), kC));
    EXPECT_TRUE(drawtest::OutsideIs(target, Rect(2, 1, 8, 31), kBack));
}

TEST_F(ThreeSliceStretch, VerticalCapsStretchToTheWidth) {
    drawtest::MakeSolid(picture, 6, 12, kA);
    drawtest::Paint(picture, Rect(0, 2, 6, 10), kB);
    drawtest::Paint(picture, Rect(0, 10, 6, 12), kC);
    // Caps of 2 rows keep their height but stretch from 6 to 30 columns.
    DrawThreeSliceVertical(picture, target.Canvas(), Rect(1, 1, 31, 21), 2);
    EXPECT_TRUE(RectIs(target, Rect(1, 1, 31, 3), kA));
    EXPECT_TRUE(RectIs(target, Rect(1, 3, 31, 19), kB));
    EXPECT_TRUE(RectIs(target, Rect(1, 19, 31, 21), kC));
    EXPECT_TRUE(drawtest::OutsideIs(target, Rect(1, 1, 31, 21), kBack));
}

TEST_F(ThreeSliceStretch, HorizontalCapsAndMiddle) {
    drawtest::MakeSolid(picture, 9, 6, kA);
    drawtest::Paint(picture, Rect(3, 0, 6, 6), kB);
    drawtest::Paint(picture, Rect(6, 0, 9, 6), kC);
    // Cap width 3 keeps 3 columns at each end and stretches the middle 3 source columns over 24.
    DrawThreeSliceHorizontal(picture, target.Canvas(), Rect(1, 2, 31, 8), 3);
    EXPECT_TRUE(RectIs(target, Rect(1, 2, 4, 8), kA));
    EXPECT_TRUE(RectIs(target, Rect(4, 2, 28, 8), kB));
    EXPECT_TRUE(RectIs(target, Rect(28, 2, 31, 8), kC));
    EXPECT_TRUE(drawtest::OutsideIs(target, Rect(1, 2, 31, 8), kBack));
}

TEST_F(ThreeSliceStretch, HorizontalCapWidthZeroStretchesTheWholeBitmap) {
    drawtest::MakeSolid(picture, 9, 6, kA);
    drawtest::Paint(picture, Rect(3, 0, 6, 6), kB);
    drawtest::Paint(picture, Rect(6, 0, 9, 6), kC);
    // When all 9 columns stretch evenly over 30, each band covers 10 columns; the spots checked
    // lie inside one band each, away from the band borders.
    DrawThreeSliceHorizontal(picture, target.Canvas(), Rect(1, 2, 31, 8), 0);
    EXPECT_TRUE(RectIs(target, Rect(1, 2, 4, 8), kA));
    EXPECT_TRUE(RectIs(target, Rect(14, 2, 18, 8), kB));
    EXPECT_TRUE(RectIs(target, Rect(28, 2, 31, 8), kC));
    EXPECT_TRUE(drawtest::OutsideIs(target, Rect(1, 2, 31, 8), kBack));
}

TEST_F(ThreeSliceStretch, NegativeLeftDrawsNothing) {
    drawtest::MakeSolid(picture, 9, 9, kA);
    // A Left of -1 makes both drawers do nothing, whatever the rest of the rectangle is.
    DrawThreeSliceVertical(picture, target.Canvas(), Rect(-1, 1, 8, 31), 0);
    DrawThreeSliceHorizontal(picture, target.Canvas(), Rect(-1, 1, 8, 31), 3);
    EXPECT_TRUE(RectIs(target, Rect(0, 0, 40, 40), kBack));
}

// --- Frames and rotations -------------------------------------------------------------------

TEST(ExtractBitmapFrame, TheFrameOfTheGivenNumber) {
    TBitmap strip, frame;
    drawtest::MakePattern(strip, 13, 3);  // 13 div 4 = 3 columns a frame
    for (int index = 1; index <= 4; ++index) {
        // Frames are counted from 1; frame k covers columns (k - 1) * 3 up to k * 3 of the strip.
        ExtractBitmapFrame(&strip, frame, 4, index);
        ASSERT_EQ(frame.Width(), 3);
        ASSERT_EQ(frame.Height(), 3);
        EXPECT_TRUE(AllPixels(frame, Rect(0, 0, 3, 3),
                              [&](int x, int y, TColor c) { return c == PatternColor((index - 1) * 3 + x, y); },
                              "frame " + std::to_string(index)));
    }
}

TEST(ExtractBitmapFrame, AbsentSourceAndOddArguments) {
    TBitmap strip, frame;
    drawtest::MakeSolid(frame, 2, 2, kA);
    // With no source, the destination keeps its size and pixels.
    ExtractBitmapFrame(nullptr, frame, 3, 1);
    EXPECT_EQ(frame.Width(), 2);
    EXPECT_TRUE(RectIs(frame, Rect(0, 0, 2, 2), kA));
    drawtest::MakePattern(strip, 12, 2);
    // A frame count of 0 also leaves the destination untouched.
    ExtractBitmapFrame(&strip, frame, 0, 1);
    EXPECT_EQ(frame.Width(), 2);
    // A frame past the end takes the slice size; it has nothing to copy.
    ExtractBitmapFrame(&strip, frame, 3, 5);
    // 12 div 3 = 4 columns.
    EXPECT_EQ(frame.Width(), 4);
    EXPECT_EQ(frame.Height(), 2);
    // The source may be the destination.
    ExtractBitmapFrame(&strip, strip, 3, 2);
    ASSERT_EQ(strip.Width(), 4);
    // Frame 2 of 4-column frames is columns 4..8 of the original strip.
    EXPECT_TRUE(AllPixels(strip, Rect(0, 0, 4, 2), [](int x, int y, TColor c) { return c == PatternColor(4 + x, y); },
                          "frame 2"));
}

TEST(Rotations, EachPixelLandsWhereTheTurnTakesIt) {
    struct Case {
        void (*turn)(TBitmap&);
        const char* name;
        int w, h;
    };
    for (const Case& c : {Case{RotateBitmapLeft, "left", 5, 3}, Case{RotateBitmapRight, "right", 5, 3},
                          Case{RotateBitmap180, "180", 5, 3}, Case{RotateBitmapLeft, "left 1x1", 1, 1},
                          Case{RotateBitmapRight, "right 7x1", 7, 1}}) {
        TBitmap b;
        drawtest::MakePattern(b, c.w, c.h);
        c.turn(b);
        // Quarter turns swap width and height; the half turn keeps them.
        const bool quarter = c.turn != RotateBitmap180;
        ASSERT_EQ(b.Width(), quarter ? c.h : c.w) << c.name;
        ASSERT_EQ(b.Height(), quarter ? c.w : c.h) << c.name;
        const int w = c.w, h = c.h;
        EXPECT_TRUE(AllPixels(b, Rect(0, 0, b.Width(), b.Height()),
                              [&](int rx, int ry, TColor col) {
                                  if (c.turn == RotateBitmapLeft)  // result (y, w - 1 - x) = source (x, y)
                                      return col == PatternColor(w - 1 - ry, rx);
                                  if (c.turn == RotateBitmapRight)  // result (i, j) = source (j, h - 1 - i)
                                      return col == PatternColor(ry, h - 1 - rx);
                                  // Half turn: result (x, y) comes from source (w - 1 - x, h - 1 -
                                  // y).
                                  return col == PatternColor(w - 1 - rx, h - 1 - ry);
                              },
                              c.name));
    }
}

TEST(Rotations, TurnsCompose) {
    TBitmap b;
    drawtest::MakePattern(b, 6, 4);
    // Two left turns of a 6 x 4 bitmap give 6 x 4 again, so a half-turned copy can be compared
    // pixel by pixel.
    RotateBitmapLeft(b);
    RotateBitmapLeft(b);
    TBitmap half;
    drawtest::MakePattern(half, 6, 4);
    RotateBitmap180(half);
    EXPECT_TRUE(AllPixels(b, Rect(0, 0, 6, 4), [&](int x, int y, TColor c) { return c == half.Pixel(x, y); },
                          "two left turns make a half turn"));
    // Two right turns undo the half turn.
    RotateBitmapRight(b);
    RotateBitmapRight(b);
    EXPECT_TRUE(AllPixels(b, Rect(0, 0, 6, 4), [](int x, int y, TColor c) { return c == PatternColor(x, y); },
                          "back where it started"));
    TBitmap empty;
    // Turning an empty bitmap keeps it empty.
    RotateBitmapLeft(empty);
    EXPECT_TRUE(empty.Empty());
}

}  // namespace
