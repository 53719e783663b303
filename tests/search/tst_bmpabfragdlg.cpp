// The picture query, shown modally as the picture search run shows it:
// the pictures ready before it opens, rings and labels of an answer in their
// first and their repainted colours, counting once, closing after an answer.

#include "BmpAbfragDlg.h"
#include "MediaCatalogue.h"
#include "ModalDriver.h"
#include "RecordingMessages.h"
#include "SearchRun.h"
#include "Style.h"
#include "TaskConfig.h"

#include <QAccessible>
#include <QApplication>
#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QSignalSpy>
#include <QTest>

namespace {

// Two categories of the delivered pictures.
std::shared_ptr<tConfig> pictureTable()
{
    // The table has the category names in row 1, an article in row 2 and four items per category
    // in rows 3 to 6. Columns 2 and 3 hold Hut and Schuh, so RowCount 6 is two header rows plus
    // four items. For example, Cells(5, 3) holds "Schuh_3".
    auto config = std::make_shared<tConfig>();
    config->RowCount = 6;
    config->ColCount = 3;
    config->Cells(1, 2).Text = QStringLiteral("Hut");
    config->Cells(2, 2).Text = QStringLiteral("der");
    config->Cells(1, 3).Text = QStringLiteral("Schuh");
    config->Cells(2, 3).Text = QStringLiteral("der");
    for (int i = 1; i <= 4; ++i) {
        config->Cells(i + 2, 2).Text = QStringLiteral("Hut_%1").arg(i);
        config->Cells(i + 2, 3).Text = QStringLiteral("Schuh_%1").arg(i);
    }
    return config;
}

// Returns the target's counters in a fixed order: Asked, Correct, LevelAsked[level],
// LevelCorrect[level]. A data row of {1, 0, 1, 0} therefore reads as asked once, not right, asked
// once at that level, not right there. The position from ItemCellPosition is dereferenced
// unchecked, so the item must be in the table.
QList<int> counters(const tConfig &config, const QString &item, int level)
{
    const tCell &cell = config.Cells(*ItemCellPosition(config, item));
    return {cell.Asked, cell.Correct, cell.LevelAsked[level], cell.LevelCorrect[level]};
}

int totalAsked(const tConfig &config)
{
    // Sums Asked over the item rows 3..RowCount and columns 2..ColCount, leaving out both header
    // rows. A total of 1 shows that a single answer was counted in the whole table, not just at
    // the target.
    int asked = 0;
    for (int row = 3; row <= config.RowCount; ++row)
        for (int col = 2; col <= config.ColCount; ++col)
            asked += config.Cells(row, col).Asked;
    return asked;
}

// What the window shows now, read from what was last painted: grabbing the
// widget itself would paint it again and so change the rings' colours.
QImage onScreen(QWidget &window)
{
    // Takes the window's area from the primary screen, so the window must be exposed there. The
    // caller's modal action waits for that before reading anything.
    return QGuiApplication::primaryScreen()->grabWindow(window.winId()).toImage();
}

// The colour at the top of the ring around a position.
QColor ringTop(const QImage &shot, const TBmpAbfragDlg &screen, int position)
{
    // Samples the horizontal centre of the ring's top edge, which lies on the drawn line. The grab
    // covers just the window, so widget geometry can be used as image coordinates.
    const QRect ring = RingRect(screen.image(position)->geometry());
    return shot.pixelColor(ring.center().x(), ring.top());
}

// A label stands centred above the picture, clear of its ring.
void checkAbove(const QLabel *label, const QWidget *picture)
{
    QVERIFY(label->isVisible());
    // One pixel of slack allows for rounding when centring widths of odd parity.
    QVERIFY(qAbs(label->geometry().center().x() - picture->geometry().center().x()) <= 1);
    const QRect ring = RingRect(picture->geometry());
    // The ring's pen straddles the ring rectangle, so half its width reaches outward. The label's
    // bottom must stay above that outer edge, not merely above the rectangle.
    QVERIFY(label->geometry().bottom() < ring.top() - PictureQueryLayout::RingPen / 2);
}

} // namespace

class TestBmpAbfragDlg : public QObject
{
    Q_OBJECT

    RecordingMessages m_messages;
    // Help keys passed to the services' help hook, kept so a test can check which page was asked
    // for without opening help.
    QStringList m_helpKeys;

    // The help lambda captures this, so the fixture must outlive every screen built with these
    // services. The testRun flag switches the question to the form checked in
    // testRunNamesPositionAnswerAndLevel.
    ExerciseServices services(bool testRun = false)
    {
        ExerciseServices s;
        s.testRun = testRun;
        s.help = [this](const QString &key) { m_helpKeys.append(key); };
        return s;
    }

    static void runOn(SearchRun &run, const QString &target, int level)
    {
        // A fresh table for each run, so every test starts with all counters at zero.
        run.Config = pictureTable();
        run.TargetText = target;
        run.Level = level;
    }

    // onNextModal must be registered before screen.ask, because ask blocks until the query closes.
    // The action is the only code that runs while the query is open, so each action below answers
    // and clicks OKBtn to let ask return. The value returned is ask's result, compared against
    // mrOk.
    static int ask(TBmpAbfragDlg &screen, SearchRun &run, std::function<void()> action)
    {
        onNextModal(
            [&](QWidget *) {
                // Screenshots and mouse clicks need a window that is mapped and painted.
                QVERIFY(QTest::qWaitForWindowExposed(&screen));
                action();
            },
            5000, nullptr, QStringLiteral("the picture query"));
        return screen.ask(run);
    }

private slots:
    void initTestCase()
    {
        // BmpPath is global and is read by the screens when they load pictures. Checking for one
        // known file stops the whole run early if the variable is wrong.
        BmpPath = qEnvironmentVariable("KW_SOURCE_DIR") + QStringLiteral("/media/BMP/");
        QVERIFY2(MediaFileExists(BmpPath, QStringLiteral("Hut_1.bmp")),
                 "KW_SOURCE_DIR must point at the repository");
    }

    void init()
    {
        // init runs before each test function, so message counts and help keys are per test.
        m_messages.entries.clear();
        m_helpKeys.clear();
    }

    void picturesAreReadyWhenTheQueryOpens()
    {
        TBmpAbfragDlg screen(services());
        SearchRun run;
        runOn(run, QStringLiteral("Schuh_3"), 2);
        // Checked at the moment the screen is shown, not after.
        QStringList readyAtShow;
        // The filter sees the Show event before the first paint. A picture counts as ready only if
        // its pixmap is loaded and already scaled to its widget's size.
        struct Filter : QObject
        {
            TBmpAbfragDlg *screen;
            QStringList *ready;
            bool eventFilter(QObject *, QEvent *event) override
            {
                if (event->type() == QEvent::Show)
                    for (int k = 1; k <= 4; ++k) {
                        const tQueryPicture *picture = screen->image(k);
                        if (!picture->picture().isNull() && picture->picture().size() == picture->size())
                            ready->append(picture->item());
                    }
                // Returning false lets the Show event go on to the screen unchanged.
                return false;
            }
        };
        auto *filter = new Filter;
        // Parenting the filter to the screen deletes it with the screen; the stack screen is
        // destroyed when the test function returns.
        filter->setParent(&screen);
        filter->screen = &screen;
        filter->ready = &readyAtShow;
        screen.installEventFilter(filter);

        ask(screen, run, [&] {
            // With target Schuh_3, the question names the target's category and not the item
            // itself.
            QCOMPARE(screen.QuestionPanel->text(), QStringLiteral("Welches war der letzte Schuh?"));
            for (int k = 1; k <= 4; ++k) {
                // Each ring must lie fully inside the window, or part of it would be clipped.
                QVERIFY(screen.rect().contains(RingRect(screen.image(k)->geometry())));
                // Read out by their category and number, not by their
                // file names.
                QCOMPARE(QAccessible::queryAccessibleInterface(screen.image(k))->text(QAccessible::Name),
                         QStringLiteral("Schuh %1").arg(k));
            }
            QVERIFY(!screen.FeedLbl->isVisible());
            QVERIFY(!screen.FeedKorrLbl->isVisible());
            // The two buttons are set 50 px in from the left and right ends of the status panel's
            // width.
            QCOMPARE(screen.HelpBtn->x(), 50);
            QCOMPARE(screen.OKBtn->x() + screen.OKBtn->width() + 50, screen.StatusPanel->width());
            // Picture 3 holds the target, so this is a right answer. Without an answer, OKBtn only
            // warns and the query stays open (see closingWaitsForAnAnswer).
            QTest::mouseClick(screen.image(3), Qt::LeftButton);
            screen.OKBtn->click();
        });
        // The order shows that position k holds the target category's item number k.
        QCOMPARE(readyAtShow, (QStringList{"Schuh_1", "Schuh_2", "Schuh_3", "Schuh_4"}));
    }

    void answerRingsLabelsAndCounters_data()
    {
        QTest::addColumn<QString>("target");
        QTest::addColumn<int>("clicked");
        // A nonzero sought value is the position of the target, whose ring and label appear only
        // after a wrong answer. The right row leaves the sought colours as invalid QColor values,
        // which are never compared.
        QTest::addColumn<int>("sought"); // 0: a right answer
        QTest::addColumn<QColor>("chosenFirst");
        QTest::addColumn<QColor>("chosenRepainted");
        QTest::addColumn<QColor>("soughtFirst");
        QTest::addColumn<QColor>("soughtRepainted");
        QTest::addColumn<QList<int>>("targetCounters");

        QTest::newRow("right on 4: one green ring")
            << "Hut_4" << 4 << 0 << QColor(0, 255, 0) << QColor(0, 128, 0) << QColor() << QColor()
            << QList<int>{1, 1, 1, 1};
        // The target Hut_1 sits at position 1 and picture 2 is clicked, so sought is 1. The
        // counters move only Asked and LevelAsked.
        QTest::newRow("wrong on 2 with the target on 1")
            << "Hut_1" << 2 << 1 << QColor(255, 0, 0) << QColor(128, 0, 128) << QColor(0, 255, 255)
            << QColor(0, 0, 255) << QList<int>{1, 0, 1, 0};
    }
    void answerRingsLabelsAndCounters()
    {
        QFETCH(QString, target);
        QFETCH(int, clicked);
        QFETCH(int, sought);
        QFETCH(QColor, chosenFirst);
        QFETCH(QColor, chosenRepainted);
        QFETCH(QColor, soughtFirst);
        QFETCH(QColor, soughtRepainted);
        QFETCH(QList<int>, targetCounters);
        const int level = 1;
        TBmpAbfragDlg screen(services());
        SearchRun run;
        runOn(run, target, level);
        const tConfig &config = *run.Config;
        const QColor background = Style::Background;

        const int result = ask(screen, run, [&] {
            // Before any click, the ring spot shows the background, so no ring is drawn yet.
            QCOMPARE(ringTop(onScreen(screen), screen, clicked), background);
            QTest::mouseClick(screen.image(clicked), Qt::LeftButton);
            QCOMPARE(screen.ItemIndex(), clicked);

            // The verdict label stands over the clicked picture. On a wrong answer, FeedKorrLbl
            // stands over the target.
            checkAbove(screen.FeedLbl, screen.image(clicked));
            if (sought == 0) {
                QCOMPARE(screen.FeedLbl->text(), QStringLiteral("Korrekt"));
                QCOMPARE(screen.FeedLbl->palette().color(QPalette::WindowText), QColor(0, 255, 0));
                QVERIFY(!screen.FeedKorrLbl->isVisible());
            } else {
                QCOMPARE(screen.FeedLbl->text(), QStringLiteral("Leider falsch!"));
                QCOMPARE(screen.FeedLbl->palette().color(QPalette::WindowText), QColor(255, 170, 170));
                QCOMPARE(screen.FeedKorrLbl->text(), QStringLiteral("Gesucht wurde:"));
                QCOMPARE(screen.FeedKorrLbl->palette().color(QPalette::WindowText), QColor(0, 255, 255));
                checkAbove(screen.FeedKorrLbl, screen.image(sought));
            }
            QCOMPARE(counters(config, target, level), targetCounters);
            QCOMPARE(totalAsked(config), 1);

            // The rings as drawn at the answer ...
            const QImage first = onScreen(screen);
            QCOMPARE(ringTop(first, screen, clicked), chosenFirst);
            for (int k = 1; k <= 4; ++k)
                if (k != clicked && k != sought)
                    QCOMPARE(ringTop(first, screen, k), background);
            if (sought != 0)
                QCOMPARE(ringTop(first, screen, sought), soughtFirst);

            // ... and once the window has been painted again.
            screen.repaint();
            // repaint() paints at once. The new grab shows the rings' second colours, e.g. a right
            // answer's ring turning from (0,255,0) to (0,128,0), while untouched positions keep
            // the background.
            const QImage again = onScreen(screen);
            QCOMPARE(ringTop(again, screen, clicked), chosenRepainted);
            if (sought != 0)
                QCOMPARE(ringTop(again, screen, sought), soughtRepainted);
            for (int k = 1; k <= 4; ++k)
                if (k != clicked && k != sought)
                    QCOMPARE(ringTop(again, screen, k), background);
            screen.OKBtn->click();
        });
        QCOMPARE(result, int(mrOk));
        QCOMPARE(counters(config, target, level), targetCounters);
    }

    // The pictures by keyboard: Tab reaches them, the arrows move among them
    // as they lie (two rows of two) without answering, Return, Enter and
    // Space answer with the focused one; then Return goes on.
    void thePicturesByKeyboard_data()
    {
        // Keys are stored as ints and cast back to Qt::Key when sent. The grid is 1 2 over 3 4, so
        // Right adds 1 and Down adds 2 to the position.
        QTest::addColumn<QList<int>>("keys");
        QTest::addColumn<int>("answered");
        QTest::newRow("Return on the first") << QList<int>{Qt::Key_Return} << 1;
        QTest::newRow("right, Space") << QList<int>{Qt::Key_Right, Qt::Key_Space} << 2;
        QTest::newRow("down, Return") << QList<int>{Qt::Key_Down, Qt::Key_Return} << 3;
        QTest::newRow("right, down, Enter") << QList<int>{Qt::Key_Right, Qt::Key_Down, Qt::Key_Enter} << 4;
        // Down, Right, Up, Left goes 1→3→4→2→1, so Return answers with picture 1, proving that
        // each arrow moved focus without answering.
        QTest::newRow("down, right, up, left, Return")
            << QList<int>{Qt::Key_Down, Qt::Key_Right, Qt::Key_Up, Qt::Key_Left, Qt::Key_Return} << 1;
    }
    void thePicturesByKeyboard()
    {
        QFETCH(QList<int>, keys);
        QFETCH(int, answered);
        TBmpAbfragDlg screen(services());
        SearchRun run;
        runOn(run, QStringLiteral("Hut_1"), 1);
        QSignalSpy answers(&screen, &TBmpAbfragDlg::answerGiven);
        ask(screen, run, [&] {
            // The query opens on "&Weiter"; the pictures follow with Tab.
            QCOMPARE(QApplication::focusWidget(), screen.OKBtn);
            // Tabs from OKBtn until picture 1 has focus. The bound of 8 stops the loop if focus
            // never arrives, and the next QCOMPARE then fails.
            for (int i = 0; i < 8 && QApplication::focusWidget() != screen.image(1); ++i)
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            QCOMPARE(QApplication::focusWidget(), screen.image(1));
            for (int key : keys) {
                // Enter is the keypad key, so it is sent with KeypadModifier, as a keyboard would
                // send it.
                QTest::keyClick(QApplication::focusWidget(), Qt::Key(key),
                                key == Qt::Key_Enter ? Qt::KeypadModifier : Qt::NoModifier);
                // As long as no answerGiven was emitted, moving focus must leave ItemIndex at 0.
                if (answers.isEmpty())
                    QCOMPARE(screen.ItemIndex(), 0);
            }
            QCOMPARE(screen.ItemIndex(), answered);
            // Answered, Return on the picture goes on as "Weiter" does.
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
            // Visibility is read before any click. If Return did not close the query, OKBtn is
            // clicked so ask can return and the failed QVERIFY is reported instead of the test
            // hanging.
            const bool wentOn = !screen.isVisible();
            if (!wentOn)
                screen.OKBtn->click();
            QVERIFY(wentOn);
        });
        // Only the first answering key emits answerGiven; the later Return only goes on.
        QCOMPARE(answers.count(), 1);
    }

    void aSecondClickChangesNothing()
    {
        TBmpAbfragDlg screen(services());
        SearchRun run;
        // The target is Hut_1 at position 1, so clicking 2 is wrong. The later clicks include the
        // right picture and the same one again.
        runOn(run, QStringLiteral("Hut_1"), 3);
        QSignalSpy answers(&screen, &TBmpAbfragDlg::answerGiven);
        ask(screen, run, [&] {
            QTest::mouseClick(screen.image(2), Qt::LeftButton);
            const QList<tRing> rings = screen.rings();
            const QPoint verdictAt = screen.FeedLbl->pos();
            const QPoint soughtAt = screen.FeedKorrLbl->pos();
            for (int k : {1, 3, 2})
                QTest::mouseClick(screen.image(k), Qt::LeftButton);
            // Neither the answer, the rings, the labels' places nor the counters may change after
            // the first answer, and no ring appears at 3.
            QCOMPARE(screen.ItemIndex(), 2);
            QCOMPARE(screen.rings(), rings);
            QCOMPARE(screen.FeedLbl->text(), QStringLiteral("Leider falsch!"));
            QCOMPARE(screen.FeedLbl->pos(), verdictAt);
            QCOMPARE(screen.FeedKorrLbl->pos(), soughtAt);
            QCOMPARE(ringTop(onScreen(screen), screen, 3), QColor(Style::Background));
            QCOMPARE(counters(*run.Config, QStringLiteral("Hut_1"), 3), (QList<int>{1, 0, 1, 0}));
            screen.OKBtn->click();
        });
        QCOMPARE(answers.count(), 1);
        QCOMPARE(totalAsked(*run.Config), 1);
    }

    void closingWaitsForAnAnswer_data()
    {
        QTest::addColumn<int>("way");
        QTest::newRow("Weiter") << 0;
        QTest::newRow("Escape") << 1;
        QTest::newRow("close box") << 2;
    }
    void closingWaitsForAnAnswer()
    {
        QFETCH(int, way);
        TBmpAbfragDlg screen(services());
        SearchRun run;
        runOn(run, QStringLiteral("Schuh_2"), 2);
        // 0 is OKBtn, 1 is Escape and 2 is the window's close request; all three must be refused
        // until an answer is given.
        auto requestClose = [&] {
            if (way == 0)
                screen.OKBtn->click();
            else if (way == 1)
                QTest::keyClick(&screen, Qt::Key_Escape);
            else
                screen.close();
        };
        const int result = ask(screen, run, [&] {
            // Each refused attempt adds a new warning, so after the second try there are exactly
            // two entries.
            for (int times = 1; times <= 2; ++times) {
                requestClose();
                QVERIFY(screen.isVisible());
                QCOMPARE(m_messages.entries.size(), times);
                QCOMPARE(m_messages.lastText(), QStringLiteral("Bitte beantworten Sie zunächst die Frage!"));
                QCOMPARE(m_messages.entries.last().kind, quint8(mkWarning));
                QCOMPARE(m_messages.entries.last().buttons, tMsgDlgButtons(mbOK));
            }
            // Refused closings count nothing.
            QCOMPARE(totalAsked(*run.Config), 0);
            QTest::mouseClick(screen.image(2), Qt::LeftButton);
            // After an answer, the same way of closing now ends the query with mrOk, even for
            // Escape and the close box, and adds no further message.
            requestClose();
        });
        QCOMPARE(result, int(mrOk));
        QVERIFY(!screen.isVisible());
        QCOMPARE(m_messages.entries.size(), 2);
    }

    void helpOpensThePageOfTheQuery()
    {
        TBmpAbfragDlg screen(services());
        SearchRun run;
        runOn(run, QStringLiteral("Schuh_2"), 2);
        ask(screen, run, [&] {
            screen.HelpBtn->click();
            // The help key is passed to the services' hook exactly as the screen sends it, and the
            // query stays open afterwards.
            QCOMPARE(m_helpKeys, QStringList{QStringLiteral("XBMpAbfragDlg")});
            QVERIFY(screen.isVisible());
            QTest::mouseClick(screen.image(1), Qt::LeftButton);
            screen.OKBtn->click();
        });
    }

    void testRunNamesPositionAnswerAndLevel()
    {
        TBmpAbfragDlg screen(services(true));
        SearchRun run;
        runOn(run, QStringLiteral("Hut_3"), 4);
        ask(screen, run, [&] {
            // In a test run the question names the category, then P. with the target's position,
            // the target and Lev. with the level. For Hut_3 at level 4 that gives "Hut?
            // (P.3,Hut_3,Lev.4)".
            QCOMPARE(screen.QuestionPanel->text(), QStringLiteral("Hut? (P.3,Hut_3,Lev.4)"));
            QTest::mouseClick(screen.image(3), Qt::LeftButton);
            screen.OKBtn->click();
        });
    }

    // The screen is created once; a new showing replaces the pictures and
    // starts without rings or labels.
    void eachShowingStartsAfresh()
    {
        TBmpAbfragDlg screen(services());
        SearchRun run;
        runOn(run, QStringLiteral("Hut_1"), 2);
        ask(screen, run, [&] {
            // First showing: the target Hut_1 is at 1 and picture 2 is clicked, a wrong answer.
            QTest::mouseClick(screen.image(2), Qt::LeftButton);
            screen.OKBtn->click();
        });
        // The table and level are kept; only the target changes to the other category.
        run.TargetText = QStringLiteral("Schuh_4");
        ask(screen, run, [&] {
            QVERIFY(!screen.answered());
            QCOMPARE(screen.ItemIndex(), 0);
            QVERIFY(screen.rings().isEmpty());
            QCOMPARE(screen.image(1)->item(), QStringLiteral("Schuh_1"));
            QVERIFY(!screen.FeedLbl->isVisible());
            QVERIFY(!screen.FeedKorrLbl->isVisible());
            QCOMPARE(ringTop(onScreen(screen), screen, 2), QColor(Style::Background));
            QTest::mouseClick(screen.image(4), Qt::LeftButton);
            screen.OKBtn->click();
        });
        // Clicking 4 with the target Schuh_4 is right, so all four counters read 1 at level 2.
        QCOMPARE(counters(*run.Config, QStringLiteral("Schuh_4"), 2), (QList<int>{1, 1, 1, 1}));
    }

    void unknownCategoryLetsTheTraineeGo()
    {
        TBmpAbfragDlg screen(services());
        SearchRun run;
        runOn(run, QStringLiteral("Hut_2"), 1);
        ask(screen, run, [&] {
            QTest::mouseClick(screen.image(2), Qt::LeftButton);
            screen.OKBtn->click();
        });
        // "Zylinder" is not among the category names in row 1 of the table.
        run.TargetText = QStringLiteral("Zylinder");
        // The first, answered round left one warning-free answer; the error is the sole message
        // this round shows.
        const int result = ask(screen, run, [&] {
            QCOMPARE(m_messages.lastText(), QStringLiteral("ungültige Kategorie"));
            QCOMPARE(m_messages.entries.last().kind, quint8(mkError));
            // The pictures of the last task are gone and cannot be answered.
            for (int k = 1; k <= 4; ++k) {
                QVERIFY(screen.image(k)->picture().isNull());
                QTest::mouseClick(screen.image(k), Qt::LeftButton);
            }
            QVERIFY(!screen.answered());
            screen.OKBtn->click();
        });
        // The query can be left without an answer here, and still returns mrOk.
        QCOMPARE(result, int(mrOk));
        QCOMPARE(m_messages.entries.size(), 1);
        // Only the first round's answer is counted; clicks on the emptied pictures count nothing.
        QCOMPARE(totalAsked(*run.Config), 1);
    }
};

QTEST_MAIN(TestBmpAbfragDlg)
#include "tst_bmpabfragdlg.moc"
