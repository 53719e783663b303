#pragma once

#include "FeedbackData.h"
#include "FeedbackGeometry.h"
#include "PrintablePanel.h"

#include <QColor>
#include <QFrame>
#include <QSize>

class QPainter;

// The word and picture page of the day results ("ARBEITSGEDÄCHTNIS"): for
// each level the rate of right answers today (green) and before (silver),
// for words and for pictures, the numbers of runs and the level legend. It
// draws the same page on the screen and, scaled to the rectangle, on a
// printer page; its values are set from outside and it computes nothing.
class tKatFeedback : public tPrintablePanel
{
    Q_OBJECT
public:
    explicit tKatFeedback(QWidget *parent = nullptr);

    // The line pitch of the last drawing (the stored value until the first).
    quint16 LineHeight() const { return m_lineHeight; }
    void setLineHeight(quint16 v);
    quint16 LeftFrame() const { return m_leftFrame; }
    void setLeftFrame(quint16 v);
    quint16 RightFrame() const { return m_rightFrame; }
    void setRightFrame(quint16 v);
    // Headings and labels on the screen.
    QColor TextColor() const { return m_textColor; }
    void setTextColor(const QColor &colour);
    // The panel's background.
    QColor Color() const;
    void setColor(const QColor &colour);

    const tKatFeedbackData &data() const { return m_data; }
    // New values; the panel repaints and its description reads them out.
    void setData(const tKatFeedbackData &data);

    // Draws the page into the rectangle. Answers false only when a drawing
    // is already under way (it is then skipped). Nothing is drawn outside
    // the rectangle.
    bool DrawFeedback(QPainter &painter, const QRect &area);
    // Draws the page onto a printer page (device pixels): fonts scaled by
    // the rectangle's share of the page width, values black on white.
    bool Print(QPainter &painter, const QRect &area, QSize page);

    // The numbers a drawing into area uses.
    tKatLayout layoutFor(const QRect &area) const;

protected:
    void drawPanel(QPainter &painter, const QRect &area) override;

private:
    quint16 m_lineHeight = 20;
    quint16 m_leftFrame = 30;
    quint16 m_rightFrame = 30;
    QColor m_textColor{Qt::black};
    tKatFeedbackData m_data;
};
