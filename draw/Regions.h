// The window region of a skinned window, built from its composed title-bar and bottom-border
// images: the rectangles are computed here, portably; SetWindowRegionFromBitmaps (Windows) unions
// them and hands the region to the window.
#pragma once

#include <vector>

#include "platform/gfx/Bitmap.h"
#include "platform/rtl/Types.h"

// Appends the rectangles of one image band placed at vertical offset `offset` of the window:
// rows 0..minY-1 whole (when minY > 0), the scan range [firstRow, endRow) as one-pixel-high runs
// of pixels whose value differs from transparentColor (rows of the range below the image whole),
// and the image's rows below the range whole. firstRow is 0 for minY = -1, else minY; endRow is
// maxY + 1 when minY < maxY, else the image's height. Whole rows are `width` wide; runs are found
// over the image's own width. Empty rectangles are never appended.
void AddRegionBand(std::vector<TRect>& rects, const TBitmap& image, int offset, int minY, int maxY,
                   TColor transparentColor, int width);

// Appends the runs of row y of the image (pixels that differ from transparentColor) as
// rectangles (runStart, top, runEnd + 1, top + 1).
void AddRegionRowRuns(std::vector<TRect>& rects, const TBitmap& image, int y, int top, TColor transparentColor);

// All rectangles of the window region, in order: the title band (useTitle), the middle
// rectangle (0, titleHeight, width, height - bottomHeight), the bottom band (useBottom) placed at
// height - bottomHeight. An image that is absent counts as not used.
std::vector<TRect> BuildWindowRegionRects(const TBitmap* titleImage, const TBitmap* bottomImage, bool useTitle,
                                          bool useBottom, int titleMinY, int titleMaxY, int bottomMinY,
                                          int bottomMaxY, TColor transparentColor, int height, int width);
