// The engine unit's process-wide state: the discovery hook and the engine that installed it, the
// class names whose windows are skinned when activated, the dialog not to skin again, and the two
// image lists of the skinned menus. None of it belongs to a single engine.
//
// The lists are made on first use (the first engine, or the first query) and live until the
// program ends; everything runs on the GUI thread.
#pragma once

#include <memory>
#include <string>

#include "platform/gfx/ImageList.h"
#include "platform/os/WinApi.h"
#include "platform/rtl/StringList.h"

class TvelSkinEngine;

// The installed CBT hook, or null while no engine hooks.
extern HHOOK HookHandle;
// The engine that installed the hook; all hook decisions use its settings.
extern TvelSkinEngine* HookEngine;
// The raw dialog whose skinned window was most recently destroyed; the next activation of it is
// not registered again.
extern HWND SkipDialogHandle;

// Window class names whose windows are skinned when activated; no duplicates, compared without
// regard to case. Starts with "TSelectDirDlg", "TForm", "TfrmRegBrowser", "TfrmFTPBrowser" and
// "TTntForm.UnicodeClass".
TStringList& AutoSkinClasses();
// Adds a class name unless it is already listed (names are never removed).
void RegisterAutoSkinClass(const std::string& className);

// Image 0 is the check mark drawn for checked menu items without an image of their own: the
// program's bitmap resource "VELSKIN_MENU_CHECKED" until a skin brings SKIN2_CHECKEDMENUICON.
TImageList& CheckedMenuImages();
// An empty image list given to main menus without images so that their items reserve room for
// one; the menu drawing treats it as no image list.
TImageList& MenuImagesPlaceholder();

// A bitmap resource (RT_BITMAP) of the program as a bitmap; null when the program has none.
// Raises EInvalidGraphic when the resource is damaged.
std::unique_ptr<TBitmap> LoadBitmapResource(const wchar_t* name);

// The name of the check-mark bitmap resource.
inline constexpr const wchar_t* MenuCheckedResourceName = L"VELSKIN_MENU_CHECKED";
