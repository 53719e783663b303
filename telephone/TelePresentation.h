#pragma once

#include "Pacing.h"

class TeleRun;

// The course of a telephone task on the screen, without the screen: which
// phase the run is in, which digit is presented and when each step is due.
//
//   Waiting, NextTask --taskStarted()--> Gap
//   Gap --gapElapsed()--> Digit, or Dialling after the number's last digit
//   Digit --digitElapsed()--> Gap
//   Dialling --dialled()--> DialTone --dialToneElapsed()--> Verdict
//   Verdict --verdictElapsed()--> NextTask, or Finished after the last task
//
// A digit is followed by its gap and one presentation step before the next
// digit (or the keypad) comes: a spoken digit lasts its sound and 20 ms, a
// read one 1010 ms. The sounds' lengths are the screen's to tell
// (soundStarted()), as it knows whether they could be played. The verdict
// stands as long as its sound file lasts, whether the sound could be played
// or not (verdictShown()): without sound the trainee reads it for the same
// time. The timing is Pacing's: each step is planned at the planned end of
// the one before; the first step of a task and the dial tone begin when the
// screen starts them.
// The screen arms its one timer for msUntilDue() and calls the transition
// of the phase when it fires.
class TelePresentation
{
public:
    enum class Phase {
        Waiting,  // the start button is shown
        Digit,    // a digit is on the display (and sounding)
        Gap,      // the pause after a digit
        Dialling, // the keypad is open
        DialTone, // the dial tone after the last dialled digit
        Verdict,  // "Verbunden!" or "Falsch verbunden" with its sound
        NextTask, // the empty display before the next task
        Finished,
    };

    static constexpr int StepMs = 10;
    static constexpr int GapMs = 10;         // after a spoken digit
    static constexpr int VisualGapMs = 1000; // after a digit that is only shown
    static constexpr int NextTaskMs = 500;   // between a verdict and the next task
    // The verdict's time when the length of its sound is not known (its
    // file is missing or unreadable), about as long as the delivered ones.
    static constexpr int VerdictMs = 1500;
    // In a test run no verdict sound plays; the verdict is still readable.
    static constexpr int TestVerdictMs = 250;

    // In test-run mode a read digit is followed by the short gap as well.
    TelePresentation(const TeleRun &run, const MonotonicClock &clock, bool testRun);

    // The transitions. Each answers false, and changes nothing, when it does
    // not fit the phase or the run is halted.
    // The task's number is drawn and the sound checked; read: its digits are
    // only shown (mode 2, or the sound check failed).
    bool taskStarted(bool read);
    bool gapElapsed();
    bool digitElapsed();
    // The last digit was dialled and the dial tone, toneMs long, started.
    bool dialled(qint64 toneMs);
    bool dialToneElapsed();
    bool verdictElapsed();
    // The sound of the digit on show lasts lengthMs (0: none could be
    // played); the step ends with it.
    bool soundStarted(qint64 lengthMs);
    // The verdict is on the display; its sound file lasts soundMs (0: not
    // known), played or not. The verdict stands that long (VerdictMs when
    // the length is not known, TestVerdictMs in a test run).
    bool verdictShown(qint64 soundMs);

    // Help and the abort questions halt the run; halts nest, and the step
    // on show counts its whole length again from the end of the last one.
    void suspend() { m_pacing.suspend(); }
    bool resume() { return m_pacing.resume(); }
    bool isSuspended() const { return m_pacing.isSuspended(); }

    Phase phase() const { return m_phase; }
    // The position (from 1) of the digit on show or last shown in the task.
    int position() const { return m_position; }
    // The planned moment the phase began and when it is due (-1: untimed).
    qint64 onsetMs() const { return m_pacing.onsetMs(); }
    qint64 dueMs() const { return m_pacing.dueMs(); }
    bool timerRuns() const { return m_pacing.timerRuns(); }
    int msUntilDue() const { return m_pacing.msUntilDue(); }

private:
    enum class Onset { Now, Next };
    // The one place where the phase changes.
    void enter(Phase phase, Onset onset, qint64 lengthMs);

    const TeleRun &m_run;
    Pacing m_pacing;
    bool m_testRun = false;
    bool m_read = false;
    Phase m_phase = Phase::Waiting;
    int m_position = 0;
};
