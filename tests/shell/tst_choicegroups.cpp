#include "ChooseModeDlg.h"
#include "ExportDlg.h"
#include "Fonts.h"
#include "LevelDlg.h"
#include "LevelKatDlg.h"
#include "RecordingMessages.h"
#include "TagDlg.h"

#include <QAbstractButton>
#include <QApplication>
#include <QButtonGroup>
#include <QPushButton>
#include <QTest>
#include <memory>

// Every choice group of the program chooses with the arrow keys, as radio
// groups do on every platform, also when nothing is chosen yet (as the pages
// before a run open): Down and Right the next item, Up and Left the one
// before, over items that are not shown, and stop at the ends.
namespace {

enum class Screen { WordCount, WordCountTestRun, TeleCount, Mode, DayResults, ExportRange, ExportKind };

struct Opened
{
    std::unique_ptr<QWidget> window;
    QButtonGroup *group = nullptr;
    // What the screen takes from the choice: the count, mode or page chosen.
    std::function<int()> taken;
};

Opened open(Screen screen)
{
    Opened o;
    switch (screen) {
    case Screen::WordCount:
    case Screen::WordCountTestRun: {
        auto *page = new TLevelKatDlg;
        ExerciseServices services;
        services.testRun = screen == Screen::WordCountTestRun;
        page->setServices(services);
        o.window.reset(page);
        o.group = page->LevelGroupItems;
        o.taken = [page] {
            page->OKBtnClick();
            return int(page->ExerciseCount);
        };
        break;
    }
    case Screen::TeleCount: {
        auto *page = new TLevelDlg;
        o.window.reset(page);
        o.group = page->LevelGroupItems;
        o.taken = [page] {
            page->OKBtnClick();
            return int(page->ExerciseCount);
        };
        break;
    }
    case Screen::Mode: {
        auto *page = new TChooseModeDlg;
        o.window.reset(page);
        o.group = page->BoxItems;
        o.taken = [page] { return int(page->ChosenMode); };
        break;
    }
    case Screen::DayResults: {
        auto *dialog = new TTagDlg(ExerciseServices{});
        o.window.reset(dialog);
        o.group = dialog->GroupItems;
        o.taken = [dialog] { return dialog->chosen(); };
        break;
    }
    case Screen::ExportRange:
    case Screen::ExportKind: {
        auto *dialog = new TExportDlg;
        o.window.reset(dialog);
        o.group = screen == Screen::ExportRange ? dialog->GroupItems : dialog->StatGroupItems;
        o.taken = [group = o.group] { return group->checkedId(); };
        break;
    }
    }
    return o;
}

QList<QAbstractButton *> shownItems(QButtonGroup *group)
{
    QList<QAbstractButton *> items;
    for (QAbstractButton *button : group->buttons())
        if (button->isVisible())
            items.append(button);
    return items;
}

} // namespace

Q_DECLARE_METATYPE(Screen)

class TestChoiceGroups : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { Fonts::installSubstitutes(); }

    void arrowsChoose_data()
    {
        QTest::addColumn<Screen>("screen");
        QTest::addColumn<int>("shown");
        // What the screen takes from each shown item, top to bottom.
        QTest::addColumn<QList<int>>("taken");
        QTest::newRow("count of a search") << Screen::WordCount << 3 << QList<int>{8, 16, 32};
        QTest::newRow("count of a search, test run") << Screen::WordCountTestRun << 4 << QList<int>{8, 16, 32, 2};
        QTest::newRow("count of the telephone") << Screen::TeleCount << 3 << QList<int>{};
        QTest::newRow("kind of exercise") << Screen::Mode << 3 << QList<int>{1, 2, 3};
        QTest::newRow("day results") << Screen::DayResults << 2 << QList<int>{0, 1};
        QTest::newRow("export range") << Screen::ExportRange << 4 << QList<int>{};
        QTest::newRow("export kind") << Screen::ExportKind << 2 << QList<int>{};
    }
    void arrowsChoose()
    {
        QFETCH(Screen, screen);
        QFETCH(int, shown);
        QFETCH(QList<int>, taken);
        Opened o = open(screen);
        o.window->show();
        QVERIFY(QTest::qWaitForWindowActive(o.window.get()));
        const QList<QAbstractButton *> items = shownItems(o.group);
        QCOMPARE(items.size(), shown);
        items.first()->setFocus();

        // From the first item: down twice, up three times (against the top),
        // then down past the bottom; each step with the item it reaches.
        QList<Qt::Key> keys{Qt::Key_Down, Qt::Key_Right, Qt::Key_Up, Qt::Key_Left, Qt::Key_Up};
        for (int i = 0; i <= shown; ++i)
            keys.append(Qt::Key_Down);
        int at = 0;
        for (Qt::Key key : keys) {
            const int step = key == Qt::Key_Down || key == Qt::Key_Right ? 1 : -1;
            at = qBound(0, at + step, shown - 1);
            QTest::keyClick(QApplication::focusWidget(), key);
            QCOMPARE(QApplication::focusWidget(), items[at]);
            QCOMPARE(o.group->checkedButton(), items[at]);
        }
        QCOMPARE(at, shown - 1);
        // The screen takes what the arrows chose (a count page closes then).
        if (!taken.isEmpty())
            QCOMPARE(o.taken(), taken[at]);
    }

    // Return on the item a page opens with (focused, nothing chosen) takes
    // that item, as its frame promises, and the page goes on without the
    // warning; a click on "Weiter" with nothing chosen still warns.
    void returnTakesTheFocusedItem_data()
    {
        QTest::addColumn<Screen>("screen");
        QTest::addColumn<bool>("byReturn");
        QTest::newRow("count of a search, Return") << Screen::WordCount << true;
        QTest::newRow("count of the telephone, Return") << Screen::TeleCount << true;
        QTest::newRow("kind of exercise, Return") << Screen::Mode << true;
        QTest::newRow("count of a search, click") << Screen::WordCount << false;
        QTest::newRow("kind of exercise, click") << Screen::Mode << false;
    }
    void returnTakesTheFocusedItem()
    {
        QFETCH(Screen, screen);
        QFETCH(bool, byReturn);
        RecordingMessages messages;
        Opened o = open(screen);
        o.window->show();
        QVERIFY(QTest::qWaitForWindowActive(o.window.get()));
        QAbstractButton *first = o.group->buttons().first();
        QCOMPARE(QApplication::focusWidget(), first);
        if (byReturn)
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        else
            QTest::mouseClick(o.window->findChild<QPushButton *>(QStringLiteral("OKBtn")), Qt::LeftButton);
        QCOMPARE(o.group->checkedButton(), byReturn ? first : nullptr);
        QCOMPARE(messages.entries.size(), byReturn ? 0 : 1);
        QCOMPARE(o.window->isVisible(), !byReturn);
    }

    // The pages before a run open with the focus on their first choice,
    // nothing chosen, so that the first arrow chooses.
    void choicePagesOpenOnTheFirstItem_data()
    {
        QTest::addColumn<Screen>("screen");
        QTest::newRow("count of a search") << Screen::WordCount;
        QTest::newRow("count of the telephone") << Screen::TeleCount;
        QTest::newRow("kind of exercise") << Screen::Mode;
    }
    void choicePagesOpenOnTheFirstItem()
    {
        QFETCH(Screen, screen);
        Opened o = open(screen);
        o.window->show();
        QVERIFY(QTest::qWaitForWindowActive(o.window.get()));
        QCOMPARE(QApplication::focusWidget(), o.group->buttons().first());
        QCOMPARE(o.group->checkedButton(), nullptr);
    }
};

QTEST_MAIN(TestChoiceGroups)
#include "tst_choicegroups.moc"
