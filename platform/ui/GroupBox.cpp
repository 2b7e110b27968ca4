/*
 * Draws a container with an etched frame whose top edge runs through the middle of the caption,
 * and lays child controls out inside that frame. CaptionHeight measures the text height in the
 * control's font. FrameRect lowers the frame's top by half of that height, and AlignControls
 * places the children below all of it. Text, font and colour changes repaint and realign the box.
 */
#include "platform/ui/GroupBox.h"

#include <algorithm>

namespace {
// Gap between the frame's left edge and the caption, and around the caption's text.
constexpr int CaptionIndent = 8;
constexpr int CaptionPadding = 2;
}  // namespace

TCustomGroupBox::TCustomGroupBox(TComponent* owner) : TCustomControl(owner) {
    FWidth = 185;
    FHeight = 105;
    FColor = clBtnFace;
    // Marks the group box as a parent that accepts child controls.
    FControlStyle |= csAcceptsControls;
}

int TCustomGroupBox::CaptionHeight() {
    TCanvas& canvas = *Canvas();
    // The control's font is copied into the canvas first, so the height measured is that of the
    // font the caption is drawn in.
    canvas.Font().Assign(*FFont);
    return canvas.TextHeight("0");
}

TRect TCustomGroupBox::FrameRect() {
    TRect r = GetClientRect();
    r.Top += CaptionHeight() / 2;
    return r;
}

void TCustomGroupBox::AlignControls(TControl* control, TRect& rect) {
    // Before a window exists the caption is not measured, so only the 2-pixel margin applies.
    // Example: a rect of 0,0,185,105 with a caption height of 16 becomes 2,16,183,103. The max
    // calls keep a rect that is too small from turning inside out.
    const int captionHeight = HandleAllocated() ? CaptionHeight() : 0;
    rect.Left += 2;
    rect.Right = std::max(rect.Left, rect.Right - 2);
    rect.Top += std::max(captionHeight, 2);
    rect.Bottom = std::max(rect.Top, rect.Bottom - 2);
    inherited::AlignControls(control, rect);
}

void TCustomGroupBox::Paint() {
    TCanvas& canvas = *Canvas();
    const TRect client = GetClientRect();
    canvas.Brush().SetStyle(TBrushStyle::bsSolid);
    canvas.Brush().SetColor(FColor);
    canvas.FillRect(client);

    // The etched frame: a shadow rectangle with a highlight one offset by a pixel.
    const TRect frame = FrameRect();
    canvas.Brush().SetColor(clBtnHighlight);
    canvas.FrameRect(TRect{frame.Left + 1, frame.Top + 1, frame.Right, frame.Bottom});
    canvas.Brush().SetColor(clBtnShadow);
    canvas.FrameRect(TRect{frame.Left, frame.Top, frame.Right - 1, frame.Bottom - 1});

    const std::string caption = Caption();
    if (caption.empty()) return;
    canvas.Font().Assign(*FFont);
    TRect text{0, 0, 0, 0};
    canvas.DrawText(caption, text, DT_CALCRECT | DT_SINGLELINE);
    // Example: a text 40 pixels wide gives a 44-pixel caption. Left to right it starts 8 pixels
    // in; right to left on a client 185 wide it starts at 185 - 8 - 44 = 133.
    const int width = text.Right - text.Left + 2 * CaptionPadding;
    const int left = UseRightToLeftAlignment() ? client.Right - CaptionIndent - width : client.Left + CaptionIndent;
    TRect captionRect{left, client.Top, left + width, client.Top + text.Bottom - text.Top};
    canvas.Brush().SetColor(FColor);
    // Filling the caption's rectangle in the control's colour blanks the frame line behind the
    // text. The clear brush then keeps DrawText from painting a background of its own.
    canvas.FillRect(captionRect);
    canvas.Brush().SetStyle(TBrushStyle::bsClear);
    canvas.DrawText(caption, captionRect, DrawTextBiDiModeFlags(DT_CENTER | DT_SINGLELINE));
}

void TCustomGroupBox::Dispatch(TMessage& message) {
    switch (message.Msg) {
        case CM_TEXTCHANGED:
        case CM_FONTCHANGED:
        case CM_COLORCHANGED:
            inherited::Dispatch(message);
            Invalidate();
            Realign();
            break;
        case WM_ERASEBKGND:
            // Paint fills the whole client area.
            message.Result = 1;
            break;
        default:
            inherited::Dispatch(message);
    }
}

void TGroupBox::DeclareProperties(TPropertyList& list) {
    TPublisher<TGroupBox>(list)
        .Property("Caption", &TGroupBox::Caption, &TGroupBox::SetCaption)
        .Property("Color", &TGroupBox::Color, &TGroupBox::SetColor, ColorType())
        .Property("ParentColor", &TGroupBox::ParentColor, &TGroupBox::SetParentColor)
        .Property("Font", &TGroupBox::Font, &TGroupBox::SetFont)
        .Property("ParentFont", &TGroupBox::ParentFont, &TGroupBox::SetParentFont)
        .Property("OnClick", &TGroupBox::OnClick);
}
