#pragma once

#include <QSize>
#include <QStringList>

class SoundPlayer;

// The program's first steps, in the order the main window takes them.

// Fonts, the message dialog and the help window; before the first window.
void InstallProgramServices();
// The program folder, from the program file's path.
void SettleProgramFolder();
// Makes the program folder the working folder, then finds the data folder
// and creates it; a failure is reported and the start goes on.
void SettleWorkingAndDataFolders();

// Test-run mode is asked for by the first argument "tl" (exactly).
bool TestRunRequested(const QStringList &arguments);

// Reads the media folders and checks the catalogue; reports a failure and
// returns false when the program must end without saving.
bool CheckMediaAtStart();

// Starts the jingle, if there is one, and returns at once while it sounds.
void StartJingle(SoundPlayer &player);

// The two display checks. Below 65536 colours or below 800 × 600 the
// trainee is asked whether to start anyway; false unless the answer is
// "Ja".
bool ColourDepthAccepted(int bitsPerPixel);
bool ScreenSizeAccepted(QSize screen);
