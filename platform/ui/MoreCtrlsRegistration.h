// Registers the classes of check boxes, radio buttons, combo boxes, list boxes, scroll bars,
// group boxes, speed buttons, scroll boxes, frames and grids, so form files can name them.
#pragma once

void RegisterMoreCtrlsClasses();
