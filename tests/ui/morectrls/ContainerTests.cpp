// Scroll boxes and frames: a bordered scrolling container, and a container that owns the
// controls put on it and takes its parent's colour.
#include "platform/ui/CheckBoxes.h"
#include "platform/ui/Frames.h"
#include "platform/ui/ScrollBox.h"
#include "tests/ui/morectrls/MoreCtrlsTestSupport.h"

namespace {

using namespace moretest;

// Remembers the components it was told are going.
class RemovalWatcher : public TComponent {
    VEL_CLASS(RemovalWatcher, TComponent)
public:
    using TComponent::TComponent;
    // Kept in the order the notices arrived.
    std::vector<TComponent*> Removed;

protected:
    // The inherited handler runs first; only removals are recorded.
    void Notification(TComponent* component, TOperation operation) override {
        inherited::Notification(component, operation);
        if (operation == opRemove) Removed.push_back(component);
    }
};

using ContainerTest = ShownFormTest;

TEST_F(ContainerTest, ScrollBoxHasASunkenBorderAndScrollsItsChildren) {
    auto* box = New<TScrollBox>(form());
    box->SetParent(form());
    box->SetBounds(10, 10, 200, 120);
    EXPECT_EQ(box->BorderStyle(), bsSingle);
    EXPECT_TRUE(box->AutoScroll());
    EXPECT_NE(::GetWindowLongPtrW(box->Handle(), GWL_EXSTYLE) & WS_EX_CLIENTEDGE, 0);

    // Placed at top 300 in a box 120 high, so the box needs a vertical scroll bar.
    auto* distant = New<TCheckBox>(form());
    distant->SetParent(box);
    distant->SetBounds(10, 300, 100, 20);
    box->UpdateScrollBars();
    Settle();
    SCROLLBARINFO bar{};
    bar.cbSize = sizeof bar;
    ::GetScrollBarInfo(box->Handle(), OBJID_VSCROLL, &bar);
    // rgstate[0] is the state of the bar as a whole.
    EXPECT_EQ(bar.rgstate[0] & STATE_SYSTEM_INVISIBLE, 0u);

    MessageSpy spy(*box);
    const int topBefore = distant->Top();
    ::SendMessageW(box->Handle(), WM_VSCROLL, SB_PAGEDOWN, 0);
    EXPECT_EQ(spy.Count(WM_VSCROLL), 1);
    EXPECT_LT(distant->Top(), topBefore);

    box->SetBorderStyle(bsNone);
    EXPECT_EQ(::GetWindowLongPtrW(box->Handle(), GWL_EXSTYLE) & WS_EX_CLIENTEDGE, 0);
}

TEST_F(ContainerTest, FrameOwnsItsControlsAndFreesThem) {
    // The watcher has no owner; TOwned frees it when the test ends.
    auto* watcher = New<RemovalWatcher>(nullptr);
    TOwned<RemovalWatcher> holder(watcher);
    TFrame* frames[2] = {New<TFrame>(form()), New<TFrame>(form())};
    std::vector<TCheckBox*> boxes;
    for (TFrame* frame : frames) {
        frame->SetParent(form());
        auto* box = New<TCheckBox>(frame);
        box->SetParent(frame);
        box->SetName("Option");  // the same name in each frame: names are the owner's business
        // Asks for a removal notice when this box goes.
        watcher->FreeNotification(box);
        boxes.push_back(box);
        EXPECT_EQ(box->Owner(), frame);
        EXPECT_EQ(frame->FindComponent("Option"), box);
    }
    // The frames own the boxes, so the form's own lookup finds neither.
    EXPECT_EQ(form()->FindComponent("Option"), nullptr);

    // Freeing the first frame frees the box it owns, giving exactly one notice. The second frame
    // and its box are untouched.
    Free(frames[0]);
    ASSERT_EQ(watcher->Removed.size(), 1u);
    EXPECT_EQ(watcher->Removed[0], boxes[0]);
    EXPECT_EQ(frames[1]->ComponentCount(), 1);
}

TEST_F(ContainerTest, FrameTakesItsParentsColourUntilGivenItsOwn) {
    auto* frame = New<TFrame>(form());
    // ParentColor is on from creation, before any parent is set.
    EXPECT_TRUE(frame->ParentColor());
    frame->SetParent(form());
    frame->SetBounds(10, 10, 150, 100);
    form()->SetColor(clOlive);
    Settle();
    EXPECT_EQ(frame->Color(), clOlive);
    EXPECT_EQ(ShownColor(*frame, 75, 50), clOlive);
    // Giving the frame its own colour turns ParentColor off.
    frame->SetColor(clNavy);
    Settle();
    EXPECT_FALSE(frame->ParentColor());
    EXPECT_EQ(ShownColor(*frame, 75, 50), clNavy);
    form()->SetColor(clMaroon);
    // With ParentColor off, later changes of the parent's colour no longer reach the frame.
    EXPECT_EQ(frame->Color(), clNavy);
}

}  // namespace
