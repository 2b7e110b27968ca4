// Looking entry names up in the skin vocabulary the way the engine matches them: ASCII letters
// without regard to case.
#pragma once

#include <string>
#include <string_view>

#include "skinmodel/Skin2Define.h"

bool SameEntryName(std::string_view a, std::string_view b);

// The table row of a known name, or -1.
int FindVocabularyRow(std::string_view name);

TSkinEntryKind VocabularyKind(int row);

// "colour", "bitmap", "integer", "flag".
const char* KindName(TSkinEntryKind kind);
