/*
 * Builds the skin data container in memory. A zeroed 24-byte header gets the signature and two
 * header offsets. Each entry then gets a 77-byte record (a zero-padded 64-byte name, a type byte,
 * and little-endian data offset, data size and next-record offset) followed directly by its data,
 * and an all-zero terminator record ends the container. The TSk2Entry factories produce data in
 * the record layouts: little-endian integers, a single flag byte, string bytes without a
 * terminator, and whole BMP files.
 */
#include "tools/vsk/Sk2Writer.h"

#include <cstring>
#include <limits>
#include <stdexcept>

#include "skinfile/Skin2SkinReader.h"

namespace {

// Writes little-endian into bytes that already exist, so offset + 4 must not exceed out's size.
void Put32(std::vector<std::uint8_t>& out, std::size_t offset, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) out[offset + static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(v >> (8 * i));
}

std::uint32_t Offset32(std::size_t value) {
    if (value > std::numeric_limits<std::uint32_t>::max()) throw std::runtime_error("skin container larger than 4 GB");
    return static_cast<std::uint32_t>(value);
}

}  // namespace

TSk2Entry TSk2Entry::Integer(const std::string& name, std::int32_t value) {
    // Stores two's-complement bytes, low byte first: -1 becomes FF FF FF FF and 258 becomes 02 01
    // 00 00.
    auto v = static_cast<std::uint32_t>(value);
    return {name, SkinEntryInteger,
            {static_cast<std::uint8_t>(v), static_cast<std::uint8_t>(v >> 8), static_cast<std::uint8_t>(v >> 16),
             static_cast<std::uint8_t>(v >> 24)}};
}

TSk2Entry TSk2Entry::Flag(const std::string& name, std::uint8_t value) { return {name, SkinEntryFlag, {value}}; }

TSk2Entry TSk2Entry::String(const std::string& name, const std::string& text) {
    return {name, SkinEntryString, std::vector<std::uint8_t>(text.begin(), text.end())};
}

TSk2Entry TSk2Entry::Bitmap(const std::string& name, std::vector<std::uint8_t> bmpFile) {
    return {name, SkinEntryBitmap, std::move(bmpFile)};
}

std::vector<std::uint8_t> WriteSk2Container(const std::vector<TSk2Entry>& entries) {
    std::vector<std::uint8_t> out(Sk2HeaderSize, 0);
    // Copies 11 bytes; byte 11 stays zero from the initial fill.
    std::memcpy(out.data(), "VELSKIN SK2", 11);
    // Both header offsets point at 24, where the first record begins.
    Put32(out, 12, Sk2HeaderSize);
    Put32(out, 20, Sk2HeaderSize);
    for (const TSk2Entry& entry : entries) {
        if (entry.Name.empty() || entry.Name.size() > Sk2NameSize)
            throw std::invalid_argument("entry name \"" + entry.Name + "\" must have 1 to 64 characters");
        // Rejects spaces, control characters and, whether char is signed or not, every byte above
        // '~'.
        for (char c : entry.Name)
            if (c <= ' ' || c > '~') throw std::invalid_argument("entry name \"" + entry.Name + "\" is not printable ASCII");
        std::size_t record = out.size();
        std::size_t data = record + Sk2RecordSize;
        std::size_t next = data + entry.Data.size();
        // Resizing zero-fills the record, so a name shorter than 64 keeps zero padding.
        out.resize(record + Sk2RecordSize, 0);
        std::memcpy(out.data() + record, entry.Name.data(), entry.Name.size());
        out[record + 64] = entry.Type;
        // For example, the first record starts at 24, so its data starts at 101; with 4 data bytes
        // its next offset is 105.
        Put32(out, record + 65, Offset32(data));
        Put32(out, record + 69, Offset32(entry.Data.size()));
        Put32(out, record + 73, Offset32(next));
        out.insert(out.end(), entry.Data.begin(), entry.Data.end());
    }
    // The last entry's next offset points at this terminator record.
    out.resize(out.size() + Sk2RecordSize, 0);  // terminator: next offset 0
    // Only the throw matters here: it rejects a container whose total size, terminator included,
    // exceeds 32 bits.
    Offset32(out.size());
    return out;
}
