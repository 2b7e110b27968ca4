// Scroll boxes: a bordered container that scrolls its children with its own window scroll bars
// (AutoScroll on: the bars follow the children).
#pragma once

#include "platform/ui/ScrollingWinControl.h"

class TScrollBox : public TScrollingWinControl {
    VEL_CLASS(TScrollBox, TScrollingWinControl)
public:
    explicit TScrollBox(TComponent* owner);

    static void DeclareProperties(TPropertyList& list);

    // bsSingle (the default): a sunken client edge (WS_EX_CLIENTEDGE).
    TBorderStyle BorderStyle() const { return FBorderStyle; }
    void SetBorderStyle(TBorderStyle value);
    TBevelEdges BevelEdges() const { return FBevelEdges; }
    void SetBevelEdges(TBevelEdges value) { FBevelEdges = value; }

protected:
    void CreateParams(TCreateParams& params) override;

private:
    TBorderStyle FBorderStyle = bsSingle;
    TBevelEdges FBevelEdges{beLeft, beTop, beRight, beBottom};
};
