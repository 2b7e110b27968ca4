// Writing ZIP archives in the layout the skin archive reader expects: every member deflated by
// zlib, optionally with traditional PKWARE encryption, no data descriptors, no archive comment.
// A skin archive is such an archive whose first two bytes read "SK" instead of "PK".
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

struct TZipMember {
    std::string Name;
    std::vector<std::uint8_t> Data;
};

struct TZipOptions {
    // Empty: members are stored unencrypted.
    std::string Password;
    // The first two bytes of the archive: "SK" for a skin archive, "PK" for an ordinary one.
    bool SkinSignature = true;
    // MS-DOS time and date stamped on every member.
    std::uint16_t DosTime = 0;
    std::uint16_t DosDate = (1 << 5) | 1;  // 1980-01-01
    // zlib compression level 0-9 (the data is always deflated, even at 0).
    int Level = 9;
    // Fills the 12-byte encryption headers; FillRandomBytes unless a test supplies its own.
    std::function<void(std::uint8_t*, std::size_t)> Random;
};

// The archive bytes. Raises std::runtime_error when zlib fails or a member is too large for a
// ZIP archive without 64-bit extensions.
std::vector<std::uint8_t> WriteZipArchive(const std::vector<TZipMember>& members, const TZipOptions& options);

// The raw deflate stream (RFC 1951, no zlib header) of data.
std::vector<std::uint8_t> DeflateRaw(const std::vector<std::uint8_t>& data, int level);

// The MS-DOS time and date of the current local time.
void CurrentDosTime(std::uint16_t& time, std::uint16_t& date);
