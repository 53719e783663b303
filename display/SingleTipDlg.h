#pragma once

#include "Tips.h"

#include <QDialog>

class QButtonGroup;
class QGroupBox;
class QLabel;
class QPushButton;
class QTextEdit;
class QWidget;

// Opens the tips window on the session's tip area and returns when it has
// been closed (always mrOk). For the comment buttons of the result charts;
// the shell hands it to the screens as ExerciseServices::tips.
int ShowTips(const Session &session);

// The full-screen tips window: the agency's comment on the day's last run of
// the session's tip area (Session::tips), created for one showing. Whenever it opens it judges
// the day's results afresh (Tips.h) and shows the comment. In test-run mode
// a button loads any rich-text file into the comment box, so that the tip
// pages can be checked as the trainee would see them.
class TSingleTipDlg : public QDialog
{
    Q_OBJECT
public:
    explicit TSingleTipDlg(const Session &session, QWidget *parent = nullptr);

    // The scores judged when the window last opened.
    const tTipScores &scores() const { return m_scores; }

    QLabel *pn_Top = nullptr;
    QPushButton *testBtn = nullptr;
    QTextEdit *RichEdit = nullptr;
    QWidget *StatusPanel = nullptr;
    QPushButton *OKBtn = nullptr;
    QGroupBox *XGroup = nullptr;
    QButtonGroup *XGroupItems = nullptr; // ids 0..3: word, picture, telephone, memo

    // Test-run mode: asks for a rich-text file and shows it in the comment box.
    void testBtnClick();

    // Closing the window in any way answers mrOk: it has nothing to cancel.
    void reject() override;

protected:
    void showEvent(QShowEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void FormShow();
    void placeControls();
    void selectArea(int index);
    void showComment(const tTipComment &comment);

    const Session &m_session;
    tTipScores m_scores;
};
