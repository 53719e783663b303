#pragma once

#include <QString>

class SoundPlayer;

// The check of the sound output that a heard run (the telephone's and the
// memo protocol's "Hören" and "Hören und Sehen") makes once when it starts,
// and the one message that tells the trainee the run goes on without sound.
// A run in "Sehen" plays nothing and checks nothing.

// Opens and starts probeFile and closes the player again at once. Answers
// an empty text when the sound could be started, otherwise the reason,
// worded to follow "weil": the player's own text, or a general one when the
// player gave none.
QString SoundOutputFailure(SoundPlayer &player, const QString &probeFile);

// "Eine akustische Darstellung ist nicht möglich, weil" and the reason as a
// sentence, then what the run shows instead (a whole sentence), each on
// lines of their own in the message dialog.
QString NoSoundMessage(const QString &reason, const QString &instead);
