/*
 * Provides the shared fixture and helpers for the comctl32 tests. One form is created and shown
 * once per suite, and each test's controls are freed through it between tests. ClickAt and
 * PressKey send real input with SendInput, then pump messages so the control has reacted before
 * the test checks. MessageLog wraps a control's WindowProc to record every message that passes.
 * The remaining helpers read class names, rectangles and screen pixels of native windows.
 */
#include "tests/ui/comctrls/ComCtrlsTestSupport.h"

#include <algorithm>
#include <cwctype>

#include "tests/ui/support/ScreenCapture.h"

namespace comtest {

TOwned<TForm> ShownFormTest::FForm;

// Runs once before any test of the suite, so SetUp and Add can always rely on FForm existing.
void ShownFormTest::SetUpTestSuite() {
    FForm = MakeOwned<TForm>();
    FForm->SetBounds(40, 40, 520, 400);
    FForm->Show();
}

void ShownFormTest::TearDownTestSuite() {
    // The form owns every control a test made, so this frees them all; ProcessFor(0) then gives
    // the message loop a pass before the next suite starts.
    FForm.reset();
    ProcessFor(0);
}

// SendInput delivers to the foreground window, so the form is raised before each test for ClickAt
// and PressKey to reach it.
void ShownFormTest::SetUp() {
    ::SetForegroundWindow(FForm->Handle());
    Settle();
}

// Everything a test made belongs to the form and goes with it.
void ShownFormTest::TearDown() {
    // Frees every component the form owns, including those made by Add or New<T>(form()).
    FForm->DestroyComponents();
    ProcessFor(0);
}

void ShownFormTest::Settle() {
    // Processing is done both before and after the synchronous repaint (RDW_UPDATENOW, all
    // children), so messages that painting queues are handled too.
    ProcessFor(30);
    ::RedrawWindow(FForm->Handle(), nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
    ProcessFor(30);
}

void ClickAt(TWinControl& control, int clientX, int clientY) {
    // SetCursorPos takes screen coordinates, so the client point is converted first.
    POINT p{clientX, clientY};
    ::ClientToScreen(control.Handle(), &p);
    ::SetCursorPos(p.x, p.y);
    ProcessFor(20);
    // Zero-initialised, so dx/dy stay 0 without MOUSEEVENTF_MOVE and both button events land where
    // the cursor was just put.
    INPUT inputs[2]{};
    inputs[0].type = INPUT_MOUSE;
    inputs[0].mi.dwFlags = MOUSEEVENTF_LEFTDOWN;
    inputs[1].type = INPUT_MOUSE;
    inputs[1].mi.dwFlags = MOUSEEVENTF_LEFTUP;
    ::SendInput(2, inputs, sizeof(INPUT));
    ProcessFor(60);
}

void PressKey(WORD virtualKey) {
    INPUT inputs[2]{};
    for (INPUT& input : inputs) {
        input.type = INPUT_KEYBOARD;
        input.ki.wVk = virtualKey;
        // Both events carry the same key and scan code; only the second is flagged as the release.
        input.ki.wScan = static_cast<WORD>(::MapVirtualKeyW(virtualKey, MAPVK_VK_TO_VSC));
    }
    inputs[1].ki.dwFlags = KEYEVENTF_KEYUP;
    ::SendInput(2, inputs, sizeof(INPUT));
    ProcessFor(60);
}

// The lambda captures this, which is why copying is deleted; FPrevious is taken before the hook is
// replaced.
MessageLog::MessageLog(TControl& control) : FControl(control), FPrevious(control.WindowProc) {
    FControl.WindowProc = [this](TMessage& m) {
        // Recorded before forwarding, so a message appears even if the previous handler never
        // returns normally.
        FMessages.push_back(m);
        FPrevious(m);
    };
}

MessageLog::~MessageLog() { FControl.WindowProc = FPrevious; }

bool MessageLog::Saw(UINT msg) const { return CountOf(msg) > 0; }

int MessageLog::CountOf(UINT msg) const {
    return static_cast<int>(std::count_if(FMessages.begin(), FMessages.end(), [msg](const TMessage& m) { return m.Msg == msg; }));
}

TMessage MessageLog::Last(UINT msg) const {
    // Scans from the end so the most recent matching message wins.
    for (auto it = FMessages.rbegin(); it != FMessages.rend(); ++it)
        if (it->Msg == msg) return *it;
    return TMessage{};
}

std::wstring ClassNameOf(HWND window) {
    wchar_t name[256] = {};
    ::GetClassNameW(window, name, 256);
    return name;
}

HWND FindChildOfClass(HWND parent, const wchar_t* className) {
    // Walks only direct children, in z-order from GW_CHILD onward via GW_HWNDNEXT, and returns the
    // first match.
    for (HWND child = ::GetWindow(parent, GW_CHILD); child; child = ::GetWindow(child, GW_HWNDNEXT))
        if (::lstrcmpiW(ClassNameOf(child).c_str(), className) == 0) return child;
    return nullptr;
}

TRect ToRect(const RECT& r) { return TRect{r.left, r.top, r.right, r.bottom}; }

bool InsideRect(const TRect& inner, const TRect& outer) {
    // An empty inner rectangle fails even when its edges lie inside outer.
    return !inner.IsEmpty() && inner.Left >= outer.Left && inner.Top >= outer.Top && inner.Right <= outer.Right &&
           inner.Bottom <= outer.Bottom;
}

std::unique_ptr<TBitmap> CaptureWindow(HWND window) {
    RECT r{};
    ::GetWindowRect(window, &r);
    return uitest::CaptureScreen(TRect{r.left, r.top, r.right, r.bottom});
}

}  // namespace comtest
