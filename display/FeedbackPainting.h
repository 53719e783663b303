#pragma once

#include <QColor>
#include <QFont>
#include <QFontMetrics>
#include <QPainter>
#include <QString>

#include "Style.h"

// Small drawing helpers the result chart and the two feedback pages share.
namespace FeedbackPainting {

// Today's values and lines on the pages' black: a green and a blue light
// enough to read there.
inline constexpr QColor Green{0, 160, 0};
inline constexpr QColor Silver = Style::Silver;
inline constexpr QColor Blue{64, 128, 255};

// The panels' fonts are set in pixels for the screen; on a printer page a
// pixel is a dot of the printer. Asked for in points instead (a screen
// pixel being 3/4 point), a font measures the same on the screen and keeps
// its physical size on paper.
inline QFont inPoints(QFont font)
{
    if (font.pixelSize() > 0)
        font.setPointSizeF(font.pixelSize() * 0.75);
    return font;
}

inline QFont sized(const QFont &base, int points, bool bold)
{
    QFont font(base);
    font.setPointSize(points);
    font.setBold(bold);
    return font;
}

inline int textWidth(const QPainter &painter, const QString &text)
{
    return QFontMetrics(painter.font(), painter.device()).horizontalAdvance(text);
}

// The height of a line of text in the painter's font ("XXX").
inline int textHeight(const QPainter &painter)
{
    return QFontMetrics(painter.font(), painter.device()).height();
}

// Text whose top-left corner is at (x, y), in the pen's colour, on a
// transparent background.
inline void textAt(QPainter &painter, int x, int y, const QString &text)
{
    const QFontMetrics metrics(painter.font(), painter.device());
    painter.drawText(QRect(x, y, metrics.horizontalAdvance(text) + 1, metrics.height()),
                     Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, text);
}

// Text that ends at x.
inline void textEndingAt(QPainter &painter, int x, int y, const QString &text)
{
    textAt(painter, x - textWidth(painter, text), y, text);
}

} // namespace FeedbackPainting
