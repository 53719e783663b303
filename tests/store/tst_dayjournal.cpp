// The day journal: runs on the disk the moment they end, and a sign-in
// after a crash that saves what the exit save did not, exactly once and
// exactly as the exit save would have.

#include "Clock.h"
#include "DayJournal.h"
#include "Folders.h"
#include "RecordingMessages.h"
#include "ResultFiles.h"
#include "Session.h"
#include "StoreFixtures.h"
#include "UserRegistry.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

#include <limits>

#ifdef Q_OS_LINUX
#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <unistd.h>
#endif

namespace {

const tDateTime June15 = 38153 + 10 / 24.0; // 2004-06-15 10:00
const QStringList Codes = {"TS", "BS", "WS", "BK"};

tTeleStat teleRun(double minutes, quint16 mode, quint16 longest, qint32 best)
{
    tTeleStat r;
    r.Mode = mode;
    r.DateTime = June15 + minutes / 1440.0;
    r.TaskCount = 10;
    r.BestLength = best;
    r.ShortestLength = 3;
    r.LongestLength = longest;
    r.Trials[3] = 4;
    r.Right[3] = 3;
    return r;
}

tBmpSndStat memoRun(double minutes, quint16 mode, qint32 best)
{
    tBmpSndStat r;
    r.Mode = mode;
    r.DateTime = June15 + minutes / 1440.0;
    r.TaskCount = 6;
    r.BestLength = best;
    r.ShortestLength = 2;
    r.LongestLength = 5;
    r.Trials[4] = 2;
    return r;
}

tWortKatStat wordRun(double minutes, quint16 asked, quint16 correct)
{
    tWortKatStat r;
    r.DateTime = June15 + minutes / 1440.0;
    r.Asked[1] = asked;
    r.Correct[1] = correct;
    r.Asked[2] = 2;
    r.Correct[2] = 1;
    return r;
}

// A journal entry put together from the documented layout.
QByteArray entry(quint8 type, double signIn, quint8 exercise, const QByteArray &bytes,
                 std::array<qint32, 6> starts = {3, 3, 3, 1, 1, 1})
{
    QByteArray payload = Fx::f64(signIn) + char(exercise) + bytes;
    if (type == 1)
        for (qint32 s : starts)
            payload += Fx::i32(s);
    QByteArray head(1, char(type));
    head += Fx::i32(qint32(payload.size()));
    const QByteArray checked = head + payload;
    return checked + QCryptographicHash::hash(checked, QCryptographicHash::Sha1).left(4);
}

// The header of format 1, which earlier versions wrote and whose journals
// are still recovered.
const QByteArray Header = QByteArray("KWJOURNAL") + Fx::u16(1) + QByteArray(5, '\0');

QByteArray readAll(const QString &name)
{
    QFile file(name);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Sets a file immutable for its lifetime (neither written, renamed nor
// removed, also for root), as a backup tool or a careful administrator may
// leave it.
class ImmutableFile
{
public:
    explicit ImmutableFile(QString name) : m_name(std::move(name)) {}
    ~ImmutableFile()
    {
        if (m_set)
            flip(false);
    }
    bool set() { return m_set = flip(true); }

private:
    bool flip(bool on)
    {
#ifndef Q_OS_LINUX
        Q_UNUSED(on);
        return false;
#else
        const int fd = ::open(QFile::encodeName(m_name).constData(), O_RDONLY);
        if (fd < 0)
            return false;
        int flags = 0;
        bool done = ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0;
        if (done) {
            flags = on ? flags | FS_IMMUTABLE_FL : flags & ~FS_IMMUTABLE_FL;
            done = ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0;
        }
        ::close(fd);
        return done;
#endif
    }
    QString m_name;
    bool m_set = false;
};

// Everything a save leaves on the disk, the summaries without their date.
struct Saved
{
    QMap<QString, QByteArray> files;
    tIndexed<qint32, 1, 3> teleStart;
    tIndexed<qint32, 1, 3> memoStart;
};

} // namespace

class TestDayJournal : public QObject
{
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<RecordingMessages> m_messages;
    std::unique_ptr<Session> m_session;

    QString folder() const { return m_dir->path() + QLatin1Char('/'); }
    tUser &user() const { return *m_session->user(); }
    const tSummary &sessionSummary() const { return m_session->summary(); }
    QString journalFile() const { return DayJournalFileName(folder(), QStringLiteral("Max")); }
    QString monthly(const QString &code, tDateTime signIn) const
    {
        return MonthlyFileName(folder(), QStringLiteral("Max"), code, signIn);
    }

    // A detective "Max" with fresh files, signed in at June15.
    void newDetective()
    {
        m_dir = std::make_unique<QTemporaryDir>();
        m_session = std::make_unique<Session>(folder());
        m_session->setSignInTime(June15);
        QCOMPARE(m_session->createDetective(QStringLiteral("Max"), 0), Session::Creation::Created);
        QVERIFY(m_session->signedIn());
        m_session->openDay();
        m_session->startJournal(true);
    }

    // Signs "Max" in again as the program does after it ended: a new
    // session, registry and summaries read from the disk.
    void signInAgain()
    {
        m_session = std::make_unique<Session>(folder());
        m_session->setSignInTime(June15 + 1);
        QCOMPARE(m_session->signIn(QStringLiteral("Max"), QStringLiteral("Max")), Session::SignIn::SignedIn);
        QVERIFY(m_session->user());
    }

    // The day's runs, each journaled; the start lengths move as the chains
    // move them.
    void finishRuns()
    {
        QVERIFY(m_session->addDayResult(teleRun(5, 1, 6, 5)));
        user().TeleStart[1] = 4;
        QVERIFY(m_session->addDayResult(wordRun(12, 4, 3)));
        QVERIFY(m_session->addDayResult(memoRun(20, 3, 4)));
        user().MemoStart[3] = 3;
        QVERIFY(m_session->addDayResult(teleRun(31, 1, 7, -999)));
        QVERIFY(m_session->addDayResult(wordRun(40, 6, 3)));
    }

    Saved saved() const
    {
        Saved s;
        const QDir dir(m_dir->path());
        for (const QString &name : dir.entryList(QDir::Files)) {
            QByteArray bytes = readAll(dir.filePath(name));
            const bool summary = Codes.contains(name.mid(3, 2)) && name.size() == 9;
            if (summary)
                bytes.remove(0, 8); // the date of writing
            if (!name.endsWith(QLatin1String(".mnu")))
                s.files.insert(name, bytes);
        }
        std::vector<std::unique_ptr<tUser>> users;
        QString error;
        ReadRegistryFile(folder() + QStringLiteral("Max.mnu"), users, error);
        if (!users.empty()) {
            s.teleStart = users.front()->TeleStart;
            s.memoStart = users.front()->MemoStart;
        }
        return s;
    }

    // The files an uninterrupted session with these runs leaves.
    Saved orderlySave()
    {
        newDetective();
        finishRuns();
        if (!m_session->saveDayResults() || !m_session->saveRegistry() || !m_session->removeJournal())
            return {};
        return saved();
    }

private slots:
    void init() { m_messages = std::make_unique<RecordingMessages>(); }
    void cleanup()
    {
        m_session.reset();
        m_messages.reset();
        m_dir.reset();
    }

    // A finished run is in its day list and in the journal, record and
    // start lengths exactly; a session that saves nothing journals nothing.
    void aRunIsJournaledAtOnce()
    {
        newDetective();
        user().TeleStart[2] = 7;
        const tTeleStat run = teleRun(5, 2, 6, 5);
        QVERIFY(m_session->addDayResult(run));
        QCOMPARE(m_session->dayLists()->Tele.size(), 1);
        const QByteArray begun = Fx::ownedJournalHeader(QStringLiteral("Max"), folder());
        QCOMPARE(readAll(journalFile()), begun + entry(1, June15, 0, run.toBytes(), {3, 7, 3, 1, 1, 1}));

        m_session->startJournal(false);
        QVERIFY(!m_session->addDayResult(wordRun(9, 2, 2)));
        QCOMPARE(m_session->dayLists()->Word.size(), 1);
        QCOMPARE(readAll(journalFile()).size(), begun.size() + entry(1, June15, 0, run.toBytes()).size());
    }

    // A crash at any moment of the exit save: the next sign-in leaves the
    // files exactly as the uninterrupted save, and tells what it saved.
    void recoveryEqualsTheExitSave_data()
    {
        QTest::addColumn<QString>("crash");
        QTest::addColumn<bool>("told");
        QTest::newRow("before the save") << "before" << true;
        QTest::newRow("inside the appends, a record cut short") << "appending" << true;
        QTest::newRow("a journal of format 1, inside the appends") << "appending, format 1" << true;
        QTest::newRow("after the summaries, before the registry") << "summaries" << true;
        QTest::newRow("after the registry, before the journal went") << "registry" << false;
    }
    void recoveryEqualsTheExitSave()
    {
        QFETCH(QString, crash);
        QFETCH(bool, told);
        const Saved expected = orderlySave();
        QVERIFY(!expected.files.isEmpty());
        cleanup();
        init();

        newDetective();
        finishRuns();
        const QString teleFile = monthly("TS", June15);
        if (crash.startsWith("appending")) {
            if (crash == "appending") {
                // The save has noted its summaries in the journal; then the
                // crash: only what the journal holds is kept of the save.
                const QByteArray journal = readAll(journalFile());
                const Saved before = saved();
                QVERIFY(m_session->saveDayResults());
                QVERIFY(readAll(journalFile()).size() > journal.size());
                const QDir dir(m_dir->path());
                for (const QString &name : dir.entryList(QDir::Files))
                    if (name.endsWith(QLatin1String(".dat")) && !before.files.contains(name))
                        QVERIFY(QFile::remove(dir.filePath(name)));
                for (const QString &code : Codes) {
                    const QString summary = folder() + "Max" + code + ".dat";
                    const QByteArray date = readAll(summary).left(8);
                    QVERIFY(Fx::writeFile(summary, date + before.files["Max" + code + ".dat"]));
                }
            } else {
                // Earlier versions wrote format 1 and noted no summaries
                // before the appends.
                const QByteArray owned = Fx::ownedJournalHeader(QStringLiteral("Max"), folder());
                const QByteArray journal = readAll(journalFile());
                QVERIFY(journal.startsWith(owned));
                QVERIFY(Fx::writeFile(journalFile(), Header + journal.mid(owned.size())));
            }
            // The first telephone run made it, the second only in part.
            QFile file(teleFile);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(m_session->dayLists()->Tele.at(0).toBytes() +
                       m_session->dayLists()->Tele.at(1).toBytes().left(300));
        } else if (crash == "summaries") {
            QVERIFY(m_session->saveDayResults());
        } else if (crash == "registry") {
            QVERIFY(m_session->saveDayResults());
            QVERIFY(m_session->saveRegistry());
        }
        QVERIFY(QFile::exists(journalFile()));

        signInAgain();
        const tJournalRecovery recovery = m_session->recoverJournal();
        QVERIFY(recovery.found);
        QVERIFY(recovery.recovered);
        QVERIFY(recovery.failure.isEmpty());
        QVERIFY(!QFile::exists(journalFile()));
        const Saved after = saved();
        QCOMPARE(after.files.keys(), expected.files.keys());
        for (const QString &name : expected.files.keys())
            QVERIFY2(after.files[name] == expected.files[name], qPrintable(name));
        QCOMPARE(after.teleStart, expected.teleStart);
        QCOMPARE(after.memoStart, expected.memoStart);
        // The summary values in the program are those of the files.
        QCOMPARE(sessionSummary().TeleCount[1], 1.0); // the second run has no best length
        QCOMPARE(sessionSummary().WordCount[1], 2.0);
        if (told)
            QCOMPARE(RecoveryMessage(recovery),
                     QStringLiteral("Kopf-Werk wurde beim letzten Mal nicht ordnungsgemäß beendet.\n\r"
                                    "Diese Ergebnisse wurden jetzt nachträglich gespeichert:\n\r"
                                    "5 Übungen vom 15.06.2004"));
        else
            QVERIFY(RecoveryMessage(recovery).isEmpty());

        // A second sign-in finds nothing more to do.
        signInAgain();
        QVERIFY(!m_session->recoverJournal().found);
        QCOMPARE(saved().files, expected.files);
    }

    // Journals as a crash or a stranger leaves them.
    void journalsAsFound_data()
    {
        QTest::addColumn<QByteArray>("journal");
        QTest::addColumn<int>("teleRuns"); // in the data file afterwards
        QTest::addColumn<bool>("kept");
        const QByteArray one = entry(1, June15, 0, teleRun(5, 1, 6, 5).toBytes(), {4, 3, 3, 1, 1, 1});
        const QByteArray two = entry(1, June15, 0, teleRun(9, 1, 7, 6).toBytes(), {5, 3, 3, 1, 1, 1});
        QTest::newRow("complete") << Header + one + two << 2 << false;
        QTest::newRow("cut inside a record") << Header + one + two.left(400) << 1 << false;
        QTest::newRow("cut inside the header") << Header.left(7) << 0 << false;
        QTest::newRow("a record's check wrong at the end")
            << Header + one + two.left(two.size() - 1) + char(two.back() ^ 1) << 1 << false;
        QTest::newRow("a foreign file") << QByteArray("Einkaufsliste: Milch, Brot") << 0 << true;
        QTest::newRow("damaged in the middle") << Header + one + QByteArray(3000, 'x') + two << 1 << true;
    }
    void journalsAsFound()
    {
        QFETCH(QByteArray, journal);
        QFETCH(int, teleRuns);
        QFETCH(bool, kept);
        newDetective();
        const QString name = journalFile();
        {
            QFile file(name);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(journal);
        }
        signInAgain();
        const tJournalRecovery recovery = m_session->recoverJournal();
        QVERIFY(recovery.found);
        QCOMPARE(int(readAll(monthly("TS", June15)).size()), teleRuns * int(tTeleStat::RecordSize));
        QCOMPARE(sessionSummary().TeleCount[1], double(teleRuns));
        if (teleRuns > 0)
            QCOMPARE(user().TeleStart[1], teleRuns + 3);
        QCOMPARE(recovery.runsByDay.value(QDate(2004, 6, 15)), teleRuns);
        QVERIFY(!QFile::exists(name));
        QCOMPARE(!recovery.keptAs.isEmpty(), kept);
        if (kept) {
            // Never deleted: the whole file stands beside, and the trainee
            // is told where.
            QCOMPARE(readAll(recovery.keptAs), journal);
            QVERIFY(RecoveryMessage(recovery).contains(QFileInfo(recovery.keptAs).fileName()));
        }
        if (teleRuns == 0 && !kept)
            QVERIFY(RecoveryMessage(recovery).isEmpty());
    }

    // A crash left an entry cut short; what is written after it must be
    // readable: the torn bytes are cut off before the next entry.
    void anEntryAfterATornOneIsRead()
    {
        newDetective();
        const QByteArray one = entry(1, June15, 0, teleRun(5, 1, 6, 5).toBytes(), {4, 3, 3, 1, 1, 1});
        const QByteArray torn = entry(1, June15, 0, teleRun(9, 1, 7, 6).toBytes()).left(250);
        {
            QFile file(journalFile());
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(Header + one + torn);
        }
        user().TeleStart[1] = 5;
        const tTeleStat later = teleRun(20, 1, 8, 7);
        QVERIFY(m_session->addDayResult(later));
        QCOMPARE(readAll(journalFile()),
                 Header + one + entry(1, June15, 0, later.toBytes(), {5, 3, 3, 1, 1, 1}));
        signInAgain();
        const tJournalRecovery recovery = m_session->recoverJournal();
        QVERIFY(recovery.recovered);
        QCOMPARE(readAll(monthly("TS", June15)), teleRun(5, 1, 6, 5).toBytes() + later.toBytes());
        QCOMPARE(sessionSummary().TeleCount[1], 2.0);
        QCOMPARE(user().TeleStart[1], 5);
    }

    // A summary image in the journal is what the summary became: the runs
    // are not counted a second time.
    void aSummaryImageCountsOnce()
    {
        newDetective();
        QVERIFY(m_session->addDayResult(teleRun(5, 1, 6, 5)));
        QVERIFY(m_session->saveDayResults());
        const QByteArray summary = readAll(user().TeleSummaryFile);
        // The registry was not written: the entry of the data file is lost
        // with the crash.
        signInAgain();
        QVERIFY(user().TeleEntry.FileName.isEmpty());
        QCOMPARE(sessionSummary().TeleCount[1], 1.0);
        const tJournalRecovery recovery = m_session->recoverJournal();
        QVERIFY(recovery.recovered);
        QCOMPARE(readAll(user().TeleSummaryFile), summary);
        QCOMPARE(sessionSummary().TeleCount[1], 1.0);
        QCOMPARE(user().TeleEntry.FileName, monthly("TS", June15));
        QVERIFY(user().TeleFiles.contains(monthly("TS", June15)));
        QCOMPARE(readAll(monthly("TS", June15)).size(), tTeleStat::RecordSize);
    }

    // A journal names its detective and data folder; another detective's
    // (a file copied or renamed by hand) or another folder's is set aside
    // and reported, and nothing of it is saved for the one signed in.
    void aJournalIsRecoveredOnlyForItsOwner_data()
    {
        QTest::addColumn<QString>("ownerName");
        QTest::addColumn<QString>("ownerFolder"); // "." for the data folder itself
        QTest::addColumn<bool>("ours");
        QTest::newRow("his own") << "Max"
                                 << "." << true;
        QTest::newRow("his own, the folder spelled otherwise") << "Max"
                                                               << "./sub/.." << true;
        QTest::newRow("another detective's") << "Anna"
                                             << "." << false;
        QTest::newRow("a name differing in case") << "max"
                                                  << "." << false;
        QTest::newRow("another data folder's") << "Max"
                                               << "/srv/andere/Daten/" << false;
    }
    void aJournalIsRecoveredOnlyForItsOwner()
    {
        QFETCH(QString, ownerName);
        QFETCH(QString, ownerFolder);
        QFETCH(bool, ours);
        newDetective();
        QDir(m_dir->path()).mkpath("sub");
        const QString owner = ownerFolder.startsWith('.') ? folder() + ownerFolder.mid(1) : ownerFolder;
        const QByteArray journal =
            Fx::ownedJournalHeader(ownerName, owner) + entry(1, June15, 2, wordRun(5, 4, 3).toBytes());
        QVERIFY(Fx::writeFile(journalFile(), journal));
        const QByteArray summary = readAll(folder() + "MaxWS.dat");

        signInAgain();
        m_messages->entries.clear();
        const tJournalRecovery recovery = m_session->recoverJournal();
        QVERIFY(recovery.found);
        QVERIFY(!QFile::exists(journalFile()));
        QCOMPARE(recovery.saved, ours);
        if (ours) {
            QCOMPARE(readAll(monthly("WS", June15)), wordRun(5, 4, 3).toBytes());
            QCOMPARE(sessionSummary().WordCount[1], 1.0);
            QVERIFY(recovery.keptAs.isEmpty());
            return;
        }
        QVERIFY(!QFile::exists(monthly("WS", June15)));
        QCOMPARE(readAll(folder() + "MaxWS.dat"), summary);
        QCOMPARE(sessionSummary().WordCount[1], 0.0);
        QVERIFY(recovery.runsByDay.isEmpty());
        QCOMPARE(readAll(recovery.keptAs), journal);
        const QString message = RecoveryMessage(recovery);
        const QString whose = ownerName == "Max" ? "aus einem anderen Datenordner (\"" + ownerFolder + "\")"
                                                 : "gehört nicht zu Ihnen, sondern zu \"" + ownerName + "\"";
        QVERIFY2(message.contains(whose) && message.contains(QFileInfo(recovery.keptAs).fileName()) &&
                     !message.contains("nachträglich gespeichert") && !message.contains("beim Beenden"),
                 qPrintable(message));
        // Nor does the session write into it.
        m_session->openDay();
        m_session->startJournal(true);
        QVERIFY(m_session->addDayResult(wordRun(30, 2, 2)));
        QVERIFY(readAll(journalFile()).startsWith(Fx::ownedJournalHeader("Max", folder())));
        QCOMPARE(readAll(recovery.keptAs), journal);
    }

    // A journal whose runs are saved and counted (it outlived its save: a
    // copy put back, a file that could not be removed) changes no file and
    // tells nothing; one whose save was cut short still counts each run
    // once.
    void aSavedJournalChangesNothing_data()
    {
        QTest::addColumn<QString>("copied");
        QTest::newRow("a copy from before the save") << "before";
        QTest::newRow("a copy from after the summaries") << "after";
    }
    void aSavedJournalChangesNothing()
    {
        QFETCH(QString, copied);
        newDetective();
        finishRuns();
        QByteArray journal = readAll(journalFile());
        QVERIFY(m_session->saveDayResults());
        if (copied == "after")
            journal = readAll(journalFile());
        QVERIFY(m_session->saveRegistry());
        QVERIFY(m_session->removeJournal());
        QDir dir(m_dir->path());
        QMap<QString, QByteArray> files;
        for (const QString &name : dir.entryList(QDir::Files))
            files.insert(name, readAll(dir.filePath(name)));
        QVERIFY(Fx::writeFile(journalFile(), journal));

        for (int signIn = 0; signIn < 2; ++signIn) {
            signInAgain();
            const tJournalRecovery recovery = m_session->recoverJournal();
            QVERIFY(recovery.recovered);
            QVERIFY(recovery.runsByDay.isEmpty());
            QVERIFY(RecoveryMessage(recovery).isEmpty());
            QCOMPARE(sessionSummary().WordCount[1], 2.0);
            QMap<QString, QByteArray> after;
            for (const QString &name : dir.entryList(QDir::Files))
                after.insert(name, readAll(dir.filePath(name)));
            QCOMPARE(after.keys(), files.keys());
            for (const QString &name : files.keys())
                QVERIFY2(after[name] == files[name], qPrintable(name)); // bytes, dates of writing included
            QVERIFY(Fx::writeFile(journalFile(), journal));
        }
    }

    // A recovered run goes to the data file of the month of its sign-in,
    // whenever the recovery runs and whatever was saved since.
    void aRecoveredRunGoesToTheMonthOfItsSignIn_data()
    {
        QTest::addColumn<bool>("decemberSaved");
        QTest::newRow("nothing saved since") << false;
        QTest::newRow("a December session saved since") << true;
    }
    void aRecoveredRunGoesToTheMonthOfItsSignIn()
    {
        QFETCH(bool, decemberSaved);
        const tDateTime november14 = 38305 + 10 / 24.0; // 2004-11-14 10:00
        const tDateTime december3 = 38324 + 9 / 24.0;   // 2004-12-03 09:00
        newDetective();
        QVERIFY(m_session->addDayResult(wordRun(5, 4, 3))); // a June run, saved
        QVERIFY(m_session->saveDayResults() && m_session->saveRegistry() && m_session->removeJournal());
        tWortKatStat novemberRun = wordRun(0, 5, 5);
        novemberRun.DateTime = november14 + 0.01;
        const QByteArray journal =
            Fx::ownedJournalHeader("Max", folder()) + entry(1, november14, 2, novemberRun.toBytes());
        tWortKatStat decemberRun = wordRun(0, 3, 1);
        decemberRun.DateTime = december3 + 0.01;
        if (decemberSaved) {
            signInAgain();
            m_session->setSignInTime(december3);
            m_session->openDay();
            m_session->addDayResult(decemberRun);
            QVERIFY(m_session->saveDayResults() && m_session->saveRegistry());
        }
        QVERIFY(Fx::writeFile(journalFile(), journal));

        signInAgain();
        m_session->setSignInTime(december3 + 7);
        const tJournalRecovery recovery = m_session->recoverJournal();
        QVERIFY(recovery.recovered);
        QCOMPARE(readAll(monthly("WS", november14)), novemberRun.toBytes());
        QCOMPARE(readAll(monthly("WS", december3)), decemberSaved ? decemberRun.toBytes() : QByteArray());
        QVERIFY(user().WordFiles.contains(monthly("WS", november14)));
        QCOMPARE(user().WordEntry.FileName, monthly("WS", decemberSaved ? december3 : november14));
        QCOMPARE(sessionSummary().WordCount[1], decemberSaved ? 3.0 : 2.0);
        QCOMPARE(recovery.runsByDay, (QMap<QDate, int>{{QDate(2004, 11, 14), 1}}));
    }

    // A run whose sign-in time is no moment (NaN, an infinity, a count
    // beyond any calendar) is no run of a session: the journal is kept
    // aside and the trainee told; the sound runs before it are saved.
    void aSignInThatIsNoMomentKeepsTheJournal_data()
    {
        QTest::addColumn<double>("signIn");
        QTest::newRow("NaN") << std::numeric_limits<double>::quiet_NaN();
        QTest::newRow("infinity") << std::numeric_limits<double>::infinity();
        QTest::newRow("-infinity") << -std::numeric_limits<double>::infinity();
        QTest::newRow("beyond the calendar") << 1e300;
    }
    void aSignInThatIsNoMomentKeepsTheJournal()
    {
        QFETCH(double, signIn);
        newDetective();
        const QByteArray journal = Fx::ownedJournalHeader("Max", folder()) +
                                   entry(1, June15, 2, wordRun(5, 4, 3).toBytes()) +
                                   entry(1, signIn, 2, wordRun(9, 2, 1).toBytes());
        QVERIFY(Fx::writeFile(journalFile(), journal));
        signInAgain();
        const tJournalRecovery recovery = m_session->recoverJournal();
        QVERIFY(!recovery.keptAs.isEmpty());
        QCOMPARE(readAll(recovery.keptAs), journal);
        QCOMPARE(readAll(monthly("WS", June15)), wordRun(5, 4, 3).toBytes());
        QCOMPARE(sessionSummary().WordCount[1], 1.0);
        const QString message = RecoveryMessage(recovery);
        QVERIFY2(message.contains("nicht vollständig gelesen") &&
                     message.contains(QFileInfo(recovery.keptAs).fileName()),
                 qPrintable(message));
    }

    // A journal of thousands of sessions (a sign-in each, a run each) is
    // recovered in one pass: every run once, in order, counted once.
    void aJournalOfManySessions()
    {
        newDetective();
        const int sessions = 3000;
        QByteArray journal = Fx::ownedJournalHeader("Max", folder());
        QByteArray expected;
        for (int s = 0; s < sessions; ++s) {
            const tDateTime signIn = June15 + s / 200.0; // within June
            tWortKatStat run = wordRun(0, 4, quint16(s % 5));
            run.DateTime = signIn + 0.001;
            journal += entry(1, signIn, 2, run.toBytes());
            expected += run.toBytes();
        }
        QVERIFY(Fx::writeFile(journalFile(), journal));
        signInAgain();
        const tJournalRecovery recovery = m_session->recoverJournal();
        QVERIFY(recovery.recovered);
        QCOMPARE(readAll(monthly("WS", June15)), expected);
        QCOMPARE(sessionSummary().WordCount[1], double(sessions));
        int told = 0;
        for (const int runs : recovery.runsByDay)
            told += runs;
        QCOMPARE(told, sessions);
        // Put back, it changes nothing.
        const QByteArray summary = readAll(folder() + "MaxWS.dat");
        QVERIFY(Fx::writeFile(journalFile(), journal));
        signInAgain();
        QVERIFY(m_session->recoverJournal().runsByDay.isEmpty());
        QCOMPARE(readAll(monthly("WS", June15)), expected);
        QCOMPARE(readAll(folder() + "MaxWS.dat"), summary);
    }

    // A journal the system will not change or remove (an immutable file):
    // the runs it holds are saved once, the session's runs are saved at
    // exit without it, the summary counts exactly the data file's runs, and
    // every message says what happened.
    void anUnwritableJournal()
    {
        newDetective();
        QVERIFY(m_session->addDayResult(wordRun(5, 4, 3)));
        // A crash: no exit save.
        ImmutableFile immutable(journalFile());
        if (!immutable.set())
            QSKIP("files cannot be made immutable here (needs root and a file system that supports it)");
        const QByteArray journal = readAll(journalFile());

        signInAgain();
        tJournalRecovery recovery = m_session->recoverJournal();
        QVERIFY(recovery.saved);
        QVERIFY(!recovery.recovered);
        QCOMPARE(readAll(monthly("WS", June15)), wordRun(5, 4, 3).toBytes());
        QCOMPARE(sessionSummary().WordCount[1], 1.0);
        QString message = RecoveryMessage(recovery);
        QVERIFY2(message.contains("1 Übung vom 15.06.2004") && message.contains("nicht gelöscht werden") &&
                     !message.contains("noch nicht gespeichert") && !message.contains("beim Beenden"),
                 qPrintable(message));

        // The next session's run cannot be journaled; the exit save keeps it.
        m_session->openDay();
        m_session->startJournal(true);
        m_messages->entries.clear();
        QVERIFY(!m_session->addDayResult(wordRun(60, 2, 2)));
        QCOMPARE(m_messages->entries.size(), 1);
        QVERIFY(m_messages->lastText().contains("wird beim Beenden gespeichert"));
        QVERIFY(m_session->saveDayResults() && m_session->saveRegistry());
        QCOMPARE(readAll(monthly("WS", June15)), wordRun(5, 4, 3).toBytes() + wordRun(60, 2, 2).toBytes());
        QCOMPARE(readAll(journalFile()), journal);

        // Each later sign-in finds everything saved: nothing counts twice.
        const QByteArray summary = readAll(folder() + "MaxWS.dat");
        signInAgain();
        QCOMPARE(sessionSummary().WordCount[1], 2.0);
        recovery = m_session->recoverJournal();
        QVERIFY(recovery.saved && recovery.runsByDay.isEmpty());
        QCOMPARE(readAll(monthly("WS", June15)), wordRun(5, 4, 3).toBytes() + wordRun(60, 2, 2).toBytes());
        QCOMPARE(readAll(folder() + "MaxWS.dat"), summary);
        QCOMPARE(sessionSummary().WordCount[1], 2.0);
        message = RecoveryMessage(recovery);
        QVERIFY2(message.contains("nicht gelöscht werden") && !message.contains("nachträglich"),
                 qPrintable(message));
    }
};

QTEST_MAIN(TestDayJournal)
#include "tst_dayjournal.moc"
