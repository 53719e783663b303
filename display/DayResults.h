#pragma once

#include "FeedbackData.h"
#include "Indexed.h"
#include "ResultRecords.h"
#include "UserRegistry.h"

#include <QList>

// The day results put today's runs beside the saved ones. What they show is
// computed here from the four day lists and the summary of earlier runs,
// without a window: the day results dialog asks for it each time it opens.

// The summary of a detective's saved runs, as the store holds it after
// sign-in (-999 = no value yet).
struct tDaySummary
{
    tIndexed<qint32, 1, 3> TeleBest;
    tIndexed<double, 1, 3> TeleAvg;
    tIndexed<double, 1, 3> TeleCount;
    tIndexed<qint32, 1, 3> MemoBest;
    tIndexed<double, 1, 3> MemoAvg;
    tIndexed<double, 1, 3> MemoCount;
    tIndexed<double, 1, 4> WordAvg;
    tIndexed<double, 1, 4> WordCount;
    tIndexed<double, 1, 4> PictureAvg;
    tIndexed<double, 1, 4> PictureCount;
    double TeleTotal = 0;
    double MemoTotal = 0;
    double WordTotal = 0;
    double PictureTotal = 0;

    // Nothing saved yet: every best and mean -999, every count 0.
    tDaySummary();
};

// The day's runs of the four exercises, in the order they finished.
struct tDayLists
{
    QList<tTeleStat> Tele;
    QList<tBmpSndStat> Memo;
    QList<tWortKatStat> Word;
    QList<tBmpKatStat> Picture;
};

// Everything the day results are made of.
struct tDayResultsSource
{
    tUser User; // the signed-in detective; his name heads a printed page
    tDaySummary Summary;
    tDayLists Lists;
};

// The signed-in detective, the store's summary and its day lists as they
// stand now (empty lists when there are none).
tDayResultsSource StoreDayResults();

// The word and picture page: today's rates pooled per level over all of
// today's runs (right answers over questions, not a mean of the runs'
// rates), the earlier rates and the numbers of runs.
tKatFeedbackData ComputeKatFeedback(const tDaySummary &summary, const tDayLists &lists, double fontScale);

// The memory-span page: per mode the mean best length of today's runs that
// have one, the earlier mean and maximum, the runs, and the number of length
// columns (the longest length reached today or before; 9 when there is
// none). A telephone run without a best length widens the scale but is not
// counted; a memo run without one is counted among the mode's runs. Runs
// of a mode outside 1..3 (a damaged record) only widen the scale.
tSeqFeedbackData ComputeSeqFeedback(const tDaySummary &summary, const tDayLists &lists, double fontScale);
