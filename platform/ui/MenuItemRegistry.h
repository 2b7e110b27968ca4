// The live menu items of the program: command ids and the look-up that lets native menu messages
// (which carry an item's address as item data, or its command id) find an item safely.
#pragma once

#include "platform/os/WinApi.h"

class TMenuItem;

// A command id no live item has (1..0xFFFF); raises EMenuError when all are taken.
UINT AllocateMenuCommand(TMenuItem* item);
// Gives the id back and forgets the item.
void ReleaseMenuCommand(UINT command);
// The live item at that address, or null (the address is compared, never dereferenced).
TMenuItem* LiveMenuItem(ULONG_PTR address);
// The live item with that command id, or null.
TMenuItem* MenuItemOfCommand(UINT command);
