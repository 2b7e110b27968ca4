// UTF-8, the framework's string encoding, and the wide strings of the system interfaces (UTF-16
// where wchar_t has 16 bits, UTF-32 elsewhere).
#pragma once

#include <string>
#include <string_view>

// Appends the UTF-8 encoding of code point cp.
void AppendUtf8(std::string& out, char32_t cp);

// UTF-8 -> wide and back. Invalid UTF-8 becomes U+FFFD.
std::wstring Utf8Decode(std::string_view s);
std::string Utf8Encode(std::wstring_view s);
