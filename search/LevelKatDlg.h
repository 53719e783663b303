#pragma once

#include "CountPage.h"

// The choice of how many tasks the coming word or picture search run has:
// 8, 16 or 32, and in test-run mode also 2. It stands between the first and
// the second introduction page of both work areas; "&Zurück" returns to
// the first page (mrIgnore), Escape leaves the work area (mrCancel).
class TLevelKatDlg : public TCountPage
{
    Q_OBJECT
public:
    // The number of tasks of each row, top to bottom; the last row only
    // exists in test-run mode.
    static constexpr tRowTasks RowTasks = {8, 16, 32, 2};

    explicit TLevelKatDlg(QWidget *parent = nullptr);
};
