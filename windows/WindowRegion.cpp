// The window region of a skinned window, cut from the title and bottom buffers as the last
// painting left them, and RefreshSkin, which takes up a new skin's region settings.
#include "draw/VELSkinUtils.h"
#include "engine/VELSkinEngine.h"
#include "windows/SkinWindow.h"

namespace {

// Keeps the compose buffer present exactly while the region is needed.
void KeepComposeBuffer(std::unique_ptr<TBitmap>& compose, bool needed) {
    if (needed && !compose) {
        compose = std::make_unique<TBitmap>();
        if (Win32Platform == 2) compose->SetPixelFormat(TPixelFormat::pf24bit);
    } else if (!needed) {
        compose.reset();
    }
}

}  // namespace

void TvelSkinWindow::PrepareRegionBuffers() {
    const TvelSkinReader* skin = FEngine->Reader();
    FTitleRegionNeeded = skin && skin->GetFlag(SKIN2_TITLEBARNEEDREGION) != 0;
    FBottomRegionNeeded = skin && skin->GetFlag(SKIN2_BOTTOMBORDERNEEDREGION) != 0;
    const TColor transparent = skin ? skin->GetColor(SKIN2_TRANSCOLOR) : clNone;
    FTitleBuffer->SetTransparent(FTitleRegionNeeded);
    FTitleBuffer->SetTransparentColor(transparent);
    FBottomBuffer->SetTransparent(FBottomRegionNeeded);
    FBottomBuffer->SetTransparentColor(transparent);
    KeepComposeBuffer(FTitleComposeBuffer, FTitleRegionNeeded);
    KeepComposeBuffer(FBottomComposeBuffer, FBottomRegionNeeded);
}

void TvelSkinWindow::RefreshSkin() {
    PrepareRegionBuffers();
    if (FSkinned && FEngine->SkinningActive()) {
        PaintFrame();
        UpdateRegion();
    }
}

void TvelSkinWindow::UpdateRegion() {
    if (IsWin95() || !CanShapeRegion() || FEngine->HasState(csDesigning)) return;
    // Only a window that shows the skin gets a region; taking the skin off resets it.
    if (!FSkinned) return;
    HWND window = Handle();
    if (!window || !::IsWindow(window)) return;
    const int w = WindowWidth();
    const int h = WindowHeight();
    if (!FTitleRegionNeeded && !FBottomRegionNeeded) {
        HRGN region = ::CreateRectRgn(0, 0, w, h);
        // The window owns an accepted region; a refused one is still ours.
        if (region && !::SetWindowRgn(window, region, TRUE)) ::DeleteObject(region);
        return;
    }
    const TvelSkinReader* reader = FEngine->Reader();
    if (!reader) return;
    const TvelSkinReader& skin = *reader;
    SetWindowRegionFromBitmaps(window, FTitleBuffer.get(), FBottomBuffer.get(), FTitleRegionNeeded,
                               FBottomRegionNeeded, skin.GetInteger(SKIN2_TITLEBARREGIONMINY),
                               skin.GetInteger(SKIN2_TITLEBARREGIONMAXY), skin.GetInteger(SKIN2_BOTTOMREGIONMINY),
                               skin.GetInteger(SKIN2_BOTTOMREGIONMAXY), skin.GetColor(SKIN2_TRANSCOLOR), h, w);
}
