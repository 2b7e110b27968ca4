/*
 * Converts between shortcut values and their menu text, and finds '&' hotkey markers in captions.
 * A TShortCut holds the virtual key in its low byte and the scShift, scCtrl and scAlt bits above
 * it. ShortCutToText names the key with menus' own names (the special table, digits, letters,
 * numpad and function keys), falling back to the keyboard layout's name. TextToShortCut strips
 * modifier prefixes and searches key codes 1 to 255 for the remaining name. GetHotkey and IsAccel
 * compare the marked character after upper-casing ASCII letters only.
 */
#include <array>
#include <cctype>

#include "platform/ui/Menus.h"

namespace {

// Names of the keys a menu shows under their own short names.
struct TKeyName {
    WORD Key;
    const char* Name;
};
constexpr std::array<TKeyName, 15> SpecialKeys{{
    {VK_BACK, "Bksp"},   {VK_TAB, "Tab"},     {VK_RETURN, "Enter"}, {VK_ESCAPE, "Esc"},
    {VK_SPACE, "Space"}, {VK_PRIOR, "PgUp"},  {VK_NEXT, "PgDn"},    {VK_END, "End"},
    {VK_HOME, "Home"},   {VK_LEFT, "Left"},   {VK_UP, "Up"},        {VK_RIGHT, "Right"},
    {VK_DOWN, "Down"},   {VK_INSERT, "Ins"},  {VK_DELETE, "Del"},
}};

struct TModifier {
    TShortCut Bit;
    std::string_view Prefix;
};
constexpr std::array<TModifier, 3> Modifiers{{{scShift, "Shift+"}, {scCtrl, "Ctrl+"}, {scAlt, "Alt+"}}};

// Ignores case for ASCII letters only; other bytes must match exactly.
bool SameTextAscii(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

// The keyboard layout's own name of a key ("" when it has none).
std::string KeyboardKeyName(WORD key) {
    // A scan code of 0 means the layout has no key for it. GetKeyNameTextW expects the scan code
    // in bits 16 to 23 of its argument.
    UINT scanCode = ::MapVirtualKeyW(key, MAPVK_VK_TO_VSC);
    if (scanCode == 0) return {};
    wchar_t name[64] = {};
    int length = ::GetKeyNameTextW(static_cast<LONG>(scanCode << 16), name, 64);
    return length > 0 ? Utf8Encode(std::wstring_view(name, static_cast<std::size_t>(length))) : std::string();
}

// The name menus give a key themselves ("" for keys left to the keyboard's names).
std::string OwnKeyName(WORD key) {
    for (const TKeyName& special : SpecialKeys)
        if (special.Key == key) return special.Name;
    // The virtual key codes of digits and letters equal their ASCII codes, so the key itself is
    // the name.
    if ((key >= '0' && key <= '9') || (key >= 'A' && key <= 'Z')) return std::string(1, static_cast<char>(key));
    // Example: VK_NUMPAD7 gives "Num 7", and VK_F10 gives "F10".
    if (key >= VK_NUMPAD0 && key <= VK_NUMPAD9) return "Num " + std::to_string(key - VK_NUMPAD0);
    if (key >= VK_F1 && key <= VK_F24) return "F" + std::to_string(key - VK_F1 + 1);
    return {};
}

std::string KeyName(WORD key) {
    std::string name = OwnKeyName(key);
    return name.empty() ? KeyboardKeyName(key) : name;
}

// The key of that name: menus' own names first (the keyboard may call another key by one of
// them, e.g. Clear "Num 5"), then the keyboard's names; 0 when none.
WORD KeyOfName(std::string_view name) {
    for (WORD key = 1; key <= 0xFF; ++key)
        if (SameTextAscii(OwnKeyName(key), name)) return key;
    for (WORD key = 1; key <= 0xFF; ++key)
        if (OwnKeyName(key).empty() && SameTextAscii(KeyboardKeyName(key), name)) return key;
    return 0;
}

// Decodes the code point at text[i] and moves i past it.
char32_t NextCodePoint(std::string_view text, std::size_t& i) {
    // Decodes at most four bytes from i. The step length comes from the lead byte (below 0x80 one
    // byte, below 0xE0 two, below 0xF0 three, else four) and is clipped at the end of the text.
    std::wstring wide = Utf8Decode(text.substr(i, std::min<std::size_t>(4, text.size() - i)));
    auto lead = static_cast<unsigned char>(text[i]);
    std::size_t length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
    i += std::min(length, text.size() - i);
    // Undecodable input yields U+FFFD.
    if (wide.empty()) return 0xFFFD;
    char32_t cp = static_cast<char32_t>(wide[0]);
    if constexpr (sizeof(wchar_t) == 2)
        if (cp >= 0xD800 && cp <= 0xDBFF && wide.size() > 1)
            cp = 0x10000 + ((cp - 0xD800) << 10) + (static_cast<char32_t>(wide[1]) - 0xDC00);
    return cp;
}

char32_t UpperAscii(char32_t c) {
    return (c >= U'a' && c <= U'z') ? c - (U'a' - U'A') : c;
}

}  // namespace

TShortCut ShortCut(WORD key, TShiftState shift) {
    // Codes above 0xFF give 0, meaning no shortcut.
    if (key & 0xFF00) return 0;  // not a virtual key
    TShortCut result = key;
    if (shift & ssShift) result |= scShift;
    if (shift & ssCtrl) result |= scCtrl;
    if (shift & ssAlt) result |= scAlt;
    return result;
}

void ShortCutToKey(TShortCut shortCut, WORD& key, TShiftState& shift) {
    key = shortCut & 0xFF;
    shift = 0;
    if (shortCut & scShift) shift |= ssShift;
    if (shortCut & scCtrl) shift |= ssCtrl;
    if (shortCut & scAlt) shift |= ssAlt;
}

// A key with no name gives "" even when modifiers are set. Prefixes always come in Shift, Ctrl,
// Alt order: scCtrl|scShift|'S' gives "Shift+Ctrl+S".
std::string ShortCutToText(TShortCut shortCut) {
    std::string name = KeyName(shortCut & 0xFF);
    if (name.empty()) return {};
    std::string text;
    for (const TModifier& modifier : Modifiers)
        if (shortCut & modifier.Bit) text += modifier.Prefix;
    return text + name;
}

TShortCut TextToShortCut(std::string_view text) {
    TShortCut modifiers = 0;
    // Repeats until no prefix matches, so prefixes may come in any order and case; "alt+ctrl+Del"
    // gives Ctrl|Alt with VK_DELETE. A prefix is stripped only when something follows it.
    for (bool found = true; found;) {
        found = false;
        for (const TModifier& modifier : Modifiers)
            if (text.size() > modifier.Prefix.size() &&
                SameTextAscii(text.substr(0, modifier.Prefix.size()), modifier.Prefix)) {
                modifiers |= modifier.Bit;
                text.remove_prefix(modifier.Prefix.size());
                found = true;
            }
    }
    if (text.empty()) return 0;
    WORD key = KeyOfName(text);
    // An unknown key name gives 0 even when modifiers were found.
    return key ? static_cast<TShortCut>(key | modifiers) : 0;
}

// "&File" gives "File", "A&&B" gives "A&B", and a trailing lone '&' is dropped.
std::string StripHotkey(std::string_view text) {
    std::string result;
    result.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '&') {
            ++i;  // the marked character (or the second "&" of "&&") stays
            if (i == text.size()) break;
        }
        result += text[i];
    }
    return result;
}

// Walks by code points. "&&" is a literal and skipped, and the first single '&' marks the next
// code point. Examples: "Save &As" gives 'A'; "A&&B" and a trailing '&' give 0.
char32_t GetHotkey(std::string_view text) {
    for (std::size_t i = 0; i < text.size();) {
        if (text[i] != '&') {
            NextCodePoint(text, i);
            continue;
        }
        ++i;
        if (i == text.size()) return 0;
        if (text[i] == '&') {
            ++i;
            continue;
        }
        return UpperAscii(NextCodePoint(text, i));
    }
    return 0;
}

// Example: key 'f' matches "&File". A caption without a hotkey never matches.
bool IsAccel(char32_t key, std::string_view caption) {
    char32_t hotkey = GetHotkey(caption);
    return hotkey != 0 && hotkey == UpperAscii(key);
}
