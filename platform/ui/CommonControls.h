// Shared pieces of the comctl32 wrappers: registering the system classes once, and a system image
// list (HIMAGELIST) copied from a framework image list for controls that draw images themselves.
#pragma once

#include "platform/gfx/ImageList.h"
#include "platform/os/WinApi.h"

#include <commctrl.h>

// Makes sure the comctl32 window classes of the given ICC_* groups are registered. The classic
// controls are used (no version 6 manifest), so the WM_CTLCOLOR* colours and the geometry stay
// those of the classic look.
void InitCommonControlClasses(DWORD classes);

// A system image list holding a copy of a framework image list's images with their masks, owned
// and destroyed by this object. Controls keep their images with the LVS_SHAREIMAGELISTS kind of
// arrangement: the control draws from the handle, this object decides when it goes.
class TNativeImageList {
public:
    TNativeImageList() = default;
    // Copies every image of images (an empty list gives an empty system list of its size).
    explicit TNativeImageList(const TImageList& images);
    ~TNativeImageList() { Reset(); }
    TNativeImageList(TNativeImageList&& other) noexcept : FHandle(other.FHandle) { other.FHandle = nullptr; }
    TNativeImageList& operator=(TNativeImageList&& other) noexcept;
    TNativeImageList(const TNativeImageList&) = delete;
    TNativeImageList& operator=(const TNativeImageList&) = delete;

    // Null when there is no copy.
    HIMAGELIST Handle() const { return FHandle; }
    void Reset();

private:
    HIMAGELIST FHandle = nullptr;
};

// A copy of images, or an empty holder for null.
TNativeImageList MakeNativeImageList(const TImageList* images);

// Registers the comctl32 control classes (TTabControl ... TCoolBar) for form files.
void RegisterComCtrlsClasses();
