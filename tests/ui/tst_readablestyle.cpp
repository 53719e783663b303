/*
 * Checks tReadableStyle's radio-button mark. At two font pixel sizes, its side is compared against
 * ChoiceMarkSize of the font height and against the base style's size. Its painting is checked by
 * grabbing the widget unchecked and checked and reading pixel colours. Each test sets the font
 * before setStyle, so the style measures the final font.
 */
#include "ReadableStyle.h"

#include <QImage>
#include <QRadioButton>
#include <QStyleOptionButton>
#include <QTest>

// Radio marks a trainee can see: they grow with their letters and show a
// black dot on white when chosen, nothing when not.
class TestReadableStyle : public QObject
{
    Q_OBJECT
private slots:
    void theMarkGrowsWithItsLetters_data()
    {
        QTest::addColumn<int>("pixels");
        QTest::newRow("design size") << 13;
        QTest::newRow("1920 x 1080") << 43;
    }
    void theMarkGrowsWithItsLetters()
    {
        QFETCH(int, pixels);
        tReadableStyle style;
        QRadioButton radio(QStringLiteral("Hören"));
        QFont font = radio.font();
        font.setPixelSize(pixels);
        radio.setFont(font);
        radio.setStyle(&style);
        const int side = style.pixelMetric(QStyle::PM_ExclusiveIndicatorWidth, nullptr, &radio);
        QVERIFY(side >= ChoiceMarkSize(radio.fontMetrics().height()));
        // The mark never becomes smaller than the one the base style would draw.
        QVERIFY(side >= style.baseStyle()->pixelMetric(QStyle::PM_ExclusiveIndicatorWidth));
        QCOMPARE(style.pixelMetric(QStyle::PM_ExclusiveIndicatorHeight, nullptr, &radio), side);
        // Other metrics are the platform's.
        QCOMPARE(style.pixelMetric(QStyle::PM_ButtonMargin, nullptr, &radio),
                 style.baseStyle()->pixelMetric(QStyle::PM_ButtonMargin, nullptr, &radio));
    }

    void aChosenMarkIsADotOnWhite()
    {
        tReadableStyle style;
        QRadioButton radio(QStringLiteral("Sehen"));
        QFont font = radio.font();
        font.setPixelSize(43);
        radio.setFont(font);
        radio.setStyle(&style);
        // Sized to its hint so the whole mark lies inside the grabbed image.
        radio.resize(radio.sizeHint());
        QStyleOptionButton option;
        option.initFrom(&radio);
        option.text = radio.text();
        const QRect mark = style.subElementRect(QStyle::SE_RadioButtonIndicator, &option, &radio);
        QVERIFY(mark.width() >= ChoiceMarkSize(radio.fontMetrics().height()));

        // For a 40-pixel mark, the second point lies 40·3/8 − 2 = 13 pixels right of the centre.
        const QPoint centre = mark.center();
        const QPoint between = centre + QPoint(mark.width() * 3 / 8 - 2, 0); // inside the ring, outside the dot
        radio.setChecked(false);
        QImage free = radio.grab().toImage();
        // Not chosen: the centre is white, with no dot.
        QCOMPARE(free.pixelColor(centre), QColor(Qt::white));
        radio.setChecked(true);
        QImage chosen = radio.grab().toImage();
        QCOMPARE(chosen.pixelColor(centre), QColor(Qt::black));
        QCOMPARE(chosen.pixelColor(between), QColor(Qt::white));
    }
};

QTEST_MAIN(TestReadableStyle)
#include "tst_readablestyle.moc"
