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
    tDateTime LastAppend = 0; // SignInTime of the sign-in whose results were last appended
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

// "-" means nobody is signed in.
extern QString CurUserName;
// DataPath + CurUserName + ".mnu", rebuilt by every load.
extern QString RegistryFile;
// Users read by the last load, plus a detective just created. Replacing
// the list (every load) clears CurUser, which points into it.
extern std::vector<std::unique_ptr<tUser>> UserList;
extern tUser *CurUser;
// The moment of the successful sign-in; names the month of new data files.
extern tDateTime SignInTime;

inline bool SomebodySignedIn()
{
    return !CurUserName.isEmpty() && CurUserName != QLatin1String("-");
}

enum class tRegistryRead {
    Read,        // every user read
    NotRegistry, // the first ten bytes are not the registry's magic
    Damaged,     // cannot be opened or read, or ends early; error holds the reason
    Stopped,     // afterUser answered false
};
// Reads a registry file into users without touching the store's values.
// afterUser runs for each user as soon as it is read and appended.
tRegistryRead ReadRegistryFile(const QString &fileName, std::vector<std::unique_ptr<tUser>> &users,
                               QString &error, const std::function<bool(tUser &)> &afterUser = {});

// Creates the registry file empty if missing, replaces UserList with its
// users and reads each user's summary files. Failures are reported.
bool LoadUserRegistry();
// Rewrites RegistryFile from UserList (through a temporary file that
// replaces the old one only when complete). Failures are reported.
bool SaveUserRegistry();
// The first user whose Name equals name exactly (letter case counts).
tUser *FindUser(const QString &name);
// Appends a user to UserList and answers it.
tUser *AppendUser(std::unique_ptr<tUser> user);
// Drops UserList and CurUser (when the main window closes).
void ReleaseUserList();
