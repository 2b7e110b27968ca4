/*
 * Software canvas that draws straight into a bitmap's 32-bit 0x00RRGGBB pixel memory. Each drawing
 * call first takes a fresh surface from Surface, then writes pixels clipped to it. Outlines go
 * through PenLine and WalkLine, and filled areas through FillPixels or a scanline pass. Bitmap and
 * canvas copies all end in Blit, which maps destination pixels to source pixels by nearest
 * neighbour or, in halftone mode, by exact area weights. Coordinates are clamped to plus or minus
 * 2^28, so the 64-bit products used in the stepping and mapping cannot overflow.
 */
#include "platform/gfx/RasterCanvas.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

#include "platform/gfx/TextLayout.h"

namespace {

// At 2^28 the largest products formed below, such as 2 * i * dMinor, stay near 2^59, inside the
// range of long long.
constexpr long long kCoordLimit = 1LL << 28;

long long ClampCoord(long long v) { return std::clamp(v, -kCoordLimit, kCoordLimit); }

// After ColorToRGB a TColor is 0x00BBGGRR and a surface pixel is 0x00RRGGBB, so red and blue trade
// places: RGBColor(255, 0, 0) = 0x0000FF becomes 0xFF0000.
std::uint32_t ToPixel(TColor color) {
    const auto c = static_cast<std::uint32_t>(ColorToRGB(color));
    return ((c & 0xFF) << 16) | (c & 0xFF00) | ((c >> 16) & 0xFF);
}

// The same swap in reverse, turning a surface pixel back into a TColor.
TColor ToColor(std::uint32_t pixel) {
    return static_cast<TColor>(((pixel & 0xFF) << 16) | (pixel & 0xFF00) | ((pixel >> 16) & 0xFF));
}

// ceil(a / b) for b > 0.
long long CeilDiv(long long a, long long b) { return a >= 0 ? (a + b - 1) / b : -((-a) / b); }
// floor(a / b) for b > 0.
long long FloorDiv(long long a, long long b) { return a >= 0 ? a / b : -((-a + b - 1) / b); }

// Walks the pixels of the line from (x0, y0) towards (x1, y1): one per step of the longer axis,
// the end point only when includeEnd. Only pixels inside [0, width) x [0, height) are passed to
// plot(x, y, step). Coordinates must be within +/-kCoordLimit.
template <class Plot>
void WalkLine(long long x0, long long y0, long long x1, long long y1, bool includeEnd, int width, int height,
              Plot&& plot) {
    const long long dx = x1 - x0, dy = y1 - y0;
    const long long adx = dx < 0 ? -dx : dx, ady = dy < 0 ? -dy : dy;
    // When both axes are equally long (adx == ady), x counts as the major axis.
    const bool xMajor = adx >= ady;
    const long long len = xMajor ? adx : ady;
    // The start point is always step 0; with includeEnd the end point adds step len.
    const long long steps = len + (includeEnd ? 1 : 0);
    // A zero-length line without includeEnd has no steps and draws nothing.
    if (steps <= 0) return;
    // Reached only with includeEnd, when start and end coincide; step index 0 is passed.
    if (len == 0) {  // a single point
        if (x0 >= 0 && y0 >= 0 && x0 < width && y0 < height) plot(static_cast<int>(x0), static_cast<int>(y0), 0LL);
        return;
    }
    const long long major0 = xMajor ? x0 : y0;
    const long long minor0 = xMajor ? y0 : x0;
    const long long dMajor = xMajor ? dx : dy;
    const long long dMinor = xMajor ? dy : dx;
    const long long sMajor = dMajor < 0 ? -1 : 1;
    const long long majorLimit = xMajor ? width : height;
    const long long minorLimit = xMajor ? height : width;
    // Steps whose major coordinate lies on the surface.
    long long first, last;  // [first, last)
    // Steps i whose major coordinate major0 + sMajor * i lies in [0, majorLimit). Example: major0
    // = -5 and majorLimit = 10 give first 5 and last 15, so the steps cover x = 0..9.
    if (sMajor > 0) {
        first = -major0;
        last = majorLimit - major0;
    } else {
        // Going backwards, major0 - i >= 0 needs i <= major0, and major0 - i < majorLimit needs i
        // > major0 - majorLimit.
        first = major0 - majorLimit + 1;
        last = major0 + 1;
    }
    // Clamping to [0, steps) keeps the walk between the two end points.
    first = std::max(first, 0LL);
    last = std::min(last, steps);
    for (long long i = first; i < last; ++i) {
        // Exact minor offset i * dMinor / len, rounded to nearest with halves going down.
        const long long minor = minor0 + CeilDiv(2 * i * dMinor - len, 2 * len);
        // An off-surface minor coordinate skips the pixel but keeps the step index, so dash
        // positions stay measured from the start point.
        if (minor < 0 || minor >= minorLimit) continue;
        const long long major = major0 + sMajor * i;
        if (xMajor)
            plot(static_cast<int>(major), static_cast<int>(minor), i);
        else
            plot(static_cast<int>(minor), static_cast<int>(major), i);
    }
}

// Cuts the segment to the box [lo, hi] on both axes (Liang-Barsky); false when nothing is left.
bool ClipSegment(double& x0, double& y0, double& x1, double& y1, double lo, double hiX, double hiY) {
    // t0 and t1 bound the part of the segment kept, as fractions of the way from the start point
    // to the end point.
    double t0 = 0, t1 = 1;
    const double dx = x1 - x0, dy = y1 - y0;
    const double p[4] = {-dx, dx, -dy, dy};
    const double q[4] = {x0 - lo, hiX - x0, y0 - lo, hiY - y0};
    for (int k = 0; k < 4; ++k) {
        // A segment parallel to a boundary is either wholly outside it, leaving nothing, or is not
        // limited by it at all.
        if (p[k] == 0) {
            if (q[k] < 0) return false;
            continue;
        }
        // Boundaries the segment enters through (p < 0) raise t0, and those it leaves through
        // lower t1.
        const double t = q[k] / p[k];
        if (p[k] < 0)
            t0 = std::max(t0, t);
        else
            t1 = std::min(t1, t);
    }
    if (t0 > t1) return false;
    // The new start is computed into temporaries because the new end still needs the original x0
    // and y0. The lower bound lo is the same on both axes.
    const double nx0 = x0 + t0 * dx, ny0 = y0 + t0 * dy;
    x1 = x0 + t1 * dx;
    y1 = y0 + t1 * dy;
    x0 = nx0;
    y0 = ny0;
    return true;
}

// Source pixel index for every visible destination index along one axis (nearest neighbour),
// -1 where it falls outside the source. destStart/destLen describe the normalised destination
// span, srcStart/srcLen the normalised source span, flip whether they run opposite ways.
void NearestMap(long long destStart, long long destLen, long long srcStart, long long srcLen, bool flip,
                long long visibleFrom, long long visibleTo, int srcLimit, std::vector<int>& map) {
    // Each destination pixel's centre j + 0.5 maps to source offset (j + 0.5) * srcLen / destLen,
    // floored.
    map.clear();
    for (long long d = visibleFrom; d < visibleTo; ++d) {
        const long long j = d - destStart;
        // Example with destLen 4 and srcLen 2: j = 0..3 give 2/8, 6/8, 10/8 and 14/8, which floor
        // to offsets 0, 0, 1 and 1.
        long long k = ((2 * j + 1) * srcLen) / (2 * destLen);
        // A flipped axis mirrors the offset within the source span.
        if (flip) k = srcLen - 1 - k;
        const long long s = srcStart + k;
        // Indexes outside [0, srcLimit) become -1, and callers leave those destination pixels
        // unchanged.
        map.push_back(s >= 0 && s < srcLimit ? static_cast<int>(s) : -1);
    }
}

// Area weights along one axis: for every visible destination index, the source pixels it covers
// and by how much (in units where a source pixel is destLen long).
struct TAreaMap {
    // The entries of visible destination index c are Entries[Offsets[c]] up to, but not including,
    // Entries[Offsets[c + 1]].
    std::vector<int> Offsets;  // per destination index, into Entries; one extra at the end
    std::vector<std::pair<int, long long>> Entries;  // source index, weight
};

void AreaMap(long long destStart, long long destLen, long long srcStart, long long srcLen, bool flip,
             long long visibleFrom, long long visibleTo, int srcLimit, TAreaMap& map) {
    map.Offsets.clear();
    map.Entries.clear();
    for (long long d = visibleFrom; d < visibleTo; ++d) {
        map.Offsets.push_back(static_cast<int>(map.Entries.size()));
        const long long j = d - destStart;
        // Destination pixel j covers [j * srcLen, (j + 1) * srcLen) in source units of 1/destLen.
        const long long a = j * srcLen, b = (j + 1) * srcLen;
        // Example with srcLen 3 and destLen 2: j = 0 covers [0, 3), which touches source offsets 0
        // and 1. The weights come out as min(3, 2) - 0 = 2 and min(3, 4) - 2 = 1, summing to
        // srcLen.
        long long kFirst = FloorDiv(a, destLen), kLast = CeilDiv(b, destLen);  // [kFirst, kLast)
        // Only source pixels that exist can contribute.
        const long long lo = flip ? srcStart + srcLen - kLast : srcStart + kFirst;
        const long long hi = flip ? srcStart + srcLen - kFirst : srcStart + kLast;
        // The range is cut to source indexes that exist, [0, srcLimit).
        const long long sFrom = std::max(lo, 0LL), sTo = std::min(hi, static_cast<long long>(srcLimit));
        for (long long s = sFrom; s < sTo; ++s) {
            // Turns the source index back into its offset within the span, undoing the mirroring
            // on a flipped axis.
            const long long k = flip ? srcStart + srcLen - 1 - s : s - srcStart;
            // The weight is the overlap of the destination interval [a, b) with source pixel k's
            // interval [k * destLen, (k + 1) * destLen).
            const long long w = std::min(b, (k + 1) * destLen) - std::max(a, k * destLen);
            if (w > 0) map.Entries.emplace_back(static_cast<int>(s), w);
        }
    }
    // The closing offset lets the last index use Offsets[c + 1] like every other.
    map.Offsets.push_back(static_cast<int>(map.Entries.size()));
}

// A rectangle's extent along one axis, normalised: start of the covered pixels, their count and
// whether it runs backwards (negative extents cover origin + extent + 1 .. origin, as GDI's
// stretching does).
struct TSpan {
    long long Start;
    long long Len;
    bool Back;
};
// Example: a = 10 and b = 7 give ext -3, so Start 8, Len 3 and Back, covering pixels 8, 9 and 10.
// An extent of 0 gives Len 0, which callers treat as nothing to draw.
TSpan SpanOf(long long a, long long b) {
    const long long ext = b - a;
    if (ext >= 0) return {a, ext, false};
    return {a + ext + 1, -ext, true};
}

}  // namespace

TRasterCanvas::TRasterCanvas(TBitmap& bitmap) : TBitmapCanvas(bitmap) {}

// Sync is called on the storage each time, before its pixel pointer and size are read.
TRasterSurface TRasterCanvas::Surface() const {
    TBitmapStorage& storage = FBitmap.Storage();
    storage.Sync();
    // The value-initialised surface has no pixel pointer, and the callers test Bits before
    // writing.
    if (!storage.Bits()) return {};  // no pixels (one side 0): nothing to draw on or read
    return {storage.Bits(), storage.Width(), storage.Height()};
}

// Fills the half-open area [left, right) x [top, bottom), clipped to the surface. On a surface
// with no pixels the clipped area is empty, so nothing is written.
void TRasterCanvas::FillPixels(TRasterSurface& s, long long left, long long top, long long right, long long bottom,
                               std::uint32_t pixel) {
    left = std::max(left, 0LL);
    top = std::max(top, 0LL);
    right = std::min(right, static_cast<long long>(s.Width));
    bottom = std::min(bottom, static_cast<long long>(s.Height));
    if (left >= right || top >= bottom) return;
    for (long long y = top; y < bottom; ++y) {
        std::uint32_t* row = s.Bits + y * s.Width;
        std::fill(row + left, row + right, pixel);
    }
}

// The brush colour is used whatever the brush style; Right and Bottom are excluded.
void TRasterCanvas::FillRect(const TRect& rect) {
    TRasterSurface s = Surface();
    FillPixels(s, rect.Left, rect.Top, rect.Right, rect.Bottom, ToPixel(Brush().Color()));
}

// A one-pixel border in the brush colour. The top and bottom rows span the full width and the
// sides fill only the rows between them, so every border pixel is written once.
void TRasterCanvas::FrameRect(const TRect& rect) {
    if (rect.IsEmpty()) return;
    TRasterSurface s = Surface();
    const std::uint32_t pixel = ToPixel(Brush().Color());
    const long long l = rect.Left, t = rect.Top, r = rect.Right, b = rect.Bottom;
    FillPixels(s, l, t, r, t + 1, pixel);
    FillPixels(s, l, b - 1, r, b, pixel);
    FillPixels(s, l, t + 1, l + 1, b - 1, pixel);
    FillPixels(s, r - 1, t + 1, r, b - 1, pixel);
}

// Draws from the start point towards the end point with the current pen. It draws nothing for a
// clear pen or a surface without pixels.
void TRasterCanvas::PenLine(TRasterSurface& s, int x0i, int y0i, int x1i, int y1i) {
    const TPenStyle style = Pen().Style();
    if (style == TPenStyle::psClear || !s.Bits) return;
    const std::uint32_t pixel = ToPixel(Pen().Color());
    const int width = Pen().Width();
    double x0 = x0i, y0 = y0i, x1 = x1i, y1 = y1i;
    // WalkLine uses these integer end points; the double copies serve only for clipping.
    long long ex0 = x0i, ey0 = y0i, ex1 = x1i, ey1 = y1i;
    // Far-away coordinates: cut the line to the neighbourhood of the surface first, so the
    // arithmetic stays exact and no step is wasted off the surface.
    if (std::max({std::llabs(ex0), std::llabs(ey0), std::llabs(ex1), std::llabs(ey1)}) > kCoordLimit) {
        // The clip box is grown by the pen width plus two, so the squares of wide pens and the
        // rounding after clipping still reach every visible pixel.
        const double margin = width + 2.0;
        if (!ClipSegment(x0, y0, x1, y1, -margin, s.Width + margin, s.Height + margin)) return;
        // The clipped end points are rounded back to integers; only lines that reached beyond
        // kCoordLimit go through this.
        ex0 = std::llround(x0);
        ey0 = std::llround(y0);
        ex1 = std::llround(x1);
        ey1 = std::llround(y1);
    }
    if (width <= 1) {
        if (style == TPenStyle::psSolid) {
            // Thin solid lines leave out the end pixel.
            WalkLine(ex0, ey0, ex1, ey1, false, s.Width, s.Height,
                     [&](int x, int y, long long) { s.Bits[static_cast<std::size_t>(y) * s.Width + x] = pixel; });
            return;
        }
        // Cosmetic dash patterns: (on, off) lengths.
        const int on = style == TPenStyle::psDash ? 18 : 3;
        // Example: psDash draws steps 0..17 of every 24 and skips 18..23; psDot draws 3 and skips
        // 3. The count restarts at the start of each line.
        const int period = style == TPenStyle::psDash ? 24 : 6;
        // The gaps are painted in the brush colour when the brush is solid and left untouched
        // otherwise.
        const bool fillGaps = Brush().Style() == TBrushStyle::bsSolid;
        const std::uint32_t gap = ToPixel(Brush().Color());
        WalkLine(ex0, ey0, ex1, ey1, false, s.Width, s.Height, [&](int x, int y, long long i) {
            const bool dash = i % period < on;
            if (dash || fillGaps) s.Bits[static_cast<std::size_t>(y) * s.Width + x] = dash ? pixel : gap;
        });
        return;
    }
    // Wide pens: a square of the pen's width moved along the line, covering [x - before,
    // x + after] around every point. The walk runs shifted by `before` over a surface grown by the
    // square's reach, so squares centred just off the surface still paint their visible part.
    const long long before = width / 2, after = (width - 1) / 2;
    // Example: width 4 gives before 2 and after 1, a square from x - 2 to x + 1; width 3 gives 1
    // and 1.
    const long long reach = before + after + 1;
    // Wide pens include the end point, so the last square is painted as well.
    WalkLine(ex0 + before, ey0 + before, ex1 + before, ey1 + before, true,
             static_cast<int>(std::min<long long>(s.Width + reach, 0x7FFFFFFF)),
             static_cast<int>(std::min<long long>(s.Height + reach, 0x7FFFFFFF)), [&](int sx, int sy, long long) {
                 // Undoes the shift by before to get the real centre of the square.
                 const long long x = sx - before, y = sy - before;
                 FillPixels(s, x - before, y - before, x + after + 1, y + after + 1, pixel);
             });
}

// Draws from the pen position, then moves the pen to the end point. With a thin pen the end pixel
// is left for the next segment.
void TRasterCanvas::LineTo(int x, int y) {
    TRasterSurface s = Surface();
    PenLine(s, FPenPos.X, FPenPos.Y, x, y);
    FPenPos = {x, y};
}

// The corners are normalised first, so a rectangle given with Left > Right or Top > Bottom draws
// the same as its normalised form. The outline runs on columns l and r - 1 and rows t and b - 1.
void TRasterCanvas::Rectangle(const TRect& rect) {
    TRasterSurface s = Surface();
    const int l = std::min(rect.Left, rect.Right), r = std::max(rect.Left, rect.Right);
    const int t = std::min(rect.Top, rect.Bottom), b = std::max(rect.Top, rect.Bottom);
    const bool fill = Brush().Style() == TBrushStyle::bsSolid;
    // With a clear pen the fill covers [l, r - 1) x [t, b - 1), one pixel short of the outline's
    // box on the right and at the bottom.
    if (Pen().Style() == TPenStyle::psClear) {
        if (fill) FillPixels(s, l, t, static_cast<long long>(r) - 1, static_cast<long long>(b) - 1, ToPixel(Brush().Color()));
        return;
    }
    // With a pen, the fill covers only the interior inside the outline.
    if (fill)
        FillPixels(s, static_cast<long long>(l) + 1, static_cast<long long>(t) + 1, static_cast<long long>(r) - 1,
                   static_cast<long long>(b) - 1, ToPixel(Brush().Color()));
    // A zero width or height draws no outline. Example: the rectangle (0, 0, 0, 5) draws nothing.
    if (r - static_cast<long long>(l) < 1 || b - static_cast<long long>(t) < 1) return;
    const int r1 = r - 1, b1 = b - 1;
    // Each side leaves out its end pixel, which the next side starts at, so with a thin pen every
    // corner is drawn once.
    PenLine(s, l, t, r1, t);
    PenLine(s, r1, t, r1, b1);
    PenLine(s, r1, b1, l, b1);
    PenLine(s, l, b1, l, t);
}

// Fewer than two points draw nothing; two points give a line drawn there and back.
void TRasterCanvas::Polygon(const TPoint* points, int count) {
    if (!points || count < 2) return;
    TRasterSurface s = Surface();
    if (!s.Bits) return;
    std::vector<TPoint> pts(points, points + count);
    for (auto& p : pts) {
        // Clamping keeps the scanline arithmetic below inside the range of long long.
        p.X = static_cast<int>(ClampCoord(p.X));
        p.Y = static_cast<int>(ClampCoord(p.Y));
    }
    // The scanline fill needs at least three points and a solid brush. Row yMax itself is never
    // filled, because the range is half-open.
    if (Brush().Style() == TBrushStyle::bsSolid && count >= 3) {
        const std::uint32_t pixel = ToPixel(Brush().Color());
        long long yMin = pts[0].Y, yMax = pts[0].Y;
        for (const auto& p : pts) {
            yMin = std::min<long long>(yMin, p.Y);
            yMax = std::max<long long>(yMax, p.Y);
        }
        yMin = std::max(yMin, 0LL);
        yMax = std::min(yMax, static_cast<long long>(s.Height));
        // Each crossing is the first pixel at or right of the edge: ceil of the exact x.
        std::vector<long long> crossings;
        crossings.reserve(pts.size());
        for (long long y = yMin; y < yMax; ++y) {
            crossings.clear();
            for (std::size_t i = 0; i < pts.size(); ++i) {
                const TPoint& a = pts[i];
                const TPoint& b = pts[(i + 1) % pts.size()];
                // Horizontal edges add no crossings.
                if (a.Y == b.Y) continue;
                const TPoint& top = a.Y < b.Y ? a : b;
                const TPoint& bottom = a.Y < b.Y ? b : a;
                // Each edge covers rows [top.Y, bottom.Y), so a vertex between a rising and a
                // falling edge counts once.
                if (y < top.Y || y >= bottom.Y) continue;
                const long long num = (y - top.Y) * (static_cast<long long>(bottom.X) - top.X);
                // Example: edge (0, 0) to (3, 4) at y = 2 gives num 6 and CeilDiv(6, 4) = 2, so
                // the crossing is x = 2.
                crossings.push_back(top.X + CeilDiv(num, static_cast<long long>(bottom.Y) - top.Y));
            }
            // Sorted crossings are filled pairwise, [c0, c1), [c2, c3) and so on, which is the
            // even-odd rule; an odd last crossing is left unpaired.
            std::sort(crossings.begin(), crossings.end());
            std::uint32_t* row = s.Bits + y * s.Width;
            for (std::size_t k = 0; k + 1 < crossings.size(); k += 2) {
                const long long from = std::max(crossings[k], 0LL);
                const long long to = std::min(crossings[k + 1], static_cast<long long>(s.Width));
                if (from < to) std::fill(row + from, row + to, pixel);
            }
        }
    }
    // The outline is drawn after the fill and closes the shape from the last point back to the
    // first.
    for (std::size_t i = 0; i < pts.size(); ++i) {
        const TPoint& a = pts[i];
        const TPoint& b = pts[(i + 1) % pts.size()];
        PenLine(s, a.X, a.Y, b.X, b.Y);
    }
}

// Copies src of the source pixels onto dest, mirroring where the two extents run opposite ways.
// transparentPixel is -1 for none. valid, when given, has srcWidth entries per source row; a zero
// entry leaves the destination pixel unchanged.
void TRasterCanvas::Blit(const TRect& dest, const std::uint32_t* srcBits, int srcWidth, int srcHeight,
                         const TRect& src, bool halftone, long long transparentPixel, const std::uint8_t* valid) {
    TRasterSurface s = Surface();
    if (!s.Bits || !srcBits) return;
    const TSpan dx = SpanOf(ClampCoord(dest.Left), ClampCoord(dest.Right));
    const TSpan dy = SpanOf(ClampCoord(dest.Top), ClampCoord(dest.Bottom));
    const TSpan sx = SpanOf(ClampCoord(src.Left), ClampCoord(src.Right));
    const TSpan sy = SpanOf(ClampCoord(src.Top), ClampCoord(src.Bottom));
    if (dx.Len == 0 || dy.Len == 0 || sx.Len == 0 || sy.Len == 0) return;
    // When both extents of an axis run backwards, that axis is not mirrored.
    const bool flipX = dx.Back != sx.Back, flipY = dy.Back != sy.Back;
    const long long x0 = std::max(dx.Start, 0LL), x1 = std::min(dx.Start + dx.Len, static_cast<long long>(s.Width));
    const long long y0 = std::max(dy.Start, 0LL), y1 = std::min(dy.Start + dy.Len, static_cast<long long>(s.Height));
    if (x0 >= x1 || y0 >= y1) return;

    // Copies with a colour key always use nearest neighbour, so the key is compared with unmixed
    // source pixels.
    if (!halftone || transparentPixel >= 0) {
        std::vector<int> cols, rows;
        NearestMap(dx.Start, dx.Len, sx.Start, sx.Len, flipX, x0, x1, srcWidth, cols);
        NearestMap(dy.Start, dy.Len, sy.Start, sy.Len, flipY, y0, y1, srcHeight, rows);
        for (long long y = y0; y < y1; ++y) {
            const int sr = rows[static_cast<std::size_t>(y - y0)];
            // Rows that map outside the source leave the destination row unchanged.
            if (sr < 0) continue;
            const std::uint32_t* in = srcBits + static_cast<std::size_t>(sr) * srcWidth;
            std::uint32_t* out = s.Bits + y * s.Width;
            const std::uint8_t* ok = valid ? valid + static_cast<std::size_t>(sr) * srcWidth : nullptr;
            if (transparentPixel < 0) {
                for (long long x = x0; x < x1; ++x) {
                    const int sc = cols[static_cast<std::size_t>(x - x0)];
                    if (sc >= 0 && (!ok || ok[sc])) out[x] = in[sc] & 0x00FFFFFFu;
                }
            } else {
                const auto key = static_cast<std::uint32_t>(transparentPixel);
                for (long long x = x0; x < x1; ++x) {
                    const int sc = cols[static_cast<std::size_t>(x - x0)];
                    if (sc < 0 || (ok && !ok[sc])) continue;
                    const std::uint32_t p = in[sc] & 0x00FFFFFFu;
                    if (p != key) out[x] = p;
                }
            }
        }
        return;
    }

    // Area averaging: horizontal pass over the source rows needed, then vertical.
    TAreaMap cols, rows;
    AreaMap(dx.Start, dx.Len, sx.Start, sx.Len, flipX, x0, x1, srcWidth, cols);
    AreaMap(dy.Start, dy.Len, sy.Start, sy.Len, flipY, y0, y1, srcHeight, rows);
    // Finds the band of source rows that any visible destination row uses, so the horizontal pass
    // works on those rows only.
    int rowFirst = srcHeight, rowLast = -1;
    for (const auto& e : rows.Entries) {
        rowFirst = std::min(rowFirst, e.first);
        rowLast = std::max(rowLast, e.first);
    }
    // No row entries at all, for example when the whole source span lies outside the source:
    // nothing is drawn.
    if (rowLast < rowFirst) return;
    const std::size_t outW = static_cast<std::size_t>(x1 - x0);
    const std::size_t bandH = static_cast<std::size_t>(rowLast - rowFirst + 1);
    // Channel values times 256, three per pixel; 0xFFFFFFFF marks "no source pixel".
    std::vector<std::uint32_t> band(bandH * outW * 3);
    // Example: weights 2 and 1 on red values 255 and 0 give sum 510 and wsum 3, so (510 * 256 + 1)
    // / 3 = 43520, which is 170 * 256.
    for (std::size_t r = 0; r < bandH; ++r) {
        const std::uint32_t* in = srcBits + (static_cast<std::size_t>(rowFirst) + r) * srcWidth;
        const std::uint8_t* ok = valid ? valid + (static_cast<std::size_t>(rowFirst) + r) * srcWidth : nullptr;
        std::uint32_t* out = band.data() + r * outW * 3;
        for (std::size_t c = 0; c < outW; ++c) {
            long long sum[3] = {0, 0, 0}, wsum = 0;
            for (int e = cols.Offsets[c]; e < cols.Offsets[c + 1]; ++e) {
                const auto& [sc, w] = cols.Entries[static_cast<std::size_t>(e)];
                // Invalid source pixels leave both the sum and the weight total, so the average
                // covers valid pixels only.
                if (ok && !ok[sc]) continue;
                const std::uint32_t p = in[sc];
                sum[0] += w * ((p >> 16) & 0xFF);
                sum[1] += w * ((p >> 8) & 0xFF);
                sum[2] += w * (p & 0xFF);
                wsum += w;
            }
            for (int ch = 0; ch < 3; ++ch)
                out[c * 3 + ch] = wsum ? static_cast<std::uint32_t>((sum[ch] * 256 + wsum / 2) / wsum) : 0xFFFFFFFFu;
        }
    }
    for (long long y = y0; y < y1; ++y) {
        const std::size_t r = static_cast<std::size_t>(y - y0);
        std::uint32_t* out = s.Bits + y * s.Width;
        for (std::size_t c = 0; c < outW; ++c) {
            long long sum[3] = {0, 0, 0}, wsum = 0;
            for (int e = rows.Offsets[r]; e < rows.Offsets[r + 1]; ++e) {
                const auto& [sr, w] = rows.Entries[static_cast<std::size_t>(e)];
                const std::uint32_t* v = band.data() + (static_cast<std::size_t>(sr - rowFirst) * outW + c) * 3;
                // Band cells that had no valid source pixel are left out of the vertical average.
                if (v[0] == 0xFFFFFFFFu) continue;
                for (int ch = 0; ch < 3; ++ch) sum[ch] += w * v[ch];
                wsum += w;
            }
            // A destination pixel with no contributing source pixel is left unchanged.
            if (!wsum) continue;
            std::uint32_t p = 0;
            for (int ch = 0; ch < 3; ++ch) {
                // Divides out the weight total and the factor of 256, rounding to nearest. Red is
                // shifted in first, so the result is 0x00RRGGBB.
                const long long v = (sum[ch] + wsum * 128) / (wsum * 256);
                p = (p << 8) | static_cast<std::uint32_t>(std::min(v, 255LL));
            }
            out[x0 + static_cast<long long>(c)] = p;
        }
    }
}

// There are three paths: another raster canvas is read from its storage, this canvas is read
// through a copy, and any other canvas is read through Pixel. Halftone averaging follows this
// canvas's stretch mode.
void TRasterCanvas::CopyRect(const TRect& dest, TCanvas& source, const TRect& sourceRect) {
    const bool halftone = StretchMode() == TStretchMode::smHalftone;
    auto* raster = dynamic_cast<TRasterCanvas*>(&source);
    if (raster && raster != this) {
        TBitmapStorage& st = raster->Bitmap().Storage();
        st.Sync();
        Blit(dest, st.Bits(), st.Width(), st.Height(), sourceRect, halftone, -1, nullptr);
        return;
    }
    TRasterSurface s = Surface();
    if (!s.Bits) return;
    const TSpan sx = SpanOf(ClampCoord(sourceRect.Left), ClampCoord(sourceRect.Right));
    const TSpan sy = SpanOf(ClampCoord(sourceRect.Top), ClampCoord(sourceRect.Bottom));
    if (raster) {
        // Copying within this canvas: take the source area aside first, as the areas may overlap.
        const long long left = std::max(sx.Start, 0LL), top = std::max(sy.Start, 0LL);
        const long long right = std::min(sx.Start + sx.Len, static_cast<long long>(s.Width));
        const long long bottom = std::min(sy.Start + sy.Len, static_cast<long long>(s.Height));
        if (left >= right || top >= bottom) return;
        const int w = static_cast<int>(right - left), h = static_cast<int>(bottom - top);
        std::vector<std::uint32_t> buffer(static_cast<std::size_t>(w) * h);
        for (int y = 0; y < h; ++y)
            std::memcpy(buffer.data() + static_cast<std::size_t>(y) * w, s.Bits + (top + y) * s.Width + left,
                        static_cast<std::size_t>(w) * sizeof(std::uint32_t));
        // The source rectangle is made relative to the buffered area, keeping its direction. Parts
        // outside the buffer map to -1 in Blit and are skipped.
        const TRect local{static_cast<int>(ClampCoord(sourceRect.Left) - left), static_cast<int>(ClampCoord(sourceRect.Top) - top),
                          static_cast<int>(ClampCoord(sourceRect.Right) - left), static_cast<int>(ClampCoord(sourceRect.Bottom) - top)};
        Blit(dest, buffer.data(), w, h, local, halftone, -1, nullptr);
        return;
    }

    // Another backend: its pixels are read through Pixel, only those the visible part of the
    // destination maps from.
    const TSpan dx = SpanOf(ClampCoord(dest.Left), ClampCoord(dest.Right));
    const TSpan dy = SpanOf(ClampCoord(dest.Top), ClampCoord(dest.Bottom));
    if (dx.Len == 0 || dy.Len == 0 || sx.Len == 0 || sy.Len == 0) return;
    const long long x0 = std::max(dx.Start, 0LL), x1 = std::min(dx.Start + dx.Len, static_cast<long long>(s.Width));
    const long long y0 = std::max(dy.Start, 0LL), y1 = std::min(dy.Start + dy.Len, static_cast<long long>(s.Height));
    if (x0 >= x1 || y0 >= y1) return;
    // Source box covered by the visible destination, per axis.
    auto covered = [](const TSpan& d, const TSpan& src, long long from, long long to) {
        const long long j0 = from - d.Start, j1 = to - d.Start;
        long long k0 = FloorDiv(j0 * src.Len, d.Len), k1 = CeilDiv(j1 * src.Len, d.Len);
        if (d.Back != src.Back) {
            const long long t = src.Len - k1;
            k1 = src.Len - k0;
            k0 = t;
        }
        return std::pair<long long, long long>{src.Start + k0, src.Start + k1};
    };
    const auto [bx0, bx1] = covered(dx, sx, x0, x1);
    const auto [by0, by1] = covered(dy, sy, y0, y1);
    const long long area = (bx1 - bx0) * (by1 - by0);
    // Up to 1 << 22 source pixels are read into a buffer and blitted normally. A larger covered
    // area is sampled by nearest neighbour below, even in halftone mode.
    if (area <= (1LL << 22)) {
        const int w = static_cast<int>(bx1 - bx0), h = static_cast<int>(by1 - by0);
        std::vector<std::uint32_t> buffer(static_cast<std::size_t>(w) * h);
        std::vector<std::uint8_t> valid(buffer.size());
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                const TColor c = source.Pixel(static_cast<int>(bx0 + x), static_cast<int>(by0 + y));
                const std::size_t i = static_cast<std::size_t>(y) * w + x;
                // A negative colour counts as no pixel: Blit leaves that destination pixel
                // unchanged.
                valid[i] = c >= 0;
                buffer[i] = c >= 0 ? ToPixel(c) : 0;
            }
        const TRect local{static_cast<int>(ClampCoord(sourceRect.Left) - bx0), static_cast<int>(ClampCoord(sourceRect.Top) - by0),
                          static_cast<int>(ClampCoord(sourceRect.Right) - bx0), static_cast<int>(ClampCoord(sourceRect.Bottom) - by0)};
        Blit(dest, buffer.data(), w, h, local, halftone, -1, valid.data());
        return;
    }
    // A huge shrink: sample the nearest source pixel of every visible destination pixel.
    std::vector<int> cols, rows;
    // With the largest int as the limit, only negative source coordinates become -1; every other
    // coordinate is passed to Pixel.
    NearestMap(dx.Start, dx.Len, sx.Start, sx.Len, dx.Back != sx.Back, x0, x1, 0x7FFFFFFF, cols);
    NearestMap(dy.Start, dy.Len, sy.Start, sy.Len, dy.Back != sy.Back, y0, y1, 0x7FFFFFFF, rows);
    for (long long y = y0; y < y1; ++y) {
        const int sr = rows[static_cast<std::size_t>(y - y0)];
        for (long long x = x0; x < x1; ++x) {
            const int sc = cols[static_cast<std::size_t>(x - x0)];
            if (sr < 0 || sc < 0) continue;
            const TColor c = source.Pixel(sc, sr);
            if (c >= 0) s.Bits[y * s.Width + x] = ToPixel(c);
        }
    }
}

// Draws the bitmap at its own size.
void TRasterCanvas::Draw(int x, int y, const TBitmap& bitmap) {
    StretchDraw(Bounds(x, y, bitmap.Width(), bitmap.Height()), bitmap);
}

void TRasterCanvas::StretchDraw(const TRect& dest, const TBitmap& bitmap) {
    if (bitmap.Empty()) return;
    TBitmapStorage& st = bitmap.Storage();
    st.Sync();
    const bool halftone = StretchMode() == TStretchMode::smHalftone;
    long long key = -1;
    // A transparent bitmap's colour becomes the key that Blit skips.
    if (bitmap.Transparent()) key = ToPixel(bitmap.TransparentColor()) & 0x00FFFFFFu;
    const TRect src{0, 0, bitmap.Width(), bitmap.Height()};
    // The pixels are copied first because source and destination are the same memory.
    if (&bitmap == &FBitmap) {
        // Drawing a bitmap onto itself: read from a copy.
        std::vector<std::uint32_t> copy(st.Bits(), st.Bits() + static_cast<std::size_t>(st.Width()) * st.Height());
        Blit(dest, copy.data(), st.Width(), st.Height(), src, halftone, key, nullptr);
        return;
    }
    Blit(dest, st.Bits(), st.Width(), st.Height(), src, halftone, key, nullptr);
}

// Inverts every other pixel of the border, so drawing the same rectangle twice restores it. The
// parity is chosen so that the top-right pixel (r - 1, t) is always inverted; the double modulo
// keeps negative coordinates in 0..1.
void TRasterCanvas::DrawFocusRect(const TRect& rect) {
    TRasterSurface s = Surface();
    if (!s.Bits) return;
    const long long l = std::min(rect.Left, rect.Right), r = std::max(rect.Left, rect.Right);
    const long long t = std::min(rect.Top, rect.Bottom), b = std::max(rect.Top, rect.Bottom);
    if (l >= r || t >= b) return;
    const long long parity = ((r - 1 + t) % 2 + 2) % 2;
    auto invert = [&](long long x, long long y) {
        if (x < 0 || y < 0 || x >= s.Width || y >= s.Height) return;
        if (((x + y) % 2 + 2) % 2 != parity) return;
        std::uint32_t& p = s.Bits[y * s.Width + x];
        // Inverts the three channels and clears the top byte.
        p = (p ^ 0x00FFFFFFu) & 0x00FFFFFFu;
    };
    // Every border pixel once; the walks are clipped to the surface.
    const long long cl = std::max(l, 0LL), cr = std::min(r, static_cast<long long>(s.Width));
    // The side columns leave out the top and bottom rows already done, since inverting a pixel
    // twice would undo it.
    const long long ct = std::max(t + 1, 0LL), cb = std::min(b - 1, static_cast<long long>(s.Height));
    for (long long x = cl; x < cr; ++x) {
        invert(x, t);
        // In a one-row rectangle the bottom row is the top row, so it is inverted only once.
        if (b - 1 != t) invert(x, b - 1);
    }
    for (long long y = ct; y < cb; ++y) {
        invert(l, y);
        if (r - 1 != l) invert(r - 1, y);
    }
}

TSize TRasterCanvas::TextExtent(std::string_view text) { return TRasterFont(Font()).Extent(Utf8ToCodePoints(text)); }

TSize TRasterCanvas::TextExtentW(std::wstring_view text) {
    return TRasterFont(Font()).Extent(WideToCodePoints(text));
}

// A solid brush first fills the text's extent. Glyphs are drawn left to right, skipping those that
// end at or left of x = 0 and stopping at the first that starts past the right edge. The pen moves
// to the end of the text even when there are no pixels.
void TRasterCanvas::PaintText(const std::u32string& text, int x, int y) {
    const TRasterFont font(Font());
    TRasterSurface s = Surface();
    const TSize extent = font.Extent(text);
    if (s.Bits) {
        if (Brush().Style() == TBrushStyle::bsSolid)
            FillPixels(s, x, y, static_cast<long long>(x) + extent.cx, static_cast<long long>(y) + extent.cy,
                       ToPixel(Brush().Color()));
        const TRect clip{0, 0, s.Width, s.Height};
        const std::uint32_t pixel = ToPixel(Font().Color());
        long long cx = x;
        for (const char32_t c : text) {
            if (cx >= s.Width) break;
            if (cx + font.Advance(c) > 0) font.DrawChar(s, clip, static_cast<int>(cx), y, c, pixel);
            cx += font.Advance(c);
        }
    }
    // Clamped because x plus the extent can exceed the range of int.
    FPenPos = {static_cast<int>(std::clamp<long long>(static_cast<long long>(x) + extent.cx, -0x7FFFFFFF, 0x7FFFFFFF)), y};
}

void TRasterCanvas::TextOut(int x, int y, std::string_view text) { PaintText(Utf8ToCodePoints(text), x, y); }

void TRasterCanvas::TextOutW(int x, int y, std::wstring_view text) { PaintText(WideToCodePoints(text), x, y); }

int TRasterCanvas::PaintDrawText(const std::u32string& text, TRect& rect, unsigned flags) {
    const TRasterFont font(Font());
    const TTextLayout layout = LayoutText(text, rect, flags, font);
    // DT_CALCRECT only stores the layout's bounds in rect and returns its height, without drawing.
    if (flags & DT_CALCRECT) {
        rect = layout.Bounds;
        return layout.Height;
    }
    TRasterSurface s = Surface();
    if (!s.Bits) return layout.Height;
    TRect clip{0, 0, s.Width, s.Height};
    // Without DT_NOCLIP, drawing is limited to the part of rect that lies on the surface.
    if (!(flags & DT_NOCLIP))
        clip = {std::max(clip.Left, rect.Left), std::max(clip.Top, rect.Top), std::min(clip.Right, rect.Right),
                std::min(clip.Bottom, rect.Bottom)};
    if (clip.IsEmpty()) return layout.Height;
    TRasterSurface clipped = s;
    const bool opaque = Brush().Style() == TBrushStyle::bsSolid;
    const std::uint32_t back = ToPixel(Brush().Color());
    const std::uint32_t pixel = ToPixel(Font().Color());
    for (const TTextLine& line : layout.Lines) {
        // Lines wholly above or below the clip area are skipped.
        if (line.Y >= clip.Bottom || static_cast<long long>(line.Y) + layout.LineHeight <= clip.Top) continue;
        if (opaque) {
            // The background covers the line's own width and one line height, cut to the clip
            // area.
            const long long l = std::max<long long>(line.X, clip.Left);
            const long long r = std::min<long long>(static_cast<long long>(line.X) + line.Width, clip.Right);
            const long long t = std::max<long long>(line.Y, clip.Top);
            const long long b = std::min<long long>(static_cast<long long>(line.Y) + layout.LineHeight, clip.Bottom);
            FillPixels(clipped, l, t, r, b, back);
        }
        for (std::size_t i = 0; i < line.Glyphs.size(); ++i) {
            const long long gx = static_cast<long long>(line.X) + line.Glyphs[i].X;
            if (gx >= clip.Right || gx + font.Advance(line.Glyphs[i].Char) <= clip.Left) continue;
            font.DrawChar(s, clip, static_cast<int>(gx), line.Y, line.Glyphs[i].Char, pixel);
            // Only the glyph whose index equals line.Underline gets an underline.
            if (static_cast<int>(i) == line.Underline) font.DrawUnderline(s, clip, static_cast<int>(gx), line.Y, pixel);
        }
    }
    return layout.Height;
}

int TRasterCanvas::DrawText(std::string_view text, TRect& rect, unsigned flags) {
    return PaintDrawText(Utf8ToCodePoints(text), rect, flags);
}

int TRasterCanvas::DrawTextW(std::wstring_view text, TRect& rect, unsigned flags) {
    return PaintDrawText(WideToCodePoints(text), rect, flags);
}

// Returns -1 outside the surface; CopyRect relies on a negative value meaning no pixel.
TColor TRasterCanvas::Pixel(int x, int y) {
    const TRasterSurface s = Surface();
    if (x < 0 || y < 0 || x >= s.Width || y >= s.Height) return -1;
    return ToColor(s.Bits[static_cast<std::size_t>(y) * s.Width + x] & 0x00FFFFFFu);
}

// Points outside the surface are ignored.
void TRasterCanvas::SetPixel(int x, int y, TColor color) {
    TRasterSurface s = Surface();
    if (x < 0 || y < 0 || x >= s.Width || y >= s.Height) return;
    s.Bits[static_cast<std::size_t>(y) * s.Width + x] = ToPixel(color);
}
