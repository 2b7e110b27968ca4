// The parameters of one sample skin, read from a small text file under skins/: one
// `name = value` per line, `;` starts a comment, colours as #RRGGBB, numbers decimal, strings in
// double quotes.
#pragma once

#include <map>
#include <string>

#include "platform/gfx/Color.h"

class TPalette {
public:
    // Raises Exception with the file name and line on a line that cannot be read.
    static TPalette LoadFromFile(const std::string& fileName);
    static TPalette Parse(const std::string& text, const std::string& origin);

    // Each raises Exception naming the key when it is missing or of another kind.
    TColor Color(const std::string& key) const;
    int Int(const std::string& key) const;
    bool Flag(const std::string& key) const { return Int(key) != 0; }
    std::string String(const std::string& key) const;

private:
    const std::string& Raw(const std::string& key) const;
    std::map<std::string, std::string> FValues;
    std::string FOrigin;
};

// "#RRGGBB" as 0x00BBGGRR; false when the text is not of that form.
bool ParseHashColor(const std::string& text, TColor& color);
