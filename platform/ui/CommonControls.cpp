/*
 * Registers comctl32 window classes and copies a framework image list into a system image list.
 * The framework masks cannot be reached, so the constructor renders each image on black and on
 * white, compares the two renderings to derive colour and transparency, and builds a 32-bit DIB
 * and a monochrome mask from them for ImageList_Add. The handle moves between holders and is
 * destroyed by Reset; copying is deleted and a move empties its source.
 */
#include "platform/ui/CommonControls.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "platform/gfx/Bitmap.h"
#include "platform/gfx/win32/GdiObjects.h"

void InitCommonControlClasses(DWORD classes) {
    INITCOMMONCONTROLSEX icc{};
    icc.dwSize = sizeof(icc);
    icc.dwICC = classes;
    ::InitCommonControlsEx(&icc);
}

namespace {

// One image drawn onto a plain background of the given colour.
TBitmap& RenderOn(const TImageList& images, int index, std::uint32_t background, TBitmap& bitmap) {
    // The bitmap is reused across images and backgrounds. Every pixel is set to the background
    // before drawing, so nothing of the previous image remains.
    bitmap.SetSize(images.Width(), images.Height());
    for (int y = 0; y < bitmap.Height(); ++y) {
        std::uint32_t* row = bitmap.ScanLine(y);
        std::fill(row, row + bitmap.Width(), background);
    }
    images.Draw(bitmap.Canvas(), 0, 0, index);
    return bitmap;
}

// A top-down 32-bit DIB section holding the given pixels (0x00RRGGBB words).
TBitmapHandle MakeColorBitmap(int width, int height, const std::vector<std::uint32_t>& pixels) {
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(info.bmiHeader);
    info.bmiHeader.biWidth = width;
    // A negative height makes the DIB top-down, so row 0 of pixels becomes the top row.
    info.bmiHeader.biHeight = -height;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    void* bits = nullptr;
    TBitmapHandle bitmap(::CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0));
    if (!bitmap || !bits) throw EOutOfResources("Cannot create an image bitmap");
    // pixels must hold width * height words, one per pixel, row by row.
    std::memcpy(bits, pixels.data(), pixels.size() * sizeof(std::uint32_t));
    return bitmap;
}

// A monochrome mask: 1 where the image is transparent (rows padded to 16 bits).
TBitmapHandle MakeMaskBitmap(int width, int height, const std::vector<bool>& transparent) {
    // Rows are padded to whole 16-bit words: a width of 20 gives (20 + 15) / 16 * 2 = 4 bytes a
    // row, of which 20 bits are used, with the leftmost pixel in the high bit.
    const int stride = ((width + 15) / 16) * 2;
    std::vector<std::uint8_t> bits(static_cast<std::size_t>(stride) * height, 0);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            if (transparent[static_cast<std::size_t>(y) * width + x])
                bits[static_cast<std::size_t>(y) * stride + x / 8] |= static_cast<std::uint8_t>(0x80 >> (x % 8));
    TBitmapHandle mask(::CreateBitmap(width, height, 1, 1, bits.data()));
    if (!mask) throw EOutOfResources("Cannot create an image mask");
    return mask;
}

}  // namespace

// The framework list keeps its masks to itself, so each image is drawn twice, on black and on
// white: a pixel that comes out the same on both is part of the image, one that follows the
// background is transparent.
TNativeImageList::TNativeImageList(const TImageList& images) {
    const int w = images.Width(), h = images.Height();
    // Starts with room for every image and grows by 4 if more are added.
    FHandle = ::ImageList_Create(w, h, ILC_COLOR24 | ILC_MASK, images.Count(), 4);
    if (!FHandle) throw EOutOfResources("Cannot create a system image list");
    try {
        TBitmap onBlack, onWhite;
        for (int i = 0; i < images.Count(); ++i) {
            RenderOn(images, i, 0x000000, onBlack);
            RenderOn(images, i, 0xFFFFFF, onWhite);
            std::vector<std::uint32_t> pixels(static_cast<std::size_t>(w) * h);
            std::vector<bool> transparent(pixels.size());
            for (int y = 0; y < h; ++y) {
                const std::uint32_t* b = onBlack.ScanLine(y);
                const std::uint32_t* wh = onWhite.ScanLine(y);
                for (int x = 0; x < w; ++x) {
                    const std::size_t n = static_cast<std::size_t>(y) * w + x;
                    // A pixel that keeps its colour on both backgrounds is opaque: 0x336699 on
                    // black and on white stays 0x336699. A pixel that comes out 0x000000 and
                    // 0xFFFFFF shows the background and becomes transparent. A partly transparent
                    // pixel also differs between the two, so it is treated as fully transparent.
                    const bool drawn = (b[x] & 0xFFFFFF) == (wh[x] & 0xFFFFFF);
                    transparent[n] = !drawn;
                    // Transparent pixels get colour 0, so the masked area of the colour bitmap
                    // stays black.
                    pixels[n] = drawn ? (b[x] & 0xFFFFFF) : 0;
                }
            }
            TBitmapHandle color = MakeColorBitmap(w, h, pixels);
            TBitmapHandle mask = MakeMaskBitmap(w, h, transparent);
            ::ImageList_Add(FHandle, color.Get(), mask.Get());
        }
    } catch (...) {
        // Destroys the partly filled list before passing the exception on, so a failed copy leaves
        // no handle behind.
        Reset();
        throw;
    }
}

TNativeImageList& TNativeImageList::operator=(TNativeImageList&& other) noexcept {
    if (this != &other) {
        // The list already held is destroyed before the other's handle is taken. The other is left
        // empty, so only this object destroys the handle.
        Reset();
        FHandle = other.FHandle;
        other.FHandle = nullptr;
    }
    return *this;
}

void TNativeImageList::Reset() {
    if (FHandle) ::ImageList_Destroy(FHandle);
    FHandle = nullptr;
}

TNativeImageList MakeNativeImageList(const TImageList* images) {
    // A null list gives a holder whose Handle is null.
    return images ? TNativeImageList(*images) : TNativeImageList();
}
