/*
 * Turns text into positioned lines for DrawText and decodes the canvas's string types into code
 * points. LayoutText splits the text into paragraphs at CR, LF or CRLF (unless DT_SINGLELINE),
 * strips "&" prefixes with StripPrefixes, then either wraps each paragraph with WrapParagraph or
 * makes it one line. TLineBuilder measures the lines through the caller's TTextMeasure and expands
 * tabs. Lines are then placed top-down with horizontal alignment, plus vertical alignment for
 * single lines, and coordinates are clamped into int range. Malformed UTF-8, UTF-16 or UTF-32
 * input becomes U+FFFD.
 */
#include "platform/gfx/TextLayout.h"

#include <algorithm>

#include "platform/gfx/TextFlags.h"

namespace {

constexpr char32_t kReplacement = 0xFFFD;

struct TParagraph {
    std::u32string Chars;
    // Set for each single "&", so the last one wins; "Save &As" gives Chars "Save As" and
    // Underline 5, while "a&&b" gives "a&b" and -1.
    int Underline = -1;  // index in Chars
};

// Strips the prefix characters of one line of text.
TParagraph StripPrefixes(std::u32string_view text, bool noPrefix) {
    TParagraph p;
    p.Chars.reserve(text.size());
    if (noPrefix) {
        p.Chars.assign(text);
        return p;
    }
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != U'&') {
            p.Chars += text[i];
            continue;
        }
        if (i + 1 >= text.size()) {  // a lone "&" at the end has nothing to mark: shown, as the system does
            p.Chars += U'&';
            break;
        }
        ++i;
        if (text[i] != U'&') p.Underline = static_cast<int>(p.Chars.size());
        p.Chars += text[i];
    }
    return p;
}

bool IsBreakSpace(char32_t c) { return c == U' '; }

class TLineBuilder {
public:
    // The tab width is kept at least 1 so the division in Next cannot be by zero when the average
    // character width is 0.
    TLineBuilder(const TTextMeasure& measure, unsigned flags)
        : FMeasure(measure), FExpandTabs(flags & DT_EXPANDTABS),
          FTabWidth(std::max(1, 8 * measure.AverageCharWidth())) {}

    // Position after placing c at x.
    long long Next(long long x, char32_t c) const {
        // A tab moves to the next stop strictly after x: with FTabWidth 48, both x = 48 and x = 50
        // go to 96.
        if (FExpandTabs && c == U'\t') return (x / FTabWidth + 1) * FTabWidth;
        return x + FMeasure.Advance(c);
    }

    // Builds a line from chars [from, to) of p.
    TTextLine Build(const TParagraph& p, std::size_t from, std::size_t to) const {
        TTextLine line;
        line.Glyphs.reserve(to - from);
        long long x = 0;
        for (std::size_t i = from; i < to; ++i) {
            const char32_t c = p.Chars[i];
            // Maps the underline from a character index to a glyph index, because expanded tabs
            // add no glyph.
            if (static_cast<int>(i) == p.Underline) line.Underline = static_cast<int>(line.Glyphs.size());
            if (!(FExpandTabs && c == U'\t')) line.Glyphs.push_back({c, static_cast<int>(x)});
            x = Next(x, c);
        }
        // Clamped so a very long line cannot overflow int.
        line.Width = static_cast<int>(std::min<long long>(x, 0x3FFFFFFF));
        return line;
    }

private:
    const TTextMeasure& FMeasure;
    bool FExpandTabs;
    int FTabWidth;
};

// Greedy word wrapping of one paragraph into lines no wider than maxWidth where possible.
void WrapParagraph(const TParagraph& p, long long maxWidth, const TLineBuilder& builder, std::vector<TTextLine>& out) {
    // Breaks only at space runs and drops those spaces, so a word wider than maxWidth stays whole
    // and overflows. With advance 6 and maxWidth 30, "ab cd ef" reaches x = 30 after "d", and "e"
    // would reach 42, so the lines are "ab cd" (width 30) and "ef".
    const std::size_t n = p.Chars.size();
    std::size_t start = 0;
    while (true) {
        long long x = 0;
        std::size_t i = start;
        std::size_t wordEnd = 0;    // end of the last word followed by spaces on this line
        std::size_t nextStart = 0;  // start of the word after those spaces
        bool canBreak = false;
        bool broke = false;
        while (i < n) {
            const char32_t c = p.Chars[i];
            if (IsBreakSpace(c)) {
                // A run of spaces: a break opportunity before the next word.
                std::size_t j = i;
                long long xs = x;
                while (j < n && IsBreakSpace(p.Chars[j])) xs = builder.Next(xs, p.Chars[j++]);
                // Spaces at the very start of a paragraph are not a break point and stay on the
                // first line.
                if (i > start) {
                    wordEnd = i;
                    nextStart = j;
                    canBreak = true;
                }
                x = xs;
                i = j;
                continue;
            }
            const long long nx = builder.Next(x, c);
            // Only a non-space character can trigger a break, so trailing spaces never start a new
            // line.
            if (nx > maxWidth && canBreak) {
                out.push_back(builder.Build(p, start, wordEnd));
                start = nextStart;
                broke = true;
                break;
            }
            x = nx;
            ++i;
        }
        // The rest, trailing spaces included, is the last line; an empty paragraph still yields
        // one empty line.
        if (!broke) {
            out.push_back(builder.Build(p, start, n));
            return;
        }
    }
}

}  // namespace

TTextLayout LayoutText(std::u32string_view text, const TRect& rect, unsigned flags, const TTextMeasure& measure) {
    TTextLayout layout;
    layout.LineHeight = measure.LineHeight();
    const bool single = flags & DT_SINGLELINE;
    const bool wrap = (flags & DT_WORDBREAK) && !single;
    const TLineBuilder builder(measure, flags);

    // Paragraphs: the text between line terminators.
    std::vector<std::u32string_view> paragraphs;
    // In single-line mode, CR and LF stay in the line as ordinary characters.
    if (single) {
        paragraphs.push_back(text);
    } else {
        std::size_t from = 0;
        for (std::size_t i = 0; i < text.size(); ++i) {
            if (text[i] != U'\r' && text[i] != U'\n') continue;
            paragraphs.push_back(text.substr(from, i - from));
            // CRLF counts as one terminator, but LF followed by CR counts as two.
            if (text[i] == U'\r' && i + 1 < text.size() && text[i + 1] == U'\n') ++i;
            from = i + 1;
        }
        // A final terminator adds no empty paragraph: "a\n" gives just "a", while "a\n\nb" gives
        // "a", "" and "b".
        if (from < text.size() || paragraphs.empty()) paragraphs.push_back(text.substr(from));
    }
    // Empty text yields no lines at all, so Height is 0 instead of one line high.
    if (text.empty()) paragraphs.clear();

    // Computed in long long to avoid overflow; a zero or negative width takes every break
    // opportunity.
    const long long maxWidth = static_cast<long long>(rect.Right) - rect.Left;
    for (const auto para : paragraphs) {
        const TParagraph p = StripPrefixes(para, flags & DT_NOPREFIX);
        if (wrap)
            WrapParagraph(p, maxWidth, builder, layout.Lines);
        else
            layout.Lines.push_back(builder.Build(p, 0, p.Chars.size()));
    }

    // Placement.
    const bool calc = flags & DT_CALCRECT;
    const long long lineH = layout.LineHeight;
    long long y = rect.Top;
    if (single && !calc) {
        if (flags & DT_VCENTER)
            y = rect.Top + (static_cast<long long>(rect.Bottom) - rect.Top - lineH) / 2;
        else if (flags & DT_BOTTOM)
            y = rect.Bottom - lineH;
    }
    int widest = 0;
    for (auto& line : layout.Lines) {
        widest = std::max(widest, line.Width);
        long long x = rect.Left;
        if (flags & DT_CENTER)
            x = (static_cast<long long>(rect.Left) + rect.Right - line.Width) / 2;
        else if (flags & DT_RIGHT)
            x = static_cast<long long>(rect.Right) - line.Width;
        line.X = static_cast<int>(std::clamp<long long>(x, -0x3FFFFFFF, 0x3FFFFFFF));
        line.Y = static_cast<int>(std::clamp<long long>(y, -0x3FFFFFFF, 0x3FFFFFFF));
        y += lineH;
    }
    // Measured from rect.Top, so the offset from DT_VCENTER or DT_BOTTOM is included; a negative
    // result is clamped to 0.
    layout.Height = static_cast<int>(std::clamp<long long>(y - rect.Top, 0, 0x3FFFFFFF));
    const long long textH = lineH * static_cast<long long>(layout.Lines.size());
    // Bounds ignore alignment: the right edge is Left plus the widest line, and the bottom edge is
    // Top plus the number of lines times lineH.
    layout.Bounds = {rect.Left, rect.Top,
                     static_cast<int>(std::min<long long>(static_cast<long long>(rect.Left) + widest, 0x7FFFFFFF)),
                     static_cast<int>(std::min<long long>(rect.Top + textH, 0x7FFFFFFF))};
    return layout;
}

std::u32string Utf8ToCodePoints(std::string_view text) {
    std::u32string out;
    out.reserve(text.size());
    const auto* s = reinterpret_cast<const unsigned char*>(text.data());
    const std::size_t n = text.size();
    std::size_t i = 0;
    while (i < n) {
        const unsigned char b = s[i];
        int extra;
        char32_t cp;
        if (b < 0x80) {
            out += b;
            ++i;
            continue;
        } else if ((b & 0xE0) == 0xC0) {
            extra = 1;
            cp = b & 0x1F;
        } else if ((b & 0xF0) == 0xE0) {
            extra = 2;
            cp = b & 0x0F;
        } else if ((b & 0xF8) == 0xF0) {
            extra = 3;
            cp = b & 0x07;
        } else {
            out += kReplacement;
            ++i;
            continue;
        }
        bool ok = true;
        for (int k = 1; ok && k <= extra; ++k) {
            // On a missing or bad continuation byte, only the lead byte is consumed, and the bytes
            // after it are decoded again.
            if (i + static_cast<std::size_t>(k) >= n || (s[i + k] & 0xC0) != 0x80) {
                ok = false;
                break;
            }
            cp = (cp << 6) | (s[i + k] & 0x3F);
        }
        // Overlong forms, surrogates and values past U+10FFFF are not characters.
        static constexpr char32_t kMin[4] = {0, 0x80, 0x800, 0x10000};
        // An overlong encoding fails here: C0 80 decodes to 0, which is below 0x80, giving U+FFFD;
        // the 0x80 byte then gives a second one.
        if (ok && (cp < kMin[extra] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF))) ok = false;
        if (!ok) {
            out += kReplacement;
            ++i;
            continue;
        }
        out += cp;
        i += static_cast<std::size_t>(extra) + 1;
    }
    return out;
}

std::u32string WideToCodePoints(std::wstring_view text) {
    std::u32string out;
    out.reserve(text.size());
    if constexpr (sizeof(wchar_t) == 2) {
        for (std::size_t i = 0; i < text.size(); ++i) {
            const char32_t u = static_cast<char16_t>(text[i]);
            // A high surrogate followed by a low one combines: D83D DE00 gives 0x10000 + (0x3D <<
            // 10) + 0x200 = 0x1F600.
            if (u >= 0xD800 && u <= 0xDBFF && i + 1 < text.size()) {
                const char32_t low = static_cast<char16_t>(text[i + 1]);
                if (low >= 0xDC00 && low <= 0xDFFF) {
                    out += 0x10000 + ((u - 0xD800) << 10) + (low - 0xDC00);
                    ++i;
                    continue;
                }
            }
            // An unpaired high or low surrogate becomes U+FFFD.
            out += (u >= 0xD800 && u <= 0xDFFF) ? kReplacement : u;
        }
    } else {
        for (const wchar_t w : text) {
            const auto u = static_cast<char32_t>(w);
            // With a 32-bit wchar_t, each unit is one code point, but surrogates and values past
            // U+10FFFF are replaced.
            out += (u > 0x10FFFF || (u >= 0xD800 && u <= 0xDFFF)) ? kReplacement : u;
        }
    }
    return out;
}
