/*
 * Tests the bar-chart panel: its starting property values, the placeholder bars it draws from a
 * seeded random source, how SetBarValue answers indices inside and outside the bar list, the text
 * it gives screen readers, and the pixels it paints. The paint checks draw the panel offscreen
 * with render and compare pixels against the geometry the panel reports for the same rectangle.
 * They also compare the stored BarSlot and YScale with that geometry. The title checks compare the
 * shrunken screen title with the size PrintChart uses on paper.
 */
#include "GraphPanel.h"
#include "Random.h"

#include <QImage>
#include <QPainter>
#include <QTest>

namespace {

// Resizes before painting so the panel lays out for this size. The white fill means any pixel the
// panel leaves unpainted reads as white rather than as uninitialised image memory.
QImage render(tGraphPanel &panel, QSize size)
{
    panel.resize(size);
    QImage image(size, QImage::Format_RGB32);
    image.fill(Qt::white);
    panel.render(&image);
    return image;
}

} // namespace

class TestGraphPanel : public QObject
{
    Q_OBJECT
private slots:
    void startsWithItsDesignValues()
    {
        tGraphPanel panel;
        QCOMPARE(panel.BackColor(), QColor(192, 192, 192));
        QCOMPARE(panel.BackLineColor(), QColor(128, 128, 128));
        QCOMPARE(panel.BarCount(), quint16(0));
        // Wrapping the four frame widths in lists lets one comparison cover all of them and print
        // every value when it fails.
        QCOMPARE((QList<int>{panel.LeftFrame(), panel.RightFrame(), panel.TopFrame(), panel.BottomFrame()}),
                 (QList<int>{30, 20, 20, 50}));
        QCOMPARE(panel.MaxScaleVal(), 100.0);
        QCOMPARE(panel.MinScaleVal(), 0.0);
        QCOMPARE(panel.YRaster(), 10.0);
    }

    void placeholderBarsUntilTheScreenSetsThem()
    {
        // A fixed seed makes the drawn placeholders the same on every run. Bar 0 is expected at
        // exactly 100; the other bars must lie in 60..89.
        RandomSource random(7);
        tGraphPanel panel;
        panel.setRandomSource(&random);
        panel.setBarCount(3);
        QCOMPARE(panel.BarCount(), quint16(3));
        QCOMPARE(panel.bars()[0].Label, QStringLiteral("Bar0"));
        QCOMPARE(panel.bars()[0].Value, 100.0);
        for (int k = 1; k < 3; ++k) {
            QCOMPARE(panel.bars()[k].Label, QStringLiteral("Bar") + QString::number(k));
            QVERIFY(panel.bars()[k].Value >= 60 && panel.bars()[k].Value <= 89);
        }
        // Every colour channel of every placeholder must stay at or below 254.
        for (const tBarValue &bar : panel.bars())
            QVERIFY(bar.Color.red() <= 254 && bar.Color.green() <= 254 && bar.Color.blue() <= 254);
        // Another seed gives other placeholders: they are drawn, not fixed.
        RandomSource other(8);
        tGraphPanel second;
        second.setRandomSource(&other);
        second.setBarCount(3);
        // Passes if either the colour or the value of bar 1 differs, so the check does not depend
        // on which of the two the seed changes.
        QVERIFY(second.bars()[1].Color != panel.bars()[1].Color ||
                second.bars()[1].Value != panel.bars()[1].Value);
        // A count of zero must empty the bar list again.
        panel.setBarCount(0);
        QCOMPARE(panel.BarCount(), quint16(0));
    }

    void setBarValueAnswers()
    {
        tGraphPanel panel;
        // With no bars, SetBarValue answers false. With three bars, indices 5 and -1 still answer
        // true, but the loop below shows that no label was changed, so true does not mean a bar
        // was written.
        QVERIFY(!panel.SetBarValue(0, "leer", 50, Qt::red));
        panel.setBarCount(3);
        const QList<tBarValue> before = panel.bars();
        QVERIFY(panel.SetBarValue(5, "fünf", 50, Qt::red));
        QVERIFY(panel.SetBarValue(-1, "minus", 50, Qt::red));
        for (int k = 0; k < 3; ++k)
            QCOMPARE(panel.bars()[k].Label, before[k].Label);
        QVERIFY(panel.SetBarValue(1, "vorletztes", 33.3, QColor(1, 2, 3)));
        QCOMPARE(panel.bars()[1].Label, QStringLiteral("vorletztes"));
        QCOMPARE(panel.bars()[1].Value, 33.3);
        QCOMPARE(panel.bars()[1].Color, QColor(1, 2, 3));
    }

    void aScreenReaderHearsTitleAndBars()
    {
        tGraphPanel panel;
        panel.setTitle("Treffer pro Position");
        panel.setBarCount(2);
        panel.SetBarValue(0, "letztes", 100, Qt::blue);
        panel.SetBarValue(1, "vorletztes", 50, Qt::blue);
        QCOMPARE(panel.accessibleName(), QStringLiteral("Treffer pro Position"));
        // The expected text joins the title and each bar's label and value, with the value written
        // with one decimal and a comma: 100 becomes "100,0 %".
        QCOMPARE(panel.accessibleDescription(),
                 QStringLiteral("Treffer pro Position: letztes 100,0 %, vorletztes 50,0 %"));
    }

    // The faces are painted where the geometry puts them, in the bar's
    // colour and its darkened colour.
    void barsArePaintedWhereTheGeometrySays()
    {
        tGraphPanel panel;
        panel.setBarCount(2);
        const QColor colour(82, 191, 160);
        panel.SetBarValue(0, "a", 100, colour);
        panel.SetBarValue(1, "b", 40, colour);
        // Renders first and then asks for the geometry of the same 400x300 rectangle, so pixel
        // positions and geometry describe the same layout.
        const QImage image = render(panel, {400, 300});
        const tChartGeometry g = panel.geometryFor(QRect(0, 0, 400, 300));
        for (const tBarGeometry &bar : g.bars) {
            // The centre of the front face; the side point lies half the depth offset dx to the
            // right of x2, on the side face.
            const QPoint front((bar.x1 + bar.x2) / 2, (bar.yTop + bar.yBase) / 2);
            QCOMPARE(image.pixelColor(front), colour);
            const QPoint side(bar.x2 + g.dx / 2, (bar.yTop + bar.yBase) / 2);
            // The side face is the bar colour with each channel halved and rounded down: (82, 191,
            // 160) gives (41, 95, 80).
            QCOMPARE(image.pixelColor(side), QColor(41, 95, 80));
            // Nothing of the bar above its top face.
            QCOMPARE(image.pixelColor(front.x(), bar.yTop - g.dy - 3), panel.BackColor());
        }
        // After rendering, the panel's stored slot width and vertical scale must equal what
        // geometryFor computes.
        QCOMPARE(panel.BarSlot(), g.barSlot);
        QCOMPARE(panel.YScale(), g.yScale);
    }

    // Three rows: a value above the top of the scale (default 100), a negative value, and a 20x10
    // panel narrower than its own left and right frames (30 + 20).
    void badInputDrawsInsideThePanel_data()
    {
        QTest::addColumn<QSize>("size");
        QTest::addColumn<double>("value");
        QTest::newRow("value above the axis") << QSize(300, 200) << 250.0;
        QTest::newRow("negative value") << QSize(300, 200) << -10.0;
        QTest::newRow("tiny panel") << QSize(20, 10) << 50.0;
    }
    void badInputDrawsInsideThePanel()
    {
        QFETCH(QSize, size);
        QFETCH(double, value);
        tGraphPanel panel;
        panel.setTitle("Ein sehr langer Titel, der nicht auf das kleine Diagramm passt");
        panel.setBarCount(1);
        panel.SetBarValue(0, "x", value, Qt::red);
        const QImage image = render(panel, size);
        // Top row of the panel: no red bar above the chart.
        for (int x = 0; x < size.width(); ++x)
            QVERIFY(image.pixelColor(x, 0) != QColor(Qt::red));
        // Even when the long title cannot fit, its point size must stay between 6 and 14.
        QVERIFY(panel.titlePointSize() >= 6 && panel.titlePointSize() <= 14);
    }

    // Renders on a small 150x120 screen panel first so the title shrinks below 14, then prints
    // into a 600x450 area of a 1200x900 page. The title must be back at 14 for print, so the order
    // of the two steps matters.
    void titleIsShrunkOnTheScreenButNotOnPaper()
    {
        tGraphPanel panel;
        panel.setTitle("Wort-Fahndung: Treffer pro Kategorie, ein langer Titel");
        panel.setBarCount(1);
        render(panel, {150, 120});
        QVERIFY(panel.titlePointSize() < 14);
        QImage page(1200, 900, QImage::Format_RGB32);
        QPainter painter(&page);
        QVERIFY(panel.PrintChart(painter, QRect(300, 225, 600, 450), page.size()));
        QCOMPARE(panel.titlePointSize(), 14);
    }
};

QTEST_MAIN(TestGraphPanel)
#include "tst_graphpanel.moc"
