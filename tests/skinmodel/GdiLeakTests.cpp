// Loading a skin, cutting its images and painting scroll bars leaves no GDI object behind.
#include <gtest/gtest.h>

#include "skinmodel/SkinReader.h"
#include "skinmodel/SkinRes.h"
#include "tests/skinmodel/SkinTestFiles.h"

// After the portable headers: its colour macros would clash with theirs.
#include <windows.h>

using namespace skinmodeltest;

namespace {

// GDI objects this process holds. Wine answers GetGuiResources with ERROR_CALL_NOT_IMPLEMENTED;
// there the handle table is walked instead (Wine's GetObjectType accepts a bare table index).
long GdiObjectCount() {
    SetLastError(0);
    const DWORD count = GetGuiResources(GetCurrentProcess(), GR_GDIOBJECTS);
    if (count != 0 || GetLastError() != ERROR_CALL_NOT_IMPLEMENTED) return static_cast<long>(count);
    long live = 0;
    for (UINT_PTR index = 1; index <= 0xFFFF; ++index)
        if (GetObjectType(reinterpret_cast<HGDIOBJ>(index)) != 0) ++live;
    return live;
}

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
    const long before = GdiObjectCount();
    Workload(whole.Path(), pieces.Path());
    Workload(pieces.Path(), whole.Path());
    EXPECT_EQ(GdiObjectCount(), before);
}
