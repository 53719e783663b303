/*
 * Holds the program-wide scale factors and the arithmetic that turns design pixels and font sizes
 * into screen values, rounding each product half to even. ScaleFor builds one tScale,
 * SetProgramScale copies it into the globals, and ProgramScale reads them back.
 */
#include "Scaling.h"

#include <cmath>

double FontScale = 1.0;
double ScaleX = 1.0;
double ScaleY = 1.0;

namespace {
constexpr int UserLabelDesignTop = 464;
}

int RoundHalfEven(double value)
{
    const double floor = std::floor(value);
    const double fraction = value - floor;
    double result = floor;
    // For example, 2.5 has floor 2, which is even, so it stays 2; 3.5 has floor 3, which is odd,
    // so it becomes 4.
    if (fraction > 0.5 || (fraction == 0.5 && std::fmod(floor, 2.0) != 0.0))
        result = floor + 1.0;
    return int(result);
}

double FontScaleFor(int xxxWidth)
{
    return xxxWidth > 0 ? DesignXXXWidth / xxxWidth : 1.0;
}

double AxisScale(int screen, int design)
{
    // A zero or negative size gives 1.0 instead of dividing by zero or flipping the layout.
    if (screen == design || design <= 0 || screen <= 0)
        return 1.0;
    return double(screen) / double(design);
}

tScale ScaleFor(int xxxWidth, QSize screen, QSize design)
{
    return {FontScaleFor(xxxWidth), AxisScale(screen.width(), design.width()),
            AxisScale(screen.height(), design.height())};
}

QRect ScaleBounds(const QRect &design, const tScale &scale)
{
    // For example, a design left of 100 with font 1.0 and x 1.28 (a 1024-wide screen) gives 128.
    return QRect(RoundHalfEven(design.left() * scale.font * scale.x),
                 RoundHalfEven(design.top() * scale.font * scale.y),
                 RoundHalfEven(design.width() * scale.font * scale.x),
                 RoundHalfEven(design.height() * scale.font * scale.y));
}

int ScaleFontSize(int size, const tScale &scale)
{
    return qMax(1, RoundHalfEven(size * scale.font * scale.x));
}

int ScaleTextBoxFontSize(int size, const tScale &scale)
{
    return qMax(1, RoundHalfEven(size * scale.font * qMin(scale.x, scale.y)));
}

int MainExitButtonTop(const tScale &scale)
{
    return RoundHalfEven(UserLabelDesignTop * scale.font * scale.y);
}

int CentredLeft(int screenWidth, int width)
{
    return screenWidth / 2 - width / 2;
}

void SetProgramScale(const tScale &scale)
{
    FontScale = scale.font;
    ScaleX = scale.x;
    ScaleY = scale.y;
}

tScale ProgramScale()
{
    return {FontScale, ScaleX, ScaleY};
}
