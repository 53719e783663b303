#include "PrintablePanel.h"

#include "Style.h"

#include <QPainter>

bool tPrintablePanel::drawGuarded(QPainter &painter, const QRect &area)
{
    if (m_drawing)
        return false;
    m_drawing = true;
    // Whatever the drawing sets on the painter ends with it.
    painter.save();
    drawPanel(painter, area);
    painter.restore();
    m_drawing = false;
    return true;
}

bool tPrintablePanel::printOnto(QPainter &painter, const QRect &area, QSize page)
{
    m_printing = true;
    m_page = page;
    const bool drawn = drawGuarded(painter, area);
    m_printing = false;
    m_page = QSize();
    return drawn;
}

void tPrintablePanel::paintEvent(QPaintEvent *event)
{
    QFrame::paintEvent(event);
    QPainter painter(this);
    drawGuarded(painter, rect());
    // A panel that takes the focus (a page of the day results) shows it.
    if (hasFocus())
        Style::paintFocusFrame(painter, rect(), palette().color(QPalette::Window));
}
