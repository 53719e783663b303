#pragma once

#include "Indexed.h"
#include "ResultFiles.h"
#include "UserRegistry.h"

#include <QDate>
#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>
#include <optional>

// The course of one exercise over the weeks of a therapy: every run of a
// detective, saved in his monthly data files or still in the day lists,
// grouped by ISO calendar week (Monday to Sunday).

// One week with at least one run.
struct tCourseWeek
{
    int Year = 0; // ISO year of the week
    int Week = 0; // ISO week number, 1..53
    QDate Monday;
    int Runs = 0;

    // Word and picture search: questions and right answers of the week's
    // runs, pooled per level.
    tIndexed<qint64, 1, 4> Asked;
    tIndexed<qint64, 1, 4> Correct;

    // Telephone and memo protocol, per mode 1..3 (heard, seen, both): the
    // runs, the best length reached (-999 while no run had one) and the
    // longest length presented (0 while there was no run).
    tIndexed<int, 1, 3> ModeRuns;
    tIndexed<qint32, 1, 3> Best;
    tIndexed<qint32, 1, 3> Longest;

    tCourseWeek();

    // Pooled hit rate in whole percent, halves to the even neighbour;
    // none when nothing was asked at the level.
    std::optional<int> hitRate(int level) const;
    std::optional<int> best(int mode) const;
    std::optional<int> longest(int mode) const;

    QString label() const; // "KW 05/2026"
    QString dates() const; // "26.01.–01.02.2026"
};

struct tCourse
{
    DayJournal::Exercise Exercise = DayJournal::Exercise::Word;
    QList<tCourseWeek> Weeks; // oldest first
    // One line per monthly data file that could not be read, or only in
    // part: the file's name and why.
    QStringList Problems;
    // The days with at least one run, the first and the last of them.
    int TrainingDays = 0;
    QDate First;
    QDate Last;

    bool isSpan() const
    {
        return Exercise == DayJournal::Exercise::Tele || Exercise == DayJournal::Exercise::Memo;
    }
    int runs() const;
};

// Inclusive calendar days; an invalid date leaves that side open.
struct tCourseRange
{
    QDate From;
    QDate To;
    bool contains(QDate day) const
    {
        return (!From.isValid() || day >= From) && (!To.isValid() || day <= To);
    }
};

// The ranges offered on the screen, counted in whole weeks back from the
// week of today: the last four weeks are this week and the three before.
enum class tCoursePreset { LastFourWeeks, LastThreeMonths, All };
tCourseRange CourseRangeFor(tCoursePreset preset, QDate today);

// Pure grouping of records already read, for the reader below and tests.
class CourseBuilder
{
public:
    CourseBuilder(DayJournal::Exercise exercise, tCourseRange range);
    void add(const tKatStat &record);
    void add(const tTeleStat &record) { addSpan(record.DateTime, record.Mode, record.BestLength, record.LongestLength); }
    void add(const tBmpSndStat &record) { addSpan(record.DateTime, record.Mode, record.BestLength, record.LongestLength); }
    void addProblem(const QString &text) { m_course.Problems << text; }
    tCourse take();

private:
    tCourseWeek *weekOf(tDateTime when);
    void addSpan(tDateTime when, int mode, qint32 best, int longest);

    tCourse m_course;
    tCourseRange m_range;
    QSet<qint64> m_days;
};

// Reads every monthly data file of the exercise that the detective's
// registry lists (each once), adds the day's runs not saved yet (pending;
// may be null) and groups them by week. A file that cannot be opened or
// ends inside a record is named in Problems; the records before the
// damage count. Records with an impossible date are left out.
tCourse ReadCourse(const tUser &user, DayJournal::Exercise exercise, const tDayLists *pending,
                   tCourseRange range);
