// Loading a skin, cutting its images and painting scroll bars leaves no GDI object behind.
#include <gtest/gtest.h>

#include "tests/support/GdiObjectCount.h"
#include "skinmodel/SkinReader.h"
#include "skinmodel/SkinRes.h"
#include "tests/skinmodel/SkinTestFiles.h"

// After the portable headers: its colour macros would clash with theirs.
#include "platform/os/WinApi.h"

using namespace skinmodeltest;

namespace {

void Workload(const std::string& first, const std::string& second) {
    TvelSkinReader reader(first, "");
    TvelSkinScrollBtnRes scroll;
    TvelSkinProgressBarRes progress;
    reader.SetOnChange([&] {
        scroll.Load(&reader);
        progress.Load(&reader);
    });
    scroll.Load(&reader);
    progress.Load(&reader);
    TBitmap surface;
    surface.SetSize(140, 140);
    for (int pass = 0; pass < 2; ++pass) {
        for (int length : {10, 15, 16, 40}) {
            DrawSkinScrollBar(surface.Canvas(), scroll, reader.GetColor(SKIN2_SCROLLBARCOLOR), Rect(0, 0, 12, 120),
                              Rect(0, 20, 12, 20 + length), true, true);
            DrawSkinScrollBar(surface.Canvas(), scroll, reader.GetColor(SKIN2_SCROLLBARCOLOR), Rect(0, 0, 120, 12),
                              Rect(20, 0, 20 + length, 12), true, false);
        }
        reader.Load(second, "");
    }
}

}  // namespace

TEST(SkinModelGdi, NoObjectOutlivesTheSkin) {
    SkinFile whole(ScrollSkinEntries({.TrackColor = WholeTrack, .ThumbHeight = 33, .Thumb = MarkedBandedThumb}));
    SkinFile pieces(ScrollSkinEntries({.ThumbHeight = 20, .Thumb = PlainThumb}));
    Workload(whole.Path(), pieces.Path());  // first use sets up what lives for the process
    const long before = testsupport::GdiObjectCount();
    Workload(whole.Path(), pieces.Path());
    Workload(pieces.Path(), whole.Path());
    EXPECT_EQ(testsupport::GdiObjectCount(), before);
}
