#pragma once

#include "ExerciseServices.h"
#include "SearchPresentation.h"
#include "TaskTables.h"
#include "WakeEarly.h"

#include <QDialog>
#include <QFont>
#include <QTimer>
#include <functional>
#include <memory>

class QLabel;
class QPushButton;
class SearchRun;
struct tCell;

// What the word and the picture search run share ("Nachrichtenzentrale"):
// for each task a large start button, then the items of the task's
// sequence one after another with blank pauses between them, then the
// query; when every task has been answered the screen closes by itself with
// mrOk. A confirmed close request ends it with mrCancel.
//
// The dispatch sets, before exec():
//   TaskCount       the number of tasks chosen (8, 16, 32; 2 in test-run mode)
//   setServices()   the program's services (random source, clock, test-run
//                   switch, help, timing log); the program's own when not set
//   askQuestion     opens the query of the run's current task (TAbfragDlg,
//                   TBmpAbfragDlg: [&query](SearchRun &run) { return query.ask(run); });
//                   without one the run goes on and nothing is counted
// The tasks are drawn from the exercise's current configuration
// (TaskTables) when the screen opens; the answers are counted in its cells,
// where SummarizeLevels and the result charts read them afterwards.
//
// The course of a task is kept by SearchPresentation; this screen owns the
// two single-shot timers, arms each for what remains until the moment the
// plan names, and reports each step it painted through itemShown,
// questionShown and the timing log (OnsetLog.h). The log gets the answer
// when the query counts it, with its verdict on the screen, and "leave"
// when the trainee goes on from the query.
class TSearchRunScreen : public QDialog
{
    Q_OBJECT
public:
    // Opens the query for the run's current task (TargetText, Level) modally
    // and returns its modal result when it has been answered. The query
    // counts the answer itself with run.RecordAnswer.
    using QuestionLauncher = std::function<int(SearchRun &run)>;

    // The pacing timers wake this long before the moment they are due, and
    // the handler holds the last stretch itself: a thread that sleeps in the
    // event loop wakes 1 to 3 ms late (the loop rounds its wait up to whole
    // milliseconds, the system adds its wake-up latency), one that holds
    // does not. Not in test-run mode, whose steps are 1 ms apart.
    static constexpr int WakeLeadMs = WakeEarly::LeadMs;

    int TaskCount = 0;
    QuestionLauncher askQuestion;
    void setServices(const ExerciseServices &services) { m_services = services; }
    const ExerciseServices &services() const { return m_services; }

    // The run of the current showing; null before the screen first opened.
    SearchRun *run() const { return m_run.get(); }
    const SearchPresentation *presentation() const { return m_presentation.get(); }

    QLabel *StatusPanel = nullptr;
    QPushButton *HelpBtn = nullptr;
    QPushButton *StartPanel = nullptr;
    QTimer Timer;      // ends the display of an item
    QTimer PauseTimer; // ends a pause

    void StartPanelClick();
    void PauseTimerTimer();
    void TimerTimer();
    void HelpBtnClick();
    // The leaving button, Escape and the close box come here: after the last
    // task the screen closes with mrOk; otherwise it asks "Möchten Sie
    // wirklich abbrechen?" with the run halted, and "Ja" closes with mrCancel.
    void reject() override;
    void done(int result) override;

signals:
    // The item with this number (from 1) of the task's sequence has been
    // painted.
    void itemShown(int index);
    // The last pause is over and the query is about to open.
    void questionShown();

protected:
    // The status line's letters, the same on both run screens.
    static constexpr int StatusFontPixels = 19;

    struct tLook
    {
        QString name;         // the object name: the class name without its T
        tExercise exercise;   // whose current configuration is drawn from
        QString helpKey;      // "WortDlg", "BmpKatDlg"
        QString statusWord;   // "Aufgabe"
        QFont statusFont;     // of the status bar text
        QString cancelName;   // "EndBtn", "OKBtn"
        QString startCaption; // with the accelerator
        QString startSpoken;  // the start button's accessible name
        int startLeft = -1;   // the start button's design left edge; -1: centred
    };
    TSearchRunScreen(const tLook &look, QWidget *parent);
    ~TSearchRunScreen() override;

    QPushButton *cancelButton() const { return m_cancelBtn; }

    // Milliseconds an item stays on screen, outside test-run mode.
    virtual int itemMs() const = 0;
    // The view of a screen that opens: item area empty, pictures loaded.
    virtual void resetView() = 0;
    // Runs when a task's sequence has been built, before its start button
    // shows: whatever the items need is loaded now, not at their onsets.
    virtual void prepareTask() {}
    // Puts the item (its number from 1 and its cell) on screen and paints
    // it at once; plannedMs is its planned onset.
    virtual void presentItem(int index, const tCell &cell, qint64 plannedMs) = 0;
    // Empties the item area and paints it at once; taskStarts for the blank
    // after the start click.
    virtual void clearItem(bool taskStarts) = 0;
    // Places what depends on the window's size; the base has placed the
    // status bar, its buttons and the start button.
    virtual void placeControls() {}
    // Timers of the screen beyond the pacing ones (the fax animation): halted
    // with the run for help and the close question, and stopped for good
    // when the query opens or the screen closes.
    virtual void suspendExtraTimers() {}
    virtual void resumeExtraTimers() {}
    virtual void stopExtraTimers() {}

    // The screen's size on the monitor; the layout's rules refer to it.
    QSize screenSize() const;
    // One line of the timing log; plannedMs -1 for a person's step.
    void logStep(const QString &event, qint64 plannedMs) const;
    const MonotonicClock &clock() const;

    // A picture file scaled to the size it is shown in, from the program's
    // pixmap cache after its first use; null when the file cannot be read.
    static QPixmap scaledPicture(const QString &fileName, const QSize &size);

    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void layOut();
    void armTimers();
    void stopTimers();
    void stopAfterRefusedTick();
    void holdUntilDue() const;
    void suspendRun();
    void resumeRun();
    void ask();
    void showStartButton();
    QString statusText(int task) const;

    tLook m_look;
    QPushButton *m_cancelBtn = nullptr;
    ExerciseServices m_services;
    std::unique_ptr<SearchRun> m_run;
    std::unique_ptr<SearchPresentation> m_presentation;
};
