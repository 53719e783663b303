// The task sequence generator: the promises of GenerateTasks and
// BuildSequence checked over many seeds, the fallback, and the counting and
// summing of answers.

#include "Random.h"
#include "RecordingMessages.h"
#include "ResultRecords.h"
#include "SearchRun.h"
#include "TaskTables.h"

#include <QHash>
#include <QTest>

namespace {

// categories x items table; item texts "<category>.<item>", e.g. "2.3".
std::shared_ptr<tConfig> table(int categories, int items)
{
    // One label column plus the categories must fit MaxCols, and two header rows plus the items
    // must fit MaxRows.
    Q_ASSERT(categories + 1 <= tConfig::MaxCols && items + 2 <= tConfig::MaxRows);
    auto config = std::make_shared<tConfig>();
    // Row 1 holds category names, row 2 the article and rows 3 on the items. Column 1 stays empty
    // as the label column.
    config->RowCount = quint16(items + 2);
    config->ColCount = quint16(categories + 1);
    for (int k = 1; k <= categories; ++k) {
        config->Cells(1, k + 1).Text = QStringLiteral("Kategorie %1").arg(k);
        config->Cells(2, k + 1).Text = QStringLiteral("die");
        for (int i = 1; i <= items; ++i)
            config->Cells(i + 2, k + 1).Text = QStringLiteral("%1.%2").arg(k).arg(i);
    }
    return config;
}

int categoryOf(const tConfig &config, const tCell *cell)
{
    // FindCategory gives the category's column, so category 1 is 2. This is why counts are indexed
    // with "- 2" further down.
    return FindCategory(config, cell->Text);
}

// The first rows item rows of category 1 all carry the word "Haus".
std::shared_ptr<tConfig> withCopies(int categories, int items, int rows)
{
    auto config = table(categories, items);
    // Only column 2 (category 1) is changed, from row 3 onward; rows must not exceed items.
    for (int i = 1; i <= rows; ++i)
        config->Cells(i + 2, 2).Text = QStringLiteral("Haus");
    return config;
}

// The most random numbers one build may draw, as SearchRun promises:
// copies are the item cells carrying the target's text, counted only when
// the target's category has another item to stand in for them.
qint64 drawsPerBuild(int copies, int level, int itemCount)
{
    // Each replaceable copy may cost MaxReplaceAttempts + 1 draws, each shown item one draw, and
    // each of the Level - 1 places after the target MaxSwapAttempts + 1. For example, one copy at
    // level 4 with 10 items allows (MaxReplaceAttempts + 1) + 10 + 3 × (MaxSwapAttempts + 1).
    return qint64(copies) * (SearchRun::MaxReplaceAttempts + 1) + itemCount +
           qint64(level - 1) * (SearchRun::MaxSwapAttempts + 1);
}

// What every build that did not fall back must give: the target Level - 1
// items before the end and no item of its category after it, for no more
// draws than the builds it took may cost.
void checkBuild(const SearchRun &run, int copies, const QString &where)
{
    const tConfig &config = *run.Config;
    QVERIFY2(run.Retries <= SearchRun::MaxRetries, qPrintable(where));
    QCOMPARE(run.Sequence.size(), run.ItemCount);
    // p is the target's 1-based place. Level 1 puts it last; 10 items at level 3 give p = 8, with
    // two items after it.
    const int p = run.ItemCount - run.Level + 1;
    QCOMPARE(run.Sequence[p - 1]->Text, run.TargetText);
    const int category = FindCategory(config, run.TargetText);
    for (int q = p + 1; q <= run.ItemCount; ++q)
        QVERIFY2(categoryOf(config, run.Sequence[q - 1]) != category, qPrintable(where));
    // BuildDraws sums the draws of every build of the task, so the bound grows with the Retries +
    // 1 builds it took.
    QVERIFY2(
        run.BuildDraws <= (run.Retries + 1) * drawsPerBuild(copies, run.Level, run.ItemCount),
        qPrintable(QString("%1: %2 draws in %3 builds").arg(where).arg(run.BuildDraws).arg(run.Retries + 1)));
}

// Each property test repeats over seeds 1..300 so that rare orders turn up. Fixed seeds make any
// failure repeatable.
const int Seeds = 300;

} // namespace

class TestSearchRun : public QObject
{
    Q_OBJECT

private slots:
    void levelSharesPerTaskCount_data()
    {
        QTest::addColumn<int>("taskCount");
        QTest::addColumn<QList<int>>("perLevel");
        // The tasks are shared evenly over the four levels. With two tasks (test-run mode) only
        // levels 1 and 2 get one each.
        QTest::newRow("8") << 8 << QList<int>{2, 2, 2, 2};
        QTest::newRow("16") << 16 << QList<int>{4, 4, 4, 4};
        QTest::newRow("32") << 32 << QList<int>{8, 8, 8, 8};
        QTest::newRow("2 in test-run mode") << 2 << QList<int>{1, 1, 0, 0};
    }
    void levelSharesPerTaskCount()
    {
        QFETCH(int, taskCount);
        QFETCH(QList<int>, perLevel);
        for (int seed = 1; seed <= Seeds; ++seed) {
            RandomSource random(seed);
            SearchRun run(&random);
            run.Config = table(4, 4);
            run.TaskCount = taskCount;
            // GenerateTasks fills TaskList from Config and TaskCount alone; no sequence is built
            // here.
            QVERIFY(run.GenerateTasks());
            QCOMPARE(run.TaskList.size(), taskCount);
            QList<int> counted(4, 0);
            for (const tSampleCfg &task : run.TaskList) {
                QVERIFY(task.Level >= 1 && task.Level <= 4);
                // Every task shows between 4 and 10 items.
                QVERIFY(task.ItemCount >= 4 && task.ItemCount <= 10);
                ++counted[task.Level - 1];
            }
            QCOMPARE(counted, perLevel);
        }
    }

    void categorySharesAreEven_data()
    {
        QTest::addColumn<int>("categories");
        QTest::addColumn<int>("taskCount");
        QTest::addColumn<QList<int>>("perCategory");
        QTest::newRow("4 categories, 16 tasks") << 4 << 16 << QList<int>{4, 4, 4, 4};
        QTest::newRow("4 categories, 8 tasks") << 4 << 8 << QList<int>{2, 2, 2, 2};
        QTest::newRow("4 categories, 32 tasks") << 4 << 32 << QList<int>{8, 8, 8, 8};
        // An uneven split gives the extra tasks to the first categories: 8 over 3 is 3, 3, 2 and
        // 16 over 3 is 6, 5, 5.
        QTest::newRow("3 categories, 8 tasks") << 3 << 8 << QList<int>{3, 3, 2};
        QTest::newRow("3 categories, 16 tasks") << 3 << 16 << QList<int>{6, 5, 5};
        QTest::newRow("4 categories, 2 tasks") << 4 << 2 << QList<int>{1, 1, 0, 0};
    }
    void categorySharesAreEven()
    {
        QFETCH(int, categories);
        QFETCH(int, taskCount);
        QFETCH(QList<int>, perCategory);
        for (int seed = 1; seed <= Seeds; ++seed) {
            RandomSource random(seed);
            SearchRun run(&random);
            run.Config = table(categories, 4);
            run.TaskCount = taskCount;
            QVERIFY(run.GenerateTasks());
            QList<int> counted(categories, 0);
            for (const tSampleCfg &task : run.TaskList)
                ++counted[FindCategory(*run.Config, task.Target) - 2];
            QCOMPARE(counted, perCategory);
        }
    }

    // The two target rules hold whenever the table has items enough: four
    // items per category carry at most eight tasks of that category.
    void targetsRepeatAtMostTwiceAndNeverInARow_data()
    {
        QTest::addColumn<int>("categories");
        QTest::addColumn<int>("items");
        QTest::addColumn<int>("taskCount");
        QTest::newRow("4x4, 8 tasks") << 4 << 4 << 8;
        QTest::newRow("4x4, 16 tasks") << 4 << 4 << 16;
        // Four categories of four items give 16 targets; at two uses each they carry exactly 32
        // tasks, the limit of the rule.
        QTest::newRow("4x4, 32 tasks: every item twice") << 4 << 4 << 32;
        QTest::newRow("3x4, 16 tasks") << 3 << 4 << 16;
        QTest::newRow("2x5, 16 tasks") << 2 << 5 << 16;
    }
    void targetsRepeatAtMostTwiceAndNeverInARow()
    {
        QFETCH(int, categories);
        QFETCH(int, items);
        QFETCH(int, taskCount);
        for (int seed = 1; seed <= Seeds; ++seed) {
            RandomSource random(seed);
            SearchRun run(&random);
            run.Config = table(categories, items);
            run.TaskCount = taskCount;
            QVERIFY(run.GenerateTasks());
            QHash<QString, int> uses;
            for (int i = 0; i < run.TaskList.size(); ++i) {
                const QString &target = run.TaskList[i].Target;
                QVERIFY(ItemCellPosition(*run.Config, target));
                QVERIFY2(++uses[target] <= 2, qPrintable(QString("seed %1: %2").arg(seed).arg(target)));
                if (i > 0)
                    QVERIFY2(target != run.TaskList[i - 1].Target, qPrintable(QString("seed %1").arg(seed)));
                int later = 0;
                for (int j = i + 1; j < run.TaskList.size(); ++j)
                    later += run.TaskList[j].Target == target;
                // CountAnswer of a target equals its uses over the whole TaskList, earlier and
                // later, not only those up to the current task.
                QCOMPARE(run.CountAnswer(target), uses[target] + later);
            }
        }
    }

    // Too few items for the rules: the run is still generated in full, with
    // targets of the right category.
    void tooFewItemsStillGiveEveryTask()
    {
        RandomSource random(7);
        SearchRun run(&random);
        // Two items cannot carry 32 tasks at two per target, yet each category must still get its
        // 16 tasks.
        run.Config = table(2, 1);
        run.TaskCount = 32;
        QVERIFY(run.GenerateTasks());
        QCOMPARE(run.TaskList.size(), 32);
        int perCategory[2] = {0, 0};
        for (const tSampleCfg &task : run.TaskList)
            ++perCategory[FindCategory(*run.Config, task.Target) - 2];
        QCOMPARE(perCategory[0], 16);
        QCOMPARE(perCategory[1], 16);
    }

    void everySequenceLengthOccurs()
    {
        QSet<int> lengths;
        for (int seed = 1; seed <= 20; ++seed) {
            RandomSource random(seed);
            SearchRun run(&random);
            QVERIFY(run.start(table(4, 4), 32));
            for (const tSampleCfg &task : run.TaskList)
                lengths.insert(task.ItemCount);
        }
        // Twenty runs of 32 tasks are expected to show every length from 4 to 10.
        QCOMPARE(lengths, QSet<int>({4, 5, 6, 7, 8, 9, 10}));
    }

    // After every successful build: the target stands Level - 1 items before
    // the end, no item after it shares its category, and with more items
    // than places it is shown exactly once.
    void everyBuildPutsTheTargetLastOfItsCategory_data()
    {
        QTest::addColumn<int>("categories");
        QTest::addColumn<int>("items");
        QTest::newRow("4x4") << 4 << 4;
        QTest::newRow("2x5: ten items, sometimes all shown") << 2 << 5;
        QTest::newRow("4x3") << 4 << 3;
    }
    void everyBuildPutsTheTargetLastOfItsCategory()
    {
        QFETCH(int, categories);
        QFETCH(int, items);
        const int itemTotal = categories * items;
        int builds = 0;
        for (int seed = 1; seed <= Seeds; ++seed) {
            RandomSource random(seed);
            SearchRun run(&random);
            QVERIFY(run.start(table(categories, items), 32));
            const tConfig &config = *run.Config;
            // start builds the first task's sequence. Each nextTask builds the next one and
            // returns false after the last, leaving CurTask at 32 and Finished set.
            do {
                const tSampleCfg &task = run.currentTask();
                QVERIFY(run.Retries <= SearchRun::MaxRetries);
                QCOMPARE(run.Level, int(task.Level));
                QCOMPARE(run.ItemCount, int(task.ItemCount));
                QCOMPARE(run.TargetText, task.Target);
                QCOMPARE(run.ShownCount, 0);
                QCOMPARE(run.Sequence.size(), run.ItemCount);
                const int p = run.ItemCount - run.Level + 1;
                const tCell *target = run.Sequence[p - 1];
                QCOMPARE(target->Text, run.TargetText);
                // The target must be the very cell FindItemCell returns for its text, not another
                // cell that carries the same text.
                QCOMPARE(target, FindItemCell(*run.Config, run.TargetText));
                const int category = categoryOf(config, target);
                QCOMPARE(category, run.targetCategory());
                for (int q = p + 1; q <= run.ItemCount; ++q)
                    QVERIFY2(categoryOf(config, run.Sequence[q - 1]) != category,
                             qPrintable(QString("seed %1 task %2").arg(seed).arg(run.CurTask)));
                // The once-only check runs only when the table has more items than places. For 2x5
                // with 10 items it is skipped.
                if (itemTotal > run.ItemCount)
                    QCOMPARE(std::count(run.Sequence.cbegin(), run.Sequence.cend(), target), 1);
                ++builds;
            } while (run.nextTask());
            QVERIFY(run.Finished);
            QCOMPARE(run.CurTask, 32);
        }
        QCOMPARE(builds, Seeds * 32);
    }

    void levelFourWithFourItemsShowsTheTargetFirst()
    {
        RecordingMessages messages;
        for (int seed = 1; seed <= Seeds; ++seed) {
            RandomSource random(seed);
            SearchRun run(&random);
            run.Config = table(4, 4);
            // Each TaskList entry is {target, level, item count}. Level 4 with 4 items gives p =
            // 1, so the target comes first.
            run.TaskList = {{QStringLiteral("3.2"), 4, 4}};
            run.TaskCount = 1;
            run.CurTask = 1;
            QVERIFY(run.BuildSequence());
            QCOMPARE(run.Level, 4);
            QCOMPARE(run.Sequence.size(), 4);
            QCOMPARE(run.Sequence[0]->Text, QString("3.2"));
            for (int q = 2; q <= 4; ++q)
                QVERIFY(categoryOf(*run.Config, run.Sequence[q - 1]) != 4);
        }
        // A successful build at the asked level must report nothing.
        QVERIFY(messages.entries.isEmpty());
    }

    // One category: no item can follow the target, so every build of a
    // level 2..4 task fails; after 501 builds the task becomes level 1 and
    // the target is shown last as well.
    void fallbackAfter501FailedBuilds_data()
    {
        QTest::addColumn<bool>("testRun");
        QTest::addColumn<int>("level");
        QTest::newRow("level 2") << false << 2;
        QTest::newRow("level 4") << false << 4;
        QTest::newRow("level 3, test-run mode") << true << 3;
    }
    void fallbackAfter501FailedBuilds()
    {
        QFETCH(bool, testRun);
        QFETCH(int, level);
        RecordingMessages messages;
        RandomSource random(99);
        SearchRun run(&random);
        run.TestRun = testRun;
        // One category of eight items means every item shares the target's category, so no build
        // above level 1 can succeed.
        run.Config = table(1, 8);
        run.TaskList = {{QStringLiteral("1.5"), quint16(level), 6}};
        run.TaskCount = 1;
        run.CurTask = 1;
        QVERIFY(run.BuildSequence());
        // Retries ends one past MaxRetries, the count the fallback leaves behind.
        QCOMPARE(run.Retries, SearchRun::MaxRetries + 1);
        QCOMPARE(run.Level, 1);
        // The fallback also rewrites the task's level in TaskList to 1, and answers are then
        // counted at level 1.
        QCOMPARE(run.TaskList[0].Level, quint16(1));
        const tCell *target = FindItemCell(*run.Config, "1.5");
        QCOMPARE(run.Sequence.size(), 6);
        QCOMPARE(run.Sequence.last(), target);
        // The fallback keeps the last failed build and adds the target at the end as well. At
        // level 2 this puts it at index 4 and index 5, so it is shown twice.
        QCOMPARE(run.Sequence[6 - level], target); // where the last build put it
        QCOMPARE(std::count(run.Sequence.cbegin(), run.Sequence.cend(), target), 2);
        if (testRun) {
            // Only in test-run mode is the fallback announced, with one plain message.
            QCOMPARE(messages.entries.size(), 1);
            QVERIFY(messages.entries[0].plain);
            QCOMPARE(messages.lastText(), QStringLiteral("Achtung: Level 1 wird zusätzlich eingefügt!"));
        } else {
            QVERIFY(messages.entries.isEmpty());
        }
        // The answer is counted at level 1.
        QVERIFY(run.RecordAnswer(run.TargetText, true));
        // The answer goes to the level 1 counters; the task's first level receives nothing.
        QCOMPARE(target->LevelCorrect[1], quint16(1));
        QCOMPARE(target->LevelAsked[level], quint16(0));
    }

    // The smallest tables the loader accepts are the hardest for the
    // generator: twelve items cannot carry 32 tasks by the target rules, so
    // every run is drawn 100 times, and a level-4 task of four items leaves
    // no place before the target, so most of its builds fail. Every task
    // still gets its sequence without the fallback, each build within its
    // draws.
    void smallestAcceptedTablesAlwaysFinish_data()
    {
        QTest::addColumn<int>("categories");
        QTest::addColumn<int>("items");
        QTest::newRow("3x4") << 3 << 4;
        QTest::newRow("4x3") << 4 << 3;
        QTest::newRow("4x4") << 4 << 4;
    }
    void smallestAcceptedTablesAlwaysFinish()
    {
        QFETCH(int, categories);
        QFETCH(int, items);
        // An empty ConfigProblem means the loader accepts this table.
        QVERIFY(ConfigProblem(*table(categories, items)).isEmpty());
        int builds = 0;
        for (int seed = 1; seed <= 20; ++seed) {
            RandomSource random(seed);
            SearchRun run(&random);
            run.Config = table(categories, items);
            run.TaskCount = 1;
            run.CurTask = 1;
            // Every item, at each level 1..4 and lengths 4, 5 and 10, is built as a single task.
            // The texts are unique, so the target is its own only copy.
            for (int col = 2; col <= categories + 1; ++col)
                for (int row = 3; row <= items + 2; ++row)
                    for (int level = 1; level <= 4; ++level)
                        for (int itemCount : {4, 5, 10}) {
                            run.TaskList = {
                                {run.Config->Cells(row, col).Text, quint16(level), quint16(itemCount)}};
                            QVERIFY(run.BuildSequence());
                            // An unchanged level shows that no fallback was needed.
                            QCOMPARE(run.Level, level);
                            checkBuild(run, 1,
                                       QString("seed %1, %2, level %3, %4 items")
                                           .arg(seed)
                                           .arg(run.TargetText)
                                           .arg(level)
                                           .arg(itemCount));
                            // Stopping at the first failure keeps thousands of builds from
                            // repeating the same message.
                            if (QTest::currentTestFailed())
                                return;
                            ++builds;
                        }
        }
        // Twenty seeds × categories × items × 4 levels × 3 lengths; for 4x4 that is 3840 builds.
        QCOMPARE(builds, 20 * categories * items * 4 * 3);

        for (int seed = 1; seed <= 100; ++seed) {
            RandomSource random(seed);
            SearchRun run(&random);
            QVERIFY(run.start(table(categories, items), 32));
            QCOMPARE(run.TaskList.size(), 32);
            // 3x4 and 4x3 give 12 items and 24 target uses, fewer than 32, so every run uses all
            // MaxRunDraws draws. 4x4 gives exactly 32 and may succeed sooner.
            if (categories * items * 2 < 32)
                QCOMPARE(run.Draws, SearchRun::MaxRunDraws);
            else
                QVERIFY(run.Draws >= 1 && run.Draws <= SearchRun::MaxRunDraws);
            do {
                checkBuild(run, 1, QString("run of seed %1, task %2").arg(seed).arg(run.CurTask));
                if (QTest::currentTestFailed())
                    return;
            } while (run.nextTask());
            QCOMPARE(run.CurTask, 32);
        }
    }

    // Tables whose items repeat never become current, but the data tool
    // previews them. On a table of one word sixteen times every build drew
    // 160000 times in vain for a stand-in of the target, and a task of level
    // 2..4 took 501 builds: most of a second. Now a build draws only the
    // items it shows.
    void aTableOfOneWordCostsOnlyTheItemsShown_data()
    {
        QTest::addColumn<int>("level");
        QTest::addColumn<int>("itemCount");
        QTest::newRow("level 1, four items") << 1 << 4;
        QTest::newRow("level 2, ten items") << 2 << 10;
        QTest::newRow("level 4, four items") << 4 << 4;
        QTest::newRow("level 3, seven items") << 3 << 7;
    }
    void aTableOfOneWordCostsOnlyTheItemsShown()
    {
        QFETCH(int, level);
        QFETCH(int, itemCount);
        // All sixteen item cells, rows 3..6 of columns 2..5, become "Haus".
        auto config = table(4, 4);
        for (int row = 3; row <= 6; ++row)
            for (int col = 2; col <= 5; ++col)
                config->Cells(row, col).Text = QStringLiteral("Haus");
        // A non-empty ConfigProblem shows that the loader rejects this table.
        QVERIFY(!ConfigProblem(*config).isEmpty());
        RandomSource random(17);
        SearchRun run(&random);
        run.Config = config;
        run.TaskList = {{QStringLiteral("Haus"), quint16(level), quint16(itemCount)}};
        run.TaskCount = 1;
        run.CurTask = 1;
        QVERIFY(run.BuildSequence());
        // Every item is one category, so nothing may follow the target:
        // every build above level 1 fails, and the last falls back.
        const int builds = level == 1 ? 1 : SearchRun::MaxRetries + 1;
        QCOMPARE(run.Retries, level == 1 ? 0 : SearchRun::MaxRetries + 1);
        QCOMPARE(run.BuildDraws, builds * itemCount);
        QCOMPARE(run.Level, 1);
        QCOMPARE(run.Sequence.size(), itemCount);
        QCOMPARE(run.Sequence.last()->Text, QString("Haus"));
    }

    // Copies of the target: where its category offers another item, that
    // stands in for every copy, so the target is shown once; where it
    // offers none, the copies stay. Either way each build keeps within its
    // draws and the tasks come out right.
    void copiesOfTheTargetKeepBuildsBounded_data()
    {
        QTest::addColumn<int>("categories");
        QTest::addColumn<int>("items");
        QTest::addColumn<int>("copies");
        QTest::newRow("4x4, one category all copies") << 4 << 4 << 4;
        QTest::newRow("4x4, two copies") << 4 << 4 << 2;
        // Seven of eight rows miss: some stand-ins come from the direct draw.
        QTest::newRow("2x8, seven copies") << 2 << 8 << 7;
    }
    void copiesOfTheTargetKeepBuildsBounded()
    {
        QFETCH(int, categories);
        QFETCH(int, items);
        QFETCH(int, copies);
        // Category 1 has an item left to stand in only when copies < items. In 4x4 with four
        // copies it has none.
        const bool standIn = copies < items;
        int builds = 0;
        for (int seed = 1; seed <= Seeds; ++seed) {
            RandomSource random(seed);
            SearchRun run(&random);
            run.Config = withCopies(categories, items, copies);
            run.TaskCount = 1;
            run.CurTask = 1;
            for (int level = 1; level <= 4; ++level)
                for (int itemCount = 4; itemCount <= 10; ++itemCount) {
                    run.TaskList = {{QStringLiteral("Haus"), quint16(level), quint16(itemCount)}};
                    QVERIFY(run.BuildSequence());
                    const QString where =
                        QString("seed %1, level %2, %3 items").arg(seed).arg(level).arg(itemCount);
                    QCOMPARE(run.Level, level);
                    checkBuild(run, standIn ? copies : 0, where);
                    if (QTest::currentTestFailed())
                        return;
                    if (standIn && categories * items > itemCount) {
                        const auto shown =
                            std::count_if(run.Sequence.cbegin(), run.Sequence.cend(),
                                          [](const tCell *cell) { return cell->Text == "Haus"; });
                        QVERIFY2(shown == 1, qPrintable(where));
                    }
                    ++builds;
                }
        }
        // 300 seeds × 4 levels × 7 lengths (4..10).
        QCOMPARE(builds, Seeds * 4 * 7);
    }

    void levelOneNeverNeedsARetry()
    {
        RandomSource random(3);
        SearchRun run(&random);
        // Level 1 needs nothing after the target, so even a single-category table builds on the
        // first try.
        run.Config = table(1, 8);
        run.TaskList = {{QStringLiteral("1.1"), 1, 10}};
        run.TaskCount = 1;
        run.CurTask = 1;
        QVERIFY(run.BuildSequence());
        QCOMPARE(run.Retries, 0);
        QCOMPARE(run.Sequence.last()->Text, QString("1.1"));
    }

    void buildRefusesWhatItCannotShow()
    {
        RecordingMessages messages;
        SearchRun run;
        run.Config = table(4, 4);
        run.TaskCount = 1;
        run.CurTask = 1;
        // An unknown target text is refused with a message and leaves Sequence empty.
        run.TaskList = {{QStringLiteral("Unbekannt"), 1, 5}};
        QVERIFY(!run.BuildSequence());
        QVERIFY(run.Sequence.isEmpty());
        QCOMPARE(messages.lastText(), QStringLiteral("Nicht gefunden: Unbekannt"));
        // Level 4 with 3 items gives p = 0, so there is no place for the target and the build is
        // refused.
        run.TaskList = {{QStringLiteral("1.1"), 4, 3}};
        QVERIFY(!run.BuildSequence());
        // CurTask 2 points past the single TaskList entry and is refused as well.
        run.CurTask = 2;
        QVERIFY(!run.BuildSequence());
        SearchRun empty;
        // A table without items yields no tasks, and start fails.
        QVERIFY(!empty.start(table(4, 0), 8));
        QVERIFY(empty.TaskList.isEmpty());
    }

    void recordAnswerCountsAtTheCurrentLevel_data()
    {
        QTest::addColumn<int>("level");
        QTest::addColumn<bool>("correct");
        QTest::newRow("level 3 right") << 3 << true;
        QTest::newRow("level 3 wrong") << 3 << false;
        QTest::newRow("level 1 right") << 1 << true;
        QTest::newRow("level 4 wrong") << 4 << false;
    }
    void recordAnswerCountsAtTheCurrentLevel()
    {
        QFETCH(int, level);
        QFETCH(bool, correct);
        RecordingMessages messages;
        SearchRun run;
        run.Config = table(4, 4);
        // The copy at (6, 5) shares the text "2.2", but only the first cell, (4, 3), may be
        // counted.
        run.Config->Cells(6, 5).Text = QStringLiteral("2.2"); // a later copy is never counted
        run.Level = level;
        // The run screen hears of each counted answer with its verdict.
        QList<bool> told;
        // OnAnswer is called once for each counted answer, with its verdict.
        run.OnAnswer = [&told](bool right) { told.append(right); };
        QVERIFY(run.RecordAnswer(QStringLiteral("2.2"), correct));
        QCOMPARE(told, QList<bool>{correct});
        const tCell &cell = run.Config->Cells(4, 3);
        QCOMPARE(cell.Asked, quint16(1));
        QCOMPARE(cell.Correct, quint16(correct));
        QCOMPARE(cell.LevelAsked[level], quint16(1));
        QCOMPARE(cell.LevelCorrect[level], quint16(correct));
        int total = 0;
        for (int row = 1; row <= 10; ++row)
            for (int col = 1; col <= 10; ++col) {
                const tCell &any = run.Config->Cells(row, col);
                total += any.Asked + any.Correct;
                for (int l = 1; l <= 4; ++l)
                    total += any.LevelAsked[l] + any.LevelCorrect[l];
            }
        // Asked and LevelAsked add 2; a right answer adds Correct and LevelCorrect for 4 in all.
        QCOMPARE(total, correct ? 4 : 2);
        QVERIFY(messages.entries.isEmpty());
    }

    void recordAnswerForAnUnknownTextCountsNothing()
    {
        RecordingMessages messages;
        SearchRun run;
        run.Config = table(4, 4);
        run.Level = 2;
        int told = 0;
        run.OnAnswer = [&told](bool) { ++told; };
        // A category name is no item: one error message with an OK button, nothing counted and no
        // OnAnswer call.
        QVERIFY(!run.RecordAnswer(QStringLiteral("Kategorie 1"), true));
        QCOMPARE(told, 0);
        QCOMPARE(messages.entries.size(), 1);
        QCOMPARE(messages.lastText(), QStringLiteral("Kategorie 1 nicht gefunden"));
        QCOMPARE(messages.entries[0].kind, quint8(mkError));
        QCOMPARE(messages.entries[0].buttons, tMsgDlgButtons(mbOK));
        tWortKatStat record;
        QVERIFY(SummarizeLevels(*run.Config, record));
        QCOMPARE(record.Asked, tKatStat::Levels{});
    }

    // Answers given through a whole run add up per level in the record.
    void summarizeLevelsOverWholeRuns_data()
    {
        QTest::addColumn<int>("taskCount");
        QTest::addColumn<int>("rightEvery"); // 0: all wrong, 1: all right, 2: every second
        QTest::addColumn<QList<int>>("asked");
        QTest::addColumn<QList<int>>("correct");
        QTest::newRow("8 all wrong") << 8 << 0 << QList<int>{2, 2, 2, 2} << QList<int>{0, 0, 0, 0};
        QTest::newRow("16 all right") << 16 << 1 << QList<int>{4, 4, 4, 4} << QList<int>{4, 4, 4, 4};
        QTest::newRow("2 all right") << 2 << 1 << QList<int>{1, 1, 0, 0} << QList<int>{1, 1, 0, 0};
    }
    void summarizeLevelsOverWholeRuns()
    {
        QFETCH(int, taskCount);
        QFETCH(int, rightEvery);
        QFETCH(QList<int>, asked);
        QFETCH(QList<int>, correct);
        for (int seed = 1; seed <= 50; ++seed) {
            RandomSource random(seed);
            SearchRun run(&random);
            QVERIFY(run.start(table(4, 4), taskCount));
            int answered = 0;
            do {
                QVERIFY(run.RecordAnswer(run.TargetText, rightEvery == 1));
                ++answered;
            } while (run.nextTask());
            QCOMPARE(answered, taskCount);
            tBmpKatStat record;
            // DateTime is set beforehand and must come through the summary unchanged.
            record.DateTime = 38000.5;
            QVERIFY(SummarizeLevels(*run.Config, record));
            for (int level = 1; level <= 4; ++level) {
                QCOMPARE(int(record.Asked[level]), asked[level - 1]);
                QCOMPARE(int(record.Correct[level]), correct[level - 1]);
            }
            QCOMPARE(record.DateTime, 38000.5);
            // A picture record must report Kind 2 after the summary.
            QCOMPARE(record.Kind, qint16(2));
        }
    }

    void summarizeLevelsAddsAcrossCells()
    {
        auto config = table(4, 4);
        config->Cells(3, 2).LevelAsked[1] = 3;
        config->Cells(3, 2).LevelCorrect[1] = 2;
        config->Cells(6, 5).LevelAsked[1] = 1;
        config->Cells(5, 3).LevelAsked[4] = 2;
        config->Cells(5, 3).LevelCorrect[4] = 2;
        // This cell lies in the label column and the next one in row 7, past RowCount 6; neither
        // may be added.
        config->Cells(3, 1).LevelAsked[1] = 50; // label column: never an item
        config->Cells(7, 2).LevelAsked[1] = 50; // outside the table
        tWortKatStat record;
        QVERIFY(SummarizeLevels(*config, record));
        // Level 1 asked is 3 + 1 = 4 over two cells, with 2 correct.
        QCOMPARE(record.Asked[1], quint16(4));
        QCOMPARE(record.Correct[1], quint16(2));
        QCOMPARE(record.Asked[2] + record.Asked[3], 0);
        QCOMPARE(record.Asked[4], quint16(2));
        QCOMPARE(record.Correct[4], quint16(2));
    }

    void summarizeLevelsRefusesSumsTheRecordCannotHold()
    {
        auto config = table(4, 4);
        // 65535 + 1 does not fit a quint16. The summary must refuse and leave the whole record
        // untouched, so Asked[1] keeps its 9.
        config->Cells(3, 2).LevelAsked[2] = 65535;
        config->Cells(4, 2).LevelAsked[2] = 1;
        tWortKatStat record;
        record.Asked[1] = 9;
        QVERIFY(!SummarizeLevels(*config, record));
        QCOMPARE(record.Asked[1], quint16(9));
        QCOMPARE(record.Asked[2], quint16(0));
    }

    void summarizeLevelsOfTheCurrentConfiguration()
    {
        // Both exercises' global task tables are reset first, so that earlier tests leave no
        // current configuration behind.
        TaskTables(tExercise::Words) = tTaskTables{};
        TaskTables(tExercise::Pictures) = tTaskTables{};
        tWortKatStat words;
        // Without a current words configuration there is nothing to summarize.
        QVERIFY(!SummarizeLevels(words));
        TaskTables(tExercise::Pictures).CurConfig = table(4, 4);
        TaskTables(tExercise::Pictures).CurConfig->Cells(3, 3).LevelAsked[3] = 2;
        tBmpKatStat pictures;
        QVERIFY(SummarizeLevels(pictures));
        QCOMPARE(pictures.Asked[3], quint16(2));
        // Setting the pictures configuration must not give the words one anything to summarize.
        QVERIFY(!SummarizeLevels(words));
    }

    // A configuration kept after a failed reload still carries the last
    // run's counters; the next run must not add to them.
    void startZeroesTheCounters()
    {
        auto config = table(4, 4);
        config->Cells(3, 2).Asked = 4;
        config->Cells(3, 2).LevelAsked[2] = 4;
        SearchRun run;
        // start must zero every counter of the configuration it is given, so these 4s vanish.
        QVERIFY(run.start(config, 8));
        tWortKatStat record;
        QVERIFY(SummarizeLevels(*config, record));
        QCOMPARE(record.Asked, tKatStat::Levels{});
        QCOMPARE(config->Cells(3, 2).Asked, quint16(0));
    }

    void theSameSeedGivesTheSameRun()
    {
        RandomSource a(123);
        RandomSource b(123);
        SearchRun first(&a);
        SearchRun second(&b);
        QVERIFY(first.start(table(4, 4), 16));
        QVERIFY(second.start(table(4, 4), 16));
        do {
            QCOMPARE(first.TargetText, second.TargetText);
            QCOMPARE(first.Level, second.Level);
            QCOMPARE(first.Sequence.size(), second.Sequence.size());
            for (int i = 0; i < first.Sequence.size(); ++i)
                QCOMPARE(first.Sequence[i]->Text, second.Sequence[i]->Text);
            // The second run is stepped in turn, so the loop ends when the first run has no task
            // left.
            second.nextTask();
        } while (first.nextTask());
    }
};

QTEST_GUILESS_MAIN(TestSearchRun)
#include "tst_searchrun.moc"
