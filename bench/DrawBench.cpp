// Drawing primitives on skin-sized pictures: nine-section faces, a three-slice strip, a title-bar
// gradient, quarter turns of a glyph and the region band scan of a wide title bar.
//   build/native/bench/draw_bench
#include <benchmark/benchmark.h>

#include <vector>

#include "draw/VELSkinUtils.h"

namespace {

// The key colour passed to every drawing call; MakeFace scatters it into the face's corners so
// that masked drawing has pixels to leave out.
constexpr TColor kKey = 0xFF00FF;

// A bevelled face with a transparent rounded corner: the kind of image nine-section drawing gets.
void MakeFace(TBitmap& b, int w, int h) {
    b.SetPixelFormat(TPixelFormat::pf24bit);
    b.SetSize(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const bool edge = x == 0 || y == 0 || x == w - 1 || y == h - 1;
            // Only pixels within two of both a horizontal and a vertical border whose coordinate
            // sum is a multiple of three take the key: (0,0) does, while (1,0) gets the border
            // colour.
            const bool corner = (x < 2 || x >= w - 2) && (y < 2 || y >= h - 2) && (x + y) % 3 == 0;
            b.SetPixel(x, y, corner ? kKey : edge ? 0x404040 : RGBColor(200 - y, 210 - y / 2, 230));
        }
}

void NineSection(benchmark::State& state) {
    // Width and height come from Args: {75, 25} draws the 21x21 face into 1,875 target pixels per
    // iteration.
    const int w = static_cast<int>(state.range(0)), h = static_cast<int>(state.range(1));
    TBitmap face, target;
    MakeFace(face, 21, 21);
    target.SetSize(w, h);
    for (auto _ : state) {
        DrawNineSectionBitmap(face, target.Canvas(), Rect(0, 0, w, h), true, kKey);
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * w * h);
}
BENCHMARK(NineSection)->Args({75, 25})->Args({300, 120})->Unit(benchmark::kMicrosecond);

void ThreeSliceStrip(benchmark::State& state) {
    TBitmap strip, target;
    MakeFace(strip, 3 * 12, 22);
    target.SetSize(320, 22);
    for (auto _ : state) {
        // A 36-pixel strip gives three 12-pixel slices; into 300 columns the caps land at 0 and
        // 288 and the middle slice is stretched over columns 12 to 288.
        DrawThreeSliceList(strip, target.Canvas(), Rect(0, 0, 300, 22), true, kKey);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(ThreeSliceStrip)->Unit(benchmark::kMicrosecond);

void GradientVertical(benchmark::State& state) {
    TBitmap target;
    target.SetSize(800, 30);
    for (auto _ : state) {
        FillGradientVertical(target.Canvas(), Rect(0, 0, 800, 30), RGBColor(10, 60, 160), RGBColor(120, 180, 250));
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * 800 * 30);
}
BENCHMARK(GradientVertical)->Unit(benchmark::kMicrosecond);

template <void (*Turn)(TBitmap&)>
void Rotation(benchmark::State& state) {
    TBitmap glyph;
    MakeFace(glyph, 64, 64);
    for (auto _ : state) {
        // Every call turns the glyph the previous call left, as the same bitmap is passed each
        // time.
        Turn(glyph);
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * 64 * 64);
}
BENCHMARK_TEMPLATE(Rotation, RotateBitmapLeft)->Unit(benchmark::kMicrosecond);
BENCHMARK_TEMPLATE(Rotation, RotateBitmapRight)->Unit(benchmark::kMicrosecond);
BENCHMARK_TEMPLATE(Rotation, RotateBitmap180)->Unit(benchmark::kMicrosecond);

void RegionBandScan(benchmark::State& state) {
    // An 800-pixel title bar of 30 rows with rounded top corners and a notch in the middle.
    TBitmap title;
    MakeFace(title, 800, 30);
    // Row 0 keys columns 0 to 3 at each end, row 3 only columns 0 and 799, cutting a stepped
    // corner.
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4 - y; ++x) {
            title.SetPixel(x, y, kKey);
            title.SetPixel(799 - x, y, kKey);
        }
    // A notch of 20 key columns, 390 to 409, over the top six rows.
    for (int y = 0; y < 6; ++y)
        for (int x = 390; x < 410; ++x) title.SetPixel(x, y, kKey);
    std::vector<TRect> rects;
    for (auto _ : state) {
        rects = BuildWindowRegionRects(&title, nullptr, true, false, -1, -1, -1, -1, kKey, 600, 800);
        benchmark::DoNotOptimize(rects.data());
    }
    // The count from the last iteration's result, kept in rects outside the loop for this.
    state.counters["rects"] = static_cast<double>(rects.size());
    state.SetItemsProcessed(state.iterations() * 800 * 30);
}
BENCHMARK(RegionBandScan)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
