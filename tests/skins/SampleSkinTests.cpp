// The sample skins of the build tree, read back the way the engine reads them.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "platform/rtl/Exception.h"
#include "skinfile/Skin2SkinReader.h"
#include "skinmodel/Skin2Define.h"
#include "tools/skingen/SkinCheck.h"

namespace {

// The VELSKIN_SAMPLE_SKINS environment variable, when set, replaces the folder built in as
// VELSKIN_SAMPLE_SKINS_DIR, and the name gets the .vsk extension, so "dark" opens
// <folder>/dark.vsk.
std::string SkinPath(const std::string& name) {
    const char* dir = std::getenv("VELSKIN_SAMPLE_SKINS");
    return std::string(dir ? dir : VELSKIN_SAMPLE_SKINS_DIR) + "/" + name + ".vsk";
}

// Only "locked" is given the build's password; every other sample is read with an empty one.
std::string PasswordOf(const std::string& name) { return name == "locked" ? VELSKIN_LOCKED_SKIN_PASSWORD : ""; }

// Adapts the reader to the lookup the sample check takes. The lambdas hold the reader by
// reference, so the lookup is usable only while that reader lives. Integer and Flag answer nullopt
// when the name is not in the list, which keeps a missing entry apart from one stored as 0.
TSkinLookup LookupOf(const Tsk2SkinFileReader& reader) {
    TSkinLookup lookup;
    lookup.Bitmap = [&reader](const std::string& name) -> const TBitmap* { return reader.GetBitmap(name); };
    lookup.Integer = [&reader](const std::string& name) -> std::optional<int> {
        if (reader.Integers().IndexOfName(name) < 0) return std::nullopt;
        return reader.GetInteger(name);
    };
    lookup.Flag = [&reader](const std::string& name) -> std::optional<int> {
        if (reader.Flags().IndexOfName(name) < 0) return std::nullopt;
        return reader.GetFlag(name);
    };
    return lookup;
}

class SampleSkin : public testing::TestWithParam<std::string> {};

TEST_P(SampleSkin, CarriesEveryEntryWithSaneSizes) {
    Tsk2SkinFileReader reader(SkinPath(GetParam()), PasswordOf(GetParam()));
    // Each problem the check reports becomes a failure of its own, so one run lists all of them.
    for (const std::string& problem : CheckSampleSkin(LookupOf(reader))) ADD_FAILURE() << problem;
}

TEST_P(SampleSkin, HoldsNothingOutsideTheVocabulary) {
    Tsk2SkinFileReader reader(SkinPath(GetParam()), PasswordOf(GetParam()));
    auto known = [](const std::string& name) {
        for (const auto& n : SkinEntryNames)
            if (n == name) return true;
        return false;
    };
    // Bitmap list items are compared whole, while integer and flag items are compared by Names(i),
    // their name part.
    for (int i = 0; i < reader.Bitmaps().Count(); ++i) EXPECT_TRUE(known(reader.Bitmaps().Strings(i))) << reader.Bitmaps().Strings(i);
    for (int i = 0; i < reader.Integers().Count(); ++i) EXPECT_TRUE(known(reader.Integers().Names(i))) << reader.Integers().Names(i);
    for (int i = 0; i < reader.Flags().Count(); ++i) EXPECT_TRUE(known(reader.Flags().Names(i))) << reader.Flags().Names(i);
}

// Every TEST_P of SampleSkin runs once for each of these three skins.
INSTANTIATE_TEST_SUITE_P(All, SampleSkin, testing::Values("light", "dark", "locked"));

TEST(SampleSkins, DarkSkinIsShapedWithFiveTitlePieces) {
    Tsk2SkinFileReader reader(SkinPath("dark"), "");
    EXPECT_EQ(reader.GetFlag("SKIN2_TITLEFIVESECT"), 1);
    EXPECT_EQ(reader.GetFlag("SKIN2_TITLEBARNEEDREGION"), 1);
    EXPECT_EQ(reader.GetFlag("SKIN2_BOTTOMBORDERNEEDREGION"), 1);
    // The outer corner pixels are cut away; the middle of the top row is not.
    const TColor trans = reader.GetInteger("SKIN2_TRANSCOLOR");
    const TBitmap* left = reader.GetBitmap("SKIN2_TITLEBAR1");
    const TBitmap* right = reader.GetBitmap("SKIN2_TITLEBAR5");
    const TBitmap* bottomLeft = reader.GetBitmap("SKIN2_FORMBOTTOMBORDER1");
    ASSERT_TRUE(left && right && bottomLeft);
    EXPECT_EQ(left->Pixel(0, 0), trans);
    EXPECT_EQ(right->Pixel(right->Width() - 1, 0), trans);
    EXPECT_EQ(bottomLeft->Pixel(0, bottomLeft->Height() - 1), trans);
    // TITLEBAR1's own top-right and bottom-left pixels must stay opaque, so only the outermost
    // corner is cut.
    EXPECT_NE(left->Pixel(left->Width() - 1, 0), trans);
    EXPECT_NE(left->Pixel(0, left->Height() - 1), trans);
}

TEST(SampleSkins, LightSkinIsRectangular) {
    Tsk2SkinFileReader reader(SkinPath("light"), "");
    EXPECT_EQ(reader.GetFlag("SKIN2_TITLEFIVESECT"), 0);
    EXPECT_EQ(reader.GetFlag("SKIN2_TITLEBARNEEDREGION"), 0);
    EXPECT_EQ(reader.GetFlag("SKIN2_BOTTOMBORDERNEEDREGION"), 0);
    const TColor trans = reader.GetInteger("SKIN2_TRANSCOLOR");
    const TBitmap* left = reader.GetBitmap("SKIN2_TITLEBAR1");
    ASSERT_TRUE(left);
    // A rectangular skin keeps even the outer corner of TITLEBAR1 opaque.
    EXPECT_NE(left->Pixel(0, 0), trans);
}

TEST(SampleSkins, LockedSkinNeedsItsPassword) {
    try {
        Tsk2SkinFileReader reader(SkinPath("locked"), "not-the-password");
        // Reached only if the constructor accepts the wrong password.
        FAIL() << "read with a wrong password";
    } catch (const Exception& e) {
        EXPECT_EQ(e.Message(), "Wrong password!");
    }
    // With the right password the same file opens and yields its title button bitmap.
    Tsk2SkinFileReader reader(SkinPath("locked"), VELSKIN_LOCKED_SKIN_PASSWORD);
    EXPECT_NE(reader.GetBitmap("SKIN2_TITLEBUTTONS"), nullptr);
}

}  // namespace
