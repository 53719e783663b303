// Several sessions of the program on one data folder, as on the computers
// of a clinic that share it: each session is a process of its own
// (lock_child) with its own home and runtime folders. One detective works
// at one place at a time; a killed session's lock is taken over and its
// journal saved; detectives created at the same moment end on distinct
// doors and floors; two detectives saved at the same moment lose nothing.

#include "DoorList.h"
#include "FileLock.h"
#include "ResultFiles.h"
#include "Session.h"
#include "StoreFixtures.h"
#include "UserRegistry.h"

#include <QDir>
#include <QFile>
#include <QMap>
#include <QProcess>
#include <QRegularExpression>
#include <QSet>
#include <QSysInfo>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <array>
#include <memory>

namespace {

// One session process and what it has said so far.
class Child
{
public:
    Child(const QString &program, const QString &base, const QString &tag, const QStringList &args)
    {
        // Separate home and runtime folders: as on another computer, no
        // single-instance check or setting joins the sessions.
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        for (const char *var : {"HOME", "XDG_RUNTIME_DIR", "XDG_CONFIG_HOME", "XDG_DATA_HOME"}) {
            const QString dir = base + u'/' + tag + u'/' + QString::fromLatin1(var);
            QDir().mkpath(dir);
            QFile::setPermissions(dir, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
            env.insert(QString::fromLatin1(var), dir);
        }
        m_process.setProcessEnvironment(env);
        m_process.start(program, args);
        if (!m_process.waitForStarted(10000))
            qFatal("lock_child does not start: %s", qPrintable(m_process.errorString()));
    }
    ~Child()
    {
        if (m_process.state() != QProcess::NotRunning) {
            m_process.kill();
            m_process.waitForFinished(10000);
        }
    }

    // Waits until count lines starting with prefix have come; false after
    // 30 s or when the process ended without them.
    bool waitForLine(const QString &prefix, int count = 1)
    {
        for (int i = 0; i < 300; ++i) {
            read();
            if (linesStarting(prefix).size() >= count)
                return true;
            if (m_process.state() == QProcess::NotRunning)
                return false;
            m_process.waitForReadyRead(100);
        }
        return false;
    }
    bool finish()
    {
        const bool done = m_process.waitForFinished(60000);
        read();
        return done && m_process.exitStatus() == QProcess::NormalExit;
    }
    void kill()
    {
        m_process.kill();
        m_process.waitForFinished(10000);
        read();
    }
    bool hasLine(const QString &prefix) const
    {
        for (const QString &line : lines)
            if (line.startsWith(prefix))
                return true;
        return false;
    }
    QStringList linesStarting(const QString &prefix) const
    {
        QStringList found;
        for (const QString &line : lines)
            if (line.startsWith(prefix))
                found << line;
        return found;
    }
    int exitCode() const { return m_process.exitCode(); }

    QStringList lines;
    QString errors;

private:
    void read()
    {
        m_pending += QString::fromUtf8(m_process.readAllStandardOutput());
        errors += QString::fromUtf8(m_process.readAllStandardError());
        qsizetype cut;
        while ((cut = m_pending.indexOf(u'\n')) >= 0) {
            lines << m_pending.left(cut);
            m_pending.remove(0, cut + 1);
        }
    }
    QProcess m_process;
    QString m_pending;
};

QByteArray readAll(const QString &fileName)
{
    QFile file(fileName);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}


} // namespace

class TestSharedFolder : public QObject
{
    Q_OBJECT

    QString m_child;
    std::unique_ptr<QTemporaryDir> m_base;
    QString m_data;
    // With a network file system (sshfs-share.sh): the data folder as the
    // sessions on "pc1" and on the other computers see it, through two
    // mounts of the export that holds m_data.
    QStringList m_mounts;
    int m_round = 0;

    std::unique_ptr<Child> start(const QString &tag, const QStringList &args)
    {
        const QString folder = m_mounts.isEmpty() ? m_data : m_mounts.value(tag == "pc1" ? 0 : 1);
        return std::make_unique<Child>(m_child, m_base->path(), tag, QStringList{folder} + args);
    }
    // The folder where a session of tag keeps its runs when another
    // computer took its detective over.
    QString keptFolder(const QString &tag) const
    {
        return m_base->path() + u'/' + tag + QStringLiteral("/XDG_DATA_HOME/lock_child/Aufbewahrt/");
    }
    QString goFile(const QString &name) const { return m_base->filePath(name); }
    static void touch(const QString &fileName)
    {
        QFile file(fileName);
        QVERIFY(file.open(QIODevice::WriteOnly));
    }

private slots:
    void initTestCase()
    {
        m_child = qEnvironmentVariable("LOCK_CHILD");
        QVERIFY2(QFileInfo(m_child).isExecutable(), "LOCK_CHILD names no program");
    }
    void init()
    {
        m_base = std::make_unique<QTemporaryDir>();
        QVERIFY(m_base->isValid());
        m_data = m_base->filePath(QStringLiteral("Daten")) + u'/';
        const QStringList mounts = qEnvironmentVariable("KW_SHARED_MOUNTS").split(u':', Qt::SkipEmptyParts);
        if (mounts.size() == 2) {
            // Each test in a folder of its own on the share.
            const QString round = QStringLiteral("/Runde%1/Daten/").arg(++m_round);
            m_data = qEnvironmentVariable("KW_SHARED_EXPORT") + round;
            m_mounts = {mounts[0] + round, mounts[1] + round};
        }
        QVERIFY(QDir().mkpath(m_data));
    }

    void sameDetectiveRefusedElsewhere()
    {
        auto first = start("pc1", {"hold", "Max", goFile("go")});
        QVERIFY2(first->waitForLine("signed-in Max 1"), qPrintable(first->errors));
        QVERIFY(QFile::exists(m_data + "Max.lock"));

        auto second = start("pc2", {"hold", "Max", goFile("go")});
        QVERIFY(second->finish());
        QCOMPARE(second->lines, QStringList{"refused Max"});
        static const QRegularExpression told(
            QStringLiteral("Detektiv Max arbeitet seit \\d\\d:\\d\\d an ") +
            QRegularExpression::escape(QSysInfo::machineHostName()) + QStringLiteral("\\."));
        QVERIFY2(told.match(second->errors).hasMatch(), qPrintable(second->errors));
        // The refused session left the lock as it was.
        QVERIFY(QFile::exists(m_data + "Max.lock"));

        // Another detective works at the same time.
        auto other = start("pc2", {"hold", "Eva", goFile("go")});
        QVERIFY2(other->waitForLine("signed-in Eva 2"), qPrintable(other->errors));

        touch(goFile("go"));
        QVERIFY(first->finish());
        QVERIFY(other->finish());
        QVERIFY(!QFile::exists(m_data + "Max.lock"));
        QVERIFY(!QFile::exists(m_data + "Eva.lock"));
        auto later = start("pc2", {"hold", "Max", goFile("go")});
        QVERIFY(later->finish());
        QCOMPARE(later->lines, QStringList{"signed-in Max 1"});
        QVERIFY(later->errors.isEmpty());
    }

    // The first session is killed with three runs in its journal; the next
    // sign-in takes the lock over at once (same computer, process gone),
    // says so, and saves the journal before its own runs.
    void killedSessionTakenOver()
    {
        auto killed = start("pc1", {"save", "Max", "3", goFile("never")});
        QVERIFY(killed->waitForLine("signed-in Max"));
        QVERIFY(killed->waitForLine("run ", 3));
        killed->kill();
        QVERIFY(QFile::exists(m_data + "Max.lock"));
        QVERIFY(QFile::exists(m_data + "Max.jnl"));

        touch(goFile("go"));
        auto next = start("pc1", {"save", "Max", "2", goFile("go")});
        QVERIFY2(next->finish() && next->exitCode() == 0, qPrintable(next->errors));
        QVERIFY(next->hasLine("saved"));
        QVERIFY2(next->errors.contains("nicht ordnungsgemäß beendet"), qPrintable(next->errors));
        QVERIFY(!QFile::exists(m_data + "Max.lock"));
        QVERIFY(!QFile::exists(m_data + "Max.jnl"));
        const QByteArray files = Fx::filesOf(m_data, "Max");
        for (const QString &run : killed->linesStarting("run ") + next->linesStarting("run "))
            QCOMPARE(files.count(QByteArray::fromHex(run.mid(4).toLatin1())), 1);
    }

    // A lock of another computer that stopped renewing it longer than the
    // takeover time ago (it was switched off): the sign-in takes it over and
    // says so.
    void staleLockOfAnotherComputerTakenOver()
    {
        auto first = start("pc2", {"hold", "Max", goFile("go")});
        QVERIFY(first->waitForLine("signed-in Max 1"));
        touch(goFile("go"));
        QVERIFY(first->finish());
        const QDateTime then = QDateTime::currentDateTimeUtc().addSecs(-LockTakeoverSeconds - 60);
        {
            QFile lock(m_data + "Max.lock");
            QVERIFY(lock.open(QIODevice::WriteOnly | QIODevice::NewOnly));
            lock.write(LockText({"PC-Raum-3", "therapie", 4711, then.addSecs(-3600), then}));
            lock.close();
            QVERIFY(lock.open(QIODevice::ReadWrite));
            QVERIFY(lock.setFileTime(then.toLocalTime(), QFileDevice::FileModificationTime));
        }
        auto next = start("pc1", {"hold", "Max", goFile("go")});
        QVERIFY2(next->finish(), qPrintable(next->errors));
        QCOMPARE(next->lines, QStringList{"signed-in Max 1"});
        QVERIFY2(next->errors.contains("an PC-Raum-3 (seit ") && next->errors.contains("nicht ordnungsgemäß beendet"),
                 qPrintable(next->errors));
        QVERIFY(!QFile::exists(m_data + "Max.lock"));
    }

    // While a session works, another computer takes its detective over
    // (his lock replaced, as after the takeover time): its exit save
    // writes nothing into his files, keeps its runs on its own computer and
    // says so; its next sign-in there, once he is free, saves them.
    void takenOverMeanwhileKeepsRunsThere()
    {
        auto first = start("pc1", {"save", "Max", "3", goFile("go")});
        QVERIFY(first->waitForLine("run ", 3));
        const QString lockFile = (m_mounts.isEmpty() ? m_data : m_mounts[1]) + "Max.lock";
        const QByteArray successor =
            LockText({"PC-Raum-3", "therapie", 4711, QDateTime::currentDateTimeUtc().addSecs(-5),
                      QDateTime::currentDateTimeUtc().addSecs(-5)});
        {
            // Replaced through the other mount as a takeover does: moved
            // aside, then made anew.
            QVERIFY(QFile::rename(lockFile, lockFile + ".aside"));
            QFile lock(lockFile);
            QVERIFY(lock.open(QIODevice::WriteOnly | QIODevice::NewOnly));
            lock.write(successor);
            QFile::remove(lockFile + ".aside");
        }
        QMap<QString, QByteArray> before;
        for (const QString &file : QDir(m_data).entryList({"Max*"}, QDir::Files))
            before.insert(file, readAll(m_data + file));
        touch(goFile("go"));
        QVERIFY2(first->finish() && first->exitCode() == 0, qPrintable(first->errors));
        QVERIFY(first->hasLine("saved"));
        QVERIFY2(first->errors.contains("Detektiv Max wurde inzwischen an PC-Raum-3 angemeldet"),
                 qPrintable(first->errors));
        QMap<QString, QByteArray> after;
        for (const QString &file : QDir(m_data).entryList({"Max*"}, QDir::Files))
            after.insert(file, readAll(m_data + file));
        QCOMPARE(after, before);
        QCOMPARE(readAll(m_data + "Max.lock"), successor);
        const QStringList kept = QDir(keptFolder("pc1")).entryList({"Max_*.jnl"}, QDir::Files);
        QCOMPARE(kept.size(), 1);

        // PC-Raum-3 ends its session; Max signs in at pc1 again.
        QVERIFY(QFile::remove(m_data + "Max.lock"));
        auto again = start("pc1", {"save", "Max", "0", goFile("go")});
        QVERIFY2(again->finish() && again->exitCode() == 0, qPrintable(again->errors));
        QVERIFY(again->hasLine("kept-saved 1"));
        QVERIFY(QDir(keptFolder("pc1")).entryList({"*.jnl"}, QDir::Files).isEmpty());
        const QByteArray files = Fx::filesOf(m_data, "Max");
        for (const QString &run : first->linesStarting("run "))
            QCOMPARE(files.count(QByteArray::fromHex(run.mid(4).toLatin1())), 1);
    }

    // Two computers create detectives at the same moment, each asking for
    // door 1 of the first floor: they fill the floors from the bottom, each
    // on a (floor, door) of his own, every name on its floor's list at his
    // door and nowhere else, every registry readable and naming his door.
    // When all floors are full the others are told so and leave nothing
    // behind.
    void creationsAtOnce_data()
    {
        QTest::addColumn<int>("each");    // detectives each computer creates
        QTest::addColumn<int>("created"); // of them all
        QTest::newRow("twenty, round 1") << 10 << 20;
        QTest::newRow("twenty, round 2") << 10 << 20;
        QTest::newRow("all floors full") << 21 << MaxFloors * DoorCount;
    }
    void creationsAtOnce()
    {
        QFETCH(int, each);
        QFETCH(int, created);
        auto a = start("pc1", {"create", "Anna", QString::number(each), goFile("go")});
        auto b = start("pc2", {"create", "Bert", QString::number(each), goFile("go")});
        QTest::qWait(200); // both are waiting for the start
        touch(goFile("go"));
        QVERIFY2(a->finish() && a->exitCode() == 0, qPrintable(a->errors + a->lines.join(u'\n')));
        QVERIFY2(b->finish() && b->exitCode() == 0, qPrintable(b->errors + b->lines.join(u'\n')));

        const QStringList made = a->linesStarting("created ") + b->linesStarting("created ");
        const QStringList full = a->linesStarting("full ") + b->linesStarting("full ");
        QCOMPARE(made.size(), created);
        QCOMPARE(full.size(), 2 * each - created);
        std::array<tDoorNames, MaxFloors> lists;
        for (int floor = 1; floor <= MaxFloors; ++floor)
            lists[floor - 1] = ReadDoorList(DoorListFile(m_data, floor));
        QSet<int> taken;
        for (const QString &line : made) {
            const QStringList parts = line.split(u' ');
            QCOMPARE(parts.size(), 4);
            const QString name = parts[1];
            const tDoorPlace place{parts[2].toInt(), parts[3].toInt()};
            QVERIFY(place.floor >= 1 && place.floor <= MaxFloors);
            QVERIFY(place.door >= 1 && place.door <= DoorCount);
            taken.insert(DoorNumber(place));
            QCOMPARE(lists[place.floor - 1][place.door - 1], name);
            std::vector<std::unique_ptr<tUser>> users;
            QString error;
            QCOMPARE(ReadRegistryFile(RegistryFileName(m_data, name), users, error), tRegistryRead::Read);
            QCOMPARE(users.size(), size_t(1));
            QCOMPARE(users[0]->Name, name);
            QCOMPARE(users[0]->Door, qint16(DoorNumber(place)));
        }
        QCOMPARE(taken.size(), created);
        // The floors fill from the bottom: the taken doors are 1..created,
        // and a floor's list exists only when a detective lives there.
        QCOMPARE(*std::max_element(taken.cbegin(), taken.cend()), created);
        int named = 0;
        for (int floor = 1; floor <= MaxFloors; ++floor) {
            const bool used = (floor - 1) * DoorCount < created;
            QCOMPARE(QFile::exists(DoorListFile(m_data, floor)), used);
            for (const QString &name : lists[floor - 1])
                named += !name.isEmpty();
        }
        QCOMPARE(named, created);
        QCOMPARE(tFloorPlan::read(m_data).floorsShown(), std::min(MaxFloors, created / DoorCount + 1));
        for (const QString &line : full)
            QVERIFY(!QFile::exists(RegistryFileName(m_data, line.section(u' ', 1, 1))));
        QVERIFY(!QFile::exists(DoorListLockFile(m_data)));
        QVERIFY(QDir(m_data).entryList({"*.lock"}, QDir::Files).isEmpty());
    }

    // Two detectives at two computers end at the same moment: both saves
    // complete, every run in its detective's files once and in nobody
    // else's, the summaries as a replay of the runs gives them.
    void savingAtOnce()
    {
        const int runs = 20;
        auto anna = start("pc1", {"save", "Anna", QString::number(runs), goFile("go")});
        QVERIFY(anna->waitForLine("signed-in Anna"));
        auto bert = start("pc2", {"save", "Bert", QString::number(runs), goFile("go")});
        QVERIFY(bert->waitForLine("signed-in Bert"));
        QVERIFY(anna->waitForLine("run ", runs));
        QVERIFY(bert->waitForLine("run ", runs));
        const QByteArray doorList = readAll(DoorListFile(m_data));
        touch(goFile("go"));
        QVERIFY2(anna->finish() && anna->exitCode() == 0, qPrintable(anna->errors));
        QVERIFY2(bert->finish() && bert->exitCode() == 0, qPrintable(bert->errors));
        QVERIFY(anna->hasLine("saved") && bert->hasLine("saved"));
        // The saves wrote their detectives' files alone.
        QCOMPARE(readAll(DoorListFile(m_data)), doorList);
        QCOMPARE(QDir(m_data).entryList({"*.lock", "*.jnl*"}, QDir::Files), QStringList());

        for (Child *child : {anna.get(), bert.get()}) {
            const bool isAnna = child == anna.get();
            const QString name = isAnna ? "Anna" : "Bert";
            const QByteArray own = Fx::filesOf(m_data, name);
            const QByteArray others = Fx::filesOf(m_data, isAnna ? "Bert" : "Anna");
            const QStringList made = child->linesStarting("run ");
            QCOMPARE(made.size(), runs);
            for (const QString &run : made) {
                const QByteArray bytes = QByteArray::fromHex(run.mid(4).toLatin1());
                QCOMPARE(own.count(bytes), 1);
                QCOMPARE(others.count(bytes), 0);
            }
            // The replay of lock_child's runs: mode 1 + i % 3, longest and
            // best length 3 + i % 5.
            Session check(m_data);
            QCOMPARE(check.signIn(name, name), Session::SignIn::SignedIn);
            const tSummary fresh; // a new detective's summary
            tIndexed<qint32, 1, 3> best = fresh.TeleBest;
            tIndexed<double, 1, 3> avg = fresh.TeleAvg;
            tIndexed<double, 1, 3> count = fresh.TeleCount;
            for (int i = 1; i <= runs; ++i)
                AddSpanRun(best, avg, count, 1 + i % 3, 3 + i % 5, 3 + i % 5);
            for (int mode = 1; mode <= 3; ++mode) {
                QCOMPARE(check.summary().TeleCount[mode], count[mode]);
                QCOMPARE(check.summary().TeleAvg[mode], avg[mode]);
                QCOMPARE(check.summary().TeleBest[mode], best[mode]);
            }
        }
    }
};

QTEST_GUILESS_MAIN(TestSharedFolder)
#include "tst_sharedfolder.moc"
