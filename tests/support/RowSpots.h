#pragma once

#include <QPoint>
#include <QRadioButton>
#include <QString>
#include <QStyle>

// The right edge of a choice row's caption, in the row's coordinates.
inline int rowTextRight(const QRadioButton *row)
{
    const QStyle *style = row->style();
    return style->pixelMetric(QStyle::PM_ExclusiveIndicatorWidth, nullptr, row) +
           style->pixelMetric(QStyle::PM_RadioButtonLabelSpacing, nullptr, row) +
           row->fontMetrics().horizontalAdvance(row->text());
}

// Where on a choice row a click lands: "circle", "text" (the middle of the
// row's caption), or "end" (the row's far end, beside its caption).
inline QPoint spotOnRow(const QRadioButton *row, const QString &where)
{
    const int circle = row->style()->pixelMetric(QStyle::PM_ExclusiveIndicatorWidth, nullptr, row);
    const int y = row->height() / 2;
    if (where == QStringLiteral("circle"))
        return {circle / 2, y};
    if (where == QStringLiteral("text"))
        return {(circle + rowTextRight(row)) / 2, y};
    return {row->width() - 3, y};
}

// Whether the row reaches well beyond its caption, so that a click at its
// "end" is not one on the caption as well.
inline bool rowReachesBeyondItsText(const QRadioButton *row)
{
    return spotOnRow(row, QStringLiteral("end")).x() > rowTextRight(row) + 10;
}
