#pragma once

#include "ChartPrinting.h"
#include "ExerciseServices.h"

#include <QDialog>
#include <QList>

class QPushButton;
class QWidget;

// What every result chart screen shares: the caption "Ergebnisse", the
// status bar with "&Drucken", "&Tipps" and "&Schließen", printing its charts
// under the header line, and the tips window behind "&Tipps". The screens
// place their charts above the status bar.
class TChartScreen : public QDialog
{
    Q_OBJECT
public:
    // Opens the tips window prepared for this exercise; empty: "&Tipps"
    // shows nothing.
    void setTipsLauncher(TipsLauncher tips) { m_tips = std::move(tips); }
    // The signed-in detective's name, for the header of a printed page.
    void setTraineeName(const QString &name) { m_traineeName = name; }

    // The charts and where each stands on a printed page.
    virtual QList<tChartOnPage> printedCharts() const = 0;
    // The header line of a page printed now.
    QString printHeader() const;

    QWidget *StatusPanel = nullptr;
    QPushButton *PrintBtn = nullptr;
    QPushButton *CommentBtn = nullptr;
    QPushButton *OKBtn = nullptr;

    void PrintBtnClick();
    void CommentBtnClick();

protected:
    TChartScreen(const QString &name, QWidget *parent);

    // The area above the status bar, in the screen's coordinates.
    virtual void layOutCharts(const QRect &area) = 0;
    // Fills the charts from the result to show.
    virtual void fillCharts() = 0;

    void showEvent(QShowEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void layOut();

    TipsLauncher m_tips;
    QString m_traineeName;
};
