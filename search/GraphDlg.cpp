/*
 * Builds the results screen as a vertical splitter of two panels, each filled edge to edge by a
 * chart that chartIn sets up. When the screen asks for its charts, fillCharts maps ChartMode to an
 * exercise, takes that exercise's current configuration from the task tables and hands it to
 * fillFrom. fillFrom gives each chart the titles and colours of lookOf and the bars of
 * PositionBars and CategoryBars. showEvent splits the height evenly on each opening, and
 * printedCharts places the same two charts on a printed page.
 */
#include "GraphDlg.h"

#include "Decorative.h"
#include "GraphPanel.h"
#include "ResultBars.h"
#include "Style.h"
#include "TaskTables.h"

#include <QResizeEvent>
#include <QSplitter>
#include <QVBoxLayout>

namespace {

struct tModeLook
{
    QString levelTitle;
    QString catTitle;
    tExercise exercise;
    QColor levelColour;
    QColor catColour;
};

// Mode 2 gives the word search look and every other mode falls to the picture search, so callers
// filter to 1 and 2 first.
tModeLook lookOf(int mode)
{
    if (mode == 2)
        return {QStringLiteral("Wort-Fahndung: Treffer pro Position"),
                QStringLiteral("Wort-Fahndung: Treffer pro Kategorie"), tExercise::Words,
                QColor(134, 242, 202), QColor(140, 158, 242)};
    return {QStringLiteral("Bild-Fahndung: Treffer pro Position"),
            QStringLiteral("Bild-Fahndung: Treffer pro Kategorie"), tExercise::Pictures, QColor(0, 0, 255),
            QColor(255, 0, 0)};
}

tGraphPanel *chartIn(QWidget *panel, const char *name)
{
    auto *chart = new tGraphPanel(panel);
    chart->setObjectName(QLatin1String(name));
    chart->setBackColor(QColor(192, 192, 192));
    chart->setBarColor(Qt::black);
    chart->setFrameWidth(0);
    chart->setTitle(QStringLiteral("Treffer"));
    // The scale tops out at 100 to match the percentage unit, with grid lines every 10.
    chart->setMaxScaleVal(100);
    chart->setXRaster(10);
    chart->setYRaster(10);
    chart->setLeftFrame(30);
    chart->setRightFrame(20);
    chart->setTopFrame(30);
    chart->setBottomFrame(50);
    chart->setValueUnit(QStringLiteral("%"));
    // A margin-free layout makes the chart fill its panel, so the splitter's sizes are the charts'
    // sizes.
    auto *layout = new QVBoxLayout(panel);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(chart);
    return chart;
}

void fill(tGraphPanel *chart, const QString &title, const QList<tChartBar> &bars, const QColor &colour)
{
    chart->setTitle(title);
    // The bar count follows the list, so an empty list leaves an empty chart; update() then
    // repaints with the new values.
    chart->setBarCount(quint16(bars.size()));
    for (int k = 0; k < bars.size(); ++k)
        chart->SetBarValue(k, bars[k].label, bars[k].value, colour);
    chart->update();
}

} // namespace

TGraphDlg::TGraphDlg(QWidget *parent) : TChartScreen(QStringLiteral("GraphDlg"), parent)
{
    Splitter1 = new QSplitter(Qt::Vertical, this);
    Splitter1->setObjectName(QStringLiteral("Splitter1"));
    Splitter1->setChildrenCollapsible(false);
    // Scaled with the screen as a panel, so that the charts' labels grow.
    Splitter1->setProperty(Style::PanelProperty, true);
    TopPanel = new QWidget(Splitter1);
    TopPanel->setObjectName(QStringLiteral("TopPanel"));
    ClientPanel = new QWidget(Splitter1);
    ClientPanel->setObjectName(QStringLiteral("ClientPanel"));
    // The splitter only holds the two charts (a pane); its handle is for
    // the mouse alone.
    MarkDecorative(Splitter1);
    MarkDecorative(Splitter1->handle(1));
    LevelChart = chartIn(TopPanel, "LevelChart");
    CatChart = chartIn(ClientPanel, "CatChart");
}

void TGraphDlg::fillFrom(int mode, const tConfig &config)
{
    if (mode != 1 && mode != 2)
        return;
    const tModeLook look = lookOf(mode);
    fill(LevelChart, look.levelTitle, PositionBars(config), look.levelColour);
    fill(CatChart, look.catTitle, CategoryBars(config), look.catColour);
}

void TGraphDlg::fillCharts()
{
    if (ChartMode != 1 && ChartMode != 2)
        return;
    // Before any run of this program start there is no configuration yet:
    // the charts stay empty.
    const auto &config = TaskTables(lookOf(ChartMode).exercise).CurConfig;
    if (config)
        fillFrom(ChartMode, *config);
}

void TGraphDlg::layOutCharts(const QRect &area)
{
    Splitter1->setGeometry(area);
}

void TGraphDlg::showEvent(QShowEvent *event)
{
    TChartScreen::showEvent(event);
    // Each opening starts with the halves equal; the trainee may drag the
    // divider while the page is open.
    const int half = Splitter1->height() / 2;
    // The second half takes the remainder, so a 301-pixel splitter splits 150 and 151.
    Splitter1->setSizes({half, Splitter1->height() - half});
}

QList<tChartOnPage> TGraphDlg::printedCharts() const
{
    // Both charts keep an eighth of the page's width and height as margin. On an 800 x 1000 page
    // the level chart spans (100,125) to (699,374) and the category chart (100,625) to (699,874);
    // the minus one keeps the inclusive bottom-right corner inside the 600-pixel width and the
    // page's half.
    return {{LevelChart,
             [](QSize page) {
                 const int w = page.width(), h = page.height();
                 return QRect(QPoint(w / 8, h / 8), QPoint(w - w / 8, h / 2 - h / 8) - QPoint(1, 1));
             }},
            {CatChart, [](QSize page) {
                 const int w = page.width(), h = page.height();
                 return QRect(QPoint(w / 8, h / 2 + h / 8), QPoint(w - w / 8, h - h / 8) - QPoint(1, 1));
             }}};
}
