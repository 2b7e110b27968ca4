// Where a push button puts its glyph and its caption: the one rule shared by the framework's
// own bit-button face and the skinned button faces, so both look the same.
//
// The glyph and the caption sit side by side (blGlyphLeft/Right) or one above the other
// (blGlyphTop/Bottom) and are centred across that direction. Along it:
//   Margin  = distance from the button edge on the glyph's side to the glyph; -1 centres the
//             glyph-and-caption group in the button.
//   Spacing = gap between glyph and caption; -1 with a fixed Margin centres the caption in the
//             room left after the glyph; -1 with Margin -1 spreads the free room in three equal
//             parts (edge - glyph - caption - edge).
// A button without a glyph or without a caption has no gap.
#pragma once

#include "platform/rtl/TypInfo.h"
#include "platform/rtl/Types.h"

enum TButtonLayout { blGlyphLeft, blGlyphRight, blGlyphTop, blGlyphBottom };
VEL_ENUM_INFO(TButtonLayout, blGlyphLeft, blGlyphRight, blGlyphTop, blGlyphBottom)

struct TButtonGlyphPlacement {
    TPoint GlyphPos;  // top-left of the glyph
    TRect TextRect;   // exactly the caption's extent
};

// client: the button's face; glyphSize: one glyph frame (0 x 0 when there is none); textSize:
// the caption's extent in the button's font (0 x 0 when there is none); offset: added to both
// positions (the pressed face moves its content by one pixel).
TButtonGlyphPlacement CalcButtonGlyphLayout(const TRect& client, TSize glyphSize, TSize textSize,
                                            TButtonLayout layout, int margin, int spacing,
                                            TPoint offset = {});
