#pragma once

#include "MonotonicClock.h"

// The timing of the step on show in a timed exercise (an item, a pause, a
// digit, a verdict), shared by the presentations of all run screens: when
// it began on the monotonic clock, how long it lasts and when it is due.
//
// A step that follows another is planned at the planned end of the one
// before, never at the moment its handler happened to run: a timer fires a
// millisecond or three late, and planning from the handler would add that
// up over a task. Only a step whose handler runs clearly behind its plan
// (the computer was busy or stopped for a while) begins when it really
// does, with its whole time: catching up would show it for less than its
// time, down to nothing, and the steps after it would flash past.
//
// The presentation keeps its own phases and calls in at each change; the
// screen arms a Qt::PreciseTimer single-shot for what remains until dueMs()
// (WakeEarly::timerMs).
class Pacing
{
public:
    // How far a handler may run behind its plan and still keep to it: about
    // one frame of a 60 Hz display. Timer jitter (1 to 3 ms, a few more with
    // the other core busy) stays well inside it, so the task keeps its
    // nominal length; a step shortened by less than a frame looks no shorter
    // on the screen, which changes its picture only once a frame. Anything
    // later would visibly cut the step short, so it gets its whole time.
    static constexpr int LateToleranceMs = 17;
    // The length of a step that no timer ends (a question, a start button).
    static constexpr qint64 Untimed = -1;

    explicit Pacing(const MonotonicClock &clock);

    // A step that a person set off (a click) or that opens a run: it begins
    // now.
    void beginNow(qint64 lengthMs = Untimed);
    // The step after the current one: it begins at the current step's
    // planned end, or now when that lies more than LateToleranceMs back.
    // After an untimed step the next one begins now.
    void beginNext(qint64 lengthMs = Untimed);
    // The length of the step on show, once it is known (a sound's playing
    // time when it has started); its onset stays.
    void setLength(qint64 lengthMs);

    // The planned moment the step began.
    qint64 onsetMs() const { return m_onsetMs; }
    qint64 lengthMs() const { return m_lengthMs; }
    // When the step is due to end; -1 for an untimed step. A resume moves
    // it, not the onset.
    qint64 dueMs() const { return m_dueMs; }
    bool isTimed() const { return m_lengthMs != Untimed; }

    // Help and the close question halt the step; halts nest. When the last
    // one ends, the step counts its whole length again from that moment, and
    // the steps after it are planned from there. resume() answers whether
    // the last halt has ended (a resume without a halt answers false).
    void suspend();
    bool resume();
    bool isSuspended() const { return m_suspensions > 0; }

    // Whether a timer is to run now: the step is timed and not halted.
    bool timerRuns() const { return isTimed() && !isSuspended(); }
    // What remains until dueMs(), to the nearest millisecond, never below 0;
    // -1 when no timer is to run.
    int msUntilDue() const;
    // What remains until the moment dueMs on the clock, rounded from its
    // microseconds (a timer armed from a whole-millisecond reading would
    // fire half a millisecond late on average), never below 0.
    static int msUntil(const MonotonicClock &clock, qint64 dueMs);

private:
    void begin(qint64 onsetMs, qint64 lengthMs);

    const MonotonicClock &m_clock;
    qint64 m_onsetMs = -1;
    qint64 m_lengthMs = Untimed;
    qint64 m_dueMs = -1;
    int m_suspensions = 0;
};
