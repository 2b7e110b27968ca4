// Small string helpers of the run-time library.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// Upper-cases ASCII letters only; every other byte is kept.
std::string UpperCase(std::string_view s);

// Compares without regard to the case of ASCII letters; other bytes must be equal.
bool SameText(std::string_view a, std::string_view b);

std::string IntToStr(std::int64_t value);

// Parses a 32-bit integer: optional blanks, an optional sign, then decimal digits or '$'/"0x"
// followed by hex digits. Anything else, or a value out of range, gives def.
std::int32_t StrToIntDef(std::string_view s, std::int32_t def);

// Appends the path separator unless the path already ends in one.
std::string IncludeTrailingPathDelimiter(std::string path);
