#pragma once

#include "TaskConfig.h"

#include <QList>
#include <QString>
#include <functional>
#include <memory>

class RandomSource;
struct tWortKatStat;
struct tBmpKatStat;

// One task of a search run.
struct tSampleCfg
{
    QString Target;        // the item the question asks for
    quint16 Level = 1;     // 1..4: the target's place counted from the end
    quint16 ItemCount = 4; // 4..10: length of the sequence shown
};

// The tasks of one word or picture search run and the sequence of the task
// in progress, drawn from one configuration whose cells count the answers.
// The run screen owns it and drives it:
//   start(config, taskCount)     draws all tasks and builds task 1
//   Sequence / ShownCount        what to show next
//   RecordAnswer(text, correct)  called by the query the moment the trainee
//                                answers; OnAnswer tells the run screen
//   nextTask()                   after each answer; false once Finished
class SearchRun
{
public:
    static constexpr int MaxRunDraws = 100; // fresh draws of a run that broke a target rule
    // A build picks the stand-in for the target, and the partner of a swap,
    // by drawing until one fits; after this many misses it draws once among
    // those that fit, and where nothing fits it draws nothing. So a build
    // draws at most
    //   copies x (MaxReplaceAttempts + 1) + ItemCount + (Level - 1) x (MaxSwapAttempts + 1)
    // random numbers (copies: the item cells with the target's text), a
    // task at most 501 times that: on a table ConfigProblem accepts (one
    // copy) under 430000, whatever the table holds. On such a table at most
    // 1 in 3 of the stand-in draws and 3 in 4 of the partner draws miss, so
    // the direct draw practically never comes ((1/3)^64, (3/4)^256 < 1e-30)
    // and a seed gives the runs it gave when drawing knew no such limit.
    static constexpr int MaxReplaceAttempts = 64;
    static constexpr int MaxSwapAttempts = 256;
    static constexpr int MaxRetries = 500; // 501 builds per task at most

    // Draws from the program-wide generator unless given another.
    explicit SearchRun(RandomSource *random = nullptr);

    std::shared_ptr<tConfig> Config;
    int TaskCount = 0;          // 8, 16, 32, or 2 in test-run mode
    QList<tSampleCfg> TaskList; // in the order asked
    int CurTask = 0;            // 1..TaskCount
    QList<tCell *> Sequence;    // cells of Config, in showing order
    int ShownCount = 0;
    int Level = 0; // the current task's; the fallback lowers it to 1
    int ItemCount = 0;
    QString TargetText;
    int Retries = 0;    // failed builds of the current task
    int BuildDraws = 0; // random numbers all builds of the current task drew
    bool Finished = false;
    bool TestRun = false; // test-run mode: the level-1 fallback is announced
    int Draws = 0;        // how often GenerateTasks drew the run (1 without a dead end)
    // Called with the verdict each time RecordAnswer counts an answer. The
    // query counts an answer the moment its verdict appears, long before
    // the trainee goes on; the run screen notes that moment in its timing
    // log, so that answer times can be read from it.
    std::function<void(bool correct)> OnAnswer;

    // Sets the configuration and the task count, zeroes the configuration's
    // counters, generates the tasks and builds the first sequence. Answers
    // false when the configuration has no items to draw from.
    bool start(std::shared_ptr<tConfig> config, int taskCount);

    // Fills TaskList for Config and TaskCount. Every level 1..4 comes
    // equally often (TaskCount a multiple of 4; 2 tasks: levels 1 and 2),
    // the categories as evenly as the count allows, no item is the target
    // of more than two tasks and no two tasks in a row share a target, as
    // far as the configuration offers items enough (two tasks per item of a
    // category). Answers false when the table has no items.
    bool GenerateTasks();

    // Builds Sequence for CurTask and copies its values into the run state:
    // the target stands Level - 1 items before the end and is the last item
    // of its category. After 501 failed builds the task falls back to
    // level 1 and the target is shown last as well. Answers false only when
    // there is no such task, its level or length lies outside 1..4 and
    // 4..10, or its target is no item of Config.
    bool BuildSequence();

    // How many tasks already in TaskList have this target.
    int CountAnswer(const QString &text) const;

    // Counts one answered question in the first item cell carrying the
    // target, at the current Level. Reports "<text> nicht gefunden" when no
    // cell carries it and counts nothing.
    bool RecordAnswer(const QString &target, bool correct);

    // After an answer: either sets Finished (last task) or moves to the next
    // task and builds its sequence. Answers whether a task follows.
    bool nextTask();

    const tSampleCfg &currentTask() const { return TaskList[CurTask - 1]; }
    // The category column of the target (FindCategory of TargetText).
    int targetCategory() const;

private:
    bool drawTasks(bool lastDraw, const QList<int> &textIds);
    int buildDraw(int n);

    RandomSource *m_random;
};

// Writes the questions and right answers per level, summed over the item
// cells of the configuration, into the result record; answers false and
// leaves the record as it was when a sum does not fit the record.
bool SummarizeLevels(const tConfig &config, tWortKatStat &record);
bool SummarizeLevels(const tConfig &config, tBmpKatStat &record);
// The same for the current configuration of the word or picture search;
// false when there is none.
bool SummarizeLevels(tWortKatStat &record);
bool SummarizeLevels(tBmpKatStat &record);
