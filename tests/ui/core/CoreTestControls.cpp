/*
 * Test controls for the control core: a top-level host that moves the focus on Tab, a plain
 * container, windowed and windowless controls that count their paints, two superclassed native
 * controls, and two hooks that sit in a control's WindowProc. TMessageRecorder and TEventLog both
 * keep the procedure they replace and call it after recording, so the hooked control behaves as
 * before. A recorder puts its saved procedure back when destroyed, so recorders on one control
 * must go in reverse order of installation. TEventLog keeps its saved procedures for its own
 * lifetime because the installed lambdas point to them.
 */
#include "tests/ui/core/CoreTestControls.h"

#include <commctrl.h>

#include <algorithm>

namespace coretest {

TTestHost::TTestHost(TComponent* owner) : TWinControl(owner) {
    // csAcceptsControls lets the tests parent their controls directly on the host.
    SetControlStyle(ControlStyle() | csAcceptsControls);
    SetColor(clBtnFace);
    SetBounds(100, 100, 400, 300);
}

void TTestHost::CreateParams(TCreateParams& params) {
    TWinControl::CreateParams(params);
    // WS_CHILD is swapped for WS_POPUP so the host is a top-level window with no parent.
    params.Style = (params.Style & ~static_cast<DWORD>(WS_CHILD)) | WS_POPUP;
}

void TTestHost::Dispatch(TMessage& message) {
    // GetKeyState is negative while Shift is down, so Tab goes forward and Shift+Tab goes back; a
    // Result of 1 marks the key as taken, so it is not handled as a normal key.
    if (message.Msg == CM_DIALOGKEY && message.WParam == VK_TAB) {
        SelectNext(FocusedControl(), ::GetKeyState(VK_SHIFT) >= 0, true);
        message.Result = 1;
        return;
    }
    TWinControl::Dispatch(message);
}

TTestBox::TTestBox(TComponent* owner) : TWinControl(owner) {
    SetControlStyle(ControlStyle() | csAcceptsControls);
}

TTestCustom::TTestCustom(TComponent* owner) : TCustomControl(owner) { SetTabStop(true); }

void TTestCustom::Paint() {
    // PaintCount lets the tests count how often the control painted.
    ++PaintCount;
    Canvas()->Brush().SetColor(Color());
    Canvas()->FillRect(ClientRect());
}

TTestGraphic::TTestGraphic(TComponent* owner) : TGraphicControl(owner) {}

void TTestGraphic::Paint() {
    ++PaintCount;
    POINT origin{};
    ::GetViewportOrgEx(CanvasHandle(*Canvas()), &origin);
    PaintOrigin = TPoint{origin.x, origin.y};
    Canvas()->Brush().SetColor(Color());
    Canvas()->FillRect(ClientRect());
}

TTestCheckButton::TTestCheckButton(TComponent* owner) : TWinControl(owner) {
    // Replaces the control style outright instead of adding to it.
    SetControlStyle(csSetCaption | csDoubleClicks);
    SetTabStop(true);
}

void TTestCheckButton::CreateParams(TCreateParams& params) {
    TWinControl::CreateParams(params);
    // Superclasses the native BUTTON; BS_AUTOCHECKBOX makes it toggle its own check state on each
    // click.
    CreateSubClass(params, L"BUTTON");
    params.Style |= BS_AUTOCHECKBOX;
}

void TTestCheckButton::Dispatch(TMessage& message) {
    // A BN_CLICKED that arrives as CN_COMMAND is counted and turned into Click, and is not handled
    // by the base class; everything else goes on as usual.
    if (message.Msg == CN_COMMAND && HIWORD(message.WParam) == BN_CLICKED) {
        ++CommandCount;
        Click();
        return;
    }
    TWinControl::Dispatch(message);
}

TTestProgress::TTestProgress(TComponent* owner) : TWinControl(owner) {}

void TTestProgress::CreateParams(TCreateParams& params) {
    TWinControl::CreateParams(params);
    CreateSubClass(params, PROGRESS_CLASSW);
}

// The lambda captures this, which is why copying is deleted; each message is copied into Messages
// before the saved procedure runs.
TMessageRecorder::TMessageRecorder(TControl* control) : FControl(control), FSaved(control->WindowProc) {
    control->WindowProc = [this](TMessage& m) {
        Messages.push_back(m);
        FSaved(m);
    };
}

TMessageRecorder::~TMessageRecorder() { FControl->WindowProc = FSaved; }

// Counts entries by message id only.
int TMessageRecorder::Count(UINT msg) const {
    return static_cast<int>(std::count_if(Messages.begin(), Messages.end(), [msg](const TMessage& m) { return m.Msg == msg; }));
}

void TEventLog::Watch(TControl* control, std::initializer_list<UINT> messages) {
    // The saved procedure lives on the heap, so the pointer the lambda captures stays valid when
    // FSaved grows.
    auto saved = std::make_unique<TWndMethod>(control->WindowProc);
    TWndMethod* previous = saved.get();
    std::vector<UINT> watched(messages);
    // Only ids listed in messages are logged, as "Name:WHAT"; every message, logged or not, is
    // passed on to the previous procedure.
    control->WindowProc = [this, control, previous, watched](TMessage& m) {
        if (std::find(watched.begin(), watched.end(), m.Msg) != watched.end())
            Entries.push_back(control->Name() + ":" + MessageName(m.Msg));
        (*previous)(m);
    };
    FSaved.push_back(std::move(saved));
}

std::string TEventLog::Joined() const {
    std::string out;
    // Joins with single spaces, e.g. {"C1:ENTER", "C1:GOTFOCUS"} gives "C1:ENTER C1:GOTFOCUS".
    for (const auto& e : Entries) out += (out.empty() ? "" : " ") + e;
    return out;
}

std::string MessageName(UINT msg) {
    switch (msg) {
    case CM_GOTFOCUS: return "GOTFOCUS";
    case CM_LOSTFOCUS: return "LOSTFOCUS";
    case CM_ENTER: return "ENTER";
    case CM_EXIT: return "EXIT";
    case CM_MOUSEENTER: return "MOUSEENTER";
    case CM_MOUSELEAVE: return "MOUSELEAVE";
    case CM_DIALOGCHAR: return "DIALOGCHAR";
    case CM_DIALOGKEY: return "DIALOGKEY";
    case WM_DESTROY: return "WM_DESTROY";
    // An id without a name is written as its decimal number.
    default: return std::to_string(msg);
    }
}

}  // namespace coretest
