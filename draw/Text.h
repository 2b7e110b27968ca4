// Text helpers: replacing, removing accelerator ampersands, shortening to a width.
#pragma once

#include <string>
#include <string_view>

#include "platform/gfx/Canvas.h"

// text with every occurrence of find replaced by replacement. Occurrences that a replacement
// brings about together with the text before it are replaced as well (as if each search started
// again at the beginning), as long as that is sure to end: when the replacement is at least as
// long as find, the search goes on after each inserted replacement instead. An empty find
// changes nothing.
std::string ReplaceAllText(std::string_view text, std::string_view find, std::string_view replacement);

// Every "&" removed, so a doubled ampersand disappears entirely.
std::string RemoveAmpersands(std::string_view text);

// text when it fits maxWidth on the canvas; otherwise the shortest prefix followed by "..." whose
// width reaches maxWidth (it may exceed it by part of one character); text unchanged when no
// shorter prefix reaches it. Prefixes end on whole UTF-8 characters.
std::string EllipsisText(TCanvas& canvas, std::string_view text, int maxWidth);
std::wstring EllipsisTextW(TCanvas& canvas, std::wstring_view text, int maxWidth);

// Width in pixels of a wide string in the canvas's font.
int TextWidthW(TCanvas& canvas, std::wstring_view text);
