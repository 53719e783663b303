/*
 * Drives the program through start, sign-in and exit with its real windows, and checks the
 * messages, files and geometry that result. init builds a fresh installation and data folder,
 * fixes the screen at 800 x 600 in 32-bit colour and creates the windows; cleanup destroys them
 * and removes the folders. startProgram recreates the windows on the same folders to stand for a
 * new start. Modal dialogs are answered by handlers queued before the call that opens them:
 * startUp queues one for the title, which queues one for the doors before closing the title, then
 * runs FormShow; closeProgram queues one for the credits before the close. Messages go to whatever
 * service a test installs, usually a RecordingMessages whose entries hold text, kind and buttons
 * and whose answer is returned, and saved results are found under DataPath, with monthly naming
 * the file for a detective, result code and month.
 */
#include "Clock.h"
#include "CreditDlg.h"
#include "DayJournal.h"
#include "DoorClaim.h"
#include "DoorList.h"
#include "FakeSoundPlayer.h"
#include "FittedPicture.h"
#include "Fonts.h"
#include "FormScaling.h"
#include "LocaleFormats.h"
#include "MainWin.h"
#include "MessageDlg.h"
#include "MonotonicClock.h"
#include "ProgramSound.h"
#include "ProgramWindows.h"
#include "Random.h"
#include "RecordingMessages.h"
#include "ResultFiles.h"
#include "Scaling.h"
#include "ScreenInfo.h"
#include "Session.h"
#include "ShellFixture.h"
#include "Startup.h"
#include "Style.h"
#include "TestRun.h"
#include "TitleDlg.h"
#include "TuerDlg.h"
#include "UserRegistry.h"

#include <QCloseEvent>
#include <QDir>
#include <QLabel>
#include <QMap>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

using namespace ShellFixture;

namespace {

// Expected word for word when the colour depth is too low: the rows with 8 and 15 bits get it, 32
// bits does not. The "\n\r" breaks and the doubled space are part of what the program shows, so
// changing them breaks the exact comparisons.
const QString ColourQuestion = QStringLiteral(
    "Hinweis: Die Systemeinstellungen für die Farbpalette sind geringer als 65536 Farben! Für eine optimale "
    "Darstellung der Bilder empfehlen wir, die Anzeige auf mindestens 65536 Farben "
    "umzustellen!\n\rEventuelle "
    "Verzerrungen der Farbdarstellungen können Folge  der derzeitigen Einstellungen sein!\n\r\n\rMöchten Sie "
    "das "
    "Programm trotzdem starten?");
// Expected word for word for the screens 640 x 480, 800 x 599 and 1024 x 480; 800 x 600 does not
// get it.
const QString ScreenQuestion = QStringLiteral(
    "Hinweis: Die Systemeinstellungen für die Bildschirmgröße entsprechen nicht der optimalen Größe für die "
    "Bilder "
    "in diesem Programm. Für eine optimale Darstellung der Bilder empfehlen wir, die Anzeige auf die Größe "
    "800x600 "
    "anzupassen!\n\rEventuell verzerrte Darstellungen der Bilder können Folge der derzeitigen Einstellungen "
    "sein!\n\r\n\rMöchten Sie das Programm trotzdem starten?");
// The single error expected when the settings file gives an empty Path, so the media folders
// cannot be read and the program ends before showing anything.
const QString MediaFolderFailure =
    QStringLiteral("Schwerwiegender Fehler: \n\rProgramm- Oder "
                   "Verzeichnisinformationen nicht verfügbar.\n\rKopf-Werk kann nicht "
                   "gestartet werden!");
// ConfirmingClose recognises the close question only by comparing with this text, so it must match
// the program's wording exactly.
const QString CloseQuestion = QStringLiteral("Möchten Sie das Programm wirklich beenden?");

// A fixed 10:30 on the given day; the tests only need the date, for the month of the data files
// and for the date check.
QDateTime at(int year, int month, int day)
{
    return QDateTime(QDate(year, month, day), QTime(10, 30));
}

// Name and code run together, then a two-digit year and month: monthly("Max", "TS", 15 June 2004)
// gives DataPath + "MaxTS_04_06.dat", since 2004 % 100 is 4 and the padding makes it "04".
QString monthly(const QString &name, const QString &code, QDate date)
{
    return DataPath + name + code +
           QStringLiteral("_%1_%2.dat")
               .arg(date.year() % 100, 2, 10, QLatin1Char('0'))
               .arg(date.month(), 2, 10, QLatin1Char('0'));
}

// One telephone result stamped with Now(), so a fixed clock decides which month's file it is saved
// in. The size checks below expect each saved run to add 700 bytes to the TS file.
tTeleStat telephoneRun()
{
    tTeleStat run;
    run.Mode = 1;
    run.DateTime = Now();
    run.TaskCount = 10;
    run.BestLength = 5;
    run.ShortestLength = 3;
    run.LongestLength = 6;
    run.Trials[5] = 2;
    run.Right[5] = 2;
    return run;
}

} // namespace

// Each test gets new install and data folders and a new set of program windows from init; the
// three pointers are created there and deleted in cleanup, so they are valid only between the two.
class TestStartup : public QObject
{
    Q_OBJECT

    QTemporaryDir *m_install = nullptr;
    // DataPath names this folder with a trailing separator, and every file the program saves for
    // detectives is looked for here.
    QTemporaryDir *m_data = nullptr;
    // Created for each test; the tests read what it was asked to play, whether it waited, and the
    // action of its last call, such as Stop.
    FakeSoundPlayer *m_player = nullptr;

    // Looked up afresh on every call because startProgram destroys and recreates the windows; a
    // pointer kept from before a restart would name the old window.
    TMainWin *mainWin() { return ProgramWindows().MainWin; }
    // The session belongs to the main window, so a restart also means a new session.
    Session &session() { return mainWin()->session(); }

    // A new start of the program on the same installation and data folder.
    void startProgram()
    {
        // The old windows go first, so a restart shares nothing in memory with the previous run;
        // only the install and data folders and their files carry over.
        DestroyProgramWindows();
        QVERIFY(CreateProgramWindows());
        // Set after the windows are created, with a separator at the end because names such as
        // "user.lst" are appended to it directly.
        DataPath = m_data->path() + QDir::separator();
        // Only the program name, so there is no test run unless a test replaces the arguments
        // before signing in.
        mainWin()->Arguments = QStringList{QStringLiteral("kopfwerk")};
    }

    // Runs the show handler; the trainee closes the title with a click and
    // acts on the doors. Answers whether a detective signed in.
    bool startUp(std::function<void(TTuerDlg &)> atDoors)
    {
        // FormShow presents the title as a modal dialog, so this handler must be waiting before
        // FormShow is called. The nested handler for the doors is queued before the click that
        // closes the title, since the doors open as the title goes; each waits up to 5000 ms.
        onNextModal(
            [atDoors](QWidget *title) {
                QVERIFY(qobject_cast<TtitleDlg *>(title));
                onNextModalAbove(
                    title,
                    [atDoors](QWidget *modal) {
                        auto *doors = qobject_cast<TTuerDlg *>(modal);
                        QVERIFY(doors);
                        atDoors(*doors);
                    },
                    5000, QStringLiteral("the doors"));
                click(title);
            },
            5000, nullptr, QStringLiteral("the title screen"));
        // FormShow's answer is passed back as it is, so false means nobody signed in, for instance
        // after leaving at the doors.
        return mainWin()->FormShow();
    }

    // Doors are counted from 1 and Box from 0, so door n is Box[n - 1]. The handler for the name
    // box is queued before the click, because clicking a door without a registered detective opens
    // that box modally.
    static void createOn(TTuerDlg &doors, int n, const QString &name)
    {
        onNextModalAbove(
            &doors, [name](QWidget *box) { typeIntoInputBox(box, name); }, 5000,
            QStringLiteral("the input box for the name"));
        click(doors.Box[n - 1]);
    }

    // Types the name into the box the door opens and answers what FormShow answers.
    bool signInNewDetective(const QString &name, int door)
    {
        return startUp([=](TTuerDlg &d) { createOn(d, door, name); });
    }

    // Clicks the door of a detective already registered on it; no name is asked, so only the door
    // dialog has a handler.
    bool signInExisting(int door)
    {
        return startUp([=](TTuerDlg &d) { click(d.Box[door - 1]); });
    }

    // Answers the close question with Ja and passes every other message on
    // to the service installed before it.
    class ConfirmingClose : public MessageService
    {
    public:
        // Installs itself and keeps the service it replaced, which the destructor puts back, so
        // nested instances must end in the reverse order of their creation.
        ConfirmingClose() : m_next(setMessageService(this)) {}
        ~ConfirmingClose() override { setMessageService(m_next); }
        int message(const QString &text, quint8 kind, tMsgDlgButtons buttons, int helpContext) override
        {
            // Matched only by exact text; every other message reaches the previous service.
            if (text == CloseQuestion) {
                ++asked;
                return mrYes;
            }
            // It steps aside for the call so ShowMessage goes to the previous service instead of
            // coming back here, and returns afterwards for the next message.
            setMessageService(m_next);
            const int answer = ShowMessage(text, kind, buttons, helpContext);
            setMessageService(this);
            return answer;
        }
        void plainMessage(const QString &text) override
        {
            setMessageService(m_next);
            ShowPlainMessage(text);
            setMessageService(this);
        }
        // closeProgram expects exactly one close question per click on Exit.
        int asked = 0;

    private:
        // The service installed before this one, restored on destruction.
        MessageService *m_next;
    };

    // Closes the main window with the exit button, answering its question
    // with Ja; the credits screen, if it comes, is closed with a click. The
    // window shows the credits while it closes, so once the close has
    // returned they have come or they will not.
    bool closeProgram(std::function<void()> how = {})
    {
        // Set inside the handler only when the modal that came is the credits dialog; any other
        // modal is clicked away as well.
        bool credits = false;
        // Queued before the close because the credits come modally while the window closes; it
        // waits 5000 ms for them.
        const ModalDriver driver = onNextModal(
            [&credits](QWidget *modal) {
                credits = qobject_cast<TCreditDlg *>(modal) != nullptr;
                click(modal);
            },
            5000, nullptr, QStringLiteral("the credits screen"));
        // A caller's own way of closing answers the question through whatever message service it
        // installed; without one, Exit is clicked with ConfirmingClose answering Ja.
        if (how) {
            how();
        } else {
            ConfirmingClose confirming;
            click(mainWin()->ExitButton);
            // With the question not asked exactly once, the driver is cancelled first so it cannot
            // act on a later, unrelated modal.
            if (confirming.asked != 1) {
                driver.cancel();
                QTest::qFail("the exit button did not ask once", __FILE__, __LINE__);
                return false;
            }
        }
        // If the credits never came the driver is still waiting; cancelling it keeps it from
        // catching a modal of the next step.
        driver.cancel();
        return credits;
    }

    QStringList dataFiles() const
    {
        // Folders count as well as files, so a folder made where a data file should go shows up,
        // and an empty list means nothing at all was written.
        return QDir(m_data->path()).entryList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot);
    }

private slots:
    // Substitute fonts and German formats for the whole run, so measured text sizes and formatted
    // values are the same in every test.
    void initTestCase()
    {
        Fonts::installSubstitutes();
        SetFormatLocale(QLocale(QLocale::German, QLocale::Germany));
    }

    void init()
    {
        m_install = new QTemporaryDir;
        m_data = new QTemporaryDir;
        // The installation is filled before the windows exist, and some tests remove or damage its
        // files before calling start.
        makeInstallation(m_install->path());
        m_player = new FakeSoundPlayer;
        // 800 x 600 in 32-bit colour asks no display question; a test that wants another screen
        // sets it and calls startProgram again.
        SetScreenInfo(tScreenInfo{QSize(800, 600), 32});
        // Any clock fixed by an earlier test is cleared before the windows are made.
        SetClock({});
        startProgram();
    }

    void cleanup()
    {
        // Windows go before the folders they save into; screen and clock are reset so nothing
        // reaches the next test, and the settings file is removed because a row may have written
        // it.
        DestroyProgramWindows();
        SetScreenInfo(std::nullopt);
        SetClock({});
        delete m_player;
        delete m_data;
        delete m_install;
        QFile::remove(settingsFile());
    }

    void missingMediaEndsWithoutSaving_data()
    {
        QTest::addColumn<QStringList>("leaveOut");
        QTest::addColumn<QByteArray>("settings");
        QTest::addColumn<QString>("message");
        // The first row leaves out a picture and a sound, yet only the picture is reported: the
        // first missing file ends the start.
        QTest::newRow("a picture, and a sound after it")
            << QStringList{"tueren2.bmp", "0.WAV"} << QByteArray() << MissingFileMessage("tueren2.bmp");
        QTest::newRow("a help page") << QStringList{"hlp7.rtf"} << QByteArray()
                                     << MissingFileMessage("hlp7.rtf");
        // An empty Path in the settings makes the media folders unreadable before any single file
        // is looked for.
        QTest::newRow("unreadable media folders")
            << QStringList() << QByteArray("[General]\nPath=\nWav=/w\n") << MediaFolderFailure;
    }
    void missingMediaEndsWithoutSaving()
    {
        QFETCH(QStringList, leaveOut);
        QFETCH(QByteArray, settings);
        QFETCH(QString, message);
        // Each name is removed from all three media folders, as the rows do not say where it
        // lives; removing a file that is not there does nothing.
        for (const QString &name : leaveOut)
            for (const char *folder : {"/BMP/", "/WAV/", "/HLP/"})
                QFile::remove(m_install->path() + QLatin1String(folder) + name);
        if (!settings.isEmpty())
            writeFile(settingsFile(), settings);
        RecordingMessages messages;
        // The spies prove that neither the title nor the credits were ever presented.
        QSignalSpy title(ProgramWindows().titleDlg.data(), &TtitleDlg::presented);
        QSignalSpy credits(ProgramWindows().CreditDlg.data(), &TCreditDlg::presented);

        // start answers false and marks the window to close without saving; the one message is an
        // error.
        QVERIFY(!mainWin()->start());
        QVERIFY(mainWin()->QuitWithoutSave);
        QVERIFY(mainWin()->closeRequested());
        QCOMPARE(messages.entries.size(), 1);
        QCOMPARE(messages.lastText(), message);
        QCOMPARE(messages.entries.last().kind, quint8(mkError));
        // No sound has been played by the time the media check ends the start.
        QVERIFY(m_player->played.isEmpty());
        QVERIFY(!mainWin()->isVisible());

        // Closing the window now must still show no credits and leave the data folder empty.
        mainWin()->close();
        QCOMPARE(title.size(), 0);
        QCOMPARE(credits.size(), 0);
        QVERIFY2(dataFiles().isEmpty(), qPrintable(dataFiles().join(' ')));
    }

    void displayQuestions_data()
    {
        QTest::addColumn<QSize>("screen");
        QTest::addColumn<int>("depth");
        QTest::addColumn<int>("answer");
        QTest::addColumn<QStringList>("questions");
        // Any answer but Ja ends the start; Nein and Abbrechen both appear in the rows.
        QTest::newRow("640 x 480, Nein") << QSize(640, 480) << 32 << int(mrNo) << QStringList{ScreenQuestion};
        QTest::newRow("800 x 599, Abbrechen")
            << QSize(800, 599) << 32 << int(mrCancel) << QStringList{ScreenQuestion};
        QTest::newRow("256 colours, Nein")
            << QSize(800, 600) << 8 << int(mrNo) << QStringList{ColourQuestion};
        // Colour is asked before screen size, and the screen question still comes after a Nein to
        // the first; only after both does the start end.
        QTest::newRow("both asked although the first ended it")
            << QSize(1024, 480) << 15 << int(mrNo) << QStringList{ColourQuestion, ScreenQuestion};
    }
    void displayQuestions()
    {
        QFETCH(QSize, screen);
        QFETCH(int, depth);
        QFETCH(int, answer);
        QFETCH(QStringList, questions);
        SetScreenInfo(tScreenInfo{screen, depth});
        startProgram();
        RecordingMessages messages;
        messages.answer = answer;
        QSignalSpy title(ProgramWindows().titleDlg.data(), &TtitleDlg::presented);
        QSignalSpy credits(ProgramWindows().CreditDlg.data(), &TCreditDlg::presented);

        // Every question is a confirmation offering Ja, Nein and Abbrechen, checked entry by
        // entry.
        QVERIFY(!mainWin()->start());
        QVERIFY(mainWin()->QuitWithoutSave);
        QStringList asked;
        for (const auto &entry : messages.entries) {
            asked << entry.text;
            QCOMPARE(entry.kind, quint8(mkConfirmation));
            QCOMPARE(entry.buttons, tMsgDlgButtons(mbYes | mbNo | mbCancel));
        }
        QCOMPARE(asked, questions);
        // The jingle had begun; ending stops it.
        QCOMPARE(m_player->playedNames(), QStringList{"JINGLE.WAV"});
        // The last call to the player stops the jingle.
        QCOMPARE(m_player->calls.last().action, FakeSoundPlayer::Stop);

        mainWin()->close();
        QCOMPARE(title.size(), 0);
        QCOMPARE(credits.size(), 0);
        // Ending here saves nothing.
        QVERIFY(dataFiles().isEmpty());
    }

    void aSmallScreenAnsweredJaGoesOn()
    {
        // Both questions come, small screen and 8 bits, and Ja to each lets the start go on: two
        // entries and a signed-in detective. The width scale is 640 / 800 = 0.8.
        SetScreenInfo(tScreenInfo{QSize(640, 480), 8});
        startProgram();
        RecordingMessages messages;
        messages.answer = mrYes;
        QVERIFY(signInNewDetective("Max", 1));
        QVERIFY(!mainWin()->QuitWithoutSave);
        QCOMPARE(messages.entries.size(), 2);
        QCOMPARE(ScaleX, 0.8);
    }

    void creatingMaxOnDoorThreeSignsHimIn()
    {
        RecordingMessages messages;
        QSignalSpy title(ProgramWindows().titleDlg.data(), &TtitleDlg::presented);
        const tDateTime before = Now();
        // Only the program name is given, so TestRun() is false at the end.
        QVERIFY(mainWin()->Arguments.size() == 1);
        QVERIFY(signInNewDetective("Max", 3));
        QVERIFY2(messages.entries.isEmpty(), qPrintable(messages.lastText()));
        QCOMPARE(title.size(), 1);

        // One line per door of the floor: empty, empty, Max, empty for Max behind door 3.
        QCOMPARE(readFile(DataPath + "user.lst"), QByteArray("\r\n\r\nMax\r\n\r\n"));
        const QByteArray registry = readFile(DataPath + "Max.mnu");
        // The registry holds one user, recorded on door 3.
        QCOMPARE(userCount(registry), quint16(1));
        QCOMPARE(doorOfFirstUser(registry), qint16(3));
        // The four files named with the code alone, not the monthly ones, exist right after
        // sign-in, before any result.
        for (const char *code : {"TS", "BS", "WS", "BK"})
            QVERIFY(QFileInfo::exists(DataPath + "Max" + QLatin1String(code) + ".dat"));

        QVERIFY(session().user());
        QCOMPARE(session().user()->Name, QStringLiteral("Max"));
        QCOMPARE(mainWin()->windowTitle(), QStringLiteral("Kopf-Werk Max"));
        // The sign-in time lies between the moment before startUp and now.
        QVERIFY(session().signInTime() >= before && session().signInTime() <= Now());
        QVERIFY(session().dayLists());
        QVERIFY(session().dayLists()->isEmpty());
        // Saving is not turned off for a detective signed in on the day he was created.
        QVERIFY(!mainWin()->NoSave);
        QVERIFY(mainWin()->BackImage->isVisibleTo(mainWin()));
        // The jingle plays without holding up the start.
        QCOMPARE(m_player->playedNames(), QStringList{"JINGLE.WAV"});
        QCOMPARE(m_player->waited, QList<bool>{false});
        QCOMPARE(mainWin()->Label6->text(), QStringLiteral("Wählen Sie nun Ihren Arbeitsbereich."));
        QVERIFY(!TestRun());
    }

    void anExistingDetectiveSignsIn()
    {
        QVERIFY(signInNewDetective("Anna", 2));
        // Earlier runs in the summary: the totals come from its counts.
        session().summary().TeleCount[1] = 2;
        session().summary().TeleCount[2] = 3;
        session().summary().TeleCount[3] = 4;
        session().summary().MemoCount[2] = 1;
        session().summary().WordCount[1] = 1;
        session().summary().WordCount[2] = 2;
        session().summary().WordCount[3] = 3;
        session().summary().WordCount[4] = 4; // not part of the total
        session().summary().PictureCount[4] = 7;
        // The counts go to the summary files, which the sign-in after the restart reads back.
        QVERIFY(session().writeSummaryFiles());

        startProgram();
        RecordingMessages messages;
        QVERIFY(signInExisting(2));
        QVERIFY(messages.entries.isEmpty());
        QCOMPARE(session().user()->Name, QStringLiteral("Anna"));
        QCOMPARE(mainWin()->windowTitle(), QStringLiteral("Kopf-Werk Anna"));
        // Totals from the stored counts: telephone 2 + 3 + 4 = 9 from entries 1 to 3, words 1 + 2
        // + 3 = 6 without entry 4, memo 1 from entry 2; the picture count sits in entry 4 only, so
        // its total stays 0.
        QCOMPARE(session().summary().TeleTotal, 9.0);
        QCOMPARE(session().summary().MemoTotal, 1.0);
        QCOMPARE(session().summary().WordTotal, 6.0);
        QCOMPARE(session().summary().PictureTotal, 0.0);
    }

    // With more than one floor the caption says where the detective came
    // in: door 1 of the second floor is not door 1 of the first, in the
    // caption and in his registry. With one floor it stays as it was.
    void theCaptionNamesTheFloor_data()
    {
        QTest::addColumn<int>("detectives"); // before, D1 .. Dn
        QTest::addColumn<bool>("upstairs");  // Page Up first
        QTest::addColumn<int>("door");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<int>("number"); // the registry's door
        // Two detectives fill doors 1 and 2, so door 3 is free for Eva on the only floor and the
        // caption names no floor.
        QTest::newRow("one floor") << 2 << false << 3 << "Kopf-Werk Eva" << 3;
        // Four detectives fill the first floor; Page Up reaches the second, whose door 1 is
        // recorded as door 5, four doors further on.
        QTest::newRow("second floor, door 1") << 4 << true << 1 << "Kopf-Werk Eva \u2013 Etage 2, Tür 1" << 5;
        // Six detectives make two floors; door 2 of the first is D2's, so D2 signs in and his
        // caption names floor 1.
        QTest::newRow("first floor of two, door 2") << 6 << false << 2 << "Kopf-Werk D2 \u2013 Etage 1, Tür 2"
                                                     << 2;
    }
    void theCaptionNamesTheFloor()
    {
        QFETCH(int, detectives);
        QFETCH(bool, upstairs);
        QFETCH(int, door);
        QFETCH(QString, caption);
        QFETCH(int, number);
        {
            // A second session on the same data folder registers D1, D2 and so on, the rows
            // expecting Di behind door i, and signs each out; the block ends it before the program
            // starts.
            Session other(DataPath);
            for (int i = 1; i <= detectives; ++i) {
                QCOMPARE(int(CreateOnFreeDoor(other, QStringLiteral("D%1").arg(i), {1, 1}).result),
                         int(tDoorClaim::Result::Created));
                other.signOut();
            }
        }
        startProgram();
        RecordingMessages messages;
        QVERIFY(startUp([=](TTuerDlg &d) {
            if (upstairs)
                QTest::keyClick(d.Box[0], Qt::Key_PageUp);
            // A free plate gets Eva as a new detective; a taken door is clicked to sign in whoever
            // is behind it.
            if (d.plateText(door) == FreeDoorPlate)
                createOn(d, door, QStringLiteral("Eva"));
            else
                click(d.Box[door - 1]);
        }));
        QVERIFY2(messages.entries.isEmpty(), qPrintable(messages.lastText()));
        QCOMPARE(mainWin()->windowTitle(), caption);
        // The registry's door counts across floors, so the same door 1 gives 1 or 5.
        QCOMPARE(session().user()->Door, qint16(number));
    }

    void aDeletedRegistryStartsTheNewDetectiveDialogue()
    {
        QVERIFY(signInNewDetective("Max", 3));
        startProgram();
        // The registry goes while user.lst still names Max for door 3.
        QVERIFY(QFile::remove(DataPath + "Max.mnu"));
        RecordingMessages messages;
        // The plate still reads Max, but the click asks for a new name as a free door does; Moritz
        // then replaces Max in user.lst and takes door 3.
        QVERIFY(startUp([](TTuerDlg &d) {
            QCOMPARE(d.plateText(3), QStringLiteral("Max"));
            createOn(d, 3, "Moritz");
        }));
        QCOMPARE(session().user()->Name, QStringLiteral("Moritz"));
        QCOMPARE(readFile(DataPath + "user.lst"), QByteArray("\r\n\r\nMoritz\r\n\r\n"));
        QCOMPARE(doorOfFirstUser(readFile(DataPath + "Moritz.mnu")), qint16(3));
    }

    void escapeAtTheDoorsAsks()
    {
        RecordingMessages messages;
        messages.answer = mrNo;
        QSignalSpy credits(ProgramWindows().CreditDlg.data(), &TCreditDlg::presented);
        bool stayedOpen = false;
        QVERIFY(!startUp([&](TTuerDlg &d) {
            // Escape asks the close question; answered Nein, the door dialog stays open, and then
            // Ja by the exit button ends the program without a detective.
            QTest::keyClick(&d, Qt::Key_Escape);
            stayedOpen = d.isVisible();
            messages.answer = mrYes;
            click(d.ExitButton);
        }));
        QVERIFY(stayedOpen);
        QCOMPARE(messages.entries.size(), 2);
        QCOMPARE(messages.entries[0].text, CloseQuestion);
        QCOMPARE(messages.entries[1].text, CloseQuestion);
        // Not marked as quitting without save, yet nothing is written because nobody signed in,
        // and no credits come.
        QVERIFY(!mainWin()->QuitWithoutSave);
        QVERIFY(!mainWin()->isVisible());
        QCOMPARE(m_player->calls.last().action, FakeSoundPlayer::Stop);
        QCOMPARE(credits.size(), 0);
        QVERIFY(dataFiles().isEmpty());
    }

    void theClosePathSavesTheDayAndShowsTheCredits_data()
    {
        QTest::addColumn<bool>("byEscape");
        QTest::newRow("exit button") << false;
        QTest::newRow("Escape") << true;
    }
    void theClosePathSavesTheDayAndShowsTheCredits()
    {
        QFETCH(bool, byEscape);
        // The clock is fixed so the results land in the June 2004 files.
        SetClock([] { return at(2004, 6, 15); });
        QVERIFY(signInNewDetective("Max", 3));
        mainWin()->show();
        // A telephone run and a word run go straight into the day lists, to be saved at exit.
        session().dayLists()->Tele.append(telephoneRun());
        tWortKatStat word;
        word.DateTime = Now();
        word.Asked[1] = 4;
        word.Correct[1] = 3;
        session().dayLists()->Word.append(word);

        // Both ways ask the same question; Nein keeps the program running
        // and nothing saved, Ja ends it.
        RecordingMessages messages;
        messages.answer = mrNo;
        // The row's way of closing: Escape on the window or a click on Exit. It runs once answered
        // Nein and again inside closeProgram answered Ja.
        const auto askToClose = [&] {
            if (byEscape)
                QTest::keyClick(mainWin(), Qt::Key_Escape);
            else
                click(mainWin()->ExitButton);
        };
        askToClose();
        QVERIFY(mainWin()->isVisible());
        QCOMPARE(messages.entries.size(), 1);
        QCOMPARE(messages.lastText(), CloseQuestion);
        QCOMPARE(messages.entries.last().kind, quint8(mkConfirmation));
        QCOMPARE(messages.entries.last().buttons, tMsgDlgButtons(mbYes | mbNo));
        // After Nein only the sign-in's files are there: no month file, and the day lists are
        // kept.
        QVERIFY(dataFiles().contains("Max.mnu"));
        QVERIFY(!QFileInfo::exists(monthly("Max", "TS", QDate(2004, 6, 15))));
        QVERIFY(session().dayLists());
        messages.answer = mrYes;
        // closeProgram runs the row's action, the recording service answering Ja, and answers
        // whether the credits came.
        QVERIFY(closeProgram(askToClose));
        QVERIFY(!mainWin()->isVisible());
        QCOMPARE(messages.entries.size(), 2);
        QCOMPARE(messages.lastText(), CloseQuestion);

        const QString tele = monthly("Max", "TS", QDate(2004, 6, 15));
        // One telephone run gives 700 bytes and one word run 26 in WS; no memo run was made, so no
        // BS month file exists.
        QCOMPARE(QFileInfo(tele).size(), qint64(700));
        QCOMPARE(QFileInfo(monthly("Max", "WS", QDate(2004, 6, 15))).size(), qint64(26));
        QVERIFY(!QFileInfo::exists(monthly("Max", "BS", QDate(2004, 6, 15))));
        // The registry now lists the two data files.
        QCOMPARE(readFile(DataPath + "Max.mnu").size(), 12 + 2379 + 2 * 256);
        // The registry names the TS month file by its full path in the file-name encoding.
        QVERIFY(readFile(DataPath + "Max.mnu").contains(QFile::encodeName(tele)));
        // The lists go with the window.
        QVERIFY(!session().dayLists());
        QVERIFY(!session().user());
        QVERIFY(session().users().empty());
    }

    void theDateCheck_data()
    {
        QTest::addColumn<QDateTime>("created");
        QTest::addColumn<QDateTime>("signedIn");
        QTest::addColumn<bool>("warned");
        // Warned rows: created in a later month or year than the computer's date at sign-in. The
        // third row passes although created 17 days after the sign-in date, since the month is the
        // same; the fourth has the clock moved forward.
        QTest::newRow("created next month") << at(2004, 7, 1) << at(2004, 6, 30) << true;
        QTest::newRow("created next year") << at(2005, 1, 1) << at(2004, 12, 31) << true;
        QTest::newRow("a later day of the same month passes") << at(2004, 6, 20) << at(2004, 6, 3) << false;
        QTest::newRow("created last month") << at(2004, 5, 31) << at(2004, 6, 1) << false;
    }
    void theDateCheck()
    {
        QFETCH(QDateTime, created);
        QFETCH(QDateTime, signedIn);
        QFETCH(bool, warned);
        // The clock stands at the creation time while Max is made, then is moved to the sign-in
        // time for the restart.
        SetClock([created] { return created; });
        QVERIFY(signInNewDetective("Max", 1));
        startProgram();
        SetClock([signedIn] { return signedIn; });
        RecordingMessages messages;
        QVERIFY(signInExisting(1));
        // The warning turns saving off for the session.
        QCOMPARE(mainWin()->NoSave, warned);
        if (warned) {
            QCOMPARE(messages.entries.size(), 1);
            // Both dates as dd.MM.yyyy: the creation date first, then the computer's date.
            QCOMPARE(messages.lastText(),
                     QStringLiteral(
                         "Hinweis: das Datum wurde verändert! \n\rDer Benutzer Max hat sich am %1 "
                         "angemeldet, Ihr Rechner meldet als heutiges Datum aber erst den %2.\n\rDurch "
                         "dieses Problem können leider keine Ergebnisse  mehr gespeichert werden, bis in "
                         "Ihrer Konfiguration das  Anmeldedatum wieder erreicht ist oder  Sie das Datum "
                         "entsprechend angepaßt haben!")
                         .arg(created.date().toString("dd.MM.yyyy"), signedIn.date().toString("dd.MM.yyyy")));
            QCOMPARE(messages.entries.last().kind, quint8(mkWarning));
        } else {
            QVERIFY(messages.entries.isEmpty());
        }

        // After a run the results are saved only without the warning; the
        // credits come either way.
        const QByteArray registry = readFile(DataPath + "Max.mnu");
        mainWin()->show();
        session().dayLists()->Tele.append(telephoneRun());
        QVERIFY(closeProgram());
        // With the warning no month file is written and the registry keeps its bytes; without it
        // the TS file of the sign-in month exists and the registry has changed.
        QCOMPARE(QFileInfo::exists(monthly("Max", "TS", signedIn.date())), !warned);
        QCOMPARE(readFile(DataPath + "Max.mnu") == registry, warned);
    }

    void aMissingWordTaskFileIsReported()
    {
        // std.cfg is removed from the installation; the sign-in reports it and still succeeds.
        QVERIFY(QFile::remove(m_install->path() + "/std.cfg"));
        // The hourglass shows from the closing of the doors to the end of the
        // sign-in steps.
        struct CursorWatch : RecordingMessages
        {
            QList<int> cursors;
            // The override cursor is read at the moment each message is shown, -1 standing for
            // none.
            int message(const QString &text, quint8 kind, tMsgDlgButtons buttons, int help) override
            {
                const QCursor *cursor = QApplication::overrideCursor();
                cursors << (cursor ? int(cursor->shape()) : -1);
                return RecordingMessages::message(text, kind, buttons, help);
            }
        } messages;
        QVERIFY(signInNewDetective("Max", 1));
        // The one message came under the wait cursor, and after sign-in no override cursor is
        // left.
        QCOMPARE(messages.cursors, QList<int>{int(Qt::WaitCursor)});
        QVERIFY(!QApplication::overrideCursor());
        QCOMPARE(messages.entries.size(), 1);
        QCOMPARE(messages.lastText(), QStringLiteral("Achtung: die Dateistd.cfg konnte leider nicht gefunden "
                                                     "werden.\n\rDie Aufgaben können nicht geladen werden!"));
        QCOMPARE(messages.entries.last().kind, quint8(mkError));
        // The doors stay usable.
        QVERIFY(session().dayLists());
    }

    void testRunFromTheCommandLine_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<bool>("testRun");
        // Only lowercase "tl", as the first argument after the program name and nothing longer,
        // turns the test run on.
        QTest::newRow("tl") << QStringList{"kopfwerk", "tl"} << true;
        QTest::newRow("no argument") << QStringList{"kopfwerk"} << false;
        QTest::newRow("capitals") << QStringList{"kopfwerk", "TL"} << false;
        QTest::newRow("second argument") << QStringList{"kopfwerk", "x", "tl"} << false;
        QTest::newRow("longer") << QStringList{"kopfwerk", "tl2"} << false;
    }
    void testRunFromTheCommandLine()
    {
        QFETCH(QStringList, arguments);
        QFETCH(bool, testRun);
        // Checked on the list directly and then through a real sign-in with the same arguments.
        QCOMPARE(TestRunRequested(arguments), testRun);
        mainWin()->Arguments = arguments;
        RecordingMessages messages;
        QVERIFY(signInNewDetective("Max", 1));
        QCOMPARE(TestRun(), testRun);
        QCOMPARE(mainWin()->Label6->text(), testRun ? QStringLiteral("TestLauf")
                                                    : QStringLiteral("Wählen Sie nun Ihren Arbeitsbereich."));
        // What the screens behind the doors are handed follows the switch and
        // names the program's own player, random source and clock.
        const ExerciseServices &services = mainWin()->services();
        QCOMPARE(services.testRun, testRun);
        QVERIFY(services.complete());
        QCOMPARE(services.sound, &soundPlayer());
        QCOMPARE(services.random, &ProgramRandom());
        QCOMPARE(services.clock, &SystemClock());
        QVERIFY(services.help);
        QVERIFY(services.tips);
        // The test-run switch is global, so it is turned off before the next test.
        SetTestRun(false);
    }

    void windowsFitTheScreen_data()
    {
        QTest::addColumn<QSize>("screen");
        QTest::addColumn<double>("factor");
        // 1024 x 768 scales both ways by 1024 / 800 = 768 / 600 = 1.28.
        QTest::newRow("800 x 600") << QSize(800, 600) << 1.0;
        QTest::newRow("1024 x 768") << QSize(1024, 768) << 1.28;
    }
    void windowsFitTheScreen()
    {
        QFETCH(QSize, screen);
        QFETCH(double, factor);
        SetScreenInfo(tScreenInfo{screen, 32});
        startProgram();
        QVERIFY(signInNewDetective("Max", 1));
        // Compared exactly, not within a tolerance, for both axes.
        QVERIFY(ScaleX == factor && ScaleY == factor);
        QFont system = Style::pixelFont(QStringLiteral("System"), 13);
        // FontScale is measured from the installed font, 26.8 over the width of "XXX" in 13-pixel
        // System, so the expectation follows whatever substitute is in use.
        QCOMPARE(FontScale, 26.8 / QFontMetrics(system).horizontalAdvance(QStringLiteral("XXX")));
        const tScale scale = ProgramScale();

        const tProgramWindows &windows = ProgramWindows();
        // Every program window covers the whole screen without a frame.
        for (const QPointer<QWidget> &window : windows.all) {
            QCOMPARE(window->geometry(), QRect(QPoint(0, 0), screen));
            QVERIFY(window->windowFlags() & Qt::FramelessWindowHint);
        }
        TMainWin *main = mainWin();
        // The doors one clicks stand where the pictures, in their own
        // proportions, show them.
        const int statusHeight = ScaleBounds(QRect(0, 0, 800, 40), scale).height();
        const QRect doorPicture =
            FittedPictureRect(main->BackImage->pixmap().size(),
                              QRect(0, 0, screen.width(), screen.height() - statusHeight));
        const QRect keyPicture =
            FittedPictureRect(windows.TuerDlg->BackImage->pixmap().size(), QRect(QPoint(0, 0), screen));
        // Left edges of the four doors in the 800 x 560 design of the main picture; the boxes of
        // the door dialog use their own 800 x 600 design.
        const std::array<int, 4> doorLeft = {49, 227, 407, 586};
        for (int i = 0; i < 4; ++i) {
            QCOMPARE(main->Image[i]->geometry(),
                     MapFromDesign(QRect(doorLeft[i], 140, 169, 295), QSize(800, 560), doorPicture));
            QCOMPARE(windows.TuerDlg->Box[i]->geometry(),
                     MapFromDesign(QRect(std::array{56, 229, 403, 584}[i], 151, 160, 250), QSize(800, 600),
                                   keyPicture));
        }
        QCOMPARE(main->Label6->geometry(), ScaleBounds(QRect(227, 56, 521, 24), scale));
        QCOMPARE(main->Label6->font().pixelSize(), ScaleFontSize(21, scale));
        // The exit buttons keep their size and are centred.
        QCOMPARE(main->ExitButton->geometry(),
                 QRect(screen.width() / 2 - 92, MainExitButtonTop(scale), 184, 45));
        // The door dialog's exit stands at the same x, 15 pixels higher than the main window's.
        QCOMPARE(windows.TuerDlg->ExitButton->geometry().topLeft(),
                 QPoint(screen.width() / 2 - 92, main->ExitButton->y() - 15));
        // Both read "Beenden" in whole within their size.
        for (QPushButton *exit : {main->ExitButton, windows.TuerDlg->ExitButton}) {
            QCOMPARE(exit->text(), QStringLiteral("Beenden"));
            // The text keeps at least 8 pixels of room within the button's width.
            QVERIFY(exit->fontMetrics().horizontalAdvance(exit->text()) < exit->width() - 8);
        }
        // The three status buttons side by side around the middle, 25 pixels
        // (scaled) apart.
        const QRect course = main->VerlaufBtn->geometry();
        QCOMPARE(course.size(), ScaleBounds(QRect(300, 6, 200, 30), scale).size());
        // The middle button is centred on the status panel within one pixel.
        QVERIFY(qAbs(course.x() + course.width() / 2 - main->StatusPanel->width() / 2) <= 1);
        // The gap scales like the button: 25 design pixels per 200 of width, so a 256-pixel button
        // gets 32.
        const int gap = RoundHalfEven(25 * course.width() / 200.0);
        // Each place is scaled from the design on its own: one pixel of
        // rounding either way.
        const auto near = [](const QRect &actual, const QRect &expected) {
            return actual.size() == expected.size() && actual.y() == expected.y() &&
                   qAbs(actual.x() - expected.x()) <= 1;
        };
        // The left and right neighbours of the middle button, the same size and height.
        QVERIFY(near(main->TagResBtn->geometry(), course.translated(-course.width() - gap, 0)));
        QVERIFY(near(main->ExportButton->geometry(), course.translated(course.width() + gap, 0)));

        main->show();
        // Shown and exposed so the layout is done for the real screen; designSize reaches the
        // screen size only once the window has resized, hence the wait.
        QVERIFY(QTest::qWaitForWindowExposed(main));
        QTRY_COMPARE(main->designSize(), screen);
        const int barHeight = ScaleBounds(QRect(0, 0, 800, 40), scale).height();
        QCOMPARE(main->StatusPanel->geometry(),
                 QRect(0, screen.height() - barHeight, screen.width(), barHeight));
        QCOMPARE(main->BackImage->geometry(), doorPicture);
        QVERIFY(QRect(0, 0, screen.width(), screen.height() - barHeight).contains(doorPicture));
        // Closing with Ja brings the credits.
        QVERIFY(closeProgram());
    }

    void clicksAndKeysOnTheMainWindow()
    {
        QVERIFY(signInNewDetective("Max", 1));
        TMainWin *main = mainWin();
        main->show();
        QVERIFY(QTest::qWaitForWindowExposed(main));
        RecordingMessages messages;
        QSignalSpy chosen(main, &TMainWin::workAreaChosen);
        QCOMPARE(main->Image[0]->accessibleName(), QStringLiteral("Wort-Fahndung"));
        QCOMPARE(main->Image[3]->accessibleName(), QStringLiteral("Memo-Protokoll"));

        // A click on the background away from any door warns.
        QTest::mouseClick(main->BackImage, Qt::LeftButton, {}, QPoint(5, 5));
        QCOMPARE(
            messages.lastText(),
            QStringLiteral("Bitte klicken Sie auf eine der Türen, \n\rum einen Arbeitsbereich auszuwählen!"));
        QCOMPARE(messages.entries.last().kind, quint8(mkWarning));

        // F10 shows the signed-in name as a plain message.
        QTest::keyClick(main, Qt::Key_F10);
        QVERIFY(messages.entries.last().plain);
        QCOMPARE(messages.lastText(), QStringLiteral("Max"));
        QCOMPARE(messages.entries.size(), 2);

        // The chain behind a door runs from the event loop once the click
        // has been handled, never nested inside the mouse event.
        QList<WorkArea> opened;
        bool insideClick = false;
        bool ranInsideClick = false;
        // The runner notes whether it was called while the click was still being handled.
        main->setWorkAreaRunner([&](WorkArea area) {
            ranInsideClick = ranInsideClick || insideClick;
            opened.append(area);
        });
        insideClick = true;
        // The click emits workAreaChosen at once and hides the background, but the runner has not
        // run by the time click returns.
        click(main->Image[2]);
        insideClick = false;
        QCOMPARE(chosen.size(), 1);
        QCOMPARE(chosen.first().first().value<WorkArea>(), WorkArea::Telephone);
        QVERIFY(opened.isEmpty());
        QVERIFY(!main->BackImage->isVisible());
        // The runner runs once the event loop gets control.
        QTRY_COMPARE(opened, QList<WorkArea>{WorkArea::Telephone});
        QVERIFY(!ranInsideClick);
        QTRY_VERIFY(main->BackImage->isVisible()); // back with the next painting

        // Nobody signed in: a door says so.
        session().signOut();
        click(main->Image[0]);
        // Without a detective no second workAreaChosen comes.
        QCOMPARE(chosen.size(), 1);
        QCOMPARE(messages.lastText(), QStringLiteral("Es wurde noch kein Benutzer ausgewählt"));
        QTest::keyClick(main, Qt::Key_F10);
        // F10 with nobody signed in shows "-".
        QCOMPARE(messages.lastText(), QStringLiteral("-"));
        // Events are processed to show that nothing was queued for the runner either.
        QCoreApplication::processEvents();
        QCOMPARE(opened.size(), 1);
        // The runner is removed and Max signed in again, so the exit has a detective to save and
        // the credits come.
        main->setWorkAreaRunner({});
        QCOMPARE(session().signIn(QStringLiteral("Max"), QStringLiteral("Max")), Session::SignIn::SignedIn);
        QVERIFY(closeProgram());
    }

    // The doors by keys: the window opens on the first door, Tab goes on
    // through the doors to "Exit" and the status bar, a digit opens its door
    // wherever the focus stands, Return, Enter and Space the focused one.
    void theDoorsByKeys_data()
    {
        QTest::addColumn<int>("tabs"); // from the first door
        QTest::addColumn<int>("key");
        QTest::addColumn<WorkArea>("area");
        QTest::newRow("1") << 0 << int(Qt::Key_1) << WorkArea::WordSearch;
        QTest::newRow("3 on the first door") << 0 << int(Qt::Key_3) << WorkArea::Telephone;
        // Four Tabs from the first door land on Exit; the digit still opens door 2.
        QTest::newRow("2 on Exit") << 4 << int(Qt::Key_2) << WorkArea::PictureSearch;
        // Five Tabs reach the day-results button.
        QTest::newRow("4 on the day results") << 5 << int(Qt::Key_4) << WorkArea::MemoProtocol;
        QTest::newRow("Return on the first door") << 0 << int(Qt::Key_Return) << WorkArea::WordSearch;
        QTest::newRow("Return on the second door") << 1 << int(Qt::Key_Return) << WorkArea::PictureSearch;
        QTest::newRow("Space on the third door") << 2 << int(Qt::Key_Space) << WorkArea::Telephone;
        QTest::newRow("Enter on the fourth door") << 3 << int(Qt::Key_Enter) << WorkArea::MemoProtocol;
    }
    void theDoorsByKeys()
    {
        QFETCH(int, tabs);
        QFETCH(int, key);
        QFETCH(WorkArea, area);
        QVERIFY(signInNewDetective("Max", 1));
        TMainWin *main = mainWin();
        main->show();
        QVERIFY(QTest::qWaitForWindowActive(main));
        RecordingMessages messages;
        QList<WorkArea> opened;
        main->setWorkAreaRunner([&](WorkArea chosen) { opened.append(chosen); });

        // After the four doors the order runs to Exit, then the three status buttons from left to
        // right.
        const QList<QWidget *> order{main->Image[0], main->Image[1], main->Image[2], main->Image[3],
                                     main->findChild<QWidget *>("ExitButton"), main->TagResBtn,
                                     main->VerlaufBtn, main->ExportButton};
        // The window opens with the focus on the first door.
        QCOMPARE(QApplication::focusWidget(), main->Image[0]);
        for (int i = 0; i < tabs; ++i) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            QCOMPARE(QApplication::focusWidget(), order[i + 1]);
        }
        // Enter is the keypad key, so it is sent with the keypad modifier.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key(key),
                        key == Qt::Key_Enter ? Qt::KeypadModifier : Qt::NoModifier);
        // Waits, since the runner is called from the event loop.
        QTRY_COMPARE(opened, QList<WorkArea>{area});
        QVERIFY(messages.entries.isEmpty());
        main->setWorkAreaRunner({});
        QVERIFY(closeProgram());
    }

    // Tab reaches every control of the window in order and comes round.
    void tabGoesRoundTheMainWindow()
    {
        QVERIFY(signInNewDetective("Max", 1));
        TMainWin *main = mainWin();
        main->show();
        QVERIFY(QTest::qWaitForWindowActive(main));
        QStringList order;
        // Nine presses over eight controls: the ninth focus is the first door again.
        for (int i = 0; i < 9; ++i) {
            order << QApplication::focusWidget()->objectName();
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        }
        QCOMPARE(order, (QStringList{"Image1", "Image2", "Image3", "Image4", "ExitButton", "TagResBtn",
                                     "VerlaufBtn", "ExportButton", "Image1"}));
        QVERIFY(closeProgram());
    }

    // "Exit" by keys asks in the program's own message; Return on "Nein",
    // reached with Tab, keeps the program, and so does Escape.
    void leavingByKeysAsksFirst()
    {
        QVERIFY(signInNewDetective("Max", 1));
        TMainWin *main = mainWin();
        main->show();
        QVERIFY(QTest::qWaitForWindowActive(main));
        // For a moment no service is installed, the previous one kept in before and restored at
        // the end; the dialog service then shows the question as a real modal that key presses
        // reach.
        MessageService *before = setMessageService(nullptr);
        InstallDialogMessageService();
        auto *exit = main->findChild<QPushButton *>("ExitButton");
        exit->setFocus();
        QStringList asked;
        // Queues a handler for the next modal that records its description, which holds the
        // question text, then presses the keys given.
        const auto answer = [&asked](std::function<void(QWidget *)> keys) {
            onNextModal([&asked, keys](QWidget *modal) {
                asked << modal->accessibleDescription();
                keys(modal);
            });
        };
        answer([](QWidget *) {
            // One Tab reaches Nein, and Return presses it.
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            QCOMPARE(QApplication::focusWidget()->objectName(), QStringLiteral("bnNo"));
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        });
        // Return on Exit opens the question.
        QTest::keyClick(exit, Qt::Key_Return);
        QVERIFY(main->isVisible());
        answer([](QWidget *modal) { QTest::keyClick(modal, Qt::Key_Escape); });
        // Space on Exit asks again, and Escape closes the question as Nein does.
        QTest::keyClick(exit, Qt::Key_Space);
        QVERIFY(main->isVisible());
        QCOMPARE(asked, QStringList(2, CloseQuestion));
        setMessageService(before);
        QVERIFY(closeProgram());
    }

    // A close from the window system (Alt+F4, the frame's close button)
    // asks the question "Beenden" asks, in the program's own message:
    // Nein keeps the window and saves nothing, Ja goes the exit's way (the
    // day saved, the credits shown). Alt+F4 used to end the program at once.
    void closingTheWindowAsksFirst()
    {
        SetClock([] { return at(2004, 6, 15); });
        QVERIFY(signInNewDetective("Max", 1));
        TMainWin *main = mainWin();
        main->show();
        QVERIFY(QTest::qWaitForWindowActive(main));
        session().dayLists()->Tele.append(telephoneRun());
        MessageService *before = setMessageService(nullptr);
        InstallDialogMessageService();
        QStringList asked;
        bool credits = false;
        // The question answered with the button; after a Ja the credits
        // screen that follows it is closed with a click.
        const auto answer = [&asked, &credits](const char *button) {
            return onNextModal([&asked, &credits, button](QWidget *modal) {
                asked << modal->accessibleDescription();
                auto *pressed = modal->findChild<QPushButton *>(QLatin1String(button));
                QVERIFY(pressed);
                if (pressed->objectName() == QLatin1String("bnYes"))
                    onNextModalAbove(
                        modal,
                        [&credits](QWidget *thanks) {
                            credits = qobject_cast<TCreditDlg *>(thanks) != nullptr;
                            click(thanks);
                        },
                        10000, QStringLiteral("the credits screen"));
                click(pressed);
            });
        };
        const QString tele = monthly("Max", "TS", QDate(2004, 6, 15));

        const ModalDriver no = answer("bnNo");
        QCloseEvent first;
        // A close event sent straight to the window, as one from the window system would be; it is
        // refused at once, and the wait that follows lets the question handler act.
        QApplication::sendEvent(main, &first);
        QVERIFY(!first.isAccepted());
        QTRY_VERIFY(no.acted());
        // Waits until no modal is left before looking at the window.
        QTRY_VERIFY(!QApplication::activeModalWidget());
        QVERIFY(main->isVisible());
        QCOMPARE(asked, QStringList{CloseQuestion});
        // Nein saved nothing and kept the day's run and the detective.
        QVERIFY(!QFileInfo::exists(tele));
        QCOMPARE(session().dayLists()->Tele.size(), 1);
        QVERIFY(session().user());

        const ModalDriver yes = answer("bnYes");
        QCloseEvent second;
        // The second close goes the way of Exit: the window hides once Ja is pressed and the
        // credits are closed.
        QApplication::sendEvent(main, &second);
        QTRY_VERIFY(!main->isVisible());
        QVERIFY(yes.acted());
        QVERIFY(credits);
        QCOMPARE(asked, QStringList(2, CloseQuestion));
        // The run is saved at 700 bytes and the detective signed out.
        QCOMPARE(QFileInfo(tele).size(), qint64(700));
        QVERIFY(!session().user());
        setMessageService(before);
    }

    // A new detective signs in by keys alone: the digit of the door, the
    // name typed and Return.
    void aNewDetectiveSignsInByKeys()
    {
        QVERIFY(startUp([](TTuerDlg &d) {
            QCOMPARE(QApplication::focusWidget(), d.Box[0]);
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            QCOMPARE(QApplication::focusWidget(), d.Box[2]);
            // Two Tabs moved the focus from door 1 to door 3; the handler for the name box is
            // queued before Space opens it.
            onNextModalAbove(&d, [](QWidget *) {
                QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("Max"));
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
            });
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
        }));
        QCOMPARE(session().user()->Name, QStringLiteral("Max"));
        QCOMPARE(readFile(DataPath + "user.lst"), QByteArray("\r\n\r\nMax\r\n\r\n"));
        QCOMPARE(doorOfFirstUser(readFile(DataPath + "Max.mnu")), qint16(3));
    }

    void aFailedSaveAtExitIsReported()
    {
        SetClock([] { return at(2004, 6, 15); });
        QVERIFY(signInNewDetective("Max", 3));
        const QByteArray registry = readFile(DataPath + "Max.mnu");
        session().dayLists()->Tele.append(telephoneRun());
        // Something that is not a file stands where the data file must go.
        QVERIFY(QDir().mkpath(monthly("Max", "TS", QDate(2004, 6, 15))));
        mainWin()->show();
        RecordingMessages messages;
        // The exit still goes through to the credits; the first message reports the failure and
        // the registry keeps its bytes.
        QVERIFY(closeProgram());
        QVERIFY(!messages.entries.isEmpty());
        QVERIFY2(messages.entries.first().text.startsWith(
                     QStringLiteral("Die heutigen Ergebnisse konnten nicht gespeichert werden!")),
                 qPrintable(messages.entries.first().text));
        QCOMPARE(readFile(DataPath + "Max.mnu"), registry);
    }

    void eachResultIsSavedOnce()
    {
        SetClock([] { return at(2004, 6, 15); });
        QVERIFY(signInNewDetective("Max", 3));
        const QString tele = monthly("Max", "TS", QDate(2004, 6, 15));
        session().dayLists()->Tele.append(telephoneRun());
        // SaveSession writes the run; a second call writes nothing more, the run being saved
        // already.
        QVERIFY(mainWin()->SaveSession());
        QCOMPARE(QFileInfo(tele).size(), qint64(700));
        QVERIFY(mainWin()->SaveSession());
        QCOMPARE(QFileInfo(tele).size(), qint64(700));
        // The session went on after all: the next run is saved by itself.
        session().dayLists()->Tele.append(telephoneRun());
        mainWin()->show();
        QVERIFY(closeProgram());
        // Only the new run is added at exit: 700 + 700 bytes.
        QCOMPARE(QFileInfo(tele).size(), qint64(1400));
    }

    // Another computer took the detective over while he worked here: the
    // exit save writes nothing into the data folder, keeps the day's run on
    // this computer and says so once.
    void aDetectiveTakenOverMeanwhileIsKeptHere()
    {
        SetClock([] { return at(2004, 6, 15); });
        QVERIFY(signInNewDetective("Max", 3));
        // The detective's lock is held from the sign-in.
        QVERIFY(session().lockHeld());
        const tTeleStat run = telephoneRun();
        // The run goes through addDayResult, so it is in the day journal as well.
        QVERIFY(session().addDayResult(run));
        {
            QFile lock(DataPath + "Max.lock");
            QVERIFY(lock.open(QIODevice::WriteOnly | QIODevice::Truncate));
            // The lock is overwritten to name another computer, PC-Raum-3, which the exit message
            // then reports.
            lock.write(LockText({"PC-Raum-3", "therapie", 4711, CurrentDateTime(), CurrentDateTime()}));
        }
        // Every file's bytes before the exit, compared with those after: not one may change.
        QMap<QString, QByteArray> before;
        for (const QString &name : QDir(DataPath).entryList(QDir::Files))
            before.insert(name, readFile(DataPath + name));
        mainWin()->show();
        RecordingMessages messages;
        QVERIFY(closeProgram());
        QMap<QString, QByteArray> after;
        for (const QString &name : QDir(DataPath).entryList(QDir::Files))
            after.insert(name, readFile(DataPath + name));
        QCOMPARE(after, before);
        QCOMPARE(messages.entries.size(), 1);
        QVERIFY2(messages.lastText().startsWith("Detektiv Max wurde inzwischen an PC-Raum-3 angemeldet"),
                 qPrintable(messages.lastText()));
        // The run is kept in one journal under the kept-journal folder, named after Max, whose
        // only entry holds the run's bytes.
        const QStringList kept = QDir(Session::keptJournalFolder()).entryList({"Max_*.jnl"}, QDir::Files);
        QCOMPARE(kept.size(), 1);
        DayJournal::Contents contents;
        QCOMPARE(DayJournal::parse(readFile(Session::keptJournalFolder() + kept[0]), contents),
                 DayJournal::ParseResult::Journal);
        QCOMPARE(contents.entries.size(), 1);
        QCOMPARE(contents.entries[0].bytes, run.toBytes());
        // Removed so that later tests counting Max's kept journals find none from this one.
        QVERIFY(QFile::remove(Session::keptJournalFolder() + kept[0]));
    }

    // Letters grow with the width, heights with the height: a door caption
    // keeps its whole line (descenders too) at every screen shape.
    void doorCaptionsAreNeverClipped_data()
    {
        QTest::addColumn<QSize>("screen");
        // Five screen shapes, wider ones than 4:3 among them.
        for (const QSize size :
             {QSize(800, 600), QSize(1024, 768), QSize(1280, 1024), QSize(1366, 768), QSize(1920, 1080)})
            QTest::newRow(qPrintable(QStringLiteral("%1 x %2").arg(size.width()).arg(size.height()))) << size;
    }
    void doorCaptionsAreNeverClipped()
    {
        QFETCH(QSize, screen);
        // The form is fitted straight to the screen, with no sign-in.
        FitFormToScreen(mainWin(), screen, ScaleFor(0, screen));
        for (const QLabel *caption : mainWin()->Label) {
            const QFontMetrics metrics(caption->font());
            // The full line height, descenders included, fits the label's contents.
            QVERIFY2(metrics.height() <= caption->contentsRect().height(),
                     qPrintable(QStringLiteral("%1: %2 px letters in %3 px")
                                    .arg(caption->text())
                                    .arg(metrics.height())
                                    .arg(caption->contentsRect().height())));
            // Text wider than the label is allowed only when the label wraps.
            QVERIFY(metrics.horizontalAdvance(caption->text()) <= caption->contentsRect().width() ||
                    caption->wordWrap());
        }
    }

    // A session that ended without its exit save (a crash, a power cut):
    // the run it finished is saved at the next sign-in, once, and the
    // trainee is told; an orderly end leaves no journal behind.
    void aCrashedSessionIsSavedAtTheNextSignIn()
    {
        SetClock([] { return at(2004, 6, 15); });
        QVERIFY(signInNewDetective("Max", 3));
        const tTeleStat run = telephoneRun();
        // addDayResult writes the journal at once, before any save.
        QVERIFY(session().addDayResult(run));
        QVERIFY(QFile::exists(DataPath + "Max.jnl"));
        // Gone without a word: the next start finds the journal.
        startProgram();
        // The sign-in comes the next day, yet the run is saved in the month of its own date.
        SetClock([] { return at(2004, 6, 16); });
        RecordingMessages messages;
        QVERIFY(signInExisting(3));
        const QString tele = monthly("Max", "TS", QDate(2004, 6, 15));
        // The recovered month file holds exactly the run's bytes, and the journal is gone.
        QCOMPARE(readFile(tele), run.toBytes());
        QVERIFY(!QFile::exists(DataPath + "Max.jnl"));
        QCOMPARE(messages.entries.size(), 1);
        // The message counts the exercises and names their day.
        QCOMPARE(messages.lastText(),
                 QStringLiteral("Kopf-Werk wurde beim letzten Mal nicht ordnungsgemäß beendet.\n\r"
                                "Diese Ergebnisse wurden jetzt nachträglich gespeichert:\n\r"
                                "1 Übung vom 15.06.2004"));
        // The summary and the registry entry both take in the recovered run.
        QCOMPARE(session().summary().TeleCount[1], 1.0);
        QCOMPARE(session().user()->TeleEntry.FileName, tele);

        // This time the day ends in order.
        QVERIFY(session().addDayResult(telephoneRun()));
        // A new run opens the journal again; the orderly exit saves it and removes the journal,
        // 1400 bytes in all.
        QVERIFY(QFile::exists(DataPath + "Max.jnl"));
        mainWin()->show();
        QVERIFY(closeProgram());
        QVERIFY(!QFile::exists(DataPath + "Max.jnl"));
        QCOMPARE(QFileInfo(tele).size(), qint64(1400));
    }

    void afterAFailedSaveNothingIsWrittenAgain()
    {
        SetClock([] { return at(2004, 6, 15); });
        QVERIFY(signInNewDetective("Max", 3));
        session().dayLists()->Tele.append(telephoneRun());
        // A memo run too, so the save has a second file to write.
        tBmpSndStat memo;
        memo.Mode = 2;
        session().dayLists()->Memo.append(memo);
        const QString memoFile = monthly("Max", "BS", QDate(2004, 6, 15));
        QVERIFY(QDir().mkpath(memoFile)); // the memo file cannot be written
        RecordingMessages messages;
        // The telephone file is written before the memo file fails; the save answers false and
        // tells the trainee.
        QVERIFY(!mainWin()->SaveSession());
        const qint64 teleSize = QFileInfo(monthly("Max", "TS", QDate(2004, 6, 15))).size();
        QCOMPARE(teleSize, qint64(700));
        const qsizetype told = messages.entries.size();
        QVERIFY(told >= 1);
        QVERIFY(QDir().rmdir(memoFile));
        // A second attempt would append the telephone run twice.
        QVERIFY(!mainWin()->SaveSession());
        // Nothing is appended and nothing more is told.
        QCOMPARE(QFileInfo(monthly("Max", "TS", QDate(2004, 6, 15))).size(), teleSize);
        QCOMPARE(messages.entries.size(), told);
    }

    // A door picture that is no picture: the trainee is told which file,
    // and the program ends as it does for a missing one, before the title
    // and the doors, instead of showing a main window without doors.
    void aDamagedDoorPictureEndsWithAMessage()
    {
        // Text where a bitmap should be.
        writeFile(m_install->path() + "/BMP/tueren2.bmp", "kein Bild");
        RecordingMessages messages;
        QSignalSpy title(ProgramWindows().titleDlg.data(), &TtitleDlg::presented);
        QVERIFY(!mainWin()->start());
        QVERIFY(mainWin()->QuitWithoutSave);
        QCOMPARE(messages.entries.size(), 1);
        QCOMPARE(messages.entries[0].kind, quint8(mkError));
        // The message names the file and calls it damaged.
        QVERIFY2(messages.lastText().startsWith("Die Datei \"tueren2.bmp\"\n\r ist beschädigt"),
                 qPrintable(messages.lastText()));
        QVERIFY(!mainWin()->isVisible());
        QCOMPARE(title.size(), 0);
        QVERIFY(dataFiles().isEmpty());
    }

    // A detective whose journal cannot be written (here a folder stands in
    // its place, which stops root as well as anybody) is told right after
    // the doors, before any exercise, and chooses: Ja goes on without
    // saving anything, Nein ends the program.
    void anUnwritableJournalIsToldAtSignIn_data()
    {
        QTest::addColumn<int>("answer");
        QTest::newRow("Ja: without saving") << int(mrYes);
        QTest::newRow("Nein: leave") << int(mrNo);
    }
    void anUnwritableJournalIsToldAtSignIn()
    {
        QFETCH(int, answer);
        SetClock([] { return at(2004, 6, 15); });
        QVERIFY(signInNewDetective("Max", 3));
        startProgram();
        // A folder takes the journal's place before the restart.
        QVERIFY(QDir().mkpath(DataPath + "Max.jnl"));
        const QByteArray registry = readFile(DataPath + "Max.mnu");
        const QStringList before = dataFiles();
        RecordingMessages messages;
        messages.answer = answer;
        // FormShow reports a signed-in detective only after Ja.
        QCOMPARE(signInExisting(3), answer == mrYes);
        QCOMPARE(messages.entries.size(), 1);
        QCOMPARE(messages.entries[0].buttons, tMsgDlgButtons(mbYes | mbNo));
        // The message names the journal by its native path.
        QVERIFY2(messages.lastText().contains(QDir::toNativeSeparators(DataPath + "Max.jnl")),
                 qPrintable(messages.lastText()));
        if (answer == mrYes) {
            // With Ja, saving is off, the journal disabled and results refused.
            QVERIFY(mainWin()->NoSave);
            QVERIFY(!session().journalEnabled());
            QVERIFY(!session().addDayResult(telephoneRun()));
            mainWin()->show();
            QVERIFY(closeProgram());
            QCOMPARE(messages.entries.size(), 1); // nothing more to tell at exit
        } else {
            // With Nein the program ends without saving.
            QVERIFY(mainWin()->QuitWithoutSave);
            QVERIFY(mainWin()->closeRequested());
        }
        // Either way no file is added or changed, and the registry keeps its bytes.
        QCOMPARE(dataFiles(), before);
        QCOMPARE(readFile(DataPath + "Max.mnu"), registry);
    }

    // The data folder is away at exit (a network share dropped): the
    // trainee is asked to bring it back and try again; once it is back,
    // the day is saved in full and the next sign-in has nothing to recover.
    void aFolderAwayAtExitCanBeWaitedFor()
    {
        SetClock([] { return at(2004, 6, 15); });
        QVERIFY(signInNewDetective("Max", 3));
        QVERIFY(session().addDayResult(telephoneRun()));
        const QString folder = m_data->path();
        // The data folder is renamed away while Max is signed in.
        QVERIFY(QDir().rename(folder, folder + "-weg"));

        struct BringBack : RecordingMessages
        {
            QString folder;
            int message(const QString &text, quint8 kind, tMsgDlgButtons buttons, int help) override
            {
                RecordingMessages::message(text, kind, buttons, help);
                // The folder comes back during the second retry question, the third message; every
                // retry question is answered Retry, anything else Ok.
                if (buttons == (mbRetry | mbCancel) && entries.size() == 3)
                    QDir().rename(folder + "-weg", folder); // back for the second try
                return buttons == (mbRetry | mbCancel) ? int(mrRetry) : int(mrOk);
            }
        } messages;
        messages.folder = folder;
        // The first message comes at once, when the run cannot be written.
        QVERIFY(!session().addDayResult(telephoneRun())); // told: the folder is away
        QCOMPARE(messages.entries.size(), 1);
        mainWin()->show();
        QVERIFY(closeProgram());
        // The away notice, then two retry questions; after the second Retry the day is saved.
        QCOMPARE(messages.entries.size(), 3); // asked twice, saved after the second
        QVERIFY2(messages.entries[1].text.startsWith("Der Datenordner ist nicht erreichbar:"),
                 qPrintable(messages.entries[1].text));
        // Both runs, the one added while the folder was away too: 1400 bytes.
        QCOMPARE(QFileInfo(monthly("Max", "TS", QDate(2004, 6, 15))).size(), qint64(1400));
        QVERIFY(!QFile::exists(DataPath + "Max.jnl"));

        startProgram();
        RecordingMessages next;
        QVERIFY(signInExisting(3));
        // Nothing is left for the next sign-in to recover or report.
        QVERIFY2(next.entries.isEmpty(), qPrintable(next.lastText()));
    }

    // The folder is away at exit and the trainee does not wait for it: the
    // day is not given up but kept on this computer, and the next sign-in
    // here with the folder back saves every run of it once.
    void aFolderAwayAtExitGivenUpIsKeptHere()
    {
        SetClock([] { return at(2004, 6, 15); });
        QVERIFY(signInNewDetective("Max", 3));
        QVERIFY(session().addDayResult(telephoneRun()));
        const QString folder = m_data->path();
        QVERIFY(QDir().rename(folder, folder + "-weg"));
        struct GiveUp : RecordingMessages
        {
            int message(const QString &text, quint8 kind, tMsgDlgButtons buttons, int help) override
            {
                RecordingMessages::message(text, kind, buttons, help);
                // Every retry question is answered Abbrechen, anything else Ok.
                return buttons == (mbRetry | mbCancel) ? int(mrCancel) : int(mrOk);
            }
        } messages;
        QVERIFY(!session().addDayResult(telephoneRun())); // told: the folder is away
        mainWin()->show();
        QVERIFY(closeProgram());
        // The away notice, one retry question, and the final notice naming the kept file.
        QCOMPARE(messages.entries.size(), 3);
        QVERIFY2(messages.lastText().startsWith("Die heutigen Übungen werden auf diesem Computer aufbewahrt"),
                 qPrintable(messages.lastText()));
        const QStringList kept = QDir(Session::keptJournalFolder()).entryList({"Max_*.jnl"}, QDir::Files);
        QCOMPARE(kept.size(), 1);
        QVERIFY(messages.lastText().contains(kept[0]));
        DayJournal::Contents contents;
        QCOMPARE(DayJournal::parse(readFile(Session::keptJournalFolder() + kept[0]), contents),
                 DayJournal::ParseResult::Journal);
        // Both runs are in the kept journal.
        QCOMPARE(contents.entries.size(), 2);

        // The folder is back; the program that kept the day has ended, so
        // its lock goes as a dead process's does.
        QVERIFY(QDir().rename(folder + "-weg", folder));
        QVERIFY(QFile::remove(DataPath + "Max.lock"));
        startProgram();
        RecordingMessages next;
        QVERIFY(signInExisting(3));
        // The next sign-in saves both runs from the kept journal, removes it and says so.
        QCOMPARE(QFileInfo(monthly("Max", "TS", QDate(2004, 6, 15))).size(), qint64(1400));
        QVERIFY(QDir(Session::keptJournalFolder()).entryList({"Max_*.jnl"}, QDir::Files).isEmpty());
        QVERIFY2(next.lastText().contains("aufbewahrt"), qPrintable(next.lastText()));
    }
};

// Builds the application object and runs every private slot of TestStartup, with init and cleanup
// around each test.
QTEST_MAIN(TestStartup)
#include "tst_startup.moc"
