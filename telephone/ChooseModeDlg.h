#pragma once

#include "StepPage.h"

#include <QtGlobal>
#include <array>

class QButtonGroup;
class QGroupBox;
class QRadioButton;

// "Art der Übung": how the coming telephone or memo protocol run presents
// its material, heard, seen or both. Both work areas share the one dialog
// and set its choice texts and help page before each showing; the position
// of the chosen text is the mode number of the run.
class TChooseModeDlg : public TStepPage
{
    Q_OBJECT
public:
    static constexpr int ModeCount = 3;

    explicit TChooseModeDlg(QWidget *parent = nullptr);

    // The texts of modes 1, 2 and 3, in that order; set by the caller.
    std::array<QString, ModeCount> ModeCaptions;
    // The help page of "&Hilfe"; set by the caller.
    QString HelpKey;
    // 0 while nothing is chosen; otherwise the chosen mode 1..3.
    quint16 ChosenMode = 0;

    QGroupBox *Box = nullptr;
    QButtonGroup *BoxItems = nullptr; // ids 0..2, the items top to bottom
    std::array<QRadioButton *, ModeCount> Item{};

    QString helpKey() const override { return HelpKey; }

    void BoxClick(int index);
    void OKBtnClick() override;

protected:
    void FormShow() override;
    QWidget *focusTarget() const override;
};
