// The CRC-32 table of the reflected polynomial 0xEDB88320. The archive reader needs it only for
// the keys of traditional PKWARE decryption.
#pragma once

#include <array>
#include <cstdint>

namespace crc32detail {
constexpr std::array<std::uint32_t, 256> MakeTable() {
    std::array<std::uint32_t, 256> table{};
    for (std::uint32_t n = 0; n < 256; ++n) {
        std::uint32_t c = n;
        for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
        table[n] = c;
    }
    return table;
}
}  // namespace crc32detail

inline constexpr std::array<std::uint32_t, 256> Crc32Table = crc32detail::MakeTable();

inline std::uint32_t Crc32Update(std::uint32_t crc, std::uint8_t byte) {
    return Crc32Table[(crc ^ byte) & 0xFF] ^ (crc >> 8);
}
