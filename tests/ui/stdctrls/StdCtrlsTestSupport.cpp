/*
 * Implements the shared fixture and its helpers. One TForm is made on the first SetUp, reset and
 * shown before each test, emptied of its owned components after it, and freed by a global
 * environment at the end of the run. Settle pumps messages, redraws everything synchronously and
 * pumps again, so captures see finished painting; PressKey and ClickAt send real input, and
 * BoundsOfColor finds exact colour matches.
 */
#include "tests/ui/stdctrls/StdCtrlsTestSupport.h"

#include <algorithm>

#include "platform/ui/StdCtrls.h"

namespace stdtest {

namespace {

// One form serves every test: hiding or destroying a shown top-level window costs Wine a couple of
// seconds without a window manager, so the form stays and each test takes its controls away.
TForm* gSharedForm = nullptr;

class SharedFormEnvironment : public testing::Environment {
public:
    // Runs once after the last test, so the form lives through the whole run.
    void TearDown() override { FreeAndNil(gSharedForm); }
};

const testing::Environment* const gSharedFormEnvironment =
    testing::AddGlobalTestEnvironment(new SharedFormEnvironment);

}  // namespace

void ShownFormTest::SetUp() {
    RegisterStdCtrlsClasses();
    if (!gSharedForm) {
        gSharedForm = New<TForm>(nullptr);
        gSharedForm->SetBounds(40, 40, 420, 320);
    }
    // A previous test may have changed the colour or modal result of the shared form, so both are
    // reset.
    gSharedForm->SetColor(clBtnFace);
    gSharedForm->SetModalResult(mrNone);
    gSharedForm->Show();
    ::SetForegroundWindow(gSharedForm->Handle());
    Settle();
}

void ShownFormTest::TearDown() {
    gSharedForm->DestroyComponents();
    ProcessFor(0);
}

TForm* ShownFormTest::form() const { return gSharedForm; }

void ShownFormTest::Settle() {
    // The first pump lets pending changes reach the windows; RedrawWindow with RDW_UPDATENOW then
    // paints the form and all its children before returning, and the second pump handles anything
    // still queued.
    ProcessFor(30);
    ::RedrawWindow(gSharedForm->Handle(), nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
    ProcessFor(30);
}

namespace {

INPUT KeyInput(WORD virtualKey, bool up) {
    INPUT input{};
    input.type = INPUT_KEYBOARD;
    input.ki.wVk = virtualKey;
    input.ki.wScan = static_cast<WORD>(::MapVirtualKeyW(virtualKey, MAPVK_VK_TO_VSC));
    input.ki.dwFlags = up ? KEYEVENTF_KEYUP : 0;
    return input;
}

INPUT MouseInput(DWORD flags) {
    INPUT input{};
    input.type = INPUT_MOUSE;
    input.mi.dwFlags = flags;
    return input;
}

}  // namespace

void PressKey(WORD virtualKey, bool withAlt) {
    std::vector<INPUT> inputs;
    if (withAlt) inputs.push_back(KeyInput(VK_MENU, false));
    inputs.push_back(KeyInput(virtualKey, false));
    inputs.push_back(KeyInput(virtualKey, true));
    if (withAlt) inputs.push_back(KeyInput(VK_MENU, true));
    ::SendInput(static_cast<UINT>(inputs.size()), inputs.data(), sizeof(INPUT));
}

void ClickAt(int screenX, int screenY) {
    ::SetCursorPos(screenX, screenY);
    // The pump lets the cursor move land first; the click carries no coordinates, so it goes where
    // the cursor is.
    ProcessFor(20);
    INPUT inputs[] = {MouseInput(MOUSEEVENTF_LEFTDOWN), MouseInput(MOUSEEVENTF_LEFTUP)};
    ::SendInput(2, inputs, sizeof(INPUT));
}

TRect ScreenRectOf(const TControl& control) {
    const TPoint origin = control.ClientToScreen({0, 0});
    return Bounds(origin.X, origin.Y, control.ClientWidth(), control.ClientHeight());
}

TRect BoundsOfColor(const TBitmap& bitmap, TColor color) {
    // The box starts inverted, so it stays empty with no match; one match at (5, 7) gives 5, 7, 6,
    // 8.
    TRect box{bitmap.Width(), bitmap.Height(), 0, 0};
    for (int y = 0; y < bitmap.Height(); ++y)
        for (int x = 0; x < bitmap.Width(); ++x)
            if (bitmap.Pixel(x, y) == color) {
                box.Left = std::min(box.Left, x);
                box.Top = std::min(box.Top, y);
                box.Right = std::max(box.Right, x + 1);
                box.Bottom = std::max(box.Bottom, y + 1);
            }
    return box.IsEmpty() ? TRect{} : box;
}

bool ContainsColor(const TBitmap& bitmap, TColor color) { return !BoundsOfColor(bitmap, color).IsEmpty(); }

}  // namespace stdtest
