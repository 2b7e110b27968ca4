#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "DrawTestSupport.h"
#include "draw/Regions.h"

namespace {

constexpr TColor kKey = 0xFF00FF;    // transparent
constexpr TColor kOpaque = 0x336699;

// One image row per string: 'T' transparent, anything else opaque.
void MakeRows(TBitmap& image, const std::vector<std::string>& rows) {
    const int w = static_cast<int>(rows.empty() ? 0 : rows[0].size());
    drawtest::MakeSolid(image, w, static_cast<int>(rows.size()), kOpaque);
    for (int y = 0; y < image.Height(); ++y)
        for (int x = 0; x < w; ++x)
            if (rows[static_cast<std::size_t>(y)][static_cast<std::size_t>(x)] == 'T') image.SetPixel(x, y, kKey);
}

struct RowCase {
    const char* row;
    std::vector<TRect> runs;  // at top 7
};

TEST(RegionRows, RunsOfOpaquePixelsBecomeOnePixelHighRectangles) {
    const RowCase cases[] = {
        {"TTOOTO", {{2, 7, 4, 8}, {5, 7, 6, 8}}},
        {"TTTO", {{3, 7, 4, 8}}},
        {"OOOO", {{0, 7, 4, 8}}},
        {"TTTT", {}},
        {"OTOT", {{0, 7, 1, 8}, {2, 7, 3, 8}}},
        {"O", {{0, 7, 1, 8}}},
    };
    for (const RowCase& c : cases) {
        TBitmap image;
        MakeRows(image, {c.row});
        std::vector<TRect> rects;
        AddRegionRowRuns(rects, image, 0, 7, kKey);
        EXPECT_EQ(rects, c.runs) << c.row;
    }
}

TEST(RegionRows, ColoursAreComparedAsRawValues) {
    TBitmap image;
    MakeRows(image, {"TOTO"});
    std::vector<TRect> rects;
    // A system colour equals no pixel value: the whole row is opaque.
    AddRegionRowRuns(rects, image, 0, 0, clBtnFace);
    EXPECT_EQ(rects, (std::vector<TRect>{{0, 0, 4, 1}}));
    rects.clear();
    // A colour one step away from the key matches nothing either.
    AddRegionRowRuns(rects, image, 0, 0, kKey - 1);
    EXPECT_EQ(rects, (std::vector<TRect>{{0, 0, 4, 1}}));
}

// The rectangles a scan of rows [first, end) of a "TTOOTO" image gives at an offset.
std::vector<TRect> ScannedRows(int first, int end, int offset) {
    std::vector<TRect> rects;
    for (int y = first; y < end; ++y) {
        rects.push_back({2, offset + y, 4, offset + y + 1});
        rects.push_back({5, offset + y, 6, offset + y + 1});
    }
    return rects;
}

std::vector<TRect> Join(std::vector<std::vector<TRect>> parts) {
    std::vector<TRect> all;
    for (auto& p : parts) all.insert(all.end(), p.begin(), p.end());
    return all;
}

TEST(RegionBand, ScanRangeAndWholeRows) {
    TBitmap image;
    MakeRows(image, std::vector<std::string>(20, "TTOOTO"));
    const int W = 30, off = 4;
    struct Case {
        int minY, maxY;
        std::vector<TRect> expected;
    };
    const Case cases[] = {
        // -1/-1: every row scanned.
        {-1, -1, ScannedRows(0, 20, off)},
        // 3/10: rows 0-2 whole, 3-10 scanned, 11-19 whole.
        {3, 10, Join({{{0, off, W, off + 3}}, ScannedRows(3, 11, off), {{0, off + 11, W, off + 20}}})},
        // 5/5: rows 0-4 whole, 5 to the bottom scanned.
        {5, 5, Join({{{0, off, W, off + 5}}, ScannedRows(5, 20, off)})},
        // minY >= maxY scans from minY to the bottom.
        {8, 2, Join({{{0, off, W, off + 8}}, ScannedRows(8, 20, off)})},
        // -1 with a maximum: rows 0-3 scanned, the rest whole.
        {-1, 3, Join({ScannedRows(0, 4, off), {{0, off + 4, W, off + 20}}})},
        // A range reaching below the image: those rows whole, one by one.
        {17, 21, Join({{{0, off, W, off + 17}}, ScannedRows(17, 20, off), {{0, off + 20, W, off + 21}},
                       {{0, off + 21, W, off + 22}}})},
        // 1/4: row 0 whole.
        {1, 4, Join({{{0, off, W, off + 1}}, ScannedRows(1, 5, off), {{0, off + 5, W, off + 20}}})},
        // minY 0 adds no whole rows above.
        {0, 1, Join({ScannedRows(0, 2, off), {{0, off + 2, W, off + 20}}})},
        // Below -1 the scan starts at the top; there are no rows above the image.
        {-4, 1, Join({ScannedRows(0, 2, off), {{0, off + 2, W, off + 20}}})},
    };
    for (const Case& c : cases) {
        std::vector<TRect> rects;
        AddRegionBand(rects, image, off, c.minY, c.maxY, kKey, W);
        EXPECT_EQ(rects, c.expected) << "minY " << c.minY << " maxY " << c.maxY;
    }
}

TEST(WindowRegion, WithoutBandsOnlyTheMiddle) {
    TBitmap title, bottom;
    MakeRows(title, {"TO", "OO"});
    MakeRows(bottom, {"OT"});
    EXPECT_EQ(BuildWindowRegionRects(&title, &bottom, false, false, -1, -1, -1, -1, kKey, 50, 80),
              (std::vector<TRect>{{0, 0, 80, 50}}));
    EXPECT_EQ(BuildWindowRegionRects(nullptr, nullptr, true, true, -1, -1, -1, -1, kKey, 50, 80),
              (std::vector<TRect>{{0, 0, 80, 50}}));
}

TEST(WindowRegion, TitleMiddleBottomInOrder) {
    TBitmap title, bottom;
    // Rounded top corners and a notched bottom border.
    MakeRows(title, {"TTOOOOOOTT", "TOOOOOOOOT", "OOOOOOOOOO", "OOOOOOOOOO"});
    MakeRows(bottom, {"OOOOOOOOOO", "TOOOOOOOOT"});
    const auto rects = BuildWindowRegionRects(&title, &bottom, true, true, -1, 1, -1, -1, kKey, 30, 10);
    const std::vector<TRect> expected = {
        {2, 0, 8, 1}, {1, 1, 9, 2}, {0, 2, 10, 4},  // title: rows 0-1 scanned, 2-3 whole
        {0, 4, 10, 28},                             // middle
        {0, 28, 10, 29}, {1, 29, 9, 30},            // bottom band at 30 - 2
    };
    EXPECT_EQ(rects, expected);
}

TEST(WindowRegion, CoversExactlyTheOpaquePixelsOfScannedRows) {
    // A title with a ragged edge; every pixel of the window is inside the union exactly when it is
    // below the title or opaque in it.
    TBitmap title;
    std::vector<std::string> rows;
    for (int y = 0; y < 12; ++y) {
        std::string row(40, 'O');
        for (int x = 0; x < 40; ++x)
            if ((x * 7 + y * 3) % 11 < 3) row[static_cast<std::size_t>(x)] = 'T';
        rows.push_back(row);
    }
    MakeRows(title, rows);
    const auto rects = BuildWindowRegionRects(&title, nullptr, true, false, -1, -1, 0, 0, kKey, 40, 40);
    for (int y = 0; y < 40; ++y)
        for (int x = 0; x < 40; ++x) {
            int hits = 0;
            for (const TRect& r : rects) hits += x >= r.Left && x < r.Right && y >= r.Top && y < r.Bottom;
            const bool expected = y >= 12 || title.Pixel(x, y) != kKey;
            ASSERT_EQ(hits, expected ? 1 : 0) << "pixel " << x << "," << y;
        }
}

}  // namespace
