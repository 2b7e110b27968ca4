/*
 * Checks the colour helpers. MakeRGB packs red into the low byte and blue into the high byte, and
 * SplitColor reverses it. SplitColor and InvertColor resolve system colours through ColorToRGB
 * first. ReplaceBitmapColor converts the bitmap to 24-bit and replaces only pixels that exactly
 * equal the old colour's raw value.
 */
#include <gtest/gtest.h>

#include "DrawTestSupport.h"
#include "draw/Colors.h"

namespace {

TEST(Colors, MakeRGB) {
    EXPECT_EQ(MakeRGB(0, 0, 0), 0);
    // Red lands in the lowest byte and blue in the highest: bytes 0x12, 0x34, 0x56 give 0x563412.
    EXPECT_EQ(MakeRGB(0x12, 0x34, 0x56), 0x563412);
    EXPECT_EQ(MakeRGB(255, 255, 255), 0xFFFFFF);
    EXPECT_EQ(MakeRGB(1, 0, 0), 1);
    EXPECT_EQ(MakeRGB(0, 1, 0), 256);
    EXPECT_EQ(MakeRGB(0, 0, 1), 65536);
}

TEST(Colors, SplitColorResolvesSystemColoursFirst) {
    std::uint8_t r = 0, g = 0, b = 0;
    SplitColor(0x563412, r, g, b);
    EXPECT_EQ(r, 0x12);
    EXPECT_EQ(g, 0x34);
    EXPECT_EQ(b, 0x56);
    // For each system colour, the split bytes must rebuild ColorToRGB's value, so the split acts
    // on the resolved colour. ColorText names the failing constant in hex.
    for (TColor system : {clBtnFace, clWindowText, clHighlight, clMenuText}) {
        const TColor rgb = ColorToRGB(system);
        SplitColor(system, r, g, b);
        EXPECT_EQ(MakeRGB(r, g, b), rgb) << drawtest::ColorText(system);
    }
}

TEST(Colors, InvertColor) {
    EXPECT_EQ(InvertColor(0x000000), 0xFFFFFF);
    EXPECT_EQ(InvertColor(0xFFFFFF), 0x000000);
    // Each byte is subtracted from 0xFF: 0x10 becomes 0xEF, 0x20 becomes 0xDF and 0x30 becomes
    // 0xCF.
    EXPECT_EQ(InvertColor(0x102030), 0xEFDFCF);
    EXPECT_EQ(InvertColor(clBtnFace), 0xFFFFFF - ColorToRGB(clBtnFace));
}

TEST(Colors, ReplaceBitmapColorSwitchesTo24BitAndReplacesExactMatches) {
    TBitmap bitmap;
    drawtest::MakePattern(bitmap, 9, 7);
    // The bitmap starts in 32-bit so the check below can see the switch to 24-bit.
    bitmap.SetPixelFormat(TPixelFormat::pf32bit);
    const TColor old = 0x00FF00;
    // This differs from the old colour by one in the low byte and must survive, which shows that
    // matching is exact.
    const TColor near = 0x00FF01;
    for (int i = 0; i < 7; ++i) bitmap.SetPixel(i, i, old);
    bitmap.SetPixel(8, 0, near);
    ReplaceBitmapColor(bitmap, old, 0x0000FF);
    EXPECT_EQ(bitmap.PixelFormat(), TPixelFormat::pf24bit);
    EXPECT_TRUE(drawtest::AllPixels(
        bitmap, Rect(0, 0, 9, 7),
        [&](int x, int y, TColor c) {
            // Within the 9 x 7 check, x == y only happens for x below 7, which is exactly the
            // diagonal written above.
            if (x == y) return c == 0x0000FF;
            if (x == 8 && y == 0) return c == near;
            return c == drawtest::PatternColor(x, y);
        },
        "replaced exactly where the old colour was"));
}

TEST(Colors, ReplaceBitmapColorResolvesTheNewColourAndMatchesNoSystemColour) {
    TBitmap bitmap;
    drawtest::MakeSolid(bitmap, 4, 3, ColorToRGB(clBtnFace));
    // Stored pixels are RGB values: the system colour itself equals none of them.
    ReplaceBitmapColor(bitmap, clBtnFace, clRed);
    EXPECT_TRUE(drawtest::RectIs(bitmap, Rect(0, 0, 4, 3), ColorToRGB(clBtnFace)));
    // Given the resolved value, every pixel matches; the new system colour is itself resolved
    // before it is written.
    ReplaceBitmapColor(bitmap, ColorToRGB(clBtnFace), clHighlight);
    EXPECT_TRUE(drawtest::RectIs(bitmap, Rect(0, 0, 4, 3), ColorToRGB(clHighlight)));
}

}  // namespace
