// The course of an exercise over the weeks ("Verlauf", the therapist's
// report), read from the monthly data files: the input is taken as a data
// file of each of the four kinds, listed twice in the registry beside a
// file that is missing. Whatever it holds, every whole record with a real
// date counts once in the week of its day, with its own counts, the record
// cut short at the end is reported as a problem and not read, and the
// figures the screen shows stay what they say (no negative counts, no more
// training days than runs). The expected course is worked out here from
// the documented layouts, without the program's record readers.

#include "FuzzSupport.h"

#include "Course.h"

#include <QBuffer>
#include <QMap>
#include <QSet>

using DayJournal::Exercise;

namespace {

const QString DataFile = QStringLiteral("MaxWS_04_06.dat");
const QString MissingFile = QStringLiteral("MaxWS_04_05.dat");

// One week as the records of the input give it.
struct tExpectedWeek
{
    int runs = 0;
    qint64 asked[5] = {};
    qint64 correct[5] = {};
    int modeRuns[4] = {};
    qint32 best[4] = {-999, -999, -999, -999};
    qint32 longest[4] = {};
};

struct tExpected
{
    qsizetype records = 0; // whole records in the file
    bool cutShort = false;
    QMap<QDate, tExpectedWeek> weeks; // by Monday
    QSet<QDate> days;
    int runs = 0;
};

QDate mondayOf(QDate day)
{
    return day.addDays(1 - day.dayOfWeek());
}

// Word and picture search: kind, day count at 2, then asked and right per
// level 1..4 (two bytes each, alternating) from 10.
tExpected expectedLevels(const QByteArray &input, qint64 recordSize, const tCourseRange &range)
{
    tExpected e;
    e.records = input.size() / recordSize;
    e.cutShort = input.size() % recordSize != 0;
    for (qsizetype r = 0; r < e.records; ++r) {
        const qsizetype at = r * recordSize;
        const QDate day = DayCountToDate(Fuzz::f64At(input, at + 2));
        if (!day.isValid() || !range.contains(day))
            continue;
        tExpectedWeek &week = e.weeks[mondayOf(day)];
        ++week.runs;
        ++e.runs;
        e.days.insert(day);
        for (int level = 1; level <= 4; ++level) {
            week.asked[level] += Fuzz::u16At(input, at + 10 + 4 * (level - 1));
            week.correct[level] += Fuzz::u16At(input, at + 12 + 4 * (level - 1));
        }
    }
    return e;
}

// Telephone and memo protocol: mode at 4, day count at 6, best length at
// 16 (signed, -999 for none), longest length at 22.
tExpected expectedSpans(const QByteArray &input, qint64 recordSize, const tCourseRange &range)
{
    tExpected e;
    e.records = input.size() / recordSize;
    e.cutShort = input.size() % recordSize != 0;
    for (qsizetype r = 0; r < e.records; ++r) {
        const qsizetype at = r * recordSize;
        const QDate day = DayCountToDate(Fuzz::f64At(input, at + 6));
        if (!day.isValid() || !range.contains(day))
            continue;
        tExpectedWeek &week = e.weeks[mondayOf(day)];
        ++week.runs;
        ++e.runs;
        e.days.insert(day);
        const int mode = Fuzz::u16At(input, at + 4);
        if (mode < 1 || mode > 3)
            continue;
        ++week.modeRuns[mode];
        const qint32 best = Fuzz::i32At(input, at + 16);
        if (best != -999)
            week.best[mode] = week.best[mode] == -999 ? best : qMax(week.best[mode], best);
        week.longest[mode] = qMax<qint32>(week.longest[mode], Fuzz::u16At(input, at + 22));
    }
    return e;
}

// pendingCopies: how often each run is in the course, once from the file
// and once more when the same records are handed in as the day's runs.
void checkCourse(const tCourse &course, const tExpected &e, Exercise exercise, int pendingCopies,
                 const QString &dataFile)
{
    FUZZ_CHECK(course.Exercise == exercise, "the course is of another exercise");
    FUZZ_CHECK(course.isSpan() == (exercise == Exercise::Tele || exercise == Exercise::Memo),
               "a span exercise is not taken for one");

    // The missing file first, then the damaged one; the file listed twice
    // is read once.
    FUZZ_CHECK(course.Problems.size() == 1 + (e.cutShort ? 1 : 0), "not every unreadable file is reported");
    FUZZ_CHECK(course.Problems.first().contains(MissingFile), "the missing file is not named");
    if (e.cutShort)
        FUZZ_CHECK(course.Problems.last().contains(dataFile), "the damaged file is not named");

    FUZZ_CHECK(course.runs() == pendingCopies * e.runs, "not every run with a date counts once");
    FUZZ_CHECK(course.runs() <= pendingCopies * e.records, "more runs than records read");
    FUZZ_CHECK(course.TrainingDays == e.days.size(), "the training days are not the days of the runs");
    FUZZ_CHECK(course.TrainingDays >= 0 && course.TrainingDays <= course.runs(),
               "more training days than runs");
    if (e.days.isEmpty()) {
        FUZZ_CHECK(!course.First.isValid() && !course.Last.isValid(),
                   "a course without runs has a first day");
    } else {
        const QList<QDate> days(e.days.begin(), e.days.end());
        FUZZ_CHECK(course.First == *std::min_element(days.begin(), days.end()), "the first day is wrong");
        FUZZ_CHECK(course.Last == *std::max_element(days.begin(), days.end()), "the last day is wrong");
    }

    FUZZ_CHECK(course.Weeks.size() == e.weeks.size(), "the runs are not grouped into their weeks");
    auto expected = e.weeks.cbegin();
    for (const tCourseWeek &week : course.Weeks) {
        const tExpectedWeek &want = expected.value();
        FUZZ_CHECK(week.Monday == expected.key(), "the weeks are not in order, or not of the runs' days");
        ++expected;
        FUZZ_CHECK(week.Monday.dayOfWeek() == 1, "a week does not begin on a Monday");
        // ISO weeks: the week belongs to the year of its Thursday.
        const QDate thursday = week.Monday.addDays(3);
        FUZZ_CHECK(week.Year == thursday.year(), "a week is counted in the wrong year");
        FUZZ_CHECK(week.Week == (thursday.dayOfYear() + 6) / 7, "a week has the wrong number");
        FUZZ_CHECK(week.Week >= 1 && week.Week <= 53, "a week number outside 1..53");
        FUZZ_CHECK(!week.label().isEmpty() && !week.dates().isEmpty(), "a week without a label");
        FUZZ_CHECK(week.Runs > 0 && week.Runs == pendingCopies * want.runs, "a week's runs are miscounted");

        for (int level = 1; level <= 4; ++level) {
            FUZZ_CHECK(week.Asked[level] >= 0 && week.Correct[level] >= 0, "a negative count of answers");
            FUZZ_CHECK(week.Asked[level] == pendingCopies * want.asked[level] &&
                           week.Correct[level] == pendingCopies * want.correct[level],
                       "a week's answers are not the sum of its runs'");
            const std::optional<int> rate = week.hitRate(level);
            FUZZ_CHECK(rate.has_value() == (week.Asked[level] > 0), "a hit rate without questions");
            if (rate)
                FUZZ_CHECK(*rate >= 0, "a negative hit rate");
        }
        int modeRuns = 0;
        for (int mode = 1; mode <= 3; ++mode) {
            FUZZ_CHECK(week.ModeRuns[mode] == pendingCopies * want.modeRuns[mode],
                       "a mode's runs are miscounted");
            modeRuns += week.ModeRuns[mode];
            FUZZ_CHECK(week.Best[mode] == want.best[mode], "a week's best length is not its runs' best");
            FUZZ_CHECK(week.Longest[mode] == want.longest[mode] && week.Longest[mode] >= 0,
                       "a week's longest length is not its runs' longest");
            FUZZ_CHECK(week.longest(mode).has_value() == (week.ModeRuns[mode] > 0),
                       "a longest length shown for a mode without runs");
            FUZZ_CHECK(week.best(mode).has_value() == (week.Best[mode] != -999),
                       "a best length shown for none");
        }
        FUZZ_CHECK(modeRuns <= week.Runs, "more runs per mode than runs");
        if (!course.isSpan())
            FUZZ_CHECK(modeRuns == 0, "a search run counted in a mode");
    }
}

template <class Record> QList<Record> recordsOf(const QByteArray &input)
{
    QBuffer buffer;
    buffer.setData(input);
    buffer.open(QIODevice::ReadOnly);
    QList<Record> records;
    Record record;
    while (record.Read(buffer))
        records << record;
    return records;
}

template <class Record>
void checkExercise(const QByteArray &input, Exercise exercise, QList<Record> tDayLists::*pendingList,
                   tExpected (*expect)(const QByteArray &, qint64, const tCourseRange &))
{
    const QString dataFile = Fuzz::scratchFolder() + DataFile;
    tUser user;
    user.Name = QStringLiteral("Max");
    const QStringList files{Fuzz::scratchFolder() + MissingFile, dataFile, dataFile};
    switch (exercise) {
    case Exercise::Tele:
        user.TeleFiles = files;
        break;
    case Exercise::Memo:
        user.MemoFiles = files;
        break;
    case Exercise::Word:
        user.WordFiles = files;
        break;
    case Exercise::Picture:
        user.PictureFiles = files;
        break;
    }

    const tExpected all = expect(input, Record::RecordSize, {});
    checkCourse(ReadCourse(user, exercise, nullptr, {}), all, exercise, 1, dataFile);

    // The day's runs not saved yet count beside the saved ones: the same
    // records handed in as pending count twice.
    tDayLists pending;
    pending.*pendingList = recordsOf<Record>(input);
    FUZZ_CHECK((pending.*pendingList).size() == all.records, "the records of the input are not all read");
    checkCourse(ReadCourse(user, exercise, &pending, {}), all, exercise, 2, dataFile);

    // Limited to the last day with a run: the runs of that day alone.
    if (!all.days.isEmpty()) {
        const QList<QDate> days(all.days.begin(), all.days.end());
        const QDate last = *std::max_element(days.begin(), days.end());
        const tCourseRange range{last, last};
        checkCourse(ReadCourse(user, exercise, nullptr, range), expect(input, Record::RecordSize, range),
                    exercise, 1, dataFile);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    Fuzz::messages();
    const QByteArray input = Fuzz::bytesOf(data, size);
    Fuzz::writeScratchFile(DataFile, input);

    checkExercise<tTeleStat>(input, Exercise::Tele, &tDayLists::Tele, expectedSpans);
    checkExercise<tBmpSndStat>(input, Exercise::Memo, &tDayLists::Memo, expectedSpans);
    checkExercise<tWortKatStat>(input, Exercise::Word, &tDayLists::Word, expectedLevels);
    checkExercise<tBmpKatStat>(input, Exercise::Picture, &tDayLists::Picture, expectedLevels);
    return 0;
}
