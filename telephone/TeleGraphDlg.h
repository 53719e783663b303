#pragma once

#include "SpanChartDlg.h"

struct tTeleStat;

// "Ergebnisse" after a telephone run: the rate of right answers for every
// number length of the run.
class TTeleGraphDlg : public TSpanChartDlg
{
    Q_OBJECT
public:
    explicit TTeleGraphDlg(QWidget *parent = nullptr);

    // The run to show; the record stays in the day's results.
    void setRecord(const tTeleStat *record) { m_record = record; }

protected:
    void fillCharts() override;

private:
    const tTeleStat *m_record = nullptr;
};
