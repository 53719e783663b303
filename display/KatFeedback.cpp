/*
 * Draws the word and picture results page from a tKatFeedbackData set from outside. Setters store
 * and repaint; setData also rewrites the accessible description. Each drawing asks
 * LayOutKatFeedback for the rows, columns and scale factor of the rectangle, then writes the
 * heading, four levels of today's and earlier rates for words and for pictures, the runs and the
 * legend at those places. When printing() is set, colours turn black on white and fonts are scaled
 * through the layout's factor.
 */
#include "KatFeedback.h"

#include "FeedbackPainting.h"

#include <QPaintEvent>
#include <QPainter>

using namespace FeedbackPainting;

tKatFeedback::tKatFeedback(QWidget *parent) : tPrintablePanel(parent)
{
    setAutoFillBackground(true);
    // The palette's Window colour is what Color() reports.
    setColor(Qt::black);
    setAccessibleName(QStringLiteral("Arbeitsgedächtnis: Wort-Fahndung und Bild-Fahndung"));
    // Read from the empty data at first; setData replaces it.
    setAccessibleDescription(KatFeedbackDescription(m_data));
}

void tKatFeedback::setLineHeight(quint16 v)
{
    m_lineHeight = v;
    update();
}

void tKatFeedback::setLeftFrame(quint16 v)
{
    m_leftFrame = v;
    update();
}

void tKatFeedback::setRightFrame(quint16 v)
{
    m_rightFrame = v;
    update();
}

void tKatFeedback::setTextColor(const QColor &colour)
{
    m_textColor = colour;
    update();
}

QColor tKatFeedback::Color() const
{
    return palette().color(QPalette::Window);
}

void tKatFeedback::setColor(const QColor &colour)
{
    QPalette p = palette();
    p.setColor(QPalette::Window, colour);
    setPalette(p);
    update();
}

void tKatFeedback::setData(const tKatFeedbackData &data)
{
    m_data = data;
    setAccessibleDescription(KatFeedbackDescription(m_data));
    update();
}

tKatLayout tKatFeedback::layoutFor(const QRect &area) const
{
    // Right and bottom are one past the last pixel; the page width lets the layout scale to the
    // printer.
    return LayOutKatFeedback(area.left(), area.top(), area.left() + area.width(), area.top() + area.height(),
                             m_leftFrame, m_rightFrame, printing(), page().width());
}

bool tKatFeedback::Print(QPainter &painter, const QRect &area, QSize page)
{
    return printOnto(painter, area, page);
}

bool tKatFeedback::DrawFeedback(QPainter &painter, const QRect &area)
{
    return drawGuarded(painter, area);
}

void tKatFeedback::drawPanel(QPainter &painter, const QRect &area)
{
    // However long a text (a corrupt count has hundreds of digits), the
    // page stays inside its rectangle.
    painter.setClipRect(area, Qt::IntersectClip);
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setBackgroundMode(Qt::TransparentMode);

    const tKatLayout g = layoutFor(area);
    // Clamped to 0..65535 so the quint16 does not wrap: 70000 becomes 65535, -5 becomes 0.
    // Whatever setLineHeight stored is replaced here, each drawing.
    m_lineHeight = quint16(qBound(0, g.lineHeight, 0xFFFF));
    const int x1 = area.left();
    const int x2 = area.left() + area.width();

    // On paper everything is black on white but the two bold headings and
    // the last two lines, which keep the text colour the owner chose.
    const QColor labels = printing() ? QColor(Qt::black) : m_textColor;
    const QColor today = printing() ? QColor(Qt::black) : Green;
    const QColor earlier = printing() ? QColor(Qt::black) : Silver;
    const QColor back = printing() ? QColor(Qt::white) : QColor(Qt::black);
    // Sizes in points keep their size on paper; FeedbackFontSize then scales each size by the
    // data's FontScale and the layout's factor.
    const QFont base = inPoints(font());
    const auto useFont = [&](int size, bool bold) {
        painter.setFont(sized(base, FeedbackFontSize(m_data.FontScale, g.factor, size), bold));
    };

    // No frame: on paper it printed as stray black lines.
    painter.fillRect(area, back);
    painter.setBrush(back);

    // Heading in its green box.
    int y = g.yHeading;
    useFont(16, false);
    painter.setPen(QPen(Green, 2));
    // The box reaches 3 units around the heading's line and ends 3 short of the right frame.
    painter.drawRect(QRect(QPoint(x1 + m_leftFrame - 3, y - 3),
                           QPoint(x2 - m_rightFrame - 3, y + textHeight(painter) + 3)));
    painter.setBrush(Qt::NoBrush);
    painter.setPen(labels);
    textAt(painter, g.xL, y, QStringLiteral("ARBEITSGEDÄCHTNIS"));
    const QString areas = QStringLiteral("Wort-Fahndung/Bild-Fahndung");
    // The area names end 10 units before the box's right side.
    textAt(painter, x2 - m_rightFrame - textWidth(painter, areas) - 10, y, areas);

    // Levels, with today's word rates under them.
    useFont(14, false);
    for (int level = 1; level <= 4; ++level) {
        painter.setPen(labels);
        textEndingAt(painter, g.levelRight(level), g.yLevels, KatLevelLabel(level));
        painter.setPen(today);
        // Levels run from 1 to 4, and the rate arrays are read at those same indices.
        textEndingAt(painter, g.levelRight(level), g.yTodayWord, PercentText(m_data.TodayWord[level]));
    }
    useFont(16, false);
    // Still in today's colour, set in the loop above.
    textAt(painter, g.xDayWord(), g.yTodayWord, QStringLiteral("heute"));

    useFont(16, true);
    painter.setPen(m_textColor);
    textAt(painter, g.xL, g.yWords, QStringLiteral("Wörter"));

    useFont(14, false);
    painter.setPen(earlier);
    for (int level = 1; level <= 4; ++level)
        textEndingAt(painter, g.levelRight(level), g.yEarlierWord, PercentText(m_data.EarlierWord[level]));
    useFont(16, false);
    // Still in the earlier colour from the loop above.
    textAt(painter, g.xDayWord(), g.yEarlierWord, QStringLiteral("früher"));

    // Pictures below the separator.
    useFont(14, false);
    painter.setPen(today);
    for (int level = 1; level <= 4; ++level)
        textEndingAt(painter, g.levelRight(level), g.yTodayPicture, PercentText(m_data.TodayPicture[level]));
    painter.setPen(QPen(Green, 2));
    // The separator goes in after today's picture rates, in green even on paper.
    painter.drawLine(x1 + m_leftFrame, g.ySeparator, x2 - m_rightFrame, g.ySeparator);
    useFont(16, false);
    painter.setPen(today);
    textAt(painter, g.xDayWord(), g.yTodayPicture, QStringLiteral("heute"));

    useFont(16, true);
    painter.setPen(m_textColor);
    textAt(painter, g.xL, g.yPictures, QStringLiteral("Bilder"));

    useFont(14, false);
    painter.setPen(earlier);
    for (int level = 1; level <= 4; ++level)
        textEndingAt(painter, g.levelRight(level), g.yEarlierPicture,
                     PercentText(m_data.EarlierPicture[level]));
    // The font stays 14 here; the pen is still the earlier colour from the loop above.
    textAt(painter, g.xDayWord(), g.yEarlierPicture, QStringLiteral("früher"));

    // Runs and legend under a green rule.
    painter.setPen(QPen(Green, 2));
    painter.drawLine(x1 + m_leftFrame, g.yRule, x2 - m_rightFrame, g.yRule);
    painter.setPen(m_textColor);
    useFont(11, true);
    // Runs today are whole counts; the totals go through NoDecimalsText.
    textAt(painter, g.xL, g.yRuns,
           QStringLiteral("Anzahl Übungen: ") + QString::number(m_data.WordRunsToday) +
               QStringLiteral("x Wörter (früher ") + NoDecimalsText(m_data.WordTotal) +
               QStringLiteral("), ") + QString::number(m_data.PictureRunsToday) +
               QStringLiteral(" x Bilder (früher ") + NoDecimalsText(m_data.PictureTotal) +
               QStringLiteral(")"));
    useFont(10, false);
    // The smallest font; the legend explains the level labels.
    textAt(painter, g.xL, g.yLegend,
           QStringLiteral("Stufen:  I=letztes , II=vorletztes, III=drittletztes, IV=viertletztes Wort/Bild "
                          "abgefragt"));

}
