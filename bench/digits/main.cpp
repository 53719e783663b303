// bench_digits [rounds]: plays heard telephone numbers (mode 1, 8 digits
// each, one number per round) through the real telephone screen, headless
// (offscreen), with the program's own sound player on a private PulseAudio
// server with a null sink (as tst_teldlg_pulse does), the system clock and a
// thread spinning on the other processor core. It reads back the timing log
// the screen writes (KOPFWERK_ONSET_LOG when set, a temporary file
// otherwise) and prints, over all digits after a number's first:
//   - the real gap between the end of a digit's sound (its onset plus the
//     length of its WAV file) and the next digit's onset, planned as
//     TelePresentation::GapMs + StepMs (20 ms): median and maximum;
//   - how far each digit's onset lay from its plan: median and maximum of
//     the absolute error.
//
// Targets, as for bench_onsets: error median <= 2 ms, maximum <= 16 ms (one
// frame of a 60 Hz display). Needs the packages pulseaudio and
// pulseaudio-utils.

#include "ExerciseServices.h"
#include "MediaCatalogue.h"
#include "Messages.h"
#include "MonotonicClock.h"
#include "OnsetLog.h"
#include "PrivatePulse.h"
#include "QtSoundPlayer.h"
#include "Random.h"
#include "ResultRecords.h"
#include "SoundCheck.h"
#include "TelDlg.h"
#include "WavFile.h"

#include <QApplication>
#include <QAudioDevice>
#include <QFile>
#include <QMediaDevices>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdio>
#include <thread>

namespace {

constexpr int Digits = 8;

struct Spread
{
    double medianMs = 0;
    double maxMs = 0;
};

Spread spreadOf(QList<double> values)
{
    Spread spread;
    if (values.isEmpty())
        return spread;
    std::sort(values.begin(), values.end());
    const qsizetype n = values.size();
    spread.medianMs = n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
    spread.maxMs = values.last();
    return spread;
}

struct Digit
{
    QChar digit;
    qint64 timeUs = 0;
    qint64 plannedUs = 0;
};

// One heard number, from the start click until the keypad opens; answers
// its digits as the log got them.
QList<Digit> heardNumber(quint64 seed, QtSoundPlayer &player, const OnsetLog &log)
{
    RandomSource random(seed);
    ExerciseServices services;
    services.sound = &player;
    services.random = &random;
    services.clock = &SystemClock();
    services.onsetLog = &log;
    services.help = [](const QString &) {};
    tTeleStat record;
    record.Mode = 1;
    record.TaskCount = 1;
    TTelDlg screen;
    screen.setServices(services);
    screen.setRecord(record, Digits);
    QObject::connect(&screen, &TTelDlg::dialling, &screen, [&screen] { screen.done(mrCancel); });

    const qint64 before = QFile(log.fileName()).size();
    // Pressed once the window has settled, as a trainee reads the button.
    QTimer::singleShot(500, screen.StartPanel, [&screen] { screen.StartPanel->click(); });
    screen.exec();

    QFile file(log.fileName());
    file.open(QIODevice::ReadOnly);
    file.seek(before);
    QList<Digit> digits;
    for (const QByteArray &text : file.readAll().split('\n')) {
        const auto line = OnsetLog::parse(QString::fromUtf8(text));
        if (!line || !line->event.startsWith(QLatin1String("digit ")))
            continue;
        // "digit <n> <d>"
        digits.append({line->event.back(), line->timeUs, line->plannedUs});
    }
    return digits;
}

} // namespace

int main(int argc, char *argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // Started before this process first talks to the audio system (see
    // PrivatePulse.h); the sounds go to its null sink only.
    PrivatePulse pulse;
    const QString failure = pulse.startForPlaying();
    if (!failure.isEmpty()) {
        std::fprintf(stderr, "%s\n", qPrintable(failure));
        return 2;
    }
    const int rounds = argc > 1 ? std::max(1, atoi(argv[1])) : 5;

    const QString media = QStringLiteral(KW_MEDIA_DIR "/");
    WavPath = media + QStringLiteral("WAV/");
    BmpPath = media + QStringLiteral("BMP/");
    QtSoundPlayer player;
    const QString soundFailure = SoundOutputFailure(player, MediaFile(WavPath, QStringLiteral("1.wav")));
    if (!soundFailure.isEmpty()) {
        std::fprintf(stderr, "no sound on the private server: %s\n", qPrintable(soundFailure));
        return 2;
    }

    QTemporaryDir dir;
    QString logFile = qEnvironmentVariable(OnsetLog::EnvironmentVariable);
    if (logFile.isEmpty())
        logFile = dir.filePath(QStringLiteral("onsets.log"));
    const OnsetLog log(logFile, SystemClock());

    // The other core is busy, as with a virus scanner or a browser beside
    // the program.
    std::atomic<bool> spinning{true};
    std::thread spinner([&spinning] {
        volatile quint64 count = 0;
        while (spinning.load(std::memory_order_relaxed))
            count = count + 1;
    });

    constexpr double PlannedGapMs = TelePresentation::GapMs + TelePresentation::StepMs;
    QList<double> gaps;
    QList<double> errors;
    int incomplete = 0;
    for (int round = 1; round <= rounds; ++round) {
        const QList<Digit> digits = heardNumber(quint64(round), player, log);
        if (digits.size() != Digits)
            ++incomplete;
        for (qsizetype n = 0; n < digits.size(); ++n) {
            errors.append(std::abs(double(digits[n].timeUs - digits[n].plannedUs)) / 1000.0);
            if (n == 0)
                continue;
            const qint64 soundMs = WavFile::fileDurationMs(MediaFile(WavPath, QString(digits[n - 1].digit) + ".wav"));
            gaps.append((digits[n].timeUs - digits[n - 1].timeUs) / 1000.0 - double(soundMs));
        }
    }
    spinning = false;
    spinner.join();
    pulse.stop();

    const Spread gap = spreadOf(gaps);
    const Spread error = spreadOf(errors);
    const bool met = incomplete == 0 && error.medianMs <= 2.0 && error.maxMs <= 16.0;
    std::printf("onset log: %s\n", qPrintable(logFile));
    std::printf("%d heard numbers of %d digits%s\n", rounds, Digits,
                incomplete ? qPrintable(QStringLiteral(", %1 incomplete").arg(incomplete)) : "");
    std::printf("gap after a digit's sound: %3lld gaps  median %7.3f ms  max %7.3f ms  (planned %.0f ms)\n",
                qint64(gaps.size()), gap.medianMs, gap.maxMs, PlannedGapMs);
    std::printf("digit onset against plan:  %3lld onsets  error median %6.3f ms  max %6.3f ms\n",
                qint64(errors.size()), error.medianMs, error.maxMs);
    std::printf("targets: median <= 2 ms, max <= 16 ms: %s\n", met ? "met" : "MISSED");
    return met ? 0 : 1;
}
