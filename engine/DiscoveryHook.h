// Window discovery: a thread-local CBT hook hands dialog boxes, message forms, dock hosts and
// windows of the auto-skin classes to the engine that installed it when they are activated, and
// refuses size-grip scroll bars while skinning is active.
#pragma once

#include "platform/os/WinApi.h"

class TvelSkinEngine;

// The hook procedure (installed for the GUI thread by the first engine made at run time).
LRESULT CALLBACK CbtHookProc(int code, WPARAM wParam, LPARAM lParam);

// Installs the hook for the current thread and records engine as HookEngine. Raises when the
// system refuses the hook.
void InstallDiscoveryHook(TvelSkinEngine* engine);
// Removes the hook and clears HookEngine (nothing when none is installed).
void RemoveDiscoveryHook();
