// Pictures of a skin for people to look at: every bitmap enlarged on one sheet, and a window
// composed from the frame pieces the way the engine paints it (title pieces, caption buttons,
// borders, window region) with a few controls inside.
#pragma once

#include <string>

#include "tools/skingen/SkinArt.h"

void WriteSkinSheet(const TSkinArt& art, const std::string& pngFile);
void WriteMockWindow(const TSkinArt& art, const std::string& pngFile, bool active = true);
