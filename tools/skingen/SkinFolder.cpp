/*
 * Saves a TSkinArt to a folder and reads such a folder back. WriteSkinFolder writes each bitmap as
 * its own 24-bit BMP named after its entry. It then writes skin.txt, with colours as #RRGGBB and
 * integers and flags in decimal, under ';' comment headings. ReadSkinFolder loads every .bmp by
 * its file stem and parses skin.txt into a map from names to integers.
 */
#include "tools/skingen/SkinFolder.h"

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/gfx/BmpCodec.h"
#include "platform/rtl/Exception.h"
#include "platform/rtl/Streams.h"
#include "skinmodel/Skin2Define.h"

void WriteSkinFolder(const TSkinArt& art, const std::string& folder) {
    std::filesystem::create_directories(folder);
    for (const auto& [name, bitmap] : art.Bitmaps) {
        std::ofstream out(folder + "/" + name + ".bmp", std::ios::binary | std::ios::trunc);
        const std::vector<std::uint8_t> bytes = EncodeBmp24(*bitmap);
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        // Each bitmap file is checked right after its write, so the message names the file that
        // failed.
        if (!out) throw Exception("Cannot write " + folder + "/" + name + ".bmp");
    }
    std::ofstream out(folder + "/skin.txt", std::ios::binary | std::ios::trunc);
    out << "; " << art.Title << " - drawn by skingen; the bitmaps are the .bmp files beside this one.\n";
    // The colour heading is always written, and a new heading is written only when Kind changes.
    // Values must therefore be grouped by kind for each heading to appear once.
    TSkinValue::TKind last = TSkinValue::TKind::Color;
    out << "\n; colours\n";
    for (const auto& v : art.Values) {
        if (v.Kind != last) {
            out << (v.Kind == TSkinValue::TKind::Integer ? "\n; integers\n" : "\n; flags\n");
            last = v.Kind;
        }
        out << v.Name << " = ";
        if (v.Kind == TSkinValue::TKind::Color) {
            char hash[8];
            // hash holds '#', six hex digits and the terminator. Red 255, green 128 and blue 0
            // give #FF8000.
            std::snprintf(hash, sizeof hash, "#%02X%02X%02X", GetRValue(v.Value), GetGValue(v.Value), GetBValue(v.Value));
            out << hash << "\n";
        } else {
            out << v.Value << "\n";
        }
    }
    // The failbit stays set once raised, so this single check catches a failure in any earlier
    // write to skin.txt.
    if (!out) throw Exception("Cannot write " + folder + "/skin.txt");
}

TSkinFolder ReadSkinFolder(const std::string& folder) {
    TSkinFolder result;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        // The comparison is case-sensitive, so files ending in .BMP are skipped.
        if (entry.path().extension() != ".bmp") continue;
        auto bmp = std::make_unique<TBitmap>();
        TFileStream stream(entry.path().string(), fmOpenRead);
        bmp->LoadFromStream(stream);
        result.Bitmaps[entry.path().stem().string()] = std::move(bmp);
    }
    std::ifstream in(folder + "/skin.txt", std::ios::binary);
    if (!in) throw Exception("Cannot open " + folder + "/skin.txt");
    std::string line;
    while (std::getline(in, line)) {
        const auto semi = line.find(';');
        // Everything from ';' on is a comment, which drops the title line and the heading lines.
        if (semi != std::string::npos) line.erase(semi);
        const auto eq = line.find('=');
        if (eq == std::string::npos) continue;
        std::string key = line.substr(0, eq), value = line.substr(eq + 1);
        // A trailing \r is trimmed because the file is read in binary mode, so CRLF line ends
        // reach this point.
        auto trim = [](std::string& s) {
            s.erase(0, s.find_first_not_of(" \t\r"));
            s.erase(s.find_last_not_of(" \t\r") + 1);
        };
        trim(key);
        trim(value);
        int v = 0;
        // #FF8000 parses to 0xFF8000 and is split into 255, 128 and 0 for RGBColor. Other values
        // go to stol with base 0, so 0x10, 010 and 10 read as 16, 8 and 10. An empty or
        // non-numeric value throws std::invalid_argument.
        if (!value.empty() && value[0] == '#') {
            const unsigned long rgb = std::stoul(value.substr(1), nullptr, 16);
            v = RGBColor(static_cast<int>((rgb >> 16) & 0xFF), static_cast<int>((rgb >> 8) & 0xFF), static_cast<int>(rgb & 0xFF));
        } else {
            v = static_cast<int>(std::stol(value, nullptr, 0));
        }
        // If a key appears more than once, its last value wins.
        result.Values[key] = v;
    }
    return result;
}
