// PNG writing: 8-bit RGB, no interlacing, every row with filter type 0, one zlib stream in a
// single IDAT chunk.
#include "platform/gfx/Png.h"

#include <zlib.h>

#include <cstdint>
#include <vector>

#include "platform/rtl/Exception.h"
#include "platform/rtl/Streams.h"

namespace {

// Appends v as four bytes, most significant first, which is the byte order PNG uses for lengths,
// sizes and CRCs.
void PutU32(std::vector<std::uint8_t>& out, std::uint32_t v) {
    out.push_back(static_cast<std::uint8_t>(v >> 24));
    out.push_back(static_cast<std::uint8_t>(v >> 16));
    out.push_back(static_cast<std::uint8_t>(v >> 8));
    out.push_back(static_cast<std::uint8_t>(v));
}

// One chunk is the length of the data alone, the four type bytes, the data, then the CRC. Only
// four characters of type are copied, so a string literal's terminating null never enters the
// file.
void PutChunk(std::vector<std::uint8_t>& out, const char type[4], const std::vector<std::uint8_t>& data) {
    PutU32(out, static_cast<std::uint32_t>(data.size()));
    // Records where the type bytes start, so the CRC can be taken over bytes already appended to
    // out.
    const std::size_t typeAt = out.size();
    out.insert(out.end(), type, type + 4);
    out.insert(out.end(), data.begin(), data.end());
    // The CRC covers the type and the data.
    uLong crc = crc32(0L, Z_NULL, 0);
    crc = crc32(crc, out.data() + typeAt, static_cast<uInt>(4 + data.size()));
    PutU32(out, static_cast<std::uint32_t>(crc));
}

}  // namespace

void SaveBitmapToPng(const TBitmap& bitmap, const std::string& fileName) {
    if (bitmap.Empty()) throw EInvalidGraphic("An empty bitmap cannot be saved as PNG");
    const int w = bitmap.Width(), h = bitmap.Height();
    std::vector<std::uint8_t> raw;
    // Each row holds one filter byte plus three bytes per pixel.
    raw.reserve((static_cast<std::size_t>(w) * 3 + 1) * h);
    for (int y = 0; y < h; ++y) {
        raw.push_back(0);  // filter: none
        const std::uint32_t* row = bitmap.ScanLine(y);
        for (int x = 0; x < w; ++x) {
            // Pixels are 0x00RRGGBB words: red comes from bits 16 to 23, then green, then blue.
            // The top byte is dropped.
            raw.push_back(static_cast<std::uint8_t>(row[x] >> 16));
            raw.push_back(static_cast<std::uint8_t>(row[x] >> 8));
            raw.push_back(static_cast<std::uint8_t>(row[x]));
        }
    }
    // compressBound is the most compress2 can produce, so the buffer is large enough; compress2
    // then sets packedSize to the real length, which the resize keeps.
    uLongf packedSize = compressBound(static_cast<uLong>(raw.size()));
    std::vector<std::uint8_t> packed(packedSize);
    // Compression level 6 of zlib's 0 to 9 range.
    if (compress2(packed.data(), &packedSize, raw.data(), static_cast<uLong>(raw.size()), 6) != Z_OK)
        throw EWriteError("Compressing the PNG image data failed");
    packed.resize(packedSize);

    // The fixed eight-byte PNG signature, followed by the IHDR, IDAT and IEND chunks in that
    // order.
    std::vector<std::uint8_t> file = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    std::vector<std::uint8_t> header;
    PutU32(header, static_cast<std::uint32_t>(w));
    PutU32(header, static_cast<std::uint32_t>(h));
    header.insert(header.end(), {8, 2, 0, 0, 0});  // 8 bits, RGB, deflate, filter set 0, no interlace
    PutChunk(file, "IHDR", header);
    PutChunk(file, "IDAT", packed);
    PutChunk(file, "IEND", {});

    // The whole file is assembled in memory first and written with one call.
    TFileStream stream(fileName, fmCreate);
    stream.WriteBuffer(file.data(), file.size());
}

// The copy has rect's size, so CopyRect maps the canvas area one to one onto the bitmap.
void SaveCanvasToPng(TCanvas& canvas, const TRect& rect, const std::string& fileName) {
    TBitmap copy;
    copy.SetSize(rect.Width(), rect.Height());
    copy.Canvas().CopyRect(Rect(0, 0, copy.Width(), copy.Height()), canvas, rect);
    SaveBitmapToPng(copy, fileName);
}
