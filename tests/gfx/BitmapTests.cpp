// TBitmap's own behaviour: size, pixel access and byte order, transparency settings.
#include <gtest/gtest.h>

#include <algorithm>

#include "platform/gfx/Bitmap.h"

namespace {

// Each position gets a different colour, so a pixel that moves or is lost shows up. For example,
// (1, 2) gives RGB(43, 107, 8): 1*40+3, 2*50+7 and (1+1)*(2+2).
TColor Formula(int x, int y) { return RGBColor(x * 40 + 3, y * 50 + 7, (x + 1) * (y + 2)); }

void MakeFilled(TBitmap& bmp, int w, int h) {
    // The size is set before any pixel is written, because writes outside the current size are
    // dropped (see AccessOutsideIsIgnored).
    bmp.SetSize(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) bmp.SetPixel(x, y, Formula(x, y));
}

TEST(Bitmap, StartsEmpty) {
    TBitmap bmp;
    EXPECT_TRUE(bmp.Empty());
    EXPECT_EQ(bmp.Width(), 0);
    EXPECT_EQ(bmp.Height(), 0);
    // An empty bitmap answers -1 for (0, 0), the same value an out-of-range read gives.
    EXPECT_EQ(bmp.Pixel(0, 0), -1);
    EXPECT_EQ(bmp.TransparentMode(), TTransparentMode::tmAuto);
    EXPECT_EQ(bmp.TransparentColor(), clNone);
}

TEST(Bitmap, PixelsAreStoredAsRgbWordsAndReadAsColors) {
    TBitmap bmp;
    bmp.SetSize(3, 2);
    bmp.SetPixel(1, 1, RGBColor(0x12, 0x34, 0x56));
    // Scan-line words hold red in bits 16–23, green in 8–15 and blue in 0–7, and Pixel converts
    // such a word back to a colour. The write through ScanLine on the next lines shows this works
    // in both directions.
    EXPECT_EQ(bmp.ScanLine(1)[1], 0x00123456u);
    EXPECT_EQ(bmp.Pixel(1, 1), RGBColor(0x12, 0x34, 0x56));
    bmp.ScanLine(0)[2] = 0x00ABCDEF;
    EXPECT_EQ(bmp.Pixel(2, 0), RGBColor(0xAB, 0xCD, 0xEF));
}

TEST(Bitmap, AccessOutsideIsIgnored) {
    TBitmap bmp;
    MakeFilled(bmp, 4, 3);
    TBitmap before;
    before.Assign(bmp);
    // Each edge is probed just past its last index: column 4 and row 3 on a 4 x 3 bitmap, plus -1.
    // One far pair checks that large values neither wrap nor overflow into a valid index.
    const struct { int x, y; } outside[] = {{-1, 0}, {0, -1}, {4, 0}, {0, 3}, {4, 3}, {-100000, 100000}};
    for (const auto& p : outside) {
        SCOPED_TRACE(testing::Message() << "(" << p.x << ", " << p.y << ")");
        EXPECT_EQ(bmp.Pixel(p.x, p.y), -1);
        // Writes outside the bitmap must be dropped silently. The loop below compares every pixel
        // with the copy taken before the writes.
        bmp.SetPixel(p.x, p.y, clBlack);
    }
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 4; ++x) EXPECT_EQ(bmp.Pixel(x, y), before.Pixel(x, y));
}

TEST(Bitmap, SetSizeKeepsTopLeftAndFillsWhite) {
    // The sizes grow, shrink, grow one side while shrinking the other, stay the same, or reach
    // zero. A negative side is expected to act as zero, which is why w and h are clamped on the
    // line below.
    const struct { int w, h; } sizes[] = {{6, 2}, {2, 5}, {4, 3}, {7, 7}, {1, 1}, {0, 3}, {3, 0}, {-2, 4}};
    for (const auto& s : sizes) {
        SCOPED_TRACE(testing::Message() << s.w << " x " << s.h);
        TBitmap bmp;
        MakeFilled(bmp, 4, 3);
        // Format and transparency are set before the resize so the checks after it show that
        // SetSize leaves them alone.
        bmp.SetPixelFormat(TPixelFormat::pf24bit);
        bmp.SetTransparent(true);
        bmp.SetTransparentColor(RGBColor(1, 2, 3));
        bmp.SetSize(s.w, s.h);
        const int w = std::max(s.w, 0), h = std::max(s.h, 0);
        EXPECT_EQ(bmp.Width(), w);
        EXPECT_EQ(bmp.Height(), h);
        EXPECT_EQ(bmp.Empty(), w == 0 || h == 0);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                EXPECT_EQ(bmp.Pixel(x, y), x < 4 && y < 3 ? Formula(x, y) : clWhite) << x << "," << y;
        EXPECT_EQ(bmp.PixelFormat(), TPixelFormat::pf24bit);
        EXPECT_TRUE(bmp.Transparent());
        EXPECT_EQ(bmp.TransparentColor(), RGBColor(1, 2, 3));
    }
}

TEST(Bitmap, AutoTransparentColorIsBottomLeftPixel) {
    TBitmap bmp;
    MakeFilled(bmp, 4, 3);
    // In auto mode the transparent colour is the bottom-left pixel, (0, Height-1): here Formula(0,
    // 2) = RGB(3, 107, 4). It is read on each call, so changing that pixel changes the answer. A
    // height of 0 leaves no such pixel, and the answer is clNone.
    EXPECT_EQ(bmp.TransparentColor(), Formula(0, 2));
    bmp.SetPixel(0, 2, RGBColor(9, 8, 7));
    EXPECT_EQ(bmp.TransparentColor(), RGBColor(9, 8, 7));
    bmp.SetSize(4, 0);
    EXPECT_EQ(bmp.TransparentColor(), clNone);
}

TEST(Bitmap, SettingTransparentColorSwitchesToFixed) {
    TBitmap bmp;
    MakeFilled(bmp, 4, 3);
    // Setting a colour switches the mode to fixed. Going back to auto reads the bottom-left pixel
    // again, but the fixed colour is kept and returns when the mode is set to fixed once more.
    bmp.SetTransparentColor(RGBColor(200, 100, 50));
    EXPECT_EQ(bmp.TransparentMode(), TTransparentMode::tmFixed);
    EXPECT_EQ(bmp.TransparentColor(), RGBColor(200, 100, 50));
    bmp.SetTransparentMode(TTransparentMode::tmAuto);
    EXPECT_EQ(bmp.TransparentColor(), Formula(0, 2));
    bmp.SetTransparentMode(TTransparentMode::tmFixed);
    EXPECT_EQ(bmp.TransparentColor(), RGBColor(200, 100, 50));
}

TEST(Bitmap, NewPixelsTakeTheCanvasBrushColour) {
    TBitmap bmp;
    MakeFilled(bmp, 3, 2);
    // Pixels added by growth take the brush colour, resolved to RGB because clBtnFace is a system
    // colour. With the default brush they are white, as SetSizeKeepsTopLeftAndFillsWhite expects.
    bmp.Canvas().Brush().SetColor(clBtnFace);
    bmp.SetSize(5, 4);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 5; ++x)
            EXPECT_EQ(bmp.Pixel(x, y), x < 3 && y < 2 ? Formula(x, y) : ColorToRGB(clBtnFace)) << x << "," << y;
    // The canvas follows the new storage.
    bmp.Canvas().SetPixel(4, 3, clBlack);
    EXPECT_EQ(bmp.Pixel(4, 3), clBlack);
    // A red brush over the whole new 5 x 4 area reaches the added bottom-right corner, so FillRect
    // clips to the new size.
    bmp.Canvas().Brush().SetColor(clRed);
    bmp.Canvas().FillRect(Rect(0, 0, 5, 4));
    EXPECT_EQ(bmp.Pixel(0, 0), clRed);
    EXPECT_EQ(bmp.Pixel(4, 3), clRed);
}

TEST(Bitmap, AssignCopiesEverythingDeeply) {
    TBitmap src;
    MakeFilled(src, 4, 3);
    src.SetPixelFormat(TPixelFormat::pf8bit);
    src.SetTransparent(true);
    src.SetTransparentColor(RGBColor(4, 5, 6));
    // Auto mode is restored while the fixed colour RGB(4, 5, 6) stays remembered. Assign must copy
    // that hidden colour too, which the switch back to fixed below checks.
    src.SetTransparentMode(TTransparentMode::tmAuto);
    TBitmap dst;
    dst.Canvas();  // a canvas already bound to the old storage
    dst.Assign(src);
    EXPECT_EQ(dst.Width(), 4);
    EXPECT_EQ(dst.Height(), 3);
    EXPECT_EQ(dst.PixelFormat(), TPixelFormat::pf8bit);
    EXPECT_TRUE(dst.Transparent());
    EXPECT_EQ(dst.TransparentMode(), TTransparentMode::tmAuto);
    dst.SetTransparentMode(TTransparentMode::tmFixed);
    EXPECT_EQ(dst.TransparentColor(), RGBColor(4, 5, 6));
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 4; ++x) EXPECT_EQ(dst.Pixel(x, y), Formula(x, y));
    // Writing through the destination's canvas must leave the source unchanged, which proves the
    // pixels were copied and not shared.
    dst.Canvas().SetPixel(0, 0, clBlack);
    EXPECT_EQ(src.Pixel(0, 0), Formula(0, 0));
    EXPECT_EQ(dst.Pixel(0, 0), clBlack);
    TBitmap empty;
    // Assigning an empty bitmap makes the destination empty as well.
    dst.Assign(empty);
    EXPECT_TRUE(dst.Empty());
}

}  // namespace
