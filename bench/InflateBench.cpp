// Inflates the same raw deflate members with our decoder, zlib and libdeflate, then prints our
// time as a ratio to each (below 1.0 means we are faster).
#include <benchmark/benchmark.h>
#include <libdeflate.h>
#include <zlib.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <map>
#include <random>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/rtl/Streams.h"
#include "skinfile/Inflate.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

// Skin artwork: many small 24-bit images of gradients, bevels, flat fills and patterns.
Bytes SkinLikeSet() {
    Bytes out;
    // A fixed seed keeps the 60 images the same each run: widths 64 to 463, heights 16 to 135.
    std::mt19937 rng(1);
    for (int image = 0; image < 60; ++image) {
        int w = 64 + static_cast<int>(rng() % 400), h = 16 + static_cast<int>(rng() % 120);
        // Styles cycle by image: horizontal and vertical gradient, 8-pixel checker, two-pixel
        // light border, then per-pixel noise.
        int style = image % 4;
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                std::uint8_t r, g, b;
                switch (style) {
                    // x * 255 / w stays below 255 since x < w; at x = w/2 with an even w it is
                    // 127.
                    case 0: r = static_cast<std::uint8_t>(x * 255 / w); g = static_cast<std::uint8_t>(y * 255 / h); b = 160; break;
                    case 1: r = g = b = ((x / 8 + y / 8) % 2) ? 212 : 190; break;
                    case 2: { bool edge = x < 2 || y < 2 || x >= w - 2 || y >= h - 2; r = edge ? 255 : 70; g = edge ? 255 : 110; b = edge ? 255 : 200; break; }
                    // Noise draws from the generator for every pixel, so each noise image also
                    // shifts what later images get.
                    default: { int n = static_cast<int>(rng() % 10); r = static_cast<std::uint8_t>(120 + n); g = static_cast<std::uint8_t>(140 + n); b = static_cast<std::uint8_t>(90 + n); }
                }
                // Bytes go out blue, green, red for each pixel.
                out.push_back(b);
                out.push_back(g);
                out.push_back(r);
            }
    }
    return out;
}

// Photo-like data: a noisy random walk, far less compressible.
Bytes PhotoLike(std::size_t size) {
    Bytes out(size);
    std::mt19937 rng(2);
    int v = 128;
    for (std::size_t i = 0; i < size; ++i) {
        // Each byte moves the walk by -10 to +10, clamped to 0..255, then flips up to its two low
        // bits: from 128, a draw of 15 gives 133 and an xor with 3 gives 134.
        v += static_cast<int>(rng() % 21) - 10;
        v = std::clamp(v, 0, 255);
        out[i] = static_cast<std::uint8_t>(v ^ (rng() % 4));
    }
    return out;
}

Bytes RawDeflate(const Bytes& data, int level) {
    z_stream zs{};
    // A negative window of 15 asks zlib for raw deflate, with no zlib header or checksum, which is
    // what all three decoders are handed.
    deflateInit2(&zs, level, Z_DEFLATED, -15, 8, Z_DEFAULT_STRATEGY);
    // deflateBound sizes the buffer so that one Z_FINISH call can finish the whole input.
    Bytes out(deflateBound(&zs, static_cast<uLong>(data.size())));
    zs.next_in = const_cast<Bytef*>(data.data());
    zs.avail_in = static_cast<uInt>(data.size());
    zs.next_out = out.data();
    zs.avail_out = static_cast<uInt>(out.size());
    deflate(&zs, Z_FINISH);
    // Trim to the bytes actually written.
    out.resize(zs.total_out);
    deflateEnd(&zs);
    return out;
}

// Writes into a buffer allocated once, as zlib and libdeflate do.
class TBufferStream : public TStream {
public:
    explicit TBufferStream(Bytes& buffer) : FBuffer(buffer) {}
    std::size_t Read(void*, std::size_t) override { return 0; }
    std::size_t Write(const void* data, std::size_t count) override {
        // A write that would pass the end stores nothing and reports 0; the buffer is never grown.
        if (FPos + count > FBuffer.size()) return 0;
        std::memcpy(FBuffer.data() + FPos, data, count);
        FPos += count;
        return count;
    }
    // Seek ignores its arguments and only reports the current position.
    std::int64_t Seek(std::int64_t, TSeekOrigin) override { return static_cast<std::int64_t>(FPos); }

private:
    Bytes& FBuffer;
    std::size_t FPos = 0;
};

struct Member {
    Bytes Plain, Raw;
};

std::map<std::string, Member>& Members() {
    // Built on first call and kept; main calls it before registering, so generating and
    // compressing the data stays outside every timed run.
    static std::map<std::string, Member> members = [] {
        std::map<std::string, Member> m;
        Bytes skin = SkinLikeSet();
        m["skinlike"] = {skin, RawDeflate(skin, 6)};
        // 4 << 20 is 4,194,304 bytes.
        Bytes photo = PhotoLike(4 << 20);
        m["photo"] = {photo, RawDeflate(photo, 6)};
        return m;
    }();
    return members;
}

void Ours(benchmark::State& state, const std::string& name) {
    const Member& m = Members().at(name);
    Bytes out(m.Plain.size());
    for (auto _ : state) {
        // Fresh streams each iteration, so reading starts at the first compressed byte and writing
        // at offset 0 of out.
        TBytesStream source(m.Raw.data(), m.Raw.size());
        TBufferStream sink(out);
        auto s = CreateInflateState(source, sink, out.size());
        InflateStream(*s);
    }
    // Only the last iteration's output is compared with the original.
    if (out != m.Plain) state.SkipWithError("output differs");
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * m.Plain.size()));
}

void Zlib(benchmark::State& state, const std::string& name) {
    const Member& m = Members().at(name);
    Bytes out(m.Plain.size());
    for (auto _ : state) {
        z_stream zs{};
        inflateInit2(&zs, -15);
        zs.next_in = const_cast<Bytef*>(m.Raw.data());
        zs.avail_in = static_cast<uInt>(m.Raw.size());
        zs.next_out = out.data();
        zs.avail_out = static_cast<uInt>(out.size());
        if (inflate(&zs, Z_FINISH) != Z_STREAM_END) state.SkipWithError("zlib failed");
        inflateEnd(&zs);
    }
    if (out != m.Plain) state.SkipWithError("output differs");
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * m.Plain.size()));
}

void Libdeflate(benchmark::State& state, const std::string& name) {
    const Member& m = Members().at(name);
    Bytes out(m.Plain.size());
    // One decompressor serves every iteration, while zlib's state is set up and torn down inside
    // its loop.
    libdeflate_decompressor* d = libdeflate_alloc_decompressor();
    for (auto _ : state) {
        // With no place to report the output length, libdeflate succeeds only when the output
        // fills out exactly.
        if (libdeflate_deflate_decompress(d, m.Raw.data(), m.Raw.size(), out.data(), out.size(), nullptr) != LIBDEFLATE_SUCCESS)
            state.SkipWithError("libdeflate failed");
    }
    libdeflate_free_decompressor(d);
    if (out != m.Plain) state.SkipWithError("output differs");
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * m.Plain.size()));
}

// Remembers each benchmark's time per iteration so the ratios can be printed at the end.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& r : runs)
            if (r.run_type == Run::RT_Iteration && r.iterations > 0) Times[r.benchmark_name()] = r.GetAdjustedRealTime();
    }
    std::map<std::string, double> Times;
};

}  // namespace

int main(int argc, char** argv) {
    for (const auto& [name, member] : Members()) {
        std::printf("%s: %zu bytes, deflated to %zu (%.1f%%)\n", name.c_str(), member.Plain.size(), member.Raw.size(),
                    100.0 * static_cast<double>(member.Raw.size()) / static_cast<double>(member.Plain.size()));
        // The member name is bound as the extra argument, giving cases such as zlib/skinlike.
        benchmark::RegisterBenchmark(("ours/" + name).c_str(), Ours, name)->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark(("zlib/" + name).c_str(), Zlib, name)->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark(("libdeflate/" + name).c_str(), Libdeflate, name)->Unit(benchmark::kMillisecond);
    }
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    for (const auto& [name, member] : Members()) {
        auto& t = reporter.Times;
        // Skips a member when any of its three cases produced no time, for example when filtered
        // out by a command-line option, so operator[] below never adds a zero.
        if (!t.count("ours/" + name) || !t.count("zlib/" + name) || !t.count("libdeflate/" + name)) continue;
        // Times per iteration divided: ours at 2.0 ms against zlib at 4.0 ms prints 0.50.
        std::printf("%-9s ours/zlib = %.2f   ours/libdeflate = %.2f\n", name.c_str(), t["ours/" + name] / t["zlib/" + name],
                    t["ours/" + name] / t["libdeflate/" + name]);
    }
    benchmark::Shutdown();
    return 0;
}
