/*
 * Draws small solid triangle arrows with a pen and brush of one colour; each public function turns
 * an anchor point into three corners for Glyph. Down and right anchor at a corner of the
 * seven-pixel base, up and left at the tip.
 */
#include "draw/Shapes.h"

namespace {

constexpr TColor kEnabledColor = 0x000000;
constexpr TColor kDisabledColor = 0x808080;
constexpr TColor kShadowColor = 0xFFFFFF;

// Pen and brush share the colour so the outline matches the fill.
void Triangle(TCanvas& canvas, const TPoint (&points)[3], TColor color) {
    canvas.Pen().SetColor(color);
    canvas.Brush().SetColor(color);
    canvas.Brush().SetStyle(TBrushStyle::bsSolid);
    canvas.Polygon(points, 3);
}

// The glyph; when disabled, first its white copy one pixel down and right, then the glyph in grey.
void Glyph(TCanvas& canvas, const TPoint (&glyph)[3], bool enabled) {
    if (enabled) {
        Triangle(canvas, glyph, kEnabledColor);
        return;
    }
    const TPoint copy[3] = {{glyph[0].X + 1, glyph[0].Y + 1}, {glyph[1].X + 1, glyph[1].Y + 1},
                            {glyph[2].X + 1, glyph[2].Y + 1}};
    Triangle(canvas, copy, kShadowColor);
    Triangle(canvas, glyph, kDisabledColor);
}

}  // namespace

void DrawArrowDown(TCanvas& canvas, int x, int y, bool enabled) {
    // Base from x to x+6 on row y, tip at (x+3, y+3).
    Glyph(canvas, {{x, y}, {x + 6, y}, {x + 3, y + 3}}, enabled);
}

void DrawArrowUp(TCanvas& canvas, int x, int y, bool enabled) {
    Glyph(canvas, {{x, y}, {x - 3, y + 3}, {x + 3, y + 3}}, enabled);
}

void DrawArrowLeft(TCanvas& canvas, int x, int y, bool enabled) {
    Glyph(canvas, {{x, y}, {x + 3, y + 3}, {x + 3, y - 3}}, enabled);
}

void DrawArrowRight(TCanvas& canvas, int x, int y, bool enabled) {
    Glyph(canvas, {{x, y}, {x, y + 6}, {x + 3, y + 3}}, enabled);
}
