// The timing log: one line per step as the benchmark reads it, appended,
// and nothing at all without a file.

#include "FakeClock.h"
#include "OnsetLog.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

// Every test builds its own OnsetLog on a FakeClock, so each line's time field is known exactly.
// Files live in a QTemporaryDir that is removed when the test ends.
class TestOnsetLog : public QObject
{
    Q_OBJECT

    static QByteArray contents(const QString &fileName)
    {
        QFile file(fileName);
        // Returns an empty array when the file cannot be opened, so a missing file compares like
        // an empty one.
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

private slots:
    void initTestCase()
    {
        // Read once, when the program's log is first asked for.
        qputenv(OnsetLog::EnvironmentVariable, "/tmp/kopfwerk-onsets.log");
        QCOMPARE(ProgramOnsetLog().fileName(), QStringLiteral("/tmp/kopfwerk-onsets.log"));
        // Removed again so that no other test depends on the variable.
        qunsetenv(OnsetLog::EnvironmentVariable);
    }

    void oneLinePerStep_data()
    {
        // A line holds the time in µs, the screen, the event and the planned time in µs, separated
        // by tabs and ended by \n. Planned ms are multiplied by 1000, and -1 stays -1. Tabs and
        // line breaks inside an item text become spaces, so the four fields stay apart.
        QTest::addColumn<QString>("event");
        QTest::addColumn<qint64>("plannedMs");
        QTest::addColumn<QByteArray>("line");
        QTest::newRow("an item, planned") << OnsetLog::itemEvent(3, QStringLiteral("Köln")) << qint64(4000)
                                          << QByteArray("12345678\tTWortDlg\titem 3 K\xc3\xb6ln\t4000000\n");
        QTest::newRow("an answer, a person's step") << OnsetLog::answerEvent(false) << qint64(-1)
                                                    << QByteArray("12345678\tTWortDlg\tanswer wrong\t-1\n");
        QTest::newRow("a tab in an item text stays inside its field")
            << OnsetLog::itemEvent(1, QStringLiteral("a\tb\nc")) << qint64(0)
            << QByteArray("12345678\tTWortDlg\titem 1 a b c\t0\n");
    }
    void oneLinePerStep()
    {
        QFETCH(QString, event);
        QFETCH(qint64, plannedMs);
        QFETCH(QByteArray, line);
        QTemporaryDir dir;
        FakeClock clock;
        clock.setUs(12345678);
        const OnsetLog log(dir.filePath("onsets.log"), clock);
        QVERIFY(log.isEnabled());
        log.step(QStringLiteral("TWortDlg"), event, plannedMs);
        QCOMPARE(contents(log.fileName()), line);

        // Parses the expected line rather than the file, so the writer and the reader are held to
        // the same bytes.
        const auto parsed = OnsetLog::parse(QString::fromUtf8(line));
        QVERIFY(parsed);
        QCOMPARE(parsed->timeUs, qint64(12345678));
        QCOMPARE(parsed->screen, QStringLiteral("TWortDlg"));
        QCOMPARE(parsed->plannedUs, plannedMs < 0 ? qint64(-1) : plannedMs * 1000);
    }

    void linesAreAppended()
    {
        QTemporaryDir dir;
        const QString fileName = dir.filePath("onsets.log");
        QFile earlier(fileName);
        QVERIFY(earlier.open(QIODevice::WriteOnly));
        earlier.write("1\tTTelDlg\tstart\t-1\n");
        earlier.close();
        // FakeClock(7) starts at 7000 µs, so the first new line reads 7000. After advanceMs(1000)
        // the second reads 1007000, and its planned 1007 ms is written as 1007000. The earlier
        // line stays first.
        FakeClock clock(7);
        const OnsetLog log(fileName, clock);
        log.step(QStringLiteral("TBmpKatDlg"), QStringLiteral("start"), -1);
        clock.advanceMs(1000);
        log.step(QStringLiteral("TBmpKatDlg"), QStringLiteral("blank"), 1007);
        QCOMPARE(contents(fileName), QByteArray("1\tTTelDlg\tstart\t-1\n"
                                                "7000\tTBmpKatDlg\tstart\t-1\n"
                                                "1007000\tTBmpKatDlg\tblank\t1007000\n"));
    }

    void withoutAFileNothingIsWritten()
    {
        QTemporaryDir dir;
        // The working directory becomes the empty temporary dir, so a file created under any
        // relative name would show up in it.
        QVERIFY(QDir::setCurrent(dir.path()));
        FakeClock clock;
        const OnsetLog log(QString(), clock);
        QVERIFY(!log.isEnabled());
        log.step(QStringLiteral("TWortDlg"), QStringLiteral("start"), -1);
        QVERIFY(QDir(dir.path()).isEmpty());
    }

    void foreignLinesAreNotRead_data()
    {
        // Each row lacks something the four-field line needs: the fourth field, a numeric time, or
        // a planned value.
        QTest::addColumn<QString>("line");
        QTest::newRow("three fields") << "1\tTWortDlg\tstart";
        QTest::newRow("no time") << "x\tTWortDlg\tstart\t-1";
        QTest::newRow("no plan") << "1\tTWortDlg\tstart\t";
    }
    void foreignLinesAreNotRead()
    {
        QFETCH(QString, line);
        QVERIFY(!OnsetLog::parse(line));
    }
};

QTEST_GUILESS_MAIN(TestOnsetLog)
#include "tst_onsetlog.moc"
