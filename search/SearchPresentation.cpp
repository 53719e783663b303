/*
 * Advances a search run through its phases; every change of phase goes through enter, which also
 * starts Pacing on that phase's interval. Changes a person sets off (construction, the start
 * click, the answer) begin now. Timer-driven ones begin at the planned end of the step before,
 * which keeps a task on its planned schedule.
 */
#include "SearchPresentation.h"

#include "SearchRun.h"

SearchPresentation::Intervals SearchPresentation::Intervals::forRun(int itemMs, bool testRun)
{
    // In test-run mode the given item length is ignored.
    if (testRun)
        return {TestRunMs, TestRunMs};
    return {itemMs, PauseMs};
}

SearchPresentation::SearchPresentation(SearchRun &run, const MonotonicClock &clock, Intervals intervals)
    : m_run(run), m_intervals(intervals), m_pacing(clock)
{
    // A run whose tasks are all answered has nothing left to present.
    enter(m_run.Finished ? Phase::Finished : Phase::Waiting, Onset::Now);
}

int SearchPresentation::intervalOf(Phase phase) const
{
    switch (phase) {
    case Phase::Pause:
        return m_intervals.pauseMs;
    case Phase::Showing:
        return m_intervals.itemMs;
    default:
        // Waiting, Asking and Finished get no timer.
        return int(Pacing::Untimed);
    }
}

void SearchPresentation::enter(Phase phase, Onset onset)
{
    m_phase = phase;
    if (onset == Onset::Now)
        m_pacing.beginNow(intervalOf(phase));
    else
        m_pacing.beginNext(intervalOf(phase));
}

bool SearchPresentation::start()
{
    if (m_phase != Phase::Waiting || isSuspended())
        return false;
    // A person's click: the plan of the task counts from the moment it came.
    enter(Phase::Pause, Onset::Now);
    m_taskStartMs = m_pacing.onsetMs();
    return true;
}

bool SearchPresentation::pauseElapsed()
{
    if (m_phase != Phase::Pause || isSuspended() || m_run.Finished)
        return false;
    // ShownCount is raised before Showing, so it is the 1-based number of the item now on show.
    // Once it reaches the sequence length, the next pause ends in the question.
    if (m_run.ShownCount >= m_run.Sequence.size()) {
        enter(Phase::Asking, Onset::Next);
    } else {
        ++m_run.ShownCount;
        enter(Phase::Showing, Onset::Next);
    }
    return true;
}

bool SearchPresentation::itemElapsed()
{
    if (m_phase != Phase::Showing || isSuspended() || m_run.Finished)
        return false;
    enter(Phase::Pause, Onset::Next);
    return true;
}

bool SearchPresentation::answered()
{
    if (m_phase != Phase::Asking)
        return false;
    m_taskStartMs = -1;
    // nextTask decides whether another task waits; the answer is a person's act, so the new phase
    // starts now.
    enter(m_run.nextTask() ? Phase::Waiting : Phase::Finished, Onset::Now);
    return true;
}

void SearchPresentation::suspend()
{
    m_pacing.suspend();
}

void SearchPresentation::resume()
{
    m_pacing.resume();
}

int SearchPresentation::shownIndex() const
{
    return m_run.ShownCount;
}
