// TWinControl's message handling: the route to default processing, reflection of native child
// notifications, painting with windowless children, background and colours, mouse routing to
// windowless children.
#include "platform/ui/ControlsPrivate.h"

namespace {

TPoint MessagePoint(LPARAM lParam) {
    // Coordinates are read as signed 16-bit values, so points left of or above the window during
    // capture stay negative: a low word of 0xFFFF reads as -1.
    return TPoint{static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))};
}

bool IsMouseMessage(UINT msg) {
    switch (msg) {
    case WM_MOUSEMOVE:
    case WM_LBUTTONDOWN:
    case WM_LBUTTONUP:
    case WM_LBUTTONDBLCLK:
    case WM_RBUTTONDOWN:
    case WM_RBUTTONUP:
    case WM_RBUTTONDBLCLK:
    case WM_MBUTTONDOWN:
    case WM_MBUTTONUP:
    case WM_MBUTTONDBLCLK:
        return true;
    default:
        return false;
    }
}

// Messages a native child sends to its parent window. Dispatch hands them back to the framework
// control that sent them.
bool IsReflectedNotification(UINT msg) {
    switch (msg) {
    case WM_COMMAND:
    case WM_NOTIFY:
    case WM_DRAWITEM:
    case WM_MEASUREITEM:
    case WM_DELETEITEM:
    case WM_COMPAREITEM:
    case WM_HSCROLL:
    case WM_VSCROLL:
    case WM_CTLCOLORMSGBOX:
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORLISTBOX:
    case WM_CTLCOLORBTN:
    case WM_CTLCOLORDLG:
    case WM_CTLCOLORSCROLLBAR:
    case WM_CTLCOLORSTATIC:
        return true;
    default:
        return false;
    }
}

}  // namespace

void TWinControl::WndProc(TMessage& message) {
    // A mouse message over a windowless child is given to that child and skips this control's own
    // handling.
    if (IsMouseMessage(message.Msg) && RouteMouseToChild(message)) return;
    if (message.Msg == WM_SETFOCUS) {
        // The container's bookkeeping (CM_LOSTFOCUS, CM_EXIT/CM_ENTER, CM_GOTFOCUS) follows the
        // real focus change; a container that refuses the change keeps the message from the
        // control.
        if (TWinControl* root = RootContainer(); root && !root->SetFocusedControl(this)) return;
    }
    TControl::WndProc(message);
}

void TWinControl::Dispatch(TMessage& message) {
    // A notification with no framework child behind it gets default processing here.
    if (IsReflectedNotification(message.Msg)) {
        if (!ReflectToChild(message)) DefaultHandler(message);
        return;
    }
    switch (message.Msg) {
    case WM_PAINT: PaintHandler(message); break;
    case WM_ERASEBKGND: WMEraseBkgnd(message); break;
    case WM_SETFOCUS: WMSetFocus(message); break;
    case WM_WINDOWPOSCHANGED: WMWindowPosChanged(message); break;
    case WM_SIZE: WMSize(message); break;
    case WM_NCDESTROY: WMNCDestroy(message); break;
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN: WMKeyDown(message); break;
    case WM_KEYUP:
    case WM_SYSKEYUP: WMKeyUp(message); break;
    case WM_CHAR: WMChar(message); break;
    case CN_KEYDOWN:
    case CN_SYSKEYDOWN: CNKeyDown(message); break;
    case CN_CHAR: CNChar(message); break;
    case CN_SYSCHAR: CNSysChar(message); break;
    case CN_CTLCOLORMSGBOX:
    case CN_CTLCOLOREDIT:
    case CN_CTLCOLORLISTBOX:
    case CN_CTLCOLORBTN:
    case CN_CTLCOLORDLG:
    case CN_CTLCOLORSCROLLBAR:
    case CN_CTLCOLORSTATIC: CNCtlColor(message); break;
    case CM_RECREATEWND: CMRecreateWnd(message); break;
    case CM_INVALIDATE: CMInvalidate(message); break;
    case CM_DIALOGKEY: CMDialogKey(message); break;
    case CM_DIALOGCHAR: CMDialogChar(message); break;
    case CM_ENTER: CMEnter(message); break;
    case CM_EXIT: CMExit(message); break;
    case CM_COLORCHANGED:
        // Children are told of the change first, and then this control's own handler runs.
        NotifyControls(CM_PARENTCOLORCHANGED);
        CMColorChanged(message);
        break;
    case CM_FONTCHANGED:
        // The new font reaches this control's window before children that follow the parent font
        // hear of it.
        if (FHandle) Perform(WM_SETFONT, reinterpret_cast<WPARAM>(FontHandle()), 0);
        NotifyControls(CM_PARENTFONTCHANGED);
        CMFontChanged(message);
        break;
    case WM_SHOWWINDOW:
        DefaultHandler(message);
        // A zero wParam means the window is being hidden, and the mouse bookkeeping for this
        // control is updated.
        if (!message.WParam) controls_detail::MouseControlHidden(this);
        break;
    case WM_CAPTURECHANGED:
        DefaultHandler(message);
        // Capture moving to another window clears a windowless child's capture; a change that
        // leaves capture on this window keeps it.
        if (TControl* captured = CaptureControl(); captured && captured->FParent == this &&
                                                   reinterpret_cast<HWND>(message.LParam) != FHandle)
            controls_detail::SetCaptureControl(nullptr);
        break;
    default: TControl::Dispatch(message); break;
    }
}

void TWinControl::DefaultHandler(TMessage& message) {
    // Without a window, default processing does nothing and returns zero.
    if (!FHandle) {
        message.Result = 0;
        return;
    }
    // For superclassed controls, FDefWndProc is the native class's procedure, so default
    // processing reaches the native behaviour.
    message.Result = ::CallWindowProcW(FDefWndProc ? FDefWndProc : ::DefWindowProcW, FHandle, message.Msg,
                                       message.WParam, message.LParam);
}

bool TWinControl::ReflectToChild(TMessage& m) {
    HWND child = nullptr;
    switch (m.Msg) {
    case WM_COMMAND: child = reinterpret_cast<HWND>(m.LParam); break;
    case WM_NOTIFY: child = reinterpret_cast<NMHDR*>(m.LParam)->hwndFrom; break;
    case WM_DRAWITEM: {
        auto* item = reinterpret_cast<DRAWITEMSTRUCT*>(m.LParam);
        // Owner-drawn menu items have no child window to reflect to.
        if (item->CtlType == ODT_MENU) return false;
        child = item->hwndItem;
        break;
    }
    case WM_MEASUREITEM: {
        auto* item = reinterpret_cast<MEASUREITEMSTRUCT*>(m.LParam);
        if (item->CtlType == ODT_MENU || !FHandle) return false;
        // WM_MEASUREITEM carries no window handle, so the child is found by its control id, the id
        // CreateWnd put in the menu slot.
        child = ::GetDlgItem(FHandle, static_cast<int>(item->CtlID));
        break;
    }
    case WM_DELETEITEM: child = reinterpret_cast<DELETEITEMSTRUCT*>(m.LParam)->hwndItem; break;
    case WM_COMPAREITEM: child = reinterpret_cast<COMPAREITEMSTRUCT*>(m.LParam)->hwndItem; break;
    default: child = reinterpret_cast<HWND>(m.LParam); break;  // scroll bars and WM_CTLCOLOR*
    }
    // Messages from this control's own window, or from windows that no framework control owns, are
    // not reflected.
    if (!child || child == FHandle) return false;
    TWinControl* target = FindControl(child);
    if (!target) return false;
    // The child receives CN_BASE plus the original message, and its result goes back to the native
    // sender, such as a brush for a colour message.
    m.Result = target->Perform(CN_BASE + m.Msg, m.WParam, m.LParam);
    return true;
}

bool TWinControl::RouteMouseToChild(TMessage& m) {
    if (!FHandle) return false;
    TControl* target = nullptr;
    // While this window holds capture, a windowless child that captured the mouse gets every
    // message, even outside its rectangle. Otherwise the topmost visible, enabled windowless child
    // under the point gets it.
    if (::GetCapture() == FHandle) {
        TControl* captured = CaptureControl();
        if (captured && captured != this && captured->FParent == this) target = captured;
    } else {
        target = ControlAtPos(MessagePoint(m.LParam), false, false);
    }
    if (!target) return false;
    const TPoint p = MessagePoint(m.LParam);
    const int x = p.X - target->FLeft;
    const int y = p.Y - target->FTop;
    // The point is shifted into the child's coordinates: a point at (35, 12) over a child at left
    // 30 and top 10 arrives as (5, 2).
    m.Result = target->Perform(m.Msg, m.WParam, MAKELPARAM(static_cast<WORD>(x), static_cast<WORD>(y)));
    return true;
}

// --- painting -----------------------------------------------------------------------------------

void TWinControl::PaintHandler(TMessage& message) {
    // Fewer windowed children than children in all means at least one windowless child must be
    // painted over this window.
    const bool hasWindowless = WinControlCount() < ControlCount();
    if (!(FControlState & csCustomPaint) && !hasWindowless) {
        DefaultHandler(message);
        return;
    }
    HDC dc = reinterpret_cast<HDC>(message.WParam);
    PAINTSTRUCT ps{};
    // A WM_PAINT with an HDC in wParam paints into that DC. Only a null wParam starts BeginPaint,
    // and the guard below ends it on every exit path.
    const bool ownPaint = dc == nullptr;
    if (ownPaint) dc = ::BeginPaint(FHandle, &ps);
    struct TEndPaint {
        HWND Window;
        PAINTSTRUCT* Ps;
        bool Own;
        ~TEndPaint() {
            if (Own) ::EndPaint(Window, Ps);
        }
    } endPaint{FHandle, &ps, ownPaint};
    const int saved = ::SaveDC(dc);
    int clip = SIMPLEREGION;
    // Opaque windowless children are clipped out so the window doesn't paint beneath them; if they
    // cover the whole area, the window's own painting is skipped.
    for (TControl* c : FControls) {
        if (dynamic_cast<TWinControl*>(c) || !c->FVisible || !(c->FControlStyle & csOpaque)) continue;
        clip = ::ExcludeClipRect(dc, c->FLeft, c->FTop, c->FLeft + c->FWidth, c->FTop + c->FHeight);
        if (clip == NULLREGION) break;
    }
    if (clip != NULLREGION) PaintWindow(dc);
    ::RestoreDC(dc, saved);
    // Windowless children paint after the clip is restored, on top of the window's content.
    PaintControls(dc, nullptr);
}

void TWinControl::PaintWindow(HDC dc) {
    TMessage paint{WM_PAINT, reinterpret_cast<WPARAM>(dc), 0, 0};
    DefaultHandler(paint);
}

void TWinControl::PaintControls(HDC dc, TControl* first) {
    // Painting can start from a given child, skipping those before it in the list. A null first
    // paints all of them.
    bool started = first == nullptr;
    for (TControl* c : std::vector<TControl*>(FControls)) {
        if (!started) {
            if (c != first) continue;
            started = true;
        }
        if (dynamic_cast<TWinControl*>(c) || !c->FVisible) continue;
        RECT bounds{c->FLeft, c->FTop, c->FLeft + c->FWidth, c->FTop + c->FHeight};
        // Children outside the update area are skipped. Each child gets the DC with its origin
        // moved to the child's top-left corner and clipped to its size, so it paints in its own
        // coordinates.
        if (!::RectVisible(dc, &bounds)) continue;
        const int saved = ::SaveDC(dc);
        ::OffsetViewportOrgEx(dc, c->FLeft, c->FTop, nullptr);
        ::IntersectClipRect(dc, 0, 0, c->FWidth, c->FHeight);
        c->Perform(WM_PAINT, reinterpret_cast<WPARAM>(dc), 0);
        ::RestoreDC(dc, saved);
    }
}

void TWinControl::WMEraseBkgnd(TMessage& m) {
    RECT r{};
    ::GetClientRect(FHandle, &r);
    ::FillRect(reinterpret_cast<HDC>(m.WParam), &r, BrushHandle());
    // A non-zero result tells the system the background has been erased.
    m.Result = 1;
}

void TWinControl::CNCtlColor(TMessage& m) {
    HDC dc = reinterpret_cast<HDC>(m.WParam);
    ::SetTextColor(dc, static_cast<COLORREF>(ColorToRGB(FFont->Color())));
    ::SetBkColor(dc, static_cast<COLORREF>(ColorToRGB(FBrush->Color())));
    // The returned brush is what the native child fills its background with. Text and background
    // colours come from this control's font and brush.
    m.Result = reinterpret_cast<LRESULT>(BrushHandle());
}

// --- window life --------------------------------------------------------------------------------

void TWinControl::WMSize(TMessage& m) {
    DefaultHandler(m);
}

void TWinControl::WMNCDestroy(TMessage& m) {
    // Cached device contexts for this window and mouse tracking for this control are dropped when
    // the window receives its last message.
    TControlCanvas::FreeDeviceContextsOf(FHandle);
    controls_detail::ForgetMouseControl(this);
    DefaultHandler(m);
}
