// Labels: painted by their parent in their colours, sized to their caption, reachable through their
// WindowProc, and focusing their FocusControl on Alt+accelerator.
#include <vector>

#include "platform/gfx/win32/GdiCanvas.h"
#include "platform/ui/StdCtrls.h"
#include "tests/ui/stdctrls/StdCtrlsTestSupport.h"

namespace {

using stdtest::CaptureScreen;
using stdtest::ContainsColor;
using stdtest::ProcessFor;
using stdtest::ProcessUntil;

// Labels are owned by the shared form, so its TearDown destroys them.
class LabelTest : public stdtest::ShownFormTest {
protected:
    // The font is set before the caption, so AutoSize measures the caption in it; the parent comes
    // last, when all properties are in place.
    TLabel* AddLabel(const char* caption) {
        auto* label = New<TLabel>(form());
        label->SetLeft(20);
        label->SetTop(20);
        label->Font()->SetHeight(-20);
        label->Font()->SetStyle(fsBold);
        label->SetCaption(caption);
        label->SetParent(form());
        return label;
    }
};

// Pixel (0, 0) lies outside the glyphs and shows the label's Color; the font colour appears only
// in the glyph ink.
TEST_F(LabelTest, ParentPaintsColorAndFontColor) {
    form()->SetColor(clWhite);
    TLabel* label = AddLabel("WWW");
    label->SetColor(clYellow);
    label->Font()->SetColor(clRed);
    Settle();
    auto shot = CaptureScreen(stdtest::ScreenRectOf(*label));
    EXPECT_EQ(shot->Pixel(0, 0), clYellow);
    EXPECT_TRUE(ContainsColor(*shot, clRed));

    // A new font colour alone repaints.
    label->Font()->SetColor(clBlue);
    // The capture reads the screen, so the repaint must be done first.
    Settle();
    shot = CaptureScreen(stdtest::ScreenRectOf(*label));
    EXPECT_TRUE(ContainsColor(*shot, clBlue));
    EXPECT_FALSE(ContainsColor(*shot, clRed));
}

TEST_F(LabelTest, TransparentLabelShowsItsParent) {
    form()->SetColor(clLime);
    TLabel* label = AddLabel("WWW");
    label->SetColor(clYellow);
    label->SetTransparent(true);
    Settle();
    const auto shot = CaptureScreen(stdtest::ScreenRectOf(*label));
    EXPECT_EQ(shot->Pixel(0, 0), clLime);
    EXPECT_FALSE(ContainsColor(*shot, clYellow));
}

// Color follows the form at once through ParentColor, before any painting.
TEST_F(LabelTest, ParentColorFollowsTheForm) {
    TLabel* label = AddLabel("x");
    EXPECT_TRUE(label->ParentColor());
    form()->SetColor(clAqua);
    EXPECT_EQ(label->Color(), clAqua);
    Settle();
    EXPECT_EQ(CaptureScreen(stdtest::ScreenRectOf(*label))->Pixel(0, 0), ColorToRGB(clAqua));
}

// AutoSize gives exactly the caption's extent in the label's real font.
TEST_F(LabelTest, AutoSizeFitsTheCaption) {
    TLabel* label = AddLabel("Hello");
    // The canvas sits in its own block so it is gone before ReleaseDC gives back the screen DC.
    HDC screen = ::GetDC(nullptr);
    TSize expected;
    {
        TGdiCanvas canvas(screen);
        canvas.Font().Assign(*label->Font());
        expected = canvas.TextExtent("Hello");
    }
    ::ReleaseDC(nullptr, screen);
    EXPECT_EQ(label->Width(), expected.cx);
    EXPECT_EQ(label->Height(), expected.cy);

    const int oneLine = label->Height();
    label->SetCaption("Hello, wider caption");
    EXPECT_GT(label->Width(), expected.cx);
    label->Font()->SetHeight(-30);
    EXPECT_GT(label->Height(), oneLine);

    // With AutoSize off the width stays what the long caption gave, which is still wider than
    // "Hello".
    label->SetAutoSize(false);
    label->SetCaption("x");
    EXPECT_GT(label->Width(), expected.cx);
}

// Expected ink middles for a 90-pixel label: 12 for tlTop, 45 (90 / 2) for tlCenter, 78 (90 - 12)
// for tlBottom.
struct LayoutCase {
    const char* name;
    TTextLayout layout;
    int expectedInkMiddle;  // of a 90 pixel high label, approximately
};

class LabelLayouts : public LabelTest, public testing::WithParamInterface<LayoutCase> {};

TEST_P(LabelLayouts, CaptionSitsWhereLayoutSays) {
    TLabel* label = AddLabel("WW");
    // AutoSize off keeps the 90-pixel height set next.
    label->SetAutoSize(false);
    label->SetHeight(90);
    label->SetColor(clWhite);
    label->Font()->SetColor(clRed);
    label->SetLayout(GetParam().layout);
    Settle();
    const TRect ink = stdtest::BoundsOfColor(*CaptureScreen(stdtest::ScreenRectOf(*label)), clRed);
    ASSERT_FALSE(ink.IsEmpty());
    // Bottom is exclusive: ink in rows 35 to 55 gives 35 and 56, a middle of 45, within 12 of the
    // tlCenter value.
    EXPECT_NEAR((ink.Top + ink.Bottom) / 2, GetParam().expectedInkMiddle, 12);
}

INSTANTIATE_TEST_SUITE_P(Layouts, LabelLayouts,
                         testing::Values(LayoutCase{"Top", tlTop, 12}, LayoutCase{"Center", tlCenter, 45},
                                         LayoutCase{"Bottom", tlBottom, 78}),
                         [](const testing::TestParamInfo<LayoutCase>& info) { return info.param.name; });

TEST_F(LabelTest, RightAlignedAutoSizeKeepsTheRightEdge) {
    TLabel* label = AddLabel("abc");
    label->SetAlignment(taRightJustify);
    // Left + Width is the right edge; the longer caption must grow the label leftwards so the sum
    // stays the same.
    const int right = label->Left() + label->Width();
    label->SetCaption("a much longer caption");
    EXPECT_EQ(label->Left() + label->Width(), right);
}

TEST_F(LabelTest, WordWrapKeepsWidthAndGrowsHeight) {
    TLabel* label = AddLabel("one two three four five six");
    const int oneLine = label->Height();
    // AutoSize is off while the width is set and on again after WordWrap, so wrapping sizes the
    // label within 120 pixels.
    label->SetAutoSize(false);
    label->SetWidth(120);
    label->SetWordWrap(true);
    label->SetAutoSize(true);
    EXPECT_LE(label->Width(), 120);
    EXPECT_GT(label->Height(), oneLine * 2);
}

TEST_F(LabelTest, ReplacedWindowProcSeesPaintAndMouse) {
    TLabel* label = AddLabel("WWWW");
    std::vector<TMessage> seen;
    const TWndMethod original = label->WindowProc;
    // The wrapper copies each message and passes it on, so the label still paints and handles the
    // click.
    label->WindowProc = [&](TMessage& m) {
        seen.push_back(m);
        original(m);
    };
    label->Invalidate();
    Settle();
    const TRect area = stdtest::ScreenRectOf(*label);
    // The click lands 3 and 4 pixels into the client area, the values the button-down LParam must
    // carry.
    stdtest::ClickAt(area.Left + 3, area.Top + 4);
    // First recorded message with that code, or null.
    const auto saw = [&](UINT msg) {
        for (const TMessage& m : seen)
            if (m.Msg == msg) return &m;
        return static_cast<const TMessage*>(nullptr);
    };
    ProcessUntil([&] { return saw(WM_LBUTTONUP) != nullptr; });
    // The original is put back before the captured locals go out of scope.
    label->WindowProc = original;

    EXPECT_NE(saw(WM_PAINT), nullptr);
    ASSERT_NE(saw(WM_LBUTTONDOWN), nullptr);
    // The cast to short keeps the signed client coordinate.
    EXPECT_EQ(static_cast<short>(LOWORD(saw(WM_LBUTTONDOWN)->LParam)), 3);
    EXPECT_EQ(static_cast<short>(HIWORD(saw(WM_LBUTTONDOWN)->LParam)), 4);
    EXPECT_NE(saw(WM_LBUTTONUP), nullptr);
}

TEST_F(LabelTest, AltAcceleratorFocusesFocusControl) {
    auto* edit = New<TEdit>(form());
    edit->SetBounds(20, 100, 100, 21);
    edit->SetParent(form());
    auto* other = New<TEdit>(form());
    other->SetBounds(20, 140, 100, 21);
    other->SetParent(form());
    TLabel* label = AddLabel("&Name");
    label->SetFocusControl(edit);
    // Focus starts on the other edit, so edit gaining focus can only come from Alt+N.
    other->SetFocus();
    ASSERT_TRUE(ProcessUntil([&] { return other->Focused(); }));

    stdtest::PressKey('N', true);
    EXPECT_TRUE(ProcessUntil([&] { return edit->Focused(); }));

    // The reference goes with the control.
    Free(edit);
    EXPECT_EQ(label->FocusControl(), nullptr);
}

// Perform returns 1 when the label takes the dialog character and 0 otherwise.
TEST_F(LabelTest, DialogCharMatchesOnlyTheAccelerator) {
    auto* edit = New<TEdit>(form());
    edit->SetParent(form());
    TLabel* label = AddLabel("Save && &quit");
    label->SetFocusControl(edit);
    EXPECT_EQ(label->Perform(CM_DIALOGCHAR, 'S', AltMask), 0);  // "&&" is a plain "&"
    EXPECT_EQ(label->Perform(CM_DIALOGCHAR, 'q', AltMask), 1);
    // Without ShowAccelChar the & marks nothing, so q is refused too.
    label->SetShowAccelChar(false);
    EXPECT_EQ(label->Perform(CM_DIALOGCHAR, 'q', AltMask), 0);
}

}  // namespace
