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

// The day results of the day whose saved runs are saved: "heute" (Lists)
// holds every run of the day, those saved already (a sign-in earlier the
// same day) followed by those of the current sign-in not saved yet
// (unsaved); "früher" (Summary) is the summary less the day's saved runs.
// An exercise whose data files could not be read keeps its whole summary
// as "früher" and only its unsaved runs as "heute". The earlier maximum of
// a mode is the longest length presented before the day where the day's
// saved runs reached the summary's and the files tell it; otherwise the
// summary's. The earlier runs in all (the totals) are the runs the files
// hold before the day, where they can be read and hold any.
tDayResultsSource DayResultsOfDay(const tUser &user, const tSummary &summary, const tDayLists &unsaved,
                                  const tSavedDay &saved);

// The session's signed-in detective with his day results of today (the
// store's clock) as they stand now: his saved runs of today read from his
// data files, the session's day lists and summary (empty lists when there
// are none; the session's name and its summary when nobody is signed in).
tDayResultsSource SessionDayResults(const Session &session);

// The word and picture page: today's rates pooled per level over all of
// today's runs (right answers over questions, not a mean of the runs'
// rates), the earlier rates and the numbers of runs.
tKatFeedbackData ComputeKatFeedback(const tSummary &summary, const tDayLists &lists, double fontScale);

// The memory-span page: per mode the mean best length of today's runs that
// have one, the earlier mean and maximum, the runs, and the number of length
// columns (the longest length reached today or before; 9 when there is
// none). A run without a best length is counted among its mode's runs of
// today but not in the mean, as the footer counts it. Runs of a mode
// outside 1..3 (a damaged record) only widen the scale.
tSeqFeedbackData ComputeSeqFeedback(const tSummary &summary, const tDayLists &lists, double fontScale);
