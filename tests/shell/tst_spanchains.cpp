/*
 * Drives the telephone and memo chains through ChainDriver and checks what each run stores: the
 * day-list record, the moved start length of the chosen mode and the tip area. goOn passes the
 * choice pages with a mode and the two-task count, while each test's meanwhile hook presses the
 * run's start panel and answers tasks from the run's own state. init creates a user with set start
 * lengths for mode 2, so the tests can see whether a run moved them. cleanup drops the session and
 * clears the fake player's failure switch, which one test turns on.
 */
#include "BMPPresentDlg.h"
#include "BmpSndGraphDlg.h"
#include "ChainDriver.h"
#include "ChooseModeDlg.h"
#include "FakeSoundPlayer.h"
#include "Folders.h"
#include "Fonts.h"
#include "LevelDlg.h"
#include "MediaCatalogue.h"
#include "MemoRun.h"
#include "MonotonicClock.h"
#include "Random.h"
#include "RecordingMessages.h"
#include "ResultFiles.h"
#include "Session.h"
#include "SndBmpInfDlg.h"
#include "SoundPlayer.h"
#include "StepPage.h"
#include "TelDlg.h"
#include "TeleGraphDlg.h"
#include "TeleInfoDlg.h"
#include "TeleRun.h"
#include "Tips.h"
#include "UserRegistry.h"
#include "WorkAreaDispatch.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QPair>
#include <QPushButton>
#include <QRadioButton>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

class TestSpanChains : public QObject
{
    Q_OBJECT

    FakeSoundPlayer m_sound;
    // Fixed seed 9; built once, so its state carries from test to test.
    RandomSource m_random{9};
    QTemporaryDir m_data;
    std::unique_ptr<Session> m_session;

    ExerciseServices services()
    {
        ExerciseServices s;
        s.sound = &m_sound;
        s.random = &m_random;
        s.clock = &SystemClock();
        s.testRun = true;
        // Tips do nothing here; only the stored tip area and pick are checked.
        s.tips = [] {};
        return s;
    }

    // On the way to a run: every page on, mode 2 unless told, two tasks.
    static bool goOn(QWidget *w, int chosenMode = 2)
    {
        if (auto *mode = qobject_cast<TChooseModeDlg *>(w)) {
            // Item is zero-based, so mode 2 is Item[1].
            mode->Item[chosenMode - 1]->click();
            mode->OKBtn->click();
        } else if (auto *count = qobject_cast<TLevelDlg *>(w)) {
            count->Row[3]->click(); // "2 Übungen"
            count->OKBtn->click();
        } else if (auto *page = qobject_cast<TStepPage *>(w)) {
            page->OKBtn->click();
        } else {
            // false tells callers the screen is no choice page, so they go on to try the chart
            // types.
            return false;
        }
        return true;
    }

private slots:
    void initTestCase()
    {
        Fonts::installSubstitutes();
        const QString media = qEnvironmentVariable("KW_SOURCE_DIR") + QStringLiteral("/media/");
        InstallPath = media;
        BmpPath = media + QStringLiteral("BMP/");
        WavPath = media + QStringLiteral("WAV/");
        HlpPath = media + QStringLiteral("HLP/");
    }

    void init()
    {
        m_session = std::make_unique<Session>(m_data.path() + QStringLiteral("/"));
        auto user = std::make_unique<tUser>();
        user->Name = QStringLiteral("Max");
        // Start lengths of mode 2: 5 for the telephone and 4 for the memo, which the tests compare
        // to see whether a run moved them.
        user->TeleStart[2] = 5;
        user->MemoStart[2] = 4;
        m_session->setUser(m_session->appendUser(std::move(user)));
        m_session->openDay();
    }

    void cleanup()
    {
        m_session.reset();
        // Set by the no-sound test; cleared so it does not reach later tests.
        m_sound.failOpen = false;
    }

    // A chain left at any step stores nothing and keeps the start lengths;
    // both chains answer alike: yes when left at the introduction, no when
    // left on a choice or in the run.
    void cancellingChangesNothing_data()
    {
        QTest::addColumn<bool>("telephone");
        QTest::addColumn<QString>("cancelAt");
        QTest::addColumn<bool>("answer");
        // The last column is what the start call must return: true only when the chain was left on
        // its introduction.
        QTest::newRow("telephone introduction") << true << "TTeleInfoDlg" << true;
        QTest::newRow("telephone mode") << true << "TChooseModeDlg" << false;
        QTest::newRow("telephone count") << true << "TLevelDlg" << false;
        QTest::newRow("telephone run") << true << "TTelDlg" << false;
        QTest::newRow("memo story") << false << "TSndBmpInfDlg" << true;
        QTest::newRow("memo mode") << false << "TChooseModeDlg" << false;
        QTest::newRow("memo count") << false << "TLevelDlg" << false;
        QTest::newRow("memo run") << false << "TBMPPresentDlg" << false;
    }
    void cancellingChangesNothing()
    {
        QFETCH(bool, telephone);
        QFETCH(QString, cancelAt);
        QFETCH(bool, answer);
        RecordingMessages messages;
        messages.answer = mrYes; // the runs' abort questions
        QWidget parent;
        tWorkAreaDispatch dispatch(&parent);
        dispatch.setSession(m_session.get());
        ChainDriver driver;
        driver.onScreen = [&](QWidget *w) {
            if (QString::fromLatin1(w->metaObject()->className()) == cancelAt)
                static_cast<QDialog *>(w)->reject();
            else
                goOn(w);
        };
        // Both start calls return only after the chain has ended, either cancelled or past its
        // chart.
        const bool answered =
            telephone ? dispatch.StartTelephone(services()) : dispatch.StartMemoProtocol(services());
        QCOMPARE(answered, answer);
        QVERIFY(driver.seen.contains(cancelAt));
        QVERIFY(!driver.seen.contains("TTeleGraphDlg") && !driver.seen.contains("TBmpSndGraphDlg"));
        QCOMPARE(m_session->dayLists()->Tele.size() + m_session->dayLists()->Memo.size(), 0);
        // Cancelling keeps both start lengths as init set them.
        QCOMPARE(m_session->user()->TeleStart[2], 5);
        QCOMPARE(m_session->user()->MemoStart[2], 4);
        // The tip area is set even when the chain is cancelled: 3 for the telephone and 4 for the
        // memo.
        QCOMPARE(m_session->tips.area, qint16(telephone ? 3 : 4));
    }

    // Two tasks dialled right, then wrong: one record in the day list, the
    // start length of the mode moved, the chart shown.
    void aCompletedTelephoneRun()
    {
        QWidget parent;
        tWorkAreaDispatch dispatch(&parent);
        dispatch.setSession(m_session.get());
        ChainDriver driver;
        driver.onScreen = [](QWidget *w) {
            if (!goOn(w))
                if (auto *chart = qobject_cast<TTeleGraphDlg *>(w))
                    chart->OKBtn->click();
        };
        auto dialled = std::make_shared<int>(0);
        auto modeInTheRun = std::make_shared<int>(0);
        // The run screen exists before StartTelephone is called, so its pointer is captured up
        // front.
        TTelDlg *run = dispatch.TelDlg;
        driver.meanwhile = [run, dialled, modeInTheRun](QWidget *w) {
            if (w != run)
                return;
            *modeInTheRun = run->mode();
            // Start panel first; once the keypad is enabled, each task is dialled once, since
            // dialled remembers the last CurTask answered and later calls for the same task do
            // nothing.
            if (run->StartPanel->isVisible() && run->StartPanel->isEnabled()) {
                run->StartPanel->click();
            } else if (run->keypadEnabled() && *dialled < run->run().CurTask) {
                *dialled = run->run().CurTask;
                QString number = run->run().Number;
                // The first digit is swapped: 1 becomes 2 and any other digit becomes 1, so the
                // dialled number cannot match.
                if (*dialled == 2) // the second wrong: its first digit changed
                    number[0] = number[0] == QLatin1Char('1') ? QLatin1Char('2') : QLatin1Char('1');
                for (const QChar digit : number)
                    run->SpeedButtons[digit.digitValue()]->click();
            }
        };
        QVERIFY(dispatch.StartTelephone(services()));
        QCOMPARE(driver.seen.last(), QStringLiteral("TTeleGraphDlg"));
        QCOMPARE(*modeInTheRun, 2);
        QCOMPARE(m_session->dayLists()->Tele.size(), 1);
        const tTeleStat &record = m_session->dayLists()->Tele.first();
        QCOMPARE(record.Mode, quint16(2));
        QCOMPARE(record.TaskCount, quint16(2));
        // Index 5 is the start length from init: both tasks were at length 5, and one was right.
        QCOMPARE(record.Trials[5], quint16(2));
        QCOMPARE(record.Right[5], quint16(1));
        // Mode 2's start now follows from the best length, while mode 1 keeps its value of 3.
        QCOMPARE(m_session->user()->TeleStart[2], NextTeleStart(record.BestLength));
        QCOMPARE(m_session->user()->TeleStart[1], 3);
        QVERIFY(m_session->tips.picks[3] >= 1 && m_session->tips.picks[3] <= 9);
    }

    // A memo run answered right, then right or wrong on the last task:
    // either way the last verdict stays with "Beenden" until it is clicked,
    // then one record, the start length of the mode moved, the chart shown.
    void aCompletedMemoRun_data()
    {
        QTest::addColumn<bool>("lastRight");
        QTest::newRow("last task wrong") << false;
        QTest::newRow("last task right") << true;
    }
    void aCompletedMemoRun()
    {
        QFETCH(bool, lastRight);
        QWidget parent;
        tWorkAreaDispatch dispatch(&parent);
        dispatch.setSession(m_session.get());
        ChainDriver driver;
        driver.onScreen = [](QWidget *w) {
            if (!goOn(w))
                if (auto *chart = qobject_cast<TBmpSndGraphDlg *>(w))
                    chart->OKBtn->click();
        };
        auto answered = std::make_shared<int>(0);
        TBMPPresentDlg *run = dispatch.BMPPresentDlg;
        // Limits left over from elsewhere do not reach the run.
        run->LengthFloor = 7;
        run->LengthCeiling = 9;
        auto limitsInTheRun = std::make_shared<QPair<int, int>>(0, 0);
        // What stood on the screen when "Beenden" was offered.
        auto atTheEnd = std::make_shared<QStringList>();
        driver.meanwhile = [run, answered, limitsInTheRun, atTheEnd, lastRight](QWidget *w) {
            // Nothing happens while a key's flash is running (Clicking), because a click then
            // would not count.
            if (w != run || run->Clicking)
                return;
            *limitsInTheRun = {run->run().LengthFloor, run->run().LengthCeiling};
            if (run->StartPanel->isVisible() && run->StartPanel->isEnabled()) {
                // When the panel reads "Beenden", the visible verdict labels are recorded before
                // it is clicked.
                if (run->StartPanel->text() == QStringLiteral("Beenden"))
                    for (const QLabel *label :
                         {run->AnswerLbl, run->KorrektLbl, run->WrongLbl, run->AnnoteLlb})
                        if (label->isVisible())
                            atTheEnd->append(label->text());
                run->StartPanel->click();
            } else if (run->phase() == TBMPPresentDlg::Phase::Answering && *answered < run->run().CurTask) {
                *answered = run->run().CurTask;
                QList<int> items = run->run().Sequence;
                if (*answered == 2 && !lastRight)
                    items[0] = (items[0] + 1) % MemoItemCount;
                // One key per turn: each click counts when its key's flash
                // has ended.
                for (const int item : items) {
                    run->Tast[item]->click();
                    // QTRY waits until the flash ends before the next key, since each click counts
                    // only then.
                    QTRY_VERIFY(!run->Clicking);
                }
            }
        };
        QVERIFY(dispatch.StartMemoProtocol(services()));
        QCOMPARE(driver.seen.last(), QStringLiteral("TBmpSndGraphDlg"));
        QCOMPARE(*limitsInTheRun, (QPair<int, int>(MemoDefaultFloor, MemoDefaultCeiling)));
        QCOMPARE(m_session->dayLists()->Memo.size(), 1);
        const tBmpSndStat &record = m_session->dayLists()->Memo.first();
        QCOMPARE(record.Mode, quint16(2));
        // Index 4 is mode 2's memo start length from init.
        QCOMPARE(record.Trials[4], quint16(2));
        QCOMPARE(record.Right[4], quint16(lastRight ? 2 : 1));
        QCOMPARE(*atTheEnd, lastRight ? QStringList({"Ihre Antwort", "Toll! Das war korrekt!"})
                                      : QStringList({"Ihre Antwort", "Leider nicht getroffen!",
                                                     "Richtig wäre gewesen:"}));
        QCOMPARE(m_session->user()->MemoStart[2], NextMemoStart(record.BestLength));
        // Mode 1's memo start stays at 1.
        QCOMPARE(m_session->user()->MemoStart[1], 1);
        QCOMPARE(m_session->tips.area, qint16(4));
    }

    // A computer without any sound output, as the program's player meets
    // it (opening a sound fails): every mode of both exercises runs to its
    // chart and stores its record. The heard modes say once, when the run
    // starts, that they show instead; "Sehen" says nothing.
    void withoutSoundEveryModeRunsToItsChart_data()
    {
        QTest::addColumn<bool>("telephone");
        QTest::addColumn<int>("mode");
        QTest::newRow("telephone, Hören") << true << 1;
        QTest::newRow("telephone, Sehen") << true << 2;
        QTest::newRow("telephone, Hören und Sehen") << true << 3;
        QTest::newRow("memo, Hören") << false << 1;
        QTest::newRow("memo, Sehen") << false << 2;
        QTest::newRow("memo, Hören und Sehen") << false << 3;
    }
    void withoutSoundEveryModeRunsToItsChart()
    {
        QFETCH(bool, telephone);
        QFETCH(int, mode);
        RecordingMessages messages;
        // Every sound open fails with NoOutputDevice, as on a computer without any sound output.
        m_sound.failOpen = true;
        m_sound.failError = SoundPlayer::NoOutputDevice;
        QWidget parent;
        tWorkAreaDispatch dispatch(&parent);
        dispatch.setSession(m_session.get());
        ChainDriver driver;
        driver.onScreen = [mode](QWidget *w) {
            if (goOn(w, mode))
                return;
            if (auto *chart = qobject_cast<TTeleGraphDlg *>(w))
                chart->OKBtn->click();
            else if (auto *memoChart = qobject_cast<TBmpSndGraphDlg *>(w))
                memoChart->OKBtn->click();
        };
        // Every task answered right, as read from the screen.
        auto answered = std::make_shared<int>(0);
        TTelDlg *teleRun = dispatch.TelDlg;
        TBMPPresentDlg *memoRun = dispatch.BMPPresentDlg;
        // One counter serves both runs, because each row starts only one of them.
        driver.meanwhile = [teleRun, memoRun, answered](QWidget *w) {
            if (w == teleRun) {
                if (teleRun->StartPanel->isVisible() && teleRun->StartPanel->isEnabled()) {
                    teleRun->StartPanel->click();
                } else if (teleRun->keypadEnabled() && *answered < teleRun->run().CurTask) {
                    *answered = teleRun->run().CurTask;
                    for (const QChar digit : teleRun->run().Number)
                        teleRun->SpeedButtons[digit.digitValue()]->click();
                }
            } else if (w == memoRun && !memoRun->Clicking) {
                if (memoRun->StartPanel->isVisible() && memoRun->StartPanel->isEnabled()) {
                    memoRun->StartPanel->click();
                } else if (memoRun->phase() == TBMPPresentDlg::Phase::Answering &&
                           *answered < memoRun->run().CurTask) {
                    *answered = memoRun->run().CurTask;
                    for (const int item : memoRun->run().Sequence) {
                        memoRun->Tast[item]->click();
                        QTRY_VERIFY(!memoRun->Clicking);
                    }
                }
            }
        };
        // A run that cannot go on without sound (a key that takes no click)
        // fails here rather than waiting for the test's time limit.
        QElapsedTimer since;
        since.start();
        // Polls every 200 ms; after 60 s it fails the test and ends the active modal dialog with
        // mrCancel, so the start call returns instead of hanging.
        QTimer watchdog;
        watchdog.setInterval(200);
        connect(&watchdog, &QTimer::timeout, &watchdog, [&since] {
            if (since.elapsed() < 60000)
                return;
            if (!QTest::currentTestFailed())
                QTest::qFail("the run did not reach its chart", __FILE__, __LINE__);
            if (auto *modal = qobject_cast<QDialog *>(QApplication::activeModalWidget()))
                modal->QDialog::done(mrCancel);
        });
        watchdog.start();
        QVERIFY(telephone ? dispatch.StartTelephone(services()) : dispatch.StartMemoProtocol(services()));
        QCOMPARE(driver.seen.last(),
                 telephone ? QStringLiteral("TTeleGraphDlg") : QStringLiteral("TBmpSndGraphDlg"));
        // Both tasks reached the answering stage and were answered.
        QCOMPARE(*answered, 2);
        if (telephone) {
            QCOMPARE(m_session->dayLists()->Tele.size(), 1);
            QCOMPARE(m_session->dayLists()->Tele.first().Mode, quint16(mode));
        } else {
            QCOMPARE(m_session->dayLists()->Memo.size(), 1);
            QCOMPARE(m_session->dayLists()->Memo.first().Mode, quint16(mode));
        }
        // Nothing was played, since every open failed.
        QVERIFY(m_sound.played.isEmpty());
        // The memo's test run shows its solution in plain boxes; the rest
        // is what the trainee is told.
        QStringList told;
        for (const RecordingMessages::Entry &entry : messages.entries)
            if (!entry.plain)
                told.append(entry.text);
        // "Sehen" (mode 2) gives no notice; each heard mode gives exactly one, about the missing
        // sound output.
        if (mode == 2) {
            QCOMPARE(told, QStringList());
        } else {
            QCOMPARE(told.size(), 1);
            QVERIFY2(
                told[0].startsWith(QStringLiteral("Eine akustische Darstellung ist nicht möglich, weil")),
                qPrintable(told[0]));
        }
    }
};

QTEST_MAIN(TestSpanChains)
#include "tst_spanchains.moc"
