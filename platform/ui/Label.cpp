// TCustomLabel / TLabel: caption text painted by the parent window.
#include "platform/gfx/win32/GdiCanvas.h"
#include "platform/ui/StdCtrls.h"
#include "platform/ui/StdCtrlsPrivate.h"

TCustomLabel::TCustomLabel(TComponent* owner) : TGraphicControl(owner) {
    // csOpaque matches the default non-transparent label, which fills its whole client area.
    // SetTransparent keeps the two in step.
    FControlStyle |= csOpaque | csReplicatable;
    FColor = clBtnFace;
    FParentColor = true;
    FWidth = 65;
    FHeight = 17;
}

void TCustomLabel::SetAlignment(TAlignment value) {
    if (value == FAlignment) return;
    FAlignment = value;
    Invalidate();
}

void TCustomLabel::SetLayout(TTextLayout value) {
    if (value == FLayout) return;
    FLayout = value;
    Invalidate();
}

void TCustomLabel::SetWordWrap(bool value) {
    if (value == FWordWrap) return;
    FWordWrap = value;
    AdjustBounds();
    Invalidate();
}

void TCustomLabel::SetAutoSize(bool value) {
    if (value == FAutoSize) return;
    FAutoSize = value;
    // Turning AutoSize off keeps the current size, since AdjustBounds then does nothing.
    AdjustBounds();
}

void TCustomLabel::SetShowAccelChar(bool value) {
    if (value == FShowAccelChar) return;
    FShowAccelChar = value;
    AdjustBounds();
    Invalidate();
}

void TCustomLabel::SetTransparent(bool value) {
    if (value == FTransparent) return;
    FTransparent = value;
    if (value)
        FControlStyle &= ~static_cast<unsigned>(csOpaque);
    else
        FControlStyle |= csOpaque;
    Invalidate();
}

void TCustomLabel::SetFocusControl(TWinControl* value) {
    if (value == FFocusControl) return;
    // The old control is asked to stop reporting its removal, and the new one is registered. This
    // lets Notification clear the pointer before the pointer dangles.
    if (FFocusControl) RemoveFreeNotification(FFocusControl);
    FFocusControl = value;
    if (value) FreeNotification(value);
}

void TCustomLabel::Notification(TComponent* component, TOperation operation) {
    inherited::Notification(component, operation);
    if (operation == opRemove && component == FFocusControl) FFocusControl = nullptr;
}

void TCustomLabel::Loaded() {
    inherited::Loaded();
    AdjustBounds();
}

void TCustomLabel::FontChanged() {
    inherited::FontChanged();
    AdjustBounds();
    Invalidate();
}

unsigned TCustomLabel::TextFlags() const {
    unsigned flags = DT_EXPANDTABS;
    if (FWordWrap) flags |= DT_WORDBREAK;
    if (FAlignment == taRightJustify) flags |= DT_RIGHT;
    if (FAlignment == taCenter) flags |= DT_CENTER;
    if (!FShowAccelChar) flags |= DT_NOPREFIX;
    // taLeftJustify adds no flag, since left alignment is DrawText's default.
    return DrawTextBiDiModeFlags(flags);
}

// The caption in the label's font; a disabled label shows it embossed. With DT_CALCRECT rect
// becomes the caption's extent (one line's height for an empty caption).
void TCustomLabel::DrawCaption(TCanvas& canvas, TRect& rect, unsigned flags) {
    std::string text = Caption();
    // A lone '&' shown with accelerators draws nothing. Like an empty caption, it is measured as a
    // space so the label keeps one line's height.
    if ((flags & DT_CALCRECT) != 0 && (text.empty() || (FShowAccelChar && text == "&"))) text = " ";
    canvas.Font().Assign(*Font());
    canvas.Brush().SetStyle(TBrushStyle::bsClear);
    if ((flags & DT_CALCRECT) != 0 || Enabled()) {
        canvas.DrawText(text, rect, flags);
        return;
    }
    // The highlight copy sits one pixel down and right, and the shadow copy is drawn over it,
    // which gives the embossed look.
    TRect highlight{rect.Left + 1, rect.Top + 1, rect.Right + 1, rect.Bottom + 1};
    canvas.Font().SetColor(clBtnHighlight);
    canvas.DrawText(text, highlight, flags);
    canvas.Font().SetColor(clBtnShadow);
    canvas.DrawText(text, rect, flags);
}

void TCustomLabel::Paint() {
    TCanvas& canvas = *Canvas();
    TRect rect = ClientRect();
    // A transparent label leaves whatever the parent painted behind it showing.
    if (!FTransparent) {
        canvas.Brush().SetStyle(TBrushStyle::bsSolid);
        canvas.Brush().SetColor(Color());
        canvas.FillRect(rect);
    }
    const unsigned flags = TextFlags();
    if (FLayout != tlTop) {
        TRect extent = rect;
        DrawCaption(canvas, extent, flags | DT_CALCRECT);
        // Example: a client height of 17 and a text height of 13 leave 4 free pixels. tlCenter
        // moves the text down 2 and tlBottom moves it down 4.
        const int free = rect.Height() - extent.Height();
        rect.Top += FLayout == tlBottom ? free : free / 2;
    }
    DrawCaption(canvas, rect, flags);
}

// The caption's extent measured with the real font on a screen DC; the edge the alignment
// anchors stays in place.
void TCustomLabel::AdjustBounds() {
    // Other properties may not be set yet during loading. Loaded calls this again once they are.
    if (!FAutoSize || HasState(csLoading)) return;
    TWindowDC screen(nullptr);
    TGdiCanvas canvas(screen.Get());
    // With word wrap, the current width bounds the lines. Otherwise a right edge of 0 lets
    // DT_CALCRECT set the width the text needs.
    TRect extent{0, 0, FWordWrap ? Width() : 0, 0};
    DrawCaption(canvas, extent, TextFlags() | DT_CALCRECT);
    int left = Left();
    // Example: a label 65 wide whose text needs 40 moves right by 25 when right-justified, or by
    // 12 when centred, so its right edge or its centre stays put.
    if (FAlignment == taRightJustify) left += Width() - extent.Right;
    if (FAlignment == taCenter) left += (Width() - extent.Right) / 2;
    SetBounds(left, Top(), extent.Right, extent.Bottom);
}

void TCustomLabel::Dispatch(TMessage& message) {
    switch (message.Msg) {
        case CM_TEXTCHANGED: TextChanged(message); break;
        case CM_DIALOGCHAR: LabelDialogChar(message); break;
        default: inherited::Dispatch(message);
    }
}

void TCustomLabel::TextChanged(TMessage& message) {
    // The base handling runs first. The size and the repaint then follow the new caption.
    inherited::Dispatch(message);
    AdjustBounds();
    Invalidate();
}

// Alt+the caption's accelerator focuses FocusControl.
void TCustomLabel::LabelDialogChar(TMessage& message) {
    if (FShowAccelChar && IsAccel(message.WParam, Caption()) && Enabled() && FFocusControl && FFocusControl->CanFocus()) {
        FFocusControl->SetFocus();
        // A result of 1 marks the character as taken. Otherwise the character goes on to the base
        // handling.
        message.Result = 1;
        return;
    }
    inherited::Dispatch(message);
}

void TLabel::DeclareProperties(TPropertyList& list) {
    DeclareStandardProperties(list, {"Caption", "Color", "ParentColor", "Font", "ParentFont", "Align",
                                     "Anchors", "BiDiMode", "ParentBiDiMode", "Hint", "ShowHint",
                                     "OnClick", "OnDblClick", "OnMouseDown", "OnMouseUp", "OnMouseMove"});
    TPublisher<TLabel>(list)
        .Property("WordWrap", &TLabel::WordWrap, &TLabel::SetWordWrap)
        .Property("Transparent", &TLabel::Transparent, &TLabel::SetTransparent)
        .Property("Alignment", &TLabel::Alignment, &TLabel::SetAlignment)
        .Property("Layout", &TLabel::Layout, &TLabel::SetLayout)
        .Property("AutoSize", &TLabel::AutoSize, &TLabel::SetAutoSize)
        .Property("ShowAccelChar", &TLabel::ShowAccelChar, &TLabel::SetShowAccelChar)
        .Property("FocusControl", &TLabel::FocusControl, &TLabel::SetFocusControl);
}
