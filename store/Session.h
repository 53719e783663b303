#pragma once

#include "DayCount.h"
#include "DayJournal.h"
#include "FileLock.h"
#include "Indexed.h"
#include "ResultFiles.h"
#include "ResultRecords.h"
#include "UserRegistry.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

// One sitting of the program in one data folder: the signed-in detective
// (the users read from his registry and the one signed in), the moment of
// the sign-in, the day's runs, the summary of his saved runs with its
// totals, his day journal and the subject of the tips window. The main
// window owns the program's session and hands it (or values taken from it)
// to the door sign-in, the dispatch, the day results, the tips and the
// export; tests build their own on a folder of their own. Every file name
// is made from the session's data folder and the detective's name.
class Session
{
public:
    // dataFolder ends with a separator (the program passes DataPath).
    explicit Session(QString dataFolder);
    ~Session();
    Session(const Session &) = delete;
    Session &operator=(const Session &) = delete;

    const QString &dataFolder() const { return m_folder; }

    // --- The detective ---------------------------------------------------

    // The name the detective's files are named after; "-" while nobody is
    // signed in.
    const QString &userName() const { return m_name; }
    // A name is taken: the sign-in has succeeded (the users may have been
    // dropped since, at the close).
    bool somebodyNamed() const;
    // A name and a detective: somebody is signed in.
    bool signedIn() const;
    // The signed-in detective; null while nobody is.
    tUser *user() const { return m_user; }
    // His name, empty while nobody is signed in.
    QString traineeName() const { return m_user ? m_user->Name : QString(); }
    // The users read by the last load of a registry, plus a detective just
    // created.
    const std::vector<std::unique_ptr<tUser>> &users() const { return m_users; }
    // dataFolder + userName + ".mnu".
    QString registryFile() const;
    // The moment of the successful sign-in; names the month of new data
    // files. 0 before it.
    tDateTime signInTime() const { return m_signInTime; }
    void setSignInTime(tDateTime moment) { m_signInTime = moment; }

    // --- Working with others in the data folder ---------------------------

    // With locks, a detective works at one computer at a time: the sign-in
    // and the creation take his lock (FileLock, dataFolder + name + ".lock"),
    // the running program renews it, and signing out, dropping the users at
    // the close and the end of the session release it. The program uses
    // locks; a session without them (tests of one process) ignores them.
    void useLocks(bool on) { m_useLocks = on; }
    // Takes the lock of the detective name, telling the trainee when it is
    // held elsewhere, damaged, or was taken over from a session that ended
    // uncleanly. False when he must not sign in here now. A folder where no
    // lock can be made at all (read-only) does not stop him: nothing of his
    // can be written there either, and the write check says so.
    bool lockDetective(const QString &name);
    // Renews the lock every LockRenewalSeconds from the event loop.
    void renewLockRegularly();
    // The lock is renewed now, as the regular renewal does; false when it
    // is not held, no longer ours or out of reach. Out of reach, it is tried
    // again at the next renewal; back and still ours, the runs that waited
    // for the journal are written; lost, the runs are kept here.
    bool renewLock();
    void releaseLock();
    bool lockHeld() const { return m_lock && m_lock->held(); }

    // Whether the detective's lock is still this session's, by one read of
    // the lock file, done before anything is written into his files.
    enum class LockState {
        Unlocked,   // no lock is used (or none could be made)
        Ours,       // his files are this session's to write
        OutOfReach, // the lock cannot be read now (the share is away)
        KeptHere,   // lost: another session has him (or nobody can tell at
                    // the exit save); nothing more goes into his files
    };
    LockState checkLock();
    // From the moment his lock was found lost (another computer took him
    // over after the takeover time, or the lock was removed), every run of
    // the session that is not in his data files goes to a journal of its
    // own on this computer (keptJournalFile), in the format of his journal,
    // and the trainee is told once. Nothing is written into his files in
    // the data folder any more: not the data files, summaries, registry or
    // journal, nor the lock of the session that has him now.
    bool keepsRunsHere() const { return m_keptHere; }
    // The exit save given up while the data folder is out of reach (the
    // trainee chose not to wait for it, or the desktop session ends): the
    // day is kept on this computer as when his lock is lost, and saved at
    // his next sign-in here with the folder back. Answers whether every run
    // of the day is in the kept journal.
    bool keepDayHere();
    // What the trainee is told then.
    QString keptDayText() const;
    const QString &keptJournalFile() const { return m_keptJournal; }
    // Where the kept journals are: the program's folder on this computer
    // (AppLocalDataLocation) + "Aufbewahrt/".
    static QString keptJournalFolder();
    // After a sign-in with his lock held: the journals kept on this
    // computer for him in this data folder are saved into his files as a
    // journal recovery saves his own (and removed); answers one recovery
    // for each, in the order they were kept.
    QList<tJournalRecovery> recoverKeptJournals();
    // The trainee's message about them ("" when there is nothing to say).
    static QString keptRecoveryMessage(const QList<tJournalRecovery> &recoveries);

    enum class SignIn {
        SignedIn,
        RegistryUnavailable, // the registry could not be made or read (reported)
        NotFound,            // the registry has no detective of that name
        Refused,             // he works at another computer (reported)
    };
    // Takes the detective's lock (with locks), reads the registry of name
    // (made empty when missing) with each user's summary and signs in the
    // user called exactly userName. Whatever fails leaves nobody signed in.
    SignIn signIn(const QString &name, const QString &userName);

    enum class Creation {
        Created,
        RegistryUnavailable, // the registry could not be made or read (reported)
        Failed,              // a file could not be written (reported)
        Refused,             // the name is locked by another computer (reported)
    };
    // A new detective name on door: reads (or makes) his registry, names
    // and writes his four summary files, appends him and writes the
    // registry; then alsoNeeded (the door list) must succeed. On success he
    // is signed in; on failure nobody is and the users are dropped.
    Creation createDetective(const QString &name, qint16 door, const std::function<bool()> &alsoNeeded = {});

    // Reads the registry of name (made empty when missing) into users with
    // each user's summary; nobody is signed in afterwards, the name stays.
    // Failures are reported.
    bool loadRegistry(const QString &name);
    // Rewrites the registry file from users. Failures are reported.
    bool saveRegistry();
    // The first user whose Name equals name exactly (letter case counts).
    tUser *findUser(const QString &name) const;
    // Appends a user to users and answers it.
    tUser *appendUser(std::unique_ptr<tUser> user);
    // Signs in a user of users under the current name.
    void setUser(tUser *user) { m_user = user; }
    // Drops the users and the signed-in detective (when the main window
    // closes); the name stays.
    void releaseUsers();
    // Nobody is signed in: name "-", users dropped.
    void signOut();

    // --- The summary -----------------------------------------------------

    // The summary of the signed-in detective's saved runs, as read at
    // sign-in (the exit save adds the day to it).
    const tSummary &summary() const { return m_summary; }
    tSummary &summary() { return m_summary; }

    // --- The day ---------------------------------------------------------

    // The day's runs exist only while somebody is signed in: opened after
    // the sign-in, closed when the main window hides.
    void openDay();
    void closeDay();
    // Null while the day is closed.
    const tDayLists *dayLists() const { return m_day ? &*m_day : nullptr; }
    tDayLists *dayLists() { return m_day ? &*m_day : nullptr; }

    // The day journal starts with the sign-in; when journaling is off (the
    // date check found the clock set back, so nothing of the session is
    // saved), runs only enter the day lists. No journal is written before
    // the first run.
    void startJournal(bool enabled);
    void stopJournal();
    bool journalEnabled() const { return m_journalEnabled; }
    // dataFolder + userName + ".jnl".
    QString journalFile() const;

    // The one way a finished run enters the day: appended to its day list
    // and written to the journal, on the disk before the call returns. When
    // the journal cannot be written (a full disk), the trainee is told once
    // per session that the results may not be kept; the run stays in the
    // day list for the exit save. Answers whether the run is in the
    // journal. Without an open day nothing happens.
    bool addDayResult(const tTeleStat &record);
    bool addDayResult(const tBmpSndStat &record);
    bool addDayResult(const tWortKatStat &record);
    bool addDayResult(const tBmpKatStat &record);

    // Runs that could not be written to the journal (the data folder was
    // out of reach, the disk full) wait in the session: each later run
    // writes them first, so the journal holds them again as soon as the
    // folder is back. They are in the day lists all the while.
    int runsWaitingForJournal() const { return int(m_waitingEntries.size()); }
    // The data folder is there (a network share may drop, a folder be
    // renamed while the program runs).
    bool dataFolderReachable() const;

    // Why the signed-in detective's files or his journal cannot be written
    // (the data folder or one of his files is read-only); empty when they
    // can. Nothing is changed by the check.
    QString writeProblem() const;
    enum class WriteAccess {
        Writable,
        WithoutSaving, // the trainee goes on, knowing that nothing is saved
        Leave,         // the trainee ends the program
    };
    // At sign-in, before anything is written: when writeProblem() names a
    // problem, the trainee is told at once and asked whether to go on
    // without saving or to end the program.
    WriteAccess checkWriteAccess();

    // Called before a summary file is replaced (by the exit save before it
    // appends the day's runs): notes the file's new content in the journal
    // of the running session (when it has one). False when that note could
    // not be written; a summary written through summaryNote then stays as
    // it is.
    bool noteSummaryImage(DayJournal::Exercise exercise, const QByteArray &bytes);

    // At exit: notes the summaries it is about to write in the journal,
    // appends the day's records to the monthly data files, updates the
    // summary and writes it. Tells the trainee when the day is not saved.
    // False without a signed-in detective or an open day. On success the
    // caller writes the registry (saveRegistry). When his lock is no longer
    // ours (or cannot be read), the day goes to the kept journal instead
    // (see keepsRunsHere); then saveRegistry and removeJournal write
    // nothing and answer true.
    bool saveDayResults();
    // Rewrites the four summary files of the signed-in detective from the
    // summary, each noted in the journal first.
    bool writeSummaryFiles();
    // After a complete save (day results and registry): the journal goes.
    bool removeJournal();

    // Saves what the signed-in detective's journal holds and an exit save
    // did not complete (RecoverDayJournal); the summary and its totals
    // follow.
    tJournalRecovery recoverJournal();

    // --- The tips window ---------------------------------------------------

    // The work area the tips window comments on (1 word search, 2 picture
    // search, 3 telephone, 4 memo protocol; 0 before the first exercise)
    // and each area's pick (1..9), drawn when an exercise of it starts.
    struct TipChoice
    {
        qint16 area = 0;
        tIndexed<qint16, 1, 4> picks;
    };
    TipChoice tips;

private:
    SummaryNote summaryNote();
    DayJournal::Owner journalOwner() const;
    template <class Record>
    bool addRun(QList<Record> tDayLists::*list, DayJournal::Exercise exercise, const Record &record);
    QByteArray runEntry(DayJournal::Exercise exercise, const QByteArray &bytes) const;
    void keepRunsHere(bool lost);
    bool flushToKeptJournal();
    // Writes the runs that wait for a journal into journal, oldest first and
    // one by one, until one fails; true when none waits any more.
    bool appendWaitingRuns(const QString &journal, QString &error);
    void tellKeptHere();
    void lockRenewed(FileLock::Standing standing);

    QString m_folder;
    QString m_name = QStringLiteral("-");
    std::vector<std::unique_ptr<tUser>> m_users;
    tUser *m_user = nullptr;
    tDateTime m_signInTime = 0;
    tSummary m_summary;
    std::optional<tDayLists> m_day;
    bool m_journalEnabled = false;
    bool m_journalWarned = false;
    QList<QByteArray> m_waitingEntries;
    bool m_folderLostWarned = false;
    bool m_useLocks = false;
    std::unique_ptr<FileLock> m_lock;
    bool m_keptHere = false;
    bool m_lockLost = false; // kept here because another session has him
    bool m_keptTold = false;
    tLockHolder m_successor;
    QString m_keptJournal;
};
