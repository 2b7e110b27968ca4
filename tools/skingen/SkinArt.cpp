/*
 * Paints every bitmap and value of a sample skin from a palette. PaintSkin builds a TPainter,
 * whose constructor reads and range-checks the geometry, and calls Paint. Paint runs the Paint*
 * steps, which store bitmaps in Art.Bitmaps by name, and then Values, which appends colours,
 * integers and flags. It ends by checking that the drawn names match the bitmap vocabulary in
 * SkinEntryNames exactly. The drawing rests on small helpers: colour mixing, 24-bit bitmaps
 * pre-filled with the transparent colour, strips of frames, and anti-aliased shapes given as
 * inside tests.
 */
#include "tools/skingen/SkinArt.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <numbers>

#include "draw/VELSkinUtils.h"
#include "platform/rtl/Exception.h"
#include "skinmodel/Skin2Define.h"

namespace {

constexpr TColor Trans = SampleTransColor;

// --- colour arithmetic -------------------------------------------------------------------------

TColor Mix(TColor a, TColor b, double t) {
    // t is clamped to [0, 1] and each channel is interpolated and rounded separately. Mixing
    // channel 100 toward 200 at t 0.25 gives 125.
    t = std::clamp(t, 0.0, 1.0);
    auto ch = [&](int shift) {
        const int ca = (a >> shift) & 0xFF, cb = (b >> shift) & 0xFF;
        return static_cast<int>(std::lround(ca + (cb - ca) * t));
    };
    return RGBColor(ch(0), ch(8), ch(16));
}
TColor Lighter(TColor c, double t) { return Mix(c, clWhite, t); }
TColor Darker(TColor c, double t) { return Mix(c, clBlack, t); }

// A sample skin colour must never come out as the transparent colour by accident.
TColor Opaque(TColor c) { return c == Trans ? RGBColor(0xFE, 0x00, 0xFF) : c; }

// Row y of a vertical gradient over height rows.
TColor Ramp(TColor top, TColor bottom, int y, int height) {
    // Row y is placed as a fraction of height - 1. For height 5, row 2 lies halfway (2 / 4). A
    // height of 1 or less returns top, avoiding a division by zero.
    return height <= 1 ? top : Mix(top, bottom, static_cast<double>(y) / (height - 1));
}

// --- bitmaps -----------------------------------------------------------------------------------

std::unique_ptr<TBitmap> NewBitmap(int width, int height, TColor fill = Trans) {
    auto bmp = std::make_unique<TBitmap>();
    bmp->SetPixelFormat(TPixelFormat::pf24bit);
    bmp->SetSize(width, height);
    // The fill defaults to Trans, so every pixel a painter never touches stays transparent.
    FillRectColor(bmp->Canvas(), Rect(0, 0, width, height), fill);
    return bmp;
}

// The callback receives each pixel's old colour and returns the new one. Most callers ignore the
// old colour and compute from x and y alone.
void ForEachPixel(TBitmap& bmp, const std::function<TColor(int x, int y, TColor old)>& f) {
    for (int y = 0; y < bmp.Height(); ++y)
        for (int x = 0; x < bmp.Width(); ++x) bmp.SetPixel(x, y, f(x, y, bmp.Pixel(x, y)));
}

// Frames laid side by side into one strip.
std::unique_ptr<TBitmap> Strip(const std::vector<std::unique_ptr<TBitmap>>& frames) {
    // The strip's width is the sum of the frame widths, and its height is taken from the first
    // frame. Three 24x23 frames make a 72x23 strip, with frame n starting at x 24n.
    int w = 0;
    for (const auto& f : frames) w += f->Width();
    auto strip = NewBitmap(w, frames.front()->Height());
    int x = 0;
    for (const auto& f : frames) {
        strip->Canvas().Draw(x, 0, *f);
        x += f->Width();
    }
    return strip;
}

std::unique_ptr<TBitmap> Copy(const TBitmap& source) {
    auto bmp = std::make_unique<TBitmap>();
    bmp->Assign(source);
    return bmp;
}

// --- anti-aliased shapes -------------------------------------------------------------------------
// Coordinates are continuous: pixel (x, y) covers [x, x + 1) x [y, y + 1). A shape is an inside
// test; coverage is sampled 4 x 4 per pixel. Where a shape's edge falls on transparent pixels the
// edge is either left out (less than half covered) or blended with a matte colour, so no pink
// fringe is ever stored next to the transparent colour.

using TInside = std::function<bool(double x, double y)>;

// Samples sit at the centres of a 4x4 grid inside the pixel. A shape covering exactly the left
// half of a pixel hits 8 of 16 samples and gives 0.5.
double Coverage(const TInside& inside, int x, int y) {
    int hits = 0;
    for (int sy = 0; sy < 4; ++sy)
        for (int sx = 0; sx < 4; ++sx)
            if (inside(x + (sx + 0.5) / 4.0, y + (sy + 0.5) / 4.0)) ++hits;
    return hits / 16.0;
}

void PaintShape(TBitmap& bmp, const TInside& inside, const std::function<TColor(int, int)>& color, TColor matte) {
    for (int y = 0; y < bmp.Height(); ++y)
        for (int x = 0; x < bmp.Width(); ++x) {
            const double a = Coverage(inside, x, y);
            // Pixels with no coverage keep their colour. Over a transparent pixel, coverage under
            // one half is dropped, and anything more blends over matte instead of the transparent
            // colour.
            if (a <= 0) continue;
            TColor under = bmp.Pixel(x, y);
            if (under == Trans) {
                if (a < 0.5) continue;
                under = matte;
            }
            // Opaque stops a blend that happens to land exactly on Trans from reading as
            // transparent.
            bmp.SetPixel(x, y, Opaque(Mix(under, color(x, y), a)));
        }
}
void PaintShape(TBitmap& bmp, const TInside& inside, TColor color, TColor matte) {
    PaintShape(bmp, inside, [color](int, int) { return color; }, matte);
}

TInside RoundRect(double l, double t, double r, double b, double radius) {
    return [=](double x, double y) {
        // The half-open box test comes first. The point is then measured against the box shrunk by
        // radius: in the straight middle, cx and cy equal x and y and the distance is zero. Near a
        // corner, the distance is taken to that corner's circle centre.
        if (x < l || x >= r || y < t || y >= b) return false;
        const double cx = std::clamp(x, l + radius, r - radius);
        const double cy = std::clamp(y, t + radius, b - radius);
        return (x - cx) * (x - cx) + (y - cy) * (y - cy) <= radius * radius;
    };
}

TInside Circle(double cx, double cy, double radius) {
    return [=](double x, double y) { return (x - cx) * (x - cx) + (y - cy) * (y - cy) <= radius * radius; };
}

TInside Segment(double x0, double y0, double x1, double y1, double width) {
    return [=](double x, double y) {
        const double dx = x1 - x0, dy = y1 - y0;
        const double len2 = dx * dx + dy * dy;
        // t projects the point onto the segment and is clamped to the ends, so the shape is a
        // capsule. A zero-length segment becomes a disc of diameter width.
        double t = len2 > 0 ? ((x - x0) * dx + (y - y0) * dy) / len2 : 0;
        t = std::clamp(t, 0.0, 1.0);
        const double px = x0 + t * dx - x, py = y0 + t * dy - y;
        return px * px + py * py <= width * width / 4;
    };
}

TInside Polygon(std::vector<std::pair<double, double>> pts) {
    return [pts](double x, double y) {
        bool in = false;
        // This is an even-odd ray cast: each edge crossing the horizontal line through y to the
        // right of x flips in. j trails i, so the last pair closes the polygon.
        for (std::size_t i = 0, j = pts.size() - 1; i < pts.size(); j = i++) {
            const auto [xi, yi] = pts[i];
            const auto [xj, yj] = pts[j];
            // The (yi > y) != (yj > y) test never passes for a horizontal edge, so the division
            // below never meets yj == yi.
            if ((yi > y) != (yj > y) && x < (xj - xi) * (y - yi) / (yj - yi) + xi) in = !in;
        }
        return in;
    };
}

TInside Union(std::vector<TInside> parts) {
    return [parts](double x, double y) {
        for (const auto& p : parts)
            if (p(x, y)) return true;
        return false;
    };
}

// A polyline of segments of one width.
TInside Polyline(const std::vector<std::pair<double, double>>& pts, double width) {
    std::vector<TInside> parts;
    for (std::size_t i = 1; i < pts.size(); ++i)
        parts.push_back(Segment(pts[i - 1].first, pts[i - 1].second, pts[i].first, pts[i].second, width));
    return Union(parts);
}

// A rounded box with a one-pixel border and a filled inside.
void PaintBox(TBitmap& bmp, double l, double t, double r, double b, double radius, TColor border,
              const std::function<TColor(int, int)>& fill, TColor matte) {
    // The border is painted as the full rounded box, then the fill one pixel inside it with the
    // radius reduced by one. That leaves a one-pixel ring of border colour.
    PaintShape(bmp, RoundRect(l, t, r, b, radius), border, matte);
    PaintShape(bmp, RoundRect(l + 1, t + 1, r - 1, b - 1, std::max(0.0, radius - 1)), fill, matte);
}

// --- the skin ------------------------------------------------------------------------------------

class TPainter {
public:
    explicit TPainter(const TPalette& p) : P(p) {
        TH = p.Int("title_height");
        B = p.Int("border");
        BB = p.Int("bottom");
        R = p.Int("corner");
        FW = p.Int("caption_button_width");
        FH = p.Int("caption_button_height");
        Five = p.Flag("five_sect");
        Shaped = p.Flag("shaped");
        BottomThree = p.Flag("bottom_three");
        // The title must be at least 20 rows and each border at least 4. Caption buttons must be
        // at least 14 in each direction and at least 4 rows shorter than the title, so title 20
        // allows button heights 14 to 16.
        if (TH < 20 || B < 4 || BB < 4 || FW < 14 || FH < 14 || FH > TH - 4)
            throw Exception("skin geometry out of range");
        // Shaped corners need a radius from 3 up to, but not including, half the title height. A
        // title of 24 allows radii 3 to 11.
        if (Shaped && (R < 3 || R >= TH / 2)) throw Exception("corner radius out of range");
    }

    TSkinArt Paint();

private:
    // Each call looks up and parses the palette key afresh, raising Exception when it is missing
    // or not a colour.
    TColor C(const char* key) const { return P.Color(key); }
    // A later Put under the same name replaces the earlier bitmap, which is what lets Paint
    // compare the map size with the vocabulary count.
    void Put(const std::string& name, std::unique_ptr<TBitmap> bmp) { Art.Bitmaps[name] = std::move(bmp); }

    // Title bar rows: outline, highlight, the gradient, the separator.
    TColor TitleRow(int y, TColor top, TColor bottom) const;
    TColor DarkRow(int y) const { return TitleRow(y, C("title_top"), C("title_bottom")); }
    TColor AccentRow(int y) const { return TitleRow(y, C("accent_light"), C("accent")); }
    // A title piece; corner -1 rounds its top-left, +1 its top-right, 0 none.
    std::unique_ptr<TBitmap> TitlePiece(int width, const std::function<TColor(int x, int y)>& row, int corner,
                                        bool outlineLeft, bool outlineRight);
    void PaintTitle();
    void PaintBorders();
    TColor SideRing(int k, bool left) const;
    TColor BottomRing(int k) const;
    std::unique_ptr<TBitmap> BottomCap(int width, bool left);
    std::unique_ptr<TBitmap> BottomMiddle(int width);
    void PaintCaptionButtons();
    void PaintButtons();
    void PaintChecks();
    void PaintBars();
    void PaintScroll();
    void PaintTabs();
    void PaintMenus();
    void Values();

    const TPalette& P;
    TSkinArt Art;
    // Set from the palette keys title_height, border, bottom, corner, caption_button_width and
    // caption_button_height, and range-checked in the constructor.
    int TH, B, BB, R, FW, FH;
    bool Five, Shaped, BottomThree;
};

// Row 0 is the outline and the last row is frame_inner. The rows between follow a ramp over TH - 2
// rows, and row 1 is also pulled 55% toward highlight. With TH 24, row y uses ramp index y - 1 of
// 22.
TColor TPainter::TitleRow(int y, TColor top, TColor bottom) const {
    if (y == 0) return C("outline");
    if (y == TH - 1) return C("frame_inner");
    const TColor g = Ramp(top, bottom, y - 1, TH - 2);
    return y == 1 ? Mix(g, C("highlight"), 0.55) : g;
}

std::unique_ptr<TBitmap> TPainter::TitlePiece(int width, const std::function<TColor(int, int)>& row, int corner,
                                              bool outlineLeft, bool outlineRight) {
    auto bmp = NewBitmap(width, TH);
    const TColor outline = C("outline");
    ForEachPixel(*bmp, [&](int x, int y, TColor) {
        const TColor base = row(x, y);
        // Inside the top R rows, only pixels on the outer side of the corner centre are rounded.
        // The centre lies R from the left or right edge and R rows down.
        if (corner != 0 && y < R) {
            // Ring index inside the rounded corner: 0 on the rim, growing inwards.
            const double cx = corner < 0 ? R : width - R;
            const double px = x + 0.5, py = y + 0.5;
            if ((corner < 0 && px < cx) || (corner > 0 && px > cx)) {
                // k is the depth inside the corner circle. Below 0 the pixel becomes Trans, depth
                // up to 1 is the outline rim, depth up to 2 is the lit ring, and anything deeper
                // keeps the row colour.
                const double k = R - std::hypot(px - cx, py - R);
                if (k < 0) return Trans;
                if (k < 1) return outline;
                if (k < 2) return y == TH - 1 ? base : Mix(base, C("highlight"), 0.55);
                return base;
            }
        }
        // The outer column is the outline. The column next to it is lit on a left edge and shaded
        // toward frame_inner on a right edge, except in the top and bottom rows.
        if ((outlineLeft && x == 0) || (outlineRight && x == width - 1)) return outline;
        if (outlineLeft && x == 1 && y > 0 && y < TH - 1) return Mix(base, C("highlight"), 0.45);
        if (outlineRight && x == width - 2 && y > 0 && y < TH - 1) return Mix(base, C("frame_inner"), 0.35);
        return base;
    });
    return bmp;
}

void TPainter::PaintTitle() {
    auto dark = [this](int, int y) { return DarkRow(y); };
    if (!Five) {
        // Pieces 4 and 5 are drawn the same as 2 and 3. Only the right-end pieces get the shaped
        // corner.
        Put("SKIN2_TITLEBAR1", TitlePiece(32, dark, Shaped ? -1 : 0, true, false));
        Put("SKIN2_TITLEBAR2", TitlePiece(8, dark, 0, false, false));
        Put("SKIN2_TITLEBAR3", TitlePiece(24, dark, Shaped ? 1 : 0, false, true));
        Put("SKIN2_TITLEBAR4", TitlePiece(8, dark, 0, false, false));
        Put("SKIN2_TITLEBAR5", TitlePiece(24, dark, Shaped ? 1 : 0, false, true));
    } else {
        // The caption sits on an accent tab (pieces 1 and 2) whose right edge slants down into
        // the bar (piece 3); pieces 4 and 5 are the bar itself.
        auto accent = [this](int, int y) { return AccentRow(y); };
        Put("SKIN2_TITLEBAR1", TitlePiece(30, accent, Shaped ? -1 : 0, true, false));
        Put("SKIN2_TITLEBAR2", TitlePiece(6, accent, 0, false, false));
        const int slantW = TH;
        const double x0 = 3, x1 = slantW - 5;  // the edge at the top and at the bottom
        auto slant = [=, this](int x, int y) {
            // DarkRow gives the outline and frame_inner colours on the top and bottom rows, so
            // those rows run unbroken through the slant.
            if (y == 0 || y == TH - 1) return DarkRow(y);
            // This is the edge's x at the centre of row y. With TH 24 at row 11: 3 + 16 * 11.5 /
            // 24, about 10.67.
            const double edge = x0 + (x1 - x0) * (y + 0.5) / TH;
            const double d = (x + 0.5) - edge;  // > 0: right of the edge
            const TColor a = AccentRow(y), b = DarkRow(y), rim = Mix(C("outline"), a, 0.35);
            // Left of the edge by more than 1.2 pixels is accent. From -1.2 to -0.2 accent blends
            // into rim, and from -0.2 to 0.8 rim blends into the dark bar. Each blend fraction
            // runs from 0 to 1 across one pixel.
            if (d < -1.2) return a;
            if (d < -0.2) return Mix(a, rim, d + 1.2);
            if (d < 0.8) return Mix(rim, b, d + 0.2);
            return b;
        };
        Put("SKIN2_TITLEBAR3", TitlePiece(slantW, slant, 0, false, false));
        Put("SKIN2_TITLEBAR4", TitlePiece(6, dark, 0, false, false));
        Put("SKIN2_TITLEBAR5", TitlePiece(24, dark, Shaped ? 1 : 0, false, true));
    }
    // A minimised window's whole title: framed all round, stretched to the window.
    auto mini = NewBitmap(120, TH);
    // The minimised title is framed by the outline on all four sides, with column 1 lit. It uses
    // accent rows in the five-section layout and dark rows otherwise.
    ForEachPixel(*mini, [&](int x, int y, TColor) {
        if (x == 0 || x == 119 || y == 0 || y == TH - 1) return C("outline");
        const TColor g = Five ? AccentRow(y) : DarkRow(y);
        return x == 1 ? Mix(g, C("highlight"), 0.45) : g;
    });
    Put("SKIN2_MINIMIZEDTITLE", std::move(mini));
}

// Side border rings from the outside in: outline, a lit (left) or shaded (right) line, the
// frame, the inner line against the client area.
TColor TPainter::SideRing(int k, bool left) const {
    // k counts inward from the outer edge. With B 4: k 0 is the outline, k 1 is lit on the left or
    // shaded on the right, k 2 is frame, and k 3 is frame_inner.
    if (k <= 0) return C("outline");
    if (k >= B - 1) return C("frame_inner");
    if (k == 1) return left ? Mix(C("frame"), C("highlight"), 0.45) : Mix(C("frame"), C("frame_inner"), 0.35);
    return C("frame");
}
TColor TPainter::BottomRing(int k) const {
    if (k <= 0) return C("outline");
    if (k >= BB - 1) return C("frame_inner");
    // The bottom's second ring always takes the shaded form, like the right side's.
    if (k == 1) return Mix(C("frame"), C("frame_inner"), 0.35);
    return C("frame");
}

std::unique_ptr<TBitmap> TPainter::BottomCap(int width, bool left) {
    auto bmp = NewBitmap(width, BB);
    // The corner radius is capped at BB so the curve fits within the cap's height.
    const int r = std::min(R, BB);
    ForEachPixel(*bmp, [&](int x, int y, TColor) {
        const int xo = left ? x : width - 1 - x;  // distance from the outer side
        const int yo = BB - 1 - y;                  // distance from the bottom
        if (Shaped && xo < r && yo < r) {
            // k is the depth inside a circle centred r from the outer side and r from the bottom.
            // Truncating it to a ring index makes the side and bottom rings bend along the curve,
            // and anything outside the circle becomes Trans.
            const double d = std::hypot((xo + 0.5) - r, (yo + 0.5) - r);
            const double k = r - d;
            if (k < 0) return Trans;
            const int ring = static_cast<int>(k);
            // Inside the curve the side and bottom rings meet; take the nearer edge's colour.
            return xo < B && xo <= yo ? SideRing(ring, left) : BottomRing(ring);
        }
        // Outside the curve, a pixel belongs to the side when it is within B of the outer side and
        // no farther from it than from the bottom. The diagonal xo == yo therefore splits the
        // corner between side and bottom.
        if (xo < B && xo <= yo) return SideRing(xo, left);
        return BottomRing(yo);
    });
    return bmp;
}

std::unique_ptr<TBitmap> TPainter::BottomMiddle(int width) {
    auto bmp = NewBitmap(width, BB);
    // Every column is identical, and each row's ring is counted from the bottom edge.
    ForEachPixel(*bmp, [&](int, int y, TColor) { return BottomRing(BB - 1 - y); });
    return bmp;
}

void TPainter::PaintBorders() {
    // The side borders are 16 rows tall, with each column one ring colour. The right border
    // mirrors the column order.
    auto left = NewBitmap(B, 16), right = NewBitmap(B, 16);
    ForEachPixel(*left, [&](int x, int, TColor) { return SideRing(x, true); });
    ForEachPixel(*right, [&](int x, int, TColor) { return SideRing(B - 1 - x, false); });
    Put("SKIN2_FORMLEFTBORDER", std::move(left));
    Put("SKIN2_FORMRIGHTBORDER", std::move(right));
    // The cap is at least B + 3 and at least 8 wide, and when shaped at least the capped radius
    // plus 2. B 4, R 6, BB 5 gives max(7, 7, 8) = 8.
    const int cap = std::max({B + 3, Shaped ? std::min(R, BB) + 2 : 0, 8});
    if (BottomThree) {
        Put("SKIN2_FORMBOTTOMBORDER1", BottomCap(cap, true));
        Put("SKIN2_FORMBOTTOMBORDER2", BottomMiddle(4));
        Put("SKIN2_FORMBOTTOMBORDER3", BottomCap(cap, false));
    } else {
        // One image of three equal slices: left corner, middle, right corner. Pieces 2 and 3
        // repeat the middle and the right corner.
        std::vector<std::unique_ptr<TBitmap>> slices;
        // All three slices are cap pixels wide, so the single image divides evenly into thirds.
        slices.push_back(BottomCap(cap, true));
        slices.push_back(BottomMiddle(cap));
        slices.push_back(BottomCap(cap, false));
        Put("SKIN2_FORMBOTTOMBORDER1", Strip(slices));
        Put("SKIN2_FORMBOTTOMBORDER2", BottomMiddle(cap));
        Put("SKIN2_FORMBOTTOMBORDER3", BottomCap(cap, false));
    }
}

// Caption buttons: 18 frames, normal, hot and pressed of the system menu, help, maximise,
// restore, minimise and close buttons. Normal frames show the glyph alone on the transparent
// colour; hot and pressed ones a rounded plate.
void TPainter::PaintCaptionButtons() {
    // The mid title colour serves as the backdrop for glyph edges falling on transparent pixels,
    // so those edges blend toward the title bar rather than being stored beside the transparent
    // colour.
    const TColor matte = Mix(C("title_top"), C("title_bottom"), 0.5);
    const double cx = FW / 2.0, cy = FH / 2.0;
    // With FW 20 and FH 18, s is 4.5, so glyphs span about 9 pixels around the centre.
    const double s = std::min(FW, FH) * 0.25;  // half the glyph size
    std::vector<TInside> glyphs;
    // system menu: three short bars
    glyphs.push_back(Union({Segment(cx - s, cy - s * 0.7, cx + s, cy - s * 0.7, 1.4),
                            Segment(cx - s, cy, cx + s, cy, 1.4),
                            Segment(cx - s, cy + s * 0.7, cx + s, cy + s * 0.7, 1.4)}));
    // help: a hook and a dot
    {
        std::vector<std::pair<double, double>> hook;
        const double hr = s * 0.6, hx = cx, hy = cy - s * 0.35;
        // Thirteen points trace the arc, and one more runs the stem down below the centre.
        for (int i = 0; i <= 12; ++i) {
            const double a = std::numbers::pi * (1.0 + i * 1.25 / 12);  // from the left over the top to lower right
            hook.emplace_back(hx + hr * std::cos(a), hy + hr * std::sin(a));
        }
        hook.emplace_back(cx, cy + s * 0.45);
        glyphs.push_back(Union({Polyline(hook, 1.5), Circle(cx, cy + s * 0.95, 0.95)}));
    }
    // maximise: a window outline with a heavier top
    const double l = std::round(cx - s) + 0.5, t = std::round(cy - s * 0.85) + 0.5;
    const double r = std::round(cx + s) - 0.5, b = std::round(cy + s * 0.85) - 0.5;
    glyphs.push_back(Union({Segment(l, t, r, t, 2.2), Segment(l, t, l, b, 1.1), Segment(r, t, r, b, 1.1),
                            Segment(l, b, r, b, 1.1)}));
    // restore: two overlapping windows
    {
        // o is the offset of the back window from the front one, rounded to whole pixels.
        const double o = std::round(s * 0.45);
        const double fl = l, ft = t + o, fr = r - o, fb = b;
        glyphs.push_back(Union({Segment(fl, ft, fr, ft, 2.0), Segment(fl, ft, fl, fb, 1.1),
                                Segment(fr, ft, fr, fb, 1.1), Segment(fl, fb, fr, fb, 1.1),
                                Segment(l + o, t, r, t, 1.6), Segment(r, t, r, b - o, 1.1),
                                Segment(l + o, t, l + o, ft - 1, 1.1), Segment(fr + 1, b - o, r, b - o, 1.1)}));
    }
    // minimise: a bar at the bottom
    glyphs.push_back(Segment(l, b - 0.5, r, b - 0.5, 2.0));
    // close: a cross
    glyphs.push_back(Union({Segment(l, t - 0.3, r, b + 0.3, 1.7), Segment(l, b + 0.3, r, t - 0.3, 1.7)}));

    std::vector<std::unique_ptr<TBitmap>> frames;
    for (std::size_t g = 0; g < glyphs.size(); ++g) {
        // close is the last glyph. It gets the close colours for its plates and a white glyph on
        // them.
        const bool close = g + 1 == glyphs.size();
        for (int state = 0; state < 3; ++state) {
            auto f = NewBitmap(FW, FH);
            TColor glyph = C("glyph");
            // Hot (1) and pressed (2) add a rounded plate ramped lighter at the top. The normal
            // frame (0) leaves the glyph alone on transparent pixels.
            if (state > 0) {
                const TColor plate = close ? C(state == 1 ? "close_hot" : "close_down")
                                           : C(state == 1 ? "button_hot" : "button_down");
                PaintShape(*f, RoundRect(0, 0, FW, FH, 4), [&](int, int y) { return Ramp(Lighter(plate, 0.08), plate, y, FH); },
                           matte);
                if (close) glyph = clWhite;
            }
            // The glyph's edges blend over the plate's centre colour when a plate is present,
            // otherwise over the title matte.
            const TColor under = state > 0 ? f->Pixel(FW / 2, FH / 2) : matte;
            PaintShape(*f, glyphs[g], glyph, under);
            frames.push_back(std::move(f));
        }
    }
    // Frames run glyph by glyph, three states each: 6 glyphs times 3 states gives the 18 frames,
    // and glyph g in state n is frame 3g + n.
    Put("SKIN2_TITLEBUTTONS", Strip(frames));
}

void TPainter::PaintButtons() {
    const TColor form = C("form");
    // Push button: normal, hot, pressed; nine-section drawn, so the plate is symmetric.
    std::vector<std::unique_ptr<TBitmap>> frames;
    const int w = 24, h = 23;
    for (int state = 0; state < 3; ++state) {
        auto f = NewBitmap(w, h);
        TColor top = C("button_top"), bottom = C("button_bottom"), border = C("button_border");
        // Hot tints both ramp ends toward accent_light and takes the accent border. Pressed swaps
        // the ramp ends, darkens the new top and uses a darker accent border.
        if (state == 1) {
            top = Mix(top, C("accent_light"), 0.12);
            bottom = Mix(bottom, C("accent_light"), 0.18);
            border = C("accent");
        } else if (state == 2) {
            std::swap(top, bottom);
            top = Darker(top, 0.08);
            border = Darker(C("accent"), 0.15);
        }
        // Row 1 is a highlight line except in the pressed state.
        PaintBox(*f, 0, 0, w, h, 3.5, border, [&](int, int y) { return y == 1 && state != 2 ? Lighter(top, 0.5) : Ramp(top, bottom, y, h); },
                 form);
        frames.push_back(std::move(f));
    }
    Put("SKIN2_BUTTON", Strip(frames));
}

void TPainter::PaintChecks() {
    const TColor form = C("form"), control = C("control"), border = C("control_border"), accent = C("accent");
    // Disabled frames pull the border and fill toward the form colour and draw the mark in the
    // disabled text colour.
    const TColor offBorder = Mix(border, form, 0.5), offFill = Mix(control, form, 0.6), offMark = C("disabled_text");
    // Check box frames: checked, grayed, unchecked, then the same three disabled.
    auto box = [&](int state, bool enabled) {
        auto f = NewBitmap(13, 13);
        const TColor fill = enabled ? control : offFill;
        PaintBox(*f, 0, 0, 13, 13, 2.5, enabled ? border : offBorder, [&](int, int y) { return Ramp(Darker(fill, 0.05), fill, y, 13); },
                 form);
        const TColor mark = enabled ? accent : offMark;
        // State 0 draws a check mark, state 1 a smaller inset square, and state 2 nothing. The
        // strip holds the three enabled states, then the three disabled.
        if (state == 0) PaintShape(*f, Polyline({{3.2, 6.6}, {5.4, 9.0}, {9.9, 3.9}}, 1.9), mark, fill);
        if (state == 1) PaintShape(*f, RoundRect(3.5, 3.5, 9.5, 9.5, 1), Mix(mark, fill, 0.25), fill);
        return f;
    };
    std::vector<std::unique_ptr<TBitmap>> frames;
    for (bool enabled : {true, false})
        for (int state : {0, 1, 2}) frames.push_back(box(state, enabled));
    auto strip = Strip(frames);
    // The same strip is stored under both check box names.
    Put("SKIN2_CHECKBOXLIST", Copy(*strip));
    Put("SKIN2_CHECKBOX", std::move(strip));

    // Radio frames: checked, unchecked, checked disabled, unchecked disabled.
    std::vector<std::unique_ptr<TBitmap>> radios;
    for (bool enabled : {true, false})
        for (bool checked : {true, false}) {
            auto f = NewBitmap(13, 13);
            const TColor fill = enabled ? control : offFill;
            // The 6.4 border circle with a 5.4 fill on top leaves a one-pixel ring.
            PaintShape(*f, Circle(6.5, 6.5, 6.4), enabled ? border : offBorder, form);
            PaintShape(*f, Circle(6.5, 6.5, 5.4), [&](int, int y) { return Ramp(Darker(fill, 0.05), fill, y, 13); }, form);
            if (checked) PaintShape(*f, Circle(6.5, 6.5, 3.0), enabled ? accent : offMark, fill);
            radios.push_back(std::move(f));
        }
    Put("SKIN2_RADIOBUTTON", Strip(radios));

    // Check mark of menu items.
    auto mark = NewBitmap(16, 16);
    // The mark's edges blend toward the menu item colour, since that is what lies behind it.
    PaintShape(*mark, Polyline({{3.5, 8.2}, {6.6, 11.3}, {12.6, 4.6}}, 2.1), C("menu_item_text"), C("menu_item"));
    Put("SKIN2_CHECKEDMENUICON", std::move(mark));
}

void TPainter::PaintBars() {
    const TColor form = C("form"), border = C("control_border"), accent = C("accent"), light = C("accent_light");
    const TColor track = Mix(C("control"), form, 0.35);
    const int h = 14;
    // Progress bar: left end, filled part, empty part, right end; drawn with two-row caps.
    auto piece = [&](int width, const std::function<TColor(int, int)>& inner, int endSide) {
        auto f = NewBitmap(width, h);
        ForEachPixel(*f, [&](int x, int y, TColor) {
            // The rim is the top and bottom rows plus the outer column on an end piece. The two
            // corner pixels of that column are softened 60% toward the form colour.
            const bool rim = y == 0 || y == h - 1 || (endSide < 0 && x == 0) || (endSide > 0 && x == width - 1);
            const bool corner = (y == 0 || y == h - 1) && ((endSide < 0 && x == 0) || (endSide > 0 && x == width - 1));
            if (corner) return Mix(border, form, 0.6);
            if (rim) return border;
            return inner(x, y);
        });
        return f;
    };
    auto filled = [&](int, int y) {
        if (y == 1) return Lighter(light, 0.45);
        // With h 14, row 1 is a highlight. Rows 2 to 6 ramp with fraction (y - 1) / 6, and rows 7
        // to 13 darken the accent by fraction (y - 7) / 7.
        if (y < h / 2) return Mix(Lighter(light, 0.2), light, (y - 1.0) / (h / 2 - 1));
        return Mix(accent, Darker(accent, 0.1), (y - h / 2.0) / (h / 2.0));
    };
    auto empty = [&](int, int y) { return y == 1 ? Darker(track, 0.06) : track; };
    Put("SKIN2_PROGRESSBAR1", piece(3, empty, -1));
    Put("SKIN2_PROGRESSBAR2", piece(6, filled, 0));
    Put("SKIN2_PROGRESSBAR3", piece(6, empty, 0));
    Put("SKIN2_PROGRESSBAR4", piece(3, empty, 1));

    // Track bar channel: three slices of 6 (rounded ends, stretched middle); the transparent
    // colour around the ends becomes the form colour at load.
    auto channel = NewBitmap(18, 6);
    // The 6-row channel with radius 3 has fully round ends, and its edges blend toward the form
    // colour.
    PaintBox(*channel, 0, 0, 18, 6, 3, border, [&](int, int y) { return y == 1 ? Darker(track, 0.12) : track; }, form);
    Put("SKIN2_TRACKBAR", std::move(channel));

    // Thumbs: the bottom-left pixel stays the transparent colour, which is what the track bar
    // leaves out when it draws the thumb.
    auto hthumb = NewBitmap(11, 19);
    // The horizontal thumb ramps across its 11 columns, while the vertical one ramps down its 11
    // rows.
    auto fill = [&](int x, int) { return Ramp(C("button_top"), C("button_bottom"), x, 11); };
    PaintShape(*hthumb, Polygon({{0, 1}, {1, 0}, {10, 0}, {11, 1}, {11, 13}, {5.5, 19}, {0, 13}}), C("button_border"), form);
    PaintShape(*hthumb, Polygon({{1, 1.5}, {1.5, 1}, {9.5, 1}, {10, 1.5}, {10, 12.6}, {5.5, 17.5}, {1, 12.6}}), fill, form);
    PaintShape(*hthumb, Segment(3, 5, 8, 5, 1), Mix(accent, C("button_top"), 0.3), C("button_top"));
    PaintShape(*hthumb, Segment(3, 8, 8, 8, 1), Mix(accent, C("button_top"), 0.3), C("button_top"));
    hthumb->SetPixel(0, 18, Trans);
    Put("SKIN2_TRACKBARSLIDER", std::move(hthumb));
    auto vthumb = NewBitmap(19, 11);
    auto vfill = [&](int, int y) { return Ramp(C("button_top"), C("button_bottom"), y, 11); };
    PaintShape(*vthumb, Polygon({{0, 2}, {2, 0}, {13, 0}, {19, 5.5}, {13, 11}, {2, 11}, {0, 9}}), C("button_border"), form);
    PaintShape(*vthumb, Polygon({{1, 2.4}, {2.4, 1}, {12.6, 1}, {17.5, 5.5}, {12.6, 10}, {2.4, 10}, {1, 8.6}}), vfill, form);
    PaintShape(*vthumb, Segment(5, 3, 5, 8, 1), Mix(accent, C("button_top"), 0.3), C("button_top"));
    PaintShape(*vthumb, Segment(8, 3, 8, 8, 1), Mix(accent, C("button_top"), 0.3), C("button_top"));
    vthumb->SetPixel(0, 10, Trans);
    Put("SKIN2_TRACKBARVSLIDER", std::move(vthumb));
}

void TPainter::PaintScroll() {
    const TColor track = C("scroll_track"), face = C("scroll_face");
    const int s = 17;
    // Buttons: normal, hot, pressed; the transparent margin becomes the track colour at load.
    auto buttons = [&](int direction) {  // -1 up, +1 down, 0 right
        std::vector<std::unique_ptr<TBitmap>> frames;
        for (int state = 0; state < 3; ++state) {
            auto f = NewBitmap(s, s);
            // The normal plate is the face mixed 55% toward the track, hot is the face itself, and
            // pressed is the face darkened.
            TColor plate = state == 0 ? Mix(face, track, 0.55) : state == 1 ? face : Darker(face, 0.18);
            PaintShape(*f, RoundRect(1, 1, s - 1, s - 1, 3), plate, track);
            const TColor arrow = state == 2 ? Lighter(C("text"), 0.1) : C("text");
            const double c = s / 2.0, d = direction * 1.8;
            TInside tri = direction == 0 ? Polygon({{c - 1.8, c - 4}, {c + 2.4, c}, {c - 1.8, c + 4}})
                                         : Polygon({{c - 4, c + d}, {c, c - d - 0.6 * direction}, {c + 4, c + d}});
            // Down points its apex at c + 2.4 and up at c - 2.4, each with an 8-wide base 1.8 from
            // the centre.
            if (direction > 0) tri = Polygon({{c - 4, c - 1.8}, {c + 4, c - 1.8}, {c, c + 2.4}});
            if (direction < 0) tri = Polygon({{c - 4, c + 1.8}, {c + 4, c + 1.8}, {c, c - 2.4}});
            PaintShape(*f, tri, arrow, plate);
            frames.push_back(std::move(f));
        }
        return Strip(frames);
    };
    Put("SKIN2_SCROLLBARUPBUTTON", buttons(-1));
    Put("SKIN2_SCROLLBARDOWNBUTTON", buttons(1));
    Put("SKIN2_SCROLLBUTTON", buttons(0));

    // Thumb template, 33 rows: caps in rows 0-2 and 30-32, grip lines in rows 15, 17 and 19
    // (the grip piece takes rows 13-21).
    auto thumb = NewBitmap(s, 33);
    // The thumb body is inset 2 columns on each side and ramps across s - 4 columns. Its corners
    // blend toward the track colour.
    PaintShape(*thumb, RoundRect(2, 0, s - 2, 33, 3), [&](int x, int) { return Ramp(Lighter(face, 0.12), face, x - 2, s - 4); },
               track);
    // y + 0.5 centres each 1-wide grip line on row y.
    for (int y : {15, 17, 19}) PaintShape(*thumb, Segment(5, y + 0.5, s - 5, y + 0.5, 1), Darker(face, 0.22), face);
    Put("SKIN2_SCROLLBAR", std::move(thumb));
}

void TPainter::PaintTabs() {
    const TColor form = C("form"), border = C("control_border"), accent = C("accent");
    const TColor idle = Mix(form, border, 0.18);
    // A tab is three 7-column slices, 21 wide and 21 rows tall.
    const int slice = 7, h = 21, w = slice * 3;
    std::vector<std::unique_ptr<TBitmap>> frames;
    for (bool selected : {true, false}) {
        auto f = NewBitmap(w, h);
        // Unselected tabs start 2 rows lower. Both shapes run 4 rows past the bottom, so their
        // lower corners fall outside the bitmap and the sides run straight down.
        const double top = selected ? 0 : 2;
        PaintShape(*f, RoundRect(0, top, w, h + 4, 3), selected ? border : border, form);
        PaintShape(*f, RoundRect(1, top + 1, w - 1, h + 4, 2),
                   [&](int, int y) {
                       // On the selected tab, rows 1 and 2 blend accent toward accent_light at 0
                       // and 0.5, and the rows below take the form colour.
                       if (selected) return y <= 2 ? Mix(accent, C("accent_light"), (y - 1) / 2.0) : form;
                       return Ramp(Lighter(idle, 0.15), idle, y, h);
                   },
                   form);
        // Unselected tabs get a border-coloured bottom row; the selected tab has none, so its body
        // joins the page.
        if (!selected)
            for (int x = 0; x < w; ++x) f->SetPixel(x, h - 1, border);
        frames.push_back(std::move(f));
    }
    Put("SKIN2_TABCONTROL", Strip(frames));
    auto line = NewBitmap(8, 2);
    ForEachPixel(*line, [&](int, int y, TColor) { return y == 0 ? border : form; });
    Put("SKIN2_TABCONTROLLINE", std::move(line));
}

void TPainter::PaintMenus() {
    auto gradient = [&](int w, int h, TColor top, TColor bottom, TColor lastRow) {
        auto f = NewBitmap(w, h);
        // The gradient covers every row but the last, which is filled with lastRow.
        FillGradientVertical(f->Canvas(), Rect(0, 0, w, h - 1), top, bottom);
        FillRectColor(f->Canvas(), Rect(0, h - 1, w, h), lastRow);
        ForEachPixel(*f, [](int, int, TColor c) { return c; });
        return f;
    };
    Put("SKIN2_MENUBAR", gradient(8, 22, C("menubar_top"), C("menubar_bottom"), Mix(C("menubar_bottom"), C("control_border"), 0.5)));
    Put("SKIN2_TOOLBAR", gradient(8, 28, C("toolbar_top"), C("toolbar_bottom"), Mix(C("toolbar_bottom"), C("control_border"), 0.5)));
    Put("SKIN2_SIDECHANNELBAR", gradient(24, 64, C("menu_left_top"), C("menu_left_bottom"), C("menu_left_bottom")));
    auto title = NewBitmap(24, 24);
    FillGradientHorizontal(title->Canvas(), Rect(0, 0, 24, 24), C("accent_light"), C("accent"));
    Put("SKIN2_SIDECHANNELTITLE", std::move(title));
}

void TPainter::Values() {
    using K = TSkinValue::TKind;
    // Values are appended in call order, and TSkinArt::Value returns the first entry with a
    // matching name.
    auto color = [&](const char* name, TColor c) { Art.Values.push_back({name, K::Color, c}); };
    color("SKIN2_TRANSCOLOR", Trans);
    color("SKIN2_TITLEFONTCOLOR", C("title_text"));
    color("SKIN2_FORMCOLOR", C("form"));
    color("SKIN2_MENUBARSTARTCOLOR", C("menubar_top"));
    color("SKIN2_MENUBARENDCOLOR", C("menubar_bottom"));
    color("SKIN2_TOPSELECTEDMENUCOLOR", C("selected"));
    color("SKIN2_TOPSELECTEDMENUBORDERCOLOR", C("selected_border"));
    color("SKIN2_TOPSELECTEDMENUFONTCOLOR", C("selected_text"));
    color("SKIN2_TOPMENUFONTCOLOR", C("menu_text"));
    color("SKIN2_LEFTBARSTARTCOLOR", C("menu_left_top"));
    color("SKIN2_LEFTBARENDCOLOR", C("menu_left_bottom"));
    color("SKIN2_MENUITEMCOLOR", C("menu_item"));
    color("SKIN2_MENUITEMFONTCOLOR", C("menu_item_text"));
    color("SKIN2_SELECTEDMENUCOLOR", C("selected"));
    color("SKIN2_SELECTEDMENUBORDERCOLOR", C("selected_border"));
    color("SKIN2_SELECTEDMENUFONTCOLOR", C("selected_text"));
    color("SKIN2_TOOLBARSTARTCOLOR", C("toolbar_top"));
    color("SKIN2_TOOLBARENDCOLOR", C("toolbar_bottom"));
    color("SKIN2_TOOLBARONCOLOR", C("toolbar_on"));
    color("SKIN2_TOOLBARBORDERCOLOR", C("selected_border"));
    color("SKIN2_TOOLBARDOWNCOLOR", C("toolbar_down"));
    color("SKIN2_CONTROLCOLOR", C("control"));
    color("SKIN2_CONTROLBORDERCOLOR", C("control_border"));
    color("SKIN2_CONTROLFONTCOLOR", C("text"));
    color("SKIN2_BUTTONFONTCOLOR", C("button_text"));
    color("SKIN2_SCROLLBARCOLOR", C("scroll_track"));
    color("SKIN2_TABCONTROLCOLOR", C("form"));
    color("SKIN2_TABCONTROLBORDERCOLOR", C("control_border"));
    color("SKIN2_TABCONTROLACTIVEFONTCOLOR", C("text"));
    color("SKIN2_TABCONTROLINACTIVEFONTCOLOR", Mix(C("text"), C("form"), 0.35));
    color("SKIN2_SIDECHANNELCOLOR", C("menu_left_top"));
    color("SKIN2_SIDECHANNELBORDERCOLOR", C("control_border"));

    auto integer = [&](const char* name, int v) { Art.Values.push_back({name, K::Integer, v}); };
    // With B 4, TH 24 and FH 18: icon x 8, icon y 4, caption top 5, button x 6 and button y 3.
    integer("SKIN2_TITLEBARICONPOSX", B + 4);
    integer("SKIN2_TITLEBARICONPOSY", (TH - 16) / 2);
    integer("SKIN2_TITLEBARCAPTIONTOP", (TH - 14) / 2);
    integer("SKIN2_TITLEBARBUTTONPOSX", B + 2);
    integer("SKIN2_TITLEBARBUTTONPOSY", (TH - FH) / 2);
    // Region rows: the rows with rounded corners in a shaped skin; a few top rows otherwise.
    integer("SKIN2_TITLEBARREGIONMINY", 0);
    // A shaped skin's region rows cover the rounded corner rows, so R 6 gives rows 0 to 5.
    integer("SKIN2_TITLEBARREGIONMAXY", Shaped ? R - 1 : 3);
    integer("SKIN2_BOTTOMREGIONMINY", 0);
    integer("SKIN2_BOTTOMREGIONMAXY", BB - 1);

    auto flag = [&](const char* name, bool v) { Art.Values.push_back({name, K::Flag, v ? 1 : 0}); };
    flag("SKIN2_TITLEFIVESECT", Five);
    flag("SKIN2_BOTTOMBORDERTHREESECT", BottomThree);
    flag("SKIN2_TITLEBARNEEDREGION", Shaped);
    flag("SKIN2_BOTTOMBORDERNEEDREGION", Shaped);
    // The transparency flags are always on, whatever the palette says.
    flag("SKIN2_TITLEBTNTRANS", true);
    flag("SKIN2_BUTTONTRANS", true);
    flag("SKIN2_CHECKBOXTRANS", true);
    flag("SKIN2_RADIOBUTTONTRANS", true);
    flag("SKIN2_TABCONTROLTRANS", true);
}

TSkinArt TPainter::Paint() {
    // The name must be a quoted string, or String raises Exception before any drawing starts.
    Art.Title = P.String("name");
    PaintTitle();
    PaintBorders();
    PaintCaptionButtons();
    PaintButtons();
    PaintChecks();
    PaintBars();
    PaintScroll();
    PaintTabs();
    PaintMenus();
    Values();
    // Every bitmap of the vocabulary is drawn, and nothing else.
    for (int i = 0; i < SkinBitmapCount; ++i) {
        // Bitmap names occupy SkinBitmapCount consecutive rows of SkinEntryNames, starting at the
        // first Bitmap row.
        const std::string name(SkinEntryNames[SkinKindFirstRow(TSkinEntryKind::Bitmap) + i]);
        if (!Art.Bitmaps.count(name)) throw Exception("no drawing for " + name);
    }
    // Every vocabulary name was found above, so a larger map can only mean a name outside the
    // vocabulary.
    if (Art.Bitmaps.size() != static_cast<std::size_t>(SkinBitmapCount)) throw Exception("a bitmap outside the vocabulary");
    return std::move(Art);
}

}  // namespace

const TBitmap& TSkinArt::Bitmap(const std::string& name) const {
    const auto it = Bitmaps.find(name);
    // A missing name raises Exception instead of returning an empty bitmap.
    if (it == Bitmaps.end()) throw Exception("no bitmap " + name);
    return *it->second;
}

int TSkinArt::Value(const std::string& name) const {
    // This is a linear search of the list in the order Values appended it.
    for (const auto& v : Values)
        if (v.Name == name) return v.Value;
    throw Exception("no value " + name);
}

TSkinArt PaintSkin(const TPalette& palette) { return TPainter(palette).Paint(); }
