// Writing the skin data container (the archive member SKINDATA.SK2): a 24-byte header, then one
// 77-byte record per entry followed by the entry's data, then the terminator record.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct TSk2Entry {
    std::string Name;   // up to 64 ASCII characters
    std::uint8_t Type;  // SkinEntryBitmap, SkinEntryInteger, SkinEntryFlag, SkinEntryString
    std::vector<std::uint8_t> Data;

    static TSk2Entry Integer(const std::string& name, std::int32_t value);
    static TSk2Entry Flag(const std::string& name, std::uint8_t value);
    static TSk2Entry String(const std::string& name, const std::string& text);
    static TSk2Entry Bitmap(const std::string& name, std::vector<std::uint8_t> bmpFile);
};

constexpr std::size_t Sk2NameSize = 64;
constexpr std::size_t Sk2HeaderSize = 24;
constexpr std::size_t Sk2RecordSize = 77;

// The container bytes, entries in the given order. Raises std::invalid_argument for a name that
// is empty, longer than 64 characters or not printable ASCII, and std::runtime_error when the
// container would exceed 4 GB.
std::vector<std::uint8_t> WriteSk2Container(const std::vector<TSk2Entry>& entries);
