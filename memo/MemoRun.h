#pragma once

#include <QList>
#include <QString>
#include <QtGlobal>

class RandomSource;
struct tBmpSndStat;
struct tUser;

// The rules of the memo protocol, free of any window: the sequences of the
// ten items (0 car .. 9 bird; key n stands for item n - 1), the comparison
// of the clicked keys, the level rule in blocks of two tasks, and the start
// length carried from one run to the next.

constexpr int MemoItemCount = 10;
constexpr int MemoShortestStart = 1;
constexpr int MemoLongestStart = 17;
constexpr int MemoDefaultFloor = 2;    // the dispatch's LengthFloor
constexpr int MemoDefaultCeiling = 15; // the dispatch's LengthCeiling
constexpr qint32 MemoNoBest = -999;    // no block answered right twice

// The length a run starts at: the stored start length limited to 1..17.
int MemoStartLength(int storedStart);

// length item indexes 0..9: no item three times in a row, never item 0
// twice at the start, and after a forced change the next item differs from
// the changed one as well.
QList<int> GenerateSequence(int length, RandomSource &random);

// The key numbers of a sequence as the answer is written: each item's key
// (index + 1) followed by one blank, e.g. items 3, 0, 9 as "4 1 10 ".
QString AnswerText(const QList<int> &sequence);

// The start length of the next run of the same mode after a completed run
// with this BestLength: one below it, but never below 1.
int NextMemoStart(qint32 bestLength);
// Stores NextMemoStart of the record's BestLength as the trainee's start
// length for the record's mode; answers false (and changes nothing) when the
// mode is not 1..3.
bool UpdateMemoStart(tUser &user, const tBmpSndStat &record);

// The state of one memo protocol run. The screen drives it:
//   start(record, storedStart, taskCount)  when the screen opens
//   startTask()                             draws the next Sequence; false
//                                           (and Finished) after the last
//   resetAnswer()                           ">> Neu eingeben >>"
//   pressKey(n)                             each key click in the answer;
//                                           true when it completed the answer
//                                           and the answer has been judged
// The result record is the dispatch's; the run writes BestLength,
// ShortestLength, LongestLength, Trials and Right into it.
class MemoRun
{
public:
    // Draws from the program-wide generator unless given another.
    explicit MemoRun(RandomSource *random = nullptr);

    int TaskCount = 0;
    int LengthFloor = MemoDefaultFloor;
    int LengthCeiling = MemoDefaultCeiling;
    int CurTask = 0;      // tasks started so far
    int CurLength = 0;    // length of the sequences
    QList<int> Sequence;  // items of the current task
    QString Answer;       // AnswerText of Sequence
    QString Given;        // the keys clicked so far, written as Answer
    int InputPos = 1;     // the answer slot the next click fills
    int InputLength = 0;  // clicks expected
    int BlockTrials = 0;  // tasks started in the current block of two
    int BlockCorrect = 0; // right answers in it
    bool Evaluated = false;
    bool LastCorrect = false;
    bool Finished = false;

    // Resets the run and the run's values of the record: the level starts
    // at the stored start length limited to 1..17, BestLength at -999,
    // ShortestLength and LongestLength at the start level, the counters at 0.
    // floor and ceiling bound the level rule.
    void start(tBmpSndStat &record, int storedStart, int taskCount, int floor = MemoDefaultFloor,
               int ceiling = MemoDefaultCeiling);

    // Starts the next task: counts it and draws its sequence at the current
    // level. After the last task it sets Finished and answers false.
    bool startTask();

    // Empties the answer so that the trainee can begin it again.
    void resetAnswer();

    // A click on key n (1..10) while answering: appends it to Given and,
    // with the last expected click, judges the answer. Answers whether it
    // did; clicks outside the answer phase or of no key are ignored.
    bool pressKey(int n);

    // Judges Given against Answer and counts the result: see evaluate(bool).
    bool evaluate();
    // Counts a judged answer at the current length, and after the second
    // task of a block widens the record's shortest and longest length and
    // applies the level rule: two right make the length a candidate for
    // BestLength and raise it by one below the ceiling, two wrong lower it
    // by one above the floor, one of each keeps it. Answers right.
    bool evaluate(bool right);

private:
    RandomSource *m_random;
    tBmpSndStat *m_record = nullptr;
};
