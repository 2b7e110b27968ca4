// The glyph and caption placement of push buttons, for each layout and each margin/spacing rule.
#include <gtest/gtest.h>

#include <cctype>
#include <string>

#include "draw/ButtonGlyphLayout.h"

namespace {

// One layout case: client rectangle, glyph and caption sizes, layout, margin and spacing (-1 means
// automatic), pressed offset, and the expected glyph and caption origins.
struct LayoutCase {
    const char* name;
    TRect client;
    TSize glyph;
    TSize text;
    TButtonLayout layout;
    int margin;
    int spacing;
    TPoint offset;
    TPoint expectedGlyph;
    TPoint expectedText;
};

// A 75 x 27 button (the host's size) with a 16 x 16 glyph and a 20 x 13 caption; a 60 x 50 one
// for the vertical layouts.
const LayoutCase kCases[] = {
    {"left, centred group", {0, 0, 75, 27}, {16, 16}, {20, 13}, blGlyphLeft, -1, 4, {}, {17, 6}, {37, 7}},
    {"right, centred group", {0, 0, 75, 27}, {16, 16}, {20, 13}, blGlyphRight, -1, 4, {}, {42, 6}, {18, 7}},
    {"top, centred group", {0, 0, 60, 50}, {16, 16}, {20, 13}, blGlyphTop, -1, 4, {}, {22, 8}, {20, 28}},
    {"bottom, centred group", {0, 0, 60, 50}, {16, 16}, {20, 13}, blGlyphBottom, -1, 4, {}, {22, 26}, {20, 9}},
    {"left, fixed margin and spacing", {0, 0, 75, 27}, {16, 16}, {20, 13}, blGlyphLeft, 5, 4, {}, {5, 6}, {25, 7}},
    {"right, fixed margin", {0, 0, 75, 27}, {16, 16}, {20, 13}, blGlyphRight, 5, 4, {}, {54, 6}, {30, 7}},
    {"fixed margin, caption centred in the rest", {0, 0, 75, 27}, {16, 16}, {20, 13}, blGlyphLeft, 5, -1, {}, {5, 6}, {38, 7}},
    {"both automatic: three equal gaps", {0, 0, 75, 27}, {16, 16}, {20, 13}, blGlyphLeft, -1, -1, {}, {13, 6}, {42, 7}},
    {"no caption: glyph centred, no gap", {0, 0, 75, 27}, {16, 16}, {0, 0}, blGlyphLeft, -1, 4, {}, {29, 6}, {45, 14}},
    {"no glyph: caption centred", {0, 0, 75, 27}, {0, 0}, {20, 13}, blGlyphLeft, -1, 4, {}, {27, 14}, {27, 7}},
    {"client origin and pressed offset", {2, 3, 77, 30}, {16, 16}, {20, 13}, blGlyphLeft, 5, 4, {1, 1}, {8, 10}, {28, 11}},
};

class ButtonGlyphLayout : public testing::TestWithParam<LayoutCase> {};

TEST_P(ButtonGlyphLayout, PlacesGlyphAndCaption) {
    const LayoutCase& c = GetParam();
    // Worked case: a left layout with a centred group puts the 16 + 4 + 20 = 40-pixel group in 75
    // columns at 17, so the caption starts at 17 + 16 + 4 = 37. With margin 5 and automatic
    // spacing, the caption is centred in the 54 columns after the glyph, at 21 + 17 = 38.
    const TButtonGlyphPlacement p =
        CalcButtonGlyphLayout(c.client, c.glyph, c.text, c.layout, c.margin, c.spacing, c.offset);
    EXPECT_EQ(p.GlyphPos, c.expectedGlyph);
    // The caption rectangle is checked whole, as its origin plus the caption size, so an empty
    // caption gives an empty rectangle at its expected origin.
    EXPECT_EQ(p.TextRect, Bounds(c.expectedText.X, c.expectedText.Y, c.text.cx, c.text.cy));
}

INSTANTIATE_TEST_SUITE_P(Cases, ButtonGlyphLayout, testing::ValuesIn(kCases),
                         [](const testing::TestParamInfo<LayoutCase>& info) {
                             std::string name;
                             // gtest test names may hold only letters, digits and underscores, so
                             // every other character of the case name becomes '_'.
                             for (const char* p = info.param.name; *p; ++p)
                                 name += std::isalnum(static_cast<unsigned char>(*p)) ? *p : '_';
                             return name;
                         });

TEST(ButtonGlyphLayoutRule, GlyphAndCaptionNeverOverlapWithFixedSpacing) {
    for (TButtonLayout layout : {blGlyphLeft, blGlyphRight, blGlyphTop, blGlyphBottom}) {
        const TButtonGlyphPlacement p =
            CalcButtonGlyphLayout({0, 0, 90, 60}, {16, 16}, {30, 13}, layout, -1, 4);
        const TRect glyph = Bounds(p.GlyphPos.X, p.GlyphPos.Y, 16, 16);
        const bool apart = glyph.Right + 4 == p.TextRect.Left || p.TextRect.Right + 4 == glyph.Left ||
                           glyph.Bottom + 4 == p.TextRect.Top || p.TextRect.Bottom + 4 == glyph.Top;
        EXPECT_TRUE(apart) << "layout " << layout;
    }
}

}  // namespace
