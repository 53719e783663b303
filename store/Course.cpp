/*
 * Groups a detective's runs by ISO week for one exercise. ReadCourse reads each monthly file once,
 * then adds the runs still pending in the day lists. Each record passes through CourseBuilder,
 * which drops dates outside the range and keeps Weeks sorted by Monday. Search records pool their
 * questions per level, while span records keep runs, the best length and the longest length per
 * mode. take() completes the count of training days.
 */
#include "Course.h"

#include "StoreFiles.h"

#include <QFile>
#include <cmath>

tCourseWeek::tCourseWeek()
{
    // -999 marks a mode with no best length yet; best() and addSpan test for this exact value.
    Best.fill(-999);
}

// For example, 5 right out of 8 asked gives 62.5, and nearbyint gives 62.
std::optional<int> tCourseWeek::hitRate(int level) const
{
    if (Asked[level] <= 0)
        return std::nullopt;
    // nearbyint rounds halves to the even neighbour in the default mode,
    // as the program rounds its percentages everywhere.
    return int(std::nearbyint(double(Correct[level]) * 100.0 / double(Asked[level])));
}

std::optional<int> tCourseWeek::best(int mode) const
{
    if (Best[mode] == -999)
        return std::nullopt;
    return Best[mode];
}

std::optional<int> tCourseWeek::longest(int mode) const
{
    // Longest starts at 0, so it is only meaningful once the mode has had a run.
    if (ModeRuns[mode] == 0)
        return std::nullopt;
    return Longest[mode];
}

QString tCourseWeek::label() const
{
    // The week is padded to two digits: week 5 of 2026 gives "KW 05/2026".
    return QStringLiteral("KW %1/%2").arg(Week, 2, 10, QLatin1Char('0')).arg(Year);
}

QString tCourseWeek::dates() const
{
    const QDate sunday = Monday.addDays(6);
    return Monday.toString(QStringLiteral("dd.MM.")) + QChar(0x2013) + sunday.toString(QStringLiteral("dd.MM.yyyy"));
}

int tCourse::runs() const
{
    int total = 0;
    for (const tCourseWeek &week : Weeks)
        total += week.Runs;
    return total;
}

namespace {

// dayOfWeek runs from 1 for Monday to 7 for Sunday, so a Sunday moves back 6 days.
QDate MondayOf(QDate day)
{
    return day.addDays(1 - day.dayOfWeek());
}

} // namespace

// LastFourWeeks starts 21 days before this week's Monday, which makes four weeks counting the
// current one. The presets leave the end open, and All leaves both ends open.
tCourseRange CourseRangeFor(tCoursePreset preset, QDate today)
{
    switch (preset) {
    case tCoursePreset::LastFourWeeks:
        return {MondayOf(today).addDays(-21), {}};
    case tCoursePreset::LastThreeMonths:
        return {MondayOf(today.addMonths(-3)), {}};
    case tCoursePreset::All:
        break;
    }
    return {};
}

CourseBuilder::CourseBuilder(DayJournal::Exercise exercise, tCourseRange range) : m_range(range)
{
    m_course.Exercise = exercise;
}

// Answers the week holding the run, creating it if needed, or null for an unsplittable, invalid or
// out-of-range date. Accepted days also update the set of days and the bounds First and Last.
tCourseWeek *CourseBuilder::weekOf(tDateTime when)
{
    QDate day;
    QTime time;
    if (!SplitDayCount(when, day, time) || !day.isValid() || !m_range.contains(day))
        return nullptr;
    m_days.insert(day.toJulianDay());
    if (!m_course.First.isValid() || day < m_course.First)
        m_course.First = day;
    if (!m_course.Last.isValid() || day > m_course.Last)
        m_course.Last = day;
    const QDate monday = MondayOf(day);
    // Runs come in date order within a file, so the week sought is almost
    // always the last one or one just after it; search from the end.
    QList<tCourseWeek> &weeks = m_course.Weeks;
    auto at = weeks.end();
    // Steps back past every week later than the run's week, so an insert here keeps Weeks sorted.
    while (at != weeks.begin() && std::prev(at)->Monday > monday)
        --at;
    if (at != weeks.begin() && std::prev(at)->Monday == monday)
        return &*std::prev(at);
    tCourseWeek week;
    week.Monday = monday;
    // weekNumber also fills in the ISO year, which can differ from the calendar year around New
    // Year.
    week.Week = day.weekNumber(&week.Year);
    return &*weeks.insert(at, week);
}

void CourseBuilder::add(const tKatStat &record)
{
    tCourseWeek *week = weekOf(record.DateTime);
    if (!week)
        return;
    ++week->Runs;
    // A run counts in Runs even when nothing was asked at any level.
    for (int level = 1; level <= 4; ++level) {
        week->Asked[level] += record.Asked[level];
        week->Correct[level] += record.Correct[level];
    }
}

void CourseBuilder::addSpan(tDateTime when, int mode, qint32 best, int longest)
{
    tCourseWeek *week = weekOf(when);
    if (!week)
        return;
    ++week->Runs;
    // A mode outside 1..3 still counts in the week's Runs, but not in any mode's figures.
    if (!week->ModeRuns.contains(mode))
        return;
    ++week->ModeRuns[mode];
    if (best != -999)
        week->Best[mode] = week->Best[mode] == -999 ? best : qMax(week->Best[mode], best);
    week->Longest[mode] = qMax(week->Longest[mode], longest);
}

tCourse CourseBuilder::take()
{
    // Days are collected as Julian day numbers, so several runs on one day count as one training
    // day.
    m_course.TrainingDays = int(m_days.size());
    return std::move(m_course);
}

namespace {

// Skips empty and repeated names. A file ending with fewer than RecordSize bytes, or with a record
// that fails to read, is reported as damaged; reading stops there and the records before it are
// kept.
template <class Record> void ReadCourseFiles(CourseBuilder &builder, const QStringList &files)
{
    QSet<QString> done;
    for (const QString &name : files) {
        if (name.isEmpty() || done.contains(name))
            continue;
        done.insert(name);
        DataFile data(name);
        if (!data.open(QIODevice::ReadOnly)) {
            builder.addProblem(ShownName(name) + QStringLiteral(": ") + data.errorString());
            continue;
        }
        const qint64 size = data.size();
        Record record;
        while (data.pos() < size) {
            if (size - data.pos() < Record::RecordSize || !record.Read(data)) {
                builder.addProblem(DamagedFileText(name));
                break;
            }
            builder.add(record);
        }
    }
}

template <class Record> void AddPending(CourseBuilder &builder, const QList<Record> &records)
{
    for (const Record &record : records)
        builder.add(record);
}

} // namespace

// Pending records go through the same range and date checks as stored ones.
tCourse ReadCourse(const tUser &user, DayJournal::Exercise exercise, const tDayLists *pending,
                   tCourseRange range)
{
    CourseBuilder builder(exercise, range);
    switch (exercise) {
    case DayJournal::Exercise::Tele:
        ReadCourseFiles<tTeleStat>(builder, user.TeleFiles);
        if (pending)
            AddPending(builder, pending->Tele);
        break;
    case DayJournal::Exercise::Memo:
        ReadCourseFiles<tBmpSndStat>(builder, user.MemoFiles);
        if (pending)
            AddPending(builder, pending->Memo);
        break;
    case DayJournal::Exercise::Word:
        ReadCourseFiles<tWortKatStat>(builder, user.WordFiles);
        if (pending)
            AddPending(builder, pending->Word);
        break;
    case DayJournal::Exercise::Picture:
        ReadCourseFiles<tBmpKatStat>(builder, user.PictureFiles);
        if (pending)
            AddPending(builder, pending->Picture);
        break;
    }
    return builder.take();
}
