// The framework message path of a skinner and the state table of the base AfterMessage, on a real
// push button of a shown form with a real engine and a loaded sample skin.
#include <vector>

#include "engine/SkinMessages.h"
#include "platform/ui/Grids.h"
#include "platform/ui/ScrollBox.h"
#include "skinners/ScrollThumbTracking.h"
#include "tests/skinners/SkinnerTestSupport.h"

namespace skintest {
namespace {

constexpr UINT TestMessage = WM_USER + 5;

// Fixture for the framework path: each test gets a fresh TestButton on the shared form, with a
// RecordingSkinner attached through the fixture's owner.
class MessagePathTest : public SkinnerTest {
protected:
    void SetUp() override {
        // The base SetUp runs first because it reactivates the engine, sets DisabledTag to 9999
        // and gives the owner its engine, all of which Create relies on.
        SkinnerTest::SetUp();
        button = AddButton(10, 10, 90, 28);
        skinner = TvelSkinControlVCL::Create<RecordingSkinner>(button, &owner());
        // Clearing the log here drops the Initialize entry written during Create, so every test
        // starts from an empty log.
        Log().clear();
    }
    void TearDown() override {
        // The skinner is unhooked and detached before it is deleted, and all of this happens
        // before the base TearDown frees the button it sits on.
        if (skinner) {
            skinner->RestoreWindowProc();
            skinner->Detach();
            delete skinner;
        }
        SkinnerTest::TearDown();
    }
    // The log of one message performed on the button.
    std::vector<std::string> Perform(UINT msg, WPARAM wParam = 0, LPARAM lParam = 0, LRESULT* result = nullptr) {
        Log().clear();
        // Perform enters the control's own message path directly rather than through the window
        // handle; the second half of the next test shows that both routes log the same sequence.
        const LRESULT answer = button->Perform(msg, wParam, lParam);
        if (result) *result = answer;
        return Log();
    }

    TestButton* button = nullptr;
    RecordingSkinner* skinner = nullptr;
};

// The order Before, Control, After shows that the control's procedure is wrapped by the skinner's
// two calls rather than running beside them.
TEST_F(MessagePathTest, TheControlsOwnProcedureRunsBetweenBeforeAndAfter) {
    EXPECT_EQ(Perform(TestMessage), Tags({"Before", "Control", "After"}, TestMessage));
    // The same through the real window procedure.
    Log().clear();
    ::SendMessageW(button->Handle(), TestMessage, 0, 0);
    EXPECT_EQ(Log(), Tags({"Before", "Control", "After"}, TestMessage));
}

TEST_F(MessagePathTest, BeforeMessageFalseSwallowsTheMessage) {
    // A swallowed message makes BeforeMessage return false: the control never sees it, but
    // AfterMessage still runs.
    skinner->Swallow.insert(TestMessage);
    EXPECT_EQ(Perform(TestMessage), Tags({"Before", "After"}, TestMessage));
    // Only that message: others still reach the control.
    EXPECT_EQ(Perform(TestMessage + 1), Tags({"Before", "Control", "After"}, TestMessage + 1));
}

TEST_F(MessagePathTest, QuerySkinnedIsAnsweredWhileSkinningIsActive) {
    EXPECT_EQ(::SendMessageW(button->Handle(), SKM_QUERYSKINNED, 0, 0), 1);
    EXPECT_TRUE(IsWindowSkinned(button->Handle()));
}

// Each case turns skinning off in a different way, and the skinner must then add nothing: no
// Before or After, no answer to SKM_QUERYSKINNED, no state change and no Paint.
TEST_F(MessagePathTest, WithoutSkinningOrWithTheDisabledTagTheSkinnerIsAPurePassThrough) {
    struct Case {
        const char* what;
        void (*apply)(TvelSkinEngine&, TControl&);
    };
    const Case cases[] = {
        {"engine not Active", [](TvelSkinEngine& e, TControl&) { e.SetActive(false); }},
        {"control Tag equals DisabledTag", [](TvelSkinEngine&, TControl& c) { c.SetTag(9999); }},
        {"DisabledTag set to the control's Tag",
         [](TvelSkinEngine& e, TControl& c) {
             c.SetTag(42);
             e.SetDisabledTag(42);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.apply(*engine(), *button);
        LRESULT answer = -1;
        // The answer starts at -1, so reading 0 shows that the control itself answered the query.
        EXPECT_EQ(Perform(SKM_QUERYSKINNED, 0, 0, &answer), Tags({"Control"}, SKM_QUERYSKINNED));
        EXPECT_EQ(answer, 0);
        EXPECT_EQ(Perform(CM_MOUSEENTER), Tags({"Control"}, CM_MOUSEENTER));
        // CM_MOUSEENTER would otherwise set scsHot, as the state table below shows, so a State of
        // 0 proves the hook was skipped.
        EXPECT_EQ(skinner->State, 0);
        EXPECT_EQ(Perform(SKM_REPAINTCONTROL), Tags({"Control"}, SKM_REPAINTCONTROL));
        EXPECT_EQ(skinner->Paints, 0);

        // Resumes at once when skinning is back.
        engine()->SetActive(true);
        // All three changes are undone on every pass, because the next case must begin from a
        // skinned button with Tag 0 and DisabledTag 9999.
        engine()->SetDisabledTag(9999);
        button->SetTag(0);
        EXPECT_EQ(Perform(SKM_QUERYSKINNED, 0, 0, &answer), Tags({"Before", "Control", "After"}, SKM_QUERYSKINNED));
        EXPECT_EQ(answer, 1);
    }
}

TEST_F(MessagePathTest, AfterDetachMessagesReachTheControlButNothingIsRepaintedOrHooked) {
    // After Detach, BeforeMessage still runs and can still swallow a message. AfterMessage no
    // longer runs, so nothing is painted, no state changes and the query is answered with 0.
    skinner->Detach();
    EXPECT_TRUE(skinner->Detached);
    EXPECT_EQ(Perform(TestMessage), Tags({"Before", "Control"}, TestMessage));
    EXPECT_EQ(Perform(CM_MOUSEENTER), Tags({"Before", "Control"}, CM_MOUSEENTER));
    EXPECT_EQ(Perform(SKM_REPAINTCONTROL), Tags({"Before", "Control"}, SKM_REPAINTCONTROL));
    EXPECT_EQ(skinner->Paints, 0);
    EXPECT_EQ(skinner->State, 0);
    EXPECT_EQ(::SendMessageW(button->Handle(), SKM_QUERYSKINNED, 0, 0), 0);
    // BeforeMessage still decides.
    skinner->Swallow.insert(TestMessage);
    EXPECT_EQ(Perform(TestMessage), Tags({"Before"}, TestMessage));
}

TEST_F(MessagePathTest, WhileTheEngineIsBeingDestroyedInvalidateIsDroppedAndTheRestPassesThrough) {
    // A second engine on a form of its own, taken into its teardown.
    TOwned<TForm> other = MakeOwned<TForm>();
    // The second engine belongs to a form of its own, so calling Destroying on it leaves the
    // shared engine used by every other test untouched.
    auto* going = New<TvelSkinEngine>(other.get());
    going->SetSkinFile(engine()->SkinFile());
    going->SetActive(true);
    ASSERT_TRUE(going->SkinningActive());
    TestOwner goingOwner(going);
    TestButton* second = AddButton(10, 50, 90, 28);
    auto* secondSkinner = TvelSkinControlVCL::Create<RecordingSkinner>(second, &goingOwner);

    Log().clear();
    second->Perform(CM_INVALIDATE);
    EXPECT_EQ(Log(), Tags({"Before", "Control", "After"}, CM_INVALIDATE));

    going->Destroying();
    Log().clear();
    second->Perform(CM_INVALIDATE);
    // CM_INVALIDATE is dropped completely, so not even the control receives it. Other messages
    // skip Before and After and go straight to the control.
    EXPECT_TRUE(Log().empty());
    Log().clear();
    LRESULT answer = second->Perform(SKM_QUERYSKINNED);
    EXPECT_EQ(Log(), Tags({"Control"}, SKM_QUERYSKINNED));
    EXPECT_EQ(answer, 0);
    Log().clear();
    second->Perform(TestMessage);
    EXPECT_EQ(Log(), Tags({"Control"}, TestMessage));

    // The skinner is unhooked and deleted while its engine still exists; only then is the form
    // that owns that engine released.
    secondSkinner->RestoreWindowProc();
    delete secondSkinner;
    other.reset();
}

// One row of the state table: the State bits before the message, the message with its key code as
// wParam, the State bits expected after it, and the hook entry that must directly follow Paint.
struct StateCase {
    const char* what;
    std::uint8_t before;
    UINT msg;
    WPARAM key;
    std::uint8_t after;
    const char* hook;
};

// Space (32) and Enter (13) set scsPressed on key-down and clear it on key-up; other keys leave it
// alone. Mouse-leave clears both bits. For example, "Enter down" takes hot to hot|pressed.
TEST_F(MessagePathTest, StateTable) {
    const std::uint8_t hot = scsHot, pressed = scsPressed, both = scsHot | scsPressed;
    const StateCase cases[] = {
        {"mouse enters", 0, CM_MOUSEENTER, 0, hot, "MouseEnter"},
        {"mouse enters while pressed", pressed, CM_MOUSEENTER, 0, both, "MouseEnter"},
        {"mouse leaves", hot, CM_MOUSELEAVE, 0, 0, "MouseLeave"},
        {"mouse leaves with the button held: both cleared", both, CM_MOUSELEAVE, 0, 0, "MouseLeave"},
        {"left button down", hot, WM_LBUTTONDOWN, 0, both, "MouseDown"},
        {"left button up", both, WM_LBUTTONUP, 0, hot, "MouseUp"},
        {"Space down", 0, WM_KEYDOWN, 32, pressed, "KeyDown:32"},
        {"Enter down", hot, WM_KEYDOWN, 13, both, "KeyDown:13"},
        {"another key down leaves pressed clear", 0, WM_KEYDOWN, 'A', 0, "KeyDown:65"},
        {"another key down leaves pressed set", both, WM_KEYDOWN, VK_TAB, both, "KeyDown:9"},
        {"Space up", both, WM_KEYUP, 32, hot, "KeyUp:32"},
        {"Enter up", pressed, WM_KEYUP, 13, 0, "KeyUp:13"},
        {"another key up", pressed, WM_KEYUP, 'A', pressed, "KeyUp:65"},
    };
    for (const StateCase& c : cases) {
        SCOPED_TRACE(c.what);
        // The native button's own reaction (capture, click) is not what is tested here.
        skinner->Swallow = {c.msg};
        skinner->State = c.before;
        const auto log = Perform(c.msg, c.key);
        EXPECT_EQ(skinner->State, c.after);
        // Repaint, then the hook.
        EXPECT_TRUE(LoggedRightAfter(MsgTag("After", c.msg), "Paint"));
        EXPECT_TRUE(LoggedRightAfter("Paint", c.hook));
    }
}

TEST_F(MessagePathTest, RepaintFollowsExactlyTheRepaintMessages) {
    // WM_ERASEBKGND receives a real device context and WM_SETTEXT a real string, because these
    // messages also reach the native button, which uses those arguments.
    HDC dc = ::GetDC(button->Handle());
    const std::wstring text = L"Text";
    struct Case {
        UINT msg;
        WPARAM wParam;
        LPARAM lParam;
        bool repaint;
    };
    const Case cases[] = {
        {WM_PAINT, 0, 0, true},
        {WM_ERASEBKGND, reinterpret_cast<WPARAM>(dc), 0, true},
        {CM_ENABLEDCHANGED, 0, 0, true},
        {CM_TEXTCHANGED, 0, 0, true},
        {WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text.c_str()), true},
        {SKM_REPAINTCONTROL, 0, 0, true},
        {WM_ENABLE, TRUE, 0, true},
        {WM_MOUSEMOVE, 0, 0, false},
        {WM_TIMER, 0, 0, false},
        {CM_VISIBLECHANGED, 0, 0, false},
        {TestMessage, 0, 0, false},
        {SKM_QUERYSKINNED, 0, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(MsgTag("message", c.msg));
        Perform(c.msg, c.wParam, c.lParam);
        // A message expected not to repaint must have no Paint directly after its After entry.
        // Paint entries from other messages may still appear elsewhere in the log.
        EXPECT_EQ(LoggedRightAfter(MsgTag("After", c.msg), "Paint"), c.repaint);
    }
    ::ReleaseDC(button->Handle(), dc);
}

// Called directly while skinning is off, AfterMessage still runs the hooks and updates State but
// skips Paint. Mouse-enter followed by Space key-down leaves hot|pressed.
TEST_F(MessagePathTest, HooksRunWithoutSkinningButPaintDoesNot) {
    // AfterMessage called directly (as a derived skinner's own code may) while skinning is off.
    engine()->SetActive(false);
    Log().clear();
    TMessage enter = MakeMessage(CM_MOUSEENTER);
    skinner->AfterMessage(enter);
    TMessage key = MakeMessage(WM_KEYDOWN, 32);
    skinner->AfterMessage(key);
    EXPECT_EQ(skinner->Paints, 0);
    EXPECT_TRUE(Logged("MouseEnter"));
    EXPECT_TRUE(Logged("KeyDown:32"));
    EXPECT_EQ(skinner->State, scsHot | scsPressed);
}

// Classes known only by name to the scroll-tracking test.
class TRxRichEdit : public TWinControl {
    VEL_CLASS(TRxRichEdit, TWinControl)
public:
    using TWinControl::TWinControl;
};
class TRichEditViewer : public TWinControl {
    VEL_CLASS(TRichEditViewer, TWinControl)
public:
    using TWinControl::TWinControl;
};
class TRxRichEditPlus : public TWinControl {
    VEL_CLASS(TRxRichEditPlus, TWinControl)
public:
    using TWinControl::TWinControl;
};
// A class derived from TStringGrid, used to show that grids are recognised through inheritance and
// not only by their exact class.
class DerivedGrid : public TStringGrid {
public:
    using TStringGrid::TStringGrid;
};

TEST_F(MessagePathTest, ScrollTrackedControlsAreGridsScrollBoxesAndFourClassNames) {
    TOwned<TStringGrid> grid = MakeOwned<TStringGrid>();
    TOwned<DerivedGrid> derivedGrid = MakeOwned<DerivedGrid>();
    TOwned<TScrollBox> box = MakeOwned<TScrollBox>();
    TOwned<TRxRichEdit> rx = MakeOwned<TRxRichEdit>();
    TOwned<TRichEditViewer> viewer = MakeOwned<TRichEditViewer>();
    TOwned<TRxRichEditPlus> plus = MakeOwned<TRxRichEditPlus>();
    struct Case {
        const TControl* control;
        bool tracked;
    };
    // TRxRichEditPlus shows that a class name which only begins with a tracked name is not
    // tracked. A plain button and null are also refused.
    const Case cases[] = {{grid.get(), true},  {derivedGrid.get(), true}, {box.get(), true}, {rx.get(), true},
                          {viewer.get(), true}, {plus.get(), false},      {button, false},   {nullptr, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.control ? c.control->ClassName() : "null");
        EXPECT_EQ(IsScrollTrackedControl(c.control), c.tracked);
    }
    for (UINT msg : {WM_NCLBUTTONDOWN, WM_VSCROLL, WM_HSCROLL}) EXPECT_TRUE(IsScrollTrackingMessage(msg));
    for (UINT msg : {WM_LBUTTONDOWN, WM_MOUSEWHEEL, WM_NCLBUTTONUP}) EXPECT_FALSE(IsScrollTrackingMessage(msg));
}

// Even when a control and a message both count as scroll-tracked, the message still passes through
// both BeforeMessage and AfterMessage.
TEST_F(MessagePathTest, ScrollMessagesOfAScrollTrackedControlStillTakeTheWholePath) {
    auto* grid = New<TStringGrid>(form());
    grid->SetBounds(120, 10, 200, 120);
    grid->SetParent(form());
    auto* gridSkinner = TvelSkinControlVCL::Create<RecordingSkinner>(grid, &owner());
    Log().clear();
    grid->Perform(WM_VSCROLL, SB_LINEDOWN, 0);
    EXPECT_TRUE(Logged(MsgTag("Before", WM_VSCROLL)));
    EXPECT_TRUE(Logged(MsgTag("After", WM_VSCROLL)));
    gridSkinner->RestoreWindowProc();
    delete gridSkinner;
}

}  // namespace
}  // namespace skintest
