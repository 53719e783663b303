// A heard telephone number through the real audio stack: the program's own
// player on a private PulseAudio server, the system clock, and the timing
// log. Each digit is written into the display when the one before has
// sounded to its end and a short gap and step have passed. Skipped where
// PulseAudio is not installed.

#include "ExerciseServices.h"
#include "MediaCatalogue.h"
#include "MonotonicClock.h"
#include "OnsetLog.h"
#include "PrivatePulse.h"
#include "QtSoundPlayer.h"
#include "Random.h"
#include "RecordingMessages.h"
#include "ResultRecords.h"
#include "TelDlg.h"
#include "WavFile.h"

#include <QDir>
#include <QFile>
#include <QAudioDevice>
#include <QMediaDevices>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

namespace {

qint64 wavDurationMs(const QString &path)
{
    QFile file(path);
    WavFile wav;
    if (!file.open(QIODevice::ReadOnly) || !WavFile::parse(file.readAll(), wav))
        return -1;
    return wav.durationMs();
}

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
            QSKIP(qPrintable(missing + QStringLiteral(" not installed (packages pulseaudio and pulseaudio-utils)")));
        const QString failure = m_pulse.start(false);
        QVERIFY2(failure.isEmpty(), qPrintable(failure));
        QTRY_VERIFY_WITH_TIMEOUT(!QMediaDevices::audioOutputs().isEmpty(), 5000);
        const QString media = qEnvironmentVariable("KW_SOURCE_DIR") + QStringLiteral("/media/");
        WavPath = media + QStringLiteral("WAV/");
        BmpPath = media + QStringLiteral("BMP/");
        QVERIFY(QDir(WavPath).exists());
    }

    void cleanupTestCase() { m_pulse.stop(); }

    void eachDigitFollowsItsSound()
    {
        RecordingMessages messages;
        QtSoundPlayer player;
        RandomSource random(3);
        const OnsetLog log(m_dir.filePath(QStringLiteral("onsets.log")), SystemClock());
        ExerciseServices services;
        services.sound = &player;
        services.random = &random;
        services.clock = &SystemClock();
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
        QTRY_COMPARE_WITH_TIMEOUT(dialling.count(), 1, 30000);
        QVERIFY2(!screen.visualFallback(), qPrintable(screen.SoundFailure));
        QVERIFY(messages.entries.isEmpty());
        const QString number = screen.run().Number;
        QCOMPARE(number.size(), Digits);
        screen.done(mrCancel);

        QFile file(log.fileName());
        QVERIFY(file.open(QIODevice::ReadOnly));
        QList<qint64> digitUs;
        QStringList sounds;
        for (const QByteArray &text : file.readAll().split('\n')) {
            const auto line = OnsetLog::parse(QString::fromUtf8(text));
            if (!line)
                continue;
            if (line->event.startsWith(QLatin1String("digit ")))
                digitUs.append(line->timeUs);
            else if (line->event.startsWith(QLatin1String("sound ")))
                sounds.append(line->event.mid(6));
        }
        QCOMPARE(digitUs.size(), Digits);
        // Every digit was played, in order.
        QStringList expectedSounds;
        for (QChar digit : number)
            expectedSounds.append(QString(digit) + QStringLiteral(".WAV"));
        QCOMPARE(sounds, expectedSounds);
        for (int n = 1; n < Digits; ++n) {
            const qint64 soundMs = wavDurationMs(MediaFile(WavPath, number.at(n - 1) + QStringLiteral(".wav")));
            QVERIFY(soundMs > 100);
            const double afterSoundMs = (digitUs[n] - digitUs[n - 1]) / 1000.0 - double(soundMs);
            QVERIFY2(afterSoundMs >= 10 && afterSoundMs <= 40,
                     qPrintable(QStringLiteral("digit %1 came %2 ms after the %3 ms sound of digit %4")
                                    .arg(n + 1)
                                    .arg(afterSoundMs)
                                    .arg(soundMs)
                                    .arg(n)));
        }
    }
};

QTEST_MAIN(TestTelDlgPulse)
#include "tst_teldlg_pulse.moc"
