// Class registration of the standard controls for form files.
//
// Component.h comes before anything that includes <windows.h>: the Win32 headers define
// RegisterClass as a macro, which would otherwise rename the registry's function in its text.
#include "platform/rtl/Component.h"
#include "platform/ui/Buttons.h"
#include "platform/ui/ExtCtrls.h"
#include "platform/ui/ProgressBar.h"
#include "platform/ui/StdCtrls.h"

void RegisterStdCtrlsClasses() {
    RegisterClasses<TButton, TBitBtn, TEdit, TMemo, TMaskEdit, TLabel, TPanel, TProgressBar>();
}
