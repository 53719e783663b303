#pragma once

#include "CountPage.h"

// How many tasks the coming telephone or memo protocol run has: 10, 20 or
// 30, and in test-run mode also 2. Both work areas share the one dialog;
// "&Zurück", Escape and the close box leave the work area (mrCancel).
class TLevelDlg : public TCountPage
{
    Q_OBJECT
public:
    // The number of tasks of each row, top to bottom; the last row only
    // exists in test-run mode.
    static constexpr tRowTasks RowTasks = {10, 20, 30, 2};

    explicit TLevelDlg(QWidget *parent = nullptr);
};
