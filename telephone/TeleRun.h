#pragma once

#include <QString>
#include <QtGlobal>

class RandomSource;
struct tTeleStat;
struct tUser;

// The rules of the telephone switchboard, free of any window: numbers,
// the comparison of a dialled number, the level rule in blocks of two
// tasks, and the start length carried from one run to the next.

constexpr int TeleShortest = 3;      // shortest number the exercise presents
constexpr int TeleLongest = 15;      // longest number
constexpr int TeleLongestStart = 12; // a run never starts above this length
constexpr int TeleRightSounds = 17;  // praise sounds "J1.WAV" .. "J17.WAV"
constexpr int TeleWrongSounds = 20;  // failure sounds "N1.WAV" .. "N20.WAV"
constexpr qint32 TeleNoBest = -999;  // no block answered right twice

// The length a run starts at: the stored start length limited to 3..12, so
// a trainee who reached long numbers last time starts a little below them.
int TeleStartLength(int storedStart);

// The length of the number of the next task: the current level limited to
// 3..15.
int TeleTrialLength(int curLength);

// A number of length digits: the first is 1..9, the others 0..9; no digit
// comes four times in a row, and after a forced change the next digit
// differs from the changed one as well.
QString GenerateNumber(int length, RandomSource &random);

// The display of an empty number: one cell "- " per digit.
QString EmptyDisplay(int length);
// Writes c into cell k (1-based) of the display; the blank after it stays.
// A cell outside the display is left alone.
void SetDisplayCell(QString &display, int k, QChar c);

// Whether the dialled display (its cells, blanks included) connects to
// number: the display with all blanks removed must equal the number.
bool IsRightCall(const QString &display, const QString &number);

// A feedback sound index 0..count-1 other than the last one played (-1:
// none yet), so that two verdicts in a row never sound the same.
int DrawFeedbackSound(int count, int last, RandomSource &random);

// The start length of the next run of the same mode after a completed run
// with this BestLength: one below it, but never below 3.
int NextTeleStart(qint32 bestLength);
// Stores NextTeleStart of the record's BestLength as the trainee's start
// length for the record's mode; answers false (and changes nothing) when the
// mode is not 1..3.
bool UpdateTeleStart(tUser &user, const tTeleStat &record);

// The state of one telephone run. The screen drives it:
//   start(record, storedStart, taskCount)  when the screen opens
//   nextNumber()                            at each task start
//   answer(display) or answer(right)        when the last digit is dialled
//   Finished                                set by the answer of the last task
// The result record is the dispatch's; the run writes BestLength,
// ShortestLength, LongestLength, Trials and Right into it.
class TeleRun
{
public:
    // Draws from the program-wide generator unless given another.
    explicit TeleRun(RandomSource *random = nullptr);

    int TaskCount = 0;    // 10, 20, 30, or 2 in test-run mode
    int CurTask = 0;      // tasks started so far
    int CurLength = 0;    // the level: length of the next number, 3..15
    int TrialLength = 0;  // length of the current number
    QString Number;       // the current number
    int BlockTrials = 0;  // tasks evaluated in the current block of two
    int BlockCorrect = 0; // right answers in it
    bool LastRight = false;
    bool Finished = false;

    // Resets the run and the run's values of the record: the level starts
    // at the stored start length limited to 3..12, BestLength at -999,
    // ShortestLength and LongestLength at the start level, the counters at 0.
    void start(tTeleStat &record, int storedStart, int taskCount);

    // Starts the next task: draws its number at the current level, widens
    // the record's shortest and longest length and counts the task. Answers
    // the number.
    QString nextNumber();

    // Judges the dialled display against Number and counts the answer.
    bool answer(const QString &display);
    // Counts a judged answer of the current task at its length, and after
    // every second answer applies the level rule: two right raise the level
    // by one (up to 15) and make it a candidate for BestLength, two wrong
    // lower it by one (down to 3), one of each keeps it. After the last task
    // Finished is set. Answers right.
    bool answer(bool right);

private:
    RandomSource *m_random;
    tTeleStat *m_record = nullptr;
};
