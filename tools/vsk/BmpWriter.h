// Writing bitmaps as 24-bit BMP files (bottom-up rows, BI_RGB), the form every BMP reader takes.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/gfx/Bitmap.h"

std::vector<std::uint8_t> EncodeBmp24(const TBitmap& bitmap);
