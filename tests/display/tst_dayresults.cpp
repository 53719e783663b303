#include "Clock.h"
#include "DayResults.h"
#include "ResultFiles.h"
#include "Session.h"
#include "UserRegistry.h"

#include <QFile>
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

QDateTime on(int d, int h, int mi, int mo = 6)
{
    return QDateTime(QDate(2004, mo, d), QTime(h, mi));
}

// One run of each exercise at when: word and picture search ask level 1
// only (a run is then one count of the summary), telephone in "Sehen",
// memo protocol in "Hören".
tDayLists oneRunEach(const QDateTime &when, int rightOfFour, int teleBest, int memoBest)
{
    tDayLists lists;
    const tDateTime at = DateTimeToDayCount(when);
    tWortKatStat word = levelRun<tWortKatStat>({{4, rightOfFour}});
    word.DateTime = at;
    tBmpKatStat picture = levelRun<tBmpKatStat>({{4, rightOfFour}});
    picture.DateTime = at;
    tTeleStat tele = spanRuns<tTeleStat>({{2, teleBest, teleBest + 1}}).first();
    tele.DateTime = at;
    tBmpSndStat memo = spanRuns<tBmpSndStat>({{1, memoBest, memoBest + 1}}).first();
    memo.DateTime = at;
    lists.Word << word;
    lists.Picture << picture;
    lists.Tele << tele;
    lists.Memo << memo;
    return lists;
}

// Max's data folder, built as the program builds it: each sign-in saved at
// its end, and the program started again later.
class DayFolder
{
public:
    DayFolder() : m_folder(m_dir.path() + QStringLiteral("/"))
    {
        Session first(m_folder);
        first.loadRegistry(QStringLiteral("Max"));
        auto user = std::make_unique<tUser>();
        user->Name = QStringLiteral("Max");
        first.setUser(first.appendUser(std::move(user)));
        m_ok = SetUpResultFiles(m_folder, QStringLiteral("Max"), *first.user(), first.summary()) &&
               first.saveRegistry();
    }
    ~DayFolder() { SetClock({}); }

    bool ok() const { return m_ok; }
    const QString &folder() const { return m_folder; }

    // A sign-in at signIn whose runs are saved at its end.
    bool save(const QDateTime &signIn, const tDayLists &runs)
    {
        SetClock([signIn] { return signIn; });
        Session session(m_folder);
        if (session.signIn(QStringLiteral("Max"), QStringLiteral("Max")) != Session::SignIn::SignedIn)
            return false;
        session.summary().computeTotals();
        session.setSignInTime(DateTimeToDayCount(signIn));
        session.openDay();
        *session.dayLists() = runs;
        return session.saveDayResults() && session.saveRegistry();
    }

    // The program started again at now, signed in, nothing done yet.
    Session &restart(const QDateTime &now)
    {
        SetClock([now] { return now; });
        m_session = std::make_unique<Session>(m_folder);
        m_session->signIn(QStringLiteral("Max"), QStringLiteral("Max"));
        m_session->summary().computeTotals();
        m_session->setSignInTime(DateTimeToDayCount(now));
        m_session->openDay();
        return *m_session;
    }

    // The data file of each exercise for the month of signIn.
    QStringList monthlyFiles(const QDateTime &signIn) const
    {
        QStringList files;
        for (const QString &code : {CodeTele, CodeMemo, CodeWord, CodePicture})
            files << MonthlyFileName(m_folder, QStringLiteral("Max"), code, DateTimeToDayCount(signIn));
        return files;
    }

private:
    QTemporaryDir m_dir;
    QString m_folder;
    bool m_ok = false;
    std::unique_ptr<Session> m_session;
};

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
        // It widens the scale through its longest length and is counted
        // among its mode's runs, not in the mean: it once showed "n=0/0"
        // under a footer that counted it.
        QTest::newRow("telephone run without a best length")
            << QList<QList<int>>{{2, -999, 12}} << QList<QList<int>>{} << noBest << none
            << QList<int>{0, 1, 0} << none << QList<int>{0, 0, 0} << 12;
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

    // "heute" is every run of today, saved at an earlier sign-in today or
    // not; "früher" the summary without today's saved runs. Yesterday and
    // this morning one run of each exercise: 50 %, telephone 4 (longest 5),
    // memo 3 (longest 4); this morning 100 %, telephone 6 (longest 7), memo
    // 5 (longest 6). The program is started again at noon.
    void restartOnTheSameDay_data()
    {
        QTest::addColumn<bool>("yesterday");
        QTest::addColumn<bool>("morning");
        QTest::addColumn<QString>("damage"); // done to this month's data files
        QTest::addColumn<int>("today");      // runs of each exercise "heute"
        QTest::addColumn<int>("earlier");    // runs of each exercise "früher"
        QTest::addColumn<double>("earlierRate");
        QTest::addColumn<double>("earlierTele");
        QTest::addColumn<int>("earlierTeleBest");
        QTest::addColumn<int>("earlierMemoBest");
        // The case: this morning's runs showed under "früher" and
        // "heute" was empty.
        QTest::newRow("one run each saved this morning")
            << false << true << QString() << 1 << 0 << -999.0 << -999.0 << -999 << -999;
        // This morning's longer sequences are not yesterday's maximum.
        QTest::newRow("saved yesterday and this morning")
            << true << true << QString() << 1 << 1 << 50.0 << 4.0 << 5 << 4;
        QTest::newRow("nothing saved today") << true << false << QString() << 0 << 1 << 50.0 << 4.0 << 5 << 4;
        // The runs of this month cannot be told apart: all of the summary
        // is "früher", and nothing breaks.
        QTest::newRow("this month's files cut short")
            << true << true << QStringLiteral("cut") << 0 << 2 << 75.0 << 5.0 << 7 << 6;
        QTest::newRow("this month's files missing")
            << true << true << QStringLiteral("missing") << 0 << 2 << 75.0 << 5.0 << 7 << 6;
        QTest::newRow("this month's files unreadable")
            << true << true << QStringLiteral("unreadable") << 0 << 2 << 75.0 << 5.0 << 7 << 6;
    }
    void restartOnTheSameDay()
    {
        QFETCH(bool, yesterday);
        QFETCH(bool, morning);
        QFETCH(QString, damage);
        QFETCH(int, today);
        QFETCH(int, earlier);
        QFETCH(double, earlierRate);
        QFETCH(double, earlierTele);
        QFETCH(int, earlierTeleBest);
        QFETCH(int, earlierMemoBest);
        DayFolder data;
        QVERIFY(data.ok());
        if (yesterday)
            QVERIFY(data.save(on(14, 17, 0), oneRunEach(on(14, 17, 10), 2, 4, 3)));
        if (morning)
            QVERIFY(data.save(on(15, 8, 0), oneRunEach(on(15, 8, 10), 4, 6, 5)));
        for (const QString &file : data.monthlyFiles(on(15, 8, 0))) {
            if (damage == "cut") {
                QFile cut(file);
                QVERIFY(cut.resize(cut.size() - 5));
            } else if (damage == "missing") {
                QVERIFY(QFile::remove(file));
            } else if (damage == "unreadable") {
                QVERIFY(QFile::setPermissions(file, QFileDevice::WriteOwner));
                if (QFile(file).open(QIODevice::ReadOnly))
                    QSKIP("this user reads files without read permission");
            }
        }
        Session &session = data.restart(on(15, 12, 0));
        QVERIFY(session.signedIn());
        const tDayResultsSource source = SessionDayResults(session);
        const tKatFeedbackData kat = ComputeKatFeedback(source.Summary, source.Lists, 1.0);
        const tSeqFeedbackData seq = ComputeSeqFeedback(source.Summary, source.Lists, 1.0);

        QCOMPARE((QList<int>{kat.WordRunsToday, kat.PictureRunsToday, seq.TeleResults, seq.MemoResults}),
                 (QList<int>{today, today, today, today}));
        QCOMPARE((QList<double>{kat.WordTotal, kat.PictureTotal, seq.TeleTotal, seq.MemoTotal}),
                 (QList<double>{double(earlier), double(earlier), double(earlier), double(earlier)}));
        QCOMPARE(kat.EarlierWord[1], earlierRate);
        QCOMPARE(kat.EarlierPicture[1], earlierRate);
        QCOMPARE(kat.TodayWord[1], today ? 100.0 : -999.0);
        QCOMPARE(int(seq.TeleRunsToday[2]), today);
        QCOMPARE(seq.TeleCount[2], double(earlier));
        QCOMPARE(seq.TeleSafeBefore[2], earlierTele);
        QCOMPARE(seq.TeleSafeToday[2], today ? 6.0 : -999.0);
        QCOMPARE(seq.TeleBestBefore[2], earlierTeleBest);
        QCOMPARE(seq.MemoBestBefore[1], earlierMemoBest);
        QCOMPARE(int(seq.MemoRunsToday[1]), today);

        // A run of this sign-in joins today's, saved or not.
        session.dayLists()->Word << levelRun<tWortKatStat>({{4, 0}});
        const tDayResultsSource later = SessionDayResults(session);
        const tKatFeedbackData after = ComputeKatFeedback(later.Summary, later.Lists, 1.0);
        QCOMPARE(int(after.WordRunsToday), today + 1);
        QCOMPARE(after.WordTotal, double(earlier));
    }

    // "früher" counts runs: a word run that asked three levels is one run,
    // though the summary counts it once per level (it once showed "früher
    // 3" after one run). Where the files cannot be read, the summary's
    // count is all there is.
    void earlierRunsAreCountedAsRuns_data()
    {
        QTest::addColumn<bool>("damaged");
        QTest::addColumn<double>("earlier");
        QTest::newRow("files readable") << false << 1.0;
        QTest::newRow("this month's word file cut short") << true << 3.0;
    }
    void earlierRunsAreCountedAsRuns()
    {
        QFETCH(bool, damaged);
        QFETCH(double, earlier);
        DayFolder data;
        QVERIFY(data.ok());
        tDayLists lists;
        tWortKatStat word = levelRun<tWortKatStat>({{4, 1}, {4, 2}, {4, 3}});
        word.DateTime = DateTimeToDayCount(on(14, 17, 10));
        lists.Word << word;
        QVERIFY(data.save(on(14, 17, 0), lists));
        if (damaged) {
            QFile cut(data.monthlyFiles(on(14, 17, 0))[2]);
            QVERIFY(cut.resize(cut.size() - 1));
        }
        Session &session = data.restart(on(15, 9, 0));
        QCOMPARE(session.summary().WordTotal, 3.0);
        const tDayResultsSource source = SessionDayResults(session);
        const tKatFeedbackData kat = ComputeKatFeedback(source.Summary, source.Lists, 1.0);
        QCOMPARE(kat.WordTotal, earlier);
        QCOMPARE(int(kat.WordRunsToday), 0);
        QCOMPARE(kat.EarlierWord[3], 75.0);
    }

    // A sign-in late on the last evening of May saves into May's file, with
    // a run after midnight: on the first of June that run is today's, the
    // one before midnight is not.
    void runsAfterMidnightSavedInLastMonthsFile()
    {
        DayFolder data;
        QVERIFY(data.ok());
        tDayLists lists = oneRunEach(on(31, 23, 40, 5), 2, 4, 3);
        lists.Word << oneRunEach(on(1, 0, 10), 4, 6, 5).Word;
        lists.Tele << oneRunEach(on(1, 0, 10), 4, 6, 5).Tele;
        QVERIFY(data.save(on(31, 23, 30, 5), lists));
        QVERIFY(QFile::exists(data.monthlyFiles(on(31, 23, 30, 5))[2]));
        QVERIFY(!QFile::exists(data.monthlyFiles(on(1, 9, 0))[2]));

        Session &session = data.restart(on(1, 9, 0));
        const tDayResultsSource source = SessionDayResults(session);
        const tKatFeedbackData kat = ComputeKatFeedback(source.Summary, source.Lists, 1.0);
        const tSeqFeedbackData seq = ComputeSeqFeedback(source.Summary, source.Lists, 1.0);
        QCOMPARE(int(kat.WordRunsToday), 1);
        QCOMPARE(kat.TodayWord[1], 100.0);
        QCOMPARE(kat.WordTotal, 1.0);
        QCOMPARE(kat.EarlierWord[1], 50.0);
        QCOMPARE(int(kat.PictureRunsToday), 0);
        QCOMPARE(kat.PictureTotal, 1.0);
        QCOMPARE(int(seq.TeleResults), 1);
        QCOMPARE(seq.TeleSafeBefore[2], 4.0);
        QCOMPARE(seq.TeleBestBefore[2], 5);
        QCOMPARE(seq.TeleTotal, 1.0);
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
