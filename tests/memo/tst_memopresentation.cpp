// The course of a memo protocol run without its screen: the onsets of the
// items and pauses on a clock the test moves, a computer that stalls in the
// middle of a task, the verdict and what follows it, and the halt for help
// or the close question.

#include "FakeClock.h"
#include "MemoPresentation.h"
#include "MemoRun.h"
#include "Random.h"
#include "ResultRecords.h"

#include <QTest>

using Phase = MemoPresentation::Phase;

namespace {

// A run of tasks of `length` items, started at 1000 ms.
struct Fixture
{
    Fixture(int length, int taskCount, bool testRun = false)
        : random(9), run(&random), clock(1000), presentation(run, clock, testRun)
    {
        run.start(record, length, taskCount, MemoDefaultFloor, MemoDefaultCeiling);
    }
    // The handler of the phase's timer, lateMs after the step was due.
    bool fire(int lateMs)
    {
        clock.setMs(presentation.dueMs() + lateMs);
        switch (presentation.phase()) {
        case Phase::Pause:
            return presentation.pauseElapsed();
        case Phase::Showing:
            return presentation.itemElapsed();
        case Phase::Verdict:
            return presentation.verdictElapsed();
        default:
            return false;
        }
    }
    // Presents the task up to the answer: the onset of every step after the
    // first pause, the step with the given number (from 0) stalled.
    QList<qint64> present(int lateMs, int stalledStep = -1, int stallMs = 0)
    {
        QList<qint64> onsets;
        for (int step = 0; presentation.phase() != Phase::Answering && step < 100; ++step) {
            if (!fire(step == stalledStep ? stallMs : lateMs))
                return onsets;
            onsets.append(presentation.onsetMs());
        }
        return onsets;
    }
    // The trainee clicks the whole answer, right or wrong.
    void answer(bool right)
    {
        QList<int> items = run.Sequence;
        if (!right)
            items[0] = (items[0] + 1) % MemoItemCount;
        for (int item : items)
            run.pressKey(item + 1);
        QCOMPARE(run.LastCorrect, right);
        QVERIFY(presentation.evaluated());
    }

    RandomSource random;
    tBmpSndStat record;
    MemoRun run;
    FakeClock clock;
    MemoPresentation presentation;
};

} // namespace

class TestMemoPresentation : public QObject
{
    Q_OBJECT

private slots:
    // A task of 6 items: a pause, then item and pause in turn, the answer
    // after the last pause; each onset where the plan puts it, however late
    // (within a frame) the handlers ran.
    void aWholeTaskKeepsItsPlan_data()
    {
        QTest::addColumn<bool>("testRun");
        QTest::addColumn<int>("lateMs");
        QTest::addColumn<int>("itemMs");
        QTest::addColumn<int>("pauseMs");
        QTest::newRow("on time") << false << 0 << 3100 << 1000;
        QTest::newRow("handlers 3 ms late") << false << 3 << 3100 << 1000;
        QTest::newRow("handlers as late as the plan allows")
            << false << int(Pacing::LateToleranceMs) << 3100 << 1000;
        QTest::newRow("test run, handlers 7 ms late") << true << 7 << 100 << 100;
    }
    void aWholeTaskKeepsItsPlan()
    {
        QFETCH(bool, testRun);
        QFETCH(int, lateMs);
        QFETCH(int, itemMs);
        QFETCH(int, pauseMs);
        Fixture f(6, 1, testRun);
        QCOMPARE(f.presentation.phase(), Phase::Waiting);
        QVERIFY(!f.presentation.timerRuns());
        QVERIFY(f.presentation.start());
        QCOMPARE(f.run.CurTask, 1);
        QCOMPARE(int(f.run.Sequence.size()), 6);
        const qint64 start = f.clock.elapsedMs();
        QCOMPARE(f.presentation.phase(), Phase::Pause);
        QCOMPARE(f.presentation.onsetMs(), start);
        QCOMPARE(f.presentation.msUntilDue(), pauseMs);
        const QList<qint64> onsets = f.present(lateMs);
        QCOMPARE(onsets.size(), 12 + 1);
        for (int k = 1; k <= 6; ++k) {
            QCOMPARE(onsets[2 * k - 2], start + k * pauseMs + (k - 1) * itemMs); // item k
            QCOMPARE(onsets[2 * k - 1], start + k * (pauseMs + itemMs));         // the pause after it
        }
        QCOMPARE(f.presentation.phase(), Phase::Answering);
        QCOMPARE(f.presentation.position(), 6);
        QCOMPARE(onsets.last(), start + 6 * (pauseMs + itemMs) + pauseMs);
        QVERIFY(!f.presentation.timerRuns());
    }

    // The computer stops for 3.5 s in the middle of a task of 6 items. This
    // screen once kept to its plan whatever happened: the next item was due
    // in the past, shown for 0 ms, and the rest of the task flashed past.
    // Now the step after the stall begins when it really comes, and every
    // item after it is on show for its whole 3100 ms with its whole pause,
    // onset to onset.
    void aStallShortensNothingAfterIt_data()
    {
        QTest::addColumn<int>("stalledStep"); // the first pause is step 0, item 1 step 1, ...
        QTest::addColumn<int>("stallMs");
        QTest::newRow("3.5 s while item 3 shows") << 5 << 3500;
        QTest::newRow("3.5 s in the pause before item 4") << 6 << 3500;
        QTest::newRow("3.5 s in the pause before the answer") << 12 << 3500;
        QTest::newRow("a tenth of a second while item 2 shows") << 3 << 100;
    }
    void aStallShortensNothingAfterIt()
    {
        QFETCH(int, stalledStep);
        QFETCH(int, stallMs);
        Fixture f(6, 1);
        QVERIFY(f.presentation.start());
        const qint64 start = f.clock.elapsedMs();
        const QList<qint64> onsets = QList<qint64>{start} + f.present(2, stalledStep, stallMs);
        QCOMPARE(onsets.size(), 14);
        QCOMPARE(f.presentation.phase(), Phase::Answering);
        for (int step = 0; step < 13; ++step) {
            const int interval = step % 2 ? 3100 : 1000;
            QCOMPARE(onsets[step + 1] - onsets[step], interval + (step == stalledStep ? stallMs : 0));
        }
        // Item to item: its display and the pause after it, never less.
        for (int k = (stalledStep + 1) / 2 + 2; k <= 6; ++k)
            QCOMPARE(onsets[2 * k - 1] - onsets[2 * k - 3], 4100);
        QCOMPARE(onsets.last() - start, 6 * 4100 + 1000 + stallMs);
    }

    // The verdict runs 2500 ms from the completed answer; after a right
    // answer the next task starts by itself, after a wrong one the start
    // button waits, after the last task the run is over.
    void whatFollowsTheVerdict_data()
    {
        QTest::addColumn<QList<bool>>("answers");
        QTest::addColumn<int>("taskCount");
        QTest::addColumn<QList<int>>("phases"); // after each verdict
        QTest::newRow("right, then the next task") << QList<bool>{true} << 2 << QList<int>{int(Phase::Pause)};
        QTest::newRow("wrong, then the start button")
            << QList<bool>{false} << 2 << QList<int>{int(Phase::Waiting)};
        QTest::newRow("the last task, right")
            << QList<bool>{false, true} << 2 << QList<int>{int(Phase::Waiting), int(Phase::Finished)};
        QTest::newRow("the last task, wrong")
            << QList<bool>{true, false} << 2 << QList<int>{int(Phase::Pause), int(Phase::Finished)};
    }
    void whatFollowsTheVerdict()
    {
        QFETCH(QList<bool>, answers);
        QFETCH(int, taskCount);
        QFETCH(QList<int>, phases);
        Fixture f(3, taskCount);
        QVERIFY(f.presentation.start());
        for (int task = 0; task < answers.size(); ++task) {
            f.present(1);
            QVERIFY(!f.presentation.verdictElapsed());
            f.clock.advanceMs(5000); // the trainee clicks
            const qint64 answered = f.clock.elapsedMs();
            f.answer(answers[task]);
            QCOMPARE(f.presentation.phase(), Phase::Verdict);
            QCOMPARE(f.presentation.onsetMs(), answered);
            QCOMPARE(f.presentation.dueMs(), answered + MemoPresentation::VerdictMs);
            QVERIFY(f.fire(1));
            QCOMPARE(int(f.presentation.phase()), phases[task]);
            QCOMPARE(f.run.CurTask, task + 1 + (phases[task] == int(Phase::Pause) ? 1 : 0));
            if (f.presentation.phase() == Phase::Pause) {
                QCOMPARE(f.presentation.onsetMs(), f.clock.elapsedMs());
                QCOMPARE(f.presentation.position(), 0);
            } else if (f.presentation.phase() == Phase::Waiting) {
                QVERIFY(!f.presentation.timerRuns());
                f.clock.advanceMs(2000);
                QVERIFY(f.presentation.start());
                QCOMPARE(f.presentation.onsetMs(), f.clock.elapsedMs());
            }
        }
        if (f.presentation.phase() == Phase::Finished) {
            QVERIFY(!f.presentation.tasksLeft());
            QVERIFY(!f.presentation.start());
            QVERIFY(!f.presentation.timerRuns());
        }
    }

    void aRunWithoutTasksIsFinishedAtTheStart()
    {
        Fixture f(3, 0);
        QVERIFY(!f.presentation.tasksLeft());
        QVERIFY(f.presentation.start());
        QCOMPARE(f.presentation.phase(), Phase::Finished);
        QCOMPARE(f.run.CurTask, 0);
    }

    // Help or the close question: nothing moves on while it is open, and
    // the step on show counts its whole interval again afterwards.
    void aHaltRestartsTheStep_data()
    {
        QTest::addColumn<int>("steps"); // timer handlers before the halt
        QTest::addColumn<int>("halts");
        QTest::addColumn<bool>("toVerdict");
        QTest::addColumn<int>("intervalMs");
        QTest::newRow("help in the first pause") << 0 << 1 << false << 1000;
        QTest::newRow("close question while an item shows") << 3 << 1 << false << 3100;
        QTest::newRow("close question over the help during the verdict") << 0 << 2 << true << 2500;
    }
    void aHaltRestartsTheStep()
    {
        QFETCH(int, steps);
        QFETCH(int, halts);
        QFETCH(bool, toVerdict);
        QFETCH(int, intervalMs);
        Fixture f(4, 2);
        QVERIFY(f.presentation.start());
        for (int step = 0; step < steps; ++step)
            QVERIFY(f.fire(2));
        if (toVerdict) {
            f.present(2);
            f.answer(true);
        }
        const Phase phase = f.presentation.phase();
        const qint64 onset = f.presentation.onsetMs();
        const int position = f.presentation.position();
        f.clock.advanceMs(400);
        for (int k = 0; k < halts; ++k)
            f.presentation.suspend();
        QVERIFY(!f.presentation.timerRuns());
        QVERIFY(!f.presentation.pauseElapsed());
        QVERIFY(!f.presentation.itemElapsed());
        QVERIFY(!f.presentation.verdictElapsed());
        QCOMPARE(f.presentation.phase(), phase);
        QCOMPARE(f.presentation.position(), position);
        f.clock.advanceMs(8000);
        for (int k = 1; k < halts; ++k)
            QVERIFY(!f.presentation.resume());
        QVERIFY(f.presentation.resume());
        const qint64 resumed = f.clock.elapsedMs();
        QCOMPARE(f.presentation.onsetMs(), onset);
        QCOMPARE(f.presentation.dueMs(), resumed + intervalMs);
        QCOMPARE(f.presentation.msUntilDue(), intervalMs);
        QVERIFY(f.fire(0));
        QCOMPARE(f.presentation.onsetMs(), resumed + intervalMs);
    }

    void stepsOutOfTurnAreRefused()
    {
        Fixture f(3, 1);
        QVERIFY(!f.presentation.pauseElapsed());
        QVERIFY(!f.presentation.itemElapsed());
        QVERIFY(!f.presentation.evaluated());
        QVERIFY(!f.presentation.verdictElapsed());
        QVERIFY(f.presentation.start());
        QVERIFY(!f.presentation.start());
        QVERIFY(!f.presentation.itemElapsed());
        QVERIFY(!f.presentation.evaluated());
        QCOMPARE(f.presentation.phase(), Phase::Pause);
        QCOMPARE(f.run.CurTask, 1);
    }
};

QTEST_GUILESS_MAIN(TestMemoPresentation)
#include "tst_memopresentation.moc"
