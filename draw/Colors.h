// Colour arithmetic and recolouring of bitmaps.
#pragma once

#include <cstdint>

#include "platform/gfx/Bitmap.h"
#include "platform/gfx/Color.h"

// r + g * 256 + b * 65536.
TColor MakeRGB(std::uint8_t r, std::uint8_t g, std::uint8_t b);
// Resolves color to RGB (system colours through the colour table), then splits its bytes.
void SplitColor(TColor color, std::uint8_t& r, std::uint8_t& g, std::uint8_t& b);
// (255 - r, 255 - g, 255 - b) of the resolved colour.
TColor InvertColor(TColor color);
// Switches the bitmap to 24-bit pixels and sets every pixel whose value is oldColor to newColor.
void ReplaceBitmapColor(TBitmap& bitmap, TColor oldColor, TColor newColor);
