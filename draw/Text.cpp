#include "draw/Text.h"

std::string ReplaceAllText(std::string_view text, std::string_view find, std::string_view replacement) {
    std::string result(text);
    if (find.empty()) return result;
    // Searching again from the beginning after each replacement never finds anything before the
    // replaced spot that does not overlap it, so resuming find.size() - 1 characters earlier gives
    // the same result. It only ends for sure when each replacement shortens the text; otherwise a
    // replacement can recreate what it replaced ("a" -> "aa", or "ab" -> "bbaa" on "aab") and the
    // search resumes behind the inserted text.
    const bool rescan = replacement.size() < find.size();
    std::size_t pos = result.find(find);
    while (pos != std::string::npos) {
        result.replace(pos, find.size(), replacement);
        const std::size_t from = rescan ? (pos >= find.size() - 1 ? pos - (find.size() - 1) : 0) : pos + replacement.size();
        pos = result.find(find, from);
    }
    return result;
}

std::string RemoveAmpersands(std::string_view text) {
    return ReplaceAllText(text, "&", "");
}

namespace {

// End of the UTF-8 character that starts at pos (its continuation bytes included).
std::size_t NextCharEnd(std::string_view text, std::size_t pos) {
    ++pos;
    while (pos < text.size() && (static_cast<unsigned char>(text[pos]) & 0xC0) == 0x80) ++pos;
    return pos;
}

}  // namespace

std::string EllipsisText(TCanvas& canvas, std::string_view text, int maxWidth) {
    if (canvas.TextWidth(text) <= maxWidth) return std::string(text);
    std::string result;
    for (std::size_t end = NextCharEnd(text, 0); end < text.size(); end = NextCharEnd(text, end)) {
        result.assign(text.substr(0, end));
        result += "...";
        if (canvas.TextWidth(result) >= maxWidth) return result;
    }
    return std::string(text);
}

std::wstring EllipsisTextW(TCanvas& canvas, std::wstring_view text, int maxWidth) {
    if (TextWidthW(canvas, text) <= maxWidth) return std::wstring(text);
    std::wstring result;
    for (std::size_t end = 1; end < text.size(); ++end) {
        result.assign(text.substr(0, end));
        result += L"...";
        if (TextWidthW(canvas, result) >= maxWidth) return result;
    }
    return std::wstring(text);
}

int TextWidthW(TCanvas& canvas, std::wstring_view text) {
    return canvas.TextExtentW(text).cx;
}
