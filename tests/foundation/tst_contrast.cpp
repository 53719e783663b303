/*
 * Checks contrast ratios of colour pairs against known figures, the luminance of black, white and
 * the three primaries, and where the minimum text ratio falls between two neighbouring greys.
 */
#include "Contrast.h"

#include <QTest>

// The contrast ratio against the figures the accessibility guidelines give
// for well-known pairs, and the 4.5 line between two nearly equal greys.
class TestContrast : public QObject
{
    Q_OBJECT

private slots:
    void knownPairs_data()
    {
        QTest::addColumn<int>("r1");
        QTest::addColumn<int>("g1");
        QTest::addColumn<int>("b1");
        QTest::addColumn<int>("r2");
        QTest::addColumn<int>("g2");
        QTest::addColumn<int>("b2");
        QTest::addColumn<double>("ratio");

        QTest::newRow("black on white") << 0 << 0 << 0 << 255 << 255 << 255 << 21.0;
        // Both orders give 21, so the ratio does not depend on which colour is the foreground.
        QTest::newRow("white on black, the same") << 255 << 255 << 255 << 0 << 0 << 0 << 21.0;
        // Two equal colours give the lowest possible ratio, 1.
        QTest::newRow("a colour on itself") << 82 << 191 << 160 << 82 << 191 << 160 << 1.0;
        QTest::newRow("red on white") << 255 << 0 << 0 << 255 << 255 << 255 << 3.998;
        QTest::newRow("blue on black") << 0 << 0 << 255 << 0 << 0 << 0 << 2.444;
        QTest::newRow("green on black") << 0 << 128 << 0 << 0 << 0 << 0 << 4.088;
        // Below the 0.04045 knee a channel is linear: 10/255/12.92.
        QTest::newRow("near-black grey on black") << 10 << 10 << 10 << 0 << 0 << 0 << 1.0607;
        // The figure for near-black follows from a luminance of 0.003035 against 0: (0.003035 +
        // 0.05) / 0.05 = 1.0607.
        QTest::newRow("grey 777777 on white") << 0x77 << 0x77 << 0x77 << 255 << 255 << 255 << 4.478;
        // One step darker than 777777 crosses the 4.5 line, with 4.478 below it and 4.542 above.
        QTest::newRow("grey 767676 on white") << 0x76 << 0x76 << 0x76 << 255 << 255 << 255 << 4.542;
    }
    void knownPairs()
    {
        QFETCH(int, r1);
        QFETCH(int, g1);
        QFETCH(int, b1);
        QFETCH(int, r2);
        QFETCH(int, g2);
        QFETCH(int, b2);
        QFETCH(double, ratio);
        const double computed = Contrast::Ratio({r1, g1, b1}, {r2, g2, b2});
        // A tolerance of 0.002 covers figures given to three or four decimals; on failure the
        // computed value is shown to four places.
        QVERIFY2(qAbs(computed - ratio) < 0.002, qPrintable(QString::number(computed, 'f', 4)));
    }

    void luminanceRunsFromBlackToWhiteWithGreenWeighedMost()
    {
        // The three channel weights sum to 1, which is why white comes out at 1 to within
        // rounding.
        QCOMPARE(Contrast::RelativeLuminance({0, 0, 0}), 0.0);
        QVERIFY(qAbs(Contrast::RelativeLuminance({255, 255, 255}) - 1.0) < 1e-12);
        QVERIFY(qAbs(Contrast::RelativeLuminance({255, 0, 0}) - 0.2126) < 1e-12);
        QVERIFY(qAbs(Contrast::RelativeLuminance({0, 255, 0}) - 0.7152) < 1e-12);
        QVERIFY(qAbs(Contrast::RelativeLuminance({0, 0, 255}) - 0.0722) < 1e-12);
    }

    void theTextLineFallsBetweenTwoGreys()
    {
        QVERIFY(Contrast::Ratio({0x77, 0x77, 0x77}, {255, 255, 255}) < Contrast::MinimumTextRatio);
        QVERIFY(Contrast::Ratio({0x76, 0x76, 0x76}, {255, 255, 255}) >= Contrast::MinimumTextRatio);
    }
};

QTEST_GUILESS_MAIN(TestContrast)
#include "tst_contrast.moc"
