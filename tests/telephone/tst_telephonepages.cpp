// The pages before a telephone run, the mode and count choices shared with
// the memo protocol: texts, buttons, keys and results, the warnings without
// a choice, the mode texts and help page set by the caller, the test-run
// row, a click anywhere on a row, the focus.

#include "ChooseModeDlg.h"
#include "Fonts.h"
#include "LevelDlg.h"
#include "ModalDriver.h"
#include "RecordingMessages.h"
#include "RowSpots.h"
#include "TeleInfoDlg.h"
#include "ViewMemo.h"

#include <QButtonGroup>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>
#include <QtTest>
#include <memory>

namespace {

// makePage maps these ids to pages. Any id other than InfoPage or ModePage yields the count page.
enum PageId { InfoPage, ModePage, CountPage };

// A caption's position gives its mode number. The tests expect ChosenMode to be the item index
// plus one, so "Sehen" at index 1 is mode 2.
const std::array<QString, 3> TelephoneModes = {QStringLiteral("Hören"), QStringLiteral("Sehen"),
                                               QStringLiteral("Hören und Sehen")};

// Each page is handed back through its TStepPage base, so tests reach page-specific members with
// qobject_cast. Only the mode page is set up here, with the telephone captions and the help key
// "ChooseTelMode". Tests that need another key or other captions overwrite them before running the
// page.
std::unique_ptr<TStepPage> makePage(int id)
{
    switch (id) {
    case InfoPage:
        return std::make_unique<TTeleInfoDlg>();
    case ModePage: {
        auto page = std::make_unique<TChooseModeDlg>();
        page->ModeCaptions = TelephoneModes;
        page->HelpKey = QStringLiteral("ChooseTelMode");
        return page;
    }
    default:
        return std::make_unique<TLevelDlg>();
    }
}


// Hidden items are left out. This lets a comparison omit a row the page keeps hidden, such as the
// two-task row outside a test run.
QStringList visibleTexts(const QList<QRadioButton *> &items)
{
    QStringList texts;
    for (QRadioButton *item : items) {
        if (item->isVisible())
            texts << item->text();
    }
    return texts;
}

// The viewport and scroll bars of a text box are parts of it, not controls.
bool insideTextBox(const QWidget *control)
{
    // Every ancestor is checked, not just the parent, because a scroll bar sits in a container
    // widget inside the text box rather than directly under it.
    for (const QWidget *up = control->parentWidget(); up; up = up->parentWidget()) {
        if (qobject_cast<const tViewMemo *>(up))
            return true;
    }
    return false;
}

} // namespace

// Each test builds a page, runs it modally through runPage with an action, and checks its result
// and state after exec() returns. The page's messages land in a RecordingMessages object, which
// records entries and help contexts. Help requests land in m_helpKeys through the services' help
// callback.
class TestTelephonePages : public QObject
{
    Q_OBJECT

private slots:
    // Installs the font substitutes once, before any test, ahead of the font family and size
    // checks below.
    void initTestCase() { Fonts::installSubstitutes(); }
    void init();
    void cleanup();

    void statusBarAndHelp_data();
    void statusBarAndHelp();
    void waysOut_data();
    void waysOut();
    void introductionTellsTheTask();
    void modeChoiceShowsTheCallersTexts_data();
    void modeChoiceShowsTheCallersTexts();
    void weiterWithoutAChoiceWarnsAndStays_data();
    void weiterWithoutAChoiceWarnsAndStays();
    void modeChoiceStartsAfreshEveryShowing();
    void keyboardChoosesAndConfirms_data();
    void keyboardChoosesAndConfirms();
    void countChoiceShowsItsRows_data();
    void countChoiceShowsItsRows();
    void chosenRowAnswersItsCount_data();
    void chosenRowAnswersItsCount();
    void zurueckClearsTheCountAndTheNextShowingStartsAfresh();
    void escapeAndClosingClearTheCountToo_data();
    void escapeAndClosingClearTheCountToo();
    void aClickAnywhereOnARowChooses_data();
    void aClickAnywhereOnARowChooses();
    void everyControlHasAnAccessibleName_data();
    void everyControlHasAnAccessibleName();

private:
    // Opens the page modally, runs the action on it and, when it is still
    // open, closes it with Escape; answers the page's result (-1: never
    // opened).
    int runPage(TStepPage &page, const std::function<void()> &action, bool testRun = false);
    // Adds one "page" row per page id. Tests that should run on all three pages alike use it.
    void addPageRows();

    // Created in init and deleted in cleanup, which QtTest runs around every test function and
    // every data row. Each row therefore counts only the messages it caused itself.
    RecordingMessages *m_messages = nullptr;
    // Each help key the page asks for, in order. It is cleared before every row.
    QStringList m_helpKeys;
};

void TestTelephonePages::init()
{
    m_messages = new RecordingMessages;
    m_helpKeys.clear();
}

void TestTelephonePages::cleanup()
{
    delete m_messages;
    m_messages = nullptr;
}

// A fresh ExerciseServices is built for each showing, so the testRun flag and the help recorder
// apply only to this exec(). Inside the modal loop the handler checks that the modal is this page
// and waits until the page is active. It then runs the action, and presses Escape on the focused
// widget if the page is still open. That way exec() always returns, and an action that only
// inspects the page gets mrCancel back.
int TestTelephonePages::runPage(TStepPage &page, const std::function<void()> &action, bool testRun)
{
    ExerciseServices services;
    services.testRun = testRun;
    services.help = [this](const QString &key) { m_helpKeys.append(key); };
    page.setServices(services);
    const ModalDriver driver = onNextModal(
        [&](QWidget *modal) {
            // A QCOMPARE or QVERIFY failing inside this lambda returns only from the lambda. The
            // failure is still recorded, and the Escape step below is skipped.
            QCOMPARE(modal, static_cast<QWidget *>(&page));
            QVERIFY(QTest::qWaitForWindowActive(&page));
            action();
            if (page.isVisible())
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        },
        5000, nullptr, page.objectName());
    // exec() blocks while the driver acts inside its loop. The result is the page's modal result,
    // such as mrOk or mrCancel.
    const int result = page.exec();
    // If the driver never acted, the page never came up as the next modal, and -1 keeps that apart
    // from any real result.
    return driver.acted() ? result : -1;
}

void TestTelephonePages::addPageRows()
{
    QTest::addColumn<int>("page");
    QTest::newRow("introduction") << int(InfoPage);
    QTest::newRow("mode choice") << int(ModePage);
    QTest::newRow("count choice") << int(CountPage);
}

// The mode page runs twice with different help keys, to show that its key comes from the caller.
// The introduction and count pages carry empty window titles.
void TestTelephonePages::statusBarAndHelp_data()
{
    QTest::addColumn<int>("page");
    QTest::addColumn<QString>("helpKey");
    QTest::addColumn<QString>("title");
    QTest::newRow("introduction") << int(InfoPage) << "TeleInfoDlg"
                                  << "";
    QTest::newRow("mode choice, telephone") << int(ModePage) << "ChooseTelMode"
                                            << "Art der Übung";
    QTest::newRow("mode choice, memo protocol") << int(ModePage) << "ChooseBmpMode"
                                                << "Art der Übung";
    QTest::newRow("count choice") << int(CountPage) << "LevelDlg"
                                  << "";
}

void TestTelephonePages::statusBarAndHelp()
{
    QFETCH(int, page);
    QFETCH(QString, helpKey);
    QFETCH(QString, title);
    const auto window = makePage(page);
    // Only the mode page takes its help key from the row. The other pages' own keys must match the
    // "helpKey" column.
    if (auto *modes = qobject_cast<TChooseModeDlg *>(window.get()))
        modes->HelpKey = helpKey;
    const int result = runPage(*window, [&] {
        TStepPage *shown = window.get();
        QCOMPARE(shown->windowTitle(), title);
        QVERIFY(shown->windowState() & Qt::WindowMaximized);
        QCOMPARE(shown->palette().color(QPalette::Window), QColor(31, 73, 116));

        const int w = shown->width();
        // The status panel spans the full width and the bottom 40 pixels of the maximised page.
        QCOMPARE(shown->StatusPanel->geometry(), QRect(0, shown->height() - 40, w, 40));
        QCOMPARE(shown->StatusPanel->palette().color(QPalette::Window), QColor(42, 101, 154));
        QCOMPARE(shown->HelpBtn->text(), QStringLiteral("&Hilfe"));
        QCOMPARE(shown->CancelBtn->text(), QStringLiteral("&Zurück"));
        QCOMPARE(shown->OKBtn->text(), QStringLiteral("&Weiter"));
        const QRect cancel = shown->CancelBtn->geometry();
        // Zurück's centre may sit 1 pixel off half the width, since both widths are halved with
        // integer division.
        QVERIFY(qAbs(cancel.center().x() - w / 2) <= 1);
        // geometry().right() is the last pixel column, so right() + 1 is the first column past the
        // button. Adding 50 to it must reach the next button's left edge.
        QCOMPARE(shown->HelpBtn->geometry().right() + 1 + 50, cancel.left());
        QCOMPARE(cancel.right() + 1 + 50, shown->OKBtn->geometry().left());
        QCOMPARE(shown->HelpBtn->y(), cancel.y());
        QCOMPARE(shown->OKBtn->y(), cancel.y());
        QVERIFY(shown->OKBtn->isDefault());

        // A click on Hilfe calls the help callback once with the page's key and leaves the page
        // open. Alt+H then adds a second identical key.
        QTest::mouseClick(shown->HelpBtn, Qt::LeftButton);
        QCOMPARE(m_helpKeys, QStringList{helpKey});
        QVERIFY(shown->isVisible());
        // Through the window, so that the accelerator is looked up; it
        // clicks the button animated.
        QTest::keyClick(shown->windowHandle(), Qt::Key_H, Qt::AltModifier);
        QTRY_COMPARE(m_helpKeys, QStringList({helpKey, helpKey}));
        QVERIFY(shown->isVisible());
    });
    // The action leaves the page open, so runPage's Escape closes it and the result is mrCancel.
    QCOMPARE(result, int(mrCancel));
    QVERIFY(m_messages->entries.isEmpty());
}

void TestTelephonePages::waysOut_data()
{
    QTest::addColumn<int>("page");
    QTest::addColumn<QString>("way");
    QTest::addColumn<int>("expected");
    // The "way" text picks one branch in waysOut; "close" falls to its final else. The expected
    // column is the modal result exec() must return.
    QTest::newRow("introduction: Weiter continues") << int(InfoPage) << "Weiter" << int(mrOk);
    QTest::newRow("introduction: Enter continues") << int(InfoPage) << "Enter" << int(mrOk);
    QTest::newRow("introduction: Alt+W continues") << int(InfoPage) << "Alt+W" << int(mrOk);
    QTest::newRow("introduction: Enter after a click on the text")
        << int(InfoPage) << "click text, Enter" << int(mrOk);
    // Return presses the button that has the focus, as Space does.
    QTest::newRow("introduction: Enter with the focus on Zurück leaves")
        << int(InfoPage) << "focus Zurück, Enter" << int(mrCancel);
    QTest::newRow("introduction: Zurück leaves") << int(InfoPage) << "Zurück" << int(mrCancel);
    QTest::newRow("introduction: Alt+Z leaves") << int(InfoPage) << "Alt+Z" << int(mrCancel);
    QTest::newRow("introduction: Escape leaves") << int(InfoPage) << "Escape" << int(mrCancel);
    QTest::newRow("introduction: closing leaves") << int(InfoPage) << "close" << int(mrCancel);
    QTest::newRow("mode choice: Weiter after a choice") << int(ModePage) << "Weiter" << int(mrOk);
    QTest::newRow("mode choice: Zurück leaves") << int(ModePage) << "Zurück" << int(mrCancel);
    QTest::newRow("mode choice: Escape leaves") << int(ModePage) << "Escape" << int(mrCancel);
    QTest::newRow("mode choice: closing leaves") << int(ModePage) << "close" << int(mrCancel);
    QTest::newRow("count choice: Alt+W after a choice") << int(CountPage) << "Alt+W" << int(mrOk);
    QTest::newRow("count choice: Alt+Z leaves") << int(CountPage) << "Alt+Z" << int(mrCancel);
    QTest::newRow("count choice: Escape leaves") << int(CountPage) << "Escape" << int(mrCancel);
    QTest::newRow("count choice: closing leaves") << int(CountPage) << "close" << int(mrCancel);
}

void TestTelephonePages::waysOut()
{
    QFETCH(int, page);
    QFETCH(QString, way);
    QFETCH(int, expected);
    const auto window = makePage(page);
    bool closed = false;
    const int result = runPage(*window, [&] {
        TStepPage *shown = window.get();
        // On the choices a choice is made first; only "Weiter" takes it.
        if (auto *modes = qobject_cast<TChooseModeDlg *>(shown))
            QTest::mouseClick(modes->Item[1], Qt::LeftButton);
        if (auto *counts = qobject_cast<TLevelDlg *>(shown))
            QTest::mouseClick(counts->Row[1], Qt::LeftButton);

        // Only one way runs per row. Each branch either leaves the page or, for Return on Zurück,
        // presses that button.
        if (way == QStringLiteral("Weiter")) {
            QTest::mouseClick(shown->OKBtn, Qt::LeftButton);
        } else if (way == QStringLiteral("Zurück")) {
            QTest::mouseClick(shown->CancelBtn, Qt::LeftButton);
        } else if (way == QStringLiteral("Enter")) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        } else if (way == QStringLiteral("click text, Enter")) {
            // Only the introduction row asks for this way, so the cast must succeed.
            auto *info = qobject_cast<TTeleInfoDlg *>(shown);
            QVERIFY(info);
            // After a click into the text at (30, 20), the focus must still be on Weiter. Only
            // then does Return continue rather than act on the text.
            QTest::mouseClick(info->Memo1->viewport(), Qt::LeftButton, {}, QPoint(30, 20));
            QCOMPARE(QApplication::focusWidget(), shown->OKBtn);
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        } else if (way == QStringLiteral("focus Zurück, Enter")) {
            shown->CancelBtn->setFocus();
            // The key goes straight to the focused Zurück, where Return presses it like Space and
            // leaves with mrCancel.
            QTest::keyClick(shown->CancelBtn, Qt::Key_Return);
        } else if (way == QStringLiteral("Alt+W")) {
            QTest::keyClick(shown->windowHandle(), Qt::Key_W, Qt::AltModifier);
        } else if (way == QStringLiteral("Alt+Z")) {
            QTest::keyClick(shown->windowHandle(), Qt::Key_Z, Qt::AltModifier);
        } else if (way == QStringLiteral("Escape")) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        } else {
            shown->close();
        }
        // An accelerator clicks its button animated.
        QTRY_VERIFY(!shown->isVisible());
        // Set only once the page has hidden. If QTRY_VERIFY fails, the lambda returns first and
        // the check after runPage catches it as well.
        closed = true;
    });
    QVERIFY(closed);
    QCOMPARE(result, expected);
    QVERIFY(m_messages->entries.isEmpty());
}

void TestTelephonePages::introductionTellsTheTask()
{
    TTeleInfoDlg window;
    const int result = runPage(window, [&] {
        // Twelve lines are expected, blank ones included. Every sentence sits on a line of its
        // own, and two empty lines close the text.
        QCOMPARE(window.Memo1->lines(),
                 QStringList({"In dieser Aufgabe erhalten Sie ", "Rufnummern über eine Auskunft.", "",
                              "Sie stellen die Verbindung zu den", "Mitarbeitern des Detektivs her.", "",
                              "Rufnummern bitte merken + wählen!", "", "Die Länge der Rufnummern wächst,",
                              "wenn Sie richtig wählen!", "", ""}));
        // Position, size and the missing frame are fixed values. The font and colour checks below
        // pin the rest of the text's look.
        QCOMPARE(window.Memo1->geometry(), QRect(81, 57, 637, 408));
        QCOMPARE(window.Memo1->frameShape(), QFrame::NoFrame);
        // Every paragraph is centred and fits on one laid-out line. This checks that the box is
        // wide enough that no sentence wraps.
        for (QTextBlock block = window.Memo1->document()->begin(); block.isValid(); block = block.next()) {
            QCOMPARE(block.blockFormat().alignment() & Qt::AlignHorizontal_Mask, Qt::AlignHCenter);
            QVERIFY2(block.layout()->lineCount() <= 1, qPrintable(block.text()));
        }
        const QFont font = window.Memo1->font();
        QCOMPARE(font.family(), QStringLiteral("Comic Sans MS"));
        QCOMPARE(font.pixelSize(), 24);
        QVERIFY(font.bold());
        QCOMPARE(window.Memo1->palette().color(QPalette::Text), QColor(Qt::white));
        QCOMPARE(window.Memo1->palette().color(QPalette::Base), QColor(31, 73, 116));

        // Enter always means "Weiter": the text hands on any focus it gets.
        QCOMPARE(QApplication::focusWidget(), window.OKBtn);
        window.Memo1->setFocus();
        QCOMPARE(QApplication::focusWidget(), window.OKBtn);
    });
    QCOMPARE(result, int(mrCancel));
}

void TestTelephonePages::modeChoiceShowsTheCallersTexts_data()
{
    QTest::addColumn<QStringList>("captions");
    QTest::addColumn<int>("item");
    // The first three rows use the telephone captions in order. The fourth uses other words to
    // show that only the position decides the mode.
    const QStringList modes(TelephoneModes.begin(), TelephoneModes.end());
    QTest::newRow("Hören is mode 1") << modes << 0;
    QTest::newRow("Sehen is mode 2") << modes << 1;
    QTest::newRow("Hören und Sehen is mode 3") << modes << 2;
    QTest::newRow("other texts, the position counts") << QStringList{"Eins", "Zwei", "Drei"} << 2;
}

void TestTelephonePages::modeChoiceShowsTheCallersTexts()
{
    QFETCH(QStringList, captions);
    QFETCH(int, item);
    TChooseModeDlg window;
    // The captions are copied into ModeCaptions before showing, which is when the page puts them
    // on its items.
    window.ModeCaptions = {captions[0], captions[1], captions[2]};
    window.HelpKey = QStringLiteral("ChooseBmpMode");
    int modeOnOpening = -1;
    const int result = runPage(window, [&] {
        // Read first thing in the showing. It must still be 0, meaning no mode has been chosen
        // yet.
        modeOnOpening = window.ChosenMode;
        QCOMPARE(window.Box->title(), QStringLiteral("Bitte legen Sie die Art der Übung fest:"));
        QCOMPARE(window.Box->geometry(), QRect(155, 99, 489, 305));
        QCOMPARE(window.Box->font().family(), QStringLiteral("Comic Sans MS"));
        QCOMPARE(window.Box->font().pixelSize(), 21);
        QVERIFY(window.Box->font().bold());
        QCOMPARE(window.Box->palette().color(QPalette::WindowText), QColor(Qt::white));
        // Items come back unchecked and named after their visible text, so a screen reader reads
        // what the caller set.
        const QList<QRadioButton *> items(window.Item.begin(), window.Item.end());
        QCOMPARE(visibleTexts(items), captions);
        for (QRadioButton *shownItem : items) {
            QCOMPARE(shownItem->accessibleName(), shownItem->text());
            QVERIFY(!shownItem->isChecked());
        }
        QTest::mouseClick(window.Item[item], Qt::LeftButton);
        QTest::mouseClick(window.OKBtn, Qt::LeftButton);
    });
    QCOMPARE(modeOnOpening, 0);
    QCOMPARE(result, int(mrOk));
    // The mode is the clicked item's index plus one, so item 2 gives mode 3.
    QCOMPARE(int(window.ChosenMode), item + 1);
    QVERIFY(m_messages->entries.isEmpty());
}

void TestTelephonePages::weiterWithoutAChoiceWarnsAndStays_data()
{
    QTest::addColumn<int>("page");
    QTest::addColumn<QString>("warning");
    QTest::addColumn<int>("helpContext");
    QTest::addColumn<int>("chosen"); // ChosenMode or ExerciseCount once chosen
    // Both rows finally choose the third entry, which gives mode 3 or 30 tasks. The help context
    // numbers are the ones each warning is expected to carry.
    QTest::newRow("mode choice") << int(ModePage) << "Bitte wählen Sie eine Übungsart aus!" << 4300 << 3;
    QTest::newRow("count choice") << int(CountPage) << "Bitte wählen Sie die Anzahl der Übungen aus!"
                                  << 1001 << 30;
}

void TestTelephonePages::weiterWithoutAChoiceWarnsAndStays()
{
    QFETCH(int, page);
    QFETCH(QString, warning);
    QFETCH(int, helpContext);
    QFETCH(int, chosen);
    const auto window = makePage(page);
    auto *modes = qobject_cast<TChooseModeDlg *>(window.get());
    auto *counts = qobject_cast<TLevelDlg *>(window.get());
    bool stayed = false;
    int warnings = -1;
    const int result = runPage(*window, [&] {
        // Weiter without a choice warns and keeps the page open. The count of 2 is taken inside
        // the showing, before a choice is made.
        QTest::mouseClick(window->OKBtn, Qt::LeftButton);
        // Enter is "Weiter" too and warns again.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        stayed = window->isVisible();
        warnings = m_messages->entries.size();
        // Choosing the third entry and pressing Weiter then closes the page with mrOk.
        QTest::mouseClick(modes ? modes->Item[2] : counts->Row[2], Qt::LeftButton);
        QTest::mouseClick(window->OKBtn, Qt::LeftButton);
    });
    QVERIFY(stayed);
    QCOMPARE(warnings, 2);
    // The count is still 2 after closing, so accepting with a choice shows no further message.
    QCOMPARE(m_messages->entries.size(), 2);
    for (const auto &entry : m_messages->entries) {
        QCOMPARE(entry.text, warning);
        QCOMPARE(entry.kind, quint8(mkWarning));
        QCOMPARE(entry.buttons, tMsgDlgButtons(mbOK));
    }
    // Each of the two warnings is recorded with the same help context as the row's.
    QCOMPARE(m_messages->helpContexts, QList<int>({helpContext, helpContext}));
    QCOMPARE(result, int(mrOk));
    QCOMPARE(modes ? int(modes->ChosenMode) : int(counts->ExerciseCount), chosen);
}

void TestTelephonePages::modeChoiceStartsAfreshEveryShowing()
{
    TChooseModeDlg window;
    window.ModeCaptions = TelephoneModes;
    window.HelpKey = QStringLiteral("ChooseTelMode");
    // The first showing picks the second item, so ChosenMode becomes 2. The second showing must
    // forget this.
    int result = runPage(window, [&] {
        QTest::mouseClick(window.Item[1], Qt::LeftButton);
        QTest::mouseClick(window.OKBtn, Qt::LeftButton);
    });
    QCOMPARE(result, int(mrOk));
    QCOMPARE(int(window.ChosenMode), 2);

    // The other work area opens it with texts of its own.
    window.ModeCaptions = {QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C")};
    window.HelpKey = QStringLiteral("ChooseBmpMode");
    int modeOnOpening = -1;
    // The -2 sentinel stays apart from -1, which QButtonGroup::checkedId returns when no button is
    // checked.
    int checkedOnOpening = -2;
    QStringList texts;
    result = runPage(window, [&] {
        modeOnOpening = window.ChosenMode;
        checkedOnOpening = window.BoxItems->checkedId();
        texts = visibleTexts(QList<QRadioButton *>(window.Item.begin(), window.Item.end()));
        // Hilfe leaves the page open, so runPage's Escape closes it with mrCancel. m_helpKeys must
        // then hold only the new key.
        QTest::mouseClick(window.HelpBtn, Qt::LeftButton);
    });
    QCOMPARE(modeOnOpening, 0);
    QCOMPARE(checkedOnOpening, -1);
    QCOMPARE(texts, QStringList({"A", "B", "C"}));
    QCOMPARE(m_helpKeys, QStringList{"ChooseBmpMode"});
    QCOMPARE(result, int(mrCancel));
}

void TestTelephonePages::keyboardChoosesAndConfirms_data()
{
    QTest::addColumn<int>("page");
    QTest::addColumn<int>("downs");
    QTest::addColumn<int>("chosen"); // ChosenMode or ExerciseCount
    // Space checks the first entry, and each Down moves the choice one entry on. One Down gives
    // mode 2, and four Downs stop at the last entry.
    QTest::newRow("mode choice, second item") << int(ModePage) << 1 << 2;
    // The arrows stop at the last item.
    QTest::newRow("mode choice, past the last item") << int(ModePage) << 4 << 3;
    // Outside a test run the row of two tasks is not there to move to.
    QTest::newRow("count choice, past the last row") << int(CountPage) << 4 << 30;
}

void TestTelephonePages::keyboardChoosesAndConfirms()
{
    QFETCH(int, page);
    QFETCH(int, downs);
    QFETCH(int, chosen);
    const auto window = makePage(page);
    auto *modes = qobject_cast<TChooseModeDlg *>(window.get());
    auto *counts = qobject_cast<TLevelDlg *>(window.get());
    QWidget *focusOnOpening = nullptr;
    const int result = runPage(*window, [&] {
        // Read on opening. The first item or row must already hold the focus, so Space acts on it.
        focusOnOpening = QApplication::focusWidget();
        // Space chooses the item with the focus; the arrows move the choice.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
        for (int i = 0; i < downs; ++i)
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    });
    // The static_cast gives both sides of the conditional the type QWidget *.
    QCOMPARE(focusOnOpening, modes ? static_cast<QWidget *>(modes->Item[0]) : counts->Row[0]);
    QCOMPARE(result, int(mrOk));
    QCOMPARE(modes ? int(modes->ChosenMode) : int(counts->ExerciseCount), chosen);
}

void TestTelephonePages::countChoiceShowsItsRows_data()
{
    // The fourth row, two tasks, shows only when the services say testRun.
    QTest::addColumn<bool>("testRun");
    QTest::addColumn<QStringList>("rows");
    QTest::newRow("trainee's run: three rows")
        << false << QStringList{"10 Übungen", "20 Übungen", "30 Übungen"};
    QTest::newRow("test run: a fourth row of two tasks")
        << true << QStringList{"10 Übungen", "20 Übungen", "30 Übungen", "2 Übungen"};
}

void TestTelephonePages::countChoiceShowsItsRows()
{
    QFETCH(bool, testRun);
    QFETCH(QStringList, rows);
    TLevelDlg window;
    const int result = runPage(
        window,
        [&] {
            QCOMPARE(window.Label1->text(), QStringLiteral("Bitte wählen Sie die Anzahl der Übungen:"));
            QCOMPARE(window.Label1->font().family(), QStringLiteral("Comic Sans MS"));
            QCOMPARE(window.Label1->font().pixelSize(), 27);
            QVERIFY(window.Label1->font().bold());
            QCOMPARE(window.Label1->palette().color(QPalette::WindowText), QColor(Qt::white));
            // Centred across the window, the whole text in view.
            const QRect text = window.Label1->contentsRect();
            // The label's contents must be at least as wide as the text's advance in its own font,
            // so no part of the text is cut off.
            const int textWidth = window.Label1->fontMetrics().horizontalAdvance(window.Label1->text());
            QVERIFY(text.width() >= textWidth);
            // mapTo turns the text centre into page coordinates. It must lie within 1 pixel of
            // half the page width.
            QVERIFY(qAbs(window.Label1->mapTo(&window, text.center()).x() - window.width() / 2) <= 1);
            QVERIFY(window.Label1->alignment() & Qt::AlignHCenter);

            QCOMPARE(window.LevelGroup->geometry(), QRect(282, 146, 233, 246));
            QCOMPARE(window.LevelGroup->font().family(), QStringLiteral("Comic Sans MS"));
            QCOMPARE(window.LevelGroup->font().pixelSize(), 21);
            QVERIFY(window.LevelGroup->font().bold());
            const QList<QRadioButton *> items(window.Row.begin(), window.Row.end());
            QCOMPARE(visibleTexts(items), rows);
            for (QRadioButton *row : items)
                QVERIFY(!row->isChecked());
        },
        testRun);
    // The action only inspects the page, so runPage's Escape closes it with mrCancel.
    QCOMPARE(result, int(mrCancel));
}

void TestTelephonePages::chosenRowAnswersItsCount_data()
{
    QTest::addColumn<bool>("testRun");
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("count");
    // Rows 0 to 2 give 10, 20 and 30 tasks in any run. Row 3 exists only in a test run and gives
    // 2.
    QTest::newRow("first row: 10 tasks") << false << 0 << 10;
    QTest::newRow("second row: 20 tasks") << false << 1 << 20;
    QTest::newRow("third row: 30 tasks") << false << 2 << 30;
    QTest::newRow("third row in a test run: 30 tasks") << true << 2 << 30;
    QTest::newRow("test-run row: 2 tasks") << true << 3 << 2;
}

void TestTelephonePages::chosenRowAnswersItsCount()
{
    QFETCH(bool, testRun);
    QFETCH(int, row);
    QFETCH(int, count);
    TLevelDlg window;
    const int result = runPage(
        window,
        [&] {
            QTest::mouseClick(window.Row[row], Qt::LeftButton);
            QVERIFY(window.Row[row]->isChecked());
            QTest::mouseClick(window.OKBtn, Qt::LeftButton);
        },
        testRun);
    QCOMPARE(result, int(mrOk));
    QCOMPARE(int(window.ExerciseCount), count);
    QVERIFY(m_messages->entries.isEmpty());
}

void TestTelephonePages::zurueckClearsTheCountAndTheNextShowingStartsAfresh()
{
    TLevelDlg window;
    int result = runPage(
        window,
        [&] {
            // In a test run the fourth row is there, and choosing it sets ExerciseCount to 2.
            QTest::mouseClick(window.Row[3], Qt::LeftButton);
            QTest::mouseClick(window.OKBtn, Qt::LeftButton);
        },
        true);
    QCOMPARE(result, int(mrOk));
    QCOMPARE(int(window.ExerciseCount), 2);

    // The -2 sentinel stays apart from -1, which itemIndex must give when no row is checked.
    int checkedOnOpening = -2;
    bool testRowShown = true;
    result = runPage(window, [&] {
        // Nothing is checked on the second opening, even though the first showing was confirmed
        // with row 3.
        checkedOnOpening = window.itemIndex();
        // This showing runs outside a test run, so the two-task row must be hidden.
        testRowShown = window.Row[3]->isVisible();
        QTest::mouseClick(window.Row[0], Qt::LeftButton);
        // Choosing row 0 and then leaving with Zurück must leave ExerciseCount at 0. It must be
        // neither the 10 just chosen nor the 2 confirmed before.
        QTest::mouseClick(window.CancelBtn, Qt::LeftButton);
    });
    QCOMPARE(checkedOnOpening, -1);
    QVERIFY(!testRowShown);
    QCOMPARE(result, int(mrCancel));
    QCOMPARE(int(window.ExerciseCount), 0);
}

void TestTelephonePages::escapeAndClosingClearTheCountToo_data()
{
    QTest::addColumn<QString>("way");
    QTest::newRow("Escape") << "Escape";
    QTest::newRow("closing the window") << "close";
}

void TestTelephonePages::escapeAndClosingClearTheCountToo()
{
    QFETCH(QString, way);
    TLevelDlg window;
    int result = runPage(window, [&] {
        QTest::mouseClick(window.Row[1], Qt::LeftButton);
        QTest::mouseClick(window.OKBtn, Qt::LeftButton);
    });
    QCOMPARE(result, int(mrOk));
    QCOMPARE(int(window.ExerciseCount), 20);

    // Row 2 is chosen and then abandoned through Escape or closing. The count must drop to 0
    // rather than keep 30 or the 20 confirmed earlier.
    result = runPage(window, [&] {
        QTest::mouseClick(window.Row[2], Qt::LeftButton);
        if (way == QStringLiteral("Escape"))
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        else
            window.close();
    });
    QCOMPARE(result, int(mrCancel));
    QCOMPARE(int(window.ExerciseCount), 0);
}

void TestTelephonePages::aClickAnywhereOnARowChooses_data()
{
    QTest::addColumn<int>("page");
    QTest::addColumn<int>("row");
    QTest::addColumn<QString>("where");
    QTest::addColumn<int>("chosen"); // ChosenMode or ExerciseCount
    // "where" names the spot on the row that spotOnRow returns: the circle, the text, or past the
    // text at the row's end. "chosen" is what that row stands for.
    QTest::newRow("mode choice, on the circle") << int(ModePage) << 0 << "circle" << 1;
    QTest::newRow("mode choice, on the text") << int(ModePage) << 1 << "text" << 2;
    QTest::newRow("mode choice, at the row's end") << int(ModePage) << 2 << "end" << 3;
    QTest::newRow("count choice, on the circle") << int(CountPage) << 0 << "circle" << 10;
    QTest::newRow("count choice, on the text") << int(CountPage) << 1 << "text" << 20;
    QTest::newRow("count choice, at the row's end") << int(CountPage) << 2 << "end" << 30;
}

void TestTelephonePages::aClickAnywhereOnARowChooses()
{
    QFETCH(int, page);
    QFETCH(int, row);
    QFETCH(QString, where);
    QFETCH(int, chosen);
    const auto window = makePage(page);
    auto *modes = qobject_cast<TChooseModeDlg *>(window.get());
    auto *counts = qobject_cast<TLevelDlg *>(window.get());
    const int result = runPage(*window, [&] {
        QRadioButton *target = modes ? modes->Item[row] : counts->Row[row];
        // This check comes first, so that a click at the row's end lands on the row and not just
        // on the space of its text.
        QVERIFY(rowReachesBeyondItsText(target));
        QTest::mouseClick(target, Qt::LeftButton, {}, spotOnRow(target, where));
        QVERIFY(target->isChecked());
        QTest::mouseClick(window->OKBtn, Qt::LeftButton);
    });
    QCOMPARE(result, int(mrOk));
    QCOMPARE(modes ? int(modes->ChosenMode) : int(counts->ExerciseCount), chosen);
    QVERIFY(m_messages->entries.isEmpty());
}

void TestTelephonePages::everyControlHasAnAccessibleName_data()
{
    addPageRows();
}

void TestTelephonePages::everyControlHasAnAccessibleName()
{
    QFETCH(int, page);
    const auto window = makePage(page);
    // The page runs as a test run, so the count page shows its fourth row too, and that row must
    // be named as well.
    const int result = runPage(
        *window,
        [&] {
            QCOMPARE(window->HelpBtn->accessibleName(), QStringLiteral("Hilfe"));
            QCOMPARE(window->CancelBtn->accessibleName(), QStringLiteral("Zurück"));
            QCOMPARE(window->OKBtn->accessibleName(), QStringLiteral("Weiter"));
            int named = 0;
            // findChildren searches all descendants. Hidden widgets and the inner parts of a text
            // box are skipped, and every other visible control must have a non-empty accessible
            // name.
            for (QWidget *control : window->findChildren<QWidget *>()) {
                if (!control->isVisible() || insideTextBox(control))
                    continue;
                QVERIFY2(!control->accessibleName().isEmpty(), qPrintable(control->objectName()));
                ++named;
            }
            // The three status-bar buttons alone give three. Requiring at least five shows the
            // page's own controls were counted too.
            QVERIFY(named >= 5);
        },
        true);
    // The action leaves the page open, so runPage's Escape ends it with mrCancel.
    QCOMPARE(result, int(mrCancel));
}

// QTEST_MAIN creates the application object and runs each private slot, with init and cleanup
// around every data row.
QTEST_MAIN(TestTelephonePages)
#include "tst_telephonepages.moc"
