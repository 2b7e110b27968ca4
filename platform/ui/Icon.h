// TIcon: an icon handle with one owner.
//
// The icon owns its HICON (DestroyIcon when it changes or goes) unless it was given one with
// owned = false (a shared system icon, an icon another object keeps). Assign makes an owned copy
// (CopyIcon), so two TIcon objects never destroy the same handle.
#pragma once

#include <functional>
#include <string_view>

#include "platform/rtl/Persistent.h"
#include "platform/ui/Controls.h"  // the Win32 headers, after the graphics layer's names

class TIcon : public TPersistent {
    VEL_CLASS(TIcon, TPersistent)
public:
    TIcon() = default;
    ~TIcon() override;
    TIcon(const TIcon&) = delete;
    TIcon& operator=(const TIcon&) = delete;

    HICON Handle() const { return FHandle; }
    // Takes handle (null empties the icon); the previous owned handle is destroyed.
    void SetHandle(HICON handle, bool owned = true);
    // Gives up the handle without destroying it; the icon is empty afterwards.
    HICON ReleaseHandle();
    bool Empty() const { return FHandle == nullptr; }
    bool OwnsHandle() const { return FOwned; }

    // The named RT_GROUP_ICON resource of a module at its default size (LoadImageW, owned).
    // Raises EResNotFound-like Exception when the module has no such icon. Integer resource ids
    // are given as MAKEINTRESOURCE through LoadFromResourceID.
    void LoadFromResourceName(HINSTANCE instance, std::string_view name);
    void LoadFromResourceID(HINSTANCE instance, int id);
    // Like LoadFromResourceName, but answers false (and keeps the icon unchanged) when the
    // module has no such icon.
    bool TryLoadFromResourceName(HINSTANCE instance, std::string_view name);

    // Size of the icon's image (0 x 0 when empty).
    int Width() const;
    int Height() const;

    // Copies another TIcon (a copy of its handle, owned by this icon); null source empties it.
    void Assign(const TPersistent* source) override;
    using TPersistent::Assign;

    // After every change of the handle.
    std::function<void()> OnChange;

private:
    void Replace(HICON handle, bool owned);
    HICON FHandle = nullptr;
    bool FOwned = false;
};
