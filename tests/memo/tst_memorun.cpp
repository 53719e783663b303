// The memo protocol without its screen: sequences, the answer clicked on the
// keys, the level rule in blocks of two, the record a run fills and the
// start length of the next run.

#include "MemoRun.h"
#include "Random.h"
#include "ResultRecords.h"
#include "UserRegistry.h"

#include <QSet>
#include <QTest>

namespace {

// Answers the current task by clicking keys: the right sequence, or one
// whose first item is another. Checks that only the last click judges.
bool click(MemoRun &run, bool right)
{
    const QList<int> &items = run.Sequence;
    for (int i = 0; i < items.size(); ++i) {
        // For a wrong answer only the first item is changed. It is moved to the next item, and %
        // MemoItemCount wraps the last item round to 0, so the replacement is always another valid
        // item.
        const int item = i == 0 && !right ? (items[0] + 1) % MemoItemCount : items[i];
        // Keys are numbered from 1, so item i is key i + 1.
        const bool judged = run.pressKey(item + 1);
        // pressKey returns true only on the click that completes and judges the answer. A true on
        // an earlier click, or none on the last, makes click() report failure.
        if (judged != (i == items.size() - 1))
            return false;
    }
    return true;
}

// Drives a run through answers ("R" right, "W" wrong).
void play(MemoRun &run, const QString &answers)
{
    // Each character plays one whole task; any character other than 'R' counts as a wrong answer.
    // A failed QVERIFY here leaves only this helper, so callers must check
    // QTest::currentTestFailed() afterwards.
    for (QChar a : answers) {
        QVERIFY(run.startTask());
        QCOMPARE(run.Sequence.size(), run.CurLength);
        const bool right = a == u'R';
        QVERIFY(click(run, right));
        QVERIFY(run.Evaluated);
        QCOMPARE(run.LastCorrect, right);
    }
}

// The counters of a record as "length:trials/right", lengths with trials
// only.
QString counters(const tBmpSndStat &record)
{
    QStringList parts;
    // Lengths where both counters are zero are left out, and the parts are joined by single
    // spaces, for example "1:2/2 2:4/3".
    for (int length = tBmpSndStat::FirstLen; length <= tBmpSndStat::LastLen; ++length)
        if (record.Trials[length] || record.Right[length])
            parts << QStringLiteral("%1:%2/%3")
                         .arg(length)
                         .arg(record.Trials[length])
                         .arg(record.Right[length]);
    return parts.join(u' ');
}

} // namespace

class TestMemoRun : public QObject
{
    Q_OBJECT
private slots:
    // Blocks are two tasks long: two right answers raise the length by 1, two wrong lower it by 1,
    // and a mixed block keeps it. Best is the highest length with a block of two right answers;
    // -999 means there was none. The rows show that a shrink stops at 2, that there is no growth
    // from 15 up, and that a stored start is clamped to 1 to 17. For example, 4 "RRRRWWWW" goes
    // 4→5→6→5→4 with best 5.
    void levelRule_data()
    {
        QTest::addColumn<int>("storedStart");
        QTest::addColumn<QString>("answers");
        QTest::addColumn<int>("length");
        QTest::addColumn<int>("best");
        QTest::newRow("new trainee starts with one item") << 1 << "" << 1 << -999;
        QTest::newRow("two right at 1 grow to 2") << 1 << "RR" << 2 << 1;
        QTest::newRow("two wrong at 1 stay below the floor") << 1 << "WW" << 1 << -999;
        QTest::newRow("two wrong at the floor 2 stay") << 2 << "WW" << 2 << -999;
        QTest::newRow("two wrong at 3 shrink to 2") << 3 << "WW" << 2 << -999;
        QTest::newRow("right then wrong keeps the length") << 5 << "RW" << 5 << -999;
        QTest::newRow("wrong then right keeps the length") << 5 << "WR" << 5 << -999;
        QTest::newRow("blocks are pairs, not a sliding window") << 5 << "WRRW" << 5 << -999;
        QTest::newRow("best is the highest block, not the end") << 4 << "RRRRWWWW" << 4 << 5;
        QTest::newRow("15 is the top and counts as best") << 15 << "RR" << 15 << 15;
        QTest::newRow("stored 18 starts at 17") << 18 << "" << 17 << -999;
        QTest::newRow("above the top no growth, best counts") << 17 << "RR" << 17 << 17;
        QTest::newRow("above the top two wrong shrink") << 17 << "WW" << 16 << -999;
        QTest::newRow("stored 0 starts at 1") << 0 << "" << 1 << -999;
    }
    void levelRule()
    {
        QFETCH(int, storedStart);
        QFETCH(QString, answers);
        QFETCH(int, length);
        QFETCH(int, best);
        RandomSource random(7);
        MemoRun run(&random);
        tBmpSndStat record;
        // 30 tasks is more than any answer string, so the run cannot end during play and
        // startTask() below still succeeds.
        run.start(record, storedStart, 30);
        play(run, answers);
        if (QTest::currentTestFailed())
            return;
        QCOMPARE(run.CurLength, length);
        // Building the next task proves that the new length is also used for the sequence.
        QVERIFY(run.startTask());
        QCOMPARE(run.Sequence.size(), length);
        QCOMPARE(record.BestLength, best);
    }

    void recordAfterRun_data()
    {
        QTest::addColumn<int>("storedStart");
        QTest::addColumn<QString>("answers");
        QTest::addColumn<QString>("counters");
        QTest::addColumn<int>("shortest");
        QTest::addColumn<int>("longest");
        QTest::addColumn<int>("best");
        // From 2, only the third and sixth answers are right and no block is two right, so all ten
        // trials stay at 2 and best is -999.
        QTest::newRow("ten tasks at the floor") << 2 << "WWRWWRWWWW"
                                                << "2:10/2" << 2 << 2 << -999;
        // 1 1 | 2 2 | 3 3 | 3 3 | 2 2
        QTest::newRow("over lengths 1 to 3") << 1 << "RRRRWRWWRW"
                                             << "1:2/2 2:4/3 3:4/1" << 1 << 3 << 2;
        // The level drops to 3 after the last block; no block ends there.
        QTest::newRow("shortest counts finished blocks only") << 5 << "WWWW"
                                                              << "4:2/0 5:2/0" << 4 << 5 << -999;
    }
    void recordAfterRun()
    {
        QFETCH(int, storedStart);
        QFETCH(QString, answers);
        QFETCH(QString, counters);
        QFETCH(int, shortest);
        QFETCH(int, longest);
        QFETCH(int, best);
        RandomSource random(11);
        MemoRun run(&random);
        tBmpSndStat record;
        // The task count equals the number of answers, so play uses up every task.
        run.start(record, storedStart, int(answers.size()));
        play(run, answers);
        if (QTest::currentTestFailed())
            return;
        QCOMPARE(run.CurTask, int(answers.size()));
        QVERIFY(!run.Finished);
        // startTask after the last task returns false, sets Finished and leaves CurTask unchanged.
        QVERIFY(!run.startTask()); // the click after the last task ends the run
        QVERIFY(run.Finished);
        QCOMPARE(run.CurTask, int(answers.size()));
        // The local QString counters hides the helper, hence the global qualifier.
        QCOMPARE(::counters(record), counters);
        QCOMPARE(int(record.ShortestLength), shortest);
        QCOMPARE(int(record.LongestLength), longest);
        QCOMPARE(record.BestLength, best);
    }

    // ">> Neu eingeben >>" part-way through: the next click fills slot 1
    // and the whole sequence clicked afresh is right.
    void enterAgain()
    {
        RandomSource random(21);
        MemoRun run(&random);
        tBmpSndStat record;
        run.start(record, 5, 10);
        QVERIFY(run.startTask());
        // These clicks give the items of slots 2 to 4 into slots 1 to 3. None of them completes
        // the answer, so each returns false and InputPos ends at 4.
        for (int i = 0; i < 3; ++i)
            QVERIFY(!run.pressKey(run.Sequence[(i + 1) % 5] + 1));
        QCOMPARE(run.InputPos, 4);
        // resetAnswer puts InputPos back to 1 and clears Given. The abandoned clicks add no trial,
        // so after the fresh answer length 5 counts exactly one trial and one right.
        run.resetAnswer();
        QCOMPARE(run.InputPos, 1);
        QVERIFY(run.Given.isEmpty());
        QVERIFY(click(run, true));
        QVERIFY(run.LastCorrect);
        QCOMPARE(record.Right[5], quint16(1));
        QCOMPARE(record.Trials[5], quint16(1));
    }

    // Clicks during the verdict or of no key change nothing.
    void strayClicksAreIgnored()
    {
        RandomSource random(4);
        MemoRun run(&random);
        tBmpSndStat record;
        run.start(record, 2, 10);
        // Before any task, a click is refused and Given stays empty.
        QVERIFY(!run.pressKey(1)); // no task yet
        QVERIFY(run.Given.isEmpty());
        QVERIFY(run.startTask());
        // Keys 0 and 11 are refused without touching Given.
        QVERIFY(!run.pressKey(0));
        QVERIFY(!run.pressKey(11));
        QVERIFY(run.Given.isEmpty());
        QVERIFY(click(run, false));
        const QString given = run.Given;
        // After the answer has been judged, a further click changes neither Given nor the trial
        // count for length 2.
        QVERIFY(!run.pressKey(1));
        QCOMPARE(run.Given, given);
        QCOMPARE(record.Trials[2], quint16(1));
    }

    void sequencesKeepTheirRules()
    {
        QSet<int> items;
        bool twiceInARow = false;
        bool startsWithCar = false;
        // Every length up to MemoLongestStart is checked over 400 seeds. No sequence may start
        // with item 0 twice, and no item may come three times in a row. The flags below make sure
        // the rules exclude no more than that: a pair in a row and a start with item 0 must both
        // occur, and every item must appear somewhere.
        for (quint64 seed = 1; seed <= 400; ++seed) {
            RandomSource random(seed);
            for (int length = 1; length <= MemoLongestStart; ++length) {
                const QList<int> sequence = GenerateSequence(length, random);
                QCOMPARE(sequence.size(), length);
                QVERIFY(length < 2 || sequence[0] != 0 || sequence[1] != 0);
                startsWithCar = startsWithCar || sequence[0] == 0;
                for (int i = 0; i < length; ++i) {
                    QVERIFY(sequence[i] >= 0 && sequence[i] < MemoItemCount);
                    items << sequence[i];
                    if (i >= 1 && sequence[i] == sequence[i - 1])
                        twiceInARow = true;
                    QVERIFY(i < 2 || sequence[i] != sequence[i - 1] || sequence[i] != sequence[i - 2]);
                }
            }
        }
        QCOMPARE(items.size(), MemoItemCount);
        QVERIFY(twiceInARow); // twice is allowed, only the third is not
        QVERIFY(startsWithCar);
    }

    void answerText()
    {
        // Each item is written as item + 1 followed by a space, the last one too; an empty list
        // gives an empty string.
        QCOMPARE(AnswerText({3, 0, 9}), QStringLiteral("4 1 10 "));
        QCOMPARE(AnswerText({}), QString());
    }

    void nextStart_data()
    {
        // The next start is best minus 1 but never below 1, so 6 gives 5, both 2 and 1 give 1, and
        // -999 gives 1.
        QTest::addColumn<int>("best");
        QTest::addColumn<int>("start");
        QTest::newRow("best 6 starts at 5") << 6 << 5;
        QTest::newRow("best 2 starts at 1") << 2 << 1;
        QTest::newRow("best 1 starts at 1") << 1 << 1;
        QTest::newRow("no best block starts at 1") << -999 << 1;
    }
    void nextStart()
    {
        QFETCH(int, best);
        QFETCH(int, start);
        QCOMPARE(NextMemoStart(best), start);
        tUser user;
        tBmpSndStat record;
        // Mode 3 writes slot 3 only. Slots 1 and 2 keep their default of 1 and TeleStart is left
        // untouched.
        record.Mode = 3;
        record.BestLength = best;
        QVERIFY(UpdateMemoStart(user, record));
        QCOMPARE(user.MemoStart[3], start);
        QCOMPARE(user.MemoStart[1], 1); // other modes keep theirs
        QCOMPARE(user.MemoStart[2], 1);
        QCOMPARE(user.TeleStart, tUser().TeleStart);
    }

    void nextStartNeedsAMode()
    {
        tUser user;
        tBmpSndStat record;
        // Mode 4 has no start slot: UpdateMemoStart returns false and changes none of the stored
        // starts.
        record.Mode = 4;
        record.BestLength = 6;
        QVERIFY(!UpdateMemoStart(user, record));
        QCOMPARE(user.MemoStart, tUser().MemoStart);
    }
};

QTEST_GUILESS_MAIN(TestMemoRun)
#include "tst_memorun.moc"
