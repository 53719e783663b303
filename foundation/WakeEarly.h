#pragma once

#include "MonotonicClock.h"

// A timer of the desktop systems wakes a millisecond or two late now and
// then, more so when the other processor core is busy. The timed screens
// therefore arm their timer a few milliseconds before a step is due and hold
// the rest on the monotonic clock, so that a stimulus is put on the screen
// on its planned millisecond rather than somewhere in the next one.
namespace WakeEarly {

inline constexpr int LeadMs = 4;

// How long to arm the timer for a step due at dueMs: the time that remains
// on the clock, rounded from its microseconds (a whole-millisecond reading
// would fire half a millisecond late on average), less the lead when early
// is set (a test run paces without it); never negative.
int timerMs(const MonotonicClock &clock, qint64 dueMs, bool early);

// Holds until the clock reaches dueMs. Bounded by LeadMs + 1 ms of real
// time, should the clock stand still or the timer have woken far too early.
void holdUntil(const MonotonicClock &clock, qint64 dueMs);

} // namespace WakeEarly
