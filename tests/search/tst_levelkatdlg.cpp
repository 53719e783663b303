// The choice of how many tasks a word or picture search run has: the rows
// in and outside a test run, the answers, the warning without a choice,
// the ways out, a click anywhere on a row, the keyboard and the help key.

#include "Fonts.h"
#include "LevelKatDlg.h"
#include "ModalDriver.h"
#include "RecordingMessages.h"
#include "RowSpots.h"

#include <QButtonGroup>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QtTest>

// Each test function gets a new page and message recorder from init, and cleanup deletes both.
// Within one test function every runPage call reuses the same page, so ExerciseCount from one
// opening is still there at the next. That carry-over is what everyOpeningStartsWithoutAChoice and
// leavingClearsTheCount rely on.
class TestLevelKatDlg : public QObject
{
    Q_OBJECT

private slots:
    // Runs once, before init is called for the first test. The layout checks below compare exact
    // pixel sizes, positions and a font family.
    void initTestCase() { Fonts::installSubstitutes(); }
    void init();
    void cleanup();

    void showsItsRows_data();
    void showsItsRows();
    void chosenRowAnswersItsCount_data();
    void chosenRowAnswersItsCount();
    void weiterWithoutAChoiceWarnsAndStays();
    void everyOpeningStartsWithoutAChoice();
    void waysOut_data();
    void waysOut();
    void leavingClearsTheCount_data();
    void leavingClearsTheCount();
    void aClickAnywhereOnARowChooses_data();
    void aClickAnywhereOnARowChooses();
    void keyboardChoosesAndConfirms();
    void returnOnTheFocusedRowChoosesIt();
    void helpOpensTheCountChoicePage();
    void headingShowsItsWholeText();

private:
    // Opens the page modally, runs the action on it and, when it is still
    // open, closes it with Escape; answers the page's result (-1: never
    // opened).
    int runPage(bool testRun, const std::function<void()> &action);

    // Created in init and deleted in cleanup. It is shared by every opening within one test
    // function.
    TLevelKatDlg *m_page = nullptr;
    // Tests read its entries and helpContexts after an opening to see which messages the page
    // raised.
    RecordingMessages *m_messages = nullptr;
    // Collects every key the page hands to the help hook set in runPage, in call order. init
    // clears it.
    QStringList m_helpKeys;
};

void TestLevelKatDlg::init()
{
    // The recorder is created before the page and deleted after it in cleanup, so it exists for
    // the page's whole life.
    m_messages = new RecordingMessages;
    m_helpKeys.clear();
    m_page = new TLevelKatDlg;
}

void TestLevelKatDlg::cleanup()
{
    delete m_page;
    m_page = nullptr;
    delete m_messages;
    m_messages = nullptr;
}

int TestLevelKatDlg::runPage(bool testRun, const std::function<void()> &action)
{
    // The services are set anew on every call, so the test-run flag and the help hook apply to
    // that opening only.
    ExerciseServices services;
    services.testRun = testRun;
    // The page's help requests are recorded instead of opening anything, so
    // helpOpensTheCountChoicePage can compare the keys.
    services.help = [this](const QString &key) { m_helpKeys.append(key); };
    m_page->setServices(services);
    // exec blocks until the page closes, so the action has to run from this callback inside the
    // modal loop, not after exec.
    const ModalDriver driver = onNextModal(
        [&](QWidget *modal) {
            QCOMPARE(modal, static_cast<QWidget *>(m_page));
            // Key clicks sent to the window or to the focus widget only reach the page once its
            // window is active.
            QVERIFY(QTest::qWaitForWindowActive(m_page));
            action();
            // Closes the page when the action left it open, so exec returns and the test cannot
            // hang. Actions that only inspect the page therefore end with mrCancel.
            if (m_page->isVisible())
                QTest::keyClick(m_page, Qt::Key_Escape);
        },
        5000, nullptr, QStringLiteral("the count choice"));
    const int result = m_page->exec();
    // If the callback never ran, -1 is returned, and it matches none of the mr results the callers
    // expect.
    return driver.acted() ? result : -1;
}

void TestLevelKatDlg::showsItsRows_data()
{
    QTest::addColumn<bool>("testRun");
    QTest::addColumn<QStringList>("rows");
    QTest::newRow("trainee's run: three rows")
        << false << QStringList{" 8 Übungen", "16 Übungen", "32 Übungen"};
    QTest::newRow("test run: a fourth row of two tasks")
        << true << QStringList{" 8 Übungen", "16 Übungen", "32 Übungen", "2 Übungen"};
}

void TestLevelKatDlg::showsItsRows()
{
    QFETCH(bool, testRun);
    QFETCH(QStringList, rows);
    const int result = runPage(testRun, [&] {
        QVERIFY(m_page->windowTitle().isEmpty());
        QVERIFY(m_page->windowState() & Qt::WindowMaximized);
        QCOMPARE(m_page->Label1->text(), QStringLiteral("Bitte wählen Sie die Anzahl der Übungen:"));
        QCOMPARE(m_page->Label1->accessibleName(), m_page->Label1->text());
        QCOMPARE(m_page->Label1->pos(), QPoint(122, 90));
        QCOMPARE(m_page->Label1->font().pixelSize(), 27);
        QCOMPARE(m_page->LevelGroup->geometry(), QRect(282, 146, 233, 246));
        QCOMPARE(m_page->LevelGroup->font().pixelSize(), 21);
        QCOMPARE(m_page->LevelGroup->font().family(), QStringLiteral("Comic Sans MS"));

        QStringList shown;
        // Hidden rows are skipped, so in a trainee's run the fourth row, though it exists in Row,
        // is not in the list.
        for (QRadioButton *row : m_page->Row) {
            if (!row->isVisible())
                continue;
            shown << row->text();
            // The texts keep the leading blank of " 8 Übungen", but the accessible name is the
            // trimmed text.
            QCOMPARE(row->accessibleName(), row->text().trimmed());
            // No row is checked on opening, in either kind of run.
            QVERIFY(!row->isChecked());
        }
        QCOMPARE(shown, rows);

        const int w = m_page->width();
        // The status panel spans the full width along the bottom, 40 pixels high.
        QCOMPARE(m_page->StatusPanel->geometry(), QRect(0, m_page->height() - 40, w, 40));
        const QRect cancel = m_page->CancelBtn->geometry();
        // Cancel is centred, allowing one pixel for odd widths.
        QVERIFY(qAbs(cancel.center().x() - w / 2) <= 1);
        // QRect::right() is left + width - 1, hence the +1. With Help's right at 99, the next free
        // column is 100, and Cancel must start 50 further on, at 150. OK sits the same distance to
        // Cancel's right.
        QCOMPARE(m_page->HelpBtn->geometry().right() + 1 + 50, cancel.left());
        QCOMPARE(cancel.right() + 1 + 50, m_page->OKBtn->geometry().left());
        QCOMPARE(m_page->CancelBtn->text(), QStringLiteral("&Zurück"));
        QVERIFY(m_page->OKBtn->isDefault());
        QCOMPARE(m_page->LevelGroup->accessibleName(), QStringLiteral("Anzahl der Übungen"));
    });
    // The action closed nothing, so runPage's Escape gave this result.
    QCOMPARE(result, int(mrCancel));
}

void TestLevelKatDlg::chosenRowAnswersItsCount_data()
{
    QTest::addColumn<bool>("testRun");
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("count");
    QTest::newRow("first row: 8 tasks") << false << 0 << 8;
    QTest::newRow("second row: 16 tasks") << false << 1 << 16;
    QTest::newRow("third row: 32 tasks") << false << 2 << 32;
    QTest::newRow("third row in a test run: 32 tasks") << true << 2 << 32;
    QTest::newRow("test-run row: 2 tasks") << true << 3 << 2;
}

void TestLevelKatDlg::chosenRowAnswersItsCount()
{
    QFETCH(bool, testRun);
    QFETCH(int, row);
    QFETCH(int, count);
    const int result = runPage(testRun, [&] {
        // Row[3] is clicked only in the test-run row of the data, where that row is shown.
        QTest::mouseClick(m_page->Row[row], Qt::LeftButton);
        QVERIFY(m_page->Row[row]->isChecked());
        QTest::mouseClick(m_page->OKBtn, Qt::LeftButton);
    });
    QCOMPARE(result, int(mrOk));
    // ExerciseCount is read after exec has returned, so it holds what the page kept on closing.
    QCOMPARE(int(m_page->ExerciseCount), count);
    QVERIFY(m_messages->entries.isEmpty());
}

void TestLevelKatDlg::weiterWithoutAChoiceWarnsAndStays()
{
    bool stayed = false;
    const int result = runPage(false, [&] {
        // Weiter is clicked with no row chosen. The recorded warning does not block, so the next
        // line sees the page still open.
        QTest::mouseClick(m_page->OKBtn, Qt::LeftButton);
        stayed = m_page->isVisible();
        QTest::mouseClick(m_page->Row[1], Qt::LeftButton);
        QTest::mouseClick(m_page->OKBtn, Qt::LeftButton);
    });
    QVERIFY(stayed);
    // Only one warning is recorded, so the second Weiter, after Row[1] was chosen, raised none.
    QCOMPARE(m_messages->entries.size(), 1);
    const auto &warning = m_messages->entries.first();
    QCOMPARE(warning.text, QStringLiteral("Bitte wählen Sie die Anzahl der Übungen aus!"));
    QCOMPARE(warning.kind, quint8(mkWarning));
    QCOMPARE(warning.buttons, tMsgDlgButtons(mbOK));
    // One help context was recorded, alongside the one warning.
    QCOMPARE(m_messages->helpContexts, QList<int>{1001});
    QCOMPARE(result, int(mrOk));
    // The second Weiter took Row[1], which answers 16.
    QCOMPARE(int(m_page->ExerciseCount), 16);
}

void TestLevelKatDlg::everyOpeningStartsWithoutAChoice()
{
    // A test run chose two tasks; the next opening is a trainee's run.
    int result = runPage(true, [&] {
        QTest::mouseClick(m_page->Row[3], Qt::LeftButton);
        QTest::mouseClick(m_page->OKBtn, Qt::LeftButton);
    });
    QCOMPARE(result, int(mrOk));
    QCOMPARE(int(m_page->ExerciseCount), 2);

    // The sentinels -2 and true differ from the expected -1 and false, so an action that never ran
    // cannot pass these checks.
    int checkedOnOpening = -2;
    bool testRowShown = true;
    result = runPage(false, [&] {
        checkedOnOpening = m_page->itemIndex();
        // The fourth row, chosen in the test run just before, is hidden again in this trainee's
        // run.
        testRowShown = m_page->Row[3]->isVisible();
        QTest::mouseClick(m_page->CancelBtn, Qt::LeftButton);
    });
    QCOMPARE(checkedOnOpening, -1);
    QVERIFY(!testRowShown);
    // "Zurück" changes nothing of the earlier choice.
    QCOMPARE(result, int(mrIgnore));
    QCOMPARE(int(m_page->ExerciseCount), 2);
}

void TestLevelKatDlg::waysOut_data()
{
    QTest::addColumn<QString>("way");
    QTest::addColumn<int>("expected");
    QTest::newRow("Zurück steps back") << "Zurück" << int(mrIgnore);
    QTest::newRow("Alt+Z steps back") << "Alt+Z" << int(mrIgnore);
    QTest::newRow("Escape leaves") << "Escape" << int(mrCancel);
    QTest::newRow("closing the window leaves") << "close" << int(mrCancel);
    // The only case that confirms. It uses the row chosen at the start of the action.
    QTest::newRow("Alt+W after a choice continues") << "Alt+W" << int(mrOk);
}

void TestLevelKatDlg::waysOut()
{
    QFETCH(QString, way);
    QFETCH(int, expected);
    bool closed = false;
    const int result = runPage(false, [&] {
        // A choice is made first; only "Weiter" takes it.
        QTest::mouseClick(m_page->Row[2], Qt::LeftButton);
        if (way == QStringLiteral("Zurück"))
            QTest::mouseClick(m_page->CancelBtn, Qt::LeftButton);
        else if (way == QStringLiteral("Alt+Z"))
            QTest::keyClick(m_page->windowHandle(), Qt::Key_Z, Qt::AltModifier);
        else if (way == QStringLiteral("Alt+W"))
            QTest::keyClick(m_page->windowHandle(), Qt::Key_W, Qt::AltModifier);
        else if (way == QStringLiteral("Escape"))
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        else
            m_page->close();
        // An accelerator clicks its button animated.
        QTRY_VERIFY(!m_page->isVisible());
        closed = true;
    });
    QVERIFY(closed);
    QCOMPARE(result, expected);
    // Only Weiter takes Row[2]'s 32. Zurück gives 0 here because this page has had no earlier
    // Weiter, while Escape and close clear the count.
    QCOMPARE(int(m_page->ExerciseCount), expected == mrOk ? 32 : 0);
}

void TestLevelKatDlg::leavingClearsTheCount_data()
{
    QTest::addColumn<QString>("way");
    QTest::addColumn<int>("expected");
    QTest::addColumn<int>("count");
    // A step back keeps the count of the earlier "Weiter"; leaving the work
    // area takes none along.
    QTest::newRow("Zurück keeps it") << "Zurück" << int(mrIgnore) << 16;
    QTest::newRow("Escape clears it") << "Escape" << int(mrCancel) << 0;
    QTest::newRow("closing clears it") << "close" << int(mrCancel) << 0;
}

void TestLevelKatDlg::leavingClearsTheCount()
{
    QFETCH(QString, way);
    QFETCH(int, expected);
    QFETCH(int, count);
    // The first opening confirms 16, so the second opening starts with a count to keep or clear.
    int result = runPage(false, [&] {
        QTest::mouseClick(m_page->Row[1], Qt::LeftButton);
        QTest::mouseClick(m_page->OKBtn, Qt::LeftButton);
    });
    QCOMPARE(result, int(mrOk));
    QCOMPARE(int(m_page->ExerciseCount), 16);

    result = runPage(false, [&] {
        // Row[2] is chosen but never confirmed, so 32 must not show up in any case.
        QTest::mouseClick(m_page->Row[2], Qt::LeftButton);
        if (way == QStringLiteral("Zurück"))
            QTest::mouseClick(m_page->CancelBtn, Qt::LeftButton);
        else if (way == QStringLiteral("Escape"))
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        else
            m_page->close();
    });
    QCOMPARE(result, expected);
    QCOMPARE(int(m_page->ExerciseCount), count);
}

void TestLevelKatDlg::aClickAnywhereOnARowChooses_data()
{
    QTest::addColumn<int>("row");
    QTest::addColumn<QString>("where");
    QTest::addColumn<int>("count");
    QTest::newRow("on the circle") << 0 << "circle" << 8;
    QTest::newRow("on the text") << 1 << "text" << 16;
    QTest::newRow("beside the text, at the row's end") << 2 << "end" << 32;
}

void TestLevelKatDlg::aClickAnywhereOnARowChooses()
{
    QFETCH(int, row);
    QFETCH(QString, where);
    QFETCH(int, count);
    const int result = runPage(false, [&] {
        QRadioButton *target = m_page->Row[row];
        // The row must reach past its text, or the "end" spot would fall outside the button and
        // the click would miss it.
        QVERIFY(rowReachesBeyondItsText(target));
        // The click goes to the point spotOnRow picks for the named part of this row.
        QTest::mouseClick(target, Qt::LeftButton, {}, spotOnRow(target, where));
        QVERIFY(target->isChecked());
        QTest::mouseClick(m_page->OKBtn, Qt::LeftButton);
    });
    QCOMPARE(result, int(mrOk));
    QCOMPARE(int(m_page->ExerciseCount), count);
    QVERIFY(m_messages->entries.isEmpty());
}

// The screen scales the heading's letters after the page was laid out; the
// heading kept its first width and cut off the colon at its end.
void TestLevelKatDlg::headingShowsItsWholeText()
{
    QLabel *heading = m_page->Label1;
    QFont font = heading->font();
    // A font set in pixels reports a pixelSize above 0. Otherwise it is point-sized, so the
    // matching size is scaled instead. The layout test's 27 pixels becomes 27 * 3 / 2 = 40.
    if (font.pixelSize() > 0)
        font.setPixelSize(font.pixelSize() * 3 / 2);
    else
        font.setPointSizeF(font.pointSizeF() * 1.5);
    // The font grows before runPage, so the page is already laid out with the old size when the
    // font change reaches the heading.
    heading->setFont(font);
    const int result = runPage(false, [&] {
        // Growing the text moves the heading's left edge nowhere; only its width may change.
        QCOMPARE(heading->x(), 122);
        // A width below sizeHint would clip the text's end. The message prints both widths.
        QVERIFY2(
            heading->width() >= heading->sizeHint().width(),
            qPrintable(QStringLiteral("%1 < %2").arg(heading->width()).arg(heading->sizeHint().width())));
    });
    QCOMPARE(result, int(mrCancel));
}

void TestLevelKatDlg::keyboardChoosesAndConfirms()
{
    QWidget *focusOnOpening = nullptr;
    int chosenByArrows = -2;
    const int result = runPage(false, [&] {
        // The focus is taken before any key is pressed, so it is the focus the page opens with.
        focusOnOpening = QApplication::focusWidget();
        // Space chooses the row with the focus; from then on the arrows
        // move the choice.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
        // The focus widget is read again for each key because the arrows move both the focus and
        // the choice.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
        // The test-run row is not there to move to.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
        chosenByArrows = m_page->itemIndex();
        // Return confirms the row chosen by the arrows, which answers 32.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    });
    QCOMPARE(focusOnOpening, static_cast<QWidget *>(m_page->Row[0]));
    QCOMPARE(chosenByArrows, 2);
    QCOMPARE(result, int(mrOk));
    QCOMPARE(int(m_page->ExerciseCount), 32);
}

// The page opens with the focus on the first row; Return there takes that
// row, as its frame promises, without the warning.
void TestLevelKatDlg::returnOnTheFocusedRowChoosesIt()
{
    const int result = runPage(false, [&] {
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget *>(m_page->Row[0]));
        // Nothing is chosen yet, so the 8 below comes from Return on the focused row, not from an
        // earlier choice.
        QCOMPARE(m_page->itemIndex(), -1);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    });
    QVERIFY(m_messages->entries.isEmpty());
    QCOMPARE(result, int(mrOk));
    QCOMPARE(int(m_page->ExerciseCount), 8);
}

void TestLevelKatDlg::helpOpensTheCountChoicePage()
{
    const int result = runPage(false, [&] {
        QTest::mouseClick(m_page->HelpBtn, Qt::LeftButton);
        // Through the window, so that the accelerator is looked up.
        QTest::keyClick(m_page->windowHandle(), Qt::Key_H, Qt::AltModifier);
        // QTRY polls because the accelerator's click is animated and lands a little later than the
        // mouse click.
        QTRY_COMPARE(m_helpKeys.size(), 2);
        // Asking for help leaves the page open.
        QVERIFY(m_page->isVisible());
    });
    // Both the button and Alt+H pass the same key.
    QCOMPARE(m_helpKeys, QStringList({"LevelKatDlg", "LevelKatDlg"}));
    // Help did not close the page, so runPage's Escape did.
    QCOMPARE(result, int(mrCancel));
}

// The tests need a QApplication for widgets, focus and window activation.
QTEST_MAIN(TestLevelKatDlg)
#include "tst_levelkatdlg.moc"
