// bench_sound [rounds]: the program's sound player (QtSoundPlayer) on a
// private PulseAudio server with a null sink (as tst_sound_pulse does), the
// other processor core kept busy. Each round plays the ten spoken digits of
// media/WAV, the sounds the telephone times its digits by, and the start
// jingle; it prints median and maximum of
//   - how long after its sound's end (the length in its WAV header) a play
//     that waits returns,
//   - how long a play that does not wait takes to return (the start jingle
//     must not hold up the start),
//   - how long after a stop a play that waits returns (a stop 400 ms into
//     the jingle),
// and how many ticks of a 50 ms timer ran during each one-second wait (20
// when the event loop never stalls; a wait must keep the screen painted).
//
// Targets: a wait returns within 16 ms of its end or its stop (one frame of
// a 60 Hz display), a play without waiting within 16 ms, at least 15 ticks
// per second. Needs the packages pulseaudio and pulseaudio-utils.

#include "MediaCatalogue.h"
#include "PrivatePulse.h"
#include "QtSoundPlayer.h"

#include <QApplication>
#include <QAudioDevice>
#include <QElapsedTimer>
#include <QMediaDevices>
#include <QTimer>
#include <algorithm>
#include <atomic>
#include <cstdio>
#include <thread>

namespace {

struct Spread
{
    double medianMs = 0;
    double maxMs = 0;
    double minMs = 0;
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
    spread.minMs = values.first();
    return spread;
}

double msSince(const QElapsedTimer &clock)
{
    return clock.nsecsElapsed() / 1e6;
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
    const int rounds = argc > 1 ? std::max(1, atoi(argv[1])) : 3;
    WavPath = QStringLiteral(KW_MEDIA_DIR "/WAV/");
    const QString jingle = MediaFile(WavPath, QStringLiteral("JINGLE.WAV"));

    QtSoundPlayer player;
    if (!player.open(jingle)) {
        std::fprintf(stderr, "no sound on the private server: %s\n", qPrintable(player.errorText()));
        return 2;
    }
    const qint64 jingleMs = player.durationMs();
    player.close();
    constexpr int StopAfterMs = 400;
    if (jingleMs < 2 * StopAfterMs) {
        std::fprintf(stderr, "%s is too short to be stopped within\n", qPrintable(jingle));
        return 2;
    }

    // The other core is busy, as with a virus scanner or a browser beside
    // the program.
    std::atomic<bool> spinning{true};
    std::thread spinner([&spinning] {
        volatile quint64 count = 0;
        while (spinning.load(std::memory_order_relaxed))
            count = count + 1;
    });

    QList<double> pastEnd;
    QList<double> noWait;
    QList<double> afterStop;
    QList<double> ticksPerSecond;
    int failed = 0;
    int ticks = 0;
    QTimer ticker;
    ticker.setTimerType(Qt::PreciseTimer);
    QObject::connect(&ticker, &QTimer::timeout, [&ticks] { ++ticks; });
    for (int round = 1; round <= rounds; ++round) {
        for (char digit = '0'; digit <= '9'; ++digit) {
            if (!player.open(MediaFile(WavPath, QStringLiteral("%1.wav").arg(QLatin1Char(digit))))) {
                ++failed;
                continue;
            }
            const qint64 soundMs = player.durationMs();
            ticks = 0;
            ticker.start(50);
            QElapsedTimer clock;
            clock.start();
            if (!player.play(true))
                ++failed;
            const double waited = msSince(clock);
            ticker.stop();
            pastEnd.append(waited - double(soundMs));
            ticksPerSecond.append(ticks * 1000.0 / waited);
            player.close();
        }

        // Without waiting; the jingle plays on and is stopped after a while.
        if (!player.open(jingle)) {
            ++failed;
            continue;
        }
        QElapsedTimer clock;
        clock.start();
        if (!player.play(false))
            ++failed;
        noWait.append(msSince(clock));
        PrivatePulse::runEventLoop(StopAfterMs);
        player.stop();
        PrivatePulse::runEventLoop(300);

        // Waiting, and stopped from a timer.
        QElapsedTimer sinceStop;
        QTimer::singleShot(StopAfterMs, Qt::PreciseTimer, [&player, &sinceStop] {
            sinceStop.start();
            player.stop();
        });
        if (!player.play(true))
            ++failed;
        afterStop.append(sinceStop.isValid() ? msSince(sinceStop) : double(jingleMs));
        player.close();
        PrivatePulse::runEventLoop(300);
    }
    spinning = false;
    spinner.join();
    pulse.stop();

    const Spread end = spreadOf(pastEnd);
    const Spread start = spreadOf(noWait);
    const Spread stop = spreadOf(afterStop);
    const Spread tick = spreadOf(ticksPerSecond);
    std::printf("%d rounds: the ten digits waited for, the jingle (%lld ms) played without waiting and "
                "waited for until a stop at %d ms%s\n",
                rounds, jingleMs, StopAfterMs,
                failed ? qPrintable(QStringLiteral(", %1 plays failed").arg(failed)) : "");
    std::printf("wait returned after the sound's end:  median %7.3f ms  max %7.3f ms  (%lld plays)\n",
                end.medianMs, end.maxMs, qint64(pastEnd.size()));
    std::printf("play without waiting returned after:  median %7.3f ms  max %7.3f ms  (%lld plays)\n",
                start.medianMs, start.maxMs, qint64(noWait.size()));
    std::printf("wait returned after a stop:           median %7.3f ms  max %7.3f ms  (%lld plays)\n",
                stop.medianMs, stop.maxMs, qint64(afterStop.size()));
    std::printf("50 ms ticks per second of waiting:     median %7.1f     min %7.1f\n", tick.medianMs,
                tick.minMs);
    const bool met =
        failed == 0 && end.maxMs <= 16.0 && start.maxMs <= 16.0 && stop.maxMs <= 16.0 && tick.minMs >= 15.0;
    std::printf("targets: within 16 ms of the end, of the call and of the stop, 15 ticks a second: %s\n",
                met ? "met" : "MISSED");
    return met ? 0 : 1;
}
