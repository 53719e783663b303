#pragma once

#include "ChainPage.h"

#include <QtGlobal>
#include <array>

class QButtonGroup;
class QGroupBox;
class QLabel;
class QRadioButton;

// The choice of how many tasks the coming word or picture search run has:
// 8, 16 or 32, and in test-run mode also 2. It stands between the first and
// the second introduction page of both work areas; "&Zurück" returns to
// the first page (mrIgnore), Escape leaves the work area (mrCancel).
class TLevelKatDlg : public TChainPage
{
    Q_OBJECT
public:
    static constexpr int RowCount = 4;
    // The number of tasks of each row, top to bottom; the last row only
    // exists in test-run mode.
    static constexpr std::array<quint16, RowCount> RowTasks = {8, 16, 32, 2};

    explicit TLevelKatDlg(QWidget *parent = nullptr);

    // The number of tasks chosen when the page last closed with mrOk.
    quint16 ExerciseCount = 0;

    QLabel *Label1 = nullptr;
    QGroupBox *LevelGroup = nullptr;
    QButtonGroup *LevelGroupItems = nullptr; // ids 0..3, the rows top to bottom
    std::array<QRadioButton *, RowCount> Row{};

    // The chosen row 0..3, or -1.
    int itemIndex() const;

    void OKBtnClick() override;

protected:
    void FormShow() override;
    QWidget *focusTarget() const override;
};
