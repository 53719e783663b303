// Times the course screen's work over ten years of runs (four exercises,
// 30 runs a month each, made here): reading every monthly data file and
// grouping the runs by week, drawing the chart at 1920 × 1080 as the
// screen does, and writing the therapist's report of all four exercises.
// Prints the median and the spread of several rounds.
//
//   bench_course [--keep FOLDER] [--years N | --months N]
// --keep leaves a detective "Verlauf" with that history on door 1 of the data
// folder FOLDER (made if missing), for looking at the screen by hand.

#include "CourseChart.h"
#include "CourseReport.h"
#include "DoorList.h"
#include "LocaleFormats.h"
#include "Session.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>

using DayJournal::Exercise;

namespace {

// Each monthly file gets up to this many records per exercise; runs dated after today are left out
// in WriteMonth.
constexpr int RunsPerMonth = 30;
// Nine rounds, so after sorting in Measure the median is the fifth time, at index 4.
constexpr int Rounds = 9;

// Spreads the runs over the month passed as its first day. The day is run % daysInMonth and the
// hour runs from 9 to 16. In a 28-day month, run 29 falls on the 2nd at 14:10, because 29 % 28 = 1
// and 9 + 29 % 8 = 14.
tDateTime When(QDate month, int run)
{
    const QDate day = month.addDays(run % month.daysInMonth());
    return DateTimeToDayCount(QDateTime(day, QTime(9 + run % 8, 10)));
}

// Results that climb slowly over the years, with a dip every few weeks.
template <class Span> Span SpanRun(QDate month, int run, int monthIndex)
{
    Span r;
    r.Mode = quint16(1 + run % 3);
    r.DateTime = When(month, run);
    r.TaskCount = 20;
    // The level rises by one every twelve months and by 0 to 2 within the run cycle, and is capped
    // at LastLen - 1 so that LongestLength = level + 1 stays within LastLen. For month index 25
    // and run 4 it is FirstLen + 2 + 1.
    const int level = std::min(Span::LastLen - 1, Span::FirstLen + monthIndex / 12 + run % 3);
    r.ShortestLength = quint16(Span::FirstLen);
    r.LongestLength = quint16(level + 1);
    // Runs 6, 13, 20 and 27 of each month get -999 instead of the level.
    r.BestLength = run % 7 == 6 ? -999 : level;
    return r;
}

template <class Kat> Kat KatRun(QDate month, int run, int monthIndex)
{
    // Only indices 1 to 4 of Asked and Correct are filled.
    Kat r;
    r.DateTime = When(month, run);
    for (int level = 1; level <= 4; ++level) {
        r.Asked[level] = 8;
        // Eight questions per level. The correct count falls by two per level and rises by one
        // every 20 months, clamped to 0..8. For level 4, month 0, run 0 it is 0; for level 1,
        // month 119, run 2 it is 8 - 2 + 5 + 2 = 13, clamped to 8.
        r.Correct[level] = quint16(std::clamp(8 - level * 2 + monthIndex / 20 + run % 3, 0, 8));
    }
    return r;
}

template <class Record>
void WriteMonth(const QString &folder, const QString &name, const QString &code, QDate month, int index,
                QStringList &files, Record (*make)(QDate, int, int))
{
    // The file name is folder, user name, exercise code, then two-digit year and month, so the
    // third month of a year ending in 24 gives "_24_03.dat".
    const QString file = folder + name + code +
                         QStringLiteral("_%1_%2.dat")
                             .arg(month.year() % 100, 2, 10, QLatin1Char('0'))
                             .arg(month.month(), 2, 10, QLatin1Char('0'));
    QByteArray bytes;
    for (int run = 0; run < RunsPerMonth; ++run) {
        const Record record = make(month, run, index);
        // Drops runs dated later than today, so the current month's file holds only the days up to
        // today. The file is still written and listed even if nothing is left.
        if (DayCountToDate(record.DateTime) <= QDate::currentDate())
            bytes += record.toBytes();
    }
    QFile out(file);
    if (!out.open(QIODevice::WriteOnly) || out.write(bytes) != bytes.size())
        qFatal("cannot write %s", qPrintable(file));
    files << file;
}

struct Figures
{
    double median;
    double low;
    double high;
};

// Runs the work Rounds times and returns the median with the fastest and slowest time, in
// milliseconds.
Figures Measure(const std::function<void()> &work)
{
    QList<double> times;
    for (int round = 0; round < Rounds; ++round) {
        QElapsedTimer timer;
        timer.start();
        work();
        times << timer.nsecsElapsed() / 1e6;
    }
    std::sort(times.begin(), times.end());
    return {times[times.size() / 2], times.first(), times.last()};
}

} // namespace

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    SetFormatLocale(QLocale(QLocale::German, QLocale::Germany));
    const QStringList args = app.arguments();
    QTemporaryDir scratch;
    QString folder = scratch.path() + QLatin1Char('/');
    int years = 10;
    // Index 0 is the program name, and a flag with no value after it is ignored. With --keep the
    // history is written into that folder instead of the temporary one.
    if (const int at = int(args.indexOf(QStringLiteral("--keep"))); at > 0 && at + 1 < args.size()) {
        QDir().mkpath(args[at + 1]);
        folder = QDir(args[at + 1]).absolutePath() + QLatin1Char('/');
    }
    int months = 0;
    // A value below 1, or one that is not a number (toInt gives 0), becomes 1.
    if (const int at = int(args.indexOf(QStringLiteral("--years"))); at > 0 && at + 1 < args.size())
        years = std::max(1, args[at + 1].toInt());
    // A positive --months takes precedence over --years when the first month is worked out.
    if (const int at = int(args.indexOf(QStringLiteral("--months"))); at > 0 && at + 1 < args.size())
        months = std::max(1, args[at + 1].toInt());

    const QString name = QStringLiteral("Verlauf");
    Session session(folder);
    // The callback rewrites the door list so that its first entry, door 1, carries the new
    // detective's name. Any result other than Created stops the program.
    if (session.createDetective(name, 1, [&] {
            tDoorNames doors = ReadDoorList(DoorListFile(folder));
            doors[0] = name;
            return WriteDoorList(DoorListFile(folder), doors);
        }) != Session::Creation::Created)
        qFatal("cannot create the detective in %s", qPrintable(folder));
    tUser &user = *session.user();
    const QDate today = QDate::currentDate();
    // Both branches start from the first of the current month. --months 1 gives only this month,
    // and --years 10 gives 120 months ending with the current one.
    const QDate first = months > 0 ? QDate(today.year(), today.month(), 1).addMonths(1 - months)
                                   : QDate(today.year(), today.month(), 1).addYears(-years).addMonths(1);
    int index = 0;
    // index counts months from 0 and is the month index that SpanRun and KatRun use for the slow
    // rise. After the loop it is the number of months.
    for (QDate month = first; month <= today; month = month.addMonths(1), ++index) {
        // Each call appends its file to the user's list for that exercise; the registry is saved
        // only after all four lists are complete.
        WriteMonth<tTeleStat>(folder, name, CodeTele, month, index, user.TeleFiles, SpanRun<tTeleStat>);
        WriteMonth<tBmpSndStat>(folder, name, CodeMemo, month, index, user.MemoFiles, SpanRun<tBmpSndStat>);
        WriteMonth<tWortKatStat>(folder, name, CodeWord, month, index, user.WordFiles, KatRun<tWortKatStat>);
        WriteMonth<tBmpKatStat>(folder, name, CodePicture, month, index, user.PictureFiles, KatRun<tBmpKatStat>);
    }
    if (!session.saveRegistry())
        qFatal("cannot write the registry");

    std::printf("course of %d months, %d runs per exercise and month\n", index, RunsPerMonth);
    QImage screen(1920, 1080, QImage::Format_RGB32);
    QFont font(QStringLiteral("Arial"));
    font.setPixelSize(24);
    for (Exercise exercise : {Exercise::Word, Exercise::Memo}) {
        tCourse course;
        // Each part is timed on its own. group reuses the course from the last read, and draw
        // reuses the view from the last group.
        const Figures read = Measure([&] { course = ReadCourse(user, exercise, nullptr, {}); });
        tCourseView view;
        const Figures group = Measure([&] { view = CourseView(course); });
        const Figures draw = Measure([&] {
            QPainter painter(&screen);
            CourseChart::paint(painter, QRect(0, 0, 1920, 620), view, font);
        });
        // The whole path in one step; only this figure's spread is printed.
        const Figures all = Measure([&] {
            const tCourseView shown = CourseView(ReadCourse(user, exercise, nullptr, {}));
            QPainter painter(&screen);
            CourseChart::paint(painter, QRect(0, 0, 1920, 620), shown, font);
        });
        std::printf("%-20s %4d weeks  read+group %7.2f ms  view %6.2f ms  draw %7.2f ms  "
                    "all %7.2f ms (min %.2f, max %.2f)\n",
                    qPrintable(CourseExerciseName(exercise)), int(course.Weeks.size()), read.median,
                    group.median, draw.median, all.median, all.low, all.high);
    }
    // The therapist's report of everything: four exercises, each with its
    // chart and a table of every week.
    const QString pdf = scratch.filePath(QStringLiteral("bericht.pdf"));
    // Each round reads all four courses again and overwrites the same PDF. The size printed is
    // that of the last round's file.
    const Figures report = Measure([&] {
        QList<tCourse> courses;
        for (Exercise exercise : {Exercise::Word, Exercise::Picture, Exercise::Tele, Exercise::Memo})
            courses << ReadCourse(user, exercise, nullptr, {});
        if (!WriteCourseReport(pdf, name, QStringLiteral("alles"), courses))
            qFatal("cannot write the report");
    });
    std::printf("report (4 exercises, every week)  %7.1f ms (min %.1f, max %.1f), %lld bytes\n", report.median,
                report.low, report.high, QFileInfo(pdf).size());
    return 0;
}
