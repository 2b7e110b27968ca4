// Track bars: values reach the native control whenever they are set, the styles follow the
// properties, and moves made by the user come back as OnChange.
#include <vector>

#include "platform/ui/TrackBar.h"
#include "tests/ui/comctrls/ComCtrlsTestSupport.h"

#include <commctrl.h>

namespace {

using comtest::MessageLog;

// Each test builds its track bars on the fixture's shown form and reads the results back from the
// native window.
class TrackBarTest : public comtest::ShownFormTest {};

// Sends msg with an lParam of 0 and returns the native reply, so the expectations check what the
// window holds rather than what the wrapper remembers.
LRESULT Ask(TTrackBar* bar, UINT msg, WPARAM w = 0) { return ::SendMessageW(bar->Handle(), msg, w, 0); }

// Every property is set while the bar has no parent and so no window; only SetParent makes the
// window, and the expectations below show the stored values were replayed into it.
TEST_F(TrackBarTest, ValuesSetBeforeTheWindowReachIt) {
    auto* bar = New<TTrackBar>(form());
    bar->SetRange(-10, 30);
    bar->SetPosition(12);
    bar->SetFrequency(10);
    bar->SetLineSize(3);
    bar->SetPageSize(7);
    bar->SetSelStart(0);
    bar->SetSelEnd(20);
    bar->SetBounds(10, 10, 220, 45);
    bar->SetParent(form());
    EXPECT_EQ(Ask(bar, TBM_GETRANGEMIN), -10);
    EXPECT_EQ(Ask(bar, TBM_GETRANGEMAX), 30);
    EXPECT_EQ(Ask(bar, TBM_GETPOS), 12);
    EXPECT_EQ(Ask(bar, TBM_GETLINESIZE), 3);
    EXPECT_EQ(Ask(bar, TBM_GETPAGESIZE), 7);
    EXPECT_EQ(Ask(bar, TBM_GETSELSTART), 0);
    EXPECT_EQ(Ask(bar, TBM_GETSELEND), 20);
    EXPECT_EQ(Ask(bar, TBM_GETNUMTICS), 5) << "ticks at 0, 10, 20 and both ends";
}

TEST_F(TrackBarTest, StylesFollowTheProperties) {
    const struct {
        TTrackBarOrientation Orientation;
        TTickMark Marks;
        TTickStyle Ticks;
        DWORD Expected;
    } cases[] = {
        {trHorizontal, tmBottomRight, tsAuto, TBS_HORZ | TBS_BOTTOM | TBS_AUTOTICKS},
        {trHorizontal, tmTopLeft, tsAuto, TBS_HORZ | TBS_TOP | TBS_AUTOTICKS},
        {trHorizontal, tmBoth, tsNone, TBS_HORZ | TBS_BOTH | TBS_NOTICKS},
        {trVertical, tmBottomRight, tsManual, TBS_VERT | TBS_RIGHT},
        {trVertical, tmTopLeft, tsAuto, TBS_VERT | TBS_LEFT | TBS_AUTOTICKS},
    };
    // TBS_HORZ, TBS_BOTTOM and TBS_RIGHT are zero in commctrl.h, so those cases are told apart
    // only by TBS_VERT and TBS_TOP being clear; the tsManual row expects both TBS_AUTOTICKS and
    // TBS_NOTICKS cleared.
    constexpr DWORD Mask = TBS_VERT | TBS_TOP | TBS_BOTH | TBS_NOTICKS | TBS_AUTOTICKS;
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.Orientation << "/" << c.Marks << "/" << c.Ticks);
        auto* bar = Add<TTrackBar>(10, 10, 200, 45);
        bar->SetOrientation(c.Orientation);
        bar->SetTickMarks(c.Marks);
        bar->SetTickStyle(c.Ticks);
        const DWORD style = static_cast<DWORD>(::GetWindowLongPtrW(bar->Handle(), GWL_STYLE));
        EXPECT_EQ(style & Mask, c.Expected & Mask);
        // The selection range style is expected in every combination, whatever the other
        // properties are.
        EXPECT_TRUE(style & TBS_ENABLESELRANGE);
        // Each case frees its bar so the next case starts from a fresh control with default
        // properties.
        Free(bar);
    }
}

TEST_F(TrackBarTest, PositionChangesPassWindowProcAndStayInRange) {
    auto* bar = Add<TTrackBar>(10, 10, 200, 45);
    // The window is forced into existence before the log is attached, so the log sees the
    // TBM_SETPOS messages and not the window creation.
    bar->HandleNeeded();
    int changes = 0;
    bar->OnChange = [&](TObject*) { ++changes; };
    MessageLog log(*bar);
    bar->SetPosition(4);
    // 99 lies beyond the bar's range; the expected 10 is the Max this bar has without a SetRange
    // call.
    bar->SetPosition(99);
    EXPECT_EQ(log.CountOf(TBM_SETPOS), 2);
    EXPECT_EQ(log.Last(TBM_SETPOS).LParam, 10) << "clamped to Max";
    EXPECT_EQ(bar->Position(), 10);
    EXPECT_EQ(changes, 2);
    // Setting the value the bar already holds sends OnChange nothing, so the count stays at 2.
    bar->SetPosition(10);
    EXPECT_EQ(changes, 2) << "no change, no event";
}

TEST_F(TrackBarTest, TheThumbFollowsThePositionOnBothOrientations) {
    for (TTrackBarOrientation orientation : {trHorizontal, trVertical}) {
        SCOPED_TRACE(orientation);
        auto* bar = Add<TTrackBar>(10, 10, 200, 45);
        bar->SetOrientation(orientation);
        RECT low{}, high{};
        // Positions 1 and 9 both lie inside the range, so the thumb must move between the two
        // rectangle queries along the bar's axis only.
        bar->SetPosition(1);
        ::SendMessageW(bar->Handle(), TBM_GETTHUMBRECT, 0, reinterpret_cast<LPARAM>(&low));
        bar->SetPosition(9);
        ::SendMessageW(bar->Handle(), TBM_GETTHUMBRECT, 0, reinterpret_cast<LPARAM>(&high));
        if (orientation == trHorizontal) {
            EXPECT_GT(high.left, low.left);
            EXPECT_EQ(high.top, low.top);
        } else {
            EXPECT_GT(high.top, low.top);
            EXPECT_EQ(high.left, low.left);
            // The bar was added 200 wide and 45 high, so after SetOrientation(trVertical) its
            // sides are expected to be swapped.
            EXPECT_GT(bar->Height(), bar->Width()) << "turned on its side";
        }
        Free(bar);
    }
}

TEST_F(TrackBarTest, ManualTicksAndARecreatedWindowKeepTheirValues) {
    auto* bar = Add<TTrackBar>(10, 10, 200, 45);
    // Manual ticks are set only at 3 and 7; the native control adds the two ends itself.
    bar->SetTickStyle(tsManual);
    bar->SetTick(3);
    bar->SetTick(7);
    bar->SetPosition(6);
    // Two manual ticks plus both ends give 4.
    EXPECT_EQ(Ask(bar, TBM_GETNUMTICS), 4);
    const HWND before = bar->Handle();
    // Changing TickMarks makes a new window, so the position and the manual ticks have to be
    // written into it again.
    bar->SetTickMarks(tmBoth);
    EXPECT_NE(bar->Handle(), before);
    EXPECT_EQ(Ask(bar, TBM_GETPOS), 6);
    EXPECT_EQ(Ask(bar, TBM_GETNUMTICS), 4);
    // The sum 3 + 7 = 10 holds whichever order the native control returns the two ticks in.
    EXPECT_EQ(Ask(bar, TBM_GETTIC, 0) + Ask(bar, TBM_GETTIC, 1), 10);
}

TEST_F(TrackBarTest, TheUsersMovesRaiseOnChange) {
    auto* bar = Add<TTrackBar>(10, 10, 200, 45);
    // The bar starts at 5, so a page of 2 towards the click gives 7.
    bar->SetPosition(5);
    std::vector<int> seen;
    bar->OnChange = [&](TObject*) { seen.push_back(bar->Position()); };
    Settle();
    // A click on the channel right of the thumb pages towards it.
    RECT channel{};
    ::SendMessageW(bar->Handle(), TBM_GETCHANNELRECT, 0, reinterpret_cast<LPARAM>(&channel));
    // Clicks 3 pixels inside the right end of the channel, halfway between its top and bottom,
    // which is right of a thumb at 5.
    comtest::ClickAt(*bar, channel.right - 3, (channel.top + channel.bottom) / 2);
    ASSERT_FALSE(seen.empty());
    EXPECT_EQ(seen.back(), 7) << "one page (2) to the right";
    EXPECT_EQ(bar->Position(), 7);
}

}  // namespace
