/*
 * Implements the stream helpers and three concrete streams: one over a C file handle, one over a
 * growable byte vector and a read-only view over external bytes. The base class builds Size,
 * position access, exact reads and writes, and chunked copying on top of each stream's Read, Write
 * and Seek, so a subclass needs only those three. The memory and byte streams share NewPosition
 * for seek arithmetic, while the file stream maps origins to the C library's through ToStdOrigin.
 */
#include "platform/rtl/Streams.h"

#include <algorithm>
#include <cstring>

#include "platform/os/Os.h"
#include "platform/rtl/Exception.h"

// Seeks to the end to learn the size, then restores the caller's position.
std::int64_t TStream::Size() {
    std::int64_t pos = Position();
    std::int64_t size = Seek(0, TSeekOrigin::soEnd);
    Seek(pos, TSeekOrigin::soBeginning);
    return size;
}

void TStream::ReadBuffer(void* buffer, std::size_t count) {
    // A count of 0 succeeds without calling Read; any short read raises.
    if (count != 0 && Read(buffer, count) != count) throw EReadError("Stream read error");
}

void TStream::WriteBuffer(const void* buffer, std::size_t count) {
    if (count != 0 && Write(buffer, count) != count) throw EWriteError("Stream write error");
}

std::int64_t TStream::CopyFrom(TStream& source, std::int64_t count) {
    if (count == 0) {
        source.SetPosition(0);
        count = source.Size();
    }
    // The buffer holds at most 64 KiB. For example, a count of 100000 copies 65536 bytes, then
    // 34464. A short read from the source raises EReadError partway through the copy.
    std::vector<std::uint8_t> buffer(static_cast<std::size_t>(std::min<std::int64_t>(count, 64 * 1024)));
    std::int64_t left = count;
    while (left > 0) {
        std::size_t n = static_cast<std::size_t>(std::min<std::int64_t>(left, static_cast<std::int64_t>(buffer.size())));
        source.ReadBuffer(buffer.data(), n);
        WriteBuffer(buffer.data(), n);
        left -= static_cast<std::int64_t>(n);
    }
    return count;
}

static int ToStdOrigin(TSeekOrigin origin) {
    switch (origin) {
        case TSeekOrigin::soBeginning: return SEEK_SET;
        case TSeekOrigin::soCurrent: return SEEK_CUR;
        case TSeekOrigin::soEnd: return SEEK_END;
    }
    // Reached only for a value outside the three enumerators.
    return SEEK_SET;
}

TFileStream::TFileStream(const std::string& fileName, unsigned mode) : FFileName(fileName) {
    const char* how;
    // For example, fmOpenRead | fmShareDenyNone is 0x40, whose low two bits are 0, so the file
    // opens as "rb". fmCreate is tested as a whole value before the low bits are checked.
    if (mode == fmCreate)
        how = "w+b";
    else if ((mode & 3) == fmOpenWrite || (mode & 3) == fmOpenReadWrite)
        how = "r+b";
    else
        how = "rb";
    // "w+b" and "r+b" are writable and "rb" is not; Size depends on this flag.
    FWritable = how[0] != 'r' || how[1] == '+';
    FFile = os::OpenFile(fileName, how);
    if (!FFile) {
        throw EFOpenError(mode == fmCreate ? "Cannot create file \"" + fileName + "\""
                                           : "Cannot open file \"" + fileName + "\"");
    }
}

TFileStream::~TFileStream() {
    if (FFile) std::fclose(FFile);
}

std::size_t TFileStream::Read(void* buffer, std::size_t count) { return std::fread(buffer, 1, count, FFile); }

std::size_t TFileStream::Write(const void* buffer, std::size_t count) {
    return std::fwrite(buffer, 1, count, FFile);
}

std::int64_t TFileStream::Seek(std::int64_t offset, TSeekOrigin origin) {
    if (!os::SeekFile(FFile, offset, ToStdOrigin(origin))) throw EStreamError("Stream seek error");
    return os::TellFile(FFile);
}

std::int64_t TFileStream::Size() {
    // Written data may still sit in the buffer. Flushing a stream that is only read would discard
    // its read-ahead on some C runtimes, so that is never done.
    if (FWritable) std::fflush(FFile);
    return os::FileSize(FFile);
}

// Positions beyond the data are allowed (reads there return nothing); negative ones are not.
static std::size_t NewPosition(std::int64_t offset, TSeekOrigin origin, std::size_t pos, std::size_t size) {
    // Example: with size 10, soEnd with offset -4 gives 6; at position 3, soCurrent with -5 gives
    // -2 and raises.
    std::int64_t base = origin == TSeekOrigin::soBeginning ? 0
                        : origin == TSeekOrigin::soCurrent ? static_cast<std::int64_t>(pos)
                                                           : static_cast<std::int64_t>(size);
    std::int64_t target = base + offset;
    if (target < 0) throw EStreamError("Stream seek error");
    return static_cast<std::size_t>(target);
}

std::size_t TMemoryStream::Read(void* buffer, std::size_t count) {
    if (FPosition >= FData.size()) return 0;
    std::size_t n = std::min(count, FData.size() - FPosition);
    std::memcpy(buffer, FData.data() + FPosition, n);
    FPosition += n;
    return n;
}

std::size_t TMemoryStream::Write(const void* buffer, std::size_t count) {
    if (count == 0) return 0;
    // Writing past the end grows the vector and zero-fills any gap: with size 4 and position 8,
    // writing 2 bytes leaves size 10 with bytes 4 to 7 zero.
    if (FPosition + count > FData.size()) FData.resize(FPosition + count);
    std::memcpy(FData.data() + FPosition, buffer, count);
    FPosition += count;
    return count;
}

std::int64_t TMemoryStream::Seek(std::int64_t offset, TSeekOrigin origin) {
    FPosition = NewPosition(offset, origin, FPosition, FData.size());
    return static_cast<std::int64_t>(FPosition);
}

void TMemoryStream::Clear() {
    FData.clear();
    FPosition = 0;
}

void TMemoryStream::LoadFromStream(TStream& source) {
    // Loads the whole source from its start, whatever its current position, and leaves this stream
    // at position 0.
    source.SetPosition(0);
    std::int64_t size = source.Size();
    FData.resize(static_cast<std::size_t>(size));
    source.ReadBuffer(FData.data(), FData.size());
    FPosition = 0;
}

void TMemoryStream::LoadFromFile(const std::string& fileName) {
    TFileStream file(fileName, fmOpenRead | fmShareDenyNone);
    LoadFromStream(file);
}

void TMemoryStream::SaveToStream(TStream& dest) const { dest.WriteBuffer(FData.data(), FData.size()); }

void TMemoryStream::SaveToFile(const std::string& fileName) const {
    TFileStream file(fileName, fmCreate);
    SaveToStream(file);
}

std::size_t TBytesStream::Read(void* buffer, std::size_t count) {
    // Positions past FSize, which Seek allows, read nothing.
    if (FPosition >= FSize) return 0;
    std::size_t n = std::min(count, FSize - FPosition);
    std::memcpy(buffer, FData + FPosition, n);
    FPosition += n;
    return n;
}

std::int64_t TBytesStream::Seek(std::int64_t offset, TSeekOrigin origin) {
    FPosition = NewPosition(offset, origin, FPosition, FSize);
    return static_cast<std::int64_t>(FPosition);
}
