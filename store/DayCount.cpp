/*
 * Converts between day counts and Qt dates and times. SplitDayCount does the splitting; the three
 * DayCountTo functions wrap it and drop whichever parts they do not need. The reverse conversions
 * count whole days from the same base date and add the time of day as a fraction of a day.
 */
#include "DayCount.h"

#include <cmath>

namespace {

constexpr qint64 MsPerDay = 86'400'000;
// Far beyond any date the program meets, yet safe for llround and QDate.
constexpr double MaxDays = 1.0e7;

QDate base()
{
    return QDate(1899, 12, 30);
}

} // namespace

bool SplitDayCount(tDateTime days, QDate &date, QTime &time)
{
    // NaN, the infinities and counts beyond MaxDays give an invalid date and time, which the
    // wrappers pass on.
    if (!std::isfinite(days) || std::fabs(days) > MaxDays) {
        date = QDate();
        time = QTime();
        return false;
    }
    // Whole days carry the sign; the time of day is the fraction's size.
    const qint64 ms = std::llround(std::fabs(days) * double(MsPerDay));
    // For -1.25, ms is 108,000,000, so wholeDays is 1, the date is 1899-12-29 and the time is
    // 21,600,000 ms, which is 06:00.
    const qint64 wholeDays = ms / MsPerDay;
    date = base().addDays(days < 0 ? -wholeDays : wholeDays);
    time = QTime::fromMSecsSinceStartOfDay(int(ms % MsPerDay));
    return true;
}

QDateTime DayCountToDateTime(tDateTime days)
{
    QDate date;
    QTime time;
    if (!SplitDayCount(days, date, time))
        return {};
    return QDateTime(date, time);
}

QDate DayCountToDate(tDateTime days)
{
    QDate date;
    QTime time;
    SplitDayCount(days, date, time);
    return date;
}

QTime DayCountToTime(tDateTime days)
{
    QDate date;
    QTime time;
    SplitDayCount(days, date, time);
    return time;
}

tDateTime DateTimeToDayCount(const QDateTime &dateTime)
{
    if (!dateTime.isValid())
        return 0;
    const double wholeDays = double(base().daysTo(dateTime.date()));
    const double fraction = double(dateTime.time().msecsSinceStartOfDay()) / double(MsPerDay);
    // Mirrors SplitDayCount's rule: 1899-12-29 06:00 gives -1 - 0.25 = -1.25.
    return wholeDays < 0 ? wholeDays - fraction : wholeDays + fraction;
}

tDateTime DateToDayCount(QDate date)
{
    return date.isValid() ? double(base().daysTo(date)) : 0;
}

int MonthIndex(tDateTime days)
{
    const QDate date = DayCountToDate(days);
    return date.isValid() ? date.year() * 12 + date.month() : 0;
}
