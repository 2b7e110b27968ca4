// The skinned window of a framework form: the answers of the virtual operations, attaching and
// detaching, applying and removing the skin.
#include "windows/SkinWindowVCL.h"

#include <algorithm>
#include <string_view>

#include "draw/SystemInfo.h"
#include "draw/VELSkinUtils.h"
#include "engine/SkinMessages.h"
#include "engine/VELSkinEngine.h"
#include "platform/rtl/SysUtils.h"
#include "platform/rtl/TypInfo.h"
#include "platform/ui/Forms.h"
#include "platform/ui/Menus.h"
#include "platform/ui/ToolBar.h"

namespace {

// Sets a flag for the lifetime of the guard and gives it its old value back.
class TFlagSet {
public:
    explicit TFlagSet(bool& flag) : FFlag(flag), FOld(flag) { FFlag = true; }
    ~TFlagSet() { FFlag = FOld; }
    TFlagSet(const TFlagSet&) = delete;
    TFlagSet& operator=(const TFlagSet&) = delete;

private:
    bool& FFlag;
    bool FOld;
};

// SWP_FRAMECHANGED | SWP_NOACTIVATE | SWP_NOZORDER | SWP_NOMOVE | SWP_NOSIZE
constexpr UINT FrameChangedFlags = 0x37;

}  // namespace

TvelSkinWindowVCL::TvelSkinWindowVCL(TComponent* owner, HWND handle, bool skinnedAsDialog, TvelSkinEngine& engine,
                                     TCustomForm* form)
    : TvelSkinWindow(owner, handle, skinnedAsDialog, engine), FGivenForm(form) {}

TvelSkinWindowVCL::~TvelSkinWindowVCL() = default;

// --- slot answers ------------------------------------------------------------------------------

std::wstring TvelSkinWindowVCL::GetWideCaption() {
    if (!FForm) return {};
    const TPropInfo* caption = GetPropInfo(FForm, "Caption");
    if (!caption || caption->Kind() != tkWString) return {};
    return GetWideStrProp(FForm, caption);
}

void TvelSkinWindowVCL::CallDefaultProc(TMessage& message) {
    if (FSavedWindowProc)
        FSavedWindowProc(message);
    else if (HWND handle = Handle())
        message.Result = DefWindowProcW(handle, message.Msg, message.WParam, message.LParam);
}

bool TvelSkinWindowVCL::CanShapeRegion() {
    // A form that does not show the skin (left alone, or on its way back) keeps the region it has.
    return FSkinned && FForm && !FForm->Parent() && FForm->BorderStyle() != TFormBorderStyle::bsNone;
}

// The skinned menu bar comes with the menu work; until then no form shows one.
int TvelSkinWindowVCL::MenuBarHeight() { return 0; }

HICON TvelSkinWindowVCL::IconHandle() {
    if (!FForm || FForm->Icon()->Empty()) return nullptr;
    return FForm->Icon()->Handle();
}

bool TvelSkinWindowVCL::HasHelpButton() { return FForm && FForm->BorderIcons().Contains(biHelp); }

bool TvelSkinWindowVCL::IsMDIFrame() { return FForm && FForm->FormStyle() == fsMDIForm; }

bool TvelSkinWindowVCL::IsMDIChild() { return FForm && FForm->FormStyle() == fsMDIChild; }

bool TvelSkinWindowVCL::IsDialogFrame() { return FForm && FForm->BorderStyle() == bsDialog; }

bool TvelSkinWindowVCL::HasSystemIcon() {
    if (!FForm) return false;
    TFormBorderStyle style = FForm->BorderStyle();
    return (style == TFormBorderStyle::bsSingle || style == bsSizeable) && FForm->BorderIcons().Contains(biSystemMenu);
}

bool TvelSkinWindowVCL::HasCloseButton() { return FForm && FForm->BorderIcons().Contains(biSystemMenu); }

namespace {

bool HasToolWindowOrDialogBorder(const TCustomForm& form) {
    TFormBorderStyle style = form.BorderStyle();
    return style == bsDialog || style == bsToolWindow || style == bsSizeToolWin;
}

}  // namespace

bool TvelSkinWindowVCL::HasMaximizeButton() {
    if (!FForm) return false;
    TBorderIcons icons = FForm->BorderIcons();
    return icons.Contains(biMaximize) && icons.Contains(biSystemMenu) && !HasToolWindowOrDialogBorder(*FForm);
}

bool TvelSkinWindowVCL::HasMinimizeButton() {
    if (!FForm) return false;
    TBorderIcons icons = FForm->BorderIcons();
    return icons.Contains(biMinimize) && icons.Contains(biSystemMenu) && !HasToolWindowOrDialogBorder(*FForm);
}

bool TvelSkinWindowVCL::HasToolBarBelowMenu() {
    if (FToolBarBelowMenuKnown || !FForm) return FToolBarBelowMenu;
    FToolBarBelowMenuKnown = true;
    for (int i = 0; i < FForm->ControlCount(); ++i) {
        if (auto* toolBar = dynamic_cast<TToolBar*>(FForm->Controls(i))) {
            FToolBarBelowMenu = toolBar->Top() == MenuBarHeight();
            break;
        }
    }
    return FToolBarBelowMenu;
}

HWND TvelSkinWindowVCL::Handle() const {
    // Never creates a window: a form whose window is gone (being destroyed or recreated) has none.
    return FForm && FForm->HandleAllocated() ? FForm->Handle() : nullptr;
}

void TvelSkinWindowVCL::RememberClientSize() {
    if (FRestoring || !FForm) return;
    HWND handle = Handle();
    if (!handle) return;
    RECT client{};
    GetClientRect(handle, &client);
    FPlainClientWidth = std::max(0, static_cast<int>(client.right - client.left));
    FPlainClientHeight = std::max(0, static_cast<int>(client.bottom - client.top));
}

bool TvelSkinWindowVCL::BeforeMessage(TMessage&) { return true; }

// --- attaching ---------------------------------------------------------------------------------

bool TvelSkinWindowVCL::ShowsSystemMenuBar() const {
    return FForm && FForm->Menu() && FForm->FormStyle() != fsMDIChild;
}

void TvelSkinWindowVCL::Attach(HWND handle) {
    FRestoring = false;
    FToolBarBelowMenuKnown = false;
    FMinHeightSet = false;
    FMinWidthSet = false;
    FControlsShifted = false;
    FFirstShowHandled = false;
    FInternalChange = false;

    FForm = FGivenForm ? FGivenForm : FindFormByHandle(handle);
    if (!FForm) throw Exception("VELSkin: Skinning form failed!");

    FForm->SetAutoScroll(false);
    FMainMenu = nullptr;
    // The skinned menu bar (with the application-events object that routes its shortcuts) and,
    // for an MDI frame, the caption buttons of a maximised child and the MDI client's procedure
    // come with the menu and MDI work.

    FSavedWindowProc = FForm->WindowProc;
    FForm->WindowProc = [this](TMessage& message) { SkinWindowProc(message); };
    FAttached = true;

    // A form tagged to be left alone is passed through untouched, also when it is no TForm.
    if (FForm->Tag() == FEngine->DisabledTag()) FSkinnable = false;
    // Without the skinned menu bar the system's menu bar would vanish under the skinned frame:
    // such a form keeps its standard look.
    if (ShowsSystemMenuBar()) FSkinnable = false;

    // Only the flags: the frame is not recalculated here, so that CapturePlainMetrics still
    // measures the system's frame; applying the skin recalculates it.
    bool hasBorder = FForm->BorderStyle() != TFormBorderStyle::bsNone;
    FTitleVisible = !FForm->Parent() && hasBorder;
    FBordersVisible = hasBorder;
    // An MDI child tells its frame to rebuild the Window menu: with the MDI work.
}

void TvelSkinWindowVCL::Detach() {
    if (!FAttached || !FForm) return;
    FAttached = false;
    // (RemoveSkin may have given the procedure back already; giving it again changes nothing.)
    FForm->WindowProc = FSavedWindowProc;
    FSavedWindowProc = nullptr;
    // The menu bar, the MDI buttons and the application-events object come with the menu and
    // MDI work; nothing of them exists yet.
    if (FEngine->RemovingWindow() && !FForm->HasState(csDestroying) && Handle())
        SetWindowPos(Handle(), nullptr, 0, 0, 0, 0, FrameChangedFlags);
}

// --- the unskinned metrics ---------------------------------------------------------------------

void TvelSkinWindowVCL::CapturePlainMetrics() {
    HWND handle = Handle();
    if (!FForm || !handle) return;
    RECT client{};
    GetClientRect(handle, &client);
    // A window smaller than its own frame may report a client rectangle turned inside out.
    FPlainClientWidth = std::max(0, static_cast<int>(client.right - client.left));
    FPlainClientHeight = std::max(0, static_cast<int>(client.bottom - client.top));
    FMainMenu = FForm->Menu();

    // The height the system's own menu bar took.
    int menuAllowance = 0;
    if (FMainMenu && !IsMDIChild()) menuAllowance = IsWinVista() ? 22 : 19;

    if (IsMDIChild()) {
        // The frame sizes an MDI child adopts come from its frame's MDI client, which answers
        // them once the MDI work subclasses it; until then the answers are 0.
        HWND mdiClient = nullptr;
        TForm* mainForm = Application->MainForm();
        if (mainForm && mainForm->HandleAllocated()) mdiClient = mainForm->ClientHandle();
        LRESULT top = mdiClient ? SendMessageW(mdiClient, SKM_GETFRAMETOP, 0, 0) : 0;
        LRESULT bottom = mdiClient ? SendMessageW(mdiClient, SKM_GETFRAMEBOTTOM, 0, 0) : 0;
        LRESULT side = mdiClient ? SendMessageW(mdiClient, SKM_GETFRAMESIDE, 0, 0) : 0;
        FPlainTopFrame = static_cast<int>(top);
        FMinBottomFrame = std::max(static_cast<int>(bottom), 4);
        FMinSideFrame = std::max(static_cast<int>(side), 4);
        FPlainLeftFrame = 4;
        // Telling the frame which menu to merge into its bar (SKM_MDICHILDACTIVATED) comes with
        // the skinned menu bar.
    } else {
        // Measured on the window itself (screen coordinates), so a form with a parent gets its
        // frame sizes too.
        RECT window{};
        GetWindowRect(handle, &window);
        POINT origin{0, 0};
        ClientToScreen(handle, &origin);
        POINT corner{client.right, client.bottom};
        ClientToScreen(handle, &corner);
        FPlainTopFrame = origin.y - window.top - menuAllowance;
        if (IsMDIFrame()) {
            FMinBottomFrame = window.bottom - corner.y;
            FMinSideFrame = origin.x - window.left;
        } else {
            FMinBottomFrame = 4;
            FMinSideFrame = 4;
        }
        FPlainLeftFrame = origin.x - window.left;
        FPlainBottomFrame = window.bottom - corner.y;
    }

    FSavedColor = FForm->Color();
    FSavedParentColor = FForm->ParentColor();
    // The skinned menu bar's indent follows PlainLeftFrame: with the menu bar.
}

// --- applying and removing the skin ------------------------------------------------------------

void TvelSkinWindowVCL::UpdateSkinState() {
    if (!FForm) return;
    if (!FDestroying) {
        for (TvelSkinControlIntf* skinner : FControlSkinners) {
            if (!skinner) continue;
            try {
                skinner->UpdateSkin();
                if (TControl* control = skinner->SkinnedControl())
                    control->Invalidate();
                else if (HWND window = skinner->GetHandle())
                    InvalidateRect(window, nullptr, TRUE);
            } catch (...) {
                // A skinner that fails to take up the skin keeps its old look.
            }
        }
    }
    if (FSkinned)
        ApplySkin();
    else if (!FForm->HasState(csDestroying))
        // Also while this object goes and the form stays (the engine removed the window): the
        // form is given back exactly as it was.
        RemoveSkin();
}

void TvelSkinWindowVCL::RecomputeFrame() {
    if (HWND handle = Handle()) SetWindowPos(handle, nullptr, 0, 0, 0, 0, FrameChangedFlags);
}

void TvelSkinWindowVCL::RemoveSystemMenuStyle() {
    HWND handle = Handle();
    if (!handle) return;
    LONG_PTR style = GetWindowLongPtrW(handle, GWL_STYLE);
    if (!(style & WS_SYSMENU)) return;
    SetWindowLongPtrW(handle, GWL_STYLE, style & ~static_cast<LONG_PTR>(WS_SYSMENU));
    FSystemMenuStyleRemoved = true;
}

void TvelSkinWindowVCL::ApplySkin() {
    if (ShowsSystemMenuBar()) {
        // A main menu arrived while the form was skinned: back to the standard look for good.
        FSkinned = false;
        FSkinnable = false;
        RemoveSkin();
        return;
    }
    HWND handle = Handle();
    if (!handle) return;
    TFlagSet internal(FInternalChange);
    FApplied = true;

    RemoveSystemMenuStyle();
    FForm->SetColor(FEngine->FormColor());
    FForm->SetAutoScroll(false);
    FForm->SetScaled(false);
    // The main menu moves onto the skinned menu bar, the MDI buttons take the bar's colours and
    // the MDI children repaint as active or inactive: with the menu and MDI work.

    SetMinConstraints();
    if (!FControlsShifted) {
        ShiftControls(1);
        FControlsShifted = true;
    }

    // The new frame first, so that the client size below is kept under it.
    RecomputeFrame();
    if (FForm->WindowState() != wsMaximized) {
        FForm->SetClientWidth(std::max(0, FPlainClientWidth + 2 * std::max(4, FPlainLeftFrame) - 8));
        FForm->SetClientHeight(
            std::max(0, MenuBarHeight() + FPlainClientHeight + 2 * std::max(4, FPlainBottomFrame) - 8));
    }
    HookFormMenus();
    RecomputeFrame();
}

void TvelSkinWindowVCL::RemoveSkin() {
    HWND handle = Handle();
    // Only what an apply changed is put back: a form that never showed the skin is not touched.
    if (!handle || !FApplied) return;
    FApplied = false;
    TFlagSet restoring(FRestoring);
    TFlagSet internal(FInternalChange);
    // When this object goes and the form stays, the form's own procedure takes its messages back
    // now, so that the frame and sizes below are the system's and not a half-skinned frame.
    if (FDestroying && FAttached) FForm->WindowProc = FSavedWindowProc;

    if (FSystemMenuStyleRemoved) {
        LONG_PTR style = GetWindowLongPtrW(handle, GWL_STYLE);
        SetWindowLongPtrW(handle, GWL_STYLE, style | WS_SYSMENU);
        FSystemMenuStyleRemoved = false;
    }
    // The main menu stays with the form while there is no skinned menu bar.
    if (FForm->Color() != FSavedColor || FForm->ParentColor() != FSavedParentColor) {
        FForm->SetColor(FSavedColor);
        if (FSavedParentColor) FForm->SetParentColor(true);
    }
    ClearMinConstraints();

    // The system's frame first, so that the client size below is measured under it.
    RecomputeFrame();
    if (FForm->WindowState() != wsMaximized) {
        FForm->SetClientHeight(std::max(0, FPlainClientHeight));
        FForm->SetClientWidth(std::max(0, FPlainClientWidth));
    }
    if (FControlsShifted) {
        ShiftControls(-1);
        FControlsShifted = false;
    }
    UnhookFormMenus();
    // The Window-menu items and the menu bar go here once they exist.
    SetWindowRgn(handle, nullptr, TRUE);
    RecomputeFrame();
}

void TvelSkinWindowVCL::ShiftControls(int sign) {
    // Shifted by the bar height of the apply, so that removing moves back exactly as far.
    int shift = sign > 0 ? MenuBarHeight() : FShiftedBy;
    if (sign > 0) FShiftedBy = shift;
    if (shift == 0) return;
    for (int i = 0; i < FForm->ControlCount(); ++i) {
        TControl* control = FForm->Controls(i);
        TAnchors anchors = control->Anchors();
        if (!anchors.Contains(akBottom)) {
            control->SetTop(control->Top() + sign * shift);
        } else if (anchors.Contains(akTop)) {
            control->SetBounds(control->Left(), control->Top() + sign * shift, control->Width(),
                               control->Height() - sign * shift);
        }
        // A control anchored only at the bottom stays where it is.
    }
}

// --- size limits -------------------------------------------------------------------------------

void TvelSkinWindowVCL::SetMinConstraints() {
    if (!FForm) return;
    TSizeConstraints* limits = FForm->Constraints();
    // A limit the skin asks for that the form's own maximum forbids is left out: the form's
    // limits win.
    if (limits->MinHeight() == 0 || FMinHeightSet) {
        int height = MenuBarHeight() + TitleBarHeight() + 6;
        if (limits->MaxHeight() == 0 || height <= limits->MaxHeight()) {
            limits->SetMinHeight(height);
            FMinHeightSet = true;
        }
    }
    if ((limits->MinWidth() == 0 && !FSkinnedAsDialog) || FMinWidthSet) {
        int width = std::max(0, FEngine->MinFormWidth());
        if (limits->MaxWidth() == 0 || width <= limits->MaxWidth()) {
            limits->SetMinWidth(width);
            FMinWidthSet = true;
        }
    }
}

void TvelSkinWindowVCL::ClearMinConstraints() {
    if (!FForm) return;
    // Only the limits the skin set: the form's own limits stay as the application made them.
    TSizeConstraints* limits = FForm->Constraints();
    if (FMinHeightSet) limits->SetMinHeight(0);
    if (FMinWidthSet) limits->SetMinWidth(0);
    FMinHeightSet = false;
    FMinWidthSet = false;
}

// --- messages after default processing ---------------------------------------------------------

void TvelSkinWindowVCL::FollowParentage(bool onlyWhenChanged) {
    // The style goes only while the skin is applied, so that removing it puts it back.
    if (FApplied) RemoveSystemMenuStyle();
    bool titled = FForm && !FForm->Parent() && FForm->BorderStyle() != TFormBorderStyle::bsNone;
    if (onlyWhenChanged && titled == FTitleVisible) return;
    TFlagSet internal(FInternalChange);
    SetTitleVisible(titled);
    SetBordersVisible(FTitleVisible);
    if (!FTitleVisible)
        ClearMinConstraints();
    else if (FApplied)
        SetMinConstraints();
    PaintFrame();
    if (!onlyWhenChanged) UpdateRegion();
}

void TvelSkinWindowVCL::StretchMaximizedToWorkArea() {
    if (FStretching) return;
    TFlagSet stretching(FStretching);
    TRect area{};
    GetMonitorWorkArea(Handle(), area);
    area = TRect{area.Left - 4, area.Top - 4, area.Right + 4, area.Bottom + 4};
    if (FForm->Height() < area.Height() || FForm->Width() < area.Width()) SetFormBounds(FForm, area);
}

void TvelSkinWindowVCL::AfterMessage(TMessage& message) {
    if (!FForm) return;
    const UINT msg = message.Msg;
    // WM_MDIACTIVATE, WM_MDIMAXIMIZE, WM_MDIRESTORE, SKM_MDICHILDACTIVATED, WM_MDIREFRESHMENU,
    // SKM_REBUILDWINDOWMENU, the MDI child's WM_WINDOWPOSCHANGED and SKM_ISHIDDENMDICHILD are
    // answered by the MDI work.
    if (!FFirstShowHandled && (msg == WM_SHOWWINDOW || msg == CM_VISIBLECHANGED)) {
        if (FForm == Application->MainForm() && FEngine->SkinAllForms()) {
            FFirstShowHandled = true;
            FEngine->SkinScreenForms();
        }
        return;
    }
    switch (msg) {
    case WM_SIZE:
        if (FForm->WindowState() == wsMaximized && !IsMDIChild()) StretchMaximizedToWorkArea();
        // A maximised or restored MDI child tells its frame: with the MDI work.
        PaintFrame();
        UpdateRegion();
        if (FInitialized && !FInternalChange) {
            HWND handle = Handle();
            RECT client{};
            if (handle && GetClientRect(handle, &client)) {
                FPlainClientWidth = std::max(0, static_cast<int>(client.right - client.left));
                FPlainClientHeight = std::max(0, static_cast<int>(client.bottom - client.top));
            }
        }
        break;
    case CM_RECREATEWND:
    case CM_FLOAT:
        FollowParentage(false);
        break;
    case WM_PARENTNOTIFY:
        if (LOWORD(message.WParam) == WM_CREATE) FollowParentage(true);
        break;
    default:
        break;
    }
}
