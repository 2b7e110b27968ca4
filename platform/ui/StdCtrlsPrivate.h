// Pieces shared by the standard controls' sources.
#pragma once

#include <string>

#include "platform/os/WinApi.h"

// Whether charCode (a WM_CHAR / CM_DIALOGCHAR character) is the accelerator "&x" marks in caption,
// without regard to case; "&&" is a plain "&".
bool IsAccel(WPARAM charCode, const std::string& caption);
