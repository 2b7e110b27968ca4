/*
 * Works out the glyph and caption positions in the button's own coordinates, with the face's
 * top-left at 0, and then moves both by the face's origin plus offset. ResolveMarginAndSpacing
 * first settles any -1 margin or spacing along the layout direction. The switch then places the
 * glyph from its edge and the caption beyond it. Across the layout direction both are centred with
 * Centred.
 */
#include "draw/ButtonGlyphLayout.h"

namespace {

// The start of something of size `size` centred in `room`.
int Centred(int room, int size) { return (room - size + 1) / 2; }

// Margin and spacing along the layout direction, with the -1 rules resolved.
void ResolveMarginAndSpacing(int room, int glyph, int text, int& margin, int& spacing) {
    // A zero glyph or caption size along the layout direction cancels the gap, even a -1 one, so
    // the other part is placed or centred alone.
    if (glyph == 0 || text == 0) spacing = 0;
    if (margin == -1) {
        if (spacing == -1) {
            // Room 100, glyph 16, text 40: gap (100 - 56) / 3 = 14, so both margin and spacing are
            // 14.
            const int gap = (room - glyph - text) / 3;
            margin = gap;
            spacing = gap;
        } else {
            // Room 100, glyph 16, spacing 4, text 40: margin (100 - 60) / 2 = 20.
            margin = (room - (glyph + spacing + text)) / 2;
        }
    } else if (spacing == -1) {
        // Room 100, margin 4, glyph 16, text 40: spacing (100 - 60) / 2 = 20, which centres the
        // caption in the 80 pixels after the glyph.
        spacing = (room - margin - glyph - text) / 2;
    }
}

}  // namespace

TButtonGlyphPlacement CalcButtonGlyphLayout(const TRect& client, TSize glyphSize, TSize textSize,
                                            TButtonLayout layout, int margin, int spacing,
                                            TPoint offset) {
    const bool sideBySide = layout == blGlyphLeft || layout == blGlyphRight;
    const int width = client.Width();
    const int height = client.Height();
    ResolveMarginAndSpacing(sideBySide ? width : height, sideBySide ? glyphSize.cx : glyphSize.cy,
                            sideBySide ? textSize.cx : textSize.cy, margin, spacing);

    TPoint glyph;
    TPoint text;
    switch (layout) {
        case blGlyphLeft:
            glyph = {margin, Centred(height, glyphSize.cy)};
            text = {glyph.X + glyphSize.cx + spacing, Centred(height, textSize.cy)};
            break;
        case blGlyphRight:
            // On the right, the margin is measured from the right edge and the caption lies to the
            // glyph's left; blGlyphBottom mirrors blGlyphTop the same way.
            glyph = {width - margin - glyphSize.cx, Centred(height, glyphSize.cy)};
            text = {glyph.X - spacing - textSize.cx, Centred(height, textSize.cy)};
            break;
        case blGlyphTop:
            glyph = {Centred(width, glyphSize.cx), margin};
            text = {Centred(width, textSize.cx), glyph.Y + glyphSize.cy + spacing};
            break;
        case blGlyphBottom:
            glyph = {Centred(width, glyphSize.cx), height - margin - glyphSize.cy};
            text = {Centred(width, textSize.cx), glyph.Y - spacing - textSize.cy};
            break;
    }

    // Positions so far are relative to the face, so the face's origin and the offset are added
    // here.
    const int dx = client.Left + offset.X;
    const int dy = client.Top + offset.Y;
    TButtonGlyphPlacement result;
    result.GlyphPos = {glyph.X + dx, glyph.Y + dy};
    result.TextRect = Bounds(text.X + dx, text.Y + dy, textSize.cx, textSize.cy);
    return result;
}
