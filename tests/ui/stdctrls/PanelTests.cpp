// Panels: the plain look on the screen, the inner room for aligned children, and subclassing.
#include "platform/ui/ExtCtrls.h"
#include "tests/ui/stdctrls/StdCtrlsTestSupport.h"

namespace {

class PanelTest : public stdtest::ShownFormTest {
protected:
    // A 120 by 80 panel at (20, 20), owned by the shared form.
    TPanel* AddPanel() {
        auto* panel = New<TPanel>(form());
        panel->SetBounds(20, 20, 120, 80);
        panel->SetParent(form());
        return panel;
    }
};

// topLeft and bottomRight are the expected colours just inside the top-left and bottom-right
// bevel; for bvNone both are the face.
struct BevelCase {
    const char* name;
    TBevelCut outer;
    TColor topLeft;
    TColor bottomRight;
};

class PanelBevels : public PanelTest, public testing::WithParamInterface<BevelCase> {};

TEST_P(PanelBevels, PaintsBevelAroundColor) {
    TPanel* panel = AddPanel();
    panel->SetColor(clLime);
    panel->SetBevelOuter(GetParam().outer);
    // With a 2-pixel bevel, (1, 1) and (w - 2, h - 2) fall inside the bevel bands, while (w / 2,
    // 4) and (w / 4, h / 2) are in the lime face.
    panel->SetBevelWidth(2);
    Settle();
    const auto shot = stdtest::CaptureScreen(stdtest::ScreenRectOf(*panel));
    const int w = shot->Width(), h = shot->Height();
    // ColorToRGB turns the expected colour into the value the capture holds.
    EXPECT_EQ(shot->Pixel(1, 1), ColorToRGB(GetParam().topLeft));
    EXPECT_EQ(shot->Pixel(w - 2, h - 2), ColorToRGB(GetParam().bottomRight));
    EXPECT_EQ(shot->Pixel(w / 2, 4), clLime);
    EXPECT_EQ(shot->Pixel(w / 4, h / 2), clLime);
}

INSTANTIATE_TEST_SUITE_P(Bevels, PanelBevels,
                         testing::Values(BevelCase{"Raised", bvRaised, clBtnHighlight, clBtnShadow},
                                         BevelCase{"Lowered", bvLowered, clBtnShadow, clBtnHighlight},
                                         BevelCase{"None", bvNone, clLime, clLime}),
                         [](const testing::TestParamInfo<BevelCase>& info) { return info.param.name; });

TEST_F(PanelTest, CaptionIsCentredInTheFontColour) {
    TPanel* panel = AddPanel();
    panel->SetColor(clWhite);
    panel->Font()->SetColor(clRed);
    panel->Font()->SetHeight(-18);
    panel->SetCaption("WW");
    Settle();
    const auto shot = stdtest::CaptureScreen(stdtest::ScreenRectOf(*panel));
    const TRect ink = stdtest::BoundsOfColor(*shot, clRed);
    ASSERT_FALSE(ink.IsEmpty());
    // The ink box's middle must sit within 3 pixels of the client centre across and within 4 down.
    EXPECT_NEAR((ink.Left + ink.Right) / 2, shot->Width() / 2, 3);
    EXPECT_NEAR((ink.Top + ink.Bottom) / 2, shot->Height() / 2, 4);
}

TEST_F(PanelTest, AlignedChildrenStayInsideBorderAndBevels) {
    TPanel* panel = AddPanel();
    panel->SetBevelOuter(bvRaised);
    panel->SetBevelInner(bvLowered);
    panel->SetBevelWidth(2);
    panel->SetBorderWidth(3);
    auto* child = New<TPanel>(form());
    child->SetParent(panel);
    child->SetAlign(alClient);
    // Border 3 plus an outer and an inner bevel of 2 each leaves 7 on every side: 120 - 7 = 113
    // and 80 - 7 = 73.
    EXPECT_EQ(child->BoundsRect(), Rect(7, 7, 113, 73));
    // A zero bevel width and a negative border width are refused.
    EXPECT_THROW(panel->SetBevelWidth(0), EInvalidOperation);
    EXPECT_THROW(panel->SetBorderWidth(-1), EInvalidOperation);
}

TEST_F(PanelTest, SingleBorderIsTheClientEdge) {
    TPanel* panel = AddPanel();
    // Without a border no client edge is set; bsSingle adds it to the existing window.
    EXPECT_EQ(::GetWindowLongPtrW(panel->Handle(), GWL_EXSTYLE) & WS_EX_CLIENTEDGE, 0);
    panel->SetBorderStyle(bsSingle);
    EXPECT_NE(::GetWindowLongPtrW(panel->Handle(), GWL_EXSTYLE) & WS_EX_CLIENTEDGE, 0);
}

// A class derived from TCustomPanel gets a window class of its own name and can paint over the
// inherited look.
class TStripedPanel : public TCustomPanel {
    VEL_CLASS(TStripedPanel, TCustomPanel)
public:
    explicit TStripedPanel(TComponent* owner) : TCustomPanel(owner) {}

protected:
    void Paint() override {
        // The inherited look is painted first, then a 4-pixel fuchsia strip over its top rows.
        inherited::Paint();
        Canvas()->Brush().SetColor(clFuchsia);
        Canvas()->FillRect({0, 0, Width(), 4});
    }
};

TEST_F(PanelTest, DerivedPanelCallsTheInheritedPaint) {
    auto* panel = New<TStripedPanel>(form());
    panel->SetBounds(20, 20, 100, 60);
    panel->SetColor(clYellow);
    panel->SetParent(form());
    Settle();
    wchar_t name[32] = {};
    ::GetClassNameW(panel->Handle(), name, 32);
    EXPECT_STREQ(name, L"TStripedPanel");
    const auto shot = stdtest::CaptureScreen(stdtest::ScreenRectOf(*panel));
    // (50, 2) lies in the strip, (50, 30) in the inherited yellow face.
    EXPECT_EQ(shot->Pixel(50, 2), clFuchsia);
    EXPECT_EQ(shot->Pixel(50, 30), clYellow);
}

}  // namespace
