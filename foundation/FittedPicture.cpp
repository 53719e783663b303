#include "FittedPicture.h"

#include <cmath>

namespace {

int nearestPixel(double x)
{
    return int(std::lround(x));
}

} // namespace

QRect FittedPictureRect(QSize picture, const QRect &area)
{
    if (picture.isEmpty() || area.isEmpty())
        return area;
    // Compared as whole numbers: width / height against the area's.
    const qint64 wide = qint64(picture.width()) * area.height();
    const qint64 high = qint64(picture.height()) * area.width();
    QSize fitted = area.size();
    if (wide > high) // wider than the area: as wide as it, bands above and below
        fitted.setHeight(nearestPixel(double(area.width()) * picture.height() / picture.width()));
    else if (wide < high) // narrower: as high as it, bands at the sides
        fitted.setWidth(nearestPixel(double(area.height()) * picture.width() / picture.height()));
    return QRect(area.left() + (area.width() - fitted.width()) / 2,
                 area.top() + (area.height() - fitted.height()) / 2, fitted.width(), fitted.height());
}

QRect MapFromDesign(const QRect &region, QSize design, const QRect &fitted)
{
    if (design.isEmpty())
        return region;
    const double sx = double(fitted.width()) / design.width();
    const double sy = double(fitted.height()) / design.height();
    const int left = fitted.left() + nearestPixel(region.left() * sx);
    const int top = fitted.top() + nearestPixel(region.top() * sy);
    const int right = fitted.left() + nearestPixel((region.left() + region.width()) * sx);
    const int bottom = fitted.top() + nearestPixel((region.top() + region.height()) * sy);
    return QRect(left, top, right - left, bottom - top);
}
