// The course of a search run without a screen: the phases, the planned
// moments of every step on a clock the test moves, and the halt for help or
// the close question.

#include "FakeClock.h"
#include "Pacing.h"
#include "Random.h"
#include "SearchPresentation.h"
#include "SearchRun.h"

#include <QTest>

using Phase = SearchPresentation::Phase;

namespace {

// Two categories of five items: "1.1".."1.5", "2.1".."2.5".
std::shared_ptr<tConfig> table()
{
    auto config = std::make_shared<tConfig>();
    config->RowCount = 7;
    config->ColCount = 3;
    for (int k = 1; k <= 2; ++k) {
        config->Cells(1, k + 1).Text = QStringLiteral("Kategorie %1").arg(k);
        config->Cells(2, k + 1).Text = QStringLiteral("die");
        for (int i = 1; i <= 5; ++i)
            config->Cells(i + 2, k + 1).Text = QStringLiteral("%1.%2").arg(k).arg(i);
    }
    return config;
}

// A run whose current task shows exactly `items` items.
struct Fixture
{
    explicit Fixture(int items, int itemMs, int tasks = 1, qint64 startMs = 100) : clock(startMs), random(7)
    {
        run.start(table(), tasks);
        setLength(items);
        presentation =
            std::make_unique<SearchPresentation>(run, clock, SearchPresentation::Intervals{itemMs, 1000});
    }
    void setLength(int items)
    {
        run.Sequence.clear();
        for (int i = 0; i < items; ++i)
            run.Sequence.append(&run.Config->Cells(3 + i % 5, 2 + i / 5));
        run.ItemCount = items;
    }
    // The handler of the phase's timer, called lateMs after the timer's due moment.
    bool fire(int lateMs)
    {
        clock.setMs(presentation->dueMs() + lateMs);
        return presentation->phase() == Phase::Pause ? presentation->pauseElapsed()
                                                     : presentation->itemElapsed();
    }

    FakeClock clock;
    RandomSource random;
    SearchRun run{&random};
    std::unique_ptr<SearchPresentation> presentation;
};

} // namespace

class TestSearchPresentation : public QObject
{
    Q_OBJECT

private slots:
    void lateHandlersDoNotDelayTheQuestion_data()
    {
        QTest::addColumn<int>("items");
        QTest::addColumn<int>("itemMs");
        QTest::addColumn<int>("lateMs");
        QTest::addColumn<qint64>("questionAfterMs");
        QTest::newRow("6 words of 2000 ms, on time") << 6 << 2000 << 0 << qint64(19000);
        QTest::newRow("6 words of 2000 ms, every handler 3 ms late") << 6 << 2000 << 3 << qint64(19000);
        QTest::newRow("5 pictures of 3000 ms, every handler 16 ms late") << 5 << 3000 << 16 << qint64(21000);
        QTest::newRow("10 words, as late as catching up allows")
            << 10 << 2000 << int(Pacing::LateToleranceMs) << qint64(31000);
    }
    void lateHandlersDoNotDelayTheQuestion()
    {
        QFETCH(int, items);
        QFETCH(int, itemMs);
        QFETCH(int, lateMs);
        QFETCH(qint64, questionAfterMs);
        Fixture f(items, itemMs);
        QCOMPARE(f.presentation->phase(), Phase::Waiting);
        QVERIFY(!f.presentation->timerRuns());

        QVERIFY(f.presentation->start());
        const qint64 start = f.clock.elapsedMs();
        QCOMPARE(f.presentation->taskStartMs(), start);
        QCOMPARE(f.presentation->phase(), Phase::Pause);
        QCOMPARE(f.presentation->msUntilDue(), 1000);
        for (int k = 1; k <= items; ++k) {
            QVERIFY(f.fire(lateMs));
            QCOMPARE(f.presentation->phase(), Phase::Showing);
            QCOMPARE(f.presentation->shownIndex(), k);
            QCOMPARE(f.run.ShownCount, k);
            // Item k begins after k pauses and k - 1 items, however late its handler ran...
            QCOMPARE(f.presentation->onsetMs(), start + k * 1000 + (k - 1) * itemMs);
            // ... and the timer makes up for the lateness.
            QCOMPARE(f.presentation->msUntilDue(), itemMs - lateMs);
            QVERIFY(f.fire(lateMs));
            QCOMPARE(f.presentation->phase(), Phase::Pause);
            QCOMPARE(f.presentation->onsetMs(), start + k * (1000 + itemMs));
            QCOMPARE(f.presentation->msUntilDue(), 1000 - lateMs);
        }
        QVERIFY(f.fire(lateMs));
        QCOMPARE(f.presentation->phase(), Phase::Asking);
        QCOMPARE(f.presentation->onsetMs() - start, questionAfterMs);
        QVERIFY(!f.presentation->timerRuns());
        QCOMPARE(f.presentation->msUntilDue(), -1);
    }

    // A run that stalled beyond a handler's usual lateness shows the next
    // item for its full time rather than catching up.
    void aStalledRunIsPlannedAfresh_data()
    {
        QTest::addColumn<int>("lateMs");
        QTest::addColumn<bool>("afresh");
        QTest::newRow("as late as catching up allows") << int(Pacing::LateToleranceMs) << false;
        QTest::newRow("a millisecond later") << int(Pacing::LateToleranceMs) + 1 << true;
        // Catching up 250 ms was allowed once: the item lost a quarter of a second.
        QTest::newRow("a quarter second late") << 250 << true;
        QTest::newRow("ten seconds asleep") << 10000 << true;
    }
    void aStalledRunIsPlannedAfresh()
    {
        QFETCH(int, lateMs);
        QFETCH(bool, afresh);
        Fixture f(4, 2000);
        QVERIFY(f.presentation->start());
        const qint64 due = f.presentation->dueMs();
        QVERIFY(f.fire(lateMs));
        QCOMPARE(f.presentation->onsetMs(), afresh ? due + lateMs : due);
        QCOMPARE(f.presentation->msUntilDue(), afresh ? 2000 : 2000 - lateMs);
    }

    // A word search task of 6 words whose computer stops for a while, say
    // while the third word is on show: the word's end comes late, and every step after
    // it, the pause after the third word included, is on show for its whole
    // interval, onset to onset, while the steps before it kept their plan.
    void aStallInTheMiddleOfATaskShortensNothingAfterIt_data()
    {
        QTest::addColumn<int>("stalledStep"); // 0: the first pause, 1: the first word, ...
        QTest::addColumn<int>("stallMs");
        QTest::newRow("3.5 s while the third word shows") << 5 << 3500;
        QTest::newRow("3.5 s during the pause before the fourth word") << 6 << 3500;
        QTest::newRow("3.5 s during the last pause") << 12 << 3500;
        // Caught up once: the fourth word lost 200 ms of its time.
        QTest::newRow("200 ms while the third word shows") << 5 << 200;
    }
    void aStallInTheMiddleOfATaskShortensNothingAfterIt()
    {
        QFETCH(int, stalledStep);
        QFETCH(int, stallMs);
        Fixture f(6, 2000);
        QVERIFY(f.presentation->start());
        const qint64 start = f.presentation->onsetMs();
        int steps = 0;
        for (; f.presentation->phase() != Phase::Asking; ++steps) {
            const qint64 onset = f.presentation->onsetMs();
            const int interval = f.presentation->phase() == Phase::Pause ? 1000 : 2000;
            QVERIFY(f.fire(steps == stalledStep ? stallMs : 2));
            const qint64 next = f.presentation->onsetMs();
            // Every step lasts its whole interval, the stalled one longer.
            QCOMPARE(next - onset, steps == stalledStep ? interval + stallMs : interval);
            // The steps before the stall kept the plan of the task.
            if (steps < stalledStep)
                QCOMPARE(next, start + (steps + 1) / 2 * 3000 + (steps + 1) % 2 * 1000);
        }
        QCOMPARE(steps, 13);
        QCOMPARE(f.run.ShownCount, 6);
        QCOMPARE(f.presentation->onsetMs() - start, 19000 + stallMs);
    }

    void timersArmedToTheNearestMillisecond_data()
    {
        QTest::addColumn<qint64>("nowUs");
        QTest::addColumn<int>("expected");
        // The pause after a start at 100 ms is due at 1100 ms.
        QTest::newRow("0.4 ms past a millisecond") << qint64(600400) << 500;
        QTest::newRow("0.6 ms past a millisecond") << qint64(600600) << 499;
        QTest::newRow("a quarter millisecond before due") << qint64(1099750) << 0;
        QTest::newRow("past due") << qint64(1105000) << 0;
    }
    void timersArmedToTheNearestMillisecond()
    {
        QFETCH(qint64, nowUs);
        QFETCH(int, expected);
        Fixture f(4, 2000);
        QVERIFY(f.presentation->start());
        f.clock.setUs(nowUs);
        QCOMPARE(f.presentation->msUntilDue(), expected);
    }

    void aHaltRestartsTheTimerWithItsFullInterval_data()
    {
        QTest::addColumn<bool>("duringItem");
        QTest::addColumn<int>("halts"); // nested halts (a close question over the help)
        QTest::newRow("help during a pause") << false << 1;
        QTest::newRow("close question while a word shows") << true << 1;
        QTest::newRow("nested halts while a word shows") << true << 2;
    }
    void aHaltRestartsTheTimerWithItsFullInterval()
    {
        QFETCH(bool, duringItem);
        QFETCH(int, halts);
        Fixture f(4, 2000);
        QVERIFY(f.presentation->start());
        if (duringItem)
            QVERIFY(f.fire(0));
        const Phase phase = f.presentation->phase();
        const qint64 onset = f.presentation->onsetMs();
        const int interval = duringItem ? 2000 : 1000;

        f.clock.advanceMs(300);
        for (int k = 0; k < halts; ++k)
            f.presentation->suspend();
        QVERIFY(f.presentation->isSuspended());
        QVERIFY(!f.presentation->timerRuns());
        QCOMPARE(f.presentation->msUntilDue(), -1);
        // A timer event that slipped through changes nothing.
        QVERIFY(!f.presentation->pauseElapsed());
        QVERIFY(!f.presentation->itemElapsed());
        QCOMPARE(f.presentation->phase(), phase);

        f.clock.advanceMs(5000);
        for (int k = 1; k < halts; ++k) {
            f.presentation->resume();
            QVERIFY(!f.presentation->timerRuns());
        }
        f.presentation->resume();
        const qint64 resumed = f.clock.elapsedMs();
        QVERIFY(f.presentation->timerRuns());
        QCOMPARE(f.presentation->phase(), phase);
        QCOMPARE(f.presentation->onsetMs(), onset);
        QCOMPARE(f.presentation->dueMs(), resumed + interval);
        QCOMPARE(f.presentation->msUntilDue(), interval);
        // The steps after it follow from the shifted plan.
        QVERIFY(f.fire(2));
        QCOMPARE(f.presentation->onsetMs(), resumed + interval);
    }

    void aHaltWhileWaitingStartsNothing()
    {
        Fixture f(4, 2000);
        f.presentation->suspend();
        QVERIFY(!f.presentation->start());
        f.presentation->resume();
        QCOMPARE(f.presentation->phase(), Phase::Waiting);
        QVERIFY(!f.presentation->timerRuns());
        // A resume without a halt is ignored.
        f.presentation->resume();
        QVERIFY(!f.presentation->isSuspended());
        QVERIFY(f.presentation->start());
    }

    void stepsOutOfTurnAreRefused()
    {
        Fixture f(4, 2000);
        QVERIFY(!f.presentation->pauseElapsed());
        QVERIFY(!f.presentation->itemElapsed());
        QVERIFY(!f.presentation->answered());
        QCOMPARE(f.presentation->phase(), Phase::Waiting);
        QVERIFY(f.presentation->start());
        QVERIFY(!f.presentation->start());
        QVERIFY(!f.presentation->itemElapsed());
        QCOMPARE(f.presentation->phase(), Phase::Pause);
        QVERIFY(f.fire(0));
        QVERIFY(!f.presentation->pauseElapsed());
        QCOMPARE(f.run.ShownCount, 1);
    }

    void tasksFollowOneAnotherUntilTheRunIsFinished()
    {
        Fixture f(4, 1, 2);
        for (int task = 1; task <= 2; ++task) {
            QCOMPARE(f.run.CurTask, task);
            QCOMPARE(f.presentation->phase(), Phase::Waiting);
            QVERIFY(f.presentation->start());
            while (f.presentation->phase() != Phase::Asking)
                QVERIFY(f.fire(0));
            QCOMPARE(f.run.ShownCount, f.run.Sequence.size());
            QVERIFY(f.presentation->answered());
            QCOMPARE(f.presentation->taskStartMs(), qint64(-1));
        }
        QCOMPARE(f.presentation->phase(), Phase::Finished);
        QVERIFY(f.run.Finished);
        QCOMPARE(f.run.CurTask, 2);
        QVERIFY(!f.presentation->start());
        QVERIFY(!f.presentation->timerRuns());
    }

    void testRunTimersAreOneMillisecond_data()
    {
        QTest::addColumn<bool>("testRun");
        QTest::addColumn<int>("itemMs");
        QTest::addColumn<int>("pauseMs");
        QTest::newRow("a trainee's run") << false << 2000 << 1000;
        QTest::newRow("test run") << true << 1 << 1;
    }
    void testRunTimersAreOneMillisecond()
    {
        QFETCH(bool, testRun);
        QFETCH(int, itemMs);
        QFETCH(int, pauseMs);
        const auto intervals = SearchPresentation::Intervals::forRun(2000, testRun);
        QCOMPARE(intervals.itemMs, itemMs);
        QCOMPARE(intervals.pauseMs, pauseMs);
    }
};

QTEST_GUILESS_MAIN(TestSearchPresentation)
#include "tst_searchpresentation.moc"
