// Custom draw: the events fire with the buttons' states, the canvas draws on the bar, and
// DefaultDraw = false leaves the native drawing out (read back from the screen).
#include <map>

#include "tests/ui/toolbar/ToolBarTestSupport.h"
#include "tests/ui/support/UiTestSupport.h"

#include <commctrl.h>

namespace {

class ToolBarCustomDraw : public tbtest::ToolBarTest {
protected:
    void SetUp() override {
        ToolBarTest::SetUp();
        uitest::MoveMouseTo(1, 1);
        bar->SetFlat(true);
        bar->OnCustomDrawButton = [this](TToolBar* sender, TToolButton* button, TCustomDrawState state, bool&) {
            EXPECT_EQ(sender, bar);
            States[button] = state;
        };
    }
    void Repaint() {
        States.clear();
        ::RedrawWindow(bar->Handle(), nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
    }
    std::map<TToolButton*, TCustomDrawState> States;
};

TEST_F(ToolBarCustomDraw, ButtonEventsCarryTheButtonsStates) {
    TToolButton* plain = AddButton(bar, "Plain");
    TToolButton* disabled = AddButton(bar, "Disabled");
    disabled->SetEnabled(false);
    TToolButton* checked = AddButton(bar, "Checked", tbsCheck);
    checked->SetDown(true);
    Repaint();

    ASSERT_EQ(States.size(), 3u);
    EXPECT_TRUE(States[plain].Empty());
    EXPECT_TRUE(States[disabled].Contains(cdsDisabled));
    EXPECT_FALSE(States[disabled].Contains(cdsChecked));
    EXPECT_TRUE(States[checked].Contains(cdsChecked));
    EXPECT_FALSE(States[checked].Contains(cdsDisabled));

    // Hot under the real mouse (a flat bar), and no longer once the mouse has gone.
    const POINT centre = tbtest::ScreenCentre(*plain);
    uitest::MoveMouseTo(centre.x, centre.y);
    EXPECT_TRUE(tbtest::ProcessUntil([&] {
        Repaint();
        return States[plain].Contains(cdsHot);
    }));
    EXPECT_FALSE(States[checked].Contains(cdsHot));
    uitest::MoveMouseTo(1, 1);
    EXPECT_TRUE(tbtest::ProcessUntil([&] {
        Repaint();
        return !States[plain].Contains(cdsHot);
    }));
}

TEST_F(ToolBarCustomDraw, BarEventGetsTheClientRectAndABoundCanvas) {
    AddButton(bar, "Button");
    int calls = 0;
    bar->OnCustomDraw = [&](TToolBar* sender, const TRect& rect, bool& defaultDraw) {
        ++calls;
        EXPECT_EQ(rect, sender->ClientRect());
        EXPECT_TRUE(defaultDraw);
        const HDC dc = static_cast<TControlCanvas*>(sender->Canvas())->Handle();
        EXPECT_EQ(::GetObjectType(dc), static_cast<DWORD>(OBJ_DC));
    };
    Repaint();
    EXPECT_GE(calls, 1);
}

// What the events do, and whether the button's own drawing must show.
struct DrawCase {
    const char* Name;
    bool BarDefault;       // DefaultDraw left by OnCustomDraw
    bool ButtonDefault;    // DefaultDraw left by OnCustomDrawButton
    bool ButtonPaintsBlue; // OnCustomDrawButton fills the button blue through Canvas
};

class ToolBarDefaultDraw : public ToolBarCustomDraw, public testing::WithParamInterface<DrawCase> {};

TEST_P(ToolBarDefaultDraw, DefaultDrawDecidesWhatShows) {
    const DrawCase& c = GetParam();
    bar->SetColor(clRed);
    TToolButton* button = AddButton(bar, "WWWW");
    bar->OnCustomDraw = [&](TToolBar*, const TRect&, bool& defaultDraw) { defaultDraw = c.BarDefault; };
    bar->OnCustomDrawButton = [&](TToolBar* sender, TToolButton* b, TCustomDrawState, bool& defaultDraw) {
        if (c.ButtonPaintsBlue) {
            sender->Canvas()->Brush().SetColor(clBlue);
            sender->Canvas()->FillRect(b->BoundsRect());
        }
        defaultDraw = c.ButtonDefault;
    };
    Settle();

    const TRect r = button->BoundsRect();
    const TPoint topLeft = bar->ClientToScreen(TPoint{r.Left, r.Top});
    const RECT screen{topLeft.X, topLeft.Y, topLeft.X + r.Width(), topLeft.Y + r.Height()};
    const bool buttonDrawn = c.BarDefault && c.ButtonDefault;
    const bool blue = c.BarDefault && c.ButtonPaintsBlue;
    if (blue && !c.ButtonDefault)
        EXPECT_EQ(tbtest::PixelsDifferentFrom(screen, RGB(0, 0, 255)), 0) << c.Name;
    else if (buttonDrawn)
        EXPECT_GT(tbtest::PixelsDifferentFrom(screen, RGB(255, 0, 0)), 0) << c.Name;
    else
        EXPECT_EQ(tbtest::PixelsDifferentFrom(screen, RGB(255, 0, 0)), 0) << c.Name;
}

INSTANTIATE_TEST_SUITE_P(Cases, ToolBarDefaultDraw,
                         testing::Values(DrawCase{"Default", true, true, false},
                                         DrawCase{"ButtonSkipped", true, false, false},
                                         DrawCase{"BarSkipped", false, true, false},
                                         DrawCase{"BarSkippedButtonWouldPaint", false, false, true},
                                         DrawCase{"ButtonPaintedInstead", true, false, true}),
                         [](const testing::TestParamInfo<DrawCase>& info) { return std::string(info.param.Name); });

TEST_F(ToolBarCustomDraw, ImagesShowWithTheirMasks) {
    // One 16 x 16 image: green, with a magenta square in its top-left quarter that is masked out.
    TBitmap strip;
    strip.SetSize(16, 16);
    strip.Canvas().Brush().SetColor(clLime);
    strip.Canvas().FillRect(TRect{0, 0, 16, 16});
    strip.Canvas().Brush().SetColor(clFuchsia);
    strip.Canvas().FillRect(TRect{0, 0, 8, 8});
    TImageList images(16, 16);
    images.AddMasked(strip, clFuchsia);

    bar->SetColor(clRed);
    bar->SetShowCaptions(false);
    bar->SetImages(&images);
    TToolButton* button = AddButton(bar, "");
    button->SetImageIndex(0);
    bar->OnCustomDrawButton = nullptr;
    Settle();

    // Find the image on the screen: its green part, then the masked corner left and above it.
    const TRect r = button->BoundsRect();
    const TPoint origin = bar->ClientToScreen(TPoint{r.Left, r.Top});
    int greenX = -1, greenY = -1;
    for (int y = 0; y < r.Height() && greenX < 0; ++y)
        for (int x = 0; x < r.Width() && greenX < 0; ++x)
            if (uitest::ScreenPixel(origin.X + x, origin.Y + y) == RGB(0, 255, 0)) {
                greenX = x;
                greenY = y;
            }
    ASSERT_GE(greenX, 0) << "the image is drawn";
    // The first green pixel in reading order is the image's top row, right of the masked square.
    EXPECT_EQ(uitest::ScreenPixel(origin.X + greenX - 8 + 2, origin.Y + greenY + 2), RGB(255, 0, 0));
    EXPECT_EQ(uitest::ScreenPixel(origin.X + greenX + 2, origin.Y + greenY + 10), RGB(0, 255, 0));
    EXPECT_EQ(uitest::ScreenPixel(origin.X + greenX - 8 + 2, origin.Y + greenY + 10), RGB(0, 255, 0));

    // A list that grows is copied again before the next paint.
    HIMAGELIST native = reinterpret_cast<HIMAGELIST>(::SendMessageW(bar->Handle(), TB_GETIMAGELIST, 0, 0));
    EXPECT_EQ(ImageList_GetImageCount(native), 1);
    images.AddMasked(strip, clFuchsia);
    Settle();
    native = reinterpret_cast<HIMAGELIST>(::SendMessageW(bar->Handle(), TB_GETIMAGELIST, 0, 0));
    EXPECT_EQ(ImageList_GetImageCount(native), 2);
    bar->SetImages(nullptr);
    EXPECT_EQ(::SendMessageW(bar->Handle(), TB_GETIMAGELIST, 0, 0), 0);
}

}  // namespace
