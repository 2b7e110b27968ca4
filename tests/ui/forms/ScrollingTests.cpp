// Scrolling containers: AutoScroll shows the window's own scroll bars and WM_VSCROLL/WM_HSCROLL
// move the children.
#include "tests/ui/forms/FormTestSupport.h"

namespace {

// The test box sits at top 400 with height 20, so the content reaches 420, well below the
// 150-pixel client height. Its right edge is 70, inside the 200-pixel width, so only the vertical
// bar is expected.
TEST(ScrollingWinControl, AutoScrollShowsBarsAndScrollingMovesTheChildren) {
    TOwned<TForm> form = MakeOwned<TForm>();
    form->SetClientWidth(200);
    form->SetClientHeight(150);
    auto* distant = AddControl<TTestBox>(form.get(), 20, 400, 50, 20);
    form->Show();
    // Without AutoScroll an overflowing child gives the window no scroll bars at all.
    EXPECT_EQ(StyleOf(form->Handle()) & (WS_VSCROLL | WS_HSCROLL), 0);

    form->SetAutoScroll(true);
    EXPECT_NE(StyleOf(form->Handle()) & WS_VSCROLL, 0);
    EXPECT_EQ(StyleOf(form->Handle()) & WS_HSCROLL, 0);
    // The range is the bottom of the lowest child: 400 + 20 = 420.
    EXPECT_EQ(form->VertScrollBar()->Range(), 420);
    SCROLLINFO info{};
    info.cbSize = sizeof info;
    info.fMask = SIF_ALL;
    ASSERT_TRUE(::GetScrollInfo(form->Handle(), SB_VERT, &info));
    // The native maximum is range - 1, and the page is the client height. The largest position is
    // therefore 420 - 150 = 270.
    EXPECT_EQ(info.nMax, 419);
    EXPECT_EQ(static_cast<int>(info.nPage), form->ClientHeight());

    struct TStep {
        WPARAM Request;
        int Position;
    };
    // The clamped bottom position; with a 150-pixel client height this is 270.
    const int end = 420 - form->ClientHeight();
    // Traced from 0: line down gives 8, page down adds a client height to give 158, and bottom
    // gives 270. A further line down stays at 270. The thumb position comes from the high word
    // (100), and top returns to 0.
    const TStep steps[] = {
        {SB_LINEDOWN, 8}, {SB_PAGEDOWN, 8 + form->ClientHeight()}, {SB_BOTTOM, end}, {SB_LINEDOWN, end},
        {MAKEWPARAM(SB_THUMBPOSITION, 100), 100}, {SB_TOP, 0},
    };
    for (const TStep& step : steps) {
        SCOPED_TRACE(step.Position);
        ::SendMessageW(form->Handle(), WM_VSCROLL, step.Request, 0);
        EXPECT_EQ(form->VertScrollBar()->Position(), step.Position);
        // The child moves up by exactly the scroll position, so its Top is 400 minus the position.
        EXPECT_EQ(distant->Top(), 400 - step.Position);
        EXPECT_EQ(::GetScrollPos(form->Handle(), SB_VERT), step.Position);
    }

    // Once the client area holds everything the bar goes and the children are back in place.
    form->VertScrollBar()->SetPosition(50);
    // 500 is at least 420, so everything fits: the bar goes, the position resets from 50 to 0, and
    // the child is back at 400.
    form->SetClientHeight(500);
    EXPECT_EQ(StyleOf(form->Handle()) & WS_VSCROLL, 0);
    EXPECT_EQ(form->VertScrollBar()->Position(), 0);
    EXPECT_EQ(distant->Top(), 400);
}

TEST(ScrollingWinControl, ScrollInViewBringsAChildIntoTheClientArea) {
    TOwned<TForm> form = MakeOwned<TForm>();
    form->SetClientWidth(200);
    form->SetClientHeight(150);
    // Left 500 is past the 200-pixel client width. AutoScroll is set before the form is shown.
    auto* right = AddControl<TTestBox>(form.get(), 500, 10, 40, 20);
    form->SetAutoScroll(true);
    form->Show();
    // ScrollInView scrolls horizontally until the whole child fits in the client area, which needs
    // a positive horizontal position.
    form->ScrollInView(right);
    EXPECT_GE(right->Left(), 0);
    EXPECT_LE(right->Left() + right->Width(), form->ClientWidth());
    EXPECT_GT(form->HorzScrollBar()->Position(), 0);
}

}  // namespace
