// Status bars: panels become native parts with their texts, the simple mode shows one text, the
// size grip and the colour reach the native bar, owner-drawn panels are drawn by the program.
#include <string>

#include "platform/ui/StatusBar.h"
#include "tests/ui/comctrls/ComCtrlsTestSupport.h"

#include <commctrl.h>

namespace {

using comtest::MessageLog;

// Drives a TStatusBar on the test form and checks the native status bar with SB_* messages, while
// MessageLog records which messages the framework sends for each change. Panels map to native
// parts. Each right edge is the running sum of the widths, except the last, which reaches the end,
// and alignment shows as leading tabs in the part text. Simple mode, the size-grip style, the
// background colour and owner drawing are each checked at the native control, on captured pixels,
// or both. Settle lets painting happen before a capture.
class StatusBarTest : public comtest::ShownFormTest {
protected:
    // No bounds are given. The first test checks that the bar ends up along the bottom of the
    // form's client area at its own height.
    TStatusBar* MakeBar() {
        auto* bar = New<TStatusBar>(form());
        bar->SetParent(form());
        return bar;
    }
};

// SB_GETTEXTW copies the part's text, including any leading tabs, into a zeroed 128-character
// buffer.
std::wstring PartText(HWND bar, int index) {
    wchar_t text[128] = {};
    ::SendMessageW(bar, SB_GETTEXTW, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(text));
    return text;
}

TEST_F(StatusBarTest, SitsAtTheBottomOfItsParent) {
    TStatusBar* bar = MakeBar();
    const TRect client = form()->ClientRect();
    // Expected: full client width, with its top one bar height above the client bottom.
    EXPECT_EQ(bar->BoundsRect(), (TRect{0, client.Bottom - bar->Height(), client.Right, client.Bottom}));
    RECT window{};
    ::GetWindowRect(bar->Handle(), &window);
    EXPECT_EQ(window.bottom - window.top, bar->Height()) << "the native bar keeps the framework's size";
}

TEST_F(StatusBarTest, PanelsBecomePartsWithTheirTexts) {
    TStatusBar* bar = MakeBar();
    const struct {
        const char* Text;
        int Width;
        TAlignment Alignment;
        const wchar_t* Native;
    } panels[] = {
        {"Left", 100, taLeftJustify, L"Left"},
        {"Centre", 120, taCenter, L"\tCentre"},
        {"Right", 80, taRightJustify, L"\t\tRight"},
    };
    for (const auto& p : panels) {
        TStatusPanel* panel = bar->Panels()->Add();
        panel->SetText(p.Text);
        panel->SetWidth(p.Width);
        panel->SetAlignment(p.Alignment);
    }
    const HWND h = bar->Handle();
    int edges[4] = {};
    // SB_GETPARTS fills up to 4 right edges and returns the part count. Asking for 4 with only 3
    // panels shows that no extra part exists.
    ASSERT_EQ(::SendMessageW(h, SB_GETPARTS, 4, reinterpret_cast<LPARAM>(edges)), 3);
    EXPECT_EQ(edges[0], 100);
    // 100 + 120 = 220.
    EXPECT_EQ(edges[1], 220);
    EXPECT_EQ(edges[2], -1) << "the last panel reaches the end";
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(PartText(h, i), panels[i].Native);
    }
    // A few pixels of leeway for the bar's borders between parts.
    EXPECT_NEAR(bar->PanelRect(1).Left, 100, 3) << "the second part starts at the first edge";

    MessageLog log(*bar);
    bar->Panels()->Items(0)->SetText("Changed");
    // The log has only just started, so this count covers just the text change.
    EXPECT_EQ(log.CountOf(SB_SETPARTS), 0) << "a text change rewrites only the text";
    EXPECT_EQ(PartText(h, 0), L"Changed");
    // Narrowing panel 0 to 60 must resend the parts: the edges become 60 and 60 + 120 = 180.
    bar->Panels()->Items(0)->SetWidth(60);
    EXPECT_TRUE(log.Saw(SB_SETPARTS));
    ::SendMessageW(h, SB_GETPARTS, 4, reinterpret_cast<LPARAM>(edges));
    EXPECT_EQ(edges[1], 180);
}

TEST_F(StatusBarTest, SimplePanelShowsTheSimpleText) {
    TStatusBar* bar = MakeBar();
    bar->Panels()->Add()->SetText("Panel");
    bar->SetSimpleText("Simple");
    bar->SetSimplePanel(true);
    const HWND h = bar->Handle();
    // SB_ISSIMPLE returns nonzero while the bar shows one simple part.
    EXPECT_TRUE(::SendMessageW(h, SB_ISSIMPLE, 0, 0));
    // In simple mode the one part reads as part 0.
    EXPECT_EQ(PartText(h, 0), L"Simple");
    bar->SetSimplePanel(false);
    EXPECT_FALSE(::SendMessageW(h, SB_ISSIMPLE, 0, 0));
    // Leaving simple mode brings back the panel text, which was kept while the simple text showed.
    EXPECT_EQ(PartText(h, 0), L"Panel");
}

TEST_F(StatusBarTest, SizeGripAndColorReachTheNativeBar) {
    TStatusBar* bar = MakeBar();
    // The size grip is on by default, and turning it off must clear the style bit on the window.
    EXPECT_TRUE(::GetWindowLongPtrW(bar->Handle(), GWL_STYLE) & SBARS_SIZEGRIP);
    bar->SetSizeGrip(false);
    EXPECT_FALSE(::GetWindowLongPtrW(bar->Handle(), GWL_STYLE) & SBARS_SIZEGRIP);

    // Wine's status bar paints its parts in the face colour whatever SB_SETBKCOLOR says, so the
    // colour is checked where the framework's part ends: at the native control.
    MessageLog log(*bar);
    bar->SetColor(clAqua);
    // Exactly one SB_SETBKCOLOR per colour change. Its lParam is the COLORREF, and clAqua is
    // RGB(0, 255, 255).
    EXPECT_EQ(log.CountOf(SB_SETBKCOLOR), 1);
    EXPECT_EQ(static_cast<COLORREF>(log.Last(SB_SETBKCOLOR).LParam), RGB(0, 255, 255));
    bar->SetColor(clBtnFace);
    // A system colour such as clBtnFace is sent as its resolved RGB value, not as the framework's
    // colour code.
    EXPECT_EQ(static_cast<COLORREF>(log.Last(SB_SETBKCOLOR).LParam), static_cast<COLORREF>(ColorToRGB(clBtnFace)));
}

TEST_F(StatusBarTest, OwnerDrawnPanelsAreDrawnByTheProgram) {
    TStatusBar* bar = MakeBar();
    bar->Panels()->Add()->SetWidth(100);
    TStatusPanel* drawn = bar->Panels()->Add();
    // Only the second panel is owner drawn, so OnDrawPanel should be called for it alone.
    drawn->SetStyle(psOwnerDraw);
    drawn->SetWidth(120);
    TRect drawnRect;
    TStatusPanel* drawnPanel = nullptr;
    // The handler records which panel and rectangle it was given and fills that rectangle red, so
    // the capture can show the drawing reached the screen.
    bar->OnDrawPanel = [&](TCustomStatusBar* sender, TStatusPanel* panel, const TRect& rect) {
        drawnPanel = panel;
        drawnRect = rect;
        sender->Canvas()->Brush().SetColor(clRed);
        sender->Canvas()->FillRect(rect);
    };
    // Painting happens during Settle, and that is when OnDrawPanel runs.
    Settle();
    ASSERT_EQ(drawnPanel, drawn);
    const TRect part = bar->PanelRect(1);
    // The rectangle given to the handler must lie inside part 1's rectangle.
    EXPECT_TRUE(comtest::InsideRect(drawnRect, part));
    std::unique_ptr<TBitmap> shown = comtest::CaptureWindow(bar->Handle());
    RECT window{};
    ::GetWindowRect(bar->Handle(), &window);
    POINT origin{0, 0};
    ::ClientToScreen(bar->Handle(), &origin);
    // The capture covers the whole window, while drawnRect is in client coordinates. The client
    // origin's offset from the window's top-left corner is added, so with a 2-pixel frame a client
    // x of 50 becomes pixel 52.
    const int x = origin.x - window.left + (drawnRect.Left + drawnRect.Right) / 2;
    const int y = origin.y - window.top + (drawnRect.Top + drawnRect.Bottom) / 2;
    EXPECT_EQ(shown->Pixel(x, y), clRed);
}

}  // namespace
