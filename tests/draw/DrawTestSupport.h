// Bitmaps for the drawing tests: solid and patterned pictures, region checks with a readable
// account of the first pixels that differ.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/gfx/Bitmap.h"
#include "platform/rtl/Types.h"

namespace drawtest {

// A w x h bitmap of one colour (24-bit).
void MakeSolid(TBitmap& bitmap, int w, int h, TColor color);
// Every pixel its own colour: PatternColor(x, y).
void MakePattern(TBitmap& bitmap, int w, int h);
TColor PatternColor(int x, int y);
// Paints rect of the bitmap (pixel writes, no canvas).
void Paint(TBitmap& bitmap, const TRect& rect, TColor color);

// Every pixel of rect (clipped to the bitmap) satisfies the predicate; the failure message names
// the first offending pixels.
::testing::AssertionResult AllPixels(const TBitmap& bitmap, const TRect& rect,
                                     const std::function<bool(int x, int y, TColor c)>& ok,
                                     const std::string& what);
// Every pixel of rect has the colour.
::testing::AssertionResult RectIs(const TBitmap& bitmap, const TRect& rect, TColor color);
// Every pixel of rect is one of the colours.
::testing::AssertionResult RectIsOneOf(const TBitmap& bitmap, const TRect& rect, const std::vector<TColor>& colors);
// Every pixel outside rect (within the bitmap) has the colour.
::testing::AssertionResult OutsideIs(const TBitmap& bitmap, const TRect& rect, TColor color);

std::string ColorText(TColor c);

}  // namespace drawtest
