// The timing core of the run screens without a screen: steps planned from
// the plan of the step before, the one catch-up rule for a late step, the
// halt for help or a close question, and what remains for the timer.

#include "FakeClock.h"
#include "Pacing.h"

#include <QTest>

class TestPacing : public QObject
{
    Q_OBJECT

private slots:
    // Six steps of 1000 and 2000 ms in turn, each handler the same time
    // late: within the tolerance the steps keep to the plan, and the timer
    // is armed for less; beyond it every step counts from when it really
    // began and lasts its whole length.
    void stepsFollowThePlanOfTheStepBefore_data()
    {
        QTest::addColumn<int>("lateMs");
        QTest::addColumn<bool>("onPlan");
        QTest::newRow("on time") << 0 << true;
        QTest::newRow("3 ms late, as timers are") << 3 << true;
        QTest::newRow("late by the tolerance") << int(Pacing::LateToleranceMs) << true;
        QTest::newRow("a millisecond beyond it") << int(Pacing::LateToleranceMs) + 1 << false;
        // Caught up once, when 250 ms were allowed: the step lost a quarter of a second.
        QTest::newRow("a quarter second late") << 250 << false;
        QTest::newRow("3.5 s stalled") << 3500 << false;
    }
    void stepsFollowThePlanOfTheStepBefore()
    {
        QFETCH(int, lateMs);
        QFETCH(bool, onPlan);
        FakeClock clock(500);
        Pacing pacing(clock);
        pacing.beginNow(1000);
        QCOMPARE(pacing.onsetMs(), 500);
        QCOMPARE(pacing.dueMs(), 1500);
        QCOMPARE(pacing.msUntilDue(), 1000);
        qint64 expectedOnset = 500;
        qint64 previousDue = 1500;
        for (int k = 1; k <= 6; ++k) {
            const qint64 length = k % 2 ? 2000 : 1000;
            clock.setMs(pacing.dueMs() + lateMs);
            pacing.beginNext(length);
            expectedOnset = onPlan ? previousDue : previousDue + lateMs;
            QCOMPARE(pacing.onsetMs(), expectedOnset);
            QCOMPARE(pacing.lengthMs(), length);
            QCOMPARE(pacing.dueMs(), expectedOnset + length);
            // The step is never on show for less than its length, less the
            // tolerance at most.
            QCOMPARE(pacing.msUntilDue(), onPlan ? length - lateMs : length);
            QVERIFY(pacing.msUntilDue() >= length - Pacing::LateToleranceMs);
            previousDue = pacing.dueMs();
        }
        // Six steps of 9000 ms after the first: on plan the whole series
        // takes its nominal length however late the handlers ran.
        if (onPlan)
            QCOMPARE(pacing.dueMs(), 500 + 1000 + 9000);
        else
            QCOMPARE(pacing.dueMs(), 500 + 1000 + 9000 + 6 * lateMs);
    }

    // One stall in a series: the step after it gets its whole time, and the
    // steps after that are planned from its new onset again.
    void aStallShiftsThePlanOnce()
    {
        FakeClock clock(0);
        Pacing pacing(clock);
        pacing.beginNow(1000);
        clock.setMs(1002);
        pacing.beginNext(3100);
        QCOMPARE(pacing.onsetMs(), 1000);
        clock.setMs(4100 + 3500);
        pacing.beginNext(1000);
        QCOMPARE(pacing.onsetMs(), 7600);
        QCOMPARE(pacing.dueMs(), 8600);
        clock.setMs(8601);
        pacing.beginNext(3100);
        QCOMPARE(pacing.onsetMs(), 8600);
        QCOMPARE(pacing.dueMs(), 11700);
    }

    // An untimed step (a question, a start button) ends no timer; the step a
    // handler starts after it begins when it is started.
    void untimedSteps()
    {
        FakeClock clock(100);
        Pacing pacing(clock);
        QVERIFY(!pacing.isTimed());
        QCOMPARE(pacing.dueMs(), -1);
        QVERIFY(!pacing.timerRuns());
        QCOMPARE(pacing.msUntilDue(), -1);
        pacing.beginNow(1000);
        clock.setMs(1105);
        pacing.beginNext(); // the question, planned at the pause's end
        QCOMPARE(pacing.onsetMs(), 1100);
        QVERIFY(!pacing.isTimed());
        QCOMPARE(pacing.msUntilDue(), -1);
        clock.setMs(9000);
        pacing.beginNext(500);
        QCOMPARE(pacing.onsetMs(), 9000);
        QCOMPARE(pacing.dueMs(), 9500);
    }

    // A sound's length is known once it started: the step keeps its onset.
    void aLengthLearnedLaterKeepsTheOnset()
    {
        FakeClock clock(0);
        Pacing pacing(clock);
        pacing.beginNow(10);
        clock.setMs(12);
        pacing.beginNext(0);
        QCOMPARE(pacing.dueMs(), 10);
        clock.setMs(15);
        pacing.setLength(640);
        QCOMPARE(pacing.onsetMs(), 10);
        QCOMPARE(pacing.dueMs(), 650);
        QCOMPARE(pacing.msUntilDue(), 635);
    }

    void aHaltGivesTheStepItsWholeLengthAgain_data()
    {
        QTest::addColumn<int>("halts"); // nested: a close question over the help
        QTest::newRow("help") << 1;
        QTest::newRow("close question over the help") << 2;
        QTest::newRow("three deep") << 3;
    }
    void aHaltGivesTheStepItsWholeLengthAgain()
    {
        QFETCH(int, halts);
        FakeClock clock(0);
        Pacing pacing(clock);
        pacing.beginNow(1000);
        clock.setMs(1001);
        pacing.beginNext(3100);
        clock.setMs(2500);
        for (int k = 0; k < halts; ++k) {
            pacing.suspend();
            QVERIFY(pacing.isSuspended());
            QVERIFY(!pacing.timerRuns());
            QCOMPARE(pacing.msUntilDue(), -1);
        }
        clock.advanceMs(5000);
        for (int k = 1; k < halts; ++k) {
            QVERIFY(!pacing.resume());
            QVERIFY(pacing.isSuspended());
            clock.advanceMs(700);
        }
        const qint64 resumed = clock.elapsedMs();
        QVERIFY(pacing.resume());
        QVERIFY(!pacing.isSuspended());
        QVERIFY(pacing.timerRuns());
        // The step stays where it began and runs its whole length from now.
        QCOMPARE(pacing.onsetMs(), 1000);
        QCOMPARE(pacing.dueMs(), resumed + 3100);
        QCOMPARE(pacing.msUntilDue(), 3100);
        // The next step is planned from the shifted end.
        clock.setMs(resumed + 3100 + 2);
        pacing.beginNext(1000);
        QCOMPARE(pacing.onsetMs(), resumed + 3100);
        // A resume without a halt changes nothing.
        QVERIFY(!pacing.resume());
        QCOMPARE(pacing.dueMs(), resumed + 4100);
    }

    void aHaltOfAnUntimedStepStartsNoTimer()
    {
        FakeClock clock(0);
        Pacing pacing(clock);
        pacing.suspend();
        clock.advanceMs(4000);
        QVERIFY(pacing.resume());
        QVERIFY(!pacing.timerRuns());
        QCOMPARE(pacing.dueMs(), -1);
    }

    void remainingTimeToTheNearestMillisecond_data()
    {
        QTest::addColumn<qint64>("nowUs");
        QTest::addColumn<int>("expected");
        // The step is due at 1000 ms.
        QTest::newRow("0.4 ms past a millisecond") << qint64(500400) << 500;
        QTest::newRow("0.6 ms past a millisecond") << qint64(500600) << 499;
        QTest::newRow("a quarter millisecond before due") << qint64(999750) << 0;
        QTest::newRow("due") << qint64(1000000) << 0;
        QTest::newRow("past due") << qint64(1005000) << 0;
    }
    void remainingTimeToTheNearestMillisecond()
    {
        QFETCH(qint64, nowUs);
        QFETCH(int, expected);
        FakeClock clock(0);
        Pacing pacing(clock);
        pacing.beginNow(1000);
        clock.setUs(nowUs);
        QCOMPARE(pacing.msUntilDue(), expected);
        QCOMPARE(Pacing::msUntil(clock, 1000), expected);
    }
};

QTEST_GUILESS_MAIN(TestPacing)
#include "tst_pacing.moc"
