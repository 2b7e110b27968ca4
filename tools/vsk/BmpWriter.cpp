/*
 * Encodes a bitmap in memory as an uncompressed 24-bit BMP: a 54-byte header (the 14-byte file
 * header followed by the 40-byte info header), then the pixel rows bottom-up, each padded to a
 * multiple of four bytes. Each pixel word is written low byte first, three bytes per pixel, and
 * its top byte is dropped.
 */
#include "tools/vsk/BmpWriter.h"

namespace {
// Writes v little-endian over `bytes` bytes starting at `at`; out must already be large enough to
// hold them.
void Put(std::vector<std::uint8_t>& out, std::size_t at, std::uint32_t v, int bytes) {
    for (int i = 0; i < bytes; ++i) out[at + static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(v >> (8 * i));
}
}  // namespace

std::vector<std::uint8_t> EncodeBmp24(const TBitmap& bitmap) {
    const int width = bitmap.Width(), height = bitmap.Height();
    // Rows are rounded up to four bytes: a width of 5 gives 15 bytes, padded to 16. The padding
    // stays zero from the vector's initialisation.
    const std::size_t rowSize = (static_cast<std::size_t>(width) * 3 + 3) & ~std::size_t{3};
    const std::size_t pixelBytes = rowSize * static_cast<std::size_t>(height);
    std::vector<std::uint8_t> out(54 + pixelBytes, 0);
    out[0] = 'B';
    out[1] = 'M';
    // The header fields sit at fixed offsets: file size, pixel-data offset 54, info header size
    // 40, width, a positive height (meaning bottom-up rows), one plane and 24 bits. The
    // compression field at offset 30 stays 0 (BI_RGB).
    Put(out, 2, static_cast<std::uint32_t>(out.size()), 4);
    Put(out, 10, 54, 4);
    Put(out, 14, 40, 4);
    Put(out, 18, static_cast<std::uint32_t>(width), 4);
    Put(out, 22, static_cast<std::uint32_t>(height), 4);
    Put(out, 26, 1, 2);
    Put(out, 28, 24, 2);
    Put(out, 34, static_cast<std::uint32_t>(pixelBytes), 4);
    Put(out, 38, 2835, 4);  // 72 dpi
    Put(out, 42, 2835, 4);
    for (int y = 0; y < height; ++y) {
        const std::uint32_t* row = bitmap.ScanLine(y);
        // Source row y goes to file row height-1-y, because a BMP with a positive height stores
        // its bottom row first.
        std::uint8_t* dest = out.data() + 54 + rowSize * static_cast<std::size_t>(height - 1 - y);
        for (int x = 0; x < width; ++x) {
            std::uint32_t rgb = row[x];
            dest[3 * x] = static_cast<std::uint8_t>(rgb);
            dest[3 * x + 1] = static_cast<std::uint8_t>(rgb >> 8);
            dest[3 * x + 2] = static_cast<std::uint8_t>(rgb >> 16);
        }
    }
    return out;
}
