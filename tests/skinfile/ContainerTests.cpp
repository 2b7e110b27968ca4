// The skin data container reader on archives built in memory.
#include <gtest/gtest.h>

#include <functional>

#include "platform/rtl/Exception.h"
#include "skinfile/Skin2SkinReader.h"
#include "tests/support/ArchiveBuilder.h"
#include "tests/support/TestSupport.h"

using namespace testsupport;

namespace {

// Each pixel gets its own colour for x and y below 16: low byte x*16, next byte y*16, high byte
// fixed at 0x40, so (3, 4) gives 0x404030.
std::uint32_t Gradient(int x, int y) { return static_cast<std::uint32_t>((x * 16) | ((y * 16) << 8) | 0x400000); }
std::uint32_t Magenta(int, int) { return 0xFF00FF; }

// Writes the container into a skin archive file that lives as long as this object.
class SkinFile {
public:
    // The container becomes the archive's only member, encrypted with password when one is given
    // and written without a data descriptor.
    explicit SkinFile(const Bytes& container, const std::string& password = "")
        : FFile(".vsk") {
        WriteFileBytes(FFile.Path(), BuildSkinArchive({{SkinDataMemberName, container, password, false, {}}}));
    }
    const std::string& Path() const { return FFile.Path(); }

private:
    ScratchFile FFile;
};

// Returns the Exception message from loading, or an empty string when loading succeeds. Other
// exception types pass through to the test.
std::string LoadError(const Bytes& container, const std::string& password = "", const std::string& given = "") {
    SkinFile file(container, password);
    try {
        Tsk2SkinFileReader reader(file.Path(), given);
    } catch (const Exception& e) {
        return e.Message();
    }
    return "";
}

}  // namespace

TEST(SkinContainer, ReadsEveryKindOfEntry) {
    std::string longName(64, 'N');
    Bytes container = BuildContainer({
        BitmapEntry("SKIN2_TITLEBAR1", 12, 5, Gradient),
        IntegerEntry("SKIN2_FormColor", 0x00C0B0A0),
        IntegerEntry("SKIN2_NEGATIVE", -42),
        FlagEntry("SKIN2_FLAGONE", 1),
        FlagEntry("SKIN2_FLAGBIG", 200),
        StringEntry("SKIN2_AUTHOR", "someone = here"),
        {"SKIN2_ODDTYPE", 7, Bytes{1, 2, 3}},
        IntegerEntry(longName, 64),
        IntegerEntry("SKIN2_FORMCOLOR", 1),  // a duplicate: the first one wins
        BitmapEntry("SKIN2_LAST", 3, 2, Magenta),
    });
    SkinFile file(container);
    // Loading must not leave GUID-named temporary files behind, even on success.
    int before = CountGuidNamedTempFiles();
    Tsk2SkinFileReader reader(file.Path(), "");
    EXPECT_EQ(CountGuidNamedTempFiles(), before);

    // Names are matched without regard to case.
    TBitmap* title = reader.GetBitmap("skin2_titlebar1");
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->Width(), 12);
    EXPECT_EQ(title->Height(), 5);
    EXPECT_EQ(title->PixelFormat(), TPixelFormat::pf24bit);
    EXPECT_EQ(static_cast<std::uint32_t>(title->Pixel(3, 4)), Gradient(3, 4));
    ASSERT_NE(reader.GetBitmap("SKIN2_LAST"), nullptr);  // the entry before the terminator
    // Each kind of entry has its own list, so an integer's name finds no bitmap.
    EXPECT_EQ(reader.GetBitmap("SKIN2_FORMCOLOR"), nullptr);

    // The first SKIN2_FormColor wins over the later duplicate holding 1.
    EXPECT_EQ(reader.GetInteger("SKIN2_FORMCOLOR"), 0x00C0B0A0);
    EXPECT_EQ(reader.GetInteger("SKIN2_NEGATIVE"), -42);
    EXPECT_EQ(reader.GetInteger(longName), 64);
    EXPECT_EQ(reader.GetInteger("SKIN2_FLAGONE"), -1);  // the lists are separate
    // A missing integer reads as -1, a missing flag as 0, and a missing bitmap as nullptr.
    EXPECT_EQ(reader.GetInteger("SKIN2_MISSING"), -1);
    EXPECT_EQ(reader.GetFlag("SKIN2_FLAGONE"), 1);
    EXPECT_EQ(reader.GetFlag("skin2_flagbig"), 200);
    EXPECT_EQ(reader.GetFlag("SKIN2_FORMCOLOR"), 0);
    EXPECT_EQ(reader.Strings().Count(), 1);
    // Strings are kept as name=value, and the value's own '=' survives unchanged.
    EXPECT_EQ(reader.Strings().Strings(0), "SKIN2_AUTHOR=someone = here");
    // Four entries: FormColor, NEGATIVE, the 64-character name and the duplicate. Duplicates are
    // stored, and lookup returns the first.
    EXPECT_EQ(reader.Integers().Count(), 4);  // the type-7 entry is stepped over
}

TEST(SkinContainer, ContainerWithOnlyTheTerminatorIsEmpty) {
    SkinFile file(BuildContainer({}));
    Tsk2SkinFileReader reader(file.Path(), "");
    EXPECT_EQ(reader.Bitmaps().Count() + reader.Integers().Count() + reader.Flags().Count() + reader.Strings().Count(), 0);
    EXPECT_EQ(reader.GetBitmap("SKIN2_TITLEBAR1"), nullptr);
    EXPECT_EQ(reader.GetInteger("SKIN2_FORMCOLOR"), -1);
    EXPECT_EQ(reader.GetFlag("SKIN2_ANYTHING"), 0);
}

TEST(SkinContainer, SetTransparentColorFixesEveryBitmap) {
    SkinFile file(BuildContainer({BitmapEntry("A", 2, 2, Gradient), BitmapEntry("B", 4, 1, Magenta)}));
    Tsk2SkinFileReader reader(file.Path(), "");
    // Applied after loading, it switches every stored bitmap to a fixed transparent colour.
    reader.SetTransparentColor(0x00FF00FF);
    for (const char* name : {"A", "B"}) {
        EXPECT_EQ(reader.GetBitmap(name)->TransparentMode(), TTransparentMode::tmFixed) << name;
        EXPECT_EQ(reader.GetBitmap(name)->TransparentColor(), 0x00FF00FF) << name;
    }
}

TEST(SkinContainer, PasswordProtectedSkin) {
    Bytes container = BuildContainer({IntegerEntry("SKIN2_X", 5)});
    EXPECT_EQ(LoadError(container, "open sesame", ""), "Wrong password!");
    // A password one letter short is rejected the same way as none.
    EXPECT_EQ(LoadError(container, "open sesame", "open sesam"), "Wrong password!");
    SkinFile file(container, "open sesame");
    EXPECT_EQ(Tsk2SkinFileReader(file.Path(), "open sesame").GetInteger("SKIN2_X"), 5);
}

// The scratch path is never written, so there is no archive to open.
TEST(SkinContainer, UnreadableArchivesRaiseFailedToRead) {
    ScratchFile missing(".vsk");
    int before = CountGuidNamedTempFiles();
    try {
        Tsk2SkinFileReader reader(missing.Path(), "");
        FAIL() << "no exception";
    } catch (const Exception& e) {
        EXPECT_EQ(e.Message(), "Failed to read skin file!");
    }
    ScratchFile other(".vsk");
    WriteFileBytes(other.Path(), BuildSkinArchive({{"NOT_THE_SKIN", Bytes(10, 1)}}));
    // An archive that opens but lacks the skin member also fails.
    EXPECT_THROW(Tsk2SkinFileReader(other.Path(), ""), Exception);
    EXPECT_EQ(CountGuidNamedTempFiles(), before);
}

TEST(SkinContainer, InvalidContainersFailWithoutLeavingTheTemporaryFile) {
    const Bytes good = BuildContainer({IntegerEntry("I", 1), FlagEntry("F", 1), StringEntry("S", "text"),
                                       BitmapEntry("B", 3, 3, Gradient)});
    // Record fields used below: +65 data offset, +69 data size, +73 next record offset. The header
    // keeps its length at +12 and the first record's offset at +20.
    const std::size_t first = ContainerHeaderSize;  // record of "I"
    // The integer's 4 data bytes sit straight after its record, so F's record begins 4 bytes
    // later.
    const std::size_t second = first + ContainerRecordSize + 4;  // record of "F"
    struct Case {
        const char* what;
        std::function<void(Bytes&)> damage;
    };
    // Each case must fail with the same generic message. The two loop cases also require the chain
    // walk to stop instead of hanging.
    const Case cases[] = {
        {"header length not 24", [](Bytes& c) { PutU32(c, 12, 4000); }},
        {"header length smaller than 24", [](Bytes& c) { PutU32(c, 12, 8); }},
        {"first record beyond the file", [](Bytes& c) { PutU32(c, 20, static_cast<std::uint32_t>(c.size())); }},
        {"first record overlapping the end", [](Bytes& c) { PutU32(c, 20, static_cast<std::uint32_t>(c.size() - 40)); }},
        {"integer of 8 bytes", [=](Bytes& c) { PutU32(c, first + 69, 8); }},
        {"integer of 2 bytes", [=](Bytes& c) { PutU32(c, first + 69, 2); }},
        {"flag of 4 bytes", [=](Bytes& c) { PutU32(c, second + 69, 4); }},
        {"data offset beyond the file", [=](Bytes& c) { PutU32(c, first + 65, 0xFFFFFFF0); }},
        {"data size beyond the file", [=](Bytes& c) { PutU32(c, second + 65, 30); PutU32(c, second + 69, 0x7FFFFFFF); }},
        {"next record beyond the file", [=](Bytes& c) { PutU32(c, first + 73, 0x7FFFFFFF); }},
        {"chain that loops back", [=](Bytes& c) { PutU32(c, second + 73, static_cast<std::uint32_t>(first)); }},
        {"record that points at itself", [=](Bytes& c) { PutU32(c, first + 73, static_cast<std::uint32_t>(first)); }},
        {"container shorter than its header", [](Bytes& c) { c.resize(10); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Bytes damaged = good;
        c.damage(damaged);
        // Counted per case: every failed load must remove its temporary file.
        int before = CountGuidNamedTempFiles();
        EXPECT_EQ(LoadError(damaged), "Failed to read skin file!");
        EXPECT_EQ(CountGuidNamedTempFiles(), before);
    }
}

// A bad bitmap surfaces as the decoder's EInvalidGraphic rather than the generic read failure, and
// the temporary file is still removed.
TEST(SkinContainer, InvalidBitmapRaisesTheDecodersError) {
    ContainerEntry bitmap = BitmapEntry("B", 4, 4, Gradient);
    bitmap.Data[0] = 'X';  // not "BM"
    int before = CountGuidNamedTempFiles();
    SkinFile file(BuildContainer({IntegerEntry("I", 1), bitmap}));
    EXPECT_THROW(Tsk2SkinFileReader(file.Path(), ""), EInvalidGraphic);
    EXPECT_EQ(CountGuidNamedTempFiles(), before);
}
