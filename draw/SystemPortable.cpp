// The system part where there is no Windows: no version, fixed fonts.
#include "draw/SystemInfo.h"

TOsVersion ReadOsVersion() {
    return {};
}

void CreateCaptionFont(TFont& font) {
    font.SetName("Tahoma");
    font.SetHeight(-11);
    font.SetStyle(fsBold);
    font.SetCharset(1);  // DEFAULT_CHARSET
}

void CreateMenuFont(TFont& font) {
    font.SetName("Tahoma");
    font.SetHeight(-11);
    font.SetStyle(0);
    font.SetCharset(1);
    font.SetColor(clMenuText);
}
