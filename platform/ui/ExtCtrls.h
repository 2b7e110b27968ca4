// Panels: custom-drawn containers (window class "TPanel", or the class's own name for classes
// derived from it) with bevels, a border and a caption.
//
// The plain look, drawn by Paint (which derived classes may call as the inherited Paint): the
// outer bevel, BorderWidth pixels of Color, the inner bevel, the rest filled with Color and the
// caption centred vertically, aligned by Alignment. Aligned children are laid out inside the
// border and bevels.
#pragma once

#include "platform/ui/Controls.h"

enum TBevelCut { bvNone, bvLowered, bvRaised, bvSpace };
VEL_ENUM_INFO(TBevelCut, bvNone, bvLowered, bvRaised, bvSpace)

class TCustomPanel : public TCustomControl {
    VEL_CLASS(TCustomPanel, TCustomControl)
public:
    explicit TCustomPanel(TComponent* owner);

    TBevelCut BevelInner() const { return FBevelInner; }
    void SetBevelInner(TBevelCut value);
    TBevelCut BevelOuter() const { return FBevelOuter; }
    void SetBevelOuter(TBevelCut value);
    // Width of each bevel (at least 1).
    int BevelWidth() const { return FBevelWidth; }
    void SetBevelWidth(int value);
    // Room between the outer and the inner bevel (0 or more).
    int BorderWidth() const { return FBorderWidth; }
    void SetBorderWidth(int value);
    // bsSingle adds the sunken window edge (WS_EX_CLIENTEDGE); recreates the window.
    TBorderStyle BorderStyle() const { return FBorderStyle; }
    void SetBorderStyle(TBorderStyle value);
    TAlignment Alignment() const { return FAlignment; }
    void SetAlignment(TAlignment value);

protected:
    void CreateParams(TCreateParams& params) override;
    void Paint() override;
    void Dispatch(TMessage& message) override;
    void AlignControls(TControl* control, TRect& rect) override;
    // The client rectangle less the bevels and the border.
    TRect InnerRect() const;

private:
    void EraseBackground(TMessage& message);
    void PanelTextChanged(TMessage& message);
    // Bevels and border changed: repaint and lay the children out again.
    void FrameChanged();

    TBevelCut FBevelInner = bvNone;
    TBevelCut FBevelOuter = bvRaised;
    int FBevelWidth = 1;
    int FBorderWidth = 0;
    TBorderStyle FBorderStyle = bsNone;
    TAlignment FAlignment = taCenter;
};

class TPanel : public TCustomPanel {
    VEL_CLASS(TPanel, TCustomPanel)
public:
    explicit TPanel(TComponent* owner) : TCustomPanel(owner) {}
    static void DeclareProperties(TPropertyList& list);
};
