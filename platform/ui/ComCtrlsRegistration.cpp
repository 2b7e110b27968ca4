// Class registration of the comctl32 controls for form files.
//
// Component.h comes first: <windows.h> defines RegisterClass as a macro, which must not reach the
// registration template.
#include "platform/rtl/Component.h"

#include "platform/ui/CoolBar.h"
#include "platform/ui/DateTimePicker.h"
#include "platform/ui/HotKey.h"
#include "platform/ui/ListView.h"
#include "platform/ui/StatusBar.h"
#include "platform/ui/TabControls.h"
#include "platform/ui/TrackBar.h"
#include "platform/ui/TreeView.h"
#include "platform/ui/UpDown.h"

void RegisterComCtrlsClasses() {
    RegisterClasses<TTabControl, TPageControl, TTabSheet, TTrackBar, TUpDown, TDateTimePicker, TStatusBar,
                    TListView, TTreeView, THotKey, TCoolBar>();
}
