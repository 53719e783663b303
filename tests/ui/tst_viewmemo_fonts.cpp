/*
 * Checks that the program's design fonts and platform texts come out as expected, and that a
 * tViewMemo reacts to clicks as the code requires. The font tests depend on the substitutes
 * installed in initTestCase, which must run before any font is requested. A left click on the memo
 * named Memo3 has to check the enabled radio button named RadioButton3 in the same window, while
 * selecting no text in the memo. A double click must select nothing and leave the lines unchanged.
 */
#include "Fonts.h"
#include "Style.h"
#include "ViewMemo.h"

#include <QDialogButtonBox>
#include <QFontInfo>
#include <QPushButton>
#include <QFontMetrics>
#include <QRadioButton>
#include <QTest>
#include <QVBoxLayout>

class TestViewMemoFonts : public QObject
{
    Q_OBJECT
private slots:
    // Without the substitutes, QFontInfo would report whatever family the system falls back to,
    // and the family checks below would fail.
    void initTestCase() { Fonts::installSubstitutes(); }

    void designFontsResolveToRealFonts_data()
    {
        QTest::addColumn<QString>("asked");
        QTest::addColumn<QString>("expectedFamily");
        QTest::newRow("comic sans -> comic neue") << "Comic Sans MS" << "Comic Neue";
        QTest::newRow("arial -> liberation sans") << "Arial" << "Liberation Sans";
        QTest::newRow("courier new -> liberation mono") << "Courier New" << "Liberation Mono";
    }
    void designFontsResolveToRealFonts()
    {
        QFETCH(QString, asked);
        QFETCH(QString, expectedFamily);
        // QFontInfo reports the family that was actually matched, not the one requested, so this
        // shows whether the substitution took effect.
        const QFontInfo info(Style::pixelFont(asked, 21, true));
        QCOMPARE(info.family(), expectedFamily);
    }

    // The window scaling divides 26.8 by the width of "XXX" in "System" 13 px;
    // on an ordinary desktop that factor must stay close to 1.
    void systemFontKeepsFontScaleNearOne()
    {
        const QFontMetricsF metrics(Style::pixelFont(QStringLiteral("System"), 13));
        // Worked number: an "XXX" 26.8 px wide gives a factor of exactly 1.0, while a 25 px width
        // gives 1.072, just outside the accepted range.
        const double fontScale = 26.8 / metrics.horizontalAdvance(QStringLiteral("XXX"));
        QVERIFY2(fontScale > 0.93 && fontScale < 1.07, qPrintable(QString::number(fontScale)));
        const QFontMetricsF sans(Style::pixelFont(QStringLiteral("MS Sans Serif"), 11));
        // Three X's narrower than 15 px would mean the 11 px font has no usable width.
        QVERIFY(sans.horizontalAdvance(QStringLiteral("XXX")) > 15);
    }

    // The platform's own dialogs speak German like the rest of the program.
    void platformDialogsSpeakGerman()
    {
        Language::installGermanPlatformTexts();
        QDialogButtonBox box(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
        QCOMPARE(box.button(QDialogButtonBox::Cancel)->text(), QStringLiteral("Abbrechen"));
    }

    void leftClickSelectsCompanionRadioButton_data()
    {
        QTest::addColumn<bool>("radioEnabled");
        QTest::addColumn<Qt::MouseButton>("button");
        QTest::addColumn<bool>("selected");
        QTest::newRow("enabled, left click") << true << Qt::LeftButton << true;
        QTest::newRow("disabled radio stays off") << false << Qt::LeftButton << false;
        QTest::newRow("right click ignored") << true << Qt::RightButton << false;
    }
    void leftClickSelectsCompanionRadioButton()
    {
        QFETCH(bool, radioEnabled);
        QFETCH(Qt::MouseButton, button);
        QFETCH(bool, selected);

        QWidget window;
        auto *layout = new QVBoxLayout(&window);
        auto *group = new QWidget(&window); // radio buttons inside a group are found too
        auto *groupLayout = new QVBoxLayout(group);
        auto *radio2 = new QRadioButton(QStringLiteral("zwei"), group);
        radio2->setObjectName(QStringLiteral("RadioButton2"));
        auto *radio3 = new QRadioButton(QStringLiteral("drei"), group);
        radio3->setObjectName(QStringLiteral("RadioButton3"));
        // In the disabled row, a click must leave RadioButton3 unchecked.
        radio3->setEnabled(radioEnabled);
        groupLayout->addWidget(radio2);
        groupLayout->addWidget(radio3);
        // Since RadioButton2 starts checked, the two buttons form an exclusive pair: RadioButton2
        // must lose its check exactly when RadioButton3 gains it.
        radio2->setChecked(true);
        auto *memo = new tViewMemo(&window);
        memo->setObjectName(QStringLiteral("Memo3"));
        memo->setLines({QStringLiteral("Erklärung")});
        layout->addWidget(group);
        layout->addWidget(memo);
        window.show();

        // The click goes to the viewport, which receives the memo's mouse events, at a point
        // inside the first line of text.
        QTest::mouseClick(memo->viewport(), button, {}, QPoint(10, 10));
        QCOMPARE(radio3->isChecked(), selected);
        QCOMPARE(radio2->isChecked(), !selected);
        QVERIFY(memo->textCursor().selectedText().isEmpty());
    }

    void doubleClickSelectsNothing()
    {
        tViewMemo memo;
        memo.setLines({QStringLiteral("eins zwei"), QStringLiteral("drei")});
        memo.show();
        // A double click on "eins" would normally select that word, but here the selection must
        // stay empty and both lines must remain as they were.
        QTest::mouseDClick(memo.viewport(), Qt::LeftButton, {}, QPoint(5, 5));
        QVERIFY(memo.textCursor().selectedText().isEmpty());
        QCOMPARE(memo.document()->blockCount(), 2);
        QCOMPARE(memo.toPlainText(), QStringLiteral("eins zwei\ndrei"));
    }
};

QTEST_MAIN(TestViewMemoFonts)
#include "tst_viewmemo_fonts.moc"
