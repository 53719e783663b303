// A heard telephone number through the real audio stack: the program's own
// player on a private PulseAudio server, and the timing log on a clock the
// test moves. Each digit is planned when the one before has sounded to its
// end and a short gap and step have passed; the test waits until the real
// player has played each digit to its end before it moves the clock there.
// How long the real gaps are on a real clock is measured by bench_digits
// (bench/digits), not here: a test that timed them would fail on a busy
// machine. Skipped where PulseAudio is not installed.

#include "ExerciseServices.h"
#include "FakeClock.h"
#include "MediaCatalogue.h"
#include "OnsetLog.h"
#include "PrivatePulse.h"
#include "QtSoundPlayer.h"
#include "Random.h"
#include "RecordingMessages.h"
#include "ResultRecords.h"
#include "TelDlg.h"
#include "WavFile.h"

#include <QAudioDevice>
#include <QDir>
#include <QFile>
#include <QMediaDevices>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

namespace {

} // namespace

class TestTelDlgPulse : public QObject
{
    Q_OBJECT

    PrivatePulse m_pulse;
    QTemporaryDir m_dir;

private slots:
    void initTestCase()
    {
        const QString missing = PrivatePulse::missingTools();
        if (!missing.isEmpty())
            QSKIP(qPrintable(missing +
                             QStringLiteral(" not installed (packages pulseaudio and pulseaudio-utils)")));
        const QString failure = m_pulse.start(false);
        QVERIFY2(failure.isEmpty(), qPrintable(failure));
        QTRY_VERIFY_WITH_TIMEOUT(!QMediaDevices::audioOutputs().isEmpty(), 5000);
        const QString media = qEnvironmentVariable("KW_SOURCE_DIR") + QStringLiteral("/media/");
        WavPath = media + QStringLiteral("WAV/");
        BmpPath = media + QStringLiteral("BMP/");
        QVERIFY(QDir(WavPath).exists());
    }

    void cleanupTestCase() { m_pulse.stop(); }

    // late: how long after its moment each step's timer is taken to fire;
    // within the pacing's tolerance the plan keeps to the sounds' lengths.
    void eachDigitFollowsItsSound_data()
    {
        QTest::addColumn<int>("lateMs");
        QTest::newRow("timers on time") << 0;
        QTest::newRow("timers 3 ms late") << 3;
    }
    void eachDigitFollowsItsSound()
    {
        QFETCH(int, lateMs);
        RecordingMessages messages;
        QtSoundPlayer player;
        RandomSource random(3);
        FakeClock clock(1000);
        const QString logFile = m_dir.filePath(QStringLiteral("onsets-%1.log").arg(lateMs));
        const OnsetLog log(logFile, clock);
        ExerciseServices services;
        services.sound = &player;
        services.random = &random;
        services.clock = &clock;
        services.onsetLog = &log;
        services.help = [](const QString &) {};
        tTeleStat record;
        record.Mode = 1;
        record.TaskCount = 1;
        constexpr int Digits = 6;
        TTelDlg screen;
        screen.setServices(services);
        screen.setRecord(record, Digits);
        QSignalSpy dialling(&screen, &TTelDlg::dialling);
        screen.show();
        QVERIFY(QTest::qWaitForWindowExposed(&screen));
        screen.StartPanel->click();
        QVERIFY2(!screen.visualFallback(), qPrintable(screen.SoundFailure));
        // The test fires the screen's timer itself, at the moment the clock
        // says; the real timer would run the steps on real time meanwhile.
        screen.StepTimer.stop();
        for (int step = 0; step < 4 * Digits && dialling.isEmpty(); ++step) {
            QVERIFY(screen.dueMs() >= 0);
            // A digit on show is heard to its end, through the server.
            if (screen.phase() == TTelDlg::Phase::Digit) {
                QVERIFY(player.isOpen());
                QTRY_VERIFY_WITH_TIMEOUT(!player.isPlaying(), 10000);
                QCOMPARE(player.error(), SoundPlayer::NoError);
            }
            clock.setMs(screen.dueMs() + lateMs);
            screen.StepTimerTimer();
            screen.StepTimer.stop();
        }
        QCOMPARE(dialling.count(), 1);
        QVERIFY(messages.entries.isEmpty());
        const QString number = screen.run().Number;
        QCOMPARE(number.size(), Digits);
        screen.done(mrCancel);

        // In the log: each digit, then its sound started at the digit's
        // planned onset, then the keypad.
        QFile file(logFile);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QStringList events;
        QList<qint64> timeMs;
        QList<qint64> plannedMs;
        for (const QByteArray &text : file.readAll().split('\n')) {
            if (const auto line = OnsetLog::parse(QString::fromUtf8(text))) {
                events.append(line->event);
                timeMs.append(line->timeUs / 1000);
                plannedMs.append(line->plannedUs < 0 ? -1 : line->plannedUs / 1000);
            }
        }
        QStringList expected{QStringLiteral("start")};
        for (int n = 1; n <= Digits; ++n) {
            expected.append(QStringLiteral("digit %1 %2").arg(n).arg(number.at(n - 1)));
            expected.append(QStringLiteral("sound %1.WAV").arg(number.at(n - 1)));
        }
        expected.append(QStringLiteral("question"));
        QCOMPARE(events, expected);

        // The first digit follows the start click by one step; each later
        // one, and the keypad, the sound before it by its gap and a step,
        // counted from the plan, however late the timers fired.
        constexpr int AfterSoundMs = TelePresentation::GapMs + TelePresentation::StepMs;
        qint64 due = 1000 + TelePresentation::StepMs;
        for (int n = 1; n <= Digits; ++n) {
            const int digitLine = 2 * n - 1;
            const QString where = QStringLiteral("digit %1").arg(n);
            QVERIFY2(plannedMs[digitLine] == due, qPrintable(where));
            QVERIFY2(timeMs[digitLine] == due + lateMs, qPrintable(where));
            QVERIFY2(plannedMs[digitLine + 1] == due, qPrintable(where + QStringLiteral(", its sound")));
            const qint64 soundMs =
                WavFile::fileDurationMs(MediaFile(WavPath, number.at(n - 1) + QStringLiteral(".wav")));
            QVERIFY(soundMs > 100);
            due += soundMs + AfterSoundMs;
        }
        QCOMPARE(plannedMs.last(), due);
        QCOMPARE(timeMs.last(), due + lateMs);
    }
};

QTEST_MAIN(TestTelDlgPulse)
#include "tst_teldlg_pulse.moc"
