/*
 * Keeps one HICON with a flag saying whether this object must destroy it. Every handle change goes
 * through Replace, which destroys the previous owned handle and fires OnChange. The loaders hand
 * Replace freshly loaded icons as owned, and Assign hands it a CopyIcon duplicate. Width and
 * Height get the icon's bitmaps through GetIconInfo.
 */
#include "platform/ui/Icon.h"

#include <string>

#include "platform/rtl/Utf8.h"

namespace {

// LoadImageW with the icon's default size; null when the module has no such icon.
HICON LoadIconResource(HINSTANCE instance, const wchar_t* name) {
    return static_cast<HICON>(::LoadImageW(instance, name, IMAGE_ICON, 0, 0, LR_DEFAULTSIZE));
}

}  // namespace

TIcon::~TIcon() {
    if (FOwned && FHandle) ::DestroyIcon(FHandle);
}

void TIcon::Replace(HICON handle, bool owned) {
    // Setting the same handle with the same ownership changes nothing, so OnChange does not fire.
    if (handle == FHandle && owned == FOwned) return;
    // The old handle survives when it is also the new one. So Replace(h, false) on an owned h only
    // gives up ownership instead of destroying the handle it keeps.
    if (FOwned && FHandle && FHandle != handle) ::DestroyIcon(FHandle);
    FHandle = handle;
    // A null handle is never marked owned.
    FOwned = handle && owned;
    if (OnChange) OnChange();
}

void TIcon::SetHandle(HICON handle, bool owned) { Replace(handle, owned); }

HICON TIcon::ReleaseHandle() {
    HICON handle = FHandle;
    FHandle = nullptr;
    FOwned = false;
    if (handle && OnChange) OnChange();
    return handle;
}

bool TIcon::TryLoadFromResourceName(HINSTANCE instance, std::string_view name) {
    const std::wstring wide = Utf8Decode(name);
    HICON icon = LoadIconResource(instance, wide.c_str());
    if (!icon) return false;
    Replace(icon, true);
    return true;
}

void TIcon::LoadFromResourceName(HINSTANCE instance, std::string_view name) {
    if (!TryLoadFromResourceName(instance, name))
        throw Exception("Icon resource " + std::string(name) + " not found");
}

void TIcon::LoadFromResourceID(HINSTANCE instance, int id) {
    HICON icon = LoadIconResource(instance, MAKEINTRESOURCEW(id));
    if (!icon) throw Exception("Icon resource #" + std::to_string(id) + " not found");
    Replace(icon, true);
}

int TIcon::Width() const {
    ICONINFO info{};
    if (!FHandle || !::GetIconInfo(FHandle, &info)) return 0;
    BITMAP bm{};
    int width = 0;
    if (info.hbmColor && ::GetObjectW(info.hbmColor, sizeof bm, &bm)) width = bm.bmWidth;
    else if (info.hbmMask && ::GetObjectW(info.hbmMask, sizeof bm, &bm)) width = bm.bmWidth;
    // GetIconInfo creates these bitmaps for the caller, so both are deleted on every path that
    // gets this far.
    if (info.hbmColor) ::DeleteObject(info.hbmColor);
    if (info.hbmMask) ::DeleteObject(info.hbmMask);
    return width;
}

int TIcon::Height() const {
    ICONINFO info{};
    if (!FHandle || !::GetIconInfo(FHandle, &info)) return 0;
    BITMAP bm{};
    int height = 0;
    // A monochrome icon keeps its AND and XOR masks in one bitmap of twice the height.
    if (info.hbmColor && ::GetObjectW(info.hbmColor, sizeof bm, &bm)) height = bm.bmHeight;
    else if (info.hbmMask && ::GetObjectW(info.hbmMask, sizeof bm, &bm)) height = bm.bmHeight / 2;
    if (info.hbmColor) ::DeleteObject(info.hbmColor);
    if (info.hbmMask) ::DeleteObject(info.hbmMask);
    return height;
}

void TIcon::Assign(const TPersistent* source) {
    if (!source) {
        Replace(nullptr, false);
        return;
    }
    if (auto* icon = dynamic_cast<const TIcon*>(source)) {
        if (icon == this) return;
        HICON copy = icon->FHandle ? ::CopyIcon(icon->FHandle) : nullptr;
        // Throwing before Replace leaves this icon unchanged when the copy fails.
        if (icon->FHandle && !copy) throw Exception("Cannot copy the icon");
        Replace(copy, true);
        return;
    }
    TPersistent::Assign(source);
}
