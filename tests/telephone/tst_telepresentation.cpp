// The course of a telephone task without its screen: the onsets of the
// digits, the keypad, the dial tone, the verdict and the next task on a
// clock the test moves, a computer that stalls in the middle of a number,
// and the halt for help or an abort question.

#include "FakeClock.h"
#include "Random.h"
#include "ResultRecords.h"
#include "TelePresentation.h"
#include "TeleRun.h"

#include <QTest>

using Phase = TelePresentation::Phase;

namespace {

// A run of numbers of `digits` digits, presented as the screen does: each
// sound (digit or verdict) lasts soundMs, each timer handler runs lateMs
// after its due moment unless the test says otherwise.
struct Fixture
{
    Fixture(int digits, int taskCount, bool read, int soundMs, bool testRun = false)
        : random(3), run(&random), clock(1000), presentation(run, clock, testRun), read(read),
          soundMs(soundMs)
    {
        record.Mode = quint16(read ? 2 : 1);
        run.start(record, digits, taskCount);
    }
    // The start click, or the timer of the empty display before a task.
    void startTask()
    {
        run.nextNumber();
        QVERIFY(presentation.taskStarted(read));
    }
    // The handler of the phase's timer, lateMs after the step was due.
    bool fire(int lateMs)
    {
        clock.setMs(presentation.dueMs() + lateMs);
        switch (presentation.phase()) {
        case Phase::Gap:
            if (!presentation.gapElapsed())
                return false;
            if (presentation.phase() == Phase::Digit)
                presentation.soundStarted(read ? 0 : soundMs);
            return true;
        case Phase::Digit:
            return presentation.digitElapsed();
        case Phase::DialTone:
            if (!presentation.dialToneElapsed())
                return false;
            run.answer(right);
            return presentation.verdictShown(soundMs);
        case Phase::Verdict:
            return presentation.verdictElapsed();
        default:
            return false;
        }
    }
    // Presents the number up to the keypad; the onset of each digit and of
    // the keypad, the step with the given number (from 0) stalled.
    QList<qint64> presentNumber(int lateMs, int stalledStep = -1, int stallMs = 0)
    {
        QList<qint64> onsets;
        for (int step = 0; presentation.phase() != Phase::Dialling && step < 100; ++step) {
            if (!fire(step == stalledStep ? stallMs : lateMs))
                return onsets;
            if (presentation.phase() != Phase::Gap)
                onsets.append(presentation.onsetMs());
        }
        return onsets;
    }

    RandomSource random;
    tTeleStat record;
    TeleRun run;
    FakeClock clock;
    TelePresentation presentation;
    bool read;
    int soundMs;
    bool right = true;
};

} // namespace

class TestTelePresentation : public QObject
{
    Q_OBJECT

private slots:
    // A number of 8 digits: the first digit one step after the start, each
    // further one a digit's time later (read: 1010 ms; heard: its sound and
    // 20 ms), the keypad after the last one's; late handlers change nothing.
    void theDigitsFollowThePlan_data()
    {
        QTest::addColumn<bool>("read");
        QTest::addColumn<int>("soundMs");
        QTest::addColumn<bool>("testRun");
        QTest::addColumn<int>("lateMs");
        QTest::addColumn<int>("digitMs");
        QTest::newRow("read, on time") << true << 0 << false << 0 << 1010;
        QTest::newRow("read, handlers 3 ms late") << true << 0 << false << 3 << 1010;
        QTest::newRow("heard, handlers as late as the plan allows")
            << false << 640 << false << int(Pacing::LateToleranceMs) << 660;
        QTest::newRow("read in a test run") << true << 0 << true << 1 << 20;
    }
    void theDigitsFollowThePlan()
    {
        QFETCH(bool, read);
        QFETCH(int, soundMs);
        QFETCH(bool, testRun);
        QFETCH(int, lateMs);
        QFETCH(int, digitMs);
        Fixture f(8, 2, read, soundMs, testRun);
        QCOMPARE(f.presentation.phase(), Phase::Waiting);
        f.startTask();
        const qint64 start = f.clock.elapsedMs();
        QCOMPARE(f.presentation.phase(), Phase::Gap);
        QCOMPARE(f.presentation.dueMs(), start + TelePresentation::StepMs);
        const QList<qint64> onsets = f.presentNumber(lateMs);
        QCOMPARE(onsets.size(), 8 + 1);
        for (int k = 1; k <= 8; ++k)
            QCOMPARE(onsets[k - 1], start + TelePresentation::StepMs + (k - 1) * digitMs);
        QCOMPARE(f.presentation.phase(), Phase::Dialling);
        QCOMPARE(f.presentation.position(), 9);
        QCOMPARE(onsets.last(), start + TelePresentation::StepMs + 8 * digitMs);
        QVERIFY(!f.presentation.timerRuns());
        QCOMPARE(f.presentation.dueMs(), -1);
    }

    // The computer stops for 3.5 s during the number: the digit after the
    // stall is shown from when it really comes, and every digit after it
    // gets its whole time, onset to onset.
    void aStallShortensNoDigitAfterIt_data()
    {
        QTest::addColumn<bool>("read");
        QTest::addColumn<int>("stalledStep"); // gap of digit 1 is step 0, digit 1 step 1, ...
        QTest::newRow("read, before the fourth digit") << true << 6;
        QTest::newRow("read, while the fourth digit shows") << true << 7;
        QTest::newRow("heard, while the fourth digit sounds") << false << 7;
        QTest::newRow("read, before the keypad") << true << 16;
    }
    void aStallShortensNoDigitAfterIt()
    {
        QFETCH(bool, read);
        QFETCH(int, stalledStep);
        const int soundMs = read ? 0 : 640;
        const int digitMs = read ? 1010 : 660;
        Fixture f(8, 1, read, soundMs);
        f.startTask();
        const qint64 start = f.clock.elapsedMs();
        const QList<qint64> onsets = f.presentNumber(2, stalledStep, 3500);
        QCOMPARE(onsets.size(), 9);
        // The step in which it stalled ends 3.5 s late; onset k (the keypad
        // as the ninth) comes from the handler of step 2k - 2.
        const auto step = [](int k) { return 2 * (k - 1); };
        for (int k = 1; k <= 9; ++k) {
            const qint64 planned = start + TelePresentation::StepMs + (k - 1) * digitMs;
            QCOMPARE(onsets[k - 1], planned + (step(k) >= stalledStep ? 3500 : 0));
        }
        for (int k = 2; k <= 9; ++k) {
            const bool stalledBetween = step(k - 1) < stalledStep && stalledStep <= step(k);
            QCOMPARE(onsets[k - 1] - onsets[k - 2], digitMs + (stalledBetween ? 3500 : 0));
        }
    }

    // After the last digit is dialled: the dial tone from that moment, the
    // verdict when it ends, the next task after 500 ms or the end of the run.
    void aTaskEndsWithToneVerdictAndPause()
    {
        Fixture f(3, 2, true, 1800);
        f.startTask();
        f.presentNumber(1);
        QVERIFY(!f.presentation.digitElapsed());
        QVERIFY(!f.presentation.verdictElapsed());
        f.clock.advanceMs(4200); // the trainee dials
        const qint64 dialled = f.clock.elapsedMs();
        QVERIFY(f.presentation.dialled(950));
        QCOMPARE(f.presentation.phase(), Phase::DialTone);
        QCOMPARE(f.presentation.onsetMs(), dialled);
        QCOMPARE(f.presentation.dueMs(), dialled + 950);
        QVERIFY(f.fire(2));
        QCOMPARE(f.presentation.phase(), Phase::Verdict);
        QCOMPARE(f.presentation.onsetMs(), dialled + 950);
        QCOMPARE(f.presentation.dueMs(), dialled + 950 + 1800);
        QVERIFY(f.fire(2));
        QCOMPARE(f.presentation.phase(), Phase::NextTask);
        QCOMPARE(f.presentation.onsetMs(), dialled + 2750);
        QCOMPARE(f.presentation.dueMs(), dialled + 2750 + TelePresentation::NextTaskMs);

        f.clock.setMs(f.presentation.dueMs() + 1);
        f.startTask();
        QCOMPARE(f.presentation.phase(), Phase::Gap);
        QCOMPARE(f.presentation.position(), 0);
        QCOMPARE(f.presentation.onsetMs(), f.clock.elapsedMs());
        f.presentNumber(1);
        QVERIFY(f.presentation.dialled(0));
        QVERIFY(f.fire(0));
        QVERIFY(f.fire(0));
        QVERIFY(f.run.Finished);
        QCOMPARE(f.presentation.phase(), Phase::Finished);
        QVERIFY(!f.presentation.timerRuns());
        QVERIFY(!f.presentation.taskStarted(true));
    }

    // The verdict stands as long as its sound file lasts, whether the sound
    // played or not; without a known length it stands VerdictMs, and in a
    // test run, where no verdict sound plays, a short readable moment.
    void theVerdictStandsAsLongAsItsSound_data()
    {
        QTest::addColumn<int>("soundMs");
        QTest::addColumn<bool>("testRun");
        QTest::addColumn<int>("verdictMs");
        QTest::newRow("the sound's length") << 2350 << false << 2350;
        // Once the verdict came and went in no time without sound.
        QTest::newRow("length not known") << 0 << false << int(TelePresentation::VerdictMs);
        QTest::newRow("test run") << 2350 << true << int(TelePresentation::TestVerdictMs);
    }
    void theVerdictStandsAsLongAsItsSound()
    {
        QFETCH(int, soundMs);
        QFETCH(bool, testRun);
        QFETCH(int, verdictMs);
        Fixture f(3, 2, true, soundMs, testRun);
        f.startTask();
        f.presentNumber(0);
        QVERIFY(f.presentation.dialled(400));
        // The verdict's length is not a digit's sound.
        QVERIFY(!f.presentation.soundStarted(soundMs));
        QVERIFY(!f.presentation.verdictShown(soundMs));
        const qint64 toneEnd = f.presentation.dueMs();
        QVERIFY(f.fire(5));
        QCOMPARE(f.presentation.phase(), Phase::Verdict);
        QCOMPARE(f.presentation.onsetMs(), toneEnd);
        QCOMPARE(f.presentation.dueMs(), toneEnd + verdictMs);
        QVERIFY(!f.presentation.soundStarted(1));
        QCOMPARE(f.presentation.dueMs(), toneEnd + verdictMs);
        QVERIFY(f.fire(0));
        QCOMPARE(f.presentation.phase(), Phase::NextTask);
        QCOMPARE(f.presentation.onsetMs(), toneEnd + verdictMs);
    }

    // Help or an abort question: the timer stops, nothing moves on, and the
    // step on show gets its whole length again from the end of the last
    // halt.
    void aHaltRestartsTheStep_data()
    {
        QTest::addColumn<int>("steps"); // timer handlers before the halt
        QTest::addColumn<int>("halts");
        QTest::addColumn<int>("lengthMs");
        QTest::newRow("help before the first digit") << 0 << 1 << 10;
        QTest::newRow("help while a read digit stands") << 2 << 1 << 1010;
        QTest::newRow("abort question over the help during the verdict") << 19 << 2 << 1800;
    }
    void aHaltRestartsTheStep()
    {
        QFETCH(int, steps);
        QFETCH(int, halts);
        QFETCH(int, lengthMs);
        Fixture f(8, 2, true, 1800);
        f.startTask();
        for (int step = 0; step < steps; ++step) {
            if (f.presentation.phase() == Phase::Dialling)
                QVERIFY(f.presentation.dialled(0));
            else
                QVERIFY(f.fire(1));
        }
        const Phase phase = f.presentation.phase();
        const qint64 onset = f.presentation.onsetMs();
        f.clock.advanceMs(300);
        for (int k = 0; k < halts; ++k)
            f.presentation.suspend();
        QVERIFY(!f.presentation.timerRuns());
        QCOMPARE(f.presentation.msUntilDue(), -1);
        QVERIFY(!f.presentation.gapElapsed());
        QVERIFY(!f.presentation.digitElapsed());
        QVERIFY(!f.presentation.verdictElapsed());
        QCOMPARE(f.presentation.phase(), phase);
        f.clock.advanceMs(6000);
        for (int k = 1; k < halts; ++k)
            QVERIFY(!f.presentation.resume());
        QVERIFY(f.presentation.resume());
        const qint64 resumed = f.clock.elapsedMs();
        QCOMPARE(f.presentation.phase(), phase);
        QCOMPARE(f.presentation.onsetMs(), onset);
        QCOMPARE(f.presentation.dueMs(), resumed + lengthMs);
        QCOMPARE(f.presentation.msUntilDue(), lengthMs);
        QVERIFY(f.fire(3));
        QCOMPARE(f.presentation.onsetMs(), resumed + lengthMs);
    }
};

QTEST_GUILESS_MAIN(TestTelePresentation)
#include "tst_telepresentation.moc"
