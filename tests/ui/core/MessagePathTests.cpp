// The message path: every message of a framework window passes WindowProc, WindowProc belongs to
// the object, window classes carry the framework names, native superclasses answer, native
// notifications are reflected to the child object, exceptions stop at the callback.
#include <gtest/gtest.h>

#include "tests/ui/core/CoreTestControls.h"
#include "tests/ui/support/UiTestSupport.h"

#include <commctrl.h>

using namespace coretest;

namespace {

// Reads a window's class name into a zero-filled buffer of 256 wide characters, so a longer name
// is cut and a failed call gives an empty string.
std::wstring WindowClassName(HWND window) {
    wchar_t name[256] = {};
    ::GetClassNameW(window, name, 256);
    return name;
}

// EnumChildWindows callback: the LPARAM points to an int counter that is raised once per window,
// and returning TRUE keeps the walk going through every descendant.
BOOL CALLBACK CountWindow(HWND, LPARAM count) {
    ++*reinterpret_cast<int*>(count);
    return TRUE;
}

// Every test starts with a hidden, named host and a named Box child at 10, 10, 120 x 60. Box is
// owned by the host, so freeing Host frees Box. As the first test shows, Box's window is made only
// when a test first asks for its handle.
struct CoreWindows : ::testing::Test {
    TOwned<TTestHost> Host = MakeOwned<TTestHost>();
    TTestBox* Box = nullptr;

    void SetUp() override {
        Host->SetName("Host");
        // Hidden: these checks need no screen, and Wine without a window manager spends two
        // seconds on withdrawing a shown top-level window.
        Host->Hide();
        Box = New<TTestBox>(Host.get());
        Box->SetName("Box");
        Box->SetParent(Host.get());
        Box->SetBounds(10, 10, 120, 60);
    }
};

}  // namespace

TEST_F(CoreWindows, EveryMessageOfTheWindowPassesWindowProc) {
    TMessageRecorder recorder(Box);
    HWND window = Box->Handle();  // created after the recorder went in: creation messages pass it too
    EXPECT_TRUE(recorder.Saw(WM_NCCREATE));
    EXPECT_TRUE(recorder.Saw(WM_NCCALCSIZE));
    EXPECT_TRUE(recorder.Saw(WM_CREATE));
    // Unknown and reserved numbers reach WindowProc and fall through to default processing (0).
    for (UINT msg : {0x2AA9u, 0x2AAAu, 0x2AADu, 0x83E8u, 0x83EEu, WM_USER + 77u, WM_APP + 5u}) {
        // Each number must come back as 0 and still be recorded, so WindowProc sees messages it
        // has no handler for.
        EXPECT_EQ(::SendMessageW(window, msg, 1, 2), 0) << msg;
        EXPECT_TRUE(recorder.Saw(msg)) << msg;
    }
    // WM_CTLCOLORSTATIC with lParam 0 names no child control, yet the message must still pass
    // Box's WindowProc.
    HDC dc = ::GetDC(window);
    ::SendMessageW(window, WM_CTLCOLORSTATIC, reinterpret_cast<WPARAM>(dc), 0);
    ::ReleaseDC(window, dc);
    EXPECT_TRUE(recorder.Saw(WM_CTLCOLORSTATIC));
}

// The replacement answers WM_USER + 5 with 42 and forwards everything else to the saved procedure.
// The three answers of 42 come from Perform, from the first real window and from the recreated
// one, so seen ends at 3. The send after restoring gets the default 0 and is not counted.
TEST_F(CoreWindows, ReplacedWindowProcBelongsToTheObject) {
    int seen = 0;
    TWndMethod saved = Box->WindowProc;
    Box->WindowProc = [&](TMessage& m) {
        if (m.Msg == WM_USER + 5) {
            ++seen;
            m.Result = 42;
            return;
        }
        saved(m);
    };
    EXPECT_EQ(Box->Perform(WM_USER + 5), 42);
    // Late creation: the window made after the replacement uses it.
    EXPECT_EQ(::SendMessageW(Box->Handle(), WM_USER + 5, 0, 0), 42);
    // RecreateWnd gives a new HWND; FindControl must map it back to Box, and the replaced
    // WindowProc must still be in use there.
    Box->RecreateWnd();
    HWND recreated = Box->Handle();
    EXPECT_EQ(FindControl(recreated), Box);
    EXPECT_EQ(::SendMessageW(recreated, WM_USER + 5, 0, 0), 42);
    Box->WindowProc = saved;
    EXPECT_EQ(::SendMessageW(recreated, WM_USER + 5, 0, 0), 0);
    EXPECT_EQ(seen, 3);
}

// The host is shown and pumped first, so the initial paint is over before the recorder goes in.
// The recorder sits in its own block so the state after its destruction can be checked.
TEST_F(CoreWindows, WindowlessControlsGetPaintAndNotificationsThroughTheirWindowProc) {
    auto* graphic = New<TTestGraphic>(Host.get());
    graphic->SetParent(Host.get());
    graphic->SetBounds(200, 20, 60, 40);
    graphic->SetColor(clRed);
    Host->Show();
    uitest::PumpMessages(50);
    {
        TMessageRecorder recorder(graphic);
        graphic->Repaint();
        uitest::PumpMessages(20);
        EXPECT_TRUE(recorder.Saw(WM_PAINT));
        graphic->SetColor(clBlue);
        EXPECT_TRUE(recorder.Saw(CM_COLORCHANGED));
        graphic->SetEnabled(false);
        EXPECT_TRUE(recorder.Saw(CM_ENABLEDCHANGED));
    }
    // The recorder is gone: the previous WindowProc is back and still paints.
    const int before = graphic->PaintCount;
    graphic->Repaint();
    uitest::PumpMessages(20);
    EXPECT_GT(graphic->PaintCount, before);
    // The test expects PaintOrigin to equal the graphic's left and top inside the host.
    EXPECT_EQ(graphic->PaintOrigin, (TPoint{200, 20}));
}

// Framework windows get the framework class name, and FindControl maps an HWND back to its object
// only for those windows: a raw STATIC child of the same host yields nullptr.
TEST_F(CoreWindows, WindowClassesAreNamedAfterTheFrameworkClass) {
    EXPECT_EQ(WindowClassName(Host->Handle()), L"TTestHost");
    EXPECT_EQ(WindowClassName(Box->Handle()), L"TTestBox");
    EXPECT_EQ(FindControl(Box->Handle()), Box);
    HWND raw = ::CreateWindowExW(0, L"STATIC", L"", WS_CHILD, 0, 0, 5, 5, Host->Handle(), nullptr, nullptr, nullptr);
    EXPECT_EQ(FindControl(raw), nullptr);
    ::DestroyWindow(raw);
}

// Superclassed controls keep the native behaviour. The class keeps the native BUTTON's cbWndExtra,
// so the native procedure finds its extra window bytes, and DefWndProc is that native procedure.
// The recorders show that the native messages still pass the framework first.
TEST_F(CoreWindows, SuperclassedNativeControlsAnswerTheirOwnMessages) {
    auto* check = New<TTestCheckButton>(Host.get());
    check->SetParent(Host.get());
    check->SetBounds(10, 100, 120, 20);
    auto* progress = New<TTestProgress>(Host.get());
    progress->SetParent(Host.get());
    progress->SetBounds(10, 130, 150, 16);
    TMessageRecorder checkMessages(check);
    TMessageRecorder progressMessages(progress);

    HWND checkWindow = check->Handle();
    EXPECT_EQ(WindowClassName(checkWindow), L"TTestCheckButton");
    WNDCLASSEXW native{};
    native.cbSize = sizeof native;
    // ASSERT, because the comparisons below read native.
    ASSERT_TRUE(::GetClassInfoExW(nullptr, L"BUTTON", &native));
    EXPECT_EQ(::GetClassLongPtrW(checkWindow, GCL_CBWNDEXTRA), native.cbWndExtra);
    EXPECT_EQ(check->DefWndProc(), native.lpfnWndProc);
    ::SendMessageW(checkWindow, BM_SETCHECK, BST_CHECKED, 0);
    // The native procedure kept the state that BM_SETCHECK set.
    EXPECT_EQ(::SendMessageW(checkWindow, BM_GETCHECK, 0, 0), BST_CHECKED);
    EXPECT_TRUE(checkMessages.Saw(BM_SETCHECK));

    HWND progressWindow = progress->Handle();
    EXPECT_EQ(WindowClassName(progressWindow), L"TTestProgress");
    ::SendMessageW(progressWindow, PBM_SETRANGE32, 0, 100);
    ::SendMessageW(progressWindow, PBM_SETPOS, 40, 0);
    // With the range set to 0..100, position 40 reads back as 40 from the native progress bar.
    EXPECT_EQ(::SendMessageW(progressWindow, PBM_GETPOS, 0, 0), 40);
    EXPECT_TRUE(progressMessages.Saw(PBM_SETPOS));
}

// BM_CLICK makes the button notify its parent. The host receives WM_COMMAND and passes it to the
// child object as CN_COMMAND, which runs OnClick exactly once.
TEST_F(CoreWindows, NativeNotificationsAreReflectedToTheChildObject) {
    auto* check = New<TTestCheckButton>(Host.get());
    check->SetParent(Host.get());
    check->SetBounds(10, 100, 120, 20);
    int clicks = 0;
    check->OnClick = [&](TObject*) { ++clicks; };
    // Both recorders go in before the click, so both ends of the reflection are seen.
    TMessageRecorder hostMessages(Host.get());
    TMessageRecorder checkMessages(check);

    ::SendMessageW(check->Handle(), BM_CLICK, 0, 0);
    EXPECT_TRUE(hostMessages.Saw(WM_COMMAND));
    EXPECT_TRUE(checkMessages.Saw(CN_COMMAND));
    EXPECT_EQ(check->CommandCount, 1);
    EXPECT_EQ(clicks, 1);

    // The default colour answer: text in Font.Color, background and brush of Color.
    check->Font()->SetColor(clRed);
    check->SetColor(clYellow);
    HDC dc = ::GetDC(Host->Handle());
    // Sending WM_CTLCOLORSTATIC to the host with the check's HWND as lParam reflects it to the
    // check as CN_CTLCOLORSTATIC. The answer is the check's own brush, and the DC gets the font
    // colour for text and Color for the background.
    const LRESULT brush = ::SendMessageW(Host->Handle(), WM_CTLCOLORSTATIC, reinterpret_cast<WPARAM>(dc),
                                         reinterpret_cast<LPARAM>(check->Handle()));
    EXPECT_TRUE(checkMessages.Saw(CN_CTLCOLORSTATIC));
    EXPECT_EQ(reinterpret_cast<HBRUSH>(brush), check->BrushHandle());
    EXPECT_EQ(::GetTextColor(dc), static_cast<COLORREF>(ColorToRGB(clRed)));
    EXPECT_EQ(::GetBkColor(dc), static_cast<COLORREF>(ColorToRGB(clYellow)));
    ::ReleaseDC(Host->Handle(), dc);

    // A notification from a window that is no framework control gets default processing.
    HWND raw = ::CreateWindowExW(0, L"BUTTON", L"raw", WS_CHILD, 0, 0, 5, 5, Host->Handle(), nullptr, nullptr, nullptr);
    // Cleared so the CN_COMMAND from the earlier click cannot satisfy the check below.
    checkMessages.Clear();
    ::SendMessageW(Host->Handle(), WM_COMMAND, MAKEWPARAM(1, BN_CLICKED), reinterpret_cast<LPARAM>(raw));
    // The raw button has no framework object, so nothing is reflected to the check.
    EXPECT_FALSE(checkMessages.Saw(CN_COMMAND));
    ::DestroyWindow(raw);
}

TEST_F(CoreWindows, ExceptionsInsideWindowProcReachTheHandlerNotWin32) {
    std::vector<std::string> caught;
    // The handler rethrows each captured exception to read its message. It captures caught by
    // reference, so it is swapped back out before the test ends.
    TCallbackExceptionHandler previous = SetCallbackExceptionHandler([&](std::exception_ptr error) {
        try {
            std::rethrow_exception(error);
        } catch (const std::exception& e) {
            caught.push_back(e.what());
        }
    });
    TWndMethod saved = Box->WindowProc;
    Box->WindowProc = [&](TMessage& m) {
        if (m.Msg == WM_USER + 9) throw Exception("thrown in WindowProc");
        saved(m);
    };
    // The exception ends in the handler, and the send returns 0.
    EXPECT_EQ(::SendMessageW(Box->Handle(), WM_USER + 9, 0, 0), 0);
    // A thunk from MakeObjectInstance is a WNDPROC of its own. Even when it is called with a null
    // window, its throw goes to the handler; FreeObjectInstance then releases it.
    WNDPROC thunk = MakeObjectInstance([](TMessage&) { throw Exception("thrown in a thunk"); });
    EXPECT_EQ(::CallWindowProcW(thunk, nullptr, WM_USER, 0, 0), 0);
    FreeObjectInstance(thunk);
    Box->WindowProc = saved;
    SetCallbackExceptionHandler(previous);
    // Order matters: the WindowProc throw comes first and the thunk throw second.
    EXPECT_EQ(caught, (std::vector<std::string>{"thrown in WindowProc", "thrown in a thunk"}));
}

TEST_F(CoreWindows, ControlStateReachesTheWindowAndComesBack) {
    TMessageRecorder recorder(Box);
    HWND window = Box->Handle();
    // Text is UTF-8 in the framework and wide in the window; the mixed Latin and Chinese string
    // must come through both directions unchanged.
    Box->SetText("Grüße 你好");
    wchar_t text[64] = {};
    ::GetWindowTextW(window, text, 64);
    EXPECT_STREQ(text, L"Grüße 你好");
    EXPECT_EQ(Box->Text(), "Grüße 你好");
    ASSERT_TRUE(recorder.Saw(WM_SETTEXT));
    ASSERT_TRUE(recorder.Saw(CM_TEXTCHANGED));

    Box->SetEnabled(false);
    EXPECT_FALSE(::IsWindowEnabled(window));
    EXPECT_TRUE(recorder.Saw(CM_ENABLEDCHANGED));

    Box->Hide();
    EXPECT_FALSE(::IsWindowVisible(window));
    auto visibleChanged = std::find_if(recorder.Messages.begin(), recorder.Messages.end(),
                                       [](const TMessage& m) { return m.Msg == CM_VISIBLECHANGED; });
    ASSERT_NE(visibleChanged, recorder.Messages.end());
    // CM_VISIBLECHANGED carries the new visibility in WParam, which is 0 after Hide.
    EXPECT_EQ(visibleChanged->WParam, 0u);

    // Moved by somebody else: the control follows WM_WINDOWPOSCHANGED.
    ::SetWindowPos(window, nullptr, 33, 44, 55, 66, SWP_NOZORDER | SWP_NOACTIVATE);
    // SetWindowPos to 33, 44 with size 55 x 66 reads back as the corners 33, 44, 33 + 55 = 88 and
    // 44 + 66 = 110.
    EXPECT_EQ(Box->BoundsRect(), (TRect{33, 44, 88, 110}));

    // Text survives the window's recreation.
    Box->RecreateWnd();
    // Text() still returns the string after the window was destroyed and made anew.
    EXPECT_EQ(Box->Text(), "Grüße 你好");
}

TEST_F(CoreWindows, SetParentMovesTheSameWindow) {
    auto* other = New<TTestBox>(Host.get());
    other->SetParent(Host.get());
    other->SetBounds(150, 10, 100, 100);
    HWND window = Box->Handle();
    // Reparenting keeps the HWND and moves it under the new parent's window. The control lists
    // follow, so Host now counts just other, and other counts Box.
    Box->SetParent(other);
    EXPECT_EQ(Box->Handle(), window);
    EXPECT_EQ(::GetParent(window), other->Handle());
    EXPECT_EQ(Box->Parent(), other);
    EXPECT_EQ(other->ControlCount(), 1);
    EXPECT_EQ(Host->ControlCount(), 1);
}

TEST_F(CoreWindows, ReadingAGrandchildHandleMakesEachWindowOnce) {
    auto* inner = New<TTestBox>(Host.get());
    inner->SetParent(Box);
    // Asking for the grandchild's handle first also makes Box's and Host's windows.
    HWND innerWindow = inner->Handle();
    EXPECT_EQ(::GetParent(innerWindow), Box->Handle());
    EXPECT_EQ(::GetParent(Box->Handle()), Host->Handle());
    int windows = 0;
    ::EnumChildWindows(Host->Handle(), &CountWindow, reinterpret_cast<LPARAM>(&windows));
    // EnumChildWindows walks all descendants of Host, so 2 means exactly Box and inner, with no
    // second window for either.
    EXPECT_EQ(windows, 2);
}

// A control with neither owner nor parent cannot make a child window. Handle raises
// EInvalidOperation naming the control and leaves no handle allocated.
TEST(WindowCreation, ChildWithoutParentChainRaises) {
    auto orphan = MakeOwned<TTestBox>();
    orphan->SetName("Orphan");
    try {
        orphan->Handle();
        FAIL() << "no exception";
    } catch (const EInvalidOperation& e) {
        EXPECT_EQ(e.Message(), "Control 'Orphan' has no parent window");
    }
    EXPECT_FALSE(orphan->HandleAllocated());
}
