// Bit buttons: where the glyph shows for each layout and margin, the caption's spacing, the
// disabled glyph, the host's bold maroon caption and the standard kinds.
#include "platform/ui/Buttons.h"
#include "tests/ui/stdctrls/StdCtrlsTestSupport.h"

namespace {

using stdtest::BoundsOfColor;
using stdtest::CaptureScreen;
using stdtest::ContainsColor;

// A 16 x 16 glyph of frames filled with the given colours; its bottom-left pixel is white, the
// transparent colour.
std::unique_ptr<TBitmap> MakeGlyph(std::initializer_list<TColor> frameColors) {
    // Frames sit side by side, 16 pixels each. For example, {clRed, clLime} gives a 32 x 16 bitmap
    // with red at x 0..15 and lime at x 16..31. Only the first frame gets the white pixel at (0,
    // 15).
    auto glyph = std::make_unique<TBitmap>();
    glyph->SetSize(16 * static_cast<int>(frameColors.size()), 16);
    int frame = 0;
    for (TColor color : frameColors) {
        for (int y = 0; y < 16; ++y)
            for (int x = 0; x < 16; ++x) glyph->SetPixel(frame * 16 + x, y, color);
        ++frame;
    }
    glyph->SetPixel(0, 15, clWhite);
    return glyph;
}

class BitBtnTest : public stdtest::ShownFormTest {
protected:
    // NumGlyphs follows the number of frames, and the parent is set last. The default single red
    // frame is what the placement tests look for.
    TBitBtn* AddButton(int width, int height, std::initializer_list<TColor> frames = {clRed}) {
        auto* button = New<TBitBtn>(form());
        button->SetBounds(10, 10, width, height);
        button->SetGlyph(MakeGlyph(frames).get());
        button->SetNumGlyphs(static_cast<int>(frames.size()));
        button->SetParent(form());
        return button;
    }
    // Settles first so the button is painted, then captures only the button's screen rectangle, so
    // pixel coordinates are relative to the button's top-left corner.
    std::unique_ptr<TBitmap> Shot(TBitBtn* button) {
        Settle();
        return CaptureScreen(stdtest::ScreenRectOf(*button));
    }
};

struct PlacementCase {
    const char* name;
    TButtonLayout layout;
    int margin;
    const char* caption;
    int width, height;
    // Margins are counted from inside the 2-pixel edge.
    TPoint glyphTopLeft;  // in the button; the face's edge takes 2 pixels
};

class BitBtnGlyphPlacement : public BitBtnTest, public testing::WithParamInterface<PlacementCase> {};

TEST_P(BitBtnGlyphPlacement, GlyphShowsWhereTheLayoutPutsIt) {
    const PlacementCase& c = GetParam();
    TBitBtn* button = AddButton(c.width, c.height);
    button->SetLayout(c.layout);
    button->SetMargin(c.margin);
    button->SetCaption(c.caption);
    // The red bounding box stays 16 x 16 even though (0, 15) is white, because the rest of column
    // 0 and row 15 is red.
    const TRect glyph = BoundsOfColor(*Shot(button), clRed);
    EXPECT_EQ(glyph.Left, c.glyphTopLeft.X);
    EXPECT_EQ(glyph.Top, c.glyphTopLeft.Y);
    EXPECT_EQ(glyph.Width(), 16);
    EXPECT_EQ(glyph.Height(), 16);
}

// Worked values for the axis each margin sets: Left 2 + 5 = 7; Right 75 - 2 - 5 - 16 = 52; Top 2 +
// 3 = 5; Bottom 60 - 2 - 3 - 16 = 39. Margin -1 with an empty caption gives x 29. The lambda names
// each case by its name field.
INSTANTIATE_TEST_SUITE_P(
    Layouts, BitBtnGlyphPlacement,
    testing::Values(PlacementCase{"LeftMargin5", blGlyphLeft, 5, "Go", 75, 27, {7, 6}},
                    PlacementCase{"RightMargin5", blGlyphRight, 5, "Go", 75, 27, {52, 6}},
                    PlacementCase{"TopMargin3", blGlyphTop, 3, "Go", 75, 60, {30, 5}},
                    PlacementCase{"BottomMargin3", blGlyphBottom, 3, "Go", 75, 60, {30, 39}},
                    PlacementCase{"CentredWithoutCaption", blGlyphLeft, -1, "", 75, 27, {29, 6}}),
    [](const testing::TestParamInfo<PlacementCase>& info) { return info.param.name; });

// The caption starts Spacing pixels after the glyph (glyph at 7..23 with Margin 5).
TEST_F(BitBtnTest, SpacingSeparatesCaptionFromGlyph) {
    // The glyph ends at x 23 (7 + 16). The blue ink must start between 23 + spacing and 3 pixels
    // later, so spacing 12 allows 35..38. Each button is freed before the next one is made at the
    // same bounds.
    for (int spacing : {2, 12}) {
        TBitBtn* button = AddButton(120, 27);
        button->SetMargin(5);
        button->SetSpacing(spacing);
        button->Font()->SetColor(clBlue);
        button->Font()->SetStyle(fsBold);
        button->Font()->SetHeight(-14);
        button->SetCaption("WWW");
        const TRect ink = BoundsOfColor(*Shot(button), clBlue);
        // A fatal assert leaves the whole test, so later spacings are not checked once one caption
        // shows no ink.
        ASSERT_FALSE(ink.IsEmpty()) << spacing;
        EXPECT_GE(ink.Left, 23 + spacing);
        EXPECT_LE(ink.Left, 23 + spacing + 3);
        Free(button);
    }
}

TEST_F(BitBtnTest, DisabledButtonGreysASingleGlyph) {
    TBitBtn* button = AddButton(75, 27);
    button->SetCaption("Off");
    button->SetEnabled(false);
    const auto shot = Shot(button);
    // With one frame there is no disabled frame to show. No red may remain, and some pixel in the
    // button-shadow colour must appear.
    EXPECT_FALSE(ContainsColor(*shot, clRed));
    const TRect grey = BoundsOfColor(*shot, ColorToRGB(clBtnShadow));
    EXPECT_FALSE(grey.IsEmpty());
}

TEST_F(BitBtnTest, DisabledButtonShowsItsDisabledFrame) {
    TBitBtn* button = AddButton(75, 27, {clRed, clLime});
    EXPECT_TRUE(ContainsColor(*Shot(button), clRed));
    button->SetEnabled(false);
    const auto shot = Shot(button);
    EXPECT_FALSE(ContainsColor(*shot, clRed));
    // With two frames, the disabled button shows the second, lime frame; a width of 16 means
    // exactly one frame's worth of lime.
    EXPECT_EQ(BoundsOfColor(*shot, clLime).Width(), 16);
}

TEST_F(BitBtnTest, TransparentGlyphPixelsShowTheFace) {
    TBitBtn* button = AddButton(75, 27);
    button->SetCaption("");
    const auto shot = Shot(button);
    // The glyph sits at (29, 6); its bottom-left pixel is the transparent one.
    EXPECT_EQ(shot->Pixel(29, 6 + 15), ColorToRGB(clBtnFace));
    EXPECT_EQ(shot->Pixel(30, 6 + 15), clRed);
}

// The host's buttons: 75 x 27, bold maroon captions.
TEST_F(BitBtnTest, BoldMaroonCaptionShows) {
    auto* button = New<TBitBtn>(form());
    button->SetBounds(10, 10, 75, 27);
    button->Font()->SetStyle(fsBold);
    button->Font()->SetColor(clMaroon);
    button->SetCaption("WWW");
    // Font and caption are set before the parent, so the button is first shown already bold and
    // maroon.
    button->SetParent(form());
    const TRect ink = BoundsOfColor(*Shot(button), clMaroon);
    ASSERT_FALSE(ink.IsEmpty());
    // The centre of the ink must lie within 3 pixels of 37, which is half of the 75-pixel width
    // rounded down.
    EXPECT_NEAR((ink.Left + ink.Right) / 2, 37, 3);
}

struct KindCase {
    TBitBtnKind kind;
    const char* caption;
    TModalResult result;
    bool isDefault;
    bool isCancel;
};

class BitBtnKinds : public BitBtnTest, public testing::WithParamInterface<KindCase> {};

TEST_P(BitBtnKinds, KindSetsCaptionResultAndRole) {
    auto* button = New<TBitBtn>(form());
    // The kind is applied to a button without a parent; Caption, ModalResult, Default and Cancel
    // come from the kind alone.
    button->SetKind(GetParam().kind);
    EXPECT_EQ(button->Caption(), GetParam().caption);
    EXPECT_EQ(button->ModalResult(), GetParam().result);
    EXPECT_EQ(button->Default(), GetParam().isDefault);
    EXPECT_EQ(button->Cancel(), GetParam().isCancel);
}

// bkNo acts as Cancel and bkYes as Default. bkClose has no modal result; closing the form is
// checked by the next test.
INSTANTIATE_TEST_SUITE_P(Kinds, BitBtnKinds,
                         testing::Values(KindCase{bkOK, "OK", mrOk, true, false},
                                         KindCase{bkCancel, "Cancel", mrCancel, false, true},
                                         KindCase{bkYes, "&Yes", mrYes, true, false},
                                         KindCase{bkNo, "&No", mrNo, false, true},
                                         KindCase{bkAbort, "Abort", mrAbort, false, false},
                                         KindCase{bkAll, "&All", mrAll, false, false},
                                         KindCase{bkClose, "&Close", mrNone, false, false}));

TEST_F(BitBtnTest, CloseKindClosesTheForm) {
    auto* button = New<TBitBtn>(form());
    button->SetKind(bkClose);
    button->SetParent(form());
    ASSERT_TRUE(form()->Visible());
    ::SendMessageW(button->Handle(), BM_CLICK, 0, 0);
    EXPECT_TRUE(stdtest::ProcessUntil([&] { return !form()->Visible(); }));
}

TEST_F(BitBtnTest, BadGlyphSettingsAreRefused) {
    auto* button = New<TBitBtn>(form());
    // The accepted range is checked at both ends with 0 and 5. Margin -2 is refused, although the
    // placement cases use -1. None of the refused calls changes NumGlyphs from 1.
    EXPECT_THROW(button->SetNumGlyphs(0), EInvalidOperation);
    EXPECT_THROW(button->SetNumGlyphs(5), EInvalidOperation);
    EXPECT_THROW(button->SetMargin(-2), EInvalidOperation);
    EXPECT_THROW(button->SetSpacing(-5), EInvalidOperation);
    EXPECT_EQ(button->NumGlyphs(), 1);
}

}  // namespace
