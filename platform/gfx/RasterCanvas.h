// TRasterCanvas: the portable canvas of a bitmap. Draws straight into the bitmap's 32-bit
// pixels (0x00RRGGBB), with every colour resolved by ColorToRGB, and clips every operation to
// the bitmap. Its pixel rules are those of GDI (checked against it):
// - FillRect, FrameRect: the brush colour; empty (or inverted) rectangles draw nothing;
// - lines: one pixel per step of the longer axis from the start point, the end point left out;
//   the other coordinate is the exact one rounded to nearest, halves to the smaller value;
//   dashed and dotted pens use the patterns 18/6 and 3/3, gaps in the brush colour unless the
//   brush is clear; pens wider than one pixel are drawn as a square of the pen's width moved
//   along the line, end point included;
// - Rectangle (normalised): the closed outline through the corners (Left, Top) and
//   (Right - 1, Bottom - 1) drawn as lines, the inside (Left + 1, Top + 1, Right - 1, Bottom - 1)
//   filled with the brush; with a clear pen only (Left, Top, Right - 1, Bottom - 1) is filled;
// - Polygon: the inside filled by the alternate (even-odd) rule — on each row y, the pixels x
//   with a <= x < b for each pair (a, b) of the edge crossings, an edge covering the rows from
//   its upper end to just above its lower end — then the outline drawn as lines along every edge
//   including the closing one;
// - CopyRect/StretchDraw: nearest neighbour (pixel centres mapped) or, in smHalftone, the
//   area average of the covered source pixels; negative extents mirror; parts that map
//   outside the source are left alone;
// - DrawFocusRect: inverts every other pixel of the rectangle's border, the pixels whose
//   x + y has the parity of (Right - 1) + Top;
// - text in the built-in TRasterFont, laid out by LayoutText.
// Coordinates beyond +/-2^28 are clamped there, which only matters for hostile input.
#pragma once

#include "platform/gfx/Bitmap.h"
#include "platform/gfx/RasterFont.h"

class TRasterCanvas : public TBitmapCanvas {
public:
    explicit TRasterCanvas(TBitmap& bitmap);

    void FillRect(const TRect& rect) override;
    void FrameRect(const TRect& rect) override;
    void Rectangle(const TRect& rect) override;
    void LineTo(int x, int y) override;
    void Polygon(const TPoint* points, int count) override;
    void CopyRect(const TRect& dest, TCanvas& source, const TRect& sourceRect) override;
    void Draw(int x, int y, const TBitmap& bitmap) override;
    void StretchDraw(const TRect& dest, const TBitmap& bitmap) override;
    void DrawFocusRect(const TRect& rect) override;

    TSize TextExtent(std::string_view text) override;
    TSize TextExtentW(std::wstring_view text) override;
    void TextOut(int x, int y, std::string_view text) override;
    void TextOutW(int x, int y, std::wstring_view text) override;
    int DrawText(std::string_view text, TRect& rect, unsigned flags) override;
    int DrawTextW(std::wstring_view text, TRect& rect, unsigned flags) override;

    TColor Pixel(int x, int y) override;
    void SetPixel(int x, int y, TColor color) override;

    TBitmap& Bitmap() const { return FBitmap; }

private:
    TRasterSurface Surface() const;
    void FillPixels(TRasterSurface& s, long long left, long long top, long long right, long long bottom,
                    std::uint32_t pixel);
    // A pen line from (x0, y0) to (x1, y1); the end point only for wide pens.
    void PenLine(TRasterSurface& s, int x0, int y0, int x1, int y1);
    void PaintText(const std::u32string& text, int x, int y);
    int PaintDrawText(const std::u32string& text, TRect& rect, unsigned flags);
    // Copies src (in pixels of a surface of the given size) into dest, mirrored by negative
    // extents; transparentPixel >= 0 leaves source pixels of that value out; valid, when given,
    // flags the source pixels that exist (one byte per pixel).
    void Blit(const TRect& dest, const std::uint32_t* srcBits, int srcWidth, int srcHeight, const TRect& src,
              bool halftone, long long transparentPixel, const std::uint8_t* valid);
};
