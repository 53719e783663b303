#pragma once

#include "ChartBars.h"

class tConfig;

// The bars of the word and picture result charts, from the hit counters the
// last run left in its configuration: one bar per level that was asked
// ("letztes" .. "viertletztes") and one per category that was asked, in
// column order; categories never asked have no bar and their neighbours
// close up.
QList<tChartBar> PositionBars(const tConfig &config);
QList<tChartBar> CategoryBars(const tConfig &config);
