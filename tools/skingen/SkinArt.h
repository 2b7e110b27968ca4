// Draws every bitmap of a sample skin from its palette and works out the skin's colours,
// integers and flags.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/gfx/Bitmap.h"
#include "tools/skingen/Palette.h"

// The transparent colour of every sample skin: pixels of it are left out where the engine draws a
// skin image transparently, cut out of the window region and replaced by the track and scroll
// colours at load.
constexpr TColor SampleTransColor = 0xFF00FF;

struct TSkinValue {
    enum class TKind { Color, Integer, Flag };
    std::string Name;
    TKind Kind;
    int Value;
};

struct TSkinArt {
    std::string Title;
    // Every bitmap entry by its SKIN2_ name, 24-bit.
    std::map<std::string, std::unique_ptr<TBitmap>> Bitmaps;
    // Every colour, integer and flag entry, in vocabulary order.
    std::vector<TSkinValue> Values;

    const TBitmap& Bitmap(const std::string& name) const;
    int Value(const std::string& name) const;
};

TSkinArt PaintSkin(const TPalette& palette);
