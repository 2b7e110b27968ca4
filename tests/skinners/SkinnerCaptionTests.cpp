// The paint-over helpers on a real window: DrawCaption, DrawCaptionW and DrawBitmapAt put the
// bitmap and the caption where a plain DrawText of the same text puts them, and give back every
// GDI object they take.
#include <string>

#include "platform/gfx/win32/GdiCanvas.h"
#include "platform/rtl/Utf8.h"
#include "tests/skinners/SkinnerTestSupport.h"
#include "tests/support/GdiObjectCount.h"

namespace skintest {
namespace {

// Any pixel that is not Background counts as ink, and Grey is the colour the disabled test expects
// its text in. Width and Height size both the button and every bitmap, so a client capture and an
// expected rendering line up pixel for pixel.
constexpr TColor Background = 0x00E0C0A0;
constexpr TColor TextColour = 0x000000C0;
constexpr TColor Grey = 0x00808080;
constexpr int Width = 160;
constexpr int Height = 48;

// The pixels that are not the background, as a set of points.
std::vector<std::pair<int, int>> Ink(const TBitmap& bitmap) {
    // Points are collected row by row, y outer and x inner. Two lists are therefore equal only
    // when exactly the same pixels differ from Background; the colours of those pixels are not
    // compared.
    std::vector<std::pair<int, int>> ink;
    for (int y = 0; y < bitmap.Height(); ++y)
        for (int x = 0; x < bitmap.Width(); ++x)
            if (bitmap.Pixel(x, y) != Background) ink.emplace_back(x, y);
    return ink;
}

// Counts exact matches only. It tells TextColour text apart from Grey text, and a count of Width *
// Height shows that a whole solid bitmap was copied.
int CountColour(const TBitmap& bitmap, TColor colour) {
    int n = 0;
    for (int y = 0; y < bitmap.Height(); ++y)
        for (int x = 0; x < bitmap.Width(); ++x) n += bitmap.Pixel(x, y) == colour;
    return n;
}

class CaptionTest : public SkinnerTest {
protected:
    void SetUp() override {
        SkinnerTest::SetUp();
        // The button has the bitmaps' size, so CaptureClient of its handle yields a Width x Height
        // image comparable with Expected.
        button = AddButton(20, 20, Width, Height);
        skinner = TvelSkinControlVCL::Create<RecordingSkinner>(button, &owner());
        font.SetName("Tahoma");
        font.SetHeight(-13);
        font.SetColor(TextColour);
        bitmap = SolidBitmap(Width, Height, Background);
        ProcessFor(30);
    }
    void TearDown() override {
        // The skinner is restored before it is deleted, so the button's message path no longer
        // runs through it once it is freed.
        skinner->RestoreWindowProc();
        delete skinner;
        SkinnerTest::TearDown();
    }
    // The test's own rendering: the background and the text drawn by plain DrawText on one line,
    // centred across rect and put (height - text height) div 2 below its top.
    std::unique_ptr<TBitmap> Expected(const std::wstring& text, TRect rect, TColor colour) {
        auto expected = SolidBitmap(Width, Height, Background);
        TCanvas& canvas = expected->Canvas();
        canvas.Font().Assign(font);
        canvas.Font().SetColor(colour);
        canvas.Brush().SetStyle(TBrushStyle::bsClear);
        TRect extent = rect;
        // DT_CALCRECT only measures, leaving extent one line of text high. For example, with a
        // 48-pixel rect and a 16-pixel line, top = rect.Top + (48 - 16) / 2 = rect.Top + 16.
        canvas.DrawTextW(text, extent, DT_CALCRECT | DT_SINGLELINE);
        const int top = rect.Top + (rect.Height() - extent.Height()) / 2;
        TRect line = Rect(rect.Left, top, rect.Right, top + extent.Height());
        // The line rect is exactly one text height tall, so DT_TOP puts the text at the computed
        // top while DT_CENTER centres it across rect's width.
        canvas.DrawTextW(text, line, DT_CENTER | DT_TOP | DT_SINGLELINE);
        return expected;
    }

    TestButton* button = nullptr;
    RecordingSkinner* skinner = nullptr;
    TFont font;
    std::unique_ptr<TBitmap> bitmap;
};

// dx and dy are how far the caption sits from the plain centred rendering for each combination of
// word wrap and pressed. The combined case (3, 1) is the sum of the separate offsets (2, 0) and
// (1, 1).
struct PlacementCase {
    const char* what;
    bool wordWrap;
    bool pressed;
    int dx, dy;
};
const PlacementCase Placements[] = {
    {"centred", false, false, 0, 0},
    {"word wrap: 2 pixels right of the centre", true, false, 2, 0},
    {"pressed: one pixel right and down", false, true, 1, 1},
    {"word wrap and pressed", true, true, 3, 1},
};

TEST_F(CaptionTest, DrawCaptionShowsTheBitmapAndPlacesTheCaption) {
    const std::string caption = "Skinned caption";
    // Besides the whole client area, an inset rect is used, so the caption must follow textRect
    // rather than the window's bounds.
    for (const TRect textRect : {Rect(0, 0, Width, Height), Rect(9, 4, 131, 37)}) {
        for (const PlacementCase& c : Placements) {
            SCOPED_TRACE(c.what);
            // State is set before each call because the pressed offset is taken from it; 0 means
            // not pressed.
            skinner->State = c.pressed ? scsPressed : 0;
            skinner->DrawCaption(*bitmap, caption, &font, textRect, c.wordWrap);
            auto shown = CaptureClient(button->Handle());
            // The corners are never reached by the text, so they must keep the solid bitmap's
            // colour.
            EXPECT_EQ(shown->Pixel(0, 0), Background);
            EXPECT_EQ(shown->Pixel(Width - 1, Height - 1), Background);
            // For example, the inset rect with word wrap and pressed, offset (3, 1), becomes
            // Rect(12, 5, 134, 38).
            const TRect moved = Rect(textRect.Left + c.dx, textRect.Top + c.dy, textRect.Right + c.dx,
                                     textRect.Bottom + c.dy);
            auto expected = Expected(Utf8Decode(caption), moved, TextColour);
            const auto ink = Ink(*shown);
            EXPECT_FALSE(ink.empty());
            EXPECT_EQ(ink, Ink(*expected));
            EXPECT_GT(CountColour(*shown, TextColour), 0);
        }
    }
}

TEST_F(CaptionTest, DrawCaptionWDrawsTheWindowsOwnText) {
    // The caption holds a two-byte UTF-8 sequence, so it must come through as wide text. Expected
    // receives it through Utf8Decode for the same reason.
    const std::string caption = "Wide \xCE\xA9 caption";
    button->SetCaption(caption);
    for (const PlacementCase& c : Placements) {
        SCOPED_TRACE(c.what);
        skinner->State = c.pressed ? scsPressed : 0;
        // No text is passed here: DrawCaptionW draws the caption set on the button above.
        skinner->DrawCaptionW(*bitmap, &font, Rect(0, 0, Width, Height), c.wordWrap);
        auto shown = CaptureClient(button->Handle());
        auto expected = Expected(Utf8Decode(caption), Rect(c.dx, c.dy, Width + c.dx, Height + c.dy), TextColour);
        EXPECT_FALSE(Ink(*shown).empty());
        EXPECT_EQ(Ink(*shown), Ink(*expected));
    }
}

TEST_F(CaptionTest, DisabledCaptionIsGrey) {
    // A disabled button's caption must be drawn only in Grey, never in TextColour, and exactly
    // where a Grey plain rendering puts it.
    button->SetEnabled(false);
    skinner->DrawCaption(*bitmap, "Disabled", &font, Rect(0, 0, Width, Height), false);
    auto shown = CaptureClient(button->Handle());
    EXPECT_GT(CountColour(*shown, Grey), 0);
    EXPECT_EQ(CountColour(*shown, TextColour), 0);
    EXPECT_EQ(Ink(*shown), Ink(*Expected(L"Disabled", Rect(0, 0, Width, Height), Grey)));

    // The wide variant is checked for colour only, not for placement.
    button->SetCaption("Disabled wide");
    skinner->DrawCaptionW(*bitmap, &font, Rect(0, 0, Width, Height), false);
    shown = CaptureClient(button->Handle());
    EXPECT_GT(CountColour(*shown, Grey), 0);
    EXPECT_EQ(CountColour(*shown, TextColour), 0);
}

TEST_F(CaptionTest, WithoutCaptionOnlyTheBitmapIsCopied) {
    // With an empty caption only the solid Background bitmap is copied, so no ink may appear.
    skinner->DrawCaption(*bitmap, "", &font, Rect(0, 0, Width, Height), true);
    EXPECT_TRUE(Ink(*CaptureClient(button->Handle())).empty());
    button->SetCaption("");
    // A bitmap of another colour shows that DrawCaptionW copied the whole new bitmap, every pixel,
    // when the window has no caption.
    auto other = SolidBitmap(Width, Height, 0x00336699);
    skinner->DrawCaptionW(*other, &font, Rect(0, 0, Width, Height), false);
    auto shown = CaptureClient(button->Handle());
    EXPECT_EQ(CountColour(*shown, 0x00336699), Width * Height);
}

TEST_F(CaptionTest, WithoutAFontTheCanvasFontIsUsed) {
    // With a null font, some ink must still appear. Its placement is not compared because the font
    // used is not the test's.
    skinner->DrawCaption(*bitmap, "Default font", nullptr, Rect(0, 0, Width, Height), false);
    auto shown = CaptureClient(button->Handle());
    EXPECT_FALSE(Ink(*shown).empty());
    EXPECT_EQ(shown->Pixel(0, 0), Background);
}

TEST_F(CaptionTest, DrawBitmapAtDrawsWithTransparency) {
    // A 20 x 10 picture in which only (0, 0) has the transparent colour.
    auto picture = SolidBitmap(20, 10, 0x0000A000);
    picture->SetPixel(0, 0, 0x00FF00FF);
    picture->SetTransparentColor(0x00FF00FF);
    picture->SetTransparent(true);
    auto plain = SolidBitmap(Width, Height, Background);
    // The background is painted first, so pixels the picture leaves out show Background.
    skinner->DrawCaption(*plain, "", nullptr, Rect(0, 0, Width, Height), false);
    // Drawn at (30, 8), the picture covers x 30 to 49 and y 8 to 17. Hence (31, 9) and (49, 17)
    // are inside, (30, 8) is the transparent pixel, and (50, 18) and (29, 7) lie just outside.
    skinner->DrawBitmapAt(*picture, {30, 8});
    auto shown = CaptureClient(button->Handle());
    EXPECT_EQ(shown->Pixel(31, 9), 0x0000A000);
    EXPECT_EQ(shown->Pixel(49, 17), 0x0000A000);
    EXPECT_EQ(shown->Pixel(30, 8), Background);  // the transparent pixel is left out
    EXPECT_EQ(shown->Pixel(50, 18), Background);
    EXPECT_EQ(shown->Pixel(29, 7), Background);
}

TEST_F(CaptionTest, AWindowlessControlHasNoDeviceContextAndNothingIsDrawn) {
    // A label has no window of its own, so its skinner's GetHandle gives nullptr.
    auto* label = New<TLabel>(form());
    label->SetBounds(20, 100, 120, 30);
    label->SetParent(form());
    auto* labelSkinner = TvelSkinControlVCL::Create<RecordingSkinner>(label, &owner());
    EXPECT_EQ(labelSkinner->GetHandle(), nullptr);
    ProcessFor(30);
    // A large red bitmap would raise the red pixel count of the form, or of the screen's top-left
    // corner, if any helper drew it anywhere.
    auto red = SolidBitmap(400, 400, 0x000000FF);
    auto formBefore = CaptureClient(form()->Handle());
    auto screenBefore = std::make_unique<TBitmap>();
    auto screenShot = [](TBitmap& into) {
        into.SetSize(64, 64);
        // GetDC(nullptr) is the screen's device context, so drawing that strays there would show
        // in these 64 x 64 pixels.
        HDC screen = ::GetDC(nullptr);
        ::BitBlt(CanvasHandle(into.Canvas()), 0, 0, 64, 64, screen, 0, 0, SRCCOPY);
        ::ReleaseDC(nullptr, screen);
    };
    screenShot(*screenBefore);
    labelSkinner->DrawCaption(*red, "label", &font, Rect(0, 0, 120, 30), false);
    labelSkinner->DrawCaptionW(*red, &font, Rect(0, 0, 120, 30), false);
    labelSkinner->DrawBitmapAt(*red, {0, 0});
    auto formAfter = CaptureClient(form()->Handle());
    TBitmap screenAfter;
    screenShot(screenAfter);
    EXPECT_EQ(Ink(*formBefore), Ink(*formAfter));
    EXPECT_EQ(CountColour(*formAfter, 0x000000FF), CountColour(*formBefore, 0x000000FF));
    EXPECT_EQ(CountColour(screenAfter, 0x000000FF), CountColour(*screenBefore, 0x000000FF));
    labelSkinner->RestoreWindowProc();
    delete labelSkinner;
}

TEST_F(CaptionTest, AControlTakenOffItsParentHasNoWindowAndNothingIsDrawn) {
    // The button is created without SetParent, so it has no window.
    auto* loose = New<TestButton>(form());
    loose->SetBounds(20, 100, 80, 25);
    auto* looseSkinner = TvelSkinControlVCL::Create<RecordingSkinner>(loose, &owner());
    EXPECT_EQ(looseSkinner->GetHandle(), nullptr);
    EXPECT_NO_THROW(looseSkinner->DrawCaption(*bitmap, "loose", &font, Rect(0, 0, 80, 25), false));
    EXPECT_NO_THROW(looseSkinner->DrawCaptionW(*bitmap, &font, Rect(0, 0, 80, 25), false));
    EXPECT_NO_THROW(looseSkinner->DrawBitmapAt(*bitmap, {0, 0}));
    // The draw calls must not have created a window for the control.
    EXPECT_FALSE(loose->HandleAllocated());
    looseSkinner->RestoreWindowProc();
    delete looseSkinner;
}

TEST_F(CaptionTest, EveryGdiObjectComesBack) {
    button->SetCaption("Counted");
    auto picture = SolidBitmap(20, 10, 0x0000A000);
    picture->SetTransparentColor(0x00FF00FF);
    picture->SetTransparent(true);
    // Each helper runs with and without a font, in both states and with and without word wrap.
    auto drawAll = [&] {
        skinner->State = 0;
        skinner->DrawCaption(*bitmap, "Counted caption", &font, Rect(0, 0, Width, Height), false);
        skinner->State = scsPressed;
        skinner->DrawCaption(*bitmap, "Counted caption", nullptr, Rect(0, 0, Width, Height), true);
        skinner->DrawCaptionW(*bitmap, &font, Rect(0, 0, Width, Height), true);
        skinner->DrawBitmapAt(*picture, {5, 5});
    };
    // One round runs before the count, so objects created on first use are not counted. The 200
    // rounds after it must leave the count unchanged.
    drawAll();
    const long before = testsupport::GdiObjectCount();
    for (int i = 0; i < 200; ++i) drawAll();
    EXPECT_EQ(testsupport::GdiObjectCount(), before);
}

}  // namespace
}  // namespace skintest
