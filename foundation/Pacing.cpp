/*
 * Every way of starting a step goes through begin, which stores the onset and length and derives
 * dueMs as onset plus length, or -1 for an untimed step.
 */
#include "Pacing.h"

Pacing::Pacing(const MonotonicClock &clock) : m_clock(clock)
{
    m_onsetMs = m_clock.elapsedMs();
}

void Pacing::begin(qint64 onsetMs, qint64 lengthMs)
{
    m_onsetMs = onsetMs;
    m_lengthMs = lengthMs < 0 ? Untimed : lengthMs;
    m_dueMs = isTimed() ? m_onsetMs + m_lengthMs : -1;
}

void Pacing::beginNow(qint64 lengthMs)
{
    begin(m_clock.elapsedMs(), lengthMs);
}

void Pacing::beginNext(qint64 lengthMs)
{
    const qint64 now = m_clock.elapsedMs();
    const qint64 planned = isTimed() ? m_dueMs : now;
    // With the step due at 1000 ms, a handler at 1010 keeps the onset at 1000. One at 1020 is 20
    // ms late, beyond LateToleranceMs, so the step begins at 1020.
    begin(now - planned > LateToleranceMs ? now : planned, lengthMs);
}

void Pacing::setLength(qint64 lengthMs)
{
    begin(m_onsetMs, lengthMs);
}

void Pacing::suspend()
{
    ++m_suspensions;
}

bool Pacing::resume()
{
    if (m_suspensions == 0 || --m_suspensions > 0)
        return false;
    // The halted step starts again with its whole length; it stays on show
    // from where it began.
    if (isTimed())
        m_dueMs = m_clock.elapsedMs() + m_lengthMs;
    return true;
}

int Pacing::msUntilDue() const
{
    return timerRuns() ? msUntil(m_clock, m_dueMs) : -1;
}

int Pacing::msUntil(const MonotonicClock &clock, qint64 dueMs)
{
    // A step due at 500 ms with 499300 µs elapsed leaves 700 µs, which rounds to 1 ms.
    const qint64 remainingUs = dueMs * 1000 - clock.elapsedUs();
    if (remainingUs <= 0)
        return 0;
    return int((remainingUs + 500) / 1000);
}
