// TToolBar: the window (a superclassed ToolbarWindow32), its properties and its message routing.
// The button list lives in ToolBarButtons.cpp, image lists in ToolBarImages.cpp, custom draw in
// ToolBarCustomDraw.cpp, commands and menus in ToolBarMenu.cpp, the edges in ToolBarEdges.cpp.
#include "platform/ui/ToolBar.h"

#include "platform/ui/Menus.h"
#include "platform/ui/ToolBarPrivate.h"

namespace toolbar_detail {

void InitToolBarClass() {
    static const bool done = [] {
        INITCOMMONCONTROLSEX icc{sizeof(INITCOMMONCONTROLSEX), ICC_BAR_CLASSES};
        return ::InitCommonControlsEx(&icc) != FALSE;
    }();
    (void)done;
}

}  // namespace toolbar_detail

TToolBar::TToolBar(TComponent* owner) : TWinControl(owner) {
    FAlign = alTop;
    FColor = clBtnFace;
    FWidth = 150;
    FHeight = 29;
    // The native bar captures the mouse itself while a button is held.
    FControlStyle = (FControlStyle | csOpaque) & ~static_cast<unsigned>(csSetCaption | csCaptureMouse);
}

TToolBar::~TToolBar() = default;

void TToolBar::DeclareProperties(TPropertyList& list) {
    DeclareStandardProperties(list, {"Align", "Color", "ParentColor", "Font", "ParentFont", "Hint", "ShowHint"});
    TPublisher<TToolBar>(list)
        .Property("AutoSize", &TToolBar::AutoSize, &TToolBar::SetAutoSize)
        .Property("BorderWidth", &TToolBar::BorderWidth, &TToolBar::SetBorderWidth)
        .Property("ButtonHeight", &TToolBar::ButtonHeight, &TToolBar::SetButtonHeight)
        .Property("ButtonWidth", &TToolBar::ButtonWidth, &TToolBar::SetButtonWidth)
        .Property("DisabledImages", &TToolBar::DisabledImages, &TToolBar::SetDisabledImages)
        .Property("EdgeBorders", &TToolBar::EdgeBorders, &TToolBar::SetEdgeBorders)
        .Property("Flat", &TToolBar::Flat, &TToolBar::SetFlat)
        .Property("HotImages", &TToolBar::HotImages, &TToolBar::SetHotImages)
        .Property("Images", &TToolBar::Images, &TToolBar::SetImages)
        .Property("Indent", &TToolBar::Indent, &TToolBar::SetIndent)
        .Property("List", &TToolBar::List, &TToolBar::SetList)
        .Property("ShowCaptions", &TToolBar::ShowCaptions, &TToolBar::SetShowCaptions)
        .Property("Transparent", &TToolBar::Transparent, &TToolBar::SetTransparent)
        .Property("Wrapable", &TToolBar::Wrapable, &TToolBar::SetWrapable)
        .Event("OnCustomDraw", &TToolBar::OnCustomDraw, "TTBCustomDrawEvent")
        .Event("OnCustomDrawButton", &TToolBar::OnCustomDrawButton, "TTBCustomDrawBtnEvent");
}

// --- window ---------------------------------------------------------------------------------

void TToolBar::CreateParams(TCreateParams& params) {
    inherited::CreateParams(params);
    toolbar_detail::InitToolBarClass();
    CreateSubClass(params, TOOLBARCLASSNAMEW);
    // The framework places and sizes the bar itself (Align, AutoSize): the native control must
    // neither move to its parent's top nor resize itself, and the edges are ours.
    params.Style |= CCS_NOPARENTALIGN | CCS_NORESIZE | CCS_NODIVIDER;
    if (FFlat) params.Style |= TBSTYLE_FLAT;
    if (FList) params.Style |= TBSTYLE_LIST;
    if (FWrapable) params.Style |= TBSTYLE_WRAPABLE;
    if (FTransparent) params.Style |= TBSTYLE_TRANSPARENT;
}

void TToolBar::CreateWnd() {
    inherited::CreateWnd();
    const HWND h = Handle();
    ::SendMessageW(h, TB_BUTTONSTRUCTSIZE, sizeof(TBBUTTON), 0);
    ::SendMessageW(h, TB_SETINDENT, static_cast<WPARAM>(FIndent), 0);
    // Notifications go to the window the bar lives in now.
    if (HWND parent = ::GetParent(h)) ::SendMessageW(h, TB_SETPARENT, reinterpret_cast<WPARAM>(parent), 0);
    ApplyImageLists();  // also makes the native buttons and lays them out
}

void TToolBar::DestroyWnd() {
    // The native buttons go with the window: keep their state for the next one.
    if (HandleAllocated())
        for (TToolButton* b : FButtons) b->FDown = b->Down();
    inherited::DestroyWnd();
}

bool TToolBar::NativeReady() const {
    return HandleAllocated() && !HasState(csDestroying);
}

void TToolBar::StyleChanged() {
    if (HandleAllocated()) RecreateWnd();
}

TCanvas* TToolBar::Canvas() const {
    if (!FCanvas) {
        FCanvas = std::make_unique<TControlCanvas>();
        FCanvas->SetControl(const_cast<TToolBar*>(this));
    }
    return FCanvas.get();
}

// --- properties -----------------------------------------------------------------------------

void TToolBar::SetFlat(bool value) {
    if (value == FFlat) return;
    FFlat = value;
    StyleChanged();
}

void TToolBar::SetTransparent(bool value) {
    if (value == FTransparent) return;
    FTransparent = value;
    StyleChanged();
}

void TToolBar::SetList(bool value) {
    if (value == FList) return;
    FList = value;
    StyleChanged();
}

void TToolBar::SetWrapable(bool value) {
    if (value == FWrapable) return;
    FWrapable = value;
    StyleChanged();
}

void TToolBar::SetShowCaptions(bool value) {
    if (value == FShowCaptions) return;
    FShowCaptions = value;
    RebuildNativeButtons();
}

void TToolBar::SetAutoSize(bool value) {
    if (value == FAutoSize) return;
    FAutoSize = value;
    AdjustHeight();
}

void TToolBar::SetIndent(int value) {
    if (value < 0) value = 0;
    if (value == FIndent) return;
    FIndent = value;
    if (NativeReady()) {
        ::SendMessageW(Handle(), TB_SETINDENT, static_cast<WPARAM>(FIndent), 0);
        LayoutChanged();
    }
}

void TToolBar::SetButtonWidth(int value) {
    if (value < 1) value = 1;
    if (value == FButtonWidth) return;
    FButtonWidth = value;
    RebuildNativeButtons();
}

void TToolBar::SetButtonHeight(int value) {
    if (value < 1) value = 1;
    if (value == FButtonHeight) return;
    FButtonHeight = value;
    RebuildNativeButtons();
}

void TToolBar::SetEdgeBorders(TEdgeBorders value) {
    if (value == FEdgeBorders) return;
    FEdgeBorders = value;
    if (HandleAllocated())
        ::SetWindowPos(Handle(), nullptr, 0, 0, 0, 0,
                       SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
    AdjustHeight();
}

void TToolBar::SetBorderWidth(int value) {
    if (value < 0) value = 0;
    if (value == FBorderWidth) return;
    FBorderWidth = value;
    if (HandleAllocated())
        ::SetWindowPos(Handle(), nullptr, 0, 0, 0, 0,
                       SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
    AdjustHeight();
}

// --- messages -------------------------------------------------------------------------------

void TToolBar::WndProc(TMessage& message) {
    switch (message.Msg) {
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
        // A menu button takes the press itself: the native bar never sees it.
        if (PressMenuButton(message)) return;
        [[fallthrough]];
    case WM_MOUSEMOVE:
    case WM_LBUTTONUP:
    case WM_RBUTTONDOWN:
    case WM_RBUTTONUP:
    case WM_RBUTTONDBLCLK:
    case WM_MBUTTONDOWN:
    case WM_MBUTTONUP:
    case WM_MBUTTONDBLCLK:
        // The buttons are the native bar's own: it presses, tracks and clicks them, so mouse
        // messages go to it rather than to the windowless mirrors under the mouse.
        TControl::WndProc(message);
        return;
    case WM_PAINT:
        // Items and image lists have no change notification: catch up before painting.
        CheckImageLists();
        for (TToolButton* b : std::vector<TToolButton*>(FButtons)) b->SyncFromMenuItem();
        break;
    default:
        break;
    }
    inherited::WndProc(message);
}

void TToolBar::Dispatch(TMessage& message) {
    switch (message.Msg) {
    case CN_NOTIFY:
        CNNotify(message);
        return;
    case CN_COMMAND:
        CNCommand(message);
        return;
    case CM_DIALOGCHAR:
        CMDialogChar(message);
        if (message.Result) return;
        break;
    case WM_NCCALCSIZE:
        WMNCCalcSize(message);
        return;
    case WM_NCPAINT:
        WMNCPaint(message);
        return;
    case WM_ERASEBKGND:
        WMEraseBkgnd(message);
        return;
    case WM_TIMER:
        if (message.WParam == toolbar_detail::MenuSwitchTimer) {
            CheckMenuSwitch();
            return;
        }
        break;
    case WM_SIZE:
    case WM_WINDOWPOSCHANGED:
        inherited::Dispatch(message);
        LayoutChanged();
        return;
    default:
        break;
    }
    inherited::Dispatch(message);
}

void TToolBar::Notification(TComponent* component, TOperation operation) {
    inherited::Notification(component, operation);
    if (operation != opRemove) return;
    if (component == FTempMenu) FTempMenu = nullptr;
    if (component == FMenuItemShown) FMenuItemShown = nullptr;
}

void TToolBar::ParentChanged() {
    inherited::ParentChanged();
    if (HandleAllocated())
        if (HWND parent = ::GetParent(Handle()))
            ::SendMessageW(Handle(), TB_SETPARENT, reinterpret_cast<WPARAM>(parent), 0);
}

void TToolBar::FontChanged() {
    inherited::FontChanged();
    // New text sizes: the native buttons are measured again.
    RebuildNativeButtons();
}
