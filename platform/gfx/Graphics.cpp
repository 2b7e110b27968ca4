#include "platform/gfx/Graphics.h"

#include <cstdlib>

#include "platform/rtl/TypInfo.h"

// ---- TPen ----

void TPen::SetColor(TColor c) {
    if (c == FColor) return;
    FColor = c;
    Changed();
}

void TPen::SetWidth(int w) {
    if (w < 1) w = 1;  // a pen is never thinner than one pixel
    if (w == FWidth) return;
    FWidth = w;
    Changed();
}

void TPen::SetStyle(TPenStyle s) {
    if (s == FStyle) return;
    FStyle = s;
    Changed();
}

void TPen::Assign(const TPen& other) {
    if (&other == this) return;
    FColor = other.FColor;
    FWidth = other.FWidth;
    FStyle = other.FStyle;
    Changed();
}

// ---- TBrush ----

void TBrush::SetColor(TColor c) {
    // Giving a cleared brush a colour makes it solid again, as the framework's brushes do.
    if (c == FColor && FStyle == TBrushStyle::bsSolid) return;
    FColor = c;
    FStyle = TBrushStyle::bsSolid;
    Changed();
}

void TBrush::SetStyle(TBrushStyle s) {
    if (s == FStyle) return;
    FStyle = s;
    Changed();
}

void TBrush::Assign(const TBrush& other) {
    if (&other == this) return;
    FColor = other.FColor;
    FStyle = other.FStyle;
    Changed();
}

// ---- TFont ----

TFont::TFont() = default;
TFont::~TFont() = default;

namespace {

// Element i of the set is bit i of TFontStyles, which is the TFontStyle of that position.
const TTypeInfo* FontStylesType() {
    static const TTypeInfo element = MakeEnumTypeInfo("TFontStyle", "fsBold, fsItalic, fsUnderline, fsStrikeOut");
    static const TTypeInfo styles = MakeSetTypeInfo("TFontStyles", &element);
    return &styles;
}

}  // namespace

void TFont::DeclareProperties(TPropertyList& list) {
    TPublisher<TFont>(list)
        .Property("Charset", &TFont::Charset, &TFont::SetCharset, NamedIntegerType("TFontCharset"))
        .Property("Color", &TFont::Color, &TFont::SetColor, ColorType())
        .Property("Height", &TFont::Height, &TFont::SetHeight)
        .Property("Name", &TFont::Name, &TFont::SetName)
        .Property("Style", &TFont::Style, &TFont::SetStyle, FontStylesType());
}

void TFont::Changed() {
    if (OnChange) OnChange();
}

void TFont::SetName(const std::string& name) {
    if (name == FName) return;
    FName = name;
    Native.reset();
    Changed();
}

void TFont::SetHeight(int height) {
    if (height == FHeight) return;
    FHeight = height;
    Native.reset();
    Changed();
}

// Height is in pixels at 96 pixels per inch: points = pixels * 72 / 96, rounded to nearest.
int TFont::Size() const {
    const long long h = std::llabs(static_cast<long long>(FHeight));
    const long long points = (h * 72 + 48) / 96;
    return static_cast<int>(FHeight < 0 ? points : -points);
}

void TFont::SetSize(int points) {
    // Height = -MulDiv(points, 96, 72), rounded to nearest as MulDiv does.
    const long long p = points;
    const long long num = p * 96;
    const long long h = num >= 0 ? (num + 36) / 72 : -((-num + 36) / 72);
    SetHeight(static_cast<int>(-h));
}

void TFont::SetStyle(TFontStyles style) {
    style &= fsBold | fsItalic | fsUnderline | fsStrikeOut;
    if (style == FStyle) return;
    FStyle = style;
    Native.reset();
    Changed();
}

void TFont::SetColor(TColor color) {
    if (color == FColor) return;
    FColor = color;
    Changed();
}

void TFont::SetCharset(int charset) {
    if (charset == FCharset) return;
    FCharset = charset;
    Native.reset();
    Changed();
}

void TFont::Assign(const TFont& other) {
    if (&other == this) return;
    FName = other.FName;
    FHeight = other.FHeight;
    FStyle = other.FStyle;
    FColor = other.FColor;
    FCharset = other.FCharset;
    // The backend font is shared: it describes exactly these attributes (or the adopted handle
    // the other font was given, which Assign carries over too).
    Native = other.Native;
    Changed();
}
