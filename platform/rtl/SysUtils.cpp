/*
 * Provides ASCII-only case helpers, an integer parser that reads decimal or hexadecimal, and a
 * helper that appends a path separator. Bytes outside the ASCII letters pass through untouched, so
 * multibyte UTF-8 text is compared byte for byte.
 */
#include "platform/rtl/SysUtils.h"

static char AsciiUpper(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c; }

std::string UpperCase(std::string_view s) {
    std::string result(s);
    for (char& c : result) c = AsciiUpper(c);
    return result;
}

bool SameText(std::string_view a, std::string_view b) {
    // Different lengths can never match, because case folding keeps each byte a single byte.
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (AsciiUpper(a[i]) != AsciiUpper(b[i])) return false;
    return true;
}

std::string IntToStr(std::int64_t value) { return std::to_string(value); }

std::int32_t StrToIntDef(std::string_view s, std::int32_t def) {
    std::size_t i = 0;
    while (i < s.size() && (s[i] == ' ' || s[i] == '\t')) ++i;
    bool negative = false;
    // Only blanks and tabs before the sign are skipped; trailing blanks reach the digit loop and
    // give def.
    if (i < s.size() && (s[i] == '-' || s[i] == '+')) negative = s[i++] == '-';
    unsigned base = 10;
    if (i < s.size() && s[i] == '$') {
        base = 16;
        ++i;
    } else if (i + 1 < s.size() && s[i] == '0' && (s[i + 1] == 'x' || s[i + 1] == 'X')) {
        base = 16;
        i += 2;
    }
    // A bare sign or prefix with no digits after it, such as "$", gives def.
    if (i >= s.size()) return def;
    std::uint64_t value = 0;
    for (; i < s.size(); ++i) {
        char c = s[i];
        unsigned digit;
        if (c >= '0' && c <= '9') digit = static_cast<unsigned>(c - '0');
        else if (base == 16 && c >= 'a' && c <= 'f') digit = static_cast<unsigned>(c - 'a' + 10);
        else if (base == 16 && c >= 'A' && c <= 'F') digit = static_cast<unsigned>(c - 'A' + 10);
        else return def;
        value = value * base + digit;
        // Checking after each digit keeps the 64-bit accumulator from overflowing on long inputs.
        if (value > 0xFFFFFFFFull) return def;
    }
    // Positive hex may fill all 32 bits, so "$FFFFFFFF" gives -1.
    if (base == 16 && !negative) return static_cast<std::int32_t>(static_cast<std::uint32_t>(value));
    // The negative limit is one larger than the positive one, so "-2147483648" parses but
    // "2147483648" gives def.
    if (negative ? value > 0x80000000ull : value > 0x7FFFFFFFull) return def;
    return negative ? static_cast<std::int32_t>(-static_cast<std::int64_t>(value)) : static_cast<std::int32_t>(value);
}

std::string IncludeTrailingPathDelimiter(std::string path) {
#ifdef _WIN32
    if (path.empty() || (path.back() != '\\' && path.back() != '/')) path += '\\';
#else
    if (path.empty() || path.back() != '/') path += '/';
#endif
    return path;
}
