// A skin as a folder, the form `vsk pack` reads: one 24-bit BMP per bitmap entry named after
// the entry, and skin.txt with one `NAME = value` line per colour, integer and flag.
#pragma once

#include <map>
#include <memory>
#include <string>

#include "platform/gfx/Bitmap.h"
#include "tools/skingen/SkinArt.h"

// Writes the folder (created when missing); files of the same names are replaced.
void WriteSkinFolder(const TSkinArt& art, const std::string& folder);

// Reads a folder back: bitmaps through the BMP decoder, values from skin.txt (colours as
// 0x00BBGGRR). Raises Exception on anything unreadable.
struct TSkinFolder {
    std::map<std::string, std::unique_ptr<TBitmap>> Bitmaps;
    std::map<std::string, int> Values;
};
TSkinFolder ReadSkinFolder(const std::string& folder);
