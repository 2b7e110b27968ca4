// Internal pieces shared by the tool bar's source files.
#pragma once

// Color.h defines names <windows.h> also has as macros: the graphics headers come first.
#include "platform/gfx/ImageList.h"
#include "platform/os/WinApi.h"

#include <commctrl.h>

namespace toolbar_detail {

// A system image list holding copies of a framework image list's images with their masks, made
// for the native bar and destroyed with this object (the bar must have let go of it by then).
class TBarImageList {
public:
    explicit TBarImageList(const TImageList& source);
    ~TBarImageList();
    TBarImageList(const TBarImageList&) = delete;
    TBarImageList& operator=(const TBarImageList&) = delete;

    HIMAGELIST Handle() const { return FHandle; }
    // True while the source still has the count and size the copies were made with.
    bool Matches(const TImageList& source) const;

private:
    HIMAGELIST FHandle = nullptr;
    int FCount = 0;
    int FWidth = 0;
    int FHeight = 0;
};

// Id of the bar's timer that watches the mouse while a button's menu is shown.
constexpr UINT_PTR MenuSwitchTimer = 0x5642;

// Registers the system's tool bar class (and the other bar classes) once.
void InitToolBarClass();

}  // namespace toolbar_detail
