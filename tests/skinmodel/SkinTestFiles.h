// Skin archives written to scratch files for the skin model tests.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/gfx/Color.h"
#include "skinfile/Skin2SkinReader.h"
#include "skinmodel/SkinReader.h"
#include "skinmodel/SkinRes.h"
#include "tests/support/ArchiveBuilder.h"
#include "tests/support/TestSupport.h"

namespace skinmodeltest {

// A skin archive holding the container built from the entries; the file is removed with this.
class SkinFile {
public:
    explicit SkinFile(const std::vector<testsupport::ContainerEntry>& entries, const std::string& password = "")
        : FFile(".vsk") {
        testsupport::WriteFileBytes(
            FFile.Path(), testsupport::BuildSkinArchive(
                              {{SkinDataMemberName, testsupport::BuildContainer(entries), password, false, {}}}));
    }
    const std::string& Path() const { return FFile.Path(); }

private:
    testsupport::ScratchFile FFile;
};

// Colours of the scroll bar skins: the transparent colour, an ordinary track colour, and the
// track colour that (with a 33-pixel template and the mark) selects whole-template mode.
constexpr TColor Trans = 0xFF00FF;
constexpr TColor Track = 0x505050;
constexpr TColor WholeTrack = 0xCBCBCB;
constexpr int ThumbWidth = 12;

// A thumb template whose every pixel tells its position; column 0 is transparent.
inline std::uint32_t UniqueThumb(int x, int y) {
    if (x == 0) return static_cast<std::uint32_t>(Trans);
    return static_cast<std::uint32_t>((x * 16) | ((y * 7) << 8) | 0x300000);
}
// Like UniqueThumb, but with a plain grip: columns 4 to 8 are one colour in every row.
inline std::uint32_t PlainThumb(int x, int y) {
    if (x == 0) return static_cast<std::uint32_t>(Trans);
    return static_cast<std::uint32_t>(((x < 4 || x > 8) ? x * 16 : 0x40) | ((y * 7) << 8) | 0x300000);
}
// UniqueThumb with the whole-template mark at (1, 10).
inline std::uint32_t MarkedThumb(int x, int y) {
    return x == 1 && y == 10 ? 0xB23901u : UniqueThumb(x, y);
}
// A 33-pixel template in bands for painting: caps (rows 0-3, 30-32) unique per pixel, the upper
// part (rows 4-12), the grip (13-21) and the lower part (22-29) one colour per column each, so
// that stretching along the bar keeps their colours exact.
inline std::uint32_t BandedThumb(int x, int y) {
    if (x == 0) return static_cast<std::uint32_t>(Trans);
    if (y >= 4 && y <= 12) return static_cast<std::uint32_t>((x * 16) | 0x001100);
    if (y >= 13 && y <= 21) return static_cast<std::uint32_t>((x * 16) | 0x002200);
    if (y >= 22 && y <= 29) return static_cast<std::uint32_t>((x * 16) | 0x003300);
    return UniqueThumb(x, y);
}
// BandedThumb with the whole-template mark.
inline std::uint32_t MarkedBandedThumb(int x, int y) {
    return x == 1 && y == 10 ? 0xB23901u : BandedThumb(x, y);
}
// Buttons: three 12 x 12 state frames side by side, the bottom-right pixel of each transparent.
inline std::uint32_t UpButton(int x, int y) {
    if (x % 12 == 11 && y == 11) return static_cast<std::uint32_t>(Trans);
    return static_cast<std::uint32_t>((x * 7) | ((y * 16) << 8) | 0x100000);
}
inline std::uint32_t DownButton(int x, int y) {
    if (x % 12 == 11 && y == 11) return static_cast<std::uint32_t>(Trans);
    return static_cast<std::uint32_t>((x * 7) | ((y * 16) << 8) | 0x200000);
}
// What the resource makes of a template pixel: the transparent colour shows the track.
inline TColor Recoloured(std::uint32_t pixel, TColor track) {
    return static_cast<TColor>(pixel) == Trans ? track : static_cast<TColor>(pixel);
}

struct ScrollSkin {
    TColor TrackColor = Track;
    int ThumbHeight = 33;                          // 0: no SKIN2_SCROLLBAR
    std::uint32_t (*Thumb)(int, int) = UniqueThumb;
    bool HasUp = true;
    bool HasDown = true;
};

inline std::vector<testsupport::ContainerEntry> ScrollSkinEntries(const ScrollSkin& skin) {
    std::vector<testsupport::ContainerEntry> entries = {
        testsupport::IntegerEntry("SKIN2_TRANSCOLOR", Trans),
        testsupport::IntegerEntry("SKIN2_SCROLLBARCOLOR", skin.TrackColor),
    };
    if (skin.HasUp) entries.push_back(testsupport::BitmapEntry("SKIN2_SCROLLBARUPBUTTON", 36, 12, UpButton));
    if (skin.HasDown) entries.push_back(testsupport::BitmapEntry("SKIN2_SCROLLBARDOWNBUTTON", 36, 12, DownButton));
    if (skin.ThumbHeight > 0)
        entries.push_back(testsupport::BitmapEntry("SKIN2_SCROLLBAR", ThumbWidth, skin.ThumbHeight, skin.Thumb));
    return entries;
}

// A skin file holding the scroll-bar pictures, its reader and a scroll resource cut from it.
struct LoadedScrollSkin {
    explicit LoadedScrollSkin(const ScrollSkin& skin) : File(ScrollSkinEntries(skin)), Reader(File.Path(), "") {
        Res.Load(&Reader);
    }
    SkinFile File;
    TvelSkinReader Reader;
    TvelSkinScrollBtnRes Res;
};

}  // namespace skinmodeltest
