#pragma once

#include <QString>
#include <array>

// The four doors of the sign-in and the rules for a detective's name.

// The plate of a free door.
inline const QString FreeDoorPlate = QStringLiteral("Neuer Detektiv...");

inline constexpr int DoorCount = 4;
// The name on each door, trimmed; empty for a free door.
using tDoorNames = std::array<QString, DoorCount>;

// DataPath + "user.lst".
QString DoorListFile();

// The door list: one line per door, CR LF, Windows-1252; an empty line is a
// free door. A missing, short or unreadable file leaves the remaining doors
// free; lines after the fourth are not read.
tDoorNames ReadDoorList(const QString &fileName);

// Writes the four lines whole or not at all (a failed write keeps the
// former list). Answers false with the reason in error.
bool WriteDoorList(const QString &fileName, const tDoorNames &names, QString *error = nullptr);

// Why a name cannot become a detective, or empty when it can. The name is the
// stem of the detective's file names, so it must be a file name on every
// system the data folder may live on, must not leave the data folder, and
// must survive the Windows-1252 files unchanged.
QString RefusedNameReason(const QString &name);
