#pragma once

#include <QList>
#include <QRect>
#include <functional>

// Where everything of a bar chart stands, as plain numbers: margins, the
// depth of the bars, the grid, the outline and each bar's faces. The chart
// panel draws from these numbers on the screen and on a printer page, and
// the tests check them without a window.

// The integer nearest to x, halves going to the even neighbour.
int Nearest(double x);

struct tChartLayoutInput
{
    // The rectangle drawn into: left, top, right, bottom as the chart's own
    // coordinates (a panel passes 0, 0, width, height).
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
    int leftFrame = 30;
    int rightFrame = 20;
    int topFrame = 20;
    int bottomFrame = 50;
    double minScale = 0;
    double maxScale = 100;
    double yRaster = 10;
    // On a printer page the margins are scaled from the page size.
    bool printing = false;
    int pageWidth = 0;
    int pageHeight = 0;
    QList<double> values; // bar heights in axis units, left to right
};

struct tGridLine
{
    double value = 0;
    int y = 0;
};

struct tBarGeometry
{
    bool drawn = false; // bars of a negative value are not drawn
    int x1 = 0;
    int x2 = 0;
    int yTop = 0;
    int yBase = 0;
    int cx = 0;         // centre of the back edge: guide line, tick, label
    int guideTop = 0;   // the guide line runs from yBase - 1 up to here
    int tickBottom = 0; // the tick runs from yBase down to here
};

struct tChartGeometry
{
    int lf = 0, rf = 0, tf = 0, bf = 0; // margins
    int dx = 0, dy = 0;                 // depth of the bars
    double barSlot = 1;
    double yScale = 1;
    int y0 = 0; // baseline
    QList<tGridLine> grid;
    QRect outline; // from (left + lf, y(max)) to (right - rf, y(min)), corners included
    QList<tBarGeometry> bars;

    // The height of a value, counted from 0 at the baseline.
    int y(double value) const { return y0 - Nearest(yScale * value); }
};

tChartGeometry LayOutChart(const tChartLayoutInput &input);

// The point size of the title: 14, shrunk on the screen (never on paper)
// one point at a time down to 6, first until the letters fit the top margin
// (height of "XXX" at most tf + 3), then until the title fits between the
// side margins. The measures are asked for each size tried.
int TitlePointSize(bool printing, int topFrame, int availableWidth,
                   const std::function<int(int)> &heightOfXXX, const std::function<int(int)> &widthOfTitle);

// Each of red, green and blue v becomes v - nearest(v / 2), not below 0:
// the colour of a bar's side and top faces.
struct tRgb
{
    int r = 0, g = 0, b = 0;
    bool operator==(const tRgb &) const = default;
};
tRgb Darken(tRgb colour);
