#pragma once

#include <QFrame>
#include <QSize>

class QPainter;

// A panel that draws the same picture on the screen and, scaled to a
// rectangle, onto a printer page: the result chart and the two pages of the
// day results. A subclass draws in drawPanel() and asks printing() which
// colours and fonts to take. One drawing at a time: a paint event that
// comes in while a page is printed is skipped.
class tPrintablePanel : public QFrame
{
    Q_OBJECT
public:
    using QFrame::QFrame;

protected:
    // Whether the drawing under way goes onto a printer page, and that
    // page's size in device pixels (empty on the screen).
    bool printing() const { return m_printing; }
    QSize page() const { return m_page; }

    // Draws into the rectangle; false when a drawing is already under way.
    bool drawGuarded(QPainter &painter, const QRect &area);
    // The same onto a printer page of this size.
    bool printOnto(QPainter &painter, const QRect &area, QSize page);

    // Draws the panel; the painter's state is saved around it.
    virtual void drawPanel(QPainter &painter, const QRect &area) = 0;
    void paintEvent(QPaintEvent *event) override;

private:
    bool m_printing = false;
    QSize m_page;
    bool m_drawing = false;
};
