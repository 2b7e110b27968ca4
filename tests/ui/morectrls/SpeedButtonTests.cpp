// Speed buttons: windowless buttons that click on release over themselves (capturing the mouse
// through their parent), stay down in groups, and place their glyph by the bit buttons' rule.
#include "platform/ui/SpeedButton.h"
#include "tests/ui/morectrls/MoreCtrlsTestSupport.h"

namespace {

using namespace moretest;

// Fixture on a shown form. Every button made by MakeButton appends itself to Clicked from its
// OnClick, so Clicked holds the clicks in the order they happened.
class SpeedButtonTest : public ShownFormTest {
protected:
    // Places a 40 x 30 button at top 20 with its left edge at left, so MakeButton(70, 1) spans x
    // 70..110. Group 0, the default, means the button belongs to no group.
    TSpeedButton* MakeButton(int left, int group = 0) {
        auto* button = New<TSpeedButton>(form());
        button->SetParent(form());
        button->SetBounds(left, 20, 40, 30);
        button->SetGroupIndex(group);
        button->OnClick = [this, button](TObject*) { Clicked.push_back(button); };
        return button;
    }
    void Click(TSpeedButton& button) {
        // Aims at the button's centre, (20, 15) for a 40 x 30 button, converted to screen
        // coordinates because ClickAt works on the screen.
        const TPoint p = ScreenPoint(button, button.Width() / 2, button.Height() / 2);
        ClickAt(p.X, p.Y);
    }
    std::vector<TSpeedButton*> Clicked;
};

// Each case builds three fresh buttons at 20, 70 and 120 and frees them at the end, so no down
// state carries into the next case. Example, "a click moves the down state": clicking 0 puts
// button 0 down, then clicking 1 raises 0, leaving only button 1 down.
TEST_F(SpeedButtonTest, GroupMembersGoDownOneAtATime) {
    const struct {
        const char* What;
        int Group;
        bool AllowAllUp;
        std::vector<int> Clicks;     // button indexes clicked in turn
        std::vector<bool> DownAfter;  // Down of the three buttons at the end
    } cases[] = {
        {"no group never stays down", 0, false, {0, 0}, {false, false, false}},
        {"a click moves the down state", 1, false, {0, 1}, {false, true, false}},
        {"the down one stays down", 1, false, {2, 2}, {false, false, true}},
        {"AllowAllUp lets it go up", 1, true, {2, 2}, {false, false, false}},
        {"AllowAllUp still one at a time", 1, true, {0, 2}, {false, false, true}},
    };
    for (const auto& c : cases) {
        Clicked.clear();
        std::vector<TSpeedButton*> buttons{MakeButton(20, c.Group), MakeButton(70, c.Group), MakeButton(120, c.Group)};
        // AllowAllUp is set on button 0 only; in a nonzero group the test expects all three
        // buttons to report the same value.
        buttons[0]->SetAllowAllUp(c.AllowAllUp);  // passed on to the whole group
        Settle();
        for (int index : c.Clicks) Click(*buttons[static_cast<std::size_t>(index)]);
        for (std::size_t i = 0; i < buttons.size(); ++i) {
            EXPECT_EQ(buttons[i]->Down(), c.DownAfter[i]) << c.What << ", button " << i;
            if (c.Group != 0) {
                EXPECT_EQ(buttons[i]->AllowAllUp(), c.AllowAllUp) << "shared by the group";
            }
        }
        // Every click fires OnClick once, including clicks that only keep a button down or raise
        // it.
        EXPECT_EQ(Clicked.size(), c.Clicks.size()) << c.What << ": one OnClick per click";
        for (TSpeedButton* b : buttons) Free(b);
    }
}

// Down is changed in code here, not by clicks; button a is down before the spy attaches, so the
// count of one CM_BUTTONPRESSED covers only what b's SetDown(true) sends.
TEST_F(SpeedButtonTest, SettingDownRaisesTheOthersThroughTheirWindowProc) {
    TSpeedButton* a = MakeButton(20, 3);
    TSpeedButton* b = MakeButton(70, 3);
    TSpeedButton* other = MakeButton(120, 4);
    other->SetDown(true);
    a->SetDown(true);
    MessageSpy spyA(*a);
    b->SetDown(true);
    EXPECT_FALSE(a->Down());
    EXPECT_TRUE(b->Down());
    EXPECT_TRUE(other->Down()) << "another group is left alone";
    EXPECT_EQ(spyA.Count(CM_BUTTONPRESSED), 1);
    // b is the only down button in group 3 and AllowAllUp is off, so SetDown(false) leaves it
    // down.
    b->SetDown(false);
    EXPECT_TRUE(b->Down()) << "without AllowAllUp a group keeps one button down";
}

TEST_F(SpeedButtonTest, ClicksOnReleaseOverTheButtonOnly) {
    TSpeedButton* button = MakeButton(20);
    Settle();
    const TPoint inside = ScreenPoint(*button, 20, 15);
    // (120, 80) is well past the 40 x 30 button, so this point is off it.
    const TPoint outside = ScreenPoint(*button, 120, 80);

    MouseDownAt(inside.X, inside.Y);
    EXPECT_TRUE(button->Pressed());
    EXPECT_TRUE(button->MouseCapture()) << "captured through the parent";
    EXPECT_TRUE(Clicked.empty()) << "nothing happens on the press";
    MouseUpAt(inside.X, inside.Y);
    EXPECT_EQ(Clicked.size(), 1u);
    EXPECT_FALSE(button->Pressed());
    EXPECT_FALSE(button->MouseCapture());

    // Pressed, dragged off and released elsewhere: no click.
    MouseDownAt(inside.X, inside.Y);
    ::SetCursorPos(outside.X, outside.Y);
    // Gives the mouse move caused by SetCursorPos time to reach the button while it still holds
    // the capture.
    ProcessFor(60);
    EXPECT_FALSE(button->Pressed()) << "shown up while the pointer is away";
    MouseUpAt(outside.X, outside.Y);
    // Releasing away from the button adds no click, so the count stays at 1.
    EXPECT_EQ(Clicked.size(), 1u);
}

TEST_F(SpeedButtonTest, PressedAndUpFacesDiffer) {
    TSpeedButton* button = MakeButton(20);
    Settle();
    // (0, 0) is the outer corner of the bevel: highlight while raised, dark shadow while pressed.
    // (20, 15) lies on the face.
    EXPECT_EQ(ShownColor(*button, 0, 0), ColorToRGB(clBtnHighlight)) << "raised";
    EXPECT_EQ(ShownColor(*button, 20, 15), ColorToRGB(clBtnFace));
    const TPoint inside = ScreenPoint(*button, 20, 15);
    MouseDownAt(inside.X, inside.Y);
    Settle();
    EXPECT_EQ(ShownColor(*button, 0, 0), ColorToRGB(cl3DDkShadow)) << "sunken";
    // Releases the button so it gives up the capture before the fixture tears down.
    MouseUpAt(inside.X, inside.Y);
}

TEST_F(SpeedButtonTest, FlatButtonsShowAFrameOnlyUnderTheMouse) {
    TSpeedButton* button = MakeButton(20);
    button->SetFlat(true);
    // The teal form makes transparency visible at (0, 0). The pointer is first moved to (200, 100)
    // so the button does not start under the mouse.
    form()->SetColor(clTeal);
    const TPoint away = ScreenPoint(*button, 200, 100);
    ::SetCursorPos(away.X, away.Y);
    ProcessFor(50);
    Settle();
    EXPECT_EQ(ShownColor(*button, 0, 0), clTeal) << "transparent and frameless";
    const TPoint over = ScreenPoint(*button, 20, 15);
    ::SetCursorPos(over.X, over.Y);
    EXPECT_TRUE(ProcessUntil([&] { return button->MouseInControl(); }, 1000));
    Settle();
    EXPECT_EQ(ShownColor(*button, 0, 0), ColorToRGB(clBtnHighlight));
    ::SetCursorPos(away.X, away.Y);
    // Moves the pointer away again so the button leaves its hover state before teardown.
    ProcessUntil([&] { return !button->MouseInControl(); }, 1000);
}

// The glyph is 8 x 8 red with a lime bottom-left pixel. The probes (1, 1) and (6, 6) avoid that
// pixel, and one pixel left of the glyph must not be red, which rules out a glyph shifted or drawn
// wider.
TEST_F(SpeedButtonTest, GlyphIsPlacedByTheBitButtonRule) {
    TBitmap glyph;
    glyph.SetSize(8, 8);
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x) glyph.SetPixel(x, y, clRed);
    glyph.SetPixel(0, 7, clLime);  // the bottom-left pixel gives the transparent colour
    for (TButtonLayout layout : {blGlyphLeft, blGlyphRight, blGlyphTop, blGlyphBottom}) {
        auto* button = New<TSpeedButton>(form());
        button->SetParent(form());
        button->SetBounds(20, 20, 90, 60);
        button->SetGlyph(&glyph);
        button->SetLayout(layout);
        button->SetMargin(3);
        Settle();
        // Where the rule puts the glyph on the face (inside the two-pixel bevel), without text.
        const TRect face{2, 2, 88, 58};
        // The face is the 90 x 60 bounds less two pixels on each side. The empty text size stands
        // for no caption; 3 is the margin set above and 4 the spacing.
        const TButtonGlyphPlacement place = CalcButtonGlyphLayout(face, TSize{8, 8}, TSize{}, layout, 3, 4);
        EXPECT_EQ(ShownColor(*button, place.GlyphPos.X + 1, place.GlyphPos.Y + 1), clRed) << layout;
        EXPECT_EQ(ShownColor(*button, place.GlyphPos.X + 6, place.GlyphPos.Y + 6), clRed) << layout;
        EXPECT_NE(ShownColor(*button, place.GlyphPos.X - 1, place.GlyphPos.Y + 4), clRed) << layout;
        Free(button);
    }
}

}  // namespace
