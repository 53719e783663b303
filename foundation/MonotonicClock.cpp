/*
 * Backs SystemClock with a QElapsedTimer started in its constructor; the function-local static is
 * built on the first call, which makes that call moment zero.
 */
#include "MonotonicClock.h"

#include <QElapsedTimer>

namespace {

class ElapsedTimerClock : public MonotonicClock
{
public:
    ElapsedTimerClock() { m_timer.start(); }
    qint64 elapsedMs() const override { return m_timer.elapsed(); }
    qint64 elapsedUs() const override { return m_timer.nsecsElapsed() / 1000; }

private:
    QElapsedTimer m_timer;
};

} // namespace

const MonotonicClock &SystemClock()
{
    static const ElapsedTimerClock clock;
    return clock;
}
