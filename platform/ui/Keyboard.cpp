// Keyboard: the message loop's preprocessing (IsKeyMsg), dialog keys and dialog characters, and
// the key events of windowed controls.
#include <utility>

#include "platform/ui/ControlsPrivate.h"

namespace {

// The framework control a key message belongs to: the window's own, or the nearest framework
// ancestor for inner windows of native controls (the edit inside a combo box).
TWinControl* KeyTarget(HWND window) {
    for (HWND h = window; h; h = ::GetParent(h)) {
        if (TWinControl* c = FindControl(h)) return c;
        if (!(::GetWindowLongPtrW(h, GWL_STYLE) & WS_CHILD)) break;
    }
    return nullptr;
}

}  // namespace

bool IsKeyMsg(MSG& msg) {
    switch (msg.message) {
    case WM_KEYDOWN:
    case WM_KEYUP:
    case WM_CHAR:
    case WM_SYSKEYDOWN:
    case WM_SYSKEYUP:
    case WM_SYSCHAR:
        break;
    default:
        return false;
    }
    TWinControl* target = KeyTarget(msg.hwnd);
    if (!target) return false;
    return target->Perform(CN_BASE + msg.message, msg.wParam, msg.lParam) != 0;
}

TShiftState KeysToShiftState(WPARAM keys) {
    TShiftState shift = 0;
    if (keys & MK_SHIFT) shift |= ssShift;
    if (keys & MK_CONTROL) shift |= ssCtrl;
    if (keys & MK_LBUTTON) shift |= ssLeft;
    if (keys & MK_RBUTTON) shift |= ssRight;
    if (keys & MK_MBUTTON) shift |= ssMiddle;
    if (::GetKeyState(VK_MENU) < 0) shift |= ssAlt;
    return shift;
}

TShiftState KeyDataToShiftState(LPARAM keyData) {
    TShiftState shift = 0;
    if (::GetKeyState(VK_SHIFT) < 0) shift |= ssShift;
    if (::GetKeyState(VK_CONTROL) < 0) shift |= ssCtrl;
    if (keyData & AltMask) shift |= ssAlt;
    return shift;
}

TShiftState KeyboardStateToShiftState() {
    TShiftState shift = 0;
    if (::GetKeyState(VK_SHIFT) < 0) shift |= ssShift;
    if (::GetKeyState(VK_CONTROL) < 0) shift |= ssCtrl;
    if (::GetKeyState(VK_MENU) < 0) shift |= ssAlt;
    if (::GetKeyState(VK_LBUTTON) < 0) shift |= ssLeft;
    if (::GetKeyState(VK_RBUTTON) < 0) shift |= ssRight;
    if (::GetKeyState(VK_MBUTTON) < 0) shift |= ssMiddle;
    return shift;
}

// --- before translation: dialog keys and characters ------------------------------------------

void TWinControl::CNKeyDown(TMessage& m) {
    m.Result = 1;
    FKeyDownPreviewed = false;
    const auto key = static_cast<WORD>(m.WParam);
    LRESULT wanted = 0;
    switch (key) {
    case VK_TAB: wanted = DLGC_WANTTAB; break;
    case VK_LEFT:
    case VK_RIGHT:
    case VK_UP:
    case VK_DOWN: wanted = DLGC_WANTARROWS; break;
    case VK_RETURN:
    case VK_EXECUTE:
    case VK_ESCAPE:
    case VK_CANCEL: wanted = DLGC_WANTALLKEYS; break;
    default: break;
    }
    if (wanted && Perform(CM_WANTSPECIALKEY, key) == 0 && !(Perform(WM_GETDLGCODE) & wanted)) {
        // The control's OnKeyDown sees a dialog key before the container takes it (and may keep
        // it by zeroing it); the WM_KEYDOWN that follows when nobody took it does not repeat it.
        if (DoKeyDown(m)) return;
        FKeyDownPreviewed = true;
        TWinControl* root = RootContainer();
        if (root && root->Perform(CM_DIALOGKEY, m.WParam, m.LParam) != 0) {
            FKeyDownPreviewed = false;
            return;
        }
    }
    m.Result = 0;
}

void TWinControl::CNChar(TMessage& m) {
    m.Result = 1;
    if (!(Perform(WM_GETDLGCODE) & DLGC_WANTCHARS)) {
        TWinControl* root = RootContainer();
        if (root && root->Perform(CM_DIALOGCHAR, m.WParam, m.LParam) != 0) return;
    }
    m.Result = 0;
}

void TWinControl::CNSysChar(TMessage& m) {
    m.Result = 0;
    if (m.WParam == VK_SPACE) return;  // Alt+Space opens the system menu
    if (TWinControl* root = RootContainer()) m.Result = root->Perform(CM_DIALOGCHAR, m.WParam, m.LParam | AltMask);
}

void TWinControl::CMDialogKey(TMessage& m) { m.Result = BroadcastUntilAnswered(m.Msg, m.WParam, m.LParam); }
void TWinControl::CMDialogChar(TMessage& m) { m.Result = BroadcastUntilAnswered(m.Msg, m.WParam, m.LParam); }

// --- after translation: key events --------------------------------------------------------------

bool TWinControl::DoKeyDown(TMessage& m) {
    if (!OnKeyDown) return false;
    WORD key = static_cast<WORD>(m.WParam);
    OnKeyDown(this, key, KeyDataToShiftState(m.LParam));
    if (key == 0) return true;
    m.WParam = key;
    return false;
}

bool TWinControl::DoKeyUp(TMessage& m) {
    if (!OnKeyUp) return false;
    WORD key = static_cast<WORD>(m.WParam);
    OnKeyUp(this, key, KeyDataToShiftState(m.LParam));
    if (key == 0) return true;
    m.WParam = key;
    return false;
}

bool TWinControl::DoKeyPress(TMessage& m) {
    if (!OnKeyPress) return false;
    char32_t key = static_cast<char32_t>(m.WParam);
    OnKeyPress(this, key);
    if (key == 0) return true;
    m.WParam = static_cast<WPARAM>(key);
    return false;
}

void TWinControl::WMKeyDown(TMessage& m) {
    const bool previewed = std::exchange(FKeyDownPreviewed, false);
    if (previewed || !DoKeyDown(m)) DefaultHandler(m);
}

void TWinControl::WMKeyUp(TMessage& m) {
    if (!DoKeyUp(m)) DefaultHandler(m);
}

void TWinControl::WMChar(TMessage& m) {
    if (!DoKeyPress(m)) DefaultHandler(m);
}
