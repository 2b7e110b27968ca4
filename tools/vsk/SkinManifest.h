// The skin manifest, skin.txt: the colours, integers, flags and strings of a skin, one
// "NAME = value" per line.
//
// - Blank lines and lines whose first non-blank character is ';' are ignored.
// - Integers are written in decimal (optionally signed) or as 0x hex, and are the raw stored
//   32-bit value: anything from -2147483648 to 4294967295 (0xFFFFFFFF is stored as -1).
// - A colour may also be written #RRGGBB and is stored as the colour value 0x00BBGGRR.
// - A flag is an integer from 0 to 255.
// - A string is written in double quotes; \" and \\ stand for a quote and a backslash.
//
// The kind of a known entry comes from the vocabulary: colours and integers become integer
// entries, flags one-byte flag entries. Bitmaps come from NAME.bmp files, not from the manifest.
// A line may start with a kind keyword, "colour" (or "color"), "integer", "flag" or "string":
//   flag SKIN2_SHOWICON = 1
// It decides the kind of a name the vocabulary does not know; on a known name it must agree with
// the vocabulary, else the line is stored as the keyword says and a warning is given.
// Without a keyword an unknown name (a warning: skins may carry more than the engine reads) is a
// string when its value is quoted, a colour when it is written #RRGGBB, and an integer otherwise
// (colours and integers are both stored as integer entries).
//
// Two lines with the same name (letters compared without case) and the same stored kind are an
// error: the engine would only ever see the first.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "tools/vsk/Sk2Writer.h"

struct TManifestEntry {
    TSk2Entry Entry;
    int Line = 0;
};

struct TManifest {
    std::vector<TManifestEntry> Entries;
    // "FILE:LINE: message", in line order.
    std::vector<std::string> Errors;
    std::vector<std::string> Warnings;
};

// Parses the manifest text; fileName only labels the messages. Never raises for bad input.
TManifest ParseSkinManifest(std::string_view text, const std::string& fileName);

// One value in the notation of the manifest.
std::optional<long long> ParseManifestInteger(std::string_view text);
std::string QuoteManifestString(std::string_view text);
// #RRGGBB for a plain colour value 0x00BBGGRR, 0xXXXXXXXX for anything else (system colours).
std::string FormatManifestColor(std::int32_t value);
