#pragma once

#include <functional>

// Results reach the disk when the program closes. When the desktop session
// ends instead (log-out, shut-down) or the system asks the program to end
// (a terminate signal, a console control event), the same saving steps run,
// without the credits screen; after a terminate request the program ends.
//
// save runs the saving steps and answers whether everything was saved; it
// must be safe to call more than once (later calls save only what is new).
void SaveAtSessionEnd(std::function<bool()> save);

// The session manager or the system has announced the end: the day is saved
// now, and a close that follows is no longer the trainee's way out (no
// credits screen). Called by the handlers SaveAtSessionEnd installs.
void SessionEnds();

// The end has been announced (see SessionEnds).
bool SessionEnding();
