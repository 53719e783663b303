#pragma once

#include "StepPage.h"

#include <QString>
#include <QtGlobal>
#include <array>

class QButtonGroup;
class QGroupBox;
class QLabel;
class QRadioButton;

// The choice of how many tasks the coming run has, one page for every
// exercise: three rows and, in test-run mode, a fourth of two tasks. A click
// anywhere on a row, its text included, chooses it. Each work area's page
// (TLevelKatDlg of the searches, TLevelDlg of the telephone and the memo
// protocol) is this page with its own rows, name and "&Zurück".
class TCountPage : public TStepPage
{
    Q_OBJECT
public:
    static constexpr int RowCount = 4;
    using tRowTasks = std::array<quint16, RowCount>;

    // The number of tasks chosen when the page last closed with "&Weiter";
    // 0 once it closed leaving the chain (mrCancel). A step back (mrIgnore)
    // keeps it.
    quint16 ExerciseCount = 0;

    QLabel *Label1 = nullptr;
    QGroupBox *LevelGroup = nullptr;
    QButtonGroup *LevelGroupItems = nullptr; // ids 0..3, the rows top to bottom
    std::array<QRadioButton *, RowCount> Row{};

    // The chosen row 0..3, or -1.
    int itemIndex() const;

    void OKBtnClick() override;
    void done(int result) override;

protected:
    // What one work area's page has of its own.
    struct tCountChoice
    {
        QString name;    // object name, and key of the help page
        int backResult;  // what "&Zurück" answers
        tRowTasks tasks; // of the rows top to bottom; the last in test-run mode only
        std::array<QString, RowCount> texts;
        int labelLeft; // left edge of the heading; -1: centred across the window
    };

    TCountPage(const tCountChoice &choice, QWidget *parent);

    void FormShow() override;
    QWidget *focusTarget() const override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void fitHeading();

    tRowTasks m_tasks;
    int m_labelLeft;
};
