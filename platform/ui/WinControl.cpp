// TWinControl: the window on demand, its class, text kept in the window, children and teardown.
#include <algorithm>

#include "platform/gfx/win32/FontNative.h"
#include "platform/ui/ControlsPrivate.h"

#include <commctrl.h>

namespace {

// Registers the common control classes on the first call only, through static local
// initialisation; later calls do nothing.
void InitCommonControlsOnce() {
    static const bool done = [] {
        INITCOMMONCONTROLSEX icc{sizeof(INITCOMMONCONTROLSEX), ICC_WIN95_CLASSES | ICC_DATE_CLASSES |
                                                                    ICC_USEREX_CLASSES | ICC_COOL_CLASSES |
                                                                    ICC_BAR_CLASSES | ICC_HOTKEY_CLASS};
        return ::InitCommonControlsEx(&icc) != FALSE;
    }();
    (void)done;
}

// Predicate for windowed children. It is used to keep FControls split into windowless controls
// first and windowed ones after.
bool IsWindowed(const TControl* c) { return dynamic_cast<const TWinControl*>(c) != nullptr; }

}  // namespace

TWinControl::TWinControl(TComponent* owner) : TControl(owner), FBrush(std::make_unique<TBrush>()) {
    // The brush starts from the control's colour; ColorChanged keeps it in step afterwards.
    FBrush->SetColor(FColor);
}

TWinControl::~TWinControl() {
    // Only reached without the teardown protocol (a plain delete): the window must not call into
    // a half-destroyed object, so it is unbound before it goes.
    if (FHandle) {
        HWND window = FHandle;
        FHandle = nullptr;
        ::RemovePropW(window, L"VelskinControl");
        ::DestroyWindow(window);
    }
    // Children outlive this object on this path, so their parent pointers are cleared and they
    // cannot reach the freed parent.
    for (TControl* c : FControls) c->FParent = nullptr;
}

void TWinControl::BeforeDestruction() {
    RemoveFocus();
    // Windows go first, children's included through DestroyHandle, and then each child is freed
    // from the back. Freeing a child may already take it out of FControls; pop_back runs only if
    // it is still the last entry, so the loop never frees the same pointer twice.
    DestroyHandle();
    while (!FControls.empty()) {
        TControl* child = FControls.back();
        Free(child);
        if (!FControls.empty() && FControls.back() == child) FControls.pop_back();
    }
    inherited::BeforeDestruction();
}

// --- the window -------------------------------------------------------------------------------

HWND TWinControl::Handle() {
    // Creates the window on first request, so reading Handle is enough to make this window and,
    // through CreateHandle, its parent's.
    if (!FHandle) CreateHandle();
    return FHandle;
}

void TWinControl::HandleNeeded() { Handle(); }

// Builds a plain child window: the caption comes from the stored text, the bounds from the fields,
// and the window class is named after the framework class and uses DefWindowProcW. Overrides add
// styles or swap in a native class through CreateSubClass.
void TWinControl::CreateParams(TCreateParams& params) {
    params.Caption = Utf8Decode(FText);
    params.Style = WS_CHILD | WS_CLIPSIBLINGS;
    // Containers clip their children when painting, and WS_EX_CONTROLPARENT lets dialog tab
    // navigation reach nested children.
    if (FControlStyle & csAcceptsControls) {
        params.Style |= WS_CLIPCHILDREN;
        params.ExStyle |= WS_EX_CONTROLPARENT;
    }
    if (FVisible) params.Style |= WS_VISIBLE;
    if (!FEnabled) params.Style |= WS_DISABLED;
    if (FTabStop) params.Style |= WS_TABSTOP;
    params.X = FLeft;
    params.Y = FTop;
    params.Width = FWidth;
    params.Height = FHeight;
    // Reading the parent's Handle can create the parent's windows and this one with them;
    // CreateWnd checks FHandle afterwards for that reason.
    params.WndParent = FParent ? FParent->Handle() : FParentWindow;
    params.WindowClass.cbSize = sizeof(WNDCLASSEXW);
    params.WindowClass.style = CS_VREDRAW | CS_HREDRAW | CS_DBLCLKS;
    params.WindowClass.lpfnWndProc = ::DefWindowProcW;
    params.WindowClass.hCursor = ::LoadCursorW(nullptr, IDC_ARROW);
    params.WindowClass.hInstance = ::GetModuleHandleW(nullptr);
    params.WinClassName = Utf8Decode(ClassName());
}

void TWinControl::CreateSubClass(TCreateParams& params, const wchar_t* nativeClassName) {
    InitCommonControlsOnce();
    WNDCLASSEXW native{};
    native.cbSize = sizeof native;
    if (!::GetClassInfoExW(::GetModuleHandleW(nullptr), nativeClassName, &native) &&
        !::GetClassInfoExW(nullptr, nativeClassName, &native))
        throw EOutOfResources("Cannot find the window class " + Utf8Encode(nativeClassName));
    // Copies the native class description from this module or the system, so the new class behaves
    // like the native one. FDefWndProc keeps the native procedure, so default processing still
    // reaches it.
    FDefWndProc = native.lpfnWndProc;
    native.hInstance = ::GetModuleHandleW(nullptr);
    // The copy takes this module's instance and drops CS_GLOBALCLASS. The native class name and
    // menu are not carried over.
    native.style &= ~static_cast<UINT>(CS_GLOBALCLASS);
    native.lpszClassName = nullptr;
    native.lpszMenuName = nullptr;
    params.WindowClass = native;
}

void TWinControl::CreateWindowHandle(const TCreateParams& params) {
    controls_detail::CreateBoundWindow(*this, params);
}

void TWinControl::CreateWnd() {
    TCreateParams params;
    // Reset before CreateParams, so a class that does not call CreateSubClass falls back to
    // DefWindowProcW rather than a procedure left from an earlier window.
    FDefWndProc = ::DefWindowProcW;
    CreateParams(params);
    if (FHandle) return;  // reading the parent's handle made this window too
    // A child style needs a parent window; for a control with no parent control, FParentWindow is
    // the only source of one.
    if ((params.Style & WS_CHILD) && !params.WndParent)
        throw EInvalidOperation("Control '" + Name() + "' has no parent window");
    if (params.WinClassName.empty()) params.WinClassName = Utf8Decode(ClassName());
    if ((params.Style & WS_CHILD) && !params.Menu)
        params.Menu = reinterpret_cast<HMENU>(controls_detail::NextChildId());
    // csCreating is set only while the native window is being created, and it is cleared on both
    // success and exception.
    FControlState |= csCreating;
    try {
        CreateWindowHandle(params);
    } catch (...) {
        FControlState &= ~static_cast<unsigned>(csCreating);
        throw;
    }
    FControlState &= ~static_cast<unsigned>(csCreating);
    if (!FHandle) throw EOutOfResources("Error creating window of " + std::string(ClassName()));
    // Each new window gets the control's current font before CreateWindowDone restores subclass
    // state.
    Perform(WM_SETFONT, reinterpret_cast<WPARAM>(FontHandle()), 0);
    CreateWindowDone();
}

void TWinControl::CreateHandle() {
    if (FHandle) return;
    // The parent's window first: making it also makes the windows of its children, this one
    // included.
    if (FParent) FParent->HandleNeeded();
    // Creating the parent's window may already have made this one; without this check a second
    // window would be created.
    if (FHandle) return;
    CreateWnd();
    // Iterates over a copy, because creating a child's window can run code that changes FControls.
    for (TControl* c : std::vector<TControl*>(FControls))
        if (auto* child = dynamic_cast<TWinControl*>(c)) child->CreateHandle();
    Realign();
}

void TWinControl::DestroyWindowHandle() {
    // csDestroyingHandle is set only while DestroyWindow runs for this handle.
    FControlState |= csDestroyingHandle;
    HWND window = FHandle;
    ::DestroyWindow(window);
    FControlState &= ~static_cast<unsigned>(csDestroyingHandle);
    FHandle = nullptr;
}

void TWinControl::DestroyWnd() {
    if (!FHandle) return;
    // While the window exists the text lives in it, so it is read back into FText first; the next
    // window gets it through CreateParams.
    FText = GetText();
    TControlCanvas::FreeDeviceContextsOf(FHandle);
    DestroyWindowHandle();
}

void TWinControl::DestroyHandle() {
    if (!FHandle) return;
    // Children's windows are destroyed before this one, deepest first, so each child saves its own
    // text while its window still exists.
    for (TControl* c : std::vector<TControl*>(FControls))
        if (auto* child = dynamic_cast<TWinControl*>(c)) child->DestroyHandle();
    DestroyWnd();
}

void TWinControl::RecreateWnd() {
    // Recreation goes through CM_RECREATEWND, so it passes through message dispatch. Without a
    // window there is nothing to do, because the next window reads the current fields.
    if (FHandle) Perform(CM_RECREATEWND);
}

void TWinControl::CMRecreateWnd(TMessage&) {
    // Focus is noted before the window goes and given to the new window. FRecreating spans the
    // whole destroy-and-create and is cleared on exception.
    const bool wasFocused = Focused();
    FRecreating = true;
    try {
        DestroyHandle();
        HandleNeeded();
    } catch (...) {
        FRecreating = false;
        throw;
    }
    FRecreating = false;
    if (wasFocused && FHandle) ::SetFocus(FHandle);
}

void TWinControl::SetParentWindow(HWND value) {
    if (value == FParentWindow) return;
    FParentWindow = value;
    // With a parent control, that control's window is the real parent, so the value is only
    // recorded. Otherwise an existing window moves to the new host, or is destroyed when the host
    // is cleared.
    if (FParent) return;
    if (FHandle && value) {
        ::SetParent(FHandle, value);
    } else if (FHandle) {
        DestroyHandle();
    }
}

// --- parent and children ------------------------------------------------------------------

void TWinControl::ParentChanged() {
    // When the parent has a window, an existing child window is moved under it. A top-level
    // window, or no window yet, is replaced by a fresh window made as a child.
    if (FParent && FParent->HandleAllocated()) {
        if (FHandle && (::GetWindowLongPtrW(FHandle, GWL_STYLE) & WS_CHILD)) {
            ::SetParent(FHandle, FParent->FHandle);
            ::SetWindowPos(FHandle, nullptr, FLeft, FTop, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
        } else {
            DestroyHandle();
            HandleNeeded();
        }
    } else if (FHandle) {
        // A child window cannot live without a parent window; it comes back on demand. A
        // top-level window stays when it loses its parent control.
        const bool topLevel = !(::GetWindowLongPtrW(FHandle, GWL_STYLE) & WS_CHILD);
        // A parent control without a window takes this window down, and it returns when the
        // parent's window is made. With no parent control, only a child window that has no
        // FParentWindow host is destroyed.
        if (FParent || (!topLevel && !FParentWindow)) DestroyHandle();
    }
}

void TWinControl::InsertControl(TControl* control) {
    if (!control || control->FParent == this) return;
    control->FParent = this;
    if (auto* w = dynamic_cast<TWinControl*>(control)) {
        // Windowed controls go at the end of both the z-order list and the tab order. Windowless
        // ones go just before the first windowed control, because they paint inside the parent's
        // window, beneath every child window.
        FControls.push_back(w);
        FTabList.push_back(w);
    } else {
        auto firstWindowed = std::find_if(FControls.begin(), FControls.end(), IsWindowed);
        FControls.insert(firstWindowed, control);
        control->InvalidateControl();
    }
    if (control->FAlign != alNone) Realign();
}

void TWinControl::RemoveControl(TControl* control) {
    if (!control || control->FParent != this) return;
    if (auto* w = dynamic_cast<TWinControl*>(control)) {
        w->RemoveFocus();
        std::erase(FTabList, w);
    } else {
        control->InvalidateControl();
    }
    // Capture held by the departing control is released, so mouse routing cannot target a control
    // that is no longer here.
    if (CaptureControl() == control) controls_detail::SetCaptureControl(nullptr);
    std::erase(FControls, control);
    control->FParent = nullptr;
    if (control->FAlign != alNone) Realign();
}

int TWinControl::WinControlCount() const {
    return static_cast<int>(std::count_if(FControls.begin(), FControls.end(), IsWindowed));
}

bool TWinControl::ContainsControl(const TControl* control) const {
    // Walks up the parent chain, so a control at any depth counts as contained, and so does this
    // control itself.
    for (const TControl* c = control; c; c = c->FParent)
        if (c == this) return true;
    return false;
}

TControl* TWinControl::ControlAtPos(const TPoint& p, bool allowDisabled, bool allowWinControls) const {
    // Searches from the end of FControls, the topmost control, so the one painted last wins, and
    // CM_HITTEST lets a control refuse the point. A child at left 10 and width 20 covers X from 10
    // to 29, and it receives the point in its own coordinates.
    for (auto it = FControls.rbegin(); it != FControls.rend(); ++it) {
        TControl* c = *it;
        if (!allowWinControls && IsWindowed(c)) continue;
        if (!c->FVisible || (!c->FEnabled && !allowDisabled)) continue;
        if (p.X < c->FLeft || p.X >= c->FLeft + c->FWidth || p.Y < c->FTop || p.Y >= c->FTop + c->FHeight)
            continue;
        if (c->Perform(CM_HITTEST, 0, MAKELPARAM(p.X - c->FLeft, p.Y - c->FTop)) != 0) return c;
    }
    return nullptr;
}

LRESULT TWinControl::BroadcastUntilAnswered(UINT msg, WPARAM wParam, LPARAM lParam) {
    // Iterates over a copy and rechecks each entry against the live list, so handlers that remove
    // controls don't break the loop. The first non-zero answer ends the broadcast.
    for (TControl* c : std::vector<TControl*>(FControls)) {
        if (std::find(FControls.begin(), FControls.end(), c) == FControls.end()) continue;
        if (const LRESULT answer = c->Perform(msg, wParam, lParam)) return answer;
    }
    return 0;
}

void TWinControl::NotifyControls(UINT msg, WPARAM wParam, LPARAM lParam) {
    for (TControl* c : std::vector<TControl*>(FControls))
        if (std::find(FControls.begin(), FControls.end(), c) != FControls.end()) c->Perform(msg, wParam, lParam);
}

// --- geometry -----------------------------------------------------------------------------------

void TWinControl::SetBounds(int left, int top, int width, int height) {
    // Negative sizes become zero.
    width = std::max(width, 0);
    height = std::max(height, 0);
    if (FHandle) {
        // WM_WINDOWPOSCHANGED brings the new bounds back into the fields.
        ::SetWindowPos(FHandle, nullptr, left, top, width, height, SWP_NOZORDER | SWP_NOACTIVATE);
        // During the parent's alignment pass, the new bounds are the result of aligning, so
        // anchors are not recalculated and no new alignment is requested.
        const bool aligning = FParent && FParent->FAligning;
        if (!aligning) {
            UpdateAnchorRules();
            RequestAlign();
        }
        return;
    }
    // Without a window the fields are set directly, and children are realigned only when the size
    // changed, not on a plain move.
    const bool sized = width != FWidth || height != FHeight;
    TControl::SetBounds(left, top, width, height);
    if (sized) Realign();
}

TRect TWinControl::GetClientRect() const {
    if (!FHandle) return TControl::GetClientRect();
    RECT r{};
    ::GetClientRect(FHandle, &r);
    return TRect{r.left, r.top, r.right, r.bottom};
}

void TWinControl::WMWindowPosChanged(TMessage& m) {
    // The fields first, so WM_SIZE/WM_MOVE (sent by the default processing) see the new bounds.
    RECT r{};
    ::GetWindowRect(FHandle, &r);
    HWND parent = ::GetParent(FHandle);
    // GetWindowRect gives screen coordinates; for a child window they are mapped into the parent's
    // client coordinates to match FLeft and FTop.
    if (parent && (::GetWindowLongPtrW(FHandle, GWL_STYLE) & WS_CHILD))
        ::MapWindowPoints(HWND_DESKTOP, parent, reinterpret_cast<POINT*>(&r), 2);
    // Compared before UpdateBoundsRect overwrites the fields, so Realign and Resize run only on a
    // real size change.
    const bool sized = (r.right - r.left) != FWidth || (r.bottom - r.top) != FHeight;
    UpdateBoundsRect(TRect{r.left, r.top, r.right, r.bottom});
    DefaultHandler(m);
    if (sized) {
        Realign();
        Resize();
    }
}

// --- visibility, enabled, text ------------------------------------------------------------------

void TWinControl::UpdateWindowVisibility() {
    // A hidden control cannot keep focus.
    if (!FVisible) RemoveFocus();
    if (FHandle) {
        ::ShowWindow(FHandle, FVisible ? SW_SHOWNOACTIVATE : SW_HIDE);
        return;
    }
    if (!FVisible) return;
    // Without a window, a visible child makes one only if its parent already has a window;
    // otherwise it appears when the parent's window is created.
    if (FParent) {
        if (FParent->HandleAllocated()) HandleNeeded();
        return;
    }
    // A control without a parent shows only when it makes a top-level window.
    TCreateParams probe;
    // CreateParams is run only to read the style: a top-level style, or a host window, allows
    // creating the window now.
    CreateParams(probe);
    if (!(probe.Style & WS_CHILD) || FParentWindow) HandleNeeded();
}

void TWinControl::SetEnabled(bool value) {
    if (value == FEnabled) return;
    FEnabled = value;
    if (FHandle) ::EnableWindow(FHandle, value ? TRUE : FALSE);
    // CM_ENABLEDCHANGED is sent whether or not a window exists.
    Perform(CM_ENABLEDCHANGED);
}

std::string TWinControl::GetText() const {
    if (!FHandle) return FText;
    auto* self = const_cast<TWinControl*>(this);
    // The length is in UTF-16 units. The buffer has room for the terminator, and the result is cut
    // to the smaller of the copied and reported lengths.
    const auto length = static_cast<std::size_t>(self->Perform(WM_GETTEXTLENGTH));
    std::wstring buffer(length + 1, L'\0');
    const auto copied = static_cast<std::size_t>(
        self->Perform(WM_GETTEXT, length + 1, reinterpret_cast<LPARAM>(buffer.data())));
    buffer.resize(std::min(copied, length));
    return Utf8Encode(buffer);
}

void TWinControl::SetTextValue(const std::string& value) {
    // FText is set even while a window exists, although GetText reads from the window then.
    FText = value;
    if (!FHandle) return;
    const std::wstring wide = Utf8Decode(value);
    Perform(WM_SETTEXT, 0, reinterpret_cast<LPARAM>(wide.c_str()));
}

// --- colour, font, brush --------------------------------------------------------------------

void TWinControl::ColorChanged() {
    FBrush->SetColor(FColor);
    TControl::ColorChanged();
}

void TWinControl::FontChanged() { TControl::FontChanged(); }

HFONT TWinControl::FontHandle() { return ::FontHandle(*FFont); }

HBRUSH TWinControl::BrushHandle() {
    // A clear brush style returns the stock null brush, and no solid brush is made.
    if (FBrush->Style() == TBrushStyle::bsClear) return static_cast<HBRUSH>(::GetStockObject(NULL_BRUSH));
    const TColor color = FBrush->Color();
    // The solid brush is cached and rebuilt only when the colour differs from the colour it was
    // made with.
    if (!FBrushHandle || FBrushHandleColor != color) {
        FBrushHandle.Reset(::CreateSolidBrush(static_cast<COLORREF>(ColorToRGB(color))));
        FBrushHandleColor = color;
    }
    return FBrushHandle.Get();
}

// --- painting, z-order ------------------------------------------------------------------------

void TWinControl::Invalidate() { Perform(CM_INVALIDATE); }

void TWinControl::CMInvalidate(TMessage&) {
    if (FHandle) ::InvalidateRect(FHandle, nullptr, TRUE);
}

void TWinControl::Update() {
    // Paints pending invalid areas at once; Repaint pairs this with Invalidate to redraw right
    // away.
    if (FHandle) ::UpdateWindow(FHandle);
}

void TWinControl::Repaint() {
    Invalidate();
    Update();
}

void TWinControl::BringToFront() {
    if (FParent) {
        // FControls order is the paint and hit-test order, so moving the control to the end puts
        // it on top of its siblings.
        auto& list = FParent->FControls;
        std::erase(list, this);
        list.push_back(this);
    }
    if (FHandle) ::SetWindowPos(FHandle, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
}

void TWinControl::SendToBack() {
    if (FParent) {
        auto& list = FParent->FControls;
        std::erase(list, this);
        // Goes to the front of the windowed group, not the front of the list, so windowless
        // siblings stay listed before windowed ones.
        auto firstWindowed = std::find_if(list.begin(), list.end(), IsWindowed);
        list.insert(firstWindowed, this);
    }
    if (FHandle) ::SetWindowPos(FHandle, HWND_BOTTOM, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
}
