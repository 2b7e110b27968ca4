/*
 * Gives a new frame a 320 by 240 size and its parent's button-face colour, and lets controls be
 * placed on it.
 */
#include "platform/ui/Frames.h"

TCustomFrame::TCustomFrame(TComponent* owner) : TScrollingWinControl(owner) {
    FWidth = 320;
    FHeight = 240;
    FColor = clBtnFace;
    FParentColor = true;
    FControlStyle |= csAcceptsControls;
}

void TFrame::DeclareProperties(TPropertyList& list) {
    DeclareStandardProperties(list, {"Color", "ParentColor", "Font", "ParentFont", "OnClick"});
}
