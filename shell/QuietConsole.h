#pragma once

class QString;

// Keeps the console free of what nobody at the computer can act on: Qt
// Multimedia reports on every start without a sound server that it could
// not connect to one, while the program handles the missing output itself
// (the telephone shows its digits instead). Everything else passes on.
void InstallQuietConsole();

// Whether a message of the given text is one of those kept off the console.
bool IsQuietedMessage(const QString &text);
