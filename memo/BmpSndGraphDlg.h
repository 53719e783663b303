#pragma once

#include "SpanChartDlg.h"

struct tBmpSndStat;

// "Ergebnisse" after a memo protocol run: the rate of right answers for
// every sequence length of the run.
class TBmpSndGraphDlg : public TSpanChartDlg
{
    Q_OBJECT
public:
    explicit TBmpSndGraphDlg(QWidget *parent = nullptr);

    // The run to show; the record stays in the day's results.
    void setRecord(const tBmpSndStat *record) { m_record = record; }

protected:
    void fillCharts() override;

private:
    const tBmpSndStat *m_record = nullptr;
};
