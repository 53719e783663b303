/*
 * Paints both feedback panels into images and checks pixels at the places the layout functions
 * give, so drawing and geometry are tested against each other. drawInto fills a canvas with a
 * marker colour first, so a pixel still in that colour was never painted. pixelsOf, inkOtherThan
 * and inkWidth count colours or measure ink inside rectangles clipped to the image. Each test
 * gives a panel a fixed font, colours and data, asks it for the layout it used, and samples cells,
 * bands and rings there. The last tests feed broken values and read the accessibility texts.
 */
#include "Fonts.h"
#include "KatFeedback.h"
#include "SeqFeedback.h"

#include <QAccessible>
#include <QImage>
#include <QPainter>
#include <QTest>
#include <limits>

// The two feedback pages as they are painted: the colours where the layout
// puts today's and earlier values, the marks on the scales, the printed
// colours and font factor, what a screen reader hears, and bad values that
// must neither crash nor draw outside the page.
namespace {

// Fills the canvas before painting, so any pixel still in this colour was left untouched.
const QColor Marker(255, 0, 255);
// Green, Silver and Blue are the value colours the pages are expected to paint. KatText and
// SeqText are set as text colours so headings can be told apart from values.
const QColor Green(0, 160, 0);
const QColor Silver(192, 192, 192);
const QColor Blue(64, 128, 255);
const QColor KatText(205, 224, 241);
const QColor SeqText(215, 249, 240);

// Draws the page into area of a canvas that starts out in the marker colour.
template <typename Panel> QImage drawInto(Panel &panel, QSize canvas, const QRect &area)
{
    QImage image(canvas, QImage::Format_RGB32);
    image.fill(Marker);
    QPainter painter(&image);
    panel.DrawFeedback(painter, area);
    return image;
}

int pixelsOf(const QImage &image, const QRect &region, const QColor &colour)
{
    int n = 0;
    // Regions are clipped to the image first, so callers may pass bands that reach past the
    // canvas.
    const QRect r = region.intersected(image.rect());
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x)
            n += image.pixelColor(x, y) == colour;
    return n;
}

// Pixels that are neither the background nor the given colour.
int inkOtherThan(const QImage &image, const QRect &region, const QColor &back, const QColor &also)
{
    int n = 0;
    const QRect r = region.intersected(image.rect());
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x) {
            const QColor c = image.pixelColor(x, y);
            // Passing the same colour twice counts every pixel that is not that colour.
            n += c != back && c != also;
        }
    return n;
}

// The columns between the first and the last ink in a band.
int inkWidth(const QImage &image, const QRect &band, const QColor &back, const QColor &also)
{
    int first = -1;
    int last = -1;
    for (int x = band.left(); x <= band.right(); ++x)
        if (inkOtherThan(image, QRect(x, band.top(), 1, band.height()), back, also) > 0) {
            if (first < 0)
                first = x;
            last = x;
        }
    return first < 0 ? 0 : last - first + 1;
}

// Only word level 1 and picture level 2 get values, so the tests can look for value colours in
// exactly those cells.
tKatFeedbackData katData()
{
    tKatFeedbackData data;
    data.TodayWord[1] = 75;
    data.EarlierWord[1] = 60;
    data.TodayPicture[2] = 50;
    data.EarlierPicture[2] = 40;
    data.WordRunsToday = 2;
    data.PictureRunsToday = 1;
    data.WordTotal = 7;
    data.PictureTotal = 3;
    return data;
}

void setUpKat(tKatFeedback &panel)
{
    panel.setFont(QFont(QStringLiteral("Arial")));
    panel.setTextColor(KatText);
    panel.setData(katData());
}

void setUpSeq(SeqFeedback &panel, const tSeqFeedbackData &data)
{
    QFont font(QStringLiteral("Arial"));
    font.setPixelSize(11);
    panel.setFont(font);
    panel.setColor(Qt::black);
    panel.setTextColor(SeqText);
    // Radius 10 is what circleRadiusDrawn must report on screen, where the panel's own radius is
    // used.
    panel.setCircleRadius(10);
    panel.setData(data);
}

} // namespace

class TestFeedbackPanels : public QObject
{
    Q_OBJECT
private slots:
    // Runs once before any test paints text with the Arial font requested below.
    void initTestCase() { Fonts::installSubstitutes(); }

    // Today green, earlier silver, the bold headings in the text colour,
    // each in the row and column the layout gives.
    void katValuesStandInTheirRowsAndColours()
    {
        tKatFeedback panel;
        setUpKat(panel);
        // Drawing overwrites this 5: afterwards LineHeight is 510 / 30 = 17.
        panel.setLineHeight(5);
        const QRect area(0, 0, 800, 510);
        const QImage image = drawInto(panel, area.size(), area);
        const tKatLayout g = panel.layoutFor(area);
        QCOMPARE(panel.LineHeight(), quint16(17));
        const int lh = g.lineHeight;
        // A cell is the level's column without its left 10 pixels, two pitches tall from the given
        // row.
        const auto cell = [&](int level, int y) {
            return QRect(g.levelRight(level) - g.columnWidth + 10, y, g.columnWidth - 10, 2 * lh);
        };
        QVERIFY(pixelsOf(image, cell(1, g.yTodayWord), Green) > 0);
        QCOMPARE(pixelsOf(image, cell(1, g.yTodayWord), Silver), 0);
        QVERIFY(pixelsOf(image, cell(1, g.yEarlierWord), Silver) > 0);
        QCOMPARE(pixelsOf(image, cell(1, g.yEarlierWord), Green), 0);
        QVERIFY(pixelsOf(image, cell(2, g.yTodayPicture), Green) > 0);
        QVERIFY(pixelsOf(image, cell(2, g.yEarlierPicture), Silver) > 0);
        QVERIFY(pixelsOf(image, cell(3, g.yLevels), KatText) > 0);
        QVERIFY(pixelsOf(image, QRect(g.xL, g.yWords, 100, 2 * lh), KatText) > 0);
        QVERIFY(pixelsOf(image, QRect(g.xL, g.yPictures, 100, 2 * lh), KatText) > 0);
        // Green separator and rule, black page.
        QVERIFY(pixelsOf(image, QRect(100, g.ySeparator - 1, 600, 3), Green) >= 600);
        QVERIFY(pixelsOf(image, QRect(100, g.yRule - 1, 600, 3), Green) >= 600);
        // A point 20 pixels left of column 6, in the words row, is background and must be black.
        QCOMPARE(image.pixelColor(g.xL + 6 * g.columnWidth - 20, g.yWords + 5), QColor(Qt::black));
    }

    // On paper the values turn black; the bold headings and the last two
    // lines keep the text colour the owner set.
    void katPrintedColours()
    {
        tKatFeedback panel;
        setUpKat(panel);
        // Set after setUpKat; on paper only headings, runs and legend may keep this red.
        panel.setTextColor(Qt::red);
        const QSize page(1600, 1000);
        const QRect area(200, 125, 1200, 750);
        QImage image(page, QImage::Format_RGB32);
        image.fill(Marker);
        QPainter painter(&image);
        QVERIFY(panel.Print(painter, area, page));
        painter.end();
        // QRect::right and bottom are inclusive, hence + 1 for the exclusive edges the layout
        // takes. 750 / 30 = 25 is the pitch Print must leave in LineHeight.
        const tKatLayout g = LayOutKatFeedback(area.left(), area.top(), area.right() + 1, area.bottom() + 1,
                                               30, 30, true, 1600);
        const int lh = g.lineHeight;
        QCOMPARE(panel.LineHeight(), quint16(25));
        const QRect today(g.xL, g.yTodayWord, 5 * g.columnWidth, 2 * lh);
        QVERIFY(pixelsOf(image, today, Qt::black) > 0);
        // Neither green nor the red text colour may appear among today's values on paper.
        QCOMPARE(pixelsOf(image, today, Green) + pixelsOf(image, today, Qt::red), 0);
        const QRect earlier(g.xL, g.yEarlierWord, 7 * g.columnWidth, 2 * lh);
        QVERIFY(pixelsOf(image, earlier, Qt::black) > 0);
        QCOMPARE(pixelsOf(image, earlier, Silver), 0);
        QVERIFY(pixelsOf(image, QRect(g.xL, g.yWords, 200, 2 * lh), Qt::red) > 0);
        QVERIFY(pixelsOf(image, QRect(g.xL, g.yRuns, 400, 2 * lh), Qt::red) > 0);
        QVERIFY(pixelsOf(image, QRect(g.xL, g.yLegend, 400, 2 * lh), Qt::red) > 0);
        // The paper background is white, not the screen's black.
        QCOMPARE(image.pixelColor(area.left() + 5, area.top() + 5), QColor(Qt::white));
    }

    // Half the page width halves the fonts: the heading's ink is half as
    // wide as on a screen page of the same size.
    void printingScalesTheFontsByTheShareOfThePage()
    {
        tKatFeedback panel;
        setUpKat(panel);
        const QRect area(0, 0, 800, 510);
        const QImage screen = drawInto(panel, area.size(), area);
        QImage paper(QSize(800, 510), QImage::Format_RGB32);
        paper.fill(Marker);
        QPainter painter(&paper);
        // An 800-wide area on a 1600-wide page gives a print factor of 0.5, while the layout stays
        // that of the screen page.
        panel.Print(painter, area, QSize(1600, 1020));
        painter.end();
        const tKatLayout g = panel.layoutFor(area);
        const QRect band(g.xL, g.yHeading, 380, 20);
        // The green separator is not counted as ink, and each image is measured against its own
        // background: black on screen, white on paper.
        const int full = inkWidth(screen, band, Qt::black, Green);
        const int half = inkWidth(paper, band, Qt::white, Green);
        QVERIFY2(full > 100, qPrintable(QString::number(full)));
        // The 40 to 60 percent window allows for rounding of the halved font size and its glyph
        // widths.
        QVERIFY2(half > 0.4 * full && half < 0.6 * full,
                 qPrintable(QStringLiteral("%1 / %2").arg(half).arg(full)));
    }

    // The earlier maximum circled in green, no circle without one; today's
    // line blue from the length 1 to halfway between 5 and 6, the earlier
    // line silver and a little lower.
    void seqMarksStandOnTheScale()
    {
        tSeqFeedbackData data;
        data.TeleBestBefore[1] = 7;
        data.TeleSafeToday[1] = 5.5;
        data.TeleSafeBefore[1] = 4;
        data.MemoBestBefore[3] = 2;
        SeqFeedback panel;
        setUpSeq(panel, data);
        const QRect area(0, 0, 800, 512);
        const QImage image = drawInto(panel, area.size(), area);
        const tSeqLayout g = panel.layoutFor(area, &image);
        QCOMPARE(panel.LineHeight(), quint16(16));
        QCOMPARE(panel.LineDistance(), quint16(5));
        QCOMPARE(panel.circleRadiusDrawn(), 10);
        const int r = 10;
        const tSeqBlock &first = g.blocks[0];
        // A ring is a 5 by 5 box r to the right of length n's position, so it hits the outline
        // only when the circle is centred on n.
        const auto ring = [&](int n, int y) { return QRect(g.position(n) + r - 2, y - 2, 5, 5); };
        QVERIFY(pixelsOf(image, ring(7, first.telRow), Green) > 0);
        QCOMPARE(
            pixelsOf(image, ring(6, first.telRow), Green) + pixelsOf(image, ring(8, first.telRow), Green), 0);
        // TeleBestBefore[1] shows in the first block only, so the second block's telephone row
        // must have no circle.
        QCOMPARE(pixelsOf(image, ring(7, g.blocks[1].telRow), Green), 0);
        // MemoBestBefore[3] is circled in the third block's memo row.
        QVERIFY(pixelsOf(image, ring(2, g.blocks[2].memoRow), Green) > 0);

        // Today's line lies one pitch below the row and the earlier one a line distance further:
        // 16 and 5 here.
        const int yToday = first.telRow + g.lineHeight;
        const int yBefore = yToday + g.lineDistance;
        QCOMPARE(g.lineEnd(5.5), (g.position(5) + g.position(6)) / 2);
        // The band stops 5 pixels short of each end so the line's exact end pixels do not decide
        // the count.
        const QRect blueBand(g.position(1) + 5, yToday - 1, g.lineEnd(5.5) - g.position(1) - 10, 3);
        QVERIFY(pixelsOf(image, blueBand, Blue) >= blueBand.width());
        // Nothing blue may appear from 6 pixels past the 5.5 end onward.
        QCOMPARE(pixelsOf(image, QRect(g.lineEnd(5.5) + 6, yToday - 2, 200, 5), Blue), 0);
        const QRect silverBand(g.position(1) + 5, yBefore - 1, g.lineEnd(4) - g.position(1) - 10, 3);
        QVERIFY(pixelsOf(image, silverBand, Silver) >= silverBand.width());
        QCOMPARE(pixelsOf(image, QRect(g.lineEnd(4) + 6, yBefore - 2, 200, 5), Silver), 0);
        // No line where there is no value.
        const auto lines = [&](int row) {
            // The box covers both lines with 4 pixels of slack above and below.
            return QRect(g.xLeft, row + g.lineHeight - 4, 700, g.lineDistance + 8);
        };
        QCOMPARE(pixelsOf(image, lines(g.blocks[1].telRow), Blue) +
                     pixelsOf(image, lines(g.blocks[1].telRow), Silver),
                 0);
        QCOMPARE(pixelsOf(image, lines(first.memoRow), Blue) + pixelsOf(image, lines(first.memoRow), Silver),
                 0);
        QVERIFY(pixelsOf(image, lines(first.telRow), Blue) > 0);
    }

    // Both scales start at the length 1, where the safe-result lines
    // start: with two columns the telephone rows show 1 and 2 as the memo
    // rows do (the telephone's scale once started at 3 and left its rows
    // empty here), and nothing beyond.
    void twoColumnsShowBothScalesFromTheLengthOne()
    {
        tSeqFeedbackData data;
        data.ColumnCount = 2;
        SeqFeedback panel;
        setUpSeq(panel, data);
        const QRect area(0, 0, 800, 512);
        const QImage image = drawInto(panel, area.size(), area);
        const tSeqLayout g = panel.layoutFor(area, &image);
        for (const tSeqBlock &block : g.blocks)
            for (int row : {block.telRow, block.memoRow}) {
                QVERIFY(pixelsOf(image, QRect(g.xLeft, row - 8, 60, 16), SeqText) > 0);
                QVERIFY(pixelsOf(image, QRect(g.position(1) - 8, row - 8, 16, 16), SeqText) > 0);
                QVERIFY(pixelsOf(image, QRect(g.position(2) - 8, row - 8, 16, 16), SeqText) > 0);
                // With black as both colours any non-black pixel counts, so position 3 must be
                // fully blank.
                QCOMPARE(inkOtherThan(image, QRect(g.position(3) - 8, row - 8, 16, 16), Qt::black, Qt::black),
                         0);
            }
    }

    void badValuesStayInsideThePage_data()
    {
        QTest::addColumn<QSize>("size");
        // Each size meets each kind of bad data, down to 12 by 8, smaller than the fixed 30-pixel
        // margin.
        QTest::addColumn<int>("badness"); // 0: every value -999, 1: values beyond any scale, 2: many columns
        for (const QSize size : {QSize(800, 505), QSize(160, 90), QSize(12, 8)}) {
            const QByteArray s = QByteArray::number(size.width()) + "x" + QByteArray::number(size.height());
            QTest::newRow("every value -999, " + s) << size << 0;
            QTest::newRow("values beyond any scale, " + s) << size << 1;
            QTest::newRow("65535 columns, " + s) << size << 2;
        }
    }
    void badValuesStayInsideThePage()
    {
        QFETCH(QSize, size);
        QFETCH(int, badness);
        tKatFeedbackData kat;
        tSeqFeedbackData seq;
        // Filled with -999 in every case, so missing best results are drawn in the other rows too;
        // the badness 1 branch replaces it.
        seq.TeleBestBefore.fill(-999);
        if (badness == 1) {
            const double nan = std::numeric_limits<double>::quiet_NaN();
            // Mixes overflowing magnitudes, NaN, negatives and lengths past any scale; font scale
            // 3 makes the text too large for the page.
            kat.TodayWord = {{1e300, 123456789.0, nan, -1e9}};
            kat.EarlierPicture = {{1e18, -5, 1e300, nan}};
            kat.WordRunsToday = kat.PictureRunsToday = 65535;
            kat.WordTotal = kat.PictureTotal = 1e300;
            seq.ColumnCount = 40;
            seq.TeleSafeToday = {{1e9, -50, nan}};
            seq.MemoSafeBefore = {{1e300, 41, -1e300}};
            seq.TeleBestBefore = {{2147483647, 40, -2147483647}};
            seq.MemoBestBefore = {{40, 1, 0}};
            seq.TeleCount.fill(1e300);
            seq.TeleResults = seq.MemoResults = 65535;
            seq.TeleTotal = seq.MemoTotal = 1e300;
            kat.FontScale = seq.FontScale = 3;
        } else if (badness == 2) {
            // The count is capped by the layout, and every memo result lies far past the scale's
            // end.
            seq.ColumnCount = 65535;
            seq.MemoSafeToday.fill(65535);
        }
        tKatFeedback katPanel;
        setUpKat(katPanel);
        katPanel.setData(kat);
        SeqFeedback seqPanel;
        setUpSeq(seqPanel, seq);

        // The page is inset by 30 and 20 on a canvas 60 and 40 larger, so a frame of marker must
        // remain around it.
        const QRect area(QPoint(30, 20), size);
        const QSize canvas = size + QSize(60, 40);
        const QImage images[] = {drawInto(katPanel, canvas, area), drawInto(seqPanel, canvas, area)};
        for (const QImage &image : images) {
            for (int y = 0; y < canvas.height(); ++y)
                for (int x = 0; x < canvas.width(); ++x)
                    if (!area.contains(x, y) && image.pixelColor(x, y) != Marker)
                        QFAIL(qPrintable(QStringLiteral("drawn outside the page at %1, %2").arg(x).arg(y)));
            // The page itself was drawn.
            QCOMPARE(image.pixelColor(area.center()) == Marker, false);
        }
    }

    void aScreenReaderHearsThePages()
    {
        tKatFeedback kat;
        setUpKat(kat);
        QAccessibleInterface *katAccess = QAccessible::queryAccessibleInterface(&kat);
        QVERIFY(katAccess);
        // The name only has to be non-empty; the values are checked in the description.
        QVERIFY(!katAccess->text(QAccessible::Name).isEmpty());
        QVERIFY2(
            katAccess->text(QAccessible::Description).contains("Wörter, Stufe I: heute 75 %, früher 60 %"),
            qPrintable(katAccess->text(QAccessible::Description)));

        tSeqFeedbackData data;
        data.TeleSafeToday[2] = 6;
        data.TeleBestBefore[2] = 8;
        SeqFeedback seq;
        setUpSeq(seq, data);
        QAccessibleInterface *seqAccess = QAccessible::queryAccessibleInterface(&seq);
        QVERIFY(seqAccess);
        QVERIFY(!seqAccess->text(QAccessible::Name).isEmpty());
        QVERIFY2(seqAccess->text(QAccessible::Description)
                     .contains("Telefon, Sehen: sicheres Ergebnis heute 6,0, früher kein Wert, "
                               "max. Ergebnis früher 8"),
                 qPrintable(seqAccess->text(QAccessible::Description)));
        // New values are heard at once.
        data.TeleSafeToday[2] = 7;
        // Only setData happens between the two reads, with no painting, so the description must
        // follow the data itself.
        seq.setData(data);
        QVERIFY(seqAccess->text(QAccessible::Description).contains("Sehen: sicheres Ergebnis heute 7,0"));
    }
};

QTEST_MAIN(TestFeedbackPanels)
#include "tst_feedbackpanels.moc"
