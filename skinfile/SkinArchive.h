// Reading one member of a skin archive: a ZIP archive whose first two bytes read "SK" instead of
// "PK", optionally with traditional PKWARE encryption, always deflated.
#pragma once

#include <cstdint>
#include <string>

class TStream;

// Result codes of ExtractArchiveMember.
enum : std::uint8_t {
    ArchiveOk = 0,             // the member was written in full
    ArchiveUnreadable = 1,     // archive unreadable or member missing; no output file remains
    ArchiveWrongPassword = 2,  // no or wrong password, or the decoded size is not the recorded one
};

constexpr std::uint32_t EndOfCentralDirectorySignature = 0x06054B50;
constexpr int EndOfCentralDirectorySize = 22;

// Positions the archive stream at its end-of-central-directory record, which must be exactly the
// last 22 bytes of the file with an empty comment, and returns the record's offset; -1 when there
// is no such record (the stream's position is then unspecified).
std::int64_t FindEndOfCentralDirectory(TStream& archive);

// Extracts the member named memberName (compared in ASCII upper case) of the archive into a new
// file outputFileName. An empty password means none. Returns one of the result codes above; the
// output file exists afterwards only for ArchiveOk.
std::uint8_t ExtractArchiveMember(const std::string& archiveFileName, const std::string& memberName,
                                  const std::string& outputFileName, const std::string& password);
