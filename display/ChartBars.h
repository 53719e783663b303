#pragma once

#include "ChartGeometry.h"

#include <QList>
#include <QString>
#include <algorithm>

// What the result charts show: rates in percent with one decimal, the bars
// of a span run per length, and the charts' titles.

struct tChartBar
{
    QString label;
    double value = 0;
    bool operator==(const tChartBar &) const = default;
};

// 1000 x right / asked brought to the nearest integer (a tie to the even
// one) and divided by 10: 1 of 16 is 6.2. No questions give 0.
double HitRate(double right, double asked);

// One bar "% Länge n" per length from the shortest to the longest of a run
// that was tried at least once, in order. Lengths a record cannot hold and
// a shortest length above the longest give no bars.
template <class SpanRecord> QList<tChartBar> LengthBars(const SpanRecord &record)
{
    QList<tChartBar> bars;
    const int from = std::max<int>(record.ShortestLength, SpanRecord::FirstLen);
    const int to = std::min<int>(record.LongestLength, SpanRecord::LastLen);
    for (int n = from; n <= to; ++n)
        if (record.Trials[n] != 0)
            bars.append({QStringLiteral("% Länge ") + QString::number(n),
                         HitRate(record.Right[n], record.Trials[n])});
    return bars;
}

enum class tSpanExercise { Telephone, MemoProtocol };

// "Telefonvermittlung (Sehen, 10 Übungen)", "Memo-Protokoll (Hören und Sehen,
// 20 Übungen)": the modes named as on the mode choice.
QString SpanChartTitle(tSpanExercise exercise, int mode, int taskCount);
