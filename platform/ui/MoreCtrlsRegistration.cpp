// Component.h comes first: <windows.h> defines RegisterClass as a macro, which would otherwise
// rename the registry's function inside the RegisterClass<T> template.
#include "platform/rtl/Component.h"

#include "platform/ui/MoreCtrlsRegistration.h"

#include "platform/ui/CheckBoxes.h"
#include "platform/ui/ComboBoxEx.h"
#include "platform/ui/ComboBoxes.h"
#include "platform/ui/Frames.h"
#include "platform/ui/Grids.h"
#include "platform/ui/GroupBox.h"
#include "platform/ui/ListBox.h"
#include "platform/ui/ScrollBar.h"
#include "platform/ui/ScrollBox.h"
#include "platform/ui/SpeedButton.h"

void RegisterMoreCtrlsClasses() {
    RegisterClasses<TCheckBox, TRadioButton, TComboBox, TComboBoxEx, TListBox, TScrollBar, TGroupBox,
                    TSpeedButton, TScrollBox, TFrame, TStringGrid, TDrawGrid>();
}
