#pragma once

#include "ExerciseServices.h"
#include "MemoPresentation.h"
#include "MemoRun.h"

#include <QDialog>
#include <QPixmap>
#include <QTimer>
#include <array>
#include <memory>

class QFrame;
class QLabel;
class QPushButton;
class QWidget;
class tViewMemo;
struct tBmpSndStat;

// "Memo-Protokoll": the trainee is a witness who reports a series of farm
// and music events in the right order. Each task presents a sequence of the
// ten items as sounds (Mode 1), pictures (2) or both (3), each after a blank
// pause; then the trainee clicks the items on ten picture keys. The rules
// (sequences, comparison, level rule, record values) are MemoRun's; this
// screen only sequences and shows them.
//
// The dispatch sets, before exec():
//   Mode, LengthFloor (MemoDefaultFloor), LengthCeiling (MemoDefaultCeiling), TaskCount
//   setRecord(record, user->MemoStart[Mode])  the record it owns and the
//                                             signed-in detective's stored
//                                             start length
//   setServices(services)
// exec() answers mrOk when every task is done (the record filled in) and
// mrCancel when the trainee aborted (the record is then of no use). After
// the last task the verdict stays, right or wrong, until "Beenden".
//
// A heard run checks the sound once, at its first start; without sound it
// says so once and shows its events as pictures for the whole run.
//
// The course of a task and its timing are MemoPresentation's; this screen
// owns the single-shot timers, arms the phase's timer for what remains until
// the step on show is due, takes the clicks and presents what the phase
// asks for.
class TBMPPresentDlg : public QDialog
{
    Q_OBJECT
public:
    static constexpr int SlotCount = 20;

    using Phase = MemoPresentation::Phase;

    explicit TBMPPresentDlg(QWidget *parent = nullptr);
    ~TBMPPresentDlg() override;

    quint16 Mode = 1;
    quint16 LengthFloor = MemoDefaultFloor;
    quint16 LengthCeiling = MemoDefaultCeiling;
    quint16 TaskCount = 0;

    void setRecord(tBmpSndStat *record, int storedStart)
    {
        m_record = record;
        m_storedStart = storedStart;
    }
    void setServices(const ExerciseServices &services) { m_services = services; }
    const ExerciseServices &services() const { return m_services; }

    const MemoRun &run() const { return m_run; }
    // Null before the screen first opened.
    const MemoPresentation *presentation() const { return m_presentation.get(); }
    // Whether the run shows its events as pictures because the sound check
    // at its first start failed (heard modes only).
    bool visualFallback() const { return m_visualOnly; }
    Phase phase() const { return m_presentation ? m_presentation->phase() : Phase::Waiting; }
    // When the running step is due on the clock (-1: none is timed).
    qint64 dueMs() const { return m_presentation ? m_presentation->dueMs() : -1; }
    bool Presenting = false;
    bool Clicking = false;

    QFrame *ImagePanel = nullptr;
    QLabel *Image = nullptr;
    QLabel *pn_Trial = nullptr;
    std::array<QPushButton *, MemoItemCount> Tast{};
    QWidget *Pnl = nullptr;
    std::array<QLabel *, SlotCount> AnswerSlots{}; // Image1 .. Image20
    tViewMemo *InstruktMemo = nullptr;
    QPushButton *NewStartPanel = nullptr;
    QLabel *AnswerLbl = nullptr; // "Ihre Antwort", the band above, during the verdict
    QLabel *KorrektLbl = nullptr;
    QLabel *WrongLbl = nullptr;
    QLabel *AnnoteLlb = nullptr;
    QWidget *CorrectPanel = nullptr;
    std::array<QLabel *, SlotCount> CorrectSlots{}; // CImage1 .. CImage20
    QPushButton *StartPanel = nullptr;
    QLabel *StatusPanel = nullptr;
    QPushButton *HelpBtn = nullptr;
    QPushButton *OKBtn = nullptr;
    QTimer Timer;      // ends an item's presentation
    QTimer PauseTimer; // ends the blank pause before an item and after the last
    QTimer EndTimer;   // ends the verdict
    QTimer FlashTimer; // ends the flash of a clicked key; the click then counts

    void StartPanelClick();
    void PauseTimerTimer();
    void TimerTimer();
    void EndTimerTimer();
    void FlashTimerTimer();
    void NewStartPanelClick();
    void HelpBtnClick();
    // Key n (1..10) of the keypad, for item n - 1.
    void PressKey(int n);
    // "&Abbruch", Escape and the close box: before the end the run halts
    // and "Möchten Sie wirklich abbrechen?" decides; after it, mrOk.
    void reject() override;
    void done(int result) override;

signals:
    // The item at this position (from 1) of the task's sequence is on show.
    void itemShown(int position);
    // The presentation is over; the trainee answers.
    void answerStarted();
    void evaluated(bool right);

protected:
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void FormShow();
    void layOut();
    void preloadMedia();
    void SetAnswerMode(bool on);
    void ResetAnswer();
    // Puts the task the presentation started on the screen, or closes the
    // screen when the run is over.
    void StartTask();
    void EvaluateAnswer();
    void clearCorrectPanel();
    void armTimer();
    // The timers wake a little early (WakeEarly); a handler holds the rest.
    void holdUntilDue() const;
    void stopTimers();
    void suspend();
    void resume();
    void openItemSound(int item);
    void logStep(const QString &event, qint64 plannedMs) const;
    const MonotonicClock &clock() const;
    // Checks the sound at the run's first start and tells the trainee
    // once when the run goes on without it.
    void checkSound();
    bool hasSound() const { return (Mode == 1 || Mode == 3) && !m_visualOnly; }
    bool hasPicture() const { return Mode == 2 || Mode == 3 || m_visualOnly; }

    ExerciseServices m_services;
    MemoRun m_run;
    QFrame *m_keypadFrame = nullptr;
    tBmpSndStat *m_record = nullptr;
    int m_storedStart = MemoShortestStart;
    std::unique_ptr<MemoPresentation> m_presentation;
    int m_flashedKey = 0; // the key (1..10) that is black for its flash
    // Pictures at their display sizes, loaded when the screen opens: the
    // presentation area, a key, an answer slot, and the slot's dot.
    std::array<QPixmap, MemoItemCount> m_shown;
    std::array<QPixmap, MemoItemCount> m_keys;
    std::array<QPixmap, MemoItemCount> m_slots;
    QPixmap m_dot;
    std::array<QString, MemoItemCount> m_soundFiles;
    bool m_soundChecked = false;
    bool m_visualOnly = false; // a heard run without sound shows pictures
};
