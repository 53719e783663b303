// The word query, shown modally as the word search run shows it: marks and
// verdicts of an answer, counting once, closing only after an answer.

#include "AbfragDlg.h"
#include "AnnounceRecorder.h"
#include "MediaCatalogue.h"
#include "ModalDriver.h"
#include "RecordingMessages.h"
#include "SearchRun.h"
#include "TaskConfig.h"

#include <QAccessible>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QStyleOptionButton>
#include <QTest>

namespace {

// Two categories of four words; the cities are the ones asked for.
std::shared_ptr<tConfig> wordTable()
{
    // Six rows by three columns, addressed from 1. Row 1 holds the category names, row 2 the
    // articles and rows 3 to 6 the words; column 1 stays empty. For example, i = 2 puts "Wien" in
    // Cells(5, 2) and "Schwarz" in Cells(5, 3).
    auto config = std::make_shared<tConfig>();
    config->RowCount = 6;
    config->ColCount = 3;
    const QStringList cities{"Rom", "Paris", "Wien", "Oslo"};
    const QStringList colours{"Blond", "Rot", "Schwarz", "Grau"};
    config->Cells(1, 2).Text = QStringLiteral("Stadt");
    config->Cells(2, 2).Text = QStringLiteral("die");
    config->Cells(1, 3).Text = QStringLiteral("Haarfarbe");
    config->Cells(2, 3).Text = QStringLiteral("die");
    for (int i = 0; i < 4; ++i) {
        config->Cells(i + 3, 2).Text = cities[i];
        config->Cells(i + 3, 3).Text = colours[i];
    }
    return config;
}

// Asked, correct, asked at the level, correct at the level.
QList<int> counters(const tConfig &config, const QString &item, int level)
{
    // ItemCellPosition's result is dereferenced without a check, so this is only called with words
    // that stand in wordTable.
    const tCell &cell = config.Cells(*ItemCellPosition(config, item));
    // LevelAsked and LevelCorrect are indexed by the level; the tests here use levels 1, 2, 3 and
    // 4.
    return {cell.Asked, cell.Correct, cell.LevelAsked[level], cell.LevelCorrect[level]};
}

int totalAsked(const tConfig &config)
{
    int asked = 0;
    // Starting at row 3 and column 2 skips the header rows and the empty label column, so only the
    // eight words are summed. A total of 1 means that exactly one word was counted once.
    for (int row = 3; row <= config.RowCount; ++row)
        for (int col = 2; col <= config.ColCount; ++col)
            asked += config.Cells(row, col).Asked;
    return asked;
}

// A click where the trainee would click: on the round button of the row.
void clickRow(TAbfragDlg &screen, int row)
{
    // Rows are numbered from 1, as on screen.
    QRadioButton *button = screen.rows().at(row - 1);
    QStyleOptionButton option;
    option.initFrom(button);
    // The click goes to the centre of the indicator rectangle the style reports, not to the centre
    // of the whole button.
    const QRect hit = button->style()->subElementRect(QStyle::SE_RadioButtonIndicator, &option, button);
    QTest::mouseClick(button, Qt::LeftButton, {}, hit.center());
}

QStringList visibleMarkers(const TAbfragDlg &screen)
{
    QStringList names;
    // Gathers visible markers from all three sets by object name. The list is sorted so
    // comparisons ignore set order; for example, a wrong answer gives {"Falsch1", "Richtig4"}.
    for (const auto *set : {&screen.Richtig, &screen.Falsch, &screen.OK})
        for (const QLabel *marker : *set)
            if (marker->isVisible())
                names.append(marker->objectName());
    names.sort();
    return names;
}

// The label stands at the height of the row: its middle is the middle of
// the row's markers.
void checkBesideRow(const QLabel *label, const QLabel *rowMarker)
{
    QVERIFY(label->isVisible());
    // The left edge is fixed at x = 18. The vertical centre must lie within one pixel of the given
    // marker's.
    QCOMPARE(label->x(), 18);
    QVERIFY2(qAbs(label->geometry().center().y() - rowMarker->geometry().center().y()) <= 1,
             qPrintable(label->objectName()));
}

QColor textColour(const QLabel *label)
{
    // The verdict colours are read from the WindowText role of the label's palette.
    return label->palette().color(QPalette::WindowText);
}

} // namespace

// Each test builds its own TAbfragDlg and SearchRun. The recorded messages and help keys live as
// long as the test object and are cleared in init.
class TestAbfragDlg : public QObject
{
    Q_OBJECT

    RecordingMessages m_messages;
    QStringList m_helpKeys;

    // testRun is passed on to the query, and help only records the key, so the Hilfe button can be
    // checked without opening anything.
    ExerciseServices services(bool testRun = false)
    {
        ExerciseServices s;
        s.testRun = testRun;
        s.help = [this](const QString &key) { m_helpKeys.append(key); };
        return s;
    }

    // Points the run at a table, the target word and a level, which ask() reads when it builds the
    // question and counts the answer.
    static void runOn(SearchRun &run, std::shared_ptr<tConfig> config, const QString &target, int level)
    {
        run.Config = std::move(config);
        run.TargetText = target;
        run.Level = level;
    }

    // Shows the query for the run, acts on it and returns ask()'s result.
    static int ask(TAbfragDlg &screen, SearchRun &run, std::function<void()> action)
    {
        // Armed before ask(), so the action runs once the query is modal. ask() blocks until the
        // action has closed the query.
        onNextModal([&](QWidget *) { action(); }, 5000, nullptr, QStringLiteral("the word query"));
        return screen.ask(run);
    }

private slots:
    void initTestCase()
    {
        // A missing or wrong KW_SOURCE_DIR fails the whole test case here, before any query loads
        // its markers.
        BmpPath = qEnvironmentVariable("KW_SOURCE_DIR") + QStringLiteral("/media/BMP/");
        QVERIFY2(MediaFileExists(BmpPath, QStringLiteral("ok.bmp")),
                 "KW_SOURCE_DIR must point at the repository");
    }

    void init()
    {
        // Cleared for each test, since both members outlive a single test function.
        m_messages.entries.clear();
        m_helpKeys.clear();
    }

    void opensWithTheCategoryUnanswered()
    {
        TAbfragDlg screen(services());
        SearchRun run;
        runOn(run, wordTable(), QStringLiteral("Schwarz"), 2);
        const int result = ask(screen, run, [&] {
            // Schwarz lies in the Haarfarbe column, so the question names that category with its
            // article "die". The four rows are that column's words in table order.
            QCOMPARE(screen.QuestionPanel->text(), QStringLiteral("Welches war die letzte Haarfarbe?"));
            QCOMPARE(screen.rows().size(), 4);
            const QStringList words{"Blond", "Rot", "Schwarz", "Grau"};
            for (int row = 1; row <= 4; ++row) {
                QRadioButton *button = screen.rows()[row - 1];
                QCOMPARE(button->text(), words[row - 1]);
                QVERIFY(!button->isChecked());
                // Read out by its word.
                QCOMPARE(QAccessible::queryAccessibleInterface(button)->text(QAccessible::Name),
                         words[row - 1]);
            }
            QVERIFY(screen.ItemGroup->isEnabled());
            QVERIFY(visibleMarkers(screen).isEmpty());
            QVERIFY(!screen.FeedLbl->isVisible());
            QVERIFY(!screen.FeedKorrLbl->isVisible());
            // Hilfe stands 50 px from the left and Weiter 50 px from the right edge of a 40 px
            // status panel that ends at the bottom of the screen.
            QCOMPARE(screen.HelpBtn->x(), 50);
            QCOMPARE(screen.OKBtn->x() + screen.OKBtn->width() + 50, screen.StatusPanel->width());
            QCOMPARE(screen.StatusPanel->height(), 40);
            QCOMPARE(screen.StatusPanel->y() + 40, screen.height());
            // Both buttons must carry a non-empty accessible name.
            for (QWidget *control :
                 {static_cast<QWidget *>(screen.HelpBtn), static_cast<QWidget *>(screen.OKBtn)})
                QVERIFY(!QAccessible::queryAccessibleInterface(control)->text(QAccessible::Name).isEmpty());
            // An answer is needed first; without one, Weiter only warns, as
            // closingWaitsForAnAnswer shows.
            clickRow(screen, 3);
            screen.OKBtn->click();
        });
        QCOMPARE(result, int(mrOk));
        QVERIFY(m_messages.entries.isEmpty());
    }

    void answerIsMarkedAndCounted_data()
    {
        QTest::addColumn<QString>("target");
        QTest::addColumn<int>("clicked");
        QTest::addColumn<QStringList>("markers");
        QTest::addColumn<QString>("verdict");
        QTest::addColumn<QColor>("verdictColour");
        QTest::addColumn<int>("soughtRow"); // 0: "Gesucht wurde:" stays hidden
        QTest::addColumn<QList<int>>("targetCounters");
        // What a screen reader says as the verdict appears.
        QTest::addColumn<QString>("heard");

        // Wien stands in row 3, so clicking row 3 is right. Only ok3 shows, and all four counters
        // of Wien at the level become 1.
        QTest::newRow("right on row 3") << "Wien" << 3 << QStringList{"ok3"} << "Korrekt" << QColor(0, 255, 0)
                                        << 0 << QList<int>{1, 1, 1, 1} << "Korrekt";
        // Row 1 holds Rom while Oslo is in row 4. Falsch1 and Richtig4 show, and the asked
        // counters rise while the correct ones stay 0.
        QTest::newRow("wrong on row 1, target on row 4")
            << "Oslo" << 1 << QStringList{"Falsch1", "Richtig4"} << "Leider falsch!" << QColor(255, 170, 170)
            << 4 << QList<int>{1, 0, 1, 0} << "Leider falsch! Gesucht wurde: Oslo";
    }
    void answerIsMarkedAndCounted()
    {
        QFETCH(QString, target);
        QFETCH(int, clicked);
        QFETCH(QStringList, markers);
        QFETCH(QString, verdict);
        QFETCH(QColor, verdictColour);
        QFETCH(int, soughtRow);
        QFETCH(QList<int>, targetCounters);
        QFETCH(QString, heard);
        // Level 3, so the LevelAsked and LevelCorrect checks read index 3 and not only the totals.
        const int level = 3;
        TAbfragDlg screen(services());
        SearchRun run;
        runOn(run, wordTable(), target, level);
        const tConfig &config = *run.Config;
        QSignalSpy answers(&screen, &TAbfragDlg::answerGiven);

        // Collects what is announced from here on; the first check requires that nothing was
        // announced before the click.
        AnnounceRecorder recorder;
        const int result = ask(screen, run, [&] {
            // The question is read with the screen.
            QCOMPARE(screen.accessibleDescription(), screen.QuestionPanel->text());
            QVERIFY(recorder.texts.isEmpty());
            clickRow(screen, clicked);
            QCOMPARE(recorder.texts, QStringList{heard});
            QCOMPARE(visibleMarkers(screen), markers);
            QCOMPARE(screen.FeedLbl->text(), verdict);
            QCOMPARE(textColour(screen.FeedLbl), verdictColour);
            // soughtRow 0 marks the rows where the click was right.
            const bool right = soughtRow == 0;
            // The verdict stands beside the clicked row's OK marker when right and beside its
            // Falsch marker when wrong.
            checkBesideRow(screen.FeedLbl, right ? screen.OK[clicked - 1] : screen.Falsch[clicked - 1]);
            if (right) {
                QVERIFY(!screen.FeedKorrLbl->isVisible());
            } else {
                QCOMPARE(screen.FeedKorrLbl->text(), QStringLiteral("Gesucht wurde:"));
                QCOMPARE(textColour(screen.FeedKorrLbl), QColor(0, 255, 255));
                checkBesideRow(screen.FeedKorrLbl, screen.Richtig[soughtRow - 1]);
            }
            // Counted at the click, before the screen closes.
            QCOMPARE(counters(config, target, level), targetCounters);
            QCOMPARE(totalAsked(config), 1);
            // After the answer the rows are disabled, while the clicked row stays checked.
            QVERIFY(!screen.ItemGroup->isEnabled());
            QVERIFY(screen.rows()[clicked - 1]->isChecked());
            screen.OKBtn->click();
        });
        QCOMPARE(result, int(mrOk));
        QCOMPARE(answers.count(), 1);
        // The signal carries the clicked row, counted from 1, and whether the answer was right.
        QCOMPARE(answers.first(), (QList<QVariant>{clicked, soughtRow == 0}));
        // The counters are unchanged after closing, so the counting happened only at the click.
        QCOMPARE(counters(config, target, level), targetCounters);
        QCOMPARE(totalAsked(config), 1);
    }

    void aSecondClickCountsNothing()
    {
        TAbfragDlg screen(services());
        SearchRun run;
        runOn(run, wordTable(), QStringLiteral("Oslo"), 1);
        const tConfig &config = *run.Config;
        QSignalSpy answers(&screen, &TAbfragDlg::answerGiven);
        ask(screen, run, [&] {
            // Rom in row 1 is a wrong answer for Oslo.
            clickRow(screen, 1);
            const QStringList marked = visibleMarkers(screen);
            const QPoint verdictAt = screen.FeedLbl->pos();
            // A later click on row 4 and Down plus Space on the keyboard must change nothing: not
            // the markers, the verdict's place or the checked row.
            clickRow(screen, 4);
            QTest::keyClick(screen.rows()[0], Qt::Key_Down);
            QTest::keyClick(screen.rows()[0], Qt::Key_Space);
            QCOMPARE(visibleMarkers(screen), marked);
            QCOMPARE(screen.FeedLbl->text(), QStringLiteral("Leider falsch!"));
            QCOMPARE(screen.FeedLbl->pos(), verdictAt);
            QVERIFY(screen.rows()[0]->isChecked());
            QVERIFY(!screen.rows()[3]->isChecked());
            // Oslo is still counted once as asked and never as correct.
            QCOMPARE(counters(config, QStringLiteral("Oslo"), 1), (QList<int>{1, 0, 1, 0}));
            screen.OKBtn->click();
        });
        QCOMPARE(answers.count(), 1);
        QCOMPARE(totalAsked(config), 1);
    }

    // The query opens with the focus on the first row: Return there answers
    // with that row (as its frame promises) and shows the verdict; the next
    // Return goes on. Escape never answers.
    void returnAnswersWithTheFocusedRow()
    {
        TAbfragDlg screen(services());
        SearchRun run;
        runOn(run, wordTable(), QStringLiteral("Oslo"), 1);
        QSignalSpy answers(&screen, &TAbfragDlg::answerGiven);
        const int result = ask(screen, run, [&] {
            // The focus starts on the first row.
            QCOMPARE(QApplication::focusWidget(), screen.rows()[0]);
            // Escape before an answer only warns. That is the single message checked after ask()
            // returns.
            QTest::keyClick(&screen, Qt::Key_Escape);
            QCOMPARE(answers.count(), 0);
            // Return on the focused row 1 answers with Rom, wrong for Oslo. The query stays open
            // with the verdict shown.
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
            QCOMPARE(answers.count(), 1);
            QCOMPARE(answers.first().first().toInt(), 1);
            QVERIFY(screen.isVisible());
            QVERIFY(!screen.FeedLbl->text().isEmpty());
            // The second Return leaves the query with mrOk.
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        });
        QCOMPARE(result, int(mrOk));
        QCOMPARE(answers.count(), 1);
        QCOMPARE(m_messages.entries.size(), 1); // Escape's warning
    }

    void closingWaitsForAnAnswer_data()
    {
        // way picks the request that requestClose makes: 0 Weiter, 1 Escape, 2 close box.
        QTest::addColumn<int>("way");
        QTest::newRow("Weiter") << 0;
        QTest::newRow("Escape") << 1;
        QTest::newRow("close box") << 2;
    }
    void closingWaitsForAnAnswer()
    {
        QFETCH(int, way);
        TAbfragDlg screen(services());
        SearchRun run;
        runOn(run, wordTable(), QStringLiteral("Rot"), 2);
        auto requestClose = [&] {
            switch (way) {
            case 0:
                // A click takes the focus from the rows.
                QTest::mouseClick(screen.OKBtn, Qt::LeftButton);
                break;
            case 1:
                QTest::keyClick(&screen, Qt::Key_Escape);
                break;
            default:
                screen.close();
                break;
            }
        };
        const int result = ask(screen, run, [&] {
            // Every request before the answer warns and leaves it open.
            for (int times = 1; times <= 2; ++times) {
                // Two rounds: each request adds one warning, so the message count equals times.
                requestClose();
                QVERIFY(screen.isVisible());
                QCOMPARE(m_messages.entries.size(), times);
                QCOMPARE(m_messages.lastText(),
                         QStringLiteral("Bitte wählen Sie ein Wort aus der Liste aus!"));
                QCOMPARE(m_messages.entries.last().kind, quint8(mkWarning));
                QCOMPARE(m_messages.entries.last().buttons, tMsgDlgButtons(mbOK));
            }
            // Warnings count nothing; no word is asked yet.
            QCOMPARE(totalAsked(*run.Config), 0);
            clickRow(screen, 2);
            // After the answer, the same request closes the query without a further warning.
            // Escape and the close box also yield mrOk then.
            requestClose();
        });
        QCOMPARE(result, int(mrOk));
        QVERIFY(!screen.isVisible());
        QCOMPARE(m_messages.entries.size(), 2);
    }

    void helpOpensThePageOfTheQuery()
    {
        TAbfragDlg screen(services());
        SearchRun run;
        runOn(run, wordTable(), QStringLiteral("Rot"), 2);
        ask(screen, run, [&] {
            screen.HelpBtn->click();
            // Help asks for the key "AbfragDlg" and leaves the query open.
            QCOMPARE(m_helpKeys, QStringList{QStringLiteral("AbfragDlg")});
            QVERIFY(screen.isVisible());
            clickRow(screen, 2);
            screen.OKBtn->click();
        });
        // The answer given after help is counted once.
        QCOMPARE(totalAsked(*run.Config), 1);
    }

    void testRunShowsTheAnswerAndLevel()
    {
        TAbfragDlg screen(services(true));
        SearchRun run;
        runOn(run, wordTable(), QStringLiteral("Paris"), 4);
        ask(screen, run, [&] {
            // In a test run the target and the level are added to the question.
            QCOMPARE(screen.QuestionPanel->text(),
                     QStringLiteral("Welches war die letzte Stadt? (Paris, Level : 4)"));
            clickRow(screen, 2);
            screen.OKBtn->click();
        });
    }

    // The query is created once and shown for every task.
    void eachShowingStartsAfresh()
    {
        TAbfragDlg screen(services());
        SearchRun run;
        runOn(run, wordTable(), QStringLiteral("Oslo"), 1);
        ask(screen, run, [&] {
            clickRow(screen, 1);
            screen.OKBtn->click();
        });
        // Same screen and same run, with a target from the other category.
        run.TargetText = QStringLiteral("Blond");
        ask(screen, run, [&] {
            // The answer from the first showing does not carry over.
            QVERIFY(!screen.answered());
            QCOMPARE(screen.QuestionPanel->text(), QStringLiteral("Welches war die letzte Haarfarbe?"));
            QCOMPARE(screen.rows().size(), 4);
            QCOMPARE(screen.rows()[0]->text(), QStringLiteral("Blond"));
            for (QRadioButton *row : screen.rows())
                QVERIFY(!row->isChecked());
            QVERIFY(screen.ItemGroup->isEnabled());
            QVERIFY(visibleMarkers(screen).isEmpty());
            QVERIFY(!screen.FeedLbl->isVisible());
            QVERIFY(!screen.FeedKorrLbl->isVisible());
            clickRow(screen, 1);
            QCOMPARE(visibleMarkers(screen), QStringList{QStringLiteral("OK1")});
            screen.OKBtn->click();
        });
        // Each showing counted its own target at level 1: Oslo wrong, Blond right.
        QCOMPARE(counters(*run.Config, QStringLiteral("Oslo"), 1), (QList<int>{1, 0, 1, 0}));
        QCOMPARE(counters(*run.Config, QStringLiteral("Blond"), 1), (QList<int>{1, 1, 1, 1}));
    }

    // A task file whose target belongs to no category: reported, and the
    // trainee is let go at the first "Weiter" without counting anything.
    void unknownCategoryLetsTheTraineeGo()
    {
        TAbfragDlg screen(services());
        SearchRun run;
        runOn(run, wordTable(), QStringLiteral("Wien"), 1);
        // The first showing answers, so the question panel holds a text to compare with
        // afterwards.
        ask(screen, run, [&] {
            clickRow(screen, 3);
            screen.OKBtn->click();
        });
        const QString earlierQuestion = screen.QuestionPanel->text();
        // Atlantis stands in no column of the table.
        run.TargetText = QStringLiteral("Atlantis");
        const int result = ask(screen, run, [&] {
            // The error is raised while the query is shown, before the action does anything, and
            // exactly once.
            QCOMPARE(m_messages.entries.size(), 1);
            QCOMPARE(m_messages.lastText(), QStringLiteral("ungültige Kategorie"));
            QCOMPARE(m_messages.entries.last().kind, quint8(mkError));
            QVERIFY(screen.rows().isEmpty());
            // The question panel still shows the previous task's question.
            QCOMPARE(screen.QuestionPanel->text(), earlierQuestion);
            // Escape lets the trainee go without the usual warning, and ask() answers mrOk.
            QTest::keyClick(&screen, Qt::Key_Escape);
        });
        QCOMPARE(result, int(mrOk));
        QVERIFY(!screen.answered());
        QCOMPARE(m_messages.entries.size(), 1);
        // Only the earlier Wien answer is counted; Atlantis counts nothing.
        QCOMPARE(totalAsked(*run.Config), 1);
    }
};

QTEST_MAIN(TestAbfragDlg)
#include "tst_abfragdlg.moc"
