/*
 * Tests turning a course of dated exercise records into weekly views: the table columns and rows,
 * the chart series, the axis range and a readable text per week. The helpers build records stamped
 * inside a given day; a CourseBuilder collects them for one exercise and take() hands the result
 * to CourseView. A last test checks how many weeks apart the axis labels are placed so that
 * neighbours never overlap.
 */
#include "CourseView.h"

#include <QtTest>

using DayJournal::Exercise;

namespace {

double At(QDate day)
{
    // Half a day is added to the day's count, so the stamp lies inside the day rather than on its
    // start.
    return DateToDayCount(day) + 0.5;
}

tKatStat Kat(QDate day, quint16 asked1, quint16 correct1)
{
    tKatStat r;
    r.DateTime = At(day);
    // Only level 1 is filled; the other levels keep their defaults.
    r.Asked[1] = asked1;
    r.Correct[1] = correct1;
    return r;
}

tTeleStat Tele(QDate day, quint16 mode, qint32 best, quint16 longest)
{
    tTeleStat r;
    r.DateTime = At(day);
    r.Mode = mode;
    r.BestLength = best;
    r.LongestLength = longest;
    return r;
}

} // namespace

class TestCourseView : public QObject
{
    Q_OBJECT

private slots:
    void searchTableAndLines();
    void spanTableAndLines();
    void descriptionReadsEveryWeek();
    void weekLabelsStandApart_data();
    void weekLabelsStandApart();
};

void TestCourseView::searchTableAndLines()
{
    CourseBuilder builder(Exercise::Picture, {});
    builder.add(Kat(QDate(2026, 11, 2), 8, 6));
    // Two weeks later and nothing asked: its row shows "--" and its series point is empty, while
    // the week between gets no row at all.
    builder.add(Kat(QDate(2026, 11, 16), 0, 0));
    const tCourseView view = CourseView(builder.take());
    QCOMPARE(view.Exercise, QStringLiteral("Bild-Fahndung"));
    QCOMPARE(view.AxisUnit, QStringLiteral("%"));
    QCOMPARE(view.MaxY, 100.0);
    QCOMPARE(view.Columns, QStringList({"Woche", "Zeitraum", "Übungen", "Stufe I", "Stufe II", "Stufe III",
                                        "Stufe IV"}));
    QCOMPARE(view.Rows.size(), 2);
    // 6 right of 8 gives 75 %; levels with no questions show "--".
    QCOMPARE(view.Rows[0], QStringList({"KW 45/2026", "02.11.–08.11.2026", "1", "75 %", "--", "--", "--"}));
    QCOMPARE(view.Rows[1][3], QStringLiteral("--"));
    QCOMPARE(view.Series.size(), 4);
    QCOMPARE(view.Series[0].Name, QStringLiteral("Stufe I"));
    QCOMPARE(view.Series[0].Values, QList<std::optional<double>>({75.0, std::nullopt}));
    QCOMPARE(view.Series[1].Values, QList<std::optional<double>>({std::nullopt, std::nullopt}));
}

void TestCourseView::spanTableAndLines()
{
    CourseBuilder builder(Exercise::Tele, {});
    builder.add(Tele(QDate(2026, 12, 1), 2, 5, 6));
    // A best length of −999 counts as no best: the row keeps the best 5 but takes the longest 7
    // and counts both runs.
    builder.add(Tele(QDate(2026, 12, 2), 2, -999, 7));
    const tCourseView view = CourseView(builder.take());
    QCOMPARE(view.AxisUnit, QStringLiteral("Länge"));
    QCOMPARE(view.MinY, 1.0);
    QCOMPARE(view.MaxY, 15.0);
    QCOMPARE(view.Columns, QStringList({"Woche", "Zeitraum", "Art", "beste Länge", "längste Länge", "Übungen"}));
    // One row per mode practised in the week; none for the modes not.
    QCOMPARE(view.Rows.size(), 1);
    QCOMPARE(view.Rows[0], QStringList({"KW 49/2026", "30.11.–06.12.2026", "Sehen", "5", "7", "2"}));
    QVERIFY(CourseDescription(view).contains(
        QStringLiteral("KW 49/2026 (30.11.–06.12.2026), Sehen: beste Länge 5, längste 7, 2 Übungen")));
    // Mode 2 is series 1; series 0 had no runs that week and holds an empty point.
    QCOMPARE(view.Series[1].Name, QStringLiteral("Sehen"));
    QCOMPARE(view.Series[1].Values, QList<std::optional<double>>({5.0}));
    QCOMPARE(view.Series[0].Values, QList<std::optional<double>>({std::nullopt}));

    CourseBuilder memo(Exercise::Memo, {});
    // With no records at all the memo axis still spans up to 20.
    QCOMPARE(CourseView(memo.take()).MaxY, 20.0);
}

void TestCourseView::descriptionReadsEveryWeek()
{
    CourseBuilder builder(Exercise::Word, {});
    builder.add(Kat(QDate(2026, 11, 2), 8, 6));
    builder.add(Kat(QDate(2026, 11, 4), 8, 2));
    const QString text = CourseDescription(CourseView(builder.take()));
    // Both runs fall in one week and are pooled: 8 right of 16 asked gives 50 % for level 1.
    QVERIFY2(text.contains(QStringLiteral("KW 45/2026 (02.11.–08.11.2026), 2 Übungen: Stufe I 50 %; Stufe II --")),
             qPrintable(text));
    QVERIFY(CourseDescription(CourseView(CourseBuilder(Exercise::Word, {}).take()))
                .contains(QStringLiteral("keine Übungen")));
}

// Labels about 70 px wide on a plot of about 700 px: 8 weeks get every
// label, a year every fourth or so, ten years one a year.
void TestCourseView::weekLabelsStandApart_data()
{
    QTest::addColumn<int>("weeks");
    QTest::addColumn<double>("plotWidth");
    QTest::addColumn<int>("step");
    QTest::newRow("8 weeks") << 8 << 700.0 << 1;
    QTest::newRow("52 weeks") << 52 << 700.0 << 13;
    QTest::newRow("520 weeks") << 520 << 700.0 << 104;
    QTest::newRow("520 weeks, narrow") << 520 << 300.0 << 156;
    QTest::newRow("520 weeks on paper") << 520 << 3000.0 << 26;
}

void TestCourseView::weekLabelsStandApart()
{
    QFETCH(int, weeks);
    QFETCH(double, plotWidth);
    QFETCH(int, step);
    const double labelWidth = 70;
    // slot is the width one week gets; 52 weeks on 700 px give about 13.5 px, so a step of 13 puts
    // labels about 175 px apart.
    const double slot = plotWidth / weeks;
    QCOMPARE(WeekLabelStep(weeks, slot, labelWidth), step);
    QVERIFY(step * slot >= labelWidth); // neighbouring labels never overlap
}

// QTEST_GUILESS_MAIN suffices because only data is built here, no widget.
QTEST_GUILESS_MAIN(TestCourseView)
#include "tst_courseview.moc"
