#pragma once

#include "ResultRecords.h"

// A telephone run as the shared-folder tests store them: the i-th of a
// session, at moment + i seconds, each with its own mode and longest length
// so that no two runs of a session have the same bytes.
inline tTeleStat SampleTeleRun(double moment, int i)
{
    tTeleStat r;
    r.DateTime = moment + i / 86400.0;
    r.Mode = quint16(1 + i % 3);
    r.TaskCount = 10;
    r.ShortestLength = 3;
    r.LongestLength = quint16(3 + i % 5);
    r.BestLength = qint32(r.LongestLength);
    r.Trials[3] = 2;
    r.Right[3] = 1;
    return r;
}
