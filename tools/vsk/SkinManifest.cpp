/*
 * Parses the manifest text line by line into typed entries, and supplies the value notation that
 * vsk unpack uses to write manifests back. Each line is trimmed and split at its first '='; it
 * gets a kind from an optional keyword, the vocabulary or the look of the value, and then becomes
 * a string, flag or integer TSk2Entry. A bad line adds an error tagged FILE:LINE and is skipped,
 * and parsing always goes on to the end of the text. ParseManifestInteger, QuoteManifestString and
 * FormatManifestColor are used when writing, and what they produce parses back to the same stored
 * value.
 */
#include "tools/vsk/SkinManifest.h"

#include <cstdio>
#include <map>

#include "skinfile/Skin2SkinReader.h"
#include "tools/vsk/Vocabulary.h"

namespace {

// The kinds a manifest line can ask for; colours and integers differ only in notation and both end
// as integer entries.
enum class TValueKind { Color, Integer, Flag, String };

const char* ValueKindName(TValueKind kind) {
    switch (kind) {
        case TValueKind::Color: return "colour";
        case TValueKind::Integer: return "integer";
        case TValueKind::Flag: return "flag";
        case TValueKind::String: return "string";
    }
    return "?";
}

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

// Also strips '\r', so files with CRLF line ends parse like files with LF line ends.
std::string_view Trim(std::string_view s) {
    while (!s.empty() && (IsBlank(s.front()) || s.front() == '\r')) s.remove_prefix(1);
    while (!s.empty() && (IsBlank(s.back()) || s.back() == '\r')) s.remove_suffix(1);
    return s;
}

// Value of one hex digit in either case, or -1 for any other character.
int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Keywords match in lower case only, so "FLAG" is no keyword and the line fails as a name with a
// blank in it.
std::optional<TValueKind> KeywordKind(std::string_view word) {
    if (word == "colour" || word == "color") return TValueKind::Color;
    if (word == "integer") return TValueKind::Integer;
    if (word == "flag") return TValueKind::Flag;
    if (word == "string") return TValueKind::String;
    return std::nullopt;
}

// The text between the quotes, or an error message.
bool Unquote(std::string_view value, std::string& text, std::string& error) {
    text.clear();
    for (std::size_t i = 1; i < value.size(); ++i) {
        char c = value[i];
        if (c == '\\' && i + 1 < value.size() && (value[i + 1] == '"' || value[i + 1] == '\\')) {
            text += value[++i];
        } else if (c == '"') {
            if (!Trim(value.substr(i + 1)).empty()) {
                error = "unexpected text after the closing quote";
                return false;
            }
            return true;
        } else {
            text += c;
        }
    }
    error = "the string has no closing quote";
    return false;
}

}  // namespace

// Accepts an optional sign, then decimal digits or 0x followed by hex digits; the result must fit
// 32 bits as either a signed or an unsigned value.
std::optional<long long> ParseManifestInteger(std::string_view text) {
    bool negative = false;
    if (!text.empty() && (text[0] == '-' || text[0] == '+')) {
        negative = text[0] == '-';
        text.remove_prefix(1);
    }
    long long value = 0;
    // size() > 2 sends a bare "0x" to the decimal branch, where the 'x' fails it.
    if (text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X')) {
        // A sign before hex is refused, so -0x1 is an error while -1 is accepted.
        if (negative) return std::nullopt;
        text.remove_prefix(2);
        for (char c : text) {
            int d = HexDigit(c);
            // The guard runs before each multiply, so value stays at most 0xFFFFFFFF * 16 + 15 and
            // the long long cannot overflow; the last digit's result is caught by the range test
            // below.
            if (d < 0 || value > 0xFFFFFFFFLL) return std::nullopt;
            value = value * 16 + d;
        }
    } else {
        if (text.empty()) return std::nullopt;
        for (char c : text) {
            if (c < '0' || c > '9' || value > 0xFFFFFFFFLL) return std::nullopt;
            value = value * 10 + (c - '0');
        }
    }
    if (negative) value = -value;
    // For example 4294967295 passes and is later stored as -1, while -2147483649 and 0x100000000
    // fail.
    if (value < -2147483648LL || value > 0xFFFFFFFFLL) return std::nullopt;
    return value;
}

// Escapes only the quote and the backslash, the two escapes Unquote reads, so the result unquotes
// to the same text.
std::string QuoteManifestString(std::string_view text) {
    std::string out = "\"";
    for (char c : text) {
        if (c == '"' || c == '\\') out += '\\';
        out += c;
    }
    return out + "\"";
}

// Colour values keep red in the low byte, so 0x00332211 prints #112233. Any value with a bit set
// above the low 24, negative ones included, prints as eight hex digits, which ParseManifestInteger
// reads back to the same 32 bits.
std::string FormatManifestColor(std::int32_t value) {
    char buffer[16];
    auto v = static_cast<std::uint32_t>(value);
    if (v <= 0xFFFFFF)
        std::snprintf(buffer, sizeof buffer, "#%02X%02X%02X", v & 0xFF, (v >> 8) & 0xFF, (v >> 16) & 0xFF);
    else
        std::snprintf(buffer, sizeof buffer, "0x%08X", v);
    return buffer;
}

TManifest ParseSkinManifest(std::string_view text, const std::string& fileName) {
    TManifest result;
    // Name and stored type of every entry so far, with its line.
    std::map<std::pair<std::string, std::uint8_t>, int> seen;
    // A UTF-8 byte order mark is dropped so that it does not become part of the first name.
    if (text.substr(0, 3) == "\xEF\xBB\xBF") text.remove_prefix(3);

    int lineNumber = 0;
    while (!text.empty() || lineNumber == 0) {
        ++lineNumber;
        std::size_t end = text.find('\n');
        std::string_view line = Trim(text.substr(0, end));
        text = end == std::string_view::npos ? std::string_view{} : text.substr(end + 1);
        const std::string where = fileName + ":" + std::to_string(lineNumber) + ": ";
        auto fail = [&](const std::string& message) { result.Errors.push_back(where + message); };
        auto warn = [&](const std::string& message) { result.Warnings.push_back(where + message); };
        // Comments are whole lines only; a ';' after the '=' is part of the value.
        if (line.empty() || line[0] == ';') continue;

        // Splitting at the first '=' means a name cannot contain '=', while a value can.
        std::size_t eq = line.find('=');
        if (eq == std::string_view::npos) {
            fail("expected NAME = value");
            continue;
        }
        std::string_view left = Trim(line.substr(0, eq));
        std::string_view value = Trim(line.substr(eq + 1));
        std::optional<TValueKind> keyword;
        // A blank on the left side must follow a keyword: "flag SKIN2_SHOWICON" gives the keyword
        // flag and the name SKIN2_SHOWICON, while "MY NAME" fails because MY is no keyword.
        if (std::size_t blank = left.find_first_of(" \t"); blank != std::string_view::npos) {
            keyword = KeywordKind(left.substr(0, blank));
            if (!keyword) {
                fail("expected NAME = value, or a kind (colour, integer, flag, string) before the name");
                continue;
            }
            left = Trim(left.substr(blank));
        }
        const std::string name(left);
        if (name.empty()) {
            fail("the line has no entry name");
            continue;
        }
        bool validName = name.size() <= Sk2NameSize;
        // Quotes are barred as well as blanks; the length limit is the archive's name size,
        // Sk2NameSize.
        for (char c : name) validName = validName && c > ' ' && c <= '~' && c != '"';
        if (!validName) {
            fail("\"" + name + "\" is not an entry name (up to 64 printable ASCII characters)");
            continue;
        }
        if (value.empty()) {
            fail(name + " has no value");
            continue;
        }

        const int row = FindVocabularyRow(name);
        const bool quoted = value[0] == '"';
        TValueKind kind;
        // A known name is stored in the vocabulary's spelling, whatever case the line used.
        std::string storedName = row >= 0 ? std::string(SkinEntryNames[static_cast<std::size_t>(row)]) : name;
        if (row >= 0) {
            TSkinEntryKind known = VocabularyKind(row);
            std::optional<TValueKind> vocabulary;
            // Bitmap rows match none of these, which leaves vocabulary empty.
            if (known == TSkinEntryKind::Color) vocabulary = TValueKind::Color;
            if (known == TSkinEntryKind::Integer) vocabulary = TValueKind::Integer;
            if (known == TSkinEntryKind::Flag) vocabulary = TValueKind::Flag;
            if (keyword) {
                kind = *keyword;
                // On a bitmap row vocabulary is empty, so any keyword differs from it: the line is
                // stored as the keyword says, with a warning, instead of failing.
                if (kind != vocabulary)
                    warn(storedName + " is a " + KindName(known) + " entry; stored as a " + ValueKindName(kind) +
                         " as written");
            } else if (!vocabulary) {
                fail(storedName + " is a bitmap: put " + storedName + ".bmp in the skin folder");
                continue;
            } else {
                kind = *vocabulary;
            }
        } else {
            // For an unknown name without a keyword, a quoted value makes a string, a leading '#'
            // a colour, and anything else an integer, even text that then fails to parse as one.
            kind = keyword ? *keyword : quoted ? TValueKind::String : value[0] == '#' ? TValueKind::Color : TValueKind::Integer;
            warn("unknown entry " + name + " (not in the vocabulary), stored as a " + ValueKindName(kind));
        }

        TSk2Entry entry;
        if (kind == TValueKind::String) {
            if (!quoted) {
                fail(storedName + " is a string: write its value in double quotes");
                continue;
            }
            std::string textValue, error;
            if (!Unquote(value, textValue, error)) {
                fail(storedName + ": " + error);
                continue;
            }
            entry = TSk2Entry::String(storedName, textValue);
        } else {
            if (quoted) {
                fail(storedName + " is a " + ValueKindName(kind) + ", not a string: write it without quotes");
                continue;
            }
            std::optional<long long> number;
            // #RRGGBB is accepted only with exactly six hex digits.
            if (value[0] == '#') {
                if (kind != TValueKind::Color) {
                    fail(storedName + " is a " + ValueKindName(kind) + ": #RRGGBB is only for colours");
                    continue;
                }
                bool ok = value.size() == 7;
                long long rgb = 0;
                for (std::size_t i = 1; ok && i < 7; ++i) {
                    int d = HexDigit(value[i]);
                    ok = d >= 0;
                    rgb = rgb * 16 + d;
                }
                if (!ok) {
                    fail(storedName + ": \"" + std::string(value) + "\" is not a colour #RRGGBB");
                    continue;
                }
                // Swaps red and blue: #112233 gives rgb 0x112233 and stores 0x332211, with red in
                // the low byte.
                number = ((rgb & 0xFF) << 16) | (rgb & 0xFF00) | ((rgb >> 16) & 0xFF);
            } else {
                number = ParseManifestInteger(value);
                if (!number) {
                    fail(storedName + ": \"" + std::string(value) +
                         "\" is not a 32-bit integer (decimal or 0x hex" +
                         (kind == TValueKind::Color ? ", or #RRGGBB" : "") + ")");
                    continue;
                }
            }
            // The flag range is checked after parsing, so 0xFF and 255 are both accepted while 256
            // and -1 fail.
            if (kind == TValueKind::Flag) {
                if (*number < 0 || *number > 255) {
                    fail(storedName + " is a flag: its value must be from 0 to 255, not " + std::string(value));
                    continue;
                }
                entry = TSk2Entry::Flag(storedName, static_cast<std::uint8_t>(*number));
            } else {
                // Keeps the low 32 bits and reads them as signed: 0xFFFFFFFF and -1 both store -1.
                entry = TSk2Entry::Integer(storedName,
                                           static_cast<std::int32_t>(static_cast<std::uint32_t>(*number & 0xFFFFFFFFLL)));
            }
        }

        std::string key;
        // Only ASCII letters are upper-cased, the same rule SameEntryName uses.
        for (char c : storedName) key += (c >= 'a' && c <= 'z') ? static_cast<char>(c - 32) : c;
        // The key includes the stored entry type, so one name may appear once as an integer and
        // once as a flag or a string without error; the first line with a given key is kept.
        auto [it, inserted] = seen.emplace(std::make_pair(key, entry.Type), lineNumber);
        if (!inserted) {
            fail("duplicate entry " + storedName + " (first given on line " + std::to_string(it->second) + ")");
            continue;
        }
        result.Entries.push_back({std::move(entry), lineNumber});
    }
    return result;
}
