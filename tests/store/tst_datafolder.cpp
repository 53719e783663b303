// The data folder as it is found: a copy of it whose original is still
// there, a folder or journal that cannot be written at sign-in, and a folder
// that disappears during a session and comes back. The session works in the
// folder it was given and nowhere else, says at once what cannot be saved,
// and loses no run while the folder is away.

#include "Clock.h"
#include "DayJournal.h"
#include "RecordingMessages.h"
#include "ResultFiles.h"
#include "Session.h"
#include "StoreFixtures.h"

#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QMap>
#include <QTemporaryDir>
#include <QTest>

#ifdef Q_OS_UNIX
#include <unistd.h>
#endif

namespace {

const tDateTime June15 = 38153 + 10 / 24.0; // 2004-06-15 10:00, the sign-in

tTeleStat teleRun(int minute)
{
    tTeleStat r;
    r.Mode = 1;
    r.DateTime = June15 + minute / 1440.0;
    r.TaskCount = 10;
    r.BestLength = 4 + minute % 3;
    r.ShortestLength = 3;
    r.LongestLength = 6;
    r.Trials[3] = 4;
    r.Right[3] = 3;
    return r;
}

// Every file below folder with its bytes, by its name relative to folder.
QMap<QString, QByteArray> snapshot(const QString &folder)
{
    QMap<QString, QByteArray> files;
    QDirIterator it(folder, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString name = it.next();
        files.insert(QDir(folder).relativeFilePath(name), Fx::readFile(name));
    }
    return files;
}

bool copyFolder(const QString &from, const QString &to)
{
    for (const QString &name : QDir(from).entryList(QDir::Files | QDir::Hidden))
        if (!QFile::copy(from + name, to + name))
            return false;
    return true;
}

bool runningAsRoot()
{
#ifdef Q_OS_UNIX
    return geteuid() == 0;
#else
    return false;
#endif
}

} // namespace

class TestDataFolder : public QObject
{
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<RecordingMessages> m_messages;

    // The data folder is a folder of its own below the temporary one, so
    // that it can be taken away and brought back.
    QString folder() const { return m_dir->path() + "/Daten/"; }

    // Max created in folder, signed in at June15, his day open and journaled.
    static void startMaxsDay(Session &session)
    {
        QCOMPARE(session.createDetective("Max", 3), Session::Creation::Created);
        session.setSignInTime(June15);
        session.openDay();
        session.startJournal(true);
    }

    static bool saveAtExit(Session &session)
    {
        return session.saveDayResults() && session.saveRegistry() && session.removeJournal();
    }

private slots:
    void init()
    {
        m_dir = std::make_unique<QTemporaryDir>();
        QVERIFY(QDir().mkpath(folder()));
        m_messages = std::make_unique<RecordingMessages>();
        SetClock([] { return QDateTime(QDate(2004, 6, 30), QTime(18, 0)); });
    }
    void cleanup()
    {
        QFile::setPermissions(folder(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        m_messages.reset();
        m_dir.reset();
        SetClock({});
    }

    // A data folder copied (a backup, a new computer, a USB stick) while
    // the original stays: the session on the copy reads and writes the
    // copy, by the exit save as by the recovery of a crashed session, and
    // leaves the original exactly as it was.
    void aCopiedFolderIsUsedAndItsOriginalLeftAlone_data()
    {
        QTest::addColumn<bool>("crash");
        QTest::newRow("exit save") << false;
        QTest::newRow("crash, then recovery at the next sign-in") << true;
    }
    void aCopiedFolderIsUsedAndItsOriginalLeftAlone()
    {
        QFETCH(bool, crash);
        {
            Session original(folder());
            startMaxsDay(original);
            QVERIFY(original.addDayResult(teleRun(5)));
            QVERIFY(saveAtExit(original));
        }
        QTemporaryDir copyDir;
        const QString copy = copyDir.path() + "/";
        QVERIFY(copyFolder(folder(), copy));
        const QMap<QString, QByteArray> before = snapshot(folder());
        QVERIFY(before.contains("MaxTS_04_06.dat"));

        {
            Session onCopy(copy);
            QCOMPARE(onCopy.signIn("Max", "Max"), Session::SignIn::SignedIn);
            const tUser &user = *onCopy.user();
            for (const QString &name : {user.TeleSummaryFile, user.MemoSummaryFile, user.WordSummaryFile,
                                        user.PictureSummaryFile, user.TeleEntry.FileName})
                QCOMPARE(name, copy + QFileInfo(name).fileName());
            QCOMPARE(user.TeleFiles, QStringList{copy + "MaxTS_04_06.dat"});
            onCopy.setSignInTime(June15 + 1);
            onCopy.openDay();
            onCopy.startJournal(true);
            QVERIFY(onCopy.addDayResult(teleRun(1445)));
            QVERIFY(QFileInfo::exists(copy + "Max.jnl"));
            if (!crash)
                QVERIFY(saveAtExit(onCopy));
        }
        if (crash) {
            Session next(copy);
            QCOMPARE(next.signIn("Max", "Max"), Session::SignIn::SignedIn);
            const tJournalRecovery recovery = next.recoverJournal();
            QVERIFY(recovery.recovered);
            QCOMPARE(next.summary().TeleCount[1], 2.0);
        }

        QCOMPARE(snapshot(folder()), before);
        QCOMPARE(Fx::readFile(copy + "MaxTS_04_06.dat"), teleRun(5).toBytes() + teleRun(1445).toBytes());
        QVERIFY(!QFileInfo::exists(copy + "Max.jnl"));
        const QByteArray registry = Fx::readFile(copy + "Max.mnu");
        QVERIFY(registry.contains(QFile::encodeName(copy + "MaxTS_04_06.dat")));
        QVERIFY(!registry.contains(QFile::encodeName(folder())));
        Session again(copy);
        QCOMPARE(again.signIn("Max", "Max"), Session::SignIn::SignedIn);
        QCOMPARE(again.summary().TeleCount[1], 2.0);
    }

    // The signed-in detective's files or journal cannot be written: the
    // check names what, without changing anything, and the trainee chooses
    // between working without saving and leaving.
    void anUnwritableFolderIsToldAtSignIn_data()
    {
        QTest::addColumn<QString>("obstacle");
        QTest::addColumn<QString>("named");
        QTest::addColumn<int>("answer");
        QTest::newRow("read-only folder, go on") << "read-only folder"
                                                 << "Daten" << int(mrYes);
        QTest::newRow("read-only folder, leave") << "read-only folder"
                                                 << "Daten" << int(mrNo);
        // A folder where the journal must go: no rights stop this, not even
        // for root.
        QTest::newRow("journal cannot be written, go on") << "journal"
                                                          << "Max.jnl" << int(mrYes);
        QTest::newRow("journal cannot be written, leave") << "journal"
                                                          << "Max.jnl" << int(mrNo);
    }
    void anUnwritableFolderIsToldAtSignIn()
    {
        QFETCH(QString, obstacle);
        QFETCH(QString, named);
        QFETCH(int, answer);
        {
            Session created(folder());
            QCOMPARE(created.createDetective("Max", 3), Session::Creation::Created);
        }
        if (obstacle == "read-only folder") {
            if (runningAsRoot())
                QSKIP("root writes into a read-only folder; the journal rows check the same path");
            for (const QString &name : QDir(folder()).entryList(QDir::Files))
                QVERIFY(QFile::setPermissions(folder() + name, QFile::ReadOwner));
            QVERIFY(QFile::setPermissions(folder(), QFile::ReadOwner | QFile::ExeOwner));
        } else {
            QVERIFY(QDir().mkpath(folder() + "Max.jnl"));
        }
        const QMap<QString, QByteArray> before = snapshot(folder());
        m_messages->answer = answer;

        Session session(folder());
        QCOMPARE(session.signIn("Max", "Max"), Session::SignIn::SignedIn);
        const QString problem = session.writeProblem();
        QVERIFY2(problem.contains(named), qPrintable(problem));
        const Session::WriteAccess access = session.checkWriteAccess();
        QCOMPARE(access, answer == mrYes ? Session::WriteAccess::WithoutSaving : Session::WriteAccess::Leave);
        QCOMPARE(m_messages->entries.size(), 1);
        const RecordingMessages::Entry &asked = m_messages->entries.first();
        QCOMPARE(asked.kind, quint8(mkWarning));
        QCOMPARE(asked.buttons, tMsgDlgButtons(mbYes | mbNo));
        QVERIFY2(asked.text.startsWith("Achtung: Kopf-Werk kann Ihre Ergebnisse nicht speichern"),
                 qPrintable(asked.text));
        QVERIFY(asked.text.contains(problem));
        QVERIFY(asked.text.contains("\"Ja\": ohne Speichern üben"));
        QVERIFY(asked.text.contains("\"Nein\": Kopf-Werk beenden"));
        QCOMPARE(snapshot(folder()), before);
        QCOMPARE(QDir(folder()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden).size(),
                 before.size() + (obstacle == "journal" ? 1 : 0));
    }

    // A folder that can be written: no question, and the check leaves
    // nothing behind.
    void aWritableFolderPassesSilently()
    {
        Session session(folder());
        startMaxsDay(session);
        QVERIFY(session.addDayResult(teleRun(5)));
        const QMap<QString, QByteArray> before = snapshot(folder());
        QCOMPARE(session.writeProblem(), QString());
        QCOMPARE(session.checkWriteAccess(), Session::WriteAccess::Writable);
        QVERIFY(m_messages->entries.isEmpty());
        QCOMPARE(snapshot(folder()), before);
    }

    // The folder goes away during the session (a network share that drops,
    // a renamed folder) and comes back. The first run stored while it is
    // away tells the trainee what happened, once; the runs wait in the day
    // and reach the journal with the next run stored after the folder is
    // back. A crash after that loses nothing; a normal exit saves every run
    // once and leaves nothing for the next sign-in to recover.
    void aFolderRemovedAndRestoredLosesNoRun_data()
    {
        QTest::addColumn<bool>("crash");
        QTest::newRow("normal exit") << false;
        QTest::newRow("crash after the folder is back") << true;
    }
    void aFolderRemovedAndRestoredLosesNoRun()
    {
        QFETCH(bool, crash);
        const QString away = m_dir->path() + "/Daten-weg";
        {
            Session session(folder());
            startMaxsDay(session);
            QVERIFY(session.addDayResult(teleRun(5)));

            QVERIFY(QDir().rename(folder(), away));
            QVERIFY(!session.dataFolderReachable());
            QVERIFY(!session.addDayResult(teleRun(10)));
            QCOMPARE(m_messages->entries.size(), 1);
            const RecordingMessages::Entry told = m_messages->entries.first();
            QCOMPARE(told.kind, quint8(mkWarning));
            QVERIFY2(told.text.startsWith("Achtung: Der Datenordner ist nicht mehr erreichbar:\n\r" +
                                          QDir::toNativeSeparators(folder())),
                     qPrintable(told.text));
            QVERIFY(told.text.contains("sobald der Datenordner wieder erreichbar ist"));
            QVERIFY(!QFileInfo::exists(folder())); // nothing made in its place
            QVERIFY(!session.addDayResult(teleRun(15)));
            QCOMPARE(m_messages->entries.size(), 1); // told once
            QCOMPARE(session.runsWaitingForJournal(), 2);
            QCOMPARE(session.dayLists()->Tele.size(), 3);

            QVERIFY(QDir().rename(away, folder()));
            QVERIFY(session.dataFolderReachable());
            QVERIFY(session.addDayResult(teleRun(20)));
            QCOMPARE(session.runsWaitingForJournal(), 0);
            QCOMPARE(m_messages->entries.size(), 2);
            QCOMPARE(m_messages->entries.last().kind, quint8(mkInformation));
            QVERIFY2(m_messages->lastText().startsWith("Der Datenordner ist wieder erreichbar."),
                     qPrintable(m_messages->lastText()));
            if (!crash)
                QVERIFY(saveAtExit(session));
        }
        const QByteArray allRuns =
            teleRun(5).toBytes() + teleRun(10).toBytes() + teleRun(15).toBytes() + teleRun(20).toBytes();
        Session next(folder());
        QCOMPARE(next.signIn("Max", "Max"), Session::SignIn::SignedIn);
        next.setSignInTime(June15 + 1);
        const tJournalRecovery recovery = next.recoverJournal();
        if (crash) {
            QCOMPARE(recovery.runs.size(), 4);
            QVERIFY(recovery.recovered);
        } else {
            QVERIFY(!recovery.found);
            QCOMPARE(RecoveryMessage(recovery), QString());
        }
        QCOMPARE(Fx::readFile(folder() + "MaxTS_04_06.dat"), allRuns);
        QCOMPARE(next.summary().TeleCount[1], 4.0);
    }

    // The folder is still away at exit: the save does not write anywhere
    // else, and the runs are still in the day for a save once it is back.
    void aFolderStillAwayAtExitIsNotWrittenElsewhere()
    {
        Session session(folder());
        startMaxsDay(session);
        QVERIFY(session.addDayResult(teleRun(5)));
        const QString away = m_dir->path() + "/Daten-weg";
        QVERIFY(QDir().rename(folder(), away));
        QVERIFY(!session.addDayResult(teleRun(10)));
        QVERIFY(!session.saveDayResults());
        QVERIFY(!QFileInfo::exists(folder()));
        QCOMPARE(session.dayLists()->Tele.size(), 2);
        QVERIFY(QDir().rename(away, folder()));
        QVERIFY(saveAtExit(session));
        QCOMPARE(Fx::readFile(folder() + "MaxTS_04_06.dat"), teleRun(5).toBytes() + teleRun(10).toBytes());
    }
};

QTEST_GUILESS_MAIN(TestDataFolder)
#include "tst_datafolder.moc"
