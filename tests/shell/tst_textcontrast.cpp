#include "Contrast.h"
#include "ExerciseServices.h"
#include "FeedbackPainting.h"
#include "Fonts.h"
#include "KatFeedback.h"
#include "MessageColours.h"
#include "MessageDlg.h"
#include "SeqFeedback.h"
#include "Style.h"
#include "TagDlg.h"
#include "VerdictColours.h"
#include "VerlaufDlg.h"
#include "CourseChart.h"

#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QTest>

// Every screen's text against its background reaches a contrast of 4.5:1:
// first the colour pairs the screens are built from, then what the message
// dialog and the "Beenden" button really paint, and that the day results take
// the colours of the table.
namespace {

Contrast::Rgb rgb(const QColor &colour)
{
    return {colour.red(), colour.green(), colour.blue()};
}

double ratio(const QColor &text, const QColor &background)
{
    return Contrast::Ratio(rgb(text), rgb(background));
}

// The highest contrast any pixel of the picture has against the background:
// the full colour of the letters, whatever the smoothing at their edges.
double paintedContrast(const QImage &picture, const QColor &background)
{
    double best = 1.0;
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x)
            best = qMax(best, ratio(picture.pixelColor(x, y), background));
    return best;
}

QString describe(double value)
{
    return QStringLiteral("contrast %1:1").arg(value, 0, 'f', 2);
}

} // namespace

class TestTextContrast : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { Fonts::installSubstitutes(); }

    void eachScreensTextStandsOutFromItsBackground_data()
    {
        QTest::addColumn<QColor>("text");
        QTest::addColumn<QColor>("background");

        QTest::newRow("message text on teal") << MessageColours::Text << MessageColours::Band;
        QTest::newRow("message heading") << MessageColours::HeadingText << MessageColours::Heading;
        QTest::newRow("message buttons") << MessageColours::ButtonText << MessageColours::Button;
        QTest::newRow("\"Leider falsch!\" on the dark blue") << VerdictWrong << Style::Background;
        QTest::newRow("\"Korrekt\" on the dark blue") << VerdictRight << Style::Background;
        QTest::newRow("\"Beenden\" on the status bar") << Style::ExitText << Style::StatusBar;
        QTest::newRow("status-bar buttons") << QColor(Qt::black) << Style::ButtonFace;
        QTest::newRow("day results: today's values, green") << FeedbackPainting::Green << TTagDlg::PageBackground;
        QTest::newRow("day results: today's line and its legend, blue") << FeedbackPainting::Blue << TTagDlg::PageBackground;
        QTest::newRow("day results: earlier values") << FeedbackPainting::Silver << TTagDlg::PageBackground;
        QTest::newRow("day results: word and picture page") << TTagDlg::KatTextColour << TTagDlg::PageBackground;
        QTest::newRow("day results: span page") << TTagDlg::SeqTextColour << TTagDlg::PageBackground;
        QTest::newRow("day results: page choice") << TTagDlg::GroupTextColour << Style::StatusBar;
        QTest::newRow("silver lettering on the dark blue") << Style::Silver << Style::Background;
        QTest::newRow("chart axes and titles on grey") << QColor(Qt::black) << QColor(192, 192, 192);
        QTest::newRow("help page on silver") << QColor(Qt::black) << Style::Silver;
    }

    // The course screen: light lettering on the dark blue, black on the
    // white chart, and lines that stand out from the white (3:1 for what is
    // not text).
    void theCourseScreenIsReadable()
    {
        TVerlaufDlg dialog;
        const QColor background = dialog.palette().color(QPalette::Window);
        QCOMPARE(background, Style::Background);
        for (QLabel *label : dialog.findChildren<QLabel *>()) {
            const double value = ratio(label->palette().color(QPalette::WindowText), background);
            QVERIFY2(value >= Contrast::MinimumTextRatio, qPrintable(label->text() + ": " + describe(value)));
        }
        const QImage chart = [&] {
            QImage image(600, 300, QImage::Format_RGB32);
            QPainter painter(&image);
            CourseChart::paint(painter, image.rect(), tCourseView(), QFont(QStringLiteral("Arial"), 11));
            return image;
        }();
        QCOMPARE(chart.pixelColor(2, 2), QColor(Qt::white));
        QVERIFY(paintedContrast(chart, Qt::white) >= Contrast::MinimumTextRatio);
        for (int k = 0; k < 4; ++k) {
            const double value = ratio(CourseChart::SeriesColour(k), Qt::white);
            QVERIFY2(value >= 3.0, qPrintable(describe(value)));
        }
    }
    void eachScreensTextStandsOutFromItsBackground()
    {
        QFETCH(QColor, text);
        QFETCH(QColor, background);
        const double value = ratio(text, background);
        QVERIFY2(value >= Contrast::MinimumTextRatio, qPrintable(describe(value)));
    }

    void theMessageDialogPaintsItsTextReadably()
    {
        TxMsgDlg dialog;
        dialog.setMessage(QStringLiteral("Möchten Sie das Programm wirklich beenden?"), mkConfirmation,
                          mbYes | mbNo);
        auto *memo = dialog.findChild<QWidget *>(QStringLiteral("Memo"));
        QVERIFY(memo);
        const QImage picture = memo->grab().toImage();
        // The teal stays: the text box is filled with it.
        QCOMPARE(picture.pixelColor(2, picture.height() - 3), MessageColours::Band);
        const double value = paintedContrast(picture, MessageColours::Band);
        QVERIFY2(value >= Contrast::MinimumTextRatio, qPrintable(describe(value)));
    }

    void theExitCaptionIsPaintedReadably()
    {
        QWidget parent;
        QPushButton *exit = Style::exitButton(&parent);
        exit->resize(Style::ExitButtonSize);
        const QImage picture = exit->grab().toImage();
        const QPoint middle = picture.rect().center();
        QCOMPARE(picture.pixelColor(8, middle.y()), Style::StatusBar);
        const double value = paintedContrast(picture, Style::StatusBar);
        QVERIFY2(value >= Contrast::MinimumTextRatio, qPrintable(describe(value)));
    }

    // The pages of the day results are drawn in the colours the table above
    // checks, on their black.
    void theDayResultsUseTheCheckedColours()
    {
        TTagDlg dialog{ExerciseServices{}};
        QCOMPARE(dialog.KatFeed->TextColor(), TTagDlg::KatTextColour);
        QCOMPARE(dialog.SeqFeed->TextColor(), TTagDlg::SeqTextColour);
        QCOMPARE(dialog.SeqFeed->Color(), TTagDlg::PageBackground);
        QCOMPARE(dialog.KatFeed->Color(), TTagDlg::PageBackground);
        QCOMPARE(dialog.Group->palette().color(QPalette::WindowText), TTagDlg::GroupTextColour);
    }
};

QTEST_MAIN(TestTextContrast)
#include "tst_textcontrast.moc"
