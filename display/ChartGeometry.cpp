#include "ChartGeometry.h"

#include <algorithm>
#include <cmath>

int Nearest(double x)
{
    // The default rounding mode of the floating-point unit sends halves to
    // the even neighbour.
    return int(std::nearbyint(x));
}

tChartGeometry LayOutChart(const tChartLayoutInput &in)
{
    tChartGeometry g;
    const int w = in.right - in.left;
    const int h = in.bottom - in.top;
    if (in.printing && in.pageWidth > 0 && in.pageHeight > 0) {
        g.lf = Nearest(double(in.leftFrame) * w / in.pageWidth);
        g.rf = Nearest(double(in.rightFrame) * w / in.pageWidth);
        g.tf = Nearest(double(in.topFrame) * h / in.pageHeight);
        g.bf = Nearest(double(in.bottomFrame) * h / in.pageHeight);
    } else {
        g.lf = in.leftFrame;
        g.rf = in.rightFrame;
        g.tf = in.topFrame;
        g.bf = in.bottomFrame;
    }
    g.dx = Nearest(h / 40.0);
    g.dy = Nearest(h / 80.0);
    g.rf = std::max(g.rf, g.dx);
    g.bf = std::max(g.bf, g.dy);
    g.y0 = in.bottom - g.bf;
    if (in.values.isEmpty())
        return g;

    // A panel too small for its margins draws nothing outside itself: slot
    // and scale do not go below zero.
    g.barSlot = std::max(0, (w - g.lf - g.rf - g.dx) / int(in.values.size()));
    const double span = in.maxScale - in.minScale;
    g.yScale = span != 0 ? std::max(0.0, (h - g.bf - g.tf - g.dy) / span) : 1;

    if (in.yRaster > 0)
        for (double v = in.minScale + in.yRaster; v <= in.maxScale; v += in.yRaster)
            g.grid.append({v, g.y(v)});
    g.outline = QRect(QPoint(in.left + g.lf, g.y(in.maxScale)), QPoint(in.right - g.rf, g.y(in.minScale)));

    for (qsizetype i = 0; i < in.values.size(); ++i) {
        tBarGeometry bar;
        const double value = in.values[i];
        bar.drawn = value >= 0;
        // A value beyond the axis (a counter that does not fit a
        // percentage) stops at its top instead of leaving the chart.
        const double shown = std::clamp(value, 0.0, std::max(0.0, in.maxScale));
        bar.x1 = in.left + g.lf + Nearest(i * g.barSlot + g.barSlot / 6);
        bar.x2 = in.left + g.lf + Nearest(i * g.barSlot + 5 * g.barSlot / 6);
        bar.yTop = g.y(shown);
        bar.yBase = g.y0;
        bar.cx = bar.x1 + g.dx + Nearest((bar.x2 - bar.x1) / 2.0);
        bar.guideTop = bar.yBase - Nearest(in.maxScale * g.yScale) + 1;
        bar.tickBottom = bar.yBase + 10;
        g.bars.append(bar);
    }
    return g;
}

int TitlePointSize(bool printing, int topFrame, int availableWidth,
                   const std::function<int(int)> &heightOfXXX, const std::function<int(int)> &widthOfTitle)
{
    int size = 14;
    if (printing)
        return size;
    while (heightOfXXX(size) > topFrame + 3 && size > 6)
        --size;
    while (widthOfTitle(size) > availableWidth && size > 6)
        --size;
    return size;
}

tRgb Darken(tRgb c)
{
    const auto half = [](int v) { return std::max(0, v - Nearest(v / 2.0)); };
    return {half(c.r), half(c.g), half(c.b)};
}
