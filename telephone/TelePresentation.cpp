/*
 * Implements the phase machine of a telephone task. Each transition first checks that it fits the
 * current phase and that the run is not suspended, then hands the next phase to enter() with an
 * onset and a length. Onset Now plans the step from the present moment, Next from the planned end
 * of the step before, so a number's digits keep their rhythm.
 */
#include "TelePresentation.h"

#include "TeleRun.h"

TelePresentation::TelePresentation(const TeleRun &run, const MonotonicClock &clock, bool testRun)
    : m_run(run), m_pacing(clock), m_testRun(testRun)
{
}

void TelePresentation::enter(Phase phase, Onset onset, qint64 lengthMs)
{
    m_phase = phase;
    if (onset == Onset::Now)
        m_pacing.beginNow(lengthMs);
    else
        m_pacing.beginNext(lengthMs);
}

bool TelePresentation::taskStarted(bool read)
{
    if ((m_phase != Phase::Waiting && m_phase != Phase::NextTask) || isSuspended())
        return false;
    m_read = read;
    m_position = 0;
    // The first digit follows one presentation step after the sound check:
    // opening the sound device can take a while, and the digits that follow
    // are planned from the first one's onset.
    enter(Phase::Gap, Onset::Now, StepMs);
    return true;
}

bool TelePresentation::gapElapsed()
{
    if (m_phase != Phase::Gap || isSuspended())
        return false;
    ++m_position;
    // Position counts from 1; passing TrialLength (4 on a 3-digit number) opens the keypad,
    // otherwise a digit of length 0 starts, to be set by soundStarted().
    if (m_position > m_run.TrialLength)
        enter(Phase::Dialling, Onset::Next, Pacing::Untimed);
    else
        enter(Phase::Digit, Onset::Next, 0);
    return true;
}

bool TelePresentation::digitElapsed()
{
    if (m_phase != Phase::Digit || isSuspended())
        return false;
    // A read digit in a normal run waits 1000 + 10 ms; a spoken one, or any digit in a test run,
    // waits 10 + 10 ms after its sound.
    enter(Phase::Gap, Onset::Next, (m_read && !m_testRun ? VisualGapMs : GapMs) + StepMs);
    return true;
}

bool TelePresentation::dialled(qint64 toneMs)
{
    if (m_phase != Phase::Dialling || isSuspended())
        return false;
    // A negative tone length counts as 0, so the verdict follows at once.
    enter(Phase::DialTone, Onset::Now, qMax(qint64(0), toneMs));
    return true;
}

bool TelePresentation::dialToneElapsed()
{
    if (m_phase != Phase::DialTone || isSuspended())
        return false;
    enter(Phase::Verdict, Onset::Next, m_testRun ? TestVerdictMs : VerdictMs);
    return true;
}

bool TelePresentation::verdictElapsed()
{
    if (m_phase != Phase::Verdict || isSuspended())
        return false;
    // Finished comes from TeleRun::answer() on the last task, so the run decides between another
    // task and the end.
    if (m_run.Finished)
        enter(Phase::Finished, Onset::Now, Pacing::Untimed);
    else
        enter(Phase::NextTask, Onset::Next, NextTaskMs);
    return true;
}

bool TelePresentation::soundStarted(qint64 lengthMs)
{
    // Unlike the transitions, this ignores suspension: it only sets the length of the step already
    // entered.
    if (m_phase != Phase::Digit)
        return false;
    m_pacing.setLength(qMax(qint64(0), lengthMs));
    return true;
}

bool TelePresentation::verdictShown(qint64 soundMs)
{
    if (m_phase != Phase::Verdict)
        return false;
    // A test run keeps its 250 ms, and a zero length keeps the 1500 ms set by dialToneElapsed().
    if (!m_testRun && soundMs > 0)
        m_pacing.setLength(soundMs);
    return true;
}
