// Check boxes and radio buttons: the framework owns the check state and sends every change to
// its own window as BM_SETCHECK.
#include "platform/ui/CheckBoxes.h"
#include "platform/ui/GroupBox.h"
#include "tests/ui/morectrls/MoreCtrlsTestSupport.h"

namespace {

using namespace moretest;

// Returns the first recorded message with the given code, or a default TMessage when there is
// none; the tests call it only after asserting exactly one such message, so the default is never
// read.
TMessage FirstOf(const MessageSpy& spy, UINT msg) {
    for (const TMessage& m : spy.Messages())
        if (m.Msg == msg) return m;
    return TMessage{};
}

class CheckBoxTest : public ShownFormTest {
protected:
    // Owned and parented by the form, and HandleNeeded creates the native window at once, so every
    // later state change has a window to reach.
    TCheckBox* MakeCheckBox(int top = 20) {
        auto* box = New<TCheckBox>(form());
        box->SetParent(form());
        box->SetBounds(20, top, 140, 20);
        box->SetCaption("Check me");
        box->HandleNeeded();
        return box;
    }
    // The owner is always the form, but the parent is the caller's choice. The radio test relies
    // on grouping following the parent, not the owner.
    TRadioButton* MakeRadio(TWinControl* parent, int top) {
        auto* radio = New<TRadioButton>(form());
        radio->SetParent(parent);
        radio->SetBounds(10, top, 120, 20);
        radio->SetCaption("Option");
        radio->HandleNeeded();
        return radio;
    }
    // A click on the box part (left end, vertically centred).
    void ClickBox(TWinControl& control) {
        // Six pixels in from the left at half the client height; for the usual 20-pixel height
        // that is (6, 10). This lands on the box only while the text sits to its right.
        const TPoint p = ScreenPoint(control, 6, control.ClientHeight() / 2);
        ClickAt(p.X, p.Y);
    }
    // Reads the check from the native window rather than from the framework, so a test can compare
    // both sides.
    static LRESULT NativeCheck(TWinControl& control) { return ::SendMessageW(control.Handle(), BM_GETCHECK, 0, 0); }
};

// The spy is cleared before each case so that its count covers one SetState call only.
TEST_F(CheckBoxTest, StateChangesArriveAsBmSetCheckInWindowProc) {
    TCheckBox* box = MakeCheckBox();
    MessageSpy spy(*box);
    const struct {
        TCheckBoxState State;
        WPARAM Native;
    } cases[] = {{cbChecked, BST_CHECKED}, {cbGrayed, BST_INDETERMINATE}, {cbUnchecked, BST_UNCHECKED}};
    for (const auto& c : cases) {
        spy.Clear();
        box->SetState(c.State);
        ASSERT_EQ(spy.Count(BM_SETCHECK), 1) << c.State;
        // The BST_ code arrives in WParam.
        EXPECT_EQ(FirstOf(spy, BM_SETCHECK).WParam, c.Native);
        EXPECT_EQ(NativeCheck(*box), static_cast<LRESULT>(c.Native));
    }
    // SetChecked is a second route in and must end in the same single message.
    spy.Clear();
    box->SetChecked(true);
    EXPECT_EQ(spy.Count(BM_SETCHECK), 1);
    EXPECT_TRUE(box->Checked());
}

// Without AllowGrayed a click only toggles between checked and unchecked. With it, the cycle after
// each click runs grayed, checked, unchecked and back to grayed.
TEST_F(CheckBoxTest, ClicksCycleThroughTheStatesTheFrameworkChooses) {
    const struct {
        bool AllowGrayed;
        std::vector<TCheckBoxState> AfterEachClick;
    } cases[] = {
        {false, {cbChecked, cbUnchecked, cbChecked}},
        {true, {cbGrayed, cbChecked, cbUnchecked, cbGrayed}},
    };
    for (const auto& c : cases) {
        TCheckBox* box = MakeCheckBox();
        box->SetAllowGrayed(c.AllowGrayed);
        int clicks = 0;
        box->OnClick = [&](TObject*) { ++clicks; };
        MessageSpy spy(*box);
        for (std::size_t i = 0; i < c.AfterEachClick.size(); ++i) {
            ClickBox(*box);
            ASSERT_EQ(box->State(), c.AfterEachClick[i]) << "AllowGrayed " << c.AllowGrayed << ", click " << i;
            // The cast takes the state's numeric value as the BST_ code. This holds only while
            // cbUnchecked, cbChecked and cbGrayed have the values BST_UNCHECKED (0), BST_CHECKED
            // (1) and BST_INDETERMINATE (2).
            EXPECT_EQ(NativeCheck(*box), static_cast<LRESULT>(c.AfterEachClick[i]));
        }
        EXPECT_EQ(clicks, static_cast<int>(c.AfterEachClick.size())) << "one OnClick per click";
        // One BM_SETCHECK per click: the click's new state, too, reaches the window through the
        // framework's own message.
        EXPECT_EQ(spy.Count(BM_SETCHECK), static_cast<int>(c.AfterEachClick.size()));
        // Each case makes a box at the same place, so the old one is freed before the next case's
        // clicks.
        Free(box);
    }
}

TEST_F(CheckBoxTest, StateAndSideSurviveANewWindow) {
    TCheckBox* box = MakeCheckBox();
    box->SetState(cbGrayed);
    const HWND before = box->Handle();
    // Moving the text to the left needs BS_LEFTTEXT, which here comes with a new window. The test
    // expects the grayed state to be sent again to that window.
    box->SetAlignment(taLeftJustify);
    Settle();
    EXPECT_NE(box->Handle(), before);
    EXPECT_NE(::GetWindowLongPtrW(box->Handle(), GWL_STYLE) & BS_LEFTTEXT, 0);
    EXPECT_EQ(NativeCheck(*box), BST_INDETERMINATE);
}

// No HandleNeeded here: the checked state is set while no window exists, and Handle() is read only
// after SetParent, so the state has to be delivered when the window is made.
TEST_F(CheckBoxTest, StateSetBeforeTheWindowExistsIsSentWhenItIsCreated) {
    auto* box = New<TCheckBox>(form());
    box->SetChecked(true);
    box->SetParent(form());
    EXPECT_EQ(NativeCheck(*box), BST_CHECKED);
}

TEST_F(CheckBoxTest, CheckingARadioButtonUnchecksItsSiblingsOnly) {
    auto* group = New<TGroupBox>(form());
    group->SetParent(form());
    group->SetBounds(220, 10, 180, 120);
    // a, b and c share the form as parent, while other sits in the group box. The checks below
    // show which buttons are treated as siblings.
    TRadioButton* a = MakeRadio(form(), 20);
    TRadioButton* b = MakeRadio(form(), 50);
    TRadioButton* c = MakeRadio(form(), 80);
    TRadioButton* other = MakeRadio(group, 30);
    // other is checked before a; since they have different parents, checking a must leave other
    // checked.
    other->SetChecked(true);
    a->SetChecked(true);
    Settle();

    // The spy starts after Settle, so it counts only what the click on b causes.
    MessageSpy spyA(*a);
    int clicksOnB = 0;
    b->OnClick = [&](TObject*) { ++clicksOnB; };
    ClickBox(*b);
    EXPECT_TRUE(b->Checked());
    EXPECT_FALSE(a->Checked());
    EXPECT_FALSE(c->Checked());
    EXPECT_EQ(NativeCheck(*b), BST_CHECKED);
    EXPECT_EQ(NativeCheck(*a), BST_UNCHECKED);
    EXPECT_EQ(spyA.Count(BM_SETCHECK), 1) << "the sibling is unchecked through its window";
    EXPECT_EQ(clicksOnB, 1);
    // other's parent is the group box, so unchecking b's siblings must not touch it.
    EXPECT_TRUE(other->Checked()) << "a radio button in another container keeps its state";
    EXPECT_EQ(NativeCheck(*other), BST_CHECKED);

    // Clicking the checked one again changes nothing.
    ClickBox(*b);
    EXPECT_TRUE(b->Checked());
    // A click on an already checked radio button is no change, so OnClick stays at one.
    EXPECT_EQ(clicksOnB, 1);
}

TEST_F(CheckBoxTest, RadioButtonDoubleClickRaisesOnDblClick) {
    TRadioButton* radio = MakeRadio(form(), 20);
    int doubleClicks = 0;
    radio->OnDblClick = [&](TObject*) { ++doubleClicks; };
    const TPoint p = ScreenPoint(*radio, 6, radio->ClientHeight() / 2);
    DoubleClickAt(p.X, p.Y);
    EXPECT_EQ(doubleClicks, 1);
    // The double click also checks the button, as a single click would.
    EXPECT_TRUE(radio->Checked());
}

}  // namespace
