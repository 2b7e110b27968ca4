// Fills, frames, lines and arrow glyphs drawn with a canvas's pen and brush.
#pragma once

#include "platform/gfx/Canvas.h"

// Vertical gradient: row Top in topColor, row Bottom - 1 in bottomColor (drawn last), rows in
// between interpolated. Nothing for an empty height.
void FillGradientVertical(TCanvas& canvas, const TRect& rect, TColor topColor, TColor bottomColor);
// Horizontal gradient: column Left in leftColor, column Right - 1 in rightColor (drawn last).
void FillGradientHorizontal(TCanvas& canvas, const TRect& rect, TColor leftColor, TColor rightColor);

// Set the brush colour, then frame (one pixel inside) or fill the rectangle.
void FrameRectColor(TCanvas& canvas, const TRect& rect, TColor color);
void FillRectColor(TCanvas& canvas, const TRect& rect, TColor color);

// The separator line of a menu item, at y = Top + 2: from Left + indent + 4 to Right - 2 when
// leftToRight, else from Left + 2 to Right - indent - 4.
void DrawMenuSeparator(TCanvas& canvas, const TRect& itemRect, TColor color, bool leftToRight, int indent);

// Filled triangles of 7 x 4 (down, up) or 4 x 7 (left, right) pixels: black when enabled;
// otherwise a white copy moved by (1, 1) under a grey glyph. (x, y) is the top-left corner of the
// down and right glyphs and the apex of the up and left glyphs.
void DrawArrowDown(TCanvas& canvas, int x, int y, bool enabled);
void DrawArrowUp(TCanvas& canvas, int x, int y, bool enabled);
void DrawArrowLeft(TCanvas& canvas, int x, int y, bool enabled);
void DrawArrowRight(TCanvas& canvas, int x, int y, bool enabled);
