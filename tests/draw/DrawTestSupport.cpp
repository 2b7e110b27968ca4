/*
 * Builds test bitmaps by direct pixel writes and turns region checks into gtest assertion results.
 * MakeSolid and MakePattern set a 24-bit format and a size, then write every pixel. AllPixels
 * clips the rectangle to the bitmap and tests a predicate on each pixel. RectIs, RectIsOneOf and
 * OutsideIs are predicates layered on AllPixels. A failure message counts every bad pixel but
 * lists at most the first six, in row-major order.
 */
#include "DrawTestSupport.h"

#include <algorithm>
#include <cstdio>
#include <sstream>

namespace drawtest {

void MakeSolid(TBitmap& bitmap, int w, int h, TColor color) {
    bitmap.SetPixelFormat(TPixelFormat::pf24bit);
    bitmap.SetSize(w, h);
    Paint(bitmap, Rect(0, 0, w, h), color);
}

TColor PatternColor(int x, int y) {
    // Red grows by 7 per column, green by 5 per row, and blue cycles through 0x80 to 0xBF. For
    // example, (2, 3) gives red 24, green 35 and blue 0x85. Red differs per column up to x 35, and
    // green per row up to y 47.
    return RGBColor(10 + x * 7, 20 + y * 5, 0x80 + ((x + y) & 0x3F));
}

void MakePattern(TBitmap& bitmap, int w, int h) {
    bitmap.SetPixelFormat(TPixelFormat::pf24bit);
    bitmap.SetSize(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) bitmap.SetPixel(x, y, PatternColor(x, y));
}

void Paint(TBitmap& bitmap, const TRect& rect, TColor color) {
    // Rows and columns are clamped to both the rectangle and the bitmap, so an empty, inverted or
    // off-bitmap rectangle paints nothing.
    for (int y = std::max(0, rect.Top); y < std::min(bitmap.Height(), rect.Bottom); ++y)
        for (int x = std::max(0, rect.Left); x < std::min(bitmap.Width(), rect.Right); ++x) bitmap.SetPixel(x, y, color);
}

std::string ColorText(TColor c) {
    char text[16];
    // Sixteen bytes hold "0x", up to eight hex digits and the terminator. %06X pads to six digits,
    // so 0x00FF00 prints as "0x00FF00".
    std::snprintf(text, sizeof(text), "0x%06X", static_cast<unsigned>(c));
    return text;
}

::testing::AssertionResult AllPixels(const TBitmap& bitmap, const TRect& rect,
                                     const std::function<bool(int, int, TColor)>& ok, const std::string& what) {
    // bad counts every failing pixel, while out only records the first six.
    int bad = 0;
    std::ostringstream out;
    for (int y = std::max(0, rect.Top); y < std::min(bitmap.Height(), rect.Bottom); ++y)
        for (int x = std::max(0, rect.Left); x < std::min(bitmap.Width(), rect.Right); ++x) {
            const TColor c = bitmap.Pixel(x, y);
            if (ok(x, y, c)) continue;
            if (bad < 6) out << " (" << x << "," << y << ")=" << ColorText(c);
            ++bad;
        }
    // A rectangle that clips to nothing passes, because no pixel is tested.
    if (bad == 0) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << bad << " pixel(s) of (" << rect.Left << "," << rect.Top << ","
                                         << rect.Right << "," << rect.Bottom << ") are not " << what << ":"
                                         << out.str();
}

::testing::AssertionResult RectIs(const TBitmap& bitmap, const TRect& rect, TColor color) {
    // The colour's hex text becomes the "what" of the failure message.
    return AllPixels(bitmap, rect, [color](int, int, TColor c) { return c == color; }, ColorText(color));
}

::testing::AssertionResult RectIsOneOf(const TBitmap& bitmap, const TRect& rect, const std::vector<TColor>& colors) {
    // This builds text such as "one of 0x0000FF 0x00FF00" for the failure message.
    std::string what = "one of";
    for (TColor c : colors) what += " " + ColorText(c);
    return AllPixels(
        bitmap, rect, [&](int, int, TColor c) { return std::find(colors.begin(), colors.end(), c) != colors.end(); },
        what);
}

::testing::AssertionResult OutsideIs(const TBitmap& bitmap, const TRect& rect, TColor color) {
    // The whole bitmap is scanned. Pixels inside the half-open rectangle pass whatever their
    // colour, and every other pixel must equal color.
    return AllPixels(
        bitmap, Rect(0, 0, bitmap.Width(), bitmap.Height()),
        [&](int x, int y, TColor c) {
            const bool inside = x >= rect.Left && x < rect.Right && y >= rect.Top && y < rect.Bottom;
            return inside || c == color;
        },
        ColorText(color) + " outside the drawn rectangle");
}

}  // namespace drawtest
