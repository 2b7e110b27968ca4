// The GDI backend of TCanvas: drawing through an HDC with real GDI.
//
// TGdiCanvas binds to a DC it does not own (a paint DC, the DC of WM_DRAWITEM or custom draw,
// GetDC/GetWindowDC): SetHandle binds, SetHandle(nullptr) or destruction unbinds and gives the DC
// back in the state it came in (the canvas's pen, brush and font deselected, colours, modes and
// the stretch mode restored). TGdiBitmapCanvas is the canvas of a TBitmap: a memory DC with the
// bitmap's DIB section selected, rebound whenever the bitmap replaces its storage.
//
// Pens, brushes and fonts are created when first needed and kept while the attributes stay the
// same. Pixel access of a bitmap canvas goes straight to the DIB's bits.
#pragma once

#include <memory>
#include <optional>

#include "platform/gfx/Bitmap.h"
#include "platform/gfx/win32/GdiObjects.h"

struct TFontNative;

// A canvas that draws through an HDC.
class IGdiCanvas {
public:
    // The DC with the canvas's pen, brush and font selected, the text colour set to the font
    // colour and the background mode TRANSPARENT for a clear brush, else OPAQUE with the brush
    // colour as background colour: raw GDI text calls on it draw like the canvas. Null while the
    // canvas is bound to no DC.
    virtual HDC Handle() = 0;

protected:
    ~IGdiCanvas() = default;
};

// The prepared DC of a GDI canvas (see IGdiCanvas::Handle); null for a canvas of another kind.
HDC CanvasHandle(TCanvas& canvas);

// The drawing shared by both kinds of GDI canvas; Base is TCanvas or TBitmapCanvas.
template <class Base>
class TGdiCanvasBase : public Base, public IGdiCanvas {
public:
    using Base::Base;
    ~TGdiCanvasBase() override;

    HDC Handle() override;

    void FillRect(const TRect& rect) override;
    void FrameRect(const TRect& rect) override;
    void Rectangle(const TRect& rect) override;
    void LineTo(int x, int y) override;
    void Polygon(const TPoint* points, int count) override;
    // From a GDI canvas with StretchBlt; from a canvas of another kind through its Pixel.
    void CopyRect(const TRect& dest, TCanvas& source, const TRect& sourceRect) override;
    void Draw(int x, int y, const TBitmap& bitmap) override;
    void StretchDraw(const TRect& dest, const TBitmap& bitmap) override;
    void DrawFocusRect(const TRect& rect) override;

    TSize TextExtent(std::string_view text) override;
    TSize TextExtentW(std::wstring_view text) override;
    // Text at (x, y); PenPos moves to its end (x + its width, y).
    void TextOut(int x, int y, std::string_view text) override;
    void TextOutW(int x, int y, std::wstring_view text) override;
    int DrawText(std::string_view text, TRect& rect, unsigned flags) override;
    int DrawTextW(std::wstring_view text, TRect& rect, unsigned flags) override;

    // Through GetPixel/SetPixelV on the DC: -1 outside the DC's surface or clipping.
    TColor Pixel(int x, int y) override;
    void SetPixel(int x, int y, TColor color) override;

    void SetStretchMode(TStretchMode mode) override;

protected:
    // Binds to dc, saving its state; Unbind restores that state and frees the canvas's objects.
    void Bind(HDC dc);
    void Unbind();
    HDC BoundDC() const { return FDC; }

private:
    HBRUSH SolidBrush();
    void SelectIfNeeded(UINT type, HGDIOBJ object);
    void ApplyStretchMode();
    void DrawBitmap(const TRect& dest, const TBitmap& bitmap);

    HDC FDC = nullptr;
    int FSavedState = 0;
    // The pen and the solid brush made for the current attributes, and what they were made from.
    TPenHandle FPenHandle;
    COLORREF FPenColor = 0;
    int FPenWidth = 0;
    TPenStyle FPenStyle = TPenStyle::psSolid;
    TBrushHandle FSolidBrush;
    COLORREF FBrushColor = 0;
    // The font selected last; held so its HFONT lives while it is selected.
    std::shared_ptr<TFontNative> FFont;
};

extern template class TGdiCanvasBase<TCanvas>;
extern template class TGdiCanvasBase<TBitmapCanvas>;

// A canvas bound to a DC owned by someone else.
class TGdiCanvas final : public TGdiCanvasBase<TCanvas> {
public:
    TGdiCanvas() = default;
    explicit TGdiCanvas(HDC dc) { SetHandle(dc); }
    ~TGdiCanvas() override;

    // Binds to dc (null: to nothing), unbinding from the previous DC first.
    void SetHandle(HDC dc);
};

// The canvas of a bitmap (what CreateBitmapCanvas makes on Windows).
class TGdiBitmapCanvas final : public TGdiCanvasBase<TBitmapCanvas> {
public:
    explicit TGdiBitmapCanvas(TBitmap& bitmap);
    ~TGdiBitmapCanvas() override;

    void StorageChanging() override;
    void StorageChanged() override;

    // Straight from and to the DIB's bits, after GdiFlush.
    TColor Pixel(int x, int y) override;
    void SetPixel(int x, int y, TColor color) override;

private:
    TMemoryDC FMemoryDC;
    std::optional<TSelectObject> FDibSelection;
};
