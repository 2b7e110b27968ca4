// Pictures of a form like the host dialog, unskinned and with each sample skin, read back from
// the screen and saved into the build tree (form-unskinned.png, form-light.png, ...). The frame
// shown on the screen is checked against the skin's own pixels.
#include <gtest/gtest.h>

#include "tests/windows/FormTestSupport.h"  // first: the colour helpers precede <windows.h>

#include "platform/gfx/Png.h"
#include "platform/ui/StdCtrls.h"
#include "skinmodel/Skin2Define.h"
#include "tests/ui/support/ScreenCapture.h"
#include "tests/ui/support/UiTestSupport.h"

using namespace enginetest;
using namespace formtest;

namespace {

struct SampleCase {
    const char* Skin;
    const char* Password;
};

class FormScreenshotTest : public testing::Test {
protected:
    SkinWindowClasses Classes;
};

TEST_F(FormScreenshotTest, TheDialogWithEachSampleSkinAndWithout) {
    TOwned<TForm> form = MakeDialogForm("velskin host");
    auto* engine = New<TvelSkinEngine>(form.get());
    engine->AttachForm(form.get());
    form->Show();
    uitest::PumpMessages(200);

    auto capture = [&](const std::string& name) {
        RedrawWindow(form->Handle(), nullptr, nullptr, RDW_FRAME | RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW | RDW_ALLCHILDREN);
        uitest::PumpMessages(200);
        RECT r{};
        GetWindowRect(form->Handle(), &r);
        // A margin around the window shows the shape of the region.
        std::unique_ptr<TBitmap> picture = uitest::CaptureScreen(TRect{r.left - 8, r.top - 8, r.right + 8, r.bottom + 8});
        SaveBitmapToPng(*picture, PicturePath("form-" + name + ".png"));
        return picture;
    };

    std::unique_ptr<TBitmap> plain = capture("unskinned");
    FormState plainState = StateOf(*form);
    for (SampleCase c : {SampleCase{"light", ""}, SampleCase{"dark", ""},
                         SampleCase{"locked", VELSKIN_LOCKED_SKIN_PASSWORD}}) {
        SCOPED_TRACE(c.Skin);
        engine->SetPassword(c.Password);
        engine->SetSkinFile(SampleSkin(c.Skin));
        engine->SetActive(true);
        ASSERT_TRUE(engine->SkinningActive());
        std::unique_ptr<TBitmap> skinned = capture(c.Skin);
        // The title bar on the screen is the skin's own: the left piece, row by row, where the
        // skin leaves it opaque and no icon or caption is drawn over it.
        const TBitmap* title = engine->Reader()->GetBitmap(SKIN2_TITLEBAR1);
        ASSERT_NE(title, nullptr);
        TColor transparent = engine->TransparentColor();
        int checked = 0;
        for (int y = 0; y < title->Height(); ++y) {
            TColor expected = title->Pixel(1, y);
            if (expected == transparent) continue;
            EXPECT_EQ(skinned->Pixel(8 + 1, 8 + y), expected) << "row " << y;
            ++checked;
        }
        EXPECT_GT(checked, 0);
        // The left border too, half-way down.
        const TBitmap* left = engine->Reader()->GetBitmap(SKIN2_FORMLEFTBORDER);
        ASSERT_NE(left, nullptr);
        RECT r{};
        GetWindowRect(form->Handle(), &r);
        int middle = (r.bottom - r.top) / 2;
        for (int x = 0; x < left->Width(); ++x) {
            TColor expected = left->Pixel(x, left->Height() / 2);
            if (expected != transparent && left->Height() > 2 && left->Pixel(x, 0) == left->Pixel(x, left->Height() - 1)) {
                EXPECT_EQ(skinned->Pixel(8 + x, 8 + middle), expected) << "column " << x;
            }
        }
    }

    engine->SetActive(false);
    std::unique_ptr<TBitmap> again = capture("unskinned-again");
    EXPECT_EQ(StateOf(*form), plainState) << Describe(StateOf(*form)) << "\n" << Describe(plainState);
    // Without the skin the form looks as it did before it.
    ASSERT_EQ(again->Width(), plain->Width());
    ASSERT_EQ(again->Height(), plain->Height());
    int different = 0;
    TColor firstPlain = 0, firstAgain = 0;
    TRect box{plain->Width(), plain->Height(), 0, 0};
    for (int y = 0; y < plain->Height(); ++y)
        for (int x = 0; x < plain->Width(); ++x)
            if (plain->Pixel(x, y) != again->Pixel(x, y)) {
                if (different++ == 0) {
                    firstPlain = plain->Pixel(x, y);
                    firstAgain = again->Pixel(x, y);
                }
                box = TRect{std::min(box.Left, x), std::min(box.Top, y), std::max(box.Right, x + 1),
                            std::max(box.Bottom, y + 1)};
            }
    EXPECT_EQ(different, 0) << "within (" << box.Left << "," << box.Top << ")-(" << box.Right << "," << box.Bottom
                            << ") first " << std::hex << firstPlain << " now " << firstAgain;
    form->Hide();
}

// A skin switch on a shown form holds the form's drawing back while the frame, colour and size
// change, then lets it paint once: what the form shows by itself afterwards must be the whole new
// look, the same as a full forced repaint gives.
TEST_F(FormScreenshotTest, ASkinSwitchOnAShownFormRepaintsItWholeByItself) {
    TOwned<TForm> form = MakeForm();
    form->SetBounds(60, 60, 420, 300);
    for (int i = 0; i < 6; ++i) {
        TControl* control = i % 2 ? static_cast<TControl*>(New<TButton>(form.get())) : New<TLabel>(form.get());
        control->SetParent(form.get());
        control->SetBounds(10 + (i % 3) * 130, 20 + (i / 3) * 60, 120, 26);
        control->SetCaption("Control " + std::to_string(i));
    }
    TvelSkinEngine* engine = NewActiveEngine(*form, SampleSkin("light"));
    engine->AttachForm(form.get());
    uitest::MoveMouseTo(5, 1000);
    form->Show();
    uitest::PumpMessages(200);

    auto capture = [&] {
        RECT r{};
        GetWindowRect(form->Handle(), &r);
        return uitest::CaptureScreen(TRect{r.left, r.top, r.right, r.bottom});
    };
    for (const char* skin : {"dark", "light"}) {
        SCOPED_TRACE(skin);
        engine->SetSkinFile(SampleSkin(skin));
        ASSERT_TRUE(engine->SkinningActive());
        uitest::PumpMessages(300);
        EXPECT_TRUE(IsWindowVisible(form->Handle()));
        std::unique_ptr<TBitmap> byItself = capture();
        RedrawWindow(form->Handle(), nullptr, nullptr, RDW_FRAME | RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW | RDW_ALLCHILDREN);
        uitest::PumpMessages(300);
        std::unique_ptr<TBitmap> forced = capture();
        ASSERT_EQ(byItself->Width(), forced->Width());
        ASSERT_EQ(byItself->Height(), forced->Height());
        int different = 0;
        for (int y = 0; y < forced->Height(); ++y)
            for (int x = 0; x < forced->Width(); ++x)
                if (byItself->Pixel(x, y) != forced->Pixel(x, y)) ++different;
        EXPECT_EQ(different, 0);
    }
    form->Hide();
}

}  // namespace
