// TControlCanvas: a GDI canvas on a control's window, or on the parent's window at a windowless
// control's place. The DC is taken when the canvas is first drawn on and kept in a small cache
// until FreeHandle, FreeDeviceContexts (the message loop going idle) or the window's end.
#include <algorithm>
#include <vector>

#include "platform/ui/ControlsPrivate.h"

namespace {

// Canvases holding a DC they took themselves, oldest first.
std::vector<TControlCanvas*>& CanvasesWithDC() {
    // Acquire appends and FreeHandle erases, so the front is always the canvas that has held its
    // DC longest. The list keeps raw pointers; the destructor's FreeHandle takes a canvas out
    // before it goes.
    static std::vector<TControlCanvas*> list;
    return list;
}

// Window DCs come from a shared cache: a canvas keeps at most this many at a time.
constexpr std::size_t MaxCachedDCs = 4;

}  // namespace

// The GDI canvas lives as long as this canvas; only the DC it draws on is swapped in and out.
TControlCanvas::TControlCanvas() : FGdi(std::make_unique<TGdiCanvas>()) {}

// Releases an acquired DC and removes this canvas from the shared list, so the list never points
// at a destroyed canvas.
TControlCanvas::~TControlCanvas() { FreeHandle(); }

void TControlCanvas::SetControl(TControl* control) {
    // Setting the same control keeps the current DC. Any other control first drops the DC, because
    // an acquired DC is set up for the old control's window, origin and clip.
    if (control == FControl) return;
    FreeHandle();
    FControl = control;
}

void TControlCanvas::Acquire() {
    if (!FControl) throw EInvalidOperation("Canvas does not allow drawing");
    HWND window = nullptr;
    auto* windowed = dynamic_cast<TWinControl*>(FControl);
    if (windowed) {
        window = windowed->Handle();
    } else {
        if (!FControl->Parent())
            throw EInvalidOperation("Control '" + FControl->Name() + "' has no parent window");
        window = FControl->Parent()->Handle();
    }
    auto& cached = CanvasesWithDC();
    // The cap is kept by evicting the oldest holder before a new DC is taken. With four canvases
    // holding DCs, a fifth makes the first one release its DC. The eviction happens even if
    // GetDCEx then fails.
    if (cached.size() >= MaxCachedDCs) cached.front()->FreeHandle();
    HDC dc = ::GetDCEx(window, nullptr, DCX_CACHE | DCX_CLIPSIBLINGS);
    if (!dc) throw EOutOfResources("Cannot get the device context of a window");
    // The state is saved before the origin and clip are changed. FreeHandle restores it, so the DC
    // goes back to the window's cache unchanged.
    FAcquiredState = ::SaveDC(dc);
    // A windowless control draws on its parent's window. A control at (10, 20) sized 50x30 has its
    // (0, 0) at the parent's (10, 20) and is clipped at the parent's (60, 50).
    if (!windowed) {
        ::SetViewportOrgEx(dc, FControl->Left(), FControl->Top(), nullptr);
        ::IntersectClipRect(dc, 0, 0, FControl->Width(), FControl->Height());
    }
    FAcquiredDC = dc;
    FAcquiredFrom = window;
    FGdi->SetHandle(dc);
    // The canvas is recorded only after every step succeeded, so a failed GetDCEx leaves no entry.
    cached.push_back(this);
}

void TControlCanvas::FreeHandle() {
    // Only an acquired DC is restored, released to the window it came from and dropped from the
    // list. A bound DC is just detached, and its owner still has to release it. With no DC this
    // does nothing.
    if (FAcquiredDC) {
        FGdi->SetHandle(nullptr);
        if (FAcquiredState) ::RestoreDC(FAcquiredDC, FAcquiredState);
        ::ReleaseDC(FAcquiredFrom, FAcquiredDC);
        FAcquiredDC = nullptr;
        FAcquiredFrom = nullptr;
        FAcquiredState = 0;
        std::erase(CanvasesWithDC(), this);
    } else if (FBoundDC) {
        FGdi->SetHandle(nullptr);
        FBoundDC = nullptr;
    }
}

void TControlCanvas::SetHandle(HDC dc) {
    FreeHandle();
    // A null DC leaves the canvas without one, so the next drawing call acquires a DC again.
    if (!dc) return;
    FGdi->SetHandle(dc);
    FBoundDC = dc;
}

void TControlCanvas::FreeDeviceContexts() {
    // The loop reads the front each time because FreeHandle erases that entry, so it ends once
    // every cached DC is released.
    auto& cached = CanvasesWithDC();
    while (!cached.empty()) cached.front()->FreeHandle();
}

void TControlCanvas::FreeDeviceContextsOf(HWND window) {
    // It walks a copy because FreeHandle erases from the shared list while the loop runs.
    for (TControlCanvas* canvas : std::vector<TControlCanvas*>(CanvasesWithDC()))
        if (canvas->FAcquiredFrom == window) canvas->FreeHandle();
}

// This runs on every drawing call, so pen, brush, font, stretch mode and pen position set while no
// DC was held take effect on whichever DC is current.
void TControlCanvas::SyncAttributes() {
    FGdi->Pen().Assign(Pen());
    FGdi->Brush().Assign(Brush());
    // The font only when it differs: assigning drops the inner font's HFONT while ours has none.
    TFont& inner = FGdi->Font();
    const TFont& font = Font();
    if (inner.Name() != font.Name() || inner.Height() != font.Height() || inner.Style() != font.Style() ||
        inner.Charset() != font.Charset() || (font.Native && font.Native != inner.Native))
        inner.Assign(font);
    else if (inner.Color() != font.Color())
        inner.SetColor(font.Color());
    if (FGdi->StretchMode() != StretchMode()) FGdi->SetStretchMode(StretchMode());
    // The pen position is replayed because the DC may be new. LineTo and TextOut copy the position
    // back afterwards, so lines continue across DC changes.
    FGdi->MoveTo(FPenPos.X, FPenPos.Y);
}

TCanvas& TControlCanvas::Gdi() {
    // Every forwarded drawing call passes through here, and a DC is taken only when none is
    // acquired or bound.
    if (!FAcquiredDC && !FBoundDC) Acquire();
    SyncAttributes();
    return *FGdi;
}

HDC TControlCanvas::Handle() {
    // The DC is acquired as a side effect. The canvas still owns it, and FreeHandle or the idle
    // release may invalidate the returned handle later.
    Gdi();
    return FGdi->Handle();
}

void TControlCanvas::FillRect(const TRect& rect) { Gdi().FillRect(rect); }
void TControlCanvas::FrameRect(const TRect& rect) { Gdi().FrameRect(rect); }
void TControlCanvas::Rectangle(const TRect& rect) { Gdi().Rectangle(rect); }

void TControlCanvas::LineTo(int x, int y) {
    Gdi().LineTo(x, y);
    // The new pen position is kept in this canvas, not only in the DC, so the next Gdi() call can
    // restore it on a different DC.
    FPenPos = FGdi->PenPos();
}

void TControlCanvas::Polygon(const TPoint* points, int count) { Gdi().Polygon(points, count); }

void TControlCanvas::CopyRect(const TRect& dest, TCanvas& source, const TRect& sourceRect) {
    Gdi().CopyRect(dest, source, sourceRect);
}

void TControlCanvas::Draw(int x, int y, const TBitmap& bitmap) { Gdi().Draw(x, y, bitmap); }
void TControlCanvas::StretchDraw(const TRect& dest, const TBitmap& bitmap) { Gdi().StretchDraw(dest, bitmap); }
void TControlCanvas::DrawFocusRect(const TRect& rect) { Gdi().DrawFocusRect(rect); }
TSize TControlCanvas::TextExtent(std::string_view text) { return Gdi().TextExtent(text); }
TSize TControlCanvas::TextExtentW(std::wstring_view text) { return Gdi().TextExtentW(text); }

void TControlCanvas::TextOut(int x, int y, std::string_view text) {
    Gdi().TextOut(x, y, text);
    FPenPos = FGdi->PenPos();
}

void TControlCanvas::TextOutW(int x, int y, std::wstring_view text) {
    Gdi().TextOutW(x, y, text);
    FPenPos = FGdi->PenPos();
}

int TControlCanvas::DrawText(std::string_view text, TRect& rect, unsigned flags) {
    return Gdi().DrawText(text, rect, flags);
}

int TControlCanvas::DrawTextW(std::wstring_view text, TRect& rect, unsigned flags) {
    return Gdi().DrawTextW(text, rect, flags);
}

TColor TControlCanvas::Pixel(int x, int y) { return Gdi().Pixel(x, y); }
void TControlCanvas::SetPixel(int x, int y, TColor color) { Gdi().SetPixel(x, y, color); }

void TControlCanvas::SetStretchMode(TStretchMode mode) {
    TCanvas::SetStretchMode(mode);
    // The mode is stored in the base first. It is pushed to the DC only when one is held;
    // otherwise SyncAttributes applies it after the next Acquire.
    if (FAcquiredDC || FBoundDC) FGdi->SetStretchMode(mode);
}
