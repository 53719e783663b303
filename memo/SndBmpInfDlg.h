#pragma once

#include "StepPage.h"

#include <QtGlobal>

// The story before a memo protocol run: a stranger prowls about a farm
// where musicians rehearse, and the trainee is the only witness. "&Weiter"
// goes on to the mode choice; "&Zurück" and Escape leave the work area.
class TSndBmpInfDlg : public TStepPage
{
    Q_OBJECT
public:
    explicit TSndBmpInfDlg(QWidget *parent = nullptr);

    // The mode of the run (1 heard, 2 seen, 3 both), handed over by the
    // work area; the story is told the same way for every mode.
    quint16 Mode = 0;

    tViewMemo *xMemo = nullptr;

protected:
    void FormShow() override;
};
