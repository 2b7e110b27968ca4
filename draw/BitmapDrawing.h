// Composing skin images onto canvases: stretched, nine-section, three-slice and frame-cut
// drawing, and the quarter-turn rotations.
#pragma once

#include <array>

#include "platform/gfx/Bitmap.h"
#include "platform/rtl/Types.h"

// Stretches the whole bitmap into rect (opaque copy), after setting the canvas's stretch mode to
// halftone.
void StretchBitmapTo(TBitmap& bitmap, TCanvas& canvas, const TRect& rect);

// The nine sections in drawing order.
enum class TNineSection {
    TopLeft, BottomLeft, LeftEdge, TopRight, BottomRight, RightEdge, TopEdge, Centre, BottomEdge
};

struct TNineSectionPart {
    TNineSection Section;
    TRect Source;  // in the bitmap
    TRect Dest;    // on the canvas; for a corner the rectangle it covers
};

// What DrawNineSectionBitmap draws for a bitmap of w x h into rect, in drawing order. Sections
// that are not drawn (a corner of no size, an edge or centre of empty target) are left out; when
// the target of a lower or right corner is empty (a rectangle three pixels tall or less) the plan
// ends there.
struct TNineSectionPlan {
    std::array<TNineSectionPart, 9> Parts{};
    int Count = 0;
    TRect TL, BL, TR, BR;  // the rectangles the corners cover; (0, 0, 0, 0) when not drawn
};
TNineSectionPlan PlanNineSection(int w, int h, const TRect& rect);

// Corners at their size against the rectangle's corners, edges and centre stretched from the
// bitmap's middle row and columns. The rectangle is taken to start at the canvas origin: left
// and top sections are placed against 0, right and bottom ones against rect.Right/rect.Bottom.
// Corners leave transparentColor out only when transparent is set; edges and centre always do.
void DrawNineSectionBitmap(TBitmap& bitmap, TCanvas& canvas, const TRect& rect, bool transparent,
                           TColor transparentColor);

// The bitmap holds three images side by side (left cap, middle, right cap), each Width div 3
// wide: the caps at the rectangle's ends, the middle stretched between them, all bitmap.Height
// tall. A rectangle narrower than one image shows the left part of the left cap.
void DrawThreeSliceList(TBitmap& bitmap, TCanvas& canvas, const TRect& rect, bool transparent,
                        TColor transparentColor);

// Top and bottom caps of capHeight rows (Height div 3 when 0) stretched to the rectangle's width,
// the middle stretched between them. Nothing when rect.Left < 0.
void DrawThreeSliceVertical(TBitmap& bitmap, TCanvas& canvas, const TRect& rect, int capHeight);
// Left and right caps of capWidth columns (0 meaning none), the middle stretched between them.
void DrawThreeSliceHorizontal(TBitmap& bitmap, TCanvas& canvas, const TRect& rect, int capWidth);

// dest becomes frame frameIndex (from 1) of frameCount equal-width frames laid side by side in
// source. Nothing happens when source is absent or frameCount < 1.
void ExtractBitmapFrame(const TBitmap* source, TBitmap& dest, int frameCount, int frameIndex);

// Quarter turns counter-clockwise and clockwise (the bitmap becomes Height x Width) and the half
// turn, in place.
void RotateBitmapLeft(TBitmap& bitmap);
void RotateBitmapRight(TBitmap& bitmap);
void RotateBitmap180(TBitmap& bitmap);
