// Windows storage of a TBitmap: a top-down 32-bit DIB section whose bits are the bitmap's pixels.
#pragma once

#include "platform/gfx/Bitmap.h"
#include "platform/os/WinApi.h"

// The DIB section behind a bitmap storage; null for a zero-size bitmap.
HBITMAP DibHandle(const TBitmapStorage& storage);
