// The Windows side of TFont: its HFONT.
#pragma once

#include "platform/gfx/Graphics.h"
#include "platform/gfx/win32/GdiObjects.h"

// The HFONT of a font, created from its attributes or adopted from a handle given to it. Shared:
// a canvas that has the font selected keeps it alive until it has selected another.
struct TFontNative {
    explicit TFontNative(HFONT handle) : Handle(handle) {}
    TFontHandle Handle;
};

// The font's HFONT, created from Name, Height, Style and Charset on first use and kept until an
// attribute changes. Owned by the font.
HFONT FontHandle(TFont& font);

// Adopts a font handle: the font owns it from now on (deletes it when its attributes change or
// the font goes) and takes Name, Height, Style and Charset from it. A null handle goes back to
// a font made from the attributes. Raises EInvalidGraphic (without taking the handle) when it is
// not a font.
void SetFontHandle(TFont& font, HFONT handle);
