// Saving pictures as PNG files (for previews and for the images a failing test leaves behind).
#pragma once

#include <string>

#include "platform/gfx/Bitmap.h"
#include "platform/rtl/Types.h"

// Writes the bitmap as a 24-bit PNG. Raises EFOpenError/EWriteError when the file cannot be written.
void SaveBitmapToPng(const TBitmap& bitmap, const std::string& fileName);
// Writes rect of the canvas (copied through a bitmap) as a PNG.
void SaveCanvasToPng(TCanvas& canvas, const TRect& rect, const std::string& fileName);
