/*
 * Checks the pure layout and text functions behind the two feedback pages without painting
 * anything. Data-driven Qt tests pass rectangles, page sizes and counts to LayOutKatFeedback and
 * LayOutSeqFeedback. Each pitch, column width and row is compared with a hand-computed number.
 * Other rows pin the font size after the print factor, the circle radius, the rounding of value
 * texts and the German labels. The last test checks that both description functions name each
 * level and mode, with "kein Wert" for entries left unset, so a screen reader hears what the pages
 * only draw.
 */
#include "FeedbackData.h"
#include "FeedbackGeometry.h"

#include <QTest>
#include <limits>

// The two feedback pages as numbers: font sizes, line pitch, columns, rows
// and the places on the scales, and the texts they show and speak.
class TestFeedbackGeometry : public QObject
{
    Q_OBJECT
private slots:
    // The print factor is drawnWidth / pageWidth only when printing with a known page width, else
    // 1. The size is scale times factor times size, rounded half to even (5.5 to 6, 16.5 to 16,
    // 17.5 to 18), and never below 1.
    void fontSizes_data()
    {
        QTest::addColumn<double>("fontScale");
        QTest::addColumn<bool>("printing");
        QTest::addColumn<int>("drawnWidth");
        QTest::addColumn<int>("pageWidth");
        QTest::addColumn<int>("size");
        QTest::addColumn<int>("points");
        QTest::newRow("screen keeps the size") << 1.0 << false << 800 << 0 << 16 << 16;
        QTest::newRow("screen ignores a page") << 1.0 << false << 400 << 800 << 16 << 16;
        QTest::newRow("half the page width halves 16") << 1.0 << true << 4960 << 9920 << 16 << 8;
        QTest::newRow("half the page width halves 14") << 1.0 << true << 4960 << 9920 << 14 << 7;
        QTest::newRow("half of 11 goes to the even 6") << 1.0 << true << 500 << 1000 << 11 << 6;
        // 7440 / 9920 = 0.75, and 0.75 * 16 = 12.
        QTest::newRow("three quarters of the page") << 1.0 << true << 7440 << 9920 << 16 << 12;
        QTest::newRow("font factor 1.25") << 1.25 << false << 800 << 0 << 14 << 18;
        QTest::newRow("font factor 1.5, half to even") << 1.5 << false << 800 << 0 << 11 << 16;
        // 1 / 9920 * 10 rounds to 0 and is raised to the minimum of 1.
        QTest::newRow("a sliver of a page still has a font") << 1.0 << true << 1 << 9920 << 10 << 1;
        QTest::newRow("unknown page width: no factor") << 1.0 << true << 500 << 0 << 12 << 12;
    }
    void fontSizes()
    {
        QFETCH(double, fontScale);
        QFETCH(bool, printing);
        QFETCH(int, drawnWidth);
        QFETCH(int, pageWidth);
        QFETCH(int, size);
        QFETCH(int, points);
        QCOMPARE(FeedbackFontSize(fontScale, FeedbackPrintFactor(printing, drawnWidth, pageWidth), size),
                 points);
    }

    // A NaN or negative scale falls to the minimum 1, and a huge one stops at the upper cap of
    // 1000.
    void fontSizeOfACorruptFactorStaysSane()
    {
        QCOMPARE(FeedbackFontSize(std::numeric_limits<double>::quiet_NaN(), 1, 12), 1);
        QCOMPARE(FeedbackFontSize(1e300, 1, 12), 1000);
        QCOMPARE(FeedbackFontSize(-1, 1, 12), 1);
    }

    // Rows in whole line pitches of the height div 30; seven columns.
    void katLayout_data()
    {
        QTest::addColumn<QRect>("area");        // left, top, width, height
        QTest::addColumn<QList<int>>("frames"); // left, right
        QTest::addColumn<QSize>("page");        // empty: on the screen
        QTest::addColumn<int>("lineHeight");
        QTest::addColumn<int>("columnWidth");
        QTest::addColumn<QList<int>>("rows"); // heading, levels, today word, Wörter, earlier word, separator,
                                              // today picture, Bilder, earlier picture, rule, runs, legend
        QTest::newRow("510 high: pitch 17")
            << QRect(0, 0, 800, 510) << QList<int>{30, 30} << QSize() << 17 << 114
            << QList<int>{17, 68, 136, 170, 204, 272, 306, 340, 374, 425, 442, 476};
        // 505 / 30 = 16 rounded down and 800 / 7 = 114. Every row is a whole number of pitches: 1,
        // 4, 8, 10, 12, 16, 18, 20, 22, 25, 26 and 28.
        QTest::newRow("dialog page on 800 x 600: 505 high")
            << QRect(0, 0, 800, 505) << QList<int>{30, 30} << QSize() << 16 << 114
            << QList<int>{16, 64, 128, 160, 192, 256, 288, 320, 352, 400, 416, 448};
        // 5262 / 30 = 175 and 7440 / 7 = 1062. The rows stay offsets from the area's top, which
        // katLayout adds back.
        QTest::newRow("print area of a 9921 x 7016 page")
            << QRect(1240, 877, 7440, 5262) << QList<int>{30, 30} << QSize(9921, 7016) << 175 << 1062
            << QList<int>{175, 700, 1400, 1750, 2100, 2800, 3150, 3500, 3850, 4375, 4550, 4900};
        // The margins enter as their difference, scaled to the page.
        QTest::newRow("unequal margins on half a page")
            << QRect(0, 0, 700, 300) << QList<int>{50, 30} << QSize(1400, 1000) << 10 << 98
            << QList<int>{10, 40, 80, 100, 120, 160, 180, 200, 220, 250, 260, 280};
        // 20 / 30 and 5 / 7 are both 0, so every row collapses onto the top edge.
        QTest::newRow("too small for anything") << QRect(0, 0, 5, 20) << QList<int>{30, 30} << QSize() << 0
                                                << 0 << QList<int>{0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
    }
    void katLayout()
    {
        QFETCH(QRect, area);
        QFETCH(QList<int>, frames);
        QFETCH(QSize, page);
        QFETCH(int, lineHeight);
        QFETCH(int, columnWidth);
        QFETCH(QList<int>, rows);
        // The area goes in as left, top, right, bottom with exclusive right and bottom. An invalid
        // QSize means the screen.
        const tKatLayout g =
            LayOutKatFeedback(area.left(), area.top(), area.left() + area.width(), area.top() + area.height(),
                              frames[0], frames[1], page.isValid(), page.width());
        QCOMPARE(g.lineHeight, lineHeight);
        // The unequal-margin row's 98 matches (700 - 20 * 700 / 1400) / 7 rounded down. With equal
        // frames the width is just the area width div 7.
        QCOMPARE(g.columnWidth, columnWidth);
        // The text edge moves by the left frame only; the right frame does not shift it.
        QCOMPARE(g.xL, area.left() + frames[0]);
        // The values of level 4 end five columns right of the text edge,
        // "heute" and "früher" start in the seventh column.
        QCOMPARE(g.levelRight(4), g.xL + 5 * columnWidth);
        // Level 1 ends two columns right of xL and level 4 five, so each level adds one column
        // after the first.
        QCOMPARE(g.levelRight(1), g.xL + 2 * columnWidth);
        QCOMPARE(g.xDayWord(), g.xL + 6 * columnWidth);
        const QList<int> got{g.yHeading,        g.yLevels,    g.yTodayWord,    g.yWords,
                             g.yEarlierWord,    g.ySeparator, g.yTodayPicture, g.yPictures,
                             g.yEarlierPicture, g.yRule,      g.yRuns,         g.yLegend};
        QList<int> expected;
        // Rows are listed relative to the area's top, so the printed row with top 877 reuses plain
        // multiples of its pitch.
        for (int y : rows)
            expected << area.top() + y;
        QCOMPARE(got, expected);
    }

    // Rows in whole line pitches of the height div 32, the gap between the
    // two lines a third of it; two columns more than lengths.
    void seqLayout_data()
    {
        QTest::addColumn<QRect>("area");
        QTest::addColumn<int>("columnCount");
        QTest::addColumn<int>("labelWidth");
        QTest::addColumn<QSize>("page");
        QTest::addColumn<QList<int>>("pitch"); // line height, line distance
        QTest::addColumn<int>("columns");
        QTest::addColumn<int>("columnWidth");
        QTest::addColumn<QList<int>>("firstBlock"); // top, telephone row, memo row, bottom
        QTest::addColumn<QList<int>>("footer");     // footer, legend
        // 512 / 32 = 16 and 16 / 3 = 5. x0 is 0 + 30 + 96 = 126, and 30 more is kept at the right,
        // so (800 - 126 - 30) / (9 + 2) = 58. The first block is 3, 5, 8 pitches plus a gap and 10
        // pitches plus three gaps: 48, 80, 133, 175.
        QTest::newRow("512 high: 16 and 5")
            << QRect(0, 0, 800, 512) << 9 << 96 << QSize() << QList<int>{16, 5} << 9 << 58
            << QList<int>{48, 80, 133, 175} << QList<int>{438, 470};
        // With pitch 15 the block ends at 165. The next one starts 3 lower, 123 apart, so the
        // third ends at 411. The footer is 3 lower at 414 and the legend two pitches further at
        // 444.
        QTest::newRow("dialog page on 800 x 600: 505 high")
            << QRect(0, 0, 800, 505) << 9 << 96 << QSize() << QList<int>{15, 5} << 9 << 58
            << QList<int>{45, 75, 125, 165} << QList<int>{414, 444};
        QTest::newRow("memo lengths up to 20 on 1024 wide")
            << QRect(0, 0, 1024, 673) << 20 << 96 << QSize() << QList<int>{21, 7} << 20 << 39
            << QList<int>{63, 105, 175, 231} << QList<int>{576, 618};
        // Printed, the 30-pixel margin is not scaled: x0 = 1240 + 30 + 700 = 1970 and (8680 - 1970
        // - 30) / 14 = 477. Also 5262 / 32 = 164 and 164 / 3 = 54.
        QTest::newRow("printed, offset rectangle")
            << QRect(1240, 877, 7440, 5262) << 12 << 700 << QSize(9921, 7016) << QList<int>{164, 54} << 12
            << 477 << QList<int>{877 + 492, 877 + 820, 877 + 1366, 877 + 1802}
            << QList<int>{877 + 4431, 877 + 4759};
        // A count of 0 is raised to one column, which then gets 644 / 3 = 214 pixels.
        QTest::newRow("ColumnCount 0 is one column")
            << QRect(0, 0, 800, 512) << 0 << 96 << QSize() << QList<int>{16, 5} << 1 << 214
            << QList<int>{48, 80, 133, 175} << QList<int>{438, 470};
        QTest::newRow("ColumnCount 40 still fits")
            << QRect(0, 0, 800, 512) << 40 << 96 << QSize() << QList<int>{16, 5} << 40 << 15
            << QList<int>{48, 80, 133, 175} << QList<int>{438, 470};
        // The count is clamped to MaxSeqColumns, so the width 6 is 644 divided by that limit plus
        // 2.
        QTest::newRow("a corrupt ColumnCount is capped")
            << QRect(0, 0, 800, 512) << 65535 << 96 << QSize() << QList<int>{16, 5} << MaxSeqColumns << 6
            << QList<int>{48, 80, 133, 175} << QList<int>{438, 470};
        // 100 is less than x0 + 30, so the width is held at 0 rather than going negative. 64 / 32
        // = 2 gives a gap of 2 / 3 = 0.
        QTest::newRow("narrower than its margins")
            << QRect(0, 0, 100, 64) << 9 << 96 << QSize() << QList<int>{2, 0} << 9 << 0
            << QList<int>{6, 10, 16, 20} << QList<int>{57, 61};
    }
    void seqLayout()
    {
        QFETCH(QRect, area);
        QFETCH(int, columnCount);
        QFETCH(int, labelWidth);
        QFETCH(QSize, page);
        QFETCH(QList<int>, pitch);
        QFETCH(int, columns);
        QFETCH(int, columnWidth);
        QFETCH(QList<int>, firstBlock);
        QFETCH(QList<int>, footer);
        tSeqLayoutInput in;
        in.left = area.left();
        in.top = area.top();
        in.right = area.left() + area.width();
        in.bottom = area.top() + area.height();
        in.columnCount = columnCount;
        in.labelWidth = labelWidth;
        in.printing = page.isValid();
        in.pageWidth = page.width();
        const tSeqLayout g = LayOutSeqFeedback(in);
        QCOMPARE((QList<int>{g.lineHeight, g.lineDistance}), pitch);
        QCOMPARE(g.columns, columns);
        QCOMPARE(g.columnWidth, columnWidth);
        // x0 is the left edge plus the fixed 30 plus the label width, on screen and on paper
        // alike.
        QCOMPARE(g.x0, area.left() + 30 + labelWidth);
        QCOMPARE(g.yHeader, area.top() + pitch[0]);
        const tSeqBlock &b = g.blocks[0];
        QCOMPARE((QList<int>{b.top, b.telRow, b.memoRow, b.bottom}), firstBlock);
        // Each block follows the last one's frame 3 pixels lower.
        QCOMPARE(g.blocks[1].top, b.bottom + 3);
        // Blocks are evenly spaced: the third follows the second by the same step as the second
        // follows the first.
        QCOMPARE(g.blocks[2].top - g.blocks[1].top, g.blocks[1].top - b.top);
        QCOMPARE((QList<int>{g.yFooter, g.yLegend}), footer);
        // The last length and one column more for its circle stay inside
        // the right margin, whatever the count.
        QVERIFY(g.position(g.columns + 2) <= g.xRight || g.columnWidth == 0);
    }

    // The same length stands at the same place in every row; a safe result
    // of 5.5 ends halfway between 5 and 6; values off the scale stop at its
    // ends.
    void placesOnTheScale_data()
    {
        QTest::addColumn<double>("value");
        QTest::addColumn<int>("x");
        // 800 wide, label 96: x0 = 126, 58 per column, 9 columns.
        QTest::newRow("length 1") << 1.0 << 184;
        QTest::newRow("5.5 halfway between 5 and 6") << 5.5 << (126 + 5 * 58 + 126 + 6 * 58) / 2;
        QTest::newRow("9, the last length") << 9.0 << 126 + 9 * 58;
        // Huge values stop at columns + 1 = 10, one column past the last length, not at 9.
        QTest::newRow("beyond the scale stops after the last length") << 1e9 << 126 + 10 * 58;
        QTest::newRow("negative stops at 0") << -50.0 << 126;
        // NaN falls to x0, the scale's left end, like a negative value.
        QTest::newRow("not a number") << std::numeric_limits<double>::quiet_NaN() << 126;
    }
    void placesOnTheScale()
    {
        QFETCH(double, value);
        QFETCH(int, x);
        // Only right, bottom and labelWidth are set, so the default column count must give the 9
        // columns that 58 = 644 / 11 assumes.
        tSeqLayoutInput in;
        in.right = 800;
        in.bottom = 512;
        in.labelWidth = 96;
        const tSeqLayout g = LayOutSeqFeedback(in);
        QCOMPARE(g.lineEnd(value), x);
        QCOMPARE(g.position(7), 126 + 7 * 58);
    }

    void circleRadius_data()
    {
        QTest::addColumn<bool>("printing");
        QTest::addColumn<QList<int>>("measures"); // panel radius, height of "XXX", width of "X"
        QTest::addColumn<int>("radius");
        // On screen the panel's radius is used as is. On paper the largest of panel radius, text
        // height and letter width wins, as 80, 30 and 15 show.
        QTest::newRow("screen: the panel's own") << false << QList<int>{10, 18, 9} << 10;
        QTest::newRow("paper: the letters' height") << true << QList<int>{10, 80, 50} << 80;
        QTest::newRow("paper: a wide X") << true << QList<int>{10, 20, 30} << 30;
        QTest::newRow("paper: the panel's when bigger") << true << QList<int>{15, 12, 7} << 15;
    }
    void circleRadius()
    {
        QFETCH(bool, printing);
        QFETCH(QList<int>, measures);
        QFETCH(int, radius);
        QCOMPARE(SeqCircleRadius(printing, measures[0], measures[1], measures[2]), radius);
    }

    void valueTexts_data()
    {
        QTest::addColumn<double>("value");
        QTest::addColumn<QString>("percent");
        QTest::addColumn<QString>("plain");
        // -999 marks a missing value. NaN and infinity print the same "--".
        QTest::newRow("no value") << -999.0 << "--"
                                  << "--";
        // Halves round away from zero here, so 62.5 gives 63, unlike the half-to-even font sizes.
        QTest::newRow("66.5 rounds up") << 66.5 << "67%"
                                        << "67";
        QTest::newRow("62.5 rounds up too") << 62.5 << "63%"
                                            << "63";
        QTest::newRow("whole") << 75.0 << "75%"
                               << "75";
        QTest::newRow("zero") << 0.0 << "0%"
                              << "0";
        // -0.4 rounds to zero and must print without a minus sign.
        QTest::newRow("a small negative is 0, not -0") << -0.4 << "0%"
                                                       << "0";
        QTest::newRow("over a hundred") << 150.0 << "150%"
                                        << "150";
        QTest::newRow("not a number") << std::numeric_limits<double>::quiet_NaN() << "--"
                                      << "--";
        QTest::newRow("infinite") << std::numeric_limits<double>::infinity() << "--"
                                  << "--";
    }
    void valueTexts()
    {
        QFETCH(double, value);
        QFETCH(QString, percent);
        QFETCH(QString, plain);
        QCOMPARE(PercentText(value), percent);
        QCOMPARE(NoDecimalsText(value), plain);
    }

    void labels()
    {
        // Levels print in Roman numerals. Numbers outside 1 to 4 and modes outside 1 to 3 give an
        // empty text.
        QCOMPARE((QStringList{KatLevelLabel(1), KatLevelLabel(2), KatLevelLabel(3), KatLevelLabel(4)}),
                 (QStringList{"Stufe I", "Stufe II", "Stufe III", "Stufe IV"}));
        QCOMPARE((QStringList{SeqModeHeading(1), SeqModeHeading(2), SeqModeHeading(3)}),
                 (QStringList{"Hören", "Sehen", "Hören und Sehen"}));
        QVERIFY(KatLevelLabel(5).isEmpty());
        QVERIFY(SeqModeHeading(0).isEmpty());
    }

    void aScreenReaderHearsEveryValue()
    {
        // Only a few entries are set; the rest must come out as "kein Wert" or 0 in the text.
        tKatFeedbackData kat;
        kat.TodayWord[1] = 75;
        kat.EarlierWord[1] = 60;
        // 33.3 prints whole as 33, with a space before the percent sign, unlike PercentText.
        kat.TodayPicture[4] = 33.3;
        kat.WordRunsToday = 2;
        kat.WordTotal = 7;
        const QString katText = KatFeedbackDescription(kat);
        QVERIFY2(katText.contains("Wörter, Stufe I: heute 75 %, früher 60 %"), qPrintable(katText));
        QVERIFY(katText.contains("Wörter, Stufe II: heute kein Wert, früher kein Wert"));
        QVERIFY(katText.contains("Bilder, Stufe IV: heute 33 %, früher kein Wert"));
        QVERIFY(katText.contains("Übungen heute: 2 Wörter, 0 Bilder; früher: 7 Wörter, 0 Bilder"));

        tSeqFeedbackData seq;
        // Index 1 reads as the mode Hören. Safe results print with one decimal and a comma (5,5),
        // best results whole (7).
        seq.TeleSafeToday[1] = 5.5;
        seq.TeleBestBefore[1] = 7;
        seq.TeleRunsToday[1] = 2;
        seq.TeleCount[1] = 4;
        // Index 3 belongs to Hören und Sehen, and 3 prints as 3,0.
        seq.MemoSafeBefore[3] = 3;
        const QString seqText = SeqFeedbackDescription(seq);
        QVERIFY2(seqText.contains("Telefon, Hören: sicheres Ergebnis heute 5,5, früher kein Wert, "
                                  "max. Ergebnis früher 7, Übungen heute 2, früher 4"),
                 qPrintable(seqText));
        QVERIFY(seqText.contains("Memo, Hören und Sehen: sicheres Ergebnis heute kein Wert, früher 3,0, "
                                 "max. Ergebnis früher kein Wert"));
    }
};

QTEST_GUILESS_MAIN(TestFeedbackGeometry)
#include "tst_feedbackgeometry.moc"
