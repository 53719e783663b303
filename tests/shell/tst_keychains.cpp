// The four doors as a keyboard user goes through them, with no mouse at
// all: a new detective signs in at the door sign-in, opens a door of the
// main window, goes through the introduction pages, the count choice, a
// run in test-run mode (its short intervals keep the test fast) and its
// queries to the result chart, comes back to the doors and leaves the
// program. Every step is a key event sent to the control that has the
// focus (or to the window in front where none has it); the test only reads
// the screens to know which answer is right.

#include "AbfragDlg.h"
#include "AccessibleTree.h"
#include "BMPPresentDlg.h"
#include "BmpAbfragDlg.h"
#include "ChainPage.h"
#include "ChartScreen.h"
#include "ChooseModeDlg.h"
#include "Clock.h"
#include "CountPage.h"
#include "CreditDlg.h"
#include "FakeSoundPlayer.h"
#include "Fonts.h"
#include "LocaleFormats.h"
#include "MainWin.h"
#include "MessageDlg.h"
#include "Messages.h"
#include "ProgramWindows.h"
#include "ResultFiles.h"
#include "ScreenInfo.h"
#include "ScreenMeasures.h"
#include "SearchRun.h"
#include "SearchRunScreen.h"
#include "Session.h"
#include "ShellFixture.h"
#include "TelDlg.h"
#include "TestRun.h"
#include "TitleDlg.h"
#include "TuerDlg.h"
#include "UserRegistry.h"

#include <QAbstractButton>
#include <QDir>
#include <QElapsedTimer>
#include <QInputDialog>
#include <QMessageBox>
#include <QPointer>
#include <QRadioButton>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

using namespace ShellFixture;

namespace {

// The doors of the main window, by their digit.
enum class Door { WordSearch = 1, PictureSearch = 2, Telephone = 3, Memo = 4 };

QString className(const QObject *object)
{
    return QString::fromLatin1(object->metaObject()->className());
}

// A key as a keyboard user gives it: to the control that has the focus, or
// to the window in front where no control has it.
void press(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    QWidget *target = QApplication::focusWidget();
    if (!target)
        target = QApplication::activeModalWidget();
    if (!target)
        target = QApplication::activeWindow();
    QVERIFY2(target, "no window to send a key to");
    QTest::keyClick(target, Qt::Key(key), modifiers);
}

// Moves the focus with the arrow keys to target, each arrow towards it as
// the eye would choose it. Answers whether it got there.
bool arrowTo(QWidget *target, int most = 16)
{
    for (int k = 0; k < most; ++k) {
        QWidget *focus = QApplication::focusWidget();
        if (!focus || focus == target)
            return focus == target;
        const QPoint way =
            target->mapToGlobal(target->rect().center()) - focus->mapToGlobal(focus->rect().center());
        press(std::abs(way.x()) > std::abs(way.y()) ? (way.x() > 0 ? Qt::Key_Right : Qt::Key_Left)
                                                    : (way.y() > 0 ? Qt::Key_Down : Qt::Key_Up));
    }
    return QApplication::focusWidget() == target;
}

// Tab until the focus is on one of the given controls.
bool tabInto(const QList<QWidget *> &controls, int most = 16)
{
    for (int k = 0; k < most && !controls.contains(QApplication::focusWidget()); ++k)
        press(Qt::Key_Tab);
    return controls.contains(QApplication::focusWidget());
}

// Watches the modal window in front and hands it to `act`: with fresh set
// the first time a showing of it comes, then again on every look while it
// stays in front (a run screen asks for keys more than once). Each act runs
// from a timer of its own, so a key that opens another modal window (and
// waits in it) leaves the watch going.
class KeyWalk : public QObject
{
public:
    std::function<void(QWidget *front, bool fresh)> act;
    QStringList seen; // class names, in the order the windows came

    KeyWalk()
    {
        m_timer.setInterval(5);
        connect(&m_timer, &QTimer::timeout, this, &KeyWalk::look);
        m_timer.start();
        m_sinceNew.start();
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Hide)
            m_handled.remove(watched);
        return false;
    }

private:
    void look()
    {
        QWidget *front = QApplication::activeModalWidget();
        // The offscreen platform has no window manager: when a window
        // closes, the one below it is not made active again, as a window
        // manager does.
        if (front && front->isVisible() && !QApplication::activeWindow())
            front->activateWindow();
        if (!front || !front->isVisible() || !front->isActiveWindow() || m_acting.contains(front) ||
            QTest::currentTestFailed())
            return;
        const bool fresh = !m_handled.contains(front);
        // A walk that stops (a key that does nothing) fails here rather
        // than at the test runner's time limit.
        if (!fresh && m_sinceNew.hasExpired(30000)) {
            QTest::qFail(qPrintable(QStringLiteral("stuck on %1, the focus on %2")
                                        .arg(className(front), QApplication::focusWidget()
                                                                   ? QApplication::focusWidget()->objectName()
                                                                   : QStringLiteral("nothing"))),
                         __FILE__, __LINE__);
            ModalDriverDetail::closeModalScreensUntilTestEnds();
            return;
        }
        if (fresh) {
            m_sinceNew.start();
            m_handled.insert(front);
            front->installEventFilter(this);
            seen << className(front);
        }
        m_acting.insert(front);
        QTimer::singleShot(
            0, this, [this, key = static_cast<QObject *>(front), window = QPointer<QWidget>(front), fresh] {
                if (window && act)
                    act(window, fresh);
                m_acting.remove(key);
            });
    }

    QTimer m_timer;
    QElapsedTimer m_sinceNew;
    QSet<QObject *> m_handled;
    QSet<QObject *> m_acting;
};

// What the walk met on its way.
struct Walked
{
    int answered = 0;            // tasks answered, the first right, the second wrong
    QPointer<QWidget> runScreen; // the screen of the run
    QStringList messages;        // the texts of the messages answered
    QStringList unknown;         // windows the walk had no keys for
    QStringList unnamed;         // what a screen reader would present without a name
    QStringList measured;        // controls too small or texts too faint (ScreenMeasures.h)
};

} // namespace

Q_DECLARE_METATYPE(Door)

class TestKeyChains : public QObject
{
    Q_OBJECT

    QTemporaryDir *m_data = nullptr;
    FakeSoundPlayer *m_sound = nullptr;

    TMainWin *mainWin() { return ProgramWindows().MainWin; }

    // The keys for each window of the four chains.
    static void keysFor(QWidget *front, bool fresh, Door door, bool byTab, Walked &walked)
    {
        if (fresh) {
            for (const QString &object : UnnamedPresentedObjects(front))
                walked.unnamed << className(front) + QStringLiteral(": ") + object;
            for (const QString &fault : SizeAndContrastFaults(front))
                walked.measured << className(front) + QStringLiteral(": ") + fault;
        }
        if (qobject_cast<TtitleDlg *>(front) || qobject_cast<TCreditDlg *>(front)) {
            if (fresh)
                press(Qt::Key_Escape);
        } else if (auto *doors = qobject_cast<TTuerDlg *>(front)) {
            // The key of the door's number, by its digit or by Tab and
            // Return: an empty key asks for a name.
            if (fresh && byTab) {
                QVERIFY(tabInto({doors->Box[int(door) - 1]}));
                press(Qt::Key_Return);
            } else if (fresh) {
                press(Qt::Key_0 + int(door));
            }
        } else if (qobject_cast<QInputDialog *>(front)) {
            if (fresh) {
                QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("Max"));
                press(Qt::Key_Return);
            }
        } else if (auto *message = qobject_cast<TxMsgDlg *>(front)) {
            if (fresh) {
                walked.messages << message->accessibleDescription();
                press(Qt::Key_Return);
            }
        } else if (auto *box = qobject_cast<QMessageBox *>(front)) {
            if (fresh) {
                walked.messages << box->text();
                press(Qt::Key_Return);
            }
        } else if (auto *count = qobject_cast<TCountPage *>(front)) {
            // "2 Übungen", the test run's row, by arrows.
            if (fresh) {
                QVERIFY(arrowTo(count->Row[3]));
                press(Qt::Key_Return);
            }
        } else if (auto *mode = qobject_cast<TChooseModeDlg *>(front)) {
            if (fresh) {
                QVERIFY(arrowTo(mode->Item[1])); // "Sehen"
                press(Qt::Key_Return);
            }
        } else if (auto *query = qobject_cast<TAbfragDlg *>(front)) {
            if (fresh)
                answerWords(query, walked);
        } else if (auto *query = qobject_cast<TBmpAbfragDlg *>(front)) {
            if (fresh)
                answerPictures(query, walked);
        } else if (qobject_cast<TChainPage *>(front) || qobject_cast<TChartScreen *>(front)) {
            if (fresh)
                press(Qt::Key_Return);
        } else if (auto *run = qobject_cast<TSearchRunScreen *>(front)) {
            walked.runScreen = run;
            startTask(run->StartPanel);
        } else if (auto *run = qobject_cast<TTelDlg *>(front)) {
            walked.runScreen = run;
            if (!startTask(run->StartPanel) && run->keypadEnabled() && walked.answered < run->run().CurTask) {
                walked.answered = run->run().CurTask;
                QString number = run->run().Number;
                if (walked.answered == 2) // the second wrong: its first digit changed
                    number[0] = number[0] == QLatin1Char('1') ? QLatin1Char('2') : QLatin1Char('1');
                for (const QChar digit : number)
                    press(Qt::Key_0 + digit.digitValue());
            }
        } else if (auto *run = qobject_cast<TBMPPresentDlg *>(front)) {
            walked.runScreen = run;
            if (run->Clicking || startTask(run->StartPanel))
                return;
            // The keys answer once the answer panel is shown (after the
            // test run's solution box).
            if (run->phase() == TBMPPresentDlg::Phase::Answering && run->NewStartPanel->isVisible() &&
                walked.answered < run->run().CurTask) {
                walked.answered = run->run().CurTask;
                QList<int> items = run->run().Sequence;
                if (walked.answered == 2)
                    items[0] = (items[0] + 1) % MemoItemCount;
                QList<QWidget *> keys(run->Tast.begin(), run->Tast.end());
                QVERIFY(tabInto(keys));
                // One key per turn: each press counts when its key's flash
                // has ended.
                for (const int item : items) {
                    QVERIFY(arrowTo(run->Tast[item]));
                    press(Qt::Key_Space);
                    QTRY_VERIFY(!run->Clicking);
                }
            }
        } else if (fresh) {
            walked.unknown << className(front);
        }
    }

    // Return on the start button while it has the focus. Answers whether
    // it was there to press.
    static bool startTask(QAbstractButton *start)
    {
        if (!start->isVisible() || !start->isEnabled() || QApplication::focusWidget() != start)
            return false;
        press(Qt::Key_Return);
        return true;
    }

    static void answerWords(TAbfragDlg *query, Walked &walked)
    {
        auto *run = qobject_cast<TSearchRunScreen *>(walked.runScreen.data());
        QVERIFY(run);
        const QString target = run->run()->TargetText;
        const bool right = ++walked.answered == 1;
        QRadioButton *answer = nullptr;
        for (QRadioButton *row : query->rows())
            if ((row->accessibleName() == target) == right) {
                answer = row;
                break;
            }
        QVERIFY(answer);
        QVERIFY(arrowTo(answer));
        press(Qt::Key_Space);
        QVERIFY(answer->isChecked());
        press(Qt::Key_Return);
    }

    static void answerPictures(TBmpAbfragDlg *query, Walked &walked)
    {
        auto *run = qobject_cast<TSearchRunScreen *>(walked.runScreen.data());
        QVERIFY(run);
        const QString target = run->run()->TargetText;
        const bool right = ++walked.answered == 1;
        QList<QWidget *> pictures;
        QWidget *answer = nullptr;
        for (int k = 1; k <= 4; ++k) {
            pictures << query->image(k);
            if (!answer && query->image(k)->isEnabled() &&
                (query->image(k)->item() == target) == right)
                answer = query->image(k);
        }
        QVERIFY(answer);
        QVERIFY(tabInto(pictures));
        QVERIFY(arrowTo(answer));
        press(Qt::Key_Space);
        QVERIFY(tabInto({query->OKBtn}));
        press(Qt::Key_Return);
    }

private slots:
    void initTestCase()
    {
        Fonts::installSubstitutes();
        SetFormatLocale(QLocale(QLocale::German, QLocale::Germany));
    }

    void init()
    {
        m_data = new QTemporaryDir;
        m_sound = new FakeSoundPlayer;
        // The delivered pictures, sounds, pages and task files.
        const QString media = qEnvironmentVariable("KW_SOURCE_DIR") + QStringLiteral("/media");
        writeFile(
            settingsFile(),
            QStringLiteral("[General]\nPath=%1\nWav=%1/WAV\nBmp=%1/BMP\nHlp=%1/HLP\n").arg(media).toUtf8());
        SetScreenInfo(tScreenInfo{QSize(800, 600), 32});
        SetClock([] { return QDateTime(QDate(2004, 6, 15), QTime(10, 30)); });
        DestroyProgramWindows();
        QVERIFY(CreateProgramWindows());
        DataPath = m_data->path() + QDir::separator();
        // Test-run mode, as the command line "kopfwerk tl" asks for it.
        mainWin()->Arguments = QStringList{QStringLiteral("kopfwerk"), QStringLiteral("tl")};
    }

    void cleanup()
    {
        DestroyProgramWindows();
        SetScreenInfo(std::nullopt);
        SetClock({});
        delete m_sound;
        delete m_data;
        QFile::remove(settingsFile());
    }

    void eachDoorByKeysAlone_data()
    {
        QTest::addColumn<Door>("door");
        // At the door sign-in and on the main window: Tab to the key or
        // door and Return, else its digit.
        QTest::addColumn<bool>("byTab");
        QTest::addColumn<QStringList>("chain");
        QTest::addColumn<QString>("fileCode");
        QTest::newRow("word search") << Door::WordSearch << false
                                     << QStringList{"TXErklaerDlg",  "TLevelKatDlg", "TXErklaer2Dlg",
                                                    "TXErklaer3Dlg", "TWortDlg",     "TAbfragDlg",
                                                    "TAbfragDlg",    "TGraphDlg"}
                                     << CodeWord;
        QTest::newRow("picture search")
            << Door::PictureSearch << true
            << QStringList{"TBmpErklaerDlg", "TLevelKatDlg",  "TBmpErkl2Dlg",  "TBmpErklaer3Dlg",
                           "TBmpKatDlg",     "TBmpAbfragDlg", "TBmpAbfragDlg", "TGraphDlg"}
            << CodePicture;
        QTest::newRow("telephone, Sehen")
            << Door::Telephone << false
            << QStringList{"TTeleInfoDlg", "TChooseModeDlg", "TLevelDlg", "TTelDlg", "TTeleGraphDlg"}
            << CodeTele;
        QTest::newRow("memo, Sehen") << Door::Memo << true
                                     << QStringList{"TSndBmpInfDlg", "TChooseModeDlg", "TLevelDlg",
                                                    "TBMPPresentDlg", "TBmpSndGraphDlg"}
                                     << CodeMemo;
    }
    void eachDoorByKeysAlone()
    {
        QFETCH(Door, door);
        QFETCH(bool, byTab);
        QFETCH(QStringList, chain);
        QFETCH(QString, fileCode);
        MessageService *before = setMessageService(nullptr);
        InstallDialogMessageService();
        Walked walked;
        KeyWalk walk;
        walk.act = [door, byTab, &walked](QWidget *front, bool fresh) {
            keysFor(front, fresh, door, byTab, walked);
        };

        // The title, closed by a key, and the door sign-in: the key of
        // the door's number, the name typed, Return.
        QVERIFY(mainWin()->FormShow());
        QCOMPARE(walk.seen, (QStringList{"TtitleDlg", "TTuerDlg", "QInputDialog"}));
        Session &session = mainWin()->session();
        QCOMPARE(session.user()->Name, QStringLiteral("Max"));
        QVERIFY(TestRun());

        // The doors: the focus starts on the first.
        TMainWin *main = mainWin();
        main->show();
        QVERIFY(QTest::qWaitForWindowActive(main));
        QCOMPARE(QApplication::focusWidget(), main->Image[0]);
        walked.unnamed += UnnamedPresentedObjects(main);
        walked.measured += SizeAndContrastFaults(main);
        walk.seen.clear();
        if (byTab) {
            for (int k = 1; k < int(door); ++k)
                press(Qt::Key_Tab);
            QCOMPARE(QApplication::focusWidget(), main->Image[int(door) - 1]);
            press(Qt::Key_Return);
        } else {
            press(Qt::Key_0 + int(door));
        }
        // The chain runs to its chart and comes back to the doors.
        QTRY_VERIFY_WITH_TIMEOUT((walk.seen.contains(chain.last()) && !QApplication::activeModalWidget()) ||
                                     !walked.unknown.isEmpty() || QTest::currentTestFailed(),
                                 60000);
        QVERIFY2(walked.unknown.isEmpty(), qPrintable(walked.unknown.join(", ")));
        QStringList shown = walk.seen;
        shown.removeAll(QStringLiteral("QMessageBox")); // the memo's test run shows its solutions
        QCOMPARE(shown, chain);
        QCOMPARE(walked.answered, 2);
        // Every window on the way, the doors as well, has its pictures and
        // controls named or, where they are decorative, passed by.
        QVERIFY2(walked.unnamed.isEmpty(), qPrintable(walked.unnamed.join(QStringLiteral("; "))));
        // At 800 × 600 every control is large enough and every text readable.
        QVERIFY2(walked.measured.isEmpty(), qPrintable(walked.measured.join(QStringLiteral("; "))));
        QVERIFY(!QApplication::activeModalWidget());
        QTRY_VERIFY(main->isActiveWindow());
        QVERIFY(main->isAncestorOf(QApplication::focusWidget()));

        // One record of the run, its first task right and its second wrong.
        const tDayLists &day = *session.dayLists();
        const auto sums = [](const auto &counters, int first, int last) {
            int sum = 0;
            for (int k = first; k <= last; ++k)
                sum += counters[k];
            return sum;
        };
        QList<QPair<int, int>> records; // asked and right, per record
        for (const tKatStat &run : door == Door::WordSearch
                                       ? QList<tKatStat>(day.Word.begin(), day.Word.end())
                                       : QList<tKatStat>(day.Picture.begin(), day.Picture.end()))
            records << qMakePair(sums(run.Asked, 1, 4), sums(run.Correct, 1, 4));
        for (const tTeleStat &run : day.Tele) {
            QCOMPARE(run.Mode, quint16(2));
            records << qMakePair(sums(run.Trials, run.FirstLen, run.LastLen),
                                 sums(run.Right, run.FirstLen, run.LastLen));
        }
        for (const tBmpSndStat &run : day.Memo) {
            QCOMPARE(run.Mode, quint16(2));
            records << qMakePair(sums(run.Trials, run.FirstLen, run.LastLen),
                                 sums(run.Right, run.FirstLen, run.LastLen));
        }
        if (door == Door::Telephone || door == Door::Memo)
            QCOMPARE(day.Word.size() + day.Picture.size(), 0);
        QCOMPARE(records, (QList<QPair<int, int>>{{2, 1}}));

        // Leaving: Tab to "Beenden", Return, the question answered "Ja"
        // by Return, the credits closed by a key.
        walk.seen.clear();
        walked.messages.clear();
        QVERIFY(tabInto({main->findChild<QWidget *>(QStringLiteral("ExitButton"))}));
        press(Qt::Key_Return);
        QTRY_VERIFY(!main->isVisible());
        QCOMPARE(walk.seen, (QStringList{"TxMsgDlg", "TCreditDlg"}));
        QCOMPARE(walked.messages, QStringList{QStringLiteral("Möchten Sie das Programm wirklich beenden?")});
        setMessageService(before);

        // The day was saved: the month's file of the exercise and its
        // summary, both named in the registry.
        for (const QString &file : {QStringLiteral("Max%1_04_06.dat").arg(fileCode),
                                    SummaryFileName(QString(), QStringLiteral("Max"), fileCode)}) {
            QVERIFY2(QFileInfo::exists(DataPath + file),
                     qPrintable(file + QStringLiteral(" not in ") + QDir(DataPath).entryList().join(", ")));
            QVERIFY2(
                readFile(DataPath + QStringLiteral("Max.mnu")).contains(QFile::encodeName(DataPath + file)),
                qPrintable(file));
        }
    }
};

QTEST_MAIN(TestKeyChains)
#include "tst_keychains.moc"
