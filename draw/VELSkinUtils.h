// The drawing primitives every drawing part of the engine calls: composing skin images onto
// canvases, gradients, arrows, frames, colour arithmetic, text shortening, rotations, the window
// region built from the frame images, and queries on the system and the framework's forms.
//
// The portable primitives are declared in the headers included here. The functions on windows
// and device contexts exist only on Windows; their Win32 types are named by their tags so that
// this header does not pull in the Win32 headers (HWND is HWND__*, HDC is HDC__*, BOOL is int,
// LONG is long, UINT is unsigned).
#pragma once

#include <string>
#include <string_view>

#include "draw/BitmapDrawing.h"
#include "draw/Colors.h"
#include "draw/Geometry.h"
#include "draw/Regions.h"
#include "draw/Shapes.h"
#include "draw/SystemInfo.h"
#include "draw/Text.h"

#ifdef _WIN32

struct HWND__;
struct HDC__;
struct tagSCROLLBARINFO;
struct tagCOMBOBOXINFO;

// Builds the window region from the frame images (BuildWindowRegionRects) and hands it to the
// window (SetWindowRgn, redrawing). The window owns the region afterwards; when it refuses it,
// the region is deleted and false is returned.
bool SetWindowRegionFromBitmaps(HWND__* window, const TBitmap* titleImage, const TBitmap* bottomImage, bool useTitle,
                                bool useBottom, int titleMinY, int titleMaxY, int bottomMinY, int bottomMaxY,
                                TColor transparentColor, int height, int width);

// user32's GetScrollBarInfo, GetComboBoxInfo and GetAncestor, bound on first use; 0 when any of
// the three cannot be bound (then all three answer 0 without trying again).
int SafeGetScrollBarInfo(HWND__* window, long objectId, tagSCROLLBARINFO* info);
int SafeGetComboBoxInfo(HWND__* window, tagCOMBOBOXINFO* info);
HWND__* SafeGetAncestor(HWND__* window, unsigned flags);

// The window's text as a wide string (InternalGetWindowTextW); empty off the NT platform or when
// the function cannot be bound.
std::wstring GetWindowTextUnicode(HWND__* window);

// Width in pixels of a wide string on a device context (GetTextExtentPoint32W).
int TextWidthWOnDC(HDC__* dc, std::wstring_view text);

// Frames the whole window, non-client area included, one pixel wide in outerColor, and when
// drawInner the ring inside it in innerColor.
void DrawWindowFrame(HWND__* window, TColor outerColor, TColor innerColor, bool drawInner);

// Operations on the application framework's forms and controls (defined with the framework).
class TObject;
class TCustomForm;
class TForm;
class TWinControl;

// The first form of the screen's form list (from index 0) whose window handle is handle; null when none.
TForm* FindFormByHandle(HWND__* handle);
// Whether the form counts as active: asks a skinned window (SKM_ISACTIVE), else the framework's
// notion of the active form, MDI children included.
bool IsFormActive(TCustomForm* form);
// The work area of the monitor nearest to the window (the system work area without a main form
// or monitor), with Bottom reduced by 1.
void GetMonitorWorkArea(HWND__* window, TRect& rect);
// Sets Left, Top, Width and Height, in that order, one property at a time.
void SetFormBounds(TCustomForm* form, const TRect& rect);
// Whether the object's class publishes a property of that name.
bool HasPublishedProperty(const TObject* object, std::string_view name);
// DrawWindowFrame on the control's window.
void DrawControlFrame(TWinControl* control, TColor outerColor, TColor innerColor, bool drawInner);

#endif
