// skingen: draws a sample skin from its palette file into a folder that `vsk pack` turns into
// a skin archive.
//
//   skingen PALETTE FOLDER [--preview DIR]   draw the skin; with --preview also write PNGs
//   skingen --check FOLDER                   read a skin folder back and check its entries
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/gfx/Png.h"
#include "platform/rtl/Exception.h"
#include "tools/skingen/Palette.h"
#include "tools/skingen/Preview.h"
#include "tools/skingen/SkinArt.h"
#include "tools/skingen/SkinCheck.h"
#include "tools/skingen/SkinFolder.h"

namespace {

int Usage() {
    std::fprintf(stderr,
                 "usage: skingen PALETTE FOLDER [--preview DIR]\n"
                 "       skingen --check FOLDER\n");
    return 2;
}

int Check(const std::string& folder) {
    const TSkinFolder skin = ReadSkinFolder(folder);
    TSkinLookup lookup;
    lookup.Bitmap = [&](const std::string& name) -> const TBitmap* {
        const auto it = skin.Bitmaps.find(name);
        return it == skin.Bitmaps.end() ? nullptr : it->second.get();
    };
    auto value = [&](const std::string& name) -> std::optional<int> {
        const auto it = skin.Values.find(name);
        if (it == skin.Values.end()) return std::nullopt;
        return it->second;
    };
    lookup.Integer = value;
    lookup.Flag = value;
    const auto problems = CheckSampleSkin(lookup);
    for (const auto& p : problems) std::fprintf(stderr, "%s: %s\n", folder.c_str(), p.c_str());
    if (problems.empty()) std::printf("%s: %zu bitmaps, %zu values, all good\n", folder.c_str(), skin.Bitmaps.size(), skin.Values.size());
    return problems.empty() ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
    const std::vector<std::string> args(argv + 1, argv + argc);
    try {
        if (args.size() == 2 && args[0] == "--check") return Check(args[1]);
        if (args.size() != 2 && !(args.size() == 4 && args[2] == "--preview")) return Usage();
        const TSkinArt art = PaintSkin(TPalette::LoadFromFile(args[0]));
        WriteSkinFolder(art, args[1]);
        if (args.size() == 4) {
            std::filesystem::create_directories(args[3]);
            WriteSkinSheet(art, args[3] + "/sheet.png");
            WriteMockWindow(art, args[3] + "/window.png", true);
            WriteMockWindow(art, args[3] + "/window-inactive.png", false);
            for (const auto& [name, bitmap] : art.Bitmaps) {
                // One PNG per bitmap, for looking at a single image.
                SaveBitmapToPng(*bitmap, args[3] + "/" + name + ".png");
            }
        }
        return 0;
    } catch (const Exception& e) {
        std::fprintf(stderr, "skingen: %s\n", e.Message().c_str());
    } catch (const std::exception& e) {
        std::fprintf(stderr, "skingen: %s\n", e.what());
    }
    return 1;
}
