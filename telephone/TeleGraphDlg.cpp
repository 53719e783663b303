/*
 * Fills the span chart for one telephone run with a bar per number length, titled by the run's
 * mode and task count.
 */
#include "TeleGraphDlg.h"

#include "GraphPanel.h"
#include "ResultRecords.h"
#include "Style.h"

TTeleGraphDlg::TTeleGraphDlg(QWidget *parent) : TSpanChartDlg(QStringLiteral("TeleGraphDlg"), parent)
{
    LevelChart->setFrameWidth(1);
    LevelChart->setTitle(QStringLiteral("Treffer"));
    LevelChart->setFont(Style::pixelFont(QStringLiteral("MS Sans Serif"), 14));
}

void TTeleGraphDlg::fillCharts()
{
    // With no record the chart is emptied under the bare title.
    if (!m_record) {
        showRun(QStringLiteral("Treffer"), {});
        return;
    }
    showRun(SpanChartTitle(tSpanExercise::Telephone, m_record->Mode, m_record->TaskCount),
            LengthBars(*m_record));
}
