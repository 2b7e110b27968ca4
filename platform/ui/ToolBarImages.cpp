// The bar's image lists: system copies of the framework's lists for the native control.
//
// A framework image list shows its images only through drawing, so each image is drawn twice,
// once on white and once on black: pixels that come out the same in both are the image's own,
// the others are transparent. The render on black is already what a masked system image list
// wants as colour bitmap (transparent pixels black), and the difference gives the mask.
#include <algorithm>
#include <vector>

#include "platform/ui/ToolBar.h"

#include "platform/gfx/win32/GdiObjects.h"
#include "platform/ui/ToolBarPrivate.h"

namespace toolbar_detail {

namespace {

// A strip of count images, width x height each, drawn on a plain background.
void RenderStrip(const TImageList& source, TBitmap& strip, TColor background) {
    const int w = source.Width(), h = source.Height(), count = source.Count();
    strip.SetSize(w * count, h);
    TCanvas& canvas = strip.Canvas();
    canvas.Brush().SetColor(background);
    canvas.FillRect(TRect{0, 0, w * count, h});
    for (int i = 0; i < count; ++i) source.Draw(canvas, i * w, 0, i, true);
}

// A 32-bit DIB section of our own holding the pixels (the bitmap's own DIB stays selected in
// its canvas, and a bitmap can be selected in one DC only).
TBitmapHandle CopyToDib(const TBitmap& bitmap) {
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    info.bmiHeader.biWidth = bitmap.Width();
    info.bmiHeader.biHeight = -bitmap.Height();  // top-down, like the bitmap's rows
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    void* bits = nullptr;
    TBitmapHandle dib(::CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0));
    if (!dib || !bits) throw EOutOfResources("Cannot create a bitmap for a tool-bar image list");
    auto* out = static_cast<std::uint32_t*>(bits);
    for (int y = 0; y < bitmap.Height(); ++y) {
        const std::uint32_t* row = bitmap.ScanLine(y);
        std::copy(row, row + bitmap.Width(), out + static_cast<std::size_t>(y) * bitmap.Width());
    }
    return dib;
}

// Monochrome mask: 1 (transparent) where the two renders differ. Rows are word-aligned.
TBitmapHandle MakeMask(const TBitmap& onWhite, const TBitmap& onBlack) {
    const int w = onWhite.Width(), h = onWhite.Height();
    const int stride = ((w + 15) / 16) * 2;
    std::vector<BYTE> bits(static_cast<std::size_t>(stride) * h, 0);
    for (int y = 0; y < h; ++y) {
        const std::uint32_t* a = onWhite.ScanLine(y);
        const std::uint32_t* b = onBlack.ScanLine(y);
        for (int x = 0; x < w; ++x)
            if ((a[x] & 0xFFFFFFu) != (b[x] & 0xFFFFFFu))
                bits[static_cast<std::size_t>(y) * stride + x / 8] |= static_cast<BYTE>(0x80u >> (x % 8));
    }
    TBitmapHandle mask(::CreateBitmap(w, h, 1, 1, bits.data()));
    if (!mask) throw EOutOfResources("Cannot create a mask for a tool-bar image list");
    return mask;
}

}  // namespace

TBarImageList::TBarImageList(const TImageList& source)
    : FCount(source.Count()), FWidth(source.Width()), FHeight(source.Height()) {
    FHandle = ::ImageList_Create(std::max(FWidth, 1), std::max(FHeight, 1), ILC_COLOR24 | ILC_MASK, FCount, 4);
    if (!FHandle) throw EOutOfResources("Cannot create a system image list");
    if (FCount == 0 || FWidth <= 0 || FHeight <= 0) return;
    try {
        TBitmap onWhite, onBlack;
        RenderStrip(source, onWhite, clWhite);
        RenderStrip(source, onBlack, clBlack);
        const TBitmapHandle colour = CopyToDib(onBlack);
        const TBitmapHandle mask = MakeMask(onWhite, onBlack);
        if (::ImageList_Add(FHandle, colour.Get(), mask.Get()) < 0)
            throw EOutOfResources("Cannot add images to a system image list");
    } catch (...) {
        ::ImageList_Destroy(FHandle);
        throw;
    }
}

TBarImageList::~TBarImageList() {
    if (FHandle) ::ImageList_Destroy(FHandle);
}

bool TBarImageList::Matches(const TImageList& source) const {
    return source.Count() == FCount && source.Width() == FWidth && source.Height() == FHeight;
}

}  // namespace toolbar_detail

using toolbar_detail::TBarImageList;

void TToolBar::SetImages(TImageList* value) {
    if (value == FImages) return;
    FImages = value;
    ApplyImageLists();
}

void TToolBar::SetHotImages(TImageList* value) {
    if (value == FHotImages) return;
    FHotImages = value;
    ApplyImageLists();
}

void TToolBar::SetDisabledImages(TImageList* value) {
    if (value == FDisabledImages) return;
    FDisabledImages = value;
    ApplyImageLists();
}

void TToolBar::ImagesChanged() { ApplyImageLists(); }

void TToolBar::ApplyImageLists() {
    if (!NativeReady()) return;
    auto copyOf = [](TImageList* list) { return list ? std::make_unique<TBarImageList>(*list) : nullptr; };
    auto images = copyOf(FImages);
    auto hot = copyOf(FHotImages);
    auto disabled = copyOf(FDisabledImages);
    auto handleOf = [](const std::unique_ptr<TBarImageList>& l) {
        return reinterpret_cast<LPARAM>(l ? l->Handle() : nullptr);
    };
    ::SendMessageW(FHandle, TB_SETIMAGELIST, 0, handleOf(images));
    ::SendMessageW(FHandle, TB_SETHOTIMAGELIST, 0, handleOf(hot));
    ::SendMessageW(FHandle, TB_SETDISABLEDIMAGELIST, 0, handleOf(disabled));
    // Without images the buttons keep no image room at all.
    const int w = FImages ? FImages->Width() : 0, h = FImages ? FImages->Height() : 0;
    ::SendMessageW(FHandle, TB_SETBITMAPSIZE, 0, MAKELPARAM(w, h));
    // The native bar has let go of the old copies.
    FNativeImages = std::move(images);
    FNativeHotImages = std::move(hot);
    FNativeDisabledImages = std::move(disabled);
    RebuildNativeButtons();
}

void TToolBar::CheckImageLists() {
    auto stale = [](TImageList* list, const std::unique_ptr<TBarImageList>& copy) {
        return (list != nullptr) != (copy != nullptr) || (list && !copy->Matches(*list));
    };
    if (stale(FImages, FNativeImages) || stale(FHotImages, FNativeHotImages) ||
        stale(FDisabledImages, FNativeDisabledImages))
        ApplyImageLists();
}
