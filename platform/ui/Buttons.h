// TBitBtn: a push button with a glyph, its face drawn by the framework (BS_OWNERDRAW, drawn on the
// reflected WM_DRAWITEM) with the glyph placed by CalcButtonGlyphLayout (draw/ButtonGlyphLayout.h),
// the rule the skinned button faces share.
//
// The glyph is a bitmap of NumGlyphs equal frames side by side: up, disabled, clicked, down. A
// frame that is missing is made from the up frame (a disabled button then shows it greyed). The
// colour of the glyph's bottom-left pixel is transparent.
#pragma once

#include <memory>

#include "draw/ButtonGlyphLayout.h"
#include "platform/gfx/Bitmap.h"
#include "platform/ui/StdCtrls.h"

// Standard kinds of bit buttons: each sets the caption, ModalResult, Default and Cancel such a
// button has; bkClose closes the parent form when clicked.
enum TBitBtnKind { bkCustom, bkOK, bkCancel, bkHelp, bkYes, bkNo, bkClose, bkAbort, bkRetry, bkIgnore, bkAll };
VEL_ENUM_INFO(TBitBtnKind, bkCustom, bkOK, bkCancel, bkHelp, bkYes, bkNo, bkClose, bkAbort, bkRetry, bkIgnore,
              bkAll)

// The frame of a button glyph shown in each state.
enum class TButtonState { bsUp, bsDisabled, bsDown, bsExclusive };

class TBitBtn : public TButton {
    VEL_CLASS(TBitBtn, TButton)
public:
    explicit TBitBtn(TComponent* owner);
    ~TBitBtn() override;

    static void DeclareProperties(TPropertyList& list);

    // Owned; the setter copies the bitmap (null clears it).
    TBitmap* Glyph() const { return FGlyph.get(); }
    void SetGlyph(TBitmap* value);
    // 1..4; other values raise EInvalidOperation.
    int NumGlyphs() const { return FNumGlyphs; }
    void SetNumGlyphs(int value);
    TButtonLayout Layout() const { return FLayout; }
    void SetLayout(TButtonLayout value);
    // -1 centres (see ButtonGlyphLayout.h); other negative values raise EInvalidOperation.
    int Margin() const { return FMargin; }
    void SetMargin(int value);
    int Spacing() const { return FSpacing; }
    void SetSpacing(int value);
    TBitBtnKind Kind() const { return FKind; }
    void SetKind(TBitBtnKind value);

    // bkClose closes the parent form (without OnClick); other kinds click as a TButton does.
    void Click() override;

protected:
    DWORD ButtonStyle() const override { return BS_OWNERDRAW; }
    void Dispatch(TMessage& message) override;

private:
    void CNDrawItem(TMessage& message);
    void DoubleClickAsPress(TMessage& message);
    void DrawFace(HDC dc, const TRect& bounds, UINT itemState);

    std::unique_ptr<TBitmap> FGlyph;
    int FNumGlyphs = 1;
    TButtonLayout FLayout = blGlyphLeft;
    int FMargin = -1;
    int FSpacing = 4;
    TBitBtnKind FKind = bkCustom;
};

// One frame of a button glyph for a state, with the glyph's transparent colour set: the state's
// own frame, or for a missing disabled frame a greyed (embossed) copy of the up frame, for any
// other missing frame the up frame. Empty for an empty glyph.
void MakeButtonGlyphFrame(const TBitmap& glyph, int numGlyphs, TButtonState state, TBitmap& frame);
// The size of one frame (0 x 0 for an empty glyph).
TSize ButtonGlyphFrameSize(const TBitmap& glyph, int numGlyphs);
