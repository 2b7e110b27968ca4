// TBitBtn: the owner-drawn face (classic push button, glyph, caption, focus rectangle) and the
// standard kinds.
#include "platform/gfx/win32/GdiCanvas.h"
#include "platform/ui/Buttons.h"

namespace {

// The caption and modal result that a standard kind applies.
struct TKindDefaults {
    const char* Caption;
    TModalResult Result;
};

// Indexed by TBitBtnKind.
const TKindDefaults kKindDefaults[] = {
    {"", mrNone},          {"OK", mrOk},          {"Cancel", mrCancel}, {"&Help", mrNone},
    {"&Yes", mrYes},       {"&No", mrNo},         {"&Close", mrNone},   {"Abort", mrAbort},
    {"&Retry", mrRetry},   {"&Ignore", mrIgnore}, {"&All", mrAll},
};

// Moves each edge inward by `by`, so Deflate({0, 0, 75, 25}, 2) gives {2, 2, 73, 23}.
TRect Deflate(const TRect& r, int by) { return {r.Left + by, r.Top + by, r.Right - by, r.Bottom - by}; }
RECT ToRECT(const TRect& r) { return RECT{r.Left, r.Top, r.Right, r.Bottom}; }

}  // namespace

TBitBtn::TBitBtn(TComponent* owner) : TButton(owner), FGlyph(std::make_unique<TBitmap>()) {}

TBitBtn::~TBitBtn() = default;

void TBitBtn::DeclareProperties(TPropertyList& list) {
    TPublisher<TBitBtn>(list)
        .Property("Kind", &TBitBtn::Kind, &TBitBtn::SetKind)
        .Property("Glyph", &TBitBtn::Glyph, &TBitBtn::SetGlyph)
        .Property("NumGlyphs", &TBitBtn::NumGlyphs, &TBitBtn::SetNumGlyphs, NamedIntegerType("TNumGlyphs"))
        .Property("Layout", &TBitBtn::Layout, &TBitBtn::SetLayout)
        .Property("Margin", &TBitBtn::Margin, &TBitBtn::SetMargin)
        .Property("Spacing", &TBitBtn::Spacing, &TBitBtn::SetSpacing);
}

void TBitBtn::SetGlyph(TBitmap* value) {
    // A null value empties the glyph to 0×0 instead of keeping the old picture.
    if (value)
        FGlyph->Assign(*value);
    else
        FGlyph->SetSize(0, 0);
    Invalidate();
}

void TBitBtn::SetNumGlyphs(int value) {
    // An out-of-range value throws before FNumGlyphs changes, so the old count stays.
    if (value < 1 || value > 4) throw EInvalidOperation("NumGlyphs must be 1 to 4");
    FNumGlyphs = value;
    Invalidate();
}

void TBitBtn::SetLayout(TButtonLayout value) {
    FLayout = value;
    Invalidate();
}

void TBitBtn::SetMargin(int value) {
    // -1 is the only negative value accepted. The message names it as centred.
    if (value < -1) throw EInvalidOperation("Margin must be -1 (centred) or more");
    FMargin = value;
    Invalidate();
}

void TBitBtn::SetSpacing(int value) {
    if (value < -1) throw EInvalidOperation("Spacing must be -1 (centred) or more");
    FSpacing = value;
    Invalidate();
}

// A standard kind brings its caption (while loading only when the file gave none), its modal
// result and its Default/Cancel role.
void TBitBtn::SetKind(TBitBtnKind value) {
    // The range check guards the index into kKindDefaults. bkCustom leaves the caption, Default,
    // Cancel and ModalResult untouched, and only FKind changes.
    if (value < bkCustom || value > bkAll) throw EInvalidOperation("Unknown bit button kind");
    if (value != bkCustom) {
        const TKindDefaults& defaults = kKindDefaults[value];
        // For example, bkNo clears Default and sets Cancel. Every kind other than bkOK and bkYes
        // clears Default.
        SetDefault(value == bkOK || value == bkYes);
        SetCancel(value == bkCancel || value == bkNo);
        SetModalResult(defaults.Result);
        if (!HasState(csLoading) || Caption().empty()) SetCaption(defaults.Caption);
    }
    FKind = value;
    Invalidate();
}

void TBitBtn::Click() {
    // bkClose closes the parent form instead of clicking. Without a parent form it falls through
    // to the ordinary click.
    if (FKind == bkClose) {
        if (TCustomForm* form = GetParentForm(this)) {
            form->Close();
            return;
        }
    }
    inherited::Click();
}

void TBitBtn::Dispatch(TMessage& message) {
    switch (message.Msg) {
        case CN_DRAWITEM: CNDrawItem(message); break;
        case WM_LBUTTONDBLCLK: DoubleClickAsPress(message); break;
        // These changes alter what the owner-drawn face shows, so the button is repainted after
        // the inherited handling.
        case CM_FONTCHANGED:
        case CM_TEXTCHANGED:
        case CM_ENABLEDCHANGED:
            inherited::Dispatch(message);
            Invalidate();
            break;
        default: inherited::Dispatch(message);
    }
}

// An owner-drawn button reports a second click of a double click as BN_DOUBLECLICKED; pressing it
// as a plain press keeps every click a click.
void TBitBtn::DoubleClickAsPress(TMessage& message) {
    // The message is rewritten in place and given straight to DefaultHandler rather than going
    // back through Dispatch.
    message.Msg = WM_LBUTTONDOWN;
    DefaultHandler(message);
}

void TBitBtn::CNDrawItem(TMessage& message) {
    // For CN_DRAWITEM, LParam points to the DRAWITEMSTRUCT. Result TRUE reports that the item was
    // drawn.
    const auto* item = reinterpret_cast<const DRAWITEMSTRUCT*>(message.LParam);
    const RECT& r = item->rcItem;
    DrawFace(item->hDC, TRect{r.left, r.top, r.right, r.bottom}, item->itemState);
    message.Result = TRUE;
}

void TBitBtn::DrawFace(HDC dc, const TRect& bounds, UINT itemState) {
    const bool pushed = (itemState & ODS_SELECTED) != 0;
    const bool focused = (itemState & ODS_FOCUS) != 0;
    // The button draws as disabled if either the control or the item state says so.
    const bool enabled = Enabled() && (itemState & ODS_DISABLED) == 0;
    TGdiCanvas canvas(dc);

    // The default (or focused) button has a dark ring around its face.
    TRect face = bounds;
    // The ring takes the outer pixel, so the push-button face is drawn one pixel inside it.
    if (focused || IsDefaultActive()) {
        canvas.Brush().SetColor(clWindowFrame);
        canvas.FrameRect(face);
        face = Deflate(face, 1);
    }
    RECT faceRect = ToRECT(face);
    ::DrawFrameControl(canvas.Handle(), &faceRect, DFC_BUTTON, DFCS_BUTTONPUSH | (pushed ? DFCS_PUSHED : 0));

    // Glyph and caption, one pixel down-right while pushed.
    TBitmap frame;
    MakeButtonGlyphFrame(*FGlyph, FNumGlyphs,
                         !enabled ? TButtonState::bsDisabled : pushed ? TButtonState::bsDown : TButtonState::bsUp,
                         frame);
    const std::string caption = Caption();
    canvas.Font().Assign(*Font());
    TRect extent{};
    // DT_CALCRECT only measures. Because extent starts at zero, its width and height are the size
    // of the text.
    if (!caption.empty()) canvas.DrawText(caption, extent, DT_CALCRECT | DT_SINGLELINE);
    // Glyph and text are placed 2 pixels inside the face, and the {1, 1} offset shifts both while
    // pushed.
    const TButtonGlyphPlacement place =
        CalcButtonGlyphLayout(Deflate(face, 2), {frame.Width(), frame.Height()}, {extent.Width(), extent.Height()},
                              FLayout, FMargin, FSpacing, pushed ? TPoint{1, 1} : TPoint{});
    if (!frame.Empty()) canvas.Draw(place.GlyphPos.X, place.GlyphPos.Y, frame);

    // A clear brush keeps DrawText from filling the text background over the face.
    canvas.Brush().SetStyle(TBrushStyle::bsClear);
    const unsigned textFlags = DrawTextBiDiModeFlags(DT_CENTER | DT_VCENTER | DT_SINGLELINE);
    TRect textRect = place.TextRect;
    if (!enabled) {
        // When disabled, a highlight copy is drawn one pixel down-right, then the shadow-coloured
        // text at the normal place, which gives an engraved look.
        TRect raised{textRect.Left + 1, textRect.Top + 1, textRect.Right + 1, textRect.Bottom + 1};
        canvas.Font().SetColor(clBtnHighlight);
        canvas.DrawText(caption, raised, textFlags);
        canvas.Font().SetColor(clBtnShadow);
    }
    canvas.DrawText(caption, textRect, textFlags);

    // The focus rectangle sits 3 pixels inside the face, one pixel further in than the content
    // area. It is skipped when ODS_NOFOCUSRECT is set.
    if (focused && (itemState & ODS_NOFOCUSRECT) == 0) {
        canvas.Brush().SetStyle(TBrushStyle::bsSolid);
        canvas.DrawFocusRect(Deflate(face, 3));
    }
}
