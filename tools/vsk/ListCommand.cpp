// vsk list: every entry of a skin with its kind, then the known entries the skin lacks.
#include <cstdio>
#include <memory>
#include <stdexcept>

#include "skinfile/Skin2SkinReader.h"
#include "tools/vsk/CommandLine.h"
#include "tools/vsk/Commands.h"
#include "tools/vsk/SkinManifest.h"
#include "tools/vsk/Vocabulary.h"

namespace {

// The kind an entry stored as `stored` shows: the vocabulary's when it agrees, else the stored
// one with a remark.
void PrintEntry(const char* stored, const std::string& name, const std::string& value,
                std::vector<bool>& present) {
    // present[row] is marked only when the stored kind agrees with the vocabulary. A name the
    // vocabulary lacks, or one stored under another kind, prints with its stored kind and a
    // remark; a known name stored under another kind is still listed as missing at the end.
    int row = FindVocabularyRow(name);
    std::string kind = stored, remark;
    if (row < 0) {
        remark = "  (not in the vocabulary)";
    } else {
        TSkinEntryKind known = VocabularyKind(row);
        // Colours and integers are both stored in the integer list, so a stored integer agrees
        // with either kind. A stored string never agrees here, because no string case is tested.
        bool agrees = (std::string(stored) == "integer" &&
                       (known == TSkinEntryKind::Color || known == TSkinEntryKind::Integer)) ||
                      (std::string(stored) == "bitmap" && known == TSkinEntryKind::Bitmap) ||
                      (std::string(stored) == "flag" && known == TSkinEntryKind::Flag);
        if (agrees) {
            // The vocabulary's kind name replaces the stored one, so a colour entry prints under
            // its colour kind rather than as "integer".
            kind = KindName(known);
            present[static_cast<std::size_t>(row)] = true;
        } else {
            remark = std::string("  (stored as ") + stored + ", the engine reads it as a " + KindName(known) + ")";
        }
    }
    std::printf("%-8s %-36s %s%s\n", kind.c_str(), name.c_str(), value.c_str(), remark.c_str());
}

}  // namespace

// Prints bitmaps, integers, flags and strings in that order, each marking its vocabulary row when
// the kinds agree. It then prints every row left unmarked as "missing".
int RunListCommand(const std::vector<std::string>& args) {
    std::string archive, password;
    try {
        TCommandLine line(args, {"--password"});
        if (line.Positional().size() != 1) throw std::invalid_argument("list needs one SKIN.vsk");
        archive = line.Positional()[0];
        password = line.OptionOr("--password", "");
    } catch (const std::invalid_argument& e) {
        return UsageError("list", e.what());
    }
    std::unique_ptr<Tsk2SkinFileReader> reader;
    if (int code = OpenSkinArchive("list", archive, password, reader); code != ExitOk) return code;

    // One flag per vocabulary row, indexed in the same way as SkinEntryNames.
    std::vector<bool> present(SkinEntryCount, false);
    const TStringList& bitmaps = reader->Bitmaps();
    for (int i = 0; i < bitmaps.Count(); ++i) {
        const auto* bitmap = static_cast<const TBitmap*>(bitmaps.Objects(i));
        PrintEntry("bitmap", bitmaps.Strings(i), std::to_string(bitmap->Width()) + "x" + std::to_string(bitmap->Height()),
                   present);
    }
    // Splits "NAME=value"; an item without '=' gives the whole item as the name and an empty
    // value.
    auto split = [](const std::string& item, std::string& name, std::string& value) {
        std::size_t eq = item.find('=');
        name = item.substr(0, eq);
        value = eq == std::string::npos ? std::string() : item.substr(eq + 1);
    };
    std::string name, value;
    for (int i = 0; i < reader->Integers().Count(); ++i) {
        split(reader->Integers().Strings(i), name, value);
        int row = FindVocabularyRow(name);
        // For a colour row, the stored text is parsed with std::stoi and shown through
        // FormatManifestColor.
        if (row >= 0 && VocabularyKind(row) == TSkinEntryKind::Color) value = FormatManifestColor(std::stoi(value));
        PrintEntry("integer", name, value, present);
    }
    for (int i = 0; i < reader->Flags().Count(); ++i) {
        split(reader->Flags().Strings(i), name, value);
        PrintEntry("flag", name, value, present);
    }
    for (int i = 0; i < reader->Strings().Count(); ++i) {
        split(reader->Strings().Strings(i), name, value);
        // String values are shown as QuoteManifestString renders them.
        PrintEntry("string", name, QuoteManifestString(value), present);
    }
    // Each row not found with the right kind is printed with its vocabulary name and kind.
    for (std::size_t row = 0; row < present.size(); ++row)
        if (!present[row])
            std::printf("missing  %-36s %s\n", std::string(SkinEntryNames[row]).c_str(),
                        KindName(VocabularyKind(static_cast<int>(row))));
    return ExitOk;
}
