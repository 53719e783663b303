#pragma once

#include "Indexed.h"
#include "ResultRecords.h"
#include "UserRegistry.h"

#include <QList>
#include <QString>
#include <optional>

namespace DayJournal {
enum class Exercise : quint8;
}

// Codes of the four exercises in file names, in the store's fixed order:
// telephone, memo protocol, word search, picture search.
inline const QString CodeTele = QStringLiteral("TS");
inline const QString CodeMemo = QStringLiteral("BS");
inline const QString CodeWord = QStringLiteral("WS");
inline const QString CodePicture = QStringLiteral("BK");

inline constexpr qint64 SpanSummarySize = 68;  // telephone, memo protocol
inline constexpr qint64 LevelSummarySize = 72; // word and picture search
inline constexpr double NoValue = -999;

// The day's results, in the order the runs finished. They exist only while
// somebody is signed in (CreateDayResults after sign-in, ReleaseDayResults
// when the main window hides).
extern std::optional<QList<tTeleStat>> TeleDayResults;
extern std::optional<QList<tBmpSndStat>> MemoDayResults;
extern std::optional<QList<tWortKatStat>> WordDayResults;
extern std::optional<QList<tBmpKatStat>> PictureDayResults;
void CreateDayResults();
void ReleaseDayResults();

// Summary of the signed-in detective's saved runs (-999 = no value yet),
// indexed by mode 1..3 or level 1..4. Stays at its sign-in value until exit.
extern tIndexed<qint32, 1, 3> TeleBest;
extern tIndexed<double, 1, 3> TeleAvg;
extern tIndexed<double, 1, 3> TeleCount;
extern tIndexed<qint32, 1, 3> MemoBest;
extern tIndexed<double, 1, 3> MemoAvg;
extern tIndexed<double, 1, 3> MemoCount;
extern tIndexed<double, 1, 4> WordAvg;
extern tIndexed<double, 1, 4> WordCount;
extern tIndexed<double, 1, 4> PictureAvg;
extern tIndexed<double, 1, 4> PictureCount;

// Earlier runs in all, for the feedback panels. Word and picture totals
// count levels 1..3 only.
extern double TeleTotal;
extern double MemoTotal;
extern double WordTotal;
extern double PictureTotal;

// The content of one summary file.
struct tSpanSummary
{
    tDateTime Written = 0; // date of writing; not used by the program
    tIndexed<qint32, 1, 3> Best;
    tIndexed<double, 1, 3> Avg;
    tIndexed<double, 1, 3> Count;
};
struct tLevelSummary
{
    tDateTime Written = 0;
    tIndexed<double, 1, 4> Avg;
    tIndexed<double, 1, 4> Count;
};
// Read a summary file without touching the store's values; error holds the
// reason of a failure (empty when the system gave none).
bool ReadSpanSummary(const QString &fileName, tSpanSummary &summary, QString &error);
bool ReadLevelSummary(const QString &fileName, tLevelSummary &summary, QString &error);

// Every best and mean -999, every count 0.
void ResetSummary();
// Recomputes the four totals from the counts (after every sign-in).
void ComputeTotals();

// The summary rules applied after a record is saved. A mode outside 1..3
// leaves the summary alone.
void AddToSummary(const tTeleStat &record);
void AddToSummary(const tBmpSndStat &record);
void AddToSummary(const tWortKatStat &record);
void AddToSummary(const tBmpKatStat &record);
// The rules themselves, on given arrays.
void AddSpanRun(tIndexed<qint32, 1, 3> &best, tIndexed<double, 1, 3> &avg, tIndexed<double, 1, 3> &count,
                int mode, int longestLength, qint32 bestLength);
void AddLevelRun(tIndexed<double, 1, 4> &avg, tIndexed<double, 1, 4> &count, const tKatStat &record);

// DataPath + CurUserName + code + ".dat" while that file does not exist,
// otherwise the monthly data file name of SignInTime. Empty, after "Kein
// User ausgewählt", when nobody is signed in.
QString ResultFileName(const QString &code);
// DataPath + CurUserName + code + ".dat".
QString SummaryFileName(const QString &code);
// DataPath + CurUserName + code + "_YY_MM.dat" for the month of signIn.
QString MonthlyFileName(const QString &code, tDateTime signIn);

// New detective (CurUserName set): names and writes four fresh summary files.
bool SetUpResultFiles(tUser &user);
// Reads the four summary files into the summary values. When the data
// folder has moved, file names are rebased onto DataPath.
bool ReadSummaryFiles(tUser &user);
// Rewrites the four summary files from the summary values, dated today;
// each file's new content is noted in the day journal before it is written.
bool WriteSummaryFiles(tUser &user);
// One summary file: its content from the summary values, its name, writing
// and reading it (into the summary values).
QByteArray SummaryFileBytes(DayJournal::Exercise exercise);
QString &SummaryFileOf(tUser &user, DayJournal::Exercise exercise);
bool WriteSummaryFile(tUser &user, DayJournal::Exercise exercise, const QByteArray &bytes);
bool ReadSummaryFile(tUser &user, DayJournal::Exercise exercise);
// The data file a save of the session signed in at signIn appends to,
// updating the detective's entry (and list) for it as the save does: the
// current file is continued within its month, a new month starts the
// monthly file of signIn.
QString DataFileForSave(const QString &code, tEntry &entry, QStringList &files, tDateTime signIn);
// At exit: appends the day's records to the monthly data files, updates
// the summary and writes it. Tells the trainee when the day is not saved.
// On success the caller writes the registry (SaveUserRegistry).
bool SaveDayResults(tUser &user);
