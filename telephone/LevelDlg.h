#pragma once

#include "StepPage.h"

#include <QtGlobal>
#include <array>

class QButtonGroup;
class QGroupBox;
class QLabel;
class QRadioButton;

// How many tasks the coming telephone or memo protocol run has: 10, 20 or
// 30, and in test-run mode also 2. Both work areas share the one dialog.
class TLevelDlg : public TStepPage
{
    Q_OBJECT
public:
    static constexpr int RowCount = 4;
    // The number of tasks of each row, top to bottom; the last row only
    // exists in test-run mode.
    static constexpr std::array<quint16, RowCount> RowTasks = {10, 20, 30, 2};

    explicit TLevelDlg(QWidget *parent = nullptr);

    // The number of tasks chosen with "&Weiter"; 0 after "&Zurück".
    quint16 ExerciseCount = 0;

    QLabel *Label1 = nullptr;
    QGroupBox *LevelGroup = nullptr;
    QButtonGroup *LevelGroupItems = nullptr; // ids 0..3, the rows top to bottom
    std::array<QRadioButton *, RowCount> Row{};

    // The chosen row 0..3, or -1.
    int itemIndex() const;

    void CancelBtnClick() override;
    void OKBtnClick() override;

protected:
    void FormShow() override;
    QWidget *focusTarget() const override;
    void resizeEvent(QResizeEvent *event) override;
};
