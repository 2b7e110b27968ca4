// What the skinned frame shows on the screen and the window region it gets.
#include <gtest/gtest.h>

#include <filesystem>
#include <span>

#include "platform/gfx/Png.h"
#include "tests/ui/support/UiTestSupport.h"
#include "tests/windows/FrameTestWindow.h"

namespace frametest {
namespace {

using enginetest::BuiltSkin;

// The skinned window is 300 x 200 at (150, 120), and the expected pixel positions below are built
// from these two sizes.
constexpr int Width = 300, Height = 200;

// A window pixel the frame must show, and what it is.
struct Point {
    const char* what;
    int x, y;
    COLORREF colour;
};

// Each mismatch is reported with the point's label.
void ExpectWindowPixels(HWND window, std::span<const Point> points) {
    for (const Point& p : points) EXPECT_EQ(WindowPixel(window, p.x, p.y), p.colour) << p.what;
}

class FramePaint : public testing::Test {
protected:
    // Loads the skin built from the FrameSkin plus buttons and parks the cursor at (5, 700),
    // outside the window, so buttons show their plain frames. The pumped messages let the frame
    // paint before any pixel is read.
    HWND ShowSkinned(const FrameSkin& skin, const WindowConfig& config = {}) {
        FSkin = std::make_unique<BuiltSkin>(FrameSkinWithButtons(skin));
        Fixture.LoadSkin(FSkin->Path());
        uitest::MoveMouseTo(5, 700);
        HWND window = CreateRawWindow(150, 120, Width, Height, true);
        Window = Fixture.Skin(window, config);
        uitest::PumpMessages(50);
        return window;
    }
    // Does nothing when no window was skinned; otherwise the window leaves the engine before its
    // handle is destroyed.
    void TearDown() override {
        if (!Window) return;
        HWND window = Window->Handle();
        Fixture.Engine().RemoveWindow(window);
        DestroyRawWindow(window);
    }
    EngineFixture Fixture;
    // Owns the built skin whose path was loaded; each ShowSkinned replaces it.
    std::unique_ptr<BuiltSkin> FSkin;
    // Stays null until Fixture.Skin returns a window, and is set back to null after a window is
    // destroyed by hand, so TearDown skips it.
    TestSkinWindow* Window = nullptr;
};

TEST_F(FramePaint, ScreenShowsTheSkinsOwnPixels) {
    FrameSkin skin;  // title 40 + 8 + 30 wide, 20 high; borders 4, 5 and 6
    HWND window = ShowSkinned(skin);
    ASSERT_NE(Window, nullptr);
    // Close is sampled 4 pixels into its slot, 300 - 6 - 10 + 4 = 288, at row 3 + 6 = 9, where its
    // plain frame 16 shows.
    const Point points[] = {
        {"title left end", 10, 1, 0x804020},
        {"title middle", 150, 1, 0x804030},
        {"title right end", Width - 3, 1, 0x804040},
        {"title left end, low", 2, 19, 0x804020},
        {"close button", Width - 6 - 10 + 4, 3 + 6, ButtonColour(16)},
        {"left border", 1, 100, 0x303030},
        {"right border", Width - 2, 100, 0x303031},
        {"bottom border", 150, Height - 2, 0x303032},
        {"bottom-left corner", 0, Height - 1, 0x303032},
    };
    ExpectWindowPixels(window, points);
    EXPECT_TRUE(Window->CloseDrawn());
    EXPECT_FALSE(Window->MaximizeDrawn());
    // The strip's left edge is where a next button would have ended.
    EXPECT_EQ(Window->ButtonStripLeft(), Width - 6 - 10 - 12 + 10);
}

// Slots step 12 pixels left from close at 284: maximise, minimise and help show their plain frames
// 7, 13 and 4 at row 9. Help's slot sets the strip edge at 284 - 36 + 10 = 258, as the geometry
// rules give.
TEST_F(FramePaint, ButtonsInOrderRightToLeft) {
    WindowConfig config;
    config.Maximize = config.Minimize = config.Help = true;
    HWND window = ShowSkinned({}, config);
    ASSERT_NE(Window, nullptr);
    const int closeLeft = Width - 6 - 10;
    struct ButtonPoint {
        const char* what;
        int x;
        int frame;
    };
    const ButtonPoint points[] = {
        {"close", closeLeft + 4, 16},
        {"maximise", closeLeft - 12 + 4, 7},
        {"minimise", closeLeft - 24 + 4, 13},
        {"help", closeLeft - 36 + 4, 4},
    };
    for (const ButtonPoint& p : points) EXPECT_EQ(WindowPixel(window, p.x, 9), ButtonColour(p.frame)) << p.what;
    EXPECT_EQ(Window->ButtonStripLeft(), closeLeft - 36 + 10);
    EXPECT_TRUE(Window->MaximizeDrawn());
    EXPECT_TRUE(Window->MinimizeDrawn());
}

// The 24-pixel fifth piece sits flush right, so x 300 - 2 shows it, and x 300 - 27 lies in the
// stretched fourth piece just left of it.
TEST_F(FramePaint, FiveSectionTitle) {
    FrameSkin skin;
    skin.Sizes.FiveSections = true;
    skin.Extra = {enginetest::SolidBitmap("SKIN2_TITLEBAR4", 6, 20, 0x605040),
                  enginetest::SolidBitmap("SKIN2_TITLEBAR5", 24, 20, 0x706050)};
    HWND window = ShowSkinned(skin);
    ASSERT_NE(Window, nullptr);
    EXPECT_EQ(WindowPixel(window, 10, 1), 0x804020u);
    EXPECT_EQ(WindowPixel(window, Width - 2, 1), 0x706050u);       // right end
    EXPECT_EQ(WindowPixel(window, Width - 24 - 3, 1), 0x605040u);  // stretched piece before it
}

TEST_F(FramePaint, RegionFollowsTransparentPixelsWhenTheSkinAsksForIt) {
    // The title's left end has a 3 x 3 transparent corner in rows 0..2.
    FrameSkin skin;
    skin.TitleRegion = true;
    skin.Extra = {
        testsupport::BitmapEntry("SKIN2_TITLEBAR1", 40, 20,
                                 [](int x, int y) -> std::uint32_t { return x < 3 && y < 3 ? 0xFF00FF : 0x804020; }),
        testsupport::IntegerEntry("SKIN2_TITLEBARREGIONMINY", 0),
        testsupport::IntegerEntry("SKIN2_TITLEBARREGIONMAXY", 5),
    };
    HWND window = ShowSkinned(skin);
    ASSERT_NE(Window, nullptr);
    HRGN region = CreateRectRgn(0, 0, 0, 0);
    // GetWindowRgn copies the window's region into region and returns ERROR when the window has
    // none.
    ASSERT_NE(GetWindowRgn(window, region), ERROR);
    // Only the 3 x 3 corner within rows 0..5 is cut out; the pixel right of it, the pixel below it
    // and the far corner stay.
    EXPECT_FALSE(PtInRegion(region, 0, 0));
    EXPECT_FALSE(PtInRegion(region, 2, 2));
    EXPECT_TRUE(PtInRegion(region, 3, 0));
    EXPECT_TRUE(PtInRegion(region, 0, 3));
    EXPECT_TRUE(PtInRegion(region, Width - 1, Height - 1));
    DeleteObject(region);
}

TEST_F(FramePaint, RegionIsTheFullRectangleWithoutRegionFlags) {
    FrameSkin skin;
    skin.Extra = {testsupport::BitmapEntry(
        "SKIN2_TITLEBAR1", 40, 20, [](int x, int y) -> std::uint32_t { return x < 3 && y < 3 ? 0xFF00FF : 0x804020; })};
    HWND window = ShowSkinned(skin);
    ASSERT_NE(Window, nullptr);
    HRGN region = CreateRectRgn(0, 0, 0, 0);
    // Without the region flags the window region is one rectangle covering the whole window.
    ASSERT_EQ(GetWindowRgn(window, region), SIMPLEREGION);
    RECT box{};
    GetRgnBox(region, &box);
    EXPECT_EQ(box.left, 0);
    EXPECT_EQ(box.top, 0);
    EXPECT_EQ(box.right, Width);
    EXPECT_EQ(box.bottom, Height);
    DeleteObject(region);
    // The transparent colour is drawn as it is: no region, no compose buffer.
    EXPECT_EQ(WindowPixel(window, 1, 1), 0xFF00FFu);
}

TEST_F(FramePaint, NarrowWindowSqueezesTheLeftEnd) {
    // Skins without ShowSkinned so the window can be a popup that keeps an 80-pixel width.
    FSkin = std::make_unique<BuiltSkin>(FrameSkinWithButtons({}));
    Fixture.LoadSkin(FSkin->Path());
    // A popup window has no least tracking size: 80 pixels wide, 80 - 49 < 40.
    HWND window = CreateRawWindow(150, 120, 80, 120, true, WS_POPUP | WS_THICKFRAME);
    WindowConfig config;
    config.Maximize = config.Minimize = true;  // reserve 10 * 3 + 4 + 15 = 49
    Window = Fixture.Skin(window, config);
    ASSERT_NE(Window, nullptr);
    ASSERT_EQ(Window->WindowWidth(), 80);
    uitest::PumpMessages(30);
    // As the narrow-bar plan gives, the 30-pixel right end sits at 50..80 and the left end is
    // squeezed into 4..50, so x 20 and x 49 show the left end's colour.
    EXPECT_EQ(WindowPixel(window, 80 - 2, 1), 0x804040u);  // the right end, flush right
    EXPECT_EQ(WindowPixel(window, 20, 1), 0x804020u);      // the left end squeezed before it
    EXPECT_EQ(WindowPixel(window, 80 - 30 - 1, 1), 0x804020u);
}

TEST_F(FramePaint, MinimisedLookPutsIconButtonsAndCaptionOnOneRow) {
    FrameSkin skin;
    skin.Extra = {enginetest::SolidBitmap("SKIN2_MINIMIZEDTITLE", 20, 26, 0x506070)};
    WindowConfig config;
    config.Minimize = true;
    HWND window = ShowSkinned(skin, config);
    ASSERT_NE(Window, nullptr);
    ShowWindow(window, SW_MINIMIZE);
    uitest::PumpMessages(50);
    ASSERT_TRUE(IsIconic(window));
    // Repaints in the minimised look before the title buffer is read.
    Window->PaintFrame();
    const TBitmap* title = Window->TitleBuffer();
    ASSERT_NE(title, nullptr);
    const int w = Window->WindowWidth();
    ASSERT_EQ(title->Width(), w);
    // Frame height 14: row (26 - 14) / 2 = 6, and 14 + 6 < 22 moves it to 8.
    const int row = 8;
    // Minimise sits 12 pixels left of close and shows restore frame 10 because the window is
    // minimised.
    EXPECT_EQ(title->Pixel(w - 5 - 10 + 4, row + 5), static_cast<TColor>(ButtonColour(16)));  // close, 5 from the edge
    EXPECT_EQ(title->Pixel(w - 5 - 22 + 4, row + 5), static_cast<TColor>(ButtonColour(10)));  // minimise shows restore
    EXPECT_EQ(title->Pixel(w - 5 - 10 + 4, row - 1), 0x506070);  // above the row: the minimised title
    EXPECT_EQ(title->Pixel(2, 1), 0x506070);
    // Returns the window to its normal state before TearDown.
    ShowWindow(window, SW_RESTORE);
    uitest::PumpMessages(50);
}

// Every integer the skin reads for button, icon, caption and region positions is set to each
// 32-bit extreme. Painting, region updates, hit tests down the first 25 rows and a caption mouse
// move must all complete, and the left border must still show the skin's colour.
TEST_F(FramePaint, HostileSkinIntegersPaintWithoutHarm) {
    FrameSkin skin;
    skin.TitleRegion = skin.BottomRegion = true;
    const std::int32_t extremes[] = {2147483647, -2147483647 - 1};
    for (std::int32_t v : extremes) {
        skin.ButtonsRight = skin.ButtonsTop = skin.IconLeft = skin.IconTop = v;
        skin.Extra = {testsupport::IntegerEntry("SKIN2_TITLEBARCAPTIONTOP", v),
                      testsupport::IntegerEntry("SKIN2_TITLEBARREGIONMINY", v),
                      testsupport::IntegerEntry("SKIN2_TITLEBARREGIONMAXY", -v - 1),
                      testsupport::IntegerEntry("SKIN2_BOTTOMREGIONMINY", v),
                      testsupport::IntegerEntry("SKIN2_BOTTOMREGIONMAXY", v)};
        WindowConfig config;
        config.SystemIcon = config.Maximize = config.Minimize = config.Help = true;
        HWND window = ShowSkinned(skin, config);
        ASSERT_NE(Window, nullptr);
        Window->PaintFrame();
        Window->UpdateRegion();
        RECT r{};
        GetWindowRect(window, &r);
        // WM_NCHITTEST takes screen coordinates, so the points are built from the window
        // rectangle.
        for (int y = r.top; y < r.top + 25; y += 4) SendMessageW(window, WM_NCHITTEST, 0, MAKELPARAM(r.left + 150, y));
        SendMessageW(window, WM_NCMOUSEMOVE, HTCAPTION, MAKELPARAM(r.left + 150, r.top + 5));
        // The borders are still the skin's.
        EXPECT_EQ(WindowPixel(window, 1, 100), 0x303030u);
        // Each round removes and destroys its own window and clears Window, so TearDown does not
        // touch a destroyed handle.
        Fixture.Engine().RemoveWindow(window);
        DestroyRawWindow(window);
        Window = nullptr;
    }
}

// The left piece covers columns 0..11, the right piece the last 9 (291..299), and the middle piece
// is stretched between them.
TEST_F(FramePaint, ThreeSectionBottomBorder) {
    FrameSkin skin;
    skin.Extra = {enginetest::SolidBitmap("SKIN2_FORMBOTTOMBORDER1", 12, 6, 0x102030),
                  enginetest::SolidBitmap("SKIN2_FORMBOTTOMBORDER2", 5, 6, 0x203040),
                  enginetest::SolidBitmap("SKIN2_FORMBOTTOMBORDER3", 9, 6, 0x304050),
                  testsupport::FlagEntry("SKIN2_BOTTOMBORDERTHREESECT", 1)};
    HWND window = ShowSkinned(skin);
    ASSERT_NE(Window, nullptr);
    EXPECT_EQ(WindowPixel(window, 11, Height - 3), 0x102030u);
    EXPECT_EQ(WindowPixel(window, 12, Height - 3), 0x203040u);
    EXPECT_EQ(WindowPixel(window, Width - 10, Height - 3), 0x203040u);
    EXPECT_EQ(WindowPixel(window, Width - 9, Height - 3), 0x304050u);
}

TEST_F(FramePaint, NarrowSkinBordersGetFormColouredStrips) {
    // Borders of 2 pixels: the window keeps 4, the two extra pixels take the form colour.
    FrameSkin skin;
    skin.Sizes.LeftBorderWidth = skin.Sizes.RightBorderWidth = skin.Sizes.BottomBorderHeight = 2;
    HWND window = ShowSkinned(skin);
    ASSERT_NE(Window, nullptr);
    // x 3 and 300 - 4 fall in the 2-pixel strips beside the 2-pixel borders, and y 200 - 3 falls
    // in the bottom strip.
    const Point points[] = {
        {"left border", 1, 100, 0x303030},        {"left strip", 3, 100, 0xC0C0C0},
        {"right strip", Width - 4, 100, 0xC0C0C0}, {"right border", Width - 1, 100, 0x303031},
        {"bottom strip", 150, Height - 3, 0xC0C0C0}, {"bottom border", 150, Height - 1, 0x303032},
    };
    ExpectWindowPixels(window, points);
}

// Whether the title buffer has a pixel of colour inside the rectangle.
bool TitleHas(const TBitmap& title, const TRect& r, TColor colour) {
    // Scans the rectangle half-open, excluding Right and Bottom.
    for (int y = r.Top; y < r.Bottom; ++y)
        for (int x = r.Left; x < r.Right; ++x)
            if (title.Pixel(x, y) == colour) return true;
    return false;
}

TEST_F(FramePaint, CaptionAndIconPlaces) {
    // No system icon: the caption (white) starts at the icon's x, 6.
    HWND window = ShowSkinned({});
    ASSERT_NE(Window, nullptr);
    SetWindowTextW(window, L"WWWW");
    const TBitmap& title = *Window->TitleBuffer();
    // White pixels in 6..14 and none left of 6 show that the caption starts at the icon's x.
    EXPECT_TRUE(TitleHas(title, {6, 4, 14, 20}, 0xFFFFFF));
    EXPECT_FALSE(TitleHas(title, {0, 0, 6, 20}, 0xFFFFFF));
    // Inactive: the caption takes the inactive colour.
    SendMessageW(window, WM_NCACTIVATE, FALSE, 0);
    EXPECT_FALSE(Window->Active());
    EXPECT_FALSE(TitleHas(title, {6, 4, 40, 20}, 0xFFFFFF));
    // The first window is removed and destroyed by hand because ShowSkinned is called again and
    // overwrites Window.
    Fixture.Engine().RemoveWindow(window);
    DestroyRawWindow(window);

    // With an icon: the icon covers (6, 4)-(22, 20), the caption starts 20 further right.
    WindowConfig config;
    config.SystemIcon = true;
    config.Icon = LoadIconW(nullptr, reinterpret_cast<LPCWSTR>(IDI_APPLICATION));
    ASSERT_NE(config.Icon, nullptr);
    window = ShowSkinned({}, config);
    ASSERT_NE(Window, nullptr);
    SetWindowTextW(window, L"WWWW");
    const TBitmap& iconTitle = *Window->TitleBuffer();
    // Icon pixels are only counted against the title colour, so any icon look passes once more
    // than 20 of them differ.
    int iconPixels = 0;
    for (int y = 4; y < 20; ++y)
        for (int x = 6; x < 22; ++x)
            if (iconTitle.Pixel(x, y) != 0x804020) ++iconPixels;
    EXPECT_GT(iconPixels, 20);
    // The caption starts at 6 + 20 = 26, as CaptionPlace gives with an icon.
    EXPECT_TRUE(TitleHas(iconTitle, {26, 4, 34, 20}, 0xFFFFFF));
    EXPECT_FALSE(TitleHas(iconTitle, {0, 0, 6, 20}, 0xFFFFFF));
    // The cursor over the icon makes it the hot part.
    POINT p = PartScreenPoint(*Window, 4, {6, 4, 22, 20}, 8, 8);
    uitest::MoveMouseTo(p.x, p.y);
    Window->PaintFrame();
    EXPECT_EQ(Window->HotPart(), cpIcon);
    // Parks the cursor outside the window again so it is no longer over a part.
    uitest::MoveMouseTo(5, 700);
}

// One picture of a skinned window per sample skin, for a look by eye.
TEST_F(FramePaint, SampleSkinPictures) {
    // Writes one PNG per sample skin into the configured directory, creating the directory first.
    const std::string dir = testsupport::NativePath(VELSKIN_FRAME_PNG_DIR);
    std::filesystem::create_directories(std::filesystem::u8path(dir));
    for (const char* name : {"light", "dark", "locked"}) {
        // The locked sample is loaded only after the engine has been given its password.
        if (std::string(name) == "locked") Fixture.Engine().SetPassword(enginetest::LockedPassword);
        Fixture.LoadSkin(enginetest::SampleSkin(name));
        ASSERT_TRUE(Fixture.Engine().SkinningActive()) << name;
        uitest::MoveMouseTo(5, 700);
        HWND window = CreateRawWindow(150, 120, 360, 240, true);
        SetWindowTextW(window, L"velskin sample window");
        WindowConfig config;
        config.SystemIcon = config.Maximize = config.Minimize = true;
        TestSkinWindow* skinned = Fixture.Skin(window, config);
        ASSERT_NE(skinned, nullptr);
        uitest::PumpMessages(80);
        // The title's top-left pixel on the screen is the composed title's (or the screen behind
        // a transparent corner).
        TBitmap shot;
        shot.SetSize(360, 240);
        HDC screen = GetDC(nullptr);
        // Copies the window's screen area at (150, 120) into shot, so its pixel (180, 1) can be
        // compared with the title buffer's.
        BitBlt(CanvasHandle(shot.Canvas()), 0, 0, 360, 240, screen, 150, 120, SRCCOPY);
        ReleaseDC(nullptr, screen);
        const TBitmap* title = skinned->TitleBuffer();
        ASSERT_NE(title, nullptr);
        EXPECT_EQ(shot.Pixel(180, 1), title->Pixel(180, 1)) << name;
        SaveBitmapToPng(shot, dir + "/frame_" + name + ".png");
        // Each round removes its own window, since Window is not set here and TearDown would not.
        Fixture.Engine().RemoveWindow(window);
        DestroyRawWindow(window);
    }
}

}  // namespace
}  // namespace frametest
