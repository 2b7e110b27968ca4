// TCanvas: the drawing surface every drawing of the engine composes with. Two backends implement
// it: the raster canvas (portable, draws into a TBitmap's pixels with a built-in font) and, on
// Windows, the GDI canvas (an HDC: window, paint and memory DCs, bitmaps' DIB sections).
//
// Semantics shared by both backends (tests run the same cases against each):
// - rectangles exclude Right and Bottom; FillRect fills with the brush colour (whatever its
//   style), FrameRect draws a one-pixel border inside the rectangle in the brush colour;
// - Rectangle: pen outline, brush fill (nothing filled when the brush style is clear);
// - MoveTo/LineTo: pen lines, the end point not drawn; PenPos follows;
// - Polygon: filled with the brush, outlined with the pen;
// - CopyRect: copies Src of another canvas into Dest, stretching when the sizes differ (in the
//   canvas's stretch mode), no transparency;
// - Draw/StretchDraw: a bitmap opaque unless its Transparent is set; then its transparent colour
//   (fixed, or the bottom-left pixel in automatic mode) is left out;
// - text in the font's colour; the background is left alone when the brush style is clear, else
//   filled with the brush colour; DrawText honours the DT_ flags of TextFlags.h and the "&" rule
//   ("&x" underlines x, "&&" shows one "&") unless DT_NOPREFIX;
// - Pixel/SetPixel: the exact stored 0x00BBGGRR value; outside the surface Pixel gives -1 and
//   SetPixel does nothing.
// Text comes as UTF-8 (std::string) or as wide strings.
#pragma once

#include <string>
#include <string_view>

#include "platform/gfx/Graphics.h"
#include "platform/gfx/TextFlags.h"
#include "platform/rtl/Types.h"

class TBitmap;

enum class TStretchMode { smColorOnColor, smHalftone };

class TCanvas : public TObject {
    VEL_CLASS(TCanvas, TObject)
public:
    TCanvas();
    ~TCanvas() override;
    TCanvas(const TCanvas&) = delete;
    TCanvas& operator=(const TCanvas&) = delete;

    TPen& Pen() { return FPen; }
    TBrush& Brush() { return FBrush; }
    TFont& Font() { return FFont; }
    TPoint PenPos() const { return FPenPos; }

    virtual void FillRect(const TRect& rect) = 0;
    virtual void FrameRect(const TRect& rect) = 0;
    virtual void Rectangle(const TRect& rect) = 0;
    void MoveTo(int x, int y) { FPenPos = {x, y}; }
    virtual void LineTo(int x, int y) = 0;
    virtual void Polygon(const TPoint* points, int count) = 0;
    virtual void CopyRect(const TRect& dest, TCanvas& source, const TRect& sourceRect) = 0;
    virtual void Draw(int x, int y, const TBitmap& bitmap) = 0;
    virtual void StretchDraw(const TRect& dest, const TBitmap& bitmap) = 0;
    virtual void DrawFocusRect(const TRect& rect) = 0;

    virtual TSize TextExtent(std::string_view text) = 0;
    virtual TSize TextExtentW(std::wstring_view text) = 0;
    int TextWidth(std::string_view text) { return TextExtent(text).cx; }
    int TextHeight(std::string_view text) { return TextExtent(text).cy; }
    virtual void TextOut(int x, int y, std::string_view text) = 0;
    virtual void TextOutW(int x, int y, std::wstring_view text) = 0;
    // Returns the height of the drawn text; with DT_CALCRECT draws nothing and widens or heightens
    // rect to fit the text instead.
    virtual int DrawText(std::string_view text, TRect& rect, unsigned flags) = 0;
    virtual int DrawTextW(std::wstring_view text, TRect& rect, unsigned flags) = 0;

    virtual TColor Pixel(int x, int y) = 0;
    virtual void SetPixel(int x, int y, TColor color) = 0;

    TStretchMode StretchMode() const { return FStretchMode; }
    virtual void SetStretchMode(TStretchMode mode) { FStretchMode = mode; }

protected:
    TPoint FPenPos;
    TStretchMode FStretchMode = TStretchMode::smColorOnColor;

private:
    TPen FPen;
    TBrush FBrush;
    TFont FFont;
};
