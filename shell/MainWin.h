#pragma once

#include "ExerciseServices.h"
#include "WorkArea.h"

#include <QSize>
#include <QStringList>
#include <QWidget>
#include <array>
#include <functional>
#include <memory>

class QLabel;
class QPushButton;
class Session;
class SoundPlayer;

// The main window "Kopf-Werk": the four work-area doors above a status bar
// with the day results and the data export. Its creation handler settles the
// folders and the single-instance check; its show handler runs the whole
// start-up up to the signed-in detective; closing it saves the day. It owns
// the program's session (the signed-in detective and his day) and hands it
// to the door sign-in, the dispatch, the day results, the tips and the
// export.
class TMainWin : public QWidget
{
    Q_OBJECT
public:
    explicit TMainWin(QWidget *parent = nullptr);
    ~TMainWin() override;

    // Another copy of the program runs; this one ends before it shows.
    bool anotherInstanceRuns() const { return m_anotherInstance; }

    // Runs the show handler and, when a detective has signed in, shows the
    // window. False: the program ends (nothing to save or saving refused).
    bool start();

    // The show handler: start-up from the test-run switch to the signed-in
    // detective. Answers whether a detective has signed in.
    bool FormShow();
    // After a successful sign-in: caption, the check that the detective's
    // files can be written, date check, task file check, the day-result
    // lists and the totals. False when the trainee chose to end the program
    // because nothing could be saved.
    bool AfterSignIn();
    // Stretches every long-lived window to the screen.
    void FitFormsToScreen();
    // Centres the exit buttons of the main window and of the door sign-in.
    void PlaceMainButtons();

    // The saving steps of the close path: unless saving is off, the day's
    // results, then, when they are saved, the registry file. Each batch of
    // results is written once: saved records leave the day lists, and after
    // a failure nothing is written again (the trainee has been told).
    // Answers false when something could not be saved.
    bool SaveSession();

    // Asks to close the program during start-up; takes effect once the
    // running modal screens have ended.
    void requestClose() { m_closeRequested = true; }
    bool closeRequested() const { return m_closeRequested; }

    bool QuitWithoutSave = false;
    bool NoSave = false;
    // The command line the show handler reads the test-run switch from.
    QStringList Arguments;

    QLabel *BackImage = nullptr;
    std::array<QWidget *, 4> Image{}; // Image1 ... Image4, click areas over the doors
    std::array<QLabel *, 4> Label{};  // Label1 ... Label4, captions over the doors
    QLabel *Label6 = nullptr;
    QLabel *LMDLabel1 = nullptr;
    QPushButton *ExitButton = nullptr;
    QLabel *StatusPanel = nullptr;
    QPushButton *TagResBtn = nullptr;
    QPushButton *VerlaufBtn = nullptr;
    QPushButton *ExportButton = nullptr;
    SoundPlayer &MediaPlayer() const;

    // Screen size taken when the window was created; the size the windows
    // were designed for until the first painting, the screen size after it.
    QSize screenSize() const { return m_screenSize; }
    QSize designSize() const { return m_designSize; }

    // What the screens behind the doors are handed; built by the show
    // handler once the test-run switch is known.
    const ExerciseServices &services() const { return m_services; }

    // The program's session on the data folder.
    Session &session() const { return *m_session; }
    // Begins a new session on DataPath as it stands, nobody signed in (the
    // show handler does so at every start-up) and answers it.
    Session &beginSession();

    // Runs the chain of screens behind a door; the dispatch installs it.
    using WorkAreaRunner = std::function<void(WorkArea)>;
    void setWorkAreaRunner(WorkAreaRunner runner) { m_runWorkArea = std::move(runner); }

signals:
    // A door was clicked while somebody is signed in. The chain behind it
    // runs from the event loop once the click has been handled (a queued
    // connection to OpenWorkArea), never nested inside the mouse event.
    void workAreaChosen(WorkArea area);
    void dayResultsRequested();
    void courseRequested();
    void exportRequested();

protected:
    void closeEvent(QCloseEvent *event) override;
    void hideEvent(QHideEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void moveEvent(QMoveEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    void FormCreate();
    void BackImageClick();
    void ImageClick(int door);
    void OpenWorkArea(WorkArea area);
    // "Beenden", Escape and every close of the window (Alt+F4): the program
    // ends only after a Yes.
    void askToClose();
    bool handleKey(QKeyEvent *event);
    void placeStatusButtons();
    void layOutAreas();
    void placeDoors();

    bool m_anotherInstance = false;
    bool m_closeRequested = false;
    bool m_closing = false;
    // The trainee answered the close question Ja; the close that follows
    // is not asked again.
    bool m_closeConfirmed = false;
    bool m_askingToClose = false;
    bool m_painted = false;
    bool m_saveFailed = false;
    bool m_saved = false;
    // The journal of an earlier session could not be saved at sign-in.
    bool m_journalPending = false;
    QSize m_screenSize;
    QSize m_designSize = {800, 600};
    ExerciseServices m_services;
    std::unique_ptr<Session> m_session;
    WorkAreaRunner m_runWorkArea;
};
