// The one way Windows code includes the Win32 headers. The framework names some of its members
// like Win32 macros (DrawText, TextOut, RegisterClass, ...); those macros are removed here, and
// Windows code calls the explicit W functions instead (DrawTextW, TextOutW), as it does throughout.
#pragma once

#ifndef _WIN32
#error "Windows code only"
#endif

#include <windows.h>

#undef DrawText
#undef TextOut
#undef GetObject
#undef DeleteFile
#undef LoadBitmap
#undef CopyFile
#undef CreateFont
// The framework's class registry has RegisterClass, and the colour helpers GetRValue/GetGValue/
// GetBValue are functions: without these undefs the order of includes would decide whether they
// compile. Win32 callers use RegisterClassExW and the functions.
#undef RegisterClass
#undef GetRValue
#undef GetGValue
#undef GetBValue
