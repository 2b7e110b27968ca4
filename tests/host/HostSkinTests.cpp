// The host dialog under the sample skins, as the screen shows it: the skinned frame is the skin's
// own pixels, the client area keeps its size, and taking the skin away gives the standard frame
// back pixel for pixel. Pictures of each state are saved into the build tree (host-*.png).
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/SkinMessages.h"
#include "host/HostDialog.h"
#include "platform/gfx/Png.h"
#include "skinmodel/Skin2Define.h"
#include "tests/host/HostTestSupport.h"
#include "tests/support/TestSupport.h"
#include "tests/ui/support/ScreenCapture.h"

namespace {

using namespace hosttest;

// The margin around the window in the pictures shows the shape of the window region.
constexpr int Margin = 8;

struct HostPicture {
    std::unique_ptr<TBitmap> Pixels;
    RECT Window{};
};

HostPicture Capture(THostDialog& dialog, const std::string& name) {
    ::RedrawWindow(dialog.Handle(), nullptr, nullptr,
                   RDW_FRAME | RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW | RDW_ALLCHILDREN);
    ProcessFor(200);
    HostPicture picture;
    ::GetWindowRect(dialog.Handle(), &picture.Window);
    const RECT& r = picture.Window;
    picture.Pixels = uitest::CaptureScreen(TRect{r.left - Margin, r.top - Margin, r.right + Margin, r.bottom + Margin});
    SaveBitmapToPng(*picture.Pixels, testsupport::NativePath(std::string(VELSKIN_HOST_PICTURES_DIR) + "/host-" + name + ".png"));
    return picture;
}

SIZE ClientSize(HWND window) {
    RECT c{};
    ::GetClientRect(window, &c);
    return {c.right, c.bottom};
}

// Left frame of the window: client origin against the window's left edge.
int LeftFrame(HWND window) {
    POINT origin{0, 0};
    ::ClientToScreen(window, &origin);
    RECT w{};
    ::GetWindowRect(window, &w);
    return origin.x - w.left;
}

TEST(HostDialogSkin, ShowsEachSampleSkinAndGivesTheStandardLookBack) {
    TOwned<THostDialog> dialog = MakeOwned<THostDialog>();
    dialog->Show();
    ASSERT_TRUE(ProcessUntil([&] { return ::IsWindowVisible(dialog->Handle()) != 0; }));
    const HostPicture plain = Capture(*dialog, "unskinned");
    const SIZE plainClient = ClientSize(dialog->Handle());
    EXPECT_EQ(plainClient.cx, 472);
    EXPECT_EQ(plainClient.cy, 316);
    const int plainLeftFrame = LeftFrame(dialog->Handle());
    TvelSkinEngine* engine = dialog->SkinEngine();

    const struct {
        const char* Skin;
        std::string Password;
    } samples[] = {{"light", ""}, {"dark", ""}, {"locked", LockedPassword}};
    for (const auto& sample : samples) {
        SCOPED_TRACE(sample.Skin);
        ASSERT_EQ(dialog->LoadSkin(SampleSkin(sample.Skin), sample.Password), "");
        ASSERT_TRUE(engine->SkinningActive());
        EXPECT_EQ(::SendMessageW(dialog->Handle(), SKM_QUERYSKINNED, 0, 0), 1);
        const HostPicture skinned = Capture(*dialog, sample.Skin);

        // The client area keeps its width under the skinned frame (a frame wider than 4 pixels
        // gives the difference to the client, so the window keeps its outer width).
        EXPECT_EQ(ClientSize(dialog->Handle()).cx, plainClient.cx + 2 * std::max(4, plainLeftFrame) - 8);

        // The title bar's left end is the skin's SKIN2_TITLEBAR1, row by row where it is opaque.
        const TBitmap* title = engine->Reader()->GetBitmap(SKIN2_TITLEBAR1);
        ASSERT_NE(title, nullptr);
        const TColor transparent = engine->TransparentColor();
        int checked = 0;
        for (int y = 0; y < title->Height(); ++y) {
            const TColor expected = title->Pixel(1, y);
            if (expected == transparent) continue;
            EXPECT_EQ(skinned.Pixels->Pixel(Margin + 1, Margin + y), expected) << "title row " << y;
            ++checked;
        }
        EXPECT_GT(checked, 0);
        // The bottom-right corner is the skin's bottom border where it is opaque.
        const TBitmap* bottom = engine->Reader()->GetBitmap(SKIN2_FORMBOTTOMBORDER3);
        ASSERT_NE(bottom, nullptr);
        const int width = skinned.Window.right - skinned.Window.left;
        const int height = skinned.Window.bottom - skinned.Window.top;
        const TColor corner = bottom->Pixel(bottom->Width() - 3, bottom->Height() - 3);
        if (engine->GetSkinFlag(SKIN2_BOTTOMBORDERTHREESECT) && corner != transparent) {
            EXPECT_EQ(skinned.Pixels->Pixel(Margin + width - 3, Margin + height - 3), corner);
        }
    }

    engine->SetActive(false);
    EXPECT_EQ(::SendMessageW(dialog->Handle(), SKM_QUERYSKINNED, 0, 0), 0);
    const HostPicture again = Capture(*dialog, "unskinned-again");
    const SIZE againClient = ClientSize(dialog->Handle());
    EXPECT_EQ(againClient.cx, plainClient.cx);
    EXPECT_EQ(againClient.cy, plainClient.cy);
    ASSERT_EQ(again.Pixels->Width(), plain.Pixels->Width());
    ASSERT_EQ(again.Pixels->Height(), plain.Pixels->Height());
    // The frame and the region are the standard ones again: every pixel outside the client area
    // (whose fields now tell about the skins loaded meanwhile) is as before the first skin.
    RECT client{};
    ::GetClientRect(dialog->Handle(), &client);
    ::MapWindowPoints(dialog->Handle(), nullptr, reinterpret_cast<POINT*>(&client), 2);
    ::OffsetRect(&client, Margin - again.Window.left, Margin - again.Window.top);
    int different = 0;
    for (int y = 0; y < plain.Pixels->Height(); ++y)
        for (int x = 0; x < plain.Pixels->Width(); ++x)
            if (!::PtInRect(&client, POINT{x, y}) && plain.Pixels->Pixel(x, y) != again.Pixels->Pixel(x, y))
                ++different;
    EXPECT_EQ(different, 0) << "frame pixels differ from the picture before the first skin";
    dialog->Hide();
}

}  // namespace
