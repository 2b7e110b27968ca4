/*
 * Extracts one named member from a ZIP-style archive. The end record gives the central directory's
 * offset, FindCentralEntry walks the directory for the member's flags, sizes and local header
 * offset, and the local header is then skipped to reach the data. An encrypted member is checked
 * against its check byte and decrypted whole into memory before it is inflated into the output
 * file. An unencrypted member is inflated straight from the archive stream. Afterwards the
 * output's size is compared with the recorded uncompressed size, and the file is deleted unless
 * the result is ArchiveOk.
 */
#include "skinfile/SkinArchive.h"

#include <cstring>
#include <memory>

#include "platform/os/Os.h"
#include "platform/rtl/Streams.h"
#include "platform/rtl/SysUtils.h"
#include "skinfile/Inflate.h"
#include "skinfile/PkwareCrypt.h"

namespace {

constexpr int CentralEntryFixedSize = 46;
constexpr int LocalHeaderFixedSize = 30;
constexpr int EncryptionHeaderSize = static_cast<int>(PkwareHeaderSize);
constexpr std::size_t MaxNameLength = 259;  // the name buffer holds 260 bytes with its terminator
constexpr std::size_t DecryptChunkSize = 1024;

constexpr std::uint16_t FlagEncrypted = 0x0001;
constexpr std::uint16_t FlagDataDescriptor = 0x0008;

// Little-endian reads, the byte order of the archive's fields.
std::uint16_t U16(const std::uint8_t* p) { return static_cast<std::uint16_t>(p[0] | (p[1] << 8)); }
std::uint32_t U32(const std::uint8_t* p) {
    return static_cast<std::uint32_t>(p[0]) | (static_cast<std::uint32_t>(p[1]) << 8) |
           (static_cast<std::uint32_t>(p[2]) << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
}

// What the reader takes from a member's central-directory entry.
struct TCentralEntry {
    std::uint16_t Flags = 0;
    std::uint16_t Time = 0;
    std::uint32_t Crc = 0;
    std::uint32_t CompressedSize = 0;
    std::uint32_t UncompressedSize = 0;
    std::uint32_t LocalHeaderOffset = 0;
};

// Scans the central directory from the stream's position up to the end record for the first
// entry whose name equals wanted in ASCII upper case.
bool FindCentralEntry(TStream& archive, std::int64_t endRecordOffset, const std::string& wanted, TCentralEntry& found) {
    const std::string wantedUpper = UpperCase(wanted);
    std::uint8_t fixed[CentralEntryFixedSize];
    std::string name;
    while (archive.Position() < endRecordOffset) {
        archive.ReadBuffer(fixed, sizeof fixed);
        // Offsets 28, 30 and 32 of the fixed entry hold the name, extra field and comment lengths;
        // all three fields must be passed to reach the next entry.
        std::uint16_t nameLength = U16(fixed + 28);
        std::uint16_t extraLength = U16(fixed + 30);
        std::uint16_t commentLength = U16(fixed + 32);
        // A name longer than 259 bytes is skipped without comparison, so such a member is never
        // found.
        bool candidate = nameLength <= MaxNameLength;
        if (candidate) {
            name.resize(nameLength);
            archive.ReadBuffer(name.data(), nameLength);
        } else {
            archive.Seek(nameLength, TSeekOrigin::soCurrent);
        }
        archive.Seek(std::int64_t{extraLength} + commentLength, TSeekOrigin::soCurrent);
        // A name is its bytes up to the first NUL, as a C string would read.
        if (candidate && UpperCase(name.c_str()) == wantedUpper) {
            // Offsets within the fixed entry: flags 8, time 12, CRC-32 16, compressed size 20,
            // uncompressed size 24, local header offset 42.
            found.Flags = U16(fixed + 8);
            found.Time = U16(fixed + 12);
            found.Crc = U32(fixed + 16);
            found.CompressedSize = U32(fixed + 20);
            found.UncompressedSize = U32(fixed + 24);
            found.LocalHeaderOffset = U32(fixed + 42);
            return true;
        }
    }
    return false;
}

// Checks the password against the encryption header and decrypts the member's data into memory.
// Returns null when the check byte does not match.
std::unique_ptr<TMemoryStream> DecryptMember(TStream& archive, const TCentralEntry& entry, const std::string& password) {
    TPkwareDecryptor decryptor(password);
    std::uint8_t header[EncryptionHeaderSize];
    archive.ReadBuffer(header, sizeof header);
    decryptor.Decrypt(header, sizeof header);
    // With the data-descriptor flag set, the check byte is the time's high byte, otherwise the
    // CRC's; time 0x7A3C gives 0x7A, and CRC 0x9E1F0C44 gives 0x9E.
    std::uint8_t check = (entry.Flags & FlagDataDescriptor) ? static_cast<std::uint8_t>(entry.Time >> 8)
                                                            : static_cast<std::uint8_t>(entry.Crc >> 24);
    if (header[EncryptionHeaderSize - 1] != check) return nullptr;

    // The member's data ends at its compressed size, and never past the end of the archive.
    std::int64_t left = archive.Size() - archive.Position();
    // The compressed size includes the 12 header bytes, so compressed size 500 leaves 488 data
    // bytes; a recorded size below 12 leaves only the archive's end as the limit.
    if (entry.CompressedSize >= EncryptionHeaderSize)
        left = std::min<std::int64_t>(left, entry.CompressedSize - EncryptionHeaderSize);
    auto plain = std::make_unique<TMemoryStream>();
    // A negative remainder yields an empty stream.
    plain->SetSize(static_cast<std::size_t>(std::max<std::int64_t>(left, 0)));
    std::uint8_t* out = plain->Memory();
    while (left > 0) {
        // Reads and decrypts in chunks of up to 1024 bytes directly into the memory stream's
        // buffer.
        std::size_t n = static_cast<std::size_t>(std::min<std::int64_t>(left, DecryptChunkSize));
        archive.ReadBuffer(out, n);
        decryptor.Decrypt(out, n);
        out += n;
        left -= static_cast<std::int64_t>(n);
    }
    // Rewound so the inflater starts at the first plaintext byte.
    plain->SetPosition(0);
    return plain;
}

}  // namespace

std::int64_t FindEndOfCentralDirectory(TStream& archive) {
    std::int64_t offset = archive.Size() - EndOfCentralDirectorySize;
    if (offset < 0) return -1;
    std::uint8_t record[EndOfCentralDirectorySize];
    archive.SetPosition(offset);
    archive.ReadBuffer(record, sizeof record);
    // Offset 20 holds the comment length, which must be zero because the record is sought only in
    // the last 22 bytes.
    if (U32(record) != EndOfCentralDirectorySignature || U16(record + 20) != 0) return -1;
    // The stream is left at the record's start so the caller can read the record next.
    archive.SetPosition(offset);
    return offset;
}

std::uint8_t ExtractArchiveMember(const std::string& archiveFileName, const std::string& memberName,
                                  const std::string& outputFileName, const std::string& password) {
    if (!os::FileExists(archiveFileName)) return ArchiveUnreadable;

    std::unique_ptr<TFileStream> archive;
    TCentralEntry entry;
    try {
        archive = std::make_unique<TFileStream>(archiveFileName, fmOpenRead | fmShareDenyNone);
        std::uint8_t signature[4];
        archive->ReadBuffer(signature, sizeof signature);
        // Only the first two signature bytes are compared.
        if (signature[0] != 'S' || signature[1] != 'K') return ArchiveUnreadable;

        std::int64_t endRecordOffset = FindEndOfCentralDirectory(*archive);
        if (endRecordOffset < 0) return ArchiveUnreadable;
        std::uint8_t endRecord[EndOfCentralDirectorySize];
        archive->ReadBuffer(endRecord, sizeof endRecord);
        // Offset 16 of the end record holds the central directory's start; the scan runs from
        // there up to the end record.
        archive->SetPosition(U32(endRecord + 16));
        if (!FindCentralEntry(*archive, endRecordOffset, memberName, entry)) return ArchiveUnreadable;
    } catch (...) {
        return ArchiveUnreadable;
    }

    std::unique_ptr<TFileStream> output;
    try {
        // fmCreate creates or truncates the file, so from here on every outcome passes the removal
        // check below.
        output = std::make_unique<TFileStream>(outputFileName, fmCreate);
    } catch (...) {
        return ArchiveUnreadable;
    }

    std::uint8_t code = ArchiveUnreadable;
    try {
        std::uint8_t local[LocalHeaderFixedSize];
        archive->SetPosition(entry.LocalHeaderOffset);
        archive->ReadBuffer(local, sizeof local);
        // Offsets 26 and 28 of the local header hold its own name and extra lengths, which can
        // differ from the central entry's, so the data starts past these.
        archive->Seek(std::int64_t{U16(local + 26)} + U16(local + 28), TSeekOrigin::soCurrent);

        std::unique_ptr<TMemoryStream> decrypted;
        if ((entry.Flags & FlagEncrypted) && password.empty()) {
            code = ArchiveWrongPassword;
        } else if ((entry.Flags & FlagEncrypted) && !(decrypted = DecryptMember(*archive, entry, password))) {
            code = ArchiveWrongPassword;
        } else {
            // Unencrypted data is inflated from the archive, which is already positioned at the
            // data.
            TStream& source = decrypted ? static_cast<TStream&>(*decrypted) : *archive;
            auto state = CreateInflateState(source, *output, entry.UncompressedSize);
            InflateStream(*state);
            code = ArchiveOk;
        }
    } catch (...) {
        code = ArchiveUnreadable;
    }

    // Every outcome: judge what was written against the recorded size, then keep the file only
    // when the member came out whole.
    std::int64_t written = 0;
    try {
        written = output->Size();
    } catch (...) {
        code = ArchiveUnreadable;
    }
    // An empty output after a successful inflate counts as unreadable, even when the recorded size
    // is 0. Otherwise, any size other than the recorded one gives ArchiveWrongPassword whatever
    // the code was; for example, an inflate that throws after 100 of 4096 bytes reports a wrong
    // password.
    if (written == 0 && code == ArchiveOk)
        code = ArchiveUnreadable;
    else if (written != static_cast<std::int64_t>(entry.UncompressedSize))
        code = ArchiveWrongPassword;
    // Both streams are closed before the output file may be removed.
    output.reset();
    archive.reset();
    if (code != ArchiveOk && os::FileExists(outputFileName)) os::RemoveFile(outputFileName);
    return code;
}
