#include "SearchPresentation.h"

#include "MonotonicClock.h"
#include "SearchRun.h"

SearchPresentation::Intervals SearchPresentation::Intervals::forRun(int itemMs, bool testRun)
{
    if (testRun)
        return {TestRunMs, TestRunMs};
    return {itemMs, PauseMs};
}

SearchPresentation::SearchPresentation(SearchRun &run, const MonotonicClock &clock, Intervals intervals)
    : m_run(run), m_clock(clock), m_intervals(intervals)
{
    // A run whose tasks are all answered has nothing left to present.
    enter(m_run.Finished ? Phase::Finished : Phase::Waiting, m_clock.elapsedMs());
}

int SearchPresentation::intervalOf(Phase phase) const
{
    switch (phase) {
    case Phase::Pause:
        return m_intervals.pauseMs;
    case Phase::Showing:
        return m_intervals.itemMs;
    default:
        return 0;
    }
}

void SearchPresentation::enter(Phase phase, qint64 onsetMs)
{
    m_phase = phase;
    m_onsetMs = onsetMs;
    m_dueMs = (phase == Phase::Pause || phase == Phase::Showing) ? onsetMs + intervalOf(phase) : -1;
}

qint64 SearchPresentation::nextOnset() const
{
    const qint64 now = m_clock.elapsedMs();
    return now - m_dueMs > MaxCatchUpMs ? now : m_dueMs;
}

bool SearchPresentation::start()
{
    if (m_phase != Phase::Waiting || isSuspended())
        return false;
    // A person's click: the plan of the task counts from the moment it came.
    m_taskStartMs = m_clock.elapsedMs();
    enter(Phase::Pause, m_taskStartMs);
    return true;
}

bool SearchPresentation::pauseElapsed()
{
    if (m_phase != Phase::Pause || isSuspended() || m_run.Finished)
        return false;
    const qint64 onset = nextOnset();
    if (m_run.ShownCount >= m_run.Sequence.size()) {
        enter(Phase::Asking, onset);
    } else {
        ++m_run.ShownCount;
        enter(Phase::Showing, onset);
    }
    return true;
}

bool SearchPresentation::itemElapsed()
{
    if (m_phase != Phase::Showing || isSuspended() || m_run.Finished)
        return false;
    enter(Phase::Pause, nextOnset());
    return true;
}

bool SearchPresentation::answered()
{
    if (m_phase != Phase::Asking)
        return false;
    m_taskStartMs = -1;
    enter(m_run.nextTask() ? Phase::Waiting : Phase::Finished, m_clock.elapsedMs());
    return true;
}

void SearchPresentation::suspend()
{
    ++m_suspensions;
}

void SearchPresentation::resume()
{
    if (m_suspensions == 0 || --m_suspensions > 0)
        return;
    // The halted timer starts again with its whole interval; the item or
    // pause on show stays where it began.
    if (m_phase == Phase::Pause || m_phase == Phase::Showing)
        m_dueMs = m_clock.elapsedMs() + intervalOf(m_phase);
}

bool SearchPresentation::timerRuns() const
{
    return !isSuspended() && (m_phase == Phase::Pause || m_phase == Phase::Showing);
}

int SearchPresentation::msUntilDue() const
{
    return timerRuns() ? msUntil(m_clock, m_dueMs) : -1;
}

int SearchPresentation::msUntil(const MonotonicClock &clock, qint64 dueMs)
{
    // Rounded from microseconds: a timer armed from a whole-millisecond
    // reading would fire half a millisecond late on average.
    const qint64 remainingUs = dueMs * 1000 - clock.elapsedUs();
    if (remainingUs <= 0)
        return 0;
    return int((remainingUs + 500) / 1000);
}

int SearchPresentation::shownIndex() const
{
    return m_run.ShownCount;
}
