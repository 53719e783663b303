#pragma once

#include <QDate>
#include <QString>
#include <QTextStream>

// Whether the range of a command holds no day at all: both limits given
// and the last day (to) before the first (from). Says so to err, with the
// dates as they were typed, before any file is read or written.
bool RangeIsEmpty(QDate from, QDate to, const QString &fromText, const QString &toText, QTextStream &err);
