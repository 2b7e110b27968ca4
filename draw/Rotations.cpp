#include <cstdint>
#include <cstring>
#include <vector>

#include "draw/BitmapDrawing.h"

namespace {

enum class TTurn { Left, Right, Half };

// Reads every source pixel once into one buffer, resizes the bitmap and writes the turned picture
// row by row: result row r, column c comes from the source pixel the turn maps there.
void Turn(TBitmap& bitmap, TTurn turn) {
    const int w = bitmap.Width(), h = bitmap.Height();
    if (w <= 0 || h <= 0) return;
    std::vector<std::uint32_t> source(static_cast<std::size_t>(w) * static_cast<std::size_t>(h));
    for (int y = 0; y < h; ++y)
        std::memcpy(source.data() + static_cast<std::size_t>(y) * w, bitmap.ScanLine(y), static_cast<std::size_t>(w) * 4);
    const auto at = [&](int x, int y) { return source[static_cast<std::size_t>(y) * w + x]; };

    const bool quarter = turn != TTurn::Half;
    const int rw = quarter ? h : w, rh = quarter ? w : h;
    bitmap.SetSize(rw, rh);
    for (int r = 0; r < rh; ++r) {
        std::uint32_t* row = bitmap.ScanLine(r);
        switch (turn) {
            case TTurn::Left:  // result (y, w - 1 - x) = source (x, y)
                for (int c = 0; c < rw; ++c) row[c] = at(w - 1 - r, c);
                break;
            case TTurn::Right:  // result (i, j) = source (j, h - 1 - i)
                for (int c = 0; c < rw; ++c) row[c] = at(r, h - 1 - c);
                break;
            case TTurn::Half:  // result (w - 1 - x, h - 1 - y) = source (x, y)
                for (int c = 0; c < rw; ++c) row[c] = at(w - 1 - c, h - 1 - r);
                break;
        }
    }
}

}  // namespace

void RotateBitmapLeft(TBitmap& bitmap) {
    Turn(bitmap, TTurn::Left);
}

void RotateBitmapRight(TBitmap& bitmap) {
    Turn(bitmap, TTurn::Right);
}

void RotateBitmap180(TBitmap& bitmap) {
    Turn(bitmap, TTurn::Half);
}
