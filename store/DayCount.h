#pragma once

#include <QDate>
#include <QDateTime>

// Dates and times are kept as a count of days since 1899-12-30 (local time),
// the fraction being the time of day, in memory and in every file. This is
// the one conversion between that count and QDateTime in the program.
//
// The count is rounded to the nearest millisecond: 23:59 is stored as
// 38168.99930555555 and must come back as 23:59:00, not 23:58:59.999.
// Counts before 1899-12-30 follow the stored convention of a negative whole
// day with a positive time fraction (-1.25 is 1899-12-29 06:00).
using tDateTime = double;

QDateTime DayCountToDateTime(tDateTime days); // invalid for NaN, infinities and absurd counts
QDate DayCountToDate(tDateTime days);
QTime DayCountToTime(tDateTime days);
// Date and time of day apart; cheaper than a QDateTime, which consults the
// time zone database each time it is made.
bool SplitDayCount(tDateTime days, QDate &date, QTime &time);
tDateTime DateTimeToDayCount(const QDateTime &dateTime);
tDateTime DateToDayCount(QDate date); // fraction 0

// year × 12 + month of a day count, for comparing months.
int MonthIndex(tDateTime days);
