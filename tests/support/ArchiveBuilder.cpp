/*
 * Builds skin test inputs byte by byte in memory, little-endian throughout. BuildSkinArchive
 * deflates each member with RawDeflate unless Raw gives the stored bytes, optionally encrypts them
 * with Encrypt, appends a local header and the data to the body while a matching central directory
 * entry is collected, then adds the central directory and end record and turns the first signature
 * into "SK". BuildContainer lays out SK2 containers from entries made by the four entry helpers,
 * and PutU32 and GetU32 address fields at fixed offsets for tests that damage a container.
 */
#include "tests/support/ArchiveBuilder.h"

#include <stdexcept>
#include <zlib.h>

#include "skinfile/Crc32.h"

namespace testsupport {

namespace {

// Low byte first; Put32 writes the low half, then the high half.
void Put16(Bytes& b, std::uint16_t v) {
    b.push_back(static_cast<std::uint8_t>(v));
    b.push_back(static_cast<std::uint8_t>(v >> 8));
}
void Put32(Bytes& b, std::uint32_t v) {
    Put16(b, static_cast<std::uint16_t>(v));
    Put16(b, static_cast<std::uint16_t>(v >> 16));
}
void Append(Bytes& b, const Bytes& more) { b.insert(b.end(), more.begin(), more.end()); }
void Append(Bytes& b, const std::string& more) { b.insert(b.end(), more.begin(), more.end()); }

// Starts from all ones and inverts the result, feeding one byte at a time through Crc32Update.
std::uint32_t Crc32(const Bytes& data) {
    std::uint32_t crc = 0xFFFFFFFF;
    for (std::uint8_t b : data) crc = Crc32Update(crc, b);
    return crc ^ 0xFFFFFFFF;
}

// Traditional PKWARE encryption of header + data.
Bytes Encrypt(const Bytes& data, const std::string& password, std::uint8_t check) {
    // The keys are stirred by each password byte first; then the 12-byte header, ending in the
    // check byte, is encrypted ahead of the data, so the output is 12 bytes longer than the input.
    std::uint32_t k0 = 0x12345678, k1 = 0x23456789, k2 = 0x34567890;
    auto update = [&](std::uint8_t b) {
        k0 = Crc32Update(k0, b);
        k1 = (k1 + (k0 & 0xFF)) * 0x08088405u + 1;
        k2 = Crc32Update(k2, static_cast<std::uint8_t>(k1 >> 24));
    };
    for (char c : password) update(static_cast<std::uint8_t>(c));
    Bytes plain = {0x11, 0x22, 0x33, 0x44, 0x55, 0x66, 0x77, 0x88, 0x99, 0xAA, 0xBB, check};
    Append(plain, data);
    Bytes out;
    out.reserve(plain.size());
    for (std::uint8_t b : plain) {
        std::uint32_t t = (k2 | 2) & 0xFFFF;
        // The keys advance on the plaintext byte after each XOR, so a decryptor has to see the
        // bytes in this same order.
        out.push_back(static_cast<std::uint8_t>(b ^ ((t * (t ^ 1)) >> 8)));
        update(b);
    }
    return out;
}

}  // namespace

Bytes RawDeflate(const Bytes& data, int level, int strategy) {
    z_stream zs{};
    // windowBits -15 gives raw deflate without zlib header or checksum, the form a ZIP member
    // stores.
    if (deflateInit2(&zs, level, Z_DEFLATED, -15, 8, strategy) != Z_OK) throw std::runtime_error("deflateInit2");
    Bytes out(deflateBound(&zs, static_cast<uLong>(data.size())) + 16);
    zs.next_in = const_cast<Bytef*>(data.data());
    zs.avail_in = static_cast<uInt>(data.size());
    zs.next_out = out.data();
    zs.avail_out = static_cast<uInt>(out.size());
    int rc = deflate(&zs, Z_FINISH);
    out.resize(zs.total_out);
    deflateEnd(&zs);
    if (rc != Z_STREAM_END) throw std::runtime_error("deflate");
    return out;
}

Bytes BuildSkinArchive(const std::vector<ArchiveMember>& members) {
    Bytes body, central;
    const std::uint16_t time = 0x6A3B, date = 0x5921;
    for (const ArchiveMember& m : members) {
        // The CRC and the uncompressed size always come from Payload, even when Raw supplies the
        // stored bytes.
        std::uint32_t crc = Crc32(m.Payload);
        std::uint16_t flags = m.DataDescriptor ? 8 : 0;
        Bytes data = m.Raw.empty() ? RawDeflate(m.Payload) : m.Raw;
        if (!m.Password.empty()) {
            flags |= 1;
            // Bit 0 marks encryption; the check byte is the time's high byte when bit 3 is set,
            // otherwise the CRC's top byte.
            data = Encrypt(data, m.Password, static_cast<std::uint8_t>(m.DataDescriptor ? time >> 8 : crc >> 24));
        }
        std::uint32_t offset = static_cast<std::uint32_t>(body.size());
        // 30-byte local header; its compressed size includes the 12 encryption header bytes when a
        // password is set.
        Put32(body, 0x04034B50);
        Put16(body, 20);
        Put16(body, flags);
        Put16(body, 8);
        Put16(body, time);
        Put16(body, date);
        Put32(body, crc);
        Put32(body, static_cast<std::uint32_t>(data.size()));
        Put32(body, static_cast<std::uint32_t>(m.Payload.size()));
        Put16(body, static_cast<std::uint16_t>(m.Name.size()));
        Put16(body, 0);
        Append(body, m.Name);
        Append(body, data);

        // 46-byte central entry whose offset points back at the local header written above.
        Put32(central, 0x02014B50);
        Put16(central, 20);
        Put16(central, 20);
        Put16(central, flags);
        Put16(central, 8);
        Put16(central, time);
        Put16(central, date);
        Put32(central, crc);
        Put32(central, static_cast<std::uint32_t>(data.size()));
        Put32(central, static_cast<std::uint32_t>(m.Payload.size()));
        Put16(central, static_cast<std::uint16_t>(m.Name.size()));
        Put16(central, 0);
        Put16(central, 0);
        Put16(central, 0);
        Put16(central, 0);
        Put32(central, 0);
        Put32(central, offset);
        Append(central, m.Name);
    }
    Bytes archive = body;
    Append(archive, central);
    // 22-byte end record: the member count twice, cut to 16 bits, then the central directory's
    // size and its offset, which equals the body size.
    Put32(archive, 0x06054B50);
    Put16(archive, 0);
    Put16(archive, 0);
    Put16(archive, static_cast<std::uint16_t>(members.size()));
    Put16(archive, static_cast<std::uint16_t>(members.size()));
    Put32(archive, static_cast<std::uint32_t>(central.size()));
    Put32(archive, static_cast<std::uint32_t>(body.size()));
    Put16(archive, 0);
    // Only the first local header's signature becomes "SK"; every later signature keeps "PK".
    archive[0] = 'S';
    archive[1] = 'K';
    return archive;
}

Bytes BuildContainer(const std::vector<ContainerEntry>& entries) {
    // Layout: header, then for each entry its record followed by its data, then the terminator.
    Bytes out(ContainerHeaderSize, 0);
    std::string magic = "VELSKIN SK2";
    std::copy(magic.begin(), magic.end(), out.begin());
    PutU32(out, 12, ContainerHeaderSize);
    PutU32(out, 20, ContainerHeaderSize);
    for (const ContainerEntry& e : entries) {
        std::size_t record = out.size();
        // 77 bytes = 64 name bytes (longer names are cut, and a 64-byte name has no terminator) +
        // type byte at 64 + data offset at 65 + data size at 69 + next record offset at 73, the
        // last being where this entry's data ends.
        out.resize(record + ContainerRecordSize, 0);
        std::copy(e.Name.begin(), e.Name.begin() + static_cast<std::ptrdiff_t>(std::min<std::size_t>(e.Name.size(), 64)),
                  out.begin() + static_cast<std::ptrdiff_t>(record));
        out[record + 64] = e.Type;
        PutU32(out, record + 65, static_cast<std::uint32_t>(out.size()));
        PutU32(out, record + 69, static_cast<std::uint32_t>(e.Data.size()));
        Append(out, e.Data);
        PutU32(out, record + 73, static_cast<std::uint32_t>(out.size()));
    }
    out.resize(out.size() + ContainerRecordSize, 0);  // terminator: next offset 0
    return out;
}

// Type codes written by these helpers: 0 bitmap, 1 integer, 2 flag, 3 string.
ContainerEntry IntegerEntry(const std::string& name, std::int32_t value) {
    Bytes d;
    Put32(d, static_cast<std::uint32_t>(value));
    return {name, 1, d};
}

ContainerEntry FlagEntry(const std::string& name, std::uint8_t value) { return {name, 2, Bytes{value}}; }

ContainerEntry StringEntry(const std::string& name, const std::string& text) {
    return {name, 3, Bytes(text.begin(), text.end())};
}

ContainerEntry BitmapEntry(const std::string& name, int width, int height, std::uint32_t (*colour)(int x, int y)) {
    // Rows pad to a multiple of 4 bytes: width 5 needs 15 bytes and gets 16.
    const std::uint32_t rowSize = static_cast<std::uint32_t>((width * 3 + 3) & ~3);
    const std::uint32_t pixelBytes = rowSize * static_cast<std::uint32_t>(height);
    Bytes d;
    d.push_back('B');
    d.push_back('M');
    // Pixels start at 54, after the 14-byte file header and the 40-byte info header; the positive
    // height means rows are stored bottom-up.
    Put32(d, 54 + pixelBytes);
    Put32(d, 0);
    Put32(d, 54);
    Put32(d, 40);
    Put32(d, static_cast<std::uint32_t>(width));
    Put32(d, static_cast<std::uint32_t>(height));
    Put16(d, 1);
    Put16(d, 24);
    Put32(d, 0);
    Put32(d, pixelBytes);
    Put32(d, 2835);
    Put32(d, 2835);
    Put32(d, 0);
    Put32(d, 0);
    for (int y = height - 1; y >= 0; --y) {  // bottom-up
        for (int x = 0; x < width; ++x) {
            std::uint32_t c = colour(x, y);
            d.push_back(static_cast<std::uint8_t>(c >> 16));  // blue
            d.push_back(static_cast<std::uint8_t>(c >> 8));   // green
            d.push_back(static_cast<std::uint8_t>(c));        // red
        }
        for (std::uint32_t pad = static_cast<std::uint32_t>(width) * 3; pad < rowSize; ++pad) d.push_back(0);
    }
    return {name, 0, d};
}

void PutU32(Bytes& bytes, std::size_t offset, std::uint32_t value) {
    // at() throws std::out_of_range past the end rather than growing the buffer.
    for (int i = 0; i < 4; ++i) bytes.at(offset + static_cast<std::size_t>(i)) = static_cast<std::uint8_t>(value >> (8 * i));
}

std::uint32_t GetU32(const Bytes& bytes, std::size_t offset) {
    std::uint32_t v = 0;
    for (int i = 3; i >= 0; --i) v = (v << 8) | bytes.at(offset + static_cast<std::size_t>(i));
    return v;
}

}  // namespace testsupport
