/*
 * Implements the memo protocol's rules. MemoRun::start resets the run and its record, and
 * startTask draws each task's sequence at CurLength. pressKey collects clicks in Given until
 * InputLength keys have been clicked, then evaluate compares Given with Answer. At the end of each
 * block of two tasks, evaluate moves CurLength between LengthFloor and LengthCeiling. start must
 * run before evaluate, since evaluate writes through the record pointer that start sets.
 */
#include "MemoRun.h"

#include "Random.h"
#include "ResultRecords.h"
#include "UserRegistry.h"

#include <algorithm>

int MemoStartLength(int storedStart)
{
    return std::clamp(storedStart, MemoShortestStart, MemoLongestStart);
}

QList<int> GenerateSequence(int length, RandomSource &random)
{
    QList<int> sequence;
    sequence.reserve(qMax(length, 0));
    // Starting from item 0 as the one before keeps a sequence from opening
    // with the car twice.
    int previous = 0;
    int repeats = 0;
    for (int i = 0; i < length; ++i) {
        int d = random.below(MemoItemCount);
        // Example: previous 4 and a draw of 4 gives repeats 1. Another 4 gives repeats 2, so the
        // item is redrawn until it differs, say 7. The next draw of 7 is then forced away too,
        // while a 3 sets repeats back to 0.
        repeats = d == previous ? repeats + 1 : 0;
        // The counter stays up after a forced change, so the next item is
        // forced away from the changed one too, unless it differs freely.
        if (repeats >= 2) {
            while (d == previous)
                d = random.below(MemoItemCount);
        }
        sequence.append(d);
        previous = d;
    }
    return sequence;
}

QString AnswerText(const QList<int> &sequence)
{
    QString text;
    for (int item : sequence)
        text += QString::number(item + 1) + QLatin1Char(' ');
    return text;
}

int NextMemoStart(qint32 bestLength)
{
    // BestLength 6 gives 5. MemoNoBest (-999) or 1 gives MemoShortestStart.
    return bestLength >= 2 ? int(bestLength - 1) : MemoShortestStart;
}

bool UpdateMemoStart(tUser &user, const tBmpSndStat &record)
{
    // Only modes already present as keys in MemoStart are updated; no entry is added.
    if (!user.MemoStart.contains(record.Mode))
        return false;
    user.MemoStart[record.Mode] = NextMemoStart(record.BestLength);
    return true;
}

MemoRun::MemoRun(RandomSource *random) : m_random(random ? random : &ProgramRandom()) {}

void MemoRun::start(tBmpSndStat &record, int storedStart, int taskCount, int floor, int ceiling)
{
    m_record = &record;
    TaskCount = taskCount;
    LengthFloor = floor;
    LengthCeiling = ceiling;
    CurTask = 0;
    CurLength = MemoStartLength(storedStart);
    Sequence.clear();
    Answer.clear();
    InputLength = 0;
    resetAnswer();
    BlockTrials = 0;
    BlockCorrect = 0;
    Evaluated = false;
    LastCorrect = false;
    Finished = false;
    record.BestLength = MemoNoBest;
    record.ShortestLength = quint16(CurLength);
    record.LongestLength = quint16(CurLength);
    record.Trials.fill(0);
    record.Right.fill(0);
}

bool MemoRun::startTask()
{
    // CurTask counts started tasks, so with TaskCount 10 the eleventh call ends the run.
    if (CurTask >= TaskCount) {
        Finished = true;
        return false;
    }
    Evaluated = false;
    ++BlockTrials;
    ++CurTask;
    Sequence = GenerateSequence(CurLength, *m_random);
    Answer = AnswerText(Sequence);
    // Until the first task, InputLength stays 0 from start, and pressKey ignores every click.
    InputLength = CurLength;
    resetAnswer();
    return true;
}

void MemoRun::resetAnswer()
{
    Given.clear();
    InputPos = 1;
}

bool MemoRun::pressKey(int n)
{
    if (Evaluated || InputLength <= 0 || n < 1 || n > MemoItemCount)
        return false;
    Given += QString::number(n) + QLatin1Char(' ');
    // Example with InputLength 3: clicks one and two move InputPos to 2 and 3, and the third click
    // judges the answer.
    if (InputPos >= InputLength) {
        evaluate();
        return true;
    }
    ++InputPos;
    return false;
}

bool MemoRun::evaluate()
{
    // A plain string comparison works because Given is written in the same "n " form as Answer.
    return evaluate(Given == Answer);
}

bool MemoRun::evaluate(bool right)
{
    Q_ASSERT(m_record);
    LastCorrect = right;
    if (right)
        ++BlockCorrect;
    ++m_record->Trials[CurLength];
    if (right)
        ++m_record->Right[CurLength];
    // Example at length 5: right, right sets BestLength to at least 5 and the length to 6, unless
    // the length is already at the ceiling. Right, wrong keeps 5.
    if (BlockTrials >= 2) {
        m_record->ShortestLength = quint16(qMin(int(m_record->ShortestLength), CurLength));
        m_record->LongestLength = quint16(qMax(int(m_record->LongestLength), CurLength));
        if (BlockCorrect >= 2) {
            m_record->BestLength = qMax(m_record->BestLength, qint32(CurLength));
            if (CurLength < LengthCeiling)
                ++CurLength;
        } else if (BlockCorrect == 0 && CurLength > LengthFloor) {
            --CurLength;
        }
        BlockTrials = 0;
        BlockCorrect = 0;
    }
    Evaluated = true;
    return right;
}
