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

const QByteArray Header = QByteArray("KWJOURNAL") + Fx::u16(1) + QByteArray(5, '\0');

QByteArray readAll(const QString &name)
{
    QFile file(name);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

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
        QCOMPARE(readAll(journalFile()), Header + entry(1, June15, 0, run.toBytes(), {3, 7, 3, 1, 1, 1}));

        m_session->startJournal(false);
        QVERIFY(!m_session->addDayResult(wordRun(9, 2, 2)));
        QCOMPARE(m_session->dayLists()->Word.size(), 1);
        QCOMPARE(readAll(journalFile()).size(), Header.size() + entry(1, June15, 0, run.toBytes()).size());
    }

    // A crash at any moment of the exit save: the next sign-in leaves the
    // files exactly as the uninterrupted save, and tells what it saved.
    void recoveryEqualsTheExitSave_data()
    {
        QTest::addColumn<QString>("crash");
        QTest::addColumn<bool>("told");
        QTest::newRow("before the save") << "before" << true;
        QTest::newRow("inside the appends, a record cut short") << "appending" << true;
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
        if (crash == "appending") {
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
};

QTEST_MAIN(TestDayJournal)
#include "tst_dayjournal.moc"
