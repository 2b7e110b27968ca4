// The skinned window of a framework form (TCustomForm and descendants).
//
// Besides the frame of TvelSkinWindow it routes the form's WindowProc through SkinWindowProc,
// keeps the form's client size under the skinned frame, gives the form the skin's colour and
// minimum size, creates a control skinner for every control on the form (through the framework
// skinner table) and has the form's menus drawn by the engine. Removing the skin puts every one
// of these changes back.
//
// Not here yet: the skinned menu bar and the MDI behaviour (own cascade and tile layouts, the
// caption buttons of a maximised child on the bar, the Window menu list, menu merging). Until
// the menu bar exists a form that shows a main menu in its own window is left unskinned, so its
// menu keeps working; MDI frames and children get the frame without the MDI extras.
#pragma once

#include <string>
#include <vector>

#include "windows/SkinWindow.h"

class TCustomForm;
class TMainMenu;
class TMenu;
class TControl;

class TvelSkinWindowVCL : public TvelSkinWindow {
    VEL_CLASS(TvelSkinWindowVCL, TvelSkinWindow)
public:
    // form: the framework form that owns handle; when null, the screen's form of handle. No form
    // at all makes Attach raise "VELSkin: Skinning form failed!".
    TvelSkinWindowVCL(TComponent* owner, HWND handle, bool skinnedAsDialog, TvelSkinEngine& engine,
                      TCustomForm* form = nullptr);
    ~TvelSkinWindowVCL() override;
    // New<T> runs it: attaching, the control skinners and the first skin state.
    using TvelSkinWindow::AfterConstruction;

    // --- virtual operations, in slot order ---
    std::wstring GetWideCaption() override;
    void UpdateSkinState() override;
    void CallDefaultProc(TMessage& message) override;
    void CapturePlainMetrics() override;
    void SkinChildControls() override;
    void ReleaseChildControls() override;
    bool CanShapeRegion() override;
    int MenuBarHeight() override;
    HICON IconHandle() override;
    bool HasHelpButton() override;
    bool IsMDIFrame() override;
    bool IsMDIChild() override;
    bool IsDialogFrame() override;
    bool HasSystemIcon() override;
    bool HasCloseButton() override;
    bool HasMaximizeButton() override;
    bool HasMinimizeButton() override;
    bool InitializesAtOnce() override { return true; }
    bool HasToolBarBelowMenu() override;
    bool AnswersActivation() override { return true; }
    HWND Handle() const override;
    void RememberClientSize() override;
    bool BeforeMessage(TMessage& message) override;
    void AfterMessage(TMessage& message) override;
    void Attach(HWND handle) override;
    void Detach() override;

    // --- operations ---
    // Creates the skinner of one control (and of the controls it owns), by the rules of the
    // skinner table; hooks the popup menus the control owns.
    void SkinControl(TControl* control);
    // The engine's menu hooks for every menu the form owns (unless it carries DisabledTag), and
    // for the popup menus of skinned controls.
    void HookFormMenus();
    void UnhookFormMenus();
    // The skin's minimum size (title and menu bar height, the skin's narrowest form width) for
    // the limits the form leaves open; cleared again by ClearMinConstraints.
    void SetMinConstraints();
    void ClearMinConstraints();

    // --- state, read by tests ---
    TCustomForm* Form() const { return FForm; }
    int PlainClientWidth() const { return FPlainClientWidth; }
    int PlainClientHeight() const { return FPlainClientHeight; }
    int PlainLeftFrame() const { return FPlainLeftFrame; }
    int PlainBottomFrame() const { return FPlainBottomFrame; }
    TColor SavedColor() const { return FSavedColor; }
    TMainMenu* MainMenu() const { return FMainMenu; }
    bool ControlsShifted() const { return FControlsShifted; }
    bool MinWidthSet() const { return FMinWidthSet; }
    bool MinHeightSet() const { return FMinHeightSet; }
    bool InternalChange() const { return FInternalChange; }
    bool Restoring() const { return FRestoring; }
    bool FirstShowHandled() const { return FFirstShowHandled; }

protected:
    void Notification(TComponent* component, TOperation operation) override;

private:
    void ApplySkin();
    void RemoveSkin();
    // Whether the form shows a main menu in its own window's menu bar.
    bool ShowsSystemMenuBar() const;
    // The frame is recomputed and repainted (SWP_FRAMECHANGED, no move, size, z-order change).
    void RecomputeFrame();
    void RemoveSystemMenuStyle();
    // Title and borders as the form's parent and border style ask for them (CM_RECREATEWND,
    // CM_FLOAT, WM_PARENTNOTIFY).
    void FollowParentage(bool onlyWhenChanged);
    // Moves the form's controls down by the menu bar's height (or back with sign -1).
    void ShiftControls(int sign);
    void StretchMaximizedToWorkArea();
    void ReleaseSkinnerOf(TControl* control);
    void HookControlPopup(TMenu* menu);

    TCustomForm* FForm = nullptr;
    TCustomForm* FGivenForm;
    TWndMethod FSavedWindowProc;
    bool FAttached = false;
    TMainMenu* FMainMenu = nullptr;
    TColor FSavedColor = 0;
    bool FSavedParentColor = false;
    bool FFirstShowHandled = false;
    bool FInternalChange = false;
    bool FControlsShifted = false;
    // The menu bar height the controls were shifted by.
    int FShiftedBy = 0;
    bool FMinWidthSet = false;
    bool FMinHeightSet = false;
    bool FToolBarBelowMenu = false;
    bool FToolBarBelowMenuKnown = false;
    bool FRestoring = false;
    // WS_SYSMENU was taken away by the skin (and is given back on removal).
    bool FSystemMenuStyleRemoved = false;
    // The form menus are hooked by the skin.
    bool FFormMenusHooked = false;
    // The skin is applied to the form (what RemoveSkin has to put back).
    bool FApplied = false;
    // Popup menus owned by skinned controls: hooked while the skin is on.
    std::vector<TMenu*> FControlPopups;
    bool FStretching = false;
};
