/*
 * Implements TBitmap on top of a platform storage object and a canvas created on first use. Each
 * operation that changes the size or the whole content builds a fresh storage, fills it, and swaps
 * it in through ReplaceStorage, so the canvas can let go of the old storage and bind the new one.
 * Single-pixel access goes through ScanLine, which syncs pending system drawing first. It converts
 * between the stored 0x00RRGGBB layout and TColor's 0x00BBGGRR.
 */
#include "platform/gfx/Bitmap.h"

#include <algorithm>
#include <cstring>
#include <utility>

#include "platform/gfx/BmpCodec.h"

namespace {

// Stored pixels are 0x00RRGGBB; TColor is 0x00BBGGRR.
std::uint32_t ToPixel(TColor color) {
    const auto c = static_cast<std::uint32_t>(color);
    // Swaps the low and high bytes and keeps the middle one. For example TColor 0x00112233 becomes
    // pixel 0x00332211. ToColor applies the same swap, so each function undoes the other.
    return ((c & 0xFF) << 16) | (c & 0xFF00) | ((c >> 16) & 0xFF);
}
TColor ToColor(std::uint32_t pixel) {
    return static_cast<TColor>(((pixel & 0xFF) << 16) | (pixel & 0xFF00) | ((pixel >> 16) & 0xFF));
}

// The two storages may have different widths, so each row offset uses that storage's own Width.
// The caller must pass a width and height that fit inside both.
void CopyPixels(const TBitmapStorage& from, TBitmapStorage& to, int width, int height) {
    for (int y = 0; y < height; ++y)
        std::memcpy(to.Bits() + static_cast<std::size_t>(y) * to.Width(),
                    from.Bits() + static_cast<std::size_t>(y) * from.Width(),
                    static_cast<std::size_t>(width) * sizeof(std::uint32_t));
}

}  // namespace

TBitmap::TBitmap() : FStorage(CreateBitmapStorage(0, 0)) {}

// The canvas refers to this bitmap, so it goes first.
TBitmap::~TBitmap() { FCanvas.reset(); }

void TBitmap::ReplaceStorage(std::unique_ptr<TBitmapStorage> storage) {
    if (FCanvas) FCanvas->StorageChanging();
    FStorage = std::move(storage);
    if (FCanvas) FCanvas->StorageChanged();
}

void TBitmap::LoadFromStream(TStream& stream) {
    // Decode completely first, so a failure leaves this bitmap as it was.
    TBmpImage image = ReadBmp(stream);
    auto storage = CreateBitmapStorage(image.Width, image.Height);
    if (storage->Bits())
        std::memcpy(storage->Bits(), image.Pixels.data(), image.Pixels.size() * sizeof(std::uint32_t));
    ReplaceStorage(std::move(storage));
    FPixelFormat = image.Format;
}

void TBitmap::Assign(const TBitmap& source) {
    if (&source == this) return;
    // Syncing first makes sure drawing still pending on the source appears in the copied pixels.
    source.FStorage->Sync();
    auto storage = CreateBitmapStorage(source.Width(), source.Height());
    if (storage->Bits()) CopyPixels(*source.FStorage, *storage, source.Width(), source.Height());
    ReplaceStorage(std::move(storage));
    FPixelFormat = source.FPixelFormat;
    FTransparent = source.FTransparent;
    FTransparentMode = source.FTransparentMode;
    FTransparentColor = source.FTransparentColor;
}

void TBitmap::SetSize(int width, int height) {
    width = std::max(width, 0);
    height = std::max(height, 0);
    // Negative sizes clamp to 0. Because of this early return, SetSize(-5, 0) on an empty bitmap
    // changes nothing and allocates nothing.
    if (width == Width() && height == Height()) return;
    FStorage->Sync();
    auto storage = CreateBitmapStorage(width, height);
    if (storage->Bits()) {
        const int keepW = std::min(width, Width());
        const int keepH = std::min(height, Height());
        if (keepW > 0 && keepH > 0) CopyPixels(*FStorage, *storage, keepW, keepH);
        // New storage comes white; the uncovered part takes the canvas's brush colour instead.
        const std::uint32_t fill = FCanvas ? ToPixel(ColorToRGB(FCanvas->Brush().Color())) : 0x00FFFFFFu;
        // The fill is skipped for white, because fresh storage is already white.
        if (fill != 0x00FFFFFFu) {
            for (int y = 0; y < height; ++y) {
                std::uint32_t* row = storage->Bits() + static_cast<std::size_t>(y) * width;
                // Rows that carry old content are filled only to the right of it. Growing 3x2 to
                // 5x4 fills x 3..4 in rows 0..1, and all of rows 2..3.
                const int from = y < keepH ? keepW : 0;
                std::fill(row + from, row + width, fill);
            }
        }
    }
    ReplaceStorage(std::move(storage));
}

TColor TBitmap::Pixel(int x, int y) const {
    // -1 is the out-of-range sentinel. No stored 0x00BBGGRR colour can equal it.
    if (x < 0 || y < 0 || x >= Width() || y >= Height()) return -1;
    return ToColor(ScanLine(y)[x]);
}

void TBitmap::SetPixel(int x, int y, TColor color) {
    if (x < 0 || y < 0 || x >= Width() || y >= Height()) return;
    ScanLine(y)[x] = ToPixel(ColorToRGB(color));
}

TColor TBitmap::TransparentColor() const {
    if (FTransparentMode == TTransparentMode::tmFixed) return FTransparentColor;
    // Rows are stored top first, so the bottom-left pixel is the first word of row Height()-1.
    return Empty() ? clNone : Pixel(0, Height() - 1);
}

void TBitmap::SetTransparentColor(TColor color) {
    FTransparentColor = color;
    FTransparentMode = TTransparentMode::tmFixed;
}

TCanvas& TBitmap::Canvas() {
    // The canvas is created lazily. It holds a reference to this bitmap and is destroyed first in
    // the destructor.
    if (!FCanvas) FCanvas = CreateBitmapCanvas(*this);
    return *FCanvas;
}

const std::uint32_t* TBitmap::ScanLine(int y) const {
    FStorage->Sync();
    return FStorage->Bits() + static_cast<std::size_t>(y) * static_cast<std::size_t>(Width());
}

std::uint32_t* TBitmap::ScanLine(int y) {
    FStorage->Sync();
    return FStorage->Bits() + static_cast<std::size_t>(y) * static_cast<std::size_t>(Width());
}
