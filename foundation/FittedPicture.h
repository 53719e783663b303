#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>

// A picture shown in an area of other proportions (a 4:3 picture on a 16:9
// screen) keeps its own: it is scaled to fit, centred, and the rest of the
// area shows the screen's background. What is painted and what a click hits
// (the doors of a picture) both go through these functions, so that they
// cannot part.

// The largest rectangle of the picture's proportions inside area, centred
// in it; the whole area when the picture has no size.
QRect FittedPictureRect(QSize picture, const QRect &area);

// Where a region of the picture, given in the coordinates of design (the
// picture stretched over it, as the screens were laid out on 800 x 600),
// stands in the fitted rectangle.
QRect MapFromDesign(const QRect &region, QSize design, const QRect &fitted);
