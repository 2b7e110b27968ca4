#include "skinfile/Inflate.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstring>

#include "platform/rtl/Streams.h"

// The bit reader loads input words straight from memory in deflate's (little-endian) bit order.
static_assert(std::endian::native == std::endian::little);

namespace {

constexpr std::uint16_t LengthBase[29] = {3,  4,  5,  6,  7,  8,  9,  10, 11,  13,  15,  17,  19,  23, 27,
                                          31, 35, 43, 51, 59, 67, 83, 99, 115, 131, 163, 195, 227, 258};
constexpr std::uint8_t LengthExtra[29] = {0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 2, 2, 2,
                                          2, 3, 3, 3, 3, 4, 4, 4, 4, 5, 5, 5, 5, 0};
constexpr std::uint16_t DistanceBase[30] = {1,    2,    3,    4,    5,    7,     9,     13,    17,  25,
                                            33,   49,   65,   97,   129,  193,   257,   385,   513, 769,
                                            1025, 1537, 2049, 3073, 4097, 6145, 8193, 12289, 16385, 24577};
constexpr std::uint8_t DistanceExtra[30] = {0, 0, 0, 0, 1, 1, 2, 2, 3, 3, 4, 4, 5, 5, 6,
                                            6, 7, 7, 8, 8, 9, 9, 10, 10, 11, 11, 12, 12, 13, 13};
// The order in which the code-length code's lengths are sent.
constexpr std::uint8_t CodeLengthOrder[19] = {16, 17, 18, 0, 8, 7, 9, 6, 10, 5, 11, 4, 12, 3, 13, 2, 14, 1, 15};

constexpr std::array<std::uint8_t, 256> MakeReverseTable() {
    std::array<std::uint8_t, 256> t{};
    for (int i = 0; i < 256; ++i) {
        int r = 0;
        for (int b = 0; b < 8; ++b)
            if (i & (1 << b)) r |= 0x80 >> b;
        t[static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(r);
    }
    return t;
}
constexpr auto ReverseByte = MakeReverseTable();

inline std::uint32_t Reverse16(std::uint32_t v) {
    return static_cast<std::uint32_t>(ReverseByte[v & 0xFF] << 8) | ReverseByte[(v >> 8) & 0xFF];
}

inline std::uint32_t BitMask(unsigned n) { return n >= 32 ? 0xFFFFFFFFu : (1u << n) - 1; }

inline unsigned EntrySymbol(std::uint32_t e) { return e & 0xFFFF; }
inline unsigned EntryLength(std::uint32_t e) { return (e >> 16) & 0xFF; }
inline unsigned EntryExtra(std::uint32_t e) { return e >> 24; }

[[noreturn]] void Damaged(const char* what) { throw EInflateError(std::string("Damaged deflate data: ") + what); }

// The fixed codes, built when the program starts.
struct TFixedTrees {
    THuffmanTree Literal{15};
    THuffmanTree Distance{15};
    TFixedTrees() {
        std::uint8_t lengths[288];
        std::fill(lengths, lengths + 144, 8);
        std::fill(lengths + 144, lengths + 256, 9);
        std::fill(lengths + 256, lengths + 280, 7);
        std::fill(lengths + 280, lengths + 288, 8);
        Literal.BuildTable(lengths, 0, 288, 257, LengthExtra, 29);
        std::fill(lengths, lengths + 32, 5);
        Distance.BuildTable(lengths, 0, 32, 0, DistanceExtra, 30);
    }
};
const TFixedTrees FixedTrees;

}  // namespace

const THuffmanTree& FixedLiteralTree() { return FixedTrees.Literal; }
const THuffmanTree& FixedDistanceTree() { return FixedTrees.Distance; }

THuffmanTree::THuffmanTree(int lengthBound) : LengthBound(lengthBound) {}

void THuffmanTree::BuildTable(const std::uint8_t* lengths, int first, int count, int firstExtraSymbol,
                              const std::uint8_t* extraBits, int extraBitsCount) {
    int perLength[16] = {};
    MaxLength = 0;
    for (int i = 0; i < count; ++i) {
        int len = lengths[first + i];
        if (len > LengthBound) Damaged("code length too long");
        ++perLength[len];
        MaxLength = std::max(MaxLength, len);
    }
    perLength[0] = 0;

    // Codes left unused at each length: negative means over-subscribed.
    int left = 1;
    int codes = 0;
    for (int len = 1; len <= 15; ++len) {
        left = (left << 1) - perLength[len];
        codes += perLength[len];
        if (left < 0) Damaged("over-subscribed code lengths");
    }
    // Only "no code" and "one code of one bit" may leave codes unused.
    if (left > 0 && !(codes == 0 || (codes == 1 && MaxLength == 1))) Damaged("incomplete code lengths");

    // A complete code reaches every slot, so only an incomplete one needs the empty marks first.
    const std::size_t size = TableSize();
    Table.reset(new std::uint32_t[size]);
    if (left > 0) std::fill(Table.get(), Table.get() + size, HuffmanEmptySlot);

    std::uint32_t nextCode[16] = {};
    std::uint32_t code = 0;
    for (int len = 1; len <= LengthBound; ++len) {
        code = (code + static_cast<std::uint32_t>(perLength[len - 1])) << 1;
        nextCode[len] = code;
    }

    for (int symbol = 0; symbol < count; ++symbol) {
        unsigned len = lengths[first + symbol];
        if (len == 0) continue;
        std::uint32_t reversed = Reverse16(nextCode[len]++) >> (16 - len);
        unsigned extra = 0;
        if (symbol >= firstExtraSymbol && symbol - firstExtraSymbol < extraBitsCount)
            extra = extraBits[symbol - firstExtraSymbol];
        std::uint32_t entry = static_cast<std::uint32_t>(symbol) | (len << 16) | (extra << 24);
        for (std::size_t i = reversed; i < size; i += std::size_t{1} << len) Table[i] = entry;
    }
}

void THuffmanTree::InflateBlock(const THuffmanTree& distanceTree, TStream& /*source*/, TInflateState& s,
                                TStream& /*output*/) const {
    // The hot loop keeps the bit buffer and write position in locals: stores into the window could
    // alias the state's fields and would otherwise force reloads. Sync() hands them back before
    // any call that works on the state.
    const std::uint32_t* const lit = Table.get();
    const std::uint64_t litMask = (std::uint64_t{1} << MaxLength) - 1;
    const std::uint32_t* const dist = distanceTree.Table.get();
    const std::uint64_t distMask = (std::uint64_t{1} << distanceTree.MaxLength) - 1;
    std::uint8_t* const window = s.Window;

    std::uint64_t bitbuf = s.BitBuf;
    unsigned bitcount = s.BitCount;
    std::size_t inpos = s.InPos;
    std::size_t inend = s.InEnd;
    const std::uint8_t* const input = s.Input;
    std::size_t pos = s.WritePos;
    auto sync = [&] {
        s.BitBuf = bitbuf;
        s.BitCount = bitcount;
        s.InPos = inpos;
        s.WritePos = pos;
    };
    auto reload = [&] {
        bitbuf = s.BitBuf;
        bitcount = s.BitCount;
        inpos = s.InPos;
        inend = s.InEnd;
        pos = s.WritePos;
    };

    for (;;) {
        // Flushing here rather than after every store is safe: one pass of the loop writes at most
        // 258 bytes, which the window's spare holds.
        if (pos >= InflateWindowThreshold) {
            sync();
            s.FlushWindow();
            reload();
        }
        // A match needs at most 48 bits: a 15-bit length code with 5 extra bits, then a 15-bit
        // distance code with 13 extra bits.
        if (bitcount < 48) {
            if (inend - inpos >= 8) {
                std::uint64_t word;
                std::memcpy(&word, input + inpos, 8);
                bitbuf |= word << bitcount;
                inpos += (63 - bitcount) >> 3;
                bitcount |= 56;
            } else {
                sync();
                s.RefillBits();
                reload();
            }
        }

        std::uint32_t entry = lit[bitbuf & litMask];
        unsigned symbol = EntrySymbol(entry);
        unsigned codeLength = EntryLength(entry);
        if (symbol < 256) {
            // Literals come in runs: after a refill there are bits for two more codes of up to
            // 15 bits each, so up to three literals are decoded before the next refill.
            for (int decoded = 1;; ++decoded) {
                bitbuf >>= codeLength;
                bitcount -= codeLength;
                window[pos++] = static_cast<std::uint8_t>(symbol);
                if (decoded == 3) break;
                entry = lit[bitbuf & litMask];
                symbol = EntrySymbol(entry);
                if (symbol >= 256) break;
                codeLength = EntryLength(entry);
            }
            continue;
        }
        if (entry == HuffmanEmptySlot) Damaged("invalid literal/length code");
        if (symbol == 256) {
            bitbuf >>= codeLength;
            bitcount -= codeLength;
            sync();
            if (s.WritePos >= InflateWindowThreshold) s.FlushWindow();
            return;
        }
        if (symbol > 285) Damaged("invalid length symbol");
        unsigned extra = EntryExtra(entry);
        std::size_t length = LengthBase[symbol - 257] + ((bitbuf >> codeLength) & BitMask(extra));
        bitbuf >>= codeLength + extra;
        bitcount -= codeLength + extra;

        entry = dist[bitbuf & distMask];
        if (entry == HuffmanEmptySlot) Damaged("invalid distance code");
        symbol = EntrySymbol(entry);
        if (symbol > 29) Damaged("invalid distance symbol");
        codeLength = EntryLength(entry);
        extra = EntryExtra(entry);
        std::size_t distance = DistanceBase[symbol] + ((bitbuf >> codeLength) & BitMask(extra));
        bitbuf >>= codeLength + extra;
        bitcount -= codeLength + extra;
        if (distance > pos) Damaged("distance before the start of the output");

        std::uint8_t* dst = window + pos;
        const std::uint8_t* src = dst - distance;
        if (distance >= 8) {
            // Whole words; a word that runs past the match lands in the window's slack.
            std::uint8_t* const end = dst + length;
            do {
                std::memcpy(dst, src, 8);
                dst += 8;
                src += 8;
            } while (dst < end);
        } else if (distance == 1) {
            std::memset(dst, *src, length);
        } else {
            for (std::size_t i = 0; i < length; ++i) dst[i] = src[i];
        }
        pos += length;
    }
}

void TInflateState::RefillInput() {
    std::size_t keep = std::min(InPos, History);
    std::size_t unread = InEnd - InPos;
    std::memmove(Input + History - keep, Input + InPos - keep, keep + unread);
    InPos = History;
    InEnd = History + unread;
    std::size_t room = InflateInputBufferSize - unread;
    while (room > 0 && !SourceDone) {
        std::size_t n = Source->Read(Input + InEnd, room);
        if (n == 0) SourceDone = true;
        InEnd += n;
        room -= n;
    }
}

void TInflateState::RefillBits() {
    if (BitCount < PhantomBits) Damaged("unexpected end of data");
    // Bits above BitCount may hold look-ahead from a word load; clear them before adding bytes.
    BitBuf &= BitCount >= 64 ? ~std::uint64_t{0} : (std::uint64_t{1} << BitCount) - 1;
    while (BitCount <= 56) {
        if (InPos == InEnd && !SourceDone) RefillInput();
        if (InPos < InEnd) {
            BitBuf |= std::uint64_t{Input[InPos++]} << BitCount;
        } else {
            PhantomBits += 8;  // past the end of the data: zero bits to look at, not to consume
        }
        BitCount += 8;
    }
}

void TInflateState::AlignToByte() {
    unsigned partial = BitCount % 8;
    BitBuf >>= partial;
    BitCount -= partial;
    if (BitCount < PhantomBits) Damaged("unexpected end of data");
    // The remaining whole bytes of the bit buffer are the last bytes taken from the input.
    std::size_t realBytes = (BitCount - PhantomBits) / 8;
    if (realBytes > InPos) Damaged("bit buffer out of step with the input");
    InPos -= realBytes;
    BitBuf = 0;
    BitCount = 0;
    PhantomBits = 0;
}

void TInflateState::ReadBytes(std::uint8_t* dest, std::size_t count) {
    while (count > 0) {
        if (InPos == InEnd) {
            if (SourceDone) Damaged("unexpected end of data");
            RefillInput();
            continue;
        }
        std::size_t n = std::min(count, InEnd - InPos);
        std::memcpy(dest, Input + InPos, n);
        InPos += n;
        dest += n;
        count -= n;
    }
}

void TInflateState::CopyStored(std::size_t length) {
    // In pieces that end at the flush threshold at the latest.
    while (length > 0) {
        std::size_t n = std::min(length, static_cast<std::size_t>(InflateWindowThreshold) - WritePos);
        ReadBytes(Window + WritePos, n);
        WritePos += n;
        length -= n;
        if (WritePos >= InflateWindowThreshold) FlushWindow();
    }
}

void TInflateState::FlushWindow() {
    // A real member never reaches this with more than its recorded size decoded.
    if (Flushed + InflateFlushSize > Limit) Damaged("output exceeds the recorded size");
    Output->WriteBuffer(Window, InflateFlushSize);
    Flushed += InflateFlushSize;
    std::memmove(Window, Window + InflateFlushSize, WritePos - InflateFlushSize);
    WritePos -= InflateFlushSize;
}

void TInflateState::WriteRemaining() {
    if (Flushed + WritePos > Limit) Damaged("output exceeds the recorded size");
    Output->WriteBuffer(Window, WritePos);
    Flushed += WritePos;
    WritePos = 0;
}

std::unique_ptr<TInflateState> CreateInflateState(TStream& source, TStream& output, std::uint64_t limit) {
    auto state = std::make_unique<TInflateState>();
    state->Source = &source;
    state->Output = &output;
    state->Limit = limit;
    state->InPos = state->InEnd = TInflateState::History;
    return state;
}

namespace {

unsigned TakeBits(TInflateState& s, unsigned n) {
    if (s.BitCount < n) s.RefillBits();
    unsigned v = static_cast<unsigned>(s.BitBuf & BitMask(n));
    s.BitBuf >>= n;
    s.BitCount -= n;
    return v;
}

void InflateDynamicBlock(TInflateState& s) {
    unsigned literalCount = TakeBits(s, 5) + 257;
    unsigned distanceCount = TakeBits(s, 5) + 1;
    unsigned codeLengthCount = TakeBits(s, 4) + 4;
    if (literalCount > 286 || distanceCount > 30) Damaged("too many codes in a dynamic block header");

    std::uint8_t codeLengthLengths[19] = {};
    for (unsigned i = 0; i < codeLengthCount; ++i) codeLengthLengths[CodeLengthOrder[i]] = static_cast<std::uint8_t>(TakeBits(s, 3));
    THuffmanTree codeLengthTree(7);
    codeLengthTree.BuildTable(codeLengthLengths, 0, 19, HuffmanNoExtraBits, nullptr);
    const std::uint64_t mask = (std::uint64_t{1} << codeLengthTree.MaxLength) - 1;

    std::uint8_t lengths[286 + 30];
    const unsigned total = literalCount + distanceCount;
    unsigned n = 0;
    while (n < total) {
        // A code-length code is at most 7 bits, and its repeat field at most 7 more.
        if (s.BitCount < 14) s.RefillBits();
        std::uint32_t entry = codeLengthTree.LookupEntry(static_cast<std::uint32_t>(s.BitBuf & mask));
        if (entry == HuffmanEmptySlot) Damaged("invalid code-length code");
        unsigned symbol = EntrySymbol(entry);
        unsigned codeLength = EntryLength(entry);
        if (symbol < 16) {
            s.BitBuf >>= codeLength;
            s.BitCount -= codeLength;
            lengths[n++] = static_cast<std::uint8_t>(symbol);
            continue;
        }
        unsigned fieldBits = symbol == 16 ? 2 : symbol == 17 ? 3 : 7;
        unsigned repeat = (symbol == 16 ? 3 : symbol == 17 ? 3 : 11) +
                          static_cast<unsigned>((s.BitBuf >> codeLength) & BitMask(fieldBits));
        s.BitBuf >>= codeLength + fieldBits;
        s.BitCount -= codeLength + fieldBits;
        std::uint8_t value = 0;
        if (symbol == 16) {
            if (n == 0) Damaged("repeat with no previous length");
            value = lengths[n - 1];
        }
        if (n + repeat > total) Damaged("code lengths overrun the counts");
        std::memset(lengths + n, value, repeat);
        n += repeat;
    }
    if (lengths[256] == 0) Damaged("no end-of-block code");

    THuffmanTree literalTree(15);
    literalTree.BuildTable(lengths, 0, static_cast<int>(literalCount), 257, LengthExtra, 29);
    THuffmanTree distanceTree(15);
    distanceTree.BuildTable(lengths, static_cast<int>(literalCount), static_cast<int>(distanceCount), 0,
                            DistanceExtra, 30);
    literalTree.InflateBlock(distanceTree, *s.Source, s, *s.Output);
}

void InflateStoredBlock(TInflateState& s) {
    s.AlignToByte();
    std::uint8_t header[4];
    s.ReadBytes(header, 4);
    // The one's-complement check in the upper half is not verified.
    s.CopyStored(static_cast<std::size_t>(header[0] | (header[1] << 8)));
}

}  // namespace

void InflateStream(TInflateState& s) {
    bool final = false;
    do {
        final = TakeBits(s, 1) != 0;
        switch (TakeBits(s, 2)) {
            case 0: InflateStoredBlock(s); break;
            case 1: FixedLiteralTree().InflateBlock(FixedDistanceTree(), *s.Source, s, *s.Output); break;
            case 2: InflateDynamicBlock(s); break;
            default: break;  // type 3 carries nothing
        }
    } while (!final);
    if (s.BitCount < s.PhantomBits) Damaged("unexpected end of data");
    s.WriteRemaining();
}
