// The rules every sample skin keeps: all 84 entries present, state strips that divide into
// their frames, title pieces of one height, region rows inside their images. Used by skingen on
// the folders it writes and by the tests on the packed archives.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/gfx/Bitmap.h"

struct TSkinLookup {
    // The bitmap entry of that name, or null.
    std::function<const TBitmap*(const std::string&)> Bitmap;
    // The integer entry (colours are integers too), or nothing.
    std::function<std::optional<int>(const std::string&)> Integer;
    // The flag entry, or nothing.
    std::function<std::optional<int>(const std::string&)> Flag;
};

// One line per broken rule; empty when the skin keeps them all.
std::vector<std::string> CheckSampleSkin(const TSkinLookup& skin);
