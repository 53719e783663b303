// The memo protocol run screen without a window system: the handlers called
// as their timers and the trainee would, against a clock the test moves and
// a sound player that records.

#include "AnnounceRecorder.h"
#include "BMPPresentDlg.h"
#include "FakeClock.h"
#include "FakeSoundPlayer.h"
#include "MediaCatalogue.h"
#include "OnsetLog.h"
#include "Random.h"
#include "RecordingMessages.h"
#include "ResultRecords.h"
#include "RunScreenServices.h"

#include <QApplication>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

namespace {

using Phase = TBMPPresentDlg::Phase;

// The services of the screen, with its own seed; key sounds are not
// looked for on disk.
struct Services : RunScreenServices
{
    Services() : RunScreenServices(5) { sound.checkFiles = false; }
    ExerciseServices make(bool testRun) { return services(testRun); }
};

// Opens the screen as the dispatch does, outside a modal loop, so that the
// test calls the handlers itself and the timers never fire on their own.
void open(TBMPPresentDlg &screen, Services &services, tBmpSndStat &record, int mode, int taskCount, int start,
          bool testRun = true)
{
    screen.Mode = quint16(mode);
    screen.LengthFloor = 2;
    screen.LengthCeiling = 15;
    screen.TaskCount = quint16(taskCount);
    screen.setRecord(&record, start);
    screen.setServices(services.make(testRun));
    screen.show();
}

// Runs the presentation of the current task to the answer phase, each
// handler called lateMs after the moment it was due.
void present(TBMPPresentDlg &screen, FakeClock &clock, int lateMs = 0)
{
    for (int steps = 0; steps < 100; ++steps) {
        if (screen.phase() == Phase::Pause) {
            clock.setMs(screen.dueMs() + lateMs);
            screen.PauseTimerTimer();
        } else if (screen.phase() == Phase::Showing) {
            clock.setMs(screen.dueMs() + lateMs);
            screen.TimerTimer();
        } else {
            return;
        }
    }
}

void clickKeys(TBMPPresentDlg &screen, const QList<int> &items)
{
    for (int item : items) {
        screen.Tast[item]->click();
        // The key's flash ends; only then the click counts.
        QVERIFY(screen.FlashTimer.isActive());
        screen.FlashTimerTimer();
    }
}

// A sequence of the same length with its first item changed.
QList<int> wrongAnswer(QList<int> items)
{
    items[0] = (items[0] + 1) % MemoItemCount;
    return items;
}

QString soundOf(int item)
{
    return MemoWavNames[item] + QStringLiteral(".WAV");
}

QStringList slotNames(const std::array<QLabel *, TBMPPresentDlg::SlotCount> &cells, int count)
{
    QStringList names;
    for (int i = 0; i < count; ++i)
        names.append(cells[i]->accessibleName());
    return names;
}

QStringList itemNames(const QList<int> &items)
{
    QStringList names;
    for (int item : items)
        names.append(MemoBmpNames[item]);
    return names;
}

} // namespace

class TestBMPPresentDlg : public QObject
{
    Q_OBJECT

    QTemporaryDir m_media;

private slots:
    void initTestCase()
    {
        QVERIFY(m_media.isValid());
        BmpPath = m_media.path() + QLatin1Char('/');
        WavPath = BmpPath;
        for (int i = 0; i < MemoItemCount; ++i) {
            QImage picture(40, 40, QImage::Format_RGB32);
            picture.fill(QColor::fromHsv(i * 36, 200, 200));
            QVERIFY(picture.save(BmpPath + MemoBmpNames[i] + QStringLiteral(".bmp"), "BMP"));
        }
        QImage dot(40, 40, QImage::Format_RGB32);
        dot.fill(Qt::white);
        QVERIFY(dot.save(BmpPath + QStringLiteral("punkt.bmp"), "BMP"));
    }

    void aTestRunAnsweredRightThenWrong()
    {
        RecordingMessages messages;
        Services services;
        tBmpSndStat record;
        TBMPPresentDlg screen;
        open(screen, services, record, 3, 2, 3);
        QCOMPARE(screen.Timer.interval(), 100);
        QCOMPARE(screen.PauseTimer.interval(), 100);
        QCOMPARE(screen.EndTimer.interval(), 250);
        QVERIFY(screen.StartPanel->isVisible());
        QCOMPARE(screen.Tast[1]->accessibleName(), QStringLiteral("Huhn"));

        QSignalSpy verdicts(&screen, &TBMPPresentDlg::evaluated);
        screen.StartPanel->click();
        QCOMPARE(screen.StatusPanel->text(), QStringLiteral("Aufgabe 1 von 2"));
        // Keys are ignored while the items are presented.
        screen.Tast[0]->click();
        QVERIFY(screen.run().Given.isEmpty());
        // Handlers run 7 ms late; the steps stay on their planned grid.
        present(screen, services.clock, 7);
        QCOMPARE(screen.phase(), Phase::Answering);
        const QList<int> first = screen.run().Sequence;
        QCOMPARE(int(first.size()), 3);
        QCOMPARE(messages.lastText(), QStringLiteral("Lösung: ") + AnswerText(first));
        QVERIFY(messages.entries.last().plain);
        QVERIFY(screen.NewStartPanel->isVisible());
        QCOMPARE(slotNames(screen.AnswerSlots, 4), QStringList({"leer", "leer", "leer", ""}));

        clickKeys(screen, first);
        QCOMPARE(verdicts.size(), 1);
        QCOMPARE(verdicts.last().first().toBool(), true);
        QVERIFY(screen.AnswerLbl->isVisible());
        QVERIFY(screen.KorrektLbl->isVisible());
        QVERIFY(!screen.CorrectPanel->isVisible());
        QVERIFY(!screen.AnnoteLlb->isVisible());
        // Further clicks during the verdict count nothing.
        screen.Tast[0]->click();
        QCOMPARE(verdicts.size(), 1);

        // After a right answer the next task starts by itself.
        services.clock.advanceMs(screen.EndTimer.interval());
        screen.EndTimerTimer();
        QCOMPARE(screen.phase(), Phase::Pause);
        QCOMPARE(screen.StatusPanel->text(), QStringLiteral("Aufgabe 2 von 2"));
        present(screen, services.clock);
        const QList<int> second = screen.run().Sequence;

        // Two clicks, then the answer is begun again.
        clickKeys(screen, {second[0], second[1]});
        QCOMPARE(slotNames(screen.AnswerSlots, 2), itemNames(second.mid(0, 2)));
        screen.NewStartPanel->click();
        QCOMPARE(slotNames(screen.AnswerSlots, 3), QStringList({"leer", "leer", "leer"}));
        QCOMPARE(screen.run().InputPos, 1);
        clickKeys(screen, wrongAnswer(second));
        QCOMPARE(verdicts.size(), 2);
        QCOMPARE(verdicts.last().first().toBool(), false);
        QVERIFY(screen.WrongLbl->isVisible());
        QVERIFY(screen.CorrectPanel->isVisible());
        QCOMPARE(slotNames(screen.CorrectSlots, 3), itemNames(second));
        QVERIFY(screen.Pnl->accessibleDescription().contains(itemNames(second).join(QStringLiteral(", "))));

        QVERIFY(screen.AnswerLbl->isVisible());
        QVERIFY(screen.AnnoteLlb->isVisible());

        services.clock.advanceMs(screen.EndTimer.interval());
        screen.EndTimerTimer();
        // The right sequence stays, named, until "Beenden" is clicked.
        QVERIFY(screen.CorrectPanel->isVisible());
        QVERIFY(screen.AnnoteLlb->isVisible());
        QVERIFY(screen.StartPanel->isVisible());
        QCOMPARE(screen.StartPanel->text(), QStringLiteral("Beenden"));
        QVERIFY(screen.isVisible());
        screen.StartPanel->click();
        QCOMPARE(screen.result(), int(mrOk));
        QVERIFY(!screen.isVisible());

        QCOMPARE(int(record.Trials[3]), 2);
        QCOMPARE(int(record.Right[3]), 1);
        QCOMPARE(record.BestLength, MemoNoBest);

        // The timing log: every onset planned 100 ms after the one before.
        QStringList events;
        QList<qint64> planned;
        for (const OnsetLog::Line &line : services.logLines()) {
            QCOMPARE(line.screen, QStringLiteral("TBMPPresentDlg"));
            if (events.size() < 9) {
                events.append(line.event);
                planned.append(line.plannedUs);
            }
        }
        QCOMPARE(events,
                 QStringList({"start", "sound " + soundOf(first[0]), "item 1 " + MemoBmpNames[first[0]],
                              "blank", "sound " + soundOf(first[1]), "item 2 " + MemoBmpNames[first[1]],
                              "blank", "sound " + soundOf(first[2]), "item 3 " + MemoBmpNames[first[2]]}));
        QCOMPARE(planned,
                 QList<qint64>({-1, 100000, 100000, 200000, 300000, 300000, 400000, 500000, 500000}));
        const QStringList answers = [&] {
            QStringList found;
            for (const OnsetLog::Line &line : services.logLines())
                if (line.event.startsWith(QStringLiteral("answer")) ||
                    line.event == QStringLiteral("verdict"))
                    found.append(line.event);
            return found;
        }();
        QCOMPARE(answers, QStringList({"answer right", "verdict", "answer wrong", "verdict"}));
    }

    // The last task ends alike after a right and after a wrong answer: its
    // verdict stays on the screen until "Beenden" closes the run.
    // What a screen reader hears of a task: "Aufgabe n von m", each
    // picture's name as it appears (a sound alone speaks for itself) and
    // the verdict, with the right order after a wrong answer.
    void aTaskIsHeardAsItIsShown_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<bool>("right");
        QTest::newRow("pictures, right") << 2 << true;
        QTest::newRow("pictures and sounds, wrong") << 3 << false;
        QTest::newRow("sounds, right") << 1 << true;
    }
    void aTaskIsHeardAsItIsShown()
    {
        QFETCH(int, mode);
        QFETCH(bool, right);
        RecordingMessages messages;
        Services services;
        tBmpSndStat record;
        TBMPPresentDlg screen;
        open(screen, services, record, mode, 1, 3);
        AnnounceRecorder heard;
        screen.StartPanel->click();
        present(screen, services.clock);
        const QList<int> sequence = screen.run().Sequence;
        clickKeys(screen, right ? sequence : wrongAnswer(sequence));

        QStringList expected{QStringLiteral("Aufgabe 1 von 1")};
        QStringList names;
        for (int item : sequence)
            names.append(MemoBmpNames[item]);
        if (mode != 1)
            expected.append(names);
        expected.append(right ? QStringLiteral("Toll! Das war korrekt!")
                              : screen.WrongLbl->text() + QStringLiteral(" Richtig wäre gewesen: ") +
                                    names.join(QStringLiteral(", ")));
        QCOMPARE(heard.texts, expected);
    }

    void theLastTaskEndsAlikeRightOrWrong_data()
    {
        QTest::addColumn<bool>("right");
        QTest::newRow("right") << true;
        QTest::newRow("wrong") << false;
    }
    void theLastTaskEndsAlikeRightOrWrong()
    {
        QFETCH(bool, right);
        RecordingMessages messages;
        Services services;
        tBmpSndStat record;
        TBMPPresentDlg screen;
        open(screen, services, record, 2, 1, 3);
        screen.StartPanel->click();
        present(screen, services.clock);
        clickKeys(screen, right ? screen.run().Sequence : wrongAnswer(screen.run().Sequence));
        services.clock.advanceMs(screen.EndTimer.interval());
        screen.EndTimerTimer();
        QCOMPARE(screen.phase(), Phase::Finished);
        QVERIFY(screen.isVisible());
        QVERIFY(screen.StartPanel->isVisible());
        QCOMPARE(screen.StartPanel->text(), QStringLiteral("Beenden"));
        QCOMPARE(screen.StartPanel->accessibleName(), QStringLiteral("Beenden – Übung beenden"));
        QVERIFY(screen.AnswerLbl->isVisible());
        QCOMPARE(screen.KorrektLbl->isVisible(), right);
        QCOMPARE(screen.WrongLbl->isVisible(), !right);
        QCOMPARE(screen.AnnoteLlb->isVisible(), !right);
        QCOMPARE(screen.CorrectPanel->isVisible(), !right);
        // No timer ends it meanwhile.
        QVERIFY(!screen.EndTimer.isActive() && !screen.PauseTimer.isActive() && !screen.Timer.isActive());
        screen.StartPanel->click();
        QCOMPARE(screen.result(), int(mrOk));
        QVERIFY(!screen.isVisible());
        QCOMPARE(int(record.Right[3]), right ? 1 : 0);
    }

    // At 800 x 600 the labels of the verdict stand whole, apart from each
    // other, from the two bands and from the start button.
    void theVerdictsLabelsAreWholeAt800x600()
    {
        RecordingMessages messages;
        Services services;
        tBmpSndStat record;
        TBMPPresentDlg screen;
        open(screen, services, record, 2, 2, 3);
        screen.setGeometry(0, 0, 800, 600);
        QCOMPARE(screen.size(), QSize(800, 600));
        screen.StartPanel->click();
        present(screen, services.clock);
        clickKeys(screen, wrongAnswer(screen.run().Sequence));
        services.clock.advanceMs(screen.EndTimer.interval());
        screen.EndTimerTimer();
        QVERIFY(screen.StartPanel->isVisible());
        const QList<QLabel *> labels = {screen.AnswerLbl, screen.WrongLbl, screen.AnnoteLlb};
        for (QLabel *label : labels) {
            QVERIFY2(label->isVisible(), qPrintable(label->text()));
            QVERIFY2(label->width() >= label->sizeHint().width() &&
                         label->height() >= label->fontMetrics().height(),
                     qPrintable(label->text()));
            QVERIFY2(screen.rect().contains(label->geometry()), qPrintable(label->text()));
            for (const QWidget *other :
                 QList<const QWidget *>{screen.Pnl, screen.CorrectPanel, screen.StartPanel}) {
                QVERIFY2(!label->geometry().intersects(other->geometry()),
                         qPrintable(label->text() + QStringLiteral(" / ") + other->objectName()));
            }
        }
        QVERIFY(!screen.AnswerLbl->geometry().intersects(screen.WrongLbl->geometry()));
        QVERIFY(!screen.WrongLbl->geometry().intersects(screen.AnnoteLlb->geometry()));
        // "Ihre Antwort" right under its band, "Richtig wäre gewesen:" right
        // above its band.
        QVERIFY(screen.AnswerLbl->y() >= screen.Pnl->geometry().bottom());
        QVERIFY(screen.AnnoteLlb->geometry().bottom() < screen.CorrectPanel->y());
        QVERIFY(!screen.CorrectPanel->geometry().intersects(screen.StartPanel->geometry()));
    }

    void soundsAndPicturesPerMode_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<bool>("heard");
        QTest::addColumn<bool>("seen");
        QTest::newRow("1 heard") << 1 << true << false;
        QTest::newRow("2 seen") << 2 << false << true;
        QTest::newRow("3 heard and seen") << 3 << true << true;
    }
    void soundsAndPicturesPerMode()
    {
        QFETCH(int, mode);
        QFETCH(bool, heard);
        QFETCH(bool, seen);
        RecordingMessages messages;
        Services services;
        tBmpSndStat record;
        TBMPPresentDlg screen;
        open(screen, services, record, mode, 1, 2, false);
        QCOMPARE(screen.Timer.interval(), 3100);
        QCOMPARE(screen.PauseTimer.interval(), 1000);
        QCOMPARE(screen.EndTimer.interval(), 2500);

        screen.StartPanelClick();
        bool pictureShown = false;
        for (int steps = 0; steps < 10 && screen.phase() != Phase::Answering; ++steps) {
            if (screen.phase() == Phase::Pause) {
                services.clock.advanceMs(1000);
                screen.PauseTimerTimer();
                if (screen.phase() == Phase::Showing)
                    pictureShown = pictureShown || !screen.Image->pixmap().isNull();
            } else {
                services.clock.advanceMs(3100);
                screen.TimerTimer();
                // The item's sound is cut off when the item leaves.
                if (heard) {
                    const auto &calls = services.sound.calls;
                    qsizetype play = calls.size() - 1;
                    while (play >= 0 && calls[play].action != FakeSoundPlayer::Play)
                        --play;
                    QVERIFY(play >= 0);
                    bool closed = false;
                    for (qsizetype i = play + 1; i < calls.size(); ++i)
                        closed = closed || (calls[i].action == FakeSoundPlayer::Close &&
                                            calls[i].fileName == calls[play].fileName);
                    QVERIFY(closed);
                }
            }
        }
        QCOMPARE(screen.phase(), Phase::Answering);
        QVERIFY(messages.entries.isEmpty()); // no "Lösung: " outside a test run
        const QList<int> items = screen.run().Sequence;
        QStringList expected;
        // A heard run tries its first item's sound once, when it starts.
        if (heard)
            expected.append(soundOf(0));
        if (heard)
            for (int item : items)
                expected.append(soundOf(item));
        QCOMPARE(services.sound.playedNames(), expected);
        QCOMPARE(pictureShown, seen);
        QVERIFY(!services.sound.isOpen());

        // A key click sounds its item in the heard modes only.
        clickKeys(screen, {items[0]});
        if (heard)
            expected.append(soundOf(items[0]));
        QCOMPARE(services.sound.playedNames(), expected);
    }

    void abortAsksAndStoresNothing_data()
    {
        QTest::addColumn<int>("reply");
        QTest::newRow("yes closes with Cancel") << int(mrYes);
        QTest::newRow("no keeps the run going") << int(mrNo);
    }
    void abortAsksAndStoresNothing()
    {
        QFETCH(int, reply);
        RecordingMessages messages;
        messages.answer = reply;
        Services services;
        tBmpSndStat record;
        TBMPPresentDlg screen;
        open(screen, services, record, 3, 2, 3, false);
        screen.StartPanelClick();
        services.clock.advanceMs(1000);
        screen.PauseTimerTimer();
        QCOMPARE(screen.phase(), Phase::Showing);
        services.clock.advanceMs(3000);

        QTest::keyClick(&screen, Qt::Key_Escape);
        QCOMPARE(messages.entries.size(), 1);
        QCOMPARE(messages.lastText(), QStringLiteral("Möchten Sie wirklich abbrechen?"));
        QCOMPARE(messages.entries.last().kind, quint8(mkConfirmation));
        QCOMPARE(messages.entries.last().buttons, tMsgDlgButtons(mbYes | mbNo));
        if (reply == mrYes) {
            QCOMPARE(screen.result(), int(mrCancel));
            QVERIFY(!screen.isVisible());
            QVERIFY(!screen.Timer.isActive());
            QVERIFY(!services.sound.isOpen());
        } else {
            QVERIFY(screen.isVisible());
            // The item's timer counts its whole interval again.
            QVERIFY(screen.Timer.isActive());
            QCOMPARE(screen.dueMs(), services.clock.elapsedMs() + 3100);
        }
        // Nothing was judged, so nothing was counted.
        int trials = 0;
        for (int length = 1; length <= 20; ++length)
            trials += record.Trials[length];
        QCOMPARE(trials, 0);
    }

    void recordAfterRun_data()
    {
        QTest::addColumn<int>("start");
        QTest::addColumn<QList<bool>>("answers");
        QTest::addColumn<int>("best");
        QTest::addColumn<int>("nextLength");
        QTest::newRow("two right raise the length") << 3 << QList<bool>{true, true} << 3 << 4;
        QTest::newRow("two wrong lower it") << 3 << QList<bool>{false, false} << int(MemoNoBest) << 2;
        QTest::newRow("one of each keeps it") << 3 << QList<bool>{true, false} << int(MemoNoBest) << 3;
        QTest::newRow("two wrong at 2 stay at the floor")
            << 2 << QList<bool>{false, false} << int(MemoNoBest) << 2;
        QTest::newRow("a stored 18 starts at 17") << 18 << QList<bool>{true, true} << 17 << 17;
    }
    void recordAfterRun()
    {
        QFETCH(int, start);
        QFETCH(QList<bool>, answers);
        QFETCH(int, best);
        QFETCH(int, nextLength);
        RecordingMessages messages;
        Services services;
        tBmpSndStat record;
        record.BestLength = 42;
        TBMPPresentDlg screen;
        open(screen, services, record, 2, answers.size(), start);
        const int length = qMin(start, 17);
        QCOMPARE(int(record.BestLength), int(MemoNoBest));
        for (bool right : answers) {
            if (screen.StartPanel->isVisible())
                screen.StartPanel->click();
            present(screen, services.clock);
            QCOMPARE(int(screen.run().Sequence.size()), length);
            clickKeys(screen, right ? screen.run().Sequence : wrongAnswer(screen.run().Sequence));
            services.clock.advanceMs(screen.EndTimer.interval());
            screen.EndTimerTimer();
        }
        QCOMPARE(screen.StartPanel->text(), QStringLiteral("Beenden")); // after the last answer
        screen.StartPanel->click();
        QCOMPARE(screen.result(), int(mrOk));
        QCOMPARE(int(record.BestLength), best);
        QCOMPARE(int(record.Trials[length]), answers.size());
        QCOMPARE(int(record.Right[length]), int(answers.count(true)));
        QCOMPARE(int(record.ShortestLength), length);
        QCOMPARE(int(record.LongestLength), length);
        QCOMPARE(screen.run().CurLength, nextLength);
    }

    void picturesAreLoadedBeforeTheTaskStarts()
    {
        RecordingMessages messages;
        Services services;
        tBmpSndStat record;
        TBMPPresentDlg screen;
        open(screen, services, record, 2, 1, 3);
        // Once the screen is open, no picture is read from disk any more.
        QTemporaryDir aside;
        QVERIFY(aside.isValid());
        for (int i = 0; i < MemoItemCount; ++i)
            QVERIFY(
                QFile::rename(BmpPath + MemoBmpNames[i] + ".bmp", aside.filePath(MemoBmpNames[i] + ".bmp")));
        int shown = 0;
        connect(&screen, &TBMPPresentDlg::itemShown, &screen, [&] {
            if (!screen.Image->pixmap().isNull() && screen.Image->pixmap().size() == QSize(250, 251))
                ++shown;
        });
        screen.StartPanelClick();
        present(screen, services.clock);
        for (int i = 0; i < MemoItemCount; ++i)
            QVERIFY(
                QFile::rename(aside.filePath(MemoBmpNames[i] + ".bmp"), BmpPath + MemoBmpNames[i] + ".bmp"));
        QCOMPARE(shown, 3);
    }

    // A key sound that fails to play after a good start says nothing and
    // keeps the click: the answer row goes on.
    void aFailingKeySoundKeepsTheClick()
    {
        RecordingMessages messages;
        Services services;
        tBmpSndStat record;
        TBMPPresentDlg screen;
        open(screen, services, record, 1, 1, 2, false);
        screen.StartPanelClick();
        present(screen, services.clock);
        services.sound.failPlay = true;
        const QList<int> items = screen.run().Sequence;
        clickKeys(screen, {items[0]});
        QVERIFY(messages.entries.isEmpty());
        QCOMPARE(screen.run().Given, AnswerText({items[0]}));
        QCOMPARE(screen.AnswerSlots[0]->accessibleName(), MemoBmpNames[items[0]]);
        QCOMPARE(screen.run().InputPos, 2);
    }

    // A computer without sound: the heard modes say so once, at the run's
    // first start, and show every event as a picture to the end of the run;
    // keys answer as with sound. "Sehen" checks nothing and says nothing.
    void withoutSoundTheEventsAreShown_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<bool>("failOpen"); // as the program's player without an audio output
        QTest::newRow("heard, opening fails") << 1 << true;
        QTest::newRow("heard, playing fails") << 1 << false;
        QTest::newRow("heard and seen, opening fails") << 3 << true;
        QTest::newRow("seen") << 2 << true;
    }
    void withoutSoundTheEventsAreShown()
    {
        QFETCH(int, mode);
        QFETCH(bool, failOpen);
        RecordingMessages messages;
        Services services;
        services.sound.failOpen = failOpen;
        services.sound.failPlay = !failOpen;
        tBmpSndStat record;
        TBMPPresentDlg screen;
        open(screen, services, record, mode, 2, 2, false);
        QSignalSpy verdicts(&screen, &TBMPPresentDlg::evaluated);
        // The first task answered wrong, so the run is started a second time.
        for (int task = 1; task <= 2; ++task) {
            QVERIFY(screen.StartPanel->isVisible());
            screen.StartPanelClick();
            QCOMPARE(screen.StatusPanel->text(), QStringLiteral("Aufgabe %1 von 2").arg(task));
            int pictures = 0;
            connect(&screen, &TBMPPresentDlg::itemShown, &screen,
                    [&] { pictures += screen.Image->pixmap().isNull() ? 0 : 1; });
            present(screen, services.clock);
            disconnect(&screen, &TBMPPresentDlg::itemShown, &screen, nullptr);
            QCOMPARE(screen.phase(), Phase::Answering);
            const QList<int> items = screen.run().Sequence;
            QCOMPARE(pictures, int(items.size()));
            clickKeys(screen, task == 1 ? wrongAnswer(items) : items);
            QCOMPARE(slotNames(screen.AnswerSlots, int(items.size())),
                     itemNames(task == 1 ? wrongAnswer(items) : items));
            QCOMPARE(verdicts.size(), task);
            QCOMPARE(verdicts.last().first().toBool(), task == 2);
            services.clock.setMs(screen.dueMs());
            screen.EndTimerTimer();
        }
        screen.StartPanel->click(); // "Beenden"
        QCOMPARE(screen.result(), int(mrOk));
        QVERIFY(services.sound.played.isEmpty());
        QCOMPARE(screen.visualFallback(), mode != 2);
        if (mode == 2) {
            QVERIFY(messages.entries.isEmpty());
            QVERIFY(services.sound.calls.isEmpty());
            return;
        }
        QCOMPARE(messages.entries.size(), 1);
        QCOMPARE(messages.entries[0].text,
                 QStringLiteral("Eine akustische Darstellung ist nicht möglich, weil\n\rkein Audioausgang "
                                "gefunden wurde.\n\rStattdessen werden die Ereignisse als Bilder gezeigt."));
        QCOMPARE(messages.entries[0].kind, quint8(mkInformation));
        QCOMPARE(messages.entries[0].buttons, tMsgDlgButtons(mbOK));
        // Only the check tried a sound; no event and no key after it.
        int opens = 0;
        for (const FakeSoundPlayer::Call &call : services.sound.calls)
            opens += call.action == FakeSoundPlayer::Open ? 1 : 0;
        QCOMPARE(opens, 1);
    }

    // A clicked key is black for a moment while the screen goes on: the
    // click counts when the key is back, and a second click meanwhile (a
    // double click) is dropped.
    void aKeyFlashesWithoutHoldingTheScreen()
    {
        RecordingMessages messages;
        Services services;
        tBmpSndStat record;
        TBMPPresentDlg screen;
        open(screen, services, record, 2, 1, 3, false);
        screen.StartPanelClick();
        present(screen, services.clock);
        QCOMPARE(screen.phase(), Phase::Answering);
        const QImage picture = screen.Tast[4]->icon().pixmap(screen.Tast[4]->iconSize()).toImage();
        screen.Tast[4]->click();
        QVERIFY(screen.Clicking);
        QVERIFY(screen.FlashTimer.isActive());
        QCOMPARE(screen.Tast[4]->icon().pixmap(screen.Tast[4]->iconSize()).toImage().pixelColor(5, 5),
                 QColor(Qt::black));
        screen.Tast[4]->click();
        screen.Tast[2]->click();
        screen.NewStartPanel->click();
        QTRY_VERIFY(!screen.Clicking);
        QCOMPARE(screen.run().Given, QStringLiteral("5 "));
        QCOMPARE(screen.Tast[4]->icon().pixmap(screen.Tast[4]->iconSize()).toImage(), picture);
        screen.Tast[2]->click();
        QTRY_COMPARE(screen.run().Given, QStringLiteral("5 3 "));
    }

    // The keys by keyboard: Tab reaches them, the arrows move among them as they lie (three
    // rows of three and the tenth below the middle), choosing nothing;
    // Return, Enter and Space press the focused key as a click does.
    void theKeysByKeyboard_data()
    {
        QTest::addColumn<QList<int>>("keys");
        QTest::addColumn<QString>("given");
        QTest::newRow("right, down, Return")
            << QList<int>{Qt::Key_Right, Qt::Key_Down, Qt::Key_Return} << QStringLiteral("5 ");
        QTest::newRow("down twice, right, Space")
            << QList<int>{Qt::Key_Down, Qt::Key_Down, Qt::Key_Right, Qt::Key_Space} << QStringLiteral("8 ");
        QTest::newRow("to the tenth key, Enter")
            << QList<int>{Qt::Key_Right, Qt::Key_Down, Qt::Key_Down, Qt::Key_Down, Qt::Key_Enter}
            << QStringLiteral("10 ");
        QTest::newRow("right and back, Return")
            << QList<int>{Qt::Key_Right, Qt::Key_Right, Qt::Key_Left, Qt::Key_Return} << QStringLiteral("2 ");
    }
    void theKeysByKeyboard()
    {
        QFETCH(QList<int>, keys);
        QFETCH(QString, given);
        RecordingMessages messages;
        Services services;
        tBmpSndStat record;
        TBMPPresentDlg screen;
        open(screen, services, record, 2, 1, 3, false);
        QVERIFY(QTest::qWaitForWindowActive(&screen));
        screen.StartPanelClick();
        present(screen, services.clock);
        QCOMPARE(screen.phase(), Phase::Answering);
        // Tab from the screen reaches the first key.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), screen.Tast[0]);
        for (int key : keys) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key(key),
                            key == Qt::Key_Enter ? Qt::KeypadModifier : Qt::NoModifier);
            if (key == Qt::Key_Right || key == Qt::Key_Left || key == Qt::Key_Up || key == Qt::Key_Down)
                QVERIFY(!screen.FlashTimer.isActive());
        }
        QVERIFY(screen.FlashTimer.isActive());
        screen.FlashTimerTimer();
        QCOMPARE(screen.run().Given, given);
    }

    // The computer stops for 3.5 s while item 3 of a task of 6 is on show.
    // The screen once kept to its old plan: item 4 was due in the past, shown
    // for 0 ms, and the rest of the task flashed past. Now every item and
    // pause after the stall is on the screen for its whole time, and the log
    // plans each onset from where the task really is.
    void aStallShortensNoItemAfterIt()
    {
        RecordingMessages messages;
        Services services;
        tBmpSndStat record;
        TBMPPresentDlg screen;
        open(screen, services, record, 2, 1, 6, false);
        screen.StartPanelClick();
        constexpr int StalledStep = 5; // the first pause is step 0, item 1 step 1, ...
        for (int step = 0; screen.phase() != Phase::Answering && step < 20; ++step) {
            const qint64 due = qMax(services.clock.elapsedMs(), screen.dueMs());
            services.clock.setMs(due + (step == StalledStep ? 3500 : 2));
            if (screen.phase() == Phase::Pause)
                screen.PauseTimerTimer();
            else
                screen.TimerTimer();
        }
        QCOMPARE(screen.phase(), Phase::Answering);
        QList<OnsetLog::Line> shown; // item 1, the blank after it, ..., the question
        for (const OnsetLog::Line &line : services.logLines())
            if (line.event.startsWith(QStringLiteral("item ")) || line.event == QStringLiteral("blank") ||
                line.event == QStringLiteral("question"))
                shown.append(line);
        QCOMPARE(shown.size(), 13);
        for (int i = 0; i + 1 < shown.size(); ++i) {
            const qint64 nominalUs = (i % 2 ? 1000 : 3100) * 1000;
            const qint64 onScreenUs = shown[i + 1].timeUs - shown[i].timeUs;
            if (i == StalledStep - 1)
                QCOMPARE(onScreenUs, nominalUs + 3500 * 1000 - 2000);
            else
                QVERIFY2(onScreenUs >= nominalUs && onScreenUs <= nominalUs + 2000,
                         qPrintable(QStringLiteral("%1 for %2 µs").arg(shown[i].event).arg(onScreenUs)));
        }
        for (const OnsetLog::Line &line : shown)
            QVERIFY2(line.timeUs - line.plannedUs >= 0 && line.timeUs - line.plannedUs <= 2000,
                     qPrintable(line.event));
    }

    void helpHaltsTheRun()
    {
        RecordingMessages messages;
        Services services;
        tBmpSndStat record;
        TBMPPresentDlg screen;
        open(screen, services, record, 2, 1, 2, false);
        screen.StartPanelClick();
        services.clock.advanceMs(600);
        screen.HelpBtn->click();
        QCOMPARE(services.helpKeys, QStringList({"BMPPresentDlg"}));
        // The pause counts its full second again after the help.
        QVERIFY(screen.PauseTimer.isActive());
        QCOMPARE(screen.dueMs(), services.clock.elapsedMs() + 1000);
    }
};

QTEST_MAIN(TestBMPPresentDlg)
#include "tst_bmppresentdlg.moc"
