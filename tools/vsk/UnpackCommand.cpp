// vsk unpack: a skin archive back into a skin folder that vsk pack turns into the same entries.
#include <cstdio>
#include <memory>
#include <set>
#include <stdexcept>
#include <system_error>

#include "skinfile/Skin2SkinReader.h"
#include "platform/gfx/BmpCodec.h"
#include "tools/vsk/CommandLine.h"
#include "tools/vsk/Commands.h"
#include "platform/rtl/SysUtils.h"
#include "tools/vsk/FileUtil.h"
#include "tools/vsk/SkinFolder.h"
#include "tools/vsk/SkinManifest.h"
#include "tools/vsk/Vocabulary.h"

namespace fs = std::filesystem;

namespace {

// Refuses empty names, "." and "..", control characters and any character in the list, so the name
// is a single plain file name inside the output folder.
bool SafeFileName(const std::string& name) {
    if (name.empty() || name == "." || name == "..") return false;
    for (char c : name)
        if (static_cast<unsigned char>(c) < 32 || std::string_view("<>:\"/\\|?*").find(c) != std::string_view::npos)
            return false;
    return true;
}

// Names that ParseSkinManifest reads back: printable ASCII without blanks or quotes, at most 64
// characters, no '=' because the parser splits at the first one, and no leading ';', which would
// turn the line into a comment.
bool ManifestName(const std::string& name) {
    if (name.empty() || name.size() > 64 || name[0] == ';') return false;
    for (char c : name)
        if (c <= ' ' || c > '~' || c == '"' || c == '=') return false;
    return true;
}

// First-wins view of a name=value list, as the engine sees it.
struct TItem {
    std::string Name, Value;
};
// Keeps the first item of each name, compared after UpperCase, and warns for each later one; text
// without '=' becomes a name with an empty value.
std::vector<TItem> FirstOfEach(const TStringList& list, const char* kind, std::vector<std::string>& warnings) {
    std::vector<TItem> items;
    std::set<std::string> seen;
    for (int i = 0; i < list.Count(); ++i) {
        const std::string& text = list.Strings(i);
        std::size_t eq = text.find('=');
        TItem item{text.substr(0, eq), eq == std::string::npos ? std::string() : text.substr(eq + 1)};
        if (!seen.insert(UpperCase(item.Name)).second) {
            warnings.push_back(std::string("duplicate ") + kind + " entry " + item.Name + " left out (the engine reads the first)");
            continue;
        }
        items.push_back(item);
    }
    return items;
}

}  // namespace

// Writes one NAME.bmp per bitmap and one skin.txt holding the integers, flags and strings in that
// order. An entry that is left out only adds a warning, while a file that cannot be written makes
// the command fail after everything else has still been written.
int RunUnpackCommand(const std::vector<std::string>& args) {
    std::string archive, folder, password;
    try {
        TCommandLine line(args, {"-o", "--password"});
        if (line.Positional().size() != 1 || !line.Option("-o")) throw std::invalid_argument("unpack needs one SKIN.vsk and -o DIR");
        archive = line.Positional()[0];
        folder = *line.Option("-o");
        password = line.OptionOr("--password", "");
    } catch (const std::invalid_argument& e) {
        return UsageError("unpack", e.what());
    }

    std::unique_ptr<Tsk2SkinFileReader> reader;
    if (int code = OpenSkinArchive("unpack", archive, password, reader); code != ExitOk) return code;

    const fs::path root = PathFromUtf8(folder);
    std::error_code error;
    // An existing path is accepted only when it is an empty folder, so unpack never writes into or
    // over existing content.
    if (fs::exists(root, error) && !(fs::is_directory(root, error) && fs::is_empty(root, error))) {
        std::fprintf(stderr, "vsk unpack: %s: exists and is not an empty folder\n", folder.c_str());
        return ExitFailed;
    }
    fs::create_directories(root, error);
    if (error) {
        std::fprintf(stderr, "vsk unpack: %s: cannot create the folder (%s)\n", folder.c_str(), error.message().c_str());
        return ExitFailed;
    }

    std::vector<std::string> warnings;
    bool failed = false;
    int written = 0;

    const TStringList& bitmaps = reader->Bitmaps();
    std::set<std::string> seen;
    for (int i = 0; i < bitmaps.Count(); ++i) {
        std::string name = bitmaps.Strings(i);
        // As in FirstOfEach, only the first bitmap of a name, compared after UpperCase, is kept.
        if (!seen.insert(UpperCase(name)).second) {
            warnings.push_back("duplicate bitmap entry " + name + " left out (the engine reads the first)");
            continue;
        }
        // Both tests must pass, since the same name serves as the file name and must be read back
        // by vsk pack.
        if (!SafeFileName(name) || !ManifestName(name)) {
            warnings.push_back("bitmap entry \"" + name + "\" left out: its name cannot be a file name");
            continue;
        }
        const std::string path = Utf8FromPath(root / PathFromUtf8(name + ".bmp"));
        // The bitmap object is encoded afresh as a 24-bit BMP rather than copied from the
        // archive's bytes.
        if (!WriteFileBytes(path, EncodeBmp24(*static_cast<const TBitmap*>(bitmaps.Objects(i))))) {
            std::fprintf(stderr, "vsk unpack: %s: cannot write the file\n", path.c_str());
            failed = true;
        }
        ++written;
    }

    // The header line starts with ';', so the parser skips it.
    std::string manifest = "; " + std::string(SkinManifestFileName) + " of " + archive + ", written by vsk unpack\n";
    auto add = [&](const std::string& name, const std::string& line) {
        if (!ManifestName(name)) {
            warnings.push_back("entry \"" + name + "\" left out: its name cannot be written in " + SkinManifestFileName);
            return;
        }
        manifest += line + "\n";
        ++written;
    };
    for (const TItem& item : FirstOfEach(reader->Integers(), "integer", warnings)) {
        int row = FindVocabularyRow(item.Name);
        std::int32_t value = static_cast<std::int32_t>(std::stoll(item.Value));
        // Known colours are written in colour notation, and known integers and unknown names are
        // written plain, which the parser reads as integers; other known rows need the integer
        // keyword to be stored as integers again.
        if (row >= 0 && VocabularyKind(row) == TSkinEntryKind::Color)
            add(item.Name, item.Name + " = " + FormatManifestColor(value));
        else if (row < 0 || VocabularyKind(row) == TSkinEntryKind::Integer)
            add(item.Name, item.Name + " = " + item.Value);
        else
            add(item.Name, "integer " + item.Name + " = " + item.Value);
    }
    for (const TItem& item : FirstOfEach(reader->Flags(), "flag", warnings)) {
        int row = FindVocabularyRow(item.Name);
        // Every name but a known flag gets the flag keyword, since without it the parser would
        // store an unknown name as an integer.
        add(item.Name, (row >= 0 && VocabularyKind(row) == TSkinEntryKind::Flag ? "" : "flag ") + item.Name + " = " + item.Value);
    }
    for (const TItem& item : FirstOfEach(reader->Strings(), "string", warnings)) {
        int row = FindVocabularyRow(item.Name);
        // Known names need the string keyword because a known name without one takes the
        // vocabulary's kind; for unknown names the quotes alone make a string.
        add(item.Name, (row >= 0 ? "string " : "") + item.Name + " = " + QuoteManifestString(item.Value));
    }
    const std::string manifestPath = Utf8FromPath(root / SkinManifestFileName);
    if (!WriteFileBytes(manifestPath, std::vector<std::uint8_t>(manifest.begin(), manifest.end()))) {
        std::fprintf(stderr, "vsk unpack: %s: cannot write the file\n", manifestPath.c_str());
        failed = true;
    }

    // Warnings are printed even when a write failed.
    for (const std::string& w : warnings) std::fprintf(stderr, "vsk unpack: warning: %s: %s\n", archive.c_str(), w.c_str());
    if (failed) return ExitFailed;
    std::fprintf(stderr, "vsk unpack: %d entries of %s written to %s\n", written, archive.c_str(), folder.c_str());
    return ExitOk;
}
