/*
 * Data-driven QTest cases pin down the chart's geometry helpers: rounding of half values,
 * darkening a colour, the full bar-chart layout from a panel rectangle and its bar values, and the
 * choice of title point size. Each test pairs a _data slot that builds named rows with a slot that
 * QFETCHes one row and compares, so every row runs as its own case. The layout rows feed a
 * tChartLayoutInput to LayOutChart and check margins, slot width, vertical scale, baseline, the
 * first and last bar and the grid. Other rows probe negative values, values above the axis and
 * panels too small for their margins.
 */
#include "ChartGeometry.h"

#include <QTest>

class TestChartGeometry : public QObject
{
    Q_OBJECT
private slots:
    void nearestSendsHalvesToTheEvenNeighbour_data()
    {
        QTest::addColumn<double>("x");
        QTest::addColumn<int>("nearest");
        // Halves go to the even neighbour: 2.5 gives 2 but 3.5 gives 4, and −2.5 gives −2; 7.49
        // checks that a value just below a half still rounds down.
        QTest::newRow("2.5") << 2.5 << 2;
        QTest::newRow("3.5") << 3.5 << 4;
        QTest::newRow("-2.5") << -2.5 << -2;
        QTest::newRow("95.5") << 95.5 << 96;
        QTest::newRow("7.49") << 7.49 << 7;
    }
    void nearestSendsHalvesToTheEvenNeighbour()
    {
        QFETCH(double, x);
        QFETCH(int, nearest);
        QCOMPARE(Nearest(x), nearest);
    }

    void darkenHalvesEachChannel_data()
    {
        QTest::addColumn<int>("r");
        QTest::addColumn<int>("g");
        QTest::addColumn<int>("b");
        QTest::addColumn<int>("dr");
        QTest::addColumn<int>("dg");
        QTest::addColumn<int>("db");
        // Each channel is halved with the remainder dropped: 82, 191, 160 become 41, 95, 80, and
        // 255 becomes 127.
        QTest::newRow("word position colour") << 82 << 191 << 160 << 41 << 95 << 80;
        QTest::newRow("white") << 255 << 255 << 255 << 127 << 127 << 127;
        QTest::newRow("black and one") << 0 << 1 << 3 << 0 << 1 << 1;
    }
    void darkenHalvesEachChannel()
    {
        QFETCH(int, r);
        QFETCH(int, g);
        QFETCH(int, b);
        QFETCH(int, dr);
        QFETCH(int, dg);
        QFETCH(int, db);
        QCOMPARE(Darken({r, g, b}), (tRgb{dr, dg, db}));
    }

    // Expected numbers worked out by hand from the drawing rules.
    void layout_data()
    {
        QTest::addColumn<QRect>("area"); // left, top, right - left, bottom - top
        // A default QSize is invalid, so the layout slot treats such a row as on the screen rather
        // than printed.
        QTest::addColumn<QSize>("page"); // empty: on the screen
        QTest::addColumn<QList<double>>("values");
        QTest::addColumn<QList<int>>("margins"); // lf, rf, tf, bf, dx, dy
        QTest::addColumn<double>("barSlot");
        QTest::addColumn<double>("yScale");
        QTest::addColumn<int>("y0");
        QTest::addColumn<QList<int>>("firstBar"); // x1, x2, yTop, cx, guideTop
        QTest::addColumn<QList<int>>("lastBar");  // x1, x2, yTop, cx

        QTest::newRow("no bars: only margins")
            << QRect(0, 0, 400, 300) << QSize() << QList<double>{} << QList<int>{30, 20, 20, 50, 8, 4} << 1.0
            << 1.0 << 250 << QList<int>{} << QList<int>{};
        // Worked for this row: the bars step by barSlot, so the last x1 is 49 + 2 × 114 = 277, and
        // a value of 50 stands at 250 − 50 × 2.26 = 137; the value 100 reaches 250 − 226 = 24, the
        // outline's top.
        QTest::newRow("3 bars: 100, 0 and 50")
            << QRect(0, 0, 400, 300) << QSize() << QList<double>{100, 0, 50}
            << QList<int>{30, 20, 20, 50, 8, 4} << 114.0 << 2.26 << 250 << QList<int>{49, 125, 24, 95, 25}
            << QList<int>{277, 353, 137, 323};
        QTest::newRow("1024 x 768 panel, 4 bars")
            << QRect(0, 0, 1024, 768) << QSize() << QList<double>{100, 75, 50, 25}
            << QList<int>{30, 20, 20, 50, 19, 10} << 238.0 << 6.88 << 718 << QList<int>{70, 228, 30, 168, 31}
            << QList<int>{784, 942, 546, 882};
        // The area is the page's middle half: the baseline 5218 is its bottom edge 1754 + 3508
        // less the bottom margin 44, and the last of the 13 bars starts twelve slots after the
        // first, 2556 + 12 × 366 = 6948.
        QTest::newRow("middle half of a 9921 x 7016 printer page, 13 bars")
            << QRect(2480, 1754, 4960, 3508) << QSize(9921, 7016)
            << QList<double>{50, 100, 100, 100, 100, 100, 100, 100, 100, 100, 100, 100, 0}
            << QList<int>{15, 88, 10, 44, 88, 44} << 366.0 << 34.1 << 5218
            << QList<int>{2556, 2800, 3513, 2766, 1809} << QList<int>{6948, 7192, 5218, 7158};
    }
    void layout()
    {
        QFETCH(QRect, area);
        QFETCH(QSize, page);
        QFETCH(QList<double>, values);
        QFETCH(QList<int>, margins);
        QFETCH(double, barSlot);
        QFETCH(double, yScale);
        QFETCH(int, y0);
        QFETCH(QList<int>, firstBar);
        QFETCH(QList<int>, lastBar);
        tChartLayoutInput in;
        in.left = area.left();
        in.top = area.top();
        // QRect::right() and bottom() are inclusive (left + width − 1), so the outer edges are
        // rebuilt from width and height instead of taken from them.
        in.right = area.left() + area.width();
        in.bottom = area.top() + area.height();
        in.printing = page.isValid();
        in.pageWidth = page.width();
        in.pageHeight = page.height();
        in.values = values;
        const tChartGeometry g = LayOutChart(in);
        QCOMPARE((QList<int>{g.lf, g.rf, g.tf, g.bf, g.dx, g.dy}), margins);
        // QCOMPARE on doubles is a fuzzy comparison, so scales such as 2.26 need not match bit for
        // bit.
        QCOMPARE(g.barSlot, barSlot);
        QCOMPARE(g.yScale, yScale);
        QCOMPARE(g.y0, y0);
        QCOMPARE(g.bars.size(), values.size());
        // With no bars there is no axis to grid, so the bar and grid checks stop here.
        if (values.isEmpty()) {
            QVERIFY(g.grid.isEmpty());
            return;
        }
        const tBarGeometry &first = g.bars.first();
        QCOMPARE((QList<int>{first.x1, first.x2, first.yTop, first.cx, first.guideTop}), firstBar);
        const tBarGeometry &last = g.bars.last();
        QCOMPARE((QList<int>{last.x1, last.x2, last.yTop, last.cx}), lastBar);
        // Every bar shares the baseline, has its tick reaching 10 below it, and is drawn for these
        // in-range values.
        for (const tBarGeometry &bar : g.bars) {
            QCOMPARE(bar.yBase, y0);
            QCOMPARE(bar.tickBottom, y0 + 10);
            QVERIFY(bar.drawn);
        }

        // Ten grid lines labelled 10 .. 100, none at 0: the outline's bottom
        // edge is the baseline and its top edge the height of 100.
        QCOMPARE(g.grid.size(), 10);
        QCOMPARE(g.grid.first().value, 10.0);
        QCOMPARE(g.grid.last().value, 100.0);
        QCOMPARE(g.grid.last().y, g.outline.top());
        QCOMPARE(g.outline.bottom(), y0);
        QCOMPARE(g.outline.left(), in.left + g.lf);
        QCOMPARE(g.outline.right(), in.right - g.rf);
        // 100 reaches the top edge exactly; 0 is a flat bar on the baseline.
        for (qsizetype i = 0; i < values.size(); ++i) {
            if (values[i] == 100)
                QCOMPARE(g.bars[i].yTop, g.outline.top());
            if (values[i] == 0)
                QCOMPARE(g.bars[i].yTop, y0);
        }
    }

    // What the callers never set still draws nothing outside the chart.
    void badValues_data()
    {
        QTest::addColumn<QRect>("area");
        QTest::addColumn<double>("value");
        QTest::addColumn<bool>("drawn");
        QTest::newRow("negative value: not drawn") << QRect(0, 0, 400, 300) << -5.0 << false;
        QTest::newRow("above the axis: stops at its top") << QRect(0, 0, 400, 300) << 150.0 << true;
        QTest::newRow("panel smaller than its margins") << QRect(0, 0, 40, 30) << 50.0 << true;
    }
    void badValues()
    {
        QFETCH(QRect, area);
        QFETCH(double, value);
        QFETCH(bool, drawn);
        // Only the right and bottom edges are set, so every other input keeps its default; the
        // second value 20 gives bar 0 a normal neighbour, and only bar 0 is checked.
        tChartLayoutInput in;
        in.right = area.width();
        in.bottom = area.height();
        in.values = {value, 20};
        const tChartGeometry g = LayOutChart(in);
        // Even when the margins exceed the panel, slot width and scale must not go negative.
        QVERIFY(g.barSlot >= 0);
        QVERIFY(g.yScale >= 0);
        QCOMPARE(g.bars[0].drawn, drawn);
        if (drawn) {
            // A drawn bar stays between the outline's top and its own base, and its left edge
            // never passes its right.
            QVERIFY(g.bars[0].yTop >= g.outline.top());
            QVERIFY(g.bars[0].yTop <= g.bars[0].yBase);
            QVERIFY(g.bars[0].x1 <= g.bars[0].x2);
        }
    }

    void titleShrinksOnTheScreenOnly_data()
    {
        QTest::addColumn<bool>("printing");
        QTest::addColumn<int>("available");
        QTest::addColumn<int>("points");
        // Letters 2 px high per point: 11 points (22 px) fit a top margin
        // of 20 (+3); a title 30 px wide per point.
        QTest::newRow("fits after the height rule") << false << 400 << 11;
        // At 200 px the width rule allows 6 points: 6 × 30 = 180 fits, while 7 × 30 = 210 does
        // not.
        QTest::newRow("shrunk for its width") << false << 200 << 6;
        QTest::newRow("never below 6") << false << 10 << 6;
        QTest::newRow("on paper never shrunk") << true << 10 << 14;
    }
    void titleShrinksOnTheScreenOnly()
    {
        QFETCH(bool, printing);
        QFETCH(int, available);
        QFETCH(int, points);
        // Arguments are the printing flag, the top margin 20, the available width, then callbacks
        // giving letter height and title width for a point size.
        QCOMPARE(TitlePointSize(
                     printing, 20, available, [](int p) { return 2 * p; }, [](int p) { return 30 * p; }),
                 points);
    }
};

// QTEST_GUILESS_MAIN runs these tests under a QCoreApplication, which is enough because no widget
// is created.
QTEST_GUILESS_MAIN(TestChartGeometry)
#include "tst_chartgeometry.moc"
