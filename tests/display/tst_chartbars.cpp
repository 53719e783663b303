/*
 * Tests the chart helpers: HitRate's rounding to one decimal, the bars LengthBars builds from
 * telephone and memo records, and the titles SpanChartTitle gives. Each data-driven slot takes its
 * cases from the table of its _data slot. teleRun() builds a telephone record from a length range
 * and pairs of counters.
 */
#include "ChartBars.h"
#include "ResultRecords.h"

#include <QTest>

// Registers tChartBar with Qt's meta-type system so that it can be held in a QVariant.
Q_DECLARE_METATYPE(tChartBar)

using Counters = QList<QPair<int, int>>; // right, trials from the shortest length on

namespace {

// The pairs fill consecutive lengths from shortest on; a pair at a length that tTeleStat::Counters
// does not contain is dropped.
tTeleStat teleRun(int shortest, int longest, QList<QPair<int, int>> rightOfTrials)
{
    tTeleStat r;
    r.ShortestLength = quint16(shortest);
    r.LongestLength = quint16(longest);
    int n = shortest;
    for (const auto &[right, trials] : rightOfTrials) {
        if (tTeleStat::Counters::contains(n)) {
            r.Right[n] = quint16(right);
            r.Trials[n] = quint16(trials);
        }
        ++n;
    }
    return r;
}

} // namespace

class TestChartBars : public QObject
{
    Q_OBJECT
private slots:
    void hitRateHasOneDecimalAndTiesGoToEven_data()
    {
        QTest::addColumn<double>("right");
        QTest::addColumn<double>("asked");
        QTest::addColumn<double>("rate");
        // Rates are percentages with one decimal: 1 of 3 is 33.33 %, given as 33.3.
        QTest::newRow("1 of 3") << 1.0 << 3.0 << 33.3;
        QTest::newRow("2 of 3") << 2.0 << 3.0 << 66.7;
        // Ties at the second decimal go to the even digit: 6.25 becomes 6.2 and 18.75 becomes
        // 18.8.
        QTest::newRow("1 of 16: 62.5 goes to 62") << 1.0 << 16.0 << 6.2;
        QTest::newRow("3 of 16: 187.5 goes to 188") << 3.0 << 16.0 << 18.8;
        QTest::newRow("5 of 10") << 5.0 << 10.0 << 50.0;
        QTest::newRow("all") << 8.0 << 8.0 << 100.0;
        // A length never asked gives 0, not a division by zero.
        QTest::newRow("never asked") << 0.0 << 0.0 << 0.0;
    }
    void hitRateHasOneDecimalAndTiesGoToEven()
    {
        QFETCH(double, right);
        QFETCH(double, asked);
        QFETCH(double, rate);
        QCOMPARE(HitRate(right, asked), rate);
    }

    void telephoneBars_data()
    {
        QTest::addColumn<int>("shortest");
        QTest::addColumn<int>("longest");
        QTest::addColumn<Counters>("counters");
        QTest::addColumn<QStringList>("labels");
        QTest::addColumn<QList<double>>("values");
        // Each counter pair is right answers and trials at one length, starting at the shortest.
        QTest::newRow("stayed at 3, 5 of 10")
            << 3 << 3 << Counters{{5, 10}} << QStringList{"% Länge 3"} << QList<double>{50};
        QTest::newRow("lengths 4 to 6 in order")
            << 4 << 6 << Counters{{2, 3}, {1, 3}, {0, 4}}
            << QStringList{"% Länge 4", "% Länge 5", "% Länge 6"} << QList<double>{66.7, 33.3, 0};
        // Damaged records: what cannot be a rate has no bar.
        QTest::newRow("a length without trials")
            << 4 << 6 << Counters{{2, 2}, {0, 0}, {1, 2}} << QStringList{"% Länge 4", "% Länge 6"}
            << QList<double>{100, 50};
        // A reversed range yields no bars at all.
        QTest::newRow("shortest above longest")
            << 6 << 4 << Counters{{1, 1}} << QStringList{} << QList<double>{};
        // Lengths above the record's counters (here up to 40) yield no bars; 14 and 15 still do.
        QTest::newRow("lengths beyond the record")
            << 14 << 40 << Counters{{1, 2}, {2, 2}} << QStringList{"% Länge 14", "% Länge 15"}
            << QList<double>{50, 100};
        // 9 right out of 3 trials is reported as 300, not capped.
        QTest::newRow("more right than trials stays a number")
            << 3 << 3 << Counters{{9, 3}} << QStringList{"% Länge 3"} << QList<double>{300};
    }
    void telephoneBars()
    {
        QFETCH(int, shortest);
        QFETCH(int, longest);
        QFETCH(Counters, counters);
        QFETCH(QStringList, labels);
        QFETCH(QList<double>, values);
        // Label and value of each bar are compared as two separate lists.
        const QList<tChartBar> bars = LengthBars(teleRun(shortest, longest, counters));
        QStringList gotLabels;
        QList<double> gotValues;
        for (const tChartBar &bar : bars) {
            gotLabels << bar.label;
            gotValues << bar.value;
        }
        QCOMPARE(gotLabels, labels);
        QCOMPARE(gotValues, values);
    }

    void memoBarsStartAtLengthOne()
    {
        // Memo records count from length 1, below the telephone's shortest length of 3.
        tBmpSndStat run;
        run.ShortestLength = 1;
        run.LongestLength = 1;
        run.Trials[1] = 10;
        run.Right[1] = 3;
        QCOMPARE(LengthBars(run), (QList<tChartBar>{{"% Länge 1", 30}}));
        // Narrowing the range to 2..4 leaves length 1's counters in place but outside the range,
        // so they get no bar.
        run.LongestLength = 4;
        run.ShortestLength = 2;
        for (int n = 2; n <= 4; ++n) {
            run.Trials[n] = 2;
            run.Right[n] = 1;
        }
        QCOMPARE(LengthBars(run),
                 (QList<tChartBar>{{"% Länge 2", 50}, {"% Länge 3", 50}, {"% Länge 4", 50}}));
    }

    void titlesNameModeAndTaskCount_data()
    {
        QTest::addColumn<bool>("telephone");
        QTest::addColumn<int>("mode");
        QTest::addColumn<QString>("title");
        QTest::newRow("telephone heard") << true << 1 << "Telefonvermittlung (Hören, 10 Übungen)";
        QTest::newRow("telephone seen") << true << 2 << "Telefonvermittlung (Sehen, 10 Übungen)";
        QTest::newRow("telephone both") << true << 3 << "Telefonvermittlung (Hören und Sehen, 10 Übungen)";
        QTest::newRow("memo seen") << false << 2 << "Memo-Protokoll (Sehen, 10 Übungen)";
        QTest::newRow("memo both") << false << 3 << "Memo-Protokoll (Hören und Sehen, 10 Übungen)";
        // A mode outside 1..3 is titled "--".
        QTest::newRow("damaged mode") << false << 9 << "Memo-Protokoll (--, 10 Übungen)";
    }
    void titlesNameModeAndTaskCount()
    {
        QFETCH(bool, telephone);
        QFETCH(int, mode);
        QFETCH(QString, title);
        // The task count, 10 in every row, appears in the title as "10 Übungen".
        QCOMPARE(SpanChartTitle(telephone ? tSpanExercise::Telephone : tSpanExercise::MemoProtocol, mode, 10),
                 title);
    }
};

QTEST_GUILESS_MAIN(TestChartBars)
#include "tst_chartbars.moc"
