#pragma once

#include "MonotonicClock.h"

// A monotonic clock that only moves when the test moves it, to the
// microsecond.
class FakeClock : public MonotonicClock
{
public:
    explicit FakeClock(qint64 startMs = 0) : m_us(startMs * 1000) {}

    qint64 elapsedMs() const override { return m_us / 1000; }
    qint64 elapsedUs() const override { return m_us; }

    void setMs(qint64 ms) { m_us = ms * 1000; }
    void setUs(qint64 us) { m_us = us; }
    void advanceMs(qint64 ms) { m_us += ms * 1000; }

private:
    qint64 m_us;
};
