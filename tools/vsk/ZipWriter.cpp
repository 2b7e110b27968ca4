/*
 * Builds a ZIP archive in memory. Each member gets a CRC, is raw-deflated and optionally encrypted
 * with the traditional PKWARE scheme, then is written as a local header plus data, while its
 * central directory record is collected in a second buffer. After the last member the central
 * directory and the end record are appended, and the first two bytes can be replaced by the skin
 * signature. All members share the timestamp, password and level of TZipOptions; sizes and offsets
 * are checked to fit their fields, and failures throw std::runtime_error.
 */
#include "tools/vsk/ZipWriter.h"

#include <zlib.h>

#include <array>
#include <ctime>
#include <limits>
#include <stdexcept>

#include "skinfile/PkwareCrypt.h"
#include "tools/vsk/RandomBytes.h"

namespace {

// Fields are little-endian, as ZIP requires.
void Put16(std::vector<std::uint8_t>& out, std::uint32_t v) {
    out.push_back(static_cast<std::uint8_t>(v));
    out.push_back(static_cast<std::uint8_t>(v >> 8));
}

void Put32(std::vector<std::uint8_t>& out, std::uint32_t v) {
    Put16(out, v & 0xFFFF);
    Put16(out, v >> 16);
}

// Guards every 32-bit size and offset field, so an oversized member or archive throws rather than
// being truncated.
std::uint32_t Checked32(std::size_t value, const char* what) {
    if (value > std::numeric_limits<std::uint32_t>::max()) throw std::runtime_error(std::string(what) + " too large for a ZIP archive");
    return static_cast<std::uint32_t>(value);
}

constexpr std::uint16_t VersionNeeded = 20;  // deflate and traditional encryption
constexpr std::uint16_t MethodDeflate = 8;
constexpr std::uint16_t FlagEncrypted = 1;

}  // namespace

std::vector<std::uint8_t> DeflateRaw(const std::vector<std::uint8_t>& data, int level) {
    z_stream stream{};
    // Negative window bits give raw deflate without a zlib header or trailer, which is what ZIP
    // method 8 stores.
    if (deflateInit2(&stream, level, Z_DEFLATED, -MAX_WBITS, 8, Z_DEFAULT_STRATEGY) != Z_OK)
        throw std::runtime_error("zlib cannot start compressing");
    // deflateBound plus slack lets one Z_FINISH call finish the stream; if it does not, the member
    // fails instead of the call being repeated.
    std::vector<std::uint8_t> out(deflateBound(&stream, static_cast<uLong>(data.size())) + 16);
    stream.next_in = const_cast<Bytef*>(data.data());
    stream.avail_in = static_cast<uInt>(data.size());
    stream.next_out = out.data();
    stream.avail_out = static_cast<uInt>(out.size());
    int result = deflate(&stream, Z_FINISH);
    std::size_t produced = out.size() - stream.avail_out;
    deflateEnd(&stream);
    if (result != Z_STREAM_END) throw std::runtime_error("zlib failed to compress a member");
    out.resize(produced);
    return out;
}

std::vector<std::uint8_t> WriteZipArchive(const std::vector<TZipMember>& members, const TZipOptions& options) {
    std::vector<std::uint8_t> out;
    std::vector<std::uint8_t> central;
    const bool encrypted = !options.Password.empty();
    const std::uint16_t flags = encrypted ? FlagEncrypted : 0;
    if (members.size() > 0xFFFF) throw std::runtime_error("too many members for a ZIP archive");

    for (const TZipMember& member : members) {
        if (member.Name.empty() || member.Name.size() > 0xFFFF) throw std::runtime_error("bad member name");
        // The CRC covers the uncompressed bytes, before deflate and encryption.
        const std::uint32_t crc = static_cast<std::uint32_t>(
            crc32(crc32(0, nullptr, 0), member.Data.data(), Checked32(member.Data.size(), "member")));
        std::vector<std::uint8_t> body = DeflateRaw(member.Data, options.Level);
        if (encrypted) {
            std::array<std::uint8_t, PkwareHeaderSize> header{};
            // Only the first 11 header bytes are random; EncryptHeader is given the CRC's top
            // byte, which in this scheme lets a reader check the password.
            if (options.Random) options.Random(header.data(), 11);
            else FillRandomBytes(header.data(), 11);
            TPkwareEncryptor encryptor(options.Password);
            encryptor.EncryptHeader(header, static_cast<std::uint8_t>(crc >> 24));
            encryptor.Encrypt(body.data(), body.size());
            // The header is put in front after encrypting, so the compressed size includes it.
            body.insert(body.begin(), header.begin(), header.end());
        }
        // Offset of this local header, recorded in the central directory so that readers can find
        // the member.
        const std::uint32_t offset = Checked32(out.size(), "archive");
        const std::uint32_t compressed = Checked32(body.size(), "member");
        const std::uint32_t size = Checked32(member.Data.size(), "member");
        const auto nameLength = static_cast<std::uint16_t>(member.Name.size());

        // Local file header; the CRC and both sizes are known here, so the header carries them
        // directly.
        Put32(out, 0x04034B50);
        Put16(out, VersionNeeded);
        Put16(out, flags);
        Put16(out, MethodDeflate);
        Put16(out, options.DosTime);
        Put16(out, options.DosDate);
        Put32(out, crc);
        Put32(out, compressed);
        Put32(out, size);
        Put16(out, nameLength);
        Put16(out, 0);
        out.insert(out.end(), member.Name.begin(), member.Name.end());
        out.insert(out.end(), body.begin(), body.end());

        Put32(central, 0x02014B50);
        Put16(central, VersionNeeded);  // made by: MS-DOS attributes, version 2.0
        Put16(central, VersionNeeded);
        Put16(central, flags);
        Put16(central, MethodDeflate);
        Put16(central, options.DosTime);
        Put16(central, options.DosDate);
        Put32(central, crc);
        Put32(central, compressed);
        Put32(central, size);
        Put16(central, nameLength);
        Put16(central, 0);  // extra field
        Put16(central, 0);  // comment
        Put16(central, 0);  // disk
        Put16(central, 0);  // internal attributes
        Put32(central, 0);  // external attributes
        Put32(central, offset);
        central.insert(central.end(), member.Name.begin(), member.Name.end());
    }

    // End of central directory record: two zero disk numbers, the entry count twice, the
    // directory's size and offset, and a zero comment length.
    const std::uint32_t centralOffset = Checked32(out.size(), "archive");
    out.insert(out.end(), central.begin(), central.end());
    Put32(out, 0x06054B50);
    Put16(out, 0);
    Put16(out, 0);
    Put16(out, static_cast<std::uint32_t>(members.size()));
    Put16(out, static_cast<std::uint32_t>(members.size()));
    Put32(out, Checked32(central.size(), "central directory"));
    Put32(out, centralOffset);
    Put16(out, 0);
    // A last size check, so an archive too large for 32-bit offsets throws.
    Checked32(out.size(), "archive");
    // Replaces the "PK" of the first signature with "SK".
    if (options.SkinSignature && !out.empty()) {
        out[0] = 'S';
        out[1] = 'K';
    }
    return out;
}

// DOS time counts seconds in steps of two and DOS dates cover 1980 to 2107, hence the clamp;
// 14:30:45 gives (14 << 11) | (30 << 5) | 22 = 29654.
void CurrentDosTime(std::uint16_t& time, std::uint16_t& date) {
    std::time_t now = std::time(nullptr);
    std::tm local{};
#ifdef _WIN32
    localtime_s(&local, &now);
#else
    localtime_r(&now, &local);
#endif
    int year = local.tm_year + 1900;
    if (year < 1980) year = 1980;
    if (year > 2107) year = 2107;
    time = static_cast<std::uint16_t>((local.tm_hour << 11) | (local.tm_min << 5) | (local.tm_sec / 2));
    date = static_cast<std::uint16_t>(((year - 1980) << 9) | ((local.tm_mon + 1) << 5) | local.tm_mday);
}
