// Pen, brush and font: the drawing attributes a canvas carries.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/gfx/Color.h"
#include "platform/rtl/Object.h"

enum class TPenStyle { psSolid, psDash, psDot, psClear };
enum class TBrushStyle { bsSolid, bsClear };

enum TFontStyle : unsigned { fsBold = 1, fsItalic = 2, fsUnderline = 4, fsStrikeOut = 8 };
using TFontStyles = unsigned;  // a set of TFontStyle bits

class TPen : public TObject {
    VEL_CLASS(TPen, TObject)
public:
    TColor Color() const { return FColor; }
    void SetColor(TColor c);
    int Width() const { return FWidth; }
    void SetWidth(int w);
    TPenStyle Style() const { return FStyle; }
    void SetStyle(TPenStyle s);
    void Assign(const TPen& other);
    std::function<void()> OnChange;

private:
    void Changed() { if (OnChange) OnChange(); }
    TColor FColor = clBlack;
    int FWidth = 1;
    TPenStyle FStyle = TPenStyle::psSolid;
};

class TBrush : public TObject {
    VEL_CLASS(TBrush, TObject)
public:
    TColor Color() const { return FColor; }
    void SetColor(TColor c);
    TBrushStyle Style() const { return FStyle; }
    void SetStyle(TBrushStyle s);
    void Assign(const TBrush& other);
    std::function<void()> OnChange;

private:
    void Changed() { if (OnChange) OnChange(); }
    TColor FColor = clWhite;
    TBrushStyle FStyle = TBrushStyle::bsSolid;
};

// Backend data of a font (on Windows: its HFONT), created from the attributes when first needed
// or adopted from a handle given to the font. Defined by the backend.
struct TFontNative;

class TFont : public TObject {
    VEL_CLASS(TFont, TObject)
public:
    TFont();
    ~TFont() override;
    TFont(const TFont&) = delete;
    TFont& operator=(const TFont&) = delete;

    // Charset, Color, Height, Name and Style ([fsBold, fsItalic, fsUnderline, fsStrikeOut]), so
    // form files can set "Font.Height" and the like.
    static void DeclareProperties(TPropertyList& list);

    const std::string& Name() const { return FName; }
    void SetName(const std::string& name);
    // Character height in pixels when negative, cell height when positive (as a LOGFONT's lfHeight).
    int Height() const { return FHeight; }
    void SetHeight(int height);
    // Point size at 96 pixels per inch; setting it sets Height = -Size * 96 / 72.
    int Size() const;
    void SetSize(int points);
    TFontStyles Style() const { return FStyle; }
    void SetStyle(TFontStyles style);
    TColor Color() const { return FColor; }
    void SetColor(TColor color);  // the colour is not part of the backend font: no handle change
    int Charset() const { return FCharset; }
    void SetCharset(int charset);
    void Assign(const TFont& other);

    std::function<void()> OnChange;

    // Backend slot; reset whenever an attribute other than the colour changes.
    std::shared_ptr<TFontNative> Native;

private:
    void Changed();
    std::string FName = "Tahoma";
    int FHeight = -11;
    TFontStyles FStyle = 0;
    TColor FColor = clWindowText;
    int FCharset = 1;  // DEFAULT_CHARSET
};
