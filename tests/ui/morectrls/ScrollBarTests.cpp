// Scroll bars: every position change goes to the native bar with SetScrollInfo on the control's
// own window (SBM_SETSCROLLINFO through WindowProc), whether it comes from the program, an arrow
// click with its auto-repeat or a thumb drag.
#include <atomic>
#include <thread>

#include "platform/ui/ScrollBar.h"
#include "tests/ui/morectrls/MoreCtrlsTestSupport.h"

namespace {

using namespace moretest;

class ScrollBarTest : public ShownFormTest {
protected:
    // The long side is 240 pixels in either direction.
    TScrollBar* MakeBar(TScrollBarKind kind) {
        auto* bar = New<TScrollBar>(form());
        bar->SetParent(form());
        bar->SetKind(kind);
        if (kind == sbHorizontal)
            bar->SetBounds(20, 20, 240, 18);
        else
            bar->SetBounds(20, 20, 18, 240);
        bar->HandleNeeded();
        Settle();
        return bar;
    }
    static SCROLLINFO NativeInfo(TScrollBar& bar) {
        SCROLLINFO info{};
        info.cbSize = sizeof info;
        info.fMask = SIF_ALL;
        ::GetScrollInfo(bar.Handle(), SB_CTL, &info);
        return info;
    }
    static SCROLLBARINFO BarInfo(TScrollBar& bar) {
        SCROLLBARINFO info{};
        info.cbSize = sizeof info;
        ::GetScrollBarInfo(bar.Handle(), OBJID_CLIENT, &info);
        return info;
    }
};

// Positions the native bar was given through SBM_SETSCROLLINFO, as seen in WindowProc.
struct SetScrollInfoLog {
    explicit SetScrollInfoLog(MessageSpy& spy) {
        // Replaces the spy's OnMessage. The SCROLLINFO behind LParam is read during the callback,
        // while the message is still being handled.
        spy.OnMessage = [this](const TMessage& m) {
            if (m.Msg == SBM_SETSCROLLINFO) Positions.push_back(reinterpret_cast<const SCROLLINFO*>(m.LParam)->nPos);
        };
    }
    std::vector<int> Positions;
};

TEST_F(ScrollBarTest, PropertyChangesPassWindowProcAsSetScrollInfo) {
    TScrollBar* bar = MakeBar(sbHorizontal);
    MessageSpy spy(*bar);
    SetScrollInfoLog log(spy);
    const struct {
        const char* What;
        std::function<void()> Change;
        int Min, Max, Page, Position;
    } cases[] = {
        {"Position", [&] { bar->SetPosition(30); }, 0, 100, 0, 30},
        {"Max", [&] { bar->SetMax(200); }, 0, 200, 0, 30},
        {"Min above the position", [&] { bar->SetMin(50); }, 50, 200, 0, 50},
        {"PageSize", [&] { bar->SetPageSize(51); }, 50, 200, 51, 50},
        {"SetParams", [&] { bar->SetParams(120, 10, 150); }, 10, 150, 51, 100},  // 150 - 51 + 1 at most
    };
    for (const auto& c : cases) {
        // Cleared so that back() is the last position written by this change.
        log.Positions.clear();
        c.Change();
        ASSERT_FALSE(log.Positions.empty()) << c.What;
        EXPECT_EQ(log.Positions.back(), c.Position) << c.What;
        EXPECT_EQ(bar->Position(), c.Position) << c.What;
        const SCROLLINFO info = NativeInfo(*bar);
        EXPECT_EQ(info.nMin, c.Min) << c.What;
        EXPECT_EQ(info.nMax, c.Max) << c.What;
        EXPECT_EQ(static_cast<int>(info.nPage), c.Page) << c.What;
        EXPECT_EQ(info.nPos, c.Position) << c.What;
    }
}

TEST_F(ScrollBarTest, OnChangeRunsOnlyWhenThePositionMoves) {
    TScrollBar* bar = MakeBar(sbHorizontal);
    int changes = 0;
    bar->OnChange = [&](TObject*) { ++changes; };
    bar->SetPosition(10);
    // The same position again does not fire OnChange, and SetMax(50) does not move 10.
    bar->SetPosition(10);
    bar->SetMax(50);
    EXPECT_EQ(changes, 1);
    bar->SetMax(5);  // the position follows the range
    EXPECT_EQ(bar->Position(), 5);
    EXPECT_EQ(changes, 2);
    // Min 10 above Max 5 is refused with an exception.
    EXPECT_THROW(bar->SetParams(0, 10, 5), EInvalidOperation);
}

TEST_F(ScrollBarTest, NativeGeometryFollowsThePosition) {
    for (TScrollBarKind kind : {sbHorizontal, sbVertical}) {
        TScrollBar* bar = MakeBar(kind);
        RECT window{};
        ::GetWindowRect(bar->Handle(), &window);
        const SCROLLBARINFO atStart = BarInfo(*bar);
        // At the start, the bar's rectangle covers the whole window.
        EXPECT_EQ(atStart.rcScrollBar.left, window.left) << kind;
        EXPECT_EQ(atStart.rcScrollBar.top, window.top) << kind;
        EXPECT_EQ(atStart.rcScrollBar.right, window.right) << kind;
        EXPECT_EQ(atStart.rcScrollBar.bottom, window.bottom) << kind;
        // 100 is the top of the starting range.
        bar->SetPosition(100);
        const SCROLLBARINFO atEnd = BarInfo(*bar);
        EXPECT_GT(atEnd.xyThumbTop, atStart.xyThumbTop) << kind;
        EXPECT_EQ(::GetWindowLongPtrW(bar->Handle(), GWL_STYLE) & SBS_VERT, kind == sbVertical ? SBS_VERT : 0);
        // Freed so the vertical bar made next is alone.
        Free(bar);
    }
}

TEST_F(ScrollBarTest, ArrowClickAndItsAutoRepeatMoveThroughSetScrollInfo) {
    TScrollBar* bar = MakeBar(sbHorizontal);
    // Each line step adds 2, so after n steps the position is 2n.
    bar->SetSmallChange(2);
    std::vector<TScrollCode> codes;
    // Atomic because the releaser thread reads it while OnScroll counts on this thread.
    std::atomic<int> lineSteps{0};
    bar->OnScroll = [&](TObject*, TScrollCode code, int&) {
        codes.push_back(code);
        if (code == scLineDown) ++lineSteps;
    };
    MessageSpy spy(*bar);
    SetScrollInfoLog log(spy);
    // Holding the right arrow: the native bar repeats the step until the button is released,
    // which happens once a few repeats have come (the native loop keeps this thread busy).
    const TPoint arrow = ScreenPoint(*bar, bar->ClientWidth() - 5, bar->ClientHeight() / 2);
    ::SetCursorPos(arrow.X, arrow.Y);
    ProcessFor(20);
    INPUT down{};
    down.type = INPUT_MOUSE;
    down.mi.dwFlags = MOUSEEVENTF_LEFTDOWN;
    ::SendInput(1, &down, sizeof down);
    std::thread releaser([&lineSteps] {
        // Waits for three steps, or 10 seconds at most, before releasing the button.
        for (int waited = 0; lineSteps < 3 && waited < 10000; waited += 10) ::Sleep(10);
        INPUT up{};
        up.type = INPUT_MOUSE;
        up.mi.dwFlags = MOUSEEVENTF_LEFTUP;
        ::SendInput(1, &up, sizeof up);
    });
    // The 12-second limit outlasts the releaser's 10-second cap, so scEndScroll still has a chance
    // to arrive.
    ProcessUntil([&] { return !codes.empty() && codes.back() == scEndScroll; }, 12000);
    releaser.join();

    const auto steps = std::count(codes.begin(), codes.end(), scLineDown);
    EXPECT_GE(steps, 3) << "the first step and its repeats";
    EXPECT_EQ(bar->Position(), 2 * steps);
    // Every step wrote its position to the native bar.
    std::vector<int> expected;
    for (int i = 1; i <= steps; ++i) expected.push_back(2 * i);
    std::vector<int> written;
    // Repeats of the same position are collapsed, so each step should appear once: 2, 4, 6 and so
    // on.
    for (int p : log.Positions)
        if (written.empty() || written.back() != p) written.push_back(p);
    EXPECT_EQ(written, expected);
}

TEST_F(ScrollBarTest, EveryThumbTrackStepPassesWindowProc) {
    TScrollBar* bar = MakeBar(sbHorizontal);
    std::vector<int> trackPositions;
    bar->OnScroll = [&](TObject*, TScrollCode code, int& pos) {
        if (code == scTrack) trackPositions.push_back(pos);
    };
    MessageSpy spy(*bar);
    SetScrollInfoLog log(spy);
    const SCROLLBARINFO info = BarInfo(*bar);
    RECT window{};
    ::GetWindowRect(bar->Handle(), &window);
    // The thumb offsets are taken from the window's left edge, which is where the bar starts.
    const int thumbCentre = window.left + (info.xyThumbTop + info.xyThumbBottom) / 2;
    const int y = window.top + bar->Height() / 2;
    // 120 pixels to the right in 6 moves, so scTrack should fire several times.
    DragFromTo(TPoint{thumbCentre, y}, TPoint{thumbCentre + 120, y}, 6);
    ProcessFor(50);

    ASSERT_GE(trackPositions.size(), 2u);
    EXPECT_GT(bar->Position(), 30);
    // Each position passed to OnScroll while tracking must also have been written to the native
    // bar.
    for (int p : trackPositions)
        EXPECT_NE(std::find(log.Positions.begin(), log.Positions.end(), p), log.Positions.end())
            << "track position " << p << " was not set with SetScrollInfo";
    // The last write is the final position, so the native bar and Position agree.
    EXPECT_EQ(log.Positions.back(), bar->Position());
}

TEST_F(ScrollBarTest, OnScrollMayChangeTheTarget) {
    TScrollBar* bar = MakeBar(sbVertical);
    bar->SetLargeChange(10);
    // Only page down is redirected. Without the handler a page down would add LargeChange (10).
    bar->OnScroll = [](TObject*, TScrollCode code, int& pos) {
        if (code == scPageDown) pos = 42;
    };
    // A click on the track below the thumb pages down.
    const TPoint track = ScreenPoint(*bar, bar->ClientWidth() / 2, bar->ClientHeight() - 40);
    ClickAt(track.X, track.Y);
    // Waits up to one second for the redirected position to arrive.
    ProcessUntil([&] { return bar->Position() == 42; }, 1000);
    EXPECT_EQ(bar->Position(), 42);
    EXPECT_EQ(::GetScrollPos(bar->Handle(), SB_CTL), 42);
}

}  // namespace
