// The layout rules of DrawText as a portable function: prefix characters, line breaks, word
// wrapping, tab expansion, horizontal and vertical alignment and the DT_CALCRECT rectangle. The
// raster canvas draws with it; any backend with per-character advances can use it.
//
// Rules (the Win32 DrawText behaviour for the DT_ flags of TextFlags.h):
// - prefix ("&"): "&x" shows x underlined (the last such character of a line is the one
//   underlined), "&&" shows one "&", a lone "&" at the end is dropped; DT_NOPREFIX shows every
//   "&" as it is;
// - without DT_SINGLELINE, "\r\n", "\n" and "\r" end a line (a terminator at the very end of the
//   text adds no empty line); with DT_SINGLELINE they are ordinary characters;
// - DT_WORDBREAK (ignored with DT_SINGLELINE): a line is broken before a word that would cross
//   the rectangle's right edge; breaks are at spaces, which are dropped at the break; a word wider
//   than the rectangle stays whole on a line of its own;
// - DT_EXPANDTABS: a tab moves to the next multiple of 8 average character widths from the
//   line's start; without the flag a tab is an ordinary character;
// - DT_CENTER: x = (Left + Right - width) / 2; DT_RIGHT: x = Right - width; else x = Left;
// - lines stack down from Top; with DT_SINGLELINE, DT_VCENTER places the line at
//   Top + (Height - line height) / 2 and DT_BOTTOM at Bottom - line height (C division);
// - the height is the distance from Top to the bottom of the last line; with DT_CALCRECT the
//   lines are laid out from Top and Bounds is Left, Top, Left + widest line, Top + height.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/rtl/Types.h"

// Metrics of the font text is laid out in.
class TTextMeasure {
public:
    virtual ~TTextMeasure() = default;
    virtual int Advance(char32_t c) const = 0;
    virtual int LineHeight() const = 0;
    virtual int AverageCharWidth() const = 0;
};

struct TPlacedGlyph {
    char32_t Char = 0;
    int X = 0;  // from the line's left
};

struct TTextLine {
    std::vector<TPlacedGlyph> Glyphs;  // tabs expanded by DT_EXPANDTABS are not glyphs
    int X = 0;  // left of the line
    int Y = 0;  // top of the line
    int Width = 0;
    int Underline = -1;  // index in Glyphs of the prefixed character, -1 for none
};

struct TTextLayout {
    std::vector<TTextLine> Lines;
    int LineHeight = 0;
    int Height = 0;  // DrawText's return value
    TRect Bounds;    // the DT_CALCRECT rectangle
};

TTextLayout LayoutText(std::u32string_view text, const TRect& rect, unsigned flags, const TTextMeasure& measure);

// Code points of UTF-8 text (a malformed sequence gives U+FFFD per bad byte) and of wide text
// (UTF-16 where wchar_t is 16 bits, unpaired surrogates give U+FFFD).
std::u32string Utf8ToCodePoints(std::string_view text);
std::u32string WideToCodePoints(std::wstring_view text);
