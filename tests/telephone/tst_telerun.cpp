// The telephone switchboard without its screen: numbers, the comparison of
// a dialled number, the level rule in blocks of two, the record a run fills
// and the start length of the next run.

#include "Random.h"
#include "ResultRecords.h"
#include "TeleRun.h"
#include "UserRegistry.h"

#include <QSet>
#include <QTest>

namespace {

// The display a trainee leaves after dialling digits, one cell each.
QString dialled(const QString &digits)
{
    // Start from an empty display of the same length and fill cells 1..n in order; cells are
    // numbered from 1, hence digits[k - 1].
    QString display = EmptyDisplay(int(digits.size()));
    for (int k = 1; k <= digits.size(); ++k)
        SetDisplayCell(display, k, digits[k - 1]);
    return display;
}

// The number with its last digit changed: a wrong call of the same length.
QString misdialled(const QString &number)
{
    QString wrong = number;
    // Add one to the last digit modulo 10, so 407 becomes 408 and 409 becomes 400; the length and
    // the other digits stay, so the result always differs from the number.
    wrong.back() = QChar(u'0' + (wrong.back().digitValue() + 1) % 10);
    return wrong;
}

// Drives a run through answers ("R" right, "W" wrong), dialling each number
// on the display as the trainee would.
void play(TeleRun &run, const QString &answers)
{
    // Each character uses up one presented number, and any character other than 'R' counts as
    // wrong.
    for (QChar a : answers) {
        const QString number = run.nextNumber();
        // The number must already have the length the run reports before it is answered.
        QCOMPARE(number.size(), run.TrialLength);
        const bool right = a == u'R';
        // The verdict returned for the dialled display must match whether it was dialled right.
        QCOMPARE(run.answer(dialled(right ? number : misdialled(number))), right);
    }
}

// The counters of a record as "length:trials/right", lengths with trials
// only, e.g. "4:2/2 5:4/3".
QString counters(const tTeleStat &record)
{
    QStringList parts;
    // Lengths are visited from FirstLen to LastLen in order; a length whose trial and right counts
    // are both zero is skipped, so an untouched record gives an empty string.
    for (int length = tTeleStat::FirstLen; length <= tTeleStat::LastLen; ++length)
        if (record.Trials[length] || record.Right[length])
            parts << QStringLiteral("%1:%2/%3")
                         .arg(length)
                         .arg(record.Trials[length])
                         .arg(record.Right[length]);
    return parts.join(u' ');
}

} // namespace

class TestTeleRun : public QObject
{
    Q_OBJECT
private slots:
    // Each row gives the stored start, the answers, the length expected afterwards and the
    // expected best. Answers count in pairs: two rights raise the length by one, two wrongs lower
    // it by one but not below 3, and a mixed pair keeps it. The best is the longest length at
    // which a whole pair was right, and it stays -999 while there is none.
    void levelRule_data()
    {
        QTest::addColumn<int>("storedStart");
        QTest::addColumn<QString>("answers");
        QTest::addColumn<int>("length");
        QTest::addColumn<int>("best");
        QTest::newRow("new trainee starts at 3") << 3 << "" << 3 << -999;
        QTest::newRow("two right grow to 4") << 3 << "RR" << 4 << 3;
        QTest::newRow("two wrong at 3 stay at 3") << 3 << "WW" << 3 << -999;
        QTest::newRow("two wrong shrink by one") << 6 << "WW" << 5 << -999;
        QTest::newRow("right then wrong keeps the length") << 5 << "RW" << 5 << -999;
        QTest::newRow("wrong then right keeps the length") << 5 << "WR" << 5 << -999;
        QTest::newRow("one answer is no block yet") << 5 << "R" << 5 << -999;
        // WR and RW at 5 are both mixed pairs, so the length stays 5; reading the middle RR as a
        // pair would raise it.
        QTest::newRow("blocks are pairs, not a sliding window") << 5 << "WRRW" << 5 << -999;
        QTest::newRow("third right opens a new block") << 3 << "RRR" << 4 << 3;
        // Right pairs at 5 and 6 lift the level to 7, the wrong pairs bring it back to 6 and then
        // 5, and best stays 6.
        QTest::newRow("best is the highest block, not the end") << 5 << "RRRRWWWW" << 5 << 6;
        // Right pairs at 12, 13, 14 and 15 lift the level to 15 and hold it there; the pair at 15
        // makes 15 the best.
        QTest::newRow("15 is the top and counts as best") << 12 << "RRRRRRRR" << 15 << 15;
        // When the run opens, a stored start above 12 is lowered to 12 and one below 3 is raised
        // to 3.
        QTest::newRow("stored 14 starts at 12") << 14 << "" << 12 << -999;
        QTest::newRow("stored 1 starts at 3") << 1 << "" << 3 << -999;
        QTest::newRow("stored 12 starts at 12") << 12 << "" << 12 << -999;
    }
    void levelRule()
    {
        QFETCH(int, storedStart);
        QFETCH(QString, answers);
        QFETCH(int, length);
        QFETCH(int, best);
        // The fixed seed makes the digits repeatable, but only lengths and the best are checked
        // here.
        RandomSource random(7);
        TeleRun run(&random);
        tTeleStat record;
        // 30 tasks is more than any row plays, so the run is still open when the next number is
        // asked for.
        run.start(record, storedStart, 30);
        play(run, answers);
        // A failed QCOMPARE inside play only returns from play, so the failure is checked here
        // before the run's state is compared.
        if (QTest::currentTestFailed())
            return;
        QCOMPARE(run.CurLength, length);
        // One more number is drawn to show that the next presentation uses the new length as well.
        QCOMPARE(run.nextNumber().size(), length);
        QCOMPARE(record.BestLength, best);
    }

    // Rows add the per-length counters, the shortest and longest presented lengths and the best;
    // the task count equals the number of answers.
    void recordAfterRun_data()
    {
        QTest::addColumn<int>("storedStart");
        QTest::addColumn<QString>("answers");
        QTest::addColumn<QString>("counters");
        QTest::addColumn<int>("shortest");
        QTest::addColumn<int>("longest");
        QTest::addColumn<int>("best");
        // The pairs RW, RW, WW, RW and WR hold no right pair, and a wrong pair at 3 stays at 3,
        // giving 10 trials with 4 right and no best.
        QTest::newRow("ten tasks that stayed at 3") << 3 << "RWRWWWRWWR"
                                                    << "3:10/4" << 3 << 3 << -999;
        // 4 4 | 5 5 | 6 6 | 6 6 | 5 5
        QTest::newRow("over lengths 4 to 6") << 4 << "RRRRWRWWRW"
                                             << "4:2/2 5:4/3 6:4/1" << 4 << 6 << 5;
        // The level drops to 3 after the last block, but no task is
        // presented there: the shortest length is that of a task.
        QTest::newRow("shortest counts presented numbers only") << 5 << "WWWW"
                                                                << "4:2/0 5:2/0" << 4 << 5 << -999;
        // The stored 13 is lowered to 12. Right pairs at 12, 13, 14 and 15 climb to the top, and
        // the fifth pair is played at 15 again, so 15 gets 4 trials.
        QTest::newRow("stored 13 starts at 12, then all right")
            << 13 << "RRRRRRRRRR"
            << "12:2/2 13:2/2 14:2/2 15:4/4" << 12 << 15 << 15;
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
        TeleRun run(&random);
        tTeleStat record;
        // The task limit is the number of answers, so the run should finish on exactly the last
        // answer.
        run.start(record, storedStart, int(answers.size()));
        for (int task = 1; task <= answers.size(); ++task) {
            QVERIFY(!run.Finished);
            play(run, answers.mid(task - 1, 1));
            if (QTest::currentTestFailed())
                return;
            // CurTask counts the answered tasks from 1.
            QCOMPARE(run.CurTask, task);
        }
        QVERIFY(run.Finished);
        QCOMPARE(::counters(record), counters);
        // The cast to int gives QCOMPARE the same type on both sides.
        QCOMPARE(int(record.ShortestLength), shortest);
        QCOMPARE(int(record.LongestLength), longest);
        QCOMPARE(record.BestLength, best);
    }

    // A record kept from an earlier run starts afresh.
    void startClearsTheRecord()
    {
        RandomSource random(3);
        TeleRun run(&random);
        tTeleStat record;
        run.start(record, 6, 10);
        play(run, QStringLiteral("RRWW"));
        if (QTest::currentTestFailed())
            return;
        // Restarting on the same record with start 4 must clear everything the first run counted;
        // before any number is presented, the shortest and longest lengths both equal the new
        // start.
        run.start(record, 4, 10);
        QCOMPARE(counters(record), QString());
        QCOMPARE(record.BestLength, -999);
        QCOMPARE(int(record.ShortestLength), 4);
        QCOMPARE(int(record.LongestLength), 4);
        QCOMPARE(run.CurTask, 0);
        QCOMPARE(run.BlockTrials, 0);
    }

    void numbersKeepTheirRules()
    {
        QSet<QChar> firstDigits;
        QSet<QChar> laterDigits;
        bool threeInARow = false;
        // 400 seeds at every length from TeleShortest to TeleLongest draw enough numbers that
        // every allowed digit should turn up in each position.
        for (quint64 seed = 1; seed <= 400; ++seed) {
            RandomSource random(seed);
            for (int length = TeleShortest; length <= TeleLongest; ++length) {
                const QString number = GenerateNumber(length, random);
                QCOMPARE(number.size(), length);
                QVERIFY2(number[0] != u'0', qPrintable(number));
                firstDigits << number[0];
                for (int i = 0; i < number.size(); ++i) {
                    QVERIFY2(number[i].isDigit(), qPrintable(number));
                    if (i > 0)
                        laterDigits << number[i];
                    if (i >= 2 && number[i] == number[i - 1] && number[i] == number[i - 2])
                        threeInARow = true;
                    // No digit may occur four times in a row: the four characters ending at i must
                    // not all equal number[i].
                    QVERIFY2(i < 3 || number.mid(i - 3, 4) != QString(4, number[i]), qPrintable(number));
                }
            }
        }
        // Nine first digits because zero is never first; after the first place all ten digits
        // appear.
        QCOMPARE(firstDigits.size(), 9);
        QCOMPARE(laterDigits.size(), 10);
        QVERIFY(threeInARow); // three in a row are allowed, only the fourth is not
    }

    void comparison_data()
    {
        QTest::addColumn<QString>("display");
        QTest::addColumn<QString>("number");
        QTest::addColumn<bool>("right");
        // Each display cell is one character followed by a space, and '-' marks a cell left empty.
        QTest::newRow("all digits right") << "4 0 7 "
                                          << "407" << true;
        QTest::newRow("one digit wrong") << "4 0 8 "
                                         << "407" << false;
        // Swapped digits fail, so the comparison is by position and not by which digits appear.
        QTest::newRow("digits swapped") << "0 4 7 "
                                        << "407" << false;
        QTest::newRow("a cell left empty") << "4 0 - "
                                           << "407" << false;
        QTest::newRow("nothing dialled") << "- - - "
                                         << "407" << false;
    }
    void comparison()
    {
        QFETCH(QString, display);
        QFETCH(QString, number);
        QFETCH(bool, right);
        QCOMPARE(IsRightCall(display, number), right);
    }

    void displayCells()
    {
        QString display = EmptyDisplay(5);
        QCOMPARE(display, QStringLiteral("- - - - - "));
        SetDisplayCell(display, 1, u'3');
        SetDisplayCell(display, 5, u'9');
        SetDisplayCell(display, 6, u'1'); // no sixth cell
        SetDisplayCell(display, 0, u'1');
        // Cells 6 and 0 lie outside 1..5, so only the first and fifth cells changed.
        QCOMPARE(display, QStringLiteral("3 - - - 9 "));
    }

    void nextStart_data()
    {
        QTest::addColumn<int>("best");
        QTest::addColumn<int>("start");
        // The next start is one below the best, but not below 3, and no best also gives 3. A best
        // of 15 gives 14, which is lowered to 12 when the next run opens.
        QTest::newRow("best 9 starts at 8") << 9 << 8;
        QTest::newRow("best 7 starts at 6") << 7 << 6;
        QTest::newRow("best 4 starts at 3") << 4 << 3;
        QTest::newRow("best 3 starts at 3") << 3 << 3;
        QTest::newRow("no best block starts at 3") << -999 << 3;
        QTest::newRow("best 15 starts at 14, limited when the run opens") << 15 << 14;
    }
    void nextStart()
    {
        QFETCH(int, best);
        QFETCH(int, start);
        QCOMPARE(NextTeleStart(best), start);
        // A fresh user has 3 stored for each mode checked here, and only the record's mode 2 is
        // overwritten.
        tUser user;
        tTeleStat record;
        record.Mode = 2;
        record.BestLength = best;
        QVERIFY(UpdateTeleStart(user, record));
        QCOMPARE(user.TeleStart[2], start);
        QCOMPARE(user.TeleStart[1], 3); // other modes keep theirs
        QCOMPARE(user.TeleStart[3], 3);
    }

    void nextStartNeedsAMode()
    {
        tUser user;
        tTeleStat record;
        // With mode 0 the update reports failure and stores nothing, so the user's starts still
        // equal a fresh user's.
        record.Mode = 0;
        record.BestLength = 9;
        QVERIFY(!UpdateTeleStart(user, record));
        QCOMPARE(user.TeleStart, tUser().TeleStart);
    }

    // Two verdicts in a row never play the same sound, and every sound
    // gets its turn.
    void feedbackSoundsChange()
    {
        RandomSource random(5);
        QSet<int> played;
        int last = -1;
        for (int i = 0; i < 500; ++i) {
            // Passing the previous sound makes the draw avoid it, and 500 draws are enough for
            // each of the TeleRightSounds sounds to turn up.
            const int k = DrawFeedbackSound(TeleRightSounds, last, random);
            QVERIFY(k >= 0 && k < TeleRightSounds);
            QVERIFY(k != last);
            played << k;
            last = k;
        }
        QCOMPARE(played.size(), TeleRightSounds);
    }
};

QTEST_GUILESS_MAIN(TestTeleRun)
#include "tst_telerun.moc"
