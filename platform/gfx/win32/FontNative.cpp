/*
 * Converts between a TFont's attributes and its HFONT. FontHandle builds the handle from Name,
 * Height, Style and Charset on first use and caches it in font.Native. SetFontHandle goes the
 * other way: it reads a handle's LOGFONT back into the attributes, then installs that handle as
 * the cached one and notifies OnChange.
 */
#include "platform/gfx/win32/FontNative.h"

#include <algorithm>
#include <cwchar>
#include <string>

HFONT FontHandle(TFont& font) {
    if (!font.Native) {
        LOGFONTW lf{};
        lf.lfHeight = font.Height();
        lf.lfWeight = (font.Style() & fsBold) ? FW_BOLD : FW_NORMAL;
        lf.lfItalic = (font.Style() & fsItalic) ? TRUE : FALSE;
        lf.lfUnderline = (font.Style() & fsUnderline) ? TRUE : FALSE;
        lf.lfStrikeOut = (font.Style() & fsStrikeOut) ? TRUE : FALSE;
        lf.lfCharSet = static_cast<BYTE>(font.Charset());
        lf.lfOutPrecision = OUT_DEFAULT_PRECIS;
        lf.lfClipPrecision = CLIP_DEFAULT_PRECIS;
        lf.lfQuality = DEFAULT_QUALITY;
        lf.lfPitchAndFamily = DEFAULT_PITCH | FF_DONTCARE;
        const std::wstring name = Utf8Decode(font.Name());
        // The face name is cut to LF_FACESIZE - 1 characters so the terminator always fits; a
        // 40-character name keeps its first 31.
        const std::size_t n = std::min<std::size_t>(name.size(), LF_FACESIZE - 1);
        std::wmemcpy(lf.lfFaceName, name.data(), n);
        lf.lfFaceName[n] = L'\0';
        HFONT handle = ::CreateFontIndirectW(&lf);
        // On failure Native stays empty, so the next call tries again.
        if (!handle) throw EOutOfResources("Cannot create the font \"" + font.Name() + "\"");
        font.Native = std::make_shared<TFontNative>(handle);
    }
    return font.Native->Handle.Get();
}

void SetFontHandle(TFont& font, HFONT handle) {
    if (!handle) {
        font.Native.reset();
        // Observers hear of the change, and the next FontHandle call rebuilds the handle from the
        // attributes.
        if (font.OnChange) font.OnChange();
        return;
    }
    LOGFONTW lf{};
    if (::GetObjectType(handle) != OBJ_FONT || ::GetObjectW(handle, sizeof(lf), &lf) == 0)
        throw EInvalidGraphic("Not a font handle");
    auto native = std::make_shared<TFontNative>(handle);
    // GetObjectW need not terminate the name, so forcing the last slot keeps Utf8Encode inside the
    // array.
    lf.lfFaceName[LF_FACESIZE - 1] = L'\0';
    // Each attribute setter drops the font's handle; the adopted one goes in last.
    font.SetName(Utf8Encode(lf.lfFaceName));
    font.SetHeight(lf.lfHeight);
    TFontStyles style = 0;
    // Any weight from FW_BOLD up reads back as bold, so a semibold face comes back with normal
    // style.
    if (lf.lfWeight >= FW_BOLD) style |= fsBold;
    if (lf.lfItalic) style |= fsItalic;
    if (lf.lfUnderline) style |= fsUnderline;
    if (lf.lfStrikeOut) style |= fsStrikeOut;
    font.SetStyle(style);
    font.SetCharset(lf.lfCharSet);
    font.Native = std::move(native);
    if (font.OnChange) font.OnChange();
}
