/*
 * Reads a skin folder into a TSkinSource: each .bmp file becomes one bitmap entry, and the
 * manifest file, matched by name without case, supplies the remaining entries through
 * ParseSkinManifest. All files are first listed with their vocabulary row, then sorted, then
 * checked one by one, so the messages and the entry order follow the sort rather than the
 * directory listing. Problems never throw; they are gathered as Errors or Warnings, and reading
 * goes on past most of them so that one run reports as much as it can.
 */
#include "tools/vsk/SkinFolder.h"

#include <algorithm>
#include <map>
#include <system_error>

#include "platform/gfx/BmpCodec.h"
#include "platform/rtl/Exception.h"
#include "platform/rtl/SysUtils.h"
#include "tools/vsk/FileUtil.h"
#include "tools/vsk/SkinManifest.h"
#include "tools/vsk/Vocabulary.h"

namespace fs = std::filesystem;

namespace {

// One .bmp file found in the folder, kept until the whole listing is done so the files can be
// sorted before any of them is read.
struct TBitmapFile {
    int Row;  // vocabulary row, or SkinEntryCount for unknown names
    std::string Name;
    std::string Path;
};

}  // namespace

TSkinSource ReadSkinFolder(const std::string& folder) {
    TSkinSource source;
    const fs::path root = PathFromUtf8(folder);
    std::error_code error;
    // A missing path and one that cannot be examined both end here, with no entries.
    if (!fs::is_directory(root, error)) {
        source.Errors.push_back(folder + ": not a folder");
        return source;
    }

    std::vector<TBitmapFile> bitmaps;
    std::string manifestPath;
    fs::directory_iterator it(root, error), end;
    if (error) {
        source.Errors.push_back(folder + ": cannot read the folder (" + error.message() + ")");
        return source;
    }
    // A listing error from increment is reported after the loop, and the files found before it are
    // still used.
    for (; it != end; it.increment(error)) {
        const fs::path& path = it->path();
        const std::string fileName = Utf8FromPath(path.filename());
        const std::string pathName = Utf8FromPath(path);
        // The manifest is only remembered here and read after the bitmaps, which is why its
        // entries come after every bitmap.
        if (UpperCase(fileName) == UpperCase(SkinManifestFileName)) {
            manifestPath = pathName;
            continue;
        }
        std::string extension = UpperCase(Utf8FromPath(path.extension()));
        // Only regular files whose extension is .bmp in any case are taken, so a folder named
        // X.bmp is ignored with a warning too.
        if (extension != ".BMP" || !it->is_regular_file(error)) {
            source.Warnings.push_back(pathName + ": ignored (neither " + std::string(SkinManifestFileName) +
                                      " nor a .bmp file)");
            continue;
        }
        std::string name = Utf8FromPath(path.stem());
        int row = FindVocabularyRow(name);
        // A known name whose vocabulary kind is not bitmap, such as a colour written as a .bmp
        // file, is refused rather than stored as a bitmap under that name.
        if (row >= 0 && VocabularyKind(row) != TSkinEntryKind::Bitmap) {
            source.Errors.push_back(pathName + ": " + std::string(SkinEntryNames[static_cast<std::size_t>(row)]) +
                                    " is a " + KindName(VocabularyKind(row)) + ", not a bitmap: give it in " +
                                    SkinManifestFileName);
            continue;
        }
        if (row >= 0) {
            // Known names take the vocabulary's spelling, so a.bmp and A.BMP name the same entry
            // and meet as duplicates below.
            name = std::string(SkinEntryNames[static_cast<std::size_t>(row)]);
        } else {
            source.Warnings.push_back(pathName + ": unknown entry " + name + " (not in the vocabulary), stored as a bitmap");
            // SkinEntryCount is past every vocabulary row, so unknown files sort after all known
            // ones.
            row = SkinEntryCount;
        }
        bitmaps.push_back({row, name, pathName});
    }
    if (error) source.Errors.push_back(folder + ": cannot read the folder (" + error.message() + ")");

    // Sorts by vocabulary row, then by name, so unknown names are ordered by the bytes of their
    // names.
    std::sort(bitmaps.begin(), bitmaps.end(), [](const TBitmapFile& a, const TBitmapFile& b) {
        return a.Row != b.Row ? a.Row < b.Row : a.Name < b.Name;
    });
    std::map<std::string, std::string> bitmapPaths;
    for (const TBitmapFile& file : bitmaps) {
        // Duplicates are keyed on the upper-cased name, so the first file in sort order is kept
        // and each later one is an error.
        auto [previous, inserted] = bitmapPaths.emplace(UpperCase(file.Name), file.Path);
        if (!inserted) {
            source.Errors.push_back(file.Path + ": duplicate entry " + file.Name + " (also given by " +
                                    previous->second + ")");
            continue;
        }
        // The checks run in this order and the first failure skips the file; an empty bitmap is
        // only a warning and is still stored.
        std::optional<std::vector<std::uint8_t>> data = ReadFileBytes(file.Path);
        if (!data) {
            source.Errors.push_back(file.Path + ": cannot read the file");
            continue;
        }
        try {
            TBmpImage image = DecodeBmp(data->data(), data->size());
            if (image.Width == 0 || image.Height == 0)
                source.Warnings.push_back(file.Path + ": the bitmap is empty");
        } catch (const Exception& e) {
            source.Errors.push_back(file.Path + ": not a readable BMP file (" + e.Message() + ")");
            continue;
        }
        // A name must fit Sk2NameSize characters and be printable ASCII with no space or control
        // character; unknown names are checked here because they are kept as written.
        if (file.Name.size() > Sk2NameSize) {
            source.Errors.push_back(file.Path + ": the entry name " + file.Name + " is longer than 64 characters");
            continue;
        }
        bool ascii = true;
        for (char c : file.Name) ascii = ascii && c > ' ' && c <= '~';
        if (!ascii) {
            source.Errors.push_back(file.Path + ": the entry name is not printable ASCII");
            continue;
        }
        // The file's own bytes are stored; the decoded image only served as a check.
        source.Entries.push_back(TSk2Entry::Bitmap(file.Name, std::move(*data)));
    }

    // Without a manifest the skin is still packed, with its bitmaps only.
    if (manifestPath.empty()) {
        source.Warnings.push_back(Utf8FromPath(root / SkinManifestFileName) + ": no manifest; the skin has bitmaps only");
        return source;
    }
    std::optional<std::vector<std::uint8_t>> text = ReadFileBytes(manifestPath);
    if (!text) {
        source.Errors.push_back(manifestPath + ": cannot read the file");
        return source;
    }
    TManifest manifest = ParseSkinManifest(
        std::string_view(reinterpret_cast<const char*>(text->data()), text->size()), manifestPath);
    // The manifest's messages already carry FILE:LINE and are appended after the folder's own.
    source.Errors.insert(source.Errors.end(), manifest.Errors.begin(), manifest.Errors.end());
    source.Warnings.insert(source.Warnings.end(), manifest.Warnings.begin(), manifest.Warnings.end());
    for (TManifestEntry& entry : manifest.Entries) source.Entries.push_back(std::move(entry.Entry));
    return source;
}
