/*
 * Converts between UTF-8 and wide strings. Utf8Decode reads each lead byte to find the sequence
 * length, gathers the continuation bits into a code point, and emits one wchar_t or, where wchar_t
 * has 16 bits, a surrogate pair. Utf8Encode first joins a surrogate pair back into one code point,
 * then hands each code point to AppendUtf8.
 */
#include "platform/rtl/Utf8.h"

// The byte count follows the size of cp. For U+00E9, 0xE9 >> 6 is 3, giving 0xC3, and 0xE9 & 0x3F
// is 0x29, giving 0xA9.
void AppendUtf8(std::string& out, char32_t cp) {
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

std::wstring Utf8Decode(std::string_view s) {
    std::wstring out;
    for (std::size_t i = 0; i < s.size();) {
        auto b = static_cast<unsigned char>(s[i]);
        char32_t cp;
        std::size_t len;
        if (b < 0x80) {
            cp = b;
            len = 1;
        } else if ((b & 0xE0) == 0xC0) {
            cp = b & 0x1F;
            len = 2;
        } else if ((b & 0xF0) == 0xE0) {
            cp = b & 0x0F;
            len = 3;
        } else if ((b & 0xF8) == 0xF0) {
            cp = b & 0x07;
            len = 4;
        } else {
            cp = 0xFFFD;
            len = 1;
        }
        if (len > 1) {
            // A sequence cut off by the end of the input consumes the remaining bytes and yields a
            // single U+FFFD.
            if (i + len > s.size()) {
                cp = 0xFFFD;
                len = s.size() - i;
            } else {
                for (std::size_t k = 1; k < len; ++k) {
                    auto c = static_cast<unsigned char>(s[i + k]);
                    if ((c & 0xC0) != 0x80) {
                        cp = 0xFFFD;
                        // Setting len to k leaves the non-continuation byte unconsumed, so it is
                        // decoded as the start of the next sequence.
                        len = k;
                        break;
                    }
                    cp = (cp << 6) | (c & 0x3F);
                }
            }
        }
        i += len;
        if constexpr (sizeof(wchar_t) == 2) {
            // U+1F600 minus 0x10000 is 0xF600. Then 0xF600 >> 10 is 0x3D, giving 0xD83D, and
            // 0xF600 & 0x3FF is 0x200, giving 0xDE00.
            if (cp >= 0x10000) {
                cp -= 0x10000;
                out += static_cast<wchar_t>(0xD800 + (cp >> 10));
                out += static_cast<wchar_t>(0xDC00 + (cp & 0x3FF));
                continue;
            }
        }
        out += static_cast<wchar_t>(cp);
    }
    return out;
}

std::string Utf8Encode(std::wstring_view s) {
    std::string out;
    for (std::size_t i = 0; i < s.size(); ++i) {
        auto cp = static_cast<char32_t>(s[i]);
        if constexpr (sizeof(wchar_t) == 2) {
            // Only a high surrogate followed by a low one is combined. A lone surrogate is passed
            // on to AppendUtf8 as its own code point.
            if (cp >= 0xD800 && cp < 0xDC00 && i + 1 < s.size()) {
                auto lo = static_cast<char32_t>(s[i + 1]);
                if (lo >= 0xDC00 && lo < 0xE000) {
                    cp = 0x10000 + ((cp - 0xD800) << 10) + (lo - 0xDC00);
                    ++i;
                }
            }
        }
        AppendUtf8(out, cp);
    }
    return out;
}
