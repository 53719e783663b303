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
// Format 2 (written) begins with an owner entry; format 1 (written by
// earlier versions, still read and recovered) has none and is taken to be
// the journal of the detective its file is named after.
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
//   3 owner            (format 2, first entry only) the detective's name
//                      and the data folder the journal was begun in, each
//                      a length (u16) and that many bytes of UTF-8
//
// An entry is complete when its check is right; an entry cut short by a
// crash is the journal's end. A save writes the image of each summary into
// the journal before it writes the summary (format 2: before it appends
// the session's runs to the data files), so a recovery after a crash at any
// moment knows whether a summary already counts the session's runs: in
// format 2, runs without an image that all stand in their data file are
// counted already (the journal outlived its save).
// The journal goes when the save (records, summaries, registry) is complete.

namespace DayJournal {

inline constexpr char Magic[] = "KWJOURNAL";
inline constexpr qint64 MagicSize = 9;
inline constexpr quint16 FormatVersion = 2;
inline constexpr quint16 FirstFormat = 1; // without an owner entry
inline constexpr qint64 HeaderSize = 16;
// A journal holds the runs of a day or two (a few kilobytes); one many times
// bigger than years of runs is damaged and is not read into memory.
inline constexpr qint64 MaxJournalSize = 32 * 1024 * 1024;

enum class EntryType : quint8 { Run = 1, SummaryImage = 2, Owner = 3 };

// Whose journal it is.
struct Owner
{
    QString name;   // the detective's name
    QString folder; // the data folder (ending with a separator)
};
// Whether owner is the detective name in the data folder folder (the same
// folder under another spelling of its path counts as the same).
bool belongsTo(const Owner &owner, const QString &name, const QString &folder);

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

QByteArray headerBytes(quint16 format = FormatVersion);
QByteArray entryBytes(const Entry &entry);
QByteArray ownerBytes(const Owner &owner);
// What a new journal begins with: the header and the owner entry.
QByteArray beginningBytes(const Owner &owner);

// What a journal file holds.
struct Contents
{
    quint16 format = FormatVersion;
    bool hasOwner = false; // format 2: the owner entry is complete
    Owner owner;
    QList<Entry> entries;    // the complete runs and summary images, in order
    qint64 completeSize = 0; // bytes up to the end of the last complete entry
    // Bytes after the last complete entry: a write cut short (small) or
    // damage (more than one entry could hold).
    qint64 trailingBytes = 0;
    // A complete entry (its check right) that does not hold what its type
    // says: a sign-in time that is no moment, a wrong size, an owner entry
    // out of place. Reading stops there.
    bool invalidEntry = false;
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

// Appends complete entries to a journal file (beginning it for owner when
// needed), after cutting off an entry a crash left incomplete, and puts
// them on the disk. False, with the reason, when that fails, the file is no
// journal or it is another detective's.
bool AppendToJournal(const QString &fileName, const DayJournal::Owner &owner, const QByteArray &entries,
                     QString &error);

// The running session's side of the journal (a journal begun with the
// first run, each run appended the moment it ends, the summary images of
// the exit save, the journal removed after a complete save) belongs to the
// session (Session.h).

// --- Recovery at sign-in -------------------------------------------------

struct tJournalRecovery
{
    bool found = false;     // a journal was there
    bool saved = false;     // everything in it is in the data files and summaries
    bool recovered = false; // saved, and the journal is gone
    QMap<QDate, int> runsByDay; // runs saved now (not before), by the day they were made
    QList<QByteArray> runs;     // every run the journal held, as its record's bytes
    QString keptAs;             // an unreadable or foreign journal was kept under this name
    bool foreign = false;       // not saved: it is another detective's or another data folder's
    QString foreignOwner;       // the detective a foreign journal names
    QString foreignFolder;      // the data folder it names, when it names the same detective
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
    // Another journal of his than folder + user.Name + ".jnl" (one kept on
    // this computer while another session had his lock).
    QString journalFile = {};
};

// Saves what the journal of the detective (folder + user.Name + ".jnl")
// holds and an exit save did not complete: each run is appended to the
// data file its session's save would have used (the file of the month of
// its sign-in), unless it already stands there byte for byte; each summary
// counts the session's runs once; the start lengths take the journal's
// last values; summaries and registry are written; the journal is removed.
// Each data file is read once. Interrupted at any moment, it can simply
// run again, and running it on a journal whose runs are all saved changes
// no file. A journal of another detective or data folder is renamed and
// reported; an unreadable one is kept beside and reported, never deleted.
tJournalRecovery RecoverDayJournal(const tJournalOwner &owner);

// The trainee's message about a recovery ("" when there is nothing to say).
QString RecoveryMessage(const tJournalRecovery &recovery);
