/*
 * Implements the canvas drawing calls over a Windows device context. Both a canvas bound to an
 * outside DC and a bitmap canvas whose memory DC has the bitmap's DIB section selected use this
 * code. Bind saves the DC's state, and Unbind restores it before releasing the cached pen, brush
 * and font. Each drawing call first calls Handle, which re-creates and selects those objects only
 * when their attributes changed, and returns null while unbound so nothing is drawn. Coordinates
 * are clamped or clipped to +/-2^26 before they reach GDI. Pixels read from other canvases, and
 * transparent bitmaps, go through a two-pass mask-and-OR stretch.
 */
#include "platform/gfx/win32/GdiCanvas.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <utility>
#include <vector>

#include "platform/gfx/win32/DibStorage.h"
#include "platform/gfx/win32/FontNative.h"

namespace {

// The top byte is masked off, so the value is a plain 0x00BBGGRR COLORREF.
COLORREF ToColorRef(TColor color) { return static_cast<COLORREF>(ColorToRGB(color)) & 0x00FFFFFFu; }

// Stored pixels are 0x00RRGGBB, COLORREF and TColor 0x00BBGGRR.
std::uint32_t SwapRedBlue(std::uint32_t v) { return ((v & 0xFF) << 16) | (v & 0xFF00) | ((v >> 16) & 0xFF); }

RECT ToRECT(const TRect& r) { return RECT{r.Left, r.Top, r.Right, r.Bottom}; }
TRect ToTRect(const RECT& r) { return TRect{r.left, r.top, r.right, r.bottom}; }

// A style the switch does not list falls through to PS_SOLID.
int PenStyleOf(TPenStyle style) {
    switch (style) {
        case TPenStyle::psDash: return PS_DASH;
        case TPenStyle::psDot: return PS_DOT;
        case TPenStyle::psClear: return PS_NULL;
        case TPenStyle::psSolid: break;
    }
    return PS_SOLID;
}

// A BITMAPINFO with room for the two colours of a monochrome DIB.
struct TDibInfo {
    BITMAPINFOHEADER Header;
    // Index 0 stays black from zero-initialisation, and index 1 is set to white for 1-bit DIBs, so
    // a mask bit of 1 means white.
    RGBQUAD Colors[2];
};

TDibInfo TopDownInfo(int width, int height, WORD bitCount) {
    TDibInfo info{};
    info.Header.biSize = sizeof(BITMAPINFOHEADER);
    info.Header.biWidth = width;
    // A negative height makes the DIB top-down, matching the row order of stored pixels.
    info.Header.biHeight = -height;
    info.Header.biPlanes = 1;
    info.Header.biBitCount = bitCount;
    info.Header.biCompression = BI_RGB;
    if (bitCount == 1) {
        // biClrUsed of 2 tells GDI the colour table holds exactly the two entries of Colors.
        info.Header.biClrUsed = 2;
        info.Colors[1] = RGBQUAD{0xFF, 0xFF, 0xFF, 0};
    }
    return info;
}

// Sets a DC's stretch mode for the life of the guard.
class TStretchModeGuard {
public:
    // SetStretchBltMode returns the old mode, or 0 on failure, in which case the destructor
    // restores nothing.
    TStretchModeGuard(HDC dc, int mode) : FDC(dc), FPrevious(::SetStretchBltMode(dc, mode)) {}
    ~TStretchModeGuard() {
        if (FPrevious) ::SetStretchBltMode(FDC, FPrevious);
    }
    TStretchModeGuard(const TStretchModeGuard&) = delete;
    TStretchModeGuard& operator=(const TStretchModeGuard&) = delete;

private:
    HDC FDC;
    int FPrevious;
};

// Coordinates handed to GDI stay within +/-2^26: far outside any surface, and inside the 2^27
// GDI works with (beyond it, GDI fails calls or overflows in its own arithmetic).
constexpr long long kLimit = 1LL << 26;

// The bound is 2^26 = 67,108,864, compared in long long.
bool InRange(long long v) { return v >= -kLimit && v <= kLimit; }
bool InRange(const TRect& r) {
    return InRange(r.Left) && InRange(r.Top) && InRange(r.Right) && InRange(r.Bottom);
}

// A coordinate brought into range keeping its parity, so dotted patterns keep their phase. Only
// coordinates far outside every surface move, so what is visible stays the same.
int Clamp(int v) {
    // For v = 2^26 + 5, (kLimit - v) & 1 is (-5) & 1 = 1, giving 2^26 - 1, which is odd like v.
    if (v > kLimit) return static_cast<int>(kLimit - ((kLimit - v) & 1));
    // For v = -2^26 - 4, (v + kLimit) & 1 is 0, giving -2^26, which is even like v.
    if (v < -kLimit) return static_cast<int>(-kLimit + ((v + kLimit) & 1));
    return v;
}
TRect Clamp(const TRect& r) { return TRect{Clamp(r.Left), Clamp(r.Top), Clamp(r.Right), Clamp(r.Bottom)}; }

struct TPointD {
    double X, Y;
};

// Liang-Barsky: the part of the segment inside the coordinate range; false when none is.
bool ClipSegment(TPointD& a, TPointD& b) {
    const double lim = static_cast<double>(kLimit);
    const double dx = b.X - a.X, dy = b.Y - a.Y;
    // t runs from 0 at a to 1 at b. Each bound raises t0 where the segment enters through it (p <
    // 0) or lowers t1 where it leaves (p > 0). For a = (-2^27, 0) and b = (0, 0), bound 0 gives t
    // = 0.5, so a becomes (-2^26, 0).
    double t0 = 0, t1 = 1;
    const double p[4] = {-dx, dx, -dy, dy};
    const double q[4] = {a.X + lim, lim - a.X, a.Y + lim, lim - a.Y};
    for (int i = 0; i < 4; ++i) {
        // A segment parallel to a bound lies wholly outside it when its q is negative.
        if (p[i] == 0) {
            if (q[i] < 0) return false;
            continue;
        }
        const double t = q[i] / p[i];
        if (p[i] < 0)
            t0 = std::max(t0, t);
        else
            t1 = std::min(t1, t);
        if (t0 > t1) return false;
    }
    // The start is computed into a temporary because b's new end still needs the original a.
    const TPointD start{a.X + t0 * dx, a.Y + t0 * dy};
    b = TPointD{a.X + t1 * dx, a.Y + t1 * dy};
    a = start;
    return true;
}

// Sutherland-Hodgman: the polygon cut to the coordinate range (the new edges lie far outside
// every surface).
std::vector<POINT> ClipPolygon(const TPoint* points, int count) {
    std::vector<TPointD> poly;
    for (int i = 0; i < count; ++i) poly.push_back({static_cast<double>(points[i].X), static_cast<double>(points[i].Y)});
    const double lim = static_cast<double>(kLimit);
    // Each pass cuts against one bound: 0 left, 1 right, 2 top, 3 bottom. An empty polygon ends
    // the loop early.
    for (int edge = 0; edge < 4 && !poly.empty(); ++edge) {
        auto inside = [&](const TPointD& p) {
            switch (edge) {
                case 0: return p.X >= -lim;
                case 1: return p.X <= lim;
                case 2: return p.Y >= -lim;
                default: return p.Y <= lim;
            }
        };
        // Only called for an edge that crosses the bound, so the divisor is never zero.
        auto cross = [&](const TPointD& a, const TPointD& b) {
            const double bound = (edge % 2 == 0) ? -lim : lim;
            if (edge < 2) {
                const double t = (bound - a.X) / (b.X - a.X);
                return TPointD{bound, a.Y + t * (b.Y - a.Y)};
            }
            const double t = (bound - a.Y) / (b.Y - a.Y);
            return TPointD{a.X + t * (b.X - a.X), bound};
        };
        std::vector<TPointD> out;
        for (std::size_t i = 0; i < poly.size(); ++i) {
            const TPointD& cur = poly[i];
            // For i = 0, prev wraps to the last vertex, which closes the polygon.
            const TPointD& prev = poly[(i + poly.size() - 1) % poly.size()];
            // Entering adds the crossing and the vertex, staying inside adds the vertex, leaving
            // adds only the crossing, and staying outside adds nothing.
            if (inside(cur)) {
                if (!inside(prev)) out.push_back(cross(prev, cur));
                out.push_back(cur);
            } else if (inside(prev)) {
                out.push_back(cross(prev, cur));
            }
        }
        poly = std::move(out);
    }
    std::vector<POINT> result;
    // The bounds are integers, so rounding keeps each vertex in range.
    for (const auto& p : poly) result.push_back(POINT{std::lround(p.X), std::lround(p.Y)});
    return result;
}

// Width x height top-down 32-bit pixels to dest, stretched in the DC's stretch mode.
void StretchPixels(HDC dc, const TRect& dest, int width, int height, const std::uint32_t* bits) {
    // Under HALFTONE the brush origin is set again before each stretch, as ApplyStretchMode does
    // when it picks the mode.
    if (::GetStretchBltMode(dc) == HALFTONE) ::SetBrushOrgEx(dc, 0, 0, nullptr);
    const TDibInfo info = TopDownInfo(width, height, 32);
    ::StretchDIBits(dc, dest.Left, dest.Top, dest.Width(), dest.Height(), 0, 0, width, height, bits,
                    reinterpret_cast<const BITMAPINFO*>(&info), DIB_RGB_COLORS, SRCCOPY);
}

// Pixels of which some are to be left out of a drawing. Drawn in two passes: the destination is
// ANDed with a mask that is white where pixels are left out, then ORed with the pixels, black
// where left out. Mask and pixels are sampled alike (colour on colour), so edges stay exact.
class TMaskedPixels {
public:
    // Mask rows are padded to 32-bit boundaries as DIB rows require; a width of 33 gives (33 + 31)
    // / 32 * 4 = 8 bytes per row.
    TMaskedPixels(int width, int height)
        : FWidth(width), FHeight(height), FMaskStride(static_cast<std::size_t>((width + 31) / 32) * 4),
          FPixels(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), 0),
          FMask(FMaskStride * static_cast<std::size_t>(height), 0) {}

    // The top byte is cleared so the OR pass cannot set bits outside the colour.
    void Set(int x, int y, std::uint32_t pixel) { FPixels[Index(x, y)] = pixel & 0x00FFFFFFu; }
    void LeaveOut(int x, int y) {
        // A left-out pixel is black, so the OR pass keeps what the AND kept. Its mask bit (most
        // significant first) is set to white, so the AND keeps the destination. For example, x =
        // 10 sets bit 0x20 of byte 1.
        FPixels[Index(x, y)] = 0;
        FMask[static_cast<std::size_t>(y) * FMaskStride + static_cast<std::size_t>(x >> 3)] |=
            static_cast<std::uint8_t>(0x80u >> (x & 7));
    }

    void Stretch(HDC dc, const TRect& dest) const {
        // COLORONCOLOR drops samples rather than blending them, so both passes pick the same
        // source pixels at any scale.
        TStretchModeGuard mode(dc, COLORONCOLOR);
        const TDibInfo maskInfo = TopDownInfo(FWidth, FHeight, 1);
        const TDibInfo pixelInfo = TopDownInfo(FWidth, FHeight, 32);
        ::StretchDIBits(dc, dest.Left, dest.Top, dest.Width(), dest.Height(), 0, 0, FWidth, FHeight, FMask.data(),
                        reinterpret_cast<const BITMAPINFO*>(&maskInfo), DIB_RGB_COLORS, SRCAND);
        ::StretchDIBits(dc, dest.Left, dest.Top, dest.Width(), dest.Height(), 0, 0, FWidth, FHeight,
                        FPixels.data(), reinterpret_cast<const BITMAPINFO*>(&pixelInfo), DIB_RGB_COLORS, SRCPAINT);
    }

private:
    // Row-major index: y rows of FWidth pixels, then x.
    std::size_t Index(int x, int y) const { return static_cast<std::size_t>(y) * FWidth + x; }
    int FWidth, FHeight;
    std::size_t FMaskStride;
    std::vector<std::uint32_t> FPixels;
    std::vector<std::uint8_t> FMask;
};

}  // namespace

// Null for a canvas that is not GDI-backed, or for one that is unbound. Going through Handle also
// selects the current pen, brush and font.
HDC CanvasHandle(TCanvas& canvas) {
    auto* gdi = dynamic_cast<IGdiCanvas*>(&canvas);
    return gdi ? gdi->Handle() : nullptr;
}

template <class Base>
TGdiCanvasBase<Base>::~TGdiCanvasBase() {
    Unbind();
}

template <class Base>
void TGdiCanvasBase<Base>::Bind(HDC dc) {
    Unbind();
    // Saved before anything of ours is selected, so Unbind's RestoreDC brings back the DC's own
    // objects and modes.
    FSavedState = ::SaveDC(dc);
    FDC = dc;
    ApplyStretchMode();
}

template <class Base>
void TGdiCanvasBase<Base>::Unbind() {
    if (!FDC) return;
    // Restoring the saved state selects the DC's own objects back, so ours can go.
    if (FSavedState) ::RestoreDC(FDC, FSavedState);
    FDC = nullptr;
    FSavedState = 0;
    FPenHandle.Reset();
    FSolidBrush.Reset();
    // Dropping this share lets the font's handle be deleted once nothing else holds it.
    FFont.reset();
}

template <class Base>
void TGdiCanvasBase<Base>::SelectIfNeeded(UINT type, HGDIOBJ object) {
    // Avoids a redundant SelectObject when the object is already current.
    if (::GetCurrentObject(FDC, type) != object) ::SelectObject(FDC, object);
}

template <class Base>
HBRUSH TGdiCanvasBase<Base>::SolidBrush() {
    const COLORREF color = ToColorRef(this->Brush().Color());
    // A new brush is made only when the colour changed, so repeated fills reuse one handle.
    if (!FSolidBrush || color != FBrushColor) {
        TBrushHandle fresh(::CreateSolidBrush(color));
        if (!fresh) throw EOutOfResources("Cannot create a brush");
        // The old brush may be selected: put the new one in its place before it goes.
        if (FDC && FSolidBrush && ::GetCurrentObject(FDC, OBJ_BRUSH) == FSolidBrush.Get())
            ::SelectObject(FDC, fresh.Get());
        // The move releases the old brush, which was swapped out of the DC above if it was
        // selected.
        FSolidBrush = std::move(fresh);
        FBrushColor = color;
    }
    return FSolidBrush.Get();
}

template <class Base>
HDC TGdiCanvasBase<Base>::Handle() {
    if (!FDC) return nullptr;

    TPen& pen = this->Pen();
    const COLORREF penColor = ToColorRef(pen.Color());
    const int penWidth = std::max(pen.Width(), 0);
    // The width is clamped to 0 before the comparison, so a negative width matches a cached 0
    // instead of making a new pen on every call.
    if (!FPenHandle || penColor != FPenColor || penWidth != FPenWidth || pen.Style() != FPenStyle) {
        TPenHandle fresh(::CreatePen(PenStyleOf(pen.Style()), penWidth, penColor));
        if (!fresh) throw EOutOfResources("Cannot create a pen");
        ::SelectObject(FDC, fresh.Get());
        FPenHandle = std::move(fresh);
        FPenColor = penColor;
        FPenWidth = penWidth;
        FPenStyle = pen.Style();
    }
    // Checked even when the pen is unchanged, in case another pen has become current in the DC
    // since the last call.
    SelectIfNeeded(OBJ_PEN, FPenHandle.Get());

    const bool clearBrush = this->Brush().Style() == TBrushStyle::bsClear;
    // Brought up to date even for a clear brush, because FillRect and FrameRect always paint with
    // the solid brush, while shapes get NULL_BRUSH and stay unfilled.
    const HBRUSH solid = SolidBrush();
    SelectIfNeeded(OBJ_BRUSH, clearBrush ? ::GetStockObject(NULL_BRUSH) : solid);

    TFont& font = this->Font();
    const HFONT fontHandle = FontHandle(font);
    SelectIfNeeded(OBJ_FONT, fontHandle);
    FFont = font.Native;  // after the selection: the font selected before may go now

    ::SetTextColor(FDC, ToColorRef(font.Color()));
    // With a clear brush, text backgrounds and pen gaps are not painted; otherwise they take the
    // brush colour.
    if (clearBrush) {
        ::SetBkMode(FDC, TRANSPARENT);
    } else {
        ::SetBkMode(FDC, OPAQUE);
        ::SetBkColor(FDC, FBrushColor);
    }
    return FDC;
}

template <class Base>
void TGdiCanvasBase<Base>::ApplyStretchMode() {
    if (this->StretchMode() == TStretchMode::smHalftone) {
        ::SetStretchBltMode(FDC, HALFTONE);
        ::SetBrushOrgEx(FDC, 0, 0, nullptr);  // HALFTONE needs the brush origin set after it
    } else {
        ::SetStretchBltMode(FDC, COLORONCOLOR);
    }
}

template <class Base>
void TGdiCanvasBase<Base>::SetStretchMode(TStretchMode mode) {
    Base::SetStretchMode(mode);
    // The mode is always stored but applied only while bound; Bind applies the stored mode later.
    if (FDC) ApplyStretchMode();
}

template <class Base>
void TGdiCanvasBase<Base>::FillRect(const TRect& rect) {
    if (rect.IsEmpty() || !Handle()) return;  // GDI would fill an inverted rectangle
    // Clamp moves only sides far outside every surface, so the filled pixels are the same.
    const RECT r = ToRECT(Clamp(rect));
    ::FillRect(FDC, &r, SolidBrush());
}

template <class Base>
void TGdiCanvasBase<Base>::FrameRect(const TRect& rect) {
    if (rect.IsEmpty() || !Handle()) return;
    const RECT r = ToRECT(Clamp(rect));
    ::FrameRect(FDC, &r, SolidBrush());
}

template <class Base>
void TGdiCanvasBase<Base>::Rectangle(const TRect& rect) {
    if (!Handle()) return;
    const TRect r = Clamp(rect);
    ::Rectangle(FDC, r.Left, r.Top, r.Right, r.Bottom);
}

template <class Base>
void TGdiCanvasBase<Base>::LineTo(int x, int y) {
    if (Handle()) {
        const TPoint from = this->FPenPos;
        // When both endpoints are in range they go straight to GDI; otherwise the segment is
        // clipped in doubles first.
        if (InRange(from.X) && InRange(from.Y) && InRange(x) && InRange(y)) {
            ::MoveToEx(FDC, from.X, from.Y, nullptr);
            ::LineTo(FDC, x, y);
        } else {
            TPointD a{static_cast<double>(from.X), static_cast<double>(from.Y)};
            TPointD b{static_cast<double>(x), static_cast<double>(y)};
            // If no part of the segment lies in range nothing is drawn, but the pen position still
            // moves.
            if (ClipSegment(a, b)) {
                ::MoveToEx(FDC, std::lround(a.X), std::lround(a.Y), nullptr);
                ::LineTo(FDC, std::lround(b.X), std::lround(b.Y));
            }
        }
    }
    // Set even when unbound or when nothing was drawn, so the next LineTo starts from here.
    this->FPenPos = {x, y};
}

template <class Base>
void TGdiCanvasBase<Base>::Polygon(const TPoint* points, int count) {
    if (!points || count <= 0 || !Handle()) return;
    std::vector<POINT> pts;
    if (std::all_of(points, points + count, [](const TPoint& p) { return InRange(p.X) && InRange(p.Y); })) {
        for (int i = 0; i < count; ++i) pts.push_back(POINT{points[i].X, points[i].Y});
    } else {
        // The clipped polygon may have a different number of vertices, or none at all.
        pts = ClipPolygon(points, count);
    }
    if (!pts.empty()) ::Polygon(FDC, pts.data(), static_cast<int>(pts.size()));
}

template <class Base>
void TGdiCanvasBase<Base>::CopyRect(const TRect& dest, TCanvas& source, const TRect& sourceRect) {
    // Beyond GDI's coordinate space nothing is drawn (GDI itself fails such calls).
    if (!InRange(dest) || !InRange(sourceRect) || !Handle()) return;
    auto* gdiSource = dynamic_cast<IGdiCanvas*>(&source);
    if (!gdiSource) {
        // A canvas of another kind: its pixels one by one; those it does not have are left alone.
        // A negative extent runs backwards from its origin, as in GDI.
        const int width = std::abs(sourceRect.Width());
        const int height = std::abs(sourceRect.Height());
        if (width == 0 || height == 0) return;
        const int stepX = sourceRect.Width() < 0 ? -1 : 1;
        const int stepY = sourceRect.Height() < 0 ? -1 : 1;
        TMaskedPixels pixels(width, height);
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x) {
                const TColor color = source.Pixel(sourceRect.Left + x * stepX, sourceRect.Top + y * stepY);
                // -1 is Pixel's result for a point the source cannot give.
                if (color == -1)
                    pixels.LeaveOut(x, y);
                else
                    pixels.Set(x, y, SwapRedBlue(static_cast<std::uint32_t>(color)));
            }
        pixels.Stretch(FDC, dest);
        return;
    }
    // The source's Handle also brings its own objects up to date; null means it is unbound.
    const HDC sourceDC = gdiSource->Handle();
    if (!sourceDC) return;
    if (::GetStretchBltMode(FDC) == HALFTONE) ::SetBrushOrgEx(FDC, 0, 0, nullptr);
    ::StretchBlt(FDC, dest.Left, dest.Top, dest.Width(), dest.Height(), sourceDC, sourceRect.Left, sourceRect.Top,
                 sourceRect.Width(), sourceRect.Height(), SRCCOPY);
}

template <class Base>
void TGdiCanvasBase<Base>::Draw(int x, int y, const TBitmap& bitmap) {
    if (!InRange(x) || !InRange(y)) return;  // a bitmap there is far outside every surface
    DrawBitmap(Bounds(x, y, bitmap.Width(), bitmap.Height()), bitmap);
}

template <class Base>
void TGdiCanvasBase<Base>::StretchDraw(const TRect& dest, const TBitmap& bitmap) {
    DrawBitmap(dest, bitmap);
}

// The pixels go from the DIB's memory to the DC with StretchDIBits, so the bitmap needs no DC of
// its own.
template <class Base>
void TGdiCanvasBase<Base>::DrawBitmap(const TRect& dest, const TBitmap& bitmap) {
    // An empty bitmap, an out-of-range destination or an unbound canvas draws nothing.
    if (bitmap.Empty() || !InRange(dest) || !Handle()) return;
    TBitmapStorage& storage = bitmap.Storage();
    // Sync first, so GDI drawing still pending on the bitmap is in the bits read below.
    storage.Sync();
    const int width = storage.Width();
    const int height = storage.Height();
    const std::uint32_t* bits = storage.Bits();

    if (!bitmap.Transparent()) {
        // Drawing a bitmap onto itself reads from a copy, so the source is not overwritten midway.
        std::vector<std::uint32_t> copy;
        // The bitmap is this canvas's own when its DIB section is the bitmap selected in the DC.
        if (::GetCurrentObject(FDC, OBJ_BITMAP) == DibHandle(storage)) {
            copy.assign(bits, bits + static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
            bits = copy.data();
        }
        StretchPixels(FDC, dest, width, height, bits);
        return;
    }
    // The key is put in stored pixel order so it compares directly with row values: TColor
    // 0x000000FF (red) becomes 0x00FF0000.
    const std::uint32_t key = SwapRedBlue(ToColorRef(bitmap.TransparentColor()));
    TMaskedPixels pixels(width, height);
    for (int y = 0; y < height; ++y) {
        const std::uint32_t* row = bits + static_cast<std::size_t>(y) * width;
        for (int x = 0; x < width; ++x) {
            // The top byte is ignored when matching, so only the colour counts.
            if ((row[x] & 0x00FFFFFFu) == key)
                pixels.LeaveOut(x, y);
            else
                pixels.Set(x, y, row[x]);
        }
    }
    pixels.Stretch(FDC, dest);
}

template <class Base>
void TGdiCanvasBase<Base>::DrawFocusRect(const TRect& rect) {
    if (!Handle()) return;
    const RECT r = ToRECT(Clamp(rect));
    ::DrawFocusRect(FDC, &r);
}

template <class Base>
TSize TGdiCanvasBase<Base>::TextExtent(std::string_view text) {
    return TextExtentW(Utf8Decode(text));
}

template <class Base>
TSize TGdiCanvasBase<Base>::TextExtentW(std::wstring_view text) {
    // Handle also selects the current font, which the extent depends on.
    if (!Handle()) return {};
    SIZE size{};
    ::GetTextExtentPoint32W(FDC, text.data(), static_cast<int>(text.size()), &size);
    return TSize{size.cx, size.cy};
}

template <class Base>
void TGdiCanvasBase<Base>::TextOut(int x, int y, std::string_view text) {
    TextOutW(x, y, Utf8Decode(text));
}

template <class Base>
void TGdiCanvasBase<Base>::TextOutW(int x, int y, std::wstring_view text) {
    if (!Handle()) return;
    // Measured whether or not the text is drawn, so the pen position advances in both cases.
    const TSize extent = TextExtentW(text);
    if (InRange(x) && InRange(y))  // from further out no text reaches a surface
        ::TextOutW(FDC, x, y, text.data(), static_cast<int>(text.size()));
    // The pen moves on to the end of the text.
    const long long end = static_cast<long long>(x) + extent.cx;
    // The end is summed in long long and clamped to int, so text near INT_MAX cannot overflow the
    // pen position.
    this->FPenPos = {static_cast<int>(std::clamp<long long>(end, INT_MIN, INT_MAX)), y};
}

template <class Base>
int TGdiCanvasBase<Base>::DrawText(std::string_view text, TRect& rect, unsigned flags) {
    return DrawTextW(Utf8Decode(text), rect, flags);
}

template <class Base>
int TGdiCanvasBase<Base>::DrawTextW(std::wstring_view text, TRect& rect, unsigned flags) {
    if (!Handle()) return 0;
    RECT r = ToRECT(Clamp(rect));
    const int height = ::DrawTextW(FDC, text.data(), static_cast<int>(text.size()), &r, flags);
    // The rectangle DrawTextW computed replaces the caller's rect, and it starts from the clamped
    // input.
    if (flags & DT_CALCRECT) rect = ToTRect(r);
    return height;
}

template <class Base>
TColor TGdiCanvasBase<Base>::Pixel(int x, int y) {
    if (!FDC) return -1;
    const COLORREF color = ::GetPixel(FDC, x, y);
    // CLR_INVALID, returned for a point outside the clip region or the surface, maps to -1.
    return color == CLR_INVALID ? -1 : static_cast<TColor>(color & 0x00FFFFFFu);
}

template <class Base>
void TGdiCanvasBase<Base>::SetPixel(int x, int y, TColor color) {
    if (!FDC) return;
    ::SetPixelV(FDC, x, y, ToColorRef(color));
}

// Explicit instantiation for both bases, since the member definitions exist only in this file.
template class TGdiCanvasBase<TCanvas>;
template class TGdiCanvasBase<TBitmapCanvas>;

TGdiCanvas::~TGdiCanvas() {
    Unbind();
}

void TGdiCanvas::SetHandle(HDC dc) {
    // Rebinding to the same DC is skipped, which would otherwise restore and then re-save its
    // state.
    if (dc == BoundDC()) return;
    Unbind();
    // A null dc leaves the canvas unbound.
    if (dc) Bind(dc);
}

TGdiBitmapCanvas::TGdiBitmapCanvas(TBitmap& bitmap) : TGdiCanvasBase<TBitmapCanvas>(bitmap) {
    // The memory DC is bound before the DIB is selected, so the saved state holds the DC's
    // original bitmap, which RestoreDC brings back.
    Bind(FMemoryDC.Get());
    StorageChanged();
}

TGdiBitmapCanvas::~TGdiBitmapCanvas() {
    // Reset before Unbind, the reverse of the constructor's order of binding and then selecting.
    FDibSelection.reset();
    Unbind();
}

void TGdiBitmapCanvas::StorageChanging() {
    // Drops the current DIB's selection before the storage changes.
    FDibSelection.reset();
}

void TGdiBitmapCanvas::StorageChanged() {
    FDibSelection.reset();
    // A zero-size bitmap has no DIB, so nothing is selected then.
    if (HBITMAP dib = DibHandle(FBitmap.Storage())) FDibSelection.emplace(FMemoryDC.Get(), dib);
}

TColor TGdiBitmapCanvas::Pixel(int x, int y) {
    TBitmapStorage& storage = FBitmap.Storage();
    // Outside the bitmap the result is -1, the same as the base class gives for CLR_INVALID.
    if (x < 0 || y < 0 || x >= storage.Width() || y >= storage.Height()) return -1;
    // Reads the bits directly rather than through GetPixel; Sync first puts batched GDI drawing
    // into them.
    storage.Sync();
    const std::uint32_t pixel = storage.Bits()[static_cast<std::size_t>(y) * storage.Width() + x];
    return static_cast<TColor>(SwapRedBlue(pixel & 0x00FFFFFFu));
}

void TGdiBitmapCanvas::SetPixel(int x, int y, TColor color) {
    TBitmapStorage& storage = FBitmap.Storage();
    if (x < 0 || y < 0 || x >= storage.Width() || y >= storage.Height()) return;
    storage.Sync();
    // The colour goes through ToColorRef and is then swapped into stored 0x00RRGGBB order.
    storage.Bits()[static_cast<std::size_t>(y) * storage.Width() + x] = SwapRedBlue(ToColorRef(color));
}

std::unique_ptr<TBitmapCanvas> CreateBitmapCanvas(TBitmap& bitmap) {
    return std::make_unique<TGdiBitmapCanvas>(bitmap);
}
