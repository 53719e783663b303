#include "DayResults.h"

#include "FeedbackGeometry.h"

#include <algorithm>

tDayResultsSource SessionDayResults(const Session &session)
{
    tDayResultsSource source;
    if (const tUser *user = session.user())
        source.User = *user;
    else
        source.User.Name = session.userName();
    source.Summary = session.summary();
    if (const tDayLists *lists = session.dayLists())
        source.Lists = *lists;
    return source;
}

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

// Mean best length per mode of the runs that have one. countEvery: every
// run of the mode counts among its runs, also one without a best length.
template <typename Record> tTodaySpan todaySpan(const QList<Record> &records, bool countEvery, int &longest)
{
    tIndexed<int, 1, 3> counted;
    tIndexed<double, 1, 3> sum;
    sum.fill(NoFeedbackValue);
    tTodaySpan today;
    for (const Record &r : records) {
        longest = std::max(longest, int(r.LongestLength));
        if (!tIndexed<int, 1, 3>::contains(r.Mode))
            continue;
        const bool hasBest = r.BestLength != qint32(NoFeedbackValue);
        if (hasBest || countEvery)
            today.runs[r.Mode] = quint16(std::min(today.runs[r.Mode] + 1, 0xFFFF));
        if (!hasBest)
            continue;
        counted[r.Mode] += 1;
        sum[r.Mode] = sum[r.Mode] == NoFeedbackValue ? double(r.BestLength) : sum[r.Mode] + r.BestLength;
    }
    for (int mode = 1; mode <= 3; ++mode)
        today.safe[mode] = counted[mode] == 0 ? NoFeedbackValue : sum[mode] / counted[mode];
    return today;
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
    const tTodaySpan tele = todaySpan(lists.Tele, false, longest);
    data.TeleRunsToday = tele.runs;
    data.TeleSafeToday = tele.safe;
    for (int mode = 1; mode <= 3; ++mode) {
        data.TeleBestBefore[mode] = summary.TeleBest[mode];
        longest = std::max(longest, int(std::min<qint32>(summary.TeleBest[mode], MaxSeqColumns)));
        data.TeleSafeBefore[mode] = summary.TeleAvg[mode];
    }

    const tTodaySpan memo = todaySpan(lists.Memo, true, longest);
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
