// System colours on Windows: the system's own colour table.
#include "platform/gfx/Color.h"
#include "platform/os/WinApi.h"

TColor ColorToRGB(TColor color) {
    if (color < 0) return static_cast<TColor>(::GetSysColor(color & 0xFF));
    return color;
}
