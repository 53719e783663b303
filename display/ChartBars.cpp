#include "ChartBars.h"

double HitRate(double right, double asked)
{
    if (asked <= 0)
        return 0;
    return Nearest(1000 * right / asked) / 10.0;
}

QString SpanChartTitle(tSpanExercise exercise, int mode, int taskCount)
{
    const bool telephone = exercise == tSpanExercise::Telephone;
    QString modeText;
    switch (mode) {
    case 1:
        modeText = QStringLiteral("nur Hören");
        break;
    case 2:
        modeText = telephone ? QStringLiteral("nur Lesen") : QStringLiteral("nur Sehen");
        break;
    case 3:
        modeText = telephone ? QStringLiteral("Hören und Lesen") : QStringLiteral("Hören und Sehen");
        break;
    default:
        modeText = QStringLiteral("--");
        break;
    }
    return (telephone ? QStringLiteral("Telefonvermittlung (") : QStringLiteral("Memo-Protokoll (")) +
           modeText + QStringLiteral(", ") + QString::number(taskCount) + QStringLiteral(" Übungen)");
}
