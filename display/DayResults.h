#pragma once

#include "FeedbackData.h"
#include "Indexed.h"
#include "ResultFiles.h"
#include "ResultRecords.h"
#include "Session.h"
#include "UserRegistry.h"

#include <QList>

// The day results put today's runs beside the saved ones. What they show is
// computed here from the four day lists and the summary of earlier runs,
// without a window: the day results dialog asks for it each time it opens.

// The summary (tSummary) and the day lists (tDayLists) are the session's
// own (ResultFiles.h).

// Everything the day results are made of.
struct tDayResultsSource
{
    tUser User; // the signed-in detective; his name heads a printed page
    tSummary Summary;
    tDayLists Lists;
};

// The session's signed-in detective, summary and day lists as they stand
// now (empty lists when there are none; the session's name when nobody is
// signed in).
tDayResultsSource SessionDayResults(const Session &session);

// The word and picture page: today's rates pooled per level over all of
// today's runs (right answers over questions, not a mean of the runs'
// rates), the earlier rates and the numbers of runs.
tKatFeedbackData ComputeKatFeedback(const tSummary &summary, const tDayLists &lists, double fontScale);

// The memory-span page: per mode the mean best length of today's runs that
// have one, the earlier mean and maximum, the runs, and the number of length
// columns (the longest length reached today or before; 9 when there is
// none). A telephone run without a best length widens the scale but is not
// counted; a memo run without one is counted among the mode's runs. Runs
// of a mode outside 1..3 (a damaged record) only widen the scale.
tSeqFeedbackData ComputeSeqFeedback(const tSummary &summary, const tDayLists &lists, double fontScale);
