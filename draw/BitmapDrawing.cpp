#include "draw/BitmapDrawing.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "platform/gfx/ImageList.h"

namespace {

TRect Intersect(const TRect& a, const TRect& b) {
    return {std::max(a.Left, b.Left), std::max(a.Top, b.Top), std::min(a.Right, b.Right), std::min(a.Bottom, b.Bottom)};
}

// Makes `to` a source.Width() x source.Height() copy of that part of `from` (which lies inside it).
void CopyPixels(const TBitmap& from, const TRect& source, TBitmap& to) {
    to.SetPixelFormat(TPixelFormat::pf24bit);
    to.SetSize(source.Width(), source.Height());
    const std::size_t bytes = static_cast<std::size_t>(source.Width()) * sizeof(std::uint32_t);
    for (int y = 0; y < source.Height(); ++y)
        std::memcpy(to.ScanLine(y), from.ScanLine(source.Top + y) + source.Left, bytes);
}

bool IsCorner(TNineSection s) {
    return s == TNineSection::TopLeft || s == TNineSection::BottomLeft || s == TNineSection::TopRight ||
           s == TNineSection::BottomRight;
}

// A corner image the size of the part, through an image list: masked with transparentColor when
// transparent, opaque otherwise.
void DrawCorner(const TBitmap& bitmap, TCanvas& canvas, const TNineSectionPart& part, bool transparent,
                TColor transparentColor) {
    TBitmap piece;
    CopyPixels(bitmap, part.Source, piece);
    TImageList list(piece.Width(), piece.Height());
    if (transparent)
        list.AddMasked(piece, transparentColor);
    else
        list.Add(piece);
    list.Draw(canvas, part.Dest.Left, part.Dest.Top, 0, true);
}

// An edge or the centre: the source stretched into a bitmap of the target's size, which is then
// drawn leaving transparentColor out.
void DrawStretchedPart(TBitmap& bitmap, TCanvas& canvas, const TNineSectionPart& part, TColor transparentColor) {
    TBitmap piece;
    piece.SetPixelFormat(TPixelFormat::pf24bit);
    piece.SetSize(part.Dest.Width(), part.Dest.Height());
    piece.Canvas().CopyRect(Rect(0, 0, piece.Width(), piece.Height()), bitmap.Canvas(), part.Source);
    piece.SetTransparentColor(transparentColor);
    piece.SetTransparent(true);
    canvas.StretchDraw(part.Dest, piece);
}

}  // namespace

void StretchBitmapTo(TBitmap& bitmap, TCanvas& canvas, const TRect& rect) {
    canvas.SetStretchMode(TStretchMode::smHalftone);
    // An inverted rectangle would mirror the picture on some canvases: it is empty here.
    if (bitmap.Empty() || rect.IsEmpty()) return;
    canvas.CopyRect(rect, bitmap.Canvas(), Rect(0, 0, bitmap.Width(), bitmap.Height()));
}

TNineSectionPlan PlanNineSection(int w, int h, const TRect& rect) {
    TNineSectionPlan plan;
    if (w <= 0 || h <= 0) return plan;
    const TRect bounds = Rect(0, 0, w, h);
    const int hw = w / 2, hh = h / 2;
    const int W = rect.Right - rect.Left, H = rect.Bottom - rect.Top;
    const int HW = W / 2, HH = H / 2;

    auto add = [&](TNineSection section, const TRect& source, const TRect& dest) {
        plan.Parts[static_cast<std::size_t>(plan.Count++)] = {section, source, dest};
    };
    // A corner: the part of its source at the bitmap's outer corner, as large as both the source
    // and the target allow, placed against the rectangle's corner. Returns what it covers.
    auto corner = [&](TNineSection section, const TRect& source, const TRect& target, bool right,
                      bool bottom) -> TRect {
        const int iw = std::max(0, std::min(source.Width(), target.Width()));
        const int ih = std::max(0, std::min(source.Height(), target.Height()));
        if (iw == 0 || ih == 0) return {};
        const int sx = right ? source.Right - iw : source.Left;
        const int sy = bottom ? source.Bottom - ih : source.Top;
        const int x = right ? rect.Right - iw : 0;
        const int y = bottom ? rect.Bottom - ih : 0;
        const TRect covered = Rect(x, y, x + iw, y + ih);
        add(section, Rect(sx, sy, sx + iw, sy + ih), covered);
        return covered;
    };
    // An edge or the centre. Left and right edges keep the outer side of a source wider than the
    // target, top and bottom edges the outer side of a source taller than the target. Targets of
    // no width are skipped like those of no height: there is nothing to stretch into.
    enum class TCut { None, KeepLeft, KeepRight, KeepTop, KeepBottom };
    auto stretched = [&](TNineSection section, TRect source, const TRect& target, TCut cut) {
        if (target.Top >= target.Bottom || target.Left >= target.Right) return;
        // With an even height the middle rows hh..h-hh are none: the left edge and the centre use
        // row hh, as the right edge always does.
        if (source.Top >= source.Bottom) source.Bottom = source.Top + 1;
        switch (cut) {
            case TCut::KeepLeft:
                if (target.Width() < source.Width()) source.Right = source.Left + target.Width();
                break;
            case TCut::KeepRight:
                if (target.Width() < source.Width()) source.Left = source.Right - target.Width();
                break;
            case TCut::KeepTop:
                if (target.Height() < source.Height()) source.Bottom = source.Top + target.Height();
                break;
            case TCut::KeepBottom:
                if (target.Height() < source.Height()) source.Top = source.Bottom - target.Height();
                break;
            case TCut::None:
                break;
        }
        // The middle columns reach one past a one-pixel-wide bitmap: read only what exists.
        source = Intersect(source, bounds);
        if (source.IsEmpty()) return;
        add(section, source, target);
    };

    plan.TL = corner(TNineSection::TopLeft, Rect(0, 0, hw, hh), Rect(0, 0, HW, HH), false, false);

    const TRect blTarget = Rect(0, H - HH + 1, HW, H);
    if (blTarget.Top >= blTarget.Bottom) return plan;
    plan.BL = corner(TNineSection::BottomLeft, Rect(0, h - hh + 1, hw, h), blTarget, false, true);
    stretched(TNineSection::LeftEdge, Rect(0, hh, hw, h - hh),
              Rect(plan.TL.Left, plan.TL.Bottom, plan.TL.Right, plan.BL.Top), TCut::KeepLeft);

    const TRect trTarget = Rect(W - HW + 1, 0, W, HH);
    if (trTarget.Top >= trTarget.Bottom) return plan;
    plan.TR = corner(TNineSection::TopRight, Rect(w - hw + 1, 0, w, hh), trTarget, true, false);

    const TRect brTarget = Rect(W - HW + 1, H - HH + 1, W, H);
    if (brTarget.Top >= brTarget.Bottom) return plan;
    plan.BR = corner(TNineSection::BottomRight, Rect(w - hw + 1, h - hh + 1, w, h), brTarget, true, true);

    stretched(TNineSection::RightEdge, Rect(w - hw + 1, hh, w, hh + 1),
              Rect(plan.TR.Left, plan.TR.Bottom, plan.TR.Right, plan.BR.Top), TCut::KeepRight);
    stretched(TNineSection::TopEdge, Rect(hw, 0, w - hw + 1, hh),
              Rect(plan.TL.Right, 0, plan.TR.Left, plan.TL.Bottom), TCut::KeepTop);
    stretched(TNineSection::Centre, Rect(hw, hh, w - hw + 1, h - hh),
              Rect(plan.TL.Right, plan.TL.Bottom, plan.TR.Left, plan.BR.Top - 1), TCut::None);
    stretched(TNineSection::BottomEdge, Rect(hw, h - hh, w - hw + 1, h),
              Rect(plan.TL.Right - 1, plan.BL.Top - 1, plan.BR.Left, plan.BR.Bottom), TCut::KeepBottom);
    return plan;
}

void DrawNineSectionBitmap(TBitmap& bitmap, TCanvas& canvas, const TRect& rect, bool transparent,
                           TColor transparentColor) {
    const TNineSectionPlan plan = PlanNineSection(bitmap.Width(), bitmap.Height(), rect);
    for (int i = 0; i < plan.Count; ++i) {
        const TNineSectionPart& part = plan.Parts[static_cast<std::size_t>(i)];
        if (IsCorner(part.Section))
            DrawCorner(bitmap, canvas, part, transparent, transparentColor);
        else
            DrawStretchedPart(bitmap, canvas, part, transparentColor);
    }
}

void DrawThreeSliceList(TBitmap& bitmap, TCanvas& canvas, const TRect& rect, bool transparent,
                        TColor transparentColor) {
    const int sliceWidth = bitmap.Width() / 3;
    const int height = bitmap.Height();
    const int width = rect.Right - rect.Left;
    if (sliceWidth <= 0 || height <= 0 || width <= 0) return;
    TImageList list(sliceWidth, height);
    if (transparent)
        list.AddMasked(bitmap, transparentColor);
    else
        list.Add(bitmap);
    if (width < sliceWidth) {
        TBitmap slice;
        list.GetBitmap(0, slice);
        slice.SetWidth(width);
        canvas.Draw(rect.Left, rect.Top, slice);
        return;
    }
    list.Draw(canvas, rect.Left, rect.Top, 0, true);
    list.Draw(canvas, rect.Right - sliceWidth, rect.Top, 2, true);
    // Between one and two slices wide the caps meet or overlap and there is no room for a middle.
    const TRect middle = Rect(rect.Left + sliceWidth, rect.Top, rect.Right - sliceWidth, rect.Top + height);
    if (middle.IsEmpty()) return;
    TBitmap slice;
    list.GetBitmap(1, slice);
    canvas.StretchDraw(middle, slice);
}

namespace {

// Copies source (already inside the bitmap) into dest on the canvas, unless either is empty.
void CopyIfAny(TCanvas& canvas, const TRect& dest, TBitmap& bitmap, const TRect& source) {
    if (dest.IsEmpty() || source.IsEmpty()) return;
    canvas.CopyRect(dest, bitmap.Canvas(), source);
}

// The middle of a three-slice picture: the source part through a bitmap of its own, stretched.
void DrawMiddle(TBitmap& bitmap, TCanvas& canvas, const TRect& source, const TRect& dest) {
    if (dest.IsEmpty() || source.IsEmpty()) return;
    TBitmap middle;
    CopyPixels(bitmap, source, middle);
    StretchBitmapTo(middle, canvas, dest);
}

}  // namespace

void DrawThreeSliceVertical(TBitmap& bitmap, TCanvas& canvas, const TRect& rect, int capHeight) {
    if (rect.Left < 0) return;
    bitmap.SetPixelFormat(TPixelFormat::pf24bit);
    const int w = bitmap.Width(), h = bitmap.Height();
    if (w <= 0 || h <= 0) return;
    // Caps cannot be taller than the picture, nor of negative height.
    const int cap = std::clamp(capHeight != 0 ? capHeight : h / 3, 0, h);
    const int topRows = std::min(rect.Height(), cap);
    CopyIfAny(canvas, Rect(rect.Left, rect.Top, rect.Right, rect.Top + topRows), bitmap, Rect(0, 0, w, topRows));
    CopyIfAny(canvas, Rect(rect.Left, rect.Bottom - cap, rect.Right, rect.Bottom), bitmap, Rect(0, h - cap, w, h));
    DrawMiddle(bitmap, canvas, Rect(0, cap, w, h - cap), Rect(rect.Left, rect.Top + cap, rect.Right, rect.Bottom - cap));
}

void DrawThreeSliceHorizontal(TBitmap& bitmap, TCanvas& canvas, const TRect& rect, int capWidth) {
    if (rect.Left < 0) return;
    bitmap.SetPixelFormat(TPixelFormat::pf24bit);
    const int w = bitmap.Width(), h = bitmap.Height();
    if (w <= 0 || h <= 0) return;
    const int cap = std::clamp(capWidth, 0, w);
    const int leftColumns = std::min(rect.Width(), cap);
    CopyIfAny(canvas, Rect(rect.Left, rect.Top, rect.Left + leftColumns, rect.Bottom), bitmap, Rect(0, 0, leftColumns, h));
    CopyIfAny(canvas, Rect(rect.Right - cap, rect.Top, rect.Right, rect.Bottom), bitmap, Rect(w - cap, 0, w, h));
    DrawMiddle(bitmap, canvas, Rect(cap, 0, w - cap, h), Rect(rect.Left + cap, rect.Top, rect.Right - cap, rect.Bottom));
}

void ExtractBitmapFrame(const TBitmap* source, TBitmap& dest, int frameCount, int frameIndex) {
    if (source == nullptr || frameCount < 1) return;
    if (source == &dest) {
        TBitmap copy;
        copy.Assign(*source);
        ExtractBitmapFrame(&copy, dest, frameCount, frameIndex);
        return;
    }
    const int sliceWidth = source->Width() / frameCount;
    const int height = source->Height();
    const int left = (frameIndex - 1) * sliceWidth;
    dest.SetSize(sliceWidth, height);
    // A frame number beyond the picture copies only the columns that exist.
    const TRect part = Intersect(Rect(left, 0, left + sliceWidth, height), Rect(0, 0, source->Width(), height));
    if (part.IsEmpty()) return;
    const std::size_t bytes = static_cast<std::size_t>(part.Width()) * sizeof(std::uint32_t);
    for (int y = 0; y < height; ++y)
        std::memcpy(dest.ScanLine(y) + (part.Left - left), source->ScanLine(y) + part.Left, bytes);
}
