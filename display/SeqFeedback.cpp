/*
 * Draws the memory-span page for the phone and memo exercises from a tSeqFeedbackData set from
 * outside. Setters store and repaint; setData also rewrites the accessible description. Each
 * drawing builds a tSeqLayoutInput, gets a tSeqLayout from LayOutSeqFeedback and paints at its
 * positions a header, three mode blocks of two rows each, the footer and the legend. Every row
 * numbers the lengths on a scale, circles the earlier best and draws two safe-result dumbbells
 * beneath. Line height, distance and circle radius of the last drawing are written back.
 */
#include "SeqFeedback.h"

#include "ChartGeometry.h"
#include "FeedbackPainting.h"

#include <QPaintEvent>
#include <QPainter>

using namespace FeedbackPainting;

namespace {

// The widest row label there is, for the room left of the scales.
const QString LabelTemplate = QStringLiteral("Memo.1000/100000");

} // namespace

SeqFeedback::SeqFeedback(QWidget *parent) : tPrintablePanel(parent)
{
    setAutoFillBackground(true);
    setAccessibleName(QStringLiteral("Gedächtnisspanne: Telefonvermittlung und Memo-Protokoll"));
    // Read from the empty data at first; setData replaces it.
    setAccessibleDescription(SeqFeedbackDescription(m_data));
}

void SeqFeedback::setLineHeight(quint16 v)
{
    m_lineHeight = v;
    update();
}

void SeqFeedback::setLineDistance(quint16 v)
{
    m_lineDistance = v;
    update();
}

void SeqFeedback::setLeftFrame(quint16 v)
{
    m_leftFrame = v;
    update();
}

void SeqFeedback::setRightFrame(quint16 v)
{
    m_rightFrame = v;
    update();
}

void SeqFeedback::setCircleRadius(quint16 v)
{
    m_circleRadius = v;
    update();
}

QColor SeqFeedback::Color() const
{
    return palette().color(QPalette::Window);
}

void SeqFeedback::setColor(const QColor &colour)
{
    QPalette p = palette();
    p.setColor(QPalette::Window, colour);
    setPalette(p);
    update();
}

void SeqFeedback::setData(const tSeqFeedbackData &data)
{
    m_data = data;
    setAccessibleDescription(SeqFeedbackDescription(m_data));
    update();
}

tSeqLayout SeqFeedback::layoutFor(const QRect &area, const QPaintDevice *device) const
{
    tSeqLayoutInput in;
    in.left = area.left();
    in.top = area.top();
    in.right = area.left() + area.width();
    in.bottom = area.top() + area.height();
    in.leftFrame = m_leftFrame;
    in.rightFrame = m_rightFrame;
    in.columnCount = m_data.ColumnCount;
    // The panel's font at its own size, not scaled with the page's fonts.
    in.labelWidth = QFontMetrics(inPoints(font()), device).horizontalAdvance(LabelTemplate);
    in.printing = printing();
    in.pageWidth = page().width();
    return LayOutSeqFeedback(in);
}

bool SeqFeedback::PrintFeedback(QPainter &painter, const QRect &area, QSize page)
{
    return printOnto(painter, area, page);
}

bool SeqFeedback::DrawFeedback(QPainter &painter, const QRect &area)
{
    return drawGuarded(painter, area);
}

void SeqFeedback::drawPanel(QPainter &painter, const QRect &area)
{
    // However long a text or a line (corrupt counts and lengths), the page
    // stays inside its rectangle.
    painter.setClipRect(area, Qt::IntersectClip);
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setBackgroundMode(Qt::TransparentMode);

    // The device lets the label width come out in printer dots on paper.
    const tSeqLayout g = layoutFor(area, painter.device());
    // Clamped to 0..65535 before the quint16 cast so a huge or negative layout value does not
    // wrap.
    m_lineHeight = quint16(qBound(0, g.lineHeight, 0xFFFF));
    m_lineDistance = quint16(qBound(0, g.lineDistance, 0xFFFF));
    const int lh = g.lineHeight;
    const int ld = g.lineDistance;
    // Unlike the word page, the fill is the panel's own colour on paper too.
    const QColor back = Color();
    const QColor marks = printing() ? QColor(Qt::black) : Green;
    const QFont base = inPoints(font());
    const auto useFont = [&](int size, bool bold) {
        painter.setFont(sized(base, FeedbackFontSize(m_data.FontScale, g.factor, size), bold));
    };

    painter.fillRect(area, back);

    useFont(12, false);
    // The radius is chosen from the 12-size text's height and the width of "X"; m_radiusDrawn
    // keeps it.
    const int r = SeqCircleRadius(printing(), m_circleRadius, textHeight(painter),
                                  textWidth(painter, QStringLiteral("X")));
    m_radiusDrawn = r;

    // Header in its green box.
    useFont(16, false);
    painter.setPen(QPen(Green, 2));
    painter.setBrush(back);
    // The box reaches 3 units around the header's line and ends 3 short of xRight.
    painter.drawRect(
        QRect(QPoint(g.xLeft - 3, g.yHeader - 3), QPoint(g.xRight - 3, g.yHeader + textHeight(painter) + 3)));
    painter.setPen(m_textColor);
    textAt(painter, g.xLeft, g.yHeader, QStringLiteral("GEDÄCHTNISSPANNE"));
    const QString areas = QStringLiteral("Telefonvermittlung / Memo-Protokoll");
    textAt(painter, g.xRight - textWidth(painter, areas) - 10, g.yHeader, areas);

    // A dumbbell along the scale from the length 1 to the value.
    const auto safeLine = [&](double value, int y, const QPen &pen) {
        // A value marked as none draws nothing, not a line of length zero.
        if (IsNoValue(value))
            return;
        const int xs = g.position(1);
        const int xe = g.lineEnd(value);
        painter.setPen(pen);
        painter.setBrush(back);
        // End circles of radius 3, filled with the back colour; the line is drawn through them
        // afterwards.
        painter.drawEllipse(QPoint(xs, y), 3, 3);
        painter.drawEllipse(QPoint(xe, y), 3, 3);
        painter.drawLine(xs, y, xe, y);
    };
    const QPen todayPen = printing() ? QPen(Qt::black, 2, Qt::SolidLine) : QPen(Blue, 2, Qt::SolidLine);
    const QPen beforePen = printing() ? QPen(Qt::black, 1, Qt::DotLine) : QPen(Silver, 2, Qt::SolidLine);

    // One row: the lengths from first on, each centred on its place, the
    // row's labels once there is a length to label, and the earlier
    // maximum circled.
    const auto row = [&](int y, int first, const QString &label, quint16 runsToday, double runsBefore,
                         qint32 best, double safeToday, double safeBefore) {
        useFont(12, false);
        painter.setPen(m_textColor);
        const int h = textHeight(painter);
        // When first lies past the last column the row has no lengths, and its labels are left out
        // too.
        if (first <= g.columns) {
            textAt(painter, g.xLeft, y - h / 2, label);
            // The second line gives today's runs and the earlier count, e.g. " n=3/12".
            textAt(painter, g.xLeft, y - h / 2 + lh,
                   QStringLiteral(" n=") + QString::number(runsToday) + QLatin1Char('/') +
                       NoDecimalsText(runsBefore));
        }
        for (int n = first; n <= g.columns; ++n) {
            const QString number = QString::number(n);
            painter.setPen(m_textColor);
            // y is the row's centre line; each number is centred on its length's place.
            textAt(painter, g.position(n) - textWidth(painter, number) / 2, y - h / 2, number);
            // The length that equals the earlier best gets a circle of the radius worked out
            // above.
            if (n == best) {
                painter.setPen(QPen(marks, 2));
                painter.setBrush(Qt::NoBrush);
                painter.drawEllipse(QPoint(g.position(n), y), r, r);
            }
        }
        const int yToday = y + lh;
        // Today's dumbbell lies one line below the row and the earlier one ld lower still.
        safeLine(safeBefore, yToday + ld, beforePen);
        safeLine(safeToday, yToday, todayPen);
    };

    for (int mode = 1; mode <= 3; ++mode) {
        // Modes 1 to 3 take blocks 0 to 2.
        const tSeqBlock &block = g.blocks[mode - 1];
        useFont(16, true);
        painter.setPen(m_textColor);
        textAt(painter, g.xLeft, block.top, SeqModeHeading(mode));
        row(block.telRow, tSeqLayout::firstLength, QStringLiteral("Tel."), m_data.TeleRunsToday[mode],
            m_data.TeleCount[mode], m_data.TeleBestBefore[mode], m_data.TeleSafeToday[mode],
            m_data.TeleSafeBefore[mode]);
        row(block.memoRow, tSeqLayout::firstLength, QStringLiteral("Memo"), m_data.MemoRunsToday[mode],
            m_data.MemoCount[mode], m_data.MemoBestBefore[mode], m_data.MemoSafeToday[mode],
            m_data.MemoSafeBefore[mode]);
        // On paper the block's frame is dotted black; on the screen it is solid green.
        painter.setPen(QPen(marks, 2, printing() ? Qt::DotLine : Qt::SolidLine));
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(QRect(QPoint(g.xLeft - 3, block.top), QPoint(g.xRight - 3, block.bottom)));
    }

    // Footer: the runs of today and before.
    useFont(12, true);
    painter.setPen(m_textColor);
    textAt(painter, g.xLeft, g.yFooter,
           QStringLiteral("Anzahl Übungen: ") + QString::number(m_data.TeleResults) +
               QStringLiteral(" x Telefon (früher ") + NoDecimalsText(m_data.TeleTotal) +
               QStringLiteral("), ") + QString::number(m_data.MemoResults) +
               QStringLiteral(" x Memo (früher ") + NoDecimalsText(m_data.MemoTotal) +
               QStringLiteral(")"));

    // Legend: what the two lines and the circle mean.
    useFont(12, false);
    const int y = g.yLegend;
    int x = g.xLeft;
    // Each legend sample line is as long as "xxxxx" at 12.
    const int sw = textWidth(painter, QStringLiteral("xxxxx"));
    const int ym = y + textHeight(painter) / 2;
    const QString todayText = QStringLiteral("Sicheres Ergebnis (heute)");
    painter.setPen(printing() ? QPen(Qt::black, 2) : QPen(Blue, 1));
    painter.drawLine(x, ym, x + sw, ym);
    painter.setPen(m_textColor);
    // With sw = 40 the text starts about 44 past x, and the next item about 52 past x plus the
    // text's width.
    textAt(painter, x + Nearest(sw * 1.1), y, todayText);
    x += Nearest(sw * 1.3) + textWidth(painter, todayText);

    const QString beforeText = QStringLiteral("Sicheres Ergebnis (früher)");
    painter.setPen(beforePen);
    painter.drawLine(x, ym, x + sw, ym);
    x += Nearest(sw * 1.1);
    painter.setPen(m_textColor);
    textAt(painter, x, y, beforeText);
    x += textWidth(painter, beforeText) + Nearest(sw * 1.2);

    painter.setPen(QPen(marks, 2));
    painter.setBrush(back);
    // The circle's box starts at the text's top, so the sample circle stands beside its text.
    painter.drawEllipse(QRect(x, y, 2 * r, 2 * r));
    x += 2 * r;
    painter.setPen(m_textColor);
    textAt(painter, x, y, QStringLiteral("max. Ergebnis (früher)"));

}
