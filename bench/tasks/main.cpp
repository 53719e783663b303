// Times the task generator as a run screen uses it:
//   1. GenerateTasks plus every BuildSequence of a 32-task run on an
//      ordinary table of four categories of four items;
//   2. the worst case of one task: a table where every build fails, so the
//      fallback runs after 501 builds - it must stay within one frame of a
//      60 Hz display (16 ms);
//   3. GenerateTasks on a table too small for the target rules, which draws
//      the run 100 times;
//   4. whole runs on the smallest tables the loader accepts (three
//      categories of four items, four of three), where every draw of a
//      32-task run ends in a dead end and level-4 tasks of four items fail
//      most builds, and on the full 4 x 4 table;
//   5. whole runs on tables whose items repeat: the loader refuses them, but
//      the data tool previews them and the generator must not spin on them.
// Each figure is taken over many seeds; the run prints minimum, median,
// mean, 99th percentile and maximum. The maximum also catches the moments
// another process had the processor; compare figures of one run.

#include "Random.h"
#include "SearchRun.h"

#include <QElapsedTimer>
#include <QSysInfo>
#include <QTextStream>
#include <QThread>
#include <algorithm>
#include <functional>
#include <vector>

namespace {

std::shared_ptr<tConfig> table(int categories, int items)
{
    auto config = std::make_shared<tConfig>();
    config->RowCount = quint16(items + 2);
    config->ColCount = quint16(categories + 1);
    for (int k = 1; k <= categories; ++k) {
        config->Cells(1, k + 1).Text = QStringLiteral("Kategorie %1").arg(k);
        config->Cells(2, k + 1).Text = QStringLiteral("die");
        for (int i = 1; i <= items; ++i)
            config->Cells(i + 2, k + 1).Text = QStringLiteral("Begriff %1.%2").arg(k).arg(i);
    }
    return config;
}

struct Figures
{
    double min = 0, median = 0, p99 = 0, max = 0, mean = 0;
};

Figures figures(std::vector<double> microseconds)
{
    std::sort(microseconds.begin(), microseconds.end());
    Figures f;
    f.min = microseconds.front();
    f.median = microseconds[microseconds.size() / 2];
    f.p99 = microseconds[std::min(microseconds.size() - 1, microseconds.size() * 99 / 100)];
    f.max = microseconds.back();
    for (double v : microseconds)
        f.mean += v;
    f.mean /= double(microseconds.size());
    return f;
}

void print(QTextStream &out, const QString &what, const Figures &f,
           const QString &unit = QStringLiteral("us"))
{
    const double scale = unit == QLatin1String("ms") ? 1000.0 : 1.0;
    out << what << "\n"
        << QStringLiteral("    min %6 %5, median %1 %5, mean %2 %5, 99% %3 %5, max %4 %5\n")
               .arg(f.median / scale, 0, 'f', 3)
               .arg(f.mean / scale, 0, 'f', 3)
               .arg(f.p99 / scale, 0, 'f', 3)
               .arg(f.max / scale, 0, 'f', 3)
               .arg(unit)
               .arg(f.min / scale, 0, 'f', 3);
}

double elapsedUs(const QElapsedTimer &timer)
{
    return double(timer.nsecsElapsed()) / 1000.0;
}

// A table whose item cells all carry the same word, or only those of the
// first category.
std::shared_ptr<tConfig> repeated(int categories, int items, bool onlyFirstCategory)
{
    auto config = table(categories, items);
    for (int k = 1; k <= (onlyFirstCategory ? 1 : categories); ++k)
        for (int i = 1; i <= items; ++i)
            config->Cells(i + 2, k + 1).Text = QStringLiteral("Haus");
    return config;
}

// Whole runs as the run screen drives them, each step timed on its own:
// GenerateTasks, and every BuildSequence (the first one directly, the others
// through nextTask). A task costs its build; the first also GenerateTasks.
struct RunFigures
{
    std::vector<double> generate, build, start;
    int maxRetries = 0;
    int maxDraws = 0; // random numbers of the builds of one task
    int fallbacks = 0;
    int tasks = 0;
};

RunFigures timeRuns(const std::function<std::shared_ptr<tConfig>()> &make, int taskCount, int seeds)
{
    RunFigures f;
    for (int seed = 1; seed <= seeds; ++seed) {
        RandomSource random{quint64(seed)};
        SearchRun run(&random);
        run.Config = make();
        run.TaskCount = taskCount;
        QElapsedTimer timer;
        timer.start();
        run.GenerateTasks();
        const double generated = elapsedUs(timer);
        f.generate.push_back(generated);
        run.CurTask = 1;
        timer.start();
        run.BuildSequence();
        double took = elapsedUs(timer);
        f.start.push_back(generated + took);
        for (;;) {
            f.build.push_back(took);
            ++f.tasks;
            f.maxRetries = qMax(f.maxRetries, run.Retries);
            f.maxDraws = qMax(f.maxDraws, run.BuildDraws);
            f.fallbacks += run.Retries > SearchRun::MaxRetries;
            timer.start();
            if (!run.nextTask())
                break;
            took = elapsedUs(timer);
        }
    }
    return f;
}

void printRuns(QTextStream &out, const QString &what, const RunFigures &f)
{
    out << what << "\n";
    print(out, QStringLiteral("  GenerateTasks"), figures(f.generate), QStringLiteral("ms"));
    print(out, QStringLiteral("  one BuildSequence"), figures(f.build), QStringLiteral("ms"));
    print(out, QStringLiteral("  start (GenerateTasks + first build)"), figures(f.start),
          QStringLiteral("ms"));
    const double worst = std::max(figures(f.build).max, figures(f.start).max);
    out << QStringLiteral("    tasks %1; most failed builds of a task %2; most random draws of a task %3; "
                          "fallbacks %4; max within 16 ms: %5\n\n")
               .arg(f.tasks)
               .arg(f.maxRetries)
               .arg(f.maxDraws)
               .arg(f.fallbacks)
               .arg(worst < 16000 ? QStringLiteral("yes") : QStringLiteral("NO"));
}

} // namespace

int main()
{
    QTextStream out(stdout);
    out << "bench_tasks on " << QSysInfo::prettyProductName() << ", " << QSysInfo::currentCpuArchitecture()
        << ", " << QThread::idealThreadCount() << " threads\n\n";

    // 1. An ordinary run.
    {
        const int runs = 5000;
        std::vector<double> whole, generate;
        int redrawn = 0, retries = 0, fallbacks = 0;
        for (int seed = 1; seed <= runs; ++seed) {
            RandomSource random{quint64(seed)};
            SearchRun run(&random);
            auto config = table(4, 4);
            QElapsedTimer timer;
            timer.start();
            run.Config = config;
            run.TaskCount = 32;
            run.GenerateTasks();
            generate.push_back(elapsedUs(timer));
            run.CurTask = 1;
            run.BuildSequence();
            retries += run.Retries;
            while (run.nextTask()) {
                retries += qMin(run.Retries, int(SearchRun::MaxRetries));
                fallbacks += run.Retries > SearchRun::MaxRetries;
            }
            whole.push_back(elapsedUs(timer));
            redrawn += run.Draws > 1;
        }
        print(out,
              QStringLiteral("32-task run on 4 x 4 items: GenerateTasks + 32 x BuildSequence (%1 seeds)")
                  .arg(runs),
              figures(whole));
        print(out, QStringLiteral("    of which GenerateTasks"), figures(generate));
        out << QStringLiteral("    runs drawn afresh after a dead end: %1 of %2; failed builds: %3 per run; "
                              "fallbacks: %4\n\n")
                   .arg(redrawn)
                   .arg(runs)
                   .arg(double(retries) / runs, 0, 'f', 2)
                   .arg(fallbacks);
    }

    // 2. The worst case of one task: one category, so nothing can follow
    //    the target of a level-4 task; 501 builds, then the fallback.
    {
        const int repeats = 500;
        std::vector<double> times;
        bool allFellBack = true;
        for (int seed = 1; seed <= repeats; ++seed) {
            RandomSource random{quint64(seed)};
            SearchRun run(&random);
            run.Config = table(1, 8);
            run.TaskList = {{QStringLiteral("Begriff 1.3"), 4, 10}};
            run.TaskCount = 1;
            run.CurTask = 1;
            QElapsedTimer timer;
            timer.start();
            run.BuildSequence();
            times.push_back(elapsedUs(timer));
            allFellBack = allFellBack && run.Retries == SearchRun::MaxRetries + 1 && run.Level == 1;
        }
        const Figures f = figures(times);
        print(out,
              QStringLiteral("Worst case: one BuildSequence failing 501 times, then the fallback (%1 seeds)")
                  .arg(repeats),
              f, QStringLiteral("ms"));
        out << "    every build fell back: " << (allFellBack ? "yes" : "NO")
            << "; max within 16 ms: " << (f.max < 16000 ? "yes" : "NO") << "\n";

        // What the swap attempts of every failed build would cost if they
        // were drawn although no partner exists.
        RandomSource random(1);
        QElapsedTimer timer;
        timer.start();
        int sink = 0;
        for (int i = 0; i < 501 * SearchRun::MaxSwapAttempts; ++i)
            sink += random.below(9);
        out << QStringLiteral("    for comparison, 501 x %1 futile swap draws alone: %2 ms (sink %3)\n\n")
                   .arg(SearchRun::MaxSwapAttempts)
                   .arg(elapsedUs(timer) / 1000.0, 0, 'f', 3)
                   .arg(sink % 10);
    }

    // 3. A table too small for the target rules: two categories of one
    //    item, 32 tasks. Every draw ends in a dead end; the last is kept.
    {
        const int repeats = 500;
        std::vector<double> times;
        int draws = 0;
        for (int seed = 1; seed <= repeats; ++seed) {
            RandomSource random{quint64(seed)};
            SearchRun run(&random);
            run.Config = table(2, 1);
            run.TaskCount = 32;
            QElapsedTimer timer;
            timer.start();
            run.GenerateTasks();
            times.push_back(elapsedUs(timer));
            draws += run.Draws;
        }
        print(out,
              QStringLiteral("GenerateTasks on 2 x 1 items, 32 tasks: %1 draws each (%2 seeds)")
                  .arg(draws / repeats)
                  .arg(repeats),
              figures(times));
        out << "\n";
    }

    // 4. The smallest tables the loader accepts, and the full one.
    for (auto [categories, items] : {std::pair{3, 4}, std::pair{4, 3}, std::pair{4, 4}}) {
        const int seeds = 2000;
        printRuns(
            out,
            QStringLiteral("32-task runs on %1 x %2 items (%3 seeds)").arg(categories).arg(items).arg(seeds),
            timeRuns([=] { return table(categories, items); }, 32, seeds));
    }

    // 5. Repeated items. Few seeds: before the generator's work had a bound
    //    one task of the first table took most of a second.
    {
        const int seeds = 5;
        printRuns(out, QStringLiteral("8-task runs on 4 x 4 items all the same word (%1 seeds)").arg(seeds),
                  timeRuns([] { return repeated(4, 4, false); }, 8, seeds));
        printRuns(
            out,
            QStringLiteral("8-task runs on 4 x 4 items, the first category all the same word (%1 seeds)")
                .arg(seeds),
            timeRuns([] { return repeated(4, 4, true); }, 8, seeds));
    }
    return 0;
}
