/*
 * Backs each bitmap with a top-down 32-bit DIB section created in the constructor, so the bitmap's
 * pixel memory is the section's bits. A width or height below 1 leaves the storage with no section
 * and no bits. CreateBitmapStorage is the factory. DibHandle gets the section back from a storage
 * through dynamic_cast and gives null for storage of another kind or of zero size.
 */
#include "platform/gfx/win32/DibStorage.h"

#include <algorithm>
#include <string>

#include "platform/gfx/win32/GdiObjects.h"

namespace {

class TDibStorage final : public TBitmapStorage {
public:
    TDibStorage(int width, int height) {
        FWidth = std::max(width, 0);
        FHeight = std::max(height, 0);
        if (FWidth == 0 || FHeight == 0) return;  // nothing to hold: no DIB, no bits
        BITMAPINFO info{};
        info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
        info.bmiHeader.biWidth = FWidth;
        info.bmiHeader.biHeight = -FHeight;  // top row first
        info.bmiHeader.biPlanes = 1;
        info.bmiHeader.biBitCount = 32;
        info.bmiHeader.biCompression = BI_RGB;
        void* bits = nullptr;
        FDib.Reset(::CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0));
        if (!FDib || !bits)
            throw EOutOfResources("Cannot create a " + std::to_string(FWidth) + " x " + std::to_string(FHeight) +
                                  " bitmap");
        FBits = static_cast<std::uint32_t*>(bits);
        // Every pixel starts as 0x00FFFFFF. The count is multiplied in size_t, so width times
        // height cannot overflow int.
        std::fill_n(FBits, static_cast<std::size_t>(FWidth) * static_cast<std::size_t>(FHeight), 0x00FFFFFFu);
    }

    // Flushes the calling thread's batched GDI calls, so drawing into the section has reached the
    // bits before they are read directly.
    void Sync() override { ::GdiFlush(); }
    HBITMAP Handle() const { return FDib.Get(); }

private:
    TBitmapHandle FDib;
};

}  // namespace

std::unique_ptr<TBitmapStorage> CreateBitmapStorage(int width, int height) {
    return std::make_unique<TDibStorage>(width, height);
}

HBITMAP DibHandle(const TBitmapStorage& storage) {
    const auto* dib = dynamic_cast<const TDibStorage*>(&storage);
    return dib ? dib->Handle() : nullptr;
}
