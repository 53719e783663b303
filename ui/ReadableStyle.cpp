/*
 * Wraps the platform style and changes three things: a radio mark is at least ChoiceMarkSize() of
 * its widget's line height, the radio indicator is painted here as a ring with a dot when checked,
 * and every focus rectangle is drawn by Style::paintFocusFrame. All other elements and metrics
 * come from the platform style unchanged.
 */
#include "ReadableStyle.h"

#include "Style.h"

#include <QPainter>
#include <QStyleOption>
#include <QWidget>

tReadableStyle::tReadableStyle() = default;

int ChoiceMarkSize(int lineHeight)
{
    // Seventy percent of the line: letters 40 pixels high give qRound(28.0), a 28-pixel mark.
    return qRound(lineHeight * 0.7);
}

int tReadableStyle::pixelMetric(PixelMetric metric, const QStyleOption *option, const QWidget *widget) const
{
    const int platform = QProxyStyle::pixelMetric(metric, option, widget);
    // Without a widget there is no font to measure, so the platform's value stands; through qMax
    // the mark only ever grows.
    if ((metric == PM_ExclusiveIndicatorWidth || metric == PM_ExclusiveIndicatorHeight) && widget)
        return qMax(platform, ChoiceMarkSize(widget->fontMetrics().height()));
    return platform;
}

void tReadableStyle::drawPrimitive(PrimitiveElement element, const QStyleOption *option, QPainter *painter,
                                   const QWidget *widget) const
{
    if (element == PE_FrameFocusRect) {
        // Always shown, not only after a key was pressed, and wide enough to
        // be seen.
        const QColor behind = widget ? Style::colourBehind(widget) : option->palette.color(QPalette::Window);
        Style::paintFocusFrame(*painter, option->rect, behind);
        return;
    }
    if (element != PE_IndicatorRadioButton) {
        QProxyStyle::drawPrimitive(element, option, painter, widget);
        return;
    }
    const QRectF bounds = QRectF(option->rect).adjusted(0.5, 0.5, -0.5, -0.5);
    const qreal side = qMin(bounds.width(), bounds.height());
    const QRectF mark(bounds.center() - QPointF(side / 2, side / 2), QSizeF(side, side));
    // A tenth of the side, but at least 1.5: a 28-pixel mark gets a 2.8-pixel ring, inset by half
    // its width so the pen stays inside the mark.
    const qreal ring = qMax(1.5, side / 10);
    const QColor ink = option->state & State_Enabled ? QColor(Qt::black) : QColor(Qt::gray);

    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    painter->setPen(QPen(ink, ring));
    painter->setBrush(option->state & State_Sunken ? QColor(220, 220, 220) : QColor(Qt::white));
    painter->drawEllipse(mark.adjusted(ring / 2, ring / 2, -ring / 2, -ring / 2));
    if (option->state & State_On) {
        painter->setPen(Qt::NoPen);
        painter->setBrush(ink);
        painter->drawEllipse(mark.center(), side * 0.25, side * 0.25);
    }
    painter->restore();
}
