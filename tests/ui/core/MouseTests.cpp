// The mouse: enter/leave from real pointer moves, routing to windowless children, clicks.
#include <gtest/gtest.h>

#include "tests/ui/core/CoreTestControls.h"
#include "tests/ui/support/UiTestSupport.h"

using namespace coretest;

namespace {

struct MouseScene : ::testing::Test {
    TEventLog Log;  // outlives the controls it watches
    TOwned<TTestHost> Host = MakeOwned<TTestHost>();
    TTestBox* Box = nullptr;
    TTestGraphic* Graphic = nullptr;

    // Box is windowed at 10, 10 and Graphic windowless at 200, 10, both 100 x 80 and side by side.
    // The pointer is parked at 2, 2, outside the host, before showing. Watching starts only after
    // the pump, so no enter or leave from the setup reaches the log.
    void SetUp() override {
        Host->SetName("Host");
        Box = New<TTestBox>(Host.get());
        Box->SetName("Box");
        Box->SetParent(Host.get());
        Box->SetBounds(10, 10, 100, 80);
        Graphic = New<TTestGraphic>(Host.get());
        Graphic->SetName("Graphic");
        Graphic->SetParent(Host.get());
        Graphic->SetBounds(200, 10, 100, 80);
        Graphic->SetColor(clRed);
        uitest::MoveMouseTo(2, 2);
        ::ShowWindow(Host->Handle(), SW_SHOW);
        ::SetForegroundWindow(Host->Handle());
        uitest::PumpMessages(100);
        for (TControl* c : std::initializer_list<TControl*>{Host.get(), Box, Graphic})
            Log.Watch(c, {CM_MOUSEENTER, CM_MOUSELEAVE});
    }

    // Screen point of a host client point.
    static POINT At(int x, int y) { return POINT{100 + x, 100 + y}; }
    void MoveTo(POINT p) { uitest::MoveMouseTo(p.x, p.y); }
    // Pumps messages for up to 3000 ms until the joined log equals the whole expected string. An
    // extra or missing event keeps the two unequal, and the wait then returns false.
    bool WaitFor(const std::string& joined) {
        return uitest::PumpUntil([&] { return Log.Joined() == joined; }, 3000);
    }
};

}  // namespace

TEST_F(MouseScene, EnterAndLeaveFollowThePointerToThatControlOnly) {
    // Host point 50, 40 is inside Box (10..110, 10..90), 250, 40 is inside Graphic (200..300), and
    // 150, 200 is outside both but still in the host.
    MoveTo(At(50, 40));
    EXPECT_TRUE(WaitFor("Box:MOUSEENTER")) << Log.Joined();
    MoveTo(At(250, 40));
    EXPECT_TRUE(WaitFor("Box:MOUSEENTER Box:MOUSELEAVE Graphic:MOUSEENTER")) << Log.Joined();
    MoveTo(At(150, 200));
    EXPECT_TRUE(WaitFor("Box:MOUSEENTER Box:MOUSELEAVE Graphic:MOUSEENTER Graphic:MOUSELEAVE Host:MOUSEENTER"))
        << Log.Joined();
    // Leaving the application's windows is noticed through the leave tracking.
    MoveTo(POINT{2, 2});
    EXPECT_TRUE(WaitFor("Box:MOUSEENTER Box:MOUSELEAVE Graphic:MOUSEENTER Graphic:MOUSELEAVE Host:MOUSEENTER "
                        "Host:MOUSELEAVE"))
        << Log.Joined();
    // Once the pointer has left every window, no control is tracked as under the mouse.
    EXPECT_EQ(MouseControl(), nullptr);
}

TEST_F(MouseScene, HidingTheControlUnderTheMouseIsALeave) {
    MoveTo(At(50, 40));
    ASSERT_TRUE(WaitFor("Box:MOUSEENTER")) << Log.Joined();
    // Hiding sends the leave at once, so the log is compared without waiting.
    Box->Hide();
    EXPECT_EQ(Log.Joined(), "Box:MOUSEENTER Box:MOUSELEAVE");
    MoveTo(At(250, 40));
    ASSERT_TRUE(WaitFor("Box:MOUSEENTER Box:MOUSELEAVE Graphic:MOUSEENTER")) << Log.Joined();
    Graphic->Hide();
    EXPECT_EQ(Log.Joined(), "Box:MOUSEENTER Box:MOUSELEAVE Graphic:MOUSEENTER Graphic:MOUSELEAVE");
}

TEST_F(MouseScene, ScreenAndClientCoordinatesOfWindowedAndWindowlessControls) {
    // Graphic's client point 1, 2 is host point 201, 12, shifted by its left and top, while Box
    // converts through its own window at 11, 12. Both then add the host's screen origin of 100,
    // 100.
    EXPECT_EQ(Graphic->ClientToScreen(Point(1, 2)), Point(100 + 201, 100 + 12));
    EXPECT_EQ(Box->ClientToScreen(Point(1, 2)), Point(100 + 11, 100 + 12));
    EXPECT_EQ(Box->ScreenToClient(Point(100 + 11, 100 + 12)), Point(1, 2));
    // A point over the windowless Graphic resolves to it, not to the host window beneath.
    EXPECT_EQ(FindDragTarget(Point(100 + 250, 100 + 40), false), Graphic);
    EXPECT_EQ(FindDragTarget(Point(100 + 50, 100 + 40), false), Box);
}

TEST_F(MouseScene, ParentRoutesMouseMessagesToTheWindowlessChild) {
    // Mouse messages are sent to the host window; the host finds the windowless child under the
    // point and hands them on in the child's coordinates.
    TMessageRecorder recorder(Graphic);
    int clicks = 0;
    Graphic->OnClick = [&](TObject*) { ++clicks; };
    HWND host = Host->Handle();
    ::SendMessageW(host, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(215, 30));
    ASSERT_TRUE(recorder.Saw(WM_LBUTTONDOWN));
    // Host point 215, 30 minus Graphic's 200, 10 gives 15, 20.
    EXPECT_EQ(recorder.Messages.back().LParam, MAKELPARAM(15, 20));
    // The press captured the mouse for the child: moves outside it still go to it.
    EXPECT_EQ(CaptureControl(), Graphic);
    ::SendMessageW(host, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(205, 15));
    // While the mouse is captured, 205, 15 becomes 5, 5.
    EXPECT_EQ(recorder.Messages.back().Msg, static_cast<UINT>(WM_MOUSEMOVE));
    EXPECT_EQ(recorder.Messages.back().LParam, MAKELPARAM(5, 5));
    ::SendMessageW(host, WM_LBUTTONUP, 0, MAKELPARAM(250, 50));
    // The release at 250, 50 is inside Graphic, so the press and release make one click and the
    // capture ends.
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(CaptureControl(), nullptr);
    // Released outside: no click.
    ::SendMessageW(host, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(215, 30));
    ::SendMessageW(host, WM_LBUTTONUP, 0, MAKELPARAM(50, 150));
    // 50, 150 lies outside Graphic, so the second press and release add no click.
    EXPECT_EQ(clicks, 1);
    // Elsewhere the host handles its own mouse.
    recorder.Clear();
    ::SendMessageW(host, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(150, 200));
    ::SendMessageW(host, WM_LBUTTONUP, 0, MAKELPARAM(150, 200));
    // 150, 200 is outside Graphic, so the press stays with the host.
    EXPECT_FALSE(recorder.Saw(WM_LBUTTONDOWN));
}

TEST_F(MouseScene, WindowlessChildrenArePaintedIntoTheParentAtTheirPlace) {
    Graphic->Repaint();
    uitest::PumpMessages(50);
    // 205, 15 is near Graphic's top-left; 299, 89 is its last pixel (200 + 100 - 1, 10 + 80 - 1);
    // 301, 45 lies just right of it.
    EXPECT_EQ(uitest::ScreenPixel(At(205, 15).x, At(205, 15).y), static_cast<COLORREF>(ColorToRGB(clRed)));
    EXPECT_EQ(uitest::ScreenPixel(At(299, 89).x, At(299, 89).y), static_cast<COLORREF>(ColorToRGB(clRed)));
    EXPECT_NE(uitest::ScreenPixel(At(301, 45).x, At(301, 45).y), static_cast<COLORREF>(ColorToRGB(clRed)));
    // A canvas used outside WM_PAINT draws at the control's place too.
    Graphic->Canvas()->Brush().SetColor(clLime);
    // FillRect 0, 0, 10, 10 covers client pixels 0..9, so host 205, 15 (client 5, 5) turns lime,
    // while 215, 25 (client 15, 15) stays red.
    Graphic->Canvas()->FillRect(TRect{0, 0, 10, 10});
    // Releases the canvas device contexts before the pixels are read.
    TControlCanvas::FreeDeviceContexts();
    uitest::PumpMessages(50);  // Wine shows window-surface drawing when the queue is next looked at
    EXPECT_EQ(uitest::ScreenPixel(At(205, 15).x, At(205, 15).y), static_cast<COLORREF>(ColorToRGB(clLime)));
    EXPECT_EQ(uitest::ScreenPixel(At(215, 25).x, At(215, 25).y), static_cast<COLORREF>(ColorToRGB(clRed)));
}
