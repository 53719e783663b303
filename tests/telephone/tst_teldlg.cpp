// The telephone switchboard run without a window system: whole test runs
// dialled through the keypad and the keyboard, what is heard and shown per
// mode, the sound check's visual fallback, the pacing against a clock the
// test moves, help, the abort questions and the record the run fills.

#include "AnnounceRecorder.h"
#include "FakeClock.h"
#include "FakeSoundPlayer.h"
#include "Folders.h"
#include "MediaCatalogue.h"
#include "ModalDriver.h"
#include "OnsetLog.h"
#include "Random.h"
#include "RecordingMessages.h"
#include "ResultRecords.h"
#include "RunScreenServices.h"
#include "TelDlg.h"
#include "WavFile.h"

#include <QAccessible>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QPushButton>
#include <QApplication>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// FocusedButtons: Return on the key that has the focus, reached with the
// arrows from the key dialled before (or from "5"); DigitsOnAKey: the main
// keyboard's digits while a key has the focus.
enum class DialBy { Buttons, MainKeys, KeypadKeys, FocusedButtons, DigitsOnAKey };

// The keypad's keys as they lie: column and row of each digit.
QPoint keyCell(int digit)
{
    // Digits 1 to 9 lie in rows of three from the top, and 0 sits alone below the middle column.
    // For example, 6 gives ((6-1)%3, (6-1)/3) = (2, 1), and 0 gives (1, 3).
    return digit == 0 ? QPoint(1, 3) : QPoint((digit - 1) % 3, (digit - 1) / 3);
}

// The services of the screen, with its own seed.
struct TelServices : RunScreenServices
{
    // A fixed seed of 5 instead of the default 11, so every test here draws the same numbers on
    // each run.
    TelServices() : RunScreenServices(5) {}
};

// Only Kind, Mode and TaskCount are set here. The lengths, trials and right answers are left for
// the run to fill, and theRecordAfterTheRun reads them back.
tTeleStat freshRecord(int mode, int taskCount)
{
    tTeleStat record;
    record.Kind = 2;
    record.Mode = quint16(mode);
    record.TaskCount = quint16(taskCount);
    return record;
}

// Each character's digitValue picks the key, so the string must hold digits only. A failing
// QCOMPARE inside the FocusedButtons case returns from dial early and ends the current test.
void dial(TTelDlg &screen, const QString &digits, DialBy by)
{
    for (const QChar c : digits) {
        const int d = c.digitValue();
        switch (by) {
        case DialBy::Buttons:
            // Clicks the on-screen key itself, with no keyboard involved.
            screen.SpeedButtons[d]->click();
            break;
        case DialBy::MainKeys:
            // Qt's key codes for the digits are consecutive, so Key_0 + d is the key of digit d.
            QTest::keyClick(&screen, Qt::Key(Qt::Key_0 + d));
            break;
        case DialBy::KeypadKeys:
            // The same key codes with KeypadModifier are what the numeric keypad sends, as against
            // the main keyboard row.
            QTest::keyClick(&screen, Qt::Key(Qt::Key_0 + d), Qt::KeypadModifier);
            break;
        case DialBy::FocusedButtons: {
            // The walk starts from the key that has the focus. If the focus is on no key, or on
            // something that is not a button, it starts from "5".
            auto *from = qobject_cast<QPushButton *>(QApplication::focusWidget());
            int at = 5;
            for (int k = 0; k <= 9; ++k)
                if (screen.SpeedButtons[k] == from)
                    at = k;
            // Moves the focus to "5" when the focus was elsewhere, so the arrows start where the
            // walk thinks they do.
            if (from != screen.SpeedButtons[at])
                screen.SpeedButtons[at]->setFocus();
            QPoint cell = keyCell(at);
            const QPoint goal = keyCell(d);
            // Columns first on the rows of three, rows first to and from "0".
            const bool rowsFirst = at == 0 || d == 0;
            // Two passes, one per axis: pass 0 moves the rows when rowsFirst, otherwise the
            // columns. For example, 5 to 9 goes Right to 6, then Down to 9; 0 to 3 goes Up three
            // times to 2, then Right to 3.
            for (int pass = 0; pass < 2; ++pass) {
                if (rowsFirst == (pass == 0)) {
                    // Moves the tracked cell one row at a time towards the goal, sending Down or
                    // Up to whatever widget has the focus at that moment.
                    for (; cell.y() != goal.y(); cell.ry() += cell.y() < goal.y() ? 1 : -1)
                        QTest::keyClick(QApplication::focusWidget(), cell.y() < goal.y() ? Qt::Key_Down : Qt::Key_Up);
                } else {
                    // The same one-step walk along the row, with Right or Left.
                    for (; cell.x() != goal.x(); cell.rx() += cell.x() < goal.x() ? 1 : -1)
                        QTest::keyClick(QApplication::focusWidget(),
                                        cell.x() < goal.x() ? Qt::Key_Right : Qt::Key_Left);
                }
            }
            // Checks that the screen's own arrow handling ended on the intended key before Return
            // dials it. The cell tracked above is only the test's expectation.
            QCOMPARE(QApplication::focusWidget(), screen.SpeedButtons[d]);
            // Return on the focused key dials its digit.
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
            break;
        }
        case DialBy::DigitsOnAKey:
            // Puts the focus on a different key, (d + 1) % 10; for example, 9 focuses "0". The
            // digit typed must then dial d and not the focused key's digit.
            screen.SpeedButtons[(d + 1) % 10]->setFocus();
            QTest::keyClick(QApplication::focusWidget(), Qt::Key(Qt::Key_0 + d));
            break;
        }
    }
}

// A number of the same length that does not connect.
QString wrongNumber(const QString &number)
{
    QString wrong = number;
    // Raises only the first digit by one, and 9 wraps to 1. For example, "372" becomes "472" and
    // "915" becomes "115", so the result always differs from the number and keeps its length.
    wrong[0] = number[0] == QLatin1Char('9') ? QLatin1Char('1') : QChar(number[0].unicode() + 1);
    return wrong;
}

// What one run through the screen saw.
struct Seen
{
    // Appended at each dialling signal, so its index is the task's index.
    QStringList numbers;          // per task, as drawn
    // One entry per digitShown, so three-digit numbers give three entries per task.
    QStringList displaysAtDigits; // the display at each presented digit
    // Appended at each answered signal, in task order.
    QList<bool> verdicts;
    // The display read right when answered fires, that is, the verdict text.
    QStringList verdictTexts;
    // Stays -1 unless exec returns.
    int result = -1;
};

// Runs the screen modally, dialling task k right when answers[k] says so.
// The fake clock follows the plan, so the screen never waits for its own
// future. A task with hangUpFirst dials two digits and hangs up before it
// dials in full.
Seen runThrough(TTelDlg &screen, TelServices &services, const QList<bool> &answers,
                DialBy by = DialBy::Buttons, bool hangUpFirst = false)
{
    // Holds what the handlers below see, for the caller to check once exec has returned.
    Seen seen;
    // The handlers capture locals by reference. They are disconnected before this function
    // returns, because the screen outlives them.
    QList<QMetaObject::Connection> connections;
    connections << QObject::connect(&screen, &TTelDlg::digitShown, &screen, [&](int) {
        // Jumps the fake clock to the digit's due time, never backwards. The screen then finds its
        // step already due instead of waiting on a clock that only the test moves.
        services.clock.setMs(qMax(services.clock.elapsedMs(), screen.dueMs()));
        seen.displaysAtDigits.append(screen.display());
        // Typed during the presentation: to be dropped.
        QTest::keyClick(&screen, Qt::Key_7);
    });
    // Fires once per task, when the keypad opens for input.
    connections << QObject::connect(&screen, &TTelDlg::dialling, &screen, [&] {
        // Moves the clock to the dialling onset, again never backwards, so the time the screen
        // records for the onset has already been reached.
        services.clock.setMs(qMax(services.clock.elapsedMs(), screen.onsetMs()));
        const QString number = screen.run().Number;
        seen.numbers.append(number);
        // Tasks beyond the answers list are dialled wrong.
        const bool right = answers.value(seen.numbers.size() - 1, false);
        // Deferred to the event loop, so the keys arrive after the screen has finished the step
        // that emitted dialling. The copies by value keep the lambda valid after this handler
        // returns.
        QTimer::singleShot(0, &screen, [&screen, number, right, by, hangUpFirst] {
            if (hangUpFirst) {
                dial(screen, number.left(2), by);
                // SpeedButton10 is the key named "Auflegen" (see theKeysAreNamed). After two
                // digits it must reset the display to its empty cells.
                screen.SpeedButton10->click();
                if (screen.display() != EmptyDisplay(number.size()))
                    QTest::qFail("Auflegen did not clear the display", __FILE__, __LINE__);
            }
            // After the optional hang-up, the full number or its wrong twin is dialled.
            dial(screen, right ? number : wrongNumber(number), by);
        });
    });
    // Also sets the expected count of verdicts per task to one.
    connections << QObject::connect(&screen, &TTelDlg::answered, &screen, [&](bool right) {
        seen.verdicts.append(right);
        seen.verdictTexts.append(screen.display());
    });
    // Watchdog: after 20 s a screen still open fails the test. QDialog's own done is called, not
    // TTelDlg's, so exec returns with mrAbort whatever TTelDlg's done would do.
    QTimer::singleShot(20000, &screen, [&screen] {
        if (screen.isVisible()) {
            QTest::qFail("the run did not finish", __FILE__, __LINE__);
            screen.QDialog::done(mrAbort);
        }
    });
    // exec blocks in its own event loop, so the start click has to come from inside it. The call
    // clicks the start panel once the modal TTelDlg has appeared.
    onNextModal([&screen](QWidget *) { screen.StartPanel->click(); }, 5000, nullptr,
                QStringLiteral("TTelDlg"));
    seen.result = screen.exec();
    // Disconnects all three handlers, so later signals from the same screen do not touch the
    // locals that are about to go.
    for (const auto &connection : connections)
        QObject::disconnect(connection);
    return seen;
}

// Sound names as the fake player reports them, for example "372" gives 3.WAV, 7.WAV, 2.WAV.
QStringList digitsOf(const QString &number)
{
    QStringList names;
    for (const QChar c : number)
        names.append(QString(c) + QStringLiteral(".WAV"));
    return names;
}

} // namespace

// Lets DialBy serve as a QTest data column.
Q_DECLARE_METATYPE(DialBy)

class TestTelDlg : public QObject
{
    Q_OBJECT

    QTemporaryDir m_data;

private slots:
    // The global media paths come from KW_SOURCE_DIR, and DataPath points at an empty temporary
    // folder. anAbortAsksAndStoresNothing relies on that folder staying empty.
    void initTestCase()
    {
        const QString media = qEnvironmentVariable("KW_SOURCE_DIR") + QStringLiteral("/media/");
        WavPath = media + QStringLiteral("WAV/");
        BmpPath = media + QStringLiteral("BMP/");
        // Without the sound folder, the heard-mode checks below could not open their files.
        QVERIFY(QDir(WavPath).exists());
        DataPath = m_data.path() + QLatin1Char('/');
    }

    // Covers each mode once and each way of dialling, the last two in the read mode.
    void aTestRunDialsRightThenWrong_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<DialBy>("by");
        QTest::newRow("heard, keypad buttons") << 1 << DialBy::Buttons;
        QTest::newRow("read, main keyboard") << 2 << DialBy::MainKeys;
        QTest::newRow("both, numeric keypad") << 3 << DialBy::KeypadKeys;
        QTest::newRow("read, arrows and Return on the keys") << 2 << DialBy::FocusedButtons;
        QTest::newRow("read, digits while a key has the focus") << 2 << DialBy::DigitsOnAKey;
    }
    void aTestRunDialsRightThenWrong()
    {
        QFETCH(int, mode);
        QFETCH(DialBy, by);
        RecordingMessages messages;
        TelServices services;
        // The second argument of setRecord is the starting length (see theRecordAfterTheRun), so
        // both numbers have three digits.
        tTeleStat record = freshRecord(mode, 2);
        TTelDlg screen;
        // A test run: per the checks below, it plays no dial tone and no praise or failure sound.
        screen.setServices(services.services(true));
        screen.setRecord(record, 3);

        // The first task is dialled right, the second wrong, each after dialling two digits and
        // hanging up.
        const Seen seen = runThrough(screen, services, {true, false}, by, true);

        QCOMPARE(seen.result, int(mrOk));
        // A working sound player means no message at all.
        QVERIFY(messages.entries.isEmpty());
        QCOMPARE(seen.verdicts, QList<bool>({true, false}));
        QCOMPARE(seen.verdictTexts, QStringList({"Verbunden!", "Falsch verbunden"}));
        QCOMPARE(seen.numbers.size(), 2);

        // Heard modes check the sound once when the run starts and speak
        // each digit; the read mode plays nothing. A test run plays no dial
        // tone and no praise or failure.
        QStringList expected;
        // The single 1.WAV is the sound check played when the run starts, before the first digit.
        if (mode != 2)
            expected.append(QStringLiteral("1.WAV"));
        for (const QString &number : seen.numbers)
            if (mode != 2)
                expected += digitsOf(number);
        QCOMPARE(services.sound.playedNames(), expected);
        // No sound was played while the screen waited for it to end.
        QVERIFY(!services.sound.waited.contains(true));

        // The number builds up cell by cell: asterisks when heard only, the
        // digits when read; the key typed meanwhile left no trace.
        QCOMPARE(seen.displaysAtDigits.size(), 6);
        // Entry i belongs to task i / 3 and shows its first i % 3 + 1 cells. For example, i = 4 is
        // task 1 with its first two digits filled.
        for (int i = 0; i < seen.displaysAtDigits.size(); ++i) {
            const QString &number = seen.numbers[i / 3];
            // Starts each expected display from three empty cells.
            QString cells = EmptyDisplay(3);
            for (int k = 1; k <= i % 3 + 1; ++k)
                SetDisplayCell(cells, k, mode == 1 ? QLatin1Char('*') : number[k - 1]);
            QCOMPARE(seen.displaysAtDigits[i], cells);
        }

        // The log: digits planned one gap apart from the start click, the
        // keypad one gap after the last, the verdicts.
        const QList<OnsetLog::Line> lines = services.logLines();
        // Collects the event text of every line written to the timing log.
        QStringList events;
        for (const OnsetLog::Line &line : lines)
            events.append(line.event);
        QStringList expectedEvents;
        // Each task logs its digits, each followed by its sound in the heard modes, then the
        // question and the verdict. "start" comes only before the first task.
        for (int t = 0; t < 2; ++t) {
            if (t == 0)
                expectedEvents.append(QStringLiteral("start"));
            for (int k = 1; k <= 3; ++k) {
                expectedEvents.append(QStringLiteral("digit %1 %2").arg(k).arg(seen.numbers[t][k - 1]));
                if (mode != 2)
                    expectedEvents.append(QStringLiteral("sound %1.WAV").arg(seen.numbers[t][k - 1]));
            }
            expectedEvents.append(QStringLiteral("question"));
            expectedEvents.append(OnsetLog::answerEvent(t == 0));
        }
        QCOMPARE(events, expectedEvents);
        // The first half of the log holds the first task up to its question. In the read mode, 11
        // lines give 5 (start, three digits, question); in a heard mode, 17 give 8.
        QList<qint64> digitPlans;
        for (const OnsetLog::Line &line : lines.mid(0, lines.size() / 2))
            if (line.event.startsWith(QLatin1String("digit")) || line.event == QLatin1String("question"))
                digitPlans.append(line.plannedUs / 1000);
        // One step after the start, then gap and step after every digit.
        QCOMPARE(digitPlans, QList<qint64>({10, 30, 50, 70}));
    }

    // The start length is clamped to 3..12, and two right answers in a row lengthen the next
    // number, according to the rows.
    void theRecordAfterTheRun_data()
    {
        QTest::addColumn<int>("storedStart");
        QTest::addColumn<QList<bool>>("answers");
        QTest::addColumn<QList<int>>("lengths");
        QTest::addColumn<int>("best");
        QTest::newRow("two right lengthen")
            << 3 << QList<bool>{true, true, false, false} << QList<int>{3, 3, 4, 4} << 3;
        QTest::newRow("start above 12") << 14 << QList<bool>{true, true} << QList<int>{12, 12} << 12;
        // Started at 1 the run uses 3 digits, and without a length solved twice the best stays
        // TeleNoBest.
        QTest::newRow("start below 3, two wrong")
            << 1 << QList<bool>{false, false, true, false} << QList<int>{3, 3, 3, 3} << int(TeleNoBest);
    }
    void theRecordAfterTheRun()
    {
        QFETCH(int, storedStart);
        QFETCH(QList<bool>, answers);
        QFETCH(QList<int>, lengths);
        QFETCH(int, best);
        RecordingMessages messages;
        TelServices services;
        // Read mode, one task per planned answer.
        tTeleStat record = freshRecord(2, int(answers.size()));
        TTelDlg screen;
        screen.setServices(services.services(true));
        screen.setRecord(record, storedStart);

        const Seen seen = runThrough(screen, services, answers);

        QCOMPARE(seen.result, int(mrOk));
        QCOMPARE(seen.verdicts, answers);
        QList<int> drawn;
        for (const QString &number : seen.numbers)
            drawn.append(int(number.size()));
        // The lengths actually drawn, against the row's expectation.
        QCOMPARE(drawn, lengths);
        // The best and the extreme lengths the screen stored into the caller's record.
        QCOMPARE(int(record.BestLength), best);
        QCOMPARE(int(record.ShortestLength), *std::min_element(lengths.begin(), lengths.end()));
        QCOMPARE(int(record.LongestLength), *std::max_element(lengths.begin(), lengths.end()));
        // Recounts trials and right answers per length from the row itself. For example, the first
        // row gives 2 trials and 2 right at length 3, and 2 trials and 0 right at length 4.
        for (int length = TeleShortest; length <= TeleLongest; ++length) {
            int trials = 0;
            int right = 0;
            for (int t = 0; t < lengths.size(); ++t)
                if (lengths[t] == length) {
                    ++trials;
                    right += answers[t] ? 1 : 0;
                }
            QCOMPARE(int(record.Trials[length]), trials);
            QCOMPARE(int(record.Right[length]), right);
        }
        // The run keeps the mode and task count it was given.
        QCOMPARE(record.Mode, quint16(2));
        QCOMPARE(record.TaskCount, quint16(answers.size()));
    }

    // A computer without sound: the heard modes say so once, when the run
    // starts, and show the digits for the whole run; "Sehen" plays nothing,
    // checks nothing and says nothing.
    void withoutSoundTheDigitsAreShown_data()
    {
        // The heard modes give a reason in their message, while the read mode shows none.
        QTest::addColumn<int>("mode");
        QTest::addColumn<bool>("failOpen"); // as the program's player without an audio output
        QTest::addColumn<int>("error");
        QTest::addColumn<QString>("reason");
        const QString noOutput = QStringLiteral("kein Audioausgang gefunden wurde");
        // Opening fails with NoOutputDevice, which gives the "no audio output" reason.
        QTest::newRow("heard, no output") << 1 << true << int(SoundPlayer::NoOutputDevice) << noOutput;
        QTest::newRow("heard and seen, no output")
            << 3 << true << int(SoundPlayer::NoOutputDevice) << noOutput;
        // Opening succeeds but playing fails with NoError, which gives the general sound-card
        // reason.
        QTest::newRow("heard, playing fails without a code")
            << 1 << false << int(SoundPlayer::NoError)
            << QStringLiteral(
                   "keine Soundkarte gefunden wurde oder\n\rdie Karte nicht korrekt installiert ist");
        QTest::newRow("seen, no output") << 2 << true << int(SoundPlayer::NoOutputDevice) << QString();
    }
    void withoutSoundTheDigitsAreShown()
    {
        QFETCH(int, mode);
        QFETCH(bool, failOpen);
        QFETCH(int, error);
        QFETCH(QString, reason);
        RecordingMessages messages;
        TelServices services;
        // Exactly one of the two failures is switched on per row.
        services.sound.failOpen = failOpen;
        services.sound.failPlay = !failOpen;
        services.sound.failError = SoundPlayer::Error(error);
        tTeleStat record = freshRecord(mode, 3);
        TTelDlg screen;
        screen.setServices(services.services(true));
        screen.setRecord(record, 3);

        // Three tasks, to show that the message comes once and not per task.
        const Seen seen = runThrough(screen, services, {true, false, true});

        QCOMPARE(seen.result, int(mrOk));
        QCOMPARE(seen.verdicts, QList<bool>({true, false, true}));
        // No sound got through in any row.
        QVERIFY(services.sound.played.isEmpty());
        if (mode == 2) {
            QVERIFY(messages.entries.isEmpty());
            // The read mode does not even try the player.
            QVERIFY(services.sound.calls.isEmpty());
            QVERIFY(!screen.visualFallback());
        } else {
            QCOMPARE(messages.entries.size(), 1); // once, not at every task
            const RecordingMessages::Entry &entry = messages.entries.first();
            // The reason is placed between a fixed opening and a fixed closing, with "\n\r" line
            // breaks.
            QCOMPARE(entry.text,
                     QStringLiteral("Eine akustische Darstellung ist nicht möglich, weil\n\r") + reason +
                         QStringLiteral(".\n\rStattdessen werden die Nummern visuell nacheinander "
                                        "dargestellt."));
            QCOMPARE(entry.kind, quint8(mkInformation));
            QCOMPARE(entry.buttons, tMsgDlgButtons(mbOK));
            QVERIFY(screen.visualFallback());
            // Only the check tried the sound; no digit was tried after it.
            int plays = 0;
            // Counts the attempts to open a sound: the check's one only, with no digit tried after
            // it.
            for (const FakeSoundPlayer::Call &call : services.sound.calls)
                plays += call.action == FakeSoundPlayer::Open ? 1 : 0;
            QCOMPARE(plays, 1);
        }
        // Mode 1 would show asterisks; without sound every task shows its
        // digits, the last one as the first.
        for (int task = 0; task < 3; ++task)
            QCOMPARE(seen.displaysAtDigits.value(3 * task + 2), QStringLiteral("%1 %2 %3 ")
                                                                    .arg(seen.numbers[task][0])
                                                                    .arg(seen.numbers[task][1])
                                                                    .arg(seen.numbers[task][2]));
    }

    // What a screen reader hears of a run: each task's "Aufgabe n von m",
    // the digits of a number that is only seen (a heard digit speaks for
    // itself) and each verdict.
    void aRunIsHeardAsItIsShown_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<bool>("digitsHeard");
        QTest::newRow("seen") << 2 << true;
        QTest::newRow("heard") << 1 << false;
        QTest::newRow("heard and seen") << 3 << false;
    }
    void aRunIsHeardAsItIsShown()
    {
        QFETCH(int, mode);
        QFETCH(bool, digitsHeard);
        RecordingMessages messages;
        TelServices services;
        tTeleStat record = freshRecord(mode, 3);
        TTelDlg screen;
        screen.setServices(services.services(true));
        screen.setRecord(record, 3);
        // Records what the screen announces to assistive technology during the run.
        AnnounceRecorder heard;

        const Seen seen = runThrough(screen, services, {true, false, true});

        QCOMPARE(seen.result, int(mrOk));
        // The expected announcements per task: the header, each digit only when the mode shows but
        // does not speak it, then the verdict as displayed.
        QStringList expected;
        for (int task = 0; task < 3; ++task) {
            expected.append(QStringLiteral("Aufgabe %1 von 3").arg(task + 1));
            if (digitsHeard)
                for (const QChar digit : seen.numbers[task])
                    expected.append(QString(digit));
            expected.append(seen.verdictTexts[task]);
        }
        QCOMPARE(seen.verdictTexts.first(), QStringLiteral("Verbunden!"));
        QCOMPARE(seen.verdictTexts[1], QStringLiteral("Falsch verbunden"));
        QCOMPARE(heard.texts, expected);
    }

    // The verdict stands on the display as long as its praise or failure
    // sound lasts, in every mode and also when no sound can be played, and
    // reaches a screen reader; then the display is empty until the next
    // task.
    void theVerdictIsShownForItsSoundsLength_data()
    {
        // The sound column makes opening fail when false.
        QTest::addColumn<int>("mode");
        QTest::addColumn<bool>("sound");
        QTest::addColumn<bool>("right");
        QTest::newRow("heard, with sound, right") << 1 << true << true;
        QTest::newRow("heard, without sound, wrong") << 1 << false << false;
        QTest::newRow("heard and seen, without sound, right") << 3 << false << true;
        QTest::newRow("seen, without sound, wrong") << 2 << false << false;
        QTest::newRow("seen, with sound, right") << 2 << true << true;
    }
    void theVerdictIsShownForItsSoundsLength()
    {
        QFETCH(int, mode);
        QFETCH(bool, sound);
        QFETCH(bool, right);
        RecordingMessages messages;
        TelServices services;
        // Without sound, opening fails, so nothing can be played.
        services.sound.failOpen = !sound;
        // Ten tasks, so the run is still going after the one task checked here.
        tTeleStat record = freshRecord(mode, 10);
        TTelDlg screen;
        // Not a test run, so the dial tone and the verdict sound play.
        screen.setServices(services.services(false));
        screen.setRecord(record, 3);
        screen.show();
        // Starts the run without exec. The steps are then driven by hand: set the clock to the due
        // time and call the timer's handler.
        screen.StartPanelClick();
        // The heard modes report a missing sound once at the start.
        QCOMPARE(messages.entries.size(), !sound && mode != 2 ? 1 : 0);
        // At most 50 steps, so a screen that never reaches Dialling fails here and does not loop
        // forever.
        for (int step = 0; step < 50 && screen.phase() != TTelDlg::Phase::Dialling; ++step) {
            services.clock.setMs(screen.dueMs());
            screen.StepTimerTimer();
        }
        QCOMPARE(screen.phase(), TTelDlg::Phase::Dialling);
        QSignalSpy answered(&screen, &TTelDlg::answered);
        // After the last digit, the screen waits on the dial tone before it gives the verdict.
        dial(screen, right ? screen.run().Number : wrongNumber(screen.run().Number), DialBy::Buttons);
        QCOMPARE(screen.phase(), TTelDlg::Phase::DialTone);
        services.clock.setMs(screen.dueMs());
        screen.StepTimerTimer();

        QCOMPARE(answered.size(), 1);
        const QString verdict = right ? QStringLiteral("Verbunden!") : QStringLiteral("Falsch verbunden");
        QCOMPARE(screen.phase(), TTelDlg::Phase::Verdict);
        QCOMPARE(screen.display(), verdict);
        // Pnl is the display. Its accessible description carries the verdict for a screen reader.
        QAccessibleInterface *display = QAccessible::queryAccessibleInterface(screen.Pnl);
        QVERIFY(display);
        QCOMPARE(display->text(QAccessible::Description), verdict);
        // The sound chosen for the verdict, whether it could be opened or not.
        QString chosen;
        // The last file opened is the verdict sound. When the sound fails it never shows among the
        // played names, so the opens are searched instead.
        for (const FakeSoundPlayer::Call &call : services.sound.calls)
            if (call.action == FakeSoundPlayer::Open)
                chosen = call.fileName;
        // Praise sounds begin with J, failure sounds with N.
        QVERIFY2(QFileInfo(chosen).fileName().startsWith(right ? 'J' : 'N'), qPrintable(chosen));
        QCOMPARE(services.sound.playedNames().contains(QFileInfo(chosen).fileName()), sound);
        QFile file(chosen);
        QVERIFY(file.open(QIODevice::ReadOnly));
        WavFile wav;
        QVERIFY(WavFile::parse(file.readAll(), wav));
        QVERIFY(wav.durationMs() > 300);
        // The verdict phase lasts exactly the chosen file's length, read from its WAV header.
        QCOMPARE(screen.dueMs() - screen.onsetMs(), wav.durationMs());
        QVERIFY(screen.StepTimer.isActive());

        services.clock.setMs(screen.dueMs());
        // The end of the verdict clears the display and its description.
        screen.StepTimerTimer();
        QCOMPARE(screen.phase(), TTelDlg::Phase::NextTask);
        QCOMPARE(screen.display(), QString());
        QCOMPARE(display->text(QAccessible::Description), QString());
        // Nothing further was reported during the verdict.
        QCOMPARE(messages.entries.size(), !sound && mode != 2 ? 1 : 0);
        screen.done(mrCancel);
    }

    // Outside a test run: a spoken digit lasts its sound and 20 ms more; a
    // read digit stands for 1010 ms. Planned from the plan, not from
    // when the handlers ran.
    void thePaceFollowsThePlan_data()
    {
        QTest::addColumn<int>("mode");
        QTest::newRow("heard") << 1;
        QTest::newRow("read") << 2;
    }
    void thePaceFollowsThePlan()
    {
        QFETCH(int, mode);
        RecordingMessages messages;
        TelServices services;
        tTeleStat record = freshRecord(mode, 10);
        TTelDlg screen;
        screen.setServices(services.services(false));
        screen.setRecord(record, 3);
        screen.show();
        // Starting at 1000 ms shows that the plan counts from the start click.
        services.clock.setMs(1000);
        screen.StartPanelClick();
        // A 10 ms gap comes before the first digit.
        QCOMPARE(screen.phase(), TTelDlg::Phase::Gap);
        QCOMPARE(screen.dueMs(), 1010);
        services.clock.setMs(1013); // the timer came late
        screen.StepTimerTimer();
        QCOMPARE(screen.phase(), TTelDlg::Phase::Digit);
        const QString number = screen.run().Number;
        qint64 soundMs = 0;
        // In the heard mode, the digit lasts the length of its own sound file.
        if (mode == 1) {
            QFile file(MediaFile(WavPath, number.left(1) + QStringLiteral(".wav")));
            QVERIFY(file.open(QIODevice::ReadOnly));
            WavFile wav;
            QVERIFY(WavFile::parse(file.readAll(), wav));
            soundMs = wav.durationMs();
            QVERIFY(soundMs > 0);
            QCOMPARE(services.sound.playedNames().last(), number.left(1) + QStringLiteral(".WAV"));
            QCOMPARE(services.sound.waited.last(), false);
        }
        // Counted from the planned 1010 and not from the late 1013. In the read mode soundMs is 0,
        // so the digit is due at once.
        QCOMPARE(screen.dueMs(), 1010 + soundMs);
        QVERIFY(screen.StepTimer.isActive());
        services.clock.setMs(1010 + soundMs + 3);
        screen.StepTimerTimer();
        QCOMPARE(screen.phase(), TTelDlg::Phase::Gap);
        // For example, with a 400 ms sound, the digit is due at 1410 and the following gap at
        // 1430. In the read mode the 1010 ms gap keeps the digit shown.
        QCOMPARE(screen.dueMs(), 1010 + soundMs + (mode == 2 ? 1010 : 20));
        // Keys typed while the number is presented are dropped.
        QTest::keyClick(&screen, Qt::Key_4, Qt::KeypadModifier);
        // The keypad stays disabled while the number is presented.
        QVERIFY(!screen.keypadEnabled());
        // Only the first digit is shown so far. A '4' may appear only when that digit is itself a
        // 4 in the read mode.
        QCOMPARE(screen.display().count(QLatin1Char('4')), mode == 2 && number.left(1) == "4" ? 1 : 0);
        screen.done(mrCancel);
    }

    // Outside a test run each call ends with the dial tone and a praise or
    // failure sound, never the same one twice in a row.
    void theVerdictSoundsVary_data()
    {
        QTest::addColumn<bool>("right");
        QTest::newRow("right") << true;
        QTest::newRow("wrong") << false;
    }
    void theVerdictSoundsVary()
    {
        QFETCH(bool, right);
        RecordingMessages messages;
        TelServices services;
        // Twenty tasks in the read mode, so repeats of a verdict sound would show.
        tTeleStat record = freshRecord(2, 20);
        TTelDlg screen;
        screen.setServices(services.services(false));
        screen.setRecord(record, 3);
        screen.show();
        screen.StartPanelClick();
        QStringList verdictSounds;
        for (int task = 0; task < 20; ++task) {
            // Every wait is driven by the step timer, which must be running.
            while (screen.phase() != TTelDlg::Phase::Dialling) {
                QVERIFY(screen.StepTimer.isActive());
                services.clock.setMs(screen.dueMs());
                screen.StepTimerTimer();
            }
            // Remembers the count, so only the sounds added by this dial are checked.
            const int before = int(services.sound.played.size());
            dial(screen, right ? screen.run().Number : wrongNumber(screen.run().Number), DialBy::Buttons);
            // Busy is set from the last digit until the verdict sound ends.
            QVERIFY(screen.Busy);
            const QStringList dialTone = services.sound.playedNames().mid(before);
            QCOMPARE(dialTone.size(), 1);
            QCOMPARE(dialTone[0].toUpper(), QStringLiteral("WAHLTON.WAV"));
            services.clock.setMs(screen.dueMs());
            screen.StepTimerTimer();
            QCOMPARE(screen.display(),
                     right ? QStringLiteral("Verbunden!") : QStringLiteral("Falsch verbunden"));
            // The verdict sound is the last one played.
            const QString sound = services.sound.playedNames().last();
            QVERIFY2(sound.startsWith(right ? 'J' : 'N'), qPrintable(sound));
            verdictSounds.append(sound);
            services.clock.setMs(screen.dueMs());
            screen.StepTimerTimer();
            QVERIFY(!screen.Busy);
            // After the last task there is no NextTask step; the run closes with mrOk.
            if (task < 19) {
                QCOMPARE(screen.phase(), TTelDlg::Phase::NextTask);
                services.clock.setMs(screen.dueMs());
                screen.StepTimerTimer();
            }
        }
        QCOMPARE(screen.result(), int(mrOk));
        // Neighbouring verdict sounds must differ.
        for (int i = 1; i < verdictSounds.size(); ++i)
            QVERIFY2(verdictSounds[i] != verdictSounds[i - 1], qPrintable(verdictSounds.join(' ')));
        QVERIFY(!services.sound.waited.contains(true));
    }

    void helpHaltsTheTimer()
    {
        RecordingMessages messages;
        TelServices services;
        tTeleStat record = freshRecord(2, 10);
        TTelDlg screen;
        screen.setServices(services.services(false));
        screen.setRecord(record, 3);
        screen.show();
        screen.StartPanelClick();
        // Starts true, so the check fails unless the help ran and saw a stopped timer.
        bool ranDuringHelp = true;
        // Runs inside the help call: it notes whether the timer was running and lets 5000 ms pass
        // on the clock.
        services.duringHelp = [&] {
            ranDuringHelp = screen.StepTimer.isActive();
            services.clock.advanceMs(5000);
        };
        // The clock started at 0, so the 10 ms gap was due at 10. After the 5000 ms of help it is
        // due at 5010.
        screen.HelpBtnClick();
        QCOMPARE(services.helpKeys, QStringList{"TelDlg"});
        QVERIFY(!ranDuringHelp);
        QVERIFY(screen.StepTimer.isActive());
        // The step counts its full interval again from the end of the help.
        QCOMPARE(screen.dueMs(), 5010);
        screen.done(mrCancel);
    }

    void aBackgroundClickExplainsTheStart()
    {
        RecordingMessages messages;
        TelServices services;
        tTeleStat record = freshRecord(1, 10);
        TTelDlg screen;
        screen.setServices(services.services(true));
        screen.setRecord(record, 3);
        screen.show();
        // A click on the screen's background, away from the controls.
        QTest::mouseClick(&screen, Qt::LeftButton, {}, QPoint(20, screen.height() / 2));
        QCOMPARE(messages.entries.size(), 1);
        QCOMPARE(messages.lastText(),
                 QStringLiteral("Um die Aufgabe zu beginnen,  bewegen Sie die Maus bitte auf die "
                                "Schaltfläche  \"Auskunft starten\" und drücken die linke "
                                "Taste  der Maus!"));
        QCOMPARE(messages.entries[0].kind, quint8(mkWarning));
        // Once started, the same click says nothing.
        screen.StartPanelClick();
        QTest::mouseClick(&screen, Qt::LeftButton, {}, QPoint(20, screen.height() / 2));
        QCOMPARE(messages.entries.size(), 1);
        screen.done(mrCancel);
    }

    void anAbortAsksAndStoresNothing_data()
    {
        QTest::addColumn<bool>("escape");
        QTest::addColumn<int>("answer");
        QTest::addColumn<QString>("question");
        QTest::addColumn<int>("result");
        const QString escapeText = QStringLiteral("Möchten Sie die Telefonvermittlung wirklich abbrechen?");
        const QString closeText = QStringLiteral("Möchten Sie wirklich abbrechen?");
        // Escape asks one question and the OKBtn key (the rows' "Abbruch") another. Yes cancels
        // the run; no lets it finish with mrOk.
        QTest::newRow("Escape, yes") << true << int(mrYes) << escapeText << int(mrCancel);
        QTest::newRow("Abbruch, yes") << false << int(mrYes) << closeText << int(mrCancel);
        QTest::newRow("Escape, no") << true << int(mrNo) << escapeText << int(mrOk);
        QTest::newRow("Abbruch, no") << false << int(mrNo) << closeText << int(mrOk);
    }
    void anAbortAsksAndStoresNothing()
    {
        QFETCH(bool, escape);
        QFETCH(int, answer);
        QFETCH(QString, question);
        QFETCH(int, result);
        RecordingMessages messages;
        // The answer every question gets.
        messages.answer = answer;
        TelServices services;
        tTeleStat record = freshRecord(3, 2);
        TTelDlg screen;
        screen.setServices(services.services(true));
        screen.setRecord(record, 3);
        bool asked = false;
        // Aborts once, at the second digit of the first task, deferred so the key or click lands
        // after the digit step.
        connect(&screen, &TTelDlg::digitShown, &screen, [&](int position) {
            if (asked || position != 2)
                return;
            asked = true;
            QTimer::singleShot(0, &screen, [&screen, escape] {
                if (escape)
                    QTest::keyClick(&screen, Qt::Key_Escape);
                else
                    screen.OKBtn->click();
            });
        });

        const Seen seen = runThrough(screen, services, {true, true});

        QCOMPARE(seen.result, result);
        QCOMPARE(messages.entries.size(), 1);
        QCOMPARE(messages.entries[0].text, question);
        QCOMPARE(messages.entries[0].buttons, tMsgDlgButtons(mbYes | mbNo));
        // After a yes, no task reaches its verdict.
        QCOMPARE(seen.verdicts.size(), result == mrOk ? 2 : 0);
        // Neither answer wrote anything to the data folder.
        QCOMPARE(QDir(DataPath).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList());
        // Closing after the last task asks nothing.
        if (result == mrOk) {
            QCOMPARE(screen.phase(), TTelDlg::Phase::Finished);
            // Closing after the last task asks nothing.
            screen.reject();
            QCOMPARE(messages.entries.size(), 1);
        }
    }

    void theKeysAreNamed()
    {
        // Needs no services or record, since only the names are read.
        TTelDlg screen;
        for (int d = 0; d <= 9; ++d)
            QCOMPARE(screen.SpeedButtons[d]->accessibleName(), QString::number(d));
        QCOMPARE(screen.SpeedButton10->accessibleName(), QStringLiteral("Auflegen"));
        // The display has a spoken name, so its description is read in context.
        QVERIFY(!screen.Pnl->accessibleName().isEmpty());
    }
};

// QTEST_MAIN creates the QApplication the widgets need.
QTEST_MAIN(TestTelDlg)
#include "tst_teldlg.moc"
