#pragma once

#include "Course.h"

#include <QList>
#include <QString>

// The therapist's report as a PDF file on A4: a first page with the
// detective's name, the range and, per exercise, the runs, the training
// days and the first and last date; then the chart and the weekly table of
// each exercise that has runs, drawn as the "Verlauf" screen prints them.
// The file appears only when it is complete: a failure leaves whatever was
// there before. Only a new name or a regular file its user may write is
// written (OutputTarget). Answers false with the reason in error.
bool WriteCourseReport(const QString &fileName, const QString &traineeName, const QString &rangeText,
                       const QList<tCourse> &courses, QString *error = nullptr);

// The lines of the first page's table, one per exercise:
// "Wort-Fahndung: 12 Übungen an 9 Tagen, vom 02.03.2026 bis 30.03.2026".
QStringList CourseReportSummary(const QList<tCourse> &courses);
