#include "QueryVerdict.h"

#include "TaskConfig.h"

tQueryVerdict JudgeAnswer(const QStringList &shown, int chosen, const QString &target)
{
    tQueryVerdict verdict;
    verdict.Sought = int(shown.indexOf(target)) + 1;
    if (chosen < 1 || chosen > shown.size())
        return verdict;
    verdict.Chosen = chosen;
    verdict.Correct = shown.at(chosen - 1) == target;
    return verdict;
}

namespace WordQueryLayout {

QRect markerRect(int row)
{
    if (row < 1 || row > Rows)
        return {};
    return {MarkerLeft, MarkerTops[row - 1], MarkerSize, MarkerSize};
}

QRect rowRect(int row)
{
    const QRect marker = markerRect(row);
    if (marker.isNull())
        return {};
    const int middle = marker.top() + MarkerSize / 2 - ItemGroup.top();
    return {RowIndent, middle - RowHeight / 2, ItemGroup.width() - 2 * RowIndent, RowHeight};
}

} // namespace WordQueryLayout

QList<tRowMarker> WordQueryMarkers(const tQueryVerdict &verdict)
{
    QList<tRowMarker> markers;
    auto add = [&](tWordMarker kind, int row) {
        if (row >= 1 && row <= WordQueryLayout::Rows)
            markers.append({kind, row});
    };
    if (verdict.Chosen == 0)
        return markers;
    if (verdict.Correct) {
        add(tWordMarker::RightTick, verdict.Chosen);
    } else {
        add(tWordMarker::SoughtTick, verdict.Sought);
        add(tWordMarker::WrongCross, verdict.Chosen);
    }
    return markers;
}

int RowLabelTop(const QRect &marker, int labelHeight)
{
    return marker.top() + (marker.height() - labelHeight) / 2;
}

namespace PictureQueryLayout {

QRect pictureRect(int position)
{
    if (position < 1 || position > Positions)
        return {};
    return {PictureOrigins[position - 1], QSize(PictureSize, PictureSize)};
}

} // namespace PictureQueryLayout

int RingMargin(int pictureWidth)
{
    return pictureWidth / 4 + 10;
}

QRect RingRect(const QRect &picture)
{
    const int m = RingMargin(picture.width());
    return picture.adjusted(-m, -m, m, m);
}

QPoint PictureLabelPos(const QRect &picture, int labelHeight)
{
    return {picture.left() + PictureQueryLayout::LabelIndent,
            picture.top() - PictureQueryLayout::LabelGap - labelHeight};
}

QList<tRing> PictureQueryRings(const tQueryVerdict &verdict)
{
    if (verdict.Chosen == 0)
        return {};
    if (verdict.Correct)
        return {{tRingRole::Right, verdict.Chosen}};
    // The two rings of a wrong answer belong together: without the sought
    // picture on the screen there is nothing to compare the choice with.
    if (verdict.Sought == 0)
        return {};
    return {{tRingRole::Wrong, verdict.Chosen}, {tRingRole::Sought, verdict.Sought}};
}

QString WordQueryQuestion(const tConfig &config, int column, const QString &target, int level, bool testRun)
{
    QString question = CategoryQuestion(config, column);
    if (testRun)
        question += QStringLiteral(" (") + target + QStringLiteral(", Level : ") + QString::number(level) +
                    QLatin1Char(')');
    return question;
}

QString PictureQueryQuestion(const tConfig &config, int column, const QString &target, int position,
                             int level, bool testRun)
{
    if (!testRun)
        return CategoryQuestion(config, column);
    return CategoryName(config, column) + QStringLiteral("? (P.") + QString::number(position) +
           QLatin1Char(',') + target + QStringLiteral(",Lev.") + QString::number(level) + QLatin1Char(')');
}
