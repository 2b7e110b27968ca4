// What the unit knows about the operating system: its version flags, computed once at start-up,
// and the caption and menu fonts of the non-client metrics.
#pragma once

#include "platform/gfx/Graphics.h"

struct TOsVersion {
    int Major = 0;
    int Minor = 0;
    int PlatformId = 0;  // 1 = Windows 9x, 2 = NT; 0 where there is no Windows
};

struct TOsFlags {
    bool IsWin95 = false;         // 4.0 on the 9x platform
    bool IsWinXPOrNewer = false;  // major >= 5 and minor >= 1 on NT (so not 5.0 nor 6.0)
    bool IsWinVista = false;      // 6.0 on NT
};

constexpr int kPlatformWindows = 1;
constexpr int kPlatformNT = 2;

// The flags of a version, by the rules above.
TOsFlags ComputeOsFlags(int major, int minor, int platformId);

// The running system's version (all zero where there is no Windows) and its flags, read once at
// start-up.
const TOsVersion& OsVersion();
const TOsFlags& OsFlags();
bool IsWin95();
bool IsWinXPOrNewer();
bool IsWinVista();

// The system's version information; platform part (zeros off Windows).
TOsVersion ReadOsVersion();

// Gives the font the system's caption font (a new handle made from the non-client metrics);
// leaves it unchanged when the metrics cannot be read. Without Windows: Tahoma, 8 points, bold.
void CreateCaptionFont(TFont& font);
// The same with the menu font, then the colour clMenuText. Without Windows: Tahoma, 8 points.
void CreateMenuFont(TFont& font);
