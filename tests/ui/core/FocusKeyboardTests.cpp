// Focus bookkeeping at the top-level container, tab order across nested containers, and the
// keyboard preprocessing (dialog keys, dialog characters, key events).
#include <gtest/gtest.h>

#include "tests/ui/core/CoreTestControls.h"
#include "tests/ui/support/UiTestSupport.h"

using namespace coretest;

namespace {

// A windowed control superclassing EDIT (it wants characters and arrows).
class TTestEdit : public TWinControl {
    VEL_CLASS(TTestEdit, TWinControl)
public:
    explicit TTestEdit(TComponent* owner) : TWinControl(owner) { SetTabStop(true); }

protected:
    void CreateParams(TCreateParams& params) override {
        TWinControl::CreateParams(params);
        // Superclasses the native EDIT, which wants characters and arrow keys for itself.
        CreateSubClass(params, L"EDIT");
    }
};

// The scene is PanelA holding C1, PanelB holding C2 and C3, and C4 directly on the host; the
// panels are containers, and the four custom controls are tab stops.
struct FocusScene : ::testing::Test {
    TEventLog Log;
    TOwned<TTestHost> Host = MakeOwned<TTestHost>();
    TTestBox* PanelA = nullptr;
    TTestBox* PanelB = nullptr;
    TTestCustom* C1 = nullptr;
    TTestCustom* C2 = nullptr;
    TTestCustom* C3 = nullptr;
    TTestCustom* C4 = nullptr;

    template <class T>
    T* Make(const char* name, TWinControl* parent, int left, int top) {
        // Every control is owned by Host, so it is freed together with it.
        T* c = New<T>(Host.get());
        c->SetName(name);
        c->SetParent(parent);
        // Each control gets 60 by 24; the panels are resized after Make.
        c->SetBounds(left, top, 60, 24);
        return c;
    }

    void SetUp() override {
        Host->SetName("Host");
        PanelA = Make<TTestBox>("PanelA", Host.get(), 10, 10);
        PanelA->SetBounds(10, 10, 150, 120);
        C1 = Make<TTestCustom>("C1", PanelA, 5, 5);
        PanelB = Make<TTestBox>("PanelB", Host.get(), 200, 10);
        PanelB->SetBounds(200, 10, 150, 120);
        C2 = Make<TTestCustom>("C2", PanelB, 5, 5);
        C3 = Make<TTestCustom>("C3", PanelB, 5, 40);
        C4 = Make<TTestCustom>("C4", Host.get(), 10, 200);
        ::SetForegroundWindow(Host->Handle());
        uitest::PumpMessages(50);
    }

    void Watch() {
        for (TControl* c : std::initializer_list<TControl*>{PanelA, PanelB, C1, C2, C3, C4})
            Log.Watch(c, {CM_GOTFOCUS, CM_LOSTFOCUS, CM_ENTER, CM_EXIT});
    }

    // Builds the MSG a message loop would hand over; the default lParam of 1 is a keyboard repeat
    // count of 1.
    static MSG KeyMessage(TWinControl* target, UINT msg, WPARAM key, LPARAM data = 1) {
        MSG m{};
        m.hwnd = target->Handle();
        m.message = msg;
        m.wParam = key;
        m.lParam = data;
        return m;
    }
};

}  // namespace

TEST_F(FocusScene, LostAndGotFocusInOrderWithExitAndEnterAcrossContainers) {
    Watch();
    std::vector<std::string> events;
    C1->OnEnter = [&](TObject*) { events.push_back("enter C1"); };
    C1->OnExit = [&](TObject*) { events.push_back("exit C1"); };
    C1->SetFocus();
    // From no focus, the container is entered before its child, and GOTFOCUS comes last.
    EXPECT_EQ(Log.Joined(), "PanelA:ENTER C1:ENTER C1:GOTFOCUS");
    EXPECT_EQ(Host->FocusedControl(), C1);
    EXPECT_TRUE(C1->Focused());
    Log.Entries.clear();
    C2->SetFocus();
    // Moving into the other panel leaves C1 first, then PanelA, and then enters PanelB before C2.
    EXPECT_EQ(Log.Joined(), "C1:LOSTFOCUS C1:EXIT PanelA:EXIT PanelB:ENTER C2:ENTER C2:GOTFOCUS");
    Log.Entries.clear();
    C3->SetFocus();
    // C2 and C3 share PanelB, so no panel is exited or entered.
    EXPECT_EQ(Log.Joined(), "C2:LOSTFOCUS C2:EXIT C3:ENTER C3:GOTFOCUS");
    EXPECT_EQ(events, (std::vector<std::string>{"enter C1", "exit C1"}));
}

TEST_F(FocusScene, SelectNextVisitsTabStopsAcrossNestedContainers) {
    auto* disabled = Make<TTestCustom>("Disabled", PanelB, 5, 80);
    disabled->SetEnabled(false);
    C1->SetFocus();
    std::vector<std::string> visited;
    for (int i = 0; i < 5; ++i) {
        Host->SelectNext(Host->FocusedControl(), true, true);
        visited.push_back(Host->FocusedControl()->Name());
    }
    // The panels are no tab stops and are never focused, and Disabled is skipped; after C4 the
    // walk wraps round to C1.
    EXPECT_EQ(visited, (std::vector<std::string>{"C2", "C3", "C4", "C1", "C2"}));
    Host->SelectNext(Host->FocusedControl(), false, true);
    EXPECT_EQ(Host->FocusedControl(), C1);
    // Tab order, not creation order, decides.
    C4->SetTabOrder(0);
    EXPECT_EQ(C4->TabOrder(), 0);
    // With C4 first among the host's children, going forward from C3 (the last in PanelB, the last
    // panel) wraps to C4, and after C4 comes PanelA's C1.
    Host->SelectNext(C3, true, true);
    EXPECT_EQ(Host->FocusedControl(), C4);
    Host->SelectNext(C4, true, true);
    EXPECT_EQ(Host->FocusedControl(), C1);
}

TEST_F(FocusScene, TabTheControlDoesNotWantBecomesADialogKeyOfTheContainer) {
    C1->SetFocus();
    MSG tab = KeyMessage(C1, WM_KEYDOWN, VK_TAB);
    // A custom control does not want Tab, so the key becomes the host's dialog key, and the host's
    // Dispatch moves the focus to C2 and reports it taken.
    EXPECT_TRUE(IsKeyMsg(tab));
    EXPECT_EQ(Host->FocusedControl(), C2);
    // A key nobody handles is not consumed.
    MSG f5 = KeyMessage(C2, WM_KEYDOWN, VK_F5);
    EXPECT_FALSE(IsKeyMsg(f5));
    // Non-key messages are none of its business.
    MSG paint = KeyMessage(C2, WM_PAINT, 0);
    EXPECT_FALSE(IsKeyMsg(paint));
}

TEST_F(FocusScene, OnKeyDownSeesADialogKeyBeforeTheContainerAndMayKeepIt) {
    TMessageRecorder hostMessages(Host.get());
    std::vector<WORD> seen;
    bool keep = false;
    C1->OnKeyDown = [&](TObject*, WORD& key, TShiftState) {
        seen.push_back(key);
        if (keep) key = 0;
    };
    C1->SetFocus();
    MSG enter = KeyMessage(C1, WM_KEYDOWN, VK_RETURN);
    // OnKeyDown leaves Enter alone here, so the host is asked with CM_DIALOGKEY and declines.
    EXPECT_FALSE(IsKeyMsg(enter));  // nobody took it: it goes on as WM_KEYDOWN
    EXPECT_TRUE(hostMessages.Saw(CM_DIALOGKEY));
    ::SendMessageW(C1->Handle(), WM_KEYDOWN, VK_RETURN, 1);  // ... without a second OnKeyDown
    EXPECT_EQ(seen, (std::vector<WORD>{VK_RETURN}));
    hostMessages.Clear();
    keep = true;
    // Now OnKeyDown zeroes the key, so IsKeyMsg takes the message without asking the host; the
    // handler ran once more, which makes two entries.
    EXPECT_TRUE(IsKeyMsg(enter));
    EXPECT_FALSE(hostMessages.Saw(CM_DIALOGKEY));
    EXPECT_EQ(seen.size(), 2u);
}

TEST_F(FocusScene, CharactersNobodyWantsAreBroadcastAsDialogChars) {
    auto* accelerator = New<TTestGraphic>(Host.get());
    accelerator->SetName("Accel");
    accelerator->SetParent(PanelB);
    accelerator->SetBounds(80, 80, 20, 20);
    std::vector<TMessage> seen;
    TWndMethod saved = accelerator->WindowProc;
    // The accelerator answers CM_DIALOGCHAR by claiming only 'x' (Result 1) and refusing every
    // other character.
    accelerator->WindowProc = [&](TMessage& m) {
        if (m.Msg == CM_DIALOGCHAR) {
            seen.push_back(m);
            m.Result = m.WParam == 'x' ? 1 : 0;
            return;
        }
        saved(m);
    };
    C1->SetFocus();
    MSG x = KeyMessage(C1, WM_CHAR, 'x');
    EXPECT_TRUE(IsKeyMsg(x));
    MSG y = KeyMessage(C1, WM_CHAR, 'y');
    EXPECT_FALSE(IsKeyMsg(y));
    // Bit 29 of the lParam of a WM_SYSCHAR marks Alt as held; the low bits are a repeat count of
    // 1.
    MSG altF = KeyMessage(C1, WM_SYSCHAR, 'f', 0x20000001);
    EXPECT_FALSE(IsKeyMsg(altF));
    // All three characters were broadcast: 'x' was claimed, while 'y' and Alt+F were refused and
    // went on.
    ASSERT_EQ(seen.size(), 3u);
    EXPECT_EQ(seen[2].WParam, static_cast<WPARAM>('f'));
    EXPECT_NE(seen[2].LParam & AltMask, 0);
    EXPECT_EQ(seen[0].LParam & AltMask, 0);

    // A control that wants characters keeps them (no broadcast).
    auto* edit = Make<TTestEdit>("Edit", Host.get(), 100, 200);
    edit->SetFocus();
    MSG e = KeyMessage(edit, WM_CHAR, 'x');
    // The edit wants characters, so 'x' stays with it and no broadcast reaches the accelerator.
    EXPECT_FALSE(IsKeyMsg(e));
    EXPECT_EQ(seen.size(), 3u);
    // Puts the accelerator's own procedure back before the scene is torn down.
    accelerator->WindowProc = saved;
}

TEST_F(FocusScene, KeyEventHandlersChangeOrConsumeTheKey) {
    auto* edit = Make<TTestEdit>("Edit", Host.get(), 100, 200);
    edit->SetBounds(100, 200, 120, 24);
    edit->OnKeyPress = [](TObject*, char32_t& key) {
        if (key == 'a') key = 'b';
        if (key == 'c') key = 0;
    };
    std::vector<WORD> keysDown;
    edit->OnKeyDown = [&](TObject*, WORD& key, TShiftState) { keysDown.push_back(key); };
    HWND window = edit->Handle();
    for (wchar_t ch : {L'a', L'c', L'd'}) ::SendMessageW(window, WM_CHAR, ch, 1);
    // 'a' became 'b', the zeroed 'c' was dropped and 'd' passed unchanged.
    EXPECT_EQ(edit->Text(), "bd");
    ::SendMessageW(window, WM_KEYDOWN, VK_HOME, 1);
    // The WM_CHAR messages did not fire OnKeyDown, so only VK_HOME is listed.
    EXPECT_EQ(keysDown, (std::vector<WORD>{VK_HOME}));
}
