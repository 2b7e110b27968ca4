// Raw deflate decoding (RFC 1951) with single-level Huffman tables: every symbol is found with one
// look-up in a table indexed by the next MaxLength input bits.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/rtl/Exception.h"
#include "platform/rtl/Object.h"

class TStream;
struct TInflateState;

// Raised on damaged deflate data; the archive reader records it as an unreadable archive.
class EInflateError : public Exception {
    using Exception::Exception;
};

constexpr int InflateInputBufferSize = 16384;
constexpr int InflateWindowThreshold = 65536;  // the window flushes when the write position reaches it
constexpr int InflateWindowSpare = 258;        // room for the longest match started below the threshold
constexpr int InflateFlushSize = 32768;        // bytes written out per flush; the rest stays as history

// Marks a table slot that no code reaches.
constexpr std::uint32_t HuffmanEmptySlot = 0xFFFFFFFFu;
// BuildTable's "first symbol with extra bits" for a code whose symbols never carry extra bits.
constexpr int HuffmanNoExtraBits = 65535;

class THuffmanTree : public TObject {
public:
    // lengthBound: the longest code length accounted for (7 for the code-length code, else 15).
    explicit THuffmanTree(int lengthBound);

    // Builds Table from count code lengths starting at lengths[first]. A symbol at or above
    // firstExtraSymbol takes its extra-bit count from extraBits[symbol - firstExtraSymbol]
    // (extraBitsCount entries; symbols past them get none). Raises EInflateError for lengths
    // beyond LengthBound, an over-subscribed set, or an incomplete one other than a single code
    // of length 1 or no code at all.
    void BuildTable(const std::uint8_t* lengths, int first, int count, int firstExtraSymbol,
                    const std::uint8_t* extraBits, int extraBitsCount = 0);

    std::uint32_t LookupEntry(std::uint32_t index) const { return Table[index]; }

    // Decodes one compressed block, this tree being the literal/length code, up to and including
    // its end-of-block symbol.
    void InflateBlock(const THuffmanTree& distanceTree, TStream& source, TInflateState& state, TStream& output) const;

    std::size_t TableSize() const { return std::size_t{1} << MaxLength; }

    // 2^MaxLength entries, each: symbol in bits 0-15, code length in 16-23, extra bits in 24-31.
    std::unique_ptr<std::uint32_t[]> Table;
    int LengthBound;
    int MaxLength = 0;
};

// The two fixed codes, built once at start-up and kept for the whole run.
const THuffmanTree& FixedLiteralTree();
const THuffmanTree& FixedDistanceTree();

// Everything one decoding needs between blocks: the input buffer, the bit buffer and the output
// window. Large; allocate it on the heap (CreateInflateState).
struct TInflateState {
    TStream* Source = nullptr;
    TStream* Output = nullptr;

    // Input buffer. Refills keep the last 8 consumed bytes in front of the read position, so the
    // whole bytes still held in the bit buffer can be handed back to a stored block.
    static constexpr std::size_t History = 8;
    std::uint8_t Input[History + InflateInputBufferSize];
    std::size_t InPos = 0;
    std::size_t InEnd = 0;
    bool SourceDone = false;

    // Bits are taken from the least significant end. PhantomBits counts the zero bits appended
    // past the end of the data, so that looking ahead there works while consuming there fails.
    std::uint64_t BitBuf = 0;
    unsigned BitCount = 0;
    unsigned PhantomBits = 0;

    // Output window: 64 KiB of which at least 32 KiB is always history, the spare for a match
    // that starts below the threshold, and 8 bytes of slack for word-sized match copies.
    std::uint8_t Window[InflateWindowThreshold + InflateWindowSpare + 8];
    std::size_t WritePos = 0;
    std::uint64_t Flushed = 0;  // bytes written to Output so far
    std::uint64_t Limit = 0;    // never write more than this many bytes in all

    // Refills the bit buffer to at least 57 bits, with zero bits past the end of the data.
    // Raises EInflateError once bits past the end have been consumed.
    void RefillBits();
    void FlushWindow();
    void WriteRemaining();
    // Aligns to the next byte boundary and hands the bit buffer's whole bytes back to the input.
    void AlignToByte();
    // Reads exactly count bytes of the input as bytes (stored blocks); raises at the end of data.
    void ReadBytes(std::uint8_t* dest, std::size_t count);
    void CopyStored(std::size_t length);
    void RefillInput();
};

std::unique_ptr<TInflateState> CreateInflateState(TStream& source, TStream& output, std::uint64_t limit);

// Decodes a whole raw deflate stream from the state's source into its output: every block up to
// the final one, then the window's remaining bytes. Raises EInflateError on damaged data or when
// the output would exceed the state's limit.
void InflateStream(TInflateState& state);
