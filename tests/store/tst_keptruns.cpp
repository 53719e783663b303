// A session whose detective's lock it cannot count on any more: the share
// that goes away and comes back (the runs wait, the lock is renewed when
// it is back, the runs reach the journal, nothing is lost), and the lock
// another computer took over meanwhile (from then on nothing reaches his
// files in the data folder, the runs are kept in a journal on this
// computer, the trainee is told once, and the next sign-in here saves
// them). The store's clock is a fake one.

#include "Clock.h"
#include "DayJournal.h"
#include "FileLock.h"
#include "RecordingMessages.h"
#include "SampleTeleRun.h"
#include "Session.h"
#include "StoreFixtures.h"

#include <QDir>
#include <QFile>
#include <QMap>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

namespace {

const QDateTime Start = QDateTime(QDate(2026, 3, 2), QTime(9, 30), Qt::UTC);

tTeleStat teleRun(int i)
{
    return SampleTeleRun(DateTimeToDayCount(Start.toLocalTime()), i);
}

tWortKatStat wordRun(int i)
{
    tWortKatStat r;
    r.DateTime = DateTimeToDayCount(Start.toLocalTime()) + (100 + i) / 86400.0;
    r.Asked[2] = 5;
    r.Correct[2] = 4;
    return r;
}

// Every file of the folder with its bytes.
QMap<QString, QByteArray> folderImage(const QString &folder)
{
    QMap<QString, QByteArray> image;
    for (const QString &name : QDir(folder).entryList(QDir::Files | QDir::Hidden))
        image.insert(name, Fx::readFile(folder + name));
    return image;
}


QList<QByteArray> runsIn(const QString &journal)
{
    DayJournal::Contents contents;
    QList<QByteArray> runs;
    if (DayJournal::parse(Fx::readFile(journal), contents) != DayJournal::ParseResult::Journal)
        return runs;
    for (const DayJournal::Entry &entry : std::as_const(contents.entries))
        if (entry.type == DayJournal::EntryType::Run)
            runs.append(entry.bytes);
    return runs;
}

} // namespace

class TestKeptRuns : public QObject
{
    Q_OBJECT

    QDateTime m_now;
    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<RecordingMessages> m_messages;

    QString folder() const { return m_dir->path() + QStringLiteral("/Daten/"); }
    QString lockFile() const { return folder() + QStringLiteral("Max.lock"); }
    QStringList keptJournals() const
    {
        QStringList found;
        for (const QString &name : QDir(Session::keptJournalFolder()).entryList({"*.jnl"}, QDir::Files))
            found << Session::keptJournalFolder() + name;
        return found;
    }
    int messagesContaining(const QString &part) const
    {
        int count = 0;
        for (const auto &entry : m_messages->entries)
            count += entry.text.contains(part) ? 1 : 0;
        return count;
    }
    // Max signed in with his lock, his day open, as the program does.
    void startMaxsDay(Session &session)
    {
        session.useLocks(true);
        QCOMPARE(session.createDetective("Max", 1), Session::Creation::Created);
        session.setSignInTime(Now());
        session.openDay();
        session.summary().computeTotals();
        session.startJournal(true);
    }
    // Another computer's session has Max now: it took the lock over after
    // the takeover time (or the lock is gone, or damaged).
    void otherSessionTakes(const QByteArray &how)
    {
        QFile::remove(lockFile());
        if (how == "gone")
            return;
        QFile file(lockFile());
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(how == "damaged" ? QByteArray("\x01\x02 nothing")
                                    : LockText({"PC-Raum-3", "therapie", 4711, m_now, m_now}));
    }

private slots:
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }
    void init()
    {
        m_now = Start;
        SetClock([this] { return m_now; });
        m_dir = std::make_unique<QTemporaryDir>();
        QVERIFY(QDir().mkpath(folder()));
        QDir(Session::keptJournalFolder()).removeRecursively();
        m_messages = std::make_unique<RecordingMessages>();
    }
    void cleanup()
    {
        m_messages.reset();
        QDir(Session::keptJournalFolder()).removeRecursively();
        SetClock({});
    }

    // Found lost when a run is stored, at the regular renewal, or at the
    // exit save: from then on no byte of the data folder changes, every run
    // of the session is in the kept journal, the trainee is told once.
    void takenOverMeanwhile_data()
    {
        QTest::addColumn<QByteArray>("successor"); // "other", "gone", "damaged"
        QTest::addColumn<QByteArray>("foundAt");   // "run", "renewal", "exit"
        QTest::addColumn<QString>("told");
        const QString byOther = QStringLiteral("Detektiv Max wurde inzwischen an PC-Raum-3 angemeldet");
        const QString replaced =
            QStringLiteral("wurde inzwischen an einem anderen Computer ersetzt oder entfernt");
        QTest::newRow("another computer, found at a run")
            << QByteArray("other") << QByteArray("run") << byOther;
        QTest::newRow("another computer, found at the renewal")
            << QByteArray("other") << QByteArray("renewal") << byOther;
        QTest::newRow("another computer, found at the exit")
            << QByteArray("other") << QByteArray("exit") << byOther;
        QTest::newRow("lock removed") << QByteArray("gone") << QByteArray("renewal") << replaced;
        QTest::newRow("lock replaced by garbage") << QByteArray("damaged") << QByteArray("run") << replaced;
    }
    void takenOverMeanwhile()
    {
        QFETCH(QByteArray, successor);
        QFETCH(QByteArray, foundAt);
        QFETCH(QString, told);

        Session session(folder());
        startMaxsDay(session);
        QVERIFY(session.addDayResult(teleRun(1)));
        QVERIFY(session.addDayResult(wordRun(2)));
        m_now = m_now.addSecs(LockTakeoverSeconds + 60);
        otherSessionTakes(successor);
        const QMap<QString, QByteArray> before = folderImage(folder());
        QVERIFY(before.contains("Max.jnl"));

        if (foundAt == "renewal") {
            QVERIFY(!session.renewLock());
            QVERIFY(session.keepsRunsHere());
            QCOMPARE(m_messages->entries.size(), 0); // told at the next run, not during one
        }
        if (foundAt != "exit") {
            QVERIFY(session.addDayResult(teleRun(3)));
            QVERIFY(session.keepsRunsHere());
            QCOMPARE(messagesContaining(told), 1);
            QVERIFY(session.addDayResult(teleRun(4)));
        }
        if (foundAt != "exit")
            QVERIFY(!session.renewLock());
        // The exit save: nothing of his in the data folder is touched.
        QVERIFY(session.saveDayResults());
        QVERIFY(session.saveRegistry());
        QVERIFY(session.removeJournal());
        session.releaseUsers();
        QCOMPARE(folderImage(folder()), before);
        QCOMPARE(m_messages->entries.size(), 1);
        QVERIFY2(m_messages->lastText().contains(told), qPrintable(m_messages->lastText()));
        QVERIFY(m_messages->lastText().contains("auf diesem Computer aufbewahrt"));

        const QStringList kept = keptJournals();
        QCOMPARE(kept.size(), 1);
        QVERIFY(QFileInfo(kept[0]).fileName().startsWith("Max_"));
        QVERIFY(m_messages->lastText().contains(QDir::toNativeSeparators(kept[0])));
        const QList<QByteArray> runs = runsIn(kept[0]);
        QList<QByteArray> expected{teleRun(1).toBytes(), wordRun(2).toBytes()};
        if (foundAt != "exit")
            expected << teleRun(3).toBytes() << teleRun(4).toBytes();
        QCOMPARE(runs.size(), expected.size());
        for (const QByteArray &run : std::as_const(expected))
            QCOMPARE(runs.count(run), 1);
    }

    // Taken over before he stored any run: the exit save tells why nothing
    // goes into his files, but points at no kept journal, as none is made.
    void takenOverBeforeAnyRun()
    {
        Session session(folder());
        startMaxsDay(session);
        m_now = m_now.addSecs(LockTakeoverSeconds + 60);
        otherSessionTakes("other");
        QVERIFY(session.saveDayResults());
        session.releaseUsers();
        QCOMPARE(m_messages->entries.size(), 1);
        QVERIFY2(m_messages->lastText().contains("Detektiv Max wurde inzwischen an PC-Raum-3 angemeldet") &&
                     m_messages->lastText().contains("noch keine Übungen") &&
                     !m_messages->lastText().contains("Aufbewahrt in"),
                 qPrintable(m_messages->lastText()));
        QVERIFY(keptJournals().isEmpty());
    }

    // The next sign-in of Max here, after the other session ended, saves
    // the kept runs into his files (each once, also those the other
    // session saved from his journal) and removes the kept journal; a
    // journal kept for another data folder stays.
    void nextSignInSavesKeptRuns()
    {
        {
            Session session(folder());
            startMaxsDay(session);
            QVERIFY(session.addDayResult(teleRun(1)));
            m_now = m_now.addSecs(LockTakeoverSeconds + 60);
            otherSessionTakes("other");
            QVERIFY(session.addDayResult(teleRun(2)));
            QVERIFY(session.addDayResult(wordRun(3)));
            QVERIFY(session.saveDayResults());
            session.releaseUsers();
        }
        // The other session recovered his journal (run 1) and ended.
        QFile::remove(lockFile());
        m_now = m_now.addSecs(600);
        {
            Session other(folder());
            other.useLocks(true);
            QCOMPARE(other.signIn("Max", "Max"), Session::SignIn::SignedIn);
            QVERIFY(other.recoverJournal().saved);
            other.releaseUsers();
        }
        QCOMPARE(Fx::filesOf(folder(), "Max").count(teleRun(1).toBytes()), 1);
        // A journal kept for Max of another data folder.
        const QString foreign = Session::keptJournalFolder() + "Max_2026-01-01_08-00-00.jnl";
        QString error;
        QVERIFY(AppendToJournal(foreign, {"Max", m_dir->path() + "/Anderswo/"},
                                DayJournal::entryBytes({DayJournal::EntryType::Run,
                                                        Now(),
                                                        DayJournal::Exercise::Tele,
                                                        teleRun(9).toBytes(),
                                                        {},
                                                        {}}),
                                error));
        m_messages->entries.clear();

        Session next(folder());
        next.useLocks(true);
        QCOMPARE(next.signIn("Max", "Max"), Session::SignIn::SignedIn);
        const QList<tJournalRecovery> recoveries = next.recoverKeptJournals();
        QCOMPARE(recoveries.size(), 1);
        QVERIFY(recoveries[0].saved && recoveries[0].recovered);
        QCOMPARE(keptJournals(), QStringList{foreign});
        const QByteArray files = Fx::filesOf(folder(), "Max");
        for (const QByteArray &run : {teleRun(1).toBytes(), teleRun(2).toBytes(), wordRun(3).toBytes()})
            QCOMPARE(files.count(run), 1);
        QCOMPARE(files.count(teleRun(9).toBytes()), 0);
        // Counted once in his summary: the two telephone runs, modes 2 and 3.
        QCOMPARE(next.summary().TeleCount[2], 1.0);
        QCOMPARE(next.summary().TeleCount[3], 1.0);
        const QString message = Session::keptRecoveryMessage(recoveries);
        QVERIFY2(message.contains("auf diesem Computer aufbewahrt") &&
                     message.contains("Übungen vom 02.03.2026"),
                 qPrintable(message));
        // Nothing is left to save a second time.
        QVERIFY(next.recoverKeptJournals().isEmpty());
        next.releaseUsers();
        QCOMPARE(Fx::filesOf(folder(), "Max").count(teleRun(2).toBytes()), 1);
    }

    // Without his lock (another computer has him) nothing kept is saved.
    void keptRunsWaitForTheLock()
    {
        Session session(folder());
        startMaxsDay(session);
        QVERIFY(session.addDayResult(teleRun(1)));
        otherSessionTakes("other");
        QVERIFY(session.addDayResult(teleRun(2)));
        session.releaseUsers();
        QCOMPARE(keptJournals().size(), 1);
        // His session there has ended and he signs in here; while another
        // computer has him again, nothing kept is saved.
        QFile::remove(lockFile());
        Session held(folder());
        held.useLocks(true);
        QCOMPARE(held.signIn("Max", "Max"), Session::SignIn::SignedIn);
        otherSessionTakes("other");
        QVERIFY(held.recoverKeptJournals().isEmpty());
        QCOMPARE(keptJournals().size(), 1);
        QCOMPARE(Fx::filesOf(folder(), "Max").count(teleRun(2).toBytes()), 0);
    }

    // The share goes away (the folder is out of reach) and comes back with
    // the lock still ours: the renewal fails meanwhile and keeps the lock,
    // the runs wait; back, the renewal writes them into his journal, and
    // the exit save has every run once.
    void shareAwayAndBack()
    {
        Session session(folder());
        startMaxsDay(session);
        QVERIFY(session.addDayResult(teleRun(1)));
        const QString away = m_dir->path() + QStringLiteral("/Daten-weg");
        QVERIFY(QDir().rename(m_dir->path() + "/Daten", away));

        m_now = m_now.addSecs(LockRenewalSeconds);
        QVERIFY(!session.addDayResult(teleRun(2)));
        QCOMPARE(messagesContaining("Der Datenordner ist nicht mehr erreichbar"), 1);
        QVERIFY(!session.addDayResult(teleRun(3)));
        QCOMPARE(session.runsWaitingForJournal(), 2);
        // Longer away than the takeover time: nobody took him over.
        for (int minute = 0; minute < 7; ++minute) {
            m_now = m_now.addSecs(LockRenewalSeconds);
            QVERIFY(!session.renewLock());
            QVERIFY(session.lockHeld());
        }
        QCOMPARE(session.checkLock(), Session::LockState::OutOfReach);
        QVERIFY(!session.keepsRunsHere());

        QVERIFY(QDir().rename(away, m_dir->path() + "/Daten"));
        m_now = m_now.addSecs(LockRenewalSeconds);
        QVERIFY(session.renewLock());
        QCOMPARE(ParseLock(Fx::readFile(lockFile()))->renewed, m_now.toUTC());
        QCOMPARE(session.runsWaitingForJournal(), 0);
        QCOMPARE(runsIn(folder() + "Max.jnl").size(), 3);
        QVERIFY(session.addDayResult(teleRun(4)));
        QCOMPARE(messagesContaining("Der Datenordner ist wieder erreichbar"), 1);

        QVERIFY(session.saveDayResults());
        QVERIFY(session.saveRegistry());
        QVERIFY(session.removeJournal());
        QVERIFY(!session.keepsRunsHere());
        QVERIFY(keptJournals().isEmpty());
        const QByteArray files = Fx::filesOf(folder(), "Max");
        for (int i = 1; i <= 4; ++i)
            QCOMPARE(files.count(teleRun(i).toBytes()), 1);
        session.releaseUsers();
        QVERIFY(!QFile::exists(lockFile()));
    }

    // Away longer than the takeover time, and another computer took him
    // over meanwhile: back, the renewal finds it; the runs that waited and
    // the journal's go to the kept journal, nothing into his files.
    void shareBackButTakenOver()
    {
        Session session(folder());
        startMaxsDay(session);
        QVERIFY(session.addDayResult(teleRun(1)));
        const QString away = m_dir->path() + QStringLiteral("/Daten-weg");
        QVERIFY(QDir().rename(m_dir->path() + "/Daten", away));
        QVERIFY(!session.addDayResult(teleRun(2)));
        m_now = m_now.addSecs(LockTakeoverSeconds + 120);
        QVERIFY(!session.renewLock());
        QVERIFY(QDir().rename(away, m_dir->path() + "/Daten"));
        otherSessionTakes("other");
        const QMap<QString, QByteArray> before = folderImage(folder());
        QVERIFY(!session.renewLock());
        QVERIFY(session.keepsRunsHere());
        QVERIFY(session.addDayResult(teleRun(3)));
        QVERIFY(session.saveDayResults());
        session.releaseUsers();
        QCOMPARE(folderImage(folder()), before);
        QCOMPARE(messagesContaining("Detektiv Max wurde inzwischen an PC-Raum-3 angemeldet"), 1);
        const QList<QByteArray> runs = runsIn(keptJournals().value(0));
        QCOMPARE(runs.size(), 3);
    }
};

QTEST_GUILESS_MAIN(TestKeptRuns)
#include "tst_keptruns.moc"
