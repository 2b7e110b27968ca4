// TCustomForm: construction, published properties, window creation and teardown.
#include "platform/ui/Forms.h"

#include "platform/rtl/Loader.h"
#include "platform/ui/Menus.h"

// A new form starts hidden, 320 by 240 at the origin, painted in clBtnFace, and takes neither
// colour nor font from a parent; it accepts child controls dropped on it.
TCustomForm::TCustomForm(TComponent* owner)
    : TScrollingWinControl(owner),
      FConstraints(std::make_unique<TSizeConstraints>()),
      FIcon(std::make_unique<TIcon>()) {
    // A form appears when it is shown, not when it is made.
    FVisible = false;
    FColor = clBtnFace;
    // The background brush paints what Color says from the first erase on.
    Brush()->SetColor(FColor);
    FParentColor = false;
    FParentFont = false;
    FControlStyle |= csAcceptsControls;
    FLeft = 0;
    FTop = 0;
    FWidth = 320;
    FHeight = 240;
    // Each constraint change re-sends the current bounds through SetBounds. This is skipped while
    // the form is loading, because the limits arrive one property at a time then.
    FConstraints->OnChange = [this] {
        if (!HasState(csLoading)) SetBounds(FLeft, FTop, FWidth, FHeight);
    };
    // Without a window the icon waits: CreateWindowDone calls ApplyIcon once the window exists.
    FIcon->OnChange = [this] {
        if (HandleAllocated()) Perform(CM_ICONCHANGED);
    };
}

TCustomForm::~TCustomForm() = default;

void TCustomForm::DeclareProperties(TPropertyList& list) {
    DeclareStandardProperties(list, {"Caption", "Color", "Font", "ParentFont", "BiDiMode", "ParentBiDiMode",
                                     "Hint", "ShowHint", "Cursor"});
    TPublisher<TCustomForm>(list)
        .Property("BorderStyle", &TCustomForm::BorderStyle, &TCustomForm::SetBorderStyle)
        .Property("BorderIcons", &TCustomForm::BorderIcons, &TCustomForm::SetBorderIcons)
        .Property("FormStyle", &TCustomForm::FormStyle, &TCustomForm::SetFormStyle)
        .Property("Position", &TCustomForm::Position, &TCustomForm::SetPosition)
        .Property("Constraints", &TCustomForm::Constraints, &TCustomForm::SetConstraints)
        .Property("ClientWidth", &TCustomForm::ClientWidth, &TCustomForm::SetClientWidth)
        .Property("ClientHeight", &TCustomForm::ClientHeight, &TCustomForm::SetClientHeight)
        .Property("WindowState", &TCustomForm::WindowState, &TCustomForm::SetWindowState)
        .Property("KeyPreview", &TCustomForm::KeyPreview, &TCustomForm::SetKeyPreview)
        .Property("Menu", &TCustomForm::Menu, &TCustomForm::SetMenu)
        .Property("WindowMenu", &TCustomForm::WindowMenu, &TCustomForm::SetWindowMenu)
        .Property("Icon", &TCustomForm::Icon, &TCustomForm::SetIcon)
        .Property("Scaled", &TCustomForm::Scaled, &TCustomForm::SetScaled)
        .Property("TileMode", &TCustomForm::TileMode, &TCustomForm::SetTileMode)
        .Property("ActiveControl", &TCustomForm::ActiveControl, &TCustomForm::SetActiveControl)
        .Property("Visible", &TCustomForm::Visible, &TCustomForm::SetVisibleProperty)
        .Property("OnCreate", &TCustomForm::OnCreate)
        .Property("OnDestroy", &TCustomForm::OnDestroy)
        .Property("OnShow", &TCustomForm::OnShow)
        .Property("OnHide", &TCustomForm::OnHide)
        .Event("OnClose", &TCustomForm::OnClose, "TCloseEvent")
        .Event("OnCloseQuery", &TCustomForm::OnCloseQuery, "TCloseQueryEvent")
        .Property("OnActivate", &TCustomForm::OnActivate)
        .Property("OnDeactivate", &TCustomForm::OnDeactivate);
    DeclareStandardProperties(list, {"OnClick", "OnDblClick", "OnMouseDown", "OnMouseUp", "OnMouseMove", "OnResize",
                                     "OnKeyDown", "OnKeyUp", "OnKeyPress"});
}

void TCustomForm::AfterConstruction() {
    inherited::AfterConstruction();
    // The form is registered with Screen before its resource is read and before OnCreate runs;
    // BeforeDestruction removes it again.
    Screen->AddForm(this);
    // A form class of the program may be described by a form resource of its own name.
    if (ClassType() != TCustomForm::StaticClass() && ClassType() != TForm::StaticClass()) {
        std::string_view data;
        // FindFormResource only tests whether the resource exists; InitComponentFromResource then
        // loads the properties and children from it.
        if (FindFormResource(ClassName(), data)) InitComponentFromResource(*this, ClassName());
    }
    DoCreate();
    // A Visible of true read from the resource is held in FShowAfterLoading by SetVisibleProperty.
    // The form is shown only here, after OnCreate, so the handler runs on a form that is still
    // hidden.
    if (FShowAfterLoading) {
        FShowAfterLoading = false;
        Show();
    }
}

void TCustomForm::Loaded() {
    inherited::Loaded();
    // A streamed ActiveControl that is neither the form nor one of its controls is dropped rather
    // than kept as a dangling focus target.
    if (FActiveControl && FActiveControl != this && !ContainsControl(FActiveControl)) FActiveControl = nullptr;
}

void TCustomForm::SetVisibleProperty(bool value) {
    // During loading, Visible is only recorded; AfterConstruction shows the form once loading and
    // OnCreate are done.
    if (HasState(csLoading)) {
        FShowAfterLoading = value;
        return;
    }
    SetVisible(value);
}

void TCustomForm::DoCreate() {
    if (OnCreate) OnCreate(this);
}

void TCustomForm::DoDestroy() {
    if (OnDestroy) OnDestroy(this);
}

void TCustomForm::BeforeDestruction() {
    // Order the engine relies on: csDestroying is already set on the form and everything it
    // owns; then the window goes, then the form leaves the screen, then the child controls and
    // (after this function) the owned components.
    try {
        // An exception from OnDestroy is handed to HandleCallbackException, so the window, the
        // screen entry and the children are still torn down.
        DoDestroy();
    } catch (...) {
        HandleCallbackException();
    }
    // A form that is being shown modally while the application is in a modal loop gets mrCancel as
    // its result when it is destroyed.
    if (Application->ModalLevel() > 0 && FModal) FModalResult = mrCancel;
    DestroyHandle();
    Screen->RemoveForm(this);
    inherited::BeforeDestruction();
}

void TCustomForm::Notification(TComponent* component, TOperation operation) {
    inherited::Notification(component, operation);
    if (operation != opRemove) return;
    // Each reference the form holds to a component that is going away is cleared. An MDI child's
    // menu is never attached to its own window, so only other forms take the menu off their window
    // first.
    if (component == FActiveControl) FActiveControl = nullptr;
    if (component == FMenu) {
        if (HandleAllocated() && FFormStyle != fsMDIChild) ::SetMenu(Handle(), nullptr);
        FMenu = nullptr;
    }
    if (component == FWindowMenu) FWindowMenu = nullptr;
}

// --- frame appearance ---------------------------------------------------------------------------

void TCustomForm::SetBorderStyle(TFormBorderStyle value) {
    if (value == FBorderStyle) return;
    FBorderStyle = value;
    // Border style and icons are creation styles (ApplyBorderStyles), so a live window is rebuilt;
    // during loading the window is created later with the final values anyway.
    if (HandleAllocated() && !HasState(csLoading)) RecreateWnd();
}

void TCustomForm::SetBorderIcons(TBorderIcons value) {
    if (value == FBorderIcons) return;
    FBorderIcons = value;
    if (HandleAllocated() && !HasState(csLoading)) RecreateWnd();
}

void TCustomForm::SetFormStyle(TFormStyle value) {
    if (value == FFormStyle) return;
    // Moving into or out of fsMDIChild or fsMDIForm changes the window's parent and kind, so it is
    // refused once a window exists.
    if (HandleAllocated() && (value == fsMDIChild || FFormStyle == fsMDIChild || value == fsMDIForm ||
                              FFormStyle == fsMDIForm))
        throw EInvalidOperation("Cannot change the MDI style of a form whose window exists");
    const TFormStyle old = FFormStyle;
    FFormStyle = value;
    // MDI children are visible from the start.
    if (value == fsMDIChild && !HasState(csLoading)) FVisible = true;
    // Stay-on-top is the one style switched on a live window, through SetWindowPos; a window
    // created later gets WS_EX_TOPMOST from ApplyBorderStyles instead.
    if (HandleAllocated() && (old == fsStayOnTop || value == fsStayOnTop))
        ::SetWindowPos(Handle(), value == fsStayOnTop ? HWND_TOPMOST : HWND_NOTOPMOST, 0, 0, 0, 0,
                       SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
}

void TCustomForm::ApplyBorderStyles(TCreateParams& params) const {
    // Styles of the frame: a child form (embedded) keeps its WS_CHILD, a top-level one is a popup
    // or an overlapped window with the caption the border style asks for.
    const bool child = (params.Style & WS_CHILD) != 0;
    // All frame and icon bits are cleared first, so the result depends only on BorderStyle,
    // BorderIcons and FormStyle, and not on what the params held before.
    DWORD style = params.Style & ~static_cast<DWORD>(WS_POPUP | WS_CAPTION | WS_BORDER | WS_THICKFRAME | WS_DLGFRAME |
                                                     WS_SYSMENU | WS_MINIMIZEBOX | WS_MAXIMIZEBOX);
    DWORD exStyle = params.ExStyle & ~static_cast<DWORD>(WS_EX_DLGMODALFRAME | WS_EX_WINDOWEDGE | WS_EX_TOOLWINDOW |
                                                         WS_EX_CONTEXTHELP | WS_EX_TOPMOST);
    TBorderIcons icons = FBorderIcons;
    // Example: bsDialog with icons {biSystemMenu, biMinimize, biHelp} keeps only {biSystemMenu,
    // biHelp}. That gives WS_SYSMENU and, with no minimise or maximise box left,
    // WS_EX_CONTEXTHELP.
    switch (FBorderStyle) {
        case TFormBorderStyle::bsNone:
            if (!child) style |= WS_POPUP;
            // A borderless form has no caption, so it shows no icons at all.
            icons = TBorderIcons{};
            break;
        case TFormBorderStyle::bsSingle:
            style |= WS_CAPTION | WS_BORDER;
            break;
        case TFormBorderStyle::bsSizeable:
            style |= WS_CAPTION | WS_THICKFRAME;
            break;
        case TFormBorderStyle::bsDialog:
            if (!child) style |= WS_POPUP;
            style |= WS_CAPTION;
            exStyle |= WS_EX_DLGMODALFRAME | WS_EX_WINDOWEDGE;
            icons = TBorderIcons::FromBits(icons.Bits() & TBorderIcons{biSystemMenu, biHelp}.Bits());
            break;
        case TFormBorderStyle::bsToolWindow:
            style |= WS_CAPTION;
            exStyle |= WS_EX_TOOLWINDOW;
            icons = TBorderIcons::FromBits(icons.Bits() & TBorderIcons{biSystemMenu}.Bits());
            break;
        case TFormBorderStyle::bsSizeToolWin:
            style |= WS_CAPTION | WS_THICKFRAME;
            exStyle |= WS_EX_TOOLWINDOW;
            icons = TBorderIcons::FromBits(icons.Bits() & TBorderIcons{biSystemMenu}.Bits());
            break;
    }
    if (icons.Contains(biSystemMenu)) {
        style |= WS_SYSMENU;
        if (icons.Contains(biMinimize)) style |= WS_MINIMIZEBOX;
        if (icons.Contains(biMaximize)) style |= WS_MAXIMIZEBOX;
        // The system shows the help button only on captions without minimise/maximise buttons.
        if (icons.Contains(biHelp) && !icons.Contains(biMinimize) && !icons.Contains(biMaximize))
            exStyle |= WS_EX_CONTEXTHELP;
    }
    // An embedded form never becomes topmost.
    if (FFormStyle == fsStayOnTop && !child) exStyle |= WS_EX_TOPMOST;
    params.Style = style;
    params.ExStyle = exStyle;
}

void TCustomForm::CreateParams(TCreateParams& params) {
    inherited::CreateParams(params);
    // A form counts as embedded when it has a parent control or a parent window; embedded forms
    // keep the child styles set by the base class.
    const bool embedded = Parent() != nullptr || ParentWindow() != nullptr;
    // Without a frame, an MDI child gets a null WndParent.
    if (FFormStyle == fsMDIChild && !embedded) {
        params.Style = WS_CHILD | WS_CLIPSIBLINGS | WS_CLIPCHILDREN;
        ApplyBorderStyles(params);
        params.Style &= ~static_cast<DWORD>(WS_POPUP);
        params.ExStyle |= WS_EX_MDICHILD;
        // An MDI child's parent is the frame's MDI client window, not the frame itself.
        params.WndParent = MDIFrame() ? MDIFrame()->ClientHandle() : nullptr;
    } else if (!embedded) {
        // WS_CHILD is removed before ApplyBorderStyles, so the child test there is false and
        // bsNone or bsDialog add WS_POPUP.
        params.Style &= ~static_cast<DWORD>(WS_CHILD | WS_VISIBLE);
        params.Style |= WS_CLIPCHILDREN;
        params.WndParent = nullptr;
        ApplyBorderStyles(params);
        params.Menu = nullptr;
    } else {
        ApplyBorderStyles(params);
    }
    // No form window is created visible; showing is left to the visibility code after creation.
    params.Style &= ~static_cast<DWORD>(WS_VISIBLE);
    // poDefault lets the system choose both position and size. poDefaultPosOnly chooses only X and
    // Y, and poDefaultSizeOnly only Width and Height.
    if (!embedded && (FPosition == poDefault || FPosition == poDefaultPosOnly)) {
        params.X = CW_USEDEFAULT;
        params.Y = CW_USEDEFAULT;
    }
    if (!embedded && (FPosition == poDefault || FPosition == poDefaultSizeOnly)) {
        params.Width = CW_USEDEFAULT;
        params.Height = CW_USEDEFAULT;
    }
    params.WindowClass.style |= CS_DBLCLKS;
    if (!params.WindowClass.hCursor) params.WindowClass.hCursor = ::LoadCursorW(nullptr, IDC_ARROW);
    if (FFormStyle == fsMDIForm) params.Style |= WS_CLIPCHILDREN;
}

void TCustomForm::CreateWindowDone() {
    inherited::CreateWindowDone();
    // The MDI client can only be created once the frame's window exists, and before the menu is
    // attached.
    if (FFormStyle == fsMDIForm) CreateMDIClient();
    AttachMenu();
    ApplyIcon();
    // Sizes chosen by the system (poDefault) are the form's from now on.
    RECT r{};
    ::GetWindowRect(FHandle, &r);
    // Only a top-level, non-MDI form takes the rectangle the system gave it; a parented form or
    // MDI child keeps bounds relative to its parent.
    if (!Parent() && FFormStyle != fsMDIChild) UpdateBoundsRect(TRect{r.left, r.top, r.right, r.bottom});
    // A ClientWidth or ClientHeight set before the window existed is applied now, after the outer
    // bounds have been taken over.
    ApplyPendingClientSize();
    // A form that is already Visible (an MDI child, a recreated window) shows its new window.
    if (FVisible && !FInShowingChange) UpdateWindowVisibility();
}

void TCustomForm::DestroyWindowHandle() {
    // The MDI client goes first: it gives the menu bar back as it found it (a maximised child's
    // buttons taken out). Then the menu comes off, since DestroyWindow would destroy it.
    DestroyMDIClient();
    DetachMenu();
    if (FFormStyle == fsMDIChild) {
        TCustomForm* frame = MDIFrame();
        HWND client = frame ? frame->ClientHandle() : nullptr;
        // WM_MDIDESTROY destroys the child window itself, so FHandle is cleared and the inherited
        // DestroyWindowHandle is skipped. The csDestroyingHandle flag marks the messages that
        // arrive during that call.
        if (client && ::IsWindow(client) && ::GetParent(FHandle) == client) {
            // The client takes the child out of its window menu and activates the next one.
            FControlState |= csDestroyingHandle;
            ::SendMessageW(client, WM_MDIDESTROY, reinterpret_cast<WPARAM>(FHandle), 0);
            FControlState &= ~static_cast<unsigned>(csDestroyingHandle);
            FHandle = nullptr;
            return;
        }
    }
    inherited::DestroyWindowHandle();
}

// --- icon -----------------------------------------------------------------------------------------

void TCustomForm::ApplyIcon() {
    if (!HandleAllocated()) return;
    HICON icon = FIcon->Handle();
    // The form's own icon is used first, then the application's; a bsDialog form without an icon
    // of its own sends null for both sizes.
    if (!icon && Application->Icon()) icon = Application->Icon()->Handle();
    // Dialog frames show no icon of their own.
    if (FBorderStyle == TFormBorderStyle::bsDialog && FIcon->Empty()) icon = nullptr;
    ::SendMessageW(FHandle, WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(icon));
    ::SendMessageW(FHandle, WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(icon));
}

void TCustomForm::CMIconChanged(TMessage& message) {
    ApplyIcon();
    message.Result = 0;
}

// --- parent forms ---------------------------------------------------------------------------------

TCustomForm* GetParentForm(const TControl* control) {
    // The walk starts at the control itself, so a form passed in returns itself; a chain with no
    // form yields null.
    for (const TControl* c = control; c; c = c->Parent())
        if (Is<TCustomForm>(c)) return const_cast<TCustomForm*>(static_cast<const TCustomForm*>(c));
    return nullptr;
}

TCustomForm* ValidParentForm(const TControl* control) {
    TCustomForm* form = GetParentForm(control);
    if (!form) {
        // The error names the control, or says "control" when it has no name or is null.
        const std::string name = control && !control->Name().empty() ? control->Name() : "control";
        throw EInvalidOperation("Control '" + name + "' has no parent form");
    }
    return form;
}

// --- TSizeConstraints -----------------------------------------------------------------------------

void TSizeConstraints::DeclareProperties(TPropertyList& list) {
    TPublisher<TSizeConstraints>(list)
        .Property("MaxHeight", &TSizeConstraints::MaxHeight, &TSizeConstraints::SetMaxHeight)
        .Property("MaxWidth", &TSizeConstraints::MaxWidth, &TSizeConstraints::SetMaxWidth)
        .Property("MinHeight", &TSizeConstraints::MinHeight, &TSizeConstraints::SetMinHeight)
        .Property("MinWidth", &TSizeConstraints::MinWidth, &TSizeConstraints::SetMinWidth);
}

namespace {
// Zero is allowed; a zero maximum means no upper limit, as the Clamp functions show.
void CheckLimit(int value) {
    if (value < 0) throw EInvalidOperation("A size constraint cannot be negative");
}
}  // namespace

void TSizeConstraints::SetMinWidth(int value) {
    CheckLimit(value);
    if (value == FMinWidth) return;
    FMinWidth = value;
    // A minimum above a set maximum raises that maximum. Example: MaxWidth 200 and
    // SetMinWidth(300) leave both at 300.
    if (FMaxWidth > 0 && FMaxWidth < value) FMaxWidth = value;
    Change();
}

void TSizeConstraints::SetMinHeight(int value) {
    CheckLimit(value);
    if (value == FMinHeight) return;
    FMinHeight = value;
    if (FMaxHeight > 0 && FMaxHeight < value) FMaxHeight = value;
    Change();
}

void TSizeConstraints::SetMaxWidth(int value) {
    CheckLimit(value);
    if (value == FMaxWidth) return;
    FMaxWidth = value;
    // A maximum below the minimum lowers the minimum; setting the maximum to 0 removes the limit
    // and leaves the minimum as it is.
    if (value > 0 && FMinWidth > value) FMinWidth = value;
    Change();
}

void TSizeConstraints::SetMaxHeight(int value) {
    CheckLimit(value);
    if (value == FMaxHeight) return;
    FMaxHeight = value;
    if (value > 0 && FMinHeight > value) FMinHeight = value;
    Change();
}

// The maximum is applied first, then the minimum. Example: MinWidth 80 and MaxWidth 0 turn 50 into
// 80 and leave 5000 as it is.
int TSizeConstraints::ClampWidth(int width) const {
    if (FMaxWidth > 0 && width > FMaxWidth) width = FMaxWidth;
    if (width < FMinWidth) width = FMinWidth;
    return width;
}

int TSizeConstraints::ClampHeight(int height) const {
    if (FMaxHeight > 0 && height > FMaxHeight) height = FMaxHeight;
    if (height < FMinHeight) height = FMinHeight;
    return height;
}

// Fields are copied directly, bypassing the setters' cross-adjustment, and a single Change
// follows; a source that is not a TSizeConstraints goes to TPersistent::Assign.
void TSizeConstraints::Assign(const TPersistent* source) {
    if (auto* other = dynamic_cast<const TSizeConstraints*>(source)) {
        FMinWidth = other->FMinWidth;
        FMinHeight = other->FMinHeight;
        FMaxWidth = other->FMaxWidth;
        FMaxHeight = other->FMaxHeight;
        Change();
        return;
    }
    TPersistent::Assign(source);
}

void TSizeConstraints::Change() {
    if (OnChange) OnChange();
}
