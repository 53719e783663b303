#pragma once

#include "FeedbackData.h"
#include "FeedbackGeometry.h"
#include "PrintablePanel.h"

#include <QColor>
#include <QFrame>
#include <QSize>

class QPainter;

// The memory-span page of the day results ("GEDÄCHTNISSPANNE") for the
// telephone and the memo protocol: per mode a scale of sequence lengths for
// each exercise, the earlier maximum circled, and the average safe result
// of today (blue) and of earlier days (silver) as dumbbell lines along the
// scale; a footer with the runs and a legend. It draws the same page on the
// screen and, scaled to the rectangle, on a printer page; its values are set
// from outside and it computes nothing.
class SeqFeedback : public tPrintablePanel
{
    Q_OBJECT
public:
    explicit SeqFeedback(QWidget *parent = nullptr);

    // The line pitch and the gap between today's and the earlier line of
    // the last drawing (the stored values until the first).
    quint16 LineHeight() const { return m_lineHeight; }
    void setLineHeight(quint16 v);
    quint16 LineDistance() const { return m_lineDistance; }
    void setLineDistance(quint16 v);
    quint16 LeftFrame() const { return m_leftFrame; }
    void setLeftFrame(quint16 v);
    quint16 RightFrame() const { return m_rightFrame; }
    void setRightFrame(quint16 v);
    // All text; setting it does not repaint.
    QColor TextColor() const { return m_textColor; }
    void setTextColor(const QColor &colour) { m_textColor = colour; }
    // The earlier maxima's circles on the screen.
    quint16 CircleRadius() const { return m_circleRadius; }
    void setCircleRadius(quint16 v);
    // The panel's background.
    QColor Color() const;
    void setColor(const QColor &colour);

    const tSeqFeedbackData &data() const { return m_data; }
    // New values; the panel repaints and its description reads them out.
    void setData(const tSeqFeedbackData &data);

    // Draws the page into the rectangle. Answers false only when a drawing
    // is already under way (it is then skipped). Nothing is drawn outside
    // the rectangle.
    bool DrawFeedback(QPainter &painter, const QRect &area);
    // Draws the page onto a printer page (device pixels): fonts scaled by
    // the rectangle's share of the page width, marks black.
    bool PrintFeedback(QPainter &painter, const QRect &area, QSize page);

    // The numbers a drawing into area on this device uses.
    tSeqLayout layoutFor(const QRect &area, const QPaintDevice *device) const;
    // The circle radius of the last drawing.
    int circleRadiusDrawn() const { return m_radiusDrawn; }

protected:
    void drawPanel(QPainter &painter, const QRect &area) override;

private:
    quint16 m_lineHeight = 12;
    quint16 m_leftFrame = 30;
    quint16 m_rightFrame = 30;
    QColor m_textColor{Qt::black};
    quint16 m_circleRadius = 15;
    quint16 m_lineDistance = 5;
    tSeqFeedbackData m_data;
    int m_radiusDrawn = 0;
};
