// The word search run screen without a window system: whole test runs
// through a query double, the steps and their timers against a clock the
// test moves, help and the close question.

#include "AnnounceRecorder.h"
#include "MediaCatalogue.h"
#include "RecordingMessages.h"
#include "ResultRecords.h"
#include "SearchRunDriver.h"
#include "WortDlg.h"

#include <QAccessible>
#include <QImage>
#include <QLabel>
#include <QRadioButton>
#include <QSignalSpy>

namespace {

// Four categories of four words, as the delivered word sets.
std::shared_ptr<tConfig> wordTable()
{
    // Row 1 gets the category names and row 2 their articles, from column 2 on. The words are
    // listed row by row, so column c takes words[c], words[c + 4], words[c + 8] and words[c + 12].
    // For c = 0 (Stadt) that gives Rom, Oslo, Kiel and Bonn.
    const QStringList names{"Stadt", "Farbe", "Tier", "Beruf"};
    const QStringList articles{"die", "die", "das", "der"};
    const QStringList words{"Rom",  "Gelb", "Hund",  "Koch",  "Oslo", "Blau", "Katze", "Maler",
                            "Kiel", "Grün", "Pferd", "Bauer", "Bonn", "Rot",  "Esel",  "Lehrer"};
    // RowCount 6 and ColCount 5 are the highest row (3 + 3) and column (2 + 3) that the loop below
    // fills.
    auto config = std::make_shared<tConfig>();
    config->RowCount = 6;
    config->ColCount = 5;
    for (int c = 0; c < 4; ++c) {
        config->Cells(1, c + 2).Text = names[c];
        config->Cells(2, c + 2).Text = articles[c];
        for (int r = 0; r < 4; ++r)
            config->Cells(r + 3, c + 2).Text = words[r * 4 + c];
    }
    return config;
}

// The three ways closeQuestion leaves the screen: the Escape key, the Abbruch button (EndBtn), and
// closing the window as the close box does.
enum class CloseBy { Escape, EndButton, CloseBox };

} // namespace

// Declared as a metatype so that QTest::addColumn<CloseBy> and QFETCH can carry the enum through a
// data table.
Q_DECLARE_METATYPE(CloseBy)

class TestWortDlg : public QObject
{
    Q_OBJECT

    QTemporaryDir m_bmp;

    // A screen opened outside a modal loop, so that the test calls its
    // handlers itself; the timers then never get to fire.
    void open(TWortDlg &screen, RunScreenServices &services, int taskCount = 2)
    {
        // open always passes false to services(), while the whole-run tests below, driven by
        // runThrough, pass true.
        screen.setServices(services.services(false));
        // Two tasks by default, which is the "von 2" that the status texts checked below expect.
        screen.TaskCount = taskCount;
        // show(), not exec(): the call returns at once, and the test calls the step handlers
        // itself.
        screen.show();
    }
    // Steps into the run: 0 waiting, 1 the pause after the start, 2 the first word.
    void advance(TWortDlg &screen, int steps)
    {
        // The start button leads into the pause; only then does calling the pause handler bring
        // the first word.
        if (steps >= 1)
            screen.StartPanelClick();
        if (steps >= 2)
            screen.PauseTimerTimer();
    }

private slots:
    void initTestCase()
    {
        // The temporary folder must exist; otherwise the bitmap written below and every
        // BmpPath-based check have nowhere to go.
        QVERIFY(m_bmp.isValid());
        // The trailing slash is needed because file names are appended straight to BmpPath, as in
        // BmpPath + "beach.bmp".
        BmpPath = m_bmp.path() + QLatin1Char('/');
        // The size and colour do not matter. theBeachIsShownWhenThere only checks that some
        // picture is loaded and is fitted to its label.
        QImage beach(96, 40, QImage::Format_RGB32);
        beach.fill(QColor(250, 220, 120));
        QVERIFY(beach.save(BmpPath + QStringLiteral("beach.bmp"), "BMP"));
    }

    // Runs before each test function, so a test that changes the word table or the show time
    // cannot leak into the next one.
    void init()
    {
        TaskTables(tExercise::Words).CurConfig = wordTable();
        // 2000 ms is the word display time the timer checks below expect, such as 2000 - 3 in
        // stepsFollowThePlan.
        TaskTables(tExercise::Words).Settings.ShowTime = 2000;
    }

    void aTestRunCountsEachAnswerAtItsLevel_data()
    {
        // One entry per task of the run: true answers it right, false answers it wrong.
        QTest::addColumn<QList<bool>>("answers");
        QTest::newRow("right, then wrong") << QList<bool>{true, false};
        QTest::newRow("wrong, then right") << QList<bool>{false, true};
        QTest::newRow("both wrong") << QList<bool>{false, false};
    }
    void aTestRunCountsEachAnswerAtItsLevel()
    {
        QFETCH(QList<bool>, answers);
        RecordingMessages messages;
        RunScreenServices services;
        TWortDlg screen;
        // The screen is not opened here; runThrough drives the whole run, including the query
        // after each task.
        screen.setServices(services.services(true));
        screen.TaskCount = 2;

        const RunThrough seen = runThrough(screen, answers);

        // The screen closed by itself after the last query, without asking.
        QCOMPARE(seen.result, int(mrOk));
        // No message was recorded, so the close question never came up on a normal end.
        QVERIFY(messages.entries.isEmpty());
        QCOMPARE(seen.tasks.size(), 2);
        QCOMPARE(seen.signalsSeen, expectedSignals(seen));

        // Two tasks of a test run are one of level 1 and one of level 2.
        QCOMPARE(QSet<int>({seen.tasks[0].level, seen.tasks[1].level}), QSet<int>({1, 2}));
        // SummarizeLevels fills the record from the current word table's results. Its counts are
        // compared level by level with what the run actually asked.
        tWortKatStat record;
        QVERIFY(SummarizeLevels(*TaskTables(tExercise::Words).CurConfig, record));
        // Levels 3 and 4 must show 0 asked and 0 correct. For "right, then wrong" with the first
        // task at level 2, level 2 gets 1 asked and 1 correct, and level 1 gets 1 asked and 0
        // correct.
        for (int level = 1; level <= 4; ++level) {
            int asked = 0;
            int correct = 0;
            for (const RunThrough::Task &task : seen.tasks)
                if (task.level == level) {
                    ++asked;
                    correct += task.right ? 1 : 0;
                }
            QCOMPARE(int(record.Asked[level]), asked);
            QCOMPARE(int(record.Correct[level]), correct);
        }
        // The target's index is size - level. With 5 words at level 2 the target is items[3], the
        // second to last; at level 1 it is the last word.
        for (const RunThrough::Task &task : seen.tasks) {
            // The target stands Level - 1 words before the end.
            QCOMPARE(task.items[task.items.size() - task.level], task.target);
        }
        // Checks the timing log the run wrote against the tasks it saw.
        checkTestRunLog(services.logLines(), seen, QStringLiteral("TWortDlg"), 0);
    }

    // The timing log notes an answer the moment the trainee gives it and its
    // verdict appears, not when he goes on from the query: answer times are
    // read from the log. Going on is a step of its own.
    void theLogNotesAnAnswerWhenItIsGiven_data()
    {
        QTest::addColumn<QList<bool>>("answers");
        // The second column is the way the trainee leaves the query after answering. The two rows
        // pair each answer pattern with a different way.
        QTest::addColumn<LeaveBy>("leaveBy");
        QTest::newRow("right, then wrong; Weiter") << QList<bool>{true, false} << LeaveBy::Weiter;
        QTest::newRow("wrong, then right; Escape") << QList<bool>{false, true} << LeaveBy::Escape;
    }
    void theLogNotesAnAnswerWhenItIsGiven()
    {
        QFETCH(QList<bool>, answers);
        QFETCH(LeaveBy, leaveBy);
        RecordingMessages messages;
        RunScreenServices services;
        TWortDlg screen;
        screen.setServices(services.services(true));
        screen.TaskCount = 2;
        // The query screen is made here, with the run screen as parent, so that the row-clicking
        // lambda below can reach its rows.
        TAbfragDlg query(services.services(true), &screen);

        // Rows are counted from 1, so row 1 clicks rows().at(0).
        const QList<QueryMoments> met =
            runThroughQuery(screen, query, services, answers, leaveBy,
                            [&query](int row) { query.rows().at(row - 1)->click(); });

        QCOMPARE(screen.result(), int(mrOk));
        // One set of query moments per task.
        QCOMPARE(met.size(), 2);
        QVERIFY(messages.entries.isEmpty());
        checkAnswerMoments(services.logLines(), met, QStringLiteral("TWortDlg"));
    }

    // Each word reaches a screen reader as it appears, a task's first with
    // its "Aufgabe n von m", while the focus stays on the screen, where the
    // start button's Return and the query find it.
    void theWordsAreHeardAsTheyAppear()
    {
        RecordingMessages messages;
        RunScreenServices services;
        TWortDlg screen;
        screen.setServices(services.services(true));
        screen.TaskCount = 2;
        // The recorder is created before the run so that it catches every announcement from the
        // first word on.
        AnnounceRecorder heard;

        const RunThrough seen = runThrough(screen, {true, false});

        QCOMPARE(seen.tasks.size(), 2);
        QStringList expected;
        // Builds the expected announcements. A task's first word carries its "Aufgabe k von 2"
        // prefix and the rest follow as they are. Items {Rom, Gelb, Hund} of task 1 give "Aufgabe
        // 1 von 2: Rom", "Gelb", "Hund".
        for (int k = 0; k < seen.tasks.size(); ++k) {
            const QStringList &items = seen.tasks[k].items;
            QVERIFY(!items.isEmpty());
            expected.append(QStringLiteral("Aufgabe %1 von 2: %2").arg(k + 1).arg(items.first()));
            expected.append(items.mid(1));
        }
        QCOMPARE(heard.texts, expected);
        // At every announcement the focus must rest on the run screen itself, not on a child
        // control.
        for (const auto &focus : heard.focusAt)
            QCOMPARE(focus.data(), &screen);
    }

    void cancellingInTheSecondTaskEndsWithCancel()
    {
        RecordingMessages messages;
        // The close question is answered Ja, so Escape really ends the run.
        messages.answer = mrYes;
        RunScreenServices services;
        TWortDlg screen;
        screen.setServices(services.services(true));
        screen.TaskCount = 2;
        // The Escape is queued with a zero-delay timer when the second task shows its first word.
        // It then reaches the screen from the event loop after the signal handler has returned,
        // not from inside the emission.
        connect(&screen, &TSearchRunScreen::itemShown, &screen, [&screen](int index) {
            if (screen.run()->CurTask == 2 && index == 1)
                QTimer::singleShot(0, &screen, [&screen] { QTest::keyClick(&screen, Qt::Key_Escape); });
        });
        // Only the first task is answered; the second is cut off before its query.
        const RunThrough seen = runThrough(screen, {true});
        // mrCancel: the dispatch drops the result record.
        QCOMPARE(seen.result, int(mrCancel));
        QCOMPARE(seen.tasks.size(), 1);
        // The one message is the close question that Escape brought up.
        QCOMPARE(messages.entries.size(), 1);
        // Both timers must be stopped, so that nothing fires on a screen that has ended.
        QVERIFY(!screen.Timer.isActive());
        QVERIFY(!screen.PauseTimer.isActive());
    }

    void stepsFollowThePlan()
    {
        RunScreenServices services;
        TWortDlg screen;
        open(screen, services);
        const SearchRun &run = *screen.run();
        // Waiting for the start button, nothing runs.
        QVERIFY(screen.StartPanel->isVisible());
        QVERIFY(!screen.Timer.isActive());
        QVERIFY(!screen.PauseTimer.isActive());
        QCOMPARE(screen.StatusPanel->text(), QString());

        // The start is pressed at 500 ms; with the 1000 ms pause the first word is due at 1500.
        services.clock.setMs(500);
        screen.StartPanelClick();
        QVERIFY(!screen.StartPanel->isVisible());
        QCOMPARE(screen.Panel->text(), QStringLiteral(" "));
        QVERIFY(screen.PauseTimer.isActive());
        QCOMPARE(plannedWait(screen.PauseTimer), 1000);

        // The handler runs 3 ms late: the word keeps its planned end.
        QSignalSpy shown(&screen, &TSearchRunScreen::itemShown);
        // The pause handler runs at 1503, 3 ms late. The word timer is set to 1997 ms, so the word
        // still ends at 3500.
        services.clock.setMs(1503);
        screen.PauseTimerTimer();
        QCOMPARE(shown.size(), 1);
        QCOMPARE(shown[0][0].toInt(), 1);
        QCOMPARE(screen.Panel->text(), run.Sequence[0]->Text);
        QCOMPARE(screen.StatusPanel->text(), QStringLiteral("Aufgabe 1 von 2"));
        QVERIFY(!screen.PauseTimer.isActive());
        QVERIFY(screen.Timer.isActive());
        QCOMPARE(plannedWait(screen.Timer), 2000 - 3);

        // The word ends at 3510. The next pause is counted from the planned end (3500 + 1000 =
        // 4500), so its wait is 990 ms, not 1000.
        services.clock.setMs(3510);
        screen.TimerTimer();
        QCOMPARE(screen.Panel->text(), QString());
        QVERIFY(!screen.Timer.isActive());
        QCOMPARE(plannedWait(screen.PauseTimer), 4500 - 3510);
        // A display timer that fires once more changes nothing.
        screen.TimerTimer();
        QCOMPARE(screen.Panel->text(), QString());
        QVERIFY(screen.PauseTimer.isActive());
        QCOMPARE(shown.size(), 1);
        // Ends the screen that open() showed without a modal loop.
        screen.done(mrCancel);
    }

    // The timer wakes before the word is due; the word must still not come
    // before its moment.
    void aWordWokenEarlyWaitsForItsMoment()
    {
        // A clock that moves 10 µs each time it is read.
        struct TickingClock : MonotonicClock
        {
            // mutable because elapsedUs is const. Every read moves the clock 10 µs on, so two
            // reads never return the same moment.
            mutable qint64 us = 0;
            qint64 elapsedUs() const override { return us += 10; }
            qint64 elapsedMs() const override { return elapsedUs() / 1000; }
        } clock;
        RunScreenServices services;
        // The onset log writes into the services' folder and reads the ticking clock, so the times
        // it records come from that clock.
        const OnsetLog log(services.dir.filePath("early.log"), clock);
        // The services are taken as open() would take them, then only the clock and the onset log
        // are replaced.
        ExerciseServices handed = services.services(false);
        handed.clock = &clock;
        handed.onsetLog = &log;
        TWortDlg screen;
        screen.setServices(handed);
        screen.TaskCount = 2;
        screen.show();
        screen.StartPanelClick();
        // The due moment of the first word, converted from ms to the clock's µs.
        const qint64 dueUs = screen.presentation()->dueMs() * 1000;
        // The clock is set WakeLeadMs - 1 ms before the word is due, so the pause handler runs
        // early. The word may be logged only once the clock has reached dueUs.
        clock.us = dueUs - (TSearchRunScreen::WakeLeadMs - 1) * 1000;
        screen.PauseTimerTimer();
        QFile file(log.fileName());
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QList<QByteArray> written = file.readAll().split('\n');
        QCOMPARE(written.size(), 3); // start, the first word, and the end of the last line
        // written[0] is the start line, so the first word's line is written[1].
        const auto word = OnsetLog::parse(QString::fromUtf8(written[1]));
        QVERIFY(word);
        QVERIFY(word->event.startsWith(QStringLiteral("item 1 ")));
        QCOMPARE(word->plannedUs, dueUs);
        QVERIFY(word->timeUs >= dueUs);
        screen.done(mrCancel);
    }

    void helpHaltsTheRunAndRestartsItsTimer_data()
    {
        // steps: how far the run goes before Hilfe is pressed, in the sense of advance().
        QTest::addColumn<int>("steps");
        QTest::addColumn<int>("pauseMs"); // the timer running after the help, 0: none
        QTest::addColumn<int>("wordMs");
        QTest::newRow("while the start button waits") << 0 << 0 << 0;
        QTest::newRow("during a pause") << 1 << 1000 << 0;
        QTest::newRow("while a word shows") << 2 << 0 << 2000;
    }
    void helpHaltsTheRunAndRestartsItsTimer()
    {
        QFETCH(int, steps);
        QFETCH(int, pauseMs);
        QFETCH(int, wordMs);
        RunScreenServices services;
        TWortDlg screen;
        open(screen, services);
        advance(screen, steps);
        const QString panel = screen.Panel->text();
        bool timersRan = true;
        // Runs while the help is open. It records whether either timer was still running, then
        // moves the clock 5 s on. A timer that kept its old deadline would afterwards show a
        // shorter wait than its full interval.
        services.duringHelp = [&] {
            timersRan = screen.Timer.isActive() || screen.PauseTimer.isActive();
            services.clock.advanceMs(5000);
        };
        // 400 ms pass before the help. If the remaining time were kept, the pause would show 600
        // ms instead of 1000.
        services.clock.advanceMs(400);
        screen.HelpBtn->click();
        // Exactly one help request, for the key "WortDlg".
        QCOMPARE(services.helpKeys, QStringList{QStringLiteral("WortDlg")});
        QVERIFY(!timersRan);
        // A restarted timer counts its full interval again.
        QCOMPARE(screen.PauseTimer.isActive(), pauseMs > 0);
        QCOMPARE(screen.Timer.isActive(), wordMs > 0);
        if (pauseMs > 0)
            QCOMPARE(plannedWait(screen.PauseTimer), pauseMs);
        if (wordMs > 0)
            QCOMPARE(plannedWait(screen.Timer), wordMs);
        QCOMPARE(screen.Panel->text(), panel);
        // The start button is visible only in the row where the run was still waiting.
        QCOMPARE(screen.StartPanel->isVisible(), steps == 0);
        screen.done(mrCancel);
    }

    void closeQuestion_data()
    {
        QTest::addColumn<int>("steps");
        QTest::addColumn<CloseBy>("by");
        QTest::addColumn<int>("answer");
        // Each way of closing is tried at a different step, once answered Nein and once answered
        // Ja.
        QTest::newRow("Escape while a word shows, Nein") << 2 << CloseBy::Escape << int(mrNo);
        QTest::newRow("Escape while a word shows, Ja") << 2 << CloseBy::Escape << int(mrYes);
        QTest::newRow("Abbruch during a pause, Ja") << 1 << CloseBy::EndButton << int(mrYes);
        QTest::newRow("Abbruch during a pause, Nein") << 1 << CloseBy::EndButton << int(mrNo);
        QTest::newRow("close box while waiting, Nein") << 0 << CloseBy::CloseBox << int(mrNo);
        QTest::newRow("close box while waiting, Ja") << 0 << CloseBy::CloseBox << int(mrYes);
    }
    void closeQuestion()
    {
        QFETCH(int, steps);
        QFETCH(CloseBy, by);
        QFETCH(int, answer);
        RecordingMessages messages;
        // The recording message double answers the close question with this value.
        messages.answer = answer;
        RunScreenServices services;
        TWortDlg screen;
        open(screen, services);
        advance(screen, steps);
        // 700 ms pass before closing. A pause that resumed with what was left would show 300 ms, a
        // word 1300 ms; the checks below expect the full 1000 and 2000.
        services.clock.advanceMs(700);
        switch (by) {
        case CloseBy::Escape:
            QTest::keyClick(&screen, Qt::Key_Escape);
            break;
        case CloseBy::EndButton:
            screen.EndBtn->click();
            break;
        case CloseBy::CloseBox:
            // close() goes through the same path as the window's close box.
            screen.close();
            break;
        }
        QCOMPARE(messages.entries.size(), 1);
        QCOMPARE(messages.entries[0].text, QStringLiteral("Möchten Sie wirklich abbrechen?"));
        QCOMPARE(messages.entries[0].kind, quint8(mkConfirmation));
        QCOMPARE(messages.entries[0].buttons, tMsgDlgButtons(mbYes | mbNo));
        // Ja: the screen is hidden and returns mrCancel with both timers stopped.
        if (answer == mrYes) {
            QVERIFY(!screen.isVisible());
            QCOMPARE(screen.result(), int(mrCancel));
            QVERIFY(!screen.Timer.isActive());
            QVERIFY(!screen.PauseTimer.isActive());
            return;
        }
        // Nein: the run goes on where it was, its timer with the full interval.
        QVERIFY(screen.isVisible());
        // Nein: the run stays in the phase it was in when the question came.
        QCOMPARE(screen.presentation()->phase(), steps == 0   ? SearchPresentation::Phase::Waiting
                                                 : steps == 1 ? SearchPresentation::Phase::Pause
                                                              : SearchPresentation::Phase::Showing);
        QCOMPARE(screen.PauseTimer.isActive(), steps == 1);
        QCOMPARE(screen.Timer.isActive(), steps == 2);
        if (steps == 1)
            QCOMPARE(plannedWait(screen.PauseTimer), 1000);
        if (steps == 2)
            QCOMPARE(plannedWait(screen.Timer), 2000);
        screen.done(mrCancel);
    }

    void theBeachIsShownWhenThere_data()
    {
        QTest::addColumn<bool>("present");
        QTest::newRow("beach.bmp present") << true;
        QTest::newRow("beach.bmp missing, no message") << false;
    }
    void theBeachIsShownWhenThere()
    {
        QFETCH(bool, present);
        // BmpPath is global. It is pointed at an empty folder only for opening the screen, then
        // restored at once so that later tests find beach.bmp again.
        const QString saved = BmpPath;
        QTemporaryDir empty;
        if (!present)
            BmpPath = empty.path() + QLatin1Char('/');
        RecordingMessages messages;
        RunScreenServices services;
        TWortDlg screen;
        open(screen, services);
        BmpPath = saved;
        // The picture is loaded when the screen opens, which is why restoring BmpPath after open()
        // does not change the result.
        QCOMPARE(screen.BackImage->pixmap().isNull(), !present);
        if (present)
            QCOMPARE(screen.BackImage->pixmap().size(), screen.BackImage->size());
        // A missing picture only leaves the label empty; no message appears.
        QVERIFY(messages.entries.isEmpty());
        screen.done(mrCancel);
    }

    void controlsSayWhatTheyDo_data()
    {
        QTest::addColumn<QString>("control");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("spoken");
        // caption is the button text with its & accelerator mark; spoken is the name a screen
        // reader announces.
        QTest::newRow("start") << "StartPanel"
                               << "Abfrage (hier!) &starten"
                               << "Abfrage (hier!) starten – Abfrage starten";
        QTest::newRow("help") << "HelpBtn"
                              << "&Hilfe"
                              << "Hilfe zur Nachrichtenzentrale";
        QTest::newRow("cancel") << "EndBtn"
                                << "&Abbruch"
                                << "Abbruch – Übung abbrechen";
    }
    void controlsSayWhatTheyDo()
    {
        QFETCH(QString, control);
        QFETCH(QString, caption);
        QFETCH(QString, spoken);
        TWortDlg screen;
        QCOMPARE(screen.windowTitle(), QStringLiteral("Nachrichtenzentrale"));
        // The controls are looked up by object name.
        auto *button = screen.findChild<QPushButton *>(control);
        QVERIFY(button);
        QCOMPARE(button->text(), caption);
        QAccessibleInterface *accessible = QAccessible::queryAccessibleInterface(button);
        QVERIFY(accessible);
        QCOMPARE(accessible->text(QAccessible::Name), spoken);
    }
};

// Creates the application object and runs every private slot of the test class.
QTEST_MAIN(TestWortDlg)
#include "tst_wortdlg.moc"
