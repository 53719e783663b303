/*
 * Prints, as JSON, the tasks of one run of a task file and the item sequence each task shows. It
 * reads the task file and seeds the random source from --seed or the clock. It chooses a case,
 * either the K-th one or a random usable one, and lets a SearchRun generate the task list. It then
 * steps through the tasks with nextTask(). The seed actually used appears in the output, so a
 * clock-seeded run can be repeated exactly with --seed.
 */
#include "DataCommand.h"
#include "DumpKinds.h"

#include "Random.h"
#include "SearchRun.h"
#include "TaskFile.h"

#include <QFile>

// kopfwerk-data tasks: the tasks of one run of a task file and the item
// sequence each of them shows, as JSON, so that whoever writes task files
// can see what trainees will be asked. The same seed gives the same run.

namespace {

// Returns 2, so each caller can return usage(err) directly as its exit code.
int usage(QTextStream &err)
{
    err << "Aufruf: kopfwerk-data tasks DATEI --count N [--config K] [--seed S]\n"
        << "  --count N   Zahl der Aufgaben des Laufs (im Programm 8, 16, 32; Testlauf 2)\n"
        << "  --config K  der K-te Fall der Datei (ab 1); sonst ein zufälliger wie im Programm\n"
        << "  --seed S    Startwert des Zufalls (ganze Zahl); sonst aus der Uhr, wird ausgegeben\n";
    return 2;
}

int tasks(const QStringList &args, QTextStream &out, QTextStream &err)
{
    QString path;
    int count = 0;
    int configNumber = 0;
    std::optional<quint64> seed;
    for (int i = 0; i < args.size(); ++i) {
        const QString &arg = args[i];
        bool ok = true;
        // A value that doesn't parse sets ok to false and leads to the usage text; --seed takes an
        // unsigned 64-bit integer.
        if (arg == QLatin1String("--count") && i + 1 < args.size())
            count = args[++i].toInt(&ok);
        else if (arg == QLatin1String("--config") && i + 1 < args.size())
            configNumber = args[++i].toInt(&ok);
        else if (arg == QLatin1String("--seed") && i + 1 < args.size())
            seed = args[++i].toULongLong(&ok);
        else if (!arg.startsWith(QLatin1String("--")) && path.isEmpty())
            path = arg;
        else
            return usage(err);
        if (!ok)
            return usage(err);
    }
    // A count must lie in 1..1000; configNumber 0 means that no --config was given.
    if (path.isEmpty() || count < 1 || count > 1000 || configNumber < 0)
        return usage(err);

    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        err << path << ": " << file.errorString() << "\n";
        return 1;
    }
    QString error;
    const auto read = ReadTaskFile(file.readAll(), &error);
    if (!read) {
        err << path << ": " << error << "\n";
        return 1;
    }

    RandomSource random;
    const quint64 usedSeed = seed ? *seed : random.seedFromClock();
    random.seed(usedSeed);

    // Without --config the choice is the program's: one of the usable cases.
    int index = configNumber - 1;
    // index stays configNumber - 1 for an explicit case. Without one, a case is drawn only from
    // those ConfigProblem finds nothing wrong with.
    if (configNumber == 0) {
        QList<int> usable;
        for (int i = 0; i < read->Configs.size(); ++i)
            if (ConfigProblem(*read->Configs[i]).isEmpty())
                usable.append(i);
        if (usable.isEmpty()) {
            err << path << ": kein Fall ist verwendbar.\n";
            return 1;
        }
        // For example, with usable = {0, 2, 3}, below(3) returning 1 picks index 2, which the
        // output shows as config 3.
        index = usable[random.below(int(usable.size()))];
    } else if (configNumber > read->Configs.size()) {
        err << path << " enthält nur " << read->Configs.size() << " Fälle.\n";
        return 1;
    }
    const auto config = read->Configs[index];
    const QString problem = ConfigProblem(*config);
    // An explicitly chosen case that the program would skip still runs, with a notice.
    if (!problem.isEmpty())
        err << "Hinweis: das Programm verwendet diesen Fall nicht: " << problem << "\n";

    SearchRun run(&random);
    run.Config = config;
    run.TaskCount = count;
    if (!run.GenerateTasks()) {
        err << path << ": der Fall hat keine Begriffe.\n";
        return 1;
    }
    // Copies the planned list before the tasks are stepped through, so each task's planned level
    // can be reported next to the level actually asked.
    const QList<tSampleCfg> planned = run.TaskList;
    // CurTask counts from 1, which is why planned is indexed with CurTask - 1.
    run.CurTask = 1;
    run.BuildSequence();

    JsonNode list = JsonNode::array();
    // The first task's sequence is already built, so the loop prints the current task first and
    // then asks nextTask() for another until it returns false.
    do {
        const int column = run.targetCategory();
        QStringList sequence;
        for (const tCell *cell : run.Sequence)
            sequence.append(cell->Text);
        // targetPosition is ItemCount - level + 1; for example, 12 items at planned level 3 gives
        // position 10. fallback is true once the retries exceed SearchRun::MaxRetries.
        list.append(JsonNode::object()
                        .add("task", run.CurTask)
                        .add("target", run.TargetText)
                        .add("category", CategoryName(*config, column))
                        .add("question", CategoryQuestion(*config, column))
                        .add("level", int(planned[run.CurTask - 1].Level))
                        .add("levelAsked", run.Level)
                        .add("itemCount", run.ItemCount)
                        .add("targetPosition", run.ItemCount - int(planned[run.CurTask - 1].Level) + 1)
                        .add("retries", run.Retries)
                        .add("fallback", run.Retries > SearchRun::MaxRetries)
                        .add("sequence", JsonNode::arrayOf(sequence)));
    } while (run.nextTask());

    // The seed is written as a string, which keeps a 64-bit value exact for readers that hold JSON
    // numbers as doubles.
    const JsonNode result = JsonNode::object()
                                .add("file", path)
                                .add("config", index + 1)
                                .add("title", config->Title)
                                .add("configCount", int(read->Configs.size()))
                                .add("seed", QString::number(usedSeed))
                                .add("taskCount", count)
                                .add("tasks", list);
    out << result.toText() << "\n";
    return 0;
}

} // namespace

static DataCommand tasksCommand("tasks", "tasks DATEI --count N [--config K] [--seed S]", tasks);
