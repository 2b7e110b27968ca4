#include "draw/SystemInfo.h"

TOsFlags ComputeOsFlags(int major, int minor, int platformId) {
    TOsFlags flags;
    flags.IsWin95 = major == 4 && minor == 0 && platformId == kPlatformWindows;
    flags.IsWinXPOrNewer = major >= 5 && minor >= 1 && platformId == kPlatformNT;
    flags.IsWinVista = major == 6 && minor == 0 && platformId == kPlatformNT;
    return flags;
}

const TOsVersion& OsVersion() {
    static const TOsVersion version = ReadOsVersion();
    return version;
}

const TOsFlags& OsFlags() {
    static const TOsFlags flags = ComputeOsFlags(OsVersion().Major, OsVersion().Minor, OsVersion().PlatformId);
    return flags;
}

bool IsWin95() {
    return OsFlags().IsWin95;
}

bool IsWinXPOrNewer() {
    return OsFlags().IsWinXPOrNewer;
}

bool IsWinVista() {
    return OsFlags().IsWinVista;
}

namespace {

// The flags are settled while the program starts, before any window exists; a static
// initialiser elsewhere that asks earlier gets them computed on the spot.
[[maybe_unused]] const bool kFlagsAtStartUp = (OsFlags(), true);

}  // namespace
