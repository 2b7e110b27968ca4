/*
 * Draws a preview of a loaded skin onto one bitmap. DrawPreviewSheet creates a TSheet, runs the
 * section functions in a fixed order and takes the trimmed bitmap from Finish. Most sections first
 * check that the skin supplies their bitmaps and return without drawing when it does not.
 * Otherwise a section adds a label, paints each sample into its own form-coloured Buffer and hands
 * it to PutBuffer, which grows the sheet and places the sample in a left-to-right flow. TSheet's
 * cursor (FX, FY, FRowHeight) is the state all sections share, and each section ends with
 * EndSection so the next one starts on a fresh row.
 */
#include "tools/vsk/PreviewSheet.h"

#include <algorithm>
#include <string>

#include "draw/VELSkinUtils.h"
#include "skinmodel/SkinReader.h"
#include "skinmodel/SkinRes.h"

namespace {

// Place wraps only when the row already holds a part, so a part wider than SheetWidth minus two
// margins sits alone at the start of a row and reaches past the right edge.
constexpr int SheetWidth = 720;
constexpr int Margin = 10;
constexpr int LabelHeight = 16;

// A colour of -1 is treated as not set and is replaced by the fallback.
TColor ColorOr(const TvelSkinReader& reader, int number, TColor fallback) {
    TColor c = reader.GetColor(number);
    return c == -1 ? fallback : c;
}

// Owns the growing sheet bitmap and a flow-layout cursor. FX and FY mark where the next part goes,
// and FRowHeight holds the tallest part on the current row. Label and NewRow move FY down, while
// Place moves FX right.
class TSheet {
public:
    explicit TSheet(const TvelSkinReader& reader)
        : FReader(reader), FForm(ColorOr(reader, SKIN2_FORMCOLOR, 0xC0C0C0)),
          FTrans(ColorOr(reader, SKIN2_TRANSCOLOR, 0xFF00FF)) {
        // Starts 2000 rows high and filled with the form colour. Grow extends it while drawing,
        // and Finish cuts it to the height actually used.
        FSheet = std::make_unique<TBitmap>();
        FSheet->SetPixelFormat(TPixelFormat::pf24bit);
        FSheet->SetSize(SheetWidth, 2000);
        FillRectColor(FSheet->Canvas(), {0, 0, SheetWidth, 2000}, FForm);
    }

    std::unique_ptr<TBitmap> Finish() {
        // Every section ends with NewRow, so FY already lies below the last part, and this adds
        // only a bottom margin. After the move FSheet is empty, so no other member may be called
        // afterwards.
        FSheet->SetHeight(FY + Margin);
        return std::move(FSheet);
    }

    TCanvas& Canvas() { return FSheet->Canvas(); }

    void Label(const std::string& text) {
        FY += Margin;
        TCanvas& c = Canvas();
        // A clear brush draws the label without a background box; the solid style is restored for
        // later drawing.
        c.Brush().SetStyle(TBrushStyle::bsClear);
        c.Font().SetColor(ColorOr(FReader, SKIN2_CONTROLFONTCOLOR, clBlack));
        c.TextOut(Margin, FY, text);
        c.Brush().SetStyle(TBrushStyle::bsSolid);
        FY += LabelHeight;
    }

    // Places a part of w x h on the current row; returns its top-left corner.
    TPoint Place(int w, int h) {
        // Wraps only when the part would cross the right margin and the row already holds a part.
        // For example, at FX = 600 a part 110 wide ends at 710, which is not greater than 710, so
        // it fits; a part 111 wide wraps.
        if (FX + w > SheetWidth - Margin && FX > Margin) NewRow();
        TPoint at{FX, FY};
        FX += w + Margin;
        FRowHeight = std::max(FRowHeight, h);
        return at;
    }

    void NewRow() {
        // An empty row adds no margin, so calling NewRow and then EndSection right after it adds
        // no extra space.
        FY += FRowHeight + (FRowHeight ? Margin : 0);
        FX = Margin;
        FRowHeight = 0;
    }

    void EndSection() { NewRow(); }

    void Grow(int need) {
        // Grows when the part plus four margins of slack would pass the bottom, and then adds 1000
        // rows beyond the need in one step.
        if (FY + need + 4 * Margin > FSheet->Height()) FSheet->SetHeight(FY + need + 1000);
    }

    const TvelSkinReader& Reader() const { return FReader; }
    TColor Form() const { return FForm; }
    TColor Trans() const { return FTrans; }

private:
    // Only a reference is held, so the reader must outlive the sheet.
    const TvelSkinReader& FReader;
    std::unique_ptr<TBitmap> FSheet;
    TColor FForm, FTrans;
    // FY starts at 0; the first Label supplies the top margin.
    int FX = Margin, FY = 0, FRowHeight = 0;
};

// An off-screen bitmap of w x h filled with the form colour, as the skinners paint into.
std::unique_ptr<TBitmap> Buffer(int w, int h, TColor fill) {
    auto b = std::make_unique<TBitmap>();
    b->SetPixelFormat(TPixelFormat::pf24bit);
    b->SetSize(w, h);
    FillRectColor(b->Canvas(), {0, 0, w, h}, fill);
    return b;
}

// Cuts one of count equal frames out of a strip; callers pass indices from 1 to count. The
// transparency settings are attached to the frame itself, so a later Draw keys out trans only when
// transparent is true.
std::unique_ptr<TBitmap> Frame(const TBitmap* strip, int count, int index, bool transparent, TColor trans) {
    auto frame = std::make_unique<TBitmap>();
    ExtractBitmapFrame(strip, *frame, count, index);
    frame->SetTransparentColor(trans);
    frame->SetTransparent(transparent);
    return frame;
}

void PutBuffer(TSheet& sheet, const TBitmap& buffer) {
    // Grows the sheet before placing the buffer so that the Draw lands inside the bitmap.
    sheet.Grow(buffer.Height());
    TPoint at = sheet.Place(buffer.Width(), buffer.Height());
    sheet.Canvas().Draw(at.X, at.Y, buffer);
}

// Builds the title bar at widths 260 and 560 from the skin's pieces: the right end, the left end,
// the stretched middle, the caption and three caption buttons. The whole section is skipped when
// TITLEBAR1 is missing or empty.
void TitleBars(TSheet& sheet) {
    const TvelSkinReader& r = sheet.Reader();
    TBitmap* left = r.GetBitmap(SKIN2_TITLEBAR1);
    if (!left || left->Empty()) return;
    sheet.Label("title bar");
    const bool five = r.GetFlag(SKIN2_TITLEFIVESECT) != 0;
    // In five-section mode the right end is TITLEBAR5, and TITLEBAR3 becomes a fixed piece after
    // the caption. Otherwise TITLEBAR3 is the right end.
    TBitmap* right = r.GetBitmap(five ? SKIN2_TITLEBAR5 : SKIN2_TITLEBAR3);
    const int height = left->Height();
    for (int width : {260, 560}) {
        auto bar = Buffer(width, height, sheet.Form());
        TCanvas& c = bar->Canvas();
        // For example, at width 260 a right piece 40 wide starts at 220. With no right piece,
        // rightX equals the width and nothing is drawn there.
        int rightX = width - (right ? right->Width() : 0);
        if (right) c.Draw(rightX, 0, *right);
        // The left end is drawn after the right end, so where the two overlap on a narrow bar the
        // left end covers the right one.
        c.Draw(0, 0, *left);
        int x = left->Width();
        TBitmap* middle = r.GetBitmap(SKIN2_TITLEBAR2);
        // The caption starts 20 pixels right of the icon position, and a negative position counts
        // as 0.
        const int captionX = std::max(0, r.GetInteger(SKIN2_TITLEBARICONPOSX)) + 20;
        const std::string caption = "Skinned window";
        if (five) {
            // TITLEBAR2 is stretched only under the caption text plus 2 pixels, and it stops at
            // the right end. For example, captionX 20 and text 100 wide give captionEnd 122.
            int captionEnd = std::min(rightX, captionX + c.TextWidth(caption) + 2);
            if (middle && !middle->Empty() && captionEnd > x)
                StretchBitmapTo(*middle, c, {x, 0, captionEnd, middle->Height()});
            x = std::max(x, captionEnd);
            if (TBitmap* third = r.GetBitmap(SKIN2_TITLEBAR3)) {
                c.Draw(x, 0, *third);
                x += third->Width();
            }
            // From here up to rightX the bar is filled with TITLEBAR4 instead of TITLEBAR2.
            middle = r.GetBitmap(SKIN2_TITLEBAR4);
        }
        if (middle && !middle->Empty() && rightX > x) StretchBitmapTo(*middle, c, {x, 0, rightX, middle->Height()});
        c.Brush().SetStyle(TBrushStyle::bsClear);
        c.Font().SetColor(ColorOr(r, SKIN2_TITLEFONTCOLOR, clBlack));
        c.TextOut(captionX, std::max(0, r.GetInteger(SKIN2_TITLEBARCAPTIONTOP)), caption);
        // Close, maximise and minimise buttons, normal frames, right to left.
        if (TBitmap* strip = r.GetBitmap(SKIN2_TITLEBUTTONS); strip && strip->Width() >= 18) {
            // Integer division drops any remainder: a strip 370 wide gives frames 20 wide.
            const int fw = strip->Width() / 18;
            // bx starts at the offset from the right edge and steps left by one frame width before
            // each button, so the first button's right edge sits exactly at that offset.
            int bx = width - std::max(0, r.GetInteger(SKIN2_TITLEBARBUTTONPOSX));
            for (int frame : {4, 7, 10}) {
                bx -= fw;
                auto button = Frame(strip, 18, frame, r.GetFlag(SKIN2_TITLEBTNTRANS) != 0, sheet.Trans());
                c.Draw(bx, std::max(0, r.GetInteger(SKIN2_TITLEBARBUTTONPOSY)), *button);
            }
        }
        PutBuffer(sheet, *bar);
        // Each width gets its own row.
        sheet.NewRow();
    }
    sheet.EndSection();
}

// Shows every frame of a strip in its own form-coloured cell. It is skipped when the strip is
// missing or narrower than its frame count, which would give frames 0 wide.
void Strip(TSheet& sheet, const char* label, int bitmap, int frames, int transparentFlag) {
    const TvelSkinReader& r = sheet.Reader();
    TBitmap* strip = r.GetBitmap(bitmap);
    if (!strip || strip->Width() < frames) return;
    sheet.Label(label);
    for (int i = 1; i <= frames; ++i) {
        // A negative transparentFlag means the frames are always drawn opaque, without consulting
        // the skin.
        auto frame = Frame(strip, frames, i, transparentFlag >= 0 && r.GetFlag(transparentFlag) != 0, sheet.Trans());
        auto cell = Buffer(frame->Width(), frame->Height(), sheet.Form());
        cell->Canvas().Draw(0, 0, *frame);
        PutBuffer(sheet, *cell);
    }
    sheet.EndSection();
}

// Stretches each face frame of a strip to every given size with nine-section drawing and labels
// the frames Normal, Hot and Down. With 3 frames these are frames 1, 2 and 3.
void NineSectionFaces(TSheet& sheet, const char* label, int bitmap, int frames, int transparentFlag, int fontColor,
                      const std::vector<TSize>& sizes) {
    const TvelSkinReader& r = sheet.Reader();
    TBitmap* strip = r.GetBitmap(bitmap);
    if (!strip || strip->Width() < frames) return;
    sheet.Label(label);
    for (TSize size : sizes) {
        for (int i = 1; i <= frames; ++i) {
            // The frame is cut out opaque; the skin's transparency flag is applied by
            // DrawNineSectionBitmap instead.
            auto face = Frame(strip, frames, i, false, sheet.Trans());
            auto cell = Buffer(size.cx, size.cy, sheet.Form());
            DrawNineSectionBitmap(*face, cell->Canvas(), {0, 0, size.cx, size.cy},
                                  r.GetFlag(transparentFlag) != 0, sheet.Trans());
            // The last, pressed frame has its text shifted one pixel right and down.
            TRect text{i == frames ? 1 : 0, i == frames ? 1 : 0, size.cx, size.cy};
            cell->Canvas().Brush().SetStyle(TBrushStyle::bsClear);
            cell->Canvas().Font().SetColor(ColorOr(r, fontColor, clBlack));
            cell->Canvas().DrawText(i == 1 ? "Normal" : i == frames ? "Down" : "Hot", text,
                                    DT_CENTER | DT_VCENTER | DT_SINGLELINE);
            PutBuffer(sheet, *cell);
        }
        // Each size gets its own row of frames.
        sheet.NewRow();
    }
    sheet.EndSection();
}

// Loads the scroll button resource and draws five vertical and five horizontal bars with thumbs 12
// to 90 pixels long. The section is skipped only when both the up button and the bar bitmap are
// missing.
void ScrollBars(TSheet& sheet) {
    const TvelSkinReader& r = sheet.Reader();
    if (!r.GetBitmap(SKIN2_SCROLLBARUPBUTTON) && !r.GetBitmap(SKIN2_SCROLLBAR)) return;
    TvelSkinScrollBtnRes res;
    // Load takes a non-const reader pointer, hence the cast.
    res.Load(const_cast<TvelSkinReader*>(&r));
    const TColor track = r.GetColor(SKIN2_SCROLLBARCOLOR);
    int thickness = 17;
    // The bar's thickness follows the up button's width and is 17 when there is no usable button.
    if (TBitmap* up = res.VertButton(1); up && !up->Empty()) thickness = up->Width();
    const int length = 160;
    sheet.Label("scroll bars");
    for (int thumb : {12, 15, 16, 40, 90}) {
        auto bar = Buffer(thickness, length, sheet.Form());
        // The thumb starts 10 pixels past a square as large as the thickness, for example at 27
        // for the default 17.
        int top = thickness + 10;
        DrawSkinScrollBar(bar->Canvas(), res, track, {0, 0, thickness, length}, {0, top, thickness, top + thumb}, true,
                          true);
        PutBuffer(sheet, *bar);
    }
    sheet.NewRow();
    for (int thumb : {12, 15, 16, 40, 90}) {
        // Horizontal bars are 60 pixels longer than vertical ones, 220 with the length of 160.
        auto bar = Buffer(length + 60, thickness, sheet.Form());
        int left = thickness + 10;
        DrawSkinScrollBar(bar->Canvas(), res, track, {0, 0, length + 60, thickness},
                          {left, 0, left + thumb, thickness}, true, false);
        PutBuffer(sheet, *bar);
        // Forces the first two horizontal bars onto one row and the other three onto the next.
        if (thumb == 15) sheet.NewRow();
    }
    sheet.EndSection();
}

// Draws four pieces in each bar: the start cap, the filled part, the unfilled rest and the end
// cap. The bars come at 0, 50 and 100 %, first horizontal at 200 wide, then vertical at 120 high,
// filling upward from the bottom cap.
void ProgressBars(TSheet& sheet) {
    const TvelSkinReader& r = sheet.Reader();
    if (!r.GetBitmap(SKIN2_PROGRESSBAR2) && !r.GetBitmap(SKIN2_PROGRESSBAR3)) return;
    TvelSkinProgressBarRes res;
    res.Load(const_cast<TvelSkinReader*>(&r));
    const int l1 = res.StartWidth(), l4 = res.EndWidth();
    int thickness = 16;
    if (TBitmap* p = res.HorzPiece(2); p && !p->Empty()) thickness = p->Height();
    sheet.Label("progress bars 0, 50, 100 %");
    const int w = 200;
    auto piece = [](TBitmap* b, TCanvas& c, const TRect& rect, bool vertical) {
        // Skips a missing or empty piece and an empty rectangle, such as the fill at 0 % or the
        // rest at 100 %.
        if (!b || b->Empty() || rect.IsEmpty()) return;
        if (vertical) DrawThreeSliceHorizontal(*b, c, rect, 2);
        else DrawThreeSliceVertical(*b, c, rect, 2);
    };
    for (int percent : {0, 50, 100}) {
        auto bar = Buffer(w, thickness, sheet.Form());
        // For example, with l1 = l4 = 4 at 50 %: 4 + 50 * 192 / 100 = 100.
        int filled = l1 + percent * (w - l4 - l1) / 100;
        piece(res.HorzPiece(1), bar->Canvas(), {0, 0, l1, thickness}, false);
        piece(res.HorzPiece(2), bar->Canvas(), {l1, 0, filled, thickness}, false);
        piece(res.HorzPiece(3), bar->Canvas(), {filled, 0, w - l4, thickness}, false);
        piece(res.HorzPiece(4), bar->Canvas(), {w - l4, 0, w, thickness}, false);
        PutBuffer(sheet, *bar);
        sheet.NewRow();
    }
    for (int percent : {0, 50, 100}) {
        const int h = 120;
        auto bar = Buffer(thickness, h, sheet.Form());
        // For example, with h = 120 and l1 = l4 = 4 at 50 %: 116 - 50 * 112 / 100 = 60, so the
        // fill spans rows 60 to 116 and piece 3 spans rows 4 to 60.
        int top = (h - l1) - percent * (h - l1 - l4) / 100;
        piece(res.VertPiece(1), bar->Canvas(), {0, h - l1, thickness, h}, true);
        piece(res.VertPiece(2), bar->Canvas(), {0, top, thickness, h - l1}, true);
        piece(res.VertPiece(3), bar->Canvas(), {0, l4, thickness, top}, true);
        piece(res.VertPiece(4), bar->Canvas(), {0, 0, thickness, l4}, true);
        PutBuffer(sheet, *bar);
    }
    sheet.EndSection();
}

// Draws three 90-pixel tabs side by side: the first uses frame 1 as the active tab and the others
// use frame 2. The tab line is stretched underneath them.
void Tabs(TSheet& sheet) {
    const TvelSkinReader& r = sheet.Reader();
    TBitmap* strip = r.GetBitmap(SKIN2_TABCONTROL);
    if (!strip || strip->Width() < 2) return;
    sheet.Label("tabs");
    // Tabs are at least 20 pixels high even when the strip is shorter.
    const int w = 90, h = std::max(strip->Height(), 20);
    // The four extra rows hold the tab line, which is cut to at most 4 pixels.
    auto row = Buffer(3 * w, h + 4, sheet.Form());
    for (int i = 0; i < 3; ++i) {
        const bool active = i == 0;
        auto face = Frame(strip, 2, active ? 1 : 2, false, sheet.Trans());
        auto cell = Buffer(w, h, sheet.Form());
        DrawNineSectionBitmap(*face, cell->Canvas(), {0, 0, w, h}, r.GetFlag(SKIN2_TABCONTROLTRANS) != 0,
                              sheet.Trans());
        cell->Canvas().Brush().SetStyle(TBrushStyle::bsClear);
        cell->Canvas().Font().SetColor(ColorOr(
            r, active ? SKIN2_TABCONTROLACTIVEFONTCOLOR : SKIN2_TABCONTROLINACTIVEFONTCOLOR, clBlack));
        TRect text{0, 0, w, h};
        cell->Canvas().DrawText("Tab " + std::to_string(i + 1), text, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
        row->Canvas().Draw(i * w, 0, *cell);
    }
    if (TBitmap* line = r.GetBitmap(SKIN2_TABCONTROLLINE); line && !line->Empty())
        StretchBitmapTo(*line, row->Canvas(), {0, h, 3 * w, h + std::min(4, line->Height())});
    PutBuffer(sheet, *row);
    sheet.EndSection();
}

// Always adds its label and skips each gradient whose start or end colour is -1, so the label can
// stand above no samples at all.
void Gradients(TSheet& sheet) {
    const TvelSkinReader& r = sheet.Reader();
    sheet.Label("menu bar, popup menu column, tool bar");
    // The menu bar and tool bar gradients run vertically; the popup menu column runs horizontally.
    const struct {
        int From, To;
        bool Vertical;
    } gradients[] = {{SKIN2_MENUBARSTARTCOLOR, SKIN2_MENUBARENDCOLOR, true},
                     {SKIN2_LEFTBARSTARTCOLOR, SKIN2_LEFTBARENDCOLOR, false},
                     {SKIN2_TOOLBARSTARTCOLOR, SKIN2_TOOLBARENDCOLOR, true}};
    for (const auto& g : gradients) {
        TColor from = r.GetColor(g.From), to = r.GetColor(g.To);
        if (from == -1 || to == -1) continue;
        auto cell = Buffer(200, 24, sheet.Form());
        if (g.Vertical) FillGradientVertical(cell->Canvas(), {0, 0, 200, 24}, from, to);
        else FillGradientHorizontal(cell->Canvas(), {0, 0, 200, 24}, from, to);
        PutBuffer(sheet, *cell);
    }
    sheet.EndSection();
}

}  // namespace

// The sections are drawn top to bottom in this order, all sharing one layout cursor.
std::unique_ptr<TBitmap> DrawPreviewSheet(const TvelSkinReader& reader) {
    TSheet sheet(reader);
    TitleBars(sheet);
    Strip(sheet, "caption buttons, all 18 frames", SKIN2_TITLEBUTTONS, 18, SKIN2_TITLEBTNTRANS);
    NineSectionFaces(sheet, "push buttons", SKIN2_BUTTON, 3, SKIN2_BUTTONTRANS, SKIN2_BUTTONFONTCOLOR,
                     {{75, 25}, {130, 44}});
    Strip(sheet, "check box", SKIN2_CHECKBOX, 6, SKIN2_CHECKBOXTRANS);
    Strip(sheet, "radio button", SKIN2_RADIOBUTTON, 4, SKIN2_RADIOBUTTONTRANS);
    ScrollBars(sheet);
    ProgressBars(sheet);
    Tabs(sheet);
    Gradients(sheet);
    return sheet.Finish();
}
