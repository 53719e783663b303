/*
 * Steps a memo task through its phases: a pause before each item and after the last, each item on
 * show, answering, the verdict, then the next task, a wait or the end. Every transition returns
 * false unless its own phase is current, and most also refuse while suspended, so a late timer
 * call changes nothing. The run supplies tasks and sequences; the pacing times each phase, test
 * runs using their own intervals.
 */
#include "MemoPresentation.h"

#include "MemoRun.h"

MemoPresentation::MemoPresentation(MemoRun &run, const MonotonicClock &clock, bool testRun)
    : m_run(run), m_pacing(clock), m_testRun(testRun)
{
}

int MemoPresentation::intervalOf(Phase phase) const
{
    switch (phase) {
    case Phase::Pause:
        return m_testRun ? TestPauseMs : PauseMs;
    case Phase::Showing:
        return m_testRun ? TestItemMs : ItemMs;
    case Phase::Verdict:
        return m_testRun ? TestVerdictMs : VerdictMs;
    default:
        return int(Pacing::Untimed);
    }
}

void MemoPresentation::enter(Phase phase, Onset onset)
{
    m_phase = phase;
    if (onset == Onset::Now)
        m_pacing.beginNow(intervalOf(phase));
    else
        m_pacing.beginNext(intervalOf(phase));
}

bool MemoPresentation::tasksLeft() const
{
    return m_run.CurTask < m_run.TaskCount;
}

void MemoPresentation::startTask()
{
    if (!tasksLeft() || !m_run.startTask()) {
        enter(Phase::Finished, Onset::Now);
        return;
    }
    m_position = 0;
    enter(Phase::Pause, Onset::Now);
}

bool MemoPresentation::start()
{
    if (m_phase != Phase::Waiting || isSuspended())
        return false;
    startTask();
    return true;
}

bool MemoPresentation::pauseElapsed()
{
    if (m_phase != Phase::Pause || isSuspended())
        return false;
    // m_position counts the items already shown; once it reaches the sequence length (5 of 5,
    // say), this was the pause after the last item, so answering begins.
    if (m_position >= m_run.Sequence.size()) {
        enter(Phase::Answering, Onset::Next);
    } else {
        ++m_position;
        enter(Phase::Showing, Onset::Next);
    }
    return true;
}

bool MemoPresentation::itemElapsed()
{
    if (m_phase != Phase::Showing || isSuspended())
        return false;
    enter(Phase::Pause, Onset::Next);
    return true;
}

bool MemoPresentation::evaluated()
{
    if (m_phase != Phase::Answering)
        return false;
    enter(Phase::Verdict, Onset::Now);
    return true;
}

bool MemoPresentation::verdictElapsed()
{
    if (m_phase != Phase::Verdict || isSuspended())
        return false;
    // A right answer goes straight on to the next task; a wrong one waits in Waiting until start()
    // is called again.
    if (!tasksLeft())
        enter(Phase::Finished, Onset::Now);
    else if (m_run.LastCorrect)
        startTask();
    else
        enter(Phase::Waiting, Onset::Now);
    return true;
}
