/*
 * Loads a skin's data container. LoadFromArchive extracts the container member to a uniquely named
 * temporary file, turns the extraction result into an exception, and has ReadContainer follow the
 * container's linked chain of 77-byte records into local lists. The reader's lists are replaced
 * and the old bitmaps are freed only after the whole chain reads without error, so a failed load
 * leaves the previous entries intact. Integers, flags and strings are kept as name=value lines,
 * while bitmaps are objects of their list items and are owned by the reader.
 */
#include <memory>
#include <unordered_set>
#include <utility>
#include <vector>

#include "platform/os/Os.h"
#include "platform/rtl/Exception.h"
#include "platform/rtl/Streams.h"
#include "platform/rtl/SysUtils.h"
#include "skinfile/Skin2SkinReader.h"

namespace {

// A record holds a 64-byte name, its type at 64, the data offset at 65, the data size at 69 and
// the next record's offset at 73.
constexpr int ContainerHeaderSize = 24;
constexpr int EntryRecordSize = 77;
constexpr int EntryNameSize = 64;

const char* const WrongPasswordMessage = "Wrong password!";
const char* const FailedToReadMessage = "Failed to read skin file!";

std::uint32_t U32(const std::uint8_t* p) {
    return static_cast<std::uint32_t>(p[0]) | (static_cast<std::uint32_t>(p[1]) << 8) |
           (static_cast<std::uint32_t>(p[2]) << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
}

[[noreturn]] void InvalidContainer() { throw Exception(FailedToReadMessage); }

// Deletes the extracted container when reading ends, however it ends.
class TTempFileGuard {
public:
    explicit TTempFileGuard(std::string path) : FPath(std::move(path)) {}
    ~TTempFileGuard() {
        if (os::FileExists(FPath)) os::RemoveFile(FPath);
    }
    TTempFileGuard(const TTempFileGuard&) = delete;
    TTempFileGuard& operator=(const TTempFileGuard&) = delete;

private:
    std::string FPath;
};

// The entries of one container, owned until they move into the reader.
struct TLoadedEntries {
    TStringList Bitmaps, Integers, Flags, Strings;
    // Owns the bitmaps until the load commits, so an exception during reading frees them, while
    // the lists only point at them.
    std::vector<std::unique_ptr<TBitmap>> OwnedBitmaps;
};

// Reads the container's record chain. Every offset and size is checked against the file, and a
// chain that comes back to a record it has read is refused.
void ReadContainer(TStream& file, TLoadedEntries& entries) {
    const std::int64_t fileSize = file.Size();
    // Written so that no addition can overflow: with a 1000-byte file, offset 990 and size 20 fail
    // because 20 > 1000 - 990.
    auto within = [fileSize](std::uint64_t offset, std::uint64_t size) {
        return offset <= static_cast<std::uint64_t>(fileSize) && size <= static_cast<std::uint64_t>(fileSize) - offset;
    };

    std::uint8_t header[ContainerHeaderSize];
    // The header's own size, at offset 12, is read and checked before the full 24 bytes are read.
    if (!within(0, 16)) InvalidContainer();
    file.ReadBuffer(header, 16);
    if (U32(header + 12) != ContainerHeaderSize || !within(0, ContainerHeaderSize)) InvalidContainer();
    file.SetPosition(0);
    file.ReadBuffer(header, ContainerHeaderSize);

    std::uint32_t recordOffset = U32(header + 20);
    std::unordered_set<std::uint32_t> visited;
    std::uint8_t record[EntryRecordSize];
    std::vector<std::uint8_t> data;
    for (;;) {
        // Each record offset is read at most once, so a chain that loops back ends in an exception
        // instead of running forever.
        if (!within(recordOffset, EntryRecordSize) || !visited.insert(recordOffset).second) InvalidContainer();
        file.SetPosition(recordOffset);
        file.ReadBuffer(record, EntryRecordSize);
        std::uint32_t next = U32(record + 73);
        if (next == 0) break;  // the terminator carries no entry

        std::size_t nameLength = 0;
        while (nameLength < EntryNameSize && record[nameLength] != 0) ++nameLength;
        std::string name(reinterpret_cast<const char*>(record), nameLength);
        std::uint8_t type = record[64];
        std::uint32_t dataOffset = U32(record + 65);
        std::uint32_t size = U32(record + 69);

        // Only the four known types have their data bounds-checked and read; other types never
        // touch their offset or size.
        if (type <= SkinEntryString) {
            if (!within(dataOffset, size)) InvalidContainer();
            file.SetPosition(dataOffset);
            data.resize(size);
            file.ReadBuffer(data.data(), size);
        }
        switch (type) {
            case SkinEntryBitmap: {
                TBytesStream stream(data.data(), data.size());
                auto bitmap = std::make_unique<TBitmap>();
                bitmap->LoadFromStream(stream);
                entries.Bitmaps.AddObject(name, bitmap.get());
                entries.OwnedBitmaps.push_back(std::move(bitmap));
                break;
            }
            case SkinEntryInteger:
                if (size != 4) InvalidContainer();
                // U32 reads little-endian, and the signed cast makes 0xFFFFFFFF read as -1.
                entries.Integers.Add(name + "=" + IntToStr(static_cast<std::int32_t>(U32(data.data()))));
                break;
            case SkinEntryFlag:
                if (size != 1) InvalidContainer();
                entries.Flags.Add(name + "=" + IntToStr(data[0]));
                break;
            case SkinEntryString:
                entries.Strings.Add(name + "=" + std::string(data.begin(), data.end()));
                break;
            default:
                break;  // unknown types are stepped over
        }
        recordOffset = next;
    }
}

}  // namespace

Tsk2SkinFileReader::Tsk2SkinFileReader(const std::string& fileName, const std::string& password) {
    LoadFromArchive(fileName, password);
}

Tsk2SkinFileReader::~Tsk2SkinFileReader() { FreeBitmaps(); }

void Tsk2SkinFileReader::FreeBitmaps() {
    for (int i = 0; i < FBitmaps.Count(); ++i) {
        delete FBitmaps.Objects(i);
        // Nulling the object keeps a later FreeBitmaps from deleting the same bitmap twice.
        FBitmaps.SetObject(i, nullptr);
    }
}

std::string Tsk2SkinFileReader::GetTempDirectory() { return os::TempDirectory(); }

void Tsk2SkinFileReader::LoadFromArchive(const std::string& fileName, const std::string& password) {
    const std::string tempName = GetTempDirectory() + os::NewGuidString();
    // Created before extraction, so the temporary file is removed on every exit, including each
    // throw below.
    TTempFileGuard removeTemp(tempName);

    switch (ExtractArchiveMember(fileName, SkinDataMemberName, tempName, password)) {
        case ArchiveOk: break;
        case ArchiveWrongPassword: throw Exception(WrongPasswordMessage);
        default: throw Exception(FailedToReadMessage);
    }

    TLoadedEntries entries;
    {
        // The block closes the stream before the lists are swapped; the guard deletes the file at
        // the function's exit.
        TFileStream container(tempName, fmOpenRead | fmShareDenyNone);
        try {
            ReadContainer(container, entries);
        } catch (const EStreamError&) {
            InvalidContainer();
        }
    }

    FreeBitmaps();
    FBitmaps = std::move(entries.Bitmaps);
    FIntegers = std::move(entries.Integers);
    FFlags = std::move(entries.Flags);
    FStrings = std::move(entries.Strings);
    // release gives up ownership without deleting, because FBitmaps' objects now point at these
    // bitmaps and FreeBitmaps frees them.
    for (auto& bitmap : entries.OwnedBitmaps) bitmap.release();  // owned by FBitmaps' items now
}

TBitmap* Tsk2SkinFileReader::GetBitmap(const std::string& name) const {
    int i = FBitmaps.IndexOf(name);
    return i < 0 ? nullptr : static_cast<TBitmap*>(FBitmaps.Objects(i));
}

std::int32_t Tsk2SkinFileReader::GetInteger(const std::string& name) const {
    int i = FIntegers.IndexOfName(name);
    // A stored value that is not a number also yields -1, so it cannot be told apart from a
    // missing entry.
    return i < 0 ? -1 : StrToIntDef(FIntegers.Values(name), -1);
}

std::uint8_t Tsk2SkinFileReader::GetFlag(const std::string& name) const {
    int i = FFlags.IndexOfName(name);
    // ReadContainer writes each flag from a single byte, so the low byte keeps the whole value.
    return i < 0 ? 0 : static_cast<std::uint8_t>(StrToIntDef(FFlags.Values(name), 0) & 0xFF);
}

void Tsk2SkinFileReader::SetTransparentColor(TColor color) {
    for (int i = 0; i < FBitmaps.Count(); ++i) {
        auto* bitmap = static_cast<TBitmap*>(FBitmaps.Objects(i));
        if (!bitmap) continue;
        bitmap->SetTransparentMode(TTransparentMode::tmFixed);
        bitmap->SetTransparentColor(color);
    }
}
