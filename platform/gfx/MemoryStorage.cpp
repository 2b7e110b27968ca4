// Bitmap storage and bitmap canvas for builds without a window system: pixels in plain memory,
// drawn by the raster canvas.
#include <memory>
#include <new>
#include <vector>

#include "platform/gfx/Bitmap.h"
#include "platform/gfx/RasterCanvas.h"

namespace {

class TMemoryStorage final : public TBitmapStorage {
public:
    // A size of 0 on one side keeps the other (a 0 x 3 bitmap is 3 high), with no pixels.
    TMemoryStorage(int width, int height) {
        FWidth = width > 0 ? width : 0;
        FHeight = height > 0 ? height : 0;
        if (FWidth == 0 || FHeight == 0) return;
        FPixels.assign(static_cast<std::size_t>(FWidth) * static_cast<std::size_t>(FHeight), 0x00FFFFFFu);
        FBits = FPixels.data();
    }

private:
    std::vector<std::uint32_t> FPixels;
};

}  // namespace

std::unique_ptr<TBitmapStorage> CreateBitmapStorage(int width, int height) {
    return std::make_unique<TMemoryStorage>(width, height);
}

std::unique_ptr<TBitmapCanvas> CreateBitmapCanvas(TBitmap& bitmap) {
    return std::make_unique<TRasterCanvas>(bitmap);
}
