// The typed skin reader: the name table by number, defaults, preparation of the bitmaps at load,
// and what a failed or missing load leaves behind.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/rtl/Exception.h"
#include "skinmodel/SkinReader.h"
#include "tests/skinmodel/SkinTestFiles.h"

using namespace testsupport;
using skinmodeltest::SkinFile;

namespace {

// Written as SKIN2_TRANSCOLOR. Each loaded bitmap must report it as its fixed transparent colour,
// and in the track bar channel its pixels are the ones swapped for Form.
constexpr TColor Trans = 0xFF00FF;
// Written as SKIN2_FORMCOLOR. The reader paints it into the track bar channel wherever that bitmap
// holds Trans.
constexpr TColor Form = 0x3C5A78;

// A channel whose corners and middle column are the transparent colour.
std::uint32_t Channel(int x, int y) {
    // True at the four corners (0,0), (9,0), (0,3) and (9,3), and at every row of column 5, since
    // x == 5 satisfies both halves; for example (5,2) is Trans while (0,1) is not.
    if ((x == 0 || x == 9 || x == 5) && (y == 0 || y == 3 || x == 5)) return static_cast<std::uint32_t>(Trans);
    // Every other pixel gets its own colour, e.g. (1,1) gives 0x103040. The largest, at (9,3), is
    // 0x1050C0, so none of them equals Trans.
    return static_cast<std::uint32_t>(0x102030 + x * 0x10 + y * 0x1000);
}
// One colour for the bitmaps whose pixels no test inspects.
std::uint32_t Grey(int, int) { return 0x808080; }

// Distinct values for every entry of the table.
std::int32_t ColorValue(int n) { return 0x010203 * (n + 1); }
// Starts at -5 and steps by 7, so no integer entry ever reads -1, the value GetInteger returns for
// an entry that is absent.
std::int32_t IntegerValue(int n) { return -5 + 7 * n; }
// Never 0, the default for an absent flag; the flag numbered 8 reads 9.
std::uint8_t FlagValue(int n) { return static_cast<std::uint8_t>(n + 1); }

// Every one of the 84 entries, each with a value that tells its number; bitmap n is n + 1 wide.
std::vector<ContainerEntry> EveryEntry() {
    std::vector<ContainerEntry> entries;
    // Colours come first, by number. Each name comes from the same table the reader uses, so a
    // value stored under the wrong number shows up as a mismatch.
    for (int n = 0; n < SkinColorCount; ++n) {
        std::int32_t value = ColorValue(n);
        // Overridden so the transparent and form colours are known values that the later tests
        // compare against.
        if (n == SKIN2_TRANSCOLOR) value = Trans;
        if (n == SKIN2_FORMCOLOR) value = Form;
        entries.push_back(IntegerEntry(std::string(SkinEntryName(TSkinEntryKind::Color, n)), value));
    }
    // Only the track bar gets the Channel pattern. Every bitmap is 4 rows high, and its width n +
    // 1 tells which number it was stored under.
    for (int n = 0; n < SkinBitmapCount; ++n)
        entries.push_back(BitmapEntry(std::string(SkinEntryName(TSkinEntryKind::Bitmap, n)), n + 1, 4,
                                      n == SKIN2_TRACKBAR ? Channel : Grey));
    for (int n = 0; n < SkinIntegerCount; ++n)
        entries.push_back(IntegerEntry(std::string(SkinEntryName(TSkinEntryKind::Integer, n)), IntegerValue(n)));
    for (int n = 0; n < SkinFlagCount; ++n)
        entries.push_back(FlagEntry(std::string(SkinEntryName(TSkinEntryKind::Flag, n)), FlagValue(n)));
    return entries;
}

// The state a reader must be in with no skin: not ready, no file reader, and the default for every
// number. Each kind is also checked one past both ends (-1 and the count).
void ExpectNoSkin(const TvelSkinReader& reader) {
    EXPECT_FALSE(reader.Ready());
    EXPECT_EQ(reader.FileReader(), nullptr);
    // Colours and integers default to -1, bitmaps to null, flags to 0.
    for (int n = -1; n <= SkinColorCount; ++n) EXPECT_EQ(reader.GetColor(n), -1) << n;
    for (int n = -1; n <= SkinBitmapCount; ++n) EXPECT_EQ(reader.GetBitmap(n), nullptr) << n;
    for (int n = -1; n <= SkinIntegerCount; ++n) EXPECT_EQ(reader.GetInteger(n), -1) << n;
    for (int n = -1; n <= SkinFlagCount; ++n) EXPECT_EQ(reader.GetFlag(n), 0) << n;
}

}  // namespace

// Row = first row of the kind + number. The cases sit on both sides of each change of kind, so
// colours span rows 0-31, bitmaps 32-65, integers 66-74 and flags 75-83, 84 rows in all.
TEST(SkinVocabulary, NumbersAddressTheirTableRows) {
    struct Case {
        TSkinEntryKind Kind;
        int Number;
        int Row;
        const char* Name;
    };
    const Case cases[] = {
        {TSkinEntryKind::Color, SKIN2_TRANSCOLOR, 0, "SKIN2_TRANSCOLOR"},
        {TSkinEntryKind::Color, SKIN2_SIDECHANNELBORDERCOLOR, 31, "SKIN2_SIDECHANNELBORDERCOLOR"},
        {TSkinEntryKind::Bitmap, SKIN2_TITLEBAR1, 32, "SKIN2_TITLEBAR1"},
        {TSkinEntryKind::Bitmap, SKIN2_SCROLLBUTTON, 65, "SKIN2_SCROLLBUTTON"},
        {TSkinEntryKind::Integer, SKIN2_TITLEBARICONPOSX, 66, "SKIN2_TITLEBARICONPOSX"},
        {TSkinEntryKind::Integer, SKIN2_BOTTOMREGIONMAXY, 74, "SKIN2_BOTTOMREGIONMAXY"},
        {TSkinEntryKind::Flag, SKIN2_TITLEFIVESECT, 75, "SKIN2_TITLEFIVESECT"},
        {TSkinEntryKind::Flag, SKIN2_TABCONTROLTRANS, 83, "SKIN2_TABCONTROLTRANS"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(SkinKindFirstRow(c.Kind) + c.Number, c.Row) << c.Name;
        EXPECT_EQ(SkinEntryName(c.Kind, c.Number), c.Name);
        // The flat table is indexed by row directly, with no kind.
        EXPECT_EQ(SkinEntryNames[static_cast<std::size_t>(c.Row)], c.Name);
    }
    // A number past a kind's end or below zero gives an empty name instead of a row of the next
    // kind.
    EXPECT_EQ(SkinEntryName(TSkinEntryKind::Flag, SkinFlagCount), "");
    EXPECT_EQ(SkinEntryName(TSkinEntryKind::Color, -1), "");
}

TEST(SkinReader, WithoutSkinEveryEntryReadsItsDefault) {
    // An empty path means no skin.
    TvelSkinReader reader("", "");
    ExpectNoSkin(reader);

    // A file that does not exist is no error either.
    ScratchFile missing(".vsk");
    // A password for a file that is not there changes nothing.
    TvelSkinReader other(missing.Path(), "secret");
    ExpectNoSkin(other);
}

TEST(SkinReader, ReadsEveryEntryByItsNumber) {
    SkinFile file(EveryEntry());
    TvelSkinReader reader(file.Path(), "");
    ASSERT_TRUE(reader.Ready());
    ASSERT_NE(reader.FileReader(), nullptr);
    for (int n = 0; n < SkinColorCount; ++n) {
        // TRANSCOLOR and FORMCOLOR carry the overridden values; every other colour carries
        // ColorValue(n).
        const TColor expected = n == SKIN2_TRANSCOLOR ? Trans : n == SKIN2_FORMCOLOR ? Form : ColorValue(n);
        EXPECT_EQ(reader.GetColor(n), expected) << SkinEntryName(TSkinEntryKind::Color, n);
    }
    for (int n = 0; n < SkinBitmapCount; ++n) {
        const TBitmap* bitmap = reader.GetBitmap(n);
        ASSERT_NE(bitmap, nullptr) << n;
        // The width is the only thing that tells one grey bitmap from another.
        EXPECT_EQ(bitmap->Width(), n + 1) << SkinEntryName(TSkinEntryKind::Bitmap, n);
    }
    for (int n = 0; n < SkinIntegerCount; ++n) EXPECT_EQ(reader.GetInteger(n), IntegerValue(n)) << n;
    for (int n = 0; n < SkinFlagCount; ++n) EXPECT_EQ(reader.GetFlag(n), FlagValue(n)) << n;
    // The last flag comes from the last row of the table.
    EXPECT_EQ(reader.GetFlag(SKIN2_TABCONTROLTRANS), reader.FileReader()->GetFlag("SKIN2_TABCONTROLTRANS"));
    // 9 is FlagValue(8), so the flag numbered 8 was read from the table's last row, 83.
    EXPECT_EQ(reader.GetFlag(SKIN2_TABCONTROLTRANS), 9);
    // Numbers outside their kind read the defaults even with a skin.
    EXPECT_EQ(reader.GetColor(SkinColorCount), -1);
    EXPECT_EQ(reader.GetBitmap(SkinBitmapCount), nullptr);
    EXPECT_EQ(reader.GetInteger(-1), -1);
    EXPECT_EQ(reader.GetFlag(SkinFlagCount), 0);
}

// The skin has only two entries, so every other lookup must fall back to its default.
TEST(SkinReader, EntriesTheSkinLacksReadTheirDefaults) {
    SkinFile file({IntegerEntry("SKIN2_FORMCOLOR", 0x112233), FlagEntry("SKIN2_BUTTONTRANS", 1)});
    TvelSkinReader reader(file.Path(), "");
    ASSERT_TRUE(reader.Ready());
    EXPECT_EQ(reader.GetColor(SKIN2_FORMCOLOR), 0x112233);
    EXPECT_EQ(reader.GetColor(SKIN2_TITLEFONTCOLOR), -1);
    EXPECT_EQ(reader.GetInteger(SKIN2_TITLEBARCAPTIONTOP), -1);
    EXPECT_EQ(reader.GetFlag(SKIN2_BUTTONTRANS), 1);
    EXPECT_EQ(reader.GetFlag(SKIN2_CHECKBOXTRANS), 0);
    EXPECT_EQ(reader.GetBitmap(SKIN2_TRACKBAR), nullptr);  // no track bar: loads all the same
}

TEST(SkinReader, EveryBitmapGetsTheTransparentColour) {
    SkinFile file(EveryEntry());
    TvelSkinReader reader(file.Path(), "");
    for (int n = 0; n < SkinBitmapCount; ++n) {
        const TBitmap* bitmap = reader.GetBitmap(n);
        ASSERT_NE(bitmap, nullptr);
        // Fixed mode with the skin's SKIN2_TRANSCOLOR, for each bitmap in the table.
        EXPECT_EQ(bitmap->TransparentMode(), TTransparentMode::tmFixed) << n;
        EXPECT_EQ(bitmap->TransparentColor(), Trans) << n;
    }
}

TEST(SkinReader, TrackBarChannelTakesTheFormColour) {
    std::vector<ContainerEntry> entries = {
        IntegerEntry("SKIN2_TRANSCOLOR", Trans),
        IntegerEntry("SKIN2_FORMCOLOR", Form),
        BitmapEntry("SKIN2_TRACKBAR", 10, 4, Channel),
        BitmapEntry("SKIN2_TRACKBARSLIDER", 10, 4, Channel),
    };
    SkinFile file(entries);
    TvelSkinReader reader(file.Path(), "");
    const TBitmap* track = reader.GetBitmap(SKIN2_TRACKBAR);
    ASSERT_NE(track, nullptr);
    // After recolouring, the channel is stored at 24 bits per pixel.
    EXPECT_EQ(track->PixelFormat(), TPixelFormat::pf24bit);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 10; ++x) {
            const TColor source = static_cast<TColor>(Channel(x, y));
            // E.g. (0,0) and all of column 5 read Form, while (1,1) keeps 0x103040.
            EXPECT_EQ(track->Pixel(x, y), source == Trans ? Form : source) << x << "," << y;
        }
    // Only the channel is recoloured.
    const TBitmap* slider = reader.GetBitmap(SKIN2_TRACKBARSLIDER);
    ASSERT_NE(slider, nullptr);
    // The slider has the same pattern yet keeps Trans at a corner and in column 5.
    EXPECT_EQ(slider->Pixel(0, 0), Trans);
    EXPECT_EQ(slider->Pixel(5, 2), Trans);
}

TEST(SkinReader, OnChangeFollowsEveryLoadThatDoesNotRaise) {
    SkinFile good(EveryEntry());
    ScratchFile missing(".vsk");
    TvelSkinReader reader("", "");
    bool raised = false;
    bool readyInHandler = false;
    reader.SetOnChange([&] {
        raised = true;
        // Reading Ready inside the handler shows that the reader's state is already updated when
        // OnChange runs.
        readyInHandler = reader.Ready();
    });

    reader.Load(good.Path(), "");
    EXPECT_TRUE(raised);
    EXPECT_TRUE(readyInHandler);
    EXPECT_TRUE(reader.Ready());

    // A missing file after a good load: the skin is gone and the owner is told.
    raised = false;
    // Set to true first, so a false afterwards proves the handler saw the reader without a skin.
    readyInHandler = true;
    reader.Load(missing.Path(), "");
    EXPECT_TRUE(raised);
    EXPECT_FALSE(readyInHandler);
    ExpectNoSkin(reader);

    raised = false;
    // Unloading with an empty path also counts as a change.
    reader.Load("", "");
    EXPECT_TRUE(raised);
    ExpectNoSkin(reader);
}

TEST(SkinReader, FailedLoadsRaiseAgainAndLeaveNoSkin) {
    SkinFile good(EveryEntry());
    SkinFile locked(EveryEntry(), "opensesame");
    ScratchFile garbage(".vsk");
    // 300 identical bytes: a file that is not a skin archive.
    WriteFileBytes(garbage.Path(), Bytes(300, 0x5A));
    // A container whose SKIN2_BUTTON entry holds 60 bytes that do not make a bitmap.
    Bytes badBitmap = BuildContainer({IntegerEntry("SKIN2_TRANSCOLOR", Trans), {"SKIN2_BUTTON", 0, Bytes(60, 7)}});
    ScratchFile broken(".vsk");
    // Stored as the archive's skin data member with no password, so reading gets as far as the
    // bitmap.
    WriteFileBytes(broken.Path(), BuildSkinArchive({{SkinDataMemberName, badBitmap, "", false, {}}}));

    struct Case {
        const char* What;
        std::string Path;
        std::string Password;
        const char* Message;  // null: any exception
    };
    const Case cases[] = {
        {"wrong password", locked.Path(), "opensesamE", "Wrong password!"},
        {"no password", locked.Path(), "", "Wrong password!"},
        {"not an archive", garbage.Path(), "", "Failed to read skin file!"},
        {"invalid bitmap entry", broken.Path(), "", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.What);
        // Each case starts from a good skin, so the checks below show that a failure also drops
        // the skin loaded before it.
        TvelSkinReader reader(good.Path(), "");
        ASSERT_TRUE(reader.Ready());
        bool raised = false;
        reader.SetOnChange([&] { raised = true; });
        try {
            reader.Load(c.Path, c.Password);
            ADD_FAILURE() << "no exception";
        } catch (const Exception& e) {
            if (c.Message) {
                EXPECT_EQ(e.Message(), c.Message);
            }
        }
        // A load that throws does not call OnChange, even though the old skin is gone.
        EXPECT_FALSE(raised);
        ExpectNoSkin(reader);

        // The right password afterwards loads the locked skin.
        reader.Load(locked.Path(), "opensesame");
        EXPECT_TRUE(raised);
        EXPECT_TRUE(reader.Ready());
        EXPECT_EQ(reader.GetColor(SKIN2_FORMCOLOR), Form);
    }
}

// The constructor loads at once, so a failing skin throws out of construction.
TEST(SkinReader, ConstructionRaisesForAFailingSkin) {
    SkinFile locked(EveryEntry(), "pw");
    try {
        TvelSkinReader reader(locked.Path(), "wrong");
        ADD_FAILURE() << "no exception";
    } catch (const Exception& e) {
        EXPECT_EQ(e.Message(), "Wrong password!");
    }
}
