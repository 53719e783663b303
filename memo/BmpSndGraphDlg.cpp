/*
 * Fills the inherited span chart from one memo protocol record, titled by its mode and task count.
 */
#include "BmpSndGraphDlg.h"

#include "GraphPanel.h"
#include "ResultRecords.h"

TBmpSndGraphDlg::TBmpSndGraphDlg(QWidget *parent) : TSpanChartDlg(QStringLiteral("BmpSndGraphDlg"), parent)
{
    LevelChart->setFrameWidth(0);
}

void TBmpSndGraphDlg::fillCharts()
{
    // Without a record the chart is shown empty.
    if (!m_record) {
        showRun(QString(), {});
        return;
    }
    showRun(SpanChartTitle(tSpanExercise::MemoProtocol, m_record->Mode, m_record->TaskCount),
            LengthBars(*m_record));
}
