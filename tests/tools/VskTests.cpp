// The pure parts of vsk: the manifest, the container and archive writers, encryption, the BMP
// writer, the skin folder and the skin checks. Archives written here are read back by the
// engine's own archive and container readers.
#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/gfx/BmpCodec.h"
#include "platform/rtl/Exception.h"
#include "skinfile/PkwareCrypt.h"
#include "skinfile/Skin2SkinReader.h"
#include "skinmodel/SkinReader.h"
#include "tests/support/TestSupport.h"
#include "platform/gfx/BmpCodec.h"
#include "tools/vsk/FileUtil.h"
#include "skinfile/PkwareCrypt.h"
#include "tools/vsk/Sk2Writer.h"
#include "tools/vsk/SkinCheck.h"
#include "tools/vsk/SkinFolder.h"
#include "tools/vsk/SkinManifest.h"
#include "tools/vsk/ZipWriter.h"

using testsupport::ScratchFile;
using Bytes = std::vector<std::uint8_t>;

namespace {

// Four bytes, low first, the form the container's integer entries are compared against.
Bytes Le32(std::uint32_t v) {
    return {static_cast<std::uint8_t>(v), static_cast<std::uint8_t>(v >> 8), static_cast<std::uint8_t>(v >> 16),
            static_cast<std::uint8_t>(v >> 24)};
}

// The string's bytes, without a terminator.
Bytes Text(const std::string& s) { return Bytes(s.begin(), s.end()); }

// A 24-bit BMP of w x h whose pixel (x, y) is colour(x, y) as 0x00RRGGBB.
Bytes MakeBmp(int w, int h, std::uint32_t (*colour)(int, int)) {
    TBitmap bitmap;
    bitmap.SetSize(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) bitmap.ScanLine(y)[x] = colour(x, y);
    // EncodeBmp24 turns the bitmap into a BMP file, the form bitmap entries and skin folder files
    // take.
    return EncodeBmp24(bitmap);
}

// Deterministic colours: x*37 from bit 16 up, y*11 from bit 8 up, x^y in the low byte, so
// Pattern(6, 3) is 0xDE2105. Large coordinates spill above bit 23, which is why comparisons mask
// with 0xFFFFFF.
std::uint32_t Pattern(int x, int y) { return static_cast<std::uint32_t>((x * 37) << 16 | (y * 11) << 8 | (x ^ y)); }

// Writes the entries as a skin archive and returns its path's owner.
void WriteSkin(const ScratchFile& file, const std::vector<TSk2Entry>& entries, const std::string& password = "") {
    // One member named SkinDataMemberName holding the SK2 container, protected by the password
    // when one is given; ASSERT_TRUE here ends only this helper, not the calling test.
    TZipOptions options;
    options.Password = password;
    ASSERT_TRUE(WriteFileBytes(file.Path(), WriteZipArchive({{SkinDataMemberName, WriteSk2Container(entries)}}, options)));
}

// One manifest line, the entry it should give, and whether it should also give a warning.
struct TManifestCase {
    const char* Line;
    const char* Name;
    std::uint8_t Type;
    Bytes Data;
    bool Warns;
};

class ManifestValues : public ::testing::TestWithParam<TManifestCase> {};

TEST_P(ManifestValues, StoresTheRawValueUnderItsKind) {
    const TManifestCase& c = GetParam();
    TManifest m = ParseSkinManifest(c.Line, "skin.txt");
    ASSERT_TRUE(m.Errors.empty()) << m.Errors[0];
    ASSERT_EQ(m.Entries.size(), 1u);
    EXPECT_EQ(m.Entries[0].Entry.Name, c.Name);
    EXPECT_EQ(m.Entries[0].Entry.Type, c.Type);
    EXPECT_EQ(m.Entries[0].Entry.Data, c.Data);
    EXPECT_EQ(m.Entries[0].Line, 1);
    EXPECT_EQ(!m.Warnings.empty(), c.Warns);
}

// The cases show the stored forms: #RRGGBB is kept byte-swapped ("#C08040" stores 0x4080C0), names
// are upper-cased, negatives are two's complement (-3 as 0xFFFFFFFD), and a leading UTF-8 byte
// order mark and trailing CR are dropped. Unknown names, both string cases and a kind prefix that
// differs from the name's known kind are expected to warn; "color" before SKIN2_FORMCOLOR matches
// and stays silent.
INSTANTIATE_TEST_SUITE_P(
    Vsk, ManifestValues,
    ::testing::Values(
        TManifestCase{"SKIN2_FORMCOLOR = #C08040", "SKIN2_FORMCOLOR", SkinEntryInteger, Le32(0x4080C0), false},
        TManifestCase{"SKIN2_FORMCOLOR = #c08040", "SKIN2_FORMCOLOR", SkinEntryInteger, Le32(0x4080C0), false},
        TManifestCase{"  skin2_formcolor=0x00C0C0C0  ", "SKIN2_FORMCOLOR", SkinEntryInteger, Le32(0xC0C0C0), false},
        TManifestCase{"SKIN2_TRANSCOLOR = 0xFF00000F", "SKIN2_TRANSCOLOR", SkinEntryInteger, Le32(0xFF00000F), false},
        TManifestCase{"SKIN2_TITLEBARBUTTONPOSX = 12", "SKIN2_TITLEBARBUTTONPOSX", SkinEntryInteger, Le32(12), false},
        TManifestCase{"SKIN2_TITLEBARICONPOSY = -3", "SKIN2_TITLEBARICONPOSY", SkinEntryInteger, Le32(0xFFFFFFFD), false},
        TManifestCase{"SKIN2_TITLEBARICONPOSY = 0xFFFFFFFF", "SKIN2_TITLEBARICONPOSY", SkinEntryInteger, Le32(0xFFFFFFFF), false},
        TManifestCase{"SKIN2_TITLEBARICONPOSY = 4294967295", "SKIN2_TITLEBARICONPOSY", SkinEntryInteger, Le32(0xFFFFFFFF), false},
        TManifestCase{"SKIN2_TITLEBARICONPOSY = -2147483648", "SKIN2_TITLEBARICONPOSY", SkinEntryInteger, Le32(0x80000000), false},
        TManifestCase{"SKIN2_TITLEFIVESECT = 1", "SKIN2_TITLEFIVESECT", SkinEntryFlag, {1}, false},
        TManifestCase{"SKIN2_TABCONTROLTRANS = 0xFF", "SKIN2_TABCONTROLTRANS", SkinEntryFlag, {255}, false},
        TManifestCase{"SKIN2_AUTHOR = \"A \\\"quoted\\\" \\\\ name\"", "SKIN2_AUTHOR", SkinEntryString,
                      Text("A \"quoted\" \\ name"), true},
        TManifestCase{"SKIN2_NOTE = \"\"", "SKIN2_NOTE", SkinEntryString, {}, true},
        TManifestCase{"SKIN2_EXTRA = 7", "SKIN2_EXTRA", SkinEntryInteger, Le32(7), true},
        TManifestCase{"SKIN2_EXTRACOLOR = #010203", "SKIN2_EXTRACOLOR", SkinEntryInteger, Le32(0x030201), true},
        TManifestCase{"flag SKIN2_SHOWICON = 1", "SKIN2_SHOWICON", SkinEntryFlag, {1}, true},
        TManifestCase{"colour SKIN2_LINK = #FF0000", "SKIN2_LINK", SkinEntryInteger, Le32(0x0000FF), true},
        TManifestCase{"integer SKIN2_FORMCOLOR = 5", "SKIN2_FORMCOLOR", SkinEntryInteger, Le32(5), true},
        TManifestCase{"color SKIN2_FORMCOLOR = #000001", "SKIN2_FORMCOLOR", SkinEntryInteger, Le32(0x010000), false},
        TManifestCase{"string SKIN2_FORMCOLOR = \"x\"", "SKIN2_FORMCOLOR", SkinEntryString, Text("x"), true},
        TManifestCase{"\xEF\xBB\xBFSKIN2_FORMCOLOR = 1\r", "SKIN2_FORMCOLOR", SkinEntryInteger, Le32(1), false}));

struct TManifestErrorCase {
    const char* Text;
    const char* Message;  // the whole error must contain this
};

class ManifestErrors : public ::testing::TestWithParam<TManifestErrorCase> {};

// Exactly one error is expected, and it must contain the given text, which starts with the file
// path and line when a case gives them.
TEST_P(ManifestErrors, NameTheFileAndLine) {
    TManifest m = ParseSkinManifest(GetParam().Text, "skins/x/skin.txt");
    ASSERT_EQ(m.Errors.size(), 1u) << GetParam().Text;
    EXPECT_NE(m.Errors[0].find(GetParam().Message), std::string::npos) << m.Errors[0];
}

// Duplicates are found without regard to case and name the line of the first one; the last case's
// name is 67 characters, over the 64 a container name may have.
INSTANTIATE_TEST_SUITE_P(
    Vsk, ManifestErrors,
    ::testing::Values(
        TManifestErrorCase{"; header\nSKIN2_FORMCOLOR #C0C0C0\n", "skins/x/skin.txt:2: expected NAME = value"},
        TManifestErrorCase{"SKIN2_FORMCOLOR = #C0C0C\n", "skin.txt:1: SKIN2_FORMCOLOR: \"#C0C0C\" is not a colour"},
        TManifestErrorCase{"SKIN2_FORMCOLOR = #C0C0CG\n", "skin.txt:1:"},
        TManifestErrorCase{"SKIN2_FORMCOLOR = red\n", "skin.txt:1: SKIN2_FORMCOLOR: \"red\" is not a 32-bit integer"},
        TManifestErrorCase{"SKIN2_FORMCOLOR = 0x100000000\n", "is not a 32-bit integer"},
        TManifestErrorCase{"SKIN2_FORMCOLOR = 4294967296\n", "is not a 32-bit integer"},
        TManifestErrorCase{"SKIN2_FORMCOLOR = -2147483649\n", "is not a 32-bit integer"},
        TManifestErrorCase{"SKIN2_FORMCOLOR = 12abc\n", "is not a 32-bit integer"},
        TManifestErrorCase{"SKIN2_FORMCOLOR = \"grey\"\n", "skin.txt:1: SKIN2_FORMCOLOR is a colour, not a string"},
        TManifestErrorCase{"SKIN2_TITLEBARICONPOSX = #010203\n", "#RRGGBB is only for colours"},
        TManifestErrorCase{"SKIN2_TITLEFIVESECT = 256\n", "skin.txt:1: SKIN2_TITLEFIVESECT is a flag: its value must be from 0 to 255"},
        TManifestErrorCase{"SKIN2_TITLEFIVESECT = -1\n", "from 0 to 255"},
        TManifestErrorCase{"SKIN2_TITLEBAR1 = 3\n", "SKIN2_TITLEBAR1 is a bitmap: put SKIN2_TITLEBAR1.bmp"},
        TManifestErrorCase{"SKIN2_AUTHOR = \"open\n", "skin.txt:1: SKIN2_AUTHOR: the string has no closing quote"},
        TManifestErrorCase{"SKIN2_AUTHOR = \"a\" b\n", "unexpected text after the closing quote"},
        TManifestErrorCase{"string SKIN2_AUTHOR = plain\n", "write its value in double quotes"},
        TManifestErrorCase{"SKIN2_FORMCOLOR =\n", "SKIN2_FORMCOLOR has no value"},
        TManifestErrorCase{" = 5\n", "the line has no entry name"},
        TManifestErrorCase{"bitmap SKIN2_X = 5\n", "a kind (colour, integer, flag, string) before the name"},
        TManifestErrorCase{"SKIN2_FORMCOLOR = 1\n\nskin2_formcolor = 2\n",
                           "skin.txt:3: duplicate entry SKIN2_FORMCOLOR (first given on line 1)"},
        TManifestErrorCase{"flag SKIN2_X = 1\nflag skin2_x = 2\n", "skin.txt:2: duplicate entry skin2_x"},
        TManifestErrorCase{"SKIN2_0123456789012345678901234567890123456789012345678901234567890 = 1\n",
                           "is not an entry name"}));

TEST(VskManifest, CommentsBlankLinesAndKindsSideBySide) {
    TManifest m = ParseSkinManifest(
        "; a comment\n\n   ; indented comment = 5\nSKIN2_FORMCOLOR = #010203\nflag SKIN2_X = 1\ninteger SKIN2_X = 1\n",
        "skin.txt");
    ASSERT_TRUE(m.Errors.empty());
    ASSERT_EQ(m.Entries.size(), 3u);
    EXPECT_EQ(m.Entries[0].Line, 4);
    // The same unknown name as a flag and as an integer: two different lists in the container.
    EXPECT_EQ(m.Entries[1].Entry.Type, SkinEntryFlag);
    EXPECT_EQ(m.Entries[2].Entry.Type, SkinEntryInteger);
    EXPECT_EQ(m.Entries[2].Line, 6);
}

TEST(VskManifest, ColourNotation) {
    // Values that fit in 24 bits format as #RRGGBB with the bytes swapped (0xC08040 as "#4080C0");
    // any with a high byte, -1 included, format as 0x and eight hex digits. Each text must parse
    // back to the same value.
    const std::pair<std::int32_t, const char*> cases[] = {
        {0x000000, "#000000"}, {0x0000FF, "#FF0000"}, {0x00FF00, "#00FF00"}, {0xC08040, "#4080C0"},
        {static_cast<std::int32_t>(0x8000000F), "0x8000000F"}, {-1, "0xFFFFFFFF"}, {0x01000000, "0x01000000"}};
    for (const auto& [value, text] : cases) {
        EXPECT_EQ(FormatManifestColor(value), text);
        TManifest m = ParseSkinManifest(std::string("SKIN2_FORMCOLOR = ") + text, "skin.txt");
        ASSERT_EQ(m.Entries.size(), 1u) << text;
        EXPECT_EQ(m.Entries[0].Entry.Data, Le32(static_cast<std::uint32_t>(value))) << text;
    }
}

TEST(VskEncryption, DecryptsWithTheReadersKeysAndCarriesTheCheckByte) {
    for (const std::string& password : std::vector<std::string>{"a", "Sesame 42", "p\xC3\xA4ssword", std::string(80, 'x')}) {
        Bytes plain = Text("The quick brown fox jumps over the lazy dog, twice over.");
        // Byte 11 starts as 0 and is set to the check byte 0xA7 by EncryptHeader.
        std::array<std::uint8_t, 12> header = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 0};
        TPkwareEncryptor encryptor(password);
        encryptor.EncryptHeader(header, 0xA7);
        Bytes cipher = plain;
        encryptor.Encrypt(cipher.data(), cipher.size());
        EXPECT_NE(cipher, plain);

        TPkwareDecryptor decryptor(password);
        // The decryptor takes the header before the data, because its keys advance with every byte
        // just as the encryptor's did.
        decryptor.Decrypt(header.data(), header.size());
        EXPECT_EQ(header[11], 0xA7) << password;
        EXPECT_EQ(header[0], 1);
        decryptor.Decrypt(cipher.data(), cipher.size());
        EXPECT_EQ(cipher, plain) << password;
    }
}

TEST(VskZip, ArchivesExtractByteExactlyThroughTheReader) {
    // A one-byte member, a long run of one byte and a 300x200 bitmap, each written plain and with
    // an ASCII and a non-ASCII password, then extracted through the engine's reader.
    const Bytes payloads[] = {Text("x"), Bytes(200000, 0x41), MakeBmp(300, 200, Pattern)};
    for (const Bytes& payload : payloads) {
        for (const std::string password : {"", "pw", "\xC3\xA4\xC3\xB6"}) {
            ScratchFile archive(".vsk"), out(".bin");
            TZipOptions options;
            options.Password = password;
            ASSERT_TRUE(WriteFileBytes(archive.Path(), WriteZipArchive({{"SKINDATA.SK2", payload}}, options)));
            ASSERT_EQ(ExtractArchiveMember(archive.Path(), "SKINDATA.SK2", out.Path(), password), ArchiveOk);
            EXPECT_EQ(testsupport::ReadFileBytes(out.Path()), payload);
            if (!password.empty()) {
                EXPECT_EQ(ExtractArchiveMember(archive.Path(), "SKINDATA.SK2", out.Path(), ""), ArchiveWrongPassword);
            }
        }
    }
}

TEST(VskZip, LayoutAndSignature) {
    TZipOptions options;
    options.SkinSignature = false;
    Bytes zip = WriteZipArchive({{"SKINDATA.SK2", Text("hello")}}, options);
    EXPECT_EQ(zip[0], 'P');
    EXPECT_EQ(zip[1], 'K');
    options.SkinSignature = true;
    Bytes sk = WriteZipArchive({{"SKINDATA.SK2", Text("hello")}}, options);
    EXPECT_EQ(sk[0], 'S');
    EXPECT_EQ(sk[1], 'K');
    // The signature option changes only the first two bytes.
    EXPECT_TRUE(std::equal(zip.begin() + 2, zip.end(), sk.begin() + 2));
    // End record: exactly the last 22 bytes, no comment.
    ASSERT_GE(sk.size(), 22u);
    // The end record's signature stays "PK" even in an SK archive, and its last two bytes, the
    // comment length, are zero.
    EXPECT_EQ(std::memcmp(sk.data() + sk.size() - 22, "PK\5\6", 4), 0);
    EXPECT_EQ(sk[sk.size() - 1], 0);
    EXPECT_EQ(sk[sk.size() - 2], 0);
}

TEST(VskZip, EncryptionHeadersComeFromTheRandomSource) {
    TZipOptions options;
    options.Password = "pw";
    Bytes a = WriteZipArchive({{"SKINDATA.SK2", Text("same data")}}, options);
    Bytes b = WriteZipArchive({{"SKINDATA.SK2", Text("same data")}}, options);
    // With the default random source two archives of the same data differ; a fixed source makes
    // them identical, so nothing else in the output varies between calls.
    EXPECT_NE(a, b);
    options.Random = [](std::uint8_t* data, std::size_t count) { std::memset(data, 0x5A, count); };
    EXPECT_EQ(WriteZipArchive({{"SKINDATA.SK2", Text("same data")}}, options),
              WriteZipArchive({{"SKINDATA.SK2", Text("same data")}}, options));
}

// Every entry kind is written, once plain and once with a password, and read back by
// Tsk2SkinFileReader.
TEST(VskContainer, TheEngineReadsEveryEntry) {
    // 64 characters is the longest name the container takes; 65 is refused in the next test.
    const std::string longName(64, 'L');
    for (const std::string password : {"", "secret"}) {
        ScratchFile archive(".vsk");
        WriteSkin(archive,
                  {TSk2Entry::Bitmap("SKIN2_TITLEBAR1", MakeBmp(7, 5, Pattern)),
                   TSk2Entry::Integer("SKIN2_FORMCOLOR", 0xC08040), TSk2Entry::Integer("SKIN2_TITLEBARICONPOSX", -7),
                   TSk2Entry::Flag("SKIN2_TITLEFIVESECT", 1), TSk2Entry::String("SKIN2_AUTHOR", "someone"),
                   TSk2Entry::Integer(longName, 64)},
                  password);
        Tsk2SkinFileReader reader(archive.Path(), password);
        const TBitmap* bitmap = reader.GetBitmap("SKIN2_TITLEBAR1");
        ASSERT_NE(bitmap, nullptr);
        EXPECT_EQ(bitmap->Width(), 7);
        EXPECT_EQ(bitmap->Height(), 5);
        // Pixel (6, 3) must come back as Pattern(6, 3), 0xDE2105.
        EXPECT_EQ(bitmap->ScanLine(3)[6], Pattern(6, 3) & 0xFFFFFF);
        EXPECT_EQ(reader.GetInteger("SKIN2_FORMCOLOR"), 0xC08040);
        EXPECT_EQ(reader.GetInteger("SKIN2_TITLEBARICONPOSX"), -7);
        EXPECT_EQ(reader.GetFlag("SKIN2_TITLEFIVESECT"), 1);
        EXPECT_EQ(reader.GetInteger(longName), 64);
        ASSERT_EQ(reader.Strings().Count(), 1);
        // The strings list holds each string entry as one name=value item.
        EXPECT_EQ(reader.Strings().Strings(0), "SKIN2_AUTHOR=someone");
    }
}

TEST(VskContainer, EmptyContainerAndBadNames) {
    Bytes empty = WriteSk2Container({});
    // An empty container is just the header and the terminator record.
    EXPECT_EQ(empty.size(), Sk2HeaderSize + Sk2RecordSize);
    ScratchFile archive(".vsk");
    WriteSkin(archive, {});
    Tsk2SkinFileReader reader(archive.Path(), "");
    EXPECT_EQ(reader.Integers().Count() + reader.Bitmaps().Count() + reader.Flags().Count() + reader.Strings().Count(), 0);

    // Empty, 65-character, space-holding and non-ASCII names are refused when the container is
    // written.
    for (const std::string& name : {std::string(), std::string(65, 'N'), std::string("TWO WORDS"), std::string("\xC3\xA4")})
        EXPECT_THROW(WriteSk2Container({TSk2Entry::Flag(name, 1)}), std::invalid_argument) << name;
}

TEST(VskBmp, PixelsRoundTripAtEveryRowPadding) {
    // Widths 1 to 4 leave 1, 2, 3 and 0 padding bytes per row (3, 6, 9 and 12 pixel bytes); 5 and
    // 17 leave 1 again; the heights vary the row count.
    for (int w : {1, 2, 3, 4, 5, 17}) {
        for (int h : {1, 2, 9}) {
            Bytes file = MakeBmp(w, h, Pattern);
            TBmpImage image = DecodeBmp(file.data(), file.size());
            ASSERT_EQ(image.Width, w);
            ASSERT_EQ(image.Height, h);
            EXPECT_EQ(image.Format, TPixelFormat::pf24bit);
            for (int y = 0; y < h; ++y)
                for (int x = 0; x < w; ++x)
                    ASSERT_EQ(image.Pixels[static_cast<std::size_t>(y * w + x)], Pattern(x, y) & 0xFFFFFF) << w << "x" << h;
        }
    }
}

// A scratch folder, removed with everything in it.
class ScratchFolder {
public:
    // The ScratchFile only supplies a unique name ending in "-dir", which is created as a folder.
    ScratchFolder() : FFile("-dir") { std::filesystem::create_directories(PathFromUtf8(FFile.Path())); }
    // remove_all with an error_code cannot throw out of the destructor; the ScratchFile member is
    // destroyed afterwards and finds nothing left to remove.
    ~ScratchFolder() { std::error_code e; std::filesystem::remove_all(PathFromUtf8(FFile.Path()), e); }
    // Joined through std::filesystem so the platform's separator is used and UTF-8 names survive.
    std::string File(const std::string& name) const { return Utf8FromPath(PathFromUtf8(FFile.Path()) / PathFromUtf8(name)); }
    const std::string& Path() const { return FFile.Path(); }

private:
    ScratchFile FFile;
};

// True when any line contains text as a substring.
bool AnyContains(const std::vector<std::string>& lines, const std::string& text) {
    for (const std::string& l : lines)
        if (l.find(text) != std::string::npos) return true;
    return false;
}

TEST(VskFolder, BitmapsThenManifestInTheirOrder) {
    ScratchFolder dir;
    // A lower-case name and a .BMP extension are accepted; the entry name comes out upper-cased.
    WriteFileBytes(dir.File("skin2_titlebar2.BMP"), MakeBmp(3, 4, Pattern));
    WriteFileBytes(dir.File("SKIN2_TITLEBAR1.bmp"), MakeBmp(5, 4, Pattern));
    WriteFileBytes(dir.File("SKIN2_ZZEXTRA.bmp"), MakeBmp(1, 1, Pattern));
    WriteFileBytes(dir.File("notes.txt"), Text("not part of the skin"));
    WriteFileBytes(dir.File("skin.txt"), Text("SKIN2_FORMCOLOR = #FFFFFF\nSKIN2_TITLEFIVESECT = 0\n"));
    TSkinSource source = ReadSkinFolder(dir.Path());
    ASSERT_TRUE(source.Errors.empty()) << source.Errors[0];
    std::vector<std::string> names;
    for (const TSk2Entry& e : source.Entries) names.push_back(e.Name);
    // Bitmaps come first in name order, then the manifest entries in the order of skin.txt.
    EXPECT_EQ(names, (std::vector<std::string>{"SKIN2_TITLEBAR1", "SKIN2_TITLEBAR2", "SKIN2_ZZEXTRA", "SKIN2_FORMCOLOR",
                                               "SKIN2_TITLEFIVESECT"}));
    // Files that are neither bitmaps nor the manifest, and bitmaps with unknown names, only warn.
    EXPECT_TRUE(AnyContains(source.Warnings, "notes.txt: ignored"));
    EXPECT_TRUE(AnyContains(source.Warnings, "unknown entry SKIN2_ZZEXTRA"));
    EXPECT_EQ(source.Entries[0].Data, MakeBmp(5, 4, Pattern));  // stored byte for byte
}

TEST(VskFolder, ErrorsNameTheFile) {
    struct TCase {
        const char* File;
        Bytes Data;
        const char* Message;
    };
    Bytes truncated = MakeBmp(8, 8, Pattern);
    // Cut to 60 bytes: the 54 header bytes plus 6 of the 192 pixel bytes an 8x8 24-bit image
    // needs.
    truncated.resize(60);
    const TCase cases[] = {
        {"SKIN2_BUTTON.bmp", Text("not a bitmap at all"), "SKIN2_BUTTON.bmp: not a readable BMP file"},
        {"SKIN2_CHECKBOX.bmp", truncated, "SKIN2_CHECKBOX.bmp: not a readable BMP file"},
        {"SKIN2_FORMCOLOR.bmp", MakeBmp(1, 1, Pattern), "SKIN2_FORMCOLOR.bmp: SKIN2_FORMCOLOR is a colour, not a bitmap"},
        {"skin.txt", Text("SKIN2_FORMCOLOR = #12\n"), "skin.txt:1: SKIN2_FORMCOLOR"},
    };
    // Each case gets a fresh folder, so the one error must come from that file, and it also has to
    // name the folder.
    for (const TCase& c : cases) {
        ScratchFolder dir;
        WriteFileBytes(dir.File(c.File), c.Data);
        TSkinSource source = ReadSkinFolder(dir.Path());
        ASSERT_EQ(source.Errors.size(), 1u) << c.File;
        EXPECT_NE(source.Errors[0].find(c.Message), std::string::npos) << source.Errors[0];
        EXPECT_NE(source.Errors[0].find(dir.Path()), std::string::npos) << source.Errors[0];
    }
    // The temporary ScratchFile gives a unique path that is never created and lives until the end
    // of this statement.
    TSkinSource missing = ReadSkinFolder(ScratchFile("-none").Path());
    EXPECT_TRUE(AnyContains(missing.Errors, "not a folder"));
}

TEST(VskFolder, NoManifestIsAWarning) {
    ScratchFolder dir;
    WriteFileBytes(dir.File("SKIN2_TITLEBAR1.bmp"), MakeBmp(2, 2, Pattern));
    TSkinSource source = ReadSkinFolder(dir.Path());
    // Without skin.txt the bitmaps are still read and only a warning is given.
    EXPECT_TRUE(source.Errors.empty());
    EXPECT_TRUE(AnyContains(source.Warnings, "no manifest"));
    EXPECT_EQ(source.Entries.size(), 1u);
}

// Skins for the checks: a complete frame, then one change per case.
std::vector<TSk2Entry> GoodSkin() {
    std::vector<TSk2Entry> e;
    // The eight frame pieces are 6x20, so region rows 0..19 cover the full height; the strips are
    // whole multiples of their frames: 18 title buttons of 16 pixels, 3 button frames of 15, 6
    // check box frames of 13.
    for (const char* name : {"SKIN2_TITLEBAR1", "SKIN2_TITLEBAR2", "SKIN2_TITLEBAR3", "SKIN2_TITLEBAR4",
                             "SKIN2_FORMLEFTBORDER", "SKIN2_FORMRIGHTBORDER", "SKIN2_FORMBOTTOMBORDER1",
                             "SKIN2_FORMBOTTOMBORDER2"})
        e.push_back(TSk2Entry::Bitmap(name, MakeBmp(6, 20, Pattern)));
    e.push_back(TSk2Entry::Bitmap("SKIN2_TITLEBUTTONS", MakeBmp(18 * 16, 14, Pattern)));
    e.push_back(TSk2Entry::Bitmap("SKIN2_BUTTON", MakeBmp(3 * 15, 21, Pattern)));
    e.push_back(TSk2Entry::Bitmap("SKIN2_CHECKBOX", MakeBmp(6 * 13, 13, Pattern)));
    e.push_back(TSk2Entry::Flag("SKIN2_TITLEBARNEEDREGION", 1));
    e.push_back(TSk2Entry::Integer("SKIN2_TITLEBARREGIONMINY", 0));
    e.push_back(TSk2Entry::Integer("SKIN2_TITLEBARREGIONMAXY", 19));
    return e;
}

std::vector<TSk2Entry> Without(std::vector<TSk2Entry> e, const std::string& name) {
    // Removes every entry with that name.
    std::erase_if(e, [&](const TSk2Entry& x) { return x.Name == name; });
    return e;
}

// Replaces any entry of the same name instead of adding a second one.
std::vector<TSk2Entry> With(std::vector<TSk2Entry> e, TSk2Entry entry) {
    e = Without(std::move(e), entry.Name);
    e.push_back(std::move(entry));
    return e;
}

std::vector<std::string> Check(const std::vector<TSk2Entry>& entries) {
    // Checks run on what the engine's reader gets back from an unencrypted archive, not on the
    // entries themselves.
    ScratchFile archive(".vsk");
    WriteSkin(archive, entries);
    TvelSkinReader reader(archive.Path(), "");
    return CheckSkin(reader);
}

TEST(VskCheck, FindsWhatWouldDrawWrongly) {
    EXPECT_EQ(Check(GoodSkin()), std::vector<std::string>{});
    struct TCase {
        std::vector<TSk2Entry> Skin;
        const char* Problem;  // empty: none expected
    };
    // Worked widths: 289 is 18*16+1, 40 is no multiple of 6, 42 none of 4, 44 none of 3, 41 none
    // of 2. A 20-row bitmap has rows 0..19, so MAXY 20 falls outside while MINY 10 stays inside.
    // TITLEFIVESECT and BOTTOMBORDERTHREESECT each demand one more frame bitmap, and turning
    // SKIN2_BOTTOMBORDERNEEDREGION on brings the bottom region rows into the check.
    const TCase cases[] = {
        {Without(GoodSkin(), "SKIN2_TITLEBAR3"), "missing frame bitmap SKIN2_TITLEBAR3"},
        {Without(GoodSkin(), "SKIN2_TITLEBUTTONS"), "missing frame bitmap SKIN2_TITLEBUTTONS"},
        {Without(GoodSkin(), "SKIN2_FORMRIGHTBORDER"), "missing frame bitmap SKIN2_FORMRIGHTBORDER"},
        {With(GoodSkin(), TSk2Entry::Flag("SKIN2_TITLEFIVESECT", 1)), "missing frame bitmap SKIN2_TITLEBAR5"},
        {With(GoodSkin(), TSk2Entry::Flag("SKIN2_BOTTOMBORDERTHREESECT", 1)), "missing frame bitmap SKIN2_FORMBOTTOMBORDER3"},
        {With(GoodSkin(), TSk2Entry::Bitmap("SKIN2_TITLEBUTTONS", MakeBmp(18 * 16 + 1, 14, Pattern))),
         "SKIN2_TITLEBUTTONS is 289 pixels wide, which does not divide into its 18 frames"},
        {With(GoodSkin(), TSk2Entry::Bitmap("SKIN2_CHECKBOX", MakeBmp(40, 13, Pattern))), "SKIN2_CHECKBOX is 40 pixels wide"},
        {With(GoodSkin(), TSk2Entry::Bitmap("SKIN2_RADIOBUTTON", MakeBmp(42, 13, Pattern))), "its 4 frames"},
        {With(GoodSkin(), TSk2Entry::Bitmap("SKIN2_BUTTON", MakeBmp(44, 21, Pattern))), "its 3 frames"},
        {With(GoodSkin(), TSk2Entry::Bitmap("SKIN2_TABCONTROL", MakeBmp(41, 21, Pattern))), "its 2 frames"},
        {With(GoodSkin(), TSk2Entry::Bitmap("SKIN2_SCROLLBARUPBUTTON", MakeBmp(50, 17, Pattern))),
         "SKIN2_SCROLLBARUPBUTTON is 50"},
        {With(GoodSkin(), TSk2Entry::Bitmap("SKIN2_SCROLLBARDOWNBUTTON", MakeBmp(2, 17, Pattern))),
         "SKIN2_SCROLLBARDOWNBUTTON is 2"},
        {With(GoodSkin(), TSk2Entry::Integer("SKIN2_TITLEBARREGIONMAXY", 20)),
         "region rows 0..20 (SKIN2_TITLEBARREGIONMINY, SKIN2_TITLEBARREGIONMAXY) lie outside SKIN2_TITLEBAR1"},
        {With(GoodSkin(), TSk2Entry::Integer("SKIN2_TITLEBARREGIONMINY", 10)), ""},
        {With(With(GoodSkin(), TSk2Entry::Integer("SKIN2_TITLEBARREGIONMINY", 12)),
              TSk2Entry::Integer("SKIN2_TITLEBARREGIONMAXY", 11)),
         "region rows reversed"},
        {Without(GoodSkin(), "SKIN2_TITLEBARREGIONMAXY"), "are missing or negative"},
        {With(GoodSkin(), TSk2Entry::Flag("SKIN2_TITLEBARNEEDREGION", 0)), ""},
        {With(GoodSkin(), TSk2Entry::Flag("SKIN2_BOTTOMBORDERNEEDREGION", 1)), "SKIN2_BOTTOMREGIONMINY"},
        {With(With(With(GoodSkin(), TSk2Entry::Flag("SKIN2_BOTTOMBORDERNEEDREGION", 1)),
                   TSk2Entry::Integer("SKIN2_BOTTOMREGIONMINY", 5)),
              TSk2Entry::Integer("SKIN2_BOTTOMREGIONMAXY", 30)),
         "lie outside SKIN2_FORMBOTTOMBORDER1, which has rows 0..19"},
    };
    for (const TCase& c : cases) {
        std::vector<std::string> problems = Check(c.Skin);
        if (*c.Problem == 0) {
            EXPECT_EQ(problems, std::vector<std::string>{});
        } else {
            // Exactly one problem is allowed, so each change must set off only the check it
            // targets.
            ASSERT_EQ(problems.size(), 1u) << c.Problem;
            EXPECT_NE(problems[0].find(c.Problem), std::string::npos) << problems[0];
        }
    }
}

}  // namespace
