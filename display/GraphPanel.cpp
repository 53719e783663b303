/*
 * Draws the bar chart on the screen and on paper through the one drawPanel. Setters store a value
 * and schedule a repaint; those that change the title or the bars also refresh the accessible name
 * and description. Each drawing packs the frames, scale, raster and bar values into layoutInput,
 * hands them to LayOutChart and paints the title, dotted grid, outline and three-faced bars where
 * the result puts them. The bar slot, y scale and title size of that drawing are kept for the
 * getters, and printing() switches fonts, offsets and line colours for paper.
 */
#include "GraphPanel.h"

#include "FeedbackPainting.h"
#include "Random.h"
#include "Style.h"

#include <QFontMetrics>
#include <QLocale>
#include <QPaintEvent>
#include <QPainter>

#include <algorithm>

namespace {

constexpr const char *TitleFamily = "Comic Sans MS";
// The printed axis labels.
constexpr int LabelPoints = 9;
// The axis labels on an 800 x 600 screen; the start-up scaling makes them
// grow with the screen, as the panel's own font.
constexpr int LabelPixels = 14;

// The shade of a bar's side and top faces, through Darken on the colour's red, green and blue
// parts.
QColor darker(const QColor &c)
{
    const tRgb d = Darken({c.red(), c.green(), c.blue()});
    return QColor(d.r, d.g, d.b);
}

using FeedbackPainting::textAt;

} // namespace

tGraphPanel::tGraphPanel(QWidget *parent) : tPrintablePanel(parent)
{
    // The widget fills its own background from the palette's Window colour, which setBackColor
    // sets.
    setAutoFillBackground(true);
    QPalette p = palette();
    p.setColor(QPalette::WindowText, Qt::black);
    setPalette(p);
    QFont labels = font();
    // Set in pixels so that axisLabelFont can take this size over on the screen.
    labels.setPixelSize(LabelPixels);
    setFont(labels);
    setProperty(Style::PanelProperty, true);
    setBackColor(m_backColor);
    updateDescription();
}

void tGraphPanel::setValueUnit(const QString &unit)
{
    m_valueUnit = unit;
    update();
}

QString tGraphPanel::gridLabel(double value) const
{
    // No decimals: a grid value of 12.5 reads "13" (or "12"), so a raster should be whole.
    const QString number = QString::number(value, 'f', 0);
    return m_valueUnit.isEmpty() ? number : number + QLatin1Char(' ') + m_valueUnit;
}

QFont tGraphPanel::axisLabelFont() const
{
    // Only the family is taken over; the size is set anew for each case.
    QFont labels(font().family());
    // A panel font set in points has no pixel size, so it also falls back to the fixed point size.
    if (printing() || font().pixelSize() <= 0)
        labels.setPointSize(LabelPoints);
    else
        labels.setPixelSize(font().pixelSize());
    return labels;
}

void tGraphPanel::setBackColor(const QColor &colour)
{
    m_backColor = colour;
    QPalette p = palette();
    p.setColor(QPalette::Window, colour);
    setPalette(p);
    update();
}

void tGraphPanel::setBarColor(const QColor &colour)
{
    m_barColor = colour;
    update();
}

void tGraphPanel::setBackLineColor(const QColor &colour)
{
    m_backLineColor = colour;
    update();
}

void tGraphPanel::setFrameWidth(quint16 width)
{
    m_frameWidth = width;
    update();
}

void tGraphPanel::setTitle(const QString &title)
{
    m_title = title;
    updateDescription();
}

void tGraphPanel::setYRaster(double v)
{
    m_yRaster = v;
    update();
}

void tGraphPanel::setLeftFrame(quint16 v)
{
    m_leftFrame = v;
    update();
}

void tGraphPanel::setRightFrame(quint16 v)
{
    m_rightFrame = v;
    update();
}

void tGraphPanel::setTopFrame(quint16 v)
{
    m_topFrame = v;
    update();
}

void tGraphPanel::setBottomFrame(quint16 v)
{
    m_bottomFrame = v;
    update();
}

void tGraphPanel::setBarCount(quint16 n)
{
    // A test's own source, if one was given, keeps the placeholders repeatable.
    RandomSource &random = m_random ? *m_random : ProgramRandom();
    m_bars.clear();
    for (int k = 0; k < n; ++k) {
        tBarValue bar;
        const int r = random.below(255);
        const int g = random.below(255);
        const int b = random.below(255);
        bar.Color = QColor(r, g, b);
        bar.Label = QStringLiteral("Bar") + QString::number(k);
        // The first bar stands at 100, the scale's default top, and the others somewhere below it.
        bar.Value = k == 0 ? 100 : 60 + random.below(30);
        m_bars.append(bar);
    }
    // Slot and scale go back to 1 until the next drawing works them out again.
    m_barSlot = 1;
    m_yScale = 1;
    updateDescription();
    update();
}

bool tGraphPanel::SetBarValue(int index, const QString &name, double value, const QColor &colour)
{
    if (m_bars.isEmpty())
        return false;
    if (index >= 0 && index < m_bars.size()) {
        // The brace order follows tBarValue's fields: Color, Value, Label.
        m_bars[index] = {colour, value, name};
        updateDescription();
    }
    return true;
}

tChartLayoutInput tGraphPanel::layoutInput(const QRect &area) const
{
    tChartLayoutInput in;
    in.left = area.left();
    in.top = area.top();
    // One past the last pixel, not QRect::right(): an area of 800 x 600 at (0, 0) gives right 800
    // and bottom 600.
    in.right = area.left() + area.width();
    in.bottom = area.top() + area.height();
    in.leftFrame = m_leftFrame;
    in.rightFrame = m_rightFrame;
    in.topFrame = m_topFrame;
    in.bottomFrame = m_bottomFrame;
    in.minScale = m_minScale;
    in.maxScale = m_maxScale;
    in.yRaster = m_yRaster;
    in.printing = printing();
    in.pageWidth = page().width();
    in.pageHeight = page().height();
    for (const tBarValue &bar : m_bars)
        in.values.append(bar.Value);
    if (!in.printing) {
        // Room for the value labels left of the axis and the bar labels
        // below it, however large the screen makes them.
        const QFontMetrics labels(axisLabelFont());
        int widest = 0;
        // Measures the labels of the lines above minScale. The yRaster > 0 test keeps a raster of
        // 0 from looping forever. With 0..100 in steps of 10 and the unit "%", the labels "10 %"
        // to "100 %" are measured.
        for (double v = in.minScale + in.yRaster; in.yRaster > 0 && v <= in.maxScale; v += in.yRaster)
            widest = std::max(widest, labels.horizontalAdvance(gridLabel(v)));
        // 5 is the gap drawPanel leaves on the screen between a grid label and the axis; 2 more
        // keep the label off the edge.
        in.leftFrame = std::max(in.leftFrame, widest + 5 + 2);
        // A bar label's top sits at yBase + h + 10 and its bottom at yBase + 2h + 10; 12 leaves 2
        // px below it. With h = 17 the frame is at least 46.
        in.bottomFrame = std::max(in.bottomFrame, 2 * labels.height() + 12);
    }
    return in;
}

tChartGeometry tGraphPanel::geometryFor(const QRect &area) const
{
    return LayOutChart(layoutInput(area));
}

bool tGraphPanel::PrintChart(QPainter &painter, const QRect &area, QSize page)
{
    return printOnto(painter, area, page);
}

bool tGraphPanel::DrawChart(QPainter &painter, const QRect &area)
{
    return drawGuarded(painter, area);
}

void tGraphPanel::drawPanel(QPainter &painter, const QRect &area)
{
    painter.setRenderHint(QPainter::Antialiasing, false);
    const tChartGeometry g = geometryFor(area);
    const int left = area.left();
    const int top = area.top();
    const int right = area.left() + area.width();
    const int w = area.width();
    // On paper the outline and the bars' guide lines are black; the grid keeps the line colour.
    const QColor lineColour = printing() ? QColor(Qt::black) : m_backLineColor;

    // Title.
    QFont titleFont(QString::fromLatin1(TitleFamily));
    // Measures with the painter's device, so a printer page gets its own metrics and not the
    // screen's.
    const auto measured = [&](int points, const QString &text, bool height) {
        titleFont.setPointSize(points);
        const QFontMetrics metrics(titleFont, painter.device());
        return height ? metrics.height() : metrics.horizontalAdvance(text);
    };
    // The height is measured on "XXX" and the width on the title itself, each at the point size
    // that TitlePointSize tries.
    m_titlePointSize = TitlePointSize(
        printing(), g.tf, w - g.lf - g.rf, [&](int p) { return measured(p, QStringLiteral("XXX"), true); },
        [&](int p) { return measured(p, m_title, false); });
    titleFont.setPointSize(m_titlePointSize);
    painter.setFont(titleFont);
    const QFontMetrics titleMetrics(titleFont, painter.device());
    painter.setPen(palette().color(QPalette::WindowText));
    // Opaque mode with the back colour fills the title's box, so the title sits on the panel
    // colour.
    painter.setBackgroundMode(Qt::OpaqueMode);
    painter.setBackground(m_backColor);
    if (!m_title.isEmpty())
        textAt(painter, left + g.lf + (w - g.lf - g.rf - titleMetrics.horizontalAdvance(m_title)) / 2,
               top + g.tf - titleMetrics.height() + 3, m_title);

    const QFont labelFont = axisLabelFont();
    painter.setFont(labelFont);
    const QFontMetrics labelMetrics(labelFont, painter.device());

    // Stored before the empty check, so BarSlot and YScale follow the layout even with no bars.
    m_barSlot = g.barSlot;
    m_yScale = g.yScale;
    if (m_bars.isEmpty())
        return;

    // Grid with its labels; texts in the panel's own text colour, lines in
    // the line colour.
    const QColor textColour = palette().color(QPalette::WindowText);
    for (const tGridLine &line : g.grid) {
        painter.setPen(QPen(m_backLineColor, 1, Qt::DotLine));
        painter.drawLine(left + g.lf, line.y, right - g.rf, line.y);
        const QString label = gridLabel(line.value);
        painter.setPen(textColour);
        // On paper the labels stand 25 units left of the axis; on the screen 5, the gap
        // layoutInput makes room for.
        textAt(painter, left + g.lf - labelMetrics.horizontalAdvance(label) - (printing() ? 25 : 5),
               line.y - labelMetrics.height() / 2, label);
    }

    // Outline.
    painter.setPen(QPen(lineColour, 1, Qt::SolidLine));
    painter.setBrush(Qt::NoBrush);
    // A 1 px pen draws one pixel right of and below the rectangle; one less on each side keeps the
    // outline on the outline's own pixels.
    painter.drawRect(QRect(g.outline.topLeft(), g.outline.bottomRight() - QPoint(1, 1)));

    for (int i = 0; i < m_bars.size(); ++i) {
        const tBarGeometry &b = g.bars[i];
        // A bar the layout leaves out gets no guide line, tick, label or faces.
        if (!b.drawn)
            continue;
        const tBarValue &bar = m_bars[i];
        painter.setPen(QPen(lineColour, 1, Qt::DotLine));
        painter.drawLine(b.cx, b.yBase - 1, b.cx, b.guideTop);
        painter.setPen(QPen(m_backLineColor, 1, Qt::SolidLine));
        painter.drawLine(b.cx, b.yBase, b.cx, b.tickBottom);
        painter.setPen(textColour);
        textAt(painter, b.cx - labelMetrics.horizontalAdvance(bar.Label) / 2,
               b.yBase + labelMetrics.height() + 10, bar.Label);

        painter.setPen(QPen(m_backLineColor, 1, Qt::SolidLine));
        painter.setBrush(bar.Color);
        painter.drawPolygon(QPolygon({{b.x1, b.yBase}, {b.x2, b.yBase}, {b.x2, b.yTop}, {b.x1, b.yTop}}));
        painter.setBrush(darker(bar.Color));
        // The side face, shifted right by dx and up by dy.
        painter.drawPolygon(QPolygon(
            {{b.x2, b.yBase}, {b.x2 + g.dx, b.yBase - g.dy}, {b.x2 + g.dx, b.yTop - g.dy}, {b.x2, b.yTop}}));
        // The top face joins the front's top edge to the side face's top edge.
        painter.drawPolygon(QPolygon(
            {{b.x1, b.yTop}, {b.x2, b.yTop}, {b.x2 + g.dx, b.yTop - g.dy}, {b.x1 + g.dx, b.yTop - g.dy}}));
    }
}

QString tGraphPanel::description() const
{
    // Decimal comma: a value of 72.5 reads "72,5 %".
    const QLocale german(QLocale::German, QLocale::Germany);
    QStringList parts;
    for (const tBarValue &bar : m_bars) {
        // A label that begins with its unit ("% Länge 3") is read without
        // it: the value after it says "%".
        const QString label = bar.Label.startsWith(QStringLiteral("% ")) ? bar.Label.mid(2) : bar.Label;
        // Each value is followed by " %", whatever the value unit is.
        parts << label + QLatin1Char(' ') + german.toString(bar.Value, 'f', 1) + QStringLiteral(" %");
    }
    if (parts.isEmpty())
        return m_title;
    // A bar "% Länge 3" at 72.5 under a title T reads "T: Länge 3 72,5 %".
    return m_title + QStringLiteral(": ") + parts.join(QStringLiteral(", "));
}

void tGraphPanel::updateDescription()
{
    // With no title a fixed German name stands in.
    setAccessibleName(m_title.isEmpty() ? QStringLiteral("Balkendiagramm") : m_title);
    setAccessibleDescription(description());
}
