/*
 * Exercises the screen-scaling helpers and the dialogs that use them, under Qt Test. The first
 * slots check the plain arithmetic: rounding halves to even, factors taken from a measured font
 * width and the screen against an 800 x 600 design, and the rounding of bounds, font sizes and
 * button places. Later slots build real dialogs and pass them through FitFormToScreen with the
 * factors of a given screen. They show a dialog where its layout must settle, then check how its
 * named child widgets sit relative to each other. Data slots feed each test a list of screens, so
 * each check runs once per row.
 */
#include "AbfragDlg.h"
#include "BMPPresentDlg.h"
#include "BmpAbfragDlg.h"
#include "BmpErkl2Dlg.h"
#include "BmpErklaerDlg.h"
#include "BmpSndGraphDlg.h"
#include "FormScaling.h"
#include "GraphDlg.h"
#include "GraphPanel.h"
#include "Scaling.h"
#include "SndBmpInfDlg.h"
#include "TelDlg.h"
#include "TeleGraphDlg.h"
#include "TeleInfoDlg.h"
#include "ViewMemo.h"
#include "XErklaer2Dlg.h"
#include "XErklaerDlg.h"

#include <QFontMetrics>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTest>
#include <QTextEdit>
#include <QVBoxLayout>

// Qt Test runs each private slot as a test function; a slot ending in _data supplies the rows for
// the slot of the same name without that suffix.
class TestScaling : public QObject
{
    Q_OBJECT
private slots:
    // Ties go to the even neighbour in both signs: 2.5 gives 2 and -2.5 gives -2, while 179.5 goes
    // up to 180. Values off the half round to the nearest whole.
    void roundsHalvesToEven_data()
    {
        QTest::addColumn<double>("value");
        QTest::addColumn<int>("rounded");
        QTest::newRow("below half") << 62.49 << 62;
        QTest::newRow("above half") << 62.72 << 63;
        QTest::newRow("half to even below") << 2.5 << 2;
        QTest::newRow("half to even above") << 3.5 << 4;
        QTest::newRow("half of an even number") << 178.5 << 178;
        QTest::newRow("half of an odd number") << 179.5 << 180;
        QTest::newRow("negative half") << -2.5 << -2;
        QTest::newRow("negative above half") << -2.6 << -3;
        QTest::newRow("whole") << 378.0 << 378;
    }
    void roundsHalvesToEven()
    {
        QFETCH(double, value);
        QFETCH(int, rounded);
        QCOMPARE(RoundHalfEven(value), rounded);
    }

    // The rows show the rule. The font factor is 26.8 over the measured width, x is the screen
    // width over 800 and y is the screen height over 600. A width of 0 leaves the font factor at
    // 1.0. Example: 1280 x 600 with width 24 gives 26.8 / 24, 1.6 and 1.0.
    void factorsFromFontAndScreen_data()
    {
        QTest::addColumn<int>("xxxWidth");
        QTest::addColumn<QSize>("screen");
        QTest::addColumn<double>("font");
        QTest::addColumn<double>("x");
        QTest::addColumn<double>("y");
        QTest::newRow("design screen") << 27 << QSize(800, 600) << 26.8 / 27 << 1.0 << 1.0;
        QTest::newRow("1024 x 768") << 27 << QSize(1024, 768) << 26.8 / 27 << 1.28 << 1.28;
        QTest::newRow("only the width differs") << 24 << QSize(1280, 600) << 26.8 / 24 << 1.6 << 1.0;
        QTest::newRow("small screen") << 27 << QSize(640, 480) << 26.8 / 27 << 0.8 << 0.8;
        QTest::newRow("unmeasured font") << 0 << QSize(800, 600) << 1.0 << 1.0 << 1.0;
    }
    void factorsFromFontAndScreen()
    {
        QFETCH(int, xxxWidth);
        QFETCH(QSize, screen);
        QFETCH(double, font);
        QFETCH(double, x);
        QFETCH(double, y);
        // QCOMPARE on doubles allows a tiny relative difference, so the quotient 26.8 / 27 worked
        // out here need not match bit for bit.
        const tScale scale = ScaleFor(xxxWidth, screen);
        QCOMPARE(scale.font, font);
        QCOMPARE(scale.x, x);
        QCOMPARE(scale.y, y);
    }

    void exactlyOneOnTheDesignScreen()
    {
        // Not merely close to 1.0: the same width gives the factor 1.0 itself.
        QVERIFY(AxisScale(800, 800) == 1.0);
        QVERIFY(AxisScale(600, 600) == 1.0);
        // With font, x and y all exactly 1.0, ScaleBounds returns the design rectangle as it is.
        const tScale scale{1.0, AxisScale(800, 800), AxisScale(600, 600)};
        QCOMPARE(ScaleBounds(QRect(49, 140, 169, 295), scale), QRect(49, 140, 169, 295));
    }

    void boundsOfTheDoorOn1024x768()
    {
        // 49 x 1.28 = 62.72, 140 x 1.28 = 179.2, 169 x 1.28 = 216.32, 295 x 1.28 = 377.6.
        const tScale scale = ScaleFor(0, QSize(1024, 768));
        // Passing 0 as the measured width leaves the font factor at 1.0, so only the screen
        // factors act here.
        QCOMPARE(scale.font, 1.0);
        // Each product is rounded on its own: 62.72 to 63, 179.2 to 179, 216.32 to 216 and 377.6
        // to 378.
        QCOMPARE(ScaleBounds(QRect(49, 140, 169, 295), scale), QRect(63, 179, 216, 378));
    }

    void fontScaleShrinksAndGrowsEverything()
    {
        const tScale scale{26.8 / 24, 1.0, 1.0}; // a system font narrower than designed
        // The font factor scales bounds as well as letters. 100 x 26.8 / 24 is 111.67, giving 112;
        // 200 gives 223.33 and 20 gives 22.33, so 223 and 22. The same factor takes size 13 to
        // 14.52, which rounds to 15.
        QCOMPARE(ScaleBounds(QRect(100, 100, 200, 20), scale), QRect(112, 112, 223, 22));
        QCOMPARE(ScaleFontSize(13, scale), 15);
        QCOMPARE(ScaleFontSize(13, tScale{1.0, 1.28, 1.28}), 17); // 16.64
        // 1 x 0.1 would round to 0; the expected 1 shows the result is held at one rather than
        // falling to zero.
        QCOMPARE(ScaleFontSize(1, tScale{0.1, 1.0, 1.0}), 1);
    }

    void exitButtonsPlaces()
    {
        // The exit button's top is the design top 464 times the screen and font factors. 464 x
        // 1.28 = 593.92 gives 594, and 464 x 26.8 / 27 = 460.56 gives 461.
        QCOMPARE(MainExitButtonTop(tScale{1.0, 1.0, 1.0}), 464);
        QCOMPARE(MainExitButtonTop(tScale{1.0, 1.28, 1.28}), 594);     // 593.92
        QCOMPARE(MainExitButtonTop(tScale{26.8 / 27, 1.0, 1.0}), 461); // 460.56
        // CentredLeft halves the screen width and the button width in whole numbers and subtracts:
        // 400 - 92 = 308. For 1023 and 185 each half drops its remainder.
        QCOMPARE(CentredLeft(800, 184), 308);
        QCOMPARE(CentredLeft(1024, 184), 420);
        QCOMPARE(CentredLeft(1023, 185), 419); // 511 - 92
    }

    // Builds one form holding a control of each kind the scaler treats differently, scales it once
    // for 1024 x 768 at 1.28, and checks each result against its design values.
    void controlsAreScaledByWhatTheyAre()
    {
        const tScale scale{1.0, 1.28, 1.28};
        QWidget form;
        form.setFont(QFont(QStringLiteral("Arial")));
        auto *label = new QLabel(QStringLiteral("Arbeit"), &form);
        label->setGeometry(49, 140, 169, 295);
        QFont labelFont;
        labelFont.setPixelSize(21);
        label->setFont(labelFont);

        auto *pictureButton = new QPushButton(QStringLiteral("Exit"), &form);
        // PictureButtonProperty marks this button to be left alone: its bounds and its 21-pixel
        // font stay at their design values after scaling.
        pictureButton->setProperty(PictureButtonProperty, true);
        pictureButton->setGeometry(308, 464, 184, 45);
        pictureButton->setFont(labelFont);

        // A bare QWidget serves as a panel at the form's bottom. Its children are given in panel
        // coordinates, so the checks show they are scaled relative to it.
        auto *panel = new QWidget(&form);
        panel->setGeometry(0, 560, 800, 40);
        auto *inPanel = new QPushButton(QStringLiteral("&Datenexport"), panel);
        inPanel->setGeometry(450, 6, 200, 30);
        auto *inherits = new QLabel(QStringLiteral("geerbt"), panel);
        // This label gets no font of its own, and its design height of 10 is below one line of the
        // form's Arial text. The checks below expect it to inherit the font and grow to a line's
        // height.
        inherits->setGeometry(10, 10, 50, 10);

        auto *text = new QTextEdit(&form);
        text->setGeometry(10, 10, 100, 100);

        auto *radioGroup = new QGroupBox(&form);
        radioGroup->setGeometry(100, 100, 200, 100);
        radioGroup->setFont(labelFont);
        auto *layout = new QVBoxLayout(radioGroup);
        auto *radio = new QRadioButton(QStringLiteral("Hören"), radioGroup);
        layout->addWidget(radio);

        auto *plainGroup = new QGroupBox(&form);
        plainGroup->setGeometry(0, 0, 100, 100);
        auto *inGroup = new QLabel(QStringLiteral("x"), plainGroup);
        inGroup->setGeometry(10, 20, 30, 40);

        // Scales every control built above in one pass; each check below compares a result against
        // its design rectangle times 1.28.
        FitFormToScreen(&form, QSize(1024, 768), scale);

        QCOMPARE(form.geometry(), QRect(0, 0, 1024, 768));
        QVERIFY(form.windowFlags() & Qt::FramelessWindowHint);
        QCOMPARE(label->geometry(), QRect(63, 179, 216, 378));
        // 21 x 1.28 = 26.88, which rounds to 27.
        QCOMPARE(label->font().pixelSize(), 27); // 26.88
        // The picture button keeps bounds and letters.
        QCOMPARE(pictureButton->geometry(), QRect(308, 464, 184, 45));
        QCOMPARE(pictureButton->font().pixelSize(), 21);
        // A panel's controls are scaled within it.
        QCOMPARE(panel->geometry(), QRect(0, 717, 1024, 51));
        // 450, 6, 200 and 30 become 576, 7.68 rounded to 8, 256, and 38.4 rounded to 38, all in
        // panel coordinates.
        QCOMPARE(inPanel->geometry(), QRect(576, 8, 256, 38));
        // An inherited font follows the form's and is not scaled twice.
        QVERIFY(!inherits->testAttribute(Qt::WA_SetFont));
        // Its design height (10, stretched to 13) is less than a line of its
        // letters: it grows to the line about its middle.
        QCOMPARE(inherits->x(), 13);
        // 10 x 1.28 = 12.8 gives x 13, and 50 x 1.28 = 64 gives the width; only the height departs
        // from plain scaling.
        QCOMPARE(inherits->width(), 64);
        QCOMPARE(inherits->height(), QFontMetrics(inherits->font()).height());
        // The grown line must be centred within one pixel of the stretched rectangle's centre,
        // which allows for integer halving of the height difference.
        QVERIFY(qAbs(inherits->geometry().center().y() - QRect(13, 13, 64, 13).center().y()) <= 1);
        // The text box is scaled like any other control: 10 and 100 become 13 and 128.
        QCOMPARE(text->geometry(), QRect(13, 13, 128, 128));
        // A radio group scales its letters; its layout places the buttons.
        QCOMPARE(radioGroup->geometry(), QRect(128, 128, 256, 128));
        QCOMPARE(radioGroup->font().pixelSize(), 27);
        // A group box without a layout scales its children.
        QCOMPARE(inGroup->geometry(), QRect(13, 26, 38, 51));
    }

    // A multi-line text box keeps all its lines in view: its letters grow
    // with the smaller of the two factors.
    void textBoxLettersFollowTheSmallerFactor()
    {
        // On 1920 x 1080 the smaller factor is the height's 1.8, giving 43.2 and so 43. On 1280 x
        // 1024 the width's 1.6 is smaller, giving 38.4 and 38. Plain ScaleFontSize on 1920 x 1080
        // uses 2.4 instead, giving 57.6 and 58.
        QCOMPARE(ScaleTextBoxFontSize(24, ScaleFor(0, QSize(1920, 1080))), 43); // 24 x 1.8
        QCOMPARE(ScaleTextBoxFontSize(24, ScaleFor(0, QSize(1280, 1024))), 38); // 24 x 1.6
        QCOMPARE(ScaleFontSize(24, ScaleFor(0, QSize(1920, 1080))), 58);        // 24 x 2.4
        QCOMPARE(ScaleTextBoxFontSize(24, ScaleFor(0, QSize(800, 600))), 24);
    }

    void theStoryTextsOpenWhole_data()
    {
        QTest::addColumn<QSize>("screen");
        QTest::newRow("800 x 600") << QSize(800, 600);
        QTest::newRow("1280 x 1024") << QSize(1280, 1024);
        QTest::newRow("1366 x 768") << QSize(1366, 768);
        QTest::newRow("1920 x 1080") << QSize(1920, 1080);
    }
    // For each screen, both story pages are fitted, shown and waited on until exposed, so their
    // text boxes are laid out before they are measured. Each tViewMemo must hold its whole
    // document without scrolling and rest at the top.
    void theStoryTextsOpenWhole()
    {
        QFETCH(QSize, screen);
        TTeleInfoDlg tele;
        TSndBmpInfDlg memo;
        for (QDialog *page : {static_cast<QDialog *>(&tele), static_cast<QDialog *>(&memo)}) {
            FitFormToScreen(page, screen, ScaleFor(0, screen));
            page->show();
            QVERIFY(QTest::qWaitForWindowExposed(page));
            const auto boxes = page->findChildren<tViewMemo *>();
            QVERIFY(!boxes.isEmpty());
            for (const tViewMemo *box : boxes) {
                // The failure message names the dialog and the box by their object names.
                const QString where = page->objectName() + u'.' + box->objectName();
                QVERIFY2(box->document()->size().height() <= box->viewport()->height(), qPrintable(where));
                QCOMPARE(box->verticalScrollBar()->value(), 0);
            }
            page->hide();
        }
    }

    // The memo verdict's labels, "Ihre Antwort" beside the verdict under the
    // answer band and "Richtig wäre gewesen:" over the right sequence, show
    // their whole text on every screen and keep apart from each other and
    // from the bands.
    void theMemoVerdictsLabelsStandWhole_data()
    {
        QTest::addColumn<QSize>("screen");
        QTest::newRow("800 x 600") << QSize(800, 600);
        QTest::newRow("1024 x 768") << QSize(1024, 768);
        QTest::newRow("1366 x 768") << QSize(1366, 768);
        QTest::newRow("1920 x 1080") << QSize(1920, 1080);
    }
    void theMemoVerdictsLabelsStandWhole()
    {
        QFETCH(QSize, screen);
        TBMPPresentDlg memo;
        FitFormToScreen(&memo, screen, ScaleFor(0, screen));
        memo.show();
        // The line of text a label draws, centred in its height.
        const auto line = [](const QLabel *label) {
            const int height = label->fontMetrics().height();
            return QRect(label->x(), label->y() + (label->height() - height) / 2, label->width(), height);
        };
        // Each of these four labels must be wide enough for its text and tall enough for one line.
        // It must also stay inside the dialog and keep off both Pnl and CorrectPanel.
        const QList<const QLabel *> labels = {memo.AnswerLbl, memo.KorrektLbl, memo.WrongLbl, memo.AnnoteLlb};
        for (const QLabel *label : labels) {
            const QRect text = line(label);
            // The failure message gives the label's text, the position and size of its text line,
            // and the width its size hint asks for.
            const QString what = label->text() + QStringLiteral(": ") + QString::number(text.x()) + u',' +
                                 QString::number(text.y()) + u' ' + QString::number(text.width()) + u'x' +
                                 QString::number(text.height()) + QStringLiteral(", needs ") +
                                 QString::number(label->sizeHint().width());
            QVERIFY2(label->width() >= label->sizeHint().width(), qPrintable(what));
            QVERIFY2(label->height() >= text.height(), qPrintable(what));
            QVERIFY2(memo.rect().contains(text), qPrintable(what));
            QVERIFY2(!text.intersects(memo.Pnl->geometry()), qPrintable(what));
            QVERIFY2(!text.intersects(memo.CorrectPanel->geometry()), qPrintable(what));
        }
        // Only the two verdict labels are checked against AnswerLbl and AnnoteLlb; those two are
        // not checked against each other.
        for (const QLabel *verdict : {memo.KorrektLbl, memo.WrongLbl}) {
            QVERIFY(!line(verdict).intersects(line(memo.AnswerLbl)));
            QVERIFY(!line(verdict).intersects(line(memo.AnnoteLlb)));
        }
        // done(0) closes the shown dialog before the next row builds a fresh one.
        memo.done(0);
    }

    // The telephone keypad and the memo keys grow with the screen and stay
    // in their frame; the display, the answer rows and the status bar keep
    // their stretched heights; the key pictures are made at the keys' size.
    void theSpanScreensStretchWithTheScreen_data()
    {
        QTest::addColumn<QSize>("screen");
        QTest::newRow("1024 x 768") << QSize(1024, 768);
        QTest::newRow("1280 x 1024") << QSize(1280, 1024);
        QTest::newRow("1920 x 1080") << QSize(1920, 1080);
    }
    void theSpanScreensStretchWithTheScreen()
    {
        QFETCH(QSize, screen);
        const tScale scale = ScaleFor(0, screen);
        // geometry() is relative to the parent, so this test means containment only when outer and
        // inner share a parent.
        auto inside = [](const QWidget *outer, const QWidget *inner) {
            return outer->geometry().contains(inner->geometry());
        };
        {
            TTelDlg tel;
            FitFormToScreen(&tel, screen, scale);
            tel.show();
            const auto *bevel = tel.findChild<QFrame *>(QStringLiteral("Bevel1"));
            QVERIFY(bevel);
            // The bevel frame is its scaled design rectangle: on 1024 x 768, 237, 109, 292 and 410
            // become 303, 140, 374 and 525.
            QCOMPARE(bevel->geometry(), ScaleBounds(QRect(237, 109, 292, 410), scale));
            for (const QPushButton *key : tel.SpeedButtons)
                QVERIFY2(inside(bevel, key), qPrintable(key->objectName()));
            QVERIFY(inside(bevel, tel.SpeedButton10));
            // Band heights are design heights times y. On 1024 x 768 the top band is 105 x 1.28 =
            // 134.4, so 134, and the status bar is 40 x 1.28 = 51.2, so 51. The status bar ends on
            // the dialog's last row, and BackImage fills exactly the space between the two bands.
            QCOMPARE(tel.Pnl->height(), RoundHalfEven(105 * scale.y));
            QCOMPARE(tel.StatusPanel->height(), RoundHalfEven(40 * scale.y));
            QCOMPARE(tel.StatusPanel->geometry().bottom(), tel.height() - 1);
            QCOMPARE(tel.BackImage->y(), tel.Pnl->height());
            QCOMPARE(tel.BackImage->geometry().bottom(), tel.StatusPanel->y() - 1);
            tel.done(0);
        }
        {
            TBMPPresentDlg memo;
            FitFormToScreen(&memo, screen, scale);
            memo.show();
            const auto *bevel = memo.findChild<QFrame *>(QStringLiteral("Bevel1"));
            QVERIFY(bevel);
            QCOMPARE(bevel->geometry(), ScaleBounds(QRect(488, 145, 277, 367), scale));
            for (const QPushButton *key : memo.Tast) {
                QVERIFY2(inside(bevel, key), qPrintable(key->objectName()));
                // Each memo key is 70 x 71 scaled, so 89.6 and 90.88 give 90 x 91 on 1024 x 768.
                // Its icon size and the icon's first available size must equal that. An icon that
                // reports no sizes falls back to the key size and passes.
                QCOMPARE(key->size(), ScaleBounds(QRect(0, 0, 70, 71), scale).size());
                QCOMPARE(key->iconSize(), key->size());
                QCOMPARE(key->icon().availableSizes().value(0, key->size()), key->size());
            }
            QCOMPARE(memo.Pnl->height(), RoundHalfEven(160 * scale.y));
            // CorrectPanel spans the full width with its top at 250 x y and the same height as
            // Pnl, 160 x y. On 1024 x 768 that is top 320 and height 205, from 204.8.
            QCOMPARE(memo.CorrectPanel->geometry(), QRect(0, RoundHalfEven(250 * scale.y), memo.width(),
                                                          RoundHalfEven(160 * scale.y)));
            // The answer slots are compared with Pnl's local rectangle, which assumes they are
            // placed in Pnl's coordinates.
            for (const QLabel *slot : memo.AnswerSlots)
                QVERIFY2(memo.Pnl->rect().contains(slot->geometry()), qPrintable(slot->objectName()));
            QVERIFY(!memo.InstruktMemo->geometry().intersects(bevel->geometry()));
            QCOMPARE(memo.StatusPanel->geometry().bottom(), memo.height() - 1);
            memo.done(0);
        }
    }

    // The queries after a task stretch like every other screen: they cover
    // the screen, their buttons, words and verdicts grow and stand where
    // they stand on 800 x 600.
    void theQueriesStretchWithTheScreen_data()
    {
        QTest::addColumn<QSize>("screen");
        QTest::newRow("800 x 600") << QSize(800, 600);
        QTest::newRow("1024 x 768") << QSize(1024, 768);
        QTest::newRow("1366 x 768") << QSize(1366, 768);
        QTest::newRow("1920 x 1080") << QSize(1920, 1080);
    }
    void theQueriesStretchWithTheScreen()
    {
        QFETCH(QSize, screen);
        const tScale scale = ScaleFor(0, screen);
        {
            // Both query dialogs are built with a default ExerciseServices. Geometry is checked
            // before showing; button and row sizes are checked after waiting for exposure.
            TAbfragDlg words{ExerciseServices{}};
            FitFormToScreen(&words, screen, scale);
            QCOMPARE(words.geometry(), QRect(QPoint(0, 0), screen));
            words.show();
            QVERIFY(QTest::qWaitForWindowExposed(&words));
            QCOMPARE(words.OKBtn->size(), ScaleBounds(QRect(0, 0, 150, 30), scale).size());
            QCOMPARE(words.HelpBtn->size(), words.OKBtn->size());
            QCOMPARE(words.ItemGroup->geometry(), ScaleBounds(WordQueryLayout::ItemGroup, scale));
            QCOMPARE(words.Falsch[0]->geometry(), ScaleBounds(WordQueryLayout::markerRect(1), scale));
            // Only the x of a 1 x 1 rectangle at LabelLeft is used, giving the scaled left edge of
            // the feedback label.
            QCOMPARE(words.FeedLbl->x(), ScaleBounds(QRect(WordQueryLayout::LabelLeft, 0, 1, 1), scale).x());
            // The words grow with the screen as far as their rows let them.
            const QFont rowFont = words.ItemGroup->font();
            const int rowHeight = ScaleBounds(WordQueryLayout::rowRect(1), scale).height();
            // The row font must fit one scaled row, and off the design screen it must be larger
            // than 27 pixels.
            QVERIFY(QFontMetrics(rowFont).height() <= rowHeight);
            if (screen != QSize(800, 600))
                QVERIFY2(rowFont.pixelSize() > 27, qPrintable(QString::number(rowFont.pixelSize())));
            words.hide();
        }
        {
            TBmpAbfragDlg pictures{ExerciseServices{}};
            FitFormToScreen(&pictures, screen, scale);
            // Nothing of the run screen below shows beside it.
            QCOMPARE(pictures.geometry(), QRect(QPoint(0, 0), screen));
            pictures.show();
            QVERIFY(QTest::qWaitForWindowExposed(&pictures));
            QVERIFY(pictures.autoFillBackground());
            QCOMPARE(pictures.StatusPanel->geometry().bottom(), pictures.height() - 1);
            QCOMPARE(pictures.OKBtn->size(), ScaleBounds(QRect(0, 0, 150, 30), scale).size());
            // Every ring and every verdict that can stand above a picture,
            // from the widgets as laid out: no ring runs through a verdict or
            // into the question band or the status bar.
            QList<QRect> rings;
            QList<QRect> verdicts;
            // Both verdict labels get fixed texts before sizeHint is read, so the verdict
            // rectangles are measured on real captions.
            for (QLabel *label : {pictures.FeedLbl, pictures.FeedKorrLbl})
                label->setText(label == pictures.FeedLbl ? QStringLiteral("Leider falsch!")
                                                         : QStringLiteral("Gesucht wurde:"));
            // For each of the four pictures, the ring rectangle is widened by the pen width on
            // every side to cover the stroke. Both verdict labels are placed where PictureLabelPos
            // puts them for that picture.
            for (int k = 1; k <= 4; ++k) {
                const QRect picture = pictures.image(k)->geometry();
                const int pen = PictureQueryLayout::RingPen;
                rings.append(RingRect(picture).adjusted(-pen, -pen, pen, pen));
                for (QLabel *label : {pictures.FeedLbl, pictures.FeedKorrLbl})
                    verdicts.append(QRect(PictureLabelPos(picture, label->sizeHint()), label->sizeHint()));
            }
            // This is the band from just below QuestionPanel to just above StatusPanel. Every ring
            // must lie inside it and cross no verdict rectangle of any picture.
            const QRect between(0, pictures.QuestionPanel->geometry().bottom() + 1, pictures.width(),
                                pictures.StatusPanel->y() - pictures.QuestionPanel->geometry().bottom() - 1);
            for (int a = 0; a < rings.size(); ++a) {
                QVERIFY2(between.contains(rings[a]), qPrintable(QStringLiteral("ring %1").arg(a + 1)));
                for (int v = 0; v < verdicts.size(); ++v)
                    QVERIFY2(!rings[a].intersects(verdicts[v]),
                             qPrintable(QStringLiteral("ring %1, verdict %2").arg(a + 1).arg(v + 1)));
            }
            // The pictures grow with the screen.
            QVERIFY(pictures.image(1)->width() >= 120 * std::min(scale.x, scale.y));
            pictures.hide();
        }
    }

    // The large start buttons of the span runs cover no key and no part of
    // the picture panel, and their captions fit them.
    void theStartButtonsCoverNothing_data()
    {
        QTest::addColumn<QSize>("screen");
        QTest::newRow("800 x 600") << QSize(800, 600);
        QTest::newRow("1024 x 768") << QSize(1024, 768);
        QTest::newRow("1366 x 768") << QSize(1366, 768);
        QTest::newRow("1920 x 1080") << QSize(1920, 1080);
    }
    void theStartButtonsCoverNothing()
    {
        QFETCH(QSize, screen);
        const tScale scale = ScaleFor(0, screen);
        // Drops the ampersands that mark shortcuts. Each line plus a margin of 16 must fit the
        // width, and all lines together plus 8 must fit the height.
        auto captionFits = [](const QPushButton *button) {
            const QFontMetrics metrics(button->font());
            const QStringList lines = button->text().remove(u'&').split(u'\n');
            for (const QString &line : lines)
                if (metrics.horizontalAdvance(line) + 16 > button->width())
                    return false;
            return metrics.height() * lines.size() + 8 <= button->height();
        };
        {
            TTelDlg tel;
            FitFormToScreen(&tel, screen, scale);
            tel.show();
            const QRect start = tel.StartPanel->geometry();
            QVERIFY(tel.rect().contains(start));
            QVERIFY(start.bottom() < tel.StatusPanel->y());
            // The start button must keep off the bevel frame, SpeedButton10 and every speed key.
            QList<const QWidget *> covered{tel.findChild<QFrame *>(QStringLiteral("Bevel1")), tel.SpeedButton10};
            for (const QPushButton *key : tel.SpeedButtons)
                covered.append(key);
            for (const QWidget *widget : covered)
                QVERIFY2(!start.intersects(widget->geometry()), qPrintable(widget->objectName()));
            QVERIFY(captionFits(tel.StartPanel));
            tel.done(0);
        }
        {
            TBMPPresentDlg memo;
            FitFormToScreen(&memo, screen, scale);
            memo.show();
            const QRect start = memo.StartPanel->geometry();
            QVERIFY(memo.rect().contains(start));
            QVERIFY(start.bottom() < memo.StatusPanel->y());
            // On the memo dialog it must also keep off ImagePanel and pn_Trial as well as the
            // bevel and the keys.
            QList<const QWidget *> covered{memo.ImagePanel, memo.pn_Trial,
                                           memo.findChild<QFrame *>(QStringLiteral("Bevel1"))};
            for (const QPushButton *key : memo.Tast)
                covered.append(key);
            for (const QWidget *widget : covered)
                QVERIFY2(!start.intersects(widget->geometry()), qPrintable(widget->objectName()));
            QVERIFY(captionFits(memo.StartPanel));
            memo.done(0);
        }
    }

    // The charts' axis labels: readable on 800 x 600, growing with the
    // screen, with the unit of the percentages, and room for them left of
    // the axis.
    void theChartLabelsGrowWithTheScreen_data()
    {
        QTest::addColumn<QSize>("screen");
        QTest::newRow("800 x 600") << QSize(800, 600);
        QTest::newRow("1920 x 1080") << QSize(1920, 1080);
    }
    void theChartLabelsGrowWithTheScreen()
    {
        QFETCH(QSize, screen);
        const tScale scale = ScaleFor(0, screen);
        TTeleGraphDlg tele;
        TBmpSndGraphDlg memo;
        TGraphDlg search;
        // Each dialog is paired with its charts; the search dialog has two.
        const QList<QPair<QDialog *, QList<tGraphPanel *>>> screens{
            {&tele, {tele.LevelChart}}, {&memo, {memo.LevelChart}}, {&search, {search.LevelChart, search.CatChart}}};
        for (const auto &[dialog, charts] : screens) {
            // Dialogs are fitted but not shown; the checks read chart fonts and computed geometry,
            // not painted results.
            FitFormToScreen(dialog, screen, scale);
            for (const tGraphPanel *chart : charts) {
                const QString where = dialog->objectName() + u'.' + chart->objectName();
                const QFont font = chart->axisLabelFont();
                // The axis font must reach the scaled size of 14: 14 on 800 x 600, and 14 x 2.4 =
                // 33.6, so 34, on 1920 x 1080.
                QVERIFY2(font.pixelSize() >= ScaleFontSize(14, scale), qPrintable(where));
                QCOMPARE(chart->gridLabel(50), QStringLiteral("50 %"));
                const QRect area(0, 0, 400, 300);
                // For a fixed 400 x 300 area, the left margin lf must hold the grid label for 100
                // plus 5. The bottom margin bf must hold two text lines plus 10.
                const tChartGeometry geometry = chart->geometryFor(area);
                QVERIFY2(geometry.lf >= QFontMetrics(font).horizontalAdvance(chart->gridLabel(100)) + 5,
                         qPrintable(where));
                QVERIFY2(geometry.bf >= 2 * QFontMetrics(font).height() + 10, qPrintable(where));
            }
        }
    }

    // The stories of the search cases are read as the other pages are: in
    // letters at least as large and as bold as the pages before them.
    void theStoriesAreAsReadableAsThePagesBefore()
    {
        TXErklaerDlg firstWords;
        TBmpErklaerDlg firstPictures;
        TXErklaer2Dlg words;
        TBmpErkl2Dlg pictures;
        const QFont body = firstPictures.Memo1->font();
        QVERIFY(firstWords.Memo1->font().pixelSize() >= body.pixelSize());
        for (const TIntroPage *story : {static_cast<TIntroPage *>(&words), static_cast<TIntroPage *>(&pictures)}) {
            const QFont font = story->Memo1->font();
            QVERIFY2(font.pixelSize() >= body.pixelSize(), qPrintable(story->objectName()));
            QVERIFY2(font.weight() >= body.weight(), qPrintable(story->objectName()));
        }
    }
};

// QTEST_MAIN supplies main with an application object. The moc include is needed because the
// Q_OBJECT class is declared in this .cpp file.
QTEST_MAIN(TestScaling)
#include "tst_scaling.moc"
