// PNG writing, read back with zlib and a small chunk reader.
#include <gtest/gtest.h>
#include <zlib.h>

#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/gfx/Png.h"
#include "platform/rtl/Exception.h"
#include "tests/support/TestSupport.h"

namespace {

// Reads a big-endian 32-bit value; the first byte is widened before the shift by 24 so its top bit
// lands in the unsigned result. Throws when fewer than four bytes remain.
std::uint32_t U32(const std::vector<std::uint8_t>& b, std::size_t at) {
    if (at + 4 > b.size()) throw std::runtime_error("truncated");
    return (std::uint32_t{b[at]} << 24) | (b[at + 1] << 16) | (b[at + 2] << 8) | b[at + 3];
}

// Decodes the writer's kind of PNG: 8-bit RGB, filter 0; checks every CRC on the way.
std::vector<std::uint32_t> ReadPng(const std::vector<std::uint8_t>& b, int& w, int& h) {
    const std::uint8_t sig[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    if (b.size() < 8 || !std::equal(sig, sig + 8, b.begin())) throw std::runtime_error("no signature");
    std::vector<std::uint8_t> idat;
    std::size_t at = 8;
    bool end = false;
    // Walks the chunks until IEND; each chunk is a 4-byte length, a 4-byte type, the data and a
    // 4-byte CRC, hence the step of 12 + len.
    while (!end) {
        const std::uint32_t len = U32(b, at);
        const std::string type(b.begin() + at + 4, b.begin() + at + 8);
        if (at + 12 + len > b.size()) throw std::runtime_error("chunk past the end");
        const std::uint32_t crc = U32(b, at + 8 + len);
        // The PNG CRC covers the type and the data, len + 4 bytes after the length field; chunks
        // of other types are still checked and then skipped.
        if (crc != crc32(0, b.data() + at + 4, len + 4)) throw std::runtime_error("bad CRC in " + type);
        const std::uint8_t* data = b.data() + at + 8;
        if (type == "IHDR") {
            w = static_cast<int>(U32(b, at + 8));
            h = static_cast<int>(U32(b, at + 12));
            // In IHDR, data bytes 8, 9 and 12 are bit depth, colour type (2 is truecolour RGB) and
            // interlace method.
            if (data[8] != 8 || data[9] != 2 || data[12] != 0) throw std::runtime_error("not 8-bit RGB");
        } else if (type == "IDAT") {
            idat.insert(idat.end(), data, data + len);
        } else if (type == "IEND") {
            end = true;
        }
        at += 12 + len;
    }
    // Each scanline is one filter-type byte plus three bytes per pixel, e.g. 7 x 3 gives 22 * 3 =
    // 66 bytes, and the inflated data must fill exactly that.
    std::vector<std::uint8_t> raw(static_cast<std::size_t>(w * 3 + 1) * h);
    uLongf rawLen = static_cast<uLongf>(raw.size());
    if (uncompress(raw.data(), &rawLen, idat.data(), static_cast<uLong>(idat.size())) != Z_OK || rawLen != raw.size())
        throw std::runtime_error("bad image data");
    std::vector<std::uint32_t> px;
    for (int y = 0; y < h; ++y) {
        const std::uint8_t* row = raw.data() + static_cast<std::size_t>(y) * (w * 3 + 1);
        if (row[0] != 0) throw std::runtime_error("unexpected filter");
        // Pixels are packed as 0xRRGGBB, the form compared with the bitmap's scan lines.
        for (int x = 0; x < w; ++x) px.push_back((row[1 + 3 * x] << 16) | (row[2 + 3 * x] << 8) | row[3 + 3 * x]);
    }
    return px;
}

TEST(Png, RoundTrip) {
    // A single pixel, an odd width and a larger image.
    const struct { int w, h; } sizes[] = {{1, 1}, {7, 3}, {64, 40}};
    for (const auto& s : sizes) {
        SCOPED_TRACE(testing::Message() << s.w << " x " << s.h);
        TBitmap bmp;
        bmp.SetSize(s.w, s.h);
        for (int y = 0; y < s.h; ++y)
            for (int x = 0; x < s.w; ++x) bmp.SetPixel(x, y, RGBColor(x * 37, y * 91, (x ^ y) * 13));
        testsupport::ScratchFile file(".png");
        SaveBitmapToPng(bmp, file.Path());
        int w = 0, h = 0;
        const std::vector<std::uint32_t> px = ReadPng(testsupport::ReadFileBytes(file.Path()), w, h);
        ASSERT_EQ(w, s.w);
        ASSERT_EQ(h, s.h);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) EXPECT_EQ(px[static_cast<std::size_t>(y) * w + x], bmp.ScanLine(y)[x]);
    }
}

TEST(Png, CanvasAreaAndErrors) {
    TBitmap bmp;
    bmp.SetSize(6, 6);
    bmp.Canvas().Brush().SetColor(clRed);
    // Right and bottom edges are exclusive, so red covers x 2..3 and y 2..3 of the white bitmap.
    bmp.Canvas().FillRect(Rect(2, 2, 4, 4));
    testsupport::ScratchFile file(".png");
    // The area x 1..3, y 1..2 gives a white first row, then one white pixel before two red ones.
    SaveCanvasToPng(bmp.Canvas(), Rect(1, 1, 4, 3), file.Path());
    int w = 0, h = 0;
    const auto px = ReadPng(testsupport::ReadFileBytes(file.Path()), w, h);
    EXPECT_EQ(w, 3);
    EXPECT_EQ(h, 2);
    EXPECT_EQ(px, (std::vector<std::uint32_t>{0xFFFFFF, 0xFFFFFF, 0xFFFFFF, 0xFFFFFF, 0xFF0000, 0xFF0000}));
    TBitmap empty;
    // An empty bitmap raises EInvalidGraphic, and a path in a missing directory raises
    // EFOpenError.
    EXPECT_THROW(SaveBitmapToPng(empty, file.Path()), EInvalidGraphic);
    EXPECT_THROW(SaveBitmapToPng(bmp, testsupport::NativePath("/nonexistent-dir/x.png")), EFOpenError);
}

}  // namespace
