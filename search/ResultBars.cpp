/*
 * Adds up the hit counters of every item cell of a configuration, per level 1..4 for the position
 * chart and per category column for the category chart. It turns each total that was asked at
 * least once into a bar with HitRate.
 */
#include "ResultBars.h"

#include "TaskConfig.h"

#include <array>

namespace {

// Item cells only: rows 3.. and columns 2.., within the table's size.
template <class Visit> void forEachItem(const tConfig &config, Visit visit)
{
    if (!config.hasValidSize())
        return;
    for (int col = tConfig::FirstCategoryCol; col <= config.ColCount; ++col)
        for (int row = tConfig::FirstItemRow; row <= config.RowCount; ++row)
            visit(col, config.Cells(row, col));
}

} // namespace

QList<tChartBar> PositionBars(const tConfig &config)
{
    static const std::array<QString, 4> names = {QStringLiteral("letztes"), QStringLiteral("vorletztes"),
                                                 QStringLiteral("drittletztes"),
                                                 QStringLiteral("viertletztes")};
    // Sized 5 so that a level indexes its slot directly; slot 0 stays unused.
    std::array<double, 5> asked{};
    std::array<double, 5> correct{};
    forEachItem(config, [&](int, const tCell &cell) {
        for (int level = 1; level <= 4; ++level) {
            asked[level] += cell.LevelAsked[level];
            correct[level] += cell.LevelCorrect[level];
        }
    });
    QList<tChartBar> bars;
    for (int level = 1; level <= 4; ++level)
        if (asked[level] > 0)
            bars.append({names[level - 1], HitRate(correct[level], asked[level])});
    return bars;
}

QList<tChartBar> CategoryBars(const tConfig &config)
{
    // Indexed by column number, so slots below FirstCategoryCol stay zero.
    std::array<double, tConfig::MaxCols + 1> asked{};
    std::array<double, tConfig::MaxCols + 1> correct{};
    forEachItem(config, [&](int col, const tCell &cell) {
        asked[col] += cell.Asked;
        correct[col] += cell.Correct;
    });
    QList<tChartBar> bars;
    // forEachItem returns early on an invalid size, but the bar loop below reads ColCount itself,
    // so it needs the same guard.
    if (!config.hasValidSize())
        return bars;
    for (int col = tConfig::FirstCategoryCol; col <= config.ColCount; ++col)
        if (asked[col] > 0)
            bars.append({CategoryName(config, col), HitRate(correct[col], asked[col])});
    return bars;
}
