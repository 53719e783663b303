#pragma once

#include "DayResults.h"
#include "ExerciseServices.h"

#include <QColor>
#include <QDialog>
#include <functional>

class QButtonGroup;
class QGroupBox;
class QPrinter;
class QPushButton;
class QWidget;
class SeqFeedback;
class tKatFeedback;

// The day results ("aktuelle Ergebnisse"): what the signed-in detective
// achieved since he signed in beside his saved results. One of two
// full-size pages is visible, chosen at the bottom: word and picture search
// (tKatFeedback) or telephone and memo protocol (SeqFeedback). The dialog
// prints the visible page and opens the explanations. Every time it opens
// it computes both pages afresh from the day lists and the summary.
class TTagDlg : public QDialog
{
    Q_OBJECT
public:
    explicit TTagDlg(const ExerciseServices &services, QWidget *parent = nullptr);

    // The pages' text colours on their black, and the choice's captions on
    // the status-bar blue.
    static constexpr QColor KatTextColour{205, 224, 241};
    static constexpr QColor SeqTextColour{215, 249, 240};
    static constexpr QColor PageBackground{0, 0, 0};
    static constexpr QColor GroupTextColour{255, 255, 255};

    // Where the results come from each time the dialog opens. Until one is
    // set, nobody's: empty lists and a summary without values.
    void setSource(std::function<tDayResultsSource()> source);
    // The session's detective, summary and day lists as they stand each
    // time the dialog opens (the program's day results).
    void setSession(const Session &session);
    // Results fixed once, for a dialog opened on them.
    void setResults(const tDayResultsSource &results);
    // The program's font factor, passed on to both pages.
    void setFontScale(double fontScale) { m_fontScale = fontScale; }

    QWidget *StatusPanel = nullptr;
    QPushButton *OKBtn = nullptr;
    QPushButton *PrintBtn = nullptr;
    QPushButton *TipBtn = nullptr;
    tKatFeedback *KatFeed = nullptr;
    SeqFeedback *SeqFeed = nullptr;
    QWidget *RightPanel = nullptr;
    QGroupBox *Group = nullptr;
    QButtonGroup *GroupItems = nullptr; // 0: word and picture, 1: telephone and memo

    // The choice: 0 shows the word and picture page, 1 the telephone and
    // memo page.
    void GroupClick(int index);
    int chosen() const;
    // The page the choice shows (KatFeed or SeqFeed).
    QWidget *shownPage() const;
    // Asks for a printer and prints the visible page.
    void PrintBtnClick();
    // The explanations: the help page "stat".
    void TipBtnClick();

    // Prints the visible page under its heading onto a printer that is set
    // up already (tests print into a PDF file). The pages get their own
    // colours back. Answers false with the reason when the printer cannot
    // start or finish.
    bool printVisiblePage(QPrinter &printer, QString *error = nullptr);
    // "Kopf-Werk " + the detective's name + ", " + now.
    QString printHeader() const;

    // Escape closes the dialog; there is nothing to cancel.
    void reject() override;

protected:
    void showEvent(QShowEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void FormShow();
    void computeInputs();
    void placeControls();

    ExerciseServices m_services;
    std::function<tDayResultsSource()> m_source;
    QString m_name;
    double m_fontScale = 1.0;
};
