// Builds skin data containers and skin archives in memory for tests: deflate by zlib, a minimal
// ZIP layout, optional traditional PKWARE encryption, and the "SK" signature.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace testsupport {

using Bytes = std::vector<std::uint8_t>;

// zlib raw deflate (no header) at the given level and strategy.
Bytes RawDeflate(const Bytes& data, int level = 6, int strategy = 0);

struct ArchiveMember {
    ArchiveMember(std::string name, Bytes payload, std::string password = "", bool dataDescriptor = false, Bytes raw = {})
        : Name(std::move(name)), Payload(std::move(payload)), Password(std::move(password)),
          DataDescriptor(dataDescriptor), Raw(std::move(raw)) {}
    std::string Name;
    Bytes Payload;
    std::string Password;     // empty: not encrypted
    bool DataDescriptor = false;
    Bytes Raw;                 // the deflate stream; RawDeflate(Payload) when left empty
};

// A ZIP archive with "SK" in place of "PK".
Bytes BuildSkinArchive(const std::vector<ArchiveMember>& members);

// One entry of a skin data container as written into it.
struct ContainerEntry {
    std::string Name;  // up to 64 bytes
    std::uint8_t Type;
    Bytes Data;
};

// An SK2 container: the 24-byte header, then one 77-byte record and the data of each entry, then
// the terminator record.
Bytes BuildContainer(const std::vector<ContainerEntry>& entries);

ContainerEntry IntegerEntry(const std::string& name, std::int32_t value);
ContainerEntry FlagEntry(const std::string& name, std::uint8_t value);
ContainerEntry StringEntry(const std::string& name, const std::string& text);
// A 24-bit BMP file whose pixel (x, y) is colour(x, y) as 0x00BBGGRR.
ContainerEntry BitmapEntry(const std::string& name, int width, int height, std::uint32_t (*colour)(int x, int y));

// Byte offsets inside a container built by BuildContainer, for tests that damage it.
constexpr std::size_t ContainerHeaderSize = 24;
constexpr std::size_t ContainerRecordSize = 77;

void PutU32(Bytes& bytes, std::size_t offset, std::uint32_t value);
std::uint32_t GetU32(const Bytes& bytes, std::size_t offset);

}  // namespace testsupport
