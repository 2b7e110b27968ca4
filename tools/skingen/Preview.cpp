/*
 * Renders two preview PNGs from painted skin art. WriteSkinSheet stacks every bitmap, enlarged
 * three times, beside a label giving its name and size. WriteMockWindow first builds the title bar
 * and the bottom border as separate off-screen bitmaps from the skin's pieces. It then composes
 * them with the side borders and sample controls into one window bitmap. Finally it copies only
 * the rectangles from BuildWindowRegionRects onto a checkerboard, so the region's shape shows.
 * Every TSkinArt::Bitmap or Value lookup raises Exception when a name is missing.
 */
#include "tools/skingen/Preview.h"

#include <algorithm>
#include <memory>

#include "draw/VELSkinUtils.h"
#include "platform/gfx/Png.h"

namespace {

std::unique_ptr<TBitmap> Blank(int w, int h, TColor fill) {
    auto b = std::make_unique<TBitmap>();
    b->SetPixelFormat(TPixelFormat::pf24bit);
    b->SetSize(w, h);
    FillRectColor(b->Canvas(), Rect(0, 0, w, h), fill);
    return b;
}

// Cuts one of count equal-width frames out of strip through ExtractBitmapFrame. SampleTransColor
// is set as its transparent colour and is honoured only when transparent is true.
std::unique_ptr<TBitmap> Frame(const TBitmap& strip, int count, int index, bool transparent) {
    auto f = std::make_unique<TBitmap>();
    ExtractBitmapFrame(&strip, *f, count, index);
    f->SetTransparentColor(SampleTransColor);
    f->SetTransparent(transparent);
    return f;
}

void Text(TCanvas& c, int x, int y, const std::string& s, TColor color) {
    // A clear brush draws the text with no background box. The solid style is restored afterwards
    // so later fills on the same canvas are not left clear.
    c.Brush().SetStyle(TBrushStyle::bsClear);
    c.Font().SetColor(color);
    c.TextOut(x, y, s);
    c.Brush().SetStyle(TBrushStyle::bsSolid);
}

// Draws an image through an off-screen bitmap, for the primitives that place their sections
// against the canvas origin.
template <typename F>
void DrawVia(TCanvas& target, const TRect& r, TColor background, F&& draw) {
    // The temporary bitmap is filled with background first, so any section the primitive leaves
    // unpainted shows that colour once the result is copied to r's top-left corner.
    auto tmp = Blank(r.Width(), r.Height(), background);
    draw(*tmp, Rect(0, 0, r.Width(), r.Height()));
    target.Draw(r.Left, r.Top, *tmp);
}

}  // namespace

void WriteSkinSheet(const TSkinArt& art, const std::string& pngFile) {
    constexpr int scale = 3, labelW = 230, pad = 8;
    // Each row is as tall as the enlarged bitmap, but at least 14 pixels for its label. A 22-row
    // bitmap takes 66 + 8 rows. The width is the 230-pixel label column plus the widest enlarged
    // image plus padding.
    int h = pad, w = 0;
    for (const auto& [name, b] : art.Bitmaps) {
        h += std::max(b->Height() * scale, 14) + pad;
        w = std::max(w, labelW + b->Width() * scale + pad);
    }
    // The sheet width is capped at 2400, so an enlarged bitmap wider than that is clipped on the
    // right.
    auto sheet = Blank(std::min(w, 2400), h, RGBColor(0x80, 0x80, 0x80));
    int y = pad;
    for (const auto& [name, b] : art.Bitmaps) {
        Text(sheet->Canvas(), pad, y, name + " " + std::to_string(b->Width()) + "x" + std::to_string(b->Height()), clWhite);
        sheet->Canvas().StretchDraw(Bounds(labelW, y, b->Width() * scale, b->Height() * scale), *b);
        y += std::max(b->Height() * scale, 14) + pad;
    }
    SaveBitmapToPng(*sheet, pngFile);
}

void WriteMockWindow(const TSkinArt& art, const std::string& pngFile, bool active) {
    const int W = 460, H = 330;
    auto bmp = [&](const char* name) -> TBitmap& { return const_cast<TBitmap&>(art.Bitmap(name)); };
    auto val = [&](const char* name) { return art.Value(name); };
    const TColor form = val("SKIN2_FORMCOLOR");
    // Piece sizes come from the bitmaps themselves: the title height from title piece 1, the side
    // widths from the two border images, and the bottom height from bottom piece 1.
    const int th = bmp("SKIN2_TITLEBAR1").Height();
    const int lw = bmp("SKIN2_FORMLEFTBORDER").Width(), rw = bmp("SKIN2_FORMRIGHTBORDER").Width();
    const int bb = bmp("SKIN2_FORMBOTTOMBORDER1").Height();
    const std::string caption = art.Title + " - sample window";

    // Title bar, composed off-screen as the frame painter does.
    auto title = Blank(W, th, form);
    TCanvas& tc = title->Canvas();
    const bool five = val("SKIN2_TITLEFIVESECT") != 0;
    TBitmap& rightEnd = bmp(five ? "SKIN2_TITLEBAR5" : "SKIN2_TITLEBAR3");
    // The right end is placed first against the far right edge. The pieces drawn from the left
    // then only stretch up to rightX.
    const int rightX = W - rightEnd.Width();
    tc.Draw(rightX, 0, rightEnd);
    tc.Draw(0, 0, bmp("SKIN2_TITLEBAR1"));
    int x = bmp("SKIN2_TITLEBAR1").Width();
    const int captionX = val("SKIN2_TITLEBARICONPOSX") + 20;
    TBitmap* middle = &bmp("SKIN2_TITLEBAR2");
    // In the five-section layout, piece 2 stretches from the end of piece 1 to two pixels past the
    // caption text, and piece 3 follows at its own width. Piece 4 then fills the rest up to the
    // right end, in place of piece 2.
    if (five) {
        const int captionEnd = captionX + tc.TextWidth(caption);
        StretchBitmapTo(bmp("SKIN2_TITLEBAR2"), tc, Rect(x, 0, captionEnd + 2, th));
        x = captionEnd + 2;
        tc.Draw(x, 0, bmp("SKIN2_TITLEBAR3"));
        x += bmp("SKIN2_TITLEBAR3").Width();
        middle = &bmp("SKIN2_TITLEBAR4");
    }
    // This is skipped when the left pieces already reach the right end, for example when a long
    // caption meets the five-section layout.
    if (x < rightX) StretchBitmapTo(*middle, tc, Rect(x, 0, rightX, th));
    // Icon: a small framed square standing in for the window's icon.
    const int iconX = val("SKIN2_TITLEBARICONPOSX"), iconY = std::max(4, val("SKIN2_TITLEBARICONPOSY"));
    FillRectColor(tc, Bounds(iconX + 1, iconY + 1, 14, 14), RGBColor(0xF2, 0xB1, 0x34));
    FrameRectColor(tc, Bounds(iconX + 1, iconY + 1, 14, 14), RGBColor(0x8A, 0x5A, 0x0A));
    // Caption buttons: close (hot), maximise, minimise, help.
    const TBitmap& strip = bmp("SKIN2_TITLEBUTTONS");
    // The caption-button strip holds 18 equal frames, so its width divided by 18 is one frame's
    // width.
    const int fw = strip.Width() / 18;
    const bool btnTrans = val("SKIN2_TITLEBTNTRANS") != 0;
    // Buttons run right to left, starting TITLEBARBUTTONPOSX from the right edge, each placed two
    // pixels left of the one before. With W 460, posx 6 and fw 20, the first lands at x 434 and
    // the next at 412.
    int bx = W - val("SKIN2_TITLEBARBUTTONPOSX") - fw;
    const int by = val("SKIN2_TITLEBARBUTTONPOSY");
    for (int frame : {17, 7, 13, 4}) {
        tc.Draw(bx, by, *Frame(strip, 18, frame, btnTrans));
        bx -= fw + 2;
    }
    // An inactive window draws the caption in a fixed colour instead of the skin's title font
    // colour.
    Text(tc, captionX, val("SKIN2_TITLEBARCAPTIONTOP"), caption,
         active ? val("SKIN2_TITLEFONTCOLOR") : RGBColor(0x90, 0x90, 0x90));

    // Bottom border.
    auto bottom = Blank(W, bb, form);
    // In the three-section bottom, pieces 1 and 3 sit at their own widths at each end and piece 2
    // stretches between them. Otherwise piece 1 alone is drawn as a three-slice image across the
    // whole width.
    if (val("SKIN2_BOTTOMBORDERTHREESECT")) {
        TBitmap& b1 = bmp("SKIN2_FORMBOTTOMBORDER1");
        TBitmap& b3 = bmp("SKIN2_FORMBOTTOMBORDER3");
        bottom->Canvas().Draw(0, 0, b1);
        bottom->Canvas().Draw(W - b3.Width(), 0, b3);
        StretchBitmapTo(bmp("SKIN2_FORMBOTTOMBORDER2"), bottom->Canvas(), Rect(b1.Width(), 0, W - b3.Width(), bb));
    } else {
        DrawThreeSliceList(bmp("SKIN2_FORMBOTTOMBORDER1"), bottom->Canvas(), Rect(0, 0, W, bb), false, SampleTransColor);
    }

    // The window.
    auto win = Blank(W, H, form);
    TCanvas& c = win->Canvas();
    // When a part needs a region, its SampleTransColor pixels are skipped so the form fill beneath
    // shows through. Transparency is switched off again afterwards, leaving the bitmap as it was
    // for BuildWindowRegionRects.
    auto composeOnto = [&](TBitmap& part, int top, bool region) {
        if (!region) {
            c.Draw(0, top, part);
            return;
        }
        part.SetTransparentColor(SampleTransColor);
        part.SetTransparent(true);
        c.Draw(0, top, part);
        part.SetTransparent(false);
    };
    composeOnto(*title, 0, val("SKIN2_TITLEBARNEEDREGION") != 0);
    // The side borders stretch from under the title bar down to the top of the bottom border.
    StretchBitmapTo(bmp("SKIN2_FORMLEFTBORDER"), c, Rect(0, th, lw, H - bb));
    StretchBitmapTo(bmp("SKIN2_FORMRIGHTBORDER"), c, Rect(W - rw, th, W, H - bb));
    composeOnto(*bottom, H - bb, val("SKIN2_BOTTOMBORDERNEEDREGION") != 0);

    // Menu bar band.
    const int menuTop = th;
    // The menu band is fixed at 22 rows directly under the title, between the side borders. All
    // controls below are placed relative to top, its lower edge.
    StretchBitmapTo(bmp("SKIN2_MENUBAR"), c, Rect(lw, menuTop, W - rw, menuTop + 22));
    int mx = lw + 8;
    for (const char* item : {"File", "Edit", "View", "Help"}) {
        if (std::string(item) == "Edit") {
            // Only "Edit" is drawn as the selected top menu. Its box extends 4 pixels beyond the
            // text on each side and is filled and framed with the selected-menu colours.
            const TRect sel = Rect(mx - 4, menuTop + 2, mx + c.TextWidth(item) + 4, menuTop + 20);
            FillRectColor(c, sel, val("SKIN2_TOPSELECTEDMENUCOLOR"));
            FrameRectColor(c, sel, val("SKIN2_TOPSELECTEDMENUBORDERCOLOR"));
            Text(c, mx, menuTop + 5, item, val("SKIN2_TOPSELECTEDMENUFONTCOLOR"));
        } else {
            Text(c, mx, menuTop + 5, item, val("SKIN2_TOPMENUFONTCOLOR"));
        }
        // Each menu item advances by its text width plus 16 pixels.
        mx += c.TextWidth(item) + 16;
    }
    const int top = menuTop + 22;

    // Push buttons: normal, hot, pressed.
    const bool btn = val("SKIN2_BUTTONTRANS") != 0;
    for (int i = 0; i < 3; ++i) {
        // Three 86x25 buttons sit 96 pixels apart. Index i + 1 of the three-frame button strip
        // supplies each state, drawn nine-section through DrawVia.
        const TRect r = Bounds(lw + 14 + i * 96, top + 14, 86, 25);
        DrawVia(c, r, form, [&](TBitmap& t, const TRect& rr) {
            auto f = Frame(bmp("SKIN2_BUTTON"), 3, i + 1, btn);
            DrawNineSectionBitmap(*f, t.Canvas(), rr, btn, SampleTransColor);
        });
        const char* label = i == 0 ? "OK" : i == 1 ? "Hot" : "Pressed";
        // Each label is centred in the 86-pixel width. (i == 2) adds one pixel right and down only
        // for the pressed label.
        Text(c, r.Left + (86 - c.TextWidth(label)) / 2 + (i == 2), r.Top + 7 + (i == 2), label, val("SKIN2_BUTTONFONTCOLOR"));
    }
    // Check boxes and radios, every frame.
    for (int i = 0; i < 6; ++i) {
        // All six check box frames are drawn side by side, 22 pixels apart. The four radio frames
        // below are always drawn transparent, whatever the skin's flag says.
        c.Draw(lw + 14 + i * 22, top + 52, *Frame(bmp("SKIN2_CHECKBOX"), 6, i + 1, val("SKIN2_CHECKBOXTRANS") != 0));
    }
    Text(c, lw + 150, top + 52, "check boxes", val("SKIN2_CONTROLFONTCOLOR"));
    for (int i = 0; i < 4; ++i) c.Draw(lw + 14 + i * 22, top + 74, *Frame(bmp("SKIN2_RADIOBUTTON"), 4, i + 1, true));
    Text(c, lw + 150, top + 74, "radio buttons", val("SKIN2_CONTROLFONTCOLOR"));

    // Progress bar at 60 %.
    {
        const TRect r = Bounds(lw + 14, top + 100, 280, 16);
        DrawVia(c, r, form, [&](TBitmap& t, const TRect& rr) {
            const int l1 = bmp("SKIN2_PROGRESSBAR1").Width(), l4 = bmp("SKIN2_PROGRESSBAR4").Width();
            // The fill ends at 60% of the middle span between the two end caps. With a 280-wide
            // rect and 3-pixel caps: end = 3 + 274 * 6 / 10 = 3 + 164 = 167.
            const int end = l1 + (rr.Width() - l1 - l4) * 6 / 10;
            // Each piece is drawn three-slice vertically with 2-row caps, stretched to the bar's
            // 16 rows.
            DrawThreeSliceVertical(bmp("SKIN2_PROGRESSBAR1"), t.Canvas(), Rect(0, 0, l1, rr.Bottom), 2);
            DrawThreeSliceVertical(bmp("SKIN2_PROGRESSBAR2"), t.Canvas(), Rect(l1, 0, end, rr.Bottom), 2);
            DrawThreeSliceVertical(bmp("SKIN2_PROGRESSBAR3"), t.Canvas(), Rect(end, 0, rr.Right - l4, rr.Bottom), 2);
            DrawThreeSliceVertical(bmp("SKIN2_PROGRESSBAR4"), t.Canvas(), Rect(rr.Right - l4, 0, rr.Right, rr.Bottom), 2);
        });
    }
    // Track bar: the channel's transparent colour becomes the form colour at load.
    {
        TBitmap channel;
        // The recolouring below works on a copy, so the art's own bitmap keeps its transparent
        // pixels.
        channel.Assign(bmp("SKIN2_TRACKBAR"));
        ReplaceBitmapColor(channel, SampleTransColor, form);
        const int ch = channel.Height();
        // The channel is centred on row top + 138. The thumb is drawn 8 rows above that line, 110
        // pixels into the bar.
        const TRect r = Bounds(lw + 14, top + 138 - ch / 2, 280, ch);
        DrawVia(c, r, form, [&](TBitmap& t, const TRect& rr) { DrawThreeSliceList(channel, t.Canvas(), rr, true, SampleTransColor); });
        TBitmap thumb;
        thumb.Assign(bmp("SKIN2_TRACKBARSLIDER"));
        // Automatic mode takes the transparent colour from the thumb bitmap itself rather than
        // from an explicit SampleTransColor.
        thumb.SetTransparentMode(TTransparentMode::tmAuto);
        thumb.SetTransparent(true);
        c.Draw(lw + 14 + 110, top + 138 - 8, thumb);
    }
    // Tabs: one selected, two others, and the line along the page.
    {
        const int tabTop = top + 168;
        const TRect page = Rect(lw + 14, tabTop + 21, lw + 300, H - bb - 14);
        FillRectColor(c, page, form);
        FrameRectColor(c, page, val("SKIN2_CONTROLBORDERCOLOR"));
        const bool tabTrans = val("SKIN2_TABCONTROLTRANS") != 0;
        // The order {1, 2, 0} draws the selected tab last so it lies over its neighbours. Tabs are
        // 72 wide at 70-pixel steps, so neighbours overlap by 2.
        for (int i : {1, 2, 0}) {
            const TRect r = Bounds(lw + 16 + i * 70, tabTop, 72, 22);
            // The selected tab takes index 1 of the two-frame strip and the others index 2. Each
            // tab is composed off-screen and then drawn with the skin's tab transparency flag.
            auto f = Frame(bmp("SKIN2_TABCONTROL"), 2, i == 0 ? 1 : 2, false);
            auto t = Blank(r.Width(), r.Height(), form);
            DrawThreeSliceList(*f, t->Canvas(), Rect(0, 0, r.Width(), r.Height()), false, SampleTransColor);
            t->SetTransparentColor(SampleTransColor);
            t->SetTransparent(tabTrans);
            c.Draw(r.Left, r.Top, *t);
            const char* label = i == 0 ? "General" : i == 1 ? "Colours" : "About";
            Text(c, r.Left + (72 - c.TextWidth(label)) / 2, r.Top + 6, label,
                 val(i == 0 ? "SKIN2_TABCONTROLACTIVEFONTCOLOR" : "SKIN2_TABCONTROLINACTIVEFONTCOLOR"));
        }
        // The tab line starts one row above the page frame's top edge and spans the page's full
        // width.
        StretchBitmapTo(bmp("SKIN2_TABCONTROLLINE"), c,
                        Rect(page.Left, page.Top - 1, page.Right, page.Top - 1 + bmp("SKIN2_TABCONTROLLINE").Height()));
    }
    // A vertical scroll bar along the right of the client area.
    {
        // The scroll bar is 17 wide, ends 8 pixels left of the right border, and runs from 14 rows
        // below the menu band to 14 rows above the bottom border.
        const int sw = 17, sx = W - rw - sw - 8, sy = top + 14, sh = H - bb - 14 - sy;
        const TColor track = val("SKIN2_SCROLLBARCOLOR");
        FillRectColor(c, Bounds(sx, sy, sw, sh), track);
        auto up = Frame(bmp("SKIN2_SCROLLBARUPBUTTON"), 3, 1, false);
        auto down = Frame(bmp("SKIN2_SCROLLBARDOWNBUTTON"), 3, 2, false);
        // The arrow frames are recoloured on their own copies, so their transparent margin matches
        // the track fill behind them.
        ReplaceBitmapColor(*up, SampleTransColor, track);
        ReplaceBitmapColor(*down, SampleTransColor, track);
        StretchBitmapTo(*up, c, Bounds(sx, sy, sw, sw));
        StretchBitmapTo(*down, c, Bounds(sx, sy + sh - sw, sw, sw));
        TBitmap thumb;
        thumb.Assign(bmp("SKIN2_SCROLLBAR"));
        ReplaceBitmapColor(thumb, SampleTransColor, track);
        // The 60-row thumb sits 30 rows below the up button and is drawn three-slice with 3-row
        // caps.
        DrawVia(c, Bounds(sx, sy + sw + 30, sw, 60), track,
                [&](TBitmap& t, const TRect& rr) { DrawThreeSliceVertical(thumb, t.Canvas(), rr, 3); });
    }

    // The window region, shown by putting a checkerboard outside it.
    const auto rects = BuildWindowRegionRects(title.get(), bottom.get(), val("SKIN2_TITLEBARNEEDREGION") != 0,
                                              val("SKIN2_BOTTOMBORDERNEEDREGION") != 0, val("SKIN2_TITLEBARREGIONMINY"),
                                              val("SKIN2_TITLEBARREGIONMAXY"), val("SKIN2_BOTTOMREGIONMINY"),
                                              val("SKIN2_BOTTOMREGIONMAXY"), SampleTransColor, H, W);
    const int margin = 12;
    auto shot = Blank(W + 2 * margin, H + 2 * margin, clWhite);
    // The checkerboard uses 6x6 squares. A pixel takes the second colour when x / 6 + y / 6 is
    // odd, so squares alternate along both axes.
    for (int y = 0; y < shot->Height(); ++y)
        for (int x = 0; x < shot->Width(); ++x)
            if (((x / 6) + (y / 6)) % 2) shot->SetPixel(x, y, RGBColor(0xC8, 0xCC, 0xD2));
    // Only the region rectangles are copied, shifted by margin. Everything outside the region
    // keeps the checkerboard.
    for (const TRect& r : rects)
        shot->Canvas().CopyRect(Rect(r.Left + margin, r.Top + margin, r.Right + margin, r.Bottom + margin), c, r);
    SaveBitmapToPng(*shot, pngFile);
}
