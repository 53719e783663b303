#pragma once

#include "Pacing.h"

class SearchRun;

// The course of a word or picture search run on the screen, without the
// screen: which phase the run is in, what comes next and when it is due.
//
//   Waiting --start()--> Pause --pauseElapsed()--> Showing --itemElapsed()--> Pause
//   Pause --pauseElapsed(), all items shown--> Asking --answered()--> Waiting | Finished
//
// The screen owns the timers and calls in when one of them fires; it reads
// back what to show (the run's Sequence[shownIndex() - 1]) and arms the
// phase's timer for msUntilDue(). The timing is Pacing's: every step is
// planned at the planned end of the step before, so a task of 6 items shown
// 2000 ms with pauses of 1000 ms puts the question 19000 ms after the start
// click, however late within Pacing::LateToleranceMs the handlers ran; a
// step that comes later than that gets its whole time from its real onset.
class SearchPresentation
{
public:
    enum class Phase { Waiting, Pause, Showing, Asking, Finished };

    static constexpr int PauseMs = 1000;
    // In test-run mode both timers run this long, so that a whole run passes
    // in moments apart from the start button and the queries.
    static constexpr int TestRunMs = 1;

    struct Intervals
    {
        int itemMs = 0;
        int pauseMs = PauseMs;

        static Intervals forRun(int itemMs, bool testRun);
        bool operator==(const Intervals &) const = default;
    };

    SearchPresentation(SearchRun &run, const MonotonicClock &clock, Intervals intervals);

    // The transitions. Each answers false, and changes nothing, when it does
    // not fit the phase (a timer that fires after its phase ended, a start
    // click during a task): the screen then stops its timers.
    bool start();        // Waiting: the trainee started the task; a pause follows
    bool pauseElapsed(); // Pause: the next item, or the question after the last
    bool itemElapsed();  // Showing: the item leaves; a pause follows
    bool answered();     // Asking: the next task waits for its start, or the run is finished

    // Help and the close question halt the run; suspensions nest. When the
    // last one ends, the timer that ran counts its full interval again from
    // that moment, and the steps after it are planned from there.
    void suspend();
    void resume();

    Phase phase() const { return m_phase; }
    bool isSuspended() const { return m_pacing.isSuspended(); }
    // Whether the timer of the phase (pause or item) is to run now.
    bool timerRuns() const { return m_pacing.timerRuns(); }
    // The planned moment the phase began (for Waiting and Finished the
    // moment it was entered; for the pause after the start click, the click).
    qint64 onsetMs() const { return m_pacing.onsetMs(); }
    // The planned end of the pause or item on show; -1 in other phases.
    qint64 dueMs() const { return m_pacing.dueMs(); }
    // When the current task was started; -1 before its start.
    qint64 taskStartMs() const { return m_taskStartMs; }
    // What remains until dueMs(), to the nearest millisecond, never below 0;
    // -1 when no timer is to run.
    int msUntilDue() const { return m_pacing.msUntilDue(); }
    // What remains until the planned moment dueMs on the clock, to the
    // nearest millisecond, never below 0.
    static int msUntil(const MonotonicClock &clock, qint64 dueMs) { return Pacing::msUntil(clock, dueMs); }
    // The number (from 1) in the run's Sequence of the item on show, or of
    // the last one shown.
    int shownIndex() const;

    Intervals intervals() const { return m_intervals; }

private:
    // How the step of a new phase begins: set off by a person, or at the
    // planned end of the step before.
    enum class Onset { Now, Next };
    // The one place where the phase changes. Pause and Showing are timed
    // with their interval; the other phases are untimed.
    void enter(Phase phase, Onset onset);
    int intervalOf(Phase phase) const;

    SearchRun &m_run;
    Intervals m_intervals;
    Pacing m_pacing;
    Phase m_phase = Phase::Waiting;
    qint64 m_taskStartMs = -1;
};
