// The skinned window: one object per skinned top-level window. It takes over the window's
// non-client area — title bar, borders, caption buttons, system menu — and draws it from the
// skin, keeps the client area where the application expects it, shapes the window region, and
// owns the control skinners of the controls inside the window.
//
// The class is abstract: TvelSkinWindowVCL binds it to a form of the framework, a raw-window
// class to a window without a form (a system dialog box). The engine makes one through the
// skin-window factory, keeps it in its list and drives it through SetSkinned and RefreshSkin;
// every message of the window reaches SkinWindowProc, which the subclass installs in Attach.
//
// Construction runs in two steps, because the subclass's operations are virtual: the constructor
// sets the state, AfterConstruction (called by New<T>) attaches to the window, skins the child
// controls and applies the skin state. Teardown mirrors it in BeforeDestruction.
#pragma once

#include <memory>
#include <string>
#include <vector>

// The component layer first: <windows.h> (pulled in below) renames RegisterClass.
#include "platform/rtl/Component.h"

#include "engine/SkinControlIntf.h"
#include "engine/SkinWindowIntf.h"
#include "platform/gfx/Bitmap.h"
#include "platform/ui/Controls.h"

class TvelSkinEngine;

// Caption parts, as HotPart reports them.
enum TSkinCaptionPart : int {
    cpNone = -1,
    cpIcon = 0,  // the icon: the system menu
    cpClose = 1,
    cpMaximize = 2,  // maximise or restore
    cpMinimize = 3,  // minimise or restore
    cpHelp = 4,
};

class TvelSkinWindow : public TComponent, public TvelSkinWindowIntf {
    VEL_CLASS(TvelSkinWindow, TComponent)
public:
    // owner: the framework form whose window this is (the object dies with it), or null when the
    // engine frees the object (a raw window, or the form that owns the engine).
    TvelSkinWindow(TComponent* owner, HWND handle, bool skinnedAsDialog, TvelSkinEngine& engine);
    ~TvelSkinWindow() override;

    // --- TvelSkinWindowIntf ---
    TvelSkinEngine* Engine() const override { return FEngine; }
    void SetSkinned(bool value) override;
    void RefreshSkin() override;
    void MinimizeOrRestore() override;
    void MaximizeOrRestore() override;
    void CloseWindow() override;
    bool MinimizeDrawn() const override { return FMinimizeDrawn; }
    bool MaximizeDrawn() const override { return FMaximizeDrawn; }
    bool CloseDrawn() const override { return FCloseDrawn; }
    void FreeSkinWindow() override;

    // --- virtual operations, in slot order ---
    // The caption as a wide string when one is available; empty means the ANSI caption is used.
    virtual std::wstring GetWideCaption();
    // Applies the skin to the window when Skinned, removes it otherwise.
    virtual void UpdateSkinState() = 0;
    // Passes the message to the procedure the window had before Attach; stores its result.
    virtual void CallDefaultProc(TMessage& message) = 0;
    // Records the client size and frame sizes of the unskinned window.
    virtual void CapturePlainMetrics() {}
    virtual void SkinChildControls() = 0;
    virtual void ReleaseChildControls() = 0;
    virtual bool CanShapeRegion() { return true; }
    virtual int MenuBarHeight() { return 0; }
    // The icon of the title bar; null means the application's icon.
    virtual HICON IconHandle() { return nullptr; }
    virtual bool HasHelpButton() { return false; }
    virtual bool IsMDIFrame() { return false; }
    virtual bool IsMDIChild() { return false; }
    virtual bool IsDialogFrame() { return false; }
    virtual bool HasSystemIcon() { return false; }
    virtual bool HasCloseButton() { return true; }
    virtual bool HasMaximizeButton() { return false; }
    virtual bool HasMinimizeButton() { return false; }
    // Initialise at construction instead of at the first visible moment.
    virtual bool InitializesAtOnce() { return false; }
    // A tool bar sits directly under the menu bar (the painter draws a separator).
    virtual bool HasToolBarBelowMenu() { return false; }
    // Answer WM_NCACTIVATE without default processing.
    virtual bool AnswersActivation() { return false; }
    HWND Handle() const override = 0;
    // Called on WM_SIZE while the window is not skinned.
    virtual void RememberClientSize() {}
    // Pre-processing; false means the message is consumed.
    virtual bool BeforeMessage(TMessage& message);
    // Post-processing after default processing.
    virtual void AfterMessage(TMessage& message);
    // Hooks the window: installs SkinWindowProc in front of its procedure.
    virtual void Attach(HWND handle) = 0;
    // Restores the window's procedure.
    virtual void Detach() = 0;

    // --- operations ---
    // First-time capture of the unskinned metrics, then the skin state.
    void Initialize();
    // The replacement window procedure.
    void SkinWindowProc(TMessage& message);
    // Draws the whole non-client area from the skin and recomputes HotPart.
    void PaintFrame();
    // Cuts the window region from the title and bottom buffers as the last painting left them.
    void UpdateRegion();
    void SetTitleVisible(bool value);
    void SetBordersVisible(bool value);
    void ContextHelp();
    void ShowSystemMenuAtIcon();
    void ShowSystemMenuAt(POINT point);

    // --- size queries ---
    // The skin's title height while the title is visible and the window skinned, else 0.
    int TitleBarHeight() const;
    int WindowWidth() const;
    int WindowHeight() const;
    // The window text read with a 260-byte buffer (at most 259 characters).
    std::string GetAnsiCaption() const;

    // --- state, read by the engine, the subclasses and tests ---
    bool Skinned() const { return FSkinned; }
    bool Skinnable() const { return FSkinnable; }
    bool Initialized() const { return FInitialized; }
    bool TitleVisible() const { return FTitleVisible; }
    bool BordersVisible() const { return FBordersVisible; }
    bool Destroying() const { return FDestroying; }
    bool SkinnedAsDialog() const { return FSkinnedAsDialog; }
    bool Active() const { return FActive; }
    bool Pressed() const { return FPressed; }
    int HotPart() const { return FHotPart; }
    int ButtonStripLeft() const { return FButtonStripLeft; }
    int PlainTopFrame() const { return FPlainTopFrame; }
    int TitleOffset() const { return FTitleOffset; }
    int MinSideFrame() const { return FMinSideFrame; }
    int MinBottomFrame() const { return FMinBottomFrame; }
    const std::vector<TvelSkinControlIntf*>& ControlSkinners() const { return FControlSkinners; }
    const TBitmap* TitleBuffer() const { return FTitleBuffer.get(); }
    const TBitmap* BottomBuffer() const { return FBottomBuffer.get(); }

    // The two construction and teardown steps (see the top of this file); New<T> and Destroy
    // call them.
    void AfterConstruction() override;
    void BeforeDestruction() override;

protected:
    TvelSkinEngine* FEngine;
    bool FTitleVisible = true;
    bool FBordersVisible = true;
    bool FDestroying = false;
    std::unique_ptr<TBitmap> FTitleBuffer;
    std::unique_ptr<TBitmap> FTitleComposeBuffer;
    std::unique_ptr<TBitmap> FBottomBuffer;
    std::unique_ptr<TBitmap> FBottomComposeBuffer;
    int FPlainClientHeight = 0;
    int FPlainClientWidth = 0;
    bool FSkinnedAsDialog;
    // Owned: freed by ReleaseChildControls.
    std::vector<TvelSkinControlIntf*> FControlSkinners;
    bool FMaximizeDrawn = false;
    bool FMinimizeDrawn = false;
    bool FCloseDrawn = false;
    int FHotPart = cpNone;
    bool FPressed = false;
    bool FActive = true;
    bool FSkinned = false;
    bool FInitialized = false;
    bool FMDIMaximizeNotified = false;
    bool FSkinnable = true;
    bool FTitleRegionNeeded = false;
    bool FBottomRegionNeeded = false;
    int FButtonStripLeft = 10000;
    int FPlainTopFrame = 0;
    int FMinBottomFrame = 4;
    int FMinSideFrame = 4;
    int FPlainLeftFrame = 0;
    int FPlainBottomFrame = 0;
    int FTitleOffset = 0;

private:
    // WM_NCCALCSIZE and WM_NCHITTEST after default processing.
    void CalcNonClientSize(TMessage& message);
    void CorrectNonClientHit(TMessage& message);
    // Parts of PaintFrame.
    void PaintTitleBar(HDC windowDC, int reserve, int frameWidth, int frameHeight, bool& minimisedLook);
    void PaintBorders(HDC windowDC, int titleTop);
    // Applies the region flags to a frame buffer and its compose buffer.
    void PrepareRegionBuffers();

    HWND FAttachHandle;
};
