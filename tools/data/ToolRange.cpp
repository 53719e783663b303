/*
 * Reports an inverted date range of a command to err.
 */
#include "ToolRange.h"

bool RangeIsEmpty(QDate from, QDate to, const QString &fromText, const QString &toText, QTextStream &err)
{
    // An invalid date is an open limit.
    if (!from.isValid() || !to.isValid() || from <= to)
        return false;
    err << "Fehler: Der Zeitraum ist leer (" << fromText << " liegt nach " << toText << ").\n";
    return true;
}
