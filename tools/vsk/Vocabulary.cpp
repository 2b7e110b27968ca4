/*
 * Looks entry names up in the SkinEntryNames table with only ASCII a-z folded to upper case.
 * FindVocabularyRow scans the table in order and returns the first matching row. VocabularyKind
 * tells a row's kind from where the row falls among the kinds' first rows.
 */
#include "tools/vsk/Vocabulary.h"

namespace {
char Upper(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }
}  // namespace

bool SameEntryName(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (Upper(a[i]) != Upper(b[i])) return false;
    return true;
}

int FindVocabularyRow(std::string_view name) {
    for (std::size_t row = 0; row < SkinEntryNames.size(); ++row)
        if (SameEntryName(SkinEntryNames[row], name)) return static_cast<int>(row);
    return -1;
}

// Relies on the table listing colours first, then bitmaps, integers and flags; a row of -1 comes
// back as a colour.
TSkinEntryKind VocabularyKind(int row) {
    for (TSkinEntryKind kind : {TSkinEntryKind::Flag, TSkinEntryKind::Integer, TSkinEntryKind::Bitmap})
        if (row >= SkinKindFirstRow(kind)) return kind;
    return TSkinEntryKind::Color;
}

const char* KindName(TSkinEntryKind kind) {
    switch (kind) {
        case TSkinEntryKind::Color: return "colour";
        case TSkinEntryKind::Bitmap: return "bitmap";
        case TSkinEntryKind::Integer: return "integer";
        case TSkinEntryKind::Flag: return "flag";
    }
    return "?";
}
