// Window discovery through the engine's CBT hook, with real windows on the desktop: size grips
// refused while skinning is active, dialog boxes and windows of the auto-skin classes handed to
// the registry when they are activated.
#include <gtest/gtest.h>

#include "tests/engine/EngineTestSupport.h"  // first: the colour helpers precede <windows.h>

#include "engine/SkinMessages.h"
#include "tests/ui/support/UiTestSupport.h"

using namespace enginetest;

namespace {

// Style bit for a scroll-bar size grip.
constexpr DWORD SizeGrip = 0x10;  // SBS_SIZEGRIP

// Members are initialised in declaration order before the constructor body runs, so Form exists
// when Engine is created, and the body can then set the skin file and activity on that engine.
struct SkinnedEngine {
    explicit SkinnedEngine(bool active = true) {
        Engine->SetSkinFile(SampleSkin("light"));
        Engine->SetActive(active);
    }
    TOwned<TForm> Form = MakeForm();
    TvelSkinEngine* Engine = New<TvelSkinEngine>(Form.get());
};

TEST(EngineHook, SizeGripsAreRefusedWhileSkinningIsActive) {
    struct Case {
        bool Active;
        DWORD Style;
        DWORD ExStyle;
        bool Created;
    };
    const Case cases[] = {
        {true, SizeGrip, 0, false},
        {true, SizeGrip, WS_EX_NOPARENTNOTIFY, true},
        {true, SizeGrip, WS_EX_NOPARENTNOTIFY | WS_EX_CLIENTEDGE, false},
        {true, 0, 0, true},
        {false, SizeGrip, 0, true},
    };
    for (const Case& c : cases) {
        SkinnedEngine e(c.Active);
        // Each iteration's engine must hold the hook, which requires the previous iteration's form
        // and engine to be freed at the end of its scope.
        ASSERT_EQ(HookEngine, e.Engine);
        // CreateWindowExW returns null when the hook refuses the creation: grips are refused
        // unless the extended style is exactly WS_EX_NOPARENTNOTIFY, and nothing is refused while
        // the engine is inactive.
        HWND bar = CreateWindowExW(c.ExStyle, L"SCROLLBAR", L"", WS_CHILD | c.Style, 0, 0, 16, 16, e.Form->Handle(),
                                   nullptr, nullptr, nullptr);
        EXPECT_EQ(bar != nullptr, c.Created) << c.Active << " " << c.Style << " " << c.ExStyle;
        if (bar) DestroyWindow(bar);
    }
}

// Returns FALSE for every message, so the dialog manager handles them all by default.
INT_PTR CALLBACK PassiveDialogProc(HWND, UINT, WPARAM, LPARAM) { return FALSE; }

// An empty dialog box ("#32770") made from a template in memory.
HWND CreateEmptyDialog(HWND parent = nullptr) {
    // The header is followed by three zero words for no menu, the default dialog class and an
    // empty title; alignas(4) matches DLGTEMPLATE's required DWORD alignment, and
    // zero-initialisation leaves the control count at zero.
    struct alignas(4) Template {
        DLGTEMPLATE Header;
        WORD Menu, Class, Title;
    } dialog{};
    dialog.Header.style = WS_POPUP | WS_CAPTION | WS_SYSMENU;
    dialog.Header.cx = 120;
    dialog.Header.cy = 60;
    return CreateDialogIndirectParamW(nullptr, &dialog.Header, parent, PassiveDialogProc, 0);
}

void Activate(HWND window) {
    ShowWindow(window, SW_SHOW);
    SetActiveWindow(window);
    // Pumping messages lets the activation reach the CBT hook before the test checks the registry.
    uitest::PumpMessages(50);
}

TEST(EngineHook, DialogBoxesAreRegisteredWhenActivated) {
    for (bool skinDialogs : {true, false}) {
        RecordingWindows recording;
        SkinnedEngine e;
        e.Engine->SetSkinDialogs(skinDialogs);
        HWND dialog = CreateEmptyDialog();
        ASSERT_NE(dialog, nullptr);
        Activate(dialog);
        if (skinDialogs) {
            // A registered dialog must be recorded as skinned as a dialog with no form, and it is
            // removed from the engine before the window is destroyed.
            ASSERT_EQ(e.Engine->Windows().size(), 1u);
            auto* window = static_cast<RecordingSkinWindow*>(e.Engine->Windows()[0]);
            EXPECT_EQ(window->Handle(), dialog);
            EXPECT_TRUE(window->SkinnedAsDialog);
            EXPECT_EQ(window->Form, nullptr);
            e.Engine->RemoveWindow(dialog);
        } else {
            EXPECT_TRUE(e.Engine->Windows().empty());
        }
        DestroyWindow(dialog);
    }
}

TEST(EngineHook, TheDialogJustReleasedIsSkippedOnce) {
    RecordingWindows recording;
    SkinnedEngine e;
    HWND dialog = CreateEmptyDialog();
    // The skip handle applies to one activation: that activation is ignored and the handle is
    // cleared.
    SkipDialogHandle = dialog;
    Activate(dialog);
    EXPECT_TRUE(e.Engine->Windows().empty());
    EXPECT_EQ(SkipDialogHandle, nullptr);

    // The next activation registers it.
    HWND other = CreateEmptyDialog();
    // Activating another dialog first makes the next activation of the first dialog a new one,
    // which then registers it.
    Activate(other);
    Activate(dialog);
    EXPECT_NE(e.Engine->FindWindow(dialog), nullptr);
    e.Engine->RemoveWindow(dialog);
    e.Engine->RemoveWindow(other);
    DestroyWindow(other);
    DestroyWindow(dialog);
}

TEST(EngineHook, NestedDialogsAreSkinnedOnlyInsideFileDialogs) {
    RecordingWindows recording;
    SkinnedEngine e;
    HWND outer = CreateEmptyDialog();
    Activate(outer);
    ASSERT_NE(e.Engine->FindWindow(outer), nullptr);
    // The recorded outer window does not answer SKM_ISFILEDIALOG: its nested dialog stays as it is.
    HWND nested = CreateEmptyDialog(outer);
    Activate(nested);
    EXPECT_EQ(e.Engine->FindWindow(nested), nullptr);
    DestroyWindow(nested);
    e.Engine->RemoveWindow(outer);
    DestroyWindow(outer);
}

// A window class of the test's own, skinned only once its name is registered.
LRESULT CALLBACK ToolWindowProc(HWND window, UINT msg, WPARAM wParam, LPARAM lParam) {
    // SKM_QUERYSKINNED is answered with the window's user data, so each window chooses whether it
    // reports itself as already skinned.
    if (msg == SKM_QUERYSKINNED) return GetWindowLongPtrW(window, GWLP_USERDATA);
    return DefWindowProcW(window, msg, wParam, lParam);
}

HWND CreateToolWindow(bool answersSkinned) {
    // The class is registered once, on the first call, through a static initialiser; an atom of 0
    // means the registration failed.
    static const ATOM atom = [] {
        WNDCLASSW wc{};
        wc.lpfnWndProc = ToolWindowProc;
        wc.hInstance = GetModuleHandleW(nullptr);
        wc.lpszClassName = L"TVelTestToolWindow";
        return RegisterClassW(&wc);
    }();
    EXPECT_NE(atom, 0);
    HWND window = CreateWindowExW(0, L"TVelTestToolWindow", L"tool", WS_OVERLAPPEDWINDOW, 10, 10, 100, 80, nullptr,
                                  nullptr, GetModuleHandleW(nullptr), nullptr);
    // The answer for SKM_QUERYSKINNED is stored per window in GWLP_USERDATA, where ToolWindowProc
    // reads it.
    SetWindowLongPtrW(window, GWLP_USERDATA, answersSkinned ? 1 : 0);
    return window;
}

TEST(EngineHook, WindowsOfAutoSkinClassesAreRegisteredUnlessSkinnedAlready) {
    RecordingWindows recording;
    SkinnedEngine e;
    HWND before = CreateToolWindow(false);
    Activate(before);
    EXPECT_EQ(e.Engine->FindWindow(before), nullptr) << "not an auto-skin class yet";

    // The name is added in a different case from the registered class name and still matches the
    // windows created afterwards.
    e.Engine->AutoSkinWndClassNames()->Add("tvelTestToolWindow");
    HWND skinnedAlready = CreateToolWindow(true);
    Activate(skinnedAlready);
    // A window that reports itself as skinned already is not registered, even though its class is
    // now an auto-skin class.
    EXPECT_EQ(e.Engine->FindWindow(skinnedAlready), nullptr);
    HWND after = CreateToolWindow(false);
    Activate(after);
    auto* window = static_cast<RecordingSkinWindow*>(e.Engine->FindWindow(after));
    ASSERT_NE(window, nullptr);
    EXPECT_FALSE(window->SkinnedAsDialog);
    EXPECT_EQ(window->Form, nullptr);

    // Names removed from the property stay registered.
    e.Engine->AutoSkinWndClassNames()->Clear();
    // The class name is found in AutoSkinClasses in its registered case after the property has
    // been cleared.
    EXPECT_GE(AutoSkinClasses().IndexOf("TVelTestToolWindow"), 0);
    e.Engine->RemoveWindow(after);
    for (HWND w : {before, skinnedAlready, after}) DestroyWindow(w);
}

TEST(EngineHook, NothingIsRegisteredWhileSkinningIsOff) {
    RecordingWindows recording;
    SkinnedEngine e(false);
    HWND dialog = CreateEmptyDialog();
    // With skinning inactive, activating a dialog registers nothing, even though SkinDialogs keeps
    // its default.
    Activate(dialog);
    EXPECT_TRUE(e.Engine->Windows().empty());
    DestroyWindow(dialog);
}

}  // namespace
