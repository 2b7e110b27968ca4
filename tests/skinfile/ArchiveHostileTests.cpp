// Damaged and malicious archives: every one ends in a clean failure code and leaves no file.
#include <gtest/gtest.h>

#include <functional>
#include <random>

#include "platform/os/Os.h"
#include "skinfile/PkwareCrypt.h"
#include "skinfile/Skin2SkinReader.h"
#include "tests/support/ArchiveBuilder.h"
#include "tests/support/TestSupport.h"

using namespace testsupport;

namespace {

// Deterministic bytes, so two calls with the same size compare equal. For i = 1000 the value is
// 7000 / 13 + 1 = 539, stored as 27 after truncation to a byte.
Bytes Payload(std::size_t size) {
    Bytes data(size);
    for (std::size_t i = 0; i < size; ++i) data[i] = static_cast<std::uint8_t>((i * 7) / 13 + (i >> 9));
    return data;
}

struct Outcome {
    std::uint8_t Code;
    bool OutputExists;
    Bytes Output;
};

// Both scratch files end with this call, so the output is read into the Outcome before returning.
// Output stays empty when no file was written.
Outcome Extract(const Bytes& archive, const std::string& password = "", const std::string& member = SkinDataMemberName) {
    ScratchFile file(".vsk");
    ScratchFile out;
    WriteFileBytes(file.Path(), archive);
    Outcome o{ExtractArchiveMember(file.Path(), member, out.Path(), password), os::FileExists(out.Path()), {}};
    if (o.OutputExists) o.Output = ReadFileBytes(out.Path());
    return o;
}

// Offsets inside an archive of one member built by BuildSkinArchive.
std::size_t EndRecord(const Bytes& a) { return a.size() - 22; }
// Offset 16 of the 22-byte end record holds the start of the central directory, which for one
// member is that member's entry.
std::size_t CentralEntry(const Bytes& a) { return GetU32(a, EndRecord(a) + 16); }

// Little-endian, as in every ZIP field. vector::at throws std::out_of_range instead of writing
// past the end.
void Put16At(Bytes& a, std::size_t offset, std::uint16_t v) {
    a.at(offset) = static_cast<std::uint8_t>(v);
    a.at(offset + 1) = static_cast<std::uint8_t>(v >> 8);
}

}  // namespace

TEST(ArchiveHostile, DamagedLayoutsAreUnreadableOrWrongPassword) {
    const Bytes payload = Payload(100000);
    const Bytes good = BuildSkinArchive({{SkinDataMemberName, payload}});
    ASSERT_EQ(Extract(good).Output, payload);

    struct Case {
        const char* what;
        std::function<void(Bytes&)> damage;
        std::uint8_t expected;
    };
    // Field offsets: central entry +24 uncompressed size, +28 name length, +30 extra length, +42
    // local header offset; the local header at 0 keeps its name length at +26. Damage met after
    // the central entry has been read is expected as ArchiveWrongPassword, even though no password
    // is involved.
    const Case cases[] = {
        {"central directory offset beyond the file", [](Bytes& a) { PutU32(a, EndRecord(a) + 16, 0x7FFFFFF0); }, ArchiveUnreadable},
        {"central directory offset into the member data", [](Bytes& a) { PutU32(a, EndRecord(a) + 16, 40); }, ArchiveUnreadable},
        {"end record signature damaged", [](Bytes& a) { a[EndRecord(a)] ^= 1; }, ArchiveUnreadable},
        {"wanted name longer than the name buffer", [](Bytes& a) { Put16At(a, CentralEntry(a) + 28, 300); }, ArchiveUnreadable},
        {"entry name runs past the end record", [](Bytes& a) { Put16At(a, CentralEntry(a) + 28, 0xFFFF); }, ArchiveUnreadable},
        {"extra field runs past the end record", [](Bytes& a) { Put16At(a, CentralEntry(a) + 30, 0xFFFF); }, ArchiveOk},
        {"local header offset beyond the file", [](Bytes& a) { PutU32(a, CentralEntry(a) + 42, 0x7FFFFFF0); }, ArchiveWrongPassword},
        {"local name length beyond the file", [](Bytes& a) { Put16At(a, 26, 0xFFFF); }, ArchiveWrongPassword},
        {"recorded size smaller than the output", [](Bytes& a) { PutU32(a, CentralEntry(a) + 24, 1000); }, ArchiveWrongPassword},
        {"recorded size larger than the output", [](Bytes& a) { PutU32(a, CentralEntry(a) + 24, 100001); }, ArchiveWrongPassword},
        {"deflate stream partly replaced by noise", [](Bytes& a) { for (std::size_t i = 60; i < 110; ++i) a[i] = static_cast<std::uint8_t>(i * 131); }, ArchiveWrongPassword},
        {"signature PK", [](Bytes& a) { a[0] = 'P'; }, ArchiveUnreadable},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case gets a fresh copy, so each damage is tested alone.
        Bytes damaged = good;
        c.damage(damaged);
        Outcome o = Extract(damaged);
        EXPECT_EQ(o.Code, c.expected);
        // Whatever the code, an output file may exist only on success.
        EXPECT_EQ(o.OutputExists, o.Code == ArchiveOk);
    }
}

TEST(ArchiveHostile, EveryTruncationFailsWithoutOutput) {
    const Bytes good = BuildSkinArchive({{SkinDataMemberName, Payload(70000)}, {"OTHER", Payload(10)}});
    // The step grows by an eighth: sizes 0 to 8 one by one, then 10, 12, 14, 16, 19 and so on.
    // Small prefixes are tested densely and large ones sparsely, and the full size is never
    // reached.
    for (std::size_t size = 0; size < good.size(); size += 1 + size / 8) {
        SCOPED_TRACE(size);
        Outcome o = Extract(Bytes(good.begin(), good.begin() + static_cast<std::ptrdiff_t>(size)));
        EXPECT_NE(o.Code, ArchiveOk);
        EXPECT_FALSE(o.OutputExists);
    }
}

TEST(ArchiveHostile, EmptyMemberIsUnreadable) {
    Outcome o = Extract(BuildSkinArchive({{SkinDataMemberName, {}}}));
    EXPECT_EQ(o.Code, ArchiveUnreadable);
    EXPECT_FALSE(o.OutputExists);
}

TEST(ArchiveHostile, FirstOfTwoEqualNamesWins) {
    // The first member's 500 bytes are expected, so the lookup stops at the first central entry
    // whose name matches.
    Outcome o = Extract(BuildSkinArchive({{"skindata.sk2", Payload(500)}, {SkinDataMemberName, Payload(900)}}));
    ASSERT_EQ(o.Code, ArchiveOk);
    EXPECT_EQ(o.Output, Payload(500));
}

TEST(ArchiveHostile, CheckByteComesFromTimeWithDataDescriptorAndFromCrcWithout) {
    const Bytes payload = Payload(20000);
    for (bool descriptor : {false, true}) {
        SCOPED_TRACE(descriptor ? "data descriptor" : "no data descriptor");
        ArchiveMember m{SkinDataMemberName, payload, "secret", descriptor, {}};
        Bytes archive = BuildSkinArchive({m});
        ASSERT_EQ(Extract(archive, "secret").Output, payload);
        // Damage the field that must not be consulted: extraction still succeeds.
        Bytes other = archive;
        // Central entry +12 holds the modification time and +16 the CRC, so +13 and +19 are their
        // high bytes.
        std::size_t entry = CentralEntry(other);
        if (descriptor)
            other[entry + 19] ^= 0x55;  // CRC high byte
        else
            other[entry + 13] ^= 0x55;  // time high byte
        EXPECT_EQ(Extract(other, "secret").Code, ArchiveOk);
        // Damage the field that is consulted: the check fails.
        Bytes wrong = archive;
        wrong[entry + (descriptor ? 13 : 19)] ^= 0x55;
        Outcome o = Extract(wrong, "secret");
        EXPECT_EQ(o.Code, ArchiveWrongPassword);
        EXPECT_FALSE(o.OutputExists);
    }
}

TEST(ArchiveHostile, WrongPasswordPassingTheCheckByteFailsOnSize) {
    const Bytes payload = Payload(50000);
    Bytes archive = BuildSkinArchive({{SkinDataMemberName, payload, "right", false, {}}});
    // Find a wrong password whose decrypted header happens to end in the check byte.
    const std::size_t data = 30 + std::string(SkinDataMemberName).size();
    // Without a data descriptor, the check byte is the CRC's high byte.
    const std::uint8_t check = archive[CentralEntry(archive) + 19];
    std::string wrong;
    // Only one decrypted byte is compared, so roughly one candidate in 256 passes and the loop
    // ends quickly.
    for (int i = 0; wrong.empty(); ++i) {
        std::string candidate = "wrong" + std::to_string(i);
        TPkwareDecryptor d(candidate);
        std::uint8_t header[12];
        std::copy(archive.begin() + static_cast<std::ptrdiff_t>(data), archive.begin() + static_cast<std::ptrdiff_t>(data + 12), header);
        d.Decrypt(header, 12);
        if (header[11] == check) wrong = candidate;
    }
    Outcome o = Extract(archive, wrong);
    EXPECT_EQ(o.Code, ArchiveWrongPassword);
    EXPECT_FALSE(o.OutputExists);
}

TEST(ArchiveHostile, RandomDamageNeverEscapes) {
    const Bytes payload = Payload(40000);
    const Bytes good = BuildSkinArchive({{SkinDataMemberName, payload, "pw", false, {}}, {"X", Payload(100)}});
    // The fixed seed makes the 200 rounds reproducible. Each round overwrites 1 to 4 random bytes,
    // possibly with the value already there.
    std::mt19937 rng(77);
    for (int round = 0; round < 200; ++round) {
        Bytes damaged = good;
        int flips = 1 + static_cast<int>(rng() % 4);
        for (int i = 0; i < flips; ++i) damaged[rng() % damaged.size()] = static_cast<std::uint8_t>(rng());
        Outcome o = Extract(damaged, "pw");
        EXPECT_EQ(o.OutputExists, o.Code == ArchiveOk);
        if (o.Code == ArchiveOk) {
            // Content is not compared, only that a success never yields a short or long file.
            EXPECT_EQ(o.Output.size(), payload.size());
        }
    }
}
