#pragma once

#include "Course.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

// What the "Verlauf" screen, its printed pages and the therapist's report
// show of a course: the lines of the chart, its axis and the table, as
// plain values and texts, so that all three draw the same numbers.

struct tCourseSeries
{
    QString Name; // "Stufe I", "Hören", …
    QList<std::optional<double>> Values; // one per week; none: no point
};

struct tCourseView
{
    QString Exercise; // "Wort-Fahndung"
    QString Title;    // the chart's title
    QString AxisUnit; // "%" or "Länge"
    double MinY = 0;
    double MaxY = 100;
    QStringList WeekLabels; // "KW 05/2026"
    QList<tCourseSeries> Series;
    QStringList Columns;    // the table's headings
    QList<QStringList> Rows; // one per week, oldest first
    QStringList Problems;    // files that could not be read
    int Runs = 0;

    bool isEmpty() const { return WeekLabels.isEmpty(); }
    bool isSpan() const { return AxisUnit != QStringLiteral("%"); }
    // The columns of words (week, dates, mode) stand left, numbers right.
    int textColumns() const { return isSpan() ? 3 : 2; }
};

// "Wort-Fahndung", "Bild-Fahndung", "Telefonvermittlung", "Memo-Protokoll".
QString CourseExerciseName(DayJournal::Exercise exercise);

tCourseView CourseView(const tCourse &course);

// The table read out for a screen reader: each week with its values.
QString CourseDescription(const tCourseView &view);

// Every how many weeks the axis gets a label, so that labels labelWidth
// wide stand apart on an axis where weeks are slotWidth apart: 1, 2, 4, 13,
// 26, 52 or a multiple of 52 (quarters and years for long courses).
int WeekLabelStep(int weeks, double slotWidth, double labelWidth);
// The distance of the value axis' labelled grid lines: the smallest of 1,
// 2, 5, 10, 20, 25, 50 that leaves lines at least minGap pixels apart.
double ValueGridStep(double range, double height, double minGap);
