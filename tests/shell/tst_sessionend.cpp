#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <csignal>

// When the session ends (a terminate signal, the application quitting) the
// day's results must be on disk, as if the trainee had closed the program.
class TestSessionEnd : public QObject
{
    Q_OBJECT
private slots:
    void theDayIsSavedWhenTheSessionEnds_data()
    {
        QTest::addColumn<QString>("mode");
        QTest::addColumn<int>("signal"); // 0: none, the child ends by itself
        QTest::newRow("SIGTERM") << "wait" << int(SIGTERM);
        QTest::newRow("SIGHUP") << "wait" << int(SIGHUP);
        QTest::newRow("SIGINT") << "wait" << int(SIGINT);
        QTest::newRow("SIGTERM while a modal screen is open") << "modal" << int(SIGTERM);
        QTest::newRow("the event loop ends") << "exit" << 0;
        QTest::newRow("log-out") << "logout" << 0;
    }
    void theDayIsSavedWhenTheSessionEnds()
    {
#ifdef Q_OS_WIN
        QSKIP("console control events are not sent to a child process here");
#endif
        QFETCH(QString, mode);
        QFETCH(int, signal);
        QTemporaryDir home;
        QProcess child;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("XDG_DATA_HOME", home.path());
        env.insert("QT_QPA_PLATFORM", "offscreen");
        child.setProcessEnvironment(env);
        child.setProcessChannelMode(QProcess::SeparateChannels);
        child.start(qEnvironmentVariable("KW_SESSIONEND_CHILD"), {mode});
        QVERIFY2(child.waitForStarted(5000), qPrintable(child.errorString()));

        QByteArray out;
        while (!out.contains('\n') && child.state() == QProcess::Running)
            if (child.waitForReadyRead(5000))
                out += child.readAllStandardOutput();
        QVERIFY2(out.startsWith("ready "), out.constData());
        const QString dataPath = QString::fromLocal8Bit(out.mid(6, out.indexOf('\n') - 6));
        QVERIFY(dataPath.startsWith(home.path()));
        // Nothing is on disk before the session ends.
        QVERIFY(QDir(dataPath).entryList({"MaxTS_*.dat"}).isEmpty());
        // Max works here: his lock stands until the end.
        if (signal)
            QVERIFY(QFile::exists(dataPath + "Max.lock"));

        if (signal) {
            if (mode == "modal") {
                const QDeadlineTimer deadline(10000);
                while (!out.contains("modal open\n") && child.state() == QProcess::Running &&
                       !deadline.hasExpired())
                    if (child.waitForReadyRead(5000))
                        out += child.readAllStandardOutput();
                QVERIFY2(out.contains("modal open\n"), out.constData());
            }
            QCOMPARE(::kill(pid_t(child.processId()), signal), 0);
        }
        QVERIFY(child.waitForFinished(10000));
        out += child.readAllStandardOutput();
        const QByteArray err = child.readAllStandardError();
        QCOMPARE(child.exitStatus(), QProcess::NormalExit);
        QVERIFY2(child.exitCode() == 0, err.constData());

        const QStringList dataFiles = QDir(dataPath).entryList({"MaxTS_*.dat"});
        QCOMPARE(dataFiles.size(), 1);
        QFile data(dataPath + dataFiles.first());
        QCOMPARE(data.size(), qint64(700));
        QVERIFY(data.open(QIODevice::ReadOnly));
        const QByteArray record = data.readAll();
        QCOMPARE(quint8(record.at(4)), quint8(2));  // Mode
        QCOMPARE(quint8(record.at(16)), quint8(7)); // BestLength
        // The registry names the new data file.
        QFile registry(dataPath + "Max.mnu");
        QVERIFY(registry.open(QIODevice::ReadOnly));
        QVERIFY(registry.readAll().contains(QFile::encodeName(dataPath + dataFiles.first())));
        // After the save, another computer may have him.
        QVERIFY(!QFile::exists(dataPath + "Max.lock"));
        if (mode == "modal")
            QVERIFY(out.contains("modal ended"));
        // The session manager's close of the main window is not asked
        // about: the window goes at once.
        if (mode == "logout")
            QVERIFY2(out.contains("closed\n"), out.constData());
        // The credits screen thanks a trainee who closes the program, not
        // the end of a session.
        QVERIFY(!out.contains("credits"));
    }
};

QTEST_GUILESS_MAIN(TestSessionEnd)
#include "tst_sessionend.moc"
