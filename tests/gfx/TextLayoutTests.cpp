// The DrawText layout rules on a font whose every character is 10 pixels wide, and the raster
// canvas's built-in font with its exact metrics.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/gfx/RasterFont.h"
#include "platform/gfx/TextLayout.h"
#include "tests/gfx/CanvasTestSupport.h"

namespace {

// With fixed metrics every expected position below can be worked out by hand: 10 pixels per
// character and 16 per line.
class TTenPixels : public TTextMeasure {
public:
    int Advance(char32_t) const override { return 10; }
    int LineHeight() const override { return 16; }
    int AverageCharWidth() const override { return 10; }
};

// Keeps ASCII code points unchanged and turns every other code point into '?'; the expectations
// below use only ASCII.
std::string Utf8(const std::u32string& s) {
    std::string out;
    for (char32_t c : s) out += c < 0x80 ? static_cast<char>(c) : '?';
    return out;
}

// Rebuilds each laid-out line's text from its glyphs, so consumed prefix characters and expanded
// tabs do not appear.
std::vector<std::string> LinesOf(const TTextLayout& l) {
    std::vector<std::string> out;
    for (const auto& line : l.Lines) {
        std::u32string s;
        for (const auto& g : line.Glyphs) s += g.Char;
        out.push_back(Utf8(s));
    }
    return out;
}

TTextLayout Lay(const char* text, TRect rect, unsigned flags) {
    return LayoutText(Utf8ToCodePoints(text), rect, flags, TTenPixels());
}

TEST(TextLayout, LineBreaksAndPrefixes) {
    using V = std::vector<std::string>;
    struct {
        const char* Text;
        unsigned Flags;
        V Lines;
        // Index of the underlined glyph, -1 for none.
        int Underline;  // in the first line
    } cases[] = {
        {"a\r\nb\nc\rd", 0, V{"a", "b", "c", "d"}, -1},
        {"a\n\nb", 0, V{"a", "", "b"}, -1},
        {"end\n", 0, V{"end"}, -1},
        {"a\nb", DT_SINGLELINE, V{"a\nb"}, -1},
        {"&File", 0, V{"File"}, 0},
        {"Save &As", 0, V{"Save As"}, 5},
        {"R&&D", 0, V{"R&D"}, -1},
        {"Tail&", 0, V{"Tail&"}, -1},
        {"&a&b", 0, V{"ab"}, 1},
        {"&x", DT_NOPREFIX, V{"&x"}, -1},
        {"", 0, V{}, -1},
    };
    // CR LF, LF and CR each end a line, and a trailing break adds no empty line; DT_SINGLELINE
    // keeps the break as a glyph. "&&" gives a literal "&" and a final "&" stays; with two
    // prefixes the last one underlines, and empty text gives no lines.
    for (const auto& k : cases) {
        SCOPED_TRACE(k.Text);
        const TTextLayout l = Lay(k.Text, Rect(0, 0, 500, 100), k.Flags);
        EXPECT_EQ(LinesOf(l), k.Lines);
        if (!l.Lines.empty()) { EXPECT_EQ(l.Lines[0].Underline, k.Underline); }
        // Height is 16 per line, so zero for empty text.
        EXPECT_EQ(l.Height, 16 * static_cast<int>(k.Lines.size()));
    }
}

TEST(TextLayout, WordBreak) {
    using V = std::vector<std::string>;
    struct {
        const char* Text;
        int Width;
        V Lines;
    } cases[] = {
        {"one two three", 80, V{"one two", "three"}},
        {"one two three", 70, V{"one two", "three"}},
        {"one two three", 69, V{"one", "two", "three"}},
        {"extraordinary word", 50, V{"extraordinary", "word"}},
        {"a  b", 20, V{"a", "b"}},
        {"fits whole", 100, V{"fits whole"}},
    };
    // "one two" needs 70 pixels, so it fits widths 80 and 70 but not 69. A word wider than the
    // rectangle keeps a line to itself, and spaces at a break are dropped.
    for (const auto& k : cases) {
        SCOPED_TRACE(testing::Message() << k.Text << " in " << k.Width);
        const TTextLayout l = Lay(k.Text, Rect(5, 0, 5 + k.Width, 100), DT_WORDBREAK);
        EXPECT_EQ(LinesOf(l), k.Lines);
        int widest = 0;
        for (const auto& line : l.Lines) widest = std::max(widest, line.Width);
        // Bounds start at the rectangle's left edge, 5, and span the widest line rather than the
        // rectangle's width.
        EXPECT_EQ(l.Bounds, Rect(5, 0, 5 + widest, 16 * static_cast<int>(k.Lines.size())));
    }
}

TEST(TextLayout, TabsAndAlignment) {
    // With DT_EXPANDTABS the tab becomes no glyph and moves the next one to the stop at 80, eight
    // 10-pixel widths, so the width is 80 + 10 = 90.
    const TTextLayout tabs = Lay("ab\tc", Rect(0, 0, 500, 50), DT_EXPANDTABS);
    ASSERT_EQ(tabs.Lines.size(), 1u);
    ASSERT_EQ(tabs.Lines[0].Glyphs.size(), 3u);
    EXPECT_EQ(tabs.Lines[0].Glyphs[2].X, 80);
    EXPECT_EQ(tabs.Lines[0].Width, 90);
    // Without the flag the tab counts as an ordinary 10-pixel character, giving 4 * 10.
    EXPECT_EQ(Lay("ab\tc", Rect(0, 0, 500, 50), 0).Lines[0].Width, 40);

    // Rectangle (10, 20, 111, 81) is 101 by 61 and "abc" is 30 by 16, so centring gives (10 + 111
    // - 30) / 2 = 45 and right alignment gives 81.
    struct {
        unsigned Flags;
        int X, Y, Height;
    } cases[] = {
        {DT_SINGLELINE, 10, 20, 16},
        {DT_SINGLELINE | DT_CENTER, (10 + 111 - 30) / 2, 20, 16},
        {DT_SINGLELINE | DT_RIGHT, 111 - 30, 20, 16},
        {DT_SINGLELINE | DT_VCENTER, 10, 20 + (61 - 16) / 2, (61 - 16) / 2 + 16},
        {DT_SINGLELINE | DT_BOTTOM, 10, 81 - 16, 61},
        {DT_VCENTER, 10, 20, 16},
        {DT_BOTTOM, 10, 20, 16},
    };
    // Height runs from the rectangle's top to the bottom of the text, e.g. 22 + 16 = 38 when
    // centred vertically; the vertical flags have no effect without DT_SINGLELINE.
    for (const auto& k : cases) {
        SCOPED_TRACE(k.Flags);
        const TTextLayout l = Lay("abc", Rect(10, 20, 111, 81), k.Flags);
        EXPECT_EQ(l.Lines[0].X, k.X);
        EXPECT_EQ(l.Lines[0].Y, k.Y);
        EXPECT_EQ(l.Height, k.Height);
    }
    // DT_CALCRECT grows the 1 by 1 rectangle from its top-left to the widest line, 30, and two
    // lines, 32; centring does not move the left edge.
    const TTextLayout calc = Lay("abc\nde", Rect(10, 20, 11, 21), DT_CALCRECT | DT_CENTER);
    EXPECT_EQ(calc.Bounds, Rect(10, 20, 40, 52));
}

TEST(TextLayout, CodePoints) {
    EXPECT_EQ(Utf8ToCodePoints("a\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80"), (std::u32string{U'a', 0xE9, 0x20AC, 0x1F600}));
    // A truncated sequence gives one U+FFFD, while the overlong C0 AF and the encoded surrogate ED
    // A0 80 give one replacement per byte.
    EXPECT_EQ(Utf8ToCodePoints("\xC3"), std::u32string{0xFFFD});
    EXPECT_EQ(Utf8ToCodePoints("\xC0\xAFx"), (std::u32string{0xFFFD, 0xFFFD, U'x'}));
    EXPECT_EQ(Utf8ToCodePoints("\xED\xA0\x80"), (std::u32string{0xFFFD, 0xFFFD, 0xFFFD}));
    // The wide string's character outside the basic plane decodes to a single code point.
    EXPECT_EQ(WideToCodePoints(L"a\u00e9\U0001F600"), (std::u32string{U'a', 0xE9, 0x1F600}));
}

// ---- the raster font ----

TEST(RasterFont, MetricsFollowTheHeight) {
    struct {
        int Height;
        TFontStyles Style;
        int Advance, Line;
    } cases[] = {
        {-11, 0, 6, 10}, {11, 0, 6, 10}, {0, 0, 6, 10}, {-19, 0, 6, 10}, {-20, 0, 12, 20},
        {-11, fsBold, 7, 10}, {-32, fsBold, 19, 30}, {-100000, 0, 384, 640},
    };
    // Heights 11 and -11 give the same metrics, as do 0 and -19; from -20 the advance and line
    // double to 12 and 20. Bold adds one pixel to the advance (7 at -11, 3 * 6 + 1 = 19 at -32),
    // and a huge height stops at 64 times the base cell: 384 = 64 * 6, 640 = 64 * 10.
    for (const auto& k : cases) {
        SCOPED_TRACE(k.Height);
        TFont f;
        f.SetHeight(k.Height);
        f.SetStyle(k.Style);
        const TRasterFont rf(f);
        EXPECT_EQ(rf.Advance(U'W'), k.Advance);
        EXPECT_EQ(rf.LineHeight(), k.Line);
        // Extent counts code points, so the non-ASCII character takes one advance like the ASCII
        // letters.
        EXPECT_EQ(rf.Extent(U"abc\u00e9"), (TSize{4 * k.Advance, k.Line}));
    }
}

TEST(RasterFont, CanvasTextHasExactMetricsAndGlyphs) {
    TBitmap bmp;
    gfxtest::Fill(bmp, 40, 12, clWhite);
    TCanvas& c = bmp.Canvas();
    if (!gfxtest::IsRaster(c)) GTEST_SKIP() << "exact metrics belong to the raster font";
    c.Font().SetHeight(-11);
    c.Font().SetColor(clBlack);
    // A clear brush leaves the white background unpainted behind the glyphs.
    c.Brush().SetStyle(TBrushStyle::bsClear);
    // The UTF-8 string is four bytes but three code points, 3 * 6 = 18 wide.
    EXPECT_EQ(c.TextExtent("Hi\xC3\xA9"), (TSize{18, 10}));
    EXPECT_EQ(c.TextExtentW(L"Hi"), (TSize{12, 10}));
    c.TextOut(1, 1, "I-\x01");
    // "I": serifs on rows 1 and 7 of the cell, stem in column 2; "-" on row 4; U+0001: a box.
    EXPECT_EQ(gfxtest::Joined(gfxtest::Map(bmp, {{clWhite, '.'}, {clBlack, '#'}})),
              "........................................\n"
              "........................................\n"
              "..###........#####......................\n"
              "...#.........#...#......................\n"
              "...#.........#...#......................\n"
              "...#...#####.#...#......................\n"
              "...#.........#...#......................\n"
              "...#.........#...#......................\n"
              "..###........#####......................\n"
              "........................................\n"
              "........................................\n"
              "........................................\n");
    gfxtest::DumpIfFailed(bmp, "glyphs");
}

TEST(RasterFont, UnderlinePrefixAndBold) {
    TBitmap bmp;
    gfxtest::Fill(bmp, 30, 12, clWhite);
    TCanvas& c = bmp.Canvas();
    if (!gfxtest::IsRaster(c)) GTEST_SKIP() << "exact glyphs belong to the raster font";
    c.Font().SetHeight(-11);
    c.Font().SetColor(clBlack);
    c.Brush().SetStyle(TBrushStyle::bsClear);
    TRect r = Rect(0, 0, 30, 12);
    // The "&" marks the "-", and "a" fills x 0..5, so the "-" cell starts at 6.
    c.DrawText("a&-", r, DT_SINGLELINE);
    // The prefixed "-" gets the underline on row 8 across its cell (x 6..11).
    for (int x = 0; x < 30; ++x) EXPECT_EQ(bmp.Pixel(x, 8), x >= 6 && x < 12 ? clBlack : clWhite) << x;
    gfxtest::Fill(bmp, 30, 12, clWhite);
    c.Brush().SetStyle(TBrushStyle::bsClear);
    c.Font().SetStyle(fsBold);
    c.TextOut(0, 0, "-");
    // The bold dash on row 4 covers x 0..5, one column more than the plain dash's five.
    for (int x = 0; x < 30; ++x) EXPECT_EQ(bmp.Pixel(x, 4), x < 6 ? clBlack : clWhite) << x;
    gfxtest::DumpIfFailed(bmp, "underline");
}

}  // namespace
