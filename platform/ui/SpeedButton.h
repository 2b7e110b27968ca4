// Speed buttons: windowless buttons drawn by the framework on their parent, with a glyph placed
// like a bit button's (CalcButtonGlyphLayout) and an optional caption.
//
// A press captures the mouse through the parent and shows the button pressed while the pointer
// stays over it; the click happens on the release over the button. Buttons with a GroupIndex
// stay down after a click and form a group with their siblings of the same index: one is down at
// a time, and with AllowAllUp the down one may be clicked up again.
#pragma once

#include <memory>

#include "draw/ButtonGlyphLayout.h"
#include "platform/gfx/Bitmap.h"
#include "platform/ui/Controls.h"

class TSpeedButton : public TGraphicControl {
    VEL_CLASS(TSpeedButton, TGraphicControl)
public:
    explicit TSpeedButton(TComponent* owner);
    ~TSpeedButton() override;

    static void DeclareProperties(TPropertyList& list);

    bool Down() const { return FDown; }
    // Only buttons of a group stay down; setting Down on a group member raises the others, and
    // clearing it is refused unless AllowAllUp (or another member is down).
    void SetDown(bool value);
    int GroupIndex() const { return FGroupIndex; }
    void SetGroupIndex(int value);
    // Shared by the whole group: setting it on one member sets it on all.
    bool AllowAllUp() const { return FAllowAllUp; }
    void SetAllowAllUp(bool value);
    // Flat: no frame until the mouse is over the button (or it is down).
    bool Flat() const { return FFlat; }
    void SetFlat(bool value);
    // Transparent: the parent shows through where the face is not drawn (flat buttons).
    bool Transparent() const { return FTransparent; }
    void SetTransparent(bool value);

    TBitmap* Glyph() const { return FGlyph.get(); }
    void SetGlyph(TBitmap* value);
    int NumGlyphs() const { return FNumGlyphs; }
    void SetNumGlyphs(int value);
    TButtonLayout Layout() const { return FLayout; }
    void SetLayout(TButtonLayout value);
    int Margin() const { return FMargin; }
    void SetMargin(int value);
    int Spacing() const { return FSpacing; }
    void SetSpacing(int value);

    // Whether the button shows pressed now (mouse held down over it, or Down).
    bool Pressed() const { return FPressed || FDown; }
    // Whether the mouse is over the button (for the flat look).
    bool MouseInControl() const { return FMouseInControl; }

protected:
    void Paint() override;
    void Dispatch(TMessage& message) override;
    void MouseDown(TMouseButton button, TShiftState shift, int x, int y) override;
    void MouseMove(TShiftState shift, int x, int y) override;
    void MouseUp(TMouseButton button, TShiftState shift, int x, int y) override;

private:
    bool Contains(int x, int y) const { return x >= 0 && y >= 0 && x < FWidth && y < FHeight; }
    // Tells the siblings of the group (CM_BUTTONPRESSED): a down member raises the others, and
    // AllowAllUp is passed on.
    void UpdateGroup();
    void CMButtonPressed(TMessage& message);
    void PaintFace(TCanvas& canvas, const TRect& face);
    void PaintContent(TCanvas& canvas, const TRect& face);

    bool FDown = false;
    bool FPressed = false;  // the mouse is held down over the button
    bool FTracking = false; // the mouse went down on the button and is not released yet
    bool FMouseInControl = false;
    int FGroupIndex = 0;
    bool FAllowAllUp = false;
    bool FFlat = false;
    bool FTransparent = true;
    std::unique_ptr<TBitmap> FGlyph;
    int FNumGlyphs = 1;
    TButtonLayout FLayout = blGlyphLeft;
    int FMargin = -1;
    int FSpacing = 4;
};
