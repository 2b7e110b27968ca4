/*
 * Each helper sets the brush or pen colour, then makes one canvas call, and leaves the canvas in
 * that colour.
 */
#include "draw/Shapes.h"

void FrameRectColor(TCanvas& canvas, const TRect& rect, TColor color) {
    canvas.Brush().SetColor(color);
    canvas.FrameRect(rect);
}

void FillRectColor(TCanvas& canvas, const TRect& rect, TColor color) {
    canvas.Brush().SetColor(color);
    canvas.FillRect(rect);
}

void DrawMenuSeparator(TCanvas& canvas, const TRect& itemRect, TColor color, bool leftToRight, int indent) {
    const int y = itemRect.Top + 2;
    canvas.Pen().SetColor(color);
    // With itemRect Left 0, Right 100 and indent 20, the line runs from 24 to 98 left to right, or
    // from 2 to 76 right to left.
    if (leftToRight) {
        canvas.MoveTo(itemRect.Left + indent + 4, y);
        canvas.LineTo(itemRect.Right - 2, y);
    } else {
        canvas.MoveTo(itemRect.Left + 2, y);
        canvas.LineTo(itemRect.Right - indent - 4, y);
    }
}
