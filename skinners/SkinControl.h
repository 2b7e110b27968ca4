// The abstract base of every control skinner: one object per skinned control, sitting in the
// control's message path and painting the control from the skin after the control's own
// procedure has run (paint over, never replace).
//
// Two branches derive from it: TvelSkinControlVCL skins a framework control through its
// WindowProc, TvelSkinControlWnd a raw window through its window procedure. Both feed every
// message through BeforeMessage (may swallow it), the control's own procedure and AfterMessage
// (state tracking and repaint below), as long as the engine's SkinningActive holds.
//
// The skinned window that owns a skinner calls UpdateSkin after attaching it and after every
// skin change, and Detach right before it frees it.
#pragma once

#include <cstdint>
#include <string_view>

#include "engine/SkinControlIntf.h"
#include "platform/os/WinApi.h"
#include "platform/rtl/Object.h"
#include "platform/rtl/Types.h"
#include "platform/ui/Messages.h"

class TBitmap;
class TFont;
class TvelSkinEngine;
class TvelSkinWindowIntf;

// Bits of TvelSkinControl::State.
enum TvelSkinControlStateFlag : std::uint8_t {
    scsHot = 1u << 0,      // the mouse is over the control
    scsPressed = 1u << 1,  // left button, Space or Enter held
};

class TvelSkinControl : public TObject, public TvelSkinControlIntf {
    VEL_CLASS(TvelSkinControl, TObject)
public:
    ~TvelSkinControl() override;

    // The skinned window that owns this skinner (not owned) and its engine (not owned).
    TvelSkinWindowIntf* Window = nullptr;
    TvelSkinEngine* Engine = nullptr;
    // scsHot | scsPressed; empty at creation.
    std::uint8_t State = 0;
    // Set by Detach: AfterMessage is no longer called.
    bool Detached = false;

    bool Hot() const { return (State & scsHot) != 0; }
    bool Pressed() const { return (State & scsPressed) != 0; }

    // --- virtual operations, in slot order ---
    // Whether the message reaches the control's own procedure; false swallows it (the skinner
    // sets Result itself when it matters).
    virtual bool BeforeMessage(TMessage& message);
    // After the control's own procedure: state tracking, repaint and the hooks below. Derived
    // skinners call the inherited one first.
    virtual void AfterMessage(TMessage& message);
    // Draws the skinned control; the message path calls it only while SkinningActive holds.
    virtual void Paint();
    virtual void MouseEnter();
    virtual void MouseLeave();
    virtual void MouseDown();
    virtual void MouseUp();
    virtual void KeyDown(int key);
    virtual void KeyUp(int key);
    void UpdateSkin() override;
    // Called once at the end of creation, after the message path has been replaced.
    virtual void Initialize();
    // Called by the owner right before it frees the skinner; overrides call the inherited one.
    void Detach() override;
    virtual void GetClientRect(TRect& rect) = 0;
    HWND GetHandle() override = 0;
    virtual bool GetEnabled() = 0;
    bool UseParentColor() override;

    // --- paint-over helpers ---
    // Copies the bitmap's client rectangle onto the control's window and draws caption over it:
    // centred in textRect (2 pixels right of the centre with wordWrap), moved by (1, 1) while
    // pressed, grey (0x808080) while disabled, in font's attributes when font is given. Nothing
    // happens when the window has no device context.
    void DrawCaption(TBitmap& bitmap, std::string_view caption, const TFont* font, const TRect& textRect,
                     bool wordWrap);
    // The same with the window's own text, read as a wide string.
    void DrawCaptionW(TBitmap& bitmap, const TFont* font, const TRect& textRect, bool wordWrap);
    // Draws the bitmap (with its transparency) at point on the control's window; nothing when the
    // window has no device context.
    void DrawBitmapAt(const TBitmap& graphic, const TPoint& point);

protected:
    explicit TvelSkinControl(TvelSkinWindowIntf* window);

    // Paint, when the engine's SkinningActive holds.
    void Repaint();
    bool SkinningActive() const;
};
