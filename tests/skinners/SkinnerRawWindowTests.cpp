// Skinners of raw windows: the thunk that replaces the window procedure, the raw message path,
// the window's end, and the window helpers.
#include <string>

#include "engine/SkinMessages.h"
#include "platform/rtl/Utf8.h"
#include "tests/skinners/SkinnerTestSupport.h"

namespace skintest {
namespace {

constexpr UINT TestMessage = WM_USER + 9;

// Reads the procedure currently installed on the window, so the tests can compare it with the
// skinner's thunk and with the original procedure.
WNDPROC WindowProcOf(HWND window) { return reinterpret_cast<WNDPROC>(::GetWindowLongPtrW(window, GWLP_WNDPROC)); }

// Raw windows have no Perform, so Send goes through SendMessageW and the thunk. It returns what
// the message added to the log.
class RawWindowTest : public SkinnerTest {
protected:
    std::vector<std::string> Send(HWND window, UINT msg, WPARAM wParam = 0, LPARAM lParam = 0,
                                  LRESULT* result = nullptr) {
        Log().clear();
        const LRESULT answer = ::SendMessageW(window, msg, wParam, lParam);
        if (result) *result = answer;
        return Log();
    }
};

TEST_F(RawWindowTest, TheThunkIsInstalledAndRemoved) {
    HWND window = AddRawWindow(10, 10, 100, 30);
    const WNDPROC original = WindowProcOf(window);
    Log().clear();
    auto* skinner = TvelSkinControlWnd::Create<RecordingWndSkinner>(window, &owner());
    // Initialize logs "installed", which shows the thunk is already in place when Initialize runs.
    EXPECT_TRUE(Logged("Initialize(installed)"));
    EXPECT_EQ(skinner->Handle, window);
    EXPECT_EQ(skinner->SavedWndProc, original);
    ASSERT_NE(skinner->WndProcThunk, nullptr);
    EXPECT_EQ(WindowProcOf(window), skinner->WndProcThunk);
    EXPECT_EQ(skinner->Engine, engine());
    EXPECT_EQ(skinner->GetHandle(), window);

    EXPECT_EQ(Send(window, TestMessage), Tags({"Before", "Control", "After"}, TestMessage));
    LRESULT answer = 0;
    Send(window, SKM_QUERYSKINNED, 0, 0, &answer);
    EXPECT_EQ(answer, 1);

    skinner->Detach();
    delete skinner;
    // Deleting the skinner puts the saved procedure back, after which the window answers
    // SKM_QUERYSKINNED with 0 like any other unskinned window.
    EXPECT_EQ(WindowProcOf(window), original);
    EXPECT_EQ(Send(window, TestMessage), Tags({"Control"}, TestMessage));
    EXPECT_EQ(::SendMessageW(window, SKM_QUERYSKINNED, 0, 0), 0);
}

TEST_F(RawWindowTest, RawMessagePath) {
    HWND window = AddRawWindow(10, 10, 100, 30);
    auto* skinner = TvelSkinControlWnd::Create<RecordingWndSkinner>(window, &owner());

    // BeforeMessage false swallows.
    skinner->Swallow.insert(TestMessage);
    EXPECT_EQ(Send(window, TestMessage), Tags({"Before", "After"}, TestMessage));
    skinner->Swallow.clear();

    // Skinning off: pass-through, not even SKM_QUERYSKINNED answered.
    engine()->SetActive(false);
    LRESULT answer = -1;
    EXPECT_EQ(Send(window, SKM_QUERYSKINNED, 0, 0, &answer), Tags({"Control"}, SKM_QUERYSKINNED));
    EXPECT_EQ(answer, 0);
    engine()->SetActive(true);

    // Raw windows have no tag test: a DisabledTag of 0 changes nothing for them.
    engine()->SetDisabledTag(0);
    Send(window, SKM_QUERYSKINNED, 0, 0, &answer);
    EXPECT_EQ(answer, 1);
    // 9999 is the value that SetUp sets, and the remaining steps rely on it being restored.
    engine()->SetDisabledTag(9999);

    // State tracking works on raw windows too (they get no CM_MOUSEENTER from the system).
    Send(window, WM_LBUTTONDOWN);
    // With no mouse-enter beforehand, button-down sets only scsPressed. The VCL state table, by
    // contrast, started this case from hot and ended with both bits.
    EXPECT_EQ(skinner->State, scsPressed);
    EXPECT_TRUE(LoggedRightAfter(MsgTag("After", WM_LBUTTONDOWN), "Paint"));
    Send(window, WM_LBUTTONUP);
    EXPECT_EQ(skinner->State, 0);

    // Detached: the window still gets everything, the skinner adds nothing.
    skinner->Detach();
    EXPECT_EQ(Send(window, TestMessage), Tags({"Before", "Control"}, TestMessage));
    Send(window, SKM_QUERYSKINNED, 0, 0, &answer);
    EXPECT_EQ(answer, 0);
    delete skinner;
}

// Unlike the VCL skinner, which drops CM_INVALIDATE while its engine is being destroyed, a raw
// skinner passes even that message to the window without Before or After.
TEST_F(RawWindowTest, WhileTheEngineIsBeingDestroyedEverythingPassesThroughInvalidateToo) {
    TOwned<TForm> other = MakeOwned<TForm>();
    auto* going = New<TvelSkinEngine>(other.get());
    going->SetSkinFile(engine()->SkinFile());
    going->SetActive(true);
    TestOwner goingOwner(going);
    HWND window = AddRawWindow(10, 10, 100, 30);
    auto* skinner = TvelSkinControlWnd::Create<RecordingWndSkinner>(window, &goingOwner);
    going->Destroying();
    EXPECT_EQ(Send(window, CM_INVALIDATE), Tags({"Control"}, CM_INVALIDATE));
    EXPECT_EQ(Send(window, TestMessage), Tags({"Control"}, TestMessage));
    // The skinner is deleted before the form owning its engine is released. The raw window itself
    // is left for TearDown to destroy.
    delete skinner;
    other.reset();
}

TEST_F(RawWindowTest, SystemButtonAndEditKeepTheirBehaviour) {
    // Each pass creates and destroys its own system window, so the second class starts with a
    // window that was never skinned.
    for (const wchar_t* className : {L"Button", L"Edit"}) {
        SCOPED_TRACE(Utf8Encode(className));
        HWND window = AddSystemWindow(className, L"first", 10, 10, 120, 26);
        ASSERT_NE(window, nullptr);
        const WNDPROC original = WindowProcOf(window);
        auto* skinner = TvelSkinControlWnd::Create<RecordingWndSkinner>(window, &owner());
        EXPECT_TRUE(IsWindowSkinned(window));
        Log().clear();
        ::SetWindowTextW(window, L"second text");
        // The text change goes through the skinner's path and triggers a repaint, yet the native
        // control still stores the text, as the next two checks read back.
        EXPECT_TRUE(LoggedRightAfter(MsgTag("After", WM_SETTEXT), "Paint"));
        wchar_t text[64] = {};
        ::GetWindowTextW(window, text, 64);
        EXPECT_EQ(std::wstring(text), L"second text");
        EXPECT_EQ(skinner->WindowText(), "second text");
        delete skinner;
        EXPECT_EQ(WindowProcOf(window), original);
        EXPECT_FALSE(IsWindowSkinned(window));
        ::DestroyWindow(window);
    }
}

TEST_F(RawWindowTest, DestroyedWindowIsNotWrittenTo) {
    HWND window = AddRawWindow(10, 10, 100, 30);
    auto* skinner = TvelSkinControlWnd::Create<RecordingWndSkinner>(window, &owner());
    Log().clear();
    ::DestroyWindow(window);
    // The window's last messages went through the path.
    EXPECT_TRUE(Logged(MsgTag("After", WM_DESTROY)));
    // WM_NCDESTROY still reaches the window's own procedure through the thunk, so the skinner is
    // not cut out of the window's last messages.
    EXPECT_TRUE(Logged(MsgTag("Control", WM_NCDESTROY)));
    EXPECT_FALSE(::IsWindow(window));
    // Helpers on a window that is gone report nothing and draw nothing.
    EXPECT_EQ(skinner->WindowWidth(), 0);
    EXPECT_EQ(skinner->WindowText(), "");
    auto bitmap = SolidBitmap(10, 10, 0x0000FF);
    skinner->DrawCaption(*bitmap, "gone", nullptr, Rect(0, 0, 10, 10), false);
    skinner->DrawBitmapAt(*bitmap, {0, 0});
    skinner->Detach();
    delete skinner;
    // The destructor's log entry shows the skinner was freed normally after its window had already
    // gone.
    EXPECT_TRUE(Logged("Freed"));
}

// A second subclass put over the skinner's thunk, as another library might.
WNDPROC gUnderOuter = nullptr;
// Logs only TestMessage so that ordinary traffic does not clutter the log, and forwards every
// message to the procedure it replaced.
LRESULT CALLBACK OuterProc(HWND window, UINT msg, WPARAM wParam, LPARAM lParam) {
    if (msg == TestMessage) Log().push_back(MsgTag("Outer", msg));
    return ::CallWindowProcW(gUnderOuter, window, msg, wParam, lParam);
}

TEST_F(RawWindowTest, ASubclassOverTheThunkIsNotCut) {
    HWND window = AddRawWindow(10, 10, 100, 30);
    auto* skinner = TvelSkinControlWnd::Create<RecordingWndSkinner>(window, &owner());
    // SetWindowLongPtrW returns the procedure being replaced, which must be the thunk, so the
    // resulting chain is OuterProc, then the thunk, then the original procedure.
    gUnderOuter = reinterpret_cast<WNDPROC>(
        ::SetWindowLongPtrW(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&OuterProc)));
    ASSERT_EQ(gUnderOuter, skinner->WndProcThunk);
    // The outer procedure runs first and the skinner's full path follows inside it.
    EXPECT_EQ(Send(window, TestMessage), Tags({"Outer", "Before", "Control", "After"}, TestMessage));
    delete skinner;
    // The outer procedure stays and still reaches the window through the thunk, which only
    // forwards now.
    EXPECT_EQ(WindowProcOf(window), &OuterProc);
    EXPECT_EQ(Send(window, TestMessage), Tags({"Outer", "Control"}, TestMessage));
    ::DestroyWindow(window);
}

TEST_F(RawWindowTest, ANonWindowIsRefused) {
    HWND window = AddRawWindow(10, 10, 100, 30);
    ::DestroyWindow(window);
    // A destroyed handle and a null handle are both refused by throwing, so no skinner object is
    // handed back.
    EXPECT_THROW(TvelSkinControlWnd::Create<RecordingWndSkinner>(window, &owner()), Exception);
    EXPECT_THROW(TvelSkinControlWnd::Create<RecordingWndSkinner>(nullptr, &owner()), Exception);
}

TEST_F(RawWindowTest, WindowTextKeepsAtMost259Characters) {
    HWND window = AddRawWindow(10, 10, 100, 30);
    auto* skinner = TvelSkinControlWnd::Create<RecordingWndSkinner>(window, &owner());
    // The letters cycle through a to z, so a cut shows up in the text. letters(260) ends with the
    // 'z' at index 259, which the cut removes.
    auto letters = [](std::size_t n) {
        std::string s;
        for (std::size_t i = 0; i < n; ++i) s.push_back(static_cast<char>('a' + i % 26));
        return s;
    };
    struct Case {
        std::string text;
        std::string expected;
    };
    const Case cases[] = {
        {"", ""},
        {"x", "x"},
        {letters(258), letters(258)},
        {letters(259), letters(259)},
        {letters(260), letters(259)},
        {letters(300), letters(259)},
        {"Gr\xC3\xBC\xC3\x9F" "e \xE2\x82\xAC", "Gr\xC3\xBC\xC3\x9F" "e \xE2\x82\xAC"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text.size());
        ::SetWindowTextW(window, Utf8Decode(c.text).c_str());
        EXPECT_EQ(skinner->WindowText(), c.expected);
    }
    delete skinner;
}

TEST_F(RawWindowTest, SizeClientRectAndEnabled) {
    HWND window = AddRawWindow(10, 10, 123, 45);
    auto* skinner = TvelSkinControlWnd::Create<RecordingWndSkinner>(window, &owner());
    EXPECT_EQ(skinner->WindowWidth(), 123);
    EXPECT_EQ(skinner->WindowHeight(), 45);
    TRect r;
    skinner->GetClientRect(r);
    // The window has no border style, so its client rectangle covers the whole 123 by 45 size it
    // was created with.
    EXPECT_EQ(r, Rect(0, 0, 123, 45));
    EXPECT_TRUE(skinner->GetEnabled());
    ::EnableWindow(window, FALSE);
    // GetEnabled follows EnableWindow straight away, with no message needed from the skinner.
    EXPECT_FALSE(skinner->GetEnabled());
    delete skinner;
}

}  // namespace
}  // namespace skintest
