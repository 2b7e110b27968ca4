// TBitmap: a picture the bitmap owns, with its size, pixel format, transparency settings and a
// canvas to draw on it. Pixels are held as 32-bit words 0x00RRGGBB, top row first — the memory
// layout of a top-down 32-bit DIB — in a storage chosen by the platform: plain memory, or on
// Windows a DIB section that GDI draws into directly.
#pragma once

#include <cstdint>
#include <memory>

#include "platform/gfx/Canvas.h"
#include "platform/gfx/Color.h"
#include "platform/rtl/Object.h"

class TStream;
class TBitmap;

enum class TPixelFormat { pfDevice, pf1bit, pf4bit, pf8bit, pf15bit, pf16bit, pf24bit, pf32bit, pfCustom };
enum class TTransparentMode { tmAuto, tmFixed };

// Where a bitmap's pixels live.
class TBitmapStorage {
public:
    virtual ~TBitmapStorage() = default;
    int Width() const { return FWidth; }
    int Height() const { return FHeight; }
    // Height rows of Width words, 0x00RRGGBB, top row first; null when the size is 0.
    std::uint32_t* Bits() const { return FBits; }
    // Makes drawing the system may still have pending visible in Bits (GdiFlush on Windows).
    virtual void Sync() {}

protected:
    int FWidth = 0;
    int FHeight = 0;
    std::uint32_t* FBits = nullptr;
};

// The platform's storage of width x height pixels, every pixel white.
std::unique_ptr<TBitmapStorage> CreateBitmapStorage(int width, int height);

// The canvas of a bitmap. The bitmap tells it when its storage is about to be replaced and when
// the new one is in place (resizing, loading, assigning), so a backend that binds the storage
// (a memory DC) can let go of the old one and take the new one.
class TBitmapCanvas : public TCanvas {
public:
    explicit TBitmapCanvas(TBitmap& bitmap) : FBitmap(bitmap) {}
    virtual void StorageChanging() {}
    virtual void StorageChanged() {}

protected:
    TBitmap& FBitmap;
};

// The platform's canvas for a bitmap: the raster canvas, or on Windows the GDI canvas.
std::unique_ptr<TBitmapCanvas> CreateBitmapCanvas(TBitmap& bitmap);

class TBitmap : public TObject {
    VEL_CLASS(TBitmap, TObject)
public:
    TBitmap();
    ~TBitmap() override;
    TBitmap(const TBitmap&) = delete;
    TBitmap& operator=(const TBitmap&) = delete;

    // Loads a complete BMP file (file header, then the device-independent bitmap) from the
    // stream's current position. Raises EInvalidGraphic on anything that is not a valid BMP;
    // the bitmap is unchanged then. Transparency settings are kept.
    void LoadFromStream(TStream& stream);

    // Deep copy of pixels, size, pixel format and transparency settings.
    void Assign(const TBitmap& source);

    int Width() const { return FStorage->Width(); }
    int Height() const { return FStorage->Height(); }
    bool Empty() const { return Width() == 0 || Height() == 0; }
    // Resizes, keeping the top-left content, the pixel format and the transparency settings; new
    // pixels take the canvas brush colour (white unless it was changed).
    void SetSize(int width, int height);
    void SetWidth(int width) { SetSize(width, Height()); }
    void SetHeight(int height) { SetSize(Width(), height); }

    // The depth the picture came with. Storage is always 32-bit, so switching to pf24bit keeps
    // every pixel exact.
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

    // The bitmap's canvas, created on first use, valid while the bitmap lives.
    TCanvas& Canvas();

    // Raw access: Height() rows of Width() words, 0x00RRGGBB, top row first. Reading syncs with
    // drawing the system may have pending.
    const std::uint32_t* ScanLine(int y) const;
    std::uint32_t* ScanLine(int y);
    TBitmapStorage& Storage() const { return *FStorage; }

private:
    // Puts new storage in place of the old, telling the canvas.
    void ReplaceStorage(std::unique_ptr<TBitmapStorage> storage);

    std::unique_ptr<TBitmapStorage> FStorage;
    std::unique_ptr<TBitmapCanvas> FCanvas;
    TPixelFormat FPixelFormat = TPixelFormat::pfDevice;
    bool FTransparent = false;
    TTransparentMode FTransparentMode = TTransparentMode::tmAuto;
    TColor FTransparentColor = clNone;
};
