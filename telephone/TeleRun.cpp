/*
 * Implements the telephone rules as free functions, together with the state of one run. start()
 * resets the run and the record. nextNumber() draws each task's number at the current level and
 * widens the record's length range. answer() counts the verdict at that length and moves the level
 * after every second answer. The record's Trials and Right counters are indexed by number length.
 */
#include "TeleRun.h"

#include "Random.h"
#include "ResultRecords.h"
#include "UserRegistry.h"

#include <algorithm>

int TeleStartLength(int storedStart)
{
    return std::clamp(storedStart, TeleShortest, TeleLongestStart);
}

int TeleTrialLength(int curLength)
{
    return std::clamp(curLength, TeleShortest, TeleLongest);
}

QString GenerateNumber(int length, RandomSource &random)
{
    QString number;
    number.reserve(qMax(length, 0));
    int previous = -1;
    int repeats = 0;
    for (int i = 1; i <= length; ++i) {
        // A number that begins with 0 would read as a trunk prefix.
        int d = i == 1 ? 1 + random.below(9) : random.below(10);
        // Digits 5, 5, 5 give repeats 0, 1, 2; a fourth 5 makes it 3 and forces a redraw.
        repeats = d == previous ? repeats + 1 : 0;
        // The counter stays up after a forced change, so the next digit is
        // forced away from the changed one too, unless it differs freely.
        if (repeats >= 3) {
            while (d == previous)
                d = random.below(10);
        }
        number += QChar(u'0' + d);
        previous = d;
    }
    return number;
}

QString EmptyDisplay(int length)
{
    // Length 3 gives "- - - ", six characters with a trailing blank.
    return QStringLiteral("- ").repeated(qMax(length, 0));
}

void SetDisplayCell(QString &display, int k, QChar c)
{
    // Cell k sits at character 2(k-1): cell 3 of "- - - " is index 4.
    const int at = 2 * (k - 1);
    if (k >= 1 && at < display.size())
        display[at] = c;
}

bool IsRightCall(const QString &display, const QString &number)
{
    QString dialled = display;
    // "1 2 3 " becomes "123"; a cell still showing "-" keeps the display from matching.
    dialled.remove(QLatin1Char(' '));
    return dialled == number;
}

int DrawFeedbackSound(int count, int last, RandomSource &random)
{
    // With a single sound only index 0 exists, so no different one can be drawn.
    if (count <= 1)
        return 0;
    int k = random.below(count);
    while (k == last)
        k = random.below(count);
    return k;
}

int NextTeleStart(qint32 bestLength)
{
    // A best of 7 gives 6; a best of 3, or the -999 of no success, gives 3.
    return bestLength >= 4 ? int(bestLength - 1) : TeleShortest;
}

bool UpdateTeleStart(tUser &user, const tTeleStat &record)
{
    // Only modes already present in the trainee's TeleStart map are written; no entry is added.
    if (!user.TeleStart.contains(record.Mode))
        return false;
    user.TeleStart[record.Mode] = NextTeleStart(record.BestLength);
    return true;
}

TeleRun::TeleRun(RandomSource *random) : m_random(random ? random : &ProgramRandom()) {}

void TeleRun::start(tTeleStat &record, int storedStart, int taskCount)
{
    m_record = &record;
    TaskCount = taskCount;
    CurTask = 0;
    // The record's shortest and longest length begin at this level, so its range always includes
    // it.
    CurLength = TeleStartLength(storedStart);
    TrialLength = CurLength;
    Number.clear();
    BlockTrials = 0;
    BlockCorrect = 0;
    LastRight = false;
    Finished = false;
    record.BestLength = TeleNoBest;
    record.ShortestLength = quint16(CurLength);
    record.LongestLength = quint16(CurLength);
    record.Trials.fill(0);
    record.Right.fill(0);
}

QString TeleRun::nextNumber()
{
    Q_ASSERT(m_record);
    TrialLength = TeleTrialLength(CurLength);
    Number = GenerateNumber(TrialLength, *m_random);
    m_record->ShortestLength = quint16(qMin(int(m_record->ShortestLength), TrialLength));
    m_record->LongestLength = quint16(qMax(int(m_record->LongestLength), TrialLength));
    ++CurTask;
    return Number;
}

bool TeleRun::answer(const QString &display)
{
    return answer(IsRightCall(display, Number));
}

bool TeleRun::answer(bool right)
{
    Q_ASSERT(m_record);
    LastRight = right;
    ++BlockTrials;
    // Counted at TrialLength, the length actually presented; the level may move below.
    ++m_record->Trials[TrialLength];
    if (right) {
        ++BlockCorrect;
        ++m_record->Right[TrialLength];
    }
    // At level 5, two right record BestLength 5 and move to 6, two wrong move to 4, and one of
    // each stays at 5.
    if (BlockTrials >= 2) {
        if (BlockCorrect >= 2) {
            m_record->BestLength = qMax(m_record->BestLength, qint32(CurLength));
            if (CurLength < TeleLongest)
                ++CurLength;
        } else if (BlockCorrect == 0 && CurLength > TeleShortest) {
            --CurLength;
        }
        BlockTrials = 0;
        BlockCorrect = 0;
    }
    // CurTask counts started tasks, so the answer to task TaskCount ends the run.
    if (CurTask >= TaskCount)
        Finished = true;
    return right;
}
