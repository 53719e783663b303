#pragma once

#include "DayCount.h"
#include "Indexed.h"
#include "ResultFiles.h"
#include "ResultRecords.h"
#include "UserRegistry.h"

#include <QByteArray>
#include <QDate>
#include <QList>
#include <QMap>
#include <QString>
#include <functional>

// The day journal: every finished run reaches the disk the moment it ends,
// not only at the exit save. Beside the detective's registry and result
// files stands his journal, data folder + name + ".jnl":
//
//   header   "KWJOURNAL" (9 bytes), format number (u16), 16 bytes in all
//   entries  type (u8), payload length (u32), payload, check (u32, the
//            first four bytes of the SHA-1 of type, length and payload)
//
// Entry types:
//   1 run              the sign-in time (f64) of the session the run was
//                      made in, the exercise (u8, 0 telephone, 1 memo
//                      protocol, 2 word search, 3 picture search), the
//                      record's bytes exactly as its data file holds them,
//                      then TeleStart[1..3] and MemoStart[1..3] (i32 each)
//                      as they stood after the run
//   2 summary image    the sign-in time (f64), the exercise (u8) and the
//                      bytes of its summary file as a save is about to
//                      write them
//
// An entry is complete when its check is right; an entry cut short by a
// crash is the journal's end. A save writes the image of each summary into
// the journal before it writes the summary, so a recovery after a crash at
// any moment knows whether a summary already counts the session's runs.
// The journal goes when the save (records, summaries, registry) is complete.

namespace DayJournal {

inline constexpr char Magic[] = "KWJOURNAL";
inline constexpr qint64 MagicSize = 9;
inline constexpr quint16 FormatVersion = 1;
inline constexpr qint64 HeaderSize = 16;

enum class EntryType : quint8 { Run = 1, SummaryImage = 2 };

// The exercises (Exercise, ExerciseCount) are the result files' (ResultFiles.h).
// "TS", "BS", "WS", "BK".
QString ExerciseCode(Exercise exercise);
// The size of one record of the exercise in its data file.
qint64 RecordSize(Exercise exercise);

struct Entry
{
    EntryType type = EntryType::Run;
    tDateTime signIn = 0;
    Exercise exercise = Exercise::Tele;
    QByteArray bytes; // the record, or the summary file's content
    // After the run (runs only).
    tIndexed<qint32, 1, 3> teleStart;
    tIndexed<qint32, 1, 3> memoStart;
};

QByteArray headerBytes();
QByteArray entryBytes(const Entry &entry);

// What a journal file holds.
struct Contents
{
    QList<Entry> entries; // the complete ones, in order
    qint64 completeSize = 0; // bytes up to the end of the last complete entry
    // Bytes after the last complete entry: a write cut short (small) or
    // damage (more than one entry could hold).
    qint64 trailingBytes = 0;
    bool damaged() const;
};

enum class ParseResult {
    Journal,     // a journal, possibly with an incomplete last entry
    HeaderOnly,  // the start of a journal's header and nothing more: holds nothing
    Foreign,     // not a journal of this format
};
ParseResult parse(const QByteArray &file, Contents &contents);

} // namespace DayJournal

// folder + name + ".jnl".
QString DayJournalFileName(const QString &folder, const QString &name);

// Appends complete entries to a journal file (beginning it when needed),
// after cutting off an entry a crash left incomplete, and puts them on the
// disk. False, with the reason, when that fails or the file is no journal.
bool AppendToJournal(const QString &fileName, const QByteArray &entries, QString &error);

// The running session's side of the journal (a journal begun with the
// first run, each run appended the moment it ends, the summary images of
// the exit save, the journal removed after a complete save) belongs to the
// session (Session.h).

// --- Recovery at sign-in -------------------------------------------------

struct tJournalRecovery
{
    bool found = false;     // a journal was there
    bool recovered = false; // everything in it is saved now and it is gone
    QMap<QDate, int> runsByDay; // runs saved afterwards, by the day they were made
    QList<QByteArray> runs;     // every run the journal held, as its record's bytes
    QString keptAs;         // an unreadable journal was kept under this name
    QString failure;        // why the recovery could not be completed
};

// Whose journal a recovery saves: the signed-in detective with his summary
// read, the data folder and the name his files are named after, and how his
// registry is written.
struct tJournalOwner
{
    QString folder;
    QString name;
    tUser &user;
    tSummary &summary;
    QString registryFile;
    std::function<bool()> saveRegistry;
};

// Saves what the journal of the detective (folder + user.Name + ".jnl")
// holds and an exit save did not complete: each run is appended to the
// data file its session's save would have used, unless it already stands
// there byte for byte; each summary counts the session's runs once; the
// start lengths take the journal's last values; summaries and registry are
// written; the journal is removed. Interrupted at any moment, it can simply
// run again. An unreadable journal is renamed and reported, never deleted.
tJournalRecovery RecoverDayJournal(const tJournalOwner &owner);

// The trainee's message about a recovery ("" when there is nothing to say).
QString RecoveryMessage(const tJournalRecovery &recovery);
