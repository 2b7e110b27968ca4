// Reads back what the virtual display shows, for tests that compare screen pixels and save
// pictures of windows.
#pragma once

#include <memory>

#include "platform/gfx/Bitmap.h"
#include "platform/rtl/Types.h"

namespace uitest {

// The screen's pixels in rect (screen coordinates), one BitBlt from the screen DC. Raises
// EOutOfResources when no bitmap can be made for them (a blank picture would pass for one).
std::unique_ptr<TBitmap> CaptureScreen(const TRect& rect);

}  // namespace uitest
