#include "DayResults.h"
#include "ResultFiles.h"
#include "Session.h"
#include "UserRegistry.h"

#include <QTemporaryDir>
#include <QTest>

// What the day results show, computed from the day lists and the summary:
// pooled rates per level, the safe results per mode, the runs counted and
// the width of the scales.
namespace {

// Levels 1..4 as pairs of questions and right answers.
template <typename Record> Record levelRun(const QList<QList<int>> &levels)
{
    Record run;
    for (int level = 1; level <= levels.size(); ++level) {
        run.Asked[level] = quint16(levels[level - 1][0]);
        run.Correct[level] = quint16(levels[level - 1][1]);
    }
    return run;
}

// One span run per entry: mode, best length, longest length.
template <typename Record> QList<Record> spanRuns(const QList<QList<int>> &runs)
{
    QList<Record> records;
    for (const QList<int> &r : runs) {
        Record record;
        record.Mode = quint16(r[0]);
        record.BestLength = r[1];
        record.LongestLength = quint16(r[2]);
        records << record;
    }
    return records;
}

template <typename T, int F, int L> QList<double> values(const tIndexed<T, F, L> &array)
{
    QList<double> list;
    for (int i = F; i <= L; ++i)
        list << double(array[i]);
    return list;
}

} // namespace

class TestDayResults : public QObject
{
    Q_OBJECT
private slots:
    void todaysRatesArePooledPerLevel_data()
    {
        QTest::addColumn<QList<QList<QList<int>>>>("runs"); // per run: per level (asked, correct)
        QTest::addColumn<QList<double>>("rates");
        QTest::newRow("no runs: no values")
            << QList<QList<QList<int>>>{} << QList<double>{-999, -999, -999, -999};
        // 3 of 4 and 3 of 6 are 6 of 10: 60, not the mean of 75 and 50.
        QTest::newRow("two runs pooled, not averaged")
            << QList<QList<QList<int>>>{{{4, 3}, {4, 4}, {4, 2}, {4, 0}}, {{6, 3}, {4, 4}, {4, 1}, {4, 0}}}
            << QList<double>{60, 100, 37.5, 0};
        QTest::newRow("a level nobody asked has no value")
            << QList<QList<QList<int>>>{{{8, 8}, {0, 0}, {8, 4}, {0, 0}}}
            << QList<double>{100, -999, 50, -999};
        // A damaged record with more right answers than questions: shown as
        // it is, nothing breaks.
        QTest::newRow("more right than asked") << QList<QList<QList<int>>>{{{2, 3}, {1, 1}, {1, 1}, {1, 1}}}
                                               << QList<double>{150, 100, 100, 100};
        // Sums of 16-bit counters over several runs must not wrap.
        QTest::newRow("full counters do not wrap")
            << QList<QList<QList<int>>>{{{65535, 65535}, {65535, 0}, {1, 1}, {1, 1}},
                                        {{65535, 65535}, {65535, 65535}, {1, 1}, {1, 1}}}
            << QList<double>{100, 50, 100, 100};
    }
    void todaysRatesArePooledPerLevel()
    {
        QFETCH(QList<QList<QList<int>>>, runs);
        QFETCH(QList<double>, rates);
        tDayLists lists;
        for (const auto &run : runs) {
            lists.Word << levelRun<tWortKatStat>(run);
            lists.Picture << levelRun<tBmpKatStat>(run);
        }
        lists.Picture << levelRun<tBmpKatStat>({{0, 0}, {0, 0}, {0, 0}, {0, 0}});
        const tKatFeedbackData data = ComputeKatFeedback(tSummary(), lists, 1.0);
        QCOMPARE(values(data.TodayWord), rates);
        // An extra run that asked nothing changes no rate, but counts.
        QCOMPARE(values(data.TodayPicture), rates);
        QCOMPARE(data.WordRunsToday, quint16(runs.size()));
        QCOMPARE(data.PictureRunsToday, quint16(runs.size() + 1));
    }

    void earlierValuesComeFromTheSummary()
    {
        tSummary summary;
        summary.WordAvg[2] = 66.5;
        summary.PictureAvg[4] = 12;
        summary.WordTotal = 7;
        summary.PictureTotal = 3;
        summary.TeleAvg[1] = 4.5;
        summary.TeleBest[1] = 6;
        summary.TeleCount[1] = 2;
        summary.MemoAvg[3] = 3;
        summary.MemoBest[3] = 5;
        summary.MemoCount[3] = 1;
        summary.TeleTotal = 2;
        summary.MemoTotal = 1;
        const tKatFeedbackData kat = ComputeKatFeedback(summary, tDayLists(), 1.25);
        QCOMPARE(values(kat.EarlierWord), (QList<double>{-999, 66.5, -999, -999}));
        QCOMPARE(values(kat.EarlierPicture), (QList<double>{-999, -999, -999, 12}));
        QCOMPARE((QList<double>{kat.WordTotal, kat.PictureTotal, kat.FontScale}),
                 (QList<double>{7, 3, 1.25}));
        const tSeqFeedbackData seq = ComputeSeqFeedback(summary, tDayLists(), 1.25);
        QCOMPARE(values(seq.TeleSafeBefore), (QList<double>{4.5, -999, -999}));
        QCOMPARE(values(seq.TeleBestBefore), (QList<double>{6, -999, -999}));
        QCOMPARE(values(seq.MemoSafeBefore), (QList<double>{-999, -999, 3}));
        QCOMPARE(values(seq.MemoBestBefore), (QList<double>{-999, -999, 5}));
        QCOMPARE(values(seq.TeleCount), (QList<double>{2, 0, 0}));
        QCOMPARE(values(seq.MemoCount), (QList<double>{0, 0, 1}));
        QCOMPARE((QList<double>{seq.TeleTotal, seq.MemoTotal, seq.FontScale}), (QList<double>{2, 1, 1.25}));
    }

    void safeResultsPerMode_data()
    {
        QTest::addColumn<QList<QList<int>>>("tele"); // mode, best, longest
        QTest::addColumn<QList<QList<int>>>("memo");
        QTest::addColumn<QList<int>>("bestBefore"); // telephone modes 1..3, memo modes 1..3
        QTest::addColumn<QList<double>>("teleToday");
        QTest::addColumn<QList<int>>("teleRuns");
        QTest::addColumn<QList<double>>("memoToday");
        QTest::addColumn<QList<int>>("memoRuns");
        QTest::addColumn<int>("columnCount");
        const QList<int> noBest{-999, -999, -999, -999, -999, -999};
        const QList<double> none{-999, -999, -999};
        QTest::newRow("nobody's runs: 9 columns")
            << QList<QList<int>>{} << QList<QList<int>>{} << noBest << none << QList<int>{0, 0, 0} << none
            << QList<int>{0, 0, 0} << 9;
        QTest::newRow("mean of the best lengths of a mode")
            << QList<QList<int>>{{2, 5, 6}, {2, 6, 7}, {1, 4, 5}} << QList<QList<int>>{} << noBest
            << QList<double>{4, 5.5, -999} << QList<int>{1, 2, 0} << none << QList<int>{0, 0, 0} << 7;
        // It widens the scale through its longest length but is counted
        // nowhere.
        QTest::newRow("telephone run without a best length")
            << QList<QList<int>>{{1, -999, 12}} << QList<QList<int>>{} << noBest << none
            << QList<int>{0, 0, 0} << none << QList<int>{0, 0, 0} << 12;
        // The memo protocol counts it among the mode's runs, not in the mean.
        QTest::newRow("memo run without a best length")
            << QList<QList<int>>{} << QList<QList<int>>{{3, -999, 12}, {3, 4, 6}} << noBest << none
            << QList<int>{0, 0, 0} << QList<double>{-999, -999, 4} << QList<int>{0, 0, 2} << 12;
        QTest::newRow("earlier maximum widens the scale")
            << QList<QList<int>>{{1, 3, 4}} << QList<QList<int>>{}
            << QList<int>{-999, -999, 14, -999, 8, -999} << QList<double>{3, -999, -999}
            << QList<int>{1, 0, 0} << none << QList<int>{0, 0, 0} << 14;
        QTest::newRow("memo lengths beyond the telephone's")
            << QList<QList<int>>{{1, 9, 10}} << QList<QList<int>>{{2, 17, 18}} << noBest
            << QList<double>{9, -999, -999} << QList<int>{1, 0, 0} << QList<double>{-999, 17, -999}
            << QList<int>{0, 1, 0} << 18;
        // A record of a mode that does not exist still widens the scale.
        QTest::newRow("damaged mode only widens the scale")
            << QList<QList<int>>{{7, 5, 11}} << QList<QList<int>>{{0, 5, 3}} << noBest << none
            << QList<int>{0, 0, 0} << none << QList<int>{0, 0, 0} << 11;
        QTest::newRow("damaged lengths are capped")
            << QList<QList<int>>{{1, 5, 65535}} << QList<QList<int>>{}
            << QList<int>{2147483647, -999, -999, -999, -999, -999} << QList<double>{5, -999, -999}
            << QList<int>{1, 0, 0} << none << QList<int>{0, 0, 0} << 99;
    }
    void safeResultsPerMode()
    {
        QFETCH(QList<QList<int>>, tele);
        QFETCH(QList<QList<int>>, memo);
        QFETCH(QList<int>, bestBefore);
        QFETCH(QList<double>, teleToday);
        QFETCH(QList<int>, teleRuns);
        QFETCH(QList<double>, memoToday);
        QFETCH(QList<int>, memoRuns);
        QFETCH(int, columnCount);
        tSummary summary;
        for (int m = 1; m <= 3; ++m) {
            summary.TeleBest[m] = bestBefore[m - 1];
            summary.MemoBest[m] = bestBefore[m + 2];
        }
        tDayLists lists;
        lists.Tele = spanRuns<tTeleStat>(tele);
        lists.Memo = spanRuns<tBmpSndStat>(memo);
        const tSeqFeedbackData data = ComputeSeqFeedback(summary, lists, 1.0);
        QCOMPARE(values(data.TeleSafeToday), teleToday);
        QCOMPARE(values(data.MemoSafeToday), memoToday);
        QList<int> runs;
        for (double v : values(data.TeleRunsToday))
            runs << int(v);
        QCOMPARE(runs, teleRuns);
        runs.clear();
        for (double v : values(data.MemoRunsToday))
            runs << int(v);
        QCOMPARE(runs, memoRuns);
        QCOMPARE(int(data.ColumnCount), columnCount);
        QCOMPARE(int(data.TeleResults), int(tele.size()));
        QCOMPARE(int(data.MemoResults), int(memo.size()));
    }

    // The program's day results read the session as it stands after
    // sign-in; a second session beside it does not disturb them.
    void theSessionIsReadAsItStands()
    {
        QTemporaryDir folder;
        Session session(folder.path() + QStringLiteral("/"));
        auto user = std::make_unique<tUser>();
        user->Name = QStringLiteral("Max");
        session.setUser(session.appendUser(std::move(user)));
        session.summary().WordAvg[1] = 80;
        session.summary().MemoBest[2] = 11;
        session.summary().MemoTotal = 4;
        session.openDay();
        session.dayLists()->Word.append(levelRun<tWortKatStat>({{4, 3}}));
        session.dayLists()->Word.append(levelRun<tWortKatStat>({{6, 3}}));
        session.dayLists()->Tele.append(spanRuns<tTeleStat>({{2, 6, 7}}));
        Session other(folder.path() + QStringLiteral("/"));
        other.openDay();
        other.dayLists()->Word.append(levelRun<tWortKatStat>({{1, 0}}));
        other.summary().WordAvg[1] = 10;

        const tDayResultsSource source = SessionDayResults(session);
        QCOMPARE(source.User.Name, QStringLiteral("Max"));
        const tKatFeedbackData kat = ComputeKatFeedback(source.Summary, source.Lists, 1.0);
        QCOMPARE(kat.TodayWord[1], 60.0);
        QCOMPARE(kat.EarlierWord[1], 80.0);
        QCOMPARE(kat.WordRunsToday, quint16(2));
        const tSeqFeedbackData seq = ComputeSeqFeedback(source.Summary, source.Lists, 1.0);
        QCOMPARE(seq.TeleSafeToday[2], 6.0);
        QCOMPARE(seq.MemoBestBefore[2], 11);
        QCOMPARE(seq.MemoTotal, 4.0);
        QCOMPARE(int(seq.ColumnCount), 11);

        session.closeDay();
        session.signOut();
        const tDayResultsSource nobody = SessionDayResults(session);
        QCOMPARE(nobody.User.Name, QStringLiteral("-"));
        QVERIFY(nobody.Lists.Word.isEmpty());
        QVERIFY(nobody.Lists.Tele.isEmpty());
    }
};

QTEST_GUILESS_MAIN(TestDayResults)
#include "tst_dayresults.moc"
