// The host dialog streamed from the same form resource velhost.exe carries, in this process: its
// properties and components, and its behaviours driven by real keys, focus and timer ticks.
#include <gtest/gtest.h>

#include "host/HostDialog.h"
#include "platform/ui/ExtCtrls.h"
#include "tests/host/HostTestSupport.h"
#include "tests/support/GdiObjectCount.h"
#include "tests/support/TestSupport.h"

namespace {

using namespace hosttest;

// One dialog shown for the whole suite: hiding or destroying a shown window costs Wine seconds
// without a window manager.
class HostDialogTest : public testing::Test {
protected:
    // Shows the shared dialog once and waits until the system reports it active; every test below
    // relies on this window and its handle existing.
    static void SetUpTestSuite() {
        Dialog = New<THostDialog>(nullptr);
        Dialog->Show();
        ::SetForegroundWindow(Dialog->Handle());
        ProcessUntil([] { return Dialog->Active(); });
    }
    // FreeAndNil leaves Dialog null, so a later SetUp would fail its ASSERT_NE instead of touching
    // a freed dialog.
    static void TearDownTestSuite() { FreeAndNil(Dialog); }

    // Earlier tests may leave the dialog busy or in the background, so each test begins idle and
    // in front, with the dialog active.
    void SetUp() override {
        ASSERT_NE(Dialog, nullptr);
        Dialog->EnterIdle();
        ::SetForegroundWindow(Dialog->Handle());
        ProcessUntil([] { return Dialog->Active(); });
    }

    // Focuses control and waits until the focus is there.
    static void Focus(TWinControl* control) {
        // SetFocus only starts the change, and Focused() becomes true once the queued focus
        // messages are processed, so the helper polls and names the control if that never happens.
        control->SetFocus();
        ASSERT_TRUE(ProcessUntil([control] { return control->Focused(); })) << control->Name();
    }

    // Shared by every test in the suite, so a test that changes a property, tab stop, timer
    // interval or handler puts it back before it ends.
    static THostDialog* Dialog;
};

THostDialog* HostDialogTest::Dialog = nullptr;

TEST_F(HostDialogTest, DialogProperties) {
    RECT client{};
    ::GetClientRect(Dialog->Handle(), &client);
    // A 472 by 316 client area, with no sizing, minimise or maximise bits in the style, is the
    // fixed dialog frame bsDialog gives.
    EXPECT_EQ(client.right, 472);
    EXPECT_EQ(client.bottom, 316);
    EXPECT_EQ(Dialog->Caption(), HostTitle);
    EXPECT_EQ(Dialog->BorderStyle(), bsDialog);
    const LONG_PTR style = ::GetWindowLongPtrW(Dialog->Handle(), GWL_STYLE);
    EXPECT_EQ(style & (WS_THICKFRAME | WS_MINIMIZEBOX | WS_MAXIMIZEBOX), 0) << std::hex << style;
    EXPECT_EQ(Dialog->Position(), poScreenCenter);
    EXPECT_EQ(Dialog->Color(), clBtnFace);
    EXPECT_EQ(Dialog->Font()->Name(), "宋体");
    EXPECT_EQ(Dialog->Font()->Height(), -16);
    // Charset 0 is compared as a number.
    EXPECT_EQ(Dialog->Font()->Charset(), 0);  // ANSI_CHARSET
    EXPECT_EQ(Dialog->Name(), "HostDialog");
    wchar_t className[64] = {};
    ::GetClassNameW(Dialog->Handle(), className, 64);
    EXPECT_STREQ(className, L"THostDialog");
}

// Components(i) follows the order in which the form resource creates the components, so the first
// index where a component moved or was renamed is reported with its number.
TEST_F(HostDialogTest, ComponentsInCreationOrder) {
    const std::vector<std::pair<std::string, std::string>> expected = {
        {"LabelVersion", "TLabel"},    {"LabelSkinFile", "TLabel"},    {"LabelSkinState", "TLabel"},
        {"LabelTaskName", "TLabel"},   {"LabelUserName", "TLabel"},    {"LabelLog", "TLabel"},
        {"LabelStatus", "TLabel"},     {"StartButton", "TBitBtn"},     {"CancelButton", "TBitBtn"},
        {"ProgressBar", "TProgressBar"}, {"EditVersion", "TEdit"},     {"EditSkinFile", "TEdit"},
        {"EditSkinState", "TEdit"},    {"EditTaskName", "TEdit"},      {"EditUserName", "TEdit"},
        {"MemoLog", "TMemo"},          {"TaskTimer", "TTimer"},        {"SkinEngine", "TvelSkinEngine"},
    };
    ASSERT_EQ(Dialog->ComponentCount(), static_cast<int>(expected.size()));
    for (int i = 0; i < Dialog->ComponentCount(); ++i) {
        EXPECT_EQ(Dialog->Components(i)->Name(), expected[static_cast<std::size_t>(i)].first) << i;
        EXPECT_EQ(Dialog->Components(i)->ClassName(), expected[static_cast<std::size_t>(i)].second) << i;
    }
}

// Counts the TLabel components: there must be seven. Each carries the engine's DisabledTag value
// 9999, is parented directly by the dialog and has a caption, and only the status label is hidden
// while the dialog is idle.
TEST_F(HostDialogTest, LabelsAreLeftToThemselvesAndTheStatusLineWaits) {
    int labels = 0;
    for (int i = 0; i < Dialog->ComponentCount(); ++i) {
        if (!Is<TLabel>(Dialog->Components(i))) continue;
        auto* label = As<TLabel>(Dialog->Components(i));
        ++labels;
        EXPECT_EQ(label->Tag(), 9999) << label->Name();
        EXPECT_EQ(label->Tag(), Dialog->SkinEngine()->DisabledTag()) << label->Name();
        EXPECT_EQ(label->Parent(), Dialog) << label->Name();
        EXPECT_FALSE(label->Caption().empty()) << label->Name();
        EXPECT_EQ(label->Visible(), label != Dialog->StatusLabel()) << label->Name();
    }
    EXPECT_EQ(labels, 7);
}

TEST_F(HostDialogTest, ButtonsProgressBarAndTimer) {
    // Both buttons share the size, the bold maroon font and the enabled state checked here.
    for (TBitBtn* button : {Dialog->StartButton(), Dialog->CancelButton()}) {
        EXPECT_EQ(button->Width(), 75) << button->Name();
        EXPECT_EQ(button->Height(), 27) << button->Name();
        EXPECT_EQ(button->Font()->Style(), static_cast<TFontStyles>(fsBold)) << button->Name();
        EXPECT_EQ(button->Font()->Color(), clMaroon) << button->Name();
        // Bold maroon, otherwise the dialog's font.
        EXPECT_EQ(button->Font()->Name(), "宋体") << button->Name();
        EXPECT_EQ(button->Font()->Height(), -16) << button->Name();
        EXPECT_TRUE(button->Enabled()) << button->Name();
    }
    TProgressBar* bar = Dialog->ProgressBar();
    // The bar runs from 0 to 100 in steps of 1 and stays hidden, with the 1000 ms timer off, until
    // the dialog goes busy.
    EXPECT_EQ(bar->Step(), 1);
    EXPECT_EQ(bar->Min(), 0);
    EXPECT_EQ(bar->Max(), 100);
    EXPECT_FALSE(bar->Visible());
    EXPECT_FALSE(Dialog->TaskTimer()->Enabled());
    EXPECT_EQ(Dialog->TaskTimer()->Interval(), 1000u);
}

// ReadOnly is checked both on the control and in the window's ES_READONLY bit. A MaxLength of 0
// means no limit, and only the task and user name fields are editable and limited.
TEST_F(HostDialogTest, EditsAndMemo) {
    const struct {
        TCustomEdit* edit;
        bool readOnly;
        TColor color;
        int maxLength;
    } cases[] = {
        {Dialog->VersionEdit(), true, clInfoBk, 0},     {Dialog->SkinFileEdit(), true, clInfoBk, 0},
        {Dialog->SkinStateEdit(), true, clInfoBk, 0},   {Dialog->TaskNameEdit(), false, clWindow, 24},
        {Dialog->UserNameEdit(), false, clWindow, 15},  {Dialog->LogMemo(), true, clInfoBk, 0},
    };
    // Focusing Start first keeps both editable fields unfocused, so their colour reads clWindow
    // rather than the aqua a focused field gets.
    Focus(Dialog->StartButton());
    for (const auto& c : cases) {
        SCOPED_TRACE(c.edit->Name());
        EXPECT_EQ(c.edit->ReadOnly(), c.readOnly);
        EXPECT_EQ((::GetWindowLongPtrW(c.edit->Handle(), GWL_STYLE) & ES_READONLY) != 0, c.readOnly);
        EXPECT_EQ(c.edit->Color(), c.color);
        EXPECT_EQ(c.edit->MaxLength(), c.maxLength);
        EXPECT_TRUE(c.edit->TabStop());
    }
    // The editable fields hold no more than their limits.
    Dialog->TaskNameEdit()->SetText("");
    Dialog->TaskNameEdit()->SetFocus();
    // Thirty WM_CHAR messages go straight to the window, and the 24-character limit drops the last
    // six, so exactly 24 x's remain.
    for (int i = 0; i < 30; ++i) ::SendMessageW(Dialog->TaskNameEdit()->Handle(), WM_CHAR, L'x', 1);
    EXPECT_EQ(Dialog->TaskNameEdit()->Text(), std::string(24, 'x'));
    // Leaves a known task name behind: the run test later looks for "Finished \"Sample task\"" in
    // the log.
    Dialog->TaskNameEdit()->SetText("Sample task");

    EXPECT_EQ(Dialog->LogMemo()->ScrollBars(), ssVertical);
    const LONG_PTR memoStyle = ::GetWindowLongPtrW(Dialog->LogMemo()->Handle(), GWL_STYLE);
    // The memo is multiline with a vertical scroll bar only.
    EXPECT_NE(memoStyle & WS_VSCROLL, 0);
    EXPECT_EQ(memoStyle & WS_HSCROLL, 0);
    EXPECT_NE(memoStyle & ES_MULTILINE, 0);
}

TEST_F(HostDialogTest, EngineAsConfiguredStartsWithoutSkin) {
    TvelSkinEngine* engine = Dialog->SkinEngine();
    // Besides being active, the engine has the tag, scroll bar, built-in and skin-all-forms
    // settings and system-menu texts the dialog is configured with, and no file or password.
    EXPECT_TRUE(engine->Active());
    EXPECT_EQ(engine->DisabledTag(), 9999);
    EXPECT_TRUE(engine->DrawScrollBar());
    EXPECT_TRUE(engine->BuiltIn());
    EXPECT_TRUE(engine->SkinDialogs());
    EXPECT_TRUE(engine->SkinAllForms());
    EXPECT_EQ(engine->ResSysMenuMin(), "Mi&nimize");
    EXPECT_EQ(engine->ResSysMenuMax(), "Ma&ximize/Restore");
    EXPECT_EQ(engine->ResSysMenuClose(), "&Close");
    EXPECT_FALSE(engine->NoChangeButtonsFontColor());
    EXPECT_FALSE(engine->NoChangeLabelFontColor());
    EXPECT_EQ(engine->AdditionalBuiltInSkins()->Count(), 0);
    EXPECT_EQ(engine->SkinFile(), "");
    EXPECT_EQ(engine->Password(), "");
    // No skin stored with the dialog: not ready, nothing drawn from a skin, nothing reported.
    EXPECT_FALSE(engine->Ready());
    EXPECT_FALSE(engine->SkinningActive());
    EXPECT_EQ(Dialog->VersionEdit()->Text(), "4.91");
    EXPECT_EQ(Dialog->SkinFileEdit()->Text(), "(none)");
    // rfind with position 0 only succeeds at the start, so this checks that the text begins with
    // "No skin" whatever follows.
    EXPECT_EQ(Dialog->SkinStateEdit()->Text().rfind("No skin", 0), 0u) << Dialog->SkinStateEdit()->Text();
}

// Enter in each edit and the memo: the focus moves to the next tab stop, and the control still
// gets the key (nobody zeroed it on the way).
TEST_F(HostDialogTest, EnterMovesToTheNextTabStop) {
    const struct {
        TWinControl* from;
        TWinControl* to;
    } cases[] = {
        {Dialog->VersionEdit(), Dialog->SkinFileEdit()},   {Dialog->SkinFileEdit(), Dialog->SkinStateEdit()},
        {Dialog->SkinStateEdit(), Dialog->TaskNameEdit()}, {Dialog->TaskNameEdit(), Dialog->UserNameEdit()},
        {Dialog->UserNameEdit(), Dialog->LogMemo()},       {Dialog->LogMemo(), Dialog->StartButton()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.from->Name());
        Focus(c.from);
        int returnKeys = 0;
        // Wraps the control's window procedure to count VK_RETURN key-downs and then passes every
        // message on, so the control still handles the key. The lambda holds returnKeys by
        // reference, so the original is restored before the iteration ends.
        const TWndMethod saved = c.from->WindowProc;
        c.from->WindowProc = [&returnKeys, saved](TMessage& m) {
            if (m.Msg == WM_KEYDOWN && m.WParam == VK_RETURN) ++returnKeys;
            saved(m);
        };
        PressKey(VK_RETURN);
        const bool moved = ProcessUntil([&] { return c.to->Focused(); });
        // A further 20 ms lets a late or doubled key-down be counted before the count is compared
        // with 1.
        ProcessFor(20);
        c.from->WindowProc = saved;
        EXPECT_TRUE(moved) << "focus is on " << (Screen->ActiveControl() ? Screen->ActiveControl()->Name() : "nothing");
        EXPECT_EQ(returnKeys, 1);
    }
    // Other keys leave the focus where it is.
    Focus(Dialog->TaskNameEdit());
    // End is delivered to the name field, yet focus must stay where it is, unlike with Enter.
    PressKey(VK_END);
    ProcessFor(50);
    EXPECT_TRUE(Dialog->TaskNameEdit()->Focused());
}

TEST_F(HostDialogTest, EnterVisitsOnlyTabStopsThatCanTakeTheFocus) {
    // Busy: Start is disabled, so Enter in the memo goes on to Cancel.
    Dialog->EnterBusy();
    Focus(Dialog->LogMemo());
    PressKey(VK_RETURN);
    EXPECT_TRUE(ProcessUntil([] { return Dialog->CancelButton()->Focused(); }));
    // Back to idle so the next part, and later tests, see Start enabled again.
    Dialog->EnterIdle();

    // A read-only field taken out of the tab order is passed over.
    Dialog->SkinFileEdit()->SetTabStop(false);
    Focus(Dialog->VersionEdit());
    PressKey(VK_RETURN);
    EXPECT_TRUE(ProcessUntil([] { return Dialog->SkinStateEdit()->Focused(); }));
    Dialog->SkinFileEdit()->SetTabStop(true);
}

TEST_F(HostDialogTest, EnterReachesControlsNestedInOtherControls) {
    // A panel placed after the name field in tab order, with an edit inside it.
    auto* panel = New<TPanel>(Dialog);
    panel->SetBounds(8, 200, 100, 40);
    panel->SetParent(Dialog);
    // TabOrder one past the user name field puts the panel right after it, moving the memo and the
    // later controls back one place.
    panel->SetTabOrder(Dialog->UserNameEdit()->TabOrder() + 1);
    auto* nested = New<TEdit>(Dialog);
    nested->SetBounds(4, 4, 80, 24);
    nested->SetParent(panel);

    Focus(Dialog->UserNameEdit());
    PressKey(VK_RETURN);
    EXPECT_TRUE(ProcessUntil([nested] { return nested->Focused(); }));
    // The edit is freed before its parent panel. After that the memo is back at tab order 5, so
    // removing the panel returned its place in the order.
    Free(nested);
    Free(panel);
    ProcessFor(20);
    EXPECT_EQ(Dialog->LogMemo()->TabOrder(), 5);
}

TEST_F(HostDialogTest, EditableFieldsShowTheFocusInAqua) {
    TEdit* task = Dialog->TaskNameEdit();
    TEdit* user = Dialog->UserNameEdit();
    // Each step focuses a control and states the colour both editable fields must then have: aqua
    // only on the one holding focus, clWindow otherwise.
    const struct {
        TWinControl* focus;
        TColor task, user;
    } steps[] = {
        {task, clAqua, clWindow},
        {user, clWindow, clAqua},
        {Dialog->VersionEdit(), clWindow, clWindow},
        {task, clAqua, clWindow},
        {Dialog->StartButton(), clWindow, clWindow},
    };
    for (const auto& s : steps) {
        SCOPED_TRACE(s.focus->Name());
        Focus(s.focus);
        EXPECT_EQ(task->Color(), s.task);
        EXPECT_EQ(user->Color(), s.user);
        // The read-only version field keeps clInfoBk whatever has the focus.
        EXPECT_EQ(Dialog->VersionEdit()->Color(), clInfoBk);
    }
    // Senders that are not edits are ignored.
    for (TObject* sender : std::initializer_list<TObject*>{Dialog->LogMemo(), Dialog->StartButton(), Dialog, nullptr}) {
        Dialog->EditEnter(sender);
        Dialog->EditExit(sender);
    }
    EXPECT_EQ(Dialog->LogMemo()->Color(), clInfoBk);
    EXPECT_EQ(Dialog->Color(), clBtnFace);
}

// A snapshot of the seven things EnterBusy and EnterIdle switch. The defaulted equality compares
// every field, and operator<< prints them all when a comparison fails.
struct StateView {
    bool busy, barShown, statusShown, timerOn, taskEnabled, userEnabled, startEnabled;
    bool operator==(const StateView&) const = default;
};

StateView ViewOf(THostDialog* d) {
    // The bar counts as shown only when both its Visible flag and the real window agree.
    return {d->Busy(),
            d->ProgressBar()->Visible() && ::IsWindowVisible(d->ProgressBar()->Handle()) != 0,
            d->StatusLabel()->Visible(),
            d->TaskTimer()->Enabled(),
            d->TaskNameEdit()->Enabled(),
            d->UserNameEdit()->Enabled(),
            d->StartButton()->Enabled()};
}

std::ostream& operator<<(std::ostream& os, const StateView& v) {
    return os << "busy " << v.busy << " bar " << v.barShown << " status " << v.statusShown << " timer " << v.timerOn
              << " task " << v.taskEnabled << " user " << v.userEnabled << " start " << v.startEnabled;
}

// Busy shows the bar and status line, runs the timer and disables the name fields and Start. Idle
// is exactly the reverse in every field.
constexpr StateView Busy{true, true, true, true, false, false, false};
constexpr StateView Idle{false, false, false, false, true, true, true};

TEST_F(HostDialogTest, StartRunsTheTaskOnTheTimerToTheEndThenIdle) {
    EXPECT_EQ(ViewOf(Dialog), Idle);
    TTimer* timer = Dialog->TaskTimer();
    // At 10 ms the 100 ticks take about a second. The interval is set back to 1000 at the end of
    // the test.
    timer->SetInterval(10);  // the same timer, quicker
    Dialog->StartButton()->Click();
    EXPECT_EQ(ViewOf(Dialog), Busy);
    EXPECT_EQ(Dialog->ProgressBar()->Position(), 0);
    EXPECT_TRUE(timer->Running());
    // The read-only fields are left alone.
    EXPECT_TRUE(Dialog->VersionEdit()->Enabled());
    EXPECT_TRUE(Dialog->CancelButton()->Enabled());

    // Every tick advances the bar by one, and the status line follows.
    const TNotifyEvent tick = timer->OnTimer();
    std::vector<int> steps;
    std::string status;
    timer->SetOnTimer([&](TObject* sender) {
        const int before = Dialog->ProgressBar()->Position();
        tick(sender);
        steps.push_back(Dialog->ProgressBar()->Position() - before);
        status = Dialog->StatusLabel()->Caption();
    });
    EXPECT_TRUE(ProcessUntil([&] { return steps.size() >= 5; }));
    EXPECT_EQ(steps, std::vector<int>(steps.size(), 1));
    // After n recorded ticks the status must contain "n of 100", for example "5 of 100" after
    // five.
    EXPECT_NE(status.find(std::to_string(steps.size()) + " of 100"), std::string::npos) << status;

    // Waits up to 20000 ms for the run to finish and turn the dialog idle by itself.
    EXPECT_TRUE(ProcessUntil([] { return !Dialog->Busy(); }, 20000));
    EXPECT_EQ(ViewOf(Dialog), Idle);
    EXPECT_EQ(Dialog->ProgressBar()->Position(), 100);
    // Exactly 100 ticks of 1 took the bar from 0 to 100, and the timer stopped there with no extra
    // tick.
    EXPECT_EQ(steps.size(), 100u);
    EXPECT_EQ(steps, std::vector<int>(steps.size(), 1));
    timer->SetOnTimer(tick);
    EXPECT_FALSE(timer->Running());
    EXPECT_NE(Dialog->LogMemo()->Lines()->Text().find("Finished \"Sample task\""), std::string::npos)
        << Dialog->LogMemo()->Lines()->Text();

    // Busy again starts from 0.
    Dialog->StartButton()->Click();
    EXPECT_EQ(ViewOf(Dialog), Busy);
    EXPECT_EQ(Dialog->ProgressBar()->Position(), 0);
    // The run is interrupted after at least three ticks. EnterIdle then stops it, and a fresh
    // EnterBusy starts the bar from 0 again.
    ProcessUntil([] { return Dialog->ProgressBar()->Position() >= 3; });
    Dialog->EnterIdle();
    EXPECT_EQ(ViewOf(Dialog), Idle);
    Dialog->EnterBusy();
    EXPECT_EQ(Dialog->ProgressBar()->Position(), 0);
    Dialog->EnterIdle();
    timer->SetInterval(1000);
}

TEST_F(HostDialogTest, TickKeepsTheBarInItsRange) {
    Dialog->ProgressBar()->SetPosition(100);
    // A tick at 100 leaves the bar at Max and the dialog idle. From 41 a tick gives 42 even though
    // the timer is off.
    Dialog->TimerTick(Dialog->TaskTimer());
    EXPECT_EQ(Dialog->ProgressBar()->Position(), 100);
    EXPECT_EQ(ViewOf(Dialog), Idle);
    Dialog->ProgressBar()->SetPosition(41);
    Dialog->TimerTick(Dialog->TaskTimer());
    EXPECT_EQ(Dialog->ProgressBar()->Position(), 42);
}

// --- skins given to the dialog's engine (dialogs that are never shown) ----------------------------

// A sample skin cut off in the middle: no archive directory to read.
std::string TruncatedSkin(testsupport::ScratchFile& file) {
    std::vector<std::uint8_t> bytes = testsupport::ReadFileBytes(SampleSkin("light"));
    // Keeps only the first half of the bytes.
    bytes.resize(bytes.size() / 2);
    testsupport::WriteFileBytes(file.Path(), bytes);
    return file.Path();
}

std::string TextFile(testsupport::ScratchFile& file) {
    // A plain text file, given the .vsk extension by its scratch file, must fail like a damaged
    // archive.
    const std::string text = "not a skin archive\r\n";
    testsupport::WriteFileBytes(file.Path(), std::vector<std::uint8_t>(text.begin(), text.end()));
    return file.Path();
}

TEST(HostDialogSkin, LoadSkinReportsWhatWentWrongAndKeepsTheStandardLook) {
    testsupport::ScratchFile truncated(".vsk"), text(".vsk");
    // The expected message includes the full missing path, as the "not found" problem reports it.
    const std::string missing = SampleSkin("no-such-skin");
    const struct {
        std::string file, password, problem;
    } cases[] = {
        {SampleSkin("light"), "", ""},
        {SampleSkin("locked"), LockedPassword, ""},
        {SampleSkin("locked"), "not-the-password", "Wrong password!"},
        {SampleSkin("locked"), "", "Wrong password!"},
        {TruncatedSkin(truncated), "", "Failed to read skin file!"},
        {TextFile(text), "", "Failed to read skin file!"},
        {missing, "", "Skin file not found: " + missing},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file + " / " + c.password);
        // A fresh dialog that is never shown is made for each case, so a skin loaded in one case
        // cannot carry over to the next.
        TOwned<THostDialog> dialog = MakeOwned<THostDialog>();
        EXPECT_EQ(dialog->LoadSkin(c.file, c.password), c.problem);
        TvelSkinEngine* engine = dialog->SkinEngine();
        // The engine keeps the password it was given even when the load fails.
        EXPECT_EQ(engine->Password(), c.password);
        const bool loaded = c.problem.empty();
        EXPECT_EQ(engine->Ready(), loaded);
        EXPECT_EQ(engine->SkinningActive(), loaded);
        // Only a successful load leaves a file name in the engine and in the skin file field.
        // Every failure shows "(none)", "No skin …" and the problem text in the log.
        EXPECT_EQ(engine->SkinFile().empty(), !loaded) << engine->SkinFile();
        EXPECT_EQ(dialog->SkinFileEdit()->Text(), loaded ? engine->SkinFile() : "(none)");
        EXPECT_EQ(dialog->SkinStateEdit()->Text().rfind(loaded ? "Ready" : "No skin", 0), 0u)
            << dialog->SkinStateEdit()->Text();
        const std::string log = dialog->LogMemo()->Lines()->Text();
        EXPECT_NE(log.find(loaded ? "Skin loaded" : c.problem), std::string::npos) << log;
        EXPECT_FALSE(dialog->Visible());
    }
}

TEST(HostDialogSkin, MakingAndFreeingTheDialogGivesBackItsGdiObjects) {
    const auto makeAndFree = [] {
        TOwned<THostDialog> dialog = MakeOwned<THostDialog>();
        // Creating handles for the dialog and every windowed component makes them allocate their
        // GDI objects, so the count covers them all.
        dialog->HandleNeeded();
        for (int i = 0; i < dialog->ComponentCount(); ++i)
            if (Is<TWinControl>(dialog->Components(i))) As<TWinControl>(dialog->Components(i))->HandleNeeded();
        EXPECT_EQ(dialog->LoadSkin(SampleSkin("dark"), ""), "");
    };
    makeAndFree();  // first use: caches of the framework and the system
    const long before = testsupport::GdiObjectCount();
    makeAndFree();
    makeAndFree();
    // After the first round has filled the caches, two more make-and-free rounds must leave the
    // process GDI object count exactly where it was.
    EXPECT_EQ(testsupport::GdiObjectCount(), before);
}

}  // namespace
