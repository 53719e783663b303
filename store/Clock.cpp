/*
 * Time source of the store: it uses the replaceable function when one is set, otherwise the system
 * clock.
 */
#include "Clock.h"

namespace {
std::function<QDateTime()> &clockSource()
{
    static std::function<QDateTime()> c;
    return c;
}
} // namespace

QDateTime CurrentDateTime()
{
    // An empty function counts as unset.
    return clockSource() ? clockSource()() : QDateTime::currentDateTime();
}

tDateTime Now()
{
    return DateTimeToDayCount(CurrentDateTime());
}

tDateTime Today()
{
    return DateToDayCount(CurrentDateTime().date());
}

void SetClock(std::function<QDateTime()> c)
{
    clockSource() = std::move(c);
}
