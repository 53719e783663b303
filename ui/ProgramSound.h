#pragma once

#include "SoundPlayer.h"

// The one player of the program, used by the main window and the exercises.
// Until something else is installed it is the Qt Multimedia player. Kept
// apart from the SoundPlayer interface, which the Qt player implements, so
// that the interface does not depend on one of its implementations.
SoundPlayer &soundPlayer();
// Installs a player (tests install a recording double; nullptr restores the
// real one) and returns the one installed before. Ownership stays with the
// caller.
SoundPlayer *setSoundPlayer(SoundPlayer *player);
