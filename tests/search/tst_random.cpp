// The program-wide random generator: range, uniformity, replay by seed.

#include "Random.h"

#include <QTest>

class TestRandom : public QObject
{
    Q_OBJECT

private slots:
    // The small ranges are where every value should turn up within 20000 draws. The largest int
    // row checks only that each value stays inside the range.
    void staysInRange_data()
    {
        QTest::addColumn<int>("n");
        QTest::newRow("2") << 2;
        QTest::newRow("7") << 7;
        QTest::newRow("100") << 100;
        QTest::newRow("largest") << std::numeric_limits<int>::max();
    }
    void staysInRange()
    {
        QFETCH(int, n);
        // Seed 1 gives each row the same draws on every run, so the coverage check below gives the
        // same result every time.
        RandomSource random(1);
        // The starting values lie outside every valid result, so the first draw sets both.
        int lowest = n;
        int highest = -1;
        for (int i = 0; i < 20000; ++i) {
            const int value = random.below(n);
            QVERIFY(value >= 0 && value < n);
            lowest = qMin(lowest, value);
            highest = qMax(highest, value);
        }
        // Seeing both ends is expected only for small n: 20000 draws over the full int range
        // cannot be counted on to hit 0 and max - 1.
        if (n <= 100) {
            QCOMPARE(lowest, 0);
            QCOMPARE(highest, n - 1);
        }
    }

    void oneOrLessGivesZero()
    {
        // Every n of one or less, including zero and negatives, must give 0.
        RandomSource random(5);
        for (int n : {1, 0, -3})
            QCOMPARE(random.below(n), 0);
    }

    // Chi-square over 7 outcomes with 6 degrees of freedom: 22.46 is the
    // 0.1 % bound, so a fair generator fails about once in a thousand seeds.
    void isUniform()
    {
        RandomSource random(2024);
        const int n = 7;
        const int draws = 70000;
        int counts[n] = {};
        for (int i = 0; i < draws; ++i)
            ++counts[random.below(n)];
        double chiSquare = 0;
        for (int count : counts)
            chiSquare += (count - draws / n) * double(count - draws / n) / (draws / n);
        QVERIFY2(chiSquare < 22.46, qPrintable(QString::number(chiSquare)));
    }

    void theSameSeedReplays()
    {
        RandomSource first(0x1234567800000001ull);
        RandomSource second(0x1234567800000001ull);
        // This seed differs from the shared one only in its upper 32 bits, so a differing c shows
        // that those bits reach the draws.
        RandomSource upperHalfDiffers(0x1234567900000001ull);
        QList<int> a, b, c;
        for (int i = 0; i < 50; ++i) {
            a.append(first.below(1000));
            b.append(second.below(1000));
            c.append(upperHalfDiffers.below(1000));
        }
        QCOMPARE(a, b);
        QVERIFY(a != c);
    }

    void aClockSeedCanBeReplayed()
    {
        RandomSource clock;
        // The replay can match only if seedFromClock both seeds clock and returns the very seed it
        // used. Twenty draws below 2^20 are compared.
        const quint64 seed = clock.seedFromClock();
        RandomSource replay(seed);
        for (int i = 0; i < 20; ++i)
            QCOMPARE(replay.below(1 << 20), clock.below(1 << 20));
    }

    void theProgramWideGeneratorCanBeSeeded()
    {
        // Reseeding with 77 must repeat both values, whether they are drawn through Random or
        // through ProgramRandom().below, so both calls draw from one generator.
        ProgramRandom().seed(77);
        const int first = Random(1000000);
        const int second = Random(1000000);
        ProgramRandom().seed(77);
        QCOMPARE(Random(1000000), first);
        QCOMPARE(ProgramRandom().below(1000000), second);
    }
};

QTEST_GUILESS_MAIN(TestRandom)
#include "tst_random.moc"
