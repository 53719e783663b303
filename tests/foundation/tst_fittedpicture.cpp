/*
 * Checks that FittedPictureRect scales a picture to the largest rectangle of its own proportions
 * inside an area and centres it there. It also checks that MapFromDesign carries a rectangle given
 * in the picture's design pixels into that fitted rectangle.
 */
#include "FittedPicture.h"

#include <QTest>

// A picture keeps its proportions in an area of other proportions, and a
// region of the picture (a door) lands where the picture shows it.
class TestFittedPicture : public QObject
{
    Q_OBJECT

private slots:
    void fitsAndCentres_data()
    {
        QTest::addColumn<QSize>("picture");
        QTest::addColumn<QRect>("area");
        QTest::addColumn<QRect>("fitted");
        // 1024 × 560 / 800 = 716.8 rounds to the area's 717, so no bands appear.
        QTest::newRow("same proportions: the whole area") << QSize(800, 560) << QRect(0, 0, 1024, 717)
                                                          << QRect(0, 0, 1024, 717);
        // The fault: a 4:3 picture stretched over a 16:9 screen.
        QTest::newRow("4:3 on 1920 x 1080: bands at the sides")
            << QSize(800, 600) << QRect(0, 0, 1920, 1080) << QRect(240, 0, 1440, 1080);
        // Height limits the fit: 728 × 800 / 560 = 1040 wide, centred at (1366 − 1040) / 2 = 163;
        // likewise the 4:3 row above gives 1080 × 4 / 3 = 1440 wide at (1920 − 1440) / 2 = 240.
        QTest::newRow("doors on 1366 x 728 above the status bar")
            << QSize(800, 560) << QRect(0, 0, 1366, 728) << QRect(163, 0, 1040, 728);
        // Width limits the fit here: 400 wide gives 200 high, centred at (400 − 200) / 2 = 100.
        QTest::newRow("wide picture in a square: bands above and below")
            << QSize(200, 100) << QRect(0, 0, 400, 400) << QRect(0, 100, 400, 200);
        // Centring is relative to the area's own corner: 50 + (300 − 100) / 2 = 150.
        QTest::newRow("area away from the origin")
            << QSize(100, 100) << QRect(50, 20, 300, 100) << QRect(150, 20, 100, 100);
        // The fit also shrinks: a scale of 400 / 800 = 0.5 gives 400 × 300, starting 50 down.
        QTest::newRow("smaller area: shrunk") << QSize(800, 600) << QRect(0, 0, 400, 400)
                                              << QRect(0, 50, 400, 300);
        // An empty picture size yields the area unchanged.
        QTest::newRow("no picture: the area") << QSize() << QRect(0, 0, 640, 480) << QRect(0, 0, 640, 480);
    }
    void fitsAndCentres()
    {
        QFETCH(QSize, picture);
        QFETCH(QRect, area);
        QFETCH(QRect, fitted);
        const QRect got = FittedPictureRect(picture, area);
        QCOMPARE(got, fitted);
        // Each fitted rectangle must stay inside its area.
        QVERIFY(area.contains(got));
    }

    void regionsFollowThePicture_data()
    {
        QTest::addColumn<QRect>("region");
        QTest::addColumn<QSize>("design");
        QTest::addColumn<QRect>("fitted");
        QTest::addColumn<QRect>("mapped");
        QTest::newRow("design size: unchanged") << QRect(49, 140, 169, 295) << QSize(800, 560)
                                                << QRect(0, 0, 800, 560) << QRect(49, 140, 169, 295);
        // The first door on 1920 x 1080 (picture 800 x 560 above a 72-pixel
        // status bar: fitted 1440 x 1008 from 240).
        QTest::newRow("door on a wide screen") << QRect(49, 140, 169, 295) << QSize(800, 560)
                                               << QRect(240, 0, 1440, 1008) << QRect(328, 252, 304, 531);
        // Scale 2 below a 100-pixel top band turns (0, 0, 100, 50) into (0, 100, 200, 100).
        QTest::newRow("bands above and below") << QRect(0, 0, 100, 50) << QSize(200, 100)
                                               << QRect(0, 100, 400, 200) << QRect(0, 100, 200, 100);
    }
    void regionsFollowThePicture()
    {
        QFETCH(QRect, region);
        QFETCH(QSize, design);
        QFETCH(QRect, fitted);
        QFETCH(QRect, mapped);
        // For the wide-screen door the scale is 1440 / 800 = 1.8, so x = 240 + 49 × 1.8 ≈ 328, y =
        // 140 × 1.8 = 252, and the size is 169 × 1.8 ≈ 304 by 295 × 1.8 = 531.
        QCOMPARE(MapFromDesign(region, design, fitted), mapped);
    }
};

QTEST_GUILESS_MAIN(TestFittedPicture)
#include "tst_fittedpicture.moc"
