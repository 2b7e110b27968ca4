// The preview sheet of vsk preview: the skin's parts drawn with the engine's own drawing code
// (the primitives of VELSkinUtils.h, the sliced scroll and progress bar resources and
// DrawSkinScrollBar) onto one bitmap.
#pragma once

#include <memory>

#include "platform/gfx/Bitmap.h"

class TvelSkinReader;

// A sheet of the loaded skin: title bars at two widths, every caption button frame, push button
// faces in three states at two sizes, check box and radio button frames, vertical and
// horizontal scroll bars with thumbs of several lengths, progress bars at 0, 50 and 100 %, tabs,
// and the menu bar, popup menu and tool bar gradients. Parts the skin lacks are left out.
std::unique_ptr<TBitmap> DrawPreviewSheet(const TvelSkinReader& reader);
