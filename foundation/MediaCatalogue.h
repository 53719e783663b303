#pragma once

#include <QString>
#include <QStringList>
#include <array>

// Folders of the media files and of the task files; each ends in a separator.
extern QString InstallPath;
extern QString WavPath;
extern QString BmpPath;
extern QString HlpPath;

// Every file the program needs, checked at start-up in this order.
extern const QStringList BmpFileList; // 71 pictures in BmpPath
extern const QStringList WavFileList; // 65 sounds in WavPath
extern const QStringList RtfFileList; // 28 help and tip pages in HlpPath

// Pictures and sounds of the ten memo-protocol items: the picture of item i
// is BmpPath + MemoBmpNames[i] + ".bmp", its sound WavPath + MemoWavNames[i] + ".WAV".
extern const std::array<QString, 10> MemoBmpNames;
extern const std::array<QString, 10> MemoWavNames;

// Where the media lie without installation settings: the working folder
// when it holds them (a build folder or a copied installation), otherwise
// the share folder of an installed program ("../share/kopfwerk/" from the
// program folder) when that holds them, otherwise the working folder again
// (the media check then names what is missing).
QString MediaFolderWithoutSettings(const QString &workingFolder, const QString &programFolder);

// Fills the four folders from the installation settings, or, without them,
// from MediaFolderWithoutSettings. Returns false when the settings exist but cannot
// be read completely (then the program must not start).
bool ReadMediaFolders();

// True when every catalogued file exists; otherwise the first missing file
// has been reported through the message service.
bool CheckMediaFiles();

// The text that reports a missing catalogued file.
QString MissingFileMessage(const QString &fileName);

// The path of a media file, matching its name without regard to letter case:
// MediaFile(BmpPath, "geige.bmp") finds "GEIGE.BMP". An exact match wins;
// when no file matches, the path as asked for is returned.
QString MediaFile(const QString &folder, const QString &name);
bool MediaFileExists(const QString &folder, const QString &name);
