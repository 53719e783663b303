#pragma once

#include <QRect>
#include <QSize>

// Every window was designed for an 800 × 600 screen with a system font whose
// "XXX" is 26.8 pixels wide. At start-up the program measures the font and
// the screen once and stretches every window by these factors; the numbers
// are kept here, apart from any window, so they can be checked by themselves.

// 26.8 divided by the width of "XXX" in the main window's font; about 1.0.
extern double FontScale;
// Screen width / 800 and screen height / 600; exactly 1.0 on such a screen.
extern double ScaleX;
extern double ScaleY;

inline constexpr QSize DesignScreenSize{800, 600};
inline constexpr double DesignXXXWidth = 26.8;

// The three factors of one scaling.
struct tScale
{
    double font = 1.0;
    double x = 1.0;
    double y = 1.0;
};

// Rounds to the nearest whole number, halves to the even neighbour
// (2.5 -> 2, 3.5 -> 4, -2.5 -> -2), as every scaled value is rounded.
int RoundHalfEven(double value);

// 26.8 / width; 1.0 when the width could not be measured.
double FontScaleFor(int xxxWidth);
// screen / design when they differ, otherwise exactly 1.0.
double AxisScale(int screen, int design);
tScale ScaleFor(int xxxWidth, QSize screen, QSize design = DesignScreenSize);

// Left, top, width and height each times FontScale and the factor of its
// axis, rounded.
QRect ScaleBounds(const QRect &design, const tScale &scale);
// A font size times FontScale and ScaleX, rounded; never below 1.
int ScaleFontSize(int size, const tScale &scale);
// The letters of a multi-line text box: times FontScale and the smaller of
// ScaleX and ScaleY. Its lines are as many as in the design and each as high
// as a letter, so on a screen wider than 4:3 letters that grow with the width
// would run out of the box, which grows only with the height.
int ScaleTextBoxFontSize(int size, const tScale &scale);

// Top of the main window's exit button: where the hidden user label sits,
// 464 design pixels down, scaled.
int MainExitButtonTop(const tScale &scale);
// The door sign-in's exit button sits this much higher.
inline constexpr int DoorExitButtonRise = 15;
// Left edge that centres a control of this width: screen div 2 - width div 2.
int CentredLeft(int screenWidth, int width);

// Makes the factors the program-wide ones.
void SetProgramScale(const tScale &scale);
tScale ProgramScale();
