// The skinned window's life, its window procedure and its non-client geometry on real windows.
#include <gtest/gtest.h>

#include "engine/SkinMessages.h"
#include "platform/ui/Forms.h"
#include "tests/support/GdiObjectCount.h"
#include "tests/ui/support/UiTestSupport.h"
#include "tests/windows/FrameTestWindow.h"

namespace frametest {
namespace {

using enginetest::BuiltSkin;

class FrameWindow : public testing::Test {
protected:
    // FSkin keeps the built skin alive for the test; a second load replaces the previous one.
    void LoadFrameSkin(const FrameSkin& skin) {
        FSkin = std::make_unique<BuiltSkin>(FrameSkinWithButtons(skin));
        Fixture.LoadSkin(FSkin->Path());
    }
    // Removed from the engine first, so the skin window detaches and OwnProc is put back while the
    // handle still exists.
    void Release(HWND window) {
        Fixture.Engine().RemoveWindow(window);
        DestroyRawWindow(window);
    }
    EngineFixture Fixture;
    std::unique_ptr<BuiltSkin> FSkin;
};

RECT ClientOnScreen(HWND window) {
    RECT c{};
    GetClientRect(window, &c);
    // The RECT is two POINTs, so both corners are mapped to the screen.
    MapWindowPoints(window, nullptr, reinterpret_cast<POINT*>(&c), 2);
    return c;
}

TEST_F(FrameWindow, ConstructionAttachesInitialisesAndTeardownRestoresTheProcedure) {
    LoadFrameSkin({});
    HWND window = CreateRawWindow(60, 60, 300, 200, false);
    // Taken before skinning, to check that removal gives back the very same procedure.
    const LONG_PTR ownProc = GetWindowLongPtrW(window, GWLP_WNDPROC);
    TestSkinWindow* skin = Fixture.Skin(window, {});
    ASSERT_NE(skin, nullptr);
    EXPECT_TRUE(skin->Initialized());
    EXPECT_TRUE(skin->Skinned());
    EXPECT_TRUE(skin->Skinnable());
    EXPECT_NE(GetWindowLongPtrW(window, GWLP_WNDPROC), ownProc);
    EXPECT_EQ(SendMessageW(window, SKM_QUERYSKINNED, 0, 0), 1);
    EXPECT_EQ(SendMessageW(window, SKM_ISACTIVE, 0, 0), 1);
    EXPECT_EQ(SendMessageW(window, SKM_GETMENUBARHEIGHT, 0, 0), 0);

    // After removal the skin messages reach OwnProc, and DefWindowProcW answers an unknown message
    // with 0.
    Fixture.Engine().RemoveWindow(window);
    EXPECT_EQ(Fixture.Engine().FindWindow(window), nullptr);
    EXPECT_EQ(GetWindowLongPtrW(window, GWLP_WNDPROC), ownProc);
    EXPECT_EQ(SendMessageW(window, SKM_QUERYSKINNED, 0, 0), 0);
    DestroyRawWindow(window);
}

TEST_F(FrameWindow, HiddenWindowInitialisesAtItsFirstPaint) {
    LoadFrameSkin({});
    HWND window = CreateRawWindow(60, 60, 300, 200, false);
    WindowConfig config;
    // With AtOnce false initialisation waits for the first paint, so neither the flag nor
    // UpdateSkinState is seen before WM_PAINT.
    config.AtOnce = false;
    TestSkinWindow* skin = Fixture.Skin(window, config);
    ASSERT_NE(skin, nullptr);
    EXPECT_FALSE(skin->Initialized());
    EXPECT_EQ(skin->UpdateSkinStateCalls, 0);
    // Sent directly, so it is handled before SendMessageW returns; exactly one UpdateSkinState
    // call must follow.
    SendMessageW(window, WM_PAINT, 0, 0);
    EXPECT_TRUE(skin->Initialized());
    EXPECT_EQ(skin->UpdateSkinStateCalls, 1);
    Release(window);
}

TEST_F(FrameWindow, ClientRectangleUnderTheSkinnedFrame) {
    struct Case {
        const char* name;
        int border;
        bool bordersVisible;
        bool titleVisible;
    };
    const Case cases[] = {
        {"borders of 2 px keep 4", 2, true, true},
        {"borders of 7 px", 7, true, true},
        {"borders hidden reach the edges", 2, false, true},
        {"title hidden starts at the top", 7, true, false},
    };
    for (const Case& c : cases) {
        FrameSkin skin;
        // One width for left, right and bottom; the top is checked against the title instead.
        skin.Sizes.LeftBorderWidth = skin.Sizes.RightBorderWidth = skin.Sizes.BottomBorderHeight = c.border;
        LoadFrameSkin(skin);
        HWND window = CreateRawWindow(60, 60, 300, 200, false);
        TestSkinWindow* sw = Fixture.Skin(window, {});
        ASSERT_NE(sw, nullptr) << c.name;
        const int plainTop = sw->PlainTopFrame();
        ASSERT_GT(plainTop, 0) << c.name;
        if (!c.bordersVisible) sw->SetBordersVisible(false);
        if (!c.titleVisible) sw->SetTitleVisible(false);
        RECT w{};
        GetWindowRect(window, &w);
        RECT client = ClientOnScreen(window);
        // Borders narrower than 4 still leave 4 pixels: 2 gives 4, 7 gives 7; hidden borders give
        // 0.
        const int side = c.bordersVisible ? std::max(c.border, 4) : 0;
        EXPECT_EQ(client.left, w.left + side) << c.name;
        EXPECT_EQ(client.right, w.right - side) << c.name;
        EXPECT_EQ(client.bottom, w.bottom - side) << c.name;
        // With plainTop 31 the client starts 31 down and TitleOffset is 11; with plainTop 15 it
        // starts 20 down and the offset is 0.
        const int top = c.titleVisible ? std::max(20, plainTop) : 0;
        EXPECT_EQ(client.top, w.top + top) << c.name;
        EXPECT_EQ(sw->TitleOffset(), std::max(0, plainTop - 20)) << c.name;
        Release(window);
    }
}

// A dialog the hook skinned keeps the system's non-client size until it is initialised.
TEST_F(FrameWindow, DialogKeepsTheSystemSizeUntilInitialised) {
    LoadFrameSkin({});
    HWND window = CreateRawWindow(60, 60, 300, 200, false);
    const RECT plain = ClientOnScreen(window);
    WindowConfig config;
    config.AtOnce = false;
    // Set through SetNextConfig because AddWindow is called here with true, not through Skin.
    SetNextConfig(config);
    Fixture.Engine().AddWindow(window, true);
    auto* skin = dynamic_cast<TestSkinWindow*>(Fixture.Engine().FindWindow(window));
    ASSERT_NE(skin, nullptr);
    EXPECT_TRUE(skin->SkinnedAsDialog());
    ASSERT_FALSE(skin->Initialized());
    // Forces a new WM_NCCALCSIZE before initialisation; the client must keep the plain top and
    // bottom.
    SetWindowPos(window, nullptr, 0, 0, 0, 0, SWP_NOSIZE | SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
    RECT now = ClientOnScreen(window);
    EXPECT_EQ(now.top, plain.top);
    EXPECT_EQ(now.bottom, plain.bottom);
    SendMessageW(window, WM_PAINT, 0, 0);
    ASSERT_TRUE(skin->Initialized());
    RECT w{};
    GetWindowRect(window, &w);
    // Once the paint has initialised it, the skinned frame applies and the client bottom moves up
    // by the bottom border.
    EXPECT_EQ(ClientOnScreen(window).bottom, w.bottom - 6);
    Release(window);
}

TEST_F(FrameWindow, SkinningSwitchedOffGivesTheSystemFrameBack) {
    LoadFrameSkin({});
    HWND window = CreateRawWindow(60, 60, 300, 200, false);
    const RECT plain = ClientOnScreen(window);
    TestSkinWindow* skin = Fixture.Skin(window, {});
    ASSERT_NE(skin, nullptr);
    RECT w{};
    GetWindowRect(window, &w);
    EXPECT_EQ(ClientOnScreen(window).bottom, w.bottom - 6);  // the skin's 6-pixel bottom border
    Fixture.Engine().SetActive(false);
    EXPECT_FALSE(skin->Skinned());
    // Asked to paint while switched off, it paints nothing: the title buffer keeps its last picture.
    TBitmap before;
    before.Assign(*skin->TitleBuffer());
    SetWindowTextW(window, L"Changed caption");
    skin->PaintFrame();
    ASSERT_EQ(skin->TitleBuffer()->Width(), before.Width());
    // Every seventh column of row 8 is compared.
    for (int x = 0; x < before.Width(); x += 7)
        EXPECT_EQ(skin->TitleBuffer()->Pixel(x, 8), before.Pixel(x, 8)) << x;
    RECT now = ClientOnScreen(window);
    EXPECT_EQ(now.left, plain.left);
    EXPECT_EQ(now.top, plain.top);
    EXPECT_EQ(now.right, plain.right);
    EXPECT_EQ(now.bottom, plain.bottom);
    // Switching back on restores the skinned bottom border without adding the window again.
    Fixture.Engine().SetActive(true);
    EXPECT_TRUE(skin->Skinned());
    EXPECT_EQ(ClientOnScreen(window).bottom, w.bottom - 6);
    Release(window);
}

TEST_F(FrameWindow, MessageZeroNeverReachesTheOwnProcedure) {
    LoadFrameSkin({});
    HWND window = CreateRawWindow(60, 60, 300, 200, false);
    ASSERT_NE(Fixture.Skin(window, {}), nullptr);
    // Cleared after skinning, so only the two messages below are counted.
    LogOf(window) = {};
    SendMessageW(window, 0, 0, 0);
    // A user message reaches OwnProc once, so only message 0 is dropped.
    SendMessageW(window, WM_USER + 5, 0, 0);
    EXPECT_EQ(LogOf(window).Count(0), 0);
    EXPECT_EQ(LogOf(window).Count(WM_USER + 5), 1);
    Release(window);
}

// The skinned caption has its own system menu: the system's context menu for the caption never
// opens after it, while the client area's context menu reaches the window as before.
TEST_F(FrameWindow, CaptionContextMenuIsTheSkinsOwn) {
    LoadFrameSkin({});
    HWND window = CreateRawWindow(60, 60, 300, 200, false);
    ASSERT_NE(Fixture.Skin(window, {}), nullptr);
    RECT w{};
    GetWindowRect(window, &w);
    const RECT client = ClientOnScreen(window);
    LogOf(window) = {};
    // A point 8 pixels below the window top and 150 across lies in the caption; the skin keeps
    // this one.
    SendMessageW(window, WM_CONTEXTMENU, reinterpret_cast<WPARAM>(window), MAKELPARAM(w.left + 150, w.top + 8));
    EXPECT_EQ(LogOf(window).Count(WM_CONTEXTMENU), 0);
    SendMessageW(window, WM_CONTEXTMENU, reinterpret_cast<WPARAM>(window),
                 MAKELPARAM(client.left + 20, client.top + 20));
    // An lParam of -1 is the keyboard form of WM_CONTEXTMENU, with no point; it is passed on too,
    // making 2.
    SendMessageW(window, WM_CONTEXTMENU, reinterpret_cast<WPARAM>(window), static_cast<LPARAM>(-1));
    EXPECT_EQ(LogOf(window).Count(WM_CONTEXTMENU), 2);
    Release(window);
}

TEST_F(FrameWindow, NcPaintIsConsumedWhileSkinnedAndPassedOnWhenInactive) {
    LoadFrameSkin({});
    HWND window = CreateRawWindow(60, 60, 300, 200, false);
    ASSERT_NE(Fixture.Skin(window, {}), nullptr);
    LogOf(window) = {};
    SendMessageW(window, WM_NCPAINT, 1, 0);
    EXPECT_EQ(LogOf(window).Count(WM_NCPAINT), 0);
    Fixture.Engine().SetActive(false);
    SendMessageW(window, WM_NCPAINT, 1, 0);
    EXPECT_EQ(LogOf(window).Count(WM_NCPAINT), 1);
    // Inactive, the window also answers that it is not skinned.
    EXPECT_EQ(SendMessageW(window, SKM_QUERYSKINNED, 0, 0), 0);
    Fixture.Engine().SetActive(true);
    Release(window);
}

// A form whose Tag is the engine's DisabledTag keeps its system frame: every message reaches it.
TEST_F(FrameWindow, DisabledTagFormGetsEveryMessage) {
    LoadFrameSkin({});
    TOwned<TForm> form = enginetest::MakeForm();
    form->SetTag(Fixture.Engine().DisabledTag());
    HWND window = form->Handle();
    std::vector<UINT> seen;
    // Wrapped before Skin, so seen records what gets past the skin window's subclass.
    TWndMethod previous = form->WindowProc;
    form->WindowProc = [&seen, previous](TMessage& m) {
        seen.push_back(m.Msg);
        previous(m);
    };
    TestSkinWindow* skin = Fixture.Skin(window, {});
    ASSERT_NE(skin, nullptr);
    EXPECT_FALSE(skin->Skinnable());
    EXPECT_FALSE(skin->Skinned());
    // Cleared after Skin so messages from registration are not counted.
    seen.clear();
    for (UINT msg : {UINT(WM_NCPAINT), UINT(WM_NCACTIVATE), UINT(WM_CTLCOLORDLG), SKM_QUERYSKINNED})
        SendMessageW(window, msg, 1, 0);
    const std::vector<UINT> expected = {WM_NCPAINT, WM_NCACTIVATE, WM_CTLCOLORDLG, SKM_QUERYSKINNED};
    EXPECT_EQ(seen, expected);
    // Message 0 is dropped even here.
    SendMessageW(window, 0, 0, 0);
    EXPECT_EQ(seen.size(), expected.size());
    // Nothing of the skin is painted or shaped on it, whoever asks.
    skin->RefreshSkin();
    skin->PaintFrame();
    skin->UpdateRegion();
    EXPECT_TRUE(skin->TitleBuffer()->Empty());
    EXPECT_FALSE(skin->CloseDrawn());
    HRGN region = CreateRectRgn(0, 0, 0, 0);
    // GetWindowRgn returns ERROR when the window has no region.
    EXPECT_EQ(GetWindowRgn(window, region), ERROR);
    DeleteObject(region);
    Fixture.Engine().RemoveWindow(window);
    // Put back before seen is destroyed: seen is declared after form, so it goes first, and the
    // wrapper holds a reference to it.
    form->WindowProc = previous;
}

// A skin without any frame picture: nothing to draw, nothing to crash on, the least frame kept.
TEST_F(FrameWindow, SkinWithoutFramePicturesKeepsTheLeastFrame) {
    // Only a form colour and the two region flags: no bitmaps at all.
    FSkin = std::make_unique<BuiltSkin>(std::vector<testsupport::ContainerEntry>{
        testsupport::IntegerEntry("SKIN2_FORMCOLOR", 0x808080),
        testsupport::FlagEntry("SKIN2_TITLEBARNEEDREGION", 1),
        testsupport::FlagEntry("SKIN2_BOTTOMBORDERNEEDREGION", 1)});
    Fixture.LoadSkin(FSkin->Path());
    ASSERT_TRUE(Fixture.Engine().SkinningActive());
    HWND window = CreateRawWindow(60, 60, 300, 200, false);
    WindowConfig config;
    // Every caption part is asked for, so painting and hit-testing run over all parts with nothing
    // to draw.
    config.SystemIcon = config.Maximize = config.Minimize = config.Help = true;
    TestSkinWindow* skin = Fixture.Skin(window, config);
    ASSERT_NE(skin, nullptr);
    skin->PaintFrame();
    skin->UpdateRegion();
    SendMessageW(window, WM_NCPAINT, 1, 0);
    // A point inside the window's top rows, which lie at screen y 60; with no title it must still
    // be answered.
    SendMessageW(window, WM_NCHITTEST, 0, MAKELPARAM(100, 62));
    EXPECT_EQ(skin->TitleBarHeight(), 0);
    RECT w{};
    GetWindowRect(window, &w);
    RECT client = ClientOnScreen(window);
    // With no frame pictures each border falls to the least width of 4 pixels.
    EXPECT_EQ(client.left, w.left + 4);
    EXPECT_EQ(client.right, w.right - 4);
    EXPECT_EQ(client.bottom, w.bottom - 4);
    EXPECT_EQ(client.top, w.top);  // no title: the client starts at the window's top
    Release(window);
}

TEST_F(FrameWindow, CtlColorDlgAnswersTheFormBrush) {
    LoadFrameSkin({});
    HWND window = CreateRawWindow(60, 60, 300, 200, false);
    ASSERT_NE(Fixture.Skin(window, {}), nullptr);
    EXPECT_EQ(SendMessageW(window, WM_CTLCOLORDLG, 0, 0), reinterpret_cast<LRESULT>(Fixture.Engine().FormBrush()));
    Release(window);
}

// The hit-test answers of the skinned window against its own procedure's, along the top edge.
int CorrectedTopHits(HWND window, WNDPROC own) {
    RECT r{};
    GetWindowRect(window, &r);
    int changed = 0;
    // The top ten rows, every third column across the whole window width.
    for (int y = r.top; y < r.top + 10; ++y)
        for (int x = r.left; x < r.right; x += 3) {
            LPARAM lp = MAKELPARAM(x, y);
            LRESULT skinned = SendMessageW(window, WM_NCHITTEST, 0, lp);
            // OwnProc is called directly, bypassing the thunk, to get the unskinned answer for the
            // same point.
            LRESULT plain = CallWindowProcW(own, window, WM_NCHITTEST, 0, lp);
            if (skinned != plain) {
                // Any difference must be a top sizing answer that the skin turned into a caption
                // hit.
                EXPECT_TRUE(plain == HTTOP || plain == HTTOPRIGHT) << plain;
                EXPECT_EQ(skinned, HTCAPTION);
                ++changed;
            }
        }
    return changed;
}

TEST_F(FrameWindow, HitTestCorrectionOnlyForButtonsAgainstTheTopEdge) {
    struct Case {
        int buttonsTop;
        bool changes;
    };
    // With the buttons 1 pixel from the top some answers must change; at 4 and 8 none may.
    for (Case c : {Case{1, true}, Case{4, false}, Case{8, false}}) {
        FrameSkin skin;
        skin.ButtonsTop = c.buttonsTop;
        LoadFrameSkin(skin);
        HWND window = CreateRawWindow(60, 60, 300, 200, false);
        const auto own = reinterpret_cast<WNDPROC>(GetWindowLongPtrW(window, GWLP_WNDPROC));
        WindowConfig config;
        config.PlainTop = 20;  // the title rows start at the window top
        TestSkinWindow* sw = Fixture.Skin(window, config);
        ASSERT_NE(sw, nullptr);
        // The button strip must start inside the 300-pixel window for the scan to reach it.
        ASSERT_LT(sw->ButtonStripLeft(), 300);
        const int changed = CorrectedTopHits(window, own);
        if (c.changes)
            EXPECT_GT(changed, 0) << "buttons top " << c.buttonsTop;
        else
            EXPECT_EQ(changed, 0) << "buttons top " << c.buttonsTop;
        Release(window);
    }
}

TEST_F(FrameWindow, GdiObjectsComeBackAfterPaintingAndWindowCycles) {
    FrameSkin skin;
    skin.TitleRegion = skin.BottomRegion = true;
    LoadFrameSkin(skin);
    WindowConfig config;
    config.SystemIcon = config.Maximize = config.Minimize = config.Help = true;
    // Makes, paints and shapes a fully equipped window five times, gives it a long caption and
    // releases it.
    auto cycle = [&] {
        HWND window = CreateRawWindow(60, 60, 300, 200, false);
        TestSkinWindow* sw = Fixture.Skin(window, config);
        ASSERT_NE(sw, nullptr);
        for (int i = 0; i < 5; ++i) {
            sw->PaintFrame();
            sw->UpdateRegion();
        }
        SetWindowTextW(window, L"A caption that is long enough to be shortened with an ellipsis at the end");
        Release(window);
    };
    cycle();  // first use creates what lives for the process (fonts of the system, stock objects)
    // Counted after the warm-up cycle, so only objects left behind per window show as a
    // difference.
    const long before = testsupport::GdiObjectCount();
    for (int i = 0; i < 20; ++i) cycle();
    HWND window = CreateRawWindow(60, 60, 300, 200, false);
    TestSkinWindow* sw = Fixture.Skin(window, config);
    ASSERT_NE(sw, nullptr);
    sw->PaintFrame();
    // Counted after the first paint, so what a live window keeps is outside the comparison of
    // repeated paints.
    const long painted = testsupport::GdiObjectCount();
    for (int i = 0; i < 300; ++i) sw->PaintFrame();
    EXPECT_EQ(testsupport::GdiObjectCount(), painted);
    Release(window);
    // With the last window released the count must be back where it was before the twenty cycles.
    EXPECT_EQ(testsupport::GdiObjectCount(), before);
}

}  // namespace
}  // namespace frametest
