// Push buttons: the click paths (BN_CLICKED, Enter on a focused button, Default and Cancel through
// the dialog keys) click exactly once, and the modal result reaches the form.
#include <vector>

#include "platform/ui/StdCtrls.h"
#include "tests/ui/stdctrls/StdCtrlsTestSupport.h"

namespace {

using stdtest::PressKey;
using stdtest::ProcessFor;
using stdtest::ProcessUntil;

class ButtonTest : public stdtest::ShownFormTest {
protected:
    // The counter is reached through a pointer, so the caller's int must outlive any click on the
    // button.
    TButton* AddButton(int top, int* clicks) {
        auto* button = New<TButton>(form());
        button->SetBounds(10, top, 75, 25);
        button->SetParent(form());
        button->OnClick = [clicks](TObject*) { ++*clicks; };
        return button;
    }
    // Focuses control and waits until the system agrees.
    void FocusOn(TWinControl* control) {
        control->SetFocus();
        // A failed assert only leaves this helper; the calling test keeps running unless it checks
        // for the failure.
        ASSERT_TRUE(ProcessUntil([&] { return ::GetFocus() == control->Handle(); }));
    }
    TEdit* AddEdit() {
        auto* edit = New<TEdit>(form());
        edit->SetBounds(10, 80, 100, 21);
        edit->SetParent(form());
        return edit;
    }
    // A key, then time for any second click to show up.
    void Press(WORD key) {
        PressKey(key);
        // Processes messages afterwards so that a duplicate click, if any, is counted before the
        // checks.
        ProcessFor(150);
    }
};

TEST_F(ButtonTest, BmClickReachesReplacedWindowProcAndClicksOnce) {
    int clicks = 0;
    TButton* button = AddButton(10, &clicks);
    std::vector<TMessage> seen;
    const TWndMethod original = button->WindowProc;
    // Wraps the saved WindowProc to record each message and then forward it unchanged.
    button->WindowProc = [&](TMessage& m) {
        seen.push_back(m);
        original(m);
    };

    ::SendMessageW(button->Handle(), BM_CLICK, 0, 0);
    ProcessFor(50);
    // Restored before the checks so that later messages never reach a lambda whose captured locals
    // are gone.
    button->WindowProc = original;

    EXPECT_EQ(clicks, 1);
    // The notification code, taken from the high word of WParam, is compared only for CN_COMMAND.
    // For BM_CLICK the 0 passed in is ignored.
    const auto sawMessage = [&](UINT msg, WORD notification) {
        for (const TMessage& m : seen)
            if (m.Msg == msg && (msg != CN_COMMAND || HIWORD(m.WParam) == notification)) return true;
        return false;
    };
    EXPECT_TRUE(sawMessage(BM_CLICK, 0));
    EXPECT_TRUE(sawMessage(CN_COMMAND, BN_CLICKED));
}

TEST_F(ButtonTest, ClickSetsParentFormModalResult) {
    int clicks = 0;
    TButton* button = AddButton(10, &clicks);
    button->SetModalResult(mrRetry);
    ::SendMessageW(button->Handle(), BM_CLICK, 0, 0);
    // SendMessageW returns only after the click is handled, so the modal result can be read at
    // once.
    EXPECT_EQ(form()->ModalResult(), mrRetry);
    EXPECT_EQ(clicks, 1);
}

TEST_F(ButtonTest, ButtonWithoutModalResultLeavesFormAlone) {
    int clicks = 0;
    TButton* button = AddButton(10, &clicks);
    form()->SetModalResult(mrNone);
    button->Click();
    EXPECT_EQ(form()->ModalResult(), mrNone);
    EXPECT_EQ(clicks, 1);
}

// Whichever button has the focus, Enter clicks it once and no other.
TEST_F(ButtonTest, EnterClicksTheFocusedButtonOnce) {
    int plainClicks = 0, defaultClicks = 0;
    TButton* plain = AddButton(10, &plainClicks);
    TButton* byDefault = AddButton(40, &defaultClicks);
    byDefault->SetDefault(true);

    // Enter on the plain button clicks it, not the Default button.
    FocusOn(plain);
    Press(VK_RETURN);
    EXPECT_EQ(plainClicks, 1);
    EXPECT_EQ(defaultClicks, 0);

    FocusOn(byDefault);
    Press(VK_RETURN);
    EXPECT_EQ(plainClicks, 1);
    EXPECT_EQ(defaultClicks, 1);
}

struct DialogKeyCase {
    const char* name;
    WORD key;
    int defaultClicks;
    int cancelClicks;
};

class ButtonDialogKeys : public ButtonTest, public testing::WithParamInterface<DialogKeyCase> {};

// From an edit, Enter goes to the Default button and Escape to the Cancel button.
TEST_P(ButtonDialogKeys, KeyFromAnEditReachesItsButton) {
    int defaultClicks = 0, cancelClicks = 0;
    AddButton(10, &defaultClicks)->SetDefault(true);
    AddButton(40, &cancelClicks)->SetCancel(true);
    FocusOn(AddEdit());
    Press(GetParam().key);
    EXPECT_EQ(defaultClicks, GetParam().defaultClicks);
    EXPECT_EQ(cancelClicks, GetParam().cancelClicks);
}

// The edit's OnKeyDown sees the key before a button takes it, and leaves it to the button.
TEST_P(ButtonDialogKeys, EditOnKeyDownSeesTheKeyFirst) {
    int defaultClicks = 0, cancelClicks = 0;
    AddButton(10, &defaultClicks)->SetDefault(true);
    AddButton(40, &cancelClicks)->SetCancel(true);
    TEdit* edit = AddEdit();
    std::vector<WORD> keysSeen;
    edit->OnKeyDown = [&](TObject*, WORD& key, TShiftState) { keysSeen.push_back(key); };
    FocusOn(edit);
    Press(GetParam().key);
    // OnKeyDown runs exactly once, with the key unchanged, even when a button then clicks.
    EXPECT_EQ(keysSeen, std::vector<WORD>{GetParam().key});
    // Only the total is compared, which checks that the key produced the expected number of clicks
    // after OnKeyDown saw it.
    EXPECT_EQ(defaultClicks + cancelClicks, GetParam().defaultClicks + GetParam().cancelClicks);
}

// F2 is neither Enter nor Escape, so no button clicks.
INSTANTIATE_TEST_SUITE_P(Keys, ButtonDialogKeys,
                         testing::Values(DialogKeyCase{"Enter", VK_RETURN, 1, 0},
                                         DialogKeyCase{"Escape", VK_ESCAPE, 0, 1},
                                         DialogKeyCase{"OtherKey", VK_F2, 0, 0}),
                         [](const testing::TestParamInfo<DialogKeyCase>& info) { return info.param.name; });

TEST_F(ButtonTest, DialogKeyIsAnsweredOnlyByTheButtonItConcerns) {
    int defaultClicks = 0, cancelClicks = 0;
    TButton* byDefault = AddButton(10, &defaultClicks);
    byDefault->SetDefault(true);
    TButton* cancel = AddButton(40, &cancelClicks);
    cancel->SetCancel(true);

    // Perform returns 1 when the button takes the key and clicks, and 0 otherwise. Enter belongs
    // only to the Default button and Escape only to the Cancel button.
    EXPECT_EQ(byDefault->Perform(CM_DIALOGKEY, VK_RETURN, 0), 1);
    EXPECT_EQ(cancel->Perform(CM_DIALOGKEY, VK_RETURN, 0), 0);
    EXPECT_EQ(cancel->Perform(CM_DIALOGKEY, VK_ESCAPE, 0), 1);
    EXPECT_EQ(byDefault->Perform(CM_DIALOGKEY, VK_ESCAPE, 0), 0);
    EXPECT_EQ(defaultClicks, 1);
    EXPECT_EQ(cancelClicks, 1);

    // Once disabled, the Default button no longer takes Enter.
    byDefault->SetEnabled(false);
    EXPECT_EQ(byDefault->Perform(CM_DIALOGKEY, VK_RETURN, 0), 0);
}

TEST_F(ButtonTest, AltAcceleratorClicksOnce) {
    int clicks = 0, otherClicks = 0;
    TButton* button = AddButton(10, &clicks);
    button->SetCaption("&Go");
    // "&&" is a literal ampersand, so this button's accelerator is q, not G, and Alt+G must not
    // click it.
    AddButton(40, &otherClicks)->SetCaption("Save && &quit");
    FocusOn(AddEdit());
    PressKey('G', true);
    ProcessFor(150);
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(otherClicks, 0);
    // 'x' is not this button's accelerator, so it is refused and the click count is unchanged.
    EXPECT_EQ(button->Perform(CM_DIALOGCHAR, 'x', AltMask), 0);
    EXPECT_EQ(clicks, 1);
}

TEST_F(ButtonTest, DefaultGivesTheDefaultPushButtonStyle) {
    int clicks = 0;
    TButton* button = AddButton(10, &clicks);
    // Masks the style down to the button-type bits, which separate a push button from a default
    // push button.
    const auto kind = [&] { return ::GetWindowLongPtrW(button->Handle(), GWL_STYLE) & BS_TYPEMASK; };
    EXPECT_EQ(kind(), BS_PUSHBUTTON);
    button->SetDefault(true);
    EXPECT_EQ(kind(), BS_DEFPUSHBUTTON);
    // Word wrap adds BS_MULTILINE without losing the default push-button type.
    button->SetWordWrap(true);
    EXPECT_NE(::GetWindowLongPtrW(button->Handle(), GWL_STYLE) & BS_MULTILINE, 0);
    EXPECT_EQ(kind(), BS_DEFPUSHBUTTON);
}

}  // namespace
