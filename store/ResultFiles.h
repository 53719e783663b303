#pragma once

#include "Indexed.h"
#include "ResultRecords.h"
#include "UserRegistry.h"

#include <QByteArray>
#include <QDate>
#include <QList>
#include <QString>
#include <array>
#include <functional>

namespace DayJournal {
// The exercises in the store's order, as the result files name them (the
// day journal numbers them so too).
enum class Exercise : quint8 { Tele = 0, Memo = 1, Word = 2, Picture = 3 };
inline constexpr int ExerciseCount = 4;
} // namespace DayJournal

// Codes of the four exercises in file names, in the store's fixed order:
// telephone, memo protocol, word search, picture search.
inline const QString CodeTele = QStringLiteral("TS");
inline const QString CodeMemo = QStringLiteral("BS");
inline const QString CodeWord = QStringLiteral("WS");
inline const QString CodePicture = QStringLiteral("BK");

inline constexpr qint64 SpanSummarySize = 68;  // telephone, memo protocol
inline constexpr qint64 LevelSummarySize = 72; // word and picture search
inline constexpr double NoValue = -999;

// The day's runs of the four exercises, in the order they finished.
struct tDayLists
{
    QList<tTeleStat> Tele;
    QList<tBmpSndStat> Memo;
    QList<tWortKatStat> Word;
    QList<tBmpKatStat> Picture;

    bool isEmpty() const { return Tele.isEmpty() && Memo.isEmpty() && Word.isEmpty() && Picture.isEmpty(); }
    void clear();
};

// Summary of a detective's saved runs (-999 = no value yet), indexed by
// mode 1..3 or level 1..4, with the earlier runs in all for the feedback
// panels. A new summary holds nothing: every best and mean -999, every
// count and total 0.
struct tSummary
{
    tIndexed<qint32, 1, 3> TeleBest;
    tIndexed<double, 1, 3> TeleAvg;
    tIndexed<double, 1, 3> TeleCount;
    tIndexed<qint32, 1, 3> MemoBest;
    tIndexed<double, 1, 3> MemoAvg;
    tIndexed<double, 1, 3> MemoCount;
    tIndexed<double, 1, 4> WordAvg;
    tIndexed<double, 1, 4> WordCount;
    tIndexed<double, 1, 4> PictureAvg;
    tIndexed<double, 1, 4> PictureCount;
    // Word and picture totals count levels 1..3 only.
    double TeleTotal = 0;
    double MemoTotal = 0;
    double WordTotal = 0;
    double PictureTotal = 0;

    tSummary();
    // Every best and mean -999, every count 0 (the totals stay).
    void reset();
    // Recomputes the four totals from the counts (after every sign-in).
    void computeTotals();
    // The summary rules applied after a record is saved. A mode outside
    // 1..3 leaves the summary alone.
    void add(const tTeleStat &record);
    void add(const tBmpSndStat &record);
    void add(const tWortKatStat &record);
    void add(const tBmpKatStat &record);
};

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
// Read a summary file; error holds the reason of a failure (empty when the
// system gave none).
bool ReadSpanSummary(const QString &fileName, tSpanSummary &summary, QString &error);
bool ReadLevelSummary(const QString &fileName, tLevelSummary &summary, QString &error);

// The rules themselves, on given arrays.
void AddSpanRun(tIndexed<qint32, 1, 3> &best, tIndexed<double, 1, 3> &avg, tIndexed<double, 1, 3> &count,
                int mode, int longestLength, qint32 bestLength);
void AddLevelRun(tIndexed<double, 1, 4> &avg, tIndexed<double, 1, 4> &count, const tKatStat &record);

// The files of the detective name in the data folder folder (which ends
// with a separator): his summary folder + name + code + ".dat" and his
// monthly data file folder + name + code + "_YY_MM.dat" for the month of
// signIn.
QString SummaryFileName(const QString &folder, const QString &name, const QString &code);
QString MonthlyFileName(const QString &folder, const QString &name, const QString &code, tDateTime signIn);

// Notes a summary file's new content before the file is written (the day
// journal); false keeps the file as it is. Empty: nothing to note.
using SummaryNote = std::function<bool(DayJournal::Exercise, const QByteArray &)>;

// New detective: names his four summary files after folder and his name
// (name; "Kein User ausgewählt" when it is empty or "-"), resets summary
// and writes the four files from it.
bool SetUpResultFiles(const QString &folder, const QString &name, tUser &user, tSummary &summary,
                      const SummaryNote &note = {});
// Reads the four summary files into summary. The data folder in use
// decides: every stored file name of another folder (the data folder was
// moved or copied) is rebased onto folder, whether or not the old file
// still exists.
bool ReadSummaryFiles(const QString &folder, tUser &user, tSummary &summary);
// Rewrites the four summary files from summary, dated today; each file's
// new content is noted (note) before it is written.
bool WriteSummaryFiles(tUser &user, const tSummary &summary, const SummaryNote &note = {});
// One summary file: its content from summary, its name, writing and
// reading it (into summary).
QByteArray SummaryFileBytes(DayJournal::Exercise exercise, const tSummary &summary);
QString &SummaryFileOf(tUser &user, DayJournal::Exercise exercise);
bool WriteSummaryFile(tUser &user, DayJournal::Exercise exercise, const QByteArray &bytes);
bool ReadSummaryFile(tUser &user, DayJournal::Exercise exercise, tSummary &summary);
// The data file a save of the session signed in at signIn appends to,
// updating the detective's entry (and list) for it as the save does: the
// current file is continued within its month, a new month starts the
// monthly file of signIn (in folder, after the detective's name).
QString DataFileForSave(const QString &folder, const QString &name, const QString &code, tEntry &entry,
                        QStringList &files, tDateTime signIn);
// At exit: appends the day's records (lists) of the detective user, signed
// in at signIn as name, to his monthly data files in folder, adds them to
// summary and writes it. Tells the trainee when the day is not saved. On
// success the caller writes the registry.
bool SaveDayResults(const QString &folder, const QString &name, tUser &user, const tDayLists &lists,
                    tSummary &summary, tDateTime signIn, const SummaryNote &note = {});

// The runs of one day that are saved already, read back from the monthly
// data files of the detective user (his files are named after name in
// folder), for the day results after a restart on the same day. The files
// that can hold runs of the day are read: the current data file of each
// exercise and the files of the day's month and of the month of the day
// before (a sign-in late the evening before saves into its own month's
// file, with the runs done after midnight). For the span exercises the
// longest length presented before the day is read from all listed files as
// well, per mode, and the runs before the day are counted. A file that
// cannot be opened or whose size is not a whole number of records marks its
// exercise unreadable: none of its runs are taken then. A missing file
// holds no runs (for what lies before the day, a listed file that is
// missing leaves it unknown).
struct tSavedDay
{
    tDayLists Runs; // the saved runs dated on the day, oldest first
    // Per exercise (DayJournal::Exercise): its files could be read.
    std::array<bool, DayJournal::ExerciseCount> Readable{true, true, true, true};
    // The longest length presented before the day, per mode (-999: none);
    // known only when every listed file of the exercise could be read.
    tIndexed<qint32, 1, 3> TeleLongestBefore;
    tIndexed<qint32, 1, 3> MemoLongestBefore;
    bool TeleLongestKnown = false;
    bool MemoLongestKnown = false;
    // Per exercise the runs dated before the day in all its files; -1 when
    // a file could not be read.
    std::array<int, DayJournal::ExerciseCount> RunsBefore{-1, -1, -1, -1};

    tSavedDay();
};
tSavedDay ReadSavedRunsOfDay(const QString &folder, const QString &name, const tUser &user, QDate day);

