/*
 * Builds the span chart screen: a silver panel holding one graph panel with a 0 to 100 % scale, a
 * raster of 10, fixed frames and black outlines. Subclasses pass each run's title and bars to
 * showRun; the screen base calls layOutCharts with the area to fill and printedCharts for the
 * printout.
 */
#include "SpanChartDlg.h"

#include "GraphPanel.h"
#include "Style.h"

TSpanChartDlg::TSpanChartDlg(const QString &name, QWidget *parent) : TChartScreen(name, parent)
{
    LevelPanel = new QWidget(this);
    LevelPanel->setObjectName(QStringLiteral("LevelPanel"));
    Style::fillBackground(LevelPanel, QColor(192, 192, 192));
    LevelChart = new tGraphPanel(LevelPanel);
    LevelChart->setObjectName(QStringLiteral("LevelChart"));
    LevelChart->setBackColor(QColor(192, 192, 192));
    LevelChart->setBarColor(Qt::black);
    LevelChart->setMaxScaleVal(100);
    LevelChart->setXRaster(10);
    LevelChart->setYRaster(10);
    LevelChart->setLeftFrame(30);
    LevelChart->setRightFrame(20);
    LevelChart->setTopFrame(40);
    LevelChart->setBottomFrame(50);
    LevelChart->setValueUnit(QStringLiteral("%"));
}

void TSpanChartDlg::showRun(const QString &title, const QList<tChartBar> &bars)
{
    LevelChart->setTitle(title);
    // The count is set before the values, so every index 0 to size - 1 has a bar; an empty list
    // gives a chart without bars, each bar filled in SpanBarColour.
    LevelChart->setBarCount(quint16(bars.size()));
    for (int k = 0; k < bars.size(); ++k)
        LevelChart->SetBarValue(k, bars[k].label, bars[k].value, QColor(SpanBarColour));
    LevelChart->update();
}

void TSpanChartDlg::layOutCharts(const QRect &area)
{
    LevelPanel->setGeometry(area);
    LevelChart->setGeometry(LevelPanel->rect());
}

QList<tChartOnPage> TSpanChartDlg::printedCharts() const
{
    return {{LevelChart, MiddleHalf}};
}
