#pragma once

#include <QString>
#include <array>

// The four doors of the sign-in and the rules for a detective's name.

// The plate of a free door.
inline const QString FreeDoorPlate = QStringLiteral("Neuer Detektiv...");

inline constexpr int DoorCount = 4;
// The name on each door, trimmed; empty for a free door.
using tDoorNames = std::array<QString, DoorCount>;

// dataFolder + "user.lst".
QString DoorListFile(const QString &dataFolder);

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
// must survive the Windows-1252 files unchanged. "-" stands for nobody.
QString RefusedNameReason(const QString &name);

// The most characters a name can have in this data folder: the files keep
// each other's full paths in 255-character fields, and the longest path a
// name ever gets is the data folder + name + "BK_99_99.dat". Below 1 when
// the folder leaves no room at all.
int LongestNameIn(const QString &dataFolder);
// Why the name is too long for this data folder (the message says how many
// characters are possible), or empty when it fits.
QString NameTooLongReason(const QString &name, const QString &dataFolder);

// Whether a detective of this name has a registry file in the data folder,
// letter case ignored: on the file systems the folder may live on, "anna"
// and "Anna" are one file.
bool DetectiveRegistered(const QString &name, const QString &dataFolder);
