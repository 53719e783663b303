#pragma once

#include "ProgramWindowList.h"

// Creates the long-lived windows in their order. The main window's creation
// handler runs first; when it finds another running instance of the program
// nothing else is created and the answer is false: this instance ends.
bool CreateProgramWindows();
// Destroys them (the main window owns the others).
void DestroyProgramWindows();
