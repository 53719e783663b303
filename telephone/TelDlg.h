#pragma once

#include "ExerciseServices.h"
#include "TelePresentation.h"
#include "TeleRun.h"

#include <QDialog>
#include <QHash>
#include <QTimer>
#include <array>
#include <memory>

class QFrame;
class QLabel;
class QPushButton;
struct tTeleStat;

// The telephone switchboard run ("Telefonvermittlung"): for each task a
// number is presented digit by digit (heard, read or both), then dialled
// back on the keypad; a dial tone, the verdict and a praise or failure sound
// follow, and after a short pause the next task starts by itself. The
// verdict stands on the display as long as its sound lasts, played or not.
// A heard run checks the sound once when it starts; without sound it says
// so once and shows its digits, as in "Sehen", for the whole run. When every
// task has been answered the screen closes with mrOk; a confirmed abort
// closes it with mrCancel and the record is the dispatch's to drop.
//
// The dispatch sets, before exec():
//   setRecord(record, storedStart)  the fresh record (Mode and TaskCount
//                                   set) and the trainee's stored start
//                                   length for that mode (TeleStart[mode])
//   setServices(services)           sound, random, clock, test-run switch,
//                                   help, timing log; the program's own
//                                   when not set
// The rules (numbers, verdict, level, record values) are TeleRun's; this
// screen only sequences and shows them.
//
// The course of a task and its timing are TelePresentation's; this screen
// owns the one single-shot timer, arms it for what remains until the step
// on show is due, and presents what the phase asks for. A spoken digit lasts
// its WAV file's playing time, waited for as a phase of the run, never in a
// nested event loop.
//
// The timing log (OnsetLog.h) gets "start" for the start click, "digit <n>
// <d>" for each presented digit, "sound <file>" for each sound started,
// "question" when the keypad opens and "answer <right|wrong>" with the
// verdict.
class TTelDlg : public QDialog
{
    Q_OBJECT
public:
    using Phase = TelePresentation::Phase;

    TTelDlg(QWidget *parent = nullptr);
    ~TTelDlg() override;

    // The record the run fills (owned by the dispatch) and the stored start
    // length of the record's mode.
    void setRecord(tTeleStat &record, int storedStart);
    void setServices(const ExerciseServices &services) { m_services = services; }
    const ExerciseServices &services() const { return m_services; }

    const TeleRun &run() const { return m_run; }
    // Null before the screen first opened.
    const TelePresentation *presentation() const { return m_presentation.get(); }
    Phase phase() const { return m_presentation ? m_presentation->phase() : Phase::Waiting; }
    int mode() const;
    bool Busy = false;
    bool keypadEnabled() const;
    QString display() const;
    // Whether the run is presented without sound because the sound check
    // at its start failed (heard modes only).
    bool visualFallback() const { return m_visualOnly; }
    // The planned moment the phase began and when it is due (-1: untimed).
    qint64 onsetMs() const { return m_presentation ? m_presentation->onsetMs() : -1; }
    qint64 dueMs() const { return m_presentation ? m_presentation->dueMs() : -1; }
    QString SoundFailure;

    QLabel *Pnl = nullptr;
    QLabel *BackImage = nullptr;
    QLabel *StatusPanel = nullptr;
    QLabel *xPanel = nullptr;
    QLabel *yPanel = nullptr;
    QPushButton *HelpBtn = nullptr;
    QPushButton *OKBtn = nullptr;
    QPushButton *StartPanel = nullptr;
    std::array<QPushButton *, 10> SpeedButtons{}; // by digit
    QPushButton *SpeedButton10 = nullptr;         // "Auflegen"
    QTimer StepTimer;

    void StartPanelClick();
    void StepTimerTimer();
    void DialDigit(int digit);
    void HangUp();
    void HelpBtnClick();
    bool SoundCheck();
    void reject() override;
    void done(int result) override;

signals:
    // The digit (position from 1) has been written into the display.
    void digitShown(int position);
    // The keypad has opened for the current task.
    void dialling();
    // The verdict of a task is on the display.
    void answered(bool right);

protected:
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;

private:
    void layOut();
    void StartTask();
    void presentDigit();
    void EvaluateCall();
    void showVerdict();
    void endTask();
    void EnableKeypad(bool on);
    void setDisplay(const QString &text, const QColor &colour);
    void flashKey(QPushButton *key);
    // Plays a sound without waiting and answers how long it lasts (0 when it
    // could not be played); plannedMs is its planned onset for the log.
    qint64 startSound(const QString &name, qint64 plannedMs);
    qint64 soundMs(const QString &path);
    void arm();
    void suspend();
    void resume();
    void escapeQuestion();
    void logStep(const QString &event, qint64 plannedMs) const;
    const MonotonicClock &clock() const;
    QString statusText() const;

    ExerciseServices m_services;
    TeleRun m_run;
    QFrame *m_keypadFrame = nullptr;
    tTeleStat *m_record = nullptr;
    int m_storedStart = TeleShortest;
    std::unique_ptr<TelePresentation> m_presentation;
    int m_inputPos = 0;
    bool m_visualOnly = false;
    bool m_lastRight = false;
    int m_lastRightSound = -1;
    int m_lastWrongSound = -1;
    QString m_display;
    QHash<QString, qint64> m_durations;
};
