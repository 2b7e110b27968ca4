// What a skinned window asks of the control skinners it owns, and the two process-wide skinner
// tables through which it gets them made.
//
// The skinner classes live in the skinners layer, the skinned windows in the windows layer; the
// two meet only here. The skinners layer implements TvelSkinControlIntf (its base classes
// TvelSkinControlVCL and TvelSkinControlWnd) and fills the tables at start-up; a skinned window
// looks a control up, keeps the skinner it gets and frees it through this interface: Detach,
// then delete. A framework skinner left in its control's message path when it is freed only
// passes messages on from then on (see skinners/SkinControlVCL.h); RestoreWindowProc takes it out.
#pragma once

#include <string>
#include <string_view>

#include "platform/os/WinApi.h"
#include "platform/rtl/Object.h"

class TControl;
class TvelSkinWindowIntf;

class TvelSkinControlIntf {
public:
    TvelSkinControlIntf() = default;
    TvelSkinControlIntf(const TvelSkinControlIntf&) = delete;
    TvelSkinControlIntf& operator=(const TvelSkinControlIntf&) = delete;
    virtual ~TvelSkinControlIntf() = default;

    // Re-reads what the skinner takes from the skin; the owner calls it after attaching and after
    // every skin change, then repaints the control.
    virtual void UpdateSkin() = 0;
    // Called by the owner immediately before it frees the skinner.
    virtual void Detach() = 0;
    // When true and the control publishes "ParentColor", the owner sets it after attaching.
    virtual bool UseParentColor() = 0;
    // The skinned window (created on demand for a framework control; null for a windowless one).
    virtual HWND GetHandle() = 0;
    // The framework control being skinned; null for a raw window's skinner.
    virtual TControl* SkinnedControl() const = 0;
    // Framework controls: writes the saved WindowProc back into the control. The owner does this
    // only when it releases the skinner while the skinned window goes and the form stays.
    virtual void RestoreWindowProc() = 0;
};

// A framework skinner class: creates its skinner for control, owned by window. May raise.
using TSkinControlVCLFactory = TvelSkinControlIntf* (*)(TControl* control, TvelSkinWindowIntf* window);
// A raw-window skinner class: creates its skinner for the raw window, owned by window. May raise.
using TSkinControlWndFactory = TvelSkinControlIntf* (*)(HWND handle, TvelSkinWindowIntf* window);

// Framework skinner table: appends a pair (control class, skinner class).
void RegisterSkinnerClass(TClass controlClass, TSkinControlVCLFactory skinnerClass);
// Creates the skinner of the last registered pair whose control class the control inherits from;
// null when no pair matches. Exceptions of the skinner's constructor propagate.
TvelSkinControlIntf* CreateControlSkinner(TControl* control, TvelSkinWindowIntf* window);
// The skinner class the table gives control (null when none), without creating anything.
TSkinControlVCLFactory FindSkinnerClass(const TControl* control);

// Raw-window skinner table: appends a record (window class key of at most 67 characters, skinner
// class); longer keys are cut to 67 characters.
void RegisterWndSkinnerClass(std::string_view key, TSkinControlWndFactory skinnerClass);
// Creates the skinner of the first record whose key equals key (cut to 67 characters like the
// records' keys); null when none matches. Exceptions of the skinner's constructor propagate.
TvelSkinControlIntf* CreateWndSkinner(std::string_view key, HWND handle, TvelSkinWindowIntf* window);

// Empties both tables (unit shutdown, and tests that install tables of their own).
void ClearSkinnerTables();
// Number of entries of each table.
int SkinnerClassCount();
int WndSkinnerClassCount();
