#pragma once

#include "StepPage.h"

// The introduction before a telephone run: numbers come from an enquiry
// service and must be dialled back. "&Weiter" goes on to the mode choice;
// "&Zurück" and Escape leave the work area.
class TTeleInfoDlg : public TStepPage
{
    Q_OBJECT
public:
    explicit TTeleInfoDlg(QWidget *parent = nullptr);

    tViewMemo *Memo1 = nullptr;
};
