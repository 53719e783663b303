#pragma once

#include "Pacing.h"

class MemoRun;

// The course of a memo protocol run on the screen, without the screen:
// which phase the run is in, which item of the task's sequence is on show
// and when each step is due.
//
//   Waiting --start()--> Pause --pauseElapsed()--> Showing --itemElapsed()--> Pause
//   Pause --pauseElapsed(), all items shown--> Answering --evaluated()--> Verdict
//   Verdict --verdictElapsed()--> Pause of the next task after a right answer,
//           Waiting after a wrong one (the right sequence stays in view until
//           the trainee goes on), Finished after the last task
//
// A task begins with the run's startTask(); start() and verdictElapsed()
// call it, and a run without a task left is Finished. The timing is
// Pacing's: each item and pause is planned at the planned end of the step
// before, so that late timers do not add up; an item whose handler comes
// clearly behind its plan (the computer stalled) is shown for its whole
// time from its real onset, and so is every step after it. The first pause
// of a task and the verdict begin when the screen starts them. The screen
// arms the phase's timer for msUntilDue() and calls its transition when it
// fires.
class MemoPresentation
{
public:
    enum class Phase { Waiting, Pause, Showing, Answering, Verdict, Finished };

    static constexpr int ItemMs = 3100;
    static constexpr int PauseMs = 1000;
    static constexpr int VerdictMs = 2500;
    // In test-run mode a run passes in moments, the verdict still readable.
    static constexpr int TestItemMs = 100;
    static constexpr int TestPauseMs = 100;
    static constexpr int TestVerdictMs = 250;

    MemoPresentation(MemoRun &run, const MonotonicClock &clock, bool testRun);

    // The transitions. Each answers false, and changes nothing, when it does
    // not fit the phase or the run is halted.
    bool start();          // Waiting: the start click
    bool pauseElapsed();   // Pause: the next item, or the answer after the last
    bool itemElapsed();    // Showing: the item leaves; a pause follows
    bool evaluated();      // Answering: the answer is complete and judged
    bool verdictElapsed(); // Verdict: the next task, the start button, or the end

    // Help and the close question halt the run; halts nest, and the step on
    // show counts its whole interval again from the end of the last one.
    void suspend() { m_pacing.suspend(); }
    bool resume() { return m_pacing.resume(); }
    bool isSuspended() const { return m_pacing.isSuspended(); }

    Phase phase() const { return m_phase; }
    // Whether a task is still to come.
    bool tasksLeft() const;
    // The position (from 1) in the task's sequence of the item on show, or
    // of the last one shown.
    int position() const { return m_position; }
    // The planned moment the phase began and when it is due (-1: untimed).
    qint64 onsetMs() const { return m_pacing.onsetMs(); }
    qint64 dueMs() const { return m_pacing.dueMs(); }
    bool timerRuns() const { return m_pacing.timerRuns(); }
    int msUntilDue() const { return m_pacing.msUntilDue(); }
    // The interval of a timed phase in this run; -1 for the others.
    int intervalOf(Phase phase) const;

private:
    enum class Onset { Now, Next };
    // The one place where the phase changes.
    void enter(Phase phase, Onset onset);
    // The run's next task with its first pause, or the end of the run.
    void startTask();

    MemoRun &m_run;
    Pacing m_pacing;
    bool m_testRun = false;
    Phase m_phase = Phase::Waiting;
    int m_position = 0;
};
