/*
 * Turns an answer into numbers and the numbers into marks. JudgeAnswer yields the verdict,
 * WordQueryMarkers and PictureQueryRings turn it into row markers or rings, and the layout
 * functions place those marks in window coordinates from the header's constants. The question
 * texts draw on CategoryQuestion and CategoryName of the configuration.
 */
#include "QueryVerdict.h"

#include "TaskConfig.h"

#include <algorithm>

tQueryVerdict JudgeAnswer(const QStringList &shown, int chosen, const QString &target)
{
    tQueryVerdict verdict;
    // indexOf answers -1 when the target is missing, so Sought becomes 0; it is set even when the
    // pick is out of range. With shown {A, B, C, D}, target C and chosen 2, the verdict is Sought
    // 3, Chosen 2, Correct false.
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
    // The middle is taken relative to ItemGroup, since the radio buttons live inside it. Row 1
    // gives 172 + 15 - 120 = 67, so the rectangle is (12, 47, 273, 40).
    const int middle = marker.top() + MarkerSize / 2 - ItemGroup.top();
    return {RowIndent, middle - RowHeight / 2, ItemGroup.width() - 2 * RowIndent, RowHeight};
}

} // namespace WordQueryLayout

QList<tRowMarker> WordQueryMarkers(const tQueryVerdict &verdict)
{
    QList<tRowMarker> markers;
    // Drops rows outside 1..4, which also drops the cyan tick when Sought is 0.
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
    // A 20-pixel label beside a 30-pixel marker starts 5 pixels below the marker's top.
    return marker.top() + (marker.height() - labelHeight) / 2;
}

int RingMargin(int pictureWidth)
{
    return pictureWidth / 4 + 10;
}

QRect RingRect(const QRect &picture)
{
    const int m = RingMargin(picture.width());
    return picture.adjusted(-m, -m, m, m);
}

QPoint PictureLabelPos(const QRect &picture, QSize label)
{
    const QRect ring = RingRect(picture);
    // RingPen / 2 is the part of the pen outside the ring's rectangle, so the label clears the
    // drawn line by LabelGap.
    return {picture.left() + (picture.width() - label.width()) / 2,
            ring.top() - PictureQueryLayout::RingPen / 2 - PictureQueryLayout::LabelGap - label.height()};
}

namespace PictureQueryLayout {

std::array<QRect, Positions> picturePlaces(const QRect &area, int labelHeight, int largest)
{
    // From the top: room, verdict line, room, ring, room, verdict line,
    // room, ring, room. A ring's pen stands half outside its rectangle.
    const int line = labelHeight + LabelGap + RingPen / 2;
    int size = std::max(1, largest);
    auto ringWidth = [](int picture) { return picture + 2 * RingMargin(picture) + RingPen; };
    // Shrinks the picture one pixel at a time until two rows of verdict line plus ring and three
    // spacings fit the height, and two rings plus three spacings fit the width. The size never
    // drops below 1, even when nothing fits. A 170-pixel picture has rings 170 + 104 + 5 = 279
    // wide, so with 20-pixel labels it needs 633 pixels of height.
    while (size > 1 && (2 * (line + ringWidth(size)) + 3 * Spacing > area.height() ||
                        2 * ringWidth(size) + 3 * Spacing > area.width()))
        --size;
    const int ring = ringWidth(size);
    // Leftover height is shared out as three equal gaps above, between and below the rows.
    const int rowSpare = std::max(0, area.height() - 2 * (line + ring) - 3 * Spacing) / 3;
    const int rowStep = line + ring + Spacing + rowSpare;
    // The columns stand a third of the width apart, closer only when the
    // rings would touch.
    const int columnStep = std::max(ring + Spacing, area.width() / 3);
    const int middle = area.left() + area.width() / 2;
    std::array<QRect, Positions> places;
    for (int k = 0; k < Positions; ++k) {
        const int row = k / 2;
        const int column = k % 2;
        const int centreX = middle + (column == 0 ? -1 : 1) * columnStep / 2;
        const int ringTop = area.top() + Spacing + rowSpare + row * rowStep + line;
        // The picture sits inside its ring by half the pen plus the margin.
        const int top = ringTop + RingPen / 2 + RingMargin(size);
        places[k] = QRect(centreX - size / 2, top, size, size);
    }
    return places;
}

} // namespace PictureQueryLayout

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
