#include "FeedbackGeometry.h"

#include "ChartGeometry.h"

#include <algorithm>
#include <cmath>

double FeedbackPrintFactor(bool printing, int drawnWidth, int pageWidth)
{
    if (!printing || pageWidth <= 0)
        return 1.0;
    return double(drawnWidth) / pageWidth;
}

int FeedbackFontSize(double fontScale, double factor, int size)
{
    const double points = fontScale * factor * size;
    // A corrupt factor must not reach the font engine as a huge or
    // undefined size.
    if (!std::isfinite(points) || points < 1)
        return 1;
    return Nearest(std::min(points, 1000.0));
}

tKatLayout LayOutKatFeedback(int left, int top, int right, int bottom, int leftFrame, int rightFrame,
                             bool printing, int pageWidth)
{
    tKatLayout g;
    const int w = std::max(0, right - left);
    const int h = std::max(0, bottom - top);
    g.factor = FeedbackPrintFactor(printing, w, pageWidth);
    g.lineHeight = h / 30;
    const int lh = g.lineHeight;
    // The margins enter the column width as their difference (0 with the
    // usual equal margins): the columns are a seventh of the whole width,
    // the last one holding "heute" and "früher".
    g.columnWidth = std::max(0, (w - Nearest((leftFrame - rightFrame) * g.factor)) / 7);
    g.xL = left + leftFrame;
    int y = top + lh;
    g.yHeading = y;
    y += 3 * lh;
    g.yLevels = y;
    y += 4 * lh;
    g.yTodayWord = y;
    y += 2 * lh;
    g.yWords = y;
    y += 2 * lh;
    g.yEarlierWord = y;
    y += 6 * lh;
    g.yTodayPicture = y;
    g.ySeparator = y - 2 * lh;
    y += 2 * lh;
    g.yPictures = y;
    y += 2 * lh;
    g.yEarlierPicture = y;
    y += 3 * lh;
    g.yRule = y;
    y += lh;
    g.yRuns = y;
    y += 2 * lh;
    g.yLegend = y;
    return g;
}

int tSeqLayout::lineEnd(double value) const
{
    const double shown = std::isfinite(value) ? std::clamp(value, 0.0, double(columns + 1)) : 0.0;
    return Nearest(columnWidth * shown + x0);
}

tSeqLayout LayOutSeqFeedback(const tSeqLayoutInput &in)
{
    tSeqLayout g;
    const int w = std::max(0, in.right - in.left);
    const int h = std::max(0, in.bottom - in.top);
    g.factor = FeedbackPrintFactor(in.printing, w, in.pageWidth);
    g.lineHeight = h / 32;
    g.lineDistance = g.lineHeight / 3;
    g.columns = std::clamp(in.columnCount, 1, MaxSeqColumns);
    // Two columns more than lengths: the empty value 0 at the left and room
    // for the last number's circle at the right.
    g.columnWidth = std::max(0, (w - in.leftFrame - in.rightFrame - in.labelWidth) / (g.columns + 2));
    g.xLeft = in.left + in.leftFrame;
    g.xRight = in.right - in.rightFrame;
    g.x0 = g.xLeft + in.labelWidth;

    const int lh = g.lineHeight;
    const int ld = g.lineDistance;
    int y = in.top + lh;
    g.yHeader = y;
    y += 2 * lh;
    for (tSeqBlock &block : g.blocks) {
        block.top = y;
        y += 2 * lh;
        block.telRow = y;
        y += 3 * lh + ld;
        block.memoRow = y;
        y += 2 * lh + 2 * ld;
        block.bottom = y;
        y += 3;
    }
    g.yFooter = y;
    y += 2 * lh;
    g.yLegend = y;
    return g;
}

int SeqCircleRadius(bool printing, int circleRadius, int xxxHeight, int xWidth)
{
    if (!printing)
        return circleRadius;
    return std::max({circleRadius, xxxHeight, xWidth});
}
