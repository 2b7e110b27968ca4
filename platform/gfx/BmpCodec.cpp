/*
 * Decodes BMP files held in memory into top-down 0x00RRGGBB pixel vectors, reads them from
 * streams, and writes 24-bit BMP files. DecodeBmp validates the file and info headers, then fills
 * a TDecodeInfo with the size, palette and bit-field channels. It hands that record to DecodeRows
 * for uncompressed data, or to DecodeRle for RLE8 and RLE4. Each decoder returns how far into the
 * input it read, and that becomes the image's Extent. ReadBmp buffers the stream's remaining bytes
 * up to a cap, decodes them, and leaves the stream after the bytes used, or back at its start on
 * failure. EncodeBmp24 runs the reverse path with a fixed 54-byte header.
 */
#include "platform/gfx/BmpCodec.h"

#include <algorithm>
#include <array>
#include <bit>
#include <string>

#include "platform/rtl/Exception.h"
#include "platform/rtl/Streams.h"

namespace {

// Values of the biCompression field of the Windows bitmap info header.
constexpr std::uint32_t BI_RGB = 0;
constexpr std::uint32_t BI_RLE8 = 1;
constexpr std::uint32_t BI_RLE4 = 2;
constexpr std::uint32_t BI_BITFIELDS = 3;
constexpr std::uint32_t BI_JPEG = 4;
constexpr std::uint32_t BI_PNG = 5;

// The signature, file size, two reserved words and the pixel-data offset at byte 10.
constexpr std::size_t kFileHeaderSize = 14;

// A stream is read up to this many bytes: the largest uncompressed image the limits allow plus
// generous room for headers, colour table and a gap before the pixel data. Compressed data of an
// image within the limits is always smaller.
constexpr std::size_t kMaxFileBytes = static_cast<std::size_t>(kBmpMaxPixels) * 4 + 64 * 1024;

// Every validation failure goes through here, so each error carries the same prefix.
[[noreturn]] void Fail(const std::string& why) { throw EInvalidGraphic("Invalid bitmap: " + why); }

// Little-endian readers. The callers check beforehand that the bytes lie inside the buffer.
std::uint16_t U16(const std::uint8_t* p) { return static_cast<std::uint16_t>(p[0] | (p[1] << 8)); }
std::uint32_t U32(const std::uint8_t* p) {
    return static_cast<std::uint32_t>(p[0]) | (static_cast<std::uint32_t>(p[1]) << 8) |
           (static_cast<std::uint32_t>(p[2]) << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
}
// Reinterpreting as two's complement lets a negative height, meaning top-down rows, come through.
std::int32_t I32(const std::uint8_t* p) { return static_cast<std::int32_t>(U32(p)); }

// Packs channels in the stored pixel layout 0x00RRGGBB.
std::uint32_t Rgb(std::uint32_t r, std::uint32_t g, std::uint32_t b) { return (r << 16) | (g << 8) | b; }

// One colour channel of a bit-field layout: where its bits are and how to widen them to 8 bits.
struct TChannel {
    // Mask is the field as written, Shift its trailing zero bits, Bits its width, and Max the
    // largest value after shifting.
    std::uint32_t Mask = 0;
    int Shift = 0;
    int Bits = 0;
    std::uint64_t Max = 0;

    std::uint32_t Get(std::uint32_t value) const {
        if (Bits == 0) return 0;
        std::uint64_t c = (value & Mask) >> Shift;
        if (Bits == 8) return static_cast<std::uint32_t>(c);
        // Scales with rounding. For a 5-bit channel (Max 31), c=16 gives (4080+15)/31 = 132, and
        // c=31 gives 255.
        return static_cast<std::uint32_t>((c * 255 + Max / 2) / Max);
    }
};

// A mask is accepted only if its set bits are contiguous. For 0x03E0, Shift is 5 and m is 0x1F,
// and 0x1F & 0x20 = 0 passes. For 0x0500, m=5 and 5 & 6 = 4, so it fails. The 64-bit Max keeps c *
// 255 in Get exact even for a full 32-bit mask.
TChannel MakeChannel(std::uint32_t mask, int bpp, const char* name) {
    TChannel ch;
    ch.Mask = mask;
    if (mask == 0) return ch;  // an absent channel reads as 0
    // A 16-bit pixel only has low bits, so mask bits above bit 15 could never be set.
    if (bpp == 16 && (mask >> 16) != 0) Fail(std::string("the ") + name + " bit field mask does not fit 16-bit pixels");
    ch.Shift = std::countr_zero(mask);
    std::uint64_t m = static_cast<std::uint64_t>(mask) >> ch.Shift;
    if ((m & (m + 1)) != 0) Fail(std::string("the ") + name + " bit field mask is not contiguous");
    ch.Bits = std::popcount(m);
    ch.Max = m;
    return ch;
}

// Everything the two decoders need. Palette is used only at 8 bits per pixel or less, and the
// channels only at 16 and 32.
struct TDecodeInfo {
    const std::uint8_t* Data;
    std::size_t Size;
    int Width;
    int Height;
    bool TopDown;
    int Bpp;
    std::uint32_t Compression;
    std::size_t PixelOffset;
    std::array<std::uint32_t, 256> Palette;
    TChannel Red, Green, Blue;
};

// Uncompressed rows; returns the end of the pixel data used.
std::size_t DecodeRows(const TDecodeInfo& in, std::vector<std::uint32_t>& out) {
    const std::uint64_t rowBits = static_cast<std::uint64_t>(in.Width) * in.Bpp;
    // Rows are padded to 4 bytes. At width 5 and 24 bits per pixel, rowBits is 120 and rowBytes is
    // 16. The last row needs only 15 bytes, so height 3 needs 16*2+15 = 47 bytes.
    const std::uint64_t rowBytes = (rowBits + 31) / 32 * 4;
    // The last row's padding may be missing: some writers stop right after the last pixel.
    const std::uint64_t need = rowBytes * (in.Height - 1) + (rowBits + 7) / 8;
    // DecodeBmp has already rejected an offset at or past Size, so this subtraction cannot wrap.
    const std::uint64_t present = in.Size - in.PixelOffset;
    if (present < need) {
        Fail("the pixel data is truncated (" + std::to_string(need) + " bytes needed, " + std::to_string(present) +
             " present)");
    }

    // The output is sized only after the truncation check, so a short file never causes the
    // allocation.
    out.resize(static_cast<std::size_t>(in.Width) * in.Height);
    const int w = in.Width;
    for (int r = 0; r < in.Height; ++r) {
        const std::uint8_t* src = in.Data + in.PixelOffset + r * rowBytes;
        // A bottom-up file stores the bottom row first, so source row r lands in output row
        // Height-1-r.
        std::uint32_t* dst = out.data() + static_cast<std::size_t>(in.TopDown ? r : in.Height - 1 - r) * w;
        switch (in.Bpp) {
            case 1:
                // The most significant bit is the leftmost pixel. Likewise, at 4 bits the high
                // nibble comes first.
                for (int x = 0; x < w; ++x) dst[x] = in.Palette[(src[x >> 3] >> (7 - (x & 7))) & 1];
                break;
            case 4:
                for (int x = 0; x < w; ++x) dst[x] = in.Palette[(src[x >> 1] >> ((x & 1) ? 0 : 4)) & 0x0F];
                break;
            case 8:
                // The palette has 256 entries, so any byte is a valid index. Entries the table did
                // not supply stay 0 (black) from the zeroed TDecodeInfo.
                for (int x = 0; x < w; ++x) dst[x] = in.Palette[src[x]];
                break;
            case 16:
                for (int x = 0; x < w; ++x) {
                    std::uint32_t v = U16(src + 2 * x);
                    dst[x] = Rgb(in.Red.Get(v), in.Green.Get(v), in.Blue.Get(v));
                }
                break;
            case 24:
                for (int x = 0; x < w; ++x) dst[x] = Rgb(src[3 * x + 2], src[3 * x + 1], src[3 * x]);
                break;
            case 32:
                // 32-bit BI_RGB takes the B, G and R bytes directly and ignores the fourth byte.
                // Bit-field data goes through the channels instead.
                if (in.Compression == BI_RGB) {
                    for (int x = 0; x < w; ++x) dst[x] = Rgb(src[4 * x + 2], src[4 * x + 1], src[4 * x]);
                } else {
                    for (int x = 0; x < w; ++x) {
                        std::uint32_t v = U32(src + 4 * x);
                        dst[x] = Rgb(in.Red.Get(v), in.Green.Get(v), in.Blue.Get(v));
                    }
                }
                break;
        }
    }
    // The end is clamped to Size, because the last row's padding may be absent.
    return static_cast<std::size_t>(std::min<std::uint64_t>(in.PixelOffset + rowBytes * in.Height, in.Size));
}

// RLE8 / RLE4. Rows are bottom-up. Pixels no command reaches keep palette entry 0; runs that go
// past the right edge or below the last row are clipped. Every command consumes at least two
// bytes, so decoding ends after at most Size / 2 commands. Returns the end of the data used.
std::size_t DecodeRle(const TDecodeInfo& in, std::vector<std::uint32_t>& out) {
    const bool rle4 = in.Compression == BI_RLE4;
    const int w = in.Width;
    const int h = in.Height;
    // Palette entry 0 is pre-filled so that pixels skipped by deltas or early line ends have a
    // defined colour.
    out.assign(static_cast<std::size_t>(w) * h, in.Palette[0]);

    const std::uint8_t* d = in.Data;
    const std::size_t end = in.Size;
    std::size_t p = in.PixelOffset;
    int x = 0;  // x and y stay within [0, w] and [0, h]: anything beyond is clipped anyway
    int y = 0;  // row counted from the bottom

    auto put = [&](int index) {
        // Flips the bottom-counted y into the top-first output. x stops advancing at w, so a run
        // can never index past the row.
        if (x < w && y < h) out[static_cast<std::size_t>(h - 1 - y) * w + x] = in.Palette[index];
        if (x < w) ++x;
    };

    for (;;) {
        if (y >= h) break;  // every row done: a missing end-of-bitmap marker does no harm
        if (end - p < 2) Fail("the RLE data ends before the end-of-bitmap marker");
        const int count = d[p];
        const int value = d[p + 1];
        p += 2;
        if (count > 0) {
            // An encoded run repeats value. In RLE4 it alternates the two nibbles: count 5, value
            // 0x12 gives 1,2,1,2,1.
            for (int i = 0; i < count && x < w; ++i) put(rle4 ? ((i & 1) ? value & 0x0F : value >> 4) : value);
            continue;
        }
        if (value == 0) {  // end of line
            x = 0;
            ++y;
        } else if (value == 1) {  // end of bitmap
            break;
        } else if (value == 2) {  // delta
            if (end - p < 2) Fail("the RLE data ends inside a delta");
            // Delta offsets are clamped, so x and y never exceed w and h.
            x = std::min(w, x + d[p]);
            y = std::min(h, y + d[p + 1]);
            p += 2;
        } else {  // absolute run of `value` pixels, padded to an even number of bytes
            // RLE4 packs two pixels per byte. Value 5 needs 3 bytes and is padded to 4. In RLE8,
            // value 3 takes 3 bytes plus one pad byte.
            const std::size_t bytes = rle4 ? (static_cast<std::size_t>(value) + 1) / 2 : value;
            if (end - p < bytes) Fail("the RLE data ends inside an absolute run");
            for (int i = 0; i < value && x < w; ++i) {
                const int b = d[p + (rle4 ? i / 2 : i)];
                put(rle4 ? ((i & 1) ? b & 0x0F : b >> 4) : b);
            }
            p += bytes + (bytes & 1);
            p = std::min(p, end);  // the final pad byte may be missing
        }
    }
    // p is the offset just after the last command consumed, which the caller uses as the Extent.
    return p;
}

}  // namespace

TBmpImage DecodeBmp(const std::uint8_t* data, std::size_t size) {
    // The file header plus the 4-byte header-size field are needed before anything else can be
    // read.
    if (size < kFileHeaderSize + 4) Fail("the file is too short to hold the bitmap headers");
    if (data[0] != 'B' || data[1] != 'M') Fail("the signature is not \"BM\"");
    const std::uint32_t offBits = U32(data + 10);

    const std::uint8_t* h = data + kFileHeaderSize;
    const std::uint32_t headerSize = U32(h);
    switch (headerSize) {
        case 12: case 40: case 52: case 56: case 108: case 124: break;
        default: Fail("unsupported header size " + std::to_string(headerSize));
    }
    // size is at least 18 here, so the subtraction cannot wrap.
    if (size - kFileHeaderSize < headerSize) Fail("the file ends inside the bitmap header");

    const bool core = headerSize == 12;
    std::int64_t width, height;
    int planes, bpp;
    std::uint32_t compression = BI_RGB;
    std::uint32_t clrUsed = 0;
    if (core) {
        // The core header has unsigned 16-bit dimensions and no compression field, so it can never
        // be top-down or compressed.
        width = U16(h + 4);
        height = U16(h + 6);
        planes = U16(h + 8);
        bpp = U16(h + 10);
    } else {
        width = I32(h + 4);
        height = I32(h + 8);
        planes = U16(h + 12);
        bpp = U16(h + 14);
        compression = U32(h + 16);
        clrUsed = U32(h + 32);
    }

    if (planes != 1) Fail("the number of planes is " + std::to_string(planes) + ", not 1");
    if (width <= 0) Fail("the width " + std::to_string(width) + " is not positive");
    if (height == 0) Fail("the height is 0");
    // A negative height marks top-down rows. The int64 type makes negating the int32 minimum well
    // defined.
    const bool topDown = height < 0;
    if (topDown) height = -height;
    // Limits are checked in 64 bits before any allocation. Each side is at most 2^31, so the
    // product cannot overflow.
    if (width > kBmpMaxDimension || height > kBmpMaxDimension || width * height > kBmpMaxPixels) {
        Fail("the size " + std::to_string(width) + " x " + std::to_string(height) + " exceeds the limit of " +
             std::to_string(kBmpMaxDimension) + " pixels per side and " + std::to_string(kBmpMaxPixels) +
             " pixels in all");
    }
    switch (bpp) {
        case 1: case 4: case 8: case 24: break;
        case 16: case 32:
            if (core) Fail(std::to_string(bpp) + " bits per pixel is not allowed with a core header");
            break;
        default: Fail("unsupported depth of " + std::to_string(bpp) + " bits per pixel");
    }
    switch (compression) {
        case BI_RGB: break;
        case BI_RLE8:
        case BI_RLE4:
            if (bpp != (compression == BI_RLE8 ? 8 : 4))
                Fail(std::string(compression == BI_RLE8 ? "RLE8" : "RLE4") + " compression with " +
                     std::to_string(bpp) + " bits per pixel");
            if (topDown) Fail("a top-down bitmap cannot be RLE compressed");
            break;
        case BI_BITFIELDS:
            if (bpp != 16 && bpp != 32) Fail("bit fields with " + std::to_string(bpp) + " bits per pixel");
            break;
        // Fail never returns, so these cases cannot fall through.
        case BI_JPEG: Fail("JPEG-compressed bitmaps are not supported");
        case BI_PNG: Fail("PNG-compressed bitmaps are not supported");
        default: Fail("unknown compression " + std::to_string(compression));
    }

    TDecodeInfo in{};
    in.Data = data;
    in.Size = size;
    in.Width = static_cast<int>(width);
    in.Height = static_cast<int>(height);
    in.TopDown = topDown;
    in.Bpp = bpp;
    in.Compression = compression;

    // Bit-field masks: inside V2 and later headers, otherwise right after the 40-byte header.
    std::size_t pos = kFileHeaderSize + headerSize;
    // The defaults serve BI_RGB files: 5-5-5 at 16 bits and 8-8-8 at 32 bits.
    std::uint32_t masks[3] = {0x7C00, 0x03E0, 0x001F};  // 16-bit BI_RGB is 5-5-5
    if (bpp == 32) masks[0] = 0xFF0000, masks[1] = 0xFF00, masks[2] = 0xFF;
    if (compression == BI_BITFIELDS) {
        // Headers of 52 bytes and more carry the masks at offset 40, inside bytes already checked.
        // The 40-byte header instead needs 12 more bytes after it.
        const std::uint8_t* m = h + 40;
        if (headerSize == 40) {
            if (size - pos < 12) Fail("the file ends inside the bit field masks");
            m = data + pos;
            pos += 12;
        }
        for (int i = 0; i < 3; ++i) masks[i] = U32(m + 4 * i);
    }
    if (bpp == 16 || bpp == 32) {
        in.Red = MakeChannel(masks[0], bpp, "red");
        in.Green = MakeChannel(masks[1], bpp, "green");
        in.Blue = MakeChannel(masks[2], bpp, "blue");
    }

    // pos now lies past all headers and masks. Requiring offBits >= pos keeps the pixels out of
    // them. Requiring offBits < size guarantees DecodeRows at least one byte to measure.
    if (offBits < pos) Fail("the pixel data offset " + std::to_string(offBits) + " points into the headers");
    if (offBits >= size) Fail("the pixel data offset " + std::to_string(offBits) + " lies beyond the end of the file");
    in.PixelOffset = offBits;

    // Colour table: 2^bpp entries unless biClrUsed says fewer. Entries that do not fit before
    // the pixel data (writers that leave biClrUsed at 0 with a short table) and indices past the
    // table are black.
    if (bpp <= 8) {
        // Core entries are B,G,R. Info entries add a fourth, reserved byte.
        const std::size_t entrySize = core ? 3 : 4;
        std::size_t count = std::size_t{1} << bpp;
        if (clrUsed != 0 && clrUsed < count) count = clrUsed;
        // Only entries that fit before the pixel data are read. At 8 bits with 64 bytes of room
        // and 4-byte entries, 16 entries are read and the rest stay black.
        count = std::min(count, (offBits - pos) / entrySize);
        if (count == 0) Fail("the colour table is missing");
        for (std::size_t i = 0; i < count; ++i) {
            const std::uint8_t* e = data + pos + i * entrySize;
            in.Palette[i] = Rgb(e[2], e[1], e[0]);
        }
    }

    TBmpImage image;
    image.Extent = compression == BI_RLE8 || compression == BI_RLE4 ? DecodeRle(in, image.Pixels)
                                                                    : DecodeRows(in, image.Pixels);
    image.Width = in.Width;
    image.Height = in.Height;
    switch (bpp) {
        case 1: image.Format = TPixelFormat::pf1bit; break;
        case 4: image.Format = TPixelFormat::pf4bit; break;
        case 8: image.Format = TPixelFormat::pf8bit; break;
        case 16:
            // Only the exact 5-5-5 masks count as pf15bit. Any other 16-bit layout, such as 5-6-5,
            // is pf16bit.
            image.Format = masks[0] == 0x7C00 && masks[1] == 0x03E0 && masks[2] == 0x001F ? TPixelFormat::pf15bit
                                                                                          : TPixelFormat::pf16bit;
            break;
        case 24: image.Format = TPixelFormat::pf24bit; break;
        default: image.Format = TPixelFormat::pf32bit; break;
    }
    return image;
}

TBmpImage ReadBmp(TStream& stream) {
    const std::int64_t start = stream.Position();
    // A position past the end gives 0 bytes available, and the decoder then fails on the short
    // input.
    const std::int64_t available = std::max<std::int64_t>(0, stream.Size() - start);
    // The buffer is capped at kMaxFileBytes, so a huge stream is never read whole.
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(std::min<std::uint64_t>(available, kMaxFileBytes)));
    std::size_t got = 0;
    // Read may return fewer bytes than asked, so the loop continues until the buffer is full or
    // Read returns 0.
    while (got < bytes.size()) {
        std::size_t n = stream.Read(bytes.data() + got, bytes.size() - got);
        if (n == 0) break;
        got += n;
    }
    bytes.resize(got);
    try {
        TBmpImage image = DecodeBmp(bytes.data(), bytes.size());
        // Extent counts from the file header, so it is added to the starting position.
        stream.SetPosition(start + static_cast<std::int64_t>(image.Extent));
        return image;
    } catch (...) {
        // Any decode failure rewinds before rethrowing, so the caller sees the stream untouched.
        stream.SetPosition(start);
        throw;
    }
}

namespace {
// Writes v little-endian into bytes already allocated in out.
void PutBmpField(std::vector<std::uint8_t>& out, std::size_t at, std::uint32_t v, int bytes) {
    for (int i = 0; i < bytes; ++i) out[at + static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(v >> (8 * i));
}
}  // namespace

std::vector<std::uint8_t> EncodeBmp24(const TBitmap& bitmap) {
    const int width = bitmap.Width(), height = bitmap.Height();
    // Rows round up to 4 bytes. Width 5 gives 15 bytes, and (15+3) & ~3 = 16.
    const std::size_t rowSize = (static_cast<std::size_t>(width) * 3 + 3) & ~std::size_t{3};
    const std::size_t pixelBytes = rowSize * static_cast<std::size_t>(height);
    // The 54 bytes are the 14-byte file header plus the 40-byte info header. Zero-filling leaves
    // compression BI_RGB, the reserved words and the colour counts at 0.
    std::vector<std::uint8_t> out(54 + pixelBytes, 0);
    out[0] = 'B';
    out[1] = 'M';
    PutBmpField(out, 2, static_cast<std::uint32_t>(out.size()), 4);
    PutBmpField(out, 10, 54, 4);
    PutBmpField(out, 14, 40, 4);
    PutBmpField(out, 18, static_cast<std::uint32_t>(width), 4);
    // A positive height declares bottom-up rows, which the loop below writes.
    PutBmpField(out, 22, static_cast<std::uint32_t>(height), 4);
    PutBmpField(out, 26, 1, 2);
    PutBmpField(out, 28, 24, 2);
    PutBmpField(out, 34, static_cast<std::uint32_t>(pixelBytes), 4);
    // 2835 is in pixels per metre.
    PutBmpField(out, 38, 2835, 4);  // 72 dpi
    PutBmpField(out, 42, 2835, 4);
    for (int y = 0; y < height; ++y) {
        const std::uint32_t* row = bitmap.ScanLine(y);
        // Top row y goes to stored row height-1-y.
        std::uint8_t* dest = out.data() + 54 + rowSize * static_cast<std::size_t>(height - 1 - y);
        for (int x = 0; x < width; ++x) {
            std::uint32_t rgb = row[x];
            // Stored 0x00RRGGBB splits into the byte order B, G, R.
            dest[3 * x] = static_cast<std::uint8_t>(rgb);
            dest[3 * x + 1] = static_cast<std::uint8_t>(rgb >> 8);
            dest[3 * x + 2] = static_cast<std::uint8_t>(rgb >> 16);
        }
    }
    return out;
}
