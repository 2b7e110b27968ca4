// The raster canvas's built-in font: a fixed-cell bitmap font, the same on every machine, so
// text metrics can be asserted exactly.
//
// Metrics, from the font's Height (em = |Height|, 11 when Height is 0):
// - scale s = em / 10, at least 1 and at most 64;
// - every character advances 6s pixels (6s + 1 when bold); a line is 10s pixels high, the
//   baseline 8s pixels below the line's top; the average character width is 6s (+1 when bold);
// - printable ASCII (U+0021..U+007E) comes from a 5 x 7 glyph table drawn with s x s pixel
//   blocks at columns 0..5s-1 and rows s..8s-1 of the cell; a space draws nothing; every other
//   code point (control characters included) draws a hollow box over the same area;
// - bold draws every glyph pixel again one pixel to the right; italic draws upright;
// - underline: rows 8s..9s-1 under the whole advance; strike-out: rows 4s..5s-1.
// TextExtent of a string = (sum of advances, line height).
#pragma once

#include <cstdint>
#include <string_view>

#include "platform/gfx/Graphics.h"
#include "platform/gfx/TextLayout.h"
#include "platform/rtl/Types.h"

// 32-bit pixels 0x00RRGGBB, Height rows of Width words.
struct TRasterSurface {
    std::uint32_t* Bits = nullptr;
    int Width = 0;
    int Height = 0;
};

class TRasterFont final : public TTextMeasure {
public:
    explicit TRasterFont(const TFont& font);

    int Scale() const { return FScale; }
    int Advance(char32_t) const override { return FAdvance; }
    int LineHeight() const override { return 10 * FScale; }
    int AverageCharWidth() const override { return FAdvance; }
    int Ascent() const { return 8 * FScale; }
    TSize Extent(std::u32string_view text) const;

    // Draws c with its cell's top-left at (x, y) in colour pixel, inside clip (which must lie
    // within the surface). Underline and strike-out are drawn across the advance.
    void DrawChar(TRasterSurface& surface, const TRect& clip, int x, int y, char32_t c, std::uint32_t pixel) const;
    // The prefix underline of one character cell.
    void DrawUnderline(TRasterSurface& surface, const TRect& clip, int x, int y, std::uint32_t pixel) const;

private:
    void Block(TRasterSurface& surface, const TRect& clip, long long x, long long y, long long w, long long h,
               std::uint32_t pixel) const;
    int FScale;
    int FAdvance;
    bool FBold;
    bool FUnderline;
    bool FStrikeOut;
};
