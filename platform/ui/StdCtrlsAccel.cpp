/*
 * Finds a caption's accelerator letter and compares it with a character, ignoring case.
 */
#include "platform/ui/StdCtrlsPrivate.h"

#include <cwctype>

#include "platform/rtl/Utf8.h"

bool IsAccel(WPARAM charCode, const std::string& caption) {
    const std::wstring text = Utf8Decode(caption);
    // "&&" is skipped and the first lone "&" decides, so "A && &b" matches 'B'.
    for (std::size_t i = 0; i + 1 < text.size(); ++i) {
        if (text[i] != L'&') continue;
        if (text[i + 1] != L'&')
            return std::towupper(static_cast<wint_t>(text[i + 1])) == std::towupper(static_cast<wint_t>(charCode));
        ++i;
    }
    return false;
}
