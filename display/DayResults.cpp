#include "DayResults.h"

#include "Clock.h"
#include "FeedbackGeometry.h"

#include <algorithm>

namespace {

quint16 runCount(qsizetype n)
{
    return quint16(std::min<qsizetype>(n, 0xFFFF));
}

// Right answers over questions per level, pooled over all runs; -999 for a
// level no run asked (and for all of them without runs).
template <typename Record> tIndexed<double, 1, 4> pooledRates(const QList<Record> &runs)
{
    tIndexed<double, 1, 4> rates;
    rates.fill(NoFeedbackValue);
    if (runs.isEmpty())
        return rates;
    for (int level = 1; level <= 4; ++level) {
        // Wide sums: many runs of 16-bit counters must not wrap.
        qint64 asked = 0;
        qint64 correct = 0;
        for (const Record &run : runs) {
            asked += run.Asked[level];
            correct += run.Correct[level];
        }
        if (asked > 0)
            rates[level] = double(correct) * 100 / double(asked);
    }
    return rates;
}

struct tTodaySpan
{
    tIndexed<quint16, 1, 3> runs;
    tIndexed<double, 1, 3> safe;
};

// Mean best length per mode of the runs that have one; every run of the
// mode counts among its runs.
template <typename Record> tTodaySpan todaySpan(const QList<Record> &records, int &longest)
{
    tIndexed<int, 1, 3> counted;
    tIndexed<double, 1, 3> sum;
    sum.fill(NoFeedbackValue);
    tTodaySpan today;
    for (const Record &r : records) {
        longest = std::max(longest, int(r.LongestLength));
        if (!tIndexed<int, 1, 3>::contains(r.Mode))
            continue;
        // Every run of the mode counts, as the footer counts it: a telephone
        // run without a best length once showed "n=0/0" below "1 x Telefon".
        today.runs[r.Mode] = quint16(std::min(today.runs[r.Mode] + 1, 0xFFFF));
        if (r.BestLength == qint32(NoFeedbackValue))
            continue;
        counted[r.Mode] += 1;
        sum[r.Mode] = sum[r.Mode] == NoFeedbackValue ? double(r.BestLength) : sum[r.Mode] + r.BestLength;
    }
    for (int mode = 1; mode <= 3; ++mode)
        today.safe[mode] = counted[mode] == 0 ? NoFeedbackValue : sum[mode] / counted[mode];
    return today;
}


// Takes the day's saved runs of a span exercise back out of its summary
// values: what the summary said before the day. A mean is taken apart
// again from its count; a mode whose count would run out has no earlier
// value. total loses what the counts lose.
template <typename Record>
void spanBefore(tIndexed<qint32, 1, 3> &best, tIndexed<double, 1, 3> &avg, tIndexed<double, 1, 3> &count,
                double &total, const QList<Record> &runs, bool longestKnown,
                const tIndexed<qint32, 1, 3> &longestBefore)
{
    for (int mode = 1; mode <= 3; ++mode) {
        bool any = false;
        int withBest = 0;
        double sum = 0;
        int longest = 0;
        for (const Record &r : runs) {
            if (r.Mode != mode)
                continue;
            any = true;
            longest = std::max(longest, int(r.LongestLength));
            if (r.BestLength != qint32(NoFeedbackValue)) {
                ++withBest;
                sum += r.BestLength;
            }
        }
        if (!any)
            continue;
        const double left = count[mode] - withBest;
        const double removed = IsNoValue(avg[mode]) || left <= 0 ? count[mode] : double(withBest);
        if (IsNoValue(avg[mode]) || left <= 0) {
            avg[mode] = NoFeedbackValue;
            count[mode] = 0;
        } else {
            avg[mode] = (avg[mode] * count[mode] - sum) / left;
            count[mode] = left;
        }
        total = std::max(0.0, total - removed);
        // The maximum stays unless one of the day's runs reached it.
        if (best[mode] != qint32(NoFeedbackValue) && longest >= best[mode] && longestKnown)
            best[mode] = longestBefore[mode];
    }
}

// The same for a word or picture search: every level a run asked loses
// the run. total counts levels 1..3.
template <typename Record>
void levelBefore(tIndexed<double, 1, 4> &avg, tIndexed<double, 1, 4> &count, double &total,
                 const QList<Record> &runs)
{
    for (int level = 1; level <= 4; ++level) {
        int asked = 0;
        double sum = 0;
        for (const Record &r : runs) {
            if (r.Asked[level] == 0)
                continue;
            ++asked;
            sum += r.Correct[level] * 100.0 / r.Asked[level];
        }
        if (asked == 0)
            continue;
        const double left = count[level] - asked;
        const double removed = IsNoValue(avg[level]) || left <= 0 ? count[level] : double(asked);
        if (IsNoValue(avg[level]) || left <= 0) {
            avg[level] = NoFeedbackValue;
            count[level] = 0;
        } else {
            avg[level] = (avg[level] * count[level] - sum) / left;
            count[level] = left;
        }
        if (level <= 3)
            total = std::max(0.0, total - removed);
    }
}

template <typename Record> QList<Record> joined(const QList<Record> &saved, const QList<Record> &unsaved)
{
    QList<Record> all = saved;
    all.append(unsaved);
    return all;
}

} // namespace

tKatFeedbackData ComputeKatFeedback(const tSummary &summary, const tDayLists &lists, double fontScale)
{
    tKatFeedbackData data;
    data.FontScale = fontScale;
    data.WordRunsToday = runCount(lists.Word.size());
    data.PictureRunsToday = runCount(lists.Picture.size());
    data.EarlierWord = summary.WordAvg;
    data.TodayWord = pooledRates(lists.Word);
    data.EarlierPicture = summary.PictureAvg;
    data.TodayPicture = pooledRates(lists.Picture);
    data.WordTotal = summary.WordTotal;
    data.PictureTotal = summary.PictureTotal;
    return data;
}

tSeqFeedbackData ComputeSeqFeedback(const tSummary &summary, const tDayLists &lists, double fontScale)
{
    tSeqFeedbackData data;
    data.FontScale = fontScale;
    data.TeleResults = runCount(lists.Tele.size());
    data.MemoResults = runCount(lists.Memo.size());

    int longest = 0;
    const tTodaySpan tele = todaySpan(lists.Tele, longest);
    data.TeleRunsToday = tele.runs;
    data.TeleSafeToday = tele.safe;
    for (int mode = 1; mode <= 3; ++mode) {
        data.TeleBestBefore[mode] = summary.TeleBest[mode];
        longest = std::max(longest, int(std::min<qint32>(summary.TeleBest[mode], MaxSeqColumns)));
        data.TeleSafeBefore[mode] = summary.TeleAvg[mode];
    }

    const tTodaySpan memo = todaySpan(lists.Memo, longest);
    data.MemoRunsToday = memo.runs;
    data.MemoSafeToday = memo.safe;
    for (int mode = 1; mode <= 3; ++mode) {
        data.MemoBestBefore[mode] = summary.MemoBest[mode];
        longest = std::max(longest, int(std::min<qint32>(summary.MemoBest[mode], MaxSeqColumns)));
        data.MemoSafeBefore[mode] = summary.MemoAvg[mode];
    }

    data.TeleCount = summary.TeleCount;
    data.MemoCount = summary.MemoCount;
    data.TeleTotal = summary.TeleTotal;
    data.MemoTotal = summary.MemoTotal;
    // A damaged length beyond any real sequence is kept from squeezing the
    // scales into nothing.
    data.ColumnCount = quint16(longest == 0 ? 9 : std::min(longest, MaxSeqColumns));
    return data;
}

tDayResultsSource DayResultsOfDay(const tUser &user, const tSummary &summary, const tDayLists &unsaved,
                                  const tSavedDay &saved)
{
    using DayJournal::Exercise;
    const auto readable = [&saved](Exercise exercise) { return saved.Readable[int(exercise)]; };
    tDayResultsSource source;
    source.User = user;
    tSummary &before = source.Summary;
    before = summary;
    tDayLists &today = source.Lists;
    today = unsaved;
    if (readable(Exercise::Tele)) {
        spanBefore(before.TeleBest, before.TeleAvg, before.TeleCount, before.TeleTotal, saved.Runs.Tele,
                   saved.TeleLongestKnown, saved.TeleLongestBefore);
        today.Tele = joined(saved.Runs.Tele, unsaved.Tele);
    }
    if (readable(Exercise::Memo)) {
        spanBefore(before.MemoBest, before.MemoAvg, before.MemoCount, before.MemoTotal, saved.Runs.Memo,
                   saved.MemoLongestKnown, saved.MemoLongestBefore);
        today.Memo = joined(saved.Runs.Memo, unsaved.Memo);
    }
    if (readable(Exercise::Word)) {
        levelBefore(before.WordAvg, before.WordCount, before.WordTotal, saved.Runs.Word);
        today.Word = joined(saved.Runs.Word, unsaved.Word);
    }
    if (readable(Exercise::Picture)) {
        levelBefore(before.PictureAvg, before.PictureCount, before.PictureTotal, saved.Runs.Picture);
        today.Picture = joined(saved.Runs.Picture, unsaved.Picture);
    }
    // The earlier runs as the files count them: the summary's totals count
    // a word or picture run once per level it asked ("früher 3" after one
    // run). Where no file holds an earlier run (files of a folder from
    // elsewhere, never listed), the summary's count stands.
    const auto runsBefore = [&saved, &readable](Exercise exercise, double &total) {
        if (readable(exercise) && saved.RunsBefore[int(exercise)] > 0)
            total = saved.RunsBefore[int(exercise)];
    };
    runsBefore(Exercise::Tele, before.TeleTotal);
    runsBefore(Exercise::Memo, before.MemoTotal);
    runsBefore(Exercise::Word, before.WordTotal);
    runsBefore(Exercise::Picture, before.PictureTotal);
    return source;
}

tDayResultsSource SessionDayResults(const Session &session)
{
    const tDayLists unsaved = session.dayLists() ? *session.dayLists() : tDayLists();
    if (const tUser *user = session.user())
        return DayResultsOfDay(*user, session.summary(), unsaved,
                               ReadSavedRunsOfDay(session.dataFolder(), session.userName(), *user,
                                                  DayCountToDate(Today())));
    tDayResultsSource source;
    source.User.Name = session.userName();
    source.Summary = session.summary();
    source.Lists = unsaved;
    return source;
}
