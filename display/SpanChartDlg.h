#pragma once

#include "ChartBars.h"
#include "ChartScreen.h"

class tGraphPanel;

// The result chart of a telephone or memo protocol run: one bar per number
// or sequence length with the rate of right answers.
class TSpanChartDlg : public TChartScreen
{
    Q_OBJECT
public:
    QWidget *LevelPanel = nullptr;
    tGraphPanel *LevelChart = nullptr;

    QList<tChartOnPage> printedCharts() const override;

protected:
    TSpanChartDlg(const QString &name, QWidget *parent);

    // The title and the bars of the run to show; none before a run.
    void showRun(const QString &title, const QList<tChartBar> &bars);
    void layOutCharts(const QRect &area) override;
};

// The colour of the span charts' bars.
inline constexpr QRgb SpanBarColour = qRgb(82, 191, 160);
