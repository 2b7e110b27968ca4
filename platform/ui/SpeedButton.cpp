/*
 * Implements a windowless button that paints on its parent and turns a left press and release over
 * it into Click. MouseDown, MouseMove and MouseUp keep FTracking (the press began here) and
 * FPressed (the pointer is still over it). Group members, those with a nonzero GroupIndex, also
 * keep FDown. When one goes down or its group settings change, it sends CM_BUTTONPRESSED to its
 * sibling speed buttons, which raise themselves and copy AllowAllUp. Paint draws the filled face
 * and bevel first, then the state's glyph frame and caption inside a face narrowed by two pixels.
 */
#include "platform/ui/SpeedButton.h"

#include "platform/ui/Buttons.h"

namespace {

// Two-colour bevel one pixel wide inside r: light on the top and left, dark on the right and
// bottom (reversed colours give the sunken look).
void DrawBevel(TCanvas& canvas, const TRect& r, TColor topLeft, TColor bottomRight) {
    // Draws the left and top edges in the first colour, then continues along the right and bottom
    // edges in the second.
    canvas.Pen().SetColor(topLeft);
    canvas.MoveTo(r.Left, r.Bottom - 1);
    canvas.LineTo(r.Left, r.Top);
    canvas.LineTo(r.Right - 1, r.Top);
    canvas.Pen().SetColor(bottomRight);
    canvas.LineTo(r.Right - 1, r.Bottom - 1);
    canvas.LineTo(r.Left - 1, r.Bottom - 1);
}

// Positive d shrinks on every side: {0,0,23,22} with 2 gives {2,2,21,20}.
TRect Inflate(const TRect& r, int d) { return TRect{r.Left + d, r.Top + d, r.Right - d, r.Bottom - d}; }

}  // namespace

TSpeedButton::TSpeedButton(TComponent* owner) : TGraphicControl(owner), FGlyph(std::make_unique<TBitmap>()) {
    FWidth = 23;
    FHeight = 22;
    FColor = clBtnFace;
    // The button clicks itself on release (see MouseUp).
    FControlStyle = csCaptureMouse | csDoubleClicks;
}

TSpeedButton::~TSpeedButton() = default;

void TSpeedButton::DeclareProperties(TPropertyList& list) {
    DeclareStandardProperties(list, {"Caption", "Font", "ParentFont", "OnClick", "OnDblClick"});
    TPublisher<TSpeedButton>(list)
        .Property("AllowAllUp", &TSpeedButton::AllowAllUp, &TSpeedButton::SetAllowAllUp)
        .Property("GroupIndex", &TSpeedButton::GroupIndex, &TSpeedButton::SetGroupIndex)
        .Property("Down", &TSpeedButton::Down, &TSpeedButton::SetDown)
        .Property("Flat", &TSpeedButton::Flat, &TSpeedButton::SetFlat)
        .Property("Transparent", &TSpeedButton::Transparent, &TSpeedButton::SetTransparent)
        .Property("Glyph", &TSpeedButton::Glyph, &TSpeedButton::SetGlyph)
        .Property("NumGlyphs", &TSpeedButton::NumGlyphs, &TSpeedButton::SetNumGlyphs)
        .Property("Layout", &TSpeedButton::Layout, &TSpeedButton::SetLayout)
        .Property("Margin", &TSpeedButton::Margin, &TSpeedButton::SetMargin)
        .Property("Spacing", &TSpeedButton::Spacing, &TSpeedButton::SetSpacing);
}

// --- state --------------------------------------------------------------------------------------

void TSpeedButton::SetDown(bool value) {
    // Outside a group Down always stays false.
    if (FGroupIndex == 0) value = false;
    if (value == FDown) return;
    // Without AllowAllUp a down member cannot be raised directly, only by a sibling going down.
    if (FDown && !FAllowAllUp) return;
    FDown = value;
    Invalidate();
    // Only going down notifies the siblings, which then raise themselves.
    if (value) UpdateGroup();
}

void TSpeedButton::SetGroupIndex(int value) {
    if (value == FGroupIndex) return;
    FGroupIndex = value;
    // Leaving the group forces the button up; UpdateGroup then returns at once.
    if (value == 0) {
        FDown = false;
        Invalidate();
    }
    // Joining a group sends this button's AllowAllUp to the group, and, if it is down, raises the
    // other members.
    UpdateGroup();
}

void TSpeedButton::SetAllowAllUp(bool value) {
    if (value == FAllowAllUp) return;
    FAllowAllUp = value;
    UpdateGroup();
}

void TSpeedButton::UpdateGroup() {
    // Only sibling speed buttons under the same parent are told; without a parent nothing is sent.
    if (FGroupIndex == 0 || !FParent) return;
    for (int i = 0; i < FParent->ControlCount(); ++i) {
        TControl* sibling = FParent->Controls(i);
        if (sibling != this && Is<TSpeedButton>(sibling))
            sibling->Perform(CM_BUTTONPRESSED, static_cast<WPARAM>(FGroupIndex), reinterpret_cast<LPARAM>(this));
    }
}

void TSpeedButton::CMButtonPressed(TMessage& message) {
    // The group index travels in WParam and the sender in LParam.
    if (message.WParam != static_cast<WPARAM>(FGroupIndex)) return;
    const auto* sender = reinterpret_cast<const TSpeedButton*>(message.LParam);
    if (!sender || sender == this) return;
    // Raises this button only when the sender is down.
    if (sender->Down() && FDown) {
        FDown = false;
        Invalidate();
    }
    // Copied directly rather than through SetAllowAllUp, so the notice is not sent on again.
    FAllowAllUp = sender->AllowAllUp();
}

void TSpeedButton::SetFlat(bool value) {
    FFlat = value;
    Invalidate();
}

void TSpeedButton::SetTransparent(bool value) {
    FTransparent = value;
    Invalidate();
}

void TSpeedButton::SetGlyph(TBitmap* value) {
    if (value)
        FGlyph->Assign(*value);
    else
        FGlyph->SetSize(0, 0);
    Invalidate();
}

void TSpeedButton::SetNumGlyphs(int value) {
    if (value < 1 || value > 4) throw EInvalidOperation("NumGlyphs must be 1 to 4");
    FNumGlyphs = value;
    Invalidate();
}

void TSpeedButton::SetLayout(TButtonLayout value) {
    FLayout = value;
    Invalidate();
}

void TSpeedButton::SetMargin(int value) {
    if (value < -1) throw EInvalidOperation("Margin must be -1 or more");
    FMargin = value;
    Invalidate();
}

void TSpeedButton::SetSpacing(int value) {
    FSpacing = value;
    Invalidate();
}

// --- mouse --------------------------------------------------------------------------------------

void TSpeedButton::MouseDown(TMouseButton button, TShiftState shift, int x, int y) {
    inherited::MouseDown(button, shift, x, y);
    // Only an enabled button and the left button start tracking.
    if (button != mbLeft || !FEnabled) return;
    FTracking = true;
    FPressed = true;
    Invalidate();
}

void TSpeedButton::MouseMove(TShiftState shift, int x, int y) {
    inherited::MouseMove(shift, x, y);
    if (!FTracking) return;
    // Contains uses local coordinates. Dragging off the button shows it raised, and dragging back
    // shows it pressed; a repaint happens only on a change.
    const bool over = Contains(x, y);
    if (over == FPressed) return;
    FPressed = over;
    Invalidate();
}

// The click: on the release, and only over the button. A group member goes down (or, with
// AllowAllUp, up again when it was down).
void TSpeedButton::MouseUp(TMouseButton button, TShiftState shift, int x, int y) {
    if (button == mbLeft && FTracking) {
        FTracking = false;
        FPressed = false;
        Invalidate();
        // A release outside the button ends tracking without a click.
        if (Contains(x, y)) {
            // A group member toggles before Click, so click handlers see the new Down; SetDown may
            // refuse to raise it.
            if (FGroupIndex != 0) SetDown(!FDown);
            Click();
        }
    }
    inherited::MouseUp(button, shift, x, y);
}

void TSpeedButton::Dispatch(TMessage& message) {
    switch (message.Msg) {
        case CM_BUTTONPRESSED:
            CMButtonPressed(message);
            break;
        case CM_MOUSEENTER:
        case CM_MOUSELEAVE:
            inherited::Dispatch(message);
            // Flat buttons repaint because their frame depends on hovering.
            FMouseInControl = message.Msg == CM_MOUSEENTER;
            if (FFlat) Invalidate();
            break;
        case CM_ENABLEDCHANGED:
        case CM_TEXTCHANGED:
        case CM_FONTCHANGED:
            inherited::Dispatch(message);
            // Enabled state, caption and font all change what is painted.
            Invalidate();
            break;
        default:
            inherited::Dispatch(message);
    }
}

// --- painting -----------------------------------------------------------------------------------

void TSpeedButton::PaintFace(TCanvas& canvas, const TRect& face) {
    const bool sunken = Pressed();
    // Non-flat buttons always get a frame. Flat ones get one only when sunken or when hovered
    // while enabled.
    const bool framed = !FFlat || sunken || (FMouseInControl && FEnabled);
    // Flat transparent buttons skip the fill unless sunken, so the parent shows through.
    if (!(FFlat && FTransparent) || sunken) {
        canvas.Brush().SetStyle(TBrushStyle::bsSolid);
        // Down but not held by the mouse uses the highlight colour for the checked look.
        canvas.Brush().SetColor(FDown && !FPressed ? clBtnHighlight : clBtnFace);
        canvas.FillRect(face);
    }
    if (!framed) return;
    if (FFlat) {
        DrawBevel(canvas, face, sunken ? clBtnShadow : clBtnHighlight, sunken ? clBtnHighlight : clBtnShadow);
    } else if (sunken) {
        DrawBevel(canvas, face, cl3DDkShadow, clBtnHighlight);
        // Non-flat buttons get two bevels: the outer edge and a second one a pixel inside it.
        DrawBevel(canvas, Inflate(face, 1), clBtnShadow, clBtnFace);
    } else {
        DrawBevel(canvas, face, clBtnHighlight, cl3DDkShadow);
        DrawBevel(canvas, Inflate(face, 1), clBtnFace, clBtnShadow);
    }
}

void TSpeedButton::PaintContent(TCanvas& canvas, const TRect& face) {
    // Priority: disabled, then held by the mouse, then Down, then up.
    const TButtonState state = !FEnabled ? TButtonState::bsDisabled
                               : FPressed ? TButtonState::bsDown
                               : FDown    ? TButtonState::bsExclusive
                                          : TButtonState::bsUp;
    TBitmap frame;
    // Picks the frame for this state out of the glyph's FNumGlyphs images.
    MakeButtonGlyphFrame(*FGlyph, FNumGlyphs, state, frame);
    const TSize glyphSize{frame.Width(), frame.Height()};

    const std::string caption = Caption();
    canvas.Font().Assign(*FFont);
    TSize textSize{};
    if (!caption.empty()) {
        TRect measure{0, 0, face.Right - face.Left, 0};
        // DT_CALCRECT only measures; the rect takes the caption's single-line size.
        canvas.DrawText(caption, measure, DT_CALCRECT | DT_SINGLELINE);
        textSize = TSize{measure.Right - measure.Left, measure.Bottom - measure.Top};
    }
    // Pressed content shifts one pixel right and down.
    const TPoint offset = Pressed() ? TPoint{1, 1} : TPoint{};
    const TButtonGlyphPlacement place =
        CalcButtonGlyphLayout(face, glyphSize, textSize, FLayout, FMargin, FSpacing, offset);
    if (!frame.Empty()) canvas.Draw(place.GlyphPos.X, place.GlyphPos.Y, frame);
    if (caption.empty()) return;
    // A clear brush keeps the face visible behind the text.
    canvas.Brush().SetStyle(TBrushStyle::bsClear);
    TRect textRect = place.TextRect;
    if (!FEnabled) {
        // Embossed: a highlight copy one pixel down and right under the grey text.
        TRect shadow{textRect.Left + 1, textRect.Top + 1, textRect.Right + 1, textRect.Bottom + 1};
        canvas.Font().SetColor(clBtnHighlight);
        canvas.DrawText(caption, shadow, DrawTextBiDiModeFlags(DT_CENTER | DT_SINGLELINE));
        canvas.Font().SetColor(clBtnShadow);
    }
    canvas.DrawText(caption, textRect, DrawTextBiDiModeFlags(DT_CENTER | DT_SINGLELINE));
}

void TSpeedButton::Paint() {
    TCanvas& canvas = *Canvas();
    const TRect face{0, 0, FWidth, FHeight};
    PaintFace(canvas, face);
    // Content goes two pixels inside the face, within the two-pixel bevel.
    PaintContent(canvas, Inflate(face, 2));
}
