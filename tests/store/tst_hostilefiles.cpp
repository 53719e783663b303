// What another account of a shared data folder can put in place of a
// detective's files: a link to a file elsewhere, a link that leads nowhere,
// a FIFO, a device, a folder, or a file far too big. The program follows
// no link, never waits on a FIFO nor reads a device, and takes each for a
// damaged file; what a link points to keeps its bytes and its mode.

#include "Clock.h"
#include "DayJournal.h"
#include "FileLock.h"
#include "RecordingMessages.h"
#include "ResultFiles.h"
#include "Session.h"
#include "StoreFiles.h"
#include "StoreFixtures.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

namespace {

const tDateTime June15 = 38153 + 10 / 24.0;
const QByteArray Outside = QByteArrayLiteral("outside 11b");

tTeleStat teleRun(int minute)
{
    tTeleStat r;
    r.Mode = 1;
    r.DateTime = June15 + minute / 1440.0;
    r.TaskCount = 10;
    r.BestLength = 5;
    r.ShortestLength = 3;
    r.LongestLength = 6;
    r.Trials[3] = 4;
    r.Right[3] = 3;
    return r;
}

struct tEntryState
{
    QByteArray bytes;
    int mode = -1;
    bool operator==(const tEntryState &) const = default;
};

tEntryState stateOf(const QString &path)
{
    struct stat info;
    if (::stat(QFile::encodeName(path).constData(), &info) != 0)
        return {};
    return {Fx::readFile(path), int(info.st_mode & 07777)};
}

} // namespace

class TestHostileFiles : public QObject
{
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<RecordingMessages> m_messages;

    QString folder() const { return m_dir->path() + "/Daten/"; }
    QString path(const QString &name) const { return folder() + name; }
    QString outside() const { return m_dir->path() + "/outside.txt"; }

    // Puts an entry of the kind asked for at name, in place of what was
    // there; false (with the test skipped) when this account cannot make it.
    bool plant(const QString &kind, const QString &name)
    {
        QFile::remove(name);
        QDir(name).removeRecursively();
        const QByteArray n = QFile::encodeName(name);
        if (kind == "link to a file")
            return QFile::link(outside(), name);
        if (kind == "link to nowhere")
            return QFile::link(m_dir->path() + "/nothing", name);
        if (kind == "link to /dev/zero")
            return QFile::link("/dev/zero", name);
        if (kind == "fifo")
            return ::mkfifo(n.constData(), 0600) == 0;
        if (kind == "device")
            // A copy of /dev/full: only root may make one.
            return ::mknod(n.constData(), S_IFCHR | 0600, makedev(1, 7)) == 0;
        if (kind == "folder")
            return QDir().mkdir(name);
        if (kind == "too big")
            return Fx::writeFile(name, QByteArray(64 * 1024 * 1024 + 1, 'x'));
        return false;
    }

    static QStringList kinds()
    {
        return {"link to a file", "link to nowhere", "link to /dev/zero", "fifo", "device", "folder"};
    }

private slots:
    void init()
    {
        m_dir = std::make_unique<QTemporaryDir>();
        QVERIFY(QDir().mkpath(folder()));
        QVERIFY(Fx::writeFile(outside(), Outside));
        QCOMPARE(::chmod(QFile::encodeName(outside()).constData(), 0644), 0);
        m_messages = std::make_unique<RecordingMessages>();
        SetClock([] { return QDateTime(QDate(2004, 6, 15), QTime(18, 0)); });
    }
    void cleanup()
    {
        SetClock({});
        m_messages.reset();
        m_dir.reset();
    }

    // Every way the store opens a file of the data folder refuses what is
    // not a regular file, at once (a FIFO once made this wait for ever).
    void openRefusesWhatIsNotARegularFile_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<int>("mode");
        const QList<QPair<const char *, QIODevice::OpenMode>> modes{
            {"read", QIODevice::ReadOnly},
            {"append", QIODevice::WriteOnly | QIODevice::Append | QIODevice::Unbuffered},
            {"read and write", QIODevice::ReadWrite | QIODevice::Unbuffered},
            {"write", QIODevice::WriteOnly}};
        for (const QString &kind : kinds())
            for (const auto &[name, mode] : modes)
                QTest::addRow("%s, %s", qPrintable(kind), name) << kind << int(mode);
    }
    void openRefusesWhatIsNotARegularFile()
    {
        QFETCH(QString, kind);
        QFETCH(int, mode);
        const QString name = path("MaxTS_04_06.dat");
        if (!plant(kind, name))
            QSKIP("this account cannot make such an entry");
        DataFile file(name);
        QVERIFY(!file.open(QIODevice::OpenMode(mode)));
        QVERIFY(file.notRegular());
        QCOMPARE(file.errorString(), DamagedFileText(name));
        QCOMPARE(stateOf(outside()), (tEntryState{Outside, 0644}));
        if (kind == "link to nowhere")
            QVERIFY(!QFileInfo::exists(m_dir->path() + "/nothing"));
    }

    void smallReadsAreBounded_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<int>("expected");
        for (const QString &kind : kinds())
            QTest::newRow(qPrintable(kind)) << kind << int(tSmallRead::NotRegular);
        QTest::newRow("too big") << "too big" << int(tSmallRead::TooBig);
    }
    void smallReadsAreBounded()
    {
        QFETCH(QString, kind);
        QFETCH(int, expected);
        const QString name = path("Max.lock");
        if (!plant(kind, name))
            QSKIP("this account cannot make such an entry");
        QByteArray bytes;
        QString error;
        QCOMPARE(int(ReadSmallFile(name, 4096, bytes, error)), expected);
        QVERIFY(bytes.isEmpty());
        QCOMPARE(error, DamagedFileText(name));
    }

    // A replacement writes a new file and renames it: refused where a
    // link or a special entry stands, which stays as it was.
    void replaceLeavesTheEntryAlone_data()
    {
        QTest::addColumn<QString>("kind");
        for (const QString &kind : kinds())
            QTest::newRow(qPrintable(kind)) << kind;
    }
    void replaceLeavesTheEntryAlone()
    {
        QFETCH(QString, kind);
        const QString name = path("Max.mnu");
        if (!plant(kind, name))
            QSKIP("this account cannot make such an entry");
        const QFileInfo before(name);
        QString error;
        QVERIFY(!ReplaceFile(name, "registry", error));
        QCOMPARE(error, DamagedFileText(name));
        const QFileInfo after(name);
        QCOMPARE(after.isSymLink(), before.isSymLink());
        QCOMPARE(after.isDir(), before.isDir());
        QCOMPARE(stateOf(outside()), (tEntryState{Outside, 0644}));
        // Nothing left beside it.
        QCOMPARE(QDir(folder()).entryList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot),
                 QStringList{"Max.mnu"});
    }

    // A whole day of a detective whose file was moved elsewhere and replaced
    // by a link to it: the day is not saved through the link (the trainee
    // is told), and the file the link points to keeps its bytes and its
    // mode. This once appended the run there, rewrote the registry and the
    // summary there and made them 0600.
    void sessionNeverWritesThroughALink_data()
    {
        QTest::addColumn<QString>("file");
        QTest::newRow("monthly data file") << "MaxTS_04_06.dat";
        QTest::newRow("summary") << "MaxTS.dat";
        QTest::newRow("registry") << "Max.mnu";
        QTest::newRow("journal") << "Max.jnl";
    }
    void sessionNeverWritesThroughALink()
    {
        QFETCH(QString, file);
        {
            Session first(folder());
            QCOMPARE(first.createDetective("Max", 1), Session::Creation::Created);
            first.setSignInTime(June15);
            first.openDay();
            first.startJournal(true);
            QVERIFY(first.addDayResult(teleRun(5)));
            QVERIFY(first.saveDayResults() && first.saveRegistry());
            if (file != "Max.jnl")
                QVERIFY(first.removeJournal());
            first.releaseLock();
        }
        // The real file moved elsewhere and a link to it put in its place:
        // everything reads as before, and a write would go there.
        QVERIFY(QFile::remove(outside()));
        QVERIFY(QFile::rename(path(file), outside()));
        QCOMPARE(::chmod(QFile::encodeName(outside()).constData(), 0644), 0);
        const tEntryState before = stateOf(outside());
        QVERIFY(QFile::link(outside(), path(file)));
        m_messages->entries.clear();

        // As the program signs in: a journal left behind is recovered first.
        Session second(folder());
        second.signIn("Max", "Max");
        if (second.signedIn()) {
            const tJournalRecovery recovery = second.recoverJournal();
            if (file == "Max.jnl")
                QVERIFY(recovery.keptAs.contains(".unlesbar-"));
            second.setSignInTime(June15 + 1 / 24.0);
            second.openDay();
            second.startJournal(true);
            second.addDayResult(teleRun(70));
            if (second.saveDayResults() && second.saveRegistry())
                second.removeJournal();
            second.releaseLock();
        }
        QCOMPARE(stateOf(outside()), before);
        // The journal set aside is reported by the screens from the
        // recovery's answer; the files of the save by the store.
        if (file != "Max.jnl")
            QVERIFY2(!m_messages->entries.isEmpty(), "the trainee is told");
        // The link itself stays, or (the journal) is set aside whole.
        const QStringList left = QDir(folder()).entryList(QDir::System | QDir::AllEntries | QDir::NoDotAndDotDot);
        const auto linksHere = std::count_if(left.cbegin(), left.cend(),
                                             [&](const QString &n) { return QFileInfo(path(n)).isSymLink(); });
        QVERIFY2(linksHere == 1, qPrintable(left.join(", ")));
    }

    // A lock that is not a lock file: taken for a damaged lock, read no
    // further. A FIFO once blocked the sign-in for good, a link to
    // /dev/zero read until the memory ran out.
    void lockOfAnotherKindIsDamaged_data()
    {
        QTest::addColumn<QString>("kind");
        for (const QString &kind : kinds())
            QTest::newRow(qPrintable(kind)) << kind;
        QTest::newRow("too big") << "too big";
    }
    void lockOfAnotherKindIsDamaged()
    {
        QFETCH(QString, kind);
        const QString name = DetectiveLockFile(folder(), "Max");
        if (!plant(kind, name))
            QSKIP("this account cannot make such an entry");
        FileLock lock(name, LockTakeoverSeconds);
        QCOMPARE(lock.tryTake(), FileLock::Outcome::Damaged);
        QVERIFY(!lock.held());
        QCOMPARE(stateOf(outside()), (tEntryState{Outside, 0644}));
    }
};

QTEST_GUILESS_MAIN(TestHostileFiles)
#include "tst_hostilefiles.moc"
