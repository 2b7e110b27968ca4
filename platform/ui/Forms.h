// Forms, the application and the screen.
//
// TCustomForm is a top-level window (or an MDI child, or a form embedded in a parent) with a
// border style, border icons, a main menu, an icon, an active control and the close protocol;
// TForm publishes it. Its window class is its ClassName(): "TForm", and a form class of the
// program (VEL_CLASS(TMyDialog, TForm)) gets "TMyDialog".
//
// Creating a form: New<TMyDialog>(owner) constructs it; then, if the program carries a form
// resource named after the class, the form is loaded from it (components, published properties,
// Loaded), then OnCreate runs, then the form shows itself when the resource made it Visible.
// Application->CreateForm<T>() does the same with the application as owner; the first form it
// makes is the MainForm.
//
// Destroying a form: OnDestroy, the csDestroying mark on it and everything it owns, the window
// (WM_DESTROY through WindowProc), the form leaves Screen, then the child controls go, then the
// owned components, last-created first.
//
// Closing: Close() asks OnCloseQuery, then OnClose chooses the action (caHide by default; an MDI
// child starts from caMinimize, or caNone without a minimise button); closing the main form
// terminates the application.
// ShowModal runs a message loop until ModalResult becomes non-zero, with the program's other
// top-level windows disabled.
//
// The form keeps default processing for non-client messages (WM_NCCALCSIZE, WM_NCHITTEST,
// WM_NCPAINT, WM_NCACTIVATE) and never rewrites window styles changed from outside except when it
// recreates its window.
//
// Application and Screen are objects that exist for the whole program.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/ui/Controls.h"
#include "platform/ui/Icon.h"
#include "platform/ui/ScrollingWinControl.h"

class TMenu;
class TMainMenu;
class TMenuItem;
class TCustomForm;
class TForm;
class TApplicationEvents;

// --- Form enumerations --------------------------------------------------------------------------

// Border of a form. bsNone and bsSingle share their names with TBorderStyle (the border of
// controls), so this is a scoped enumeration; the other elements are also available unqualified.
// Published under the type name "TFormBorderStyle".
enum class TFormBorderStyle { bsNone, bsSingle, bsSizeable, bsDialog, bsToolWindow, bsSizeToolWin };
VEL_ENUM_INFO(TFormBorderStyle, bsNone, bsSingle, bsSizeable, bsDialog, bsToolWindow, bsSizeToolWin)
constexpr TFormBorderStyle bsSizeable = TFormBorderStyle::bsSizeable;
constexpr TFormBorderStyle bsDialog = TFormBorderStyle::bsDialog;
constexpr TFormBorderStyle bsToolWindow = TFormBorderStyle::bsToolWindow;
constexpr TFormBorderStyle bsSizeToolWin = TFormBorderStyle::bsSizeToolWin;

enum TBorderIcon { biSystemMenu, biMinimize, biMaximize, biHelp };
VEL_ENUM_INFO(TBorderIcon, biSystemMenu, biMinimize, biMaximize, biHelp)
using TBorderIcons = TSet<TBorderIcon>;
VEL_SET_INFO(TBorderIcons, TBorderIcon)

enum TFormStyle { fsNormal, fsMDIChild, fsMDIForm, fsStayOnTop };
VEL_ENUM_INFO(TFormStyle, fsNormal, fsMDIChild, fsMDIForm, fsStayOnTop)

enum TWindowState { wsNormal, wsMinimized, wsMaximized };
VEL_ENUM_INFO(TWindowState, wsNormal, wsMinimized, wsMaximized)

// Where a form appears when it is first shown.
enum TPosition {
    poDesigned,         // Left, Top, Width, Height as set
    poDefault,          // position and size chosen by the system
    poDefaultPosOnly,   // position chosen by the system, size as set
    poDefaultSizeOnly,  // size chosen by the system, position as set
    poScreenCenter,     // centred on the work area of its monitor
    poDesktopCenter,    // centred on the whole desktop
    poMainFormCenter,   // centred on the main form (on the screen for the main form itself)
    poOwnerFormCenter,  // centred on the owning form (on the screen without one)
};
VEL_ENUM_INFO(TPosition, poDesigned, poDefault, poDefaultPosOnly, poDefaultSizeOnly, poScreenCenter,
              poDesktopCenter, poMainFormCenter, poOwnerFormCenter)

enum TCloseAction { caNone, caHide, caFree, caMinimize };
VEL_ENUM_INFO(TCloseAction, caNone, caHide, caFree, caMinimize)

enum TTileMode { tbHorizontal, tbVertical };
VEL_ENUM_INFO(TTileMode, tbHorizontal, tbVertical)

// Result of a modal form.
using TModalResult = int;
constexpr TModalResult mrNone = 0;
constexpr TModalResult mrOk = IDOK;
constexpr TModalResult mrCancel = IDCANCEL;
constexpr TModalResult mrAbort = IDABORT;
constexpr TModalResult mrRetry = IDRETRY;
constexpr TModalResult mrIgnore = IDIGNORE;
constexpr TModalResult mrYes = IDYES;
constexpr TModalResult mrNo = IDNO;
constexpr TModalResult mrAll = mrNo + 1;
constexpr TModalResult mrNoToAll = mrAll + 1;
constexpr TModalResult mrYesToAll = mrNoToAll + 1;
constexpr TModalResult mrClose = mrYesToAll + 1;

using TCloseEvent = std::function<void(TObject* sender, TCloseAction& action)>;
using TCloseQueryEvent = std::function<void(TObject* sender, bool& canClose)>;

// --- TSizeConstraints ---------------------------------------------------------------------------

// Smallest and largest outer size of a form; 0 = no limit. Enforced by SetBounds and, while the
// user drags the frame, by WM_GETMINMAXINFO.
class TSizeConstraints : public TPersistent {
    VEL_CLASS(TSizeConstraints, TPersistent)
public:
    static void DeclareProperties(TPropertyList& list);

    int MinWidth() const { return FMinWidth; }
    int MinHeight() const { return FMinHeight; }
    int MaxWidth() const { return FMaxWidth; }
    int MaxHeight() const { return FMaxHeight; }
    // Negative values raise EInvalidOperation; a maximum below the minimum raises too.
    void SetMinWidth(int value);
    void SetMinHeight(int value);
    void SetMaxWidth(int value);
    void SetMaxHeight(int value);

    // Clamps a width / height to the limits.
    int ClampWidth(int width) const;
    int ClampHeight(int height) const;

    void Assign(const TPersistent* source) override;
    using TPersistent::Assign;

    // After every change (the form applies the limits to its current size).
    std::function<void()> OnChange;

private:
    void Change();
    int FMinWidth = 0, FMinHeight = 0, FMaxWidth = 0, FMaxHeight = 0;
};

// --- TCustomForm --------------------------------------------------------------------------------

class TCustomForm : public TScrollingWinControl {
    VEL_CLASS(TCustomForm, TScrollingWinControl)
public:
    explicit TCustomForm(TComponent* owner);
    ~TCustomForm() override;

    static void DeclareProperties(TPropertyList& list);

    // Appearance of the frame (take effect on the next window creation; changing them while the
    // window exists recreates it).
    TFormBorderStyle BorderStyle() const { return FBorderStyle; }
    void SetBorderStyle(TFormBorderStyle value);
    TBorderIcons BorderIcons() const { return FBorderIcons; }
    void SetBorderIcons(TBorderIcons value);
    TFormStyle FormStyle() const { return FFormStyle; }
    void SetFormStyle(TFormStyle value);

    TWindowState WindowState() const;
    // Shown forms are minimised / maximised / restored at once (MDI children through their
    // MDI client); hidden ones take the state when they are shown.
    void SetWindowState(TWindowState value);
    TPosition Position() const { return FPosition; }
    void SetPosition(TPosition value) { FPosition = value; }

    TSizeConstraints* Constraints() const { return FConstraints.get(); }
    void SetConstraints(TSizeConstraints* value) { FConstraints->Assign(value); }

    // The main menu shown in the window's menu bar, or null for none (SetMenu(window, null)).
    TMainMenu* Menu() const { return FMenu; }
    void SetMenu(TMainMenu* value);
    // The menu item under which an MDI frame lists its children (WM_MDISETMENU).
    TMenuItem* WindowMenu() const { return FWindowMenu; }
    void SetWindowMenu(TMenuItem* value);

    // Title-bar icon (WM_SETICON); empty = the application's icon.
    TIcon* Icon() const { return FIcon.get(); }
    void SetIcon(TIcon* value) { FIcon->Assign(value); }

    bool KeyPreview() const { return FKeyPreview; }
    void SetKeyPreview(bool value) { FKeyPreview = value; }
    bool Scaled() const { return FScaled; }
    void SetScaled(bool value) { FScaled = value; }

    // Whether this form is the active window (an MDI child: the active child of its frame).
    bool Active() const { return FActive; }

    // The control that has (or gets, when the form is activated) the focus inside the form.
    TWinControl* ActiveControl() const { return FActiveControl; }
    // Raises EInvalidOperation for a control of another form or one that cannot take the
    // focus while the form is shown.
    void SetActiveControl(TWinControl* control);
    bool SetFocusedControl(TWinControl* control) override;
    // Focuses control now when the form is active (else only remembers it).
    void FocusControl(TWinControl* control);
    void SetFocus() override;

    // Shows the form and brings it to the front.
    void Show();
    void Hide();
    // The close protocol (see the header comment).
    void Close();
    // Answers OnCloseQuery (and the MDI children's, for a frame).
    virtual bool CloseQuery();
    // Frees the form once the messages queued now are handled (posts CM_RELEASE).
    void Release();

    TModalResult ModalResult() const { return FModalResult; }
    void SetModalResult(TModalResult value) { FModalResult = value; }
    // Shows the form modally: the other top-level windows of the thread are disabled, messages
    // are handled until ModalResult is not mrNone (Close sets mrCancel), the form is hidden and
    // the windows enabled again. Raises EInvalidOperation for a visible, disabled or MDI child
    // form, or when the form is already modal.
    virtual TModalResult ShowModal();
    bool Modal() const { return FModal; }

    // Client size: the real client rectangle of the window; the setters resize the window by
    // the difference between the requested and the real client size, so a frame whose non-client
    // area is computed by someone else (WM_NCCALCSIZE) ends up with the requested client size.
    void SetClientWidth(int value) override;
    void SetClientHeight(int value) override;
    TRect GetClientRect() const override;
    // Constraints apply.
    void SetBounds(int left, int top, int width, int height) override;

    // --- MDI -------------------------------------------------------------------------------
    // The MDICLIENT window of an fsMDIForm (null otherwise).
    HWND ClientHandle() const { return FClientHandle; }
    int MDIChildCount() const;
    // Index 0 is the most recently active child.
    TForm* MDIChildren(int index) const;
    TForm* ActiveMDIChild() const;
    TTileMode TileMode() const { return FTileMode; }
    void SetTileMode(TTileMode value) { FTileMode = value; }
    void Cascade();
    void Tile();
    void ArrangeIcons();
    void Next();
    void Previous();

    // Events.
    TNotifyEvent OnCreate;
    TNotifyEvent OnDestroy;
    TNotifyEvent OnShow;
    TNotifyEvent OnHide;
    TCloseEvent OnClose;
    TCloseQueryEvent OnCloseQuery;
    TNotifyEvent OnActivate;
    TNotifyEvent OnDeactivate;

    void Notification(TComponent* component, TOperation operation) override;

    // Registers with the screen, loads the form resource of the class, runs OnCreate.
    void AfterConstruction() override;

protected:
    void BeforeDestruction() override;
    void Loaded() override;

    void CreateParams(TCreateParams& params) override;
    void CreateWindowHandle(const TCreateParams& params) override;
    void CreateWindowDone() override;
    void DestroyWindowHandle() override;
    void Dispatch(TMessage& message) override;
    void DefaultHandler(TMessage& message) override;
    void AlignControls(TControl* control, TRect& rect) override;
    void UpdateWindowVisibility() override;

    virtual void DoCreate();
    virtual void DoDestroy();
    virtual void DoShow();
    virtual void DoHide();
    virtual void DoClose(TCloseAction& action);
    virtual void Activate();
    virtual void Deactivate();

private:
    // Style helpers (FormStyles.cpp).
    void ApplyBorderStyles(TCreateParams& params) const;
    void ApplyIcon();
    // Window placement on first show (FormPlacement.cpp).
    void PlaceOnFirstShow();
    void ApplyPendingClientSize();
    void AdjustClientSize(bool horizontal, int value);
    // The menu bar (FormMenu.cpp).
    void AttachMenu();
    void DetachMenu();
    bool DispatchMenuMessage(TMessage& message);
    void UpdateMDIWindowMenu();
    // MDI (FormMDI.cpp).
    void CreateMDIClient();
    void DestroyMDIClient();
    TCustomForm* MDIFrame() const;
    void MDIChildActivated(TMessage& message);
    // Messages (FormMessages.cpp).
    void WMActivate(TMessage& message);
    void WMActivateApp(TMessage& message);
    void WMClose(TMessage& message);
    void WMQueryEndSession(TMessage& message);
    void WMSize(TMessage& message);
    void WMGetMinMaxInfo(TMessage& message);
    void CMDialogKey(TMessage& message);
    void CMRelease(TMessage& message);
    void CMIconChanged(TMessage& message);
    void SetActive(bool value);
    void SetWindowFocus();
    // Published Visible: while the form is loading, showing waits until it is created.
    void SetVisibleProperty(bool value);
    // KeyPreview: the form's key events see the key first (called by the message loop).
    bool PreviewKey(MSG& message);
    void CloseModal();

    TFormBorderStyle FBorderStyle = TFormBorderStyle::bsSizeable;
    TBorderIcons FBorderIcons{biSystemMenu, biMinimize, biMaximize};
    TFormStyle FFormStyle = fsNormal;
    TWindowState FWindowState = wsNormal;
    TPosition FPosition = poDesigned;
    std::unique_ptr<TSizeConstraints> FConstraints;
    TMainMenu* FMenu = nullptr;
    TMenuItem* FWindowMenu = nullptr;
    std::unique_ptr<TIcon> FIcon;
    bool FKeyPreview = false;
    bool FScaled = true;
    bool FActive = false;
    TWinControl* FActiveControl = nullptr;
    TModalResult FModalResult = mrNone;
    bool FModal = false;
    bool FShownOnce = false;
    bool FReleasePosted = false;
    int FPendingClientWidth = -1;
    int FPendingClientHeight = -1;
    HWND FClientHandle = nullptr;
    TTileMode FTileMode = tbHorizontal;
    bool FInShowingChange = false;
    bool FShowAfterLoading = false;

    friend class TScreen;
    friend class TApplication;
};

class TForm : public TCustomForm {
    VEL_CLASS(TForm, TCustomForm)
public:
    explicit TForm(TComponent* owner) : TCustomForm(owner) {}
};

// The first TCustomForm in control's parent chain (control itself when it is one), or null.
TCustomForm* GetParentForm(const TControl* control);
// Like GetParentForm, but raises EInvalidOperation when there is none.
TCustomForm* ValidParentForm(const TControl* control);

// --- TScreen ------------------------------------------------------------------------------------

enum TMonitorDefaultTo { mdNearest, mdNull, mdPrimary };

// One display monitor. The rectangles are read from the system on every call.
class TMonitor : public TObject {
    VEL_CLASS(TMonitor, TObject)
public:
    explicit TMonitor(HMONITOR handle, int monitorNum) : FHandle(handle), FMonitorNum(monitorNum) {}

    HMONITOR Handle() const { return FHandle; }
    int MonitorNum() const { return FMonitorNum; }
    bool Primary() const;
    TRect BoundsRect() const;
    TRect WorkareaRect() const;
    int Left() const { return BoundsRect().Left; }
    int Top() const { return BoundsRect().Top; }
    int Width() const { return BoundsRect().Width(); }
    int Height() const { return BoundsRect().Height(); }

private:
    friend class TScreen;
    HMONITOR FHandle;
    int FMonitorNum;
};

class TScreen : public TComponent {
    VEL_CLASS(TScreen, TComponent)
public:
    explicit TScreen(TComponent* owner);
    ~TScreen() override;

    // Every existing TForm descendant, shown or not, in creation order with the most recently
    // activated first.
    int FormCount() const { return static_cast<int>(FForms.size()); }
    TForm* Forms(int index) const { return FForms.at(static_cast<std::size_t>(index)); }
    // Every existing form, TCustomForm-only ones included, in the same order.
    int CustomFormCount() const { return static_cast<int>(FCustomForms.size()); }
    TCustomForm* CustomForms(int index) const { return FCustomForms.at(static_cast<std::size_t>(index)); }

    TForm* ActiveForm() const { return FActiveForm; }
    TCustomForm* ActiveCustomForm() const { return FActiveCustomForm; }
    TWinControl* ActiveControl() const { return FActiveControl; }

    // The monitors as the system reports them now (objects stay valid for the program's life).
    int MonitorCount() const;
    TMonitor* Monitors(int index) const;
    TMonitor* PrimaryMonitor() const;
    TMonitor* MonitorFromWindow(HWND window, TMonitorDefaultTo fallback = mdNearest) const;
    TMonitor* MonitorFromPoint(const TPoint& point, TMonitorDefaultTo fallback = mdNearest) const;
    TMonitor* MonitorFromRect(const TRect& rect, TMonitorDefaultTo fallback = mdNearest) const;

    // The primary monitor's size and the system's work area.
    int Width() const;
    int Height() const;
    TRect WorkAreaRect() const;
    TRect DesktopRect() const;

    TNotifyEvent OnActiveFormChange;
    TNotifyEvent OnActiveControlChange;

private:
    friend class TCustomForm;
    void AddForm(TCustomForm* form);
    void RemoveForm(TCustomForm* form);
    // Moves form to index 0 and makes it the active form (null: no active form).
    void SetActiveForm(TCustomForm* form);
    void SetActiveControl(TWinControl* control);
    TMonitor* FindMonitor(HMONITOR handle) const;
    void RefreshMonitors() const;

    std::vector<TForm*> FForms;
    std::vector<TCustomForm*> FCustomForms;
    TForm* FActiveForm = nullptr;
    TCustomForm* FActiveCustomForm = nullptr;
    TWinControl* FActiveControl = nullptr;
    mutable std::vector<std::unique_ptr<TMonitor>> FMonitors;
    mutable std::vector<TMonitor*> FCurrentMonitors;
};

// --- TApplication -------------------------------------------------------------------------------

using TExceptionEvent = std::function<void(TObject* sender, const std::exception& error)>;
using TMessageEvent = std::function<void(MSG& message, bool& handled)>;
using TIdleEvent = std::function<void(TObject* sender, bool& done)>;

class TApplication : public TComponent {
    VEL_CLASS(TApplication, TComponent)
public:
    explicit TApplication(TComponent* owner);
    ~TApplication() override;

    // Prepares the common controls; call once before the first form.
    void Initialize();

    const std::string& Title() const { return FTitle; }
    void SetTitle(const std::string& value) { FTitle = value; }
    // The executable's full path (UTF-8).
    std::string ExeName() const;
    // The application's icon: the executable's "MAINICON" resource unless set otherwise.
    TIcon* Icon() const { return FIcon.get(); }
    void SetIcon(TIcon* value) { FIcon->Assign(value); }

    // Creates a form owned by the application (see Forms.h). The first one becomes MainForm.
    template <class T>
    T* CreateForm() {
        T* form = New<T>(this);
        if (!FMainForm) FMainForm = form;
        return form;
    }
    template <class T>
    void CreateForm(T*& reference) {
        reference = CreateForm<T>();
    }

    TForm* MainForm() const { return FMainForm; }
    bool ShowMainForm() const { return FShowMainForm; }
    void SetShowMainForm(bool value) { FShowMainForm = value; }

    // Shows the main form and handles messages until the application terminates.
    void Run();
    // Ends Run (posts WM_QUIT); Terminated turns true when the loop receives it.
    void Terminate();
    bool Terminated() const { return FTerminated; }
    // Handles every queued message, then returns.
    void ProcessMessages();
    // Handles one message, waiting for it when the queue is empty (after the idle work).
    void HandleMessage();
    // Whether the application owns the foreground (from WM_ACTIVATEAPP).
    bool Active() const { return FActive; }
    // Form nesting of ShowModal.
    int ModalLevel() const { return FModalLevel; }

    // Reports the exception being handled: the application's OnException, else every
    // TApplicationEvents' OnException (CancelDispatch stops the rest), else a message box with
    // its text. Never throws; an exception raised while reporting one is not reported.
    void HandleException(TObject* sender);
    void HandleExceptionPtr(TObject* sender, std::exception_ptr error);
    void ShowException(const std::exception& error);

    TExceptionEvent OnException;
    TMessageEvent OnMessage;
    TIdleEvent OnIdle;
    TNotifyEvent OnActivate;
    TNotifyEvent OnDeactivate;

    void Notification(TComponent* component, TOperation operation) override;

private:
    friend class TCustomForm;
    friend class TApplicationEvents;
    // One message from the queue; false when there was none.
    bool ProcessMessage(MSG& message);
    bool DoMessageEvents(MSG& message);
    bool IsShortCut(MSG& message);
    void Idle();
    void SetActiveState(bool active);
    void RegisterEvents(TApplicationEvents* events);
    void UnregisterEvents(TApplicationEvents* events);

    std::string FTitle;
    std::unique_ptr<TIcon> FIcon;
    TForm* FMainForm = nullptr;
    bool FShowMainForm = true;
    bool FTerminated = false;
    bool FActive = false;
    bool FHandlingException = false;
    int FModalLevel = 0;
    std::vector<TApplicationEvents*> FEvents;  // registration order
    bool FDispatchCancelled = false;
};

// --- TApplicationEvents -------------------------------------------------------------------------

// A component that receives the application's events; any number may exist. OnMessage runs for
// every message the loop takes, in the order the instances were created; CancelDispatch inside a
// handler keeps the current message from the instances after it.
class TApplicationEvents : public TComponent {
    VEL_CLASS(TApplicationEvents, TComponent)
public:
    explicit TApplicationEvents(TComponent* owner);
    ~TApplicationEvents() override;

    static void DeclareProperties(TPropertyList& list);

    void CancelDispatch();

    TMessageEvent OnMessage;
    TIdleEvent OnIdle;
    TExceptionEvent OnException;
    TNotifyEvent OnActivate;
    TNotifyEvent OnDeactivate;

    void AfterConstruction() override;

protected:
    void BeforeDestruction() override;
};

// The program's application and screen objects.
extern TApplication* const Application;
extern TScreen* const Screen;
