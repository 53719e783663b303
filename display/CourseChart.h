#pragma once

#include "CourseView.h"

#include <QColor>
#include <QFont>
#include <QRect>
#include <QWidget>

class QPagedPaintDevice;
class QPainter;

// The course chart: one line per level or mode over the weeks, with its
// title, legend and axes. One drawing function serves the screen, the
// printed pages and the report, so that all three look alike.
namespace CourseChart {

// Line colours on the white chart, each at least 3:1 against it, and a
// marker shape of its own per line so the lines differ without colour too.
QColor SeriesColour(int index);

// Draws the chart into area; font is the text font (its pixel or point
// size sets the size of everything else).
void paint(QPainter &painter, const QRect &area, const tCourseView &view, const QFont &font);

// Draws the table's rows first..last-1 into area as a grid of text; answers
// how many rows fit (the printed pages go on with the rest).
int paintTable(QPainter &painter, const QRect &area, const tCourseView &view, const QFont &font, int first);

// Draws the course onto pages: the header, the chart and the weekly table,
// going on over as many pages as the table needs. The screen's print and
// the therapist's report both use it. painter is begun on device; newPage
// starts with a fresh page.
void paintPages(QPainter &painter, QPagedPaintDevice &device, const QString &header, const tCourseView &view,
                bool newPage);

} // namespace CourseChart

// The chart on a screen; its accessible description reads the table out.
class tCourseChartPanel : public QWidget
{
    Q_OBJECT
public:
    explicit tCourseChartPanel(QWidget *parent = nullptr);
    void setView(const tCourseView &view);
    const tCourseView &view() const { return m_view; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    tCourseView m_view;
};
