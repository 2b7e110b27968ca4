/*
 * Colour helpers that share one packing: MakeRGB puts red in the low byte, SplitColor resolves
 * system colours before unpacking, InvertColor joins the two, and ReplaceBitmapColor compares
 * scan-line pixels in their own byte order.
 */
#include "draw/Colors.h"

TColor MakeRGB(std::uint8_t r, std::uint8_t g, std::uint8_t b) {
    // MakeRGB(1, 2, 3) gives 0x030201.
    return static_cast<TColor>(r + g * 256 + b * 65536);
}

void SplitColor(TColor color, std::uint8_t& r, std::uint8_t& g, std::uint8_t& b) {
    const TColor rgb = ColorToRGB(color);
    r = static_cast<std::uint8_t>(GetRValue(rgb));
    g = static_cast<std::uint8_t>(GetGValue(rgb));
    b = static_cast<std::uint8_t>(GetBValue(rgb));
}

TColor InvertColor(TColor color) {
    std::uint8_t r, g, b;
    SplitColor(color, r, g, b);
    return MakeRGB(static_cast<std::uint8_t>(255 - r), static_cast<std::uint8_t>(255 - g),
                   static_cast<std::uint8_t>(255 - b));
}

void ReplaceBitmapColor(TBitmap& bitmap, TColor oldColor, TColor newColor) {
    bitmap.SetPixelFormat(TPixelFormat::pf24bit);
    // Pixels are compared as raw values: a system colour matches no pixel. The new colour is
    // resolved to RGB like any pixel write. Storage is 0x00RRGGBB.
    if (static_cast<std::uint32_t>(oldColor) & 0xFF000000u) return;
    // Swaps red and blue into the pixel layout: TColor 0x0000FF becomes 0xFF0000.
    const auto toStorage = [](TColor c) {
        const auto v = static_cast<std::uint32_t>(c);
        return ((v & 0xFFu) << 16) | (v & 0xFF00u) | ((v >> 16) & 0xFFu);
    };
    const std::uint32_t from = toStorage(oldColor);
    const std::uint32_t to = toStorage(ColorToRGB(newColor));
    const int w = bitmap.Width();
    for (int y = 0; y < bitmap.Height(); ++y) {
        std::uint32_t* row = bitmap.ScanLine(y);
        // The top byte of a pixel is masked off, so only the colour bytes have to match.
        for (int x = 0; x < w; ++x)
            if ((row[x] & 0x00FFFFFFu) == from) row[x] = to;
    }
}
