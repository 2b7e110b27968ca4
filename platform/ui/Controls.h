// Controls: TControl (every control), TWinControl (controls with a window), TGraphicControl
// (windowless controls painted by their parent), TCustomControl (a window with a canvas and a
// virtual Paint) and TControlCanvas.
//
// The message path
// ----------------
// Each framework window is of a window class named after the framework class ("TForm", "TPanel",
// a derived form class its own name). Native controls are superclassed: "TButton" is a copy of
// BUTTON whose window procedure is ours and whose DefaultHandler calls BUTTON's procedure. The
// real window procedure hands every message to the control's WindowProc and returns
// Message.Result:
//
//     window procedure -> WindowProc (replaceable; initially WndProc)
//                      -> WndProc (virtual)      -> Dispatch(Message) (the control's handlers)
//                      -> DefaultHandler (virtual) -> native procedure / DefWindowProcW
//
// WindowProc belongs to the object, not to the window: it survives RecreateWnd and late handle
// creation. Perform(Msg, W, L) calls WindowProc directly; every CM_* notification is sent that
// way. A C++ exception never leaves a window procedure: it is caught at the entry and given to
// the callback exception handler (TApplication installs one that reports it).
//
// Windowless controls receive, through their parent, the mouse messages over them (coordinates
// converted to the child), WM_PAINT during the parent's paint (WParam = the DC, origin moved to
// the child and clipped to it) and every CM_* notification.
//
// Text is UTF-8 throughout; the framework talks to Win32 through the W functions only.
#pragma once

#include <cstdint>
#include <exception>
#include <functional>
#include <initializer_list>
#include <memory>
#include <string_view>
#include <string>
#include <vector>

// The component templates first: <windows.h> would turn RegisterClass in their bodies into
// RegisterClassW.
#include "platform/rtl/Component.h"
#include "platform/rtl/TypInfo.h"
#include "platform/rtl/Utf8.h"  // Utf8Decode / Utf8Encode at the W API boundary
#include "platform/rtl/Types.h"
#include "platform/gfx/Canvas.h"
#include "platform/gfx/Graphics.h"
#include "platform/gfx/win32/GdiCanvas.h"
#include "platform/gfx/win32/GdiObjects.h"
#include "platform/os/WinApi.h"
#include "platform/ui/Messages.h"

// <windows.h> maps RegisterClass to RegisterClassW; code including this header registers
// framework classes with RegisterClass<T>(), and the framework calls RegisterClassExW itself.
#ifdef RegisterClass
#undef RegisterClass
#endif

class TControl;
class TWinControl;
class TGdiCanvas;

// The replaceable message method of a control.
using TWndMethod = std::function<void(TMessage&)>;

using TNotifyEvent = std::function<void(TObject* sender)>;

enum TAlign { alNone, alTop, alBottom, alLeft, alRight, alClient, alCustom };
VEL_ENUM_INFO(TAlign, alNone, alTop, alBottom, alLeft, alRight, alClient, alCustom)

enum TAnchorKind { akLeft, akTop, akRight, akBottom };
VEL_ENUM_INFO(TAnchorKind, akLeft, akTop, akRight, akBottom)
using TAnchors = TSet<TAnchorKind>;
VEL_SET_INFO(TAnchors, TAnchorKind)

enum TBiDiMode { bdLeftToRight, bdRightToLeft, bdRightToLeftNoAlign, bdRightToLeftReadingOnly };
VEL_ENUM_INFO(TBiDiMode, bdLeftToRight, bdRightToLeft, bdRightToLeftNoAlign,
              bdRightToLeftReadingOnly)

enum TAlignment { taLeftJustify, taRightJustify, taCenter };
VEL_ENUM_INFO(TAlignment, taLeftJustify, taRightJustify, taCenter)

// The border kind of controls (panels, edits, list boxes, scroll boxes, grids).
enum TBorderStyle { bsNone, bsSingle };
VEL_ENUM_INFO(TBorderStyle, bsNone, bsSingle)

enum TBevelEdge { beLeft, beTop, beRight, beBottom };
VEL_ENUM_INFO(TBevelEdge, beLeft, beTop, beRight, beBottom)
using TBevelEdges = TSet<TBevelEdge>;
VEL_SET_INFO(TBevelEdges, TBevelEdge)

// Cursor of a control: crDefault (the class cursor) or a system cursor id (IDC_*).
using TCursor = int;
constexpr TCursor crDefault = 0;

enum TMouseButton { mbLeft, mbRight, mbMiddle };

// Shift state of key and mouse events (bits).
enum TShiftStateFlag : unsigned {
    ssShift = 1, ssAlt = 2, ssCtrl = 4, ssLeft = 8, ssRight = 16, ssMiddle = 32, ssDouble = 64
};
using TShiftState = unsigned;

using TMouseEvent =
    std::function<void(TObject* sender, TMouseButton button, TShiftState shift, int x, int y)>;
using TMouseMoveEvent = std::function<void(TObject* sender, TShiftState shift, int x, int y)>;
using TKeyEvent = std::function<void(TObject* sender, WORD& key, TShiftState shift)>;
using TKeyPressEvent = std::function<void(TObject* sender, char32_t& key)>;

// ControlStyle flags (bits of TControlStyle).
enum TControlStyleFlag : unsigned {
    csAcceptsControls = 1u << 0,
    csCaptureMouse = 1u << 1,
    csClickEvents = 1u << 2,
    csFramed = 1u << 3,
    csSetCaption = 1u << 4,
    csOpaque = 1u << 5,
    csDoubleClicks = 1u << 6,
    csFixedWidth = 1u << 7,
    csFixedHeight = 1u << 8,
    csNoStdEvents = 1u << 9,
    csReplicatable = 1u << 10,
    csParentBackground = 1u << 11,
};
using TControlStyle = unsigned;

// ControlState flags.
enum TControlStateFlag : unsigned {
    csLButtonDown = 1u << 0,
    csClicked = 1u << 1,
    csPalette = 1u << 2,
    csReadingState = 1u << 3,
    csAlignmentNeeded = 1u << 4,
    csFocusing = 1u << 5,
    csCreating = 1u << 6,
    csPaintCopy = 1u << 7,
    csCustomPaint = 1u << 8,
    csDestroyingHandle = 1u << 9,
    csDocking = 1u << 10,
};
using TControlState = unsigned;

// The window-creation parameters a control fills in CreateParams.
struct TCreateParams {
    std::wstring Caption;
    DWORD Style = 0;
    DWORD ExStyle = 0;
    int X = 0, Y = 0, Width = 0, Height = 0;
    HWND WndParent = nullptr;
    void* Param = nullptr;
    // The class registered for the window; lpszClassName is filled from WinClassName.
    WNDCLASSEXW WindowClass{};
    // Defaults to the framework class name (ClassName()).
    std::wstring WinClassName;
    // Menu handle or child id passed to CreateWindowExW.
    HMENU Menu = nullptr;
};

// --- callbacks and the exception rule ---------------------------------------------------------

// Called inside a Win32 callback with the exception caught there (std::current_exception()).
using TCallbackExceptionHandler = std::function<void(std::exception_ptr)>;
// Installs the handler every framework callback entry uses; returns the previous one. The default
// handler shows the exception's message in a message box.
TCallbackExceptionHandler SetCallbackExceptionHandler(TCallbackExceptionHandler handler);
// Gives the exception currently being handled to the callback exception handler; never throws.
// Every framework callback (window procedures, thunks, hooks, timers, menu dispatch) is written
//     try { ... } catch (...) { HandleCallbackException(); }
void HandleCallbackException() noexcept;

// --- object-instance thunks ---------------------------------------------------------------------

// A window procedure that calls method with the message (for subclassing raw windows with
// SetWindowLongPtrW(GWLP_WNDPROC) and CallWindowProcW). Each call makes a new executable thunk;
// FreeObjectInstance releases it once nobody can call it any more (the old procedure has been
// written back). Exceptions from method are handled by HandleCallbackException.
WNDPROC MakeObjectInstance(TWndMethod method);
void FreeObjectInstance(WNDPROC instance);

// A hidden utility window whose messages go to method (timers, the popup-menu owner, ...). The
// method answers every message (Result 0 unless it sets one); it calls DefWindowProcW itself for
// default processing.
HWND AllocateHWnd(TWndMethod method);
void DeallocateHWnd(HWND window);

// 1 = Windows 9x, 2 = the NT family (Wine reports NT).
extern int Win32Platform;

// Keyboard preprocessing of the message loop, called before TranslateMessage: a key message for
// a framework control goes to it first as CN_KEYDOWN/CN_KEYUP/CN_CHAR/CN_SYSKEYDOWN/CN_SYSCHAR.
// Tab, arrows, Return and Escape the control does not want (WM_GETDLGCODE) become CM_DIALOGKEY
// to its top-level container; characters it does not want, and every Alt+character, become
// CM_DIALOGCHAR broadcast to the container's controls. True when the message was consumed and
// must not be translated nor dispatched.
bool IsKeyMsg(MSG& msg);

// --- TControl -------------------------------------------------------------------------------

class TControl : public TComponent {
    VEL_CLASS(TControl, TComponent)
public:
    explicit TControl(TComponent* owner);
    ~TControl() override;

    static void DeclareProperties(TPropertyList& list);

    // Message path (see the header comment).
    TWndMethod WindowProc;
    virtual void WndProc(TMessage& message);
    // The control's own message handlers; unhandled messages go to DefaultHandler.
    virtual void Dispatch(TMessage& message);
    virtual void DefaultHandler(TMessage& message);
    LRESULT Perform(UINT msg, WPARAM wParam = 0, LPARAM lParam = 0);

    // Geometry, relative to the parent's client area.
    int Left() const { return FLeft; }
    int Top() const { return FTop; }
    int Width() const { return FWidth; }
    int Height() const { return FHeight; }
    void SetLeft(int value);
    void SetTop(int value);
    void SetWidth(int value);
    void SetHeight(int value);
    // One move/resize; explicit changes reset the anchor reference distances.
    virtual void SetBounds(int left, int top, int width, int height);
    TRect BoundsRect() const { return TRect{FLeft, FTop, FLeft + FWidth, FTop + FHeight}; }
    void SetBoundsRect(const TRect& r) { SetBounds(r.Left, r.Top, r.Right - r.Left, r.Bottom - r.Top); }
    // Windowed: GetClientRect of the window; graphic: (0, 0, Width, Height).
    virtual TRect GetClientRect() const;
    TRect ClientRect() const { return GetClientRect(); }
    int ClientWidth() const;
    int ClientHeight() const;
    virtual void SetClientWidth(int value);
    virtual void SetClientHeight(int value);
    TPoint ClientOrigin() const;  // screen position of the client area's top-left
    TPoint ClientToScreen(const TPoint& p) const;
    TPoint ScreenToClient(const TPoint& p) const;

    TWinControl* Parent() const { return FParent; }
    // Re-parents at any time (the window too); no csAcceptsControls check.
    virtual void SetParent(TWinControl* parent);

    bool Visible() const { return FVisible; }
    void SetVisible(bool value);
    void Show();
    void Hide();
    // Visible and every parent visible (and the top window shown).
    bool Showing() const;

    bool Enabled() const { return FEnabled; }
    virtual void SetEnabled(bool value);

    TColor Color() const { return FColor; }
    void SetColor(TColor value);  // clears ParentColor
    bool ParentColor() const { return FParentColor; }
    void SetParentColor(bool value);
    TFont* Font() const { return FFont.get(); }
    void SetFont(TFont* value);  // assigns
    bool ParentFont() const { return FParentFont; }
    void SetParentFont(bool value);

    // Caption and Text are the same string (UTF-8): windowed controls keep it in the window
    // (WM_GETTEXT/WM_SETTEXT); CM_TEXTCHANGED follows every change.
    std::string Caption() const { return GetText(); }
    void SetCaption(const std::string& value) { SetText(value); }
    std::string Text() const { return GetText(); }
    void SetText(const std::string& value);

    TAlign Align() const { return FAlign; }
    void SetAlign(TAlign value);
    TAnchors Anchors() const { return FAnchors; }
    void SetAnchors(TAnchors value);

    TControlStyle ControlStyle() const { return FControlStyle; }
    void SetControlStyle(TControlStyle value) { FControlStyle = value; }
    TControlState ControlState() const { return FControlState; }
    void SetControlState(TControlState value) { FControlState = value; }

    TBiDiMode BiDiMode() const { return FBiDiMode; }
    void SetBiDiMode(TBiDiMode value);
    bool ParentBiDiMode() const { return FParentBiDiMode; }
    void SetParentBiDiMode(bool value);
    bool UseRightToLeftAlignment() const;
    bool UseRightToLeftReading() const;
    // DrawText flags for this control's reading order: swaps DT_LEFT/DT_RIGHT (when the alignment
    // is right-to-left) and adds DT_RTLREADING (when the reading order is).
    unsigned DrawTextBiDiModeFlags(unsigned flags) const;
    unsigned DrawTextBiDiModeFlagsReadingOnly() const;

    const std::string& Hint() const { return FHint; }
    void SetHint(const std::string& value) { FHint = value; }
    bool ShowHint() const { return FShowHint; }
    void SetShowHint(bool value) { FShowHint = value; }
    TCursor Cursor() const { return FCursor; }
    void SetCursor(TCursor value) { FCursor = value; }

    // Windowed: through CM_INVALIDATE; graphic: the parent's area under the control.
    virtual void Invalidate();
    virtual void Update();
    virtual void Repaint();  // invalidate + synchronous update
    virtual void BringToFront();
    virtual void SendToBack();

    virtual void Click();
    virtual void DblClick();
    bool Dragging() const { return false; }
    bool MouseCapture() const;
    void SetMouseCapture(bool value);

    TNotifyEvent OnClick;
    TNotifyEvent OnDblClick;
    TMouseEvent OnMouseDown;
    TMouseEvent OnMouseUp;
    TMouseMoveEvent OnMouseMove;
    TNotifyEvent OnResize;

    // The outermost TWinControl of the parent chain (the control itself when it has no parent
    // and is windowed; null for a windowless control without parent).
    TWinControl* RootContainer() const;

protected:
    // Publishes the framework's standard control properties by name, in the given order, for
    // classes that want them: "Caption", "Text", "Color", "ParentColor", "Font", "ParentFont",
    // "Align", "Anchors", "Hint", "ShowHint", "Cursor", "BiDiMode", "ParentBiDiMode", "OnClick",
    // "OnDblClick", "OnMouseDown", "OnMouseUp", "OnMouseMove", "OnResize" and, for windowed
    // controls, "TabStop", "TabOrder", "OnEnter", "OnExit", "OnKeyDown", "OnKeyUp",
    // "OnKeyPress". An unknown name raises EPropertyError.
    static void DeclareStandardProperties(TPropertyList& list, std::initializer_list<std::string_view> names);

    // Asks the parent to lay out its aligned/anchored children again.
    void RequestAlign();
    // Invalidates the control's area: its window, or the parent's area under it.
    void InvalidateControl();
    // The parent's colour/font taken over (ParentColor/ParentFont), keeping the flag set.
    void AdoptParentColor();
    void AdoptParentFont();
    // Mouse event hooks (OnMouseDown, ...), also used by the message handlers.
    void DoMouseDown(TMessage& m, TMouseButton button, TShiftState shift);
    void DoMouseUp(TMessage& m, TMouseButton button);

    // Text storage of windowless controls; windowed ones override both.
    virtual std::string GetText() const { return FText; }
    virtual void SetTextValue(const std::string& value);

    // Called by SetParent after the parent changed (windowed controls create/move their window).
    virtual void ParentChanged() {}
    virtual void VisibleChanging() {}
    // Shows or hides what the control shows after Visible changed: the parent's area under a
    // windowless control; windowed controls show/hide their window (forms override it to
    // activate).
    virtual void UpdateWindowVisibility();
    virtual void Resize();  // after the size changed: OnResize
    virtual void Loaded() override;
    virtual void MouseDown(TMouseButton button, TShiftState shift, int x, int y);
    virtual void MouseMove(TShiftState shift, int x, int y);
    virtual void MouseUp(TMouseButton button, TShiftState shift, int x, int y);
    // The parent's colour changed while ParentColor is set / the font changed.
    virtual void ColorChanged();
    virtual void FontChanged();
    // Anchor reference distances, taken again after explicit moves and when the parent resizes
    // with the control unanchored on a side.
    void UpdateAnchorRules();
    void UpdateBoundsRect(const TRect& r);  // from the window after a move; no window call

    // Message handlers used by Dispatch.
    void WMLButtonDown(TMessage& m);
    void WMLButtonUp(TMessage& m);
    void WMLButtonDblClk(TMessage& m);
    void WMRButtonDown(TMessage& m);
    void WMRButtonUp(TMessage& m);
    void WMMouseMove(TMessage& m);
    void CMParentColorChanged(TMessage& m);
    void CMParentFontChanged(TMessage& m);
    void CMVisibleChanged(TMessage& m);
    void CMEnabledChanged(TMessage& m);
    void CMColorChanged(TMessage& m);
    void CMFontChanged(TMessage& m);
    void CMHitTest(TMessage& m);

    void BeforeDestruction() override;

    TWinControl* FParent = nullptr;
    int FLeft = 0, FTop = 0, FWidth = 0, FHeight = 0;
    bool FVisible = true;
    bool FEnabled = true;
    TColor FColor = clWindow;
    bool FParentColor = false;
    std::unique_ptr<TFont> FFont;
    bool FParentFont = true;
    std::string FText;
    TAlign FAlign = alNone;
    TAnchors FAnchors{akLeft, akTop};
    // Distances kept by the anchors: right and bottom gaps to the parent's client edges.
    int FAnchorRight = 0, FAnchorBottom = 0;
    bool FAnchorRulesValid = false;
    TControlStyle FControlStyle = csCaptureMouse | csClickEvents | csSetCaption | csDoubleClicks;
    TControlState FControlState = 0;
    TBiDiMode FBiDiMode = bdLeftToRight;
    bool FParentBiDiMode = true;
    std::string FHint;
    bool FShowHint = false;
    TCursor FCursor = crDefault;
    // Set while the control takes its parent's colour/font, so the change keeps ParentColor/
    // ParentFont set.
    bool FAdoptingParentColor = false;
    bool FAdoptingParentFont = false;

    friend class TWinControl;
};

// --- TWinControl ----------------------------------------------------------------------------

class TWinControl : public TControl {
    VEL_CLASS(TWinControl, TControl)
public:
    explicit TWinControl(TComponent* owner);
    ~TWinControl() override;

    static void DeclareProperties(TPropertyList& list);

    // Creates the window (and the parent chain's) on demand. Raises when the control has no
    // parent window to live in (a child control without a parent chain to a top window).
    HWND Handle();
    bool HandleAllocated() const { return FHandle != nullptr; }
    void HandleNeeded();
    // Performs CM_RECREATEWND: a new window for the same object and WindowProc.
    void RecreateWnd();
    // A window outside the framework to be the parent of this control's window.
    HWND ParentWindow() const { return FParentWindow; }
    void SetParentWindow(HWND value);

    int ControlCount() const { return static_cast<int>(FControls.size()); }
    TControl* Controls(int index) const { return FControls.at(static_cast<std::size_t>(index)); }
    // Windowed children only, in z-order (top first), and windowless ones.
    int WinControlCount() const;
    void InsertControl(TControl* control);
    void RemoveControl(TControl* control);
    // The enabled (or any, with allowDisabled) windowless child at p (client coordinates); with
    // allowWinControls windowed ones too. Topmost first.
    TControl* ControlAtPos(const TPoint& p, bool allowDisabled = false, bool allowWinControls = false) const;
    bool ContainsControl(const TControl* control) const;

    bool Focused() const;
    virtual bool CanFocus() const;
    // Raises EInvalidOperation ("Cannot focus a disabled or invisible window") when it cannot.
    virtual void SetFocus();
    bool TabStop() const { return FTabStop; }
    void SetTabStop(bool value);
    int TabOrder() const;
    void SetTabOrder(int value);
    // Windowed children in tab order, recursively (GetTabOrderList).
    void GetTabOrderList(std::vector<TWinControl*>& list) const;
    // The next control in tab order after current inside this container (wrapping), or null.
    TWinControl* FindNextControl(TWinControl* current, bool goForward, bool checkTabStop,
                                 bool checkParent) const;
    // Moves the focus to the next control (see FindNextControl).
    void SelectNext(TWinControl* current, bool goForward, bool checkTabStop);

    // Brush of Color: WM_ERASEBKGND and the reflected CN_CTLCOLOR* answers (text = Font.Color,
    // background = Color).
    TBrush* Brush() const { return FBrush.get(); }
    HBRUSH BrushHandle();

    // The native procedure of a superclassed control (DefWindowProcW otherwise).
    WNDPROC DefWndProc() const { return FDefWndProc; }

    // Lays out the aligned and anchored children again.
    void Realign();
    void DisableAlign() { ++FAlignLevel; }
    void EnableAlign();

    // Paints the windowless children into dc (used by the paint handler).
    void PaintControls(HDC dc, TControl* first);

    // A focus change inside this control's top-level container: forms override it to keep their
    // active control. Returns whether it took the change.
    virtual bool SetFocusedControl(TWinControl* control);
    // The focused control as the top-level container last recorded it (on the root only).
    TWinControl* FocusedControl() const { return FFocusedControl; }

    // Sends the message to every child (windowed and windowless) until one answers non-zero;
    // returns that answer (0 when none did).
    LRESULT BroadcastUntilAnswered(UINT msg, WPARAM wParam, LPARAM lParam);
    // Sends the message to every child.
    void NotifyControls(UINT msg, WPARAM wParam = 0, LPARAM lParam = 0);

    void Invalidate() override;
    void Update() override;
    void Repaint() override;
    void BringToFront() override;
    void SendToBack() override;
    void SetBounds(int left, int top, int width, int height) override;
    TRect GetClientRect() const override;
    void SetEnabled(bool value) override;

    TNotifyEvent OnEnter;
    TNotifyEvent OnExit;
    TKeyEvent OnKeyDown;
    TKeyEvent OnKeyUp;
    TKeyPressEvent OnKeyPress;

protected:
    std::string GetText() const override;
    void SetTextValue(const std::string& value) override;

    // Window creation. CreateParams fills the parameters (class name = ClassName(), styles from
    // the properties, WS_CHILD | WS_CLIPSIBLINGS for children); CreateSubClass makes the class a
    // copy of a native one (extra bytes and styles kept, procedure ours); CreateWindowHandle
    // calls CreateWindowExW; CreateWnd registers the class when needed and creates the window;
    // CreateWindowHandle may be overridden (MDI children are made with WM_MDICREATE).
    virtual void CreateParams(TCreateParams& params);
    void CreateSubClass(TCreateParams& params, const wchar_t* nativeClassName);
    virtual void CreateWindowHandle(const TCreateParams& params);
    virtual void CreateWnd();
    virtual void CreateHandle();
    // After the window exists: text, font, children's windows.
    virtual void CreateWindowDone() {}
    virtual void DestroyWindowHandle();
    virtual void DestroyWnd();
    void DestroyHandle();

    void WndProc(TMessage& message) override;
    void Dispatch(TMessage& message) override;
    void DefaultHandler(TMessage& message) override;
    // Paint for WM_PAINT: windowless children after the control's own painting.
    virtual void PaintHandler(TMessage& message);
    virtual void PaintWindow(HDC dc);
    // Arranges children with Align and Anchors inside the client rectangle.
    virtual void AlignControls(TControl* control, TRect& rect);
    // Keys the control handles itself (WM_GETDLGCODE style); see CM_DIALOGKEY.
    virtual bool DoKeyDown(TMessage& m);
    virtual bool DoKeyPress(TMessage& m);
    virtual bool DoKeyUp(TMessage& m);
    virtual void DoEnter();
    virtual void DoExit();
    void ParentChanged() override;
    void ColorChanged() override;
    void FontChanged() override;
    // Teardown: the window is destroyed (WM_DESTROY through WindowProc), the children are freed,
    // then the control leaves its parent. A class that must act between the window's end and the
    // children's (forms leave the screen's list there) calls DestroyHandle() first itself.
    void BeforeDestruction() override;
    void UpdateWindowVisibility() override;
    // The focus leaves this control and its children (it is hidden, re-parented or freed).
    void RemoveFocus();

    // Native font for WM_SETFONT.
    HFONT FontHandle();

    // Message handlers used by Dispatch.
    void WMSetFocus(TMessage& m);
    void WMWindowPosChanged(TMessage& m);
    void WMSize(TMessage& m);
    void WMEraseBkgnd(TMessage& m);
    void WMNCDestroy(TMessage& m);
    void WMKeyDown(TMessage& m);
    void WMKeyUp(TMessage& m);
    void WMChar(TMessage& m);
    void CNKeyDown(TMessage& m);
    void CNChar(TMessage& m);
    void CNSysChar(TMessage& m);
    void CNCtlColor(TMessage& m);
    void CMRecreateWnd(TMessage& m);
    void CMInvalidate(TMessage& m);
    void CMDialogKey(TMessage& m);
    void CMDialogChar(TMessage& m);
    void CMEnter(TMessage& m);
    void CMExit(TMessage& m);
    // WM_COMMAND, WM_NOTIFY, WM_DRAWITEM, ... of a native child: performed on the child object as
    // CN_*; false when the sender is no framework child (default processing then).
    bool ReflectToChild(TMessage& m);
    // Mouse messages over a windowless child (or to the one holding the capture) go to it.
    bool RouteMouseToChild(TMessage& m);

    HWND FHandle = nullptr;
    HWND FParentWindow = nullptr;
    WNDPROC FDefWndProc = nullptr;
    std::vector<TControl*> FControls;  // windowless first, then windowed, each in z-order bottom-up
    std::unique_ptr<TBrush> FBrush;
    bool FTabStop = false;
    int FAlignLevel = 0;
    bool FRecreating = false;
    bool FAligning = false;
    // Windowed children in tab order.
    std::vector<TWinControl*> FTabList;
    // Root only: the control that has the focus inside this container.
    TWinControl* FFocusedControl = nullptr;
    TBrushHandle FBrushHandle;
    TColor FBrushHandleColor = 0;
    // OnKeyDown already saw the dialog key now travelling as WM_KEYDOWN (see CNKeyDown).
    bool FKeyDownPreviewed = false;

    friend class TControl;
    friend LRESULT CALLBACK FrameworkWindowProc(HWND, UINT, WPARAM, LPARAM);
};

// The framework control of a window, or null (also for windows of other programs and raw ones).
TWinControl* FindControl(HWND window);
// The framework control (windowed or windowless) at a screen point, or null.
TControl* FindDragTarget(const TPoint& screenPos, bool allowDisabled);

// --- TGraphicControl, TCustomControl, TControlCanvas -------------------------------------------

class TControlCanvas;

class TGraphicControl : public TControl {
    VEL_CLASS(TGraphicControl, TControl)
public:
    explicit TGraphicControl(TComponent* owner);
    ~TGraphicControl() override;
    // A canvas on the parent's DC with the origin at the control, clipped to it.
    TCanvas* Canvas() const;

protected:
    virtual void Paint() {}
    void Dispatch(TMessage& message) override;

    std::unique_ptr<TControlCanvas> FCanvas;
};

class TCustomControl : public TWinControl {
    VEL_CLASS(TCustomControl, TWinControl)
public:
    explicit TCustomControl(TComponent* owner);
    ~TCustomControl() override;
    TCanvas* Canvas() const;

protected:
    // WM_PAINT: BeginPaint, Canvas bound to the paint DC, Paint, EndPaint.
    virtual void Paint() {}
    void PaintWindow(HDC dc) override;

    std::unique_ptr<TControlCanvas> FCanvas;
};

// A GDI canvas on a control: acquires the DC lazily (GetDCEx(Handle, 0, DCX_CACHE |
// DCX_CLIPSIBLINGS) for windowed controls; the parent's DC with the viewport at the control and
// clipped to it for windowless ones) and releases it after use (FreeHandle, or when the control
// goes). Can also be bound to a DC from outside (the paint DC) with SetHandle.
class TControlCanvas : public TCanvas, public IGdiCanvas {
    VEL_CLASS(TControlCanvas, TCanvas)
public:
    TControlCanvas();
    ~TControlCanvas() override;

    TControl* Control() const { return FControl; }
    void SetControl(TControl* control);
    // The prepared DC (see IGdiCanvas::Handle), acquired when none is bound.
    HDC Handle() override;
    void SetHandle(HDC dc);
    void FreeHandle();
    // Releases every control canvas's cached DC (before the message loop waits).
    static void FreeDeviceContexts();
    // Releases the cached DCs taken from that window (it is being destroyed).
    static void FreeDeviceContextsOf(HWND window);

    // TCanvas, forwarded to the GDI canvas on the DC.
    void FillRect(const TRect& rect) override;
    void FrameRect(const TRect& rect) override;
    void Rectangle(const TRect& rect) override;
    void LineTo(int x, int y) override;
    void Polygon(const TPoint* points, int count) override;
    void CopyRect(const TRect& dest, TCanvas& source, const TRect& sourceRect) override;
    void Draw(int x, int y, const TBitmap& bitmap) override;
    void StretchDraw(const TRect& dest, const TBitmap& bitmap) override;
    void DrawFocusRect(const TRect& rect) override;
    TSize TextExtent(std::string_view text) override;
    TSize TextExtentW(std::wstring_view text) override;
    void TextOut(int x, int y, std::string_view text) override;
    void TextOutW(int x, int y, std::wstring_view text) override;
    int DrawText(std::string_view text, TRect& rect, unsigned flags) override;
    int DrawTextW(std::wstring_view text, TRect& rect, unsigned flags) override;
    TColor Pixel(int x, int y) override;
    void SetPixel(int x, int y, TColor color) override;
    void SetStretchMode(TStretchMode mode) override;

private:
    TCanvas& Gdi();
    void Acquire();
    void SyncAttributes();
    TControl* FControl = nullptr;
    std::unique_ptr<TGdiCanvas> FGdi;
    HDC FAcquiredDC = nullptr;   // a DC this canvas got itself and must release
    HWND FAcquiredFrom = nullptr;
    int FAcquiredState = 0;      // SaveDC of the acquired DC before the canvas set it up
    HDC FBoundDC = nullptr;      // a DC given from outside (SetHandle)
};

// Raised for operations a control cannot do in its state (focusing a hidden control, a child
// window without a parent).
class EInvalidOperation : public Exception {
    using Exception::Exception;
};

// Shift state from the keyboard (GetKeyState) and from mouse-message key flags.
TShiftState KeyboardStateToShiftState();
TShiftState KeysToShiftState(WPARAM keys);
TShiftState KeyDataToShiftState(LPARAM keyData);

// The control under the mouse as the framework last saw it (for CM_MOUSEENTER/CM_MOUSELEAVE);
// called on every WM_MOUSEMOVE of a framework window and when the message loop goes idle.
void UpdateMouseControl();
TControl* MouseControl();
// The windowless control holding the mouse capture through its parent's window, or null.
TControl* CaptureControl();
