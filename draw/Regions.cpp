/*
 * Builds window-region rectangles in order into one vector. BuildWindowRegionRects stacks the
 * title band, a solid middle rectangle and the bottom band. AddRegionBand splits a band into
 * whole-width rows and scanned rows. AddRegionRowRuns turns a scanned row into one-pixel-high
 * rectangles.
 */
#include "draw/Regions.h"

#include <algorithm>
#include <cstdint>

namespace {

void AddIfNotEmpty(std::vector<TRect>& rects, const TRect& r) {
    if (!r.IsEmpty()) rects.push_back(r);
}

}  // namespace

void AddRegionRowRuns(std::vector<TRect>& rects, const TBitmap& image, int y, int top, TColor transparentColor) {
    const int w = image.Width();
    // A row outside the image or an image without width adds nothing.
    if (y < 0 || y >= image.Height() || w <= 0) return;
    // Pixels are stored 0x00RRGGBB; compare against the transparent colour in that layout. A value
    // with bits in the top byte (a system colour, "none") equals no pixel, so every pixel counts.
    const bool anyTransparent = (static_cast<std::uint32_t>(transparentColor) & 0xFF000000u) == 0;
    const std::uint32_t c = static_cast<std::uint32_t>(transparentColor);
    // The same red/blue swap as the storage layout: 0x0000FF becomes 0xFF0000.
    const std::uint32_t key = ((c & 0xFFu) << 16) | (c & 0xFF00u) | ((c >> 16) & 0xFFu);
    const std::uint32_t* row = image.ScanLine(y);
    int x = 0;
    while (x < w) {
        if (anyTransparent) {
            while (x < w && (row[x] & 0x00FFFFFFu) == key) ++x;
            // A row that ends in transparent pixels stops here, so no empty run is added.
            if (x == w) break;
        }
        const int start = x;
        if (anyTransparent) {
            while (x < w && (row[x] & 0x00FFFFFFu) != key) ++x;
        } else {
            // With no transparent colour, the whole row is a single run.
            x = w;
        }
        // Right is exclusive: in a row of width 6 with x 0, 1 and 4 transparent, this adds {2,
        // top, 4, top + 1} and {5, top, 6, top + 1}.
        rects.push_back({start, top, x, top + 1});
    }
}

void AddRegionBand(std::vector<TRect>& rects, const TBitmap& image, int offset, int minY, int maxY,
                   TColor transparentColor, int width) {
    const int imageHeight = image.Height();
    // Rows above the image do not exist: a minY below -1 starts the scan at the image's top.
    const int firstRow = minY == -1 ? 0 : std::max(0, minY);
    // Image height 20, minY 2, maxY 5: rows 0 to 1 are added whole, rows 2 to 5 are scanned, and
    // rows 6 to 19 form one whole rectangle. When minY >= maxY, the scan runs to the image's
    // bottom.
    const int endRow = minY < maxY ? maxY + 1 : imageHeight;
    if (minY > 0) AddIfNotEmpty(rects, {0, offset, width, offset + minY});
    for (int y = firstRow; y < endRow; ++y) {
        if (y < imageHeight) {
            AddRegionRowRuns(rects, image, y, offset + y, transparentColor);
        } else {
            // Rows of the scan range past the image's bottom are added whole, one per row.
            AddIfNotEmpty(rects, {0, offset + y, width, offset + y + 1});
        }
    }
    // endRow can be negative (minY -5, maxY -3 gives -2), so the tail starts no higher than the
    // band's top.
    if (imageHeight > endRow) AddIfNotEmpty(rects, {0, offset + std::max(endRow, 0), width, offset + imageHeight});
}

std::vector<TRect> BuildWindowRegionRects(const TBitmap* titleImage, const TBitmap* bottomImage, bool useTitle,
                                          bool useBottom, int titleMinY, int titleMaxY, int bottomMinY,
                                          int bottomMaxY, TColor transparentColor, int height, int width) {
    useTitle = useTitle && titleImage != nullptr;
    useBottom = useBottom && bottomImage != nullptr;
    const int titleHeight = useTitle ? titleImage->Height() : 0;
    const int bottomHeight = useBottom ? bottomImage->Height() : 0;
    std::vector<TRect> rects;
    // Two runs per row and three whole rectangles are reserved; the vector grows if rows hold more
    // runs.
    rects.reserve(static_cast<std::size_t>(titleHeight + bottomHeight) * 2 + 3);
    if (useTitle) AddRegionBand(rects, *titleImage, 0, titleMinY, titleMaxY, transparentColor, width);
    // When the bands fill the whole height, this rectangle is empty and is skipped.
    AddIfNotEmpty(rects, {0, titleHeight, width, height - bottomHeight});
    if (useBottom)
        AddRegionBand(rects, *bottomImage, height - bottomHeight, bottomMinY, bottomMaxY, transparentColor, width);
    return rects;
}
