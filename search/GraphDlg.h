#pragma once

#include "ChartScreen.h"

class QSplitter;
class tConfig;
class tGraphPanel;

// "Ergebnisse" after a word or picture search run: above, the hit rates by
// the position of the target; below, by category. The rates come from the
// counters the run left in the exercise's current configuration.
class TGraphDlg : public TChartScreen
{
    Q_OBJECT
public:
    explicit TGraphDlg(QWidget *parent = nullptr);

    // 1 picture search, 2 word search; any other value leaves the charts
    // as they are.
    int ChartMode = 0;

    QSplitter *Splitter1 = nullptr;
    QWidget *TopPanel = nullptr;
    QWidget *ClientPanel = nullptr;
    tGraphPanel *LevelChart = nullptr;
    tGraphPanel *CatChart = nullptr;

    QList<tChartOnPage> printedCharts() const override;

    // The charts of a mode filled from a configuration.
    void fillFrom(int mode, const tConfig &config);

protected:
    void fillCharts() override;
    void layOutCharts(const QRect &area) override;
    void showEvent(QShowEvent *event) override;
};
