// The frame painter: the whole non-client area of a skinned window drawn from the skin. The title
// bar and the bottom border are composed off-screen and copied in one BitBlt each; the side
// borders and the extra strips are drawn straight onto the window's DC. Painting also recomputes
// HotPart from the cursor, so painting and caption-button hit-testing are one step.
#include <algorithm>

#include "draw/VELSkinUtils.h"
#include "engine/SkinMessages.h"
#include "engine/VELSkinEngine.h"
#include "platform/ui/Forms.h"
#include "windows/FrameGeometry.h"
#include "windows/SkinWindow.h"

namespace {

// The window's whole-window DC, given back when it goes; null when the window has none.
class TNonClientDC {
public:
    // GetWindowDC covers the non-client area too. Copying is deleted so the DC is released once,
    // and only when one was obtained.
    explicit TNonClientDC(HWND window) : FWindow(window), FDC(::GetWindowDC(window)) {}
    ~TNonClientDC() {
        if (FDC) ::ReleaseDC(FWindow, FDC);
    }
    TNonClientDC(const TNonClientDC&) = delete;
    TNonClientDC& operator=(const TNonClientDC&) = delete;
    HDC Get() const { return FDC; }

private:
    HWND FWindow;
    HDC FDC;
};

// An icon this painting made (a 16 x 16 copy), destroyed when it goes.
class TTemporaryIcon {
public:
    TTemporaryIcon() = default;
    // Only an icon handed to Reset is destroyed. The window's own icon, which PaintTitleBar never
    // passes to Reset, is left alone.
    ~TTemporaryIcon() {
        if (FIcon) ::DestroyIcon(FIcon);
    }
    TTemporaryIcon(const TTemporaryIcon&) = delete;
    TTemporaryIcon& operator=(const TTemporaryIcon&) = delete;
    void Reset(HICON icon) { FIcon = icon; }
    HICON Get() const { return FIcon; }

private:
    HICON FIcon = nullptr;
};

// Missing bitmaps measure 0, so a missing button strip gives fw 0 and the layout still runs.
int WidthOf(const TBitmap* bitmap) { return bitmap ? bitmap->Width() : 0; }
int HeightOf(const TBitmap* bitmap) { return bitmap ? bitmap->Height() : 0; }

// The brush is reset to solid on each call because the caption code leaves it set to bsClear for a
// while.
void Fill(TCanvas& canvas, const TRect& rect, TColor color) {
    if (rect.IsEmpty()) return;
    canvas.Brush().SetStyle(TBrushStyle::bsSolid);
    canvas.Brush().SetColor(color);
    canvas.FillRect(rect);
}

void Stretch(TBitmap* bitmap, TCanvas& canvas, const TRect& rect) {
    if (!bitmap || bitmap->Empty() || rect.IsEmpty()) return;
    StretchBitmapTo(*bitmap, canvas, rect);
}

void DrawAt(TBitmap* bitmap, TCanvas& canvas, int x, int y) {
    if (!bitmap || bitmap->Empty()) return;
    canvas.Draw(x, y, *bitmap);
}

// Copies a whole buffer onto the window's DC at (x, y).
void Blit(HDC target, int x, int y, TBitmap& buffer) {
    // The copy always covers the whole buffer and is skipped when the buffer has no DC.
    if (buffer.Empty()) return;
    HDC source = CanvasHandle(buffer.Canvas());
    if (source) ::BitBlt(target, x, y, buffer.Width(), buffer.Height(), source, 0, 0, SRCCOPY);
}

// The menu band beside a skinned menu bar: the skin's menu-bar image, else its colours.
void DrawMenuBand(TCanvas& canvas, const TRect& rect, TBitmap* menuBar, TColor start, TColor end) {
    // The bitmap wins; equal start and end colours give a flat fill instead of a one-colour
    // gradient.
    if (rect.IsEmpty()) return;
    if (menuBar && !menuBar->Empty())
        StretchBitmapTo(*menuBar, canvas, rect);
    else if (start == end)
        Fill(canvas, rect, start);
    else
        FillGradientVertical(canvas, rect, start, end);
}

void DrawLine(TCanvas& canvas, int x1, int x2, int y, TColor color) {
    canvas.Pen().SetStyle(TPenStyle::psSolid);
    canvas.Pen().SetWidth(1);
    canvas.Pen().SetColor(color);
    canvas.MoveTo(x1, y);
    // LineTo leaves out its end point, which matches the exclusive LineRight of the strips.
    canvas.LineTo(x2, y);
}

}  // namespace

void TvelSkinWindow::PaintFrame() {
    // A window that does not show the skin (switched off, or never skinnable) keeps the system's look.
    if (!FSkinned || !FEngine || !FEngine->SkinningActive()) return;
    HWND window = Handle();
    if (!window || !::IsWindow(window)) return;
    TNonClientDC dc(window);
    if (!dc.Get()) return;

    // Reader is dereferenced unchecked; SkinningActive above must imply a reader.
    const TvelSkinReader& skin = *FEngine->Reader();
    const TBitmap* strip = skin.GetBitmap(SKIN2_TITLEBUTTONS);
    // The strip holds 18 frames side by side, so a 360-pixel strip gives fw 20.
    const int fw = WidthOf(strip) / CaptionButtonFrameCount;
    const int fh = HeightOf(strip);
    // Help is left out of the count, as CaptionButtonReserve expects.
    const int buttonCount = (HasCloseButton() ? 1 : 0) + (HasMaximizeButton() ? 1 : 0) + (HasMinimizeButton() ? 1 : 0);
    const int reserve = CaptionButtonReserve(fw, buttonCount);

    // Which buttons this painting draws, and the part under the cursor.
    FHotPart = cpNone;
    // These are cleared before the title is painted because PaintTitleBar sets them again. A
    // window with no visible title ends with no hot part and no drawn buttons.
    FMaximizeDrawn = FMinimizeDrawn = FCloseDrawn = false;

    bool minimisedLook = false;
    // A maximised MDI child paints no title, its borders start at the top, and SKM_REPAINTFRAME is
    // posted to the main form when that form has a handle.
    const bool maximizedChild = IsMDIChild() && ::IsZoomed(window);
    if (FTitleVisible && !maximizedChild) PaintTitleBar(dc.Get(), reserve, fw, fh, minimisedLook);

    int titleTop = TitleBarHeight();
    if (maximizedChild) {
        titleTop = 0;
        if (TForm* main = Application->MainForm(); main && main->HandleAllocated())
            ::PostMessageW(main->Handle(), SKM_REPAINTFRAME, 0, 0);
    }
    // minimisedLook comes back from PaintTitleBar, so the title must be painted first; a minimised
    // title hides the borders.
    if (FBordersVisible && !minimisedLook) PaintBorders(dc.Get(), titleTop);
}

void TvelSkinWindow::PaintTitleBar(HDC windowDC, int reserve, int fw, int fh, bool& minimisedLook) {
    HWND window = Handle();
    const TvelSkinReader& skin = *FEngine->Reader();
    const TColor formColor = skin.GetColor(SKIN2_FORMCOLOR);
    const int w = WindowWidth();
    const int titleHeight = TitleBarHeight();
    // Title 24 with a plain top frame 30 gives a 30-pixel buffer, whose lower 6 rows take the
    // menu-bar start colour when there is a menu bar, otherwise the form colour.
    const int bh = TitleBufferHeight(titleHeight, FPlainTopFrame);
    if (w <= 0 || bh <= 0) return;
    const bool minimized = ::IsIconic(window) != 0;
    const bool maximized = ::IsZoomed(window) != 0;

    TBitmap& buffer = *FTitleBuffer;
    buffer.SetSize(w, bh);
    TCanvas& c = buffer.Canvas();
    Fill(c, {0, 0, w, titleHeight}, formColor);
    if (titleHeight < FPlainTopFrame)
        Fill(c, {0, titleHeight, w, FPlainTopFrame},
             MenuBarHeight() >= 1 ? skin.GetColor(SKIN2_MENUBARSTARTCOLOR) : formColor);

    CreateCaptionFont(c.Font());
    std::wstring wideCaption = GetWideCaption();
    std::string ansiCaption = GetAnsiCaption();
    const int iconPosX = ClampSkinCoordinate(skin.GetInteger(SKIN2_TITLEBARICONPOSX));
    TCaptionPlace place = CaptionPlace(w, iconPosX, reserve, HasSystemIcon());
    // The wide caption is shortened only when present, the ANSI one always. The wide one wins when
    // both exist.
    auto shorten = [&](const TCaptionPlace& p) {
        if (!wideCaption.empty()) wideCaption = EllipsisTextW(c, wideCaption, p.ShortenWidth);
        ansiCaption = EllipsisText(c, ansiCaption, p.ShortenWidth);
    };

    if (minimized) {
        Stretch(skin.GetBitmap(SKIN2_MINIMIZEDTITLE), c, {0, 0, w, WindowHeight()});
        // The minimised image is stretched to the window's height and marks the look so PaintFrame
        // skips the borders.
        minimisedLook = true;
        shorten(place);
    } else {
        // Five sections are TITLEBAR1, TITLEBAR2 stretched up to the caption end, TITLEBAR3 fixed,
        // TITLEBAR4 stretched, and TITLEBAR5 as the right end. Three sections use TITLEBAR2 as the
        // middle and TITLEBAR3 as the right end.
        const bool fiveSect = skin.GetFlag(SKIN2_TITLEFIVESECT) != 0;
        TBitmap* rightEnd = skin.GetBitmap(fiveSect ? SKIN2_TITLEBAR5 : SKIN2_TITLEBAR3);
        TBitmap* title1 = skin.GetBitmap(SKIN2_TITLEBAR1);
        const int rightX = w - WidthOf(rightEnd);
        DrawAt(rightEnd, c, rightX, 0);
        DrawAt(title1, c, 0, 0);
        const int leftW = WidthOf(title1);
        int x = leftW;
        TBitmap* middle = nullptr;
        if (fiveSect) {
            TBitmap* title2 = skin.GetBitmap(SKIN2_TITLEBAR2);
            TBitmap* title3 = skin.GetBitmap(SKIN2_TITLEBAR3);
            // The extra reserve shortens the caption so TITLEBAR3 still fits, and it also feeds
            // the narrow-bar test below.
            reserve += WidthOf(title3);
            place = CaptionPlace(w, iconPosX, reserve, HasSystemIcon());
            shorten(place);
            // The five-section bar measures from where the caption would start with an icon.
            const int captionStart = iconPosX + 20;
            const int textWidth = !wideCaption.empty() ? TextWidthWOnDC(CanvasHandle(c), wideCaption)
                                                       : c.TextWidth(ansiCaption);
            // iconPosX 5 and a 100-pixel caption end at 125, so TITLEBAR2 spans leftW to 127 and
            // TITLEBAR3 starts at 127.
            const int captionEnd = captionStart + textWidth;
            Stretch(title2, c, {x, 0, captionEnd + 2, HeightOf(title2)});
            x = captionEnd + 2;
            DrawAt(title3, c, x, 0);
            x += WidthOf(title3);
            middle = skin.GetBitmap(SKIN2_TITLEBAR4);
        } else {
            middle = skin.GetBitmap(SKIN2_TITLEBAR2);
            shorten(place);
        }
        // The middle is stretched only when the pieces before it leave room before the right end.
        if (x < rightX) Stretch(middle, c, {x, 0, rightX, HeightOf(middle)});

        // last is the image whose height decides the fill below: the middle normally, TITLEBAR1 on
        // a narrow bar.
        TBitmap* last = middle;
        const TNarrowBarPlan narrow = PlanNarrowBar(w, reserve, leftW, WidthOf(rightEnd), HeightOf(rightEnd),
                                                    FEngine->LeftBorderWidth(), bh);
        // The narrow plan paints over the pieces already drawn.
        if (narrow.Narrow) {
            if (rightEnd && !rightEnd->Empty()) {
                if (narrow.WholeRightEnd)
                    c.Draw(narrow.RightEndDest.Left, 0, *rightEnd);
                else
                    c.CopyRect(narrow.RightEndDest, rightEnd->Canvas(), narrow.RightEndSource);
            }
            Stretch(title1, c, narrow.Title1Dest);
            last = title1;
        }
        if (HeightOf(last) < bh)
            Fill(c,
                 TitleFillBelow(w, HeightOf(last), bh, FTitleOffset, FBordersVisible, FEngine->LeftBorderWidth(),
                                FEngine->RightBorderWidth()),
                 formColor);
    }

    // The cursor in client coordinates, moved down by the title: the parts' coordinate space.
    POINT cursor{};
    ::GetCursorPos(&cursor);
    ::ScreenToClient(window, &cursor);
    // This matches CaptionPartHit, so parts stay in title-bar coordinates and the point is moved
    // instead.
    const TPoint p{cursor.x, cursor.y + titleHeight};
    const int leftBorder = FEngine->LeftBorderWidth();

    const int iconY = IconRowTop(minimized, ClampSkinCoordinate(skin.GetInteger(SKIN2_TITLEBARICONPOSY)), fh);
    const int iconX = IconRowLeft(iconPosX);
    if (HasSystemIcon()) {
        // FHotPart is written in order icon, close, maximise, minimise, help, so when several
        // parts hit, the last one wins.
        if (CaptionPartHit(p, {iconX, iconY, iconX + 16, iconY + 16}, leftBorder)) FHotPart = cpIcon;
        TTemporaryIcon copy;
        HICON icon = IconHandle();
        // Without a window icon, the application icon is copied at 16 x 16, else MAINICON is
        // loaded. Either copy is destroyed when this block ends, after it is drawn.
        if (!icon) {
            if (HICON app = Application->Icon()->Handle())
                copy.Reset(static_cast<HICON>(::CopyImage(app, IMAGE_ICON, 16, 16, LR_COPYFROMRESOURCE)));
            else
                copy.Reset(static_cast<HICON>(
                    ::LoadImageA(::GetModuleHandleW(nullptr), "MAINICON", IMAGE_ICON, 16, 16, 0)));
            icon = copy.Get();
        }
        if (icon) ::DrawIconEx(CanvasHandle(c), iconX, iconY, icon, 16, 16, 0, nullptr, DI_NORMAL);
    }

    TCaptionButtonsInput layoutIn;
    layoutIn.WindowWidth = w;
    layoutIn.FrameWidth = fw;
    layoutIn.FrameHeight = fh;
    layoutIn.Minimized = minimized;
    layoutIn.ButtonsRight = ClampSkinCoordinate(skin.GetInteger(SKIN2_TITLEBARBUTTONPOSX));
    layoutIn.ButtonsTop = ClampSkinCoordinate(skin.GetInteger(SKIN2_TITLEBARBUTTONPOSY));
    layoutIn.IconTop = iconY;
    layoutIn.HasClose = HasCloseButton();
    layoutIn.HasMaximize = HasMaximizeButton();
    layoutIn.HasMinimize = HasMinimizeButton();
    layoutIn.HasHelp = HasHelpButton();
    const TCaptionButtonLayout layout = LayoutCaptionButtons(layoutIn);

    TBitmap* strip = skin.GetBitmap(SKIN2_TITLEBUTTONS);
    // The order follows TCaptionButton, so the loop index picks both the layout slot and the part
    // code.
    static constexpr int PartOf[4] = {cpClose, cpMaximize, cpMinimize, cpHelp};
    // One frame bitmap is reused for every button, keyed to the skin's transparent colour when
    // SKIN2_TITLEBTNTRANS is set.
    TBitmap frame;
    frame.SetTransparentMode(TTransparentMode::tmFixed);
    frame.SetTransparentColor(skin.GetColor(SKIN2_TRANSCOLOR));
    frame.SetTransparent(skin.GetFlag(SKIN2_TITLEBTNTRANS) != 0);
    for (std::size_t i = 0; i < 4; ++i) {
        if (!layout.Present[i]) continue;
        const TRect& r = layout.Rects[i];
        const bool hot = CaptionPartHit(p, r, leftBorder);
        if (hot) FHotPart = PartOf[i];
        const auto button = static_cast<TCaptionButton>(i);
        ExtractBitmapFrame(strip, frame, CaptionButtonFrameCount,
                           CaptionButtonFrame(button, maximized, minimized, hot, hot && FPressed));
        if (!frame.Empty()) c.Draw(r.Left, r.Top, frame);
        // MaximizeOrRestore reads FMaximizeDrawn, so a maximise button that is not shown posts no
        // maximise.
        if (button == TCaptionButton::Close) FCloseDrawn = true;
        if (button == TCaptionButton::Maximize) FMaximizeDrawn = true;
        if (button == TCaptionButton::Minimize) FMinimizeDrawn = true;
    }
    // The strip's left edge is kept so that later hit-testing of the caption buttons can use it.
    FButtonStripLeft = layout.StripLeft;

    // A clear brush draws the caption text without a background box; solid is set again after the
    // text.
    c.Brush().SetStyle(TBrushStyle::bsClear);
    c.Font().SetColor(FActive ? skin.GetColor(SKIN2_TITLEFONTCOLOR) : FEngine->InactiveCaptionColor());
    // A minimised title puts the caption at 4; other windows read SKIN2_TITLEBARCAPTIONTOP,
    // clamped.
    const int captionY = minimized ? 4 : ClampSkinCoordinate(skin.GetInteger(SKIN2_TITLEBARCAPTIONTOP));
    if (!wideCaption.empty()) {
        TRect textRect{place.X, captionY, 2048, 100};
        c.DrawTextW(wideCaption, textRect, DT_SINGLELINE);
    } else if (!ansiCaption.empty()) {
        c.TextOut(place.X, captionY, ansiCaption);
    }
    c.Brush().SetStyle(TBrushStyle::bsSolid);

    // When a title region is needed, the buffer is drawn over a form-colour background in the
    // compose buffer and that result is copied instead.
    if (FTitleRegionNeeded && FTitleComposeBuffer) {
        TBitmap& compose = *FTitleComposeBuffer;
        compose.SetSize(w, bh);
        Fill(compose.Canvas(), {0, 0, w, bh}, formColor);
        compose.Canvas().Draw(0, 0, buffer);
        Blit(windowDC, 0, 0, compose);
    } else {
        Blit(windowDC, 0, 0, buffer);
    }
}

void TvelSkinWindow::PaintBorders(HDC windowDC, int titleTop) {
    const TvelSkinReader& skin = *FEngine->Reader();
    const TColor formColor = skin.GetColor(SKIN2_FORMCOLOR);
    const int h = WindowHeight();
    const int w = WindowWidth();
    const int bb = FEngine->BottomBorderHeight();
    if (w <= 0 || h <= 0) return;

    TGdiCanvas wc(windowDC);
    TBitmap* left = skin.GetBitmap(SKIN2_FORMLEFTBORDER);
    TBitmap* right = skin.GetBitmap(SKIN2_FORMRIGHTBORDER);
    // The side borders go straight onto the window DC, stretched from titleTop down to the bottom
    // border.
    Stretch(left, wc, {0, titleTop, WidthOf(left), h - bb});
    Stretch(right, wc, {w - WidthOf(right), titleTop, w, h - bb});

    TBitmap* bottom1 = skin.GetBitmap(SKIN2_FORMBOTTOMBORDER1);
    const int bottomHeight = HeightOf(bottom1);
    // With no SKIN2_FORMBOTTOMBORDER1 image, neither bottom section is drawn.
    if (bottomHeight > 0) {
        TBitmap& buffer = *FBottomBuffer;
        buffer.SetSize(w, bottomHeight);
        TCanvas& c = buffer.Canvas();
        // Three sections draw the two ends fixed and stretch the middle; otherwise the single
        // image is sliced by DrawThreeSliceList.
        if (skin.GetFlag(SKIN2_BOTTOMBORDERTHREESECT) != 0) {
            TBitmap* bottom2 = skin.GetBitmap(SKIN2_FORMBOTTOMBORDER2);
            TBitmap* bottom3 = skin.GetBitmap(SKIN2_FORMBOTTOMBORDER3);
            DrawAt(bottom1, c, 0, 0);
            DrawAt(bottom3, c, w - WidthOf(bottom3), 0);
            Stretch(bottom2, c, {WidthOf(bottom1), 0, w - WidthOf(bottom3), bottomHeight});
        } else {
            DrawThreeSliceList(*bottom1, c, {0, 0, w, bottomHeight}, false, skin.GetColor(SKIN2_TRANSCOLOR));
        }
        if (FBottomRegionNeeded && FBottomComposeBuffer) {
            TBitmap& compose = *FBottomComposeBuffer;
            compose.SetSize(w, bottomHeight);
            Fill(compose.Canvas(), {0, 0, w, bottomHeight}, formColor);
            compose.Canvas().Draw(0, 0, buffer);
            // The buffer is as tall as the image but placed at h - bb, where bb is the engine's
            // bottom border height.
            Blit(windowDC, 0, h - bb, compose);
        } else {
            Blit(windowDC, 0, h - bb, buffer);
        }
    }

    TFrameStripsInput in;
    in.WindowWidth = w;
    in.WindowHeight = h;
    in.LeftBorderWidth = FEngine->LeftBorderWidth();
    in.RightBorderWidth = FEngine->RightBorderWidth();
    in.BottomBorderHeight = bb;
    in.MinSideFrame = FMinSideFrame;
    in.MinBottomFrame = FMinBottomFrame;
    in.MenuBarHeight = MenuBarHeight();
    in.TitleBarHeight = TitleBarHeight();
    in.TitleOffset = FTitleOffset;
    const TFrameStrips strips = PlanFrameStrips(in);
    const TColor bandStart = skin.GetColor(SKIN2_MENUBARSTARTCOLOR);
    const TColor bandEnd = skin.GetColor(SKIN2_MENUBARENDCOLOR);
    // The separator is drawn only below a menu with a toolbar under it, and only when the band
    // colour differs from the form colour.
    const bool separator = HasToolBarBelowMenu() && bandStart != formColor;
    auto side = [&](const TSideStrip& s) {
        if (!s.Present) return;
        Fill(wc, s.Fill, formColor);
        if (!s.HasMenuBand) return;
        DrawMenuBand(wc, s.MenuBand, skin.GetBitmap(SKIN2_MENUBAR), bandStart, bandEnd);
        if (separator) {
            DrawLine(wc, s.LineLeft, s.LineRight, s.LineY, RGB(128, 128, 128));
            DrawLine(wc, s.LineLeft, s.LineRight, s.LineY + 1, RGB(255, 255, 255));
        }
    };
    // The left strip, the bottom strip and the right strip are filled in that order; each is
    // skipped when the skin's border is already wide enough.
    side(strips.Left);
    if (strips.HasBottom) Fill(wc, strips.Bottom, formColor);
    side(strips.Right);
}
