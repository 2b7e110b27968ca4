// The canvas of a bitmap, whatever its backend: these cases hold for the raster canvas and for
// GDI alike (the expected shapes were taken from GDI), so the same sources run natively and
// under Wine.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "tests/gfx/CanvasTestSupport.h"

namespace {

using gfxtest::DumpIfFailed;
using gfxtest::Fill;
using gfxtest::Joined;
using gfxtest::Map;

// Colours that are not listed show as '?', so any stray colour is visible in a failed picture.
const std::vector<std::pair<TColor, char>> kLegend = {
    {clWhite, '.'}, {clBlack, '#'}, {clRed, 'R'}, {clBlue, 'B'}, {clLime, 'G'}};

std::string Picture(const TBitmap& bmp) { return Joined(Map(bmp, kLegend)); }

// The expected picture: rows of the given map, the rest of the bitmap white.
std::string Expect(int w, int h, int x0, int y0, const std::vector<std::string>& rows) {
    // Spaces in rows leave the background '.', so rows can be shorter than the bitmap and start
    // with padding. For example, "  RR" at x0 = 2 sets columns 4 and 5. Rows must fit inside w x
    // h, because nothing checks the bounds.
    std::vector<std::string> all(h, std::string(w, '.'));
    for (std::size_t r = 0; r < rows.size(); ++r)
        for (std::size_t c = 0; c < rows[r].size(); ++c)
            if (rows[r][c] != ' ') all[y0 + r][x0 + c] = rows[r][c];
    return Joined(all);
}

// The pen style is always reset to solid, so a psClear from an earlier shape on the same canvas
// does not carry over.
void SetPenBrush(TCanvas& c, TColor pen, int width, TColor brush, TBrushStyle style = TBrushStyle::bsSolid) {
    c.Pen().SetColor(pen);
    c.Pen().SetWidth(width);
    c.Pen().SetStyle(TPenStyle::psSolid);
    c.Brush().SetColor(brush);
    c.Brush().SetStyle(style);
}

TEST(Canvas, FillRectAndFrameRectClipToTheBitmap) {
    // The list covers a rectangle inside the bitmap, ones overhanging the top-left and
    // bottom-right, the exact bitmap, the full int range, 1 x 1, zero width, reversed (Left >
    // Right), fully outside, and one taller than the bitmap.
    const TRect rects[] = {Rect(2, 1, 7, 4),       Rect(-3, -2, 3, 2),         Rect(5, 3, 40, 30),
                           Rect(0, 0, 10, 6),      Rect(INT_MIN, INT_MIN, INT_MAX, INT_MAX),
                           Rect(4, 2, 5, 3),       Rect(6, 2, 6, 5),           Rect(7, 4, 3, 1),
                           Rect(-100, 2, -50, 4),  Rect(3, 2, 4, 6)};
    for (const TRect& r : rects) {
        for (const bool frame : {false, true}) {
            SCOPED_TRACE(testing::Message() << (frame ? "FrameRect " : "FillRect ") << r.Left << "," << r.Top << ","
                                            << r.Right << "," << r.Bottom);
            TBitmap bmp;
            Fill(bmp, 10, 6, clWhite);
            // Both FillRect and FrameRect paint with the brush colour, not the pen.
            bmp.Canvas().Brush().SetColor(clRed);
            if (frame)
                bmp.Canvas().FrameRect(r);
            else
                bmp.Canvas().FillRect(r);
            for (int y = 0; y < 6; ++y)
                for (int x = 0; x < 10; ++x) {
                    // The edges are widened to long long so that rr - 1 and b - 1 cannot overflow
                    // for the INT_MIN/INT_MAX case. Reversed and zero-width rectangles have no
                    // inside pixel, so nothing may be painted.
                    const long long l = r.Left, t = r.Top, rr = r.Right, b = r.Bottom;
                    const bool inside = x >= l && x < rr && y >= t && y < b;
                    // The frame follows the rectangle's own edges, not the clipped ones. For
                    // Rect(-3, -2, 3, 2), only column 2 and row 1 are painted; the left and top
                    // edges fall outside the bitmap and are not moved inward.
                    const bool border = x == l || x == rr - 1 || y == t || y == b - 1;
                    const bool painted = inside && (!frame || border);
                    EXPECT_EQ(bmp.Pixel(x, y), painted ? clRed : clWhite) << x << "," << y;
                }
            DumpIfFailed(bmp, frame ? "frame" : "fill");
        }
    }
}

TEST(Canvas, SystemColoursAreResolved) {
    TBitmap bmp;
    Fill(bmp, 4, 4, clBtnFace);
    // A system colour is resolved to its RGB value when it is drawn, so Pixel returns ColorToRGB
    // and not the system colour constant.
    EXPECT_EQ(bmp.Pixel(1, 1), ColorToRGB(clBtnFace));
    bmp.Canvas().SetPixel(2, 2, clWindow);
    EXPECT_EQ(bmp.Canvas().Pixel(2, 2), ColorToRGB(clWindow));
}

TEST(Canvas, PixelRoundTripsAndIgnoresOutside) {
    TBitmap bmp;
    Fill(bmp, 5, 4, clWhite);
    TCanvas& c = bmp.Canvas();
    const TColor colors[] = {RGBColor(0x12, 0x34, 0x56), clBlack, RGBColor(1, 2, 3), RGBColor(0xFE, 0, 0x7F)};
    for (int i = 0; i < 4; ++i) {
        // Since i < 4, i % 4 is i, so the colours go on the diagonal (0,0) to (3,3).
        c.SetPixel(i, i % 4, colors[i]);
        EXPECT_EQ(c.Pixel(i, i % 4), colors[i]);
        EXPECT_EQ(bmp.Pixel(i, i % 4), colors[i]);
    }
    // The INT_MIN/INT_MAX pair checks that the bounds test cannot overflow into a valid index.
    // None of these writes may reach the bottom-right pixel checked after the loop.
    const std::pair<int, int> outside[] = {{-1, 0}, {5, 0}, {0, 4}, {INT_MIN, INT_MAX}};
    for (const auto& [x, y] : outside) {
        EXPECT_EQ(c.Pixel(x, y), -1);
        c.SetPixel(x, y, clBlack);
    }
    EXPECT_EQ(bmp.Pixel(4, 3), clWhite);
}

struct TShapeCase {
    const char* Name;
    void (*Draw)(TCanvas&);
    std::vector<std::string> Rows;  // at (0, 0) of a 24 x 16 bitmap
};

// Rect(2, 2, 12, 8) covers columns 2–11 and rows 2–7, because right and bottom are exclusive. The
// pen draws the one-pixel outline and the brush fills the rest.
void DrawRect(TCanvas& c) {
    SetPenBrush(c, clRed, 1, clBlue);
    c.Rectangle(Rect(2, 2, 12, 8));
}
// The corners are swapped, but the expected picture is the same, so Rectangle must order them
// first.
void DrawRectReversed(TCanvas& c) {
    SetPenBrush(c, clRed, 1, clBlue);
    c.Rectangle(Rect(12, 8, 2, 2));
}
void DrawRectClear(TCanvas& c) {
    SetPenBrush(c, clRed, 1, clBlue, TBrushStyle::bsClear);
    c.Rectangle(Rect(2, 2, 12, 8));
}
// A 2 x 2 rectangle is all outline. The 1-wide Rect(6, 2, 7, 5) is a single pen column of three
// pixels.
void DrawRectSmall(TCanvas& c) {
    SetPenBrush(c, clRed, 1, clBlue);
    c.Rectangle(Rect(2, 2, 4, 4));
    c.Rectangle(Rect(6, 2, 7, 5));
}
// Without a pen, Rect(2, 2, 6, 5) fills only columns 2–4 and rows 2–3, one pixel short on the
// right and at the bottom.
void DrawRectNoPen(TCanvas& c) {
    SetPenBrush(c, clRed, 1, clBlue);
    c.Pen().SetStyle(TPenStyle::psClear);
    c.Rectangle(Rect(2, 2, 6, 5));
}
// A width-2 pen straddles the edge. Rect(2, 2, 14, 10) gives an outline from column 1 to 13 and
// row 1 to 9, two pixels thick, growing one pixel outward at the top-left.
void DrawRectWide(TCanvas& c) {
    SetPenBrush(c, clRed, 2, clBlue);
    c.Rectangle(Rect(2, 2, 14, 10));
}
void DrawLines(TCanvas& c) {
    SetPenBrush(c, clBlack, 1, clBlue);
    // Each segment leaves out its end point, but the next segment starts there. So only the last
    // end point, (20, 2), stays blank: row 2 is painted from column 3 to 19.
    c.MoveTo(1, 1);
    c.LineTo(12, 5);
    c.LineTo(3, 13);
    c.LineTo(3, 2);
    c.LineTo(20, 2);
}
void DrawPolygonQuad(TCanvas& c) {
    SetPenBrush(c, clRed, 1, clBlue);
    const TPoint p[] = {{1, 1}, {20, 3}, {12, 14}, {3, 10}};
    c.Polygon(p, 4);
}
void DrawStar(TCanvas& c) {
    SetPenBrush(c, clRed, 1, clBlue);
    // The five points form a self-intersecting star. Its fill follows the alternate rule checked
    // in PolygonFillsAlternateAreasOnly.
    const TPoint p[] = {{11, 0}, {14, 13}, {2, 5}, {20, 5}, {6, 13}};
    c.Polygon(p, 5);
}

const TShapeCase kShapes[] = {
    {"rectangle", DrawRect, {"", "", "  RRRRRRRRRR", "  RBBBBBBBBR", "  RBBBBBBBBR", "  RBBBBBBBBR", "  RBBBBBBBBR", "  RRRRRRRRRR"}},
    {"reversed rectangle", DrawRectReversed, {"", "", "  RRRRRRRRRR", "  RBBBBBBBBR", "  RBBBBBBBBR", "  RBBBBBBBBR", "  RBBBBBBBBR", "  RRRRRRRRRR"}},
    {"rectangle, clear brush", DrawRectClear, {"", "", "  RRRRRRRRRR", "  R........R", "  R........R", "  R........R", "  R........R", "  RRRRRRRRRR"}},
    {"2 x 2 and 1 x 3 rectangles", DrawRectSmall, {"", "", "  RR  R", "  RR  R", "      R"}},
    {"rectangle without pen", DrawRectNoPen, {"", "", "  BBB", "  BBB"}},
    {"rectangle, pen width 2", DrawRectWide, {"", " RRRRRRRRRRRRR", " RRRRRRRRRRRRR", " RRBBBBBBBBBRR", " RRBBBBBBBBBRR", " RRBBBBBBBBBRR", " RRBBBBBBBBBRR", " RRBBBBBBBBBRR", " RRRRRRRRRRRRR", " RRRRRRRRRRRRR"}},
    {"lines", DrawLines, {"", " ##", "   #################", "   #  ##", "   #    ###", "   #       ##", "   #       #", "   #      #", "   #     #", "   #   ##", "   #  #", "   # #", "   ##", "   #"}},
    {"quadrilateral", DrawPolygonQuad, {"", " RRRRR", " RBBBBRRRRRRRRRR", " RBBBBBBBBBBBBBBRRRRR", "  RBBBBBBBBBBBBBBBBR", "  RBBBBBBBBBBBBBBBBR", "  RBBBBBBBBBBBBBBBR", "  RBBBBBBBBBBBBBBR", "   RBBBBBBBBBBBBR", "   RBBBBBBBBBBBBR", "   RRBBBBBBBBBBR", "     RRBBBBBBBR", "       RRBBBBR", "         RRBBR", "           RR"}},
};

TEST(Canvas, ShapesFollowGdiRules) {
    for (const TShapeCase& s : kShapes) {
        SCOPED_TRACE(s.Name);
        TBitmap bmp;
        Fill(bmp, 24, 16, clWhite);
        s.Draw(bmp.Canvas());
        // The expected rows are placed at (0, 0) of a white 24 x 16 bitmap, so any pixel not
        // listed must stay white.
        EXPECT_EQ(Picture(bmp), Expect(24, 16, 0, 0, s.Rows));
        DumpIfFailed(bmp, s.Name);
    }
}

TEST(Canvas, PolygonFillsAlternateAreasOnly) {
    TBitmap bmp;
    Fill(bmp, 24, 16, clWhite);
    DrawStar(bmp.Canvas());
    // The pentagon in the middle of the star is outside by the alternate rule.
    EXPECT_EQ(Picture(bmp), Expect(24, 16, 0, 0,
                                   {"           R", "           R", "          RR", "          RBR", "         RBBR",
                                    "  RRRRRRRRRRRRRRRRRRR", "   RRBBBBR..RBBBBBRR", "     RBBR....RBBRR",
                                    "      RRR....RRR", "        R....R", "       RBRRRRR", "       RBRRRBBR",
                                    "      RRR...RRR", "      R.......R"}));
    // The picture is saved only when an expectation above has failed.
    DumpIfFailed(bmp, "star");
}

// The arrow glyphs of the drawing primitives: three-point polygons with pen and brush alike.
TEST(Canvas, ArrowTrianglesHaveRowsOfSevenFiveThreeOne) {
    struct {
        const char* Name;
        TPoint P[3];
        std::vector<std::string> Rows;
    } arrows[] = {
        {"down", {{2, 2}, {8, 2}, {5, 5}}, {"", "", "  #######", "   #####", "    ###", "     #"}},
        {"up", {{5, 2}, {2, 5}, {8, 5}}, {"", "", "     #", "    ###", "   #####", "  #######"}},
        {"left", {{2, 5}, {5, 8}, {5, 2}}, {"", "", "     #", "    ##", "   ###", "  ####", "   ###", "    ##", "     #"}},
        {"right", {{2, 2}, {2, 8}, {5, 5}}, {"", "", "  #", "  ##", "  ###", "  ####", "  ###", "  ##", "  #"}},
    };
    for (const auto& a : arrows) {
        SCOPED_TRACE(a.Name);
        TBitmap bmp;
        Fill(bmp, 12, 10, clWhite);
        SetPenBrush(bmp.Canvas(), clBlack, 1, clBlack);
        // A closed polygon also draws its last edge and every vertex. For example, the down
        // arrow's top edge covers columns 2 to 8, seven pixels, including the vertex at column 8.
        bmp.Canvas().Polygon(a.P, 3);
        EXPECT_EQ(Picture(bmp), Expect(12, 10, 0, 0, a.Rows));
        // The pen traces the edges, the brush the inside.
        Fill(bmp, 12, 10, clWhite);
        SetPenBrush(bmp.Canvas(), clRed, 1, clBlue);
        bmp.Canvas().Polygon(a.P, 3);
        int pen = 0, brush = 0;
        for (int y = 0; y < 10; ++y)
            for (int x = 0; x < 12; ++x) {
                pen += bmp.Pixel(x, y) == clRed;
                brush += bmp.Pixel(x, y) == clBlue;
            }
        // Rows of 7 + 5 + 3 + 1 give 16 pixels. With a red pen and blue brush only 4 are inside,
        // so the pen covers the other 12 and the outcome of the black run is split between the
        // two.
        EXPECT_EQ(pen + brush, 16);
        EXPECT_EQ(brush, 4);
        DumpIfFailed(bmp, a.Name);
    }
}

// One pixel per step of the longer axis, end point left out, halves rounded to the smaller value.
TEST(Canvas, LinesLeaveOutTheEndPointAndRoundHalvesDown) {
    // Lines start at (10, 5). Going to (14, 6), dx = 4 and dy = 1. At x = 12 the exact y is 5.5,
    // which goes down to 5. At x = 13 it is 5.75, which becomes 6. The end point (14, 6) itself is
    // left out.
    struct {
        TPoint To;
        std::set<std::pair<int, int>> Pixels;
    } lines[] = {
        {{14, 6}, {{10, 5}, {11, 5}, {12, 5}, {13, 6}}},
        {{14, 4}, {{10, 5}, {11, 5}, {12, 4}, {13, 4}}},
        {{6, 6}, {{10, 5}, {9, 5}, {8, 5}, {7, 6}}},
        {{6, 4}, {{10, 5}, {9, 5}, {8, 4}, {7, 4}}},
        {{11, 9}, {{10, 5}, {10, 6}, {10, 7}, {11, 8}}},
        {{9, 1}, {{10, 5}, {10, 4}, {9, 3}, {9, 2}}},
        {{14, 7}, {{10, 5}, {11, 5}, {12, 6}, {13, 6}}},
        {{6, 3}, {{10, 5}, {9, 4}, {8, 4}, {7, 3}}},
        {{15, 10}, {{10, 5}, {11, 6}, {12, 7}, {13, 8}, {14, 9}}},
        {{10, 5}, {}},
        {{16, 5}, {{10, 5}, {11, 5}, {12, 5}, {13, 5}, {14, 5}, {15, 5}}},
        {{10, 0}, {{10, 5}, {10, 4}, {10, 3}, {10, 2}, {10, 1}}},
    };
    for (const auto& l : lines) {
        SCOPED_TRACE(testing::Message() << "to " << l.To.X << "," << l.To.Y);
        TBitmap bmp;
        Fill(bmp, 20, 12, clWhite);
        SetPenBrush(bmp.Canvas(), clBlack, 1, clWhite);
        bmp.Canvas().MoveTo(10, 5);
        bmp.Canvas().LineTo(l.To.X, l.To.Y);
        // The pen moves to the target even though that pixel is not drawn, and also when the line
        // is empty, as with (10, 5) to (10, 5).
        EXPECT_EQ(bmp.Canvas().PenPos(), l.To);
        std::set<std::pair<int, int>> got;
        for (int y = 0; y < 12; ++y)
            for (int x = 0; x < 20; ++x)
                if (bmp.Pixel(x, y) != clWhite) got.insert({x, y});
        EXPECT_EQ(got, l.Pixels);
        DumpIfFailed(bmp, "line");
    }
}

TEST(Canvas, HostileGeometryIsClipped) {
    // Sizes 0, 1 and 7 cover an empty canvas, a single pixel and a small one. Every call below
    // must return without a crash or a sanitizer report. The only value checked is that reading
    // just past the right edge still gives -1.
    for (const int size : {0, 1, 7}) {
        TBitmap bmp;
        Fill(bmp, size, size, clWhite);
        TCanvas& c = bmp.Canvas();
        SetPenBrush(c, clBlack, 1, clRed);
        const TRect far = Rect(INT_MIN, INT_MIN, INT_MAX, INT_MAX);
        // Top is below bottom and every coordinate is far outside, so each primitive must order
        // and clip before using the values.
        const TRect away = Rect(-5000000, 9000000, 5000000, -9000000);
        for (const TRect& r : {far, away, Rect(3, 3, 3, 3), Rect(-10, -10, -1, -1)}) {
            c.FillRect(r);
            c.FrameRect(r);
            c.Rectangle(r);
            c.DrawFocusRect(r);
            c.CopyRect(r, c, far);
            c.CopyRect(Rect(0, 0, size, size), c, r);
        }
        c.MoveTo(INT_MIN, INT_MIN);
        c.LineTo(INT_MAX, INT_MAX);
        c.LineTo(INT_MIN, INT_MAX);
        c.Pen().SetWidth(5);
        c.LineTo(-3, 2);
        c.LineTo(INT_MAX, -7);
        const TPoint pts[] = {{INT_MIN, 0}, {INT_MAX, 3}, {0, INT_MAX}, {5, INT_MIN}};
        c.Polygon(pts, 4);
        c.Polygon(pts, 1);
        // A null point list with count 0 must be accepted. The count of 1 on the line above must
        // also be accepted.
        c.Polygon(nullptr, 0);
        TBitmap empty;
        c.Draw(2, 2, empty);
        // The source is the canvas's own bitmap, stretched over the full int range.
        c.StretchDraw(far, bmp);
        c.SetStretchMode(TStretchMode::smHalftone);
        c.StretchDraw(Rect(-3, -3, 40000, 3), bmp);
        TRect tr = far;
        c.DrawText("text", tr, DT_WORDBREAK);
        c.TextOut(INT_MAX - 3, INT_MIN + 2, "abc");
        EXPECT_EQ(c.Pixel(size, 0), -1);
    }
}

TEST(Canvas, CopyRectOneToOneAndClipped) {
    TBitmap src;
    src.SetSize(6, 5);
    for (int y = 0; y < 5; ++y)
        for (int x = 0; x < 6; ++x) src.SetPixel(x, y, RGBColor(x * 40, y * 50, 7));
    struct {
        TRect Dest, Src;
    } cases[] = {
        {Rect(1, 1, 7, 6), Rect(0, 0, 6, 5)},
        {Rect(0, 0, 3, 2), Rect(2, 1, 5, 3)},
        {Rect(-2, -1, 4, 4), Rect(0, 0, 6, 5)},
        {Rect(5, 5, 11, 10), Rect(0, 0, 6, 5)},
        {Rect(2, 2, 6, 6), Rect(-2, -2, 2, 2)},  // the source's missing part is not drawn
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(testing::Message() << "dest " << k.Dest.Left << "," << k.Dest.Top);
        TBitmap dst;
        Fill(dst, 8, 7, clLime);
        // When both rectangles have the same size the copy is not scaled: each destination pixel
        // takes the source pixel at the same offset.
        dst.Canvas().CopyRect(k.Dest, src.Canvas(), k.Src);
        for (int y = 0; y < 7; ++y)
            for (int x = 0; x < 8; ++x) {
                // Maps a destination pixel back to its source. In the last case Src starts at (-2,
                // -2), so destination pixels (2..3, 2..3) have no source pixel and stay lime.
                const int sx = x - k.Dest.Left + k.Src.Left, sy = y - k.Dest.Top + k.Src.Top;
                const bool covered = x >= k.Dest.Left && x < k.Dest.Right && y >= k.Dest.Top && y < k.Dest.Bottom;
                const bool exists = sx >= 0 && sy >= 0 && sx < 6 && sy < 5;
                EXPECT_EQ(dst.Pixel(x, y), covered && exists ? src.Pixel(sx, sy) : clLime) << x << "," << y;
            }
        DumpIfFailed(dst, "copy");
    }
}

TEST(Canvas, CopyRectWithinOneCanvasOverlapping) {
    TBitmap bmp;
    bmp.SetSize(8, 1);
    for (int x = 0; x < 8; ++x) bmp.SetPixel(x, 0, RGBColor(x, 0, 0));
    // Source and destination overlap in one row. A left-to-right copy in place would spread pixels
    // 0 and 1 along the row, for example putting red 0 at x = 4 instead of red 2, so the copy must
    // act as if it read all source pixels first.
    bmp.Canvas().CopyRect(Rect(2, 0, 8, 1), bmp.Canvas(), Rect(0, 0, 6, 1));
    for (int x = 2; x < 8; ++x) EXPECT_EQ(bmp.Pixel(x, 0), RGBColor(x - 2, 0, 0));
}

// Nearest-neighbour stretching: every destination pixel shows a source pixel its area covers;
// whole-number enlargements repeat every source pixel exactly, corners land on corners.
TEST(Canvas, StretchNearestTakesCoveredPixels) {
    TBitmap src;
    src.SetSize(10, 10);
    for (int y = 0; y < 10; ++y)
        for (int x = 0; x < 10; ++x) src.SetPixel(x, y, RGBColor(x * 20 + 1, y * 20 + 1, 9));
    for (const int d : {1, 2, 3, 4, 5, 7, 13, 15, 20, 30}) {
        SCOPED_TRACE(testing::Message() << "10 -> " << d);
        TBitmap dst;
        Fill(dst, d, d, clWhite);
        dst.Canvas().SetStretchMode(TStretchMode::smColorOnColor);
        dst.Canvas().CopyRect(Rect(0, 0, d, d), src.Canvas(), Rect(0, 0, 10, 10));
        for (int y = 0; y < d; ++y)
            for (int x = 0; x < d; ++x) {
                const TColor p = dst.Pixel(x, y);
                const int sx = (GetRValue(p) - 1) / 20, sy = (GetGValue(p) - 1) / 20;
                ASSERT_EQ(p, src.Pixel(sx, sy)) << x << "," << y;
                // Source pixel k spans [k, k+1); destination pixel i spans [i, i+1) * 10 / d.
                EXPECT_TRUE(sx * d < (x + 1) * 10 && (sx + 1) * d > x * 10) << x << " took " << sx;
                EXPECT_TRUE(sy * d < (y + 1) * 10 && (sy + 1) * d > y * 10) << y << " took " << sy;
                // For d = 20 each source pixel becomes two, so destination x must take source x/2
                // exactly.
                if (d % 10 == 0) { EXPECT_EQ(sx, x / (d / 10)); }
            }
        // Corners are checked only when enlarging, since shrinking may drop edge pixels.
        if (d >= 10) {
            EXPECT_EQ(dst.Pixel(0, 0), src.Pixel(0, 0));
            EXPECT_EQ(dst.Pixel(d - 1, d - 1), src.Pixel(9, 9));
            EXPECT_EQ(dst.Pixel(d - 1, 0), src.Pixel(9, 0));
        }
        DumpIfFailed(dst, "stretch");
    }
}

TEST(Canvas, HalftoneStretchKeepsUniformAreas) {
    TBitmap src;
    Fill(src, 9, 9, RGBColor(200, 100, 50));
    for (const int d : {3, 4, 13, 27}) {
        TBitmap dst;
        Fill(dst, d, d, clWhite);
        dst.Canvas().SetStretchMode(TStretchMode::smHalftone);
        dst.Canvas().CopyRect(Rect(0, 0, d, d), src.Canvas(), Rect(0, 0, 9, 9));
        // A uniform source must stay exactly uniform under halftone. Rounding drift or blending
        // with the white destination around the edges would change a pixel.
        for (int y = 0; y < d; ++y)
            for (int x = 0; x < d; ++x) EXPECT_EQ(dst.Pixel(x, y), RGBColor(200, 100, 50)) << d << ": " << x << "," << y;
    }
}

TEST(Canvas, DrawHonoursEachTransparencyMode) {
    // Source: green with a red cross; bottom-left pixel blue.
    TBitmap glyph;
    // Green is the fixed transparent colour in one case. The blue bottom-left pixel is the auto
    // transparent colour in another, so each mode hides something different.
    Fill(glyph, 4, 4, clLime);
    glyph.SetPixel(1, 1, clRed);
    glyph.SetPixel(2, 2, clRed);
    glyph.SetPixel(0, 3, clBlue);
    struct {
        const char* Name;
        bool Transparent;
        int Mode;  // 0 auto, 1 fixed green
        std::vector<std::string> Rows;
    } cases[] = {
        {"opaque", false, 0, {"GGGG", "GRGG", "GGRG", "BGGG"}},
        {"fixed", true, 1, {"....", ".R..", "..R.", "B..."}},
        {"auto (bottom-left)", true, 0, {"GGGG", "GRGG", "GGRG", ".GGG"}},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.Name);
        TBitmap g;
        g.Assign(glyph);
        g.SetTransparent(k.Transparent);
        // SetTransparentColor also switches the mode to fixed. In auto mode the hidden colour is
        // blue, read from the glyph's bottom-left pixel.
        if (k.Mode == 1) g.SetTransparentColor(clLime);
        TBitmap dst;
        Fill(dst, 8, 8, clWhite);
        dst.Canvas().Draw(2, 3, g);
        EXPECT_EQ(Picture(dst), Expect(8, 8, 2, 3, k.Rows));
        // Stretched to twice the size, each pixel becomes a 2 x 2 block with the same rule.
        TBitmap big;
        Fill(big, 10, 10, clWhite);
        // StretchDraw into Rect(1, 1, 9, 9) doubles the 4 x 4 glyph. Transparency must apply per
        // source pixel, so each hidden pixel leaves a 2 x 2 white block.
        big.Canvas().StretchDraw(Rect(1, 1, 9, 9), g);
        std::vector<std::string> doubled;
        for (const auto& row : k.Rows) {
            std::string d;
            for (char ch : row) d += std::string(2, ch);
            doubled.push_back(d);
            doubled.push_back(d);
        }
        EXPECT_EQ(Picture(big), Expect(10, 10, 1, 1, doubled));
        DumpIfFailed(dst, "draw");
        DumpIfFailed(big, "stretchdraw");
    }
}

// Frame pixels whose x + y is even (for rectangles whose top-right pixel has an even sum both
// GDI and the raster canvas start there) are inverted; drawing again restores everything.
TEST(Canvas, DrawFocusRectInvertsEveryOtherFramePixel) {
    const TRect rects[] = {Rect(1, 1, 12, 9), Rect(0, 0, 15, 11), Rect(3, 1, 10, 8), Rect(2, 3, 10, 6)};
    for (const TRect& r : rects) {
        SCOPED_TRACE(testing::Message() << r.Left << "," << r.Top << "," << r.Right << "," << r.Bottom);
        // Every listed rectangle meets this parity condition. For example, Rect(1, 1, 12, 9) gives
        // 11 + 1 = 12. Under it both backends start the dotted pattern on the same pixels.
        ASSERT_EQ((r.Right - 1 + r.Top) % 2, 0);
        TBitmap bmp;
        bmp.SetSize(16, 12);
        for (int y = 0; y < 12; ++y)
            for (int x = 0; x < 16; ++x) bmp.SetPixel(x, y, RGBColor(x * 9, y * 13, 0x40));
        TBitmap before;
        before.Assign(bmp);
        bmp.Canvas().Brush().SetColor(clBlack);
        // The black brush does not appear in the expected result: frame pixels are only inverted,
        // an XOR with 0xFFFFFF.
        bmp.Canvas().DrawFocusRect(r);
        for (int y = 0; y < 12; ++y)
            for (int x = 0; x < 16; ++x) {
                const bool frame = x >= r.Left && x < r.Right && y >= r.Top && y < r.Bottom &&
                                   (x == r.Left || x == r.Right - 1 || y == r.Top || y == r.Bottom - 1);
                const bool inverted = frame && (x + y) % 2 == 0;
                EXPECT_EQ(bmp.Pixel(x, y), inverted ? (before.Pixel(x, y) ^ 0xFFFFFF) : before.Pixel(x, y))
                    << x << "," << y;
            }
        // XOR undoes itself, so a second call with the same rectangle must restore every pixel.
        bmp.Canvas().DrawFocusRect(r);
        for (int y = 0; y < 12; ++y)
            for (int x = 0; x < 16; ++x) EXPECT_EQ(bmp.Pixel(x, y), before.Pixel(x, y));
        DumpIfFailed(bmp, "focus");
    }
}

// ---- text: what every backend shares ----

struct TInk {
    // The box starts inverted (Left > Right), so Any is false until a pixel is found. Right and
    // Bottom are exclusive, like TRect.
    int Left = INT_MAX, Top = INT_MAX, Right = INT_MIN, Bottom = INT_MIN;
    bool Any() const { return Left <= Right; }
};

TInk InkOf(const TBitmap& bmp, TColor background) {
    TInk ink;
    for (int y = 0; y < bmp.Height(); ++y)
        for (int x = 0; x < bmp.Width(); ++x)
            if (bmp.Pixel(x, y) != background) {
                ink.Left = std::min(ink.Left, x);
                ink.Right = std::max(ink.Right, x + 1);
                ink.Top = std::min(ink.Top, y);
                ink.Bottom = std::max(ink.Bottom, y + 1);
            }
    return ink;
}

void TextCanvas(TBitmap& bmp, int w, int h) {
    Fill(bmp, w, h, clWhite);
    TCanvas& c = bmp.Canvas();
    // A clear brush leaves no background behind glyphs, so only ink differs from white.
    c.Brush().SetStyle(TBrushStyle::bsClear);
    c.Font().SetColor(clBlack);
    c.Font().SetHeight(-11);
}

TEST(CanvasText, CalcRectBoundsWhatIsDrawn) {
    const char* texts[] = {"Hello", "Wide text", "Two\nlines", "Tab\tbed", "A&ccel"};
    for (const char* t : texts) {
        for (const unsigned flags : {0u, unsigned(DT_SINGLELINE), unsigned(DT_EXPANDTABS)}) {
            SCOPED_TRACE(testing::Message() << '"' << t << "\" flags " << flags);
            TBitmap bmp;
            TextCanvas(bmp, 200, 80);
            TRect calc = Rect(10, 5, 10, 5);
            // With DT_CALCRECT the call keeps Left and Top, sets Right and Bottom, returns the
            // text height, and must not draw anything.
            const int h = bmp.Canvas().DrawText(t, calc, flags | DT_CALCRECT);
            EXPECT_EQ(calc.Left, 10);
            EXPECT_EQ(calc.Top, 5);
            EXPECT_GT(calc.Width(), 0);
            EXPECT_EQ(calc.Height(), h);
            EXPECT_EQ(InkOf(bmp, clWhite).Any(), false) << "DT_CALCRECT must not draw";
            TRect r = calc;
            // Drawing into the calculated rectangle must return the same height and keep all ink
            // inside it.
            EXPECT_EQ(bmp.Canvas().DrawText(t, r, flags), h);
            const TInk ink = InkOf(bmp, clWhite);
            ASSERT_TRUE(ink.Any());
            EXPECT_GE(ink.Left, calc.Left);
            EXPECT_GE(ink.Top, calc.Top);
            EXPECT_LE(ink.Right, calc.Right);
            EXPECT_LE(ink.Bottom, calc.Bottom);
            DumpIfFailed(bmp, "calcrect");
        }
    }
}

TEST(CanvasText, AlignmentMovesTheTextByTheFreeSpace) {
    TBitmap probe;
    TextCanvas(probe, 10, 10);
    TRect calc = Rect(0, 0, 0, 0);
    probe.Canvas().DrawText("Middle", calc, DT_SINGLELINE | DT_CALCRECT);
    const int w = calc.Width();
    const TRect box = Rect(20, 10, 180, 60);
    int left[3];
    const unsigned aligns[3] = {DT_LEFT, DT_CENTER, DT_RIGHT};
    for (int i = 0; i < 3; ++i) {
        TBitmap bmp;
        TextCanvas(bmp, 200, 70);
        TRect r = box;
        bmp.Canvas().DrawText("Middle", r, DT_SINGLELINE | aligns[i]);
        left[i] = InkOf(bmp, clWhite).Left;
    }
    // The expected offsets follow from the box and the text width. With w = 40 and box 20..180,
    // centre moves by (200-40)/2 - 20 = 60 and right by 180 - 40 - 20 = 120.
    EXPECT_EQ(left[1] - left[0], (box.Left + box.Right - w) / 2 - box.Left);
    EXPECT_EQ(left[2] - left[0], box.Right - w - box.Left);
}

TEST(CanvasText, VerticalCentringNeedsSingleLine) {
    auto topOf = [](unsigned flags) {
        TBitmap bmp;
        TextCanvas(bmp, 100, 100);
        TRect r = Rect(0, 0, 100, 100);
        bmp.Canvas().DrawText("Vv", r, flags);
        return InkOf(bmp, clWhite).Top;
    };
    const int top = topOf(DT_SINGLELINE);
    // In a 100-pixel box with about 11-pixel text, a centred line starts well over 20 pixels lower
    // than a top-aligned one.
    EXPECT_GT(topOf(DT_SINGLELINE | DT_VCENTER), top + 20);
    EXPECT_GT(topOf(DT_SINGLELINE | DT_BOTTOM), topOf(DT_SINGLELINE | DT_VCENTER));
    // Without DT_SINGLELINE, DT_VCENTER has no effect and the text stays at the top.
    EXPECT_EQ(topOf(DT_VCENTER), top);
}

TEST(CanvasText, DoubledAmpersandShowsOne) {
    TBitmap bmp;
    TextCanvas(bmp, 10, 10);
    auto width = [&](const char* t, unsigned flags) {
        TRect r = Rect(0, 0, 0, 0);
        bmp.Canvas().DrawText(t, r, flags | DT_SINGLELINE | DT_CALCRECT);
        return r.Width();
    };
    // "&&" shows as one '&'. A single '&' before a letter marks a prefix and takes no width,
    // unless DT_NOPREFIX is set.
    EXPECT_EQ(width("R&&D", 0), width("R&D", DT_NOPREFIX));
    EXPECT_EQ(width("&Save", 0), width("Save", 0));
    EXPECT_GT(width("&Save", DT_NOPREFIX), width("Save", 0));
    EXPECT_GT(width("Save&", 0), width("Save", 0));  // a lone "&" at the end is shown
}

TEST(CanvasText, WordBreakMakesMoreLines) {
    TBitmap bmp;
    TextCanvas(bmp, 10, 10);
    const char* text = "one two three four five six";
    TRect wide = Rect(0, 0, 1000, 0);
    const int oneLine = bmp.Canvas().DrawText(text, wide, DT_CALCRECT);
    // A third of the single-line width forces at least three lines. The computed rectangle must
    // not grow wider than the given width.
    TRect narrow = Rect(0, 0, wide.Width() / 3, 0);
    const int wrapped = bmp.Canvas().DrawText(text, narrow, DT_WORDBREAK | DT_CALCRECT);
    EXPECT_GE(wrapped, 3 * oneLine);
    EXPECT_LE(narrow.Width(), wide.Width() / 3);
    TRect single = Rect(0, 0, wide.Width() / 3, 0);
    // DT_SINGLELINE overrides DT_WORDBREAK, so the height stays one line.
    EXPECT_EQ(bmp.Canvas().DrawText(text, single, DT_WORDBREAK | DT_SINGLELINE | DT_CALCRECT), oneLine);
}

TEST(CanvasText, NothingIsDrawnOutsideTheRectangle) {
    TBitmap bmp;
    TextCanvas(bmp, 120, 60);
    const TRect box = Rect(30, 20, 60, 30);
    TRect r = box;
    // The text is wider than the 30 x 10 box, and without DT_NOCLIP the drawing must be clipped to
    // it.
    bmp.Canvas().DrawText("A long line of text that does not fit", r, DT_SINGLELINE | DT_VCENTER);
    const TInk ink = InkOf(bmp, clWhite);
    ASSERT_TRUE(ink.Any());
    EXPECT_GE(ink.Left, box.Left);
    EXPECT_GE(ink.Top, box.Top);
    EXPECT_LE(ink.Right, box.Right);
    EXPECT_LE(ink.Bottom, box.Bottom);
    DumpIfFailed(bmp, "clip");
}

TEST(CanvasText, OpaqueBackgroundUsesTheBrush) {
    TBitmap bmp;
    Fill(bmp, 100, 30, clWhite);
    TCanvas& c = bmp.Canvas();
    c.Font().SetColor(clBlack);
    c.Brush().SetColor(clLime);
    // The brush is solid, because Fill set bsSolid and it was not changed, so TextOut fills the
    // text cell with lime behind the glyphs.
    c.TextOut(5, 5, "Text");
    const TSize ext = c.TextExtent("Text");
    int lime = 0, black = 0;
    for (int y = 0; y < 30; ++y)
        for (int x = 0; x < 100; ++x) {
            const TColor p = bmp.Pixel(x, y);
            const bool inside = x >= 5 && y >= 5 && x < 5 + ext.cx && y < 5 + ext.cy;
            if (!inside) { EXPECT_EQ(p, clWhite) << x << "," << y; }
            lime += p == clLime;
            black += p == clBlack;
        }
    EXPECT_GT(lime, black);
    EXPECT_GT(black, 0);
    // TextOut moves the pen position to the end of the text on the same baseline row, one text
    // extent to the right.
    EXPECT_EQ(c.PenPos(), Point(5 + ext.cx, 5));
}

}  // namespace
