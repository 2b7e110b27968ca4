// Group boxes: drawn by the framework — the control's colour, an etched frame below the middle of
// the caption, the caption in the control's font — and a container for its children.
#include "platform/ui/CheckBoxes.h"
#include "platform/ui/GroupBox.h"
#include "tests/ui/morectrls/MoreCtrlsTestSupport.h"

namespace {

using namespace moretest;

class GroupBoxTest : public ShownFormTest {
protected:
    TGroupBox* MakeGroup() {
        auto* group = New<TGroupBox>(form());
        group->SetParent(form());
        group->SetBounds(20, 20, 200, 120);
        group->SetCaption("Settings");
        Settle();
        return group;
    }
    // Any pixel of a colour along a row of the control.
    static bool RowShows(const TControl& control, int y, int fromX, int toX, TColor color) {
        for (int x = fromX; x < toX; ++x)
            if (ShownColor(control, x, y) == color) return true;
        return false;
    }
};

TEST_F(GroupBoxTest, PaintsItsColourFrameAndCaption) {
    TGroupBox* group = MakeGroup();
    group->SetColor(clAqua);
    group->Font()->SetColor(clRed);
    Settle();
    const TRect frame = group->FrameRect();
    const int w = group->ClientWidth(), h = group->ClientHeight();
    EXPECT_GT(frame.Top, 0) << "the frame starts below the top, at the middle of the caption";
    EXPECT_EQ(ShownColor(*group, w / 2, h / 2), clAqua) << "inside";
    EXPECT_EQ(ShownColor(*group, 3, 1), clAqua) << "above the frame, left of the caption";
    // The etched frame: shadow then highlight on the left edge and below the bottom edge.
    EXPECT_EQ(ShownColor(*group, frame.Left, h / 2), ColorToRGB(clBtnShadow));
    EXPECT_EQ(ShownColor(*group, frame.Left + 1, h / 2), ColorToRGB(clBtnHighlight));
    EXPECT_EQ(ShownColor(*group, w / 2, frame.Bottom - 2), ColorToRGB(clBtnShadow));
    EXPECT_EQ(ShownColor(*group, w / 2, frame.Bottom - 1), ColorToRGB(clBtnHighlight));
    // The caption interrupts the top edge near the left and is drawn in the font's colour.
    bool redText = false;
    for (int y = 0; y < frame.Top * 2 && !redText; ++y) redText = RowShows(*group, y, 8, 90, clRed);
    EXPECT_TRUE(redText);
    EXPECT_NE(ShownColor(*group, 12, frame.Top), ColorToRGB(clBtnShadow)) << "no frame line behind the caption";
    EXPECT_EQ(ShownColor(*group, w - 10, frame.Top), ColorToRGB(clBtnShadow)) << "the top edge right of it";
}

TEST_F(GroupBoxTest, ParentColorFollowsTheParent) {
    TGroupBox* group = MakeGroup();
    group->SetParentColor(true);
    form()->SetColor(clYellow);
    Settle();
    EXPECT_EQ(group->Color(), clYellow);
    EXPECT_EQ(ShownColor(*group, group->ClientWidth() / 2, group->ClientHeight() / 2), clYellow);
    group->SetColor(clLime);
    EXPECT_FALSE(group->ParentColor());
}

TEST_F(GroupBoxTest, AlignedChildrenStayInsideTheFrameBelowTheCaption) {
    TGroupBox* group = MakeGroup();
    auto* box = New<TCheckBox>(form());
    box->SetParent(group);
    box->SetAlign(alClient);
    Settle();
    const TRect frame = group->FrameRect();
    EXPECT_GT(box->Top(), frame.Top);
    EXPECT_GT(box->Left(), 0);
    EXPECT_LT(box->Left() + box->Width(), group->ClientWidth());
    EXPECT_LT(box->Top() + box->Height(), group->ClientHeight());
}

TEST_F(GroupBoxTest, CaptionChangesRepaint) {
    TGroupBox* group = MakeGroup();
    group->Font()->SetColor(clBlue);
    group->SetCaption("");
    Settle();
    const TRect frame = group->FrameRect();
    EXPECT_FALSE(RowShows(*group, frame.Top / 2 + 2, 8, 90, clBlue));
    group->SetCaption("WWWW");
    Settle();
    bool blueText = false;
    for (int y = 0; y < frame.Top * 2 && !blueText; ++y) blueText = RowShows(*group, y, 8, 90, clBlue);
    EXPECT_TRUE(blueText);
}

}  // namespace
