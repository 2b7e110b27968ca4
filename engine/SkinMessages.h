// The engine's private window messages, sent or posted within the process. The framework never
// uses nor answers these numbers, so an unskinned window answers 0 to every one of them.
#pragma once

#include "platform/os/WinApi.h"

// To a skinned raw dialog: non-zero when it is a file-open or file-save style dialog.
constexpr UINT SKM_ISFILEDIALOG = 0x2AA9;
// To any window: 1 from every skinned window and control skinner, so nothing is skinned twice.
constexpr UINT SKM_QUERYSKINNED = 0x2AAA;
// To a skinned window: 1 active, 2 inactive.
constexpr UINT SKM_ISACTIVE = 0x2AAB;
// To a skinned control: its skinner repaints.
constexpr UINT SKM_REPAINTCONTROL = 0x2AAC;
// To the application's main form: an MDI frame repaints its frame.
constexpr UINT SKM_REPAINTFRAME = 0x2AAD;
// To the main form: wParam the MDI child form, lParam its main menu (0 = none).
constexpr UINT SKM_MDICHILDACTIVATED = WM_APP + 1000;
// To a skinned form: the height of its skinned menu bar.
constexpr UINT SKM_GETMENUBARHEIGHT = WM_APP + 1001;
// To the main form: the MDI frame rebuilds its Window menu list.
constexpr UINT SKM_REBUILDWINDOWMENU = WM_APP + 1002;
// To the MDI client window: the frame's recorded top, side and bottom frame sizes.
constexpr UINT SKM_GETFRAMETOP = WM_APP + 1003;
constexpr UINT SKM_GETFRAMESIDE = WM_APP + 1004;
constexpr UINT SKM_GETFRAMEBOTTOM = WM_APP + 1005;
// To an MDI child form: 1 when it was hidden by WM_SHOWWINDOW.
constexpr UINT SKM_ISHIDDENMDICHILD = WM_APP + 1006;

// Asks a window whether it is skinned already (SKM_QUERYSKINNED answered non-zero).
inline bool IsWindowSkinned(HWND window) { return SendMessageW(window, SKM_QUERYSKINNED, 0, 0) != 0; }
