#include "WakeEarly.h"

#include <QDeadlineTimer>

namespace WakeEarly {

int timerMs(const MonotonicClock &clock, qint64 dueMs, bool early)
{
    const qint64 remainingUs = (dueMs - (early ? LeadMs : 0)) * 1000 - clock.elapsedUs();
    // A day is far beyond any step; the bound keeps the conversion safe.
    constexpr qint64 LongestUs = qint64(24) * 3600 * 1000 * 1000;
    return int((qBound(qint64(0), remainingUs, LongestUs) + 500) / 1000);
}

void holdUntil(const MonotonicClock &clock, qint64 dueMs)
{
    const qint64 dueUs = dueMs * 1000;
    const QDeadlineTimer limit(LeadMs + 1, Qt::PreciseTimer);
    while (clock.elapsedUs() < dueUs && !limit.hasExpired()) {
    }
}

} // namespace WakeEarly
