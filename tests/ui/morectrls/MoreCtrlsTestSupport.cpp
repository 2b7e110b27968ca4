/*
 * Shared support for the control tests. One form is made on first use and kept for the whole
 * program, and each test gets a fresh alClient frame on it as its container. Settle runs the
 * queue, forces a full repaint of the form and runs the queue again, so that screen reads see
 * current pixels. MessageSpy wraps a control's WindowProc, records each message after the saved
 * procedure has handled it, and puts that procedure back when it is destroyed. The input helpers
 * move the real cursor, queue synthesized events with SendInput and then keep the message loop
 * running so that the events are delivered. ScreenPoint and ShownColor map client points to the
 * screen and read the pixels there.
 */
#include "tests/ui/morectrls/MoreCtrlsTestSupport.h"

#include <algorithm>

#include "platform/ui/Frames.h"
#include "tests/ui/support/UiTestSupport.h"

namespace moretest {

namespace {
TForm* SharedForm() {
    // A function-local static, so the form is made and shown on the first call only.
    static TOwned<TForm> form = [] {
        TOwned<TForm> f = MakeOwned<TForm>();
        f->SetBounds(40, 40, 460, 340);
        f->Show();
        ::SetForegroundWindow(f->Handle());
        return f;
    }();
    return form.get();
}
}  // namespace

TForm* ShownFormTest::realForm() const { return SharedForm(); }

void ShownFormTest::SetUp() {
    TForm* shared = SharedForm();
    // The page is owned by the shared form and takes its colour, so a test sees the form's colour
    // wherever it has no controls.
    FPage = New<TFrame>(shared);
    FPage->SetParentColor(true);
    FPage->SetParent(shared);
    FPage->SetAlign(alClient);
    ::SetForegroundWindow(shared->Handle());
    Settle();
}

void ShownFormTest::TearDown() {
    // Freeing the page takes every control the test put on it along with it. The following
    // ProcessFor lets the messages that this queued be handled.
    Free(FPage);
    FPage = nullptr;
    ProcessFor(0);
}

void ShownFormTest::Settle() {
    ProcessFor(30);
    ::RedrawWindow(SharedForm()->Handle(), nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
    ProcessFor(30);
}

MessageSpy::MessageSpy(TControl& control) : FControl(control), FSaved(control.WindowProc) {
    // The lambda captures this, which is why copying is deleted, and the destructor restores
    // FSaved. Messages are recorded after FSaved has run, so OnMessage sees the control's state
    // after the message.
    control.WindowProc = [this](TMessage& message) {
        FSaved(message);
        FMessages.push_back(message);
        if (OnMessage) OnMessage(message);
    };
}

MessageSpy::~MessageSpy() { FControl.WindowProc = FSaved; }

int MessageSpy::Count(UINT msg) const {
    return static_cast<int>(std::count_if(FMessages.begin(), FMessages.end(),
                                          [msg](const TMessage& m) { return m.Msg == msg; }));
}

namespace {

// Without MOUSEEVENTF_ABSOLUTE and with dx/dy left at 0, only the button flags matter. The
// position comes from SetCursorPos.
INPUT MouseInput(DWORD flags) {
    INPUT input{};
    input.type = INPUT_MOUSE;
    input.mi.dwFlags = flags;
    return input;
}

void SendMouse(DWORD flags) {
    INPUT input = MouseInput(flags);
    ::SendInput(1, &input, sizeof(INPUT));
}

void MoveTo(int x, int y) {
    ::SetCursorPos(x, y);
    ProcessFor(20);
}

}  // namespace

void PressKey(WORD virtualKey) {
    INPUT inputs[2]{};
    for (INPUT& input : inputs) {
        input.type = INPUT_KEYBOARD;
        input.ki.wVk = virtualKey;
        // The scan code is filled in along with the virtual key, and the down and up events are
        // queued together.
        input.ki.wScan = static_cast<WORD>(::MapVirtualKeyW(virtualKey, MAPVK_VK_TO_VSC));
    }
    inputs[1].ki.dwFlags = KEYEVENTF_KEYUP;
    ::SendInput(2, inputs, sizeof(INPUT));
    ProcessFor(20);
}

void MouseDownAt(int screenX, int screenY) {
    MoveTo(screenX, screenY);
    SendMouse(MOUSEEVENTF_LEFTDOWN);
    ProcessFor(30);
}

void MouseUpAt(int screenX, int screenY) {
    MoveTo(screenX, screenY);
    SendMouse(MOUSEEVENTF_LEFTUP);
    ProcessFor(30);
}

void ClickAt(int screenX, int screenY) {
    MoveTo(screenX, screenY);
    // Press and release are queued in one call, so nothing can slip in between them.
    INPUT inputs[] = {MouseInput(MOUSEEVENTF_LEFTDOWN), MouseInput(MOUSEEVENTF_LEFTUP)};
    ::SendInput(2, inputs, sizeof(INPUT));
    ProcessFor(40);
}

void DoubleClickAt(int screenX, int screenY) {
    MoveTo(screenX, screenY);
    INPUT inputs[] = {MouseInput(MOUSEEVENTF_LEFTDOWN), MouseInput(MOUSEEVENTF_LEFTUP),
                      MouseInput(MOUSEEVENTF_LEFTDOWN), MouseInput(MOUSEEVENTF_LEFTUP)};
    ::SendInput(4, inputs, sizeof(INPUT));
    ProcessFor(40);
}

void DragFromTo(TPoint from, TPoint to, int steps) {
    ::SetCursorPos(from.X, from.Y);
    ProcessFor(20);
    // The whole gesture is queued at once: a native control tracking the mouse in a loop of its
    // own takes the moves and the release from the queue while the test waits for it to return.
    std::vector<INPUT> inputs{MouseInput(MOUSEEVENTF_LEFTDOWN)};
    // Absolute moves use 0 to 65535 across the screen. The last pixel is width, so it maps to
    // 65535, and adding width / 2 rounds. For example, on a 1024-pixel screen x = 1023 gives (1023
    // * 65535 + 511) / 1023 = 65535.
    const int width = ::GetSystemMetrics(SM_CXSCREEN) - 1;
    const int height = ::GetSystemMetrics(SM_CYSCREEN) - 1;
    for (int i = 1; i <= steps; ++i) {
        INPUT move = MouseInput(MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE);
        // Integer steps along the line, ending exactly on to when i reaches steps.
        const int x = from.X + (to.X - from.X) * i / steps;
        const int y = from.Y + (to.Y - from.Y) * i / steps;
        move.mi.dx = static_cast<LONG>((x * 65535 + width / 2) / width);
        move.mi.dy = static_cast<LONG>((y * 65535 + height / 2) / height);
        inputs.push_back(move);
    }
    inputs.push_back(MouseInput(MOUSEEVENTF_LEFTUP));
    ::SendInput(static_cast<UINT>(inputs.size()), inputs.data(), sizeof(INPUT));
    ProcessFor(150);
}

TPoint ScreenPoint(const TControl& control, int x, int y) {
    POINT p{x, y};
    auto& mutableControl = const_cast<TControl&>(control);
    // A windowed control has its own client area. A non-windowed one is offset by Left and Top
    // inside its parent's client area.
    if (auto* windowed = dynamic_cast<TWinControl*>(&mutableControl)) {
        ::ClientToScreen(windowed->Handle(), &p);
    } else {
        p.x += control.Left();
        p.y += control.Top();
        ::ClientToScreen(control.Parent()->Handle(), &p);
    }
    return TPoint{p.x, p.y};
}

TColor ShownColor(const TControl& control, int x, int y) {
    const TPoint p = ScreenPoint(control, x, y);
    // Reads the screen pixel, so the control must be shown and uncovered. Tests compare system
    // colours through ColorToRGB.
    return static_cast<TColor>(uitest::ScreenPixel(p.X, p.Y));
}

}  // namespace moretest
