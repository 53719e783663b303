/*
 * Tests the message dialog at two levels: the helpers SplitMessageLines, LayoutMessageDialog and
 * ShownButtons are checked against data tables, and TxMsgDlg itself is either built directly or
 * shown modally through xMessageDlg and ShowMessage. In a modal case, a callback is registered
 * with onNextModal before the blocking call. Once the dialog is shown, that callback records what
 * it finds into locals or a Seen and answers by key or click; the blocking call's return value is
 * compared afterwards. Callbacks that depend on the keyboard focus first wait until the dialog is
 * the active window. initTestCase installs substitute fonts before any dialog is built.
 */
#include "Fonts.h"
#include "MessageDlg.h"
#include "ModalDriver.h"
#include "ViewMemo.h"

#include <QFontMetrics>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QTest>

// Lets QList<int> be a QTest data column type; layoutNumbers_data uses it for the line widths and
// the button left edges.
Q_DECLARE_METATYPE(QList<int>)

namespace {

// Builds the measured widths for one row. Every row starts with 0 because SplitMessageLines puts
// an empty line first in every case of lineSplitting_data, and that leading line is measured too.
QList<int> widths(std::initializer_list<int> w) { return QList<int>(w); }

// Answers the next message dialog by pressing a key on it; records what it saw.
struct Seen
{
    // objectName of the widget holding the keyboard focus once the dialog is active; stays empty
    // if no widget had focus.
    QString focused;
    // Object names of the visible buttons, in the order of the MsgButtons table.
    QStringList shown;
    // Text of the label named pn_top.
    QString heading;
};

// Must be called before the call that shows the dialog, because that call blocks until the dialog
// is answered. seen must outlive that call, since the callback writes through the pointer.
void pressOnNextDialog(int key, Seen *seen)
{
    onNextModal([key, seen](QWidget *modal) {
        // The cast yields null when the next modal window is not a TxMsgDlg, and the check then
        // fails.
        auto *dlg = qobject_cast<TxMsgDlg *>(modal);
        QVERIFY(dlg);
        // The focus is the active window's: wait until the dialog is it.
        QVERIFY(QTest::qWaitForWindowActive(dlg));
        if (QWidget *focus = QApplication::focusWidget())
            seen->focused = focus->objectName();
        // Walks the whole button table and keeps only the buttons this dialog made visible, so
        // seen->shown follows table order rather than flag order.
        for (const MsgButtonInfo &b : MsgButtons)
            if (dlg->button(b.flag)->isVisible())
                seen->shown << QLatin1String(b.name);
        seen->heading = dlg->findChild<QLabel *>("pn_top")->text();
        // Sends the key to the focused widget so that Return and Space act on the focused button,
        // falling back to the dialog when nothing has focus. Qt::Key(key) turns the int from the
        // data table back into a key.
        QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : modal, Qt::Key(key));
    });
}

} // namespace

class TestMessageDlg : public QObject
{
    Q_OBJECT
private slots:
    // Runs once before every other slot, so each dialog built below is measured with the fonts
    // installed here.
    void initTestCase() { Fonts::installSubstitutes(); }

    // Only the pair \n\r breaks a line. A bare \n is dropped, a lone \r stays in the text, and
    // \r\n loses its \n. Every result begins with an empty line, so the empty text gives two empty
    // lines.
    void lineSplitting_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("lines");
        QTest::newRow("two lines") << "A\n\rB" << QStringList{"", "A", "B"};
        QTest::newRow("bare line feed joins") << "A\nB" << QStringList{"", "AB"};
        QTest::newRow("lone carriage return kept") << "A\rB" << QStringList{"", "A\rB"};
        QTest::newRow("trailing break adds empty line") << "A\n\r" << QStringList{"", "A", ""};
        QTest::newRow("empty text") << "" << QStringList{"", ""};
        QTest::newRow("carriage return then line feed") << "A\r\nB" << QStringList{"", "A\rB"};
        QTest::newRow("double break") << "A\n\r\n\rB" << QStringList{"", "A", "", "B"};
    }
    void lineSplitting()
    {
        QFETCH(QString, text);
        QFETCH(QStringList, lines);
        QCOMPARE(SplitMessageLines(text), lines);
    }

    // Splitting stops after one million characters, so the \n\r that follows them is never seen.
    // Only the leading empty line and the million 'a's come back, and the Z is lost.
    void splittingStopsAfterAMillionCharacters()
    {
        const QString text = QString(1000000, QLatin1Char('a')) + "\n\rZ";
        const QStringList lines = SplitMessageLines(text);
        QCOMPARE(lines.size(), 2);
        QCOMPARE(lines.last().size(), 1000000);
    }

    // In the rows, height = (29 + 3) × lines + 200, so 2 lines give 264. The form is centred while
    // it fits: top (600 − 264) / 2 = 168 and left (800 − 650) / 2 = 75. Buttons sit in equal slots
    // of the width less 30 on each side, each button centred in its slot, so OK at 30 + 195 = 225.
    void layoutNumbers_data()
    {
        QTest::addColumn<QList<int>>("lineWidths");
        QTest::addColumn<int>("lineHeight");
        QTest::addColumn<int>("buttons");
        QTest::addColumn<QSize>("screen");
        QTest::addColumn<QRect>("form");
        QTest::addColumn<int>("buttonWidth");
        QTest::addColumn<QList<int>>("lefts");

        // one OK: width max(400,132)+250 = 650; slot 590; width 200 (limit); gap 195
        QTest::newRow("ok only") << widths({0, 400}) << 29 << int(mbOK) << QSize(800, 600)
                                 << QRect(75, 168, 650, 264) << 200 << QList<int>{225};
        // yes+no: 650 wide, slot 295, width 147, gap 74
        QTest::newRow("yes no") << widths({0, 300, 400}) << 29 << int(mbYes | mbNo) << QSize(800, 600)
                                << QRect(75, 152, 650, 296) << 147 << QList<int>{104, 399};
        // empty set shows OK
        QTest::newRow("empty set") << widths({0, 100}) << 29 << 0 << QSize(800, 600)
                                   << QRect(209, 168, 382, 264) << 161 << QList<int>{110};
        // mbAll: 8 buttons, widest 100 -> 8*132+250 = 1306, slot 155, width 130, gap 12; wider than screen
        QTest::newRow("all eight on 1600") << widths({0, 100}) << 29 << int(mbAll) << QSize(1600, 1200)
                                           << QRect(147, 468, 1306, 264) << 130
                                           << QList<int>{42, 196, 350, 504, 658, 812, 966, 1120};
        // only empty lines: design width 660, 8*132 > 650 -> 8*130 = 1040; slot 122 is
        // narrower than the least button width, so the gap is negative (-4)
        QTest::newRow("all eight, no text") << widths({0, 0}) << 29 << int(mbAll | mbOK) << QSize(1280, 1024)
                                            << QRect(120, 380, 1040, 264) << 130
                                            << QList<int>{26, 148, 270, 392, 514, 636, 758, 880};
        // a line wider than the screen: the form takes the screen's width from the
        // left edge, and the buttons are laid out in that width so OK stays on the
        // screen (laid out in the unclipped 2250 it would sit at 1025, out of reach)
        QTest::newRow("wider than screen") << widths({0, 2000}) << 29 << int(mbOK) << QSize(800, 600)
                                           << QRect(0, 168, 800, 264) << 200 << QList<int>{300};
        // Design width max(900, 2·132) + 250 = 1150 exceeds 1024, so the form is 1024 wide from 0.
        // Slot (1024 − 60) / 2 = 482, button capped at 200, gap 141, giving lefts 30 + 141 = 171
        // and 30 + 482 + 141 = 653. Top is (768 − 264) / 2 = 252.
        QTest::newRow("yes/no wider than screen") << widths({0, 900}) << 29 << int(mbYes | mbNo) << QSize(1024, 768)
                                                  << QRect(0, 252, 1024, 264) << 200 << QList<int>{171, 653};
        // more lines than the screen is high
        QTest::newRow("higher than screen") << QList<int>(30, 100) << 29 << int(mbOK) << QSize(800, 600)
                                            << QRect(209, 0, 382, 600) << 161 << QList<int>{110};
        // unknown bits show nothing, so OK
        QTest::newRow("unknown bits") << widths({0, 100}) << 29 << (256 | 512 | 2048) << QSize(800, 600)
                                      << QRect(209, 168, 382, 264) << 161 << QList<int>{110};
    }
    // The int column is turned back into tMsgDlgButtons. Packing left, top, width and height into
    // a QRect makes one comparison report all four numbers.
    void layoutNumbers()
    {
        QFETCH(QList<int>, lineWidths);
        QFETCH(int, lineHeight);
        QFETCH(int, buttons);
        QFETCH(QSize, screen);
        QFETCH(QRect, form);
        QFETCH(int, buttonWidth);
        QFETCH(QList<int>, lefts);
        const MsgDlgGeometry g = LayoutMessageDialog(lineWidths, lineHeight, tMsgDlgButtons(buttons), screen);
        QCOMPARE(QRect(g.left, g.top, g.width, g.height), form);
        QCOMPARE(g.buttonWidth, buttonWidth);
        QCOMPARE(g.buttonLefts, lefts);
    }

    // Flags ORed in any order come back in table order: Yes, OK, Help, Ignore. mbAll yields eight
    // buttons, and an empty set falls back to OK alone.
    void buttonOrderFollowsTable()
    {
        QCOMPARE(ShownButtons(mbIgnore | mbOK | mbHelp | mbYes),
                 (QList<tMsgDlgBtn>{mbYes, mbOK, mbHelp, mbIgnore}));
        QCOMPARE(ShownButtons(mbAll).size(), 8);
        QCOMPARE(ShownButtons(0), QList<tMsgDlgBtn>{mbOK});
    }

    // The dialog measures its text with its own font and lays itself out by the rules.
    void dialogUsesMeasuredText()
    {
        // Never shown: setMessage alone must fill the memo, compute the plan and resize the dialog
        // to it.
        TxMsgDlg dlg;
        dlg.setMessage("A\n\rB", mkInformation, mbOK);
        const auto *memo = dlg.findChild<tViewMemo *>("Memo");
        QCOMPARE(memo->lines(), (QStringList{"", "A", "B"}));
        const QFontMetrics fm(memo->font());
        // Three split lines (the leading empty one, A and B) at the font height plus 3 each, plus
        // 200 for the rest of the form.
        QCOMPARE(dlg.geometryPlan().height, (fm.height() + 3) * 3 + 200);
        QCOMPARE(dlg.height(), dlg.geometryPlan().height);
        QCOMPARE(dlg.width(), dlg.geometryPlan().width);
        // QFontInfo reports the family actually matched rather than the one requested, so this
        // fails if the substitute installed in initTestCase is not in effect.
        QCOMPARE(QFontInfo(memo->font()).family(), QStringLiteral("Comic Neue"));
        QVERIFY(memo->fontInfo().bold());
        const auto *heading = dlg.findChild<QLabel *>("pn_top");
        QVERIFY(heading->fontInfo().bold());
        QCOMPARE(heading->fontInfo().pixelSize(), 24);
        QPushButton *ok = dlg.button(mbOK);
        // The OK button is placed 8 pixels down in its parent and is 30 high, at the plan's first
        // left edge and the plan's button width.
        QCOMPARE(ok->geometry(), QRect(dlg.geometryPlan().buttonLefts.first(), 8, dlg.geometryPlan().buttonWidth, 30));
        QCOMPARE(ok->text(), QStringLiteral("OK"));
    }

    // Kinds with no heading, such as 4 or 200, give an empty label rather than an error. kind is
    // stored as int and narrowed to quint8 in headings(), and 200 fits that range.
    void headings_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("heading");
        QTest::newRow("warning") << int(mkWarning) << "  Achtung:";
        QTest::newRow("error") << int(mkError) << "  Fehlermeldung: ";
        QTest::newRow("information") << int(mkInformation) << "  Hinweis:";
        QTest::newRow("confirmation") << int(mkConfirmation) << "  Bitte bestätigen Sie: ";
        QTest::newRow("plain") << 4 << "";
        QTest::newRow("any other value") << 200 << "";
    }
    void headings()
    {
        QFETCH(int, kind);
        QFETCH(QString, heading);
        TxMsgDlg dlg;
        dlg.setMessage("x", quint8(kind), mbOK);
        QCOMPARE(dlg.findChild<QLabel *>("pn_top")->text(), heading);
    }

    // Keys pressed by a user on a shown dialog: focus lands on the first shown
    // button in tab order, Escape answers by the cancel rule.
    void keysAndFocus_data()
    {
        // Escape's answer depends on the set shown: No for yes/no; Cancel when Cancel is shown,
        // and also for retry/ignore; Abort or Ignore where those are offered. Return and Space
        // press the focused button, which becomes bnCancel instead of bnYes once Cancel is shown.
        QTest::addColumn<int>("buttons");
        QTest::addColumn<int>("key");
        QTest::addColumn<QString>("focused");
        QTest::addColumn<int>("result");
        QTest::newRow("escape on ok") << int(mbOK) << int(Qt::Key_Escape) << "bnOK" << int(mrOk);
        QTest::newRow("enter on ok") << int(mbOK) << int(Qt::Key_Return) << "bnOK" << int(mrOk);
        QTest::newRow("escape on yes/no") << int(mbYes | mbNo) << int(Qt::Key_Escape) << "bnYes" << int(mrNo);
        QTest::newRow("enter on yes/no") << int(mbYes | mbNo) << int(Qt::Key_Return) << "bnYes" << int(mrYes);
        QTest::newRow("space on yes/no") << int(mbYes | mbNo) << int(Qt::Key_Space) << "bnYes" << int(mrYes);
        QTest::newRow("escape on yes/no/cancel") << int(mbYes | mbNo | mbCancel) << int(Qt::Key_Escape) << "bnCancel"
                                                 << int(mrCancel);
        QTest::newRow("enter on yes/no/cancel") << int(mbYes | mbNo | mbCancel) << int(Qt::Key_Return)
                                                << "bnCancel" << int(mrCancel);
        QTest::newRow("escape on retry") << int(mbRetry | mbIgnore) << int(Qt::Key_Escape) << "bnRetry"
                                         << int(mrCancel);
        QTest::newRow("escape on abort/retry/ignore")
            << int(mbAbort | mbRetry | mbIgnore) << int(Qt::Key_Escape) << "bnAbort" << int(mrAbort);
        QTest::newRow("escape on ignore alone") << int(mbIgnore) << int(Qt::Key_Escape) << "bnIgnore"
                                                << int(mrIgnore);
        QTest::newRow("space on ignore") << int(mbIgnore) << int(Qt::Key_Space) << "bnIgnore" << int(mrIgnore);
        QTest::newRow("empty set enter") << 0 << int(Qt::Key_Return) << "bnOK" << int(mrOk);
    }
    void keysAndFocus()
    {
        QFETCH(int, buttons);
        QFETCH(int, key);
        QFETCH(QString, focused);
        QFETCH(int, result);
        Seen seen;
        pressOnNextDialog(key, &seen);
        // Every row asks with mkConfirmation, so the heading check after the call is the same for
        // all rows.
        QCOMPARE(xMessageDlg("Frage?", mkConfirmation, tMsgDlgButtons(buttons)), result);
        QCOMPARE(seen.focused, focused);
        QCOMPARE(seen.heading, QStringLiteral("  Bitte bestätigen Sie: "));
    }

    void tabMovesFocusInTabOrder()
    {
        // Records the focus three times, pressing Tab after each, which traces the tab cycle from
        // the starting focus. Escape then answers with Cancel so the blocking call returns.
        QStringList order;
        onNextModal([&order](QWidget *modal) {
            QVERIFY(QTest::qWaitForWindowActive(modal));
            for (int i = 0; i < 3; ++i) {
                order << QApplication::focusWidget()->objectName();
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            }
            QTest::keyClick(modal, Qt::Key_Escape);
        });
        QCOMPARE(xMessageDlg("x", mkConfirmation, mbYes | mbNo | mbCancel), int(mrCancel));
        QCOMPARE(order, (QStringList{"bnCancel", "bnYes", "bnNo"}));
    }

    // Return answers with the button that has the focus, not with the one
    // that had it first: Tab to "Nein" and Return must not answer Ja.
    void returnPressesTheFocusedButton_data()
    {
        // tabs counts Tab presses from the first focus. With two buttons, two presses come back to
        // the start; with Cancel shown, the cycle starts at bnCancel, so one press lands on bnYes.
        QTest::addColumn<int>("buttons");
        QTest::addColumn<int>("tabs");
        QTest::addColumn<QString>("focused");
        QTest::addColumn<int>("result");
        QTest::newRow("yes/no, on Nein") << int(mbYes | mbNo) << 1 << "bnNo" << int(mrNo);
        QTest::newRow("yes/no, round to Ja") << int(mbYes | mbNo) << 2 << "bnYes" << int(mrYes);
        QTest::newRow("yes/no/cancel, on Ja") << int(mbYes | mbNo | mbCancel) << 1 << "bnYes" << int(mrYes);
        QTest::newRow("yes/no/cancel, on Nein") << int(mbYes | mbNo | mbCancel) << 2 << "bnNo" << int(mrNo);
        QTest::newRow("ok/cancel, on Abbrechen") << int(mbOK | mbCancel) << 1 << "bnCancel" << int(mrCancel);
        QTest::newRow("abort/retry/ignore, on Ignorieren")
            << int(mbAbort | mbRetry | mbIgnore) << 2 << "bnIgnore" << int(mrIgnore);
    }
    void returnPressesTheFocusedButton()
    {
        QFETCH(int, buttons);
        QFETCH(int, tabs);
        QFETCH(QString, focused);
        QFETCH(int, result);
        QString before;
        // before is read just ahead of Return, so a wrong answer can be told apart from focus that
        // landed on the wrong button.
        onNextModal([&](QWidget *modal) {
            QVERIFY(QTest::qWaitForWindowActive(modal));
            for (int i = 0; i < tabs; ++i)
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            before = QApplication::focusWidget()->objectName();
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        });
        QCOMPARE(xMessageDlg("Möchten Sie das Programm wirklich beenden?", mkConfirmation, tMsgDlgButtons(buttons)),
                 result);
        QCOMPARE(before, focused);
    }

    // A screen reader reads the message with the dialog: its text is the
    // dialog's description, line by line, without the separators.
    void theTextIsTheDescription()
    {
        QString description;
        onNextModal([&](QWidget *modal) {
            // Read while the dialog is shown; Return then answers it so that xMessageDlg returns.
            description = modal->accessibleDescription();
            QTest::keyClick(modal, Qt::Key_Return);
        });
        xMessageDlg(QStringLiteral("Bitte klicken Sie auf eine der Türen, \n\rum sich als Detektiv anzumelden!"),
                    mkWarning, mbOK);
        // The \n\r separator comes back as a single \n, and the description begins with the first
        // line of text, not with the leading empty line.
        QCOMPARE(description,
                 QStringLiteral("Bitte klicken Sie auf eine der Türen, \num sich als Detektiv anzumelden!"));
    }

    void everyButtonAnswersItsResult()
    {
        // Buttons whose result is mrNone answer nothing, as Help does in helpButtonDoesNotClose,
        // and are skipped. The lambda holds info by reference; info lives until xMessageDlg
        // returns within the same iteration.
        for (const MsgButtonInfo &info : MsgButtons) {
            if (info.result == mrNone)
                continue;
            onNextModal([&info](QWidget *modal) {
                auto *b = modal->findChild<QPushButton *>(QLatin1String(info.name));
                QVERIFY(b && b->isVisible());
                QTest::mouseClick(b, Qt::LeftButton);
            });
            // With mbAll every button is shown, so the callback's findChild also checks that each
            // button exists under its table name.
            QCOMPARE(xMessageDlg("x", mkWarning, mbAll), info.result);
        }
    }

    void helpButtonDoesNotClose()
    {
        // Clicking Help must leave the dialog visible. OK is clicked afterwards so that the
        // blocking call can return mrOk.
        bool stillOpen = false;
        onNextModal([&stillOpen](QWidget *modal) {
            QTest::mouseClick(modal->findChild<QPushButton *>("bnHelp"), Qt::LeftButton);
            stillOpen = modal->isVisible();
            QTest::mouseClick(modal->findChild<QPushButton *>("bnOK"), Qt::LeftButton);
        });
        QCOMPARE(xMessageDlg("x", mkWarning, mbOK | mbHelp), int(mrOk));
        QVERIFY(stillOpen);
    }

    void serviceRoutesToTheDialog()
    {
        // Routes ShowMessage to the dialog; the service is set back to null at the end of the
        // test.
        InstallDialogMessageService();
        Seen seen;
        pressOnNextDialog(Qt::Key_Return, &seen);
        QCOMPARE(ShowMessage("Hallo", mkError, mbOK), int(mrOk));
        QCOMPARE(seen.heading, QStringLiteral("  Fehlermeldung: "));
        QCOMPARE(seen.shown, QStringList{"bnOK"});
        setMessageService(nullptr);
    }
};

QTEST_MAIN(TestMessageDlg)
#include "tst_messagedlg.moc"
