#include <algorithm>

#include "draw/BitmapDrawing.h"
#include "skinmodel/SkinRes.h"

namespace {

// Height (width when horizontal) of the caps the thumb's inner part starts and ends at.
constexpr int ThumbCapLength = 3;

// The thumb along one axis: positions and lengths are rows when vertical, columns otherwise.
class TThumbAxis {
public:
    TThumbAxis(const TRect& thumb, bool vertical) : FThumb(thumb), FVertical(vertical) {}
    int Start() const { return FVertical ? FThumb.Top : FThumb.Left; }
    int End() const { return FVertical ? FThumb.Bottom : FThumb.Right; }
    int Length(const TBitmap& bitmap) const { return FVertical ? bitmap.Height() : bitmap.Width(); }
    // The part of the thumb from a to b along the axis, across its full breadth.
    TRect Span(int a, int b) const {
        return FVertical ? Rect(FThumb.Left, a, FThumb.Right, b) : Rect(a, FThumb.Top, b, FThumb.Bottom);
    }
    // The part of the bitmap from a to the end along the axis.
    TRect Tail(const TBitmap& bitmap, int a) const {
        return FVertical ? Rect(0, a, bitmap.Width(), bitmap.Height()) : Rect(a, 0, bitmap.Width(), bitmap.Height());
    }

private:
    TRect FThumb;
    bool FVertical;
};

// Copies source of the bitmap into dest (stretching when the sizes differ); nothing when either
// is empty.
void CopyPart(TCanvas& canvas, const TRect& dest, TBitmap& bitmap, const TRect& source) {
    if (dest.IsEmpty() || source.IsEmpty() || bitmap.Empty()) return;
    canvas.CopyRect(dest, bitmap.Canvas(), source);
}

void CopyWhole(TCanvas& canvas, const TRect& dest, TBitmap& bitmap) {
    CopyPart(canvas, dest, bitmap, Rect(0, 0, bitmap.Width(), bitmap.Height()));
}

void StretchIfAny(TBitmap* bitmap, TCanvas& canvas, const TRect& rect) {
    if (bitmap != nullptr) StretchBitmapTo(*bitmap, canvas, rect);
}

}  // namespace

void DrawSkinScrollBar(TCanvas& canvas, const TvelSkinScrollBtnRes& scrollRes, TColor scrollBarColor,
                       const TRect& bar, const TRect& thumb, bool drawThumb, bool vertical) {
    canvas.Brush().SetStyle(TBrushStyle::bsSolid);
    canvas.Brush().SetColor(scrollBarColor);
    canvas.FillRect(bar);

    // The end buttons, in their normal state, each in the square at its end of the bar.
    if (vertical) {
        const int side = bar.Width();
        StretchIfAny(scrollRes.VertButton(1), canvas, Rect(bar.Left, bar.Top, bar.Right, bar.Top + side));
        StretchIfAny(scrollRes.VertButton(4), canvas, Rect(bar.Left, bar.Bottom - side, bar.Right, bar.Bottom));
    } else {
        const int side = bar.Height();
        StretchIfAny(scrollRes.HorzButton(1), canvas, Rect(bar.Left, bar.Top, bar.Left + side, bar.Bottom));
        StretchIfAny(scrollRes.HorzButton(4), canvas, Rect(bar.Right - side, bar.Top, bar.Right, bar.Bottom));
    }
    if (!drawThumb) return;

    const TThumbAxis axis(thumb, vertical);
    const int length = axis.End() - axis.Start();

    if (scrollRes.WholeThumbMode() && length > WholeThumbMinLength) {
        if (vertical) {
            if (TBitmap* whole = scrollRes.WholeThumbVert()) DrawThreeSliceVertical(*whole, canvas, thumb, 0);
        } else if (TBitmap* whole = scrollRes.WholeThumbHorz()) {
            DrawThreeSliceList(*whole, canvas, thumb, false, whole->TransparentColor());
        }
        return;
    }

    TBitmap* first = vertical ? scrollRes.VertThumbPart(1) : scrollRes.HorzThumbPart(1);
    TBitmap* before = vertical ? scrollRes.VertThumbPart(2) : scrollRes.HorzThumbPart(2);
    TBitmap* grip = vertical ? scrollRes.VertThumbPart(3) : scrollRes.HorzThumbPart(3);
    TBitmap* after = vertical ? scrollRes.VertThumbPart(4) : scrollRes.HorzThumbPart(4);
    TBitmap* last = vertical ? scrollRes.VertThumbPart(5) : scrollRes.HorzThumbPart(5);
    if (!first || !before || !grip || !after || !last) return;  // no skin: nothing to draw from

    // The caps; on a short thumb the end cap shows at most its last half-thumb of rows.
    CopyWhole(canvas, axis.Span(axis.Start(), axis.Start() + axis.Length(*first)), *first);
    const int lastLength = axis.Length(*last);
    CopyPart(canvas, axis.Span(axis.End() - lastLength, axis.End()), *last,
             axis.Tail(*last, std::max(0, lastLength - length / 2)));

    // The inner part: the grip at its size in the middle, the parts stretched on either side; a
    // grip that does not fit is stretched over the whole inner part alone.
    const int inner = length - 2 * ThumbCapLength;
    const int innerStart = axis.Start() + ThumbCapLength;
    const int innerEnd = axis.End() - ThumbCapLength;
    const int gripLength = axis.Length(*grip);
    if (gripLength >= inner) {
        StretchBitmapTo(*grip, canvas, axis.Span(innerStart, innerEnd));
        return;
    }
    const int d = (inner - gripLength) / 2;
    const int gripStart = innerStart + d;
    CopyWhole(canvas, axis.Span(gripStart, gripStart + gripLength), *grip);
    StretchBitmapTo(*after, canvas, axis.Span(gripStart + gripLength, innerEnd));
    StretchBitmapTo(*before, canvas, axis.Span(innerStart, gripStart));
}
