// Image lists keep every image as its own 32-bit pixels plus a mask (which pixels are drawn).
// Drawing works on any canvas with canvas operations only: the destination area is copied into a
// scratch bitmap, the image merged into it on the CPU, and the result copied back.
//
// Disabled (greyed) drawing: every drawn pixel becomes a grey of its luminance lightened by a
// third towards white: L = (299 R + 587 G + 114 B) / 1000, grey = L + (255 - L) / 3 — black
// turns 85, white stays white, the mask is the same as for enabled drawing.
#include "platform/gfx/ImageList.h"

#include <algorithm>
#include <vector>

struct TImageList::TImage {
    std::vector<std::uint32_t> Pixels;  // FHeight rows of FWidth words, 0x00RRGGBB
    std::vector<std::uint8_t> Mask;     // 1 where the pixel is drawn
};

namespace {

std::uint32_t ToPixel(TColor color) {
    const auto c = static_cast<std::uint32_t>(ColorToRGB(color));
    return ((c & 0xFF) << 16) | (c & 0xFF00) | ((c >> 16) & 0xFF);
}

std::uint32_t Greyed(std::uint32_t p) {
    const std::uint32_t r = (p >> 16) & 0xFF, g = (p >> 8) & 0xFF, b = p & 0xFF;
    const std::uint32_t l = (299 * r + 587 * g + 114 * b) / 1000;
    const std::uint32_t v = l + (255 - l) / 3;
    return (v << 16) | (v << 8) | v;
}

}  // namespace

TImageList::TImageList(int width, int height) : FWidth(std::max(width, 0)), FHeight(std::max(height, 0)) {}

TImageList::~TImageList() = default;

int TImageList::Count() const { return static_cast<int>(FImages.size()); }

int TImageList::Add(const TBitmap& image, const TBitmap* mask) { return AddStrip(image, mask ? 1 : 0, mask, 0); }

int TImageList::AddMasked(const TBitmap& image, TColor maskColor) { return AddStrip(image, 2, nullptr, ToPixel(maskColor)); }

// Cuts Width x Height cells from the strip, left to right. Parts of a cell beyond the strip's
// height are not drawn; a mask bitmap's black pixels are drawn, so are pixels it does not cover.
int TImageList::AddStrip(const TBitmap& image, int maskKind, const TBitmap* mask, std::uint32_t maskPixel) {
    const int cellW = FWidth, cellH = FHeight;
    auto& images = FImages;
    if (cellW <= 0 || cellH <= 0 || image.Empty()) return -1;
    const int count = image.Width() / cellW;
    if (count <= 0) return -1;
    const int first = static_cast<int>(images.size());
    const int rows = std::min(cellH, image.Height());
    for (int n = 0; n < count; ++n) {
        auto img = std::make_unique<TImage>();
        img->Pixels.assign(static_cast<std::size_t>(cellW) * cellH, 0);
        img->Mask.assign(img->Pixels.size(), 0);
        for (int y = 0; y < rows; ++y) {
            const std::uint32_t* in = image.ScanLine(y) + static_cast<std::size_t>(n) * cellW;
            const std::uint32_t* m = nullptr;
            if (mask && y < mask->Height()) m = mask->ScanLine(y);
            for (int x = 0; x < cellW; ++x) {
                const std::size_t i = static_cast<std::size_t>(y) * cellW + x;
                const std::uint32_t p = in[x] & 0x00FFFFFFu;
                img->Pixels[i] = p;
                bool drawn = true;
                if (maskKind == 2) {
                    drawn = p != maskPixel;
                } else if (maskKind == 1 && mask) {
                    const long long mx = static_cast<long long>(n) * cellW + x;
                    if (m && mx < mask->Width()) drawn = (m[mx] & 0x00FFFFFFu) == 0;
                }
                img->Mask[i] = drawn ? 1 : 0;
            }
        }
        images.push_back(std::move(img));
    }
    return first;
}

void TImageList::Delete(int index) {
    if (index < 0 || index >= Count()) return;
    FImages.erase(FImages.begin() + index);
}

void TImageList::Clear() { FImages.clear(); }

void TImageList::Draw(TCanvas& canvas, int x, int y, int index, bool enabled) const {
    if (index < 0 || index >= Count() || FWidth <= 0 || FHeight <= 0) return;
    const TImage& img = *FImages[static_cast<std::size_t>(index)];
    const TRect area = Bounds(x, y, FWidth, FHeight);
    const TRect local = Rect(0, 0, FWidth, FHeight);
    TBitmap scratch;
    scratch.SetSize(FWidth, FHeight);
    TCanvas& sc = scratch.Canvas();
    sc.SetStretchMode(TStretchMode::smColorOnColor);
    sc.CopyRect(local, canvas, area);
    for (int row = 0; row < FHeight; ++row) {
        std::uint32_t* out = scratch.ScanLine(row);
        const std::size_t base = static_cast<std::size_t>(row) * FWidth;
        for (int col = 0; col < FWidth; ++col) {
            if (!img.Mask[base + col]) continue;
            const std::uint32_t p = img.Pixels[base + col];
            out[col] = enabled ? p : Greyed(p);
        }
    }
    // Straight copies both ways: make sure the destination does not stretch with halftoning.
    const TStretchMode mode = canvas.StretchMode();
    canvas.SetStretchMode(TStretchMode::smColorOnColor);
    canvas.CopyRect(area, sc, local);
    canvas.SetStretchMode(mode);
}

void TImageList::GetBitmap(int index, TBitmap& bitmap) const {
    bitmap.SetSize(FWidth, FHeight);
    TCanvas& c = bitmap.Canvas();
    c.FillRect(Rect(0, 0, FWidth, FHeight));
    Draw(c, 0, 0, index, true);
}
