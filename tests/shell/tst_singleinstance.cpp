/*
 * Tests SingleInstance, which claims a per-user name, and the program-wide CheckSingleInstance.
 * The copy holding the name serves requests; a later claim of the same name fails and makes the
 * serving copy emit raiseRequested and bring its window out of the minimized state. The name is
 * free again once the holder is destroyed, or when only a socket file with no listener is left.
 * main runs the tests unless started with --second-start, in which case it acts as a second copy
 * and reports the claim's result as its exit code.
 */
#include "SingleInstance.h"

#include <QApplication>
#include <QDir>
#include <QProcess>
#include <QSignalSpy>
#include <QWidget>
#include <QtTest>

#ifdef Q_OS_UNIX
#include <QStandardPaths>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>
#endif

// One running copy per user: a second start finds the first, asks it to the
// front and ends; a crashed copy does not keep the program from starting.
class TestSingleInstance : public QObject
{
    Q_OBJECT

private slots:
    void nameHoldsTitleAndUser_data();
    void nameHoldsTitleAndUser();
    void secondStartInThisProcessRaisesTheFirst();
    void secondStartAsAnotherProgramRaisesTheFirst();
    void nameIsFreeAgainAfterTheFirstEnds();
    void nameLeftByACrashIsTakenOver();
    void programWideCheck();

private:
    // Built from the process id and a per-process counter, so names differ between calls and
    // between concurrently running test binaries.
    static QString uniqueName();
};

QString TestSingleInstance::uniqueName()
{
    static int count = 0;
    return QStringLiteral("KwTest-%1-%2").arg(QCoreApplication::applicationPid()).arg(++count);
}

void TestSingleInstance::nameHoldsTitleAndUser_data()
{
    QTest::addColumn<QString>("user");
    QTest::addColumn<QString>("name");
    QTest::newRow("plain") << "max"
                           << "Haselob-max";
    // A user name cannot make the socket point into another folder.
    QTest::newRow("separators") << "a/../b\\c"
                                << "Haselob-a_.._b_c";
    // The blank and the non-ASCII letter each become one underscore.
    QTest::newRow("blank and umlaut") << "Jörg M"
                                      << "Haselob-J_rg_M";
}

void TestSingleInstance::nameHoldsTitleAndUser()
{
    QFETCH(QString, user);
    QFETCH(QString, name);
    // The user variable differs by platform; its old value is put back before the comparison, so a
    // failing row leaves the environment as it was found.
    const QByteArray variable = QSysInfo::productType() == QLatin1String("windows") ? "USERNAME" : "USER";
    const QByteArray saved = qgetenv(variable.constData());
    qputenv(variable.constData(), user.toUtf8());
    const QString actual = SingleInstanceName();
    qputenv(variable.constData(), saved);
    QCOMPARE(actual, name);
}

void TestSingleInstance::secondStartInThisProcessRaisesTheFirst()
{
    const QString name = uniqueName();
    QWidget window;
    window.resize(200, 100);
    window.show();
    // Shown and then minimized, so the raise can be seen clearing the minimized state.
    window.showMinimized();
    QVERIFY(window.windowState() & Qt::WindowMinimized);

    SingleInstance first(name);
    first.setWindow(&window);
    QVERIFY(first.claim());
    QVERIFY(first.isServing());
    QSignalSpy raised(&first, &SingleInstance::raiseRequested);

    SingleInstance second(name);
    // The failing claim is what sends the raise request to the first copy.
    QVERIFY(!second.claim());
    QVERIFY(!second.isServing());
    // QTRY waits, because the request reaches the first copy through the event loop.
    QTRY_COMPARE(raised.count(), 1);
    QVERIFY(!(window.windowState() & Qt::WindowMinimized));
    QVERIFY(window.isVisible());
}

void TestSingleInstance::secondStartAsAnotherProgramRaisesTheFirst()
{
    const QString name = uniqueName();
    SingleInstance first(name);
    QVERIFY(first.claim());
    QSignalSpy raised(&first, &SingleInstance::raiseRequested);

    // This test program started again, as a second copy of the program.
    QProcess second;
    // Restarts this binary with --second-start and the name, which takes main's helper branch.
    second.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--second-start"), name});
    QVERIFY(second.waitForStarted(10000));
    QTRY_COMPARE_WITH_TIMEOUT(second.state(), QProcess::NotRunning, 20000);
    QCOMPARE(second.exitStatus(), QProcess::NormalExit);
    QCOMPARE(second.exitCode(), 3); // found the first and ended
    QTRY_COMPARE(raised.count(), 1);
    QVERIFY(first.isServing());
}

void TestSingleInstance::nameIsFreeAgainAfterTheFirstEnds()
{
    const QString name = uniqueName();
    {
        // The holder is destroyed at the end of this block, before the next claim.
        SingleInstance first(name);
        QVERIFY(first.claim());
    }
    SingleInstance next(name);
    QVERIFY(next.claim());
    QVERIFY(next.isServing());
}

void TestSingleInstance::nameLeftByACrashIsTakenOver()
{
#ifdef Q_OS_UNIX
    // A crashed copy leaves its socket file behind, with nobody listening.
    const QString name = uniqueName();
    const QString path =
        QDir(QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation)).filePath(name);
    // A bound but never listening Unix socket, closed at once, leaves a socket file at the runtime
    // path that nobody answers.
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    QVERIFY(fd >= 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const QByteArray encoded = QFile::encodeName(path);
    // sun_path must hold the encoded path plus its terminating zero.
    QVERIFY(size_t(encoded.size()) < sizeof(address.sun_path));
    qstrcpy(address.sun_path, encoded.constData());
    QCOMPARE(::bind(fd, reinterpret_cast<sockaddr *>(&address), sizeof(address)), 0);
    ::close(fd);
    QVERIFY(QFile::exists(path));

    SingleInstance next(name);
    QVERIFY(next.claim());
    QVERIFY(next.isServing());
    // After the takeover the name is held again, so a further claim fails.
    SingleInstance later(name);
    QVERIFY(!later.claim());
#else
    QSKIP("socket files exist on Unix-like systems only");
#endif
}

void TestSingleInstance::programWideCheck()
{
    // The harness gives this test a runtime folder of its own, so a running
    // copy of the program cannot answer.
    QWidget window;
    window.show();
    window.showMinimized();
    QVERIFY(CheckSingleInstance(&window));
    // A second check from the copy that already holds the name still returns true.
    QVERIFY(CheckSingleInstance(&window)); // the same copy asking again
    SingleInstance secondStart(SingleInstanceName());
    QVERIFY(!secondStart.claim());
    QTRY_VERIFY(!(window.windowState() & Qt::WindowMinimized));
}

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    // The helper run of secondStartAsAnotherProgramRaisesTheFirst.
    if (argc == 3 && qstrcmp(argv[1], "--second-start") == 0) {
        SingleInstance second(QString::fromLocal8Bit(argv[2]));
        // Exit code 3 means the first copy was found; 4 means this helper claimed the name itself,
        // which the parent test rejects.
        return second.claim() ? 4 : 3;
    }
    TestSingleInstance test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_singleinstance.moc"
