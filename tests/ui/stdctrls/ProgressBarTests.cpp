// Progress bars: every position change is a PBM_SETPOS to the bar's own window, and values set
// before the window exists reach it.
#include <vector>

#include "platform/ui/ProgressBar.h"
#include "tests/ui/stdctrls/StdCtrlsTestSupport.h"

#include <commctrl.h>  // after the Win32 headers

namespace {

class ProgressBarTest : public stdtest::ShownFormTest {
protected:
    TProgressBar* AddBar() {
        auto* bar = New<TProgressBar>(form());
        bar->SetBounds(10, 10, 200, 18);
        bar->SetParent(form());
        return bar;
    }
};

TEST_F(ProgressBarTest, PositionChangesPassTheReplacedWindowProc) {
    TProgressBar* bar = AddBar();
    // The window exists before the wrapper goes in, so every setter below sends PBM_SETPOS through
    // it.
    bar->HandleNeeded();
    std::vector<WPARAM> positions;
    const TWndMethod original = bar->WindowProc;
    bar->WindowProc = [&](TMessage& m) {
        if (m.Msg == PBM_SETPOS) positions.push_back(m.WParam);
        original(m);
    };
    bar->SetPosition(30);
    bar->StepIt();     // Step 10
    bar->StepBy(5);
    bar->SetPosition(500);  // clamped to Max
    // Restored before positions goes out of scope.
    bar->WindowProc = original;

    // 30, then StepIt adds the step of 10 for 40, StepBy 5 gives 45, and 500 is held to the Max of
    // 100.
    EXPECT_EQ(positions, (std::vector<WPARAM>{30, 40, 45, 100}));
    EXPECT_EQ(::SendMessageW(bar->Handle(), PBM_GETPOS, 0, 0), 100);
    EXPECT_EQ(bar->Position(), 100);
}

TEST_F(ProgressBarTest, StepItStartsOverPastMax) {
    TProgressBar* bar = AddBar();
    bar->SetStep(1);
    bar->SetPosition(100);
    // From 100 with a step of 1, StepIt gives 1.
    bar->StepIt();
    EXPECT_EQ(bar->Position(), 1);
}

TEST_F(ProgressBarTest, ValuesSetBeforeTheWindowReachIt) {
    auto* bar = New<TProgressBar>(form());
    bar->SetMax(50);
    bar->SetMin(10);
    bar->SetPosition(20);
    bar->SetStep(5);
    bar->SetOrientation(pbVertical);
    bar->SetSmooth(true);
    bar->SetParent(form());
    const HWND window = bar->Handle();
    // PBM_GETRANGE with TRUE returns the low limit and with FALSE the high one.
    EXPECT_EQ(::SendMessageW(window, PBM_GETRANGE, TRUE, 0), 10);
    EXPECT_EQ(::SendMessageW(window, PBM_GETRANGE, FALSE, 0), 50);
    EXPECT_EQ(::SendMessageW(window, PBM_GETPOS, 0, 0), 20);
    const LONG_PTR style = ::GetWindowLongPtrW(window, GWL_STYLE);
    EXPECT_NE(style & PBS_VERTICAL, 0);
    EXPECT_NE(style & PBS_SMOOTH, 0);
    // 20 plus the stored step of 5 gives 25, so the step was kept too.
    bar->StepIt();
    EXPECT_EQ(bar->Position(), 25);
}

TEST_F(ProgressBarTest, RangeErrorsAreRefused) {
    TProgressBar* bar = AddBar();
    // A Min of 101 above the Max of 100 and a Max of -1 are refused; lowering Max below the
    // position pulls the position down to 60.
    EXPECT_THROW(bar->SetMin(101), EInvalidOperation);
    EXPECT_THROW(bar->SetMax(-1), EInvalidOperation);
    bar->SetPosition(80);
    bar->SetMax(60);
    EXPECT_EQ(bar->Position(), 60);
}

}  // namespace
