#pragma once

#include <QtGlobal>

// The clock the timed screens pace themselves by: milliseconds since a fixed
// moment, never going back, unmoved by changes of the wall clock. Screens
// and runs read it through this interface, so tests step it by hand.
class MonotonicClock
{
public:
    virtual ~MonotonicClock() = default;
    virtual qint64 elapsedMs() const = 0;
};

// The system's monotonic clock; its moment zero is its first use.
const MonotonicClock &SystemClock();
