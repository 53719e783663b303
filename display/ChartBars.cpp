/*
 * Turns answer counts into the one-decimal percentages the result charts show, and builds a span
 * run's chart title from its exercise, mode and task count.
 */
#include "ChartBars.h"

double HitRate(double right, double asked)
{
    if (asked <= 0)
        return 0;
    // 3 right of 8 gives Nearest(375) = 375, shown as 37.5.
    return Nearest(1000 * right / asked) / 10.0;
}

QString SpanChartTitle(tSpanExercise exercise, int mode, int taskCount)
{
    const bool telephone = exercise == tSpanExercise::Telephone;
    // The names of the modes on the mode choice, for both exercises.
    QString modeText;
    switch (mode) {
    case 1:
        modeText = QStringLiteral("Hören");
        break;
    case 2:
        modeText = QStringLiteral("Sehen");
        break;
    case 3:
        modeText = QStringLiteral("Hören und Sehen");
        break;
    // Any mode other than 1 to 3 shows as "--".
    default:
        modeText = QStringLiteral("--");
        break;
    }
    return (telephone ? QStringLiteral("Telefonvermittlung (") : QStringLiteral("Memo-Protokoll (")) +
           modeText + QStringLiteral(", ") + QString::number(taskCount) + QStringLiteral(" Übungen)");
}
