/*
 * Turns a tCourse into the tCourseView that the chart, the table and the spoken description all
 * read. Length exercises get one series per mode with the best length per week, and one table row
 * per week and practised mode. The others get one series per level with the weekly hit rate, and
 * one row per week. CourseDescription reads those rows back in their column order, and the two
 * step functions choose the spacing of week labels and value grid lines.
 */
#include "CourseView.h"

#include "FeedbackData.h"

using DayJournal::Exercise;

namespace {

QString Value(const std::optional<int> &value, const QString &unit = {})
{
    // A missing value shows as "--"; the unit is added only to a present value.
    return value ? QString::number(*value) + unit : QStringLiteral("--");
}

QString SpokenRuns(int runs)
{
    return runs == 1 ? QStringLiteral("1 Übung") : QString::number(runs) + QStringLiteral(" Übungen");
}

} // namespace

QString CourseExerciseName(Exercise exercise)
{
    switch (exercise) {
    case Exercise::Word:
        return QStringLiteral("Wort-Fahndung");
    case Exercise::Picture:
        return QStringLiteral("Bild-Fahndung");
    case Exercise::Tele:
        return QStringLiteral("Telefonvermittlung");
    case Exercise::Memo:
        return QStringLiteral("Memo-Protokoll");
    }
    // Reached only for an exercise value not listed above; it gives an empty name.
    return {};
}

tCourseView CourseView(const tCourse &course)
{
    tCourseView view;
    view.Exercise = CourseExerciseName(course.Exercise);
    view.Problems = course.Problems;
    view.Runs = course.runs();
    for (const tCourseWeek &week : course.Weeks)
        view.WeekLabels << week.label();

    if (course.isSpan()) {
        view.Title = view.Exercise + QStringLiteral(": beste Länge je Woche");
        view.AxisUnit = QStringLiteral("Länge");
        view.MinY = 1;
        // The value axis runs from 1 to 15 for Telefonvermittlung and from 1 to 20 for the other
        // length exercises.
        view.MaxY = course.Exercise == Exercise::Tele ? 15 : 20;
        for (int mode = 1; mode <= 3; ++mode) {
            tCourseSeries series{SeqModeHeading(mode), {}};
            for (const tCourseWeek &week : course.Weeks)
                series.Values << (week.best(mode) ? std::optional<double>(*week.best(mode)) : std::nullopt);
            view.Series << series;
        }
        // One row per week and mode practised in it: six columns stay
        // readable on the smallest screen, where twelve did not.
        view.Columns = {QStringLiteral("Woche"),       QStringLiteral("Zeitraum"),      QStringLiteral("Art"),
                        QStringLiteral("beste Länge"), QStringLiteral("längste Länge"), QStringLiteral("Übungen")};
        for (const tCourseWeek &week : course.Weeks) {
            for (int mode = 1; mode <= 3; ++mode) {
                // A mode with no runs in a week gets no table row, while its series still holds
                // nullopt for that week.
                if (week.ModeRuns[mode] == 0)
                    continue;
                view.Rows << QStringList{week.label(), week.dates(), SeqModeHeading(mode), Value(week.best(mode)),
                                         Value(week.longest(mode)), QString::number(week.ModeRuns[mode])};
            }
        }
    } else {
        view.Title = view.Exercise + QStringLiteral(": Treffer je Woche");
        view.AxisUnit = QStringLiteral("%");
        view.MinY = 0;
        view.MaxY = 100;
        view.Columns = {QStringLiteral("Woche"), QStringLiteral("Zeitraum"), QStringLiteral("Übungen")};
        for (int level = 1; level <= 4; ++level) {
            tCourseSeries series{KatLevelLabel(level), {}};
            for (const tCourseWeek &week : course.Weeks)
                series.Values << (week.hitRate(level) ? std::optional<double>(*week.hitRate(level)) : std::nullopt);
            view.Series << series;
            view.Columns << KatLevelLabel(level);
        }
        for (const tCourseWeek &week : course.Weeks) {
            QStringList row{week.label(), week.dates(), QString::number(week.Runs)};
            for (int level = 1; level <= 4; ++level)
                row << Value(week.hitRate(level), QStringLiteral(" %"));
            view.Rows << row;
        }
    }
    return view;
}

QString CourseDescription(const tCourseView &view)
{
    QStringList parts;
    parts << view.Title;
    if (view.isEmpty())
        parts << QStringLiteral("Im gewählten Zeitraum gibt es keine Übungen.");
    const bool span = view.isSpan();
    for (const QStringList &row : view.Rows) {
        // The row indices follow the column order set in CourseView: 0 is the week and 1 the
        // dates. For lengths, 2 to 5 are the mode, best, longest and runs. Otherwise 2 is the runs
        // and 3 to 6 are the four levels.
        const QString week = row[0] + QStringLiteral(" (") + row[1] + QStringLiteral("), ");
        if (span) {
            parts << week + row[2] + QStringLiteral(": beste Länge ") + row[3] + QStringLiteral(", längste ") +
                         row[4] + QStringLiteral(", ") + SpokenRuns(row[5].toInt());
            continue;
        }
        QStringList values;
        for (int level = 1; level <= 4; ++level)
            values << KatLevelLabel(level) + QStringLiteral(" ") + row[2 + level];
        parts << week + SpokenRuns(row[2].toInt()) + QStringLiteral(": ") + values.join(QStringLiteral("; "));
    }
    return parts.join(QStringLiteral(". ")) + QStringLiteral(".");
}

int WeekLabelStep(int weeks, double slotWidth, double labelWidth)
{
    if (weeks <= 1 || slotWidth <= 0)
        return 1;
    // Example: slots 20 pixels wide and labels 60 wide need 75. Step 1 gives 20, step 2 gives 40,
    // and step 4 gives 80, so every fourth week is labelled.
    const double needed = labelWidth * 1.25; // a gap of a quarter label between labels
    for (int step : {1, 2, 4, 13, 26, 52}) {
        if (step * slotWidth >= needed)
            return step;
    }
    // Beyond 52, the step grows in multiples of 52 but stops once it reaches the number of weeks.
    // With 100 weeks in 1-pixel slots, it stops at 104.
    int step = 52;
    while (step * slotWidth < needed && step < weeks)
        step += 52;
    return step;
}

double ValueGridStep(double range, double height, double minGap)
{
    for (double step : {1.0, 2.0, 5.0, 10.0, 20.0, 25.0, 50.0}) {
        // A zero or negative range returns a step of 1. When even 50 leaves the lines too close,
        // the step is 100.
        if (range <= 0 || height * step / range >= minGap)
            return step;
    }
    return 100;
}
