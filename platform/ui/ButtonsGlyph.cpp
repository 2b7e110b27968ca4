// Button glyph frames: cutting the state's frame out of the glyph strip, greying the disabled one.
#include "platform/ui/Buttons.h"

namespace {

// Frames lie left to right in the strip as up, disabled, down, exclusive, giving indexes 0 to 3.
int FrameIndex(TButtonState state) {
    switch (state) {
        case TButtonState::bsUp: return 0;
        case TButtonState::bsDisabled: return 1;
        case TButtonState::bsDown: return 2;
        case TButtonState::bsExclusive: return 3;
    }
    return 0;
}

// The weights add up to 256, so the shift gives 0..255; white gives 255 and (128,128,128) gives
// 128.
int Luminance(TColor c) { return (GetRValue(c) * 77 + GetGValue(c) * 150 + GetBValue(c) * 29) >> 8; }

// Reads from frame number index of the strip. With a 16-pixel frame and index 2, the copy starts
// at column 32.
void CopyFrame(const TBitmap& glyph, int index, TBitmap& frame) {
    const int left = index * frame.Width();
    for (int y = 0; y < frame.Height(); ++y)
        for (int x = 0; x < frame.Width(); ++x) frame.SetPixel(x, y, glyph.Pixel(left + x, y));
}

// The classic disabled look: the glyph's shape (every pixel that is neither transparent nor nearly
// white) in the shadow colour over the same shape in the highlight colour one pixel down-right.
void GreyFrame(const TBitmap& glyph, TColor transparent, TBitmap& frame) {
    const TColor highlight = ColorToRGB(clBtnHighlight);
    const TColor shadow = ColorToRGB(clBtnShadow);
    // The first colour among the glyph's transparent colour and two fixed fallbacks that matches
    // neither highlight nor shadow becomes the background, so neither drawn layer is taken as
    // transparent.
    TColor key = transparent;
    for (TColor candidate : {transparent, TColor{0xFF00FF}, TColor{0x00FF00}})
        if (candidate != highlight && candidate != shadow) {
            key = candidate;
            break;
        }
    const int w = frame.Width();
    const int h = frame.Height();
    // Reads the up frame (columns 0..w-1); a pixel with a luminance of 224 (0xE0) or more counts
    // as background.
    const auto inShape = [&](int x, int y) {
        const TColor c = glyph.Pixel(x, y);
        return c != transparent && Luminance(c) < 0xE0;
    };
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) frame.SetPixel(x, y, key);
    // The highlight pass is drawn first so that the shadow pass covers it wherever the two
    // overlap.
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            if (inShape(x, y)) frame.SetPixel(x + 1, y + 1, highlight);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            if (inShape(x, y)) frame.SetPixel(x, y, shadow);
    frame.SetTransparentColor(key);
}

}  // namespace

// Example: a 64-wide strip of 4 glyphs gives 16-wide frames; a 3-wide strip of 4 gives width 0 and
// therefore an empty size.
TSize ButtonGlyphFrameSize(const TBitmap& glyph, int numGlyphs) {
    if (glyph.Empty() || numGlyphs < 1) return {};
    const int width = glyph.Width() / numGlyphs;
    if (width == 0) return {};
    return {width, glyph.Height()};
}

void MakeButtonGlyphFrame(const TBitmap& glyph, int numGlyphs, TButtonState state, TBitmap& frame) {
    const TSize size = ButtonGlyphFrameSize(glyph, numGlyphs);
    // The size is set before the empty check, so an empty glyph leaves a 0 x 0 frame.
    frame.SetSize(size.cx, size.cy);
    if (size.cx == 0) return;
    // The transparent colour comes from the bottom-left pixel of the whole strip, which lies in
    // the up frame.
    const TColor transparent = glyph.Pixel(0, glyph.Height() - 1);
    frame.SetTransparent(true);
    frame.SetTransparentColor(transparent);
    const int index = FrameIndex(state);
    // A frame is missing when its index is not below numGlyphs. With 2 glyphs, bsDown (index 2)
    // gets the up frame and bsDisabled uses frame 1; with 1 glyph, bsDisabled is greyed.
    if (index < numGlyphs)
        CopyFrame(glyph, index, frame);
    else if (state == TButtonState::bsDisabled)
        GreyFrame(glyph, transparent, frame);
    else
        CopyFrame(glyph, 0, frame);
}
