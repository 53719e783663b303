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
    // The same moment in microseconds, for the timing log that measures how
    // far an onset lies from its plan; a clock without a finer reading
    // answers its milliseconds.
    virtual qint64 elapsedUs() const { return elapsedMs() * 1000; }
};

// The system's monotonic clock; its moment zero is its first use.
const MonotonicClock &SystemClock();
