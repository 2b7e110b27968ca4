// TBitmap: a picture the bitmap owns, with its size, pixel format and transparency settings.
// Pixels are held as 32-bit words 0x00RRGGBB, top row first (the memory layout of a top-down
// 32-bit DIB), so a later GDI binding can use them in place.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/gfx/Color.h"
#include "platform/rtl/Object.h"

class TStream;

enum class TPixelFormat { pfDevice, pf1bit, pf4bit, pf8bit, pf15bit, pf16bit, pf24bit, pf32bit, pfCustom };
enum class TTransparentMode { tmAuto, tmFixed };

class TBitmap : public TObject {
public:
    TBitmap() = default;

    // Loads a complete BMP file (file header, then the device-independent bitmap) from the
    // stream's current position. Raises EInvalidGraphic on anything that is not a valid BMP;
    // the bitmap is unchanged then.
    void LoadFromStream(TStream& stream);

    int Width() const { return FWidth; }
    int Height() const { return FHeight; }
    bool Empty() const { return FWidth == 0 || FHeight == 0; }
    // Resizes, keeping the top-left content; new pixels are white.
    void SetSize(int width, int height);

    TPixelFormat PixelFormat() const { return FPixelFormat; }
    void SetPixelFormat(TPixelFormat format) { FPixelFormat = format; }

    // Pixel at (x, y) as 0x00BBGGRR; reading outside the bitmap gives -1, writing there is ignored.
    TColor Pixel(int x, int y) const;
    void SetPixel(int x, int y, TColor color);

    bool Transparent() const { return FTransparent; }
    void SetTransparent(bool value) { FTransparent = value; }
    TTransparentMode TransparentMode() const { return FTransparentMode; }
    void SetTransparentMode(TTransparentMode mode) { FTransparentMode = mode; }
    // tmFixed: the colour set; tmAuto: the colour of the bottom-left pixel (clNone when empty).
    TColor TransparentColor() const;
    // Setting the colour switches the mode to tmFixed.
    void SetTransparentColor(TColor color);

    // Raw access: Height() rows of Width() words each, 0x00RRGGBB, top row first.
    const std::uint32_t* ScanLine(int y) const { return FPixels.data() + static_cast<std::size_t>(y) * FWidth; }
    std::uint32_t* ScanLine(int y) { return FPixels.data() + static_cast<std::size_t>(y) * FWidth; }

private:
    int FWidth = 0;
    int FHeight = 0;
    TPixelFormat FPixelFormat = TPixelFormat::pfDevice;
    std::vector<std::uint32_t> FPixels;
    bool FTransparent = false;
    TTransparentMode FTransparentMode = TTransparentMode::tmAuto;
    TColor FTransparentColor = clNone;
};
