// A skin as its author keeps it: a folder with one NAME.bmp file per bitmap entry and the
// manifest skin.txt (see SkinManifest.h) for everything else.
//
// Bitmap file names are matched to the vocabulary without regard to case and stored under the
// vocabulary's spelling; other names are stored as written, with a warning. Every bitmap must
// be a BMP file the engine can decode; it is stored byte for byte. Files other than skin.txt
// and *.bmp are ignored with a warning. The container lists the known bitmaps in vocabulary
// order, then the unknown ones by name, then the manifest's entries in the manifest's order.
#pragma once

#include <string>
#include <vector>

#include "tools/vsk/Sk2Writer.h"

inline constexpr const char* SkinManifestFileName = "skin.txt";

struct TSkinSource {
    std::vector<TSk2Entry> Entries;
    std::vector<std::string> Errors;  // the skin must not be packed when there is any
    std::vector<std::string> Warnings;
};

TSkinSource ReadSkinFolder(const std::string& folder);
