/*
 * Draws the weekly course chart and its table with QPainter, sized from one text font, so the same
 * code serves a widget, printed pages and the PDF report. paint lays out the title, legend, value
 * grid, week labels and one line per series. paintTable draws rows until the area runs out and
 * answers how many fit. paintPages puts the header, the chart and as many table rows as fit on
 * each page, and starts new pages until every row is drawn. tCourseChartPanel keeps a copy of the
 * view and repaints it with the widget's font.
 */
#include "CourseChart.h"

#include <QFontMetrics>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>
#include <cmath>

namespace CourseChart {

namespace {

constexpr QColor ChartBackground{255, 255, 255};
constexpr QColor TextColour{0, 0, 0};
constexpr QColor GridColour{170, 170, 170};

// Circle, square, triangle and diamond around centre.
void Marker(QPainter &painter, int index, QPointF centre, double r)
{
    // The shape cycles every four, just like SeriesColour, so each series keeps one fixed pairing
    // of colour and shape.
    switch (index % 4) {
    case 0:
        painter.drawEllipse(centre, r, r);
        break;
    case 1:
        painter.drawRect(QRectF(centre.x() - r, centre.y() - r, 2 * r, 2 * r));
        break;
    case 2:
        painter.drawPolygon(QPolygonF({centre + QPointF(0, -r * 1.2), centre + QPointF(r * 1.1, r * 0.9),
                                       centre + QPointF(-r * 1.1, r * 0.9)}));
        break;
    default:
        painter.drawPolygon(QPolygonF({centre + QPointF(0, -r * 1.3), centre + QPointF(r * 1.3, 0),
                                       centre + QPointF(0, r * 1.3), centre + QPointF(-r * 1.3, 0)}));
        break;
    }
}

QString AxisNumber(double value)
{
    // Four significant digits: 12.5 prints as "12.5" and 100 as "100".
    return QString::number(value, 'g', 4);
}

} // namespace

QColor SeriesColour(int index)
{
    static const QColor colours[] = {QColor(0, 0, 205), QColor(200, 0, 0), QColor(0, 120, 0), QColor(120, 60, 0)};
    // The palette wraps after four, so a fifth series repeats the first colour.
    return colours[index % 4];
}

void paint(QPainter &painter, const QRect &area, const tCourseView &view, const QFont &font)
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.fillRect(area, ChartBackground);
    painter.setFont(font);
    // Every length below derives from the font's line height in device pixels. The padding is 0.6
    // lines and the marker radius is 0.25 lines.
    const QFontMetricsF metrics(font, painter.device());
    const double line = metrics.height();
    const double pad = line * 0.6;

    // Title, then the legend below it.
    QFont titleFont = font;
    titleFont.setBold(true);
    painter.setFont(titleFont);
    painter.setPen(TextColour);
    QRectF top(area.left() + pad, area.top() + pad * 0.5, area.width() - 2 * pad, line * 1.2);
    painter.drawText(top, Qt::AlignLeft | Qt::AlignVCenter, view.Title);
    painter.setFont(font);
    double legendX = top.left();
    const double legendY = top.bottom() + line * 0.7;
    const double mark = line * 0.25;
    for (int k = 0; k < view.Series.size(); ++k) {
        const QColor colour = SeriesColour(k);
        painter.setPen(QPen(colour, qMax(2.0, line / 8)));
        painter.drawLine(QPointF(legendX, legendY), QPointF(legendX + line * 1.6, legendY));
        painter.setBrush(colour);
        Marker(painter, k, QPointF(legendX + line * 0.8, legendY), mark);
        painter.setBrush(Qt::NoBrush);
        painter.setPen(TextColour);
        const QString name = view.Series[k].Name;
        // The baseline is moved by (ascent − descent) / 2, so the name is centred vertically on
        // the legend line.
        painter.drawText(QPointF(legendX + line * 2, legendY + metrics.ascent() / 2 - metrics.descent() / 2), name);
        // The next entry starts after the 1.6-line swatch, a gap, and the name's width: 2.8 lines
        // plus the name.
        legendX += line * 2.8 + metrics.horizontalAdvance(name);
    }

    // The plot: room for the value labels at the left, the week labels
    // below.
    const QString widest = view.isSpan() ? QStringLiteral("20") : QStringLiteral("100 %");
    const double left = area.left() + pad + metrics.horizontalAdvance(widest) + pad;
    // Half a week label is kept free at the right, so a label centred on the last week is not cut
    // off.
    const double right = area.right() - pad - metrics.horizontalAdvance(QStringLiteral("KW 00/0000")) / 2;
    // Lengths name their unit above the value axis, on a line of its own.
    const bool unitAbove = view.isSpan();
    // Length charts leave 1.1 extra lines above the plot for the unit line.
    const double plotTop = legendY + line * (unitAbove ? 2.3 : 1.2);
    const double bottom = area.bottom() - pad - line * 1.3;
    // When the area is too small for a plot, only the title and legend are drawn.
    if (right - left < 20 || bottom - plotTop < 20) {
        painter.restore();
        return;
    }
    const QRectF plot(QPointF(left, plotTop), QPointF(right, bottom));
    const double range = view.MaxY - view.MinY;
    auto yOf = [&](double value) { return plot.bottom() - (value - view.MinY) / range * plot.height(); };

    // Grid and value labels with their unit.
    const double step = ValueGridStep(range, plot.height(), line * 1.4);
    painter.setPen(QPen(GridColour, 1));
    // The first grid line is the first multiple of step at or above MinY. With MinY 1 and step 5
    // it is 5, giving lines at 5, 10, 15 and 20. The 1e-9 tolerance keeps MaxY itself despite
    // rounding in the sums.
    const double firstGrid = std::ceil(view.MinY / step) * step;
    for (double value = firstGrid; value <= view.MaxY + 1e-9; value += step) {
        const double y = yOf(value);
        painter.setPen(QPen(GridColour, 1));
        painter.drawLine(QPointF(plot.left(), y), QPointF(plot.right(), y));
        painter.setPen(TextColour);
        const QString text = view.isSpan() ? AxisNumber(value) : AxisNumber(value) + QStringLiteral(" %");
        painter.drawText(QRectF(area.left() + pad, y - line / 2, left - area.left() - 1.5 * pad, line),
                         Qt::AlignRight | Qt::AlignVCenter, text);
    }
    painter.setPen(QPen(TextColour, 1));
    painter.drawLine(plot.bottomLeft(), plot.bottomRight());
    painter.drawLine(plot.bottomLeft(), plot.topLeft());
    if (unitAbove) {
        painter.drawText(QRectF(area.left() + pad, plot.top() - line * 1.6, plot.width(), line),
                         Qt::AlignLeft | Qt::AlignVCenter, view.AxisUnit);
    }

    const int weeks = int(view.WeekLabels.size());
    // Without weeks, the axes and a message are drawn, but no lines and no week labels.
    if (weeks == 0) {
        painter.drawText(plot, Qt::AlignCenter, QStringLiteral("Im gewählten Zeitraum gibt es keine Übungen."));
        painter.restore();
        return;
    }
    // Weeks stand evenly apart, the first and the last half a slot inside.
    const double slot = plot.width() / weeks;
    auto xOf = [&](int week) { return plot.left() + slot * (week + 0.5); };
    const int labelStep = WeekLabelStep(weeks, slot, metrics.horizontalAdvance(QStringLiteral("KW 00/0000")));
    painter.setPen(TextColour);
    // Labels are counted back from the last week, so the most recent week always has one. With
    // step 2 and 12 weeks, weeks 11, 9, …, 1 are labelled. Each label box spans labelStep slots
    // centred on its week.
    for (int week = weeks - 1; week >= 0; week -= labelStep) {
        const double x = xOf(week);
        painter.drawLine(QPointF(x, plot.bottom()), QPointF(x, plot.bottom() + line * 0.25));
        painter.drawText(QRectF(x - slot * labelStep / 2, plot.bottom() + line * 0.25, slot * labelStep, line),
                         Qt::AlignHCenter | Qt::AlignTop, view.WeekLabels[week]);
    }

    // The lines: a week without a value breaks its line; markers where
    // the weeks stand far enough apart to tell them.
    const bool markers = slot >= mark * 3;
    for (int k = 0; k < view.Series.size(); ++k) {
        const QColor colour = SeriesColour(k);
        const QList<std::optional<double>> &values = view.Series[k].Values;
        QPainterPath path;
        bool open = false;
        for (int week = 0; week < values.size(); ++week) {
            // A missing week ends the current subpath, so the next value begins with moveTo and no
            // line bridges the gap.
            if (!values[week]) {
                open = false;
                continue;
            }
            // Values are clamped to the axis range, so an outlier sits on the plot's edge instead
            // of outside it.
            const QPointF point(xOf(week), yOf(qBound(view.MinY, *values[week], view.MaxY)));
            if (open)
                path.lineTo(point);
            else
                path.moveTo(point);
            open = true;
        }
        painter.setBrush(Qt::NoBrush);
        painter.setPen(QPen(colour, qMax(2.0, line / 8), Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        painter.drawPath(path);
        painter.setBrush(colour);
        for (int week = 0; week < values.size(); ++week) {
            if (!values[week])
                continue;
            // A lone value has no line to show it: it always gets a marker.
            const bool lone = (week == 0 || !values[week - 1]) && (week + 1 >= values.size() || !values[week + 1]);
            if (markers || lone)
                Marker(painter, k, QPointF(xOf(week), yOf(qBound(view.MinY, *values[week], view.MaxY))), mark);
        }
    }
    painter.restore();
}

int paintTable(QPainter &painter, const QRect &area, const tCourseView &view, const QFont &font, int first)
{
    painter.save();
    painter.setFont(font);
    painter.setPen(TextColour);
    const QFontMetricsF metrics(font, painter.device());
    // Rows are 1.35 font lines high.
    const double rowHeight = metrics.height() * 1.35;
    const int columns = int(view.Columns.size());
    if (columns == 0) {
        painter.restore();
        return 0;
    }
    // The week's dates need about twice a number's room.
    QList<double> widths;
    double total = 0;
    for (int c = 0; c < columns; ++c) {
        // Weights: the dates column gets 2.2, other text columns 1.5, and number columns 1.0. They
        // are then scaled to the area's width, so weights 1.5, 2.2 and 1.0 over 300 pixels become
        // about 96, 140 and 64 pixels.
        const double weight = c == 1 ? 2.2 : c < view.textColumns() ? 1.5 : 1.0;
        widths << weight;
        total += weight;
    }
    for (double &w : widths)
        w = w / total * area.width();
    auto drawRow = [&](double y, const QStringList &cells, bool heading) {
        QFont f = font;
        f.setBold(heading);
        painter.setFont(f);
        double x = area.left();
        for (int c = 0; c < columns; ++c) {
            // Each cell is inset 3 pixels on both sides. cells.value gives an empty string for a
            // row shorter than the heading.
            painter.drawText(QRectF(x + 3, y, widths[c] - 6, rowHeight),
                             (c < view.textColumns() ? Qt::AlignLeft : Qt::AlignRight) | Qt::AlignVCenter,
                             cells.value(c));
            x += widths[c];
        }
        painter.setPen(QPen(GridColour, 1));
        painter.drawLine(QPointF(area.left(), y + rowHeight), QPointF(area.right(), y + rowHeight));
        painter.setPen(TextColour);
    };
    double y = area.top();
    // The heading is drawn on every call, so each page's table starts with its column names.
    drawRow(y, view.Columns, true);
    y += rowHeight;
    int row = first;
    // A row is drawn only if it fits entirely above the area's bottom.
    while (row < view.Rows.size() && y + rowHeight <= area.bottom()) {
        drawRow(y, view.Rows[row], false);
        y += rowHeight;
        ++row;
    }
    painter.restore();
    // The count covers data rows only; it is 0 when not even one row fits below the heading.
    return row - first;
}

void paintPages(QPainter &painter, QPagedPaintDevice &device, const QString &header, const tCourseView &view,
                bool newPage)
{
    // The page size is taken in device pixels at the device's logical resolution, with a margin of
    // one twentieth of the width on all sides.
    const QRect page(QPoint(0, 0), device.pageLayout().paintRectPixels(device.logicalDpiX()).size());
    const int margin = page.width() / 20;
    const QRect area = page.adjusted(margin, margin, -margin, -margin);
    QFont headerFont(QStringLiteral("Arial"));
    headerFont.setPointSize(13);
    headerFont.setBold(true);
    QFont text(QStringLiteral("Arial"));
    text.setPointSize(10);
    // The header band is two header-font lines high.
    const int headerHeight = QFontMetrics(headerFont, &device).height() * 2;

    int row = 0;
    bool first = true;
    do {
        // Later pages always start a new page; the first one does so only when newPage asks for
        // it.
        if (newPage || !first)
            device.newPage();
        painter.fillRect(page, Qt::white);
        painter.setFont(headerFont);
        painter.setPen(Qt::black);
        painter.drawText(QRect(area.left(), area.top(), area.width(), headerHeight), Qt::AlignLeft | Qt::AlignTop,
                         header + (first ? QString() : QStringLiteral(" (Fortsetzung)")));
        QRect rest = area.adjusted(0, headerHeight, 0, 0);
        if (first) {
            // The chart takes the upper part of the first page.
            const QRect chart(rest.topLeft(), QSize(rest.width(), rest.height() * 11 / 20));
            paint(painter, chart, view, text);
            rest.setTop(chart.bottom() + headerHeight / 2);
        }
        const int fitted = paintTable(painter, rest, view, text, row);
        row += fitted;
        first = false;
        // Stopping when no row fits keeps a too-small area from producing pages forever.
        if (fitted == 0)
            break;
    } while (row < view.Rows.size());
}

} // namespace CourseChart

tCourseChartPanel::tCourseChartPanel(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("CourseChart"));
    // Strong focus lets the keyboard reach the chart, so its accessible description can be read.
    setFocusPolicy(Qt::StrongFocus);
    setMinimumSize(200, 150);
}

void tCourseChartPanel::setView(const tCourseView &view)
{
    m_view = view;
    setAccessibleName(QStringLiteral("Verlauf: ") + view.Title);
    setAccessibleDescription(CourseDescription(view));
    update();
}

void tCourseChartPanel::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    CourseChart::paint(painter, rect(), m_view, font());
    if (hasFocus()) {
        // The keyboard's place, as on every focusable control.
        painter.setPen(QPen(QColor(0, 0, 0), 3));
        painter.setBrush(Qt::NoBrush);
        // The rectangle is inset, so the 3-pixel pen stays inside the widget.
        painter.drawRect(rect().adjusted(1, 1, -2, -2));
    }
}
