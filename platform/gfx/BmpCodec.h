// BMP decoder: turns a BMP file (file header + device-independent bitmap) into 32-bit pixels.
//
// Accepted: core (12-byte), info (40), V2/V3 (52/56), V4 (108) and V5 (124) headers; 1, 4, 8, 16,
// 24 and 32 bits per pixel; bottom-up and top-down rows; BI_RGB, BI_BITFIELDS (16 and 32 bits,
// any contiguous masks, channels of any width scaled to 8 bits with rounding), BI_RLE8 and
// BI_RLE4. Alpha is ignored: every pixel comes out as 0x00RRGGBB.
//
// The reported pixel format is the file's depth: pf1bit, pf4bit, pf8bit (RLE4 gives pf4bit,
// RLE8 pf8bit), pf15bit for 16-bit pixels laid out 5-5-5 (the BI_RGB default, or bit fields
// 0x7C00/0x03E0/0x001F), pf16bit for any other 16-bit layout, pf24bit, pf32bit.
//
// Anything else, and every damaged or implausible file, raises EInvalidGraphic. Images are
// limited to kBmpMaxDimension pixels per side and kBmpMaxPixels in total, and uncompressed pixel
// data must be present in full before any pixel memory is allocated.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/gfx/Bitmap.h"

class TStream;

constexpr int kBmpMaxDimension = 32768;
constexpr std::int64_t kBmpMaxPixels = std::int64_t{64} * 1024 * 1024;

struct TBmpImage {
    int Width = 0;
    int Height = 0;
    TPixelFormat Format = TPixelFormat::pfDevice;
    std::vector<std::uint32_t> Pixels;  // Height rows of Width words, 0x00RRGGBB, top row first
    // Bytes of the input the image occupies, from the start of the file header to the end of
    // the pixel data that was used.
    std::size_t Extent = 0;
};

// Decodes a BMP file held in memory; data points at the file header.
TBmpImage DecodeBmp(const std::uint8_t* data, std::size_t size);

// Decodes a BMP file starting at the stream's current position. On success the stream is left
// just past the image's pixel data; on failure it is put back where it was.
TBmpImage ReadBmp(TStream& stream);

// Encodes the bitmap as a complete 24-bit BMP file (bottom-up rows, BI_RGB), the form every BMP
// reader takes.
std::vector<std::uint8_t> EncodeBmp24(const TBitmap& bitmap);
