// Archives made by real tools (see tests/fixtures/archive_fixtures.py): every row of archives.tsv
// is extracted and compared with its payload.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "platform/os/Os.h"
#include "skinfile/Skin2SkinReader.h"
#include "tests/support/TestSupport.h"

using namespace testsupport;

namespace {

// One manifest line: the archive and member to extract, the password, the expected code, and the
// name of the expected output under archive/ without its .bin suffix. Code is either a decimal
// result or "!0" for any failure, and an empty Payload skips the content check.
struct Row {
    std::string Archive, Member, Password, Code, Payload;
};

std::vector<Row> ReadManifest() {
    std::vector<Row> rows;
    std::vector<std::uint8_t> bytes = ReadFileBytes(FixturePath("archive/archives.tsv"));
    std::string text(bytes.begin(), bytes.end());
    std::istringstream in(text);
    std::string line;
    while (std::getline(in, line)) {
        std::vector<std::string> f;
        std::size_t start = 0;
        // Splits on every tab, and the text after the last tab becomes the final field, so
        // "a\tb\t\t0\tp" gives five fields with an empty password.
        for (std::size_t tab; (tab = line.find('\t', start)) != std::string::npos; start = tab + 1)
            f.push_back(line.substr(start, tab - start));
        f.push_back(line.substr(start));
        // Lines without exactly five fields, blank ones included, are dropped rather than
        // reported.
        if (f.size() == 5) rows.push_back({f[0], f[1], f[2], f[3], f[4]});
    }
    return rows;
}

}  // namespace

TEST(ArchiveFixtures, EveryToolMadeArchiveExtractsAsExpected) {
    std::vector<Row> rows = ReadManifest();
    ASSERT_GT(rows.size(), 50u) << "the fixture step wrote no archive list";
    // Compared after the loop: extraction, whether it fails or not, must remove every GUID-named
    // temporary file it creates.
    int tempFilesBefore = CountGuidNamedTempFiles();
    for (const Row& row : rows) {
        SCOPED_TRACE(row.Archive + " / " + row.Member + " / password \"" + row.Password + "\"");
        ScratchFile out;
        std::uint8_t code = ExtractArchiveMember(FixturePath("archive/" + row.Archive), row.Member, out.Path(), row.Password);
        if (row.Code == "!0") {
            EXPECT_NE(code, ArchiveOk);
        } else {
            // std::stoi throws on a non-numeric field, which fails the whole test rather than one
            // row.
            EXPECT_EQ(code, std::stoi(row.Code));
        }
        // A failure must leave no output file, not even a partial one.
        EXPECT_EQ(os::FileExists(out.Path()), code == ArchiveOk);
        if (code == ArchiveOk && !row.Payload.empty()) {
            EXPECT_TRUE(ReadFileBytes(out.Path()) == ReadFileBytes(FixturePath("archive/" + row.Payload + ".bin")));
        }
    }
    EXPECT_EQ(CountGuidNamedTempFiles(), tempFilesBefore);
}

TEST(ArchiveFixtures, MissingArchiveIsUnreadable) {
    ScratchFile out;
    EXPECT_EQ(ExtractArchiveMember(FixturePath("archive/no-such-file.vsk"), SkinDataMemberName, out.Path(), ""),
              ArchiveUnreadable);
    EXPECT_FALSE(os::FileExists(out.Path()));
}

TEST(ArchiveFixtures, EncryptedMemberWithoutPasswordIsWrongPassword) {
    for (const char* name : {"infozip-text-encrypted-file.vsk", "infozip-text-encrypted-pipe.vsk", "encrypted-check-crc.vsk"}) {
        ScratchFile out;
        EXPECT_EQ(ExtractArchiveMember(FixturePath(std::string("archive/") + name), SkinDataMemberName, out.Path(), ""),
                  ArchiveWrongPassword)
            << name;
        EXPECT_FALSE(os::FileExists(out.Path()));
    }
}

TEST(ArchiveFixtures, ExistingOutputFileIsReplaced) {
    ScratchFile out;
    // Pre-filling with 3,000,000 'z' bytes means any stale tail left by writing in place would
    // break the equality below.
    WriteFileBytes(out.Path(), std::vector<std::uint8_t>(3'000'000, 'z'));
    ASSERT_EQ(ExtractArchiveMember(FixturePath("archive/zlib-text-default-9.vsk"), SkinDataMemberName, out.Path(), ""),
              ArchiveOk);
    EXPECT_TRUE(ReadFileBytes(out.Path()) == ReadFileBytes(FixturePath("archive/text.bin")));
}
