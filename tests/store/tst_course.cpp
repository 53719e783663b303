/*
 * Tests how a course is built from one exercise's results: runs from the monthly files listed in a
 * tUser, plus any runs of the day not saved yet, are grouped into ISO weeks. Category exercises
 * get a pooled hit rate per level, and span exercises get per-mode run counts with their best and
 * longest lengths. Each test writes record bytes through the fixtures into one temporary
 * directory, calls ReadCourse (or feeds a CourseBuilder directly), and compares labels, counts and
 * rates as text. The range presets are checked separately through CourseRangeFor.
 */
#include "Course.h"
#include "StoreFixtures.h"

#include <QTemporaryDir>
#include <QtTest>

using DayJournal::Exercise;

namespace {

// The day count of the date plus the hour as a fraction of a day; for example, hour 12 adds 0.5,
// and the default of 10 puts a run mid-morning.
double At(int y, int m, int d, double hour = 10)
{
    return DateToDayCount(QDate(y, m, d)) + hour / 24.0;
}

// The shortest length is fixed at 3; a best of -999 is what the tests below expect to show as
// "--", meaning no best length.
Fx::SpanRecord Span(double when, quint16 mode, qint32 best, quint16 longest)
{
    Fx::SpanRecord r;
    r.dateTime = when;
    r.mode = mode;
    r.bestLength = best;
    r.shortest = 3;
    r.longest = longest;
    return r;
}

// Each list must hold four values, taken in order for levels 1 to 4.
tKatStat Kat(double when, std::initializer_list<quint16> asked, std::initializer_list<quint16> correct)
{
    tKatStat r;
    r.DateTime = when;
    auto a = asked.begin();
    auto c = correct.begin();
    for (int level = 1; level <= 4; ++level) {
        r.Asked[level] = *a++;
        r.Correct[level] = *c++;
    }
    return r;
}

// "--" when hitRate has no value, as for a level where nothing was asked (level 3 of the first
// week below).
QString Rate(const tCourseWeek &week, int level)
{
    const auto rate = week.hitRate(level);
    return rate ? QString::number(*rate) : QStringLiteral("--");
}

// The same "--" convention for best and longest lengths, so a missing value can be compared as
// text.
QString Length(const std::optional<int> &value)
{
    return value ? QString::number(*value) : QStringLiteral("--");
}

} // namespace

class TestCourse : public QObject
{
    Q_OBJECT

private slots:
    void weekOfARun_data();
    void weekOfARun();
    void searchWeeksPoolTheirRuns();
    void spanWeeksTakeBestAndLongestPerMode();
    void aWeekAcrossTheYearIsOneWeek();
    void damagedAndMissingFilesAreNamedAndSkipped();
    void rangesCountWholeWeeks_data();
    void rangesCountWholeWeeks();

private:
    // One directory for the whole test object, so every test uses distinct file names.
    QTemporaryDir m_dir;
    // Writes the bytes and returns the full path, which is the form the tUser file lists hold.
    QString file(const QString &name, const QByteArray &bytes)
    {
        const QString path = m_dir.filePath(name);
        Fx::writeFile(path, bytes);
        return path;
    }
};

// ISO weeks: week 1 holds the year's first Thursday, so the turn of the
// year falls inside a week and some years have a week 53.
void TestCourse::weekOfARun_data()
{
    QTest::addColumn<QDate>("day");
    QTest::addColumn<QString>("label");
    QTest::addColumn<QString>("dates");
    QTest::newRow("thursday of week 1") << QDate(2026, 1, 1) << "KW 01/2026" << "29.12.–04.01.2026";
    QTest::newRow("week 53 of 2020") << QDate(2020, 12, 31) << "KW 53/2020" << "28.12.–03.01.2021";
    QTest::newRow("sunday in week 53 of the year before") << QDate(2021, 1, 3) << "KW 53/2020"
                                                            << "28.12.–03.01.2021";
    QTest::newRow("monday in week 1 of the next year") << QDate(2024, 12, 30) << "KW 01/2025"
                                                         << "30.12.–05.01.2025";
    QTest::newRow("sunday late evening") << QDate(2026, 12, 13) << "KW 50/2026" << "07.12.–13.12.2026";
}

void TestCourse::weekOfARun()
{
    QFETCH(QDate, day);
    QFETCH(QString, label);
    QFETCH(QString, dates);
    CourseBuilder builder(Exercise::Word, {});
    // 23.9/24 puts the run at 23:54, so a late Sunday run must still count to its own day; the
    // last row checks this by expecting week 50, not 51.
    builder.add(Kat(DateToDayCount(day) + 23.9 / 24, {1, 0, 0, 0}, {1, 0, 0, 0}));
    const tCourse course = builder.take();
    QCOMPARE(course.Weeks.size(), 1);
    QCOMPARE(course.Weeks[0].label(), label);
    QCOMPARE(course.Weeks[0].dates(), dates);
    // Monday is the first day of the run's week, whatever weekday the run fell on.
    QCOMPARE(course.Weeks[0].Monday.dayOfWeek(), 1);
}

// Two monthly files whose runs share the week of 30.03.–05.04.2026, and a
// run of the day not saved yet in the same week. The rate pools the
// questions: 3 of 8 and 2 of 4 are 5 of 12 (42 %), not the mean of 38 %
// and 50 %.
void TestCourse::searchWeeksPoolTheirRuns()
{
    tUser reg;
    reg.WordFiles << file(QStringLiteral("Max-WS-2026-03.dat"),
                          Fx::katRecord(At(2026, 3, 23), {8, 8, 0, 0}, {1, 3, 0, 0}) +
                              Fx::katRecord(At(2026, 3, 30), {8, 0, 0, 0}, {3, 0, 0, 0}))
                  << file(QStringLiteral("Max-WS-2026-04.dat"),
                          Fx::katRecord(At(2026, 4, 1), {4, 0, 0, 0}, {2, 0, 0, 0}));
    tDayLists pending;
    tWortKatStat today;
    // Assigns only the tKatStat part of the word record, which is all Kat fills.
    static_cast<tKatStat &>(today) = Kat(At(2026, 4, 5, 21), {0, 8, 0, 0}, {0, 7, 0, 0});
    pending.Word << today;

    // The empty last argument is the range with no bounds, so every week is read.
    const tCourse course = ReadCourse(reg, Exercise::Word, &pending, {});
    QVERIFY(course.Problems.isEmpty());
    QCOMPARE(course.Weeks.size(), 2);
    const tCourseWeek &first = course.Weeks[0];
    QCOMPARE(first.label(), QStringLiteral("KW 13/2026"));
    QCOMPARE(first.Runs, 1);
    QCOMPARE(Rate(first, 1), QStringLiteral("12")); // 12.5 to the even 12
    QCOMPARE(Rate(first, 2), QStringLiteral("38")); // 37.5 to the even 38
    QCOMPARE(Rate(first, 3), QStringLiteral("--"));
    const tCourseWeek &second = course.Weeks[1];
    QCOMPARE(second.label(), QStringLiteral("KW 14/2026"));
    QCOMPARE(second.Runs, 3);
    QCOMPARE(Rate(second, 1), QStringLiteral("42"));
    QCOMPARE(Rate(second, 2), QStringLiteral("88")); // 87.5 to the even 88
    QCOMPARE(Rate(second, 4), QStringLiteral("--"));
    // One run in week 13 and three in week 14, pooled from both monthly files and the pending
    // list.
    QCOMPARE(course.runs(), 4);
    // Training days are distinct dates: 23.03, 30.03, 01.04 and 05.04.
    QCOMPARE(course.TrainingDays, 4);
    QCOMPARE(course.First, QDate(2026, 3, 23));
    QCOMPARE(course.Last, QDate(2026, 4, 5));

    // The same history within a range that starts with the second week.
    const tCourse later = ReadCourse(reg, Exercise::Word, &pending, {QDate(2026, 3, 30), {}});
    QCOMPARE(later.Weeks.size(), 1);
    QCOMPARE(later.Weeks[0].Runs, 3);
}

void TestCourse::spanWeeksTakeBestAndLongestPerMode()
{
    tUser reg;
    reg.TeleFiles << file(QStringLiteral("Max-TS-2026-12.dat"),
                          Fx::teleRecord(Span(At(2026, 12, 1), 1, 5, 7)) +
                              Fx::teleRecord(Span(At(2026, 12, 2), 1, 6, 6)) +
                              Fx::teleRecord(Span(At(2026, 12, 3), 2, -999, 4)) +
                              Fx::teleRecord(Span(At(2026, 12, 8), 2, -999, 5)) +
                              Fx::teleRecord(Span(At(2026, 12, 9), 2, -999, 3)));
    // With no pending day lists, only the files are read.
    const tCourse course = ReadCourse(reg, Exercise::Tele, nullptr, {});
    QVERIFY(course.isSpan());
    QCOMPARE(course.Weeks.size(), 2);
    // Each of the five runs falls on a different date.
    QCOMPARE(course.TrainingDays, 5);
    const tCourseWeek &first = course.Weeks[0];
    // Week 49 runs from 30.11 to 06.12, so the runs of 1, 2 and 3 December fall in it.
    QCOMPARE(first.Runs, 3);
    QCOMPARE(first.ModeRuns[1], 2);
    // The best of mode 1 is the larger of 5 and 6, and its longest is the larger of 7 and 6.
    QCOMPARE(Length(first.best(1)), QStringLiteral("6"));
    QCOMPARE(Length(first.longest(1)), QStringLiteral("7"));
    QCOMPARE(first.ModeRuns[2], 1);
    QCOMPARE(Length(first.best(2)), QStringLiteral("--"));
    QCOMPARE(Length(first.longest(2)), QStringLiteral("4"));
    QCOMPARE(Length(first.longest(3)), QStringLiteral("--"));
    // A week of runs that never had a best length.
    const tCourseWeek &second = course.Weeks[1];
    QCOMPARE(second.ModeRuns[2], 2);
    QCOMPARE(Length(second.best(2)), QStringLiteral("--"));
    QCOMPARE(Length(second.longest(2)), QStringLiteral("5"));
    QCOMPARE(second.ModeRuns[1], 0);
}

// 28.12.2020–03.01.2021 is week 53 of 2020: its runs in the December and
// the January file pool into one week of the year it began in.
void TestCourse::aWeekAcrossTheYearIsOneWeek()
{
    tUser reg;
    reg.PictureFiles << file(QStringLiteral("Max-BK-2020-12.dat"),
                             Fx::katRecord(At(2020, 12, 31), {0, 4, 0, 0}, {0, 1, 0, 0}))
                     << file(QStringLiteral("Max-BK-2021-01.dat"),
                             Fx::katRecord(At(2021, 1, 3, 23.5), {0, 4, 0, 0}, {0, 2, 0, 0}) +
                                 Fx::katRecord(At(2021, 1, 4), {0, 4, 0, 0}, {0, 4, 0, 0}));
    const tCourse course = ReadCourse(reg, Exercise::Picture, nullptr, {});
    QCOMPARE(course.Weeks.size(), 2);
    QCOMPARE(course.Weeks[0].label(), QStringLiteral("KW 53/2020"));
    QCOMPARE(course.Weeks[0].Runs, 2);
    // 1 of 4 plus 2 of 4 pooled gives 37.5 %, which rounds to 38.
    QCOMPARE(Rate(course.Weeks[0], 2), QStringLiteral("38")); // 3 of 8
    QCOMPARE(course.Weeks[1].label(), QStringLiteral("KW 01/2021"));
    QCOMPARE(Rate(course.Weeks[1], 2), QStringLiteral("100"));
}

// A missing file, one cut inside its second record and one named twice:
// the course shows what can be read and says which files it could not.
void TestCourse::damagedAndMissingFilesAreNamedAndSkipped()
{
    QByteArray cut = Fx::memoRecord(Span(At(2026, 11, 2), 3, 4, 5)) + Fx::memoRecord(Span(At(2026, 11, 3), 3, 6, 6));
    // Cutting the tail leaves the first record whole, so only its run, with best 4, is expected
    // from this file.
    cut.chop(100);
    const QString damaged = file(QStringLiteral("Max-BS-2026-11.dat"), cut);
    const QString whole = file(QStringLiteral("Max-BS-2026-12.dat"), Fx::memoRecord(Span(At(2026, 12, 7), 3, 8, 9)));
    tUser reg;
    // The order is missing, damaged, then whole listed twice; the Problems follow that order, and
    // the repeated file adds no problem.
    reg.MemoFiles << m_dir.filePath(QStringLiteral("Max-BS-2026-10.dat")) << damaged << whole << whole;

    const tCourse course = ReadCourse(reg, Exercise::Memo, nullptr, {});
    QCOMPARE(course.Problems.size(), 2);
    QVERIFY(course.Problems[0].contains(QStringLiteral("Max-BS-2026-10.dat")));
    QVERIFY(course.Problems[1].contains(QStringLiteral("Max-BS-2026-11.dat")));
    QCOMPARE(course.Weeks.size(), 2);
    QCOMPARE(course.Weeks[0].Runs, 1);
    QCOMPARE(Length(course.Weeks[0].best(3)), QStringLiteral("4"));
    QCOMPARE(course.Weeks[1].Runs, 1); // the file named twice counts once
    QCOMPARE(Length(course.Weeks[1].longest(3)), QStringLiteral("9"));
}

void TestCourse::rangesCountWholeWeeks_data()
{
    QTest::addColumn<int>("preset");
    QTest::addColumn<QDate>("today");
    QTest::addColumn<QDate>("from");
    // Four weeks means the current week and the three before it: Wednesday 16.12 lies in the week
    // of Monday 14.12, three weeks back is Monday 23.11.
    QTest::newRow("four weeks, on a wednesday") << int(tCoursePreset::LastFourWeeks) << QDate(2026, 12, 16)
                                                << QDate(2026, 11, 23);
    // On a Monday the current week starts that same day, so the answer is unchanged.
    QTest::newRow("four weeks, on a monday") << int(tCoursePreset::LastFourWeeks) << QDate(2026, 12, 14)
                                             << QDate(2026, 11, 23);
    // Three months before Sunday 31.01.2027 is Saturday 31.10.2026, whose week starts on Monday
    // 26.10.
    QTest::newRow("three months across the year") << int(tCoursePreset::LastThreeMonths) << QDate(2027, 1, 31)
                                                   << QDate(2026, 10, 26);
    // All has no start, shown as an invalid date.
    QTest::newRow("everything") << int(tCoursePreset::All) << QDate(2026, 12, 16) << QDate();
}

void TestCourse::rangesCountWholeWeeks()
{
    QFETCH(int, preset);
    QFETCH(QDate, today);
    QFETCH(QDate, from);
    const tCourseRange range = CourseRangeFor(tCoursePreset(preset), today);
    QCOMPARE(range.From, from);
    // Every preset leaves the end open, so the range still contains today.
    QVERIFY(!range.To.isValid());
    QVERIFY(range.contains(today));
}

// The tests need no GUI application object.
QTEST_GUILESS_MAIN(TestCourse)
#include "tst_course.moc"
