#pragma once

#include <QString>

// The program folder (program, task files, media by default) and the data
// folder (user registry, result files). Both always end in a separator.
extern QString ProgramDir;
extern QString DataPath;

// Trims blanks; an empty result stays empty, otherwise a separator is
// appended unless the path already ends in one.
QString WithBackslash(const QString &path);

// Decimal number with leading zeros up to width characters (7, 2 -> "07").
QString ZeroPad(qint64 number, int width);

// Creates the folder and every missing folder above it. A trailing separator
// is ignored; a bare drive or root and an existing folder are left alone.
// On failure returns false and, if error is given, the system's reason.
bool ForceFolders(const QString &path, QString *error = nullptr);

// The folder all users of the computer share for documents, trimmed; empty
// when the system has none.
QString SharedDocumentsFolder();

// Sets ProgramDir from the program file's path. On Windows, whose file names
// ignore case, the folder is kept in lower case; elsewhere the case is kept,
// since a lower-cased path would name a folder that does not exist.
void SetUpProgramDir(const QString &programFilePath);

// Sets DataPath below the shared documents folder and creates it, or, with no
// such folder, uses "Daten" beside the program folder. Returns false with the
// system's reason when the folder cannot be created; DataPath is set anyway.
bool SetUpDataPath(QString *error = nullptr);

// Where the data folder lies below the shared documents folder.
QString DataFolderBelow(const QString &sharedDocuments);
