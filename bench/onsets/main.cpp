// bench_onsets [rounds]: runs tasks through the real run screens, headless
// (offscreen) and with a thread spinning on the other processor core, and
// reads back the timing log the screens write (KOPFWERK_ONSET_LOG when set,
// a temporary file otherwise):
//   - a word search task of 6 words (ShowTime 2000 ms),
//   - a picture search task of 5 pictures,
//   - a telephone number of 8 digits, read (mode 2),
//   - a memo protocol task of 5 items, seen and heard (mode 3; the player
//     is silent, the screen does all it does for sound).
// For each task it prints how far each planned onset (items, digits,
// blanks, question) was painted from its plan - median and maximum of the
// absolute error - and how long after the start click the question came
// (the keypad or the answer row opened), against the nominal length.
//
// Targets: median error <= 2 ms, maximum <= 16 ms (one frame of a 60 Hz
// display), question within 0.05 % of its nominal time.

#include "BMPPresentDlg.h"
#include "BmpKatDlg.h"
#include "MediaCatalogue.h"
#include "Messages.h"
#include "MonotonicClock.h"
#include "OnsetLog.h"
#include "Random.h"
#include "ResultRecords.h"
#include "SearchRun.h"
#include "SoundPlayer.h"
#include "TaskTables.h"
#include "TelDlg.h"
#include "WortDlg.h"

#include <QApplication>
#include <QFile>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdio>
#include <functional>
#include <thread>

namespace {

// Plays nothing and says it played: the screens take every path they take
// with sound, without a sound server.
class SilentPlayer : public SoundPlayer
{
public:
    bool open(const QString &name) override
    {
        m_name = name;
        return true;
    }
    bool play(bool) override { return true; }
    void stop() override {}
    void close() override { m_name.clear(); }
    bool isOpen() const override { return !m_name.isEmpty(); }
    QString fileName() const override { return m_name; }
    Error error() const override { return NoError; }
    QString errorText() const override { return {}; }

private:
    QString m_name;
};

// The first seed whose first task shows exactly this many items.
quint64 seedForLength(tExercise exercise, int items)
{
    for (quint64 seed = 1;; ++seed) {
        RandomSource random(seed);
        SearchRun run(&random);
        if (run.start(TaskTables(exercise).CurConfig, 1) && run.Sequence.size() == items)
            return seed;
    }
}

struct Figures
{
    QString what;
    int onsets = 0;
    double medianMs = 0;
    double maxMs = 0;
    double questionMs = 0;
    double nominalMs = 0;
    double questionPercent() const { return 100.0 * (questionMs - nominalMs) / nominalMs; }
    bool met() const { return medianMs <= 2.0 && maxMs <= 16.0 && std::abs(questionPercent()) <= 0.05; }
};

// Everything a screen needs from the program, with a silent player and the
// system clock.
struct BenchServices
{
    explicit BenchServices(quint64 seed, const OnsetLog &log) : random(seed)
    {
        services.sound = &sound;
        services.random = &random;
        services.clock = &SystemClock();
        services.onsetLog = &log;
    }
    RandomSource random;
    SilentPlayer sound;
    ExerciseServices services;
};

// Opens the screen, presses its start button once the window has settled
// (as a trainee reads the button before pressing it), runs it to its end,
// and measures what the log got meanwhile.
Figures measure(QDialog &screen, QPushButton *start, const OnsetLog &log, double nominalMs,
                const QString &what)
{
    const qint64 before = QFile(log.fileName()).size();
    QTimer::singleShot(500, start, [start] { start->click(); });
    screen.exec();

    QFile file(log.fileName());
    file.open(QIODevice::ReadOnly);
    file.seek(before);
    QList<double> errors;
    qint64 startUs = -1;
    qint64 questionUs = -1;
    for (const QByteArray &text : file.readAll().split('\n')) {
        const auto line = OnsetLog::parse(QString::fromUtf8(text));
        if (!line)
            continue;
        if (line->event == QLatin1String("start"))
            startUs = line->timeUs;
        if (line->event == QLatin1String("question"))
            questionUs = line->timeUs;
        if (line->plannedUs >= 0)
            errors.append(std::abs(double(line->timeUs - line->plannedUs)) / 1000.0);
    }
    std::sort(errors.begin(), errors.end());
    Figures figures;
    figures.what = what;
    figures.onsets = int(errors.size());
    if (!errors.isEmpty()) {
        const qsizetype n = errors.size();
        figures.medianMs = n % 2 ? errors[n / 2] : (errors[n / 2 - 1] + errors[n / 2]) / 2;
        figures.maxMs = errors.last();
    }
    figures.questionMs = (questionUs - startUs) / 1000.0;
    figures.nominalMs = nominalMs;
    return figures;
}

Figures searchTask(TSearchRunScreen &screen, tExercise exercise, int items, int itemMs, const OnsetLog &log,
                   const QString &what)
{
    BenchServices services(seedForLength(exercise, items), log);
    screen.setServices(services.services);
    screen.TaskCount = 1;
    screen.askQuestion = [](SearchRun &run) {
        run.RecordAnswer(run.TargetText, true);
        return int(mrOk);
    };
    return measure(screen, screen.StartPanel, log,
                   items * (SearchPresentation::PauseMs + itemMs) + SearchPresentation::PauseMs, what);
}

Figures telephoneTask(int digits, const OnsetLog &log)
{
    BenchServices services(7, log);
    tTeleStat record;
    record.Mode = 2;
    record.TaskCount = 1;
    TTelDlg screen;
    screen.setServices(services.services);
    screen.setRecord(record, digits);
    // The measurement ends when the keypad opens.
    QObject::connect(&screen, &TTelDlg::dialling, &screen, [&screen] { screen.done(mrCancel); });
    const double digitMs = TelePresentation::VisualGapMs + TelePresentation::StepMs;
    return measure(screen, screen.StartPanel, log, TelePresentation::StepMs + digits * digitMs,
                   QStringLiteral("TTelDlg, %1 digits read").arg(digits));
}

Figures memoTask(int items, const OnsetLog &log)
{
    BenchServices services(7, log);
    tBmpSndStat record;
    record.Mode = 3;
    record.TaskCount = 1;
    TBMPPresentDlg screen;
    screen.Mode = 3;
    screen.TaskCount = 1;
    screen.setRecord(&record, items);
    screen.setServices(services.services);
    QObject::connect(&screen, &TBMPPresentDlg::answerStarted, &screen, [&screen] { screen.done(mrCancel); });
    return measure(screen, screen.StartPanel, log,
                   items * (MemoPresentation::PauseMs + MemoPresentation::ItemMs) + MemoPresentation::PauseMs,
                   QStringLiteral("TBMPPresentDlg, %1 items seen and heard").arg(items));
}

} // namespace

int main(int argc, char *argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const int rounds = argc > 1 ? std::max(1, atoi(argv[1])) : 1;

    const QString media = QStringLiteral(KW_MEDIA_DIR "/");
    InstallPath = media;
    BmpPath = media + QStringLiteral("BMP/");
    WavPath = media + QStringLiteral("WAV/");
    if (!LoadTaskConfig(media + QStringLiteral("std.cfg"), tExercise::Words) ||
        !LoadTaskConfig(media + QStringLiteral("bmp.cfg"), tExercise::Pictures)) {
        std::fprintf(stderr, "the task files in %s cannot be read\n", qPrintable(media));
        return 2;
    }
    constexpr int ShowTime = 2000;
    TaskTables(tExercise::Words).Settings.ShowTime = ShowTime;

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

    QList<Figures> all;
    for (int round = 1; round <= rounds; ++round) {
        {
            TWortDlg screen;
            all.append(searchTask(screen, tExercise::Words, 6, ShowTime, log,
                                  QStringLiteral("TWortDlg, 6 words of %1 ms").arg(ShowTime)));
        }
        {
            TBmpKatDlg screen;
            all.append(searchTask(
                screen, tExercise::Pictures, 5, TBmpKatDlg::PictureShowTime, log,
                QStringLiteral("TBmpKatDlg, 5 pictures of %1 ms").arg(TBmpKatDlg::PictureShowTime)));
        }
        all.append(telephoneTask(8, log));
        all.append(memoTask(5, log));
    }
    spinning = false;
    spinner.join();

    std::printf("onset log: %s\n", qPrintable(logFile));
    bool met = true;
    for (const Figures &f : all) {
        std::printf("%-40s %2d onsets  error median %6.3f ms  max %6.3f ms  question after %10.3f ms "
                    "(nominal %.0f, %+.4f %%)  %s\n",
                    qPrintable(f.what), f.onsets, f.medianMs, f.maxMs, f.questionMs, f.nominalMs,
                    f.questionPercent(), f.met() ? "ok" : "MISSED");
        met = met && f.met();
    }
    std::printf("targets: median <= 2 ms, max <= 16 ms, question within 0.05 %%: %s\n",
                met ? "met" : "MISSED");
    return met ? 0 : 1;
}
