// The picture search run screen without a window system: whole test runs
// through a query double, pictures ready before each start, the fax
// animation, and the run halted for help and the close question.

#include "BmpAbfragDlg.h"
#include "BmpKatDlg.h"
#include "MediaCatalogue.h"
#include "RecordingMessages.h"
#include "ResultRecords.h"
#include "SearchRunDriver.h"

#include <QAccessible>
#include <QFrame>
#include <QImage>
#include <QLabel>

namespace {

// The index of a name is its column less 2 in pictureTable and its category number in colourOf.
const QStringList Categories{"Hut", "Schuh", "Tuch", "Hemd"};

QString itemName(int category, int item)
{
    // item is 0-based and the name's number 1-based: itemName(1, 2) gives "Schuh_3".
    return QStringLiteral("%1_%2").arg(Categories[category]).arg(item + 1);
}

// Each picture in a colour of its own, to tell them apart once scaled.
QRgb colourOf(const QString &item)
{
    // Category and number are read back from the name. "Schuh_3" gives category 1 and number 3, so
    // qRgb(80, 60, 185). Over categories 0..3 and numbers 1..4 every channel stays between 0 and
    // 255, and the colours differ.
    const int category = int(Categories.indexOf(item.section(QLatin1Char('_'), 0, 0)));
    const int number = item.section(QLatin1Char('_'), 1).toInt();
    return qRgb(30 + 50 * category, 20 * number, 255 - 40 * category - 10 * number);
}

std::shared_ptr<tConfig> pictureTable()
{
    // Four categories in columns 2 to 5, each with an article in row 2 and its items in rows 3 to
    // 6.
    auto config = std::make_shared<tConfig>();
    config->RowCount = 6;
    config->ColCount = 5;
    for (int c = 0; c < 4; ++c) {
        config->Cells(1, c + 2).Text = Categories[c];
        config->Cells(2, c + 2).Text = QStringLiteral("der");
        for (int r = 0; r < 4; ++r)
            config->Cells(r + 3, c + 2).Text = itemName(c, r);
    }
    return config;
}

QRgb centreOf(const QPixmap &picture)
{
    const QImage image = picture.toImage();
    // The centre of a single-colour picture keeps its colour after scaling. Forcing the alpha byte
    // to ff makes it comparable with the opaque qRgb of colourOf.
    return image.pixel(image.width() / 2, image.height() / 2) | 0xff000000;
}

} // namespace

class TestBmpKatDlg : public QObject
{
    Q_OBJECT

    QTemporaryDir m_bmp;

    void open(TBmpKatDlg &screen, RunScreenServices &services)
    {
        // A run that is not a test run with two tasks. The tests check loaded pictures and load
        // errors right after show returns.
        screen.setServices(services.services(false));
        screen.TaskCount = 2;
        screen.show();
    }
    static QList<QLabel *> faxFrames(const TBmpKatDlg &screen)
    {
        return {screen.Image1, screen.Image2, screen.Image3};
    }
    // Which fax frame shows (1..3), 0 when none or more than one.
    static int faxFrameShown(const TBmpKatDlg &screen)
    {
        // shown becomes k+1 at the first visible frame and -1 at the second, and it stays -1 after
        // that. qMax turns -1 into 0. For example, frames 1 and 3 both visible give 1, then -1,
        // then 0.
        int shown = 0;
        for (int k = 0; k < 3; ++k)
            if (!faxFrames(screen)[k]->isHidden())
                shown = shown ? -1 : k + 1;
        return qMax(shown, 0);
    }
    // The pictures of the waiting task are loaded, scaled to the square and
    // in the order of its sequence.
    static void checkPicturesReady(const TBmpKatDlg &screen)
    {
        // taskPictures runs parallel to the run's sequence, so picture k must carry the colour of
        // sequence item k.
        const QList<tCell *> &sequence = screen.run()->Sequence;
        QCOMPARE(screen.taskPictures().size(), sequence.size());
        for (int k = 0; k < sequence.size(); ++k) {
            const QPixmap &picture = screen.taskPictures()[k];
            QVERIFY(!picture.isNull());
            QCOMPARE(picture.size(), screen.Image->size());
            QCOMPARE(centreOf(picture), colourOf(sequence[k]->Text));
        }
    }

private slots:
    void initTestCase()
    {
        // The 16 pictures are 64×64 single-colour BMPs in a temporary directory that BmpPath
        // points at. They are smaller than the square, so they must be scaled up.
        QVERIFY(m_bmp.isValid());
        BmpPath = m_bmp.path() + QLatin1Char('/');
        for (int c = 0; c < 4; ++c)
            for (int r = 0; r < 4; ++r) {
                QImage picture(64, 64, QImage::Format_RGB32);
                picture.fill(QColor(colourOf(itemName(c, r))));
                QVERIFY(picture.save(BmpPath + itemName(c, r) + QStringLiteral(".bmp"), "BMP"));
            }
        // The fax frames on a magenta ground, which the screen lets through.
        const QString faxFiles[] = {"FAX.BMP", "FAX1.BMP", "FAX2.BMP"};
        for (const QString &name : faxFiles) {
            // A magenta ground with a dark grey block. The layout test expects the ground to come
            // out fully transparent.
            QImage frame(128, 128, QImage::Format_RGB32);
            frame.fill(Qt::magenta);
            for (int y = 40; y < 90; ++y)
                for (int x = 30; x < 100; ++x)
                    frame.setPixelColor(x, y, Qt::darkGray);
            QVERIFY(frame.save(BmpPath + name, "BMP"));
        }
    }

    void init()
    {
        // The table and ShowTime are set anew before every test, since runs change the table's
        // counters.
        TaskTables(tExercise::Pictures).CurConfig = pictureTable();
        TaskTables(tExercise::Pictures).Settings.ShowTime = 0;
    }

    void aTestRunCountsEachAnswerAtItsLevel_data()
    {
        QTest::addColumn<QList<bool>>("answers");
        QTest::newRow("right, then wrong") << QList<bool>{true, false};
        QTest::newRow("wrong, then right") << QList<bool>{false, true};
    }
    void aTestRunCountsEachAnswerAtItsLevel()
    {
        QFETCH(QList<bool>, answers);
        RecordingMessages messages;
        RunScreenServices services;
        TBmpKatDlg screen;
        screen.setServices(services.services(true));
        screen.TaskCount = 2;
        int starts = 0;
        // The callback runs at each task start and checks the pictures before the task shows them.
        const RunThrough seen = runThrough(screen, answers, [&starts](TSearchRunScreen &s) {
            ++starts;
            checkPicturesReady(static_cast<TBmpKatDlg &>(s));
        });

        QCOMPARE(seen.result, int(mrOk));
        QCOMPARE(starts, 2);
        QVERIFY(messages.entries.isEmpty());
        QCOMPARE(seen.signalsSeen, expectedSignals(seen));
        tBmpKatStat record;
        QVERIFY(SummarizeLevels(*TaskTables(tExercise::Pictures).CurConfig, record));
        // Two tasks get levels 1 and 2 in either order. Each level then has one asked, and one
        // right only if that task's answer was right.
        QCOMPARE(QSet<int>({seen.tasks[0].level, seen.tasks[1].level}), QSet<int>({1, 2}));
        for (const RunThrough::Task &task : seen.tasks) {
            QCOMPARE(int(record.Asked[task.level]), 1);
            QCOMPARE(int(record.Correct[task.level]), task.right ? 1 : 0);
        }
        QCOMPARE(record.Asked[3] + record.Asked[4], 0);
        checkTestRunLog(services.logLines(), seen, QStringLiteral("TBmpKatDlg"), 0);
        // The fax stands idle when the run is over.
        QCOMPARE(faxFrameShown(screen), 1);
    }

    // The timing log notes an answer the moment the trainee clicks a picture
    // and its rings appear, not when he goes on from the query.
    void theLogNotesAnAnswerWhenItIsGiven_data()
    {
        QTest::addColumn<QList<bool>>("answers");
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
        TBmpKatDlg screen;
        screen.setServices(services.services(true));
        screen.TaskCount = 2;
        TBmpAbfragDlg query(services.services(true), &screen);

        // The lambda answers by clicking the picture at the position given. One moment is recorded
        // per task, so two tasks give two entries.
        const QList<QueryMoments> met =
            runThroughQuery(screen, query, services, answers, leaveBy,
                            [&query](int position) { query.image(position)->click(); });

        QCOMPARE(screen.result(), int(mrOk));
        QCOMPARE(met.size(), 2);
        QVERIFY(messages.entries.isEmpty());
        checkAnswerMoments(services.logLines(), met, QStringLiteral("TBmpKatDlg"));
    }

    // Every picture stays 3000 ms, planned from its onset, whatever the
    // settings block of "bmp.cfg" holds; the fax frames follow the picture.
    void aPictureAndItsFaxFollowThePlan_data()
    {
        QTest::addColumn<int>("settingsShowTime");
        QTest::newRow("settings block empty") << 0;
        QTest::newRow("settings block 500 ms") << 500;
        QTest::newRow("settings block 7000 ms") << 7000;
    }
    void aPictureAndItsFaxFollowThePlan()
    {
        QFETCH(int, settingsShowTime);
        TaskTables(tExercise::Pictures).Settings.ShowTime = settingsShowTime;
        RunScreenServices services;
        TBmpKatDlg screen;
        open(screen, services);
        QVERIFY(!screen.AnimTimer.isActive());
        QCOMPARE(faxFrameShown(screen), 1);
        checkPicturesReady(screen);

        screen.StartPanelClick();
        QVERIFY(screen.Image->pixmap().isNull());
        // The picture was planned for 1000 and shows 4 ms late. Its timer waits 3000 − 4 = 2996,
        // so it still ends at 4000 whatever ShowTime says.
        services.clock.setMs(1004);
        screen.PauseTimerTimer();
        QCOMPARE(screen.Image->pixmap().cacheKey(), screen.taskPictures()[0].cacheKey());
        QCOMPARE(screen.StatusPanel->text(), QStringLiteral("Aufgabe 1 von 2"));
        QCOMPARE(plannedWait(screen.Timer), 3000 - 4);

        // idle -> sheet -> sheet further out -> idle, 500 ms a frame from the onset.
        const int frames[] = {1, 2, 3, 1};
        QCOMPARE(faxFrameShown(screen), frames[0]);
        for (int k = 1; k <= 3; ++k) {
            QVERIFY(screen.AnimTimer.isActive());
            // Each fax step is planned from the onset at 1000: step k is due at 1000 + 500k. The
            // first wait is 1500 − 1004 = 496; after firing 6 ms late at 1506 the next is 2000 −
            // 1506 = 494.
            QCOMPARE(screen.AnimTimer.interval(), 1000 + 500 * k - int(services.clock.elapsedMs()));
            services.clock.setMs(1000 + 500 * k + 6);
            screen.AnimTimerTimer();
            QCOMPARE(faxFrameShown(screen), frames[k]);
        }
        QVERIFY(!screen.AnimTimer.isActive());
        QCOMPARE(screen.animState(), 3);

        // The picture ends at 4001, 1 ms late, so the pause waits 1000 − 1 = 999 from its planned
        // start at 4000.
        services.clock.setMs(4001);
        screen.TimerTimer();
        QVERIFY(screen.Image->pixmap().isNull());
        QCOMPARE(plannedWait(screen.PauseTimer), 1000 - 1);
        screen.done(mrCancel);
    }

    void theFaxStartsOnlyAWaitingTask()
    {
        RunScreenServices services;
        TBmpKatDlg screen;
        open(screen, services);
        services.clock.setMs(200);
        // Clicking the fax while the start panel waits starts the task, and its start time is
        // taken from the clock (200).
        QTest::mouseClick(screen.Image1, Qt::LeftButton);
        QVERIFY(!screen.StartPanel->isVisible());
        QCOMPARE(screen.presentation()->phase(), SearchPresentation::Phase::Pause);
        QCOMPARE(screen.presentation()->taskStartMs(), qint64(200));
        QVERIFY(screen.PauseTimer.isActive());

        services.clock.setMs(700);
        // A second click during the pause neither restarts the task nor moves its start time.
        QTest::mouseClick(screen.Image1, Qt::LeftButton);
        QCOMPARE(screen.presentation()->phase(), SearchPresentation::Phase::Pause);
        QCOMPARE(screen.presentation()->taskStartMs(), qint64(200));
        screen.done(mrCancel);
    }

    void haltsRestartEveryTimerInFull_data()
    {
        QTest::addColumn<bool>("help");
        QTest::addColumn<int>("answer"); // to the close question
        // For the help row the answer is never asked; only the "Ja" row ends the run.
        QTest::newRow("help") << true << int(mrNo);
        QTest::newRow("close question, Nein") << false << int(mrNo);
        QTest::newRow("close question, Ja") << false << int(mrYes);
    }
    void haltsRestartEveryTimerInFull()
    {
        QFETCH(bool, help);
        QFETCH(int, answer);
        RecordingMessages messages;
        messages.answer = answer;
        RunScreenServices services;
        TBmpKatDlg screen;
        open(screen, services);
        screen.StartPanelClick();
        services.clock.setMs(1000);
        screen.PauseTimerTimer();
        services.clock.setMs(1300);
        QVERIFY(screen.AnimTimer.isActive());
        const int frame = faxFrameShown(screen);

        if (help) {
            bool timersRan = true;
            services.duringHelp = [&] {
                timersRan =
                    screen.Timer.isActive() || screen.PauseTimer.isActive() || screen.AnimTimer.isActive();
                // Help blocks while it is open; the 5000 ms pass with every timer stopped.
                services.clock.advanceMs(5000);
            };
            screen.HelpBtn->click();
            QCOMPARE(services.helpKeys, QStringList{QStringLiteral("BmpKatDlg")});
            QVERIFY(!timersRan);
        } else {
            QTest::keyClick(&screen, Qt::Key_Escape);
            QCOMPARE(messages.entries.size(), 1);
            QCOMPARE(messages.entries[0].text, QStringLiteral("Möchten Sie wirklich abbrechen?"));
        }
        if (answer == mrYes) {
            QCOMPARE(screen.result(), int(mrCancel));
            QVERIFY(!screen.Timer.isActive());
            QVERIFY(!screen.AnimTimer.isActive());
            return;
        }
        QVERIFY(screen.Timer.isActive());
        // After help or "Nein", the timers start again with full lengths, not with what was left:
        // 3000 rather than 2700 and 500 rather than 200. The fax frame and the picture are kept.
        QCOMPARE(plannedWait(screen.Timer), 3000);
        QVERIFY(screen.AnimTimer.isActive());
        QCOMPARE(screen.AnimTimer.interval(), 500);
        QCOMPARE(faxFrameShown(screen), frame);
        QCOMPARE(screen.Image->pixmap().cacheKey(), screen.taskPictures()[0].cacheKey());
        screen.done(mrCancel);
    }

    void missingPicturesAreReportedBeforeTheStart()
    {
        QTemporaryDir faxOnly;
        // The directory holds the fax frames but none of the pictures, and BmpPath points at it
        // only while the screen opens.
        for (const QString &name :
             {QStringLiteral("FAX.BMP"), QStringLiteral("FAX1.BMP"), QStringLiteral("FAX2.BMP")})
            QVERIFY(QFile::copy(BmpPath + name, faxOnly.filePath(name)));
        const QString saved = BmpPath;
        BmpPath = faxOnly.path() + QLatin1Char('/');
        RecordingMessages messages;
        RunScreenServices services;
        TBmpKatDlg screen;
        open(screen, services);
        BmpPath = saved;
        QCOMPARE(messages.entries.size(), 1);
        QCOMPARE(messages.entries[0].kind, quint8(mkError));
        // A single error names each missing file of the sequence.
        for (const tCell *cell : screen.run()->Sequence)
            QVERIFY(messages.entries[0].text.contains(cell->Text + QStringLiteral(".bmp")));
        // The run goes on, with an empty square where a picture is missing.
        QVERIFY(screen.StartPanel->isVisible());
        screen.StartPanelClick();
        screen.PauseTimerTimer();
        QVERIFY(screen.Image->pixmap().isNull());
        QVERIFY(screen.Timer.isActive());
        screen.done(mrCancel);
    }

    void layout()
    {
        RunScreenServices services;
        TBmpKatDlg screen;
        open(screen, services);
        QCOMPARE(screen.windowTitle(), QStringLiteral("Nachrichtenzentrale"));
        // The picture square is 208×208 at (292, 24), with a 170×170 image inside it.
        QCOMPARE(screen.Panel->geometry(), QRect(292, 24, 208, 208));
        QCOMPARE(screen.Image->size(), QSize(170, 170));
        const int screenWidth = screen.screen()->size().width();
        for (QLabel *frame : faxFrames(screen)) {
            // Each 128-pixel frame is centred on the screen's width: screenWidth / 2 − 64.
            QCOMPARE(frame->geometry(), QRect(screenWidth / 2 - 64, 248, 128, 128));
            // The ground of the frame lets the screen's blue through.
            QCOMPARE(frame->pixmap().toImage().pixelColor(0, 0).alpha(), 0);
        }
        QCOMPARE(screen.StartPanel->x(), 96);
        // QRect::bottom() is y + height − 1, hence the +1. The gap between the start panel and the
        // status panel is a 60th of the screen's height.
        QCOMPARE(screen.StartPanel->geometry().bottom() + 1,
                 screen.StatusPanel->y() - screen.screen()->size().height() / 60);
        QCOMPARE(screen.OKBtn->x(), screen.StatusPanel->width() - screen.OKBtn->width() - 50);
        QCOMPARE(screen.HelpBtn->x(), 50);
        screen.done(mrCancel);
    }

    void controlsSayWhatTheyDo_data()
    {
        QTest::addColumn<QString>("control");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("spoken");
        QTest::newRow("start") << "StartPanel"
                               << "Faxabfrage (hier!) &starten"
                               << "Faxabfrage (hier!) starten – Faxabfrage starten";
        QTest::newRow("help") << "HelpBtn"
                              << "&Hilfe"
                              << "Hilfe zur Nachrichtenzentrale";
        QTest::newRow("cancel") << "OKBtn"
                                << "&Abbruch"
                                << "Abbruch – Übung abbrechen";
        QTest::newRow("fax, idle") << "Image1" << QString() << "Faxgerät: Faxabfrage starten";
        QTest::newRow("fax, sheet") << "Image2" << QString() << "Faxgerät: Faxabfrage starten";
        QTest::newRow("fax, sheet further out") << "Image3" << QString() << "Faxgerät: Faxabfrage starten";
    }
    void controlsSayWhatTheyDo()
    {
        QFETCH(QString, control);
        QFETCH(QString, caption);
        QFETCH(QString, spoken);
        // The screen is never shown; the names hold from construction on.
        TBmpKatDlg screen;
        QWidget *widget = screen.findChild<QWidget *>(control);
        QVERIFY(widget);
        // The fax frames are labels, not buttons, so their empty caption is not compared.
        if (auto *button = qobject_cast<QPushButton *>(widget))
            QCOMPARE(button->text(), caption);
        QAccessibleInterface *accessible = QAccessible::queryAccessibleInterface(widget);
        QVERIFY(accessible);
        // The spoken name is the caption without its & followed by a description, joined by " – "
        // where there is a caption.
        QCOMPARE(accessible->text(QAccessible::Name), spoken);
    }
};

QTEST_MAIN(TestBmpKatDlg)
#include "tst_bmpkatdlg.moc"
