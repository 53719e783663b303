#pragma once

// The store's records and summaries as "kopfwerk-data dump" prints them,
// shared by the kinds that hold them: the data and summary files and the
// day journal, so that a run prints alike wherever it is found.

#include "DumpKinds.h"

#include "ResultFiles.h"
#include "ResultRecords.h"

template <int F, int L, int C, int I> JsonNode RecordJson(const tSpanStat<F, L, C, I> &r)
{
    return JsonNode::object()
        .add("Kind", r.Kind)
        .add("Reserved", r.Reserved)
        .add("Mode", r.Mode)
        .add("DateTime", DumpDate(r.DateTime))
        .add("TaskCount", r.TaskCount)
        .add("BestLength", r.BestLength)
        .add("ShortestLength", r.ShortestLength)
        .add("LongestLength", r.LongestLength)
        .add("Trials", JsonNode::arrayOf(r.Trials.values))
        .add("Right", JsonNode::arrayOf(r.Right.values));
}

inline JsonNode RecordJson(const tKatStat &r)
{
    return JsonNode::object()
        .add("Kind", r.Kind)
        .add("DateTime", DumpDate(r.DateTime))
        .add("Asked", JsonNode::arrayOf(r.Asked.values))
        .add("Correct", JsonNode::arrayOf(r.Correct.values));
}

// kind is the dump kind's name ("tele-summary"), prefix the values' ("Tele").
inline JsonNode SummaryJson(const QString &kind, const QString &prefix, const tSpanSummary &s)
{
    return JsonNode::object()
        .add("kind", kind)
        .add("Written", DumpDate(s.Written))
        .add(prefix + QStringLiteral("Best"), JsonNode::arrayOf(s.Best.values))
        .add(prefix + QStringLiteral("Avg"), JsonNode::arrayOf(s.Avg.values))
        .add(prefix + QStringLiteral("Count"), JsonNode::arrayOf(s.Count.values));
}

inline JsonNode SummaryJson(const QString &kind, const QString &prefix, const tLevelSummary &s)
{
    return JsonNode::object()
        .add("kind", kind)
        .add("Written", DumpDate(s.Written))
        .add(prefix + QStringLiteral("Avg"), JsonNode::arrayOf(s.Avg.values))
        .add(prefix + QStringLiteral("Count"), JsonNode::arrayOf(s.Count.values));
}
