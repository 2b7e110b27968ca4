// The deflate decoder on its own: tables, zlib-made streams, and hand-made damaged streams.
#include <gtest/gtest.h>

#include <random>

#include "platform/rtl/Streams.h"
#include "skinfile/Inflate.h"
#include "tests/support/ArchiveBuilder.h"

using testsupport::Bytes;

namespace {

Bytes Inflate(const Bytes& raw, std::uint64_t limit = ~std::uint64_t{0}) {
    TBytesStream source(raw.data(), raw.size());
    TMemoryStream output;
    auto state = CreateInflateState(source, output, limit);
    InflateStream(*state);
    return output.Bytes();
}

// Writes deflate bit fields, least significant bit first; Huffman codes go most significant
// bit first.
class BitWriter {
public:
    void Bits(std::uint32_t value, int count) {
        for (int i = 0; i < count; ++i) Bit((value >> i) & 1);
    }
    void Code(std::uint32_t code, int length) {
        for (int i = length - 1; i >= 0; --i) Bit((code >> i) & 1);
    }
    Bytes Finish() {
        Bytes out = FBytes;
        if (FCount) out.push_back(FCurrent);
        return out;
    }

private:
    void Bit(unsigned b) {
        FCurrent = static_cast<std::uint8_t>(FCurrent | (b << FCount));
        if (++FCount == 8) {
            FBytes.push_back(FCurrent);
            FCurrent = 0;
            FCount = 0;
        }
    }
    Bytes FBytes;
    std::uint8_t FCurrent = 0;
    int FCount = 0;
};

// Fixed-code helpers: literal 0-143 are 8-bit codes from 0x30, 256-279 7-bit codes from 0.
void FixedLiteral(BitWriter& w, int byte) { w.Code(0x30 + static_cast<std::uint32_t>(byte), 8); }
void FixedEnd(BitWriter& w) { w.Code(0, 7); }

// The start of a final dynamic block: the three counts as transmitted (minus their bases).
void DynamicHeader(BitWriter& w, unsigned literals, unsigned distances, unsigned codeLengths) {
    w.Bits(1, 1);
    w.Bits(2, 2);
    w.Bits(literals, 5);
    w.Bits(distances, 5);
    w.Bits(codeLengths, 4);
}

Bytes Sample(std::size_t size, unsigned seed) {
    std::mt19937 rng(seed);
    Bytes data(size);
    // Mostly compressible: runs and repeats with some noise.
    for (std::size_t i = 0; i < size; ++i)
        data[i] = (rng() % 8 == 0) ? static_cast<std::uint8_t>(rng()) : static_cast<std::uint8_t>(i / 97 % 23);
    return data;
}

}  // namespace

TEST(HuffmanTree, FixedTablesFollowTheCanonicalCodes) {
    const THuffmanTree& lit = FixedLiteralTree();
    EXPECT_EQ(lit.MaxLength, 9);
    ASSERT_EQ(lit.TableSize(), 512u);
    // Literal 0 has the 8-bit code 00110000, read least significant bit first: index 0b00001100.
    std::uint32_t e = lit.LookupEntry(0x0C);
    EXPECT_EQ(e & 0xFFFF, 0u);
    EXPECT_EQ((e >> 16) & 0xFF, 8u);
    // End of block: the 7-bit code 0000000; every index whose low 7 bits are 0 holds it.
    EXPECT_EQ(lit.LookupEntry(0x000), 256u | (7u << 16));
    EXPECT_EQ(lit.LookupEntry(0x180), 256u | (7u << 16));
    // Symbol 265 (length 11-12) carries one extra bit.
    // 265 is the 10th 7-bit code: 0001001, reversed over 7 bits: 1001000.
    e = lit.LookupEntry(0x48);
    EXPECT_EQ(e & 0xFFFF, 265u);
    EXPECT_EQ(e >> 24, 1u);

    const THuffmanTree& dist = FixedDistanceTree();
    EXPECT_EQ(dist.MaxLength, 5);
    e = dist.LookupEntry(0x1F);  // code 11111 = symbol 31, which no valid stream uses
    EXPECT_EQ(e & 0xFFFF, 31u);
    e = dist.LookupEntry(0x18);  // code 00011 = symbol 3, reversed 11000
    EXPECT_EQ(e & 0xFFFF, 3u);
}

TEST(HuffmanTree, SymbolsCountFromTheFirstLengthAndUnreachedSlotsAreEmpty) {
    // Building from index 2 of {9, 9, 1, 0, 2, 2} gives symbol 0 of length 1 and symbols 2 and 3
    // of length 2: codes 0, 10 and 11, stored bit-reversed.
    const std::uint8_t lengths[] = {9, 9, 1, 0, 2, 2};
    THuffmanTree tree(15);
    tree.BuildTable(lengths, 2, 4, HuffmanNoExtraBits, nullptr);
    ASSERT_EQ(tree.MaxLength, 2);
    EXPECT_EQ(tree.LookupEntry(0), 0u | (1u << 16));
    EXPECT_EQ(tree.LookupEntry(2), 0u | (1u << 16));
    EXPECT_EQ(tree.LookupEntry(1), 2u | (2u << 16));
    EXPECT_EQ(tree.LookupEntry(3), 3u | (2u << 16));

    const std::uint8_t single[] = {0, 1};  // one code of one bit: allowed, one slot stays empty
    tree.BuildTable(single, 0, 2, HuffmanNoExtraBits, nullptr);
    EXPECT_EQ(tree.LookupEntry(0), 1u | (1u << 16));
    EXPECT_EQ(tree.LookupEntry(1), HuffmanEmptySlot);
}

TEST(HuffmanTree, RefusesDamagedCodeLengthSets) {
    struct Case {
        const char* what;
        std::vector<std::uint8_t> lengths;
        int bound;
    };
    const Case cases[] = {
        {"over-subscribed", {1, 1, 1}, 15},
        {"incomplete", {2, 2, 2}, 15},
        {"incomplete with one long code", {3}, 15},
        {"longer than the bound", {8, 8}, 7},
    };
    for (const Case& c : cases) {
        THuffmanTree tree(c.bound);
        EXPECT_THROW(tree.BuildTable(c.lengths.data(), 0, static_cast<int>(c.lengths.size()), HuffmanNoExtraBits, nullptr),
                     EInflateError)
            << c.what;
    }
}

TEST(Inflate, MatchesZlibForEveryStrategyAndSize) {
    const int strategies[] = {0 /*default*/, 1 /*filtered*/, 2 /*huffman only*/, 3 /*rle*/, 4 /*fixed*/};
    const std::size_t sizes[] = {1, 2, 257, 32767, 32768, 65535, 65536, 65537, 65536 + 258, 200000, 1 << 20};
    unsigned seed = 1;
    for (std::size_t size : sizes) {
        Bytes data = Sample(size, seed++);
        for (int strategy : strategies) {
            for (int level : {0, 1, 9}) {
                Bytes raw = testsupport::RawDeflate(data, level, strategy);
                EXPECT_EQ(Inflate(raw), data) << "size " << size << " strategy " << strategy << " level " << level;
            }
        }
    }
}

TEST(Inflate, LongRunIsCopiedByteByByte) {
    // 'A' then a match of length 258 at distance 1, fixed codes.
    BitWriter w;
    w.Bits(1, 1);
    w.Bits(1, 2);
    FixedLiteral(w, 'A');
    w.Code(0xC5, 8);  // symbol 285 = 280 + 5: 8-bit codes from 11000000
    w.Code(0, 5);     // distance symbol 0 = distance 1
    FixedEnd(w);
    EXPECT_EQ(Inflate(w.Finish()), Bytes(259, 'A'));
}

TEST(Inflate, StoredBlockWithWrongCheckValueIsAccepted) {
    Bytes raw = {0x01, 0x03, 0x00, 0x12, 0x34, 'a', 'b', 'c'};
    EXPECT_EQ(Inflate(raw), (Bytes{'a', 'b', 'c'}));
}

TEST(Inflate, StopsAsSoonAsTheOutputExceedsItsLimit) {
    Bytes data(1 << 20, 0x5A);  // a megabyte that deflates to a few hundred bytes
    Bytes raw = testsupport::RawDeflate(data, 9);
    TBytesStream source(raw.data(), raw.size());
    TMemoryStream output;
    auto state = CreateInflateState(source, output, 100000);
    EXPECT_THROW(InflateStream(*state), EInflateError);
    EXPECT_LE(output.Size(), 100000);
    // Exactly the limit is fine.
    EXPECT_EQ(Inflate(raw, data.size()), data);
}

TEST(Inflate, DamagedStreamsFailCleanly) {
    struct Case {
        const char* what;
        Bytes raw;
    };
    std::vector<Case> cases;
    {
        BitWriter w;  // dynamic header with 287 literal/length codes
        DynamicHeader(w, 30, 0, 0);
        cases.push_back({"too many literal/length codes", w.Finish()});
    }
    {
        BitWriter w;  // 31 distance codes
        DynamicHeader(w, 0, 30, 0);
        cases.push_back({"too many distance codes", w.Finish()});
    }
    {
        // Code-length code: only symbols 16 and 18 (one bit each), then a 16 first.
        BitWriter w;
        DynamicHeader(w, 0, 0, 0);  // 4 code-length lengths: 16, 17, 18, 0
        w.Bits(1, 3);           // 16: length 1
        w.Bits(0, 3);           // 17: none
        w.Bits(1, 3);           // 18: length 1
        w.Bits(0, 3);           // 0: none
        w.Code(0, 1);           // symbol 16 with nothing before it
        w.Bits(0, 2);
        cases.push_back({"repeat with no previous length", w.Finish()});
    }
    {
        BitWriter w;  // code lengths overrun: 18 (138 zeros) twice for 258 codes
        DynamicHeader(w, 0, 0, 0);
        w.Bits(1, 3);
        w.Bits(0, 3);
        w.Bits(1, 3);
        w.Bits(0, 3);
        for (int i = 0; i < 2; ++i) {
            w.Code(1, 1);
            w.Bits(127, 7);  // 138 zeros
        }
        cases.push_back({"code lengths overrun the counts", w.Finish()});
    }
    {
        BitWriter w;  // fixed block, length 3 then distance code 30
        w.Bits(1, 1);
        w.Bits(1, 2);
        FixedLiteral(w, 'x');
        w.Code(1, 7);   // symbol 257: length 3
        w.Code(30, 5);  // distance symbol 30
        FixedEnd(w);
        cases.push_back({"distance code 30", w.Finish()});
    }
    {
        BitWriter w;  // distance 4 after one byte
        w.Bits(1, 1);
        w.Bits(1, 2);
        FixedLiteral(w, 'x');
        w.Code(1, 7);
        w.Code(3, 5);
        FixedEnd(w);
        cases.push_back({"distance before the first byte", w.Finish()});
    }
    {
        BitWriter w;  // fixed block, literal/length symbol 286
        w.Bits(1, 1);
        w.Bits(1, 2);
        w.Code(0xC6, 8);
        cases.push_back({"length symbol 286", w.Finish()});
    }
    {
        BitWriter w;  // a fixed block that never ends
        w.Bits(1, 1);
        w.Bits(1, 2);
        for (int i = 0; i < 10; ++i) FixedLiteral(w, 'y');
        cases.push_back({"truncated fixed block", w.Finish()});
    }
    {
        Bytes raw;  // the bits 0,1,1 over and over: non-final blocks of type 3 up to the end
        for (int i = 0; i < 30; ++i) raw.insert(raw.end(), {0xB6, 0x6D, 0xDB});
        cases.push_back({"non-final blocks of type 3 up to the end", raw});
    }
    cases.push_back({"stored block longer than the data", Bytes{0x01, 0xFF, 0x00, 0x00, 0xFF, 'a'}});
    cases.push_back({"empty input", Bytes{}});
    {
        // Dynamic block whose literal/length code misses end-of-block.
        Bytes data = Sample(5000, 99);
        Bytes raw = testsupport::RawDeflate(data, 9, 2);
        raw.resize(raw.size() / 2);
        cases.push_back({"dynamic block cut in half", raw});
    }

    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_THROW(Inflate(c.raw, 1 << 20), EInflateError);
    }
}

TEST(Inflate, RandomCorruptionNeverEscapesTheDecoder) {
    // Flipped bytes in real streams must end in output or EInflateError: nothing else, no hang.
    Bytes data = Sample(100000, 5);
    std::mt19937 rng(1234);
    for (int strategy : {0, 4}) {
        Bytes raw = testsupport::RawDeflate(data, 6, strategy);
        for (int round = 0; round < 300; ++round) {
            Bytes damaged = raw;
            for (int flips = 0; flips < 3; ++flips) damaged[rng() % damaged.size()] ^= static_cast<std::uint8_t>(1u << (rng() % 8));
            try {
                Inflate(damaged, 4 * data.size());
            } catch (const EInflateError&) {
            }
        }
    }
}
