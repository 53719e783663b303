// The lock files of a shared data folder: who may take a detective's lock
// when a lock is already there (live, stale, left by a dead process,
// damaged, from a computer whose clock runs ahead, not removable), the
// renewal that keeps a lock alive, the release, and what the trainee is
// told. The store's clock is a fake one that the tests move.

#include "Clock.h"
#include "FileLock.h"
#include "RecordingMessages.h"
#include "Session.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QSysInfo>
#include <QTemporaryDir>
#include <QTest>

#ifdef Q_OS_UNIX
#include <sys/wait.h>
#include <unistd.h>
#endif

using Outcome = FileLock::Outcome;
Q_DECLARE_METATYPE(FileLock::Outcome)

namespace {

const QDateTime Start = QDateTime(QDate(2026, 3, 2), QTime(9, 30), Qt::UTC);

QByteArray lockOf(const QString &computer, qint64 pid, qint64 renewedSecsAgo, qint64 takenSecsAgo = 3600)
{
    return LockText({computer, QStringLiteral("therapie"), pid, Start.addSecs(-takenSecsAgo),
                     Start.addSecs(-renewedSecsAgo)});
}

QString thisComputer()
{
    return QSysInfo::machineHostName();
}

// A process id that has just ended: nothing runs under it (for the moment).
qint64 endedPid()
{
#ifdef Q_OS_UNIX
    const pid_t child = fork();
    if (child == 0)
        _exit(0);
    int status = 0;
    waitpid(child, &status, 0);
    return child;
#else
    return 999999;
#endif
}

QByteArray readAll(const QString &fileName)
{
    QFile file(fileName);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The file's last change as the file server counts it: ageSecs ago.
void ageFile(const QString &fileName, qint64 ageSecs)
{
    QFile file(fileName);
    QVERIFY(file.open(QIODevice::ReadWrite));
    QVERIFY(file.setFileTime(QDateTime::currentDateTime().addSecs(-ageSecs), QFileDevice::FileModificationTime));
}

// A lock found in the folder was last changed when its renewal says, as
// Start counts (the clocks agree).
qint64 renewalAge(const QByteArray &lock)
{
    const auto holder = ParseLock(lock);
    return holder ? holder->renewed.secsTo(Start) : 0;
}

} // namespace

class TestFileLock : public QObject
{
    Q_OBJECT

    QDateTime m_now;
    std::unique_ptr<QTemporaryDir> m_dir;

    QString lockFile() const { return m_dir->filePath(QStringLiteral("Max.lock")); }
    bool ownsFile(const QString &fileName) const
    {
        const auto holder = ParseLock(readAll(fileName));
        return holder && holder->computer == thisComputer() && holder->pid == QCoreApplication::applicationPid();
    }

private slots:
    void init()
    {
        m_now = Start;
        SetClock([this] { return m_now; });
        m_dir = std::make_unique<QTemporaryDir>();
        QVERIFY(m_dir->isValid());
    }
    void cleanup() { SetClock({}); }

    void lockTextRoundTrip()
    {
        const tLockHolder holder{QStringLiteral("PC-Raum-3"), QStringLiteral("therapie"), 4711,
                                 Start.addSecs(-600), Start.addSecs(-30)};
        const QByteArray text = LockText(holder);
        // A person reading the file sees who holds it.
        QVERIFY(text.contains("computer=PC-Raum-3\n"));
        QVERIFY(text.contains("pid=4711\n"));
        QVERIFY(text.contains("taken=2026-03-02T09:20:00Z\n"));
        const auto back = ParseLock(text);
        QVERIFY(back);
        QCOMPARE(back->computer, holder.computer);
        QCOMPARE(back->user, holder.user);
        QCOMPARE(back->pid, holder.pid);
        QCOMPARE(back->taken, holder.taken);
        QCOMPARE(back->renewed, holder.renewed);
        // Cut anywhere before its last field, it is no lock.
        QVERIFY(!ParseLock(text.left(text.indexOf("renewed="))));
        QVERIFY(!ParseLock(QByteArray()));
        QVERIFY(!ParseLock(text.mid(1)));
    }

    // A lock found in the folder, a first attempt, the clock moved on by
    // later seconds, and a second attempt by another sign-in of this process.
    void takeOrRefuse_data()
    {
        QTest::addColumn<QByteArray>("found"); // "dir" for a folder in the lock's place
        QTest::addColumn<Outcome>("first");
        QTest::addColumn<int>("later");
        QTest::addColumn<Outcome>("second");

        QTest::newRow("free; a second session of the same computer is refused")
            << QByteArray() << Outcome::Taken << 10 << Outcome::Held;
        QTest::newRow("live elsewhere") << lockOf("PC-Raum-3", 4711, 50) << Outcome::Held << 200 << Outcome::Held;
        QTest::newRow("stale elsewhere, then taken again by this process")
            << lockOf("PC-Raum-3", 4711, LockTakeoverSeconds + 1) << Outcome::TakenOver << 10 << Outcome::Held;
        QTest::newRow("just before the takeover time")
            << lockOf("PC-Raum-3", 4711, LockTakeoverSeconds - 5) << Outcome::Held << 10 << Outcome::TakenOver;
        QTest::newRow("same computer, process gone")
            << lockOf(thisComputer(), endedPid(), 5) << Outcome::TakenOver << 0 << Outcome::Held;
#ifdef Q_OS_UNIX
        QTest::newRow("same computer, process alive")
            << lockOf(thisComputer(), qint64(getppid()), 5) << Outcome::Held << 60 << Outcome::Held;
#endif
        // The other computer's clock is a minute ahead: still live for the
        // whole takeover time after its renewal as this computer counts.
        QTest::newRow("elsewhere, clock ahead within the tolerance")
            << lockOf("PC-Raum-3", 4711, -90) << Outcome::Held << LockTakeoverSeconds << Outcome::Held;
        QTest::newRow("from the future: held until unchanged for the takeover time")
            << lockOf("PC-Raum-3", 4711, -3600) << Outcome::Future << LockTakeoverSeconds << Outcome::TakenOver;
        QTest::newRow("empty") << QByteArray("") << Outcome::Damaged << LockTakeoverSeconds << Outcome::TakenOver;
        QTest::newRow("garbage") << QByteArray("\x89PNG\r\n\x1a\nnot a lock at all", 25) << Outcome::Damaged
                                 << LockTakeoverSeconds - 1 << Outcome::Damaged;
        QTest::newRow("cut short") << lockOf("PC-Raum-3", 4711, 50).left(40) << Outcome::Damaged
                                   << LockTakeoverSeconds << Outcome::TakenOver;
        QTest::newRow("not removable") << QByteArray("dir") << Outcome::Damaged << LockTakeoverSeconds
                                       << Outcome::Stuck;
    }
    void takeOrRefuse()
    {
        QFETCH(QByteArray, found);
        QFETCH(Outcome, first);
        QFETCH(int, later);
        QFETCH(Outcome, second);

        const bool blocked = found == "dir";
        if (blocked) {
            // A folder with something in it where the lock file belongs:
            // nothing reads it as a lock, nothing can remove it.
            QVERIFY(QDir().mkpath(lockFile() + QStringLiteral("/inside")));
        } else if (!found.isNull()) {
            QFile file(lockFile());
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(found);
            file.close();
            ageFile(lockFile(), renewalAge(found));
        }

        FileLock lock(lockFile(), LockTakeoverSeconds);
        const Outcome outcome = lock.tryTake();
        QCOMPARE(outcome, first);
        const bool ours = first == Outcome::Taken || first == Outcome::TakenOver;
        QCOMPARE(lock.held(), ours);
        if (ours)
            QVERIFY(ownsFile(lockFile()));
        else if (!blocked)
            QCOMPARE(readAll(lockFile()), found); // a refused attempt changes nothing

        m_now = m_now.addSecs(later);
        if (!blocked && !found.isNull() && readAll(lockFile()) == found)
            ageFile(lockFile(), renewalAge(found) + later);
        FileLock again(lockFile(), LockTakeoverSeconds);
        QCOMPARE(again.tryTake(), second);
        if (second == Outcome::Stuck)
            QVERIFY(QFileInfo(lockFile()).isDir());
        // Never two holders at once.
        QVERIFY(!(lock.held() && again.held()));
    }

    // A holder whose clock runs ahead and who keeps renewing is never taken
    // over, however long this computer waits.
    void futureLockRenewedStaysHeld()
    {
        for (int minute = 0; minute < 20; ++minute) {
            QFile file(lockFile());
            QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
            file.write(lockOf("PC-Raum-3", 4711, -3600 - 60 * minute, 7200));
            file.close();
            FileLock lock(lockFile(), LockTakeoverSeconds);
            QCOMPARE(lock.tryTake(), Outcome::Future);
            m_now = m_now.addSecs(60);
        }
    }

    // Another computer's clock runs minutes behind this one's: its renewals
    // look old here. While it renews, its lock is held however far behind
    // (the file's age on the file server says it is alive); once it has
    // stopped for the takeover time, it is taken over.
    void holderClockBehind_data()
    {
        QTest::addColumn<int>("behind");    // seconds the holder's clock runs behind
        QTest::addColumn<int>("stoppedFor"); // seconds since its last renewal, 0 while it renews
        QTest::addColumn<Outcome>("expected");
        QTest::newRow("4 minutes behind, renewing") << 240 << 0 << Outcome::Held;
        QTest::newRow("a day behind, renewing") << 86400 << 0 << Outcome::Held;
        QTest::newRow("10 minutes behind, stopped a minute ago") << 600 << 60 << Outcome::Held;
        QTest::newRow("10 minutes behind, stopped beyond the takeover time")
            << 600 << int(LockTakeoverSeconds + 30) << Outcome::TakenOver;
    }
    void holderClockBehind()
    {
        QFETCH(int, behind);
        QFETCH(int, stoppedFor);
        QFETCH(Outcome, expected);
        // Twenty minutes of attempts here, one a minute; the holder renews
        // every minute until it stops.
        const int minutes = stoppedFor == 0 ? 20 : 1;
        for (int minute = 0; minute < minutes; ++minute) {
            const qint64 sinceRenewal = stoppedFor == 0 ? 30 : stoppedFor;
            QFile file(lockFile());
            QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
            file.write(lockOf("PC-Raum-3", 4711, behind + sinceRenewal, 7200));
            file.close();
            ageFile(lockFile(), sinceRenewal);
            FileLock lock(lockFile(), LockTakeoverSeconds);
            QCOMPARE(lock.tryTake(), expected);
            if (expected == Outcome::Held) {
                // Told as free in the takeover time at most.
                QVERIFY(lock.freeFrom() > m_now);
                QVERIFY(lock.freeFrom() <= m_now.addSecs(LockTakeoverSeconds));
                QCOMPARE(QDir(m_dir->path()).entryList({"Uhrprobe*"}, QDir::Files), QStringList());
            }
            m_now = m_now.addSecs(60);
        }
    }

    void renewalKeepsTheLock()
    {
        FileLock mine(lockFile(), LockTakeoverSeconds);
        QCOMPARE(mine.tryTake(), Outcome::Taken);
        const QByteArray before = readAll(lockFile());
        // Renewed every minute, the lock outlives the takeover time many times.
        for (int i = 0; i < 12; ++i) {
            m_now = m_now.addSecs(LockRenewalSeconds);
            QVERIFY(mine.renew());
        }
        QVERIFY(readAll(lockFile()) != before);
        QCOMPARE(ParseLock(readAll(lockFile()))->renewed, m_now.toUTC());
        QCOMPARE(ParseLock(readAll(lockFile()))->taken, Start);

        // Judged as another computer would: live.
        QFile moved(lockFile());
        QByteArray text = readAll(lockFile());
        text.replace(("computer=" + thisComputer()).toUtf8(), "computer=PC-Raum-3");
        QVERIFY(moved.open(QIODevice::WriteOnly | QIODevice::Truncate));
        moved.write(text);
        moved.close();
        m_now = m_now.addSecs(LockTakeoverSeconds - 1);
        FileLock other(lockFile(), LockTakeoverSeconds);
        QCOMPARE(other.tryTake(), Outcome::Held);
        // The lock is no longer this process's: no renewal, no release
        // removes what another computer holds.
        QVERIFY(!mine.renew());
        mine.release();
        QCOMPARE(readAll(lockFile()), text);
    }

    void releaseRemovesOnlyOwnLock()
    {
        {
            FileLock mine(lockFile(), LockTakeoverSeconds);
            QCOMPARE(mine.tryTake(), Outcome::Taken);
        }
        QVERIFY(!QFile::exists(lockFile()));

        FileLock refused(lockFile(), LockTakeoverSeconds);
        QFile file(lockFile());
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(lockOf("PC-Raum-3", 4711, 10));
        file.close();
        QCOMPARE(refused.tryTake(), Outcome::Held);
        refused.release();
        QVERIFY(QFile::exists(lockFile()));
    }

    void messages()
    {
        QFile file(lockFile());
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(lockOf("PC-Raum-3", 4711, 10, 1800));
        file.close();
        ageFile(lockFile(), 10);
        FileLock lock(lockFile(), LockTakeoverSeconds);
        const Outcome held = lock.tryTake();
        QCOMPARE(held, Outcome::Held);
        const QString when = Start.addSecs(-1800).toLocalTime().toString(QStringLiteral("HH:mm"));
        QVERIFY2(DetectiveLockMessage(lock, held, QStringLiteral("Max"))
                     .startsWith(QStringLiteral("Detektiv Max arbeitet seit ") + when +
                                 QStringLiteral(" an PC-Raum-3.")),
                 qPrintable(DetectiveLockMessage(lock, held, QStringLiteral("Max"))));
        // When that computer went off: from when on he can sign in here.
        const QString free = Start.addSecs(LockTakeoverSeconds - 10).toLocalTime().toString(QStringLiteral("HH:mm"));
        QVERIFY(DetectiveLockMessage(lock, held, QStringLiteral("Max"))
                    .contains(QStringLiteral("ist die Anmeldung ab ") + free + QStringLiteral(" wieder möglich.")));

        m_now = m_now.addSecs(LockTakeoverSeconds);
        ageFile(lockFile(), 10 + LockTakeoverSeconds);
        FileLock later(lockFile(), LockTakeoverSeconds);
        const Outcome takenOver = later.tryTake();
        QCOMPARE(takenOver, Outcome::TakenOver);
        const QString text = DetectiveLockMessage(later, takenOver, QStringLiteral("Max"));
        QVERIFY2(text.contains(QStringLiteral("nicht ordnungsgemäß beendet")) &&
                     text.contains(QStringLiteral("PC-Raum-3")),
                 qPrintable(text));
    }

    // The moment a lock was taken is shown with its date unless it is
    // today, by the store's clock and in local time: a lock taken in 2001
    // was once shown as "seit 00:00". The messages that say "um" (when a
    // lock was renewed, when another computer took it) name the day as well.
    void heldSinceShowsTheDay_data()
    {
        QTest::addColumn<QDateTime>("taken"); // local time
        QTest::addColumn<QString>("since");
        QTest::addColumn<QString>("at");
        const QDate today(2026, 3, 2);
        QTest::newRow("today") << QDateTime(today, QTime(8, 5)) << "08:05" << "um 08:05";
        QTest::newRow("today at midnight") << QDateTime(today, QTime(0, 0)) << "00:00" << "um 00:00";
        QTest::newRow("yesterday") << QDateTime(today.addDays(-1), QTime(23, 59)) << "01.03.2026, 23:59"
                                   << "am 01.03.2026 um 23:59";
        QTest::newRow("years ago") << QDateTime(QDate(2001, 3, 14), QTime(9, 12)) << "14.03.2001, 09:12"
                                   << "am 14.03.2001 um 09:12";
        // Taken by a computer whose clock ran ahead, still renewed now.
        QTest::newRow("from the future") << QDateTime(today.addDays(1), QTime(0, 1)) << "03.03.2026, 00:01"
                                         << "am 03.03.2026 um 00:01";
    }
    void heldSinceShowsTheDay()
    {
        QFETCH(QDateTime, taken);
        QFETCH(QString, since);
        QFETCH(QString, at);
        m_now = QDateTime(QDate(2026, 3, 2), QTime(12, 0));
        QFile file(lockFile());
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(LockText({QStringLiteral("PC-Raum-3"), QStringLiteral("therapie"), 4711, taken.toUTC(),
                             m_now.toUTC().addSecs(-10)}));
        file.close();
        ageFile(lockFile(), 10);
        FileLock lock(lockFile(), LockTakeoverSeconds);
        const Outcome held = lock.tryTake();
        QCOMPARE(held, Outcome::Held);
        const QString text = DetectiveLockMessage(lock, held, QStringLiteral("Max"));
        QCOMPARE(text.left(text.indexOf(QStringLiteral("\n\r"))),
                 QStringLiteral("Detektiv Max arbeitet seit ") + since + QStringLiteral(" an PC-Raum-3."));
        QCOMPARE(LockAtText(taken.toUTC()), at);
    }

    // A lock file nobody can judge stops the sign-in with a clear message
    // (never a crash, never a second session) and is left as it is; the
    // trainee learns from when he can sign in or whom to ask.
    void faultyLockRefusesSignIn_data()
    {
        QTest::addColumn<QByteArray>("found"); // "dir" for a folder in the lock's place
        QTest::addColumn<int>("later");       // seconds between a first look and the sign-in
        QTest::addColumn<QStringList>("told");
        QTest::addColumn<quint8>("kind");
        const QString free = Start.addSecs(LockTakeoverSeconds).toLocalTime().toString(QStringLiteral("HH:mm"));
        QTest::newRow("empty") << QByteArray("") << 0
                               << QStringList{"Max.lock ist beschädigt.",
                                              "Die Anmeldung ist ab " + free + " wieder möglich."}
                               << quint8(mkError);
        QTest::newRow("garbage") << QByteArray("\0\0\xff\xfe Kopf-Werk lock", 20) << 0
                                 << QStringList{"Max.lock ist beschädigt.",
                                                "Ob Detektiv Max an einem anderen Computer arbeitet"}
                                 << quint8(mkError);
        QTest::newRow("from the future")
            << lockOf("PC-Raum-3", 4711, -3 * 3600) << 0
            << QStringList{"Detektiv Max arbeitet seit ", " an PC-Raum-3.", "Die Uhr dieses Computers geht nach",
                           "wieder möglich."}
            << quint8(mkWarning);
        QTest::newRow("not removable, after the takeover time")
            << QByteArray("dir") << int(LockTakeoverSeconds)
            << QStringList{"Max.lock kann nicht entfernt werden.", "Bitte wenden Sie sich an die Betreuung."}
            << quint8(mkError);
    }
    void faultyLockRefusesSignIn()
    {
        QFETCH(QByteArray, found);
        QFETCH(int, later);
        QFETCH(QStringList, told);
        QFETCH(quint8, kind);
        const QString folder = m_dir->path() + u'/';
        {
            RecordingMessages quiet;
            Session creator(folder);
            QCOMPARE(creator.createDetective(QStringLiteral("Max"), 1), Session::Creation::Created);
        }
        if (found == "dir") {
            QVERIFY(QDir().mkpath(lockFile() + QStringLiteral("/inside")));
        } else {
            QFile file(lockFile());
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(found);
        }
        RecordingMessages messages;
        if (later > 0) {
            FileLock look(lockFile(), LockTakeoverSeconds);
            QCOMPARE(look.tryTake(), Outcome::Damaged);
            m_now = m_now.addSecs(later);
        }
        Session session(folder);
        session.useLocks(true);
        QCOMPARE(session.signIn(QStringLiteral("Max"), QStringLiteral("Max")), Session::SignIn::Refused);
        QVERIFY(!session.signedIn());
        QVERIFY(!session.lockHeld());
        QCOMPARE(messages.entries.size(), 1);
        QCOMPARE(messages.entries[0].kind, kind);
        for (const QString &part : std::as_const(told))
            QVERIFY2(messages.lastText().contains(part), qPrintable(messages.lastText()));
        if (found == "dir")
            QVERIFY(QFileInfo(lockFile()).isDir());
        else
            QCOMPARE(readAll(lockFile()), found);
    }

    // With locks, the session refuses a second sign-in of one detective
    // and tells the trainee; after the first session lets him go, he can.
    void sessionSignInUnderLock()
    {
        const QString folder = m_dir->path() + u'/';
        RecordingMessages messages;
        Session first(folder);
        first.useLocks(true);
        QCOMPARE(first.createDetective(QStringLiteral("Max"), 1), Session::Creation::Created);
        QVERIFY(first.lockHeld());
        QVERIFY(QFile::exists(folder + QStringLiteral("Max.lock")));

        Session second(folder);
        second.useLocks(true);
        QCOMPARE(second.signIn(QStringLiteral("Max"), QStringLiteral("Max")), Session::SignIn::Refused);
        QVERIFY(!second.signedIn());
        QVERIFY(!second.somebodyNamed());
        QCOMPARE(messages.entries.size(), 1);
        QVERIFY2(messages.lastText().startsWith(QStringLiteral("Detektiv Max arbeitet seit ")),
                 qPrintable(messages.lastText()));
        QVERIFY(messages.lastText().contains(thisComputer()));
        // Somebody else may sign in meanwhile.
        QCOMPARE(second.createDetective(QStringLiteral("Eva"), 2), Session::Creation::Created);
        second.releaseUsers();
        QVERIFY(!QFile::exists(folder + QStringLiteral("Eva.lock")));

        first.releaseUsers();
        QVERIFY(!QFile::exists(folder + QStringLiteral("Max.lock")));
        QCOMPARE(second.signIn(QStringLiteral("Max"), QStringLiteral("Max")), Session::SignIn::SignedIn);
        QCOMPARE(messages.entries.size(), 1);
    }
};

QTEST_GUILESS_MAIN(TestFileLock)
#include "tst_filelock.moc"
