// TCustomPanel / TPanel: the plain panel look.
#include "platform/ui/ExtCtrls.h"

namespace {

// width rings of one pixel inside rect: top and left in topColor, bottom and right in
// bottomColor; rect shrinks by the rings drawn.
void Frame3D(TCanvas& canvas, TRect& rect, TColor topColor, TColor bottomColor, int width) {
    // Each pass draws one ring. The top and left edges stop one pixel short, and the bottom and
    // right edges are drawn after them, so bottomColor owns the two mixed corners. The loop stops
    // early once rect is empty. Example: rect 0,0,10,10 with width 2 ends as 2,2,8,8.
    for (int i = 0; i < width && !rect.IsEmpty(); ++i) {
        canvas.Brush().SetColor(topColor);
        canvas.FillRect({rect.Left, rect.Top, rect.Right - 1, rect.Top + 1});
        canvas.FillRect({rect.Left, rect.Top, rect.Left + 1, rect.Bottom - 1});
        canvas.Brush().SetColor(bottomColor);
        canvas.FillRect({rect.Left, rect.Bottom - 1, rect.Right, rect.Bottom});
        canvas.FillRect({rect.Right - 1, rect.Top, rect.Right, rect.Bottom});
        rect = {rect.Left + 1, rect.Top + 1, rect.Right - 1, rect.Bottom - 1};
    }
}

// Shrinks every side by the same amount; a negative by grows the rect.
TRect Deflate(const TRect& rect, int by) {
    return {rect.Left + by, rect.Top + by, rect.Right - by, rect.Bottom - by};
}

}  // namespace

TCustomPanel::TCustomPanel(TComponent* owner) : TCustomControl(owner) {
    // csAcceptsControls lets the panel parent other controls; csOpaque is kept true because Paint
    // fills the whole client area.
    FControlStyle = csAcceptsControls | csCaptureMouse | csClickEvents | csSetCaption | csOpaque |
                    csDoubleClicks | csReplicatable;
    FColor = clBtnFace;
    FWidth = 185;
    FHeight = 41;
}

void TCustomPanel::SetBevelInner(TBevelCut value) {
    if (value == FBevelInner) return;
    FBevelInner = value;
    FrameChanged();
}

void TCustomPanel::SetBevelOuter(TBevelCut value) {
    if (value == FBevelOuter) return;
    FBevelOuter = value;
    FrameChanged();
}

void TCustomPanel::SetBevelWidth(int value) {
    // Zero is rejected here, while BorderWidth allows 0; a bevel set to bvNone is what switches a
    // bevel off.
    if (value < 1) throw EInvalidOperation("BevelWidth must be at least 1");
    if (value == FBevelWidth) return;
    FBevelWidth = value;
    FrameChanged();
}

void TCustomPanel::SetBorderWidth(int value) {
    if (value < 0) throw EInvalidOperation("BorderWidth must not be negative");
    if (value == FBorderWidth) return;
    FBorderWidth = value;
    FrameChanged();
}

void TCustomPanel::SetBorderStyle(TBorderStyle value) {
    if (value == FBorderStyle) return;
    FBorderStyle = value;
    if (HandleAllocated()) RecreateWnd();
}

void TCustomPanel::SetAlignment(TAlignment value) {
    if (value == FAlignment) return;
    FAlignment = value;
    Invalidate();
}

// Realign lays aligned children out again inside the new InnerRect, and Invalidate repaints the
// frame in its new thickness.
void TCustomPanel::FrameChanged() {
    Realign();
    Invalidate();
}

// The same sum Paint draws: outer bevel, border, inner bevel. Example: BorderWidth 2 with both
// bevels on and BevelWidth 1 gives a frame of 4, so client 0,0,185,41 becomes 4,4,181,37.
TRect TCustomPanel::InnerRect() const {
    int frame = FBorderWidth;
    if (FBevelOuter != bvNone) frame += FBevelWidth;
    if (FBevelInner != bvNone) frame += FBevelWidth;
    return Deflate(ClientRect(), frame);
}

void TCustomPanel::CreateParams(TCreateParams& params) {
    inherited::CreateParams(params);
    // Bevels run along every edge and the caption is centred: a resize repaints everything.
    params.WindowClass.style |= CS_HREDRAW | CS_VREDRAW;
    // The extended style is only applied when the window is created, which is why SetBorderStyle
    // recreates the window instead of repainting.
    if (FBorderStyle == bsSingle) params.ExStyle |= WS_EX_CLIENTEDGE;
}

void TCustomPanel::AlignControls(TControl* control, TRect& rect) {
    const TRect client = ClientRect();
    const TRect inner = InnerRect();
    // Each side of the incoming rect is moved in by the frame thickness on that side (the gap
    // between client and inner), so aligned children sit inside the bevels.
    rect = {rect.Left + inner.Left - client.Left, rect.Top + inner.Top - client.Top,
            rect.Right - (client.Right - inner.Right), rect.Bottom - (client.Bottom - inner.Bottom)};
    inherited::AlignControls(control, rect);
}

void TCustomPanel::Paint() {
    TCanvas& canvas = *Canvas();
    TRect rect = ClientRect();
    // The lambda captures rect by reference, so each bevel shrinks it for the next stage.
    const auto bevel = [&](TBevelCut cut) {
        switch (cut) {
            case bvNone: break;
            case bvLowered: Frame3D(canvas, rect, clBtnShadow, clBtnHighlight, FBevelWidth); break;
            case bvRaised: Frame3D(canvas, rect, clBtnHighlight, clBtnShadow, FBevelWidth); break;
            case bvSpace: Frame3D(canvas, rect, Color(), Color(), FBevelWidth); break;
        }
    };
    bevel(FBevelOuter);
    // The border ring is drawn in the panel's own Color, so it looks like padding between the two
    // bevels.
    Frame3D(canvas, rect, Color(), Color(), FBorderWidth);
    bevel(FBevelInner);

    // Fills whatever is left inside the frame.
    canvas.Brush().SetStyle(TBrushStyle::bsSolid);
    canvas.Brush().SetColor(Color());
    canvas.FillRect(rect);

    unsigned flags = DT_SINGLELINE | DT_VCENTER | DT_EXPANDTABS;
    // taLeftJustify adds no flag, because left alignment is DrawText's default.
    if (FAlignment == taCenter) flags |= DT_CENTER;
    if (FAlignment == taRightJustify) flags |= DT_RIGHT;
    canvas.Font().Assign(*Font());
    // A clear brush draws the caption without a background box over the fill.
    canvas.Brush().SetStyle(TBrushStyle::bsClear);
    canvas.DrawText(Caption(), rect, DrawTextBiDiModeFlags(flags));
}

void TCustomPanel::Dispatch(TMessage& message) {
    switch (message.Msg) {
        case WM_ERASEBKGND: EraseBackground(message); break;
        case CM_TEXTCHANGED: PanelTextChanged(message); break;
        default: inherited::Dispatch(message);
    }
}

// The background is the panel's Color (Paint covers it all again right after).
void TCustomPanel::EraseBackground(TMessage& message) {
    RECT client;
    ::GetClientRect(FHandle, &client);
    ::FillRect(reinterpret_cast<HDC>(message.WParam), &client, BrushHandle());
    message.Result = 1;
}

void TCustomPanel::PanelTextChanged(TMessage& message) {
    // The inherited handling runs first, so the new caption is in place before the repaint.
    inherited::Dispatch(message);
    Invalidate();
}

void TPanel::DeclareProperties(TPropertyList& list) {
    DeclareStandardProperties(list, {"Caption", "Color", "ParentColor", "Font", "ParentFont", "Align",
                                     "Anchors", "BiDiMode", "ParentBiDiMode", "Hint", "ShowHint", "TabStop",
                                     "TabOrder", "OnClick", "OnDblClick", "OnEnter", "OnExit", "OnMouseDown",
                                     "OnMouseUp", "OnMouseMove", "OnResize"});
    TPublisher<TPanel>(list)
        .Property("BorderStyle", &TPanel::BorderStyle, &TPanel::SetBorderStyle)
        .Property("BevelInner", &TPanel::BevelInner, &TPanel::SetBevelInner)
        .Property("BevelOuter", &TPanel::BevelOuter, &TPanel::SetBevelOuter)
        .Property("BevelWidth", &TPanel::BevelWidth, &TPanel::SetBevelWidth)
        .Property("BorderWidth", &TPanel::BorderWidth, &TPanel::SetBorderWidth)
        .Property("Alignment", &TPanel::Alignment, &TPanel::SetAlignment);
}
