/*
 * Reads a palette text into a map from names to raw value strings and converts single entries only
 * when asked. Parse works line by line: it cuts `;` comments and surrounding blanks, skips empty
 * lines, and rejects a line with no `=`, an empty side or a repeated name, quoting the origin and
 * the line number. Raw finds a key, and the typed getters (Color, Int, String) check the form of
 * its text. Each raises Exception naming the origin and the key.
 */
#include "tools/skingen/Palette.h"

#include <cctype>
#include <fstream>
#include <sstream>

#include "platform/rtl/Exception.h"

namespace {

std::string Trim(const std::string& s) {
    std::size_t b = 0, e = s.size();
    while (b < e && std::isspace(static_cast<unsigned char>(s[b]))) ++b;
    while (e > b && std::isspace(static_cast<unsigned char>(s[e - 1]))) --e;
    return s.substr(b, e - b);
}

// Cuts a `;` comment that is not inside a quoted string.
std::string StripComment(const std::string& line) {
    bool quoted = false;
    for (std::size_t i = 0; i < line.size(); ++i) {
        // A `;` inside double quotes is kept because each quote flips this flag before the test
        // below. For `name = "a;b" ; note` the cut falls only at the second `;`.
        if (line[i] == '"') quoted = !quoted;
        if (line[i] == ';' && !quoted) return line.substr(0, i);
    }
    return line;
}

}  // namespace

bool ParseHashColor(const std::string& text, TColor& color) {
    // The text must be exactly seven characters, "#" and six hex digits, so "#abc" and "#1234567"
    // are refused before stoul runs.
    if (text.size() != 7 || text[0] != '#') return false;
    for (std::size_t i = 1; i < 7; ++i)
        if (!std::isxdigit(static_cast<unsigned char>(text[i]))) return false;
    const unsigned long rgb = std::stoul(text.substr(1), nullptr, 16);
    color = RGBColor(static_cast<int>((rgb >> 16) & 0xFF), static_cast<int>((rgb >> 8) & 0xFF), static_cast<int>(rgb & 0xFF));
    return true;
}

TPalette TPalette::LoadFromFile(const std::string& fileName) {
    std::ifstream in(fileName, std::ios::binary);
    if (!in) throw Exception("Cannot open " + fileName);
    std::stringstream text;
    text << in.rdbuf();
    return Parse(text.str(), fileName);
}

TPalette TPalette::Parse(const std::string& text, const std::string& origin) {
    TPalette palette;
    palette.FOrigin = origin;
    std::istringstream lines(text);
    std::string line;
    int number = 0;
    while (std::getline(lines, line)) {
        ++number;
        const std::string content = Trim(StripComment(line));
        if (content.empty()) continue;
        // Only the first `=` splits the line, so a value may itself contain `=`.
        const std::size_t eq = content.find('=');
        if (eq == std::string::npos)
            throw Exception(origin + ":" + std::to_string(number) + ": expected name = value");
        const std::string key = Trim(content.substr(0, eq));
        const std::string value = Trim(content.substr(eq + 1));
        if (key.empty() || value.empty())
            throw Exception(origin + ":" + std::to_string(number) + ": expected name = value");
        if (!palette.FValues.emplace(key, value).second)
            throw Exception(origin + ":" + std::to_string(number) + ": " + key + " given twice");
    }
    return palette;
}

const std::string& TPalette::Raw(const std::string& key) const {
    const auto it = FValues.find(key);
    if (it == FValues.end()) throw Exception(FOrigin + ": missing " + key);
    return it->second;
}

TColor TPalette::Color(const std::string& key) const {
    TColor color = 0;
    if (!ParseHashColor(Raw(key), color)) throw Exception(FOrigin + ": " + key + " is not a #RRGGBB colour");
    return color;
}

int TPalette::Int(const std::string& key) const {
    const std::string& raw = Raw(key);
    std::size_t used = 0;
    int value = 0;
    try {
        value = std::stoi(raw, &used, 10);
    } catch (const std::exception&) {
        // stoi throws on text that is not a number or is out of range. Setting used to zero sends
        // both cases to the same error below.
        used = 0;
    }
    // Trailing characters are refused as well. "12px" uses 2 of its 4 characters and fails.
    // Leading blanks cannot reach here because Parse trims every value.
    if (used != raw.size()) throw Exception(FOrigin + ": " + key + " is not a number");
    return value;
}

std::string TPalette::String(const std::string& key) const {
    const std::string& raw = Raw(key);
    if (raw.size() < 2 || raw.front() != '"' || raw.back() != '"')
        throw Exception(FOrigin + ": " + key + " is not a quoted string");
    return raw.substr(1, raw.size() - 2);
}
