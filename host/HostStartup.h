// Start-up of velhost.exe: the single-instance guard, the application object, the host dialog,
// the skin named on the command line, the message loop.
#pragma once

#include <string>
#include <vector>

// The named mutex that marks a running host: the product's executable name.
inline constexpr const wchar_t* HostMutexName = L"velhost.exe";

// Creates the instance mutex (initially owned) and answers whether another copy made it first.
// The handle stays open for the life of the process. Any failure counts as no other copy.
bool AnotherHostRunning();
// The message box of a second copy: caption "提示", the title followed by "已经运行...".
void ShowAlreadyRunning();
// The process's arguments without the program name, as UTF-8.
std::vector<std::string> HostCommandLine();
// Shows a message of the host to the user (a message box captioned with the title).
void ShowHostMessage(const std::string& text);

// The whole program; returns the exit code.
int RunHost();
