#pragma once

#include "ChartGeometry.h"
#include "PrintablePanel.h"

#include <QColor>
#include <QFrame>
#include <QList>
#include <QString>

class QPainter;
class QPagedPaintDevice;
class RandomSource;

// One bar of a chart.
struct tBarValue
{
    QColor Color;
    double Value = 0;
    QString Label;
};

// The program's bar chart: a titled chart with a value axis, dotted grid
// lines and bars with a front, a side and a top face. The owning screen sets
// title and bars; the panel draws itself on the screen and, through the same
// drawing function, onto a printer page.
class tGraphPanel : public tPrintablePanel
{
    Q_OBJECT
public:
    explicit tGraphPanel(QWidget *parent = nullptr);

    QColor BackColor() const { return m_backColor; }
    void setBackColor(const QColor &colour);
    QColor BarColor() const { return m_barColor; }
    void setBarColor(const QColor &colour);
    QColor BackLineColor() const { return m_backLineColor; }
    void setBackLineColor(const QColor &colour);
    quint16 FrameWidth() const { return m_frameWidth; }
    void setFrameWidth(quint16 width);
    quint16 BarCount() const { return quint16(m_bars.size()); }
    // Replaces the bars by n placeholders: "Bar0" at 100, the others at a
    // random 60..89, each in a random colour, until the screen sets them.
    void setBarCount(quint16 n);
    QString Title() const { return m_title; }
    void setTitle(const QString &title);
    double MaxScaleVal() const { return m_maxScale; }
    void setMaxScaleVal(double v) { m_maxScale = v; }
    double MinScaleVal() const { return m_minScale; }
    void setMinScaleVal(double v) { m_minScale = v; }
    double XRaster() const { return m_xRaster; }
    void setXRaster(double v) { m_xRaster = v; }
    double YRaster() const { return m_yRaster; }
    void setYRaster(double v);
    quint16 LeftFrame() const { return m_leftFrame; }
    void setLeftFrame(quint16 v);
    quint16 RightFrame() const { return m_rightFrame; }
    void setRightFrame(quint16 v);
    quint16 TopFrame() const { return m_topFrame; }
    void setTopFrame(quint16 v);
    quint16 BottomFrame() const { return m_bottomFrame; }
    void setBottomFrame(quint16 v);
    // The unit the value axis is labelled with ("%"); none when empty.
    QString ValueUnit() const { return m_valueUnit; }
    void setValueUnit(const QString &unit);
    // The label of a grid line: the value and the unit.
    QString gridLabel(double value) const;
    // The font of the axis labels: on the screen the panel's own size, on
    // paper a fixed point size.
    QFont axisLabelFont() const;

    const QList<tBarValue> &bars() const { return m_bars; }
    double BarSlot() const { return m_barSlot; }
    double YScale() const { return m_yScale; }

    // Sets bar index (from 0). No with no bars at all; yes otherwise, also
    // for an index out of range, which changes nothing.
    bool SetBarValue(int index, const QString &name, double value, const QColor &colour);

    // Draws the chart into the rectangle. Answers false only when a drawing
    // is already under way (it is then skipped).
    bool DrawChart(QPainter &painter, const QRect &area);
    // Draws the chart onto a printer page (device pixels): margins scaled to
    // the page, outline and guide lines black, title never shrunk.
    bool PrintChart(QPainter &painter, const QRect &area, QSize page);

    // The numbers the last or the next drawing into area uses.
    tChartGeometry geometryFor(const QRect &area) const;
    // The point size the title gets in the last drawing.
    int titlePointSize() const { return m_titlePointSize; }

    // Where the placeholder colours and values come from; the program's
    // random source unless a test gives its own.
    void setRandomSource(RandomSource *random) { m_random = random; }

    // What a screen reader says of the chart: the title and every bar.
    QString description() const;

protected:
    void drawPanel(QPainter &painter, const QRect &area) override;

private:
    tChartLayoutInput layoutInput(const QRect &area) const;
    void updateDescription();

    QColor m_backColor{192, 192, 192};
    QColor m_barColor{0, 0, 0};
    QColor m_backLineColor{128, 128, 128};
    quint16 m_frameWidth = 0;
    QString m_title;
    double m_maxScale = 100;
    double m_minScale = 0;
    double m_xRaster = 10;
    double m_yRaster = 10;
    quint16 m_leftFrame = 30;
    quint16 m_rightFrame = 20;
    quint16 m_topFrame = 20;
    quint16 m_bottomFrame = 50;
    QString m_valueUnit;
    QList<tBarValue> m_bars;
    double m_barSlot = 1;
    double m_yScale = 1;
    int m_titlePointSize = 14;
    RandomSource *m_random = nullptr;
};
