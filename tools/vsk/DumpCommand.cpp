// vsk dump: every entry of a skin archive's container, kind by kind in container order.
#include <cstdio>
#include <stdexcept>

#include "platform/rtl/Exception.h"
#include "skinfile/Skin2SkinReader.h"
#include "tools/vsk/CommandLine.h"
#include "tools/vsk/Commands.h"

namespace {

// Maps a bitmap's pixel format to its bit depth for printing; any format not listed here prints as
// 0.
int BitsPerPixel(TPixelFormat format) {
    switch (format) {
        case TPixelFormat::pf1bit: return 1;
        case TPixelFormat::pf4bit: return 4;
        case TPixelFormat::pf8bit: return 8;
        case TPixelFormat::pf15bit: return 15;
        case TPixelFormat::pf16bit: return 16;
        case TPixelFormat::pf24bit: return 24;
        case TPixelFormat::pf32bit: return 32;
        default: return 0;
    }
}

// Each item is "NAME=value" and is printed as kind, name and value in columns. An item without '='
// makes eq npos: substr(0, npos) prints the whole item as the name, and npos+1 wraps to 0, so the
// whole item is printed again as the value.
void PrintNameValueList(const char* kind, const TStringList& list) {
    for (int i = 0; i < list.Count(); ++i) {
        const std::string& item = list.Strings(i);
        std::size_t eq = item.find('=');
        std::printf("%-8s %s %s\n", kind, item.substr(0, eq).c_str(), item.substr(eq + 1).c_str());
    }
}

}  // namespace

// Parses ARCHIVE and an optional --password. A bad command line prints this command's own usage
// text and returns 64, and any Exception from reading returns 1. The archive is opened directly
// rather than through OpenSkinArchive, so a wrong password also ends in 1, with the reader's own
// message.
int RunDumpCommand(const std::vector<std::string>& args) {
    std::string archive, password;
    try {
        TCommandLine line(args, {"--password"});
        if (line.Positional().size() != 1) throw std::invalid_argument("dump needs one ARCHIVE");
        archive = line.Positional()[0];
        password = line.OptionOr("--password", "");
    } catch (const std::invalid_argument& e) {
        std::fprintf(stderr, "vsk dump: %s\nusage: vsk dump ARCHIVE [--password PW]\n", e.what());
        return ExitUsage;
    }

    try {
        Tsk2SkinFileReader reader(archive, password);
        const TStringList& bitmaps = reader.Bitmaps();
        for (int i = 0; i < bitmaps.Count(); ++i) {
            // The object stored with each bitmap name is read as a TBitmap, and its size and depth
            // are printed as, for example, 64x20x24.
            const auto* bitmap = static_cast<const TBitmap*>(bitmaps.Objects(i));
            std::printf("%-8s %s %dx%dx%d\n", "bitmap", bitmaps.Strings(i).c_str(), bitmap->Width(), bitmap->Height(),
                        BitsPerPixel(bitmap->PixelFormat()));
        }
        PrintNameValueList("integer", reader.Integers());
        PrintNameValueList("flag", reader.Flags());
        const TStringList& strings = reader.Strings();
        for (int i = 0; i < strings.Count(); ++i) {
            const std::string& item = strings.Strings(i);
            std::size_t eq = item.find('=');
            // Strings are split like the other lists and printed inside plain double quotes.
            std::printf("%-8s %s \"%s\"\n", "string", item.substr(0, eq).c_str(), item.substr(eq + 1).c_str());
        }
        return 0;
    } catch (const Exception& e) {
        std::fprintf(stderr, "vsk dump: %s\n", e.Message().c_str());
        return 1;
    }
}
