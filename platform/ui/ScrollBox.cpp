/*
 * Sets up a scroll box that scrolls its child controls automatically and can parent them, and
 * shows BorderStyle bsSingle as a sunken client edge.
 */
#include "platform/ui/ScrollBox.h"

TScrollBox::TScrollBox(TComponent* owner) : TScrollingWinControl(owner) {
    FWidth = 185;
    FHeight = 41;
    FColor = clBtnFace;
    FControlStyle |= csAcceptsControls;
    SetAutoScroll(true);
}

void TScrollBox::DeclareProperties(TPropertyList& list) {
    TPublisher<TScrollBox>(list)
        .Property("BorderStyle", &TScrollBox::BorderStyle, &TScrollBox::SetBorderStyle)
        .Property("BevelEdges", &TScrollBox::BevelEdges, &TScrollBox::SetBevelEdges);
    DeclareStandardProperties(list, {"Color", "ParentColor", "Font", "ParentFont", "OnClick"});
}

void TScrollBox::SetBorderStyle(TBorderStyle value) {
    if (value == FBorderStyle) return;
    FBorderStyle = value;
    // WS_EX_CLIENTEDGE is only applied in CreateParams, so an existing window must be recreated
    // for a new border style to show.
    if (HandleAllocated()) RecreateWnd();
}

void TScrollBox::CreateParams(TCreateParams& params) {
    inherited::CreateParams(params);
    if (FBorderStyle == bsSingle) params.ExStyle |= WS_EX_CLIENTEDGE;
}
