// Image lists: cutting strips, masks, enabled and greyed drawing on the bitmap's canvas,
// GetBitmap.
#include <gtest/gtest.h>

#include "platform/gfx/ImageList.h"
#include "tests/gfx/CanvasTestSupport.h"

namespace {

// A strip of n 3 x 2 images: image i has colour RGB(10 * i + 10, 20, 30), pixel (1, 0) of each
// is lime (the mask colour of the masked cases).
void Strip(TBitmap& bmp, int n) {
    // Image i occupies columns 3i to 3i + 2, so a 3-image strip is 10 pixels wide and Add has to
    // ignore the trailing column instead of counting a partial image.
    bmp.SetSize(3 * n + 1, 2);  // one spare column that is no image
    for (int i = 0; i < n; ++i)
        for (int y = 0; y < 2; ++y)
            for (int x = 0; x < 3; ++x) bmp.SetPixel(3 * i + x, y, x == 1 && y == 0 ? clLime : RGBColor(10 * i + 10, 20, 30));
}

TEST(ImageList, AddCutsTheStripAndCounts) {
    TImageList list(3, 2);
    TBitmap strip;
    Strip(strip, 3);
    // Add returns the index of the first image cut from the strip, and AddMasked goes on numbering
    // after it, so the second call starts at 3.
    EXPECT_EQ(list.Add(strip), 0);
    EXPECT_EQ(list.Count(), 3);
    EXPECT_EQ(list.AddMasked(strip, clLime), 3);
    EXPECT_EQ(list.Count(), 6);
    TBitmap narrow;
    narrow.SetSize(2, 2);
    // A bitmap narrower than one image yields -1 and adds nothing, so the count is still 6 before
    // the deletes.
    EXPECT_EQ(list.Add(narrow), -1);
    list.Delete(0);
    // Index 17 is out of range and leaves the list as it is, so only the first delete lowers the
    // count to 5.
    list.Delete(17);
    EXPECT_EQ(list.Count(), 5);
    TBitmap out;
    list.GetBitmap(0, out);  // was image 1
    // Former image 1 has red 10 * 1 + 10 = 20.
    EXPECT_EQ(out.Pixel(0, 0), RGBColor(20, 20, 30));
    list.Clear();
    EXPECT_EQ(list.Count(), 0);
}

TEST(ImageList, DrawOpaqueMaskedAndGreyed) {
    TImageList list(3, 2);
    TBitmap strip;
    Strip(strip, 2);
    list.Add(strip);
    list.AddMasked(strip, clLime);
    TBitmap mask;
    gfxtest::Fill(mask, 6, 2, clWhite);
    mask.SetPixel(0, 0, clBlack);
    mask.SetPixel(2, 1, clBlack);
    // With an explicit mask, black mask pixels are drawn and white ones let the canvas show
    // through, so image 4 keeps only (0, 0) and (2, 1), and its lime pixel gets no special
    // treatment.
    list.Add(strip, &mask);
    const TColor c1 = RGBColor(10, 20, 30);
    // Greyed: luminance of (10, 20, 30) = (2990 + 11740 + 3420) / 1000 = 18, then 18 + 237 / 3.
    const TColor grey = RGBColor(97, 97, 97);
    // Images 0 and 1 come from Add, 2 and 3 from AddMasked and 4 and 5 from the explicit mask;
    // disabled drawing keeps exactly the transparency of enabled drawing.
    struct {
        int Index;
        bool Enabled;
        TColor Expected[2][3];  // clNone: the canvas shows through
    } cases[] = {
        {0, true, {{c1, clLime, c1}, {c1, c1, c1}}},
        {2, true, {{c1, clNone, c1}, {c1, c1, c1}}},
        {2, false, {{grey, clNone, grey}, {grey, grey, grey}}},
        {4, true, {{c1, clNone, clNone}, {clNone, clNone, c1}}},
        {4, false, {{grey, clNone, clNone}, {clNone, clNone, grey}}},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(testing::Message() << "image " << k.Index << (k.Enabled ? " enabled" : " disabled"));
        TBitmap dst;
        gfxtest::Fill(dst, 7, 5, clRed);
        list.Draw(dst.Canvas(), 2, 1, k.Index, k.Enabled);
        for (int y = 0; y < 5; ++y)
            for (int x = 0; x < 7; ++x) {
                // Drawn at (2, 1), the 3 x 2 image covers x 2..4 and y 1..2, and every pixel
                // outside it must stay red.
                const bool in = x >= 2 && x < 5 && y >= 1 && y < 3;
                const TColor want = in ? k.Expected[y - 1][x - 2] : clNone;
                EXPECT_EQ(dst.Pixel(x, y), want == clNone ? clRed : want) << x << "," << y;
            }
        gfxtest::DumpIfFailed(dst, "imagelist");
    }
}

TEST(ImageList, DrawClipsAndIgnoresBadIndexes) {
    TImageList list(3, 2);
    TBitmap strip;
    Strip(strip, 1);
    list.Add(strip);
    TBitmap dst;
    gfxtest::Fill(dst, 4, 3, clRed);
    // At (2, 2) on a 4 x 3 canvas only the first row and two columns of the image fit, and the
    // unmasked lime pixel lands at (3, 2).
    list.Draw(dst.Canvas(), 2, 2, 0);
    // At (-2, -1) image pixel (x, y) lands on (x - 2, y - 1), so only image column 2 of row 1
    // reaches the canvas, at (0, 0).
    list.Draw(dst.Canvas(), -2, -1, 0);
    // Index 1 equals the count and -1 is negative; neither draws anything, which is why (1, 0) and
    // (2, 0) stay red.
    list.Draw(dst.Canvas(), 0, 0, 1);
    list.Draw(dst.Canvas(), 0, 0, -1);
    EXPECT_EQ(dst.Pixel(2, 2), RGBColor(10, 20, 30));
    EXPECT_EQ(dst.Pixel(3, 2), clLime);
    EXPECT_EQ(dst.Pixel(0, 0), RGBColor(10, 20, 30));
    EXPECT_EQ(dst.Pixel(1, 0), clRed);
    EXPECT_EQ(dst.Pixel(2, 0), clRed);
}

TEST(ImageList, GetBitmapUsesTheBrushColour) {
    TImageList list(3, 2);
    TBitmap strip;
    Strip(strip, 1);
    list.AddMasked(strip, clLime);
    TBitmap out;
    out.SetSize(9, 9);
    out.Canvas().Brush().SetColor(clBlue);
    // GetBitmap resizes the 9 x 9 target to the image size and fills the masked pixel with the
    // target canvas's brush colour.
    list.GetBitmap(0, out);
    EXPECT_EQ(out.Width(), 3);
    EXPECT_EQ(out.Height(), 2);
    EXPECT_EQ(out.Pixel(1, 0), clBlue);
    EXPECT_EQ(out.Pixel(0, 0), RGBColor(10, 20, 30));
    TBitmap plain;
    list.GetBitmap(0, plain);
    // With a fresh bitmap's brush the masked pixel comes out white.
    EXPECT_EQ(plain.Pixel(1, 0), clWhite);
}

}  // namespace
