#include "platform/gfx/Bitmap.h"

#include <algorithm>
#include <utility>

#include "platform/gfx/BmpCodec.h"

namespace {

// Stored pixels are 0x00RRGGBB; TColor is 0x00BBGGRR.
std::uint32_t ToPixel(TColor color) {
    const auto c = static_cast<std::uint32_t>(color);
    return ((c & 0xFF) << 16) | (c & 0xFF00) | ((c >> 16) & 0xFF);
}
TColor ToColor(std::uint32_t pixel) {
    return static_cast<TColor>(((pixel & 0xFF) << 16) | (pixel & 0xFF00) | ((pixel >> 16) & 0xFF));
}

}  // namespace

void TBitmap::LoadFromStream(TStream& stream) {
    // Decode completely first, so a failure leaves this bitmap as it was.
    TBmpImage image = ReadBmp(stream);
    FWidth = image.Width;
    FHeight = image.Height;
    FPixelFormat = image.Format;
    FPixels = std::move(image.Pixels);
}

void TBitmap::SetSize(int width, int height) {
    width = std::max(width, 0);
    height = std::max(height, 0);
    if (width == FWidth && height == FHeight) return;
    std::vector<std::uint32_t> pixels(static_cast<std::size_t>(width) * height, 0x00FFFFFFu);
    const int keepW = std::min(width, FWidth);
    const int keepH = std::min(height, FHeight);
    for (int y = 0; y < keepH; ++y)
        std::copy_n(ScanLine(y), keepW, pixels.data() + static_cast<std::size_t>(y) * width);
    FPixels = std::move(pixels);
    FWidth = width;
    FHeight = height;
}

TColor TBitmap::Pixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= FWidth || y >= FHeight) return -1;
    return ToColor(ScanLine(y)[x]);
}

void TBitmap::SetPixel(int x, int y, TColor color) {
    if (x < 0 || y < 0 || x >= FWidth || y >= FHeight) return;
    ScanLine(y)[x] = ToPixel(color);
}

TColor TBitmap::TransparentColor() const {
    if (FTransparentMode == TTransparentMode::tmFixed) return FTransparentColor;
    return Empty() ? clNone : Pixel(0, FHeight - 1);
}

void TBitmap::SetTransparentColor(TColor color) {
    FTransparentColor = color;
    FTransparentMode = TTransparentMode::tmFixed;
}
