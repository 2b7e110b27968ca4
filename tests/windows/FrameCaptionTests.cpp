// Caption buttons, double clicks and the system menu, driven with the real cursor and the
// non-client messages of real points.
#include <gtest/gtest.h>

#include "draw/VELSkinUtils.h"
#include "engine/SkinMessages.h"
#include "tests/ui/support/UiTestSupport.h"
#include "tests/windows/FrameTestWindow.h"

namespace frametest {
namespace {

using enginetest::BuiltSkin;

// The shared window's place and size; the caption button rectangles below are derived from Width.
constexpr int Left = 120, Top = 100, Width = 320, Height = 220;

// One shown skinned window for the suite: hiding and destroying shown windows is slow without a
// window manager.
class CaptionButtons : public testing::Test {
protected:
    // The fixture, skin, window and skinned object are built once and shared by all tests of the
    // suite through static members; SetUp puts the window back before each test.
    static void SetUpTestSuite() {
        Fixture = new EngineFixture;
        Skin = new BuiltSkin(FrameSkinWithButtons({}));
        Fixture->LoadSkin(Skin->Path());
        Window = CreateRawWindow(Left, Top, Width, Height, true);
        WindowConfig config;
        config.SystemIcon = config.Maximize = config.Minimize = true;
        // The window is skinned with system icon, maximise and minimise buttons.
        Skinned = Fixture->Skin(Window, config);
    }
    // The window is unregistered before it is destroyed, then the fixture and the skin are freed.
    static void TearDownTestSuite() {
        Fixture->Engine().RemoveWindow(Window);
        DestroyRawWindow(Window);
        delete Fixture;
        delete Skin;
    }
    // Each test starts from a restored window at its original bounds, with the cursor far from the
    // window so no part is hot, a fresh frame and an empty log.
    void SetUp() override {
        ASSERT_NE(Skinned, nullptr);
        if (IsZoomed(Window) || IsIconic(Window)) ShowWindow(Window, SW_RESTORE);
        SetWindowPos(Window, HWND_TOP, Left, Top, Width, Height, SWP_NOACTIVATE);
        uitest::MoveMouseTo(5, 700);
        uitest::PumpMessages(30);
        Skinned->PaintFrame();
        LogOf(Window) = {};
    }

    // The engine's left border width, which PartScreenPoint needs to turn title-bar coordinates
    // into screen points.
    static int Lb() { return Fixture->Engine().LeftBorderWidth(); }
    // Caption button rectangles of the test skin (title-bar coordinates) in a Width-wide window.
    static TRect Close() { return {Width - 6 - ButtonFrameWidth, 3, Width - 6, 3 + ButtonFrameHeight}; }
    // The maximise button has the close button's size and sits 12 pixels to its left.
    static TRect Maximize() { TRect r = Close(); r.Left -= 12; r.Right -= 12; return r; }
    // A 16 by 16 icon at 6,4 in title-bar coordinates.
    static TRect Icon() { return {6, 4, 22, 20}; }

    // Sends a non-client mouse message at a screen point with the hit code the window answers.
    static void Send(UINT msg, POINT p) {
        // The real cursor is moved first so that it agrees with the message point; the hit code is
        // the window's own WM_NCHITTEST answer, as the system would send it.
        uitest::MoveMouseTo(p.x, p.y);
        LPARAM lp = MAKELPARAM(p.x, p.y);
        WPARAM hit = static_cast<WPARAM>(SendMessageW(Window, WM_NCHITTEST, 0, lp));
        SendMessageW(Window, msg, hit, lp);
    }
    // Pumping lets posted WM_SYSCOMMAND messages reach the window and its log before the list is
    // read.
    static std::vector<unsigned> Posted() {
        uitest::PumpMessages(60);
        return LogOf(Window).SysCommands;
    }

    static EngineFixture* Fixture;
    static BuiltSkin* Skin;
    static HWND Window;
    static TestSkinWindow* Skinned;
};
// Definitions of the suite's shared static members, empty until SetUpTestSuite runs.
EngineFixture* CaptionButtons::Fixture = nullptr;
BuiltSkin* CaptionButtons::Skin = nullptr;
HWND CaptionButtons::Window = nullptr;
TestSkinWindow* CaptionButtons::Skinned = nullptr;

TEST_F(CaptionButtons, PressAndReleaseOverCloseShowsPressedAndPostsCloseOnce) {
    // A point 5 pixels right and 7 pixels down inside the close button, on the screen.
    POINT p = PartScreenPoint(*Skinned, Lb(), Close(), 5, 7);
    Send(WM_NCLBUTTONDOWN, p);
    EXPECT_TRUE(Skinned->Pressed());
    EXPECT_EQ(Skinned->HotPart(), cpClose);
    // The press reached the window's own procedure as a press on nothing: no move, no size.
    ASSERT_EQ(LogOf(Window).Count(WM_NCLBUTTONDOWN), 1);
    // Pressing alone posts no command.
    EXPECT_EQ(Posted(), std::vector<unsigned>{});
    // While pressed, the button shows its pressed colour at that point.
    EXPECT_EQ(WindowPixel(Window, Close().Left + 5, Close().Top + 7), ButtonColour(18));
    Send(WM_NCLBUTTONUP, p);
    EXPECT_FALSE(Skinned->Pressed());
    // Releasing over the button posts exactly one SC_CLOSE.
    EXPECT_EQ(Posted(), std::vector<unsigned>{SC_CLOSE});
}

TEST_F(CaptionButtons, HotButtonShowsItsHotFrame) {
    const TRect close = Close();
    // Before the cursor comes, the button shows its normal colour.
    EXPECT_EQ(WindowPixel(Window, close.Left + 5, close.Top + 7), ButtonColour(16));
    // The hot part follows the cursor position at the next frame paint.
    uitest::MoveMouseTo(PartScreenPoint(*Skinned, Lb(), close, 5, 7).x, PartScreenPoint(*Skinned, Lb(), close, 5, 7).y);
    Skinned->PaintFrame();
    EXPECT_EQ(Skinned->HotPart(), cpClose);
    EXPECT_EQ(WindowPixel(Window, close.Left + 5, close.Top + 7), ButtonColour(17));
    // Moving the cursor away and repainting clears the hot part.
    uitest::MoveMouseTo(5, 700);
    Skinned->PaintFrame();
    EXPECT_EQ(Skinned->HotPart(), cpNone);
}

TEST_F(CaptionButtons, PressMoveOffAlongTheCaptionAndReleasePostsNothing) {
    Send(WM_NCLBUTTONDOWN, PartScreenPoint(*Skinned, Lb(), Close(), 5, 7));
    ASSERT_TRUE(Skinned->Pressed());
    // A caption point at x 150, clear of every button.
    POINT caption = PartScreenPoint(*Skinned, Lb(), {150, 3, 160, 17}, 0, 7);
    Send(WM_NCMOUSEMOVE, caption);
    // Moving off the pressed button along the caption releases the press, so the release posts
    // nothing.
    EXPECT_FALSE(Skinned->Pressed());
    Send(WM_NCLBUTTONUP, caption);
    EXPECT_EQ(Posted(), std::vector<unsigned>{});
}

// Real input through SendInput; messages are pumped between press and release so that the press is
// handled first.
TEST_F(CaptionButtons, RealMouseClickOnClose) {
    POINT p = PartScreenPoint(*Skinned, Lb(), Close(), 5, 7);
    uitest::MoveMouseTo(p.x, p.y);
    INPUT input[2]{};
    input[0].type = input[1].type = INPUT_MOUSE;
    input[0].mi.dwFlags = MOUSEEVENTF_LEFTDOWN;
    input[1].mi.dwFlags = MOUSEEVENTF_LEFTUP;
    SendInput(1, &input[0], sizeof(INPUT));
    uitest::PumpMessages(60);
    SendInput(1, &input[1], sizeof(INPUT));
    EXPECT_EQ(Posted(), std::vector<unsigned>{SC_CLOSE});
}

TEST_F(CaptionButtons, DoubleClickOnTheCaptionMaximisesThenRestores) {
    POINT caption = PartScreenPoint(*Skinned, Lb(), {150, 3, 160, 17}, 0, 7);
    // A caption double click posts SC_MAXIMIZE and is not passed on to the window's own procedure.
    Send(WM_NCLBUTTONDBLCLK, caption);
    EXPECT_EQ(Posted(), std::vector<unsigned>{SC_MAXIMIZE});
    EXPECT_EQ(LogOf(Window).Count(WM_NCLBUTTONDBLCLK), 0);
    ASSERT_TRUE(IsZoomed(Window));
    // The log is cleared and the caption point recomputed, since the maximised window lies
    // elsewhere.
    LogOf(Window) = {};
    caption = PartScreenPoint(*Skinned, Lb(), {150, 3, 160, 17}, 0, 7);
    Send(WM_NCLBUTTONDBLCLK, caption);
    EXPECT_EQ(Posted(), std::vector<unsigned>{SC_RESTORE});
    EXPECT_FALSE(IsZoomed(Window));
}

TEST_F(CaptionButtons, DoubleClickOnTheIconCloses) {
    // A double click on the icon posts SC_CLOSE.
    Send(WM_NCLBUTTONDBLCLK, PartScreenPoint(*Skinned, Lb(), Icon(), 8, 8));
    EXPECT_EQ(Posted(), std::vector<unsigned>{SC_CLOSE});
}

TEST_F(CaptionButtons, DoubleClickOnAButtonDoesNothing) {
    // A double click on a button posts nothing.
    Send(WM_NCLBUTTONDBLCLK, PartScreenPoint(*Skinned, Lb(), Maximize(), 5, 7));
    EXPECT_EQ(Posted(), std::vector<unsigned>{});
    // It went on to the window as a double click on nothing.
    ASSERT_EQ(LogOf(Window).Count(WM_NCLBUTTONDBLCLK), 1);
}

TEST_F(CaptionButtons, MaximiseButtonPressedAndReleasedMaximises) {
    // Press and release over the maximise button post SC_MAXIMIZE and maximise the window.
    POINT p = PartScreenPoint(*Skinned, Lb(), Maximize(), 5, 7);
    Send(WM_NCLBUTTONDOWN, p);
    Send(WM_NCLBUTTONUP, p);
    EXPECT_EQ(Posted(), std::vector<unsigned>{SC_MAXIMIZE});
    EXPECT_TRUE(IsZoomed(Window));
}

TEST_F(CaptionButtons, ActivationFollowsTheMessages) {
    // SKM_ISACTIVE answers 2 after deactivation and 1 after activation.
    SendMessageW(Window, WM_NCACTIVATE, FALSE, 0);
    EXPECT_FALSE(Skinned->Active());
    EXPECT_EQ(SendMessageW(Window, SKM_ISACTIVE, 0, 0), 2);
    SendMessageW(Window, WM_ACTIVATE, WA_ACTIVE, 0);
    EXPECT_TRUE(Skinned->Active());
    EXPECT_EQ(SendMessageW(Window, SKM_ISACTIVE, 0, 0), 1);
}

// --- the system menu ---------------------------------------------------------------------------

RECT MenuRect;
// At file scope because the timer callback gets no context; OpenSystemMenu resets both before each
// opening.
bool MenuSeen;

// Closes every menu that opens and remembers where the last one was.
void CALLBACK CloseMenu(HWND, UINT, UINT_PTR, DWORD) {
    // A visible popup menu window is found by its class; its rectangle is recorded and EndMenu
    // closes it so that show() returns.
    if (HWND menu = FindWindowW(L"#32768", nullptr); menu && IsWindowVisible(menu)) {
        GetWindowRect(menu, &MenuRect);
        MenuSeen = true;
        EndMenu();
    }
}

// Shows the menu through show() and answers where it opened.
template <class F>
POINT OpenSystemMenu(F show) {
    // Stale results from an earlier opening are cleared; the 150 ms timer fires inside the menu's
    // modal loop and is killed once show() returns.
    MenuSeen = false;
    MenuRect = {};
    const UINT_PTR timer = SetTimer(nullptr, 0, 150, CloseMenu);
    show();
    KillTimer(nullptr, timer);
    uitest::PumpMessages(30);
    // The top-left corner of the last menu seen, or 0,0 when no menu opened.
    return {MenuRect.left, MenuRect.top};
}

TEST_F(CaptionButtons, SystemMenuOpensAtTheIconAndItsItemsAct) {
    POINT origin{0, 0};
    ClientToScreen(Window, &origin);
    // The lambda captures nothing and uses the suite's static Skinned.
    POINT at = OpenSystemMenu([] { Skinned->ShowSystemMenuAtIcon(); });
    ASSERT_TRUE(MenuSeen);
    // Opened at the icon, the menu's top-left corner is the client origin.
    EXPECT_EQ(at.x, origin.x);
    EXPECT_EQ(at.y, origin.y);
    // The engine remembers which window opened its menu; its menu entries act on that window.
    EXPECT_EQ(Fixture->Engine().SystemMenuWindow(), static_cast<TvelSkinWindowIntf*>(Skinned));
    // The engine's menu entries act on this window.
    Fixture->Engine().SystemMenuMinimize(nullptr);
    Fixture->Engine().SystemMenuClose(nullptr);
    // The two commands are posted in the order of the calls.
    EXPECT_EQ(Posted(), (std::vector<unsigned>{SC_MINIMIZE, SC_CLOSE}));
}

TEST_F(CaptionButtons, SystemMenuOfAMinimisedWindowOpensBelowTheClientOrigin) {
    ShowWindow(Window, SW_MINIMIZE);
    uitest::PumpMessages(50);
    ASSERT_TRUE(IsIconic(Window));
    POINT origin{0, 0};
    ClientToScreen(Window, &origin);
    TRect work;
    GetMonitorWorkArea(Window, work);
    POINT at = OpenSystemMenu([] { Skinned->ShowSystemMenuAtIcon(); });
    ASSERT_TRUE(MenuSeen);
    // 24 - 20: four pixels below the client origin, kept inside the work area's left edge.
    EXPECT_EQ(at.x, std::max<int>(origin.x, work.Left));
    // The vertical position is checked only when the menu fits below without the screen's bottom
    // edge pushing it up.
    if (origin.y + 4 + (MenuRect.bottom - MenuRect.top) <= GetSystemMetrics(SM_CYSCREEN)) {
        EXPECT_EQ(at.y, origin.y + 4);
    }
    // The window is restored at the end; SetUp would also restore it.
    ShowWindow(Window, SW_RESTORE);
    uitest::PumpMessages(50);
}

TEST_F(CaptionButtons, RightClickOnTheCaptionOpensTheMenuThere) {
    POINT caption = PartScreenPoint(*Skinned, Lb(), {150, 3, 160, 17}, 0, 7);
    uitest::MoveMouseTo(caption.x, caption.y);
    POINT client = caption;
    ScreenToClient(Window, &client);
    const LPARAM lp = MAKELPARAM(caption.x, caption.y);
    const WPARAM hit = static_cast<WPARAM>(SendMessageW(Window, WM_NCHITTEST, 0, lp));
    // Precondition: the point is on the caption.
    ASSERT_EQ(hit, static_cast<WPARAM>(HTCAPTION));
    POINT at = OpenSystemMenu([&] {
        // The window's own procedure waits for the release of the button; it is queued already.
        PostMessageW(Window, WM_RBUTTONUP, 0, MAKELPARAM(client.x, client.y));
        // The right press goes in with the window's own hit code, while the queued release lets it
        // leave its wait.
        SendMessageW(Window, WM_NCRBUTTONDOWN, hit, lp);
    });
    ASSERT_TRUE(MenuSeen);
    EXPECT_EQ(Fixture->Engine().SystemMenuWindow(), static_cast<TvelSkinWindowIntf*>(Skinned));
    // The menu opens at the clicked point.
    EXPECT_EQ(at.x, caption.x);
    EXPECT_EQ(at.y, caption.y);
}

TEST_F(CaptionButtons, MaximiseWithoutADrawnButtonPostsNothing) {
    // A second window with the default configuration, separate from the shared one.
    HWND window = CreateRawWindow(500, 300, 200, 150, false);
    TestSkinWindow* plain = Fixture->Skin(window, {});  // close only
    ASSERT_NE(plain, nullptr);
    plain->PaintFrame();
    // Only the close button is drawn on this window.
    EXPECT_FALSE(plain->MaximizeDrawn());
    EXPECT_TRUE(plain->CloseDrawn());
    // Without a drawn maximise button no command is posted, while minimising still posts
    // SC_MINIMIZE.
    plain->MaximizeOrRestore();
    uitest::PumpMessages(50);
    EXPECT_EQ(LogOf(window).SysCommands, std::vector<unsigned>{});
    plain->MinimizeOrRestore();
    uitest::PumpMessages(50);
    EXPECT_EQ(LogOf(window).SysCommands, std::vector<unsigned>{SC_MINIMIZE});
    // The window is unregistered before it is destroyed.
    Fixture->Engine().RemoveWindow(window);
    DestroyRawWindow(window);
}

}  // namespace
}  // namespace frametest
