// System colours for builds without a window system: the classic desktop scheme, fixed, so that
// rendering is the same on every machine.
#include "platform/gfx/Color.h"

namespace {

// Indexed by the system colour number, values as TColor (0x00BBGGRR).
constexpr TColor kClassicColors[31] = {
    RGBColor(0xC0, 0xC0, 0xC0),  //  0 scroll bar
    RGBColor(0x3A, 0x6E, 0xA5),  //  1 desktop
    RGBColor(0x0A, 0x24, 0x6A),  //  2 active caption
    RGBColor(0x80, 0x80, 0x80),  //  3 inactive caption
    RGBColor(0xD4, 0xD0, 0xC8),  //  4 menu
    RGBColor(0xFF, 0xFF, 0xFF),  //  5 window
    RGBColor(0x00, 0x00, 0x00),  //  6 window frame
    RGBColor(0x00, 0x00, 0x00),  //  7 menu text
    RGBColor(0x00, 0x00, 0x00),  //  8 window text
    RGBColor(0xFF, 0xFF, 0xFF),  //  9 caption text
    RGBColor(0xD4, 0xD0, 0xC8),  // 10 active border
    RGBColor(0xD4, 0xD0, 0xC8),  // 11 inactive border
    RGBColor(0x80, 0x80, 0x80),  // 12 application work space
    RGBColor(0x0A, 0x24, 0x6A),  // 13 highlight
    RGBColor(0xFF, 0xFF, 0xFF),  // 14 highlight text
    RGBColor(0xC0, 0xC0, 0xC0),  // 15 button face
    RGBColor(0x80, 0x80, 0x80),  // 16 button shadow
    RGBColor(0x80, 0x80, 0x80),  // 17 grey text
    RGBColor(0x00, 0x00, 0x00),  // 18 button text
    RGBColor(0xD4, 0xD0, 0xC8),  // 19 inactive caption text
    RGBColor(0xFF, 0xFF, 0xFF),  // 20 button highlight
    RGBColor(0x40, 0x40, 0x40),  // 21 3D dark shadow
    RGBColor(0xD4, 0xD0, 0xC8),  // 22 3D light
    RGBColor(0x00, 0x00, 0x00),  // 23 tool tip text
    RGBColor(0xFF, 0xFF, 0xE1),  // 24 tool tip background
    0,                           // 25 (unused)
    RGBColor(0x00, 0x00, 0x80),  // 26 hot-tracked item
    RGBColor(0xA6, 0xCA, 0xF0),  // 27 gradient of the active caption
    RGBColor(0xC0, 0xC0, 0xC0),  // 28 gradient of the inactive caption
    RGBColor(0x31, 0x6A, 0xC5),  // 29 menu highlight
    RGBColor(0xEC, 0xE9, 0xD8),  // 30 menu bar
};

}  // namespace

TColor ColorToRGB(TColor color) {
    if (color >= 0) return color;
    const int index = color & 0xFF;
    return index < 31 ? kClassicColors[index] : 0;
}
