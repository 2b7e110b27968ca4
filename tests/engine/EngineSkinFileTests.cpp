// Loading skins through SkinFile: the search for the file, the cached values, the events around a
// change, failures, and what the engine gives back.
#include <gtest/gtest.h>

#include <filesystem>

#include "draw/VELSkinUtils.h"
#include "platform/os/Os.h"
#include "platform/rtl/SysUtils.h"
#include "tests/engine/EngineTestSupport.h"
#include "tests/support/GdiObjectCount.h"

using namespace enginetest;

namespace {

// Like SkinnedForm in the menu tests but with no skin loaded and skinning off. Form is declared
// first, so it exists when Engine is created.
struct EngineOnForm {
    TOwned<TForm> Form = MakeForm();
    TvelSkinEngine* Engine = New<TvelSkinEngine>(Form.get());
};

// SetSkinFile does the loading, so the password has to be in place before it; the empty default
// suits skins without one.
void Load(TvelSkinEngine& engine, const std::string& file, const std::string& password = "") {
    engine.SetPassword(password);
    engine.SetSkinFile(file);
}

// Returns the exception's message, or "(no exception)" so that a load that did not throw shows up
// as a mismatch in the comparison.
std::string LoadError(TvelSkinEngine& engine, const std::string& file, const std::string& password) {
    try {
        Load(engine, file, password);
    } catch (const Exception& e) {
        return e.Message();
    }
    return "(no exception)";
}

TEST(EngineSkinFile, CachesTheValuesOfTheLoadedSkin) {
    for (const std::string name : {"light", "dark", "locked"}) {
        SCOPED_TRACE(name);
        // Only the locked sample needs a password.
        std::string password = name == "locked" ? LockedPassword : "";
        EngineOnForm e;
        Load(*e.Engine, SampleSkin(name), password);
        ASSERT_TRUE(e.Engine->Ready());
        EXPECT_EQ(e.Engine->SkinFile(), SampleSkin(name));

        // An independent reader on the same file and password gives the values the engine's cache
        // is compared with.
        TvelSkinReader skin(SampleSkin(name), password);
        auto width = [&](int entry) { return skin.GetBitmap(entry)->Width(); };
        auto height = [&](int entry) { return skin.GetBitmap(entry)->Height(); };
        // Title height comes from the height of the first title bar picture, the side borders from
        // the widths of their pictures, the bottom border from the height of its first picture.
        EXPECT_EQ(e.Engine->SkinTitleHeight(), height(SKIN2_TITLEBAR1));
        EXPECT_EQ(e.Engine->LeftBorderWidth(), width(SKIN2_FORMLEFTBORDER));
        EXPECT_EQ(e.Engine->RightBorderWidth(), width(SKIN2_FORMRIGHTBORDER));
        EXPECT_EQ(e.Engine->BottomBorderHeight(), height(SKIN2_FORMBOTTOMBORDER1));
        EXPECT_EQ(e.Engine->FormColor(), skin.GetColor(SKIN2_FORMCOLOR));
        // All three form colour getters give the skin's form colour.
        EXPECT_EQ(e.Engine->FrameFillColor(), skin.GetColor(SKIN2_FORMCOLOR));
        EXPECT_EQ(e.Engine->GetFormColor(), skin.GetColor(SKIN2_FORMCOLOR));
        EXPECT_EQ(e.Engine->TransparentColor(), skin.GetColor(SKIN2_TRANSCOLOR));
        EXPECT_EQ(e.Engine->CaptionColor(), skin.GetColor(SKIN2_TITLEFONTCOLOR));
        EXPECT_EQ(e.Engine->ButtonsRight(), skin.GetInteger(SKIN2_TITLEBARBUTTONPOSX));
        EXPECT_EQ(e.Engine->ButtonsTop(), skin.GetInteger(SKIN2_TITLEBARBUTTONPOSY));
        EXPECT_EQ(e.Engine->IconLeft(), skin.GetInteger(SKIN2_TITLEBARICONPOSX));
        EXPECT_EQ(e.Engine->IconTop(), skin.GetInteger(SKIN2_TITLEBARICONPOSY));
        EXPECT_EQ(e.Engine->CaptionTop(), skin.GetInteger(SKIN2_TITLEBARCAPTIONTOP));
        EXPECT_EQ(e.Engine->TitleRegionMaxY(), skin.GetInteger(SKIN2_TITLEBARREGIONMAXY));
        EXPECT_EQ(e.Engine->BottomRegionMinY(), skin.GetInteger(SKIN2_BOTTOMREGIONMINY));
        EXPECT_EQ(e.Engine->GetMenuBarStartColor(), skin.GetColor(SKIN2_MENUBARSTARTCOLOR));
        EXPECT_EQ(e.Engine->MenuColors(mcSelectedMenuFont), skin.GetColor(SKIN2_SELECTEDMENUFONTCOLOR));
        EXPECT_EQ(e.Engine->MenuColors(mcLeftBarEnd), skin.GetColor(SKIN2_LEFTBARENDCOLOR));
        // The same computation as the engine's, fed with the widths of the first and third title
        // bar pictures, the buttons picture and the five-section flag.
        EXPECT_EQ(e.Engine->MinFormWidth(),
                  ComputeMinFormWidth(width(SKIN2_TITLEBAR1), width(SKIN2_TITLEBAR3), width(SKIN2_TITLEBUTTONS),
                                      skin.GetFlag(SKIN2_TITLEFIVESECT) != 0));

        // The form brush paints the skin's form colour.
        LOGBRUSH brush{};
        ASSERT_NE(e.Engine->FormBrush(), nullptr);
        // GetObjectW returns the number of bytes written, which equals the LOGBRUSH size when the
        // handle is a brush.
        ASSERT_EQ(GetObjectW(e.Engine->FormBrush(), sizeof brush, &brush), static_cast<int>(sizeof brush));
        // The brush holds a plain RGB value, so the skin colour is passed through ColorToRGB
        // before comparing.
        EXPECT_EQ(static_cast<TColor>(brush.lbColor), ColorToRGB(skin.GetColor(SKIN2_FORMCOLOR)));
        // The sliced images are cut.
        EXPECT_NE(e.Engine->ScrollBtnRes()->VertButton(1), nullptr);
        EXPECT_NE(e.Engine->ProgressBarRes()->HorzPiece(1), nullptr);

        // Loading alone does not skin; SkinningActive also needs Active.
        EXPECT_FALSE(e.Engine->SkinningActive());
        e.Engine->SetActive(true);
        EXPECT_TRUE(e.Engine->SkinningActive());
    }
}

TEST(EngineSkinFile, MinFormWidthFollowsTheTitleBarPictures) {
    struct Case {
        FrameSizes Sizes;
        int Expected;
    };
    // B = buttons width div 6 + 35.
    const Case cases[] = {
        {{.TitleBar1Width = 40, .TitleBar3Width = 30, .TitleButtonsWidth = 120}, 40 + 55},
        {{.TitleBar1Width = 40, .TitleBar3Width = 80, .TitleButtonsWidth = 120}, 40 + 80},
        {{.TitleBar1Width = 40, .TitleBar3Width = 30, .TitleButtonsWidth = 120, .FiveSections = true}, 40 + 30 + 55},
        {{.TitleBar1Width = 25, .TitleBar3Width = 10, .TitleButtonsWidth = 11}, 25 + 36},
    };
    for (const Case& c : cases) {
        // The fields not named in a case keep the defaults of FrameSizes.
        BuiltSkin skin(FrameSkinEntries(c.Sizes));
        EngineOnForm e;
        Load(*e.Engine, skin.Path());
        EXPECT_EQ(e.Engine->MinFormWidth(), c.Expected)
            << c.Sizes.TitleBar1Width << " " << c.Sizes.TitleBar3Width << " " << c.Sizes.TitleButtonsWidth;
    }
}

TEST(EngineSkinFile, ASkinWithoutFramePicturesCountsThemAsEmpty) {
    // A skin holding only a form colour, no pictures at all.
    BuiltSkin skin({testsupport::IntegerEntry("SKIN2_FORMCOLOR", 0x123456)});
    EngineOnForm e;
    Load(*e.Engine, skin.Path());
    EXPECT_TRUE(e.Engine->Ready());
    // Missing pictures count as size 0, so the minimum width is 0 + 0 div 6 + 35 = 35.
    EXPECT_EQ(e.Engine->SkinTitleHeight(), 0);
    EXPECT_EQ(e.Engine->LeftBorderWidth(), 0);
    EXPECT_EQ(e.Engine->MinFormWidth(), 35);
    EXPECT_EQ(e.Engine->FormColor(), 0x123456);
}

// --- where the file is looked for ---------------------------------------------------------------------

std::string FolderOf(UINT(WINAPI* query)(LPWSTR, UINT)) {
    // Takes the number of characters the query returns as the length, and adds a trailing
    // delimiter if it lacks one.
    wchar_t buffer[MAX_PATH + 1];
    UINT n = query(buffer, MAX_PATH + 1);
    return IncludeTrailingPathDelimiter(Utf8Encode(std::wstring_view(buffer, n)));
}

// Has the signature of GetWindowsDirectoryW so FolderOf can take it: it drops the file name from
// the program's path and returns the length up to and including the last backslash, or 0 if the
// path could not be read.
UINT WINAPI ExeFolderQuery(LPWSTR buffer, UINT size) {
    DWORD n = GetModuleFileNameW(nullptr, buffer, size);
    while (n > 0 && buffer[n - 1] != L'\\') --n;
    return n;
}

TEST(EngineSkinFile, FindsABareNameInTheProgramWindowsAndSystemFolders) {
    const std::string folders[] = {FolderOf(ExeFolderQuery), FolderOf(GetWindowsDirectoryW),
                                   FolderOf(GetSystemDirectoryW)};
    // A fresh GUID in the name keeps copies left by other runs from being found.
    const std::string name = "velskin-search-" + os::NewGuidString() + ".vsk";
    std::vector<std::uint8_t> bytes = testsupport::ReadFileBytes(SampleSkin("light"));

    struct Case {
        bool In[3];
        int Expected;  // index of the folder whose copy is loaded
    };
    // In marks which of the program, Windows and system folders hold a copy; the expected folder
    // is the first holding one in that order, e.g. {true, false, true} loads from the program's
    // folder.
    const Case cases[] = {
        {{true, true, true}, 0},
        {{false, true, true}, 1},
        {{false, false, true}, 2},
        {{true, false, true}, 0},
    };
    // The tests start in the program's folder: look from elsewhere, so that the name does not exist
    // as given.
    wchar_t previous[MAX_PATH + 1];
    // The current directory is saved here and restored at the end of the test.
    GetCurrentDirectoryW(MAX_PATH + 1, previous);
    SetCurrentDirectoryW(Utf8Decode(os::TempDirectory()).c_str());
    for (const Case& c : cases) {
        for (int i = 0; i < 3; ++i)
            if (c.In[i]) testsupport::WriteFileBytes(folders[i] + name, bytes);
        EngineOnForm e;
        // As a bare name and as a name in a folder that does not hold it: only the name part counts.
        for (const std::string& given : {name, "C:\\no-such-folder\\" + name}) {
            Load(*e.Engine, given);
            EXPECT_EQ(e.Engine->SkinFile(), folders[c.Expected] + name) << given;
            EXPECT_TRUE(e.Engine->Ready());
        }
        // Removes the name from all three folders, also those this case did not write to.
        for (const std::string& folder : folders) os::RemoveFile(folder + name);
    }
    SetCurrentDirectoryW(previous);
}

TEST(EngineSkinFile, ANameFoundNowhereChangesNothing) {
    EngineOnForm e;
    Load(*e.Engine, SampleSkin("light"));
    int changes = 0;
    e.Engine->OnSkinChanged = [&](TObject*) { ++changes; };
    // An empty name, unknown names with and without a folder, and a bare drive root.
    for (const std::string given : {"", "velskin-nowhere.vsk", "C:\\nowhere\\velskin-nowhere.vsk", "C:\\"}) {
        EXPECT_NO_THROW(Load(*e.Engine, given)) << given;
        EXPECT_EQ(e.Engine->SkinFile(), SampleSkin("light")) << given;
        EXPECT_TRUE(e.Engine->Ready()) << given;
    }
    // Nothing found means no change, so OnSkinChanged never fires.
    EXPECT_EQ(changes, 0);
}

// --- failures ------------------------------------------------------------------------------------------

TEST(EngineSkinFile, AFailedLoadLeavesNoSkinEvenAfterAnEarlierOne) {
    testsupport::ScratchFile notASkin(".vsk");
    // Ten plain text bytes, not a skin archive.
    testsupport::WriteFileBytes(notASkin.Path(), {'n', 'o', 't', ' ', 'a', ' ', 's', 'k', 'i', 'n'});
    BuiltSkin noContainer({});
    struct Case {
        std::string File;
        std::string Password;
        std::string Message;
    };
    // A locked skin with a wrong or empty password gives one message; a file that is no archive
    // and the fixture archive give the other.
    const Case cases[] = {
        {SampleSkin("locked"), "wrong", "Wrong password!"},
        {SampleSkin("locked"), "", "Wrong password!"},
        {notASkin.Path(), "", "Failed to read skin file!"},
        {testsupport::FixturePath("archive/with-comment.vsk"), "", "Failed to read skin file!"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.File);
        EngineOnForm e;
        // A skin is loaded and active first, to show that the failure clears it.
        e.Engine->SetActive(true);
        Load(*e.Engine, SampleSkin("light"));
        ASSERT_TRUE(e.Engine->SkinningActive());
        EXPECT_EQ(LoadError(*e.Engine, c.File, c.Password), c.Message);
        // After the failure no skin is left: no file name, not ready, not skinning, though a skin
        // was active before.
        EXPECT_EQ(e.Engine->SkinFile(), "");
        EXPECT_FALSE(e.Engine->Ready());
        EXPECT_FALSE(e.Engine->SkinningActive());
    }
}

TEST(EngineSkinFile, ADesignedEngineSwallowsLoadErrors) {
    EngineOnForm e;
    // Designing: a failed load throws nothing, but still leaves no skin.
    e.Engine->SetDesigning(true);
    EXPECT_NO_THROW(Load(*e.Engine, SampleSkin("locked"), "wrong"));
    EXPECT_EQ(e.Engine->SkinFile(), "");
    EXPECT_FALSE(e.Engine->Ready());
    // It loads skins all the same, but never skins.
    Load(*e.Engine, SampleSkin("light"));
    e.Engine->SetActive(true);
    EXPECT_TRUE(e.Engine->Ready());
    EXPECT_FALSE(e.Engine->SkinningActive());
}

// --- a skin change -------------------------------------------------------------------------------------

TEST(EngineSkinFile, ChangeEventsBracketTheNewValues) {
    // Two built skins that differ only in their title height, 20 and 31.
    BuiltSkin first(FrameSkinEntries({.TitleHeight = 20}));
    BuiltSkin second(FrameSkinEntries({.TitleHeight = 31}));
    EngineOnForm e;
    Load(*e.Engine, first.Path());

    std::vector<std::string> seen;
    // Each handler reads the cached title height: the changing event still sees 20, the changed
    // event already sees 31.
    e.Engine->OnSkinChanging = [&](TObject* sender) {
        EXPECT_EQ(sender, e.Engine);
        seen.push_back("changing " + std::to_string(e.Engine->SkinTitleHeight()));
    };
    e.Engine->OnSkinChanged = [&](TObject* sender) {
        EXPECT_EQ(sender, e.Engine);
        seen.push_back("changed " + std::to_string(e.Engine->SkinTitleHeight()));
    };
    Load(*e.Engine, second.Path());
    EXPECT_EQ(seen, (std::vector<std::string>{"changing 20", "changed 31"}));

    // A failed load raises neither.
    seen.clear();
    EXPECT_THROW(Load(*e.Engine, SampleSkin("locked"), "wrong"), Exception);
    EXPECT_TRUE(seen.empty());
    EXPECT_EQ(e.Engine->SkinTitleHeight(), 31) << "the values of the released skin stay";
}

TEST(EngineSkinFile, CopiesSkinBitmapsWholeOrOneFrame) {
    // A 30 by 7 picture in three vertical bands 10 pixels wide, each its own colour by x.
    BuiltSkin skin({testsupport::BitmapEntry("SKIN2_BUTTON", 30, 7,
                                             [](int x, int) -> std::uint32_t { return x < 10 ? 0x0000FF : x < 20 ? 0x00FF00 : 0xFF0000; })});
    EngineOnForm e;
    Load(*e.Engine, skin.Path());

    TBitmap whole;
    // A frame count of 0 copies the whole picture, 30 by 7.
    ASSERT_TRUE(e.Engine->CopySkinBitmap(SKIN2_BUTTON, whole, 0, 0));
    EXPECT_EQ(whole.Width(), 30);
    EXPECT_EQ(whole.Height(), 7);
    const TColor frames[] = {0x0000FF, 0x00FF00, 0xFF0000};
    for (int frame = 1; frame <= 3; ++frame) {
        TBitmap part;
        // With 3 frames each copy is 30 / 3 = 10 wide, and frame n is band n; the two corners
        // checked cover the whole band.
        ASSERT_TRUE(e.Engine->CopySkinBitmap(SKIN2_BUTTON, part, 3, frame));
        EXPECT_EQ(part.Width(), 10);
        EXPECT_EQ(part.Pixel(0, 0), frames[frame - 1]);
        EXPECT_EQ(part.Pixel(9, 6), frames[frame - 1]);
    }
    TBitmap untouched;
    untouched.SetSize(3, 3);
    // No such picture in the skin: the call returns false and leaves the target bitmap at its 3 by
    // 3.
    EXPECT_FALSE(e.Engine->CopySkinBitmap(SKIN2_CHECKBOX, untouched, 0, 0));
    EXPECT_EQ(untouched.Width(), 3);
}

TEST(EngineSkinFile, TheProgramCarriesTheBuiltInCheckMark) {
    const char* picture[16] = {
        "WWWWWWWWWWWWWWWW", "WWWWWWWWWWWWWWWW", "WWWWWWWWWWWWWWWW", "WWWWWWWWWWWWWWWW",
        "WWWWWWWWWWWWGGGW", "WWWWWWWWWWWGGGGW", "WGGGWWWWWWGGGGDW", "WGGGGWWWWGGGGDWW",
        "WDGGGGWWGGGGDWWW", "WWDGGGGGGGGDWWWW", "WWWDGGGGGGDWWWWW", "WWWWDGGGGDWWWWWW",
        "WWWWWDDDDWWWWWWW", "WWWWWWWWWWWWWWWW", "WWWWWWWWWWWWWWWW", "WWWWWWWWWWWWWWWW",
    };
    // Loaded from the program's own resources, not from a skin.
    std::unique_ptr<TBitmap> checked = LoadBitmapResource(MenuCheckedResourceName);
    ASSERT_NE(checked, nullptr);
    ASSERT_EQ(checked->Width(), 16);
    ASSERT_EQ(checked->Height(), 16);
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x) {
            char c = picture[y][x];
            // Each letter of the picture maps to one colour: W white, G RGB(0, 203, 29), any other
            // letter RGB(87, 87, 87).
            TColor expected = c == 'W' ? clWhite : c == 'G' ? RGBColor(0, 203, 29) : RGBColor(87, 87, 87);
            ASSERT_EQ(checked->Pixel(x, y), expected) << x << "," << y;
        }
    // An unknown resource name gives a null pointer.
    EXPECT_EQ(LoadBitmapResource(L"VELSKIN_NO_SUCH_BITMAP"), nullptr);
}

TEST(EngineSkinFile, ASkinCheckMarkReplacesTheCurrentOne) {
    // Draws image 0 of the check mark list onto a fresh 16 by 16 bitmap and reads back one pixel.
    auto drawn = [](int x, int y) {
        TBitmap canvas;
        canvas.SetSize(16, 16);
        CheckedMenuImages().Draw(canvas.Canvas(), 0, 0, 0);
        return canvas.Pixel(x, y);
    };
    // The left half of the picture has its own colour, the right half equals the skin's
    // transparent colour.
    BuiltSkin skin({testsupport::IntegerEntry("SKIN2_TRANSCOLOR", 0xFF00FF),
                    testsupport::BitmapEntry("SKIN2_CHECKEDMENUICON", 16, 16,
                                             [](int x, int) -> std::uint32_t { return x < 8 ? 0x0000C0 : 0xFF00FF; })});
    EngineOnForm e;
    Load(*e.Engine, skin.Path());
    ASSERT_EQ(CheckedMenuImages().Count(), 1);
    // One image: its left half is drawn, its right half leaves the white of the fresh bitmap.
    EXPECT_EQ(drawn(3, 3), 0x0000C0);
    EXPECT_EQ(drawn(12, 3), clWhite) << "the skin's transparent colour is left out";

    // A skin without one leaves the current check mark.
    Load(*e.Engine, BuiltSkin(FrameSkinEntries({})).Path());
    ASSERT_EQ(CheckedMenuImages().Count(), 1);
    EXPECT_EQ(drawn(3, 3), 0x0000C0);
}

TEST(EngineSkinFile, RepeatedLoadsGiveBackWhatTheyTake) {
    EngineOnForm e;
    // Two loads before counting, so the baseline already includes what one loaded skin holds.
    Load(*e.Engine, SampleSkin("light"));
    Load(*e.Engine, SampleSkin("dark"));
    long before = testsupport::GdiObjectCount();
    int tempFiles = CountTemporarySkinFiles();
    for (int i = 0; i < 10; ++i) {
        Load(*e.Engine, SampleSkin(i % 2 ? "light" : "dark"));
        // Each round loads a good skin and then fails on the locked one, which leaves no skin
        // loaded.
        EXPECT_THROW(Load(*e.Engine, SampleSkin("locked"), "wrong"), Exception);
    }
    // The last round ends after a failed load, so loading dark again returns to the same state as
    // at the baseline.
    Load(*e.Engine, SampleSkin("dark"));
    EXPECT_EQ(testsupport::GdiObjectCount(), before);
    EXPECT_EQ(CountTemporarySkinFiles(), tempFiles);
}

}  // namespace
