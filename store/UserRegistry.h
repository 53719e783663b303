#pragma once

#include "DayCount.h"
#include "FixedFields.h"
#include "Indexed.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <vector>

// The current data file of one exercise.
struct tEntry
{
    tDateTime LastAppend = 0; // sign-in time of the session whose results were last appended
    QString FileName;         // full name of the current monthly data file; empty before the first save
    bool operator==(const tEntry &) const = default;
};

// One detective: name, creation date, result file names, start lengths.
// A new tUser carries the creation defaults; RegDate is today's date.
struct tUser
{
    tUser();

    QString Name;
    tDateTime RegDate = 0;
    QStringList TeleFiles;
    QStringList MemoFiles;
    QStringList WordFiles;
    QStringList PictureFiles;
    QString TeleSummaryFile;
    QString MemoSummaryFile;
    QString WordSummaryFile;
    QString PictureSummaryFile;
    tEntry TeleEntry;
    tEntry MemoEntry;
    tEntry WordEntry;
    tEntry PictureEntry;
    tIndexed<qint32, 1, 3> TeleStart; // by telephone mode
    tIndexed<qint32, 1, 3> MemoStart; // by memo mode
    quint8 Reserved = 0;
    qint16 Door = 0;

    bool operator==(const tUser &) const = default;
};

// Size of a user record in the registry file with all four lists empty;
// every list entry adds ShortTextSize bytes.
inline constexpr qint64 UserRecordSize = 2379;
inline constexpr qint64 EmptyRegistrySize = 12;

// The registry file of the detective name in the data folder folder (which
// ends with a separator): folder + name + ".mnu".
QString RegistryFileName(const QString &folder, const QString &name);

enum class tRegistryRead {
    Read,        // every user read
    NotRegistry, // the first ten bytes are not the registry's magic
    Damaged,     // cannot be opened or read, or ends early; error holds the reason
    Stopped,     // afterUser answered false
};
// Reads a registry file, appending its users to users.
// afterUser runs for each user as soon as it is read and appended.
tRegistryRead ReadRegistryFile(const QString &fileName, std::vector<std::unique_ptr<tUser>> &users,
                               QString &error, const std::function<bool(tUser &)> &afterUser = {});

// Creates the registry file empty if missing, replaces users with its
// users and runs afterUser for each (the session reads his summary files).
// Failures are reported.
bool LoadRegistry(const QString &fileName, std::vector<std::unique_ptr<tUser>> &users,
                  const std::function<bool(tUser &)> &afterUser = {});
// Rewrites a registry file from users (through a temporary file that
// replaces the old one only when complete). Failures are reported.
bool SaveRegistry(const QString &fileName, const std::vector<std::unique_ptr<tUser>> &users);
