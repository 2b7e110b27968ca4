/*
 * Turns form-file text into a tree of TFormObject values and turns such a tree back into text.
 * TParser is a recursive-descent reader with one method per construct. It walks a string_view
 * while tracking the byte offset, the line and where that line starts. Any syntax error throws
 * EFormFileError with the file name, line and column. Nesting of objects, lists and collections is
 * checked against FormFileMaxDepth. The writer functions append to one string, indenting two
 * spaces per level, and throw Exception for any tree the reader could not parse back to the same
 * values.
 */
#include "platform/rtl/FormFile.h"

#include "platform/rtl/Utf8.h"

#include <charconv>
#include <cmath>
#include <limits>

#include "platform/rtl/Streams.h"

namespace {

bool IsIdentStart(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_'; }
bool IsIdentChar(char c) { return IsIdentStart(c) || (c >= '0' && c <= '9'); }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }
// Returns -1 for anything that is not a hex digit, including the '\0' that Peek returns at the end
// of the text.
int HexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

// ASCII-only case-insensitive comparison, so "END" and "End" both match "end"; bytes outside a-z
// are compared exactly.
bool SameWord(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        char x = a[i], y = b[i];
        if (x >= 'a' && x <= 'z') x = static_cast<char>(x - 32);
        if (y >= 'a' && y <= 'z') y = static_cast<char>(y - 32);
        if (x != y) return false;
    }
    return true;
}

// Rejects the empty string and a leading digit, so "1a" is not an identifier but "_1a" is.
bool IsIdentifier(std::string_view s) {
    if (s.empty() || !IsIdentStart(s[0])) return false;
    for (char c : s)
        if (!IsIdentChar(c)) return false;
    return true;
}

// Length of the well-formed UTF-8 sequence at s[pos] (pos < size, s[pos] >= 0x80), 0 if malformed.
std::size_t Utf8SequenceLength(std::string_view s, std::size_t pos) {
    // Only reached for bytes of 0x80 and above, so ASCII never arrives here.
    const auto b0 = static_cast<unsigned char>(s[pos]);
    std::size_t len;
    std::uint32_t cp;
    // Lead bytes 0xC0 and 0xC1 are left out because they could only start overlong two-byte forms;
    // bytes from 0xF5 up would start code points beyond 0x10FFFF.
    if (b0 >= 0xC2 && b0 <= 0xDF) { len = 2; cp = b0 & 0x1Fu; }
    else if (b0 >= 0xE0 && b0 <= 0xEF) { len = 3; cp = b0 & 0x0Fu; }
    else if (b0 >= 0xF0 && b0 <= 0xF4) { len = 4; cp = b0 & 0x07u; }
    else return 0;
    // A sequence cut off by the end of the text counts as malformed.
    if (pos + len > s.size()) return 0;
    for (std::size_t i = 1; i < len; ++i) {
        const auto b = static_cast<unsigned char>(s[pos + i]);
        // Each continuation byte must have the bit pattern 10xxxxxx; its low six bits are shifted
        // into cp.
        if ((b & 0xC0) != 0x80) return 0;
        cp = (cp << 6) | (b & 0x3Fu);
    }
    // Rejects overlong three- and four-byte forms and values past 0x10FFFF; for example E0 80 80
    // decodes to 0, which is below 0x800.
    if ((len == 3 && cp < 0x800) || (len == 4 && (cp < 0x10000 || cp > 0x10FFFF))) return 0;
    // UTF-16 surrogate code points are never valid in UTF-8; for example ED A0 80 decodes to
    // 0xD800.
    if (cp >= 0xD800 && cp <= 0xDFFF) return 0;
    return len;
}


// Holds views of the text and the file name without copying them, so both must outlive the parser;
// ParseFormFile builds and uses it within one expression.
class TParser {
public:
    TParser(std::string_view text, const std::string& fileName) : S(text), FileName(fileName) {}

    // The root object is parsed at depth 1, and nothing but blanks and comments may follow its
    // 'end'.
    TFormObject ParseFile() {
        // Skips a UTF-8 byte order mark and moves LineStart past it as well, so columns on the
        // first line are counted from after the mark.
        if (S.substr(0, 3) == "\xEF\xBB\xBF") {
            P = 3;
            LineStart = 3;
        }
        SkipBlankLines();
        // Word() advances P, so the position is restored both for the error column and because
        // ParseObject reads the keyword itself.
        const std::size_t save = P;
        if (AtEnd()) Fail("the file holds no object");
        if (!IsIdentStart(Peek()) || !SameWord(Word(), "object")) {
            P = save;
            Fail("expected 'object'");
        }
        P = save;
        TFormObject root = ParseObject(1);
        SkipBlankLines();
        if (!AtEnd()) Fail("unexpected text after the end of the root object");
        return root;
    }

private:
    std::string_view S;
    const std::string& FileName;
    // Byte offset into S of the next unread character.
    std::size_t P = 0;
    int Line = 1;
    // Offset of the first byte of the current line; Column() counts bytes from it, so a multi-byte
    // UTF-8 character or a tab moves the column by its byte count.
    std::size_t LineStart = 0;

    int Column() const { return static_cast<int>(P - LineStart) + 1; }
    bool AtEnd() const { return P >= S.size(); }
    // At the end of the text this yields '\0', which matches none of the characters the parser
    // tests for, so callers see "no match" instead of reading past the end.
    char Peek() const { return P < S.size() ? S[P] : '\0'; }
    // Also true at the end of the text, so a last line without a line break still ends properly.
    bool AtLineEnd() const { return AtEnd() || S[P] == '\n' || S[P] == '\r'; }

    [[noreturn]] void FailAt(int line, int column, const std::string& what) const {
        throw EFormFileError(FileName, line, column, what);
    }
    // Reports at the current position; FailAt is used where the start of a construct is the more
    // useful position.
    [[noreturn]] void Fail(const std::string& what) const { FailAt(Line, Column(), what); }

    // What stands at the current position, for error messages.
    std::string Found() const {
        if (AtEnd()) return "end of file";
        if (AtLineEnd()) return "end of line";
        const auto c = static_cast<unsigned char>(S[P]);
        // Control and non-ASCII bytes are shown by number, for example a lead byte 0xC3 appears as
        // "character #195".
        if (c < 32 || c >= 127) return "character #" + std::to_string(c);
        return "'" + std::string(1, S[P]) + "'";
    }

    // Requires S[P] to be '\r' or '\n'. CR LF is consumed as one line end, and a lone CR also
    // counts as one.
    void NewLine() {
        if (S[P] == '\r' && P + 1 < S.size() && S[P + 1] == '\n') ++P;
        ++P;
        ++Line;
        LineStart = P;
    }
    // Blanks and a comment, up to (not including) the line end.
    void SkipBlanks() {
        // A "//" comment runs to the line end and leaves P on the line end, which is never
        // consumed here.
        while (!AtEnd()) {
            if (S[P] == ' ' || S[P] == '\t') {
                ++P;
            } else if (S[P] == '/' && P + 1 < S.size() && S[P + 1] == '/') {
                while (!AtLineEnd()) ++P;
            } else {
                break;
            }
        }
    }
    // Blanks, comments and line ends.
    void SkipBlankLines() {
        for (;;) {
            SkipBlanks();
            // Stops at the end of the text or at the first byte that is not blank, not part of a
            // comment and not a line end.
            if (AtEnd() || !AtLineEnd()) return;
            NewLine();
        }
    }
    // Consumes the line end so parsing resumes on the next line; at the end of the text there is
    // nothing to consume and that is accepted.
    void ExpectLineEnd() {
        SkipBlanks();
        if (!AtLineEnd()) Fail("expected the end of the line, found " + Found());
        if (!AtEnd()) NewLine();
    }

    // Returns an empty view if P is not on an identifier character; callers check IsIdentStart
    // first, because Word would also accept a leading digit.
    std::string_view Word() {
        const std::size_t start = P;
        while (!AtEnd() && IsIdentChar(S[P])) ++P;
        return S.substr(start, P - start);
    }
    std::string ExpectIdent(const char* what) {
        if (AtEnd() || !IsIdentStart(S[P])) Fail(std::string("expected ") + what + ", found " + Found());
        return std::string(Word());
    }

    // P must be on the 'object' keyword. The header is "object Name: Class" or "object Class";
    // after it come lines of properties, nested objects and a closing 'end'.
    TFormObject ParseObject(int depth) {
        // The root arrives with depth 1, so FormFileMaxDepth counts the root as one level.
        if (depth > FormFileMaxDepth) Fail("objects nest too deeply");
        TFormObject obj;
        obj.Line = Line;
        obj.Column = Column();
        // Discards the keyword; the callers have already checked that it is 'object'.
        Word();  // "object"
        SkipBlanks();
        std::string first = ExpectIdent("an object name or class name");
        SkipBlanks();
        // Only a colon marks the first identifier as the object name; without one it is the class
        // name and Name stays empty.
        if (Peek() == ':') {
            ++P;
            SkipBlanks();
            obj.Name = std::move(first);
            obj.ClassName = ExpectIdent("a class name");
        } else {
            obj.ClassName = std::move(first);
        }
        ExpectLineEnd();
        for (;;) {
            SkipBlankLines();
            if (AtEnd()) {
                Fail("missing 'end' of object '" + (obj.Name.empty() ? obj.ClassName : obj.Name) +
                     "' started at line " + std::to_string(obj.Line));
            }
            if (!IsIdentStart(S[P])) Fail("expected a property, 'object' or 'end', found " + Found());
            const std::size_t wordStart = P;
            const int wordColumn = Column();
            const std::string_view word = Word();
            SkipBlanks();
            // A word followed by '=' or '.' is a property even if it spells 'end' or 'object', so
            // "end = 1" sets a property named end.
            const bool property = Peek() == '=' || Peek() == '.';
            if (!property && SameWord(word, "end")) {
                ExpectLineEnd();
                return obj;
            }
            if (!property && SameWord(word, "object")) {
                // Rewinds to the keyword so the nested ParseObject records its own start position
                // and reads the keyword itself.
                P = wordStart;
                obj.Children.push_back(ParseObject(depth + 1));
                continue;
            }
            // The first name part has already been read and the blanks after it skipped;
            // ParseProperty continues from there.
            obj.Properties.push_back(ParseProperty(word, wordColumn, depth));
            ExpectLineEnd();
        }
    }

    // The rest of a property line after its first name part (blanks after it are skipped);
    // stops after the value.
    TFormProperty ParseProperty(std::string_view word, int wordColumn, int depth) {
        TFormProperty prop;
        // The property is still on the current line, but P has moved past its first word, so the
        // column comes from wordColumn.
        prop.Line = Line;
        prop.Column = wordColumn;
        prop.Name = std::string(word);
        // Dotted names such as "Font.Style" are joined into one name. Blanks may come before a
        // '.', but ExpectIdent must find a letter right after it, so "Font .Style" is accepted and
        // "Font. Style" is not.
        while (Peek() == '.') {
            ++P;
            prop.Name += '.';
            prop.Name += ExpectIdent("a property name after '.'");
            SkipBlanks();
        }
        if (Peek() != '=') Fail("expected '=' after property name '" + prop.Name + "', found " + Found());
        ++P;
        SkipBlanks();
        // A value may span lines (lists, collections, sets, joined strings), so the caller's
        // ExpectLineEnd checks the line on which the value ended.
        prop.Value = ParseValue(depth);
        return prop;
    }

    // P is on '<'. "<>" with only blanks between is an empty collection; otherwise the '<' must
    // end its line, and each item is an "item" line, property lines and an 'end'.
    TFormValue ParseCollection(int depth) {
        const int line = Line;
        ++P;
        std::vector<TFormItem> items;
        SkipBlanks();
        if (Peek() == '>') {
            ++P;
            return TFormValue::CollectionValue(std::move(items));
        }
        ExpectLineEnd();
        for (;;) {
            SkipBlankLines();
            if (AtEnd()) Fail("unexpected end of file in the collection started at line " + std::to_string(line));
            // A '>' at the start of a line closes the collection as well as one right after an
            // item's 'end'.
            if (Peek() == '>') {
                ++P;
                return TFormValue::CollectionValue(std::move(items));
            }
            TFormItem item;
            item.Line = Line;
            item.Column = Column();
            // Word() advances P, so P is restored to the start of the line's text for the error to
            // report what stands there.
            if (!IsIdentStart(Peek()) || !SameWord(Word(), "item")) {
                P = LineStart + static_cast<std::size_t>(item.Column - 1);
                Fail("expected 'item' or '>' in the collection, found " + Found());
            }
            ExpectLineEnd();
            for (;;) {
                SkipBlankLines();
                if (AtEnd())
                    Fail("missing 'end' of the collection item started at line " + std::to_string(item.Line));
                if (!IsIdentStart(S[P])) Fail("expected a property or 'end', found " + Found());
                const int wordColumn = Column();
                const std::string_view word = Word();
                SkipBlanks();
                // As in ParseObject, an 'end' followed by '=' or '.' is a property named end. Item
                // properties keep the collection's depth, because properties do not nest.
                if (Peek() != '=' && Peek() != '.' && SameWord(word, "end")) break;
                item.Properties.push_back(ParseProperty(word, wordColumn, depth));
                ExpectLineEnd();
            }
            items.push_back(std::move(item));
            // Text like "end>" closes the collection on the line of the last item's 'end';
            // otherwise that line must end.
            SkipBlanks();
            if (Peek() == '>') {
                ++P;
                return TFormValue::CollectionValue(std::move(items));
            }
            ExpectLineEnd();
        }
    }

    // The start line and column are recorded here because none of the sub-parsers set them on the
    // value they return.
    TFormValue ParseValue(int depth) {
        const int line = Line, column = Column();
        TFormValue v;
        const char c = Peek();
        // A '#' character code starts a string just as a quote does.
        if (c == '\'' || c == '#') {
            v = TFormValue::String(ParseString());
        } else if (c == '-' || c == '$' || IsDigit(c)) {
            v = ParseNumber();
        } else if (!AtEnd() && IsIdentStart(c)) {
            const std::string_view word = Word();
            // Case-insensitive: "true" and "TRUE" are Booleans; every other word becomes an
            // identifier value.
            if (SameWord(word, "True")) v = TFormValue::Boolean(true);
            else if (SameWord(word, "False")) v = TFormValue::Boolean(false);
            else v = TFormValue::Ident(std::string(word));
        } else if (c == '[') {
            v = ParseSet();
        } else if (c == '(') {
            // Only lists and collections add a level of depth; sets and binary data cannot contain
            // other values.
            if (depth + 1 > FormFileMaxDepth) Fail("lists nest too deeply");
            v = ParseList(depth + 1);
        } else if (c == '{') {
            v = ParseBinary();
        } else if (c == '<') {
            if (depth + 1 > FormFileMaxDepth) Fail("collections nest too deeply");
            v = ParseCollection(depth + 1);
        } else {
            Fail("expected a value, found " + Found());
        }
        v.Line = line;
        v.Column = column;
        return v;
    }

    // A string is a run of quoted pieces and #codes with nothing between them, such as
    // 'a'#13#10'b'. Runs joined by '+' may continue on later lines. The result is UTF-8.
    std::string ParseString() {
        std::string out;
        for (;;) {
            while (Peek() == '\'' || Peek() == '#') {
                if (Peek() == '\'') {
                    const int line = Line, column = Column();
                    ++P;
                    for (;;) {
                        // A quoted piece cannot span lines; the error points at its opening quote.
                        if (AtLineEnd()) FailAt(line, column, "unterminated string");
                        const char ch = S[P];
                        if (ch == '\'') {
                            // A doubled quote inside the quotes stands for one quote, so 'it''s'
                            // yields it's.
                            if (P + 1 < S.size() && S[P + 1] == '\'') {
                                out += '\'';
                                P += 2;
                                continue;
                            }
                            ++P;
                            break;
                        }
                        // Non-ASCII bytes are copied as they are, but only as complete,
                        // well-formed UTF-8 sequences.
                        if (static_cast<unsigned char>(ch) >= 0x80) {
                            const std::size_t len = Utf8SequenceLength(S, P);
                            if (len == 0) Fail("invalid UTF-8 in string");
                            out.append(S.substr(P, len));
                            P += len;
                        } else {
                            out += ch;
                            ++P;
                        }
                    }
                } else {
                    // A code is decimal, or hex after '$', and names a Unicode code point, so #65
                    // and #$41 both append A.
                    ++P;
                    std::uint32_t cp = 0;
                    int digits = 0;
                    const bool hex = Peek() == '$';
                    if (hex) ++P;
                    for (;; ++digits, ++P) {
                        const int d = hex ? HexValue(Peek()) : (IsDigit(Peek()) ? Peek() - '0' : -1);
                        // The loop stops at the first non-digit, so digits counts only the digits
                        // it consumed.
                        if (d < 0 || AtEnd()) break;
                        cp = cp * (hex ? 16 : 10) + static_cast<std::uint32_t>(d);
                        // Checking after every digit keeps cp from overflowing, because the
                        // largest value before a multiply is 0x10FFFF.
                        if (cp > 0x10FFFF) Fail("code point out of range");
                    }
                    // A bare "#" or "#$" has no digits and fails.
                    if (digits == 0) Fail("expected a code point after '#', found " + Found());
                    if (cp >= 0xD800 && cp <= 0xDFFF) Fail("code point is a surrogate");
                    AppendUtf8(out, static_cast<char32_t>(cp));
                }
            }
            SkipBlanks();
            if (Peek() != '+') return out;
            ++P;
            // After '+', line breaks and comments may come before the next piece.
            SkipBlankLines();
            if (Peek() != '\'' && Peek() != '#') Fail("expected a string after '+', found " + Found());
        }
    }

    // An optional '-' comes first, then either a '$' hex integer or a decimal integer or float.
    // The limit allows a magnitude of 2^63 only when negative, so -9223372036854775808 parses and
    // 9223372036854775808 fails.
    TFormValue ParseNumber() {
        const std::size_t start = P;
        const bool negative = Peek() == '-';
        if (negative) ++P;
        const std::uint64_t limit =
            negative ? std::uint64_t{1} << 63 : static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max());
        std::uint64_t value = 0;
        if (Peek() == '$') {
            ++P;
            if (HexValue(Peek()) < 0 || AtEnd()) Fail("expected hex digits after '$', found " + Found());
            while (!AtEnd() && HexValue(S[P]) >= 0) {
                const auto d = static_cast<std::uint64_t>(HexValue(S[P]));
                // value*16+d stays within limit exactly when value <= (limit-d)/16 with integer
                // division, so $7FFFFFFFFFFFFFFF is accepted and one more digit fails.
                if (value > (limit - d) / 16) Fail("integer out of range");
                value = value * 16 + d;
                ++P;
            }
        } else {
            // ParseValue only calls this on '-', '$' or a digit, so a missing digit here can only
            // follow a '-', as in "-x".
            if (!IsDigit(Peek())) Fail("expected digits after '-', found " + Found());
            while (IsDigit(Peek())) ++P;
            bool isFloat = false;
            // A '.' counts as a fraction only when a digit follows. In "1." the '.' is left in
            // place, and the caller's ExpectLineEnd rejects it.
            if (Peek() == '.' && P + 1 < S.size() && IsDigit(S[P + 1])) {
                isFloat = true;
                ++P;
                while (IsDigit(Peek())) ++P;
            }
            if (Peek() == 'e' || Peek() == 'E') {
                std::size_t q = P + 1;
                if (q < S.size() && (S[q] == '+' || S[q] == '-')) ++q;
                if (q < S.size() && IsDigit(S[q])) {
                    isFloat = true;
                    P = q;
                    while (IsDigit(Peek())) ++P;
                }
            }
            // Letters, digits or '_' right after a number are rejected, for example "12px".
            if (!AtEnd() && IsIdentChar(S[P])) Fail("invalid number");
            if (isFloat) {
                double d = 0;
                // from_chars reads the whole lexeme, including the sign. Out-of-range input such
                // as 1e999 fails, and P is reset so the error points at the start of the number.
                const auto r = std::from_chars(S.data() + start, S.data() + P, d);
                if (r.ec != std::errc() || r.ptr != S.data() + P || !std::isfinite(d)) {
                    P = start;
                    Fail("floating-point number out of range");
                }
                return TFormValue::FloatValue(d);
            }
            // The decimal digits are scanned again from the start, skipping the '-'.
            for (std::size_t i = start + (negative ? 1 : 0); i < P; ++i) {
                const auto d = static_cast<std::uint64_t>(S[i] - '0');
                if (value > (limit - d) / 10) {
                    P = start;
                    Fail("integer out of range");
                }
                value = value * 10 + d;
            }
        }
        // For hex numbers this rejects trailing text such as "$1G".
        if (!AtEnd() && IsIdentChar(S[P])) Fail("invalid number");
        // The negation is done in unsigned arithmetic, and the conversion is modular (guaranteed
        // since C++20), so a magnitude of 2^63 becomes the minimum int64 without signed overflow.
        const std::int64_t result = negative ? static_cast<std::int64_t>(0 - value) : static_cast<std::int64_t>(value);
        return TFormValue::Integer(result);
    }

    // P is on '['. Identifiers are separated by commas and may span lines; "[]" is empty. A
    // trailing comma fails, because ExpectIdent then finds ']'. Duplicates are kept.
    TFormValue ParseSet() {
        const int line = Line;
        ++P;
        std::vector<std::string> names;
        SkipBlankLines();
        if (Peek() == ']') {
            ++P;
            return TFormValue::Set(std::move(names));
        }
        for (;;) {
            if (AtEnd()) Fail("unexpected end of file in the set started at line " + std::to_string(line));
            names.push_back(ExpectIdent("an identifier in the set"));
            SkipBlankLines();
            if (Peek() == ']') {
                ++P;
                return TFormValue::Set(std::move(names));
            }
            if (AtEnd()) Fail("unexpected end of file in the set started at line " + std::to_string(line));
            if (Peek() != ',') Fail("expected ',' or ']' in the set, found " + Found());
            ++P;
            SkipBlankLines();
        }
    }

    // Items are separated by blanks or line breaks, not commas, as in "(1 2 'a')". Depth has
    // already been raised for this list, and a nested list raises it again.
    TFormValue ParseList(int depth) {
        const int line = Line;
        ++P;
        std::vector<TFormValue> items;
        for (;;) {
            SkipBlankLines();
            if (AtEnd()) Fail("unexpected end of file in the list started at line " + std::to_string(line));
            if (Peek() == ')') {
                ++P;
                return TFormValue::List(std::move(items));
            }
            items.push_back(ParseValue(depth));
        }
    }

    // Each pair of hex digits is one byte, high nibble first, so "{0A FF}" yields 10 and 255.
    // Blanks, comments and line breaks may come between pairs but not inside one.
    TFormValue ParseBinary() {
        const int line = Line;
        ++P;
        std::vector<std::uint8_t> bytes;
        for (;;) {
            SkipBlankLines();
            if (AtEnd()) Fail("unexpected end of file in the binary data started at line " + std::to_string(line));
            if (Peek() == '}') {
                ++P;
                return TFormValue::Binary(std::move(bytes));
            }
            const int hi = HexValue(Peek());
            if (hi < 0) Fail("expected hex digits or '}', found " + Found());
            ++P;
            const int lo = AtEnd() ? -1 : HexValue(Peek());
            if (lo < 0) Fail("odd number of hex digits: expected a second digit, found " + Found());
            ++P;
            bytes.push_back(static_cast<std::uint8_t>(hi * 16 + lo));
        }
    }
};

// ---- writer ----

void CheckIdent(std::string_view s, const char* what) {
    // Writer errors are plain Exceptions with no position, not EFormFileError.
    if (!IsIdentifier(s)) throw Exception(std::string("cannot write form file: ") + what + " '" + std::string(s) + "' is not an identifier");
}

void Indent(std::string& out, int indent) { out.append(static_cast<std::size_t>(indent), ' '); }

// WriteValue and WriteProperty call each other through collections, so one of them must be
// declared first.
void WriteValue(std::string& out, const TFormValue& v, int indent);

// Each dot-separated part must be an identifier, so "a..b" and a trailing dot fail on the empty
// part; "Font.Style" checks "Font" and then "Style".
void WriteProperty(std::string& out, const TFormProperty& prop, int indent) {
    std::size_t start = 0;
    for (;;) {
        const std::size_t dot = prop.Name.find('.', start);
        CheckIdent(std::string_view(prop.Name).substr(start, dot == std::string::npos ? std::string::npos : dot - start),
                   "property name");
        if (dot == std::string::npos) break;
        start = dot + 1;
    }
    Indent(out, indent);
    out += prop.Name;
    out += " = ";
    WriteValue(out, prop.Value, indent);
    // A multi-line value ends where its closing bracket is written, and the line break follows it,
    // which matches the way ParseProperty and ExpectLineEnd read it back.
    out += '\n';
}

// Printable text goes in quoted runs and other bytes as #codes, so "a\nb" is written as 'a'#10'b';
// the empty string becomes ''.
void WriteString(std::string& out, std::string_view s) {
    if (s.empty()) {
        out += "''";
        return;
    }
    bool quoted = false;
    for (std::size_t i = 0; i < s.size();) {
        const auto c = static_cast<unsigned char>(s[i]);
        // Control bytes and DEL are written as decimal codes, which ParseString reads back as the
        // same code points.
        if (c < 32 || c == 127) {
            if (quoted) out += '\'';
            quoted = false;
            out += '#';
            out += std::to_string(c);
            ++i;
            continue;
        }
        if (!quoted) out += '\'';
        quoted = true;
        // Non-ASCII bytes are copied only as well-formed UTF-8, because the parser rejects
        // anything else.
        if (c >= 0x80) {
            const std::size_t len = Utf8SequenceLength(s, i);
            if (len == 0) throw Exception("cannot write form file: a string is not valid UTF-8");
            out.append(s.substr(i, len));
            i += len;
        } else {
            // Doubles each quote, the inverse of the rule in ParseString.
            if (c == '\'') out += '\'';
            out += static_cast<char>(c);
            ++i;
        }
    }
    if (quoted) out += '\'';
}

// indent is the indentation of the line that holds the property; lines inside the value are
// indented two more.
void WriteValue(std::string& out, const TFormValue& v, int indent) {
    static const char hex[] = "0123456789ABCDEF";
    switch (v.Kind) {
    case TFormValueKind::Integer:
        out += std::to_string(v.Int);
        break;
    // to_chars gives the shortest form that reads back as the same double, but 1.0 comes out as
    // "1", so ".0" is added to keep it from reading back as an integer. Infinity and NaN have no
    // form the parser accepts.
    case TFormValueKind::Float: {
        if (!std::isfinite(v.Float)) throw Exception("cannot write form file: a float is not finite");
        char buf[64];
        const auto r = std::to_chars(buf, buf + sizeof buf, v.Float);
        std::string text(buf, r.ptr);
        if (text.find_first_of(".e") == std::string::npos) text += ".0";
        out += text;
        break;
    }
    case TFormValueKind::String:
        WriteString(out, v.Text);
        break;
    case TFormValueKind::Boolean:
        out += v.Bool ? "True" : "False";
        break;
    case TFormValueKind::Ident:
        CheckIdent(v.Text, "identifier");
        // The parser treats any case of True or False as a Boolean, so such an identifier could
        // not round-trip.
        if (SameWord(v.Text, "True") || SameWord(v.Text, "False"))
            throw Exception("cannot write form file: identifier '" + v.Text + "' would read back as a Boolean");
        out += v.Text;
        break;
    case TFormValueKind::Set:
        out += '[';
        for (std::size_t i = 0; i < v.Names.size(); ++i) {
            CheckIdent(v.Names[i], "set element");
            if (i) out += ", ";
            out += v.Names[i];
        }
        out += ']';
        break;
    // Each item goes on its own line at indent+2, and ')' follows the last item directly; an empty
    // list is "()".
    case TFormValueKind::List:
        out += '(';
        for (const TFormValue& item : v.Items) {
            out += '\n';
            Indent(out, indent + 2);
            WriteValue(out, item, indent + 2);
        }
        out += ')';
        break;
    case TFormValueKind::Binary:
        out += '{';
        // Up to 32 bytes stay on the property line. Longer data starts a new indented line every
        // 32 bytes (64 hex digits), and '}' follows the last byte.
        if (v.Bytes.size() > 32) {
            for (std::size_t i = 0; i < v.Bytes.size(); ++i) {
                if (i % 32 == 0) {
                    out += '\n';
                    Indent(out, indent + 2);
                }
                out += hex[v.Bytes[i] >> 4];
                out += hex[v.Bytes[i] & 15];
            }
        } else {
            for (std::uint8_t b : v.Bytes) {
                out += hex[b >> 4];
                out += hex[b & 15];
            }
        }
        out += '}';
        break;
    // Each item is written as an "item" line, its properties at indent+4 and an "end"; '>' follows
    // the last "end" on the same line, a form ParseCollection accepts. An empty collection is
    // "<>".
    case TFormValueKind::Collection:
        out += '<';
        for (std::size_t i = 0; i < v.Collection.size(); ++i) {
            out += '\n';
            Indent(out, indent + 2);
            out += "item\n";
            for (const TFormProperty& prop : v.Collection[i].Properties) WriteProperty(out, prop, indent + 4);
            Indent(out, indent + 2);
            out += "end";
        }
        out += '>';
        break;
    }
}

void WriteProperty(std::string& out, const TFormProperty& prop, int indent);

// All properties are written before all children, because the tree keeps them in separate lists,
// so a file that mixed them is rewritten in that order.
void WriteObject(std::string& out, const TFormObject& obj, int indent) {
    CheckIdent(obj.ClassName, "class name");
    Indent(out, indent);
    out += "object ";
    // An empty Name gives the header form without "Name:", which the parser reads back with Name
    // empty.
    if (!obj.Name.empty()) {
        CheckIdent(obj.Name, "object name");
        out += obj.Name;
        out += ": ";
    }
    out += obj.ClassName;
    out += '\n';
    for (const TFormProperty& prop : obj.Properties) WriteProperty(out, prop, indent + 2);
    for (const TFormObject& child : obj.Children) WriteObject(out, child, indent + 2);
    Indent(out, indent);
    out += "end\n";
}

}  // namespace

// The fallback covers values outside the listed enumerators.
const char* FormValueKindName(TFormValueKind kind) {
    switch (kind) {
    case TFormValueKind::Integer: return "integer";
    case TFormValueKind::Float: return "float";
    case TFormValueKind::String: return "string";
    case TFormValueKind::Boolean: return "Boolean";
    case TFormValueKind::Ident: return "identifier";
    case TFormValueKind::Set: return "set";
    case TFormValueKind::List: return "list";
    case TFormValueKind::Binary: return "binary data";
    case TFormValueKind::Collection: return "collection";
    }
    return "value";
}

// Each factory sets Kind and only the field for that kind; the other fields keep their defaults.
TFormValue TFormValue::Integer(std::int64_t v) {
    TFormValue r;
    r.Kind = TFormValueKind::Integer;
    r.Int = v;
    return r;
}
TFormValue TFormValue::FloatValue(double v) {
    TFormValue r;
    r.Kind = TFormValueKind::Float;
    r.Float = v;
    return r;
}
TFormValue TFormValue::String(std::string v) {
    TFormValue r;
    r.Kind = TFormValueKind::String;
    r.Text = std::move(v);
    return r;
}
TFormValue TFormValue::Boolean(bool v) {
    TFormValue r;
    r.Kind = TFormValueKind::Boolean;
    r.Bool = v;
    return r;
}
TFormValue TFormValue::Ident(std::string v) {
    TFormValue r;
    r.Kind = TFormValueKind::Ident;
    r.Text = std::move(v);
    return r;
}
TFormValue TFormValue::Set(std::vector<std::string> names) {
    TFormValue r;
    r.Kind = TFormValueKind::Set;
    r.Names = std::move(names);
    return r;
}
TFormValue TFormValue::List(std::vector<TFormValue> items) {
    TFormValue r;
    r.Kind = TFormValueKind::List;
    r.Items = std::move(items);
    return r;
}
TFormValue TFormValue::Binary(std::vector<std::uint8_t> bytes) {
    TFormValue r;
    r.Kind = TFormValueKind::Binary;
    r.Bytes = std::move(bytes);
    return r;
}
TFormValue TFormValue::CollectionValue(std::vector<TFormItem> items) {
    TFormValue r;
    r.Kind = TFormValueKind::Collection;
    r.Collection = std::move(items);
    return r;
}

// Only the field for the kind is compared, and Line and Column are ignored, so source positions do
// not affect equality. Floats use ==, so NaN never equals itself and 0.0 equals -0.0.
bool operator==(const TFormValue& a, const TFormValue& b) {
    if (a.Kind != b.Kind) return false;
    switch (a.Kind) {
    case TFormValueKind::Integer: return a.Int == b.Int;
    case TFormValueKind::Float: return a.Float == b.Float;
    case TFormValueKind::Boolean: return a.Bool == b.Bool;
    case TFormValueKind::String:
    case TFormValueKind::Ident: return a.Text == b.Text;
    case TFormValueKind::Set: return a.Names == b.Names;
    case TFormValueKind::List: return a.Items == b.Items;
    case TFormValueKind::Binary: return a.Bytes == b.Bytes;
    case TFormValueKind::Collection: return a.Collection == b.Collection;
    }
    return false;
}

// Items are equal when their property lists are equal element by element.
bool operator==(const TFormItem& a, const TFormItem& b) { return a.Properties == b.Properties; }

// The message has the form "file(line:column): what"; the parts are also kept separately.
EFormFileError::EFormFileError(std::string fileName, int line, int column, const std::string& what)
    : Exception(fileName + "(" + std::to_string(line) + ":" + std::to_string(column) + "): " + what),
      FFileName(std::move(fileName)), FLine(line), FColumn(column), FWhat(what) {}

TFormObject ParseFormFile(std::string_view text, const std::string& fileName) {
    return TParser(text, fileName).ParseFile();
}

// Reads 4096-byte chunks until Read returns 0, then parses the whole buffered text.
TFormObject ParseFormFile(TStream& stream, const std::string& fileName) {
    std::string text;
    char buf[4096];
    for (;;) {
        const std::size_t n = stream.Read(buf, sizeof buf);
        if (n == 0) break;
        text.append(buf, n);
    }
    return ParseFormFile(text, fileName);
}

// The root is written at indent 0, so the output ends with "end" and a line break.
std::string WriteFormFile(const TFormObject& obj) {
    std::string out;
    WriteObject(out, obj, 0);
    return out;
}
