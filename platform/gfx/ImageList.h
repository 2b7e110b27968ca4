// TImageList: images of one fixed size, each opaque or with a mask, drawn enabled or greyed.
#pragma once

#include <memory>
#include <vector>

#include "platform/gfx/Bitmap.h"

class TImageList : public TObject {
    VEL_CLASS(TImageList, TObject)
public:
    explicit TImageList(int width = 16, int height = 16);
    ~TImageList() override;

    int Width() const { return FWidth; }
    int Height() const { return FHeight; }
    int Count() const;

    // Adds Image.Width div Width images cut from the strip left to right, opaque (or with the
    // given mask bitmap: its black pixels are drawn); returns the index of the first, -1 if none.
    int Add(const TBitmap& image, const TBitmap* mask = nullptr);
    // The same, with every pixel equal to maskColor transparent.
    int AddMasked(const TBitmap& image, TColor maskColor);
    void Delete(int index);
    void Clear();

    // Draws image index with its top-left at (x, y): enabled, the masked image; disabled, a
    // greyed rendering of it. Out-of-range indexes draw nothing.
    void Draw(TCanvas& canvas, int x, int y, int index, bool enabled = true) const;
    // Resizes bitmap to Width x Height, fills it with its canvas brush colour and draws the image.
    void GetBitmap(int index, TBitmap& bitmap) const;

private:
    struct TImage;
    // Adds the cells of a strip; maskKind 0 opaque, 1 mask bitmap, 2 mask colour (maskPixel).
    int AddStrip(const TBitmap& image, int maskKind, const TBitmap* mask, std::uint32_t maskPixel);
    int FWidth;
    int FHeight;
    std::vector<std::unique_ptr<TImage>> FImages;
};
