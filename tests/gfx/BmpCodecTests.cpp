// Loading BMP files: every layout against the pixels the fixture script says it holds, damaged
// files against the error they must raise, and robustness against cut and mutated files.
#include <gtest/gtest.h>

#include <cctype>
#include <cstdint>
#include <ostream>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/gfx/Bitmap.h"
#include "platform/gfx/BmpCodec.h"
#include "platform/rtl/Exception.h"
#include "platform/rtl/Streams.h"
#include "tests/support/TestSupport.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

Bytes Fixture(const std::string& name) { return testsupport::ReadFileBytes(testsupport::FixturePath("bmp/" + name)); }

struct TImage {
    int Width = 0;
    int Height = 0;
    std::vector<std::uint32_t> Pixels;  // 0x00RRGGBB
};

// The fixture script's expected pixels: binary PPM, "P6\n<w> <h>\n255\n" then RGB triples.
TImage ReadPpm(const std::string& name) {
    Bytes b = Fixture(name);
    std::size_t pos = 0;
    // Skips leading whitespace and then collects bytes up to the next whitespace. At the end of
    // the data it returns an empty string, which fails the header checks that follow.
    auto token = [&] {
        while (pos < b.size() && std::isspace(b[pos])) ++pos;
        std::string t;
        while (pos < b.size() && !std::isspace(b[pos])) t += static_cast<char>(b[pos++]);
        return t;
    };
    TImage img;
    if (token() != "P6") throw std::runtime_error(name + " is not a P6 file");
    img.Width = std::stoi(token());
    img.Height = std::stoi(token());
    if (token() != "255") throw std::runtime_error(name + " does not have maxval 255");
    // PPM allows exactly one whitespace byte after the maxval, so pixel data starts right after
    // it. Skipping more would consume pixel bytes whose value happens to be whitespace.
    ++pos;
    // The pixel data must be exactly width*height*3 bytes. For a 2 x 3 image, that means 18 bytes
    // after the header.
    if (b.size() - pos != static_cast<std::size_t>(img.Width) * img.Height * 3)
        throw std::runtime_error(name + " has the wrong amount of pixel data");
    // Each RGB triple is packed into the same 0x00RRGGBB layout that ScanLine uses, so the two can
    // be compared word for word.
    for (std::size_t i = pos; i < b.size(); i += 3) img.Pixels.push_back((b[i] << 16) | (b[i + 1] << 8) | b[i + 2]);
    return img;
}

std::vector<std::uint32_t> PixelsOf(const TBitmap& bmp) {
    std::vector<std::uint32_t> out;
    // Rows are joined top to bottom into one vector, so two bitmaps compare equal only when their
    // size and every pixel match.
    for (int y = 0; y < bmp.Height(); ++y) out.insert(out.end(), bmp.ScanLine(y), bmp.ScanLine(y) + bmp.Width());
    return out;
}

void LoadBytes(TBitmap& bmp, const Bytes& data) {
    // Loads from memory, so a test can cut, pad or change bytes without writing a file.
    TBytesStream stream(data.data(), data.size());
    bmp.LoadFromStream(stream);
}

// Compares against the expected image and names the first differing pixel.
void ExpectPixels(const TBitmap& bmp, const TImage& want) {
    // The sizes are asserted first because the loop indexes want.Pixels by the expected size.
    ASSERT_EQ(bmp.Width(), want.Width);
    ASSERT_EQ(bmp.Height(), want.Height);
    for (int y = 0; y < want.Height; ++y)
        for (int x = 0; x < want.Width; ++x) {
            std::uint32_t got = bmp.ScanLine(y)[x], exp = want.Pixels[static_cast<std::size_t>(y) * want.Width + x];
            if (got != exp) {
                // FAIL returns from this helper, so only the first differing pixel is reported and
                // not one message per pixel.
                FAIL() << "pixel (" << x << ", " << y << ") is " << std::hex << got << ", expected " << exp;
            }
        }
}

// --- valid files -------------------------------------------------------------------------------

struct TValidCase {
    const char* Name;
    TPixelFormat Format;
};

// Each name pairs a .bmp fixture with its .ppm, and Format is the pixel format the loader must
// report. By this table, 16-bit files with no masks or 5-5-5 data become pf15bit and those with
// other bit fields become pf16bit.
const TValidCase kValid[] = {
    // written by ImageMagick
    {"im_v5_24", TPixelFormat::pf24bit},
    {"im_info_24", TPixelFormat::pf24bit},
    {"im_core_24", TPixelFormat::pf24bit},
    {"im_v5_32_bitfields", TPixelFormat::pf32bit},
    {"im_info_32", TPixelFormat::pf32bit},
    {"im_v5_565", TPixelFormat::pf16bit},
    {"im_v5_555", TPixelFormat::pf15bit},
    {"im_v5_4444", TPixelFormat::pf16bit},
    {"im_v5_8", TPixelFormat::pf8bit},
    {"im_v5_rle8", TPixelFormat::pf8bit},
    {"im_info_8", TPixelFormat::pf8bit},
    {"im_info_4", TPixelFormat::pf4bit},
    {"im_info_1", TPixelFormat::pf1bit},
    {"im_core_8", TPixelFormat::pf8bit},
    {"im_core_4", TPixelFormat::pf4bit},
    {"im_core_1", TPixelFormat::pf1bit},
    {"im_rle8", TPixelFormat::pf8bit},
    {"im_rle8_few_colours", TPixelFormat::pf8bit},
    // written by the fixture script
    {"py_topdown_1", TPixelFormat::pf1bit},
    {"py_topdown_4", TPixelFormat::pf4bit},
    {"py_topdown_8", TPixelFormat::pf8bit},
    {"py_topdown_16", TPixelFormat::pf15bit},
    {"py_topdown_24", TPixelFormat::pf24bit},
    {"py_topdown_32", TPixelFormat::pf32bit},
    {"py_info_16_default", TPixelFormat::pf15bit},
    {"py_info_bitfields_565", TPixelFormat::pf16bit},
    {"py_info_bitfields_16_odd", TPixelFormat::pf16bit},
    {"py_info_bitfields_32_10bit", TPixelFormat::pf32bit},
    {"py_v3_bitfields_16_gap", TPixelFormat::pf16bit},
    {"py_v2_bitfields_32_no_blue", TPixelFormat::pf32bit},
    {"py_v4_bitfields_32_odd", TPixelFormat::pf32bit},
    {"py_v5_bitfields_32_rgbx", TPixelFormat::pf32bit},
    {"py_v4_24", TPixelFormat::pf24bit},
    {"py_info_8_clrused3", TPixelFormat::pf8bit},
    {"py_info_4_clrused0", TPixelFormat::pf4bit},
    {"py_info_8_short_table", TPixelFormat::pf8bit},
    {"py_info_24_gap", TPixelFormat::pf24bit},
    {"py_info_24_no_last_padding", TPixelFormat::pf24bit},
    {"py_rle8", TPixelFormat::pf8bit},
    {"py_rle4", TPixelFormat::pf4bit},
    {"py_rle8_lenient", TPixelFormat::pf8bit},
};

// Lets gtest print the fixture name instead of the raw bytes of the struct.
void PrintTo(const TValidCase& c, std::ostream* os) { *os << c.Name; }

class BmpValid : public testing::TestWithParam<TValidCase> {};

TEST_P(BmpValid, DecodesToTheSourcePixels) {
    const std::string name = GetParam().Name;
    TFileStream file(testsupport::FixturePath("bmp/" + name + ".bmp"), fmOpenRead);
    TBitmap bmp;
    bmp.LoadFromStream(file);
    EXPECT_EQ(bmp.PixelFormat(), GetParam().Format);
    ExpectPixels(bmp, ReadPpm(name + ".ppm"));
}

// The fixture name becomes the test name, so the names must stay letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Fixtures, BmpValid, testing::ValuesIn(kValid),
                         [](const testing::TestParamInfo<TValidCase>& info) { return std::string(info.param.Name); });

TEST(BmpLoad, ReadsFromTheCurrentPositionAndStopsAfterThePixels) {
    const Bytes file = Fixture("im_info_24.bmp");
    // Bytes before and after the file check two things: the loader starts at the stream's current
    // position, not at 0, and it reads no further than the file's own pixels.
    const std::string lead = "lead:", trail = "TRAILER";
    Bytes data(lead.begin(), lead.end());
    data.insert(data.end(), file.begin(), file.end());
    data.insert(data.end(), trail.begin(), trail.end());

    TBytesStream stream(data.data(), data.size());
    stream.SetPosition(static_cast<std::int64_t>(lead.size()));
    TBitmap bmp;
    bmp.LoadFromStream(stream);
    ExpectPixels(bmp, ReadPpm("im_info_24.ppm"));
    // Position must end exactly after the file. For example, 5 lead bytes plus the file size, with
    // "TRAILER" left unread.
    EXPECT_EQ(stream.Position(), static_cast<std::int64_t>(lead.size() + file.size()));
}

TEST(BmpLoad, KeepsTransparencySettings) {
    TBitmap bmp;
    // Setting the colour makes the mode fixed. Loading must keep the flag, the mode and the
    // colour, which come from the bitmap and not from the file.
    bmp.SetTransparent(true);
    bmp.SetTransparentColor(RGBColor(1, 2, 3));
    TFileStream file(testsupport::FixturePath("bmp/im_info_8.bmp"), fmOpenRead);
    bmp.LoadFromStream(file);
    EXPECT_TRUE(bmp.Transparent());
    EXPECT_EQ(bmp.TransparentMode(), TTransparentMode::tmFixed);
    EXPECT_EQ(bmp.TransparentColor(), RGBColor(1, 2, 3));

    TBitmap automatic;
    TFileStream again(testsupport::FixturePath("bmp/im_info_8.bmp"), fmOpenRead);
    automatic.LoadFromStream(again);
    // A fresh bitmap stays non-transparent and in auto mode after a load, and its colour follows
    // the loaded bottom-left pixel.
    EXPECT_FALSE(automatic.Transparent());
    EXPECT_EQ(automatic.TransparentMode(), TTransparentMode::tmAuto);
    EXPECT_EQ(automatic.TransparentColor(), automatic.Pixel(0, automatic.Height() - 1));
}

// --- damaged files -----------------------------------------------------------------------------

struct TBadCase {
    const char* Name;
    const char* Message;  // part of the error message
};

// Message is only a part of the error text and is matched with find, so the wording around it may
// change without breaking these cases.
const TBadCase kBad[] = {
    {"bad_signature", "signature is not \"BM\""},
    {"bad_short", "too short"},
    {"bad_header_truncated", "ends inside the bitmap header"},
    {"bad_header_size", "unsupported header size 64"},
    {"bad_width_zero", "width 0 is not positive"},
    {"bad_width_negative", "width -5 is not positive"},
    {"bad_height_zero", "height is 0"},
    {"bad_height_min", "exceeds the limit"},
    {"bad_planes", "planes is 2"},
    {"bad_bpp_7", "depth of 7 bits"},
    {"bad_bpp_0", "depth of 0 bits"},
    {"bad_jpeg", "JPEG"},
    {"bad_png", "PNG"},
    {"bad_compression_9", "unknown compression 9"},
    {"bad_rle8_24bpp", "RLE8 compression with 24"},
    {"bad_rle4_8bpp", "RLE4 compression with 8"},
    {"bad_bitfields_8bpp", "bit fields with 8"},
    {"bad_core_32bpp", "not allowed with a core header"},
    {"bad_mask_gap", "red bit field mask is not contiguous"},
    {"bad_mask_wide", "red bit field mask does not fit"},
    {"bad_masks_truncated", "ends inside the bit field masks"},
    {"bad_offbits_header", "points into the headers"},
    {"bad_offbits_past_end", "beyond the end of the file"},
    {"bad_no_palette", "colour table is missing"},
    {"bad_pixels_truncated", "pixel data is truncated"},
    {"bad_huge_dimensions", "exceeds the limit"},
    {"bad_huge_pixel_count", "exceeds the limit"},
    {"bad_large_no_data", "pixel data is truncated"},
    {"bad_rle_topdown", "top-down"},
    {"bad_rle8_truncated", "ends before the end-of-bitmap marker"},
    {"bad_rle8_absolute_overrun", "ends inside an absolute run"},
    {"bad_rle8_delta_truncated", "ends inside a delta"},
};

void PrintTo(const TBadCase& c, std::ostream* os) { *os << c.Name; }

class BmpInvalid : public testing::TestWithParam<TBadCase> {};

TEST_P(BmpInvalid, RaisesAndLeavesBitmapAndStreamAlone) {
    TBitmap bmp;
    {
        TFileStream good(testsupport::FixturePath("bmp/im_info_4.bmp"), fmOpenRead);
        // The bitmap first holds a valid 4-bit image, so the test can show that a failed load
        // leaves size, format and pixels unchanged.
        bmp.LoadFromStream(good);
    }
    const std::vector<std::uint32_t> before = PixelsOf(bmp);
    const int w = bmp.Width(), h = bmp.Height();

    Bytes data = Fixture(std::string(GetParam().Name) + ".bmp");
    // Three 0xEE bytes come before the file and the stream starts at 3. After a failure the
    // position must be back at 3, not wherever reading stopped.
    data.insert(data.begin(), 3, 0xEE);  // not at the stream's start
    TBytesStream stream(data.data(), data.size());
    stream.SetPosition(3);
    try {
        bmp.LoadFromStream(stream);
        // ADD_FAILURE lets the test go on, so the state checks below still run when no exception
        // was raised. Any other exception type leaves the test and fails it.
        ADD_FAILURE() << "no exception";
    } catch (const EInvalidGraphic& e) {
        EXPECT_NE(e.Message().find(GetParam().Message), std::string::npos) << e.Message();
    }
    EXPECT_EQ(stream.Position(), 3);
    EXPECT_EQ(bmp.Width(), w);
    EXPECT_EQ(bmp.Height(), h);
    EXPECT_EQ(bmp.PixelFormat(), TPixelFormat::pf4bit);
    EXPECT_EQ(PixelsOf(bmp), before);
}

INSTANTIATE_TEST_SUITE_P(Fixtures, BmpInvalid, testing::ValuesIn(kBad),
                         [](const testing::TestParamInfo<TBadCase>& info) { return std::string(info.param.Name); });

TEST(BmpLoad, EmptyStreamAndStreamAtItsEndRaise) {
    TBitmap bmp;
    TBytesStream empty(nullptr, 0);
    // An empty stream and a stream already at its end both give zero readable bytes and must
    // raise. The bitmap stays empty.
    EXPECT_THROW(bmp.LoadFromStream(empty), EInvalidGraphic);
    const Bytes file = Fixture("im_info_1.bmp");
    TBytesStream done(file.data(), file.size());
    done.SetPosition(static_cast<std::int64_t>(file.size()));
    EXPECT_THROW(bmp.LoadFromStream(done), EInvalidGraphic);
    EXPECT_TRUE(bmp.Empty());
}

// --- robustness --------------------------------------------------------------------------------

// One file per decoding path.
const char* const kRobustnessFiles[] = {"im_info_1",   "im_core_4",   "py_topdown_8", "im_v5_565",
                                        "im_info_24",  "im_v5_32_bitfields", "py_info_bitfields_32_10bit",
                                        "py_rle4",     "py_rle8",     "im_rle8"};

std::uint32_t ReadU32(const Bytes& b, std::size_t at) {
    // Little-endian read. The top byte is widened to 32 bits before the shift, because an int
    // shifted left by 24 from a byte of 0x80 or more would overflow.
    return b[at] | (b[at + 1] << 8) | (b[at + 2] << 16) | (static_cast<std::uint32_t>(b[at + 3]) << 24);
}

// Every prefix of a valid file either raises EInvalidGraphic or, when only bytes the image does
// not need are missing (row padding, the end-of-bitmap marker after the last row), gives the same
// image as the whole file.
TEST(BmpRobustness, EveryTruncationFailsCleanlyOrDecodesTheSameImage) {
    for (const char* name : kRobustnessFiles) {
        SCOPED_TRACE(name);
        const Bytes file = Fixture(std::string(name) + ".bmp");
        TBitmap whole;
        LoadBytes(whole, file);
        const std::vector<std::uint32_t> full = PixelsOf(whole);
        // Offset 10 of the BMP file header holds the offset of the pixel data. A cut file that
        // still decodes must reach past it.
        const std::size_t offBits = ReadU32(file, 10);
        // Every length from 0 up to one byte short of the whole file is tried. Each one must raise
        // or give exactly the full image.
        for (std::size_t len = 0; len < file.size(); ++len) {
            Bytes cut(file.begin(), file.begin() + static_cast<std::ptrdiff_t>(len));
            try {
                TBitmap bmp;
                LoadBytes(bmp, cut);
                EXPECT_GT(len, offBits) << "decoded without pixel data at length " << len;
                EXPECT_EQ(PixelsOf(bmp), full) << "length " << len;
            } catch (const EInvalidGraphic&) {
            }
        }
    }
}

// Mutated files (deterministic pseudo-random byte changes, mostly in the headers) must raise
// EInvalidGraphic or decode into a consistent bitmap; anything else, or a sanitizer report, is a
// fault.
TEST(BmpRobustness, MutatedFilesFailCleanly) {
    // Fixed seed, so every run makes the same mutations and a failure can be repeated. The shift
    // by 8 drops the low bits, which repeat with short periods in this kind of generator.
    std::uint32_t state = 12345;
    auto next = [&state] {
        state = state * 1664525u + 1013904223u;
        return state >> 8;
    };
    const std::uint8_t interesting[] = {0x00, 0x01, 0x02, 0x03, 0x7F, 0x80, 0xFF, 0xFE, 0x10, 0x20};
    int decoded = 0, refused = 0;
    for (const char* name : kRobustnessFiles) {
        SCOPED_TRACE(name);
        const Bytes file = Fixture(std::string(name) + ".bmp");
        for (int round = 0; round < 300; ++round) {
            Bytes m = file;
            // Each round makes 1 to 4 changes to a fresh copy of the file.
            const int changes = 1 + static_cast<int>(next() % 4);
            for (int c = 0; c < changes; ++c) {
                // Half the changes land in the first 70 bytes, where the headers and masks sit.
                // The min keeps a short file in range.
                const std::size_t region = next() % 2 ? std::min<std::size_t>(m.size(), 70) : m.size();
                const std::size_t at = next() % region;
                // Half the new values come from the list of boundary bytes, the rest are random.
                m[at] = next() % 2 ? interesting[next() % sizeof interesting] : static_cast<std::uint8_t>(next());
            }
            try {
                TBitmap bmp;
                LoadBytes(bmp, m);
                // A file that decodes must give positive sides and no more than kBmpMaxPixels
                // pixels. The product is taken in 64 bits so it cannot overflow. ASSERT ends the
                // whole test at the first bad bitmap.
                ASSERT_GT(bmp.Width(), 0);
                ASSERT_GT(bmp.Height(), 0);
                ASSERT_LE(static_cast<std::int64_t>(bmp.Width()) * bmp.Height(), kBmpMaxPixels);
                ++decoded;
            } catch (const EInvalidGraphic&) {
                ++refused;
            }
        }
    }
    // Both outcomes must occur, or the mutations are not reaching the decoder's checks.
    EXPECT_GT(decoded, 0);
    EXPECT_GT(refused, 0);
}

}  // namespace
