#pragma once

#include "DayCount.h"

#include <functional>

// The store's clock: the date written into summary files and the creation
// date of a new detective. Tests replace it to play with months.
QDateTime CurrentDateTime();
tDateTime Now();   // current date and time as a day count
tDateTime Today(); // current date, fraction 0

// Replaces the clock; an empty function restores the system clock.
void SetClock(std::function<QDateTime()> clock);
