/*
 * Drives the word-search and picture-search chains of the work area from start to finish through a
 * ChainDriver. The driver hands each opened screen to onScreen, passes widgets to the meanwhile
 * hook and records class names in seen. playChain scripts the trainee's clicks and collects the
 * levels and query geometries. Each test then checks the order of screens, the day-list records in
 * the Session, the tips and the chart. init builds a fresh Session with one user and an opened day
 * in a temporary data folder for every test and row, and initTestCase points the media folders at
 * the source tree once.
 */
#include "AbfragDlg.h"
#include "BmpAbfragDlg.h"
#include "BmpErkl2Dlg.h"
#include "BmpErklaer3Dlg.h"
#include "BmpErklaerDlg.h"
#include "BmpKatDlg.h"
#include "ChainDriver.h"
#include "FakeSoundPlayer.h"
#include "Folders.h"
#include "Fonts.h"
#include "GraphDlg.h"
#include "GraphPanel.h"
#include "LevelKatDlg.h"
#include "MediaCatalogue.h"
#include "MonotonicClock.h"
#include "Random.h"
#include "RecordingMessages.h"
#include "ResultFiles.h"
#include "Scaling.h"
#include "ScreenInfo.h"
#include "SearchRun.h"
#include "Session.h"
#include "TaskTables.h"
#include "Tips.h"
#include "UserRegistry.h"
#include "WorkAreaDispatch.h"
#include "WortDlg.h"
#include "XErklaer2Dlg.h"
#include "XErklaer3Dlg.h"
#include "XErklaerDlg.h"

#include <QImage>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

namespace {

// Returns null when w is not a Screen, so callers chain as<...>() tests in if/else branches to
// find out which screen has just opened.
template <class Screen> Screen *as(QWidget *w)
{
    return qobject_cast<Screen *>(w);
}

} // namespace

class TestSearchChains : public QObject
{
    Q_OBJECT

    QTemporaryDir m_data;
    // Built in init and reset in cleanup, so each test function and each data row starts with
    // empty day lists and fresh tips.
    std::unique_ptr<Session> m_session;
    // Fake player handed to every run through services(), so no real sound device is touched.
    FakeSoundPlayer m_sound;
    // Built once for the whole test object with seed 5, so the task sequence repeats between test
    // runs but carries its state from one test to the next.
    RandomSource m_random{5};
    // Counts calls of the tips callback; zeroed in init, and a complete run expects exactly one.
    int m_tipsShown = 0;

    // The returned bundle points at members of this test object, so it must not outlive the test
    // object.
    ExerciseServices services()
    {
        ExerciseServices s;
        s.sound = &m_sound;
        s.random = &m_random;
        s.clock = &SystemClock();
        s.testRun = true; // intervals of 1 ms and the "2 Übungen" row
        // Captures this and only counts calls instead of showing a tip.
        s.tips = [this] { ++m_tipsShown; };
        return s;
    }

    // The trainee's way through the pages of a chain: on the second page
    // "&Zurück" once (back to the count choice), everywhere else on; two
    // tasks; the first answered right, the second wrong.
    // queryBounds gets each query's bounds and the size of its "&Weiter".
    void playChain(ChainDriver &driver, tWorkAreaDispatch &dispatch, bool words, QList<int> &levels,
                   QList<QRect> &queryBounds)
    {
        // Heap counters shared by every copy of the onScreen lambda, which captures by value with
        // [=], so counts persist across calls.
        auto secondPageShowings = std::make_shared<int>(0);
        auto answered = std::make_shared<int>(0);
        // The run screen whose run() supplies the current Level and TargetText, which the query
        // branches read to answer right or wrong on purpose.
        TSearchRunScreen *runScreen = words ? static_cast<TSearchRunScreen *>(dispatch.WortDlg)
                                            : static_cast<TSearchRunScreen *>(dispatch.BmpKatDlg);
        // levels and queryBounds are captured by reference, so the caller's lists fill as queries
        // open and must outlive the driver's use of onScreen.
        driver.onScreen = [=, &levels, &queryBounds](QWidget *w) {
            if (auto *count = as<TLevelKatDlg>(w)) {
                // Row[3] is the two-task row (see the testRun comment); the click goes in as a
                // real mouse press at x=5, mid-height, rather than through click().
                QTest::mouseClick(count->Row[3], Qt::LeftButton, {}, QPoint(5, count->Row[3]->height() / 2));
                count->OKBtn->click();
            } else if (as<TXErklaer2Dlg>(w) || as<TBmpErkl2Dlg>(w)) {
                // First showing of a second introduction presses CancelBtn ("&Zurück") and returns
                // to the count choice; the second showing goes on, which gives the doubled
                // count/intro2 pair in the expected seen list.
                auto *page = static_cast<TChainPage *>(w);
                (++*secondPageShowings == 1 ? page->CancelBtn : page->OKBtn)->click();
            } else if (auto *page = qobject_cast<TChainPage *>(w)) {
                page->OKBtn->click();
            } else if (auto *query = as<TAbfragDlg>(w)) {
                // Two rects per query: its window geometry, then its OK button size placed at the
                // origin; two queries give the four rects checked later.
                queryBounds << query->geometry() << QRect(QPoint(0, 0), query->OKBtn->size());
                levels << runScreen->run()->Level;
                const QString target = runScreen->run()->TargetText;
                // The counter reaches 1 only on the first query, so the first is answered right
                // and the second wrong.
                const bool right = ++*answered == 1;
                // Picks the first row whose accessible name equals the target when right, or
                // differs from it when wrong; if no row matches, none is clicked and OK is still
                // pressed.
                for (QRadioButton *row : query->rows())
                    if ((row->accessibleName() == target) == right) {
                        row->click();
                        break;
                    }
                query->OKBtn->click();
            } else if (auto *query = as<TBmpAbfragDlg>(w)) {
                queryBounds << query->geometry() << QRect(QPoint(0, 0), query->OKBtn->size());
                levels << runScreen->run()->Level;
                const QString target = runScreen->run()->TargetText;
                const bool right = ++*answered == 1;
                // Slots are numbered 1 to 4; disabled slots are skipped so the click lands on an
                // offered picture.
                for (int k = 1; k <= 4; ++k)
                    if (query->image(k)->isEnabled() &&
                        (query->image(k)->item() == target) == right) {
                        query->ImageClick(k);
                        break;
                    }
                query->OKBtn->click();
            } else if (auto *charts = as<TGraphDlg>(w)) {
                // The chart's comment button is pressed before OK; the test still expects no
                // recorded message afterwards.
                charts->CommentBtn->click();
                charts->OKBtn->click();
            }
        };
        // Presses the run screen's start panel whenever it is visible and enabled, which starts
        // each task; every other widget is ignored.
        driver.meanwhile = [runScreen](QWidget *w) {
            if (w == runScreen && runScreen->StartPanel->isVisible() && runScreen->StartPanel->isEnabled())
                runScreen->StartPanel->click();
        };
    }

private slots:
    void initTestCase()
    {
        Fonts::installSubstitutes();
        // KW_SOURCE_DIR must be set to the source tree; each of the four folder globals ends in a
        // slash.
        const QString media = qEnvironmentVariable("KW_SOURCE_DIR") + QStringLiteral("/media/");
        InstallPath = media;
        BmpPath = media + QStringLiteral("BMP/");
        WavPath = media + QStringLiteral("WAV/");
        HlpPath = media + QStringLiteral("HLP/");
    }

    void init()
    {
        // The session keeps its files in the test object's temporary folder, with a trailing slash
        // added.
        m_session = std::make_unique<Session>(m_data.path() + QStringLiteral("/"));
        auto user = std::make_unique<tUser>();
        user->Name = QStringLiteral("Max");
        // The new user is selected before openDay opens the day's lists.
        m_session->setUser(m_session->appendUser(std::move(user)));
        m_session->openDay();
        m_tipsShown = 0;
    }

    void cleanup() { m_session.reset(); }

    void aCompleteRunIsStoredAndCharted_data()
    {
        QTest::addColumn<bool>("words");
        QTest::newRow("word search") << true;
        QTest::newRow("picture search") << false;
    }
    void aCompleteRunIsStoredAndCharted()
    {
        QFETCH(bool, words);
        // Parent of the dispatch's screens; all of them go when this test function returns.
        QWidget parent;
        tWorkAreaDispatch dispatch(&parent);
        dispatch.setSession(m_session.get());
        ChainDriver driver;
        QList<int> levels; // of the two tasks, as the queries met them
        QList<QRect> queryBounds;
        playChain(driver, dispatch, words, levels, queryBounds);
        // Records every message box raised during the chain; a complete run must raise none.
        RecordingMessages messages;
        // The queries are made for each run, after the start-up scaling:
        // on a wide screen they must be stretched like the screens made
        // before it.
        const QSize wide(1366, 768);
        // A simulated 1366x768 screen at 32 bits, and the scale taken from it, are set before the
        // chain starts; both are reset right after the click returns so later tests see the
        // defaults.
        SetScreenInfo(tScreenInfo{wide, 32});
        SetProgramScale(ScaleFor(0, wide));
        // The chain runs to its end inside this call, as the driver answers each screen; the
        // checks below come after it returns.
        if (words)
            dispatch.SpurensicherungClick(services());
        else
            dispatch.FestnahmeClick(services());
        SetScreenInfo(std::nullopt);
        SetProgramScale(tScale{});
        QCOMPARE(queryBounds.size(), 4);
        // Even index: a query window, which must fill the wide screen; odd index: its OK button, a
        // 150x30 base rect scaled by the same factor.
        for (int k = 0; k < queryBounds.size(); k += 2) {
            QCOMPARE(queryBounds[k].size(), wide);
            QCOMPARE(queryBounds[k + 1], ScaleBounds(QRect(0, 0, 150, 30), ScaleFor(0, wide)));
        }

        const QString intro1 = words ? "TXErklaerDlg" : "TBmpErklaerDlg";
        const QString intro2 = words ? "TXErklaer2Dlg" : "TBmpErkl2Dlg";
        const QString intro3 = words ? "TXErklaer3Dlg" : "TBmpErklaer3Dlg";
        const QString runName = words ? "TWortDlg" : "TBmpKatDlg";
        const QString query = words ? "TAbfragDlg" : "TBmpAbfragDlg";
        // Expected path: intro, count, second intro ("&Zurück"), count again, second intro, third
        // intro, run, two queries, chart.
        QCOMPARE(driver.seen, (QStringList{intro1, "TLevelKatDlg", intro2, "TLevelKatDlg", intro2, intro3,
                                           runName, query, query, "TGraphDlg"}));
        QVERIFY2(messages.entries.isEmpty(), qPrintable(messages.lastText()));
        // The tip area is 1 for word search and 2 for picture search, and the pick stored for that
        // area lies in 1..9.
        QCOMPARE(m_session->tips.area, qint16(words ? 1 : 2));
        const qint16 pick = m_session->tips.picks[words ? 1 : 2];
        QVERIFY(pick >= 1 && pick <= 9);
        QCOMPARE(m_tipsShown, 1);

        // One record: two questions, the first right, at the levels the run
        // asked them.
        QCOMPARE(levels.size(), 2);
        // Counts indexed by level 1..4, built from the levels the queries met; e.g. levels 3 and 3
        // give asked[3]=2 and correct[3]=1, while levels 2 and 4 give asked[2]=asked[4]=1 and
        // correct[2]=1.
        tIndexed<quint16, 1, 4> asked, correct;
        asked[levels[0]] += 1;
        correct[levels[0]] += 1;
        asked[levels[1]] += 1;
        // value(0) gives a default record on an empty list; the size checks below rule that out.
        const tKatStat stored = words ? tKatStat(m_session->dayLists()->Word.value(0))
                                      : tKatStat(m_session->dayLists()->Picture.value(0));
        QCOMPARE((words ? m_session->dayLists()->Word.size() : m_session->dayLists()->Picture.size()), 1);
        QCOMPARE((words ? m_session->dayLists()->Picture.size() : m_session->dayLists()->Word.size()), 0);
        QCOMPARE(stored.Kind, qint16(2));
        QVERIFY(stored.DateTime > 0);
        QCOMPARE(stored.Asked, asked);
        QCOMPARE(stored.Correct, correct);
        // The charts showed this run.
        QCOMPARE(dispatch.GraphDlg->ChartMode, words ? 2 : 1);
        QStringList positions;
        for (const tBarValue &bar : dispatch.GraphDlg->LevelChart->bars())
            positions << bar.Label;
        // One bar per distinct level: the same level twice makes one bar, two different levels
        // make two.
        QCOMPARE(positions.size(), levels[0] == levels[1] ? 1 : 2);
    }

    // Cancelling at any page or in the run stores nothing and shows no chart.
    void cancellingStoresNothing_data()
    {
        // Every row goes through the word-search chain, so the class names are those of its pages.
        QTest::addColumn<QString>("cancelAt");
        QTest::newRow("first introduction") << "TXErklaerDlg";
        QTest::newRow("count choice") << "TLevelKatDlg";
        QTest::newRow("second introduction") << "TXErklaer2Dlg";
        QTest::newRow("third introduction") << "TXErklaer3Dlg";
        QTest::newRow("the run") << "TWortDlg";
    }
    void cancellingStoresNothing()
    {
        QFETCH(QString, cancelAt);
        RecordingMessages messages;
        messages.answer = mrYes; // "Möchten Sie wirklich abbrechen?"
        QWidget parent;
        tWorkAreaDispatch dispatch(&parent);
        dispatch.setSession(m_session.get());
        ChainDriver driver;
        driver.onScreen = [&](QWidget *w) {
            // Matches the screen by class name and rejects it as Escape would; for TWortDlg the
            // run first asks its abort question, which messages answers with mrYes.
            if (QString::fromLatin1(w->metaObject()->className()) == cancelAt) {
                // Escape; the run asks first and is answered "Ja".
                static_cast<QDialog *>(w)->reject();
                return;
            }
            if (auto *count = as<TLevelKatDlg>(w)) {
                // Here a plain click() selects the two-task row.
                count->Row[3]->click();
                count->OKBtn->click();
            } else if (auto *page = qobject_cast<TChainPage *>(w)) {
                page->OKBtn->click();
            }
        };
        dispatch.SpurensicherungClick(services());
        // The cancelled screen was reached, and neither a query nor the chart followed it.
        QVERIFY(driver.seen.contains(cancelAt));
        QVERIFY(!driver.seen.contains("TGraphDlg"));
        QVERIFY(!driver.seen.contains("TAbfragDlg"));
        QCOMPARE(m_session->dayLists()->Word.size(), 0);
        // The abort question is checked only when the run itself was cancelled.
        if (cancelAt == "TWortDlg")
            QCOMPARE(messages.lastText(), QStringLiteral("Möchten Sie wirklich abbrechen?"));
    }

    // "&Zurück" from the third introduction walks back page by page; on the
    // first page it leaves the work area.
    void backStepsToTheDoors()
    {
        QWidget parent;
        tWorkAreaDispatch dispatch(&parent);
        dispatch.setSession(m_session.get());
        ChainDriver driver;
        // Shared flag: once the third introduction is seen, every later page presses "&Zurück".
        auto reachedThird = std::make_shared<bool>(false);
        driver.onScreen = [reachedThird](QWidget *w) {
            auto *page = qobject_cast<TChainPage *>(w);
            if (!page)
                return;
            if (as<TXErklaer3Dlg>(w))
                *reachedThird = true;
            // Before the third page the count choice takes Row[0]; once it has been seen, the
            // count page is only stepped back from.
            if (auto *count = as<TLevelKatDlg>(w); count && !*reachedThird)
                count->Row[0]->click();
            (*reachedThird ? page->CancelBtn : page->OKBtn)->click();
        };
        dispatch.SpurensicherungClick(services());
        // Forward through four pages, then back through three to the first, whose "&Zurück" leaves
        // the chain.
        QCOMPARE(driver.seen, (QStringList{"TXErklaerDlg", "TLevelKatDlg", "TXErklaer2Dlg", "TXErklaer3Dlg",
                                           "TXErklaer2Dlg", "TLevelKatDlg", "TXErklaerDlg"}));
        QCOMPARE(m_session->dayLists()->Word.size(), 0);
    }

    // Every picture of the chosen case is checked when the door opens: with
    // one missing the trainee is told which and stays at the doors.
    void aMissingPictureKeepsThePictureDoorShut()
    {
        // An empty temporary folder serves as the picture folder; BmpPath is restored right after
        // the click, before any check can return early.
        QTemporaryDir empty;
        const QString media = BmpPath;
        BmpPath = empty.path() + QStringLiteral("/");
        QWidget parent;
        tWorkAreaDispatch dispatch(&parent);
        dispatch.setSession(m_session.get());
        ChainDriver driver;
        RecordingMessages messages;
        dispatch.FestnahmeClick(services());
        BmpPath = media;
        // The door stays shut: not a single screen opened.
        QVERIFY(driver.seen.isEmpty());
        QCOMPARE(messages.entries.size(), 1);
        QVERIFY(messages.lastText().startsWith(QStringLiteral("Das Bild ")));
        QVERIFY(messages.lastText().endsWith(QStringLiteral(".bmp fehlt oder ist beschädigt.")));
        QCOMPARE(m_session->dayLists()->Picture.size(), 0);
    }

    // Hut.bmp is a valid 8x8 bitmap, while Koffer.bmp starts with "BM" but holds no picture;
    // FirstUnreadablePicture names the first file it cannot read, or returns a null string when
    // every named picture loads.
    void unreadablePicturesAreNamed()
    {
        QTemporaryDir dir;
        QImage(8, 8, QImage::Format_RGB32).save(dir.filePath("Hut.bmp"), "BMP");
        QFile broken(dir.filePath("Koffer.bmp"));
        QVERIFY(broken.open(QIODevice::WriteOnly));
        broken.write("BM not a picture");
        broken.close();
        const QString media = BmpPath;
        BmpPath = dir.path() + QStringLiteral("/");
        // A 3x3 grid in which only cells (3,2) and (3,3) name pictures.
        tConfig config;
        config.RowCount = 3;
        config.ColCount = 3;
        config.Cells(3, 2).Text = QStringLiteral("Hut");
        config.Cells(3, 3).Text = QStringLiteral("Koffer");
        const QString first = FirstUnreadablePicture(config);
        config.Cells(3, 3).Text = QStringLiteral("Hut");
        const QString none = FirstUnreadablePicture(config);
        // Restored before the comparisons, since a failing QCOMPARE returns at once.
        BmpPath = media;
        QCOMPARE(first, QStringLiteral("Koffer.bmp"));
        QCOMPARE(none, QString());
    }
};

// QTEST_MAIN creates a QApplication, which the widget screens need.
QTEST_MAIN(TestSearchChains)
#include "tst_searchchains.moc"
