/*
 * Tests the sign-in doors TTuerDlg against a Session on a fresh temporary data folder per test;
 * init builds folder and session, cleanup drops both. runDoors gives the dialog the session and,
 * once the dialog is modal, runs a test's actions inside its exec loop, closing it with mrNone if
 * they left it open, so each test reads back the dialog's result. createOn registers the answer to
 * the next input box before clicking a key, because the box opens from within the click. fillHouse
 * places detectives through a second session so that floors exist before the doors are shown. The
 * tests then compare plates, floors, focus, the session's user, the files in the data folder and
 * the messages RecordingMessages captured.
 */
#include "AnnounceRecorder.h"
#include "Codec1252.h"
#include "DoorClaim.h"
#include "DoorList.h"
#include "FileLock.h"
#include "FileSizeLimit.h"
#include "Folders.h"
#include "Fonts.h"
#include "FormScaling.h"
#include "HelpWin.h"
#include "MediaCatalogue.h"
#include "MessageDlg.h"
#include "NameCases.h"
#include "RecordingMessages.h"
#include "ResultFiles.h"
#include "Scaling.h"
#include "Session.h"
#include "ShellFixture.h"
#include "ShowHelp.h"
#include "TuerDlg.h"
#include "UserRegistry.h"

#include <QAccessible>
#include <QInputDialog>
#include <QFontMetrics>
#include <QLabel>
#include <QMap>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>

using namespace ShellFixture;

namespace {

// The text the second message after an unreadable registry must carry word for word, line breaks
// written as \n\r like the other expected messages.
const QString Unavailable =
    QStringLiteral("Die Benutzerinformationen sind nicht verfügbar! \n\rBitte wenden Sie sich "
                   "an: \n\r\n\rHaselob Reha-Service\n\rOberlinden");
// Asked both by Escape and by the Exit button, as closeRequests and leavingByKeysAsksFirst check.
const QString CloseQuestion = QStringLiteral("Möchten Sie das Programm wirklich beenden?");

// The four summary files a created detective has: folder, name, code and .dat, such as MaxTS.dat.
QStringList summaryFiles(const QString &folder, const QString &name)
{
    QStringList files;
    for (const char *code : {"TS", "BS", "WS", "BK"})
        files << folder + name + QLatin1String(code) + QStringLiteral(".dat");
    return files;
}

} // namespace

// Runs the sign-in doors on a session over a temporary data folder and checks plates, files,
// focus, floors and messages.
class TestTuerDlg : public QObject
{
    Q_OBJECT

    QTemporaryDir *m_data = nullptr;
    // The session the doors sign in to, on the test's data folder.
    std::unique_ptr<Session> m_session;

    // Tests that replace m_session also move this folder.
    QString folder() const { return m_session->dataFolder(); }

    // Shows the doors on the session, runs what the trainee does on them,
    // and answers the dialog's result (mrNone when it stayed open: the test
    // then closes it).
    int runDoors(TTuerDlg &doors, std::function<void(TTuerDlg &)> act)
    {
        // The session is set before exec, so the doors show the plates of this session's folder.
        doors.setSession(*m_session);
        bool acted = false;
        // onNextModal fires once the dialog started by exec is modal, so act runs inside exec's
        // event loop.
        onNextModal([&](QWidget *) {
            act(doors);
            acted = true;
            // A dialog the action did not close is ended with mrNone, so exec returns and the test
            // goes on.
            if (doors.isVisible())
                doors.done(mrNone);
        });
        const int result = doors.exec();
        // -1 when exec returned without the action having run, which no dialog result uses.
        return acted ? result : -1;
    }

    // Clicks key n and answers the input box with name (nullopt: cancel it).
    static void createOn(TTuerDlg &doors, int n, std::optional<QString> name, QWidget *area = nullptr)
    {
        // The answer is registered before the click, because the input box opens from within the
        // click and blocks until answered.
        onNextModalAbove(&doors, [name](QWidget *box) {
            if (name)
                typeIntoInputBox(box, *name);
            else
                QTest::keyClick(box->focusWidget() ? box->focusWidget() : box, Qt::Key_Escape);
        });
        // area lets a test click the name plate instead of the key; Box counts from 0, doors from
        // 1.
        click(area ? area : doors.Box[n - 1]);
    }

    // count detectives created one after the other, each wishing for the
    // first door, as the doors would place them: "D1" .. "Dcount", the
    // fifth on the second floor.
    void fillHouse(int count)
    {
        // A second session on the same folder creates the detectives, so m_session stays signed
        // out; each one signs out before the next is created.
        RecordingMessages messages;
        Session other(folder());
        for (int i = 1; i <= count; ++i) {
            // Each wishes for floor 1 door 1 and must land on PlaceOfDoor(i); with four doors a
            // floor, D5 is the second floor's first door.
            const tDoorClaim claim = CreateOnFreeDoor(other, QStringLiteral("D%1").arg(i), {1, 1});
            QCOMPARE(int(claim.result), int(tDoorClaim::Result::Created));
            QCOMPARE(claim.place, PlaceOfDoor(i));
            other.signOut();
        }
        // Creating must have raised no message at all.
        QVERIFY2(messages.entries.isEmpty(), qPrintable(messages.lastText()));
    }

    static QString accessibleName(QObject *object)
    {
        QAccessibleInterface *face = QAccessible::queryAccessibleInterface(object);
        // An empty name when the object has no accessible interface.
        return face ? face->text(QAccessible::Name) : QString();
    }

private slots:
    void initTestCase() { Fonts::installSubstitutes(); }

    void init()
    {
        // A new folder per test, so files from one test never reach another; the separator is
        // added because file names are joined straight onto the folder.
        m_data = new QTemporaryDir;
        m_session = std::make_unique<Session>(m_data->path() + QDir::separator());
        // The doors take their pictures from the source tree's media folder.
        BmpPath = QString::fromLocal8Bit(qgetenv("KW_SOURCE_DIR")) + QStringLiteral("/media/BMP/");
    }
    void cleanup()
    {
        // The session is dropped before the folder it works on is deleted.
        m_session.reset();
        delete m_data;
        m_data = nullptr;
    }

    // The keys by keyboard: the sign-in opens on the first key, Tab goes
    // through the keys from left to right to "Exit"; a digit opens its key
    // wherever the focus stands, Return, Enter and Space the focused one.
    void theKeysByKeyboard_data()
    {
        QTest::addColumn<int>("tabs"); // from the first key
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("door");
        QTest::newRow("1") << 0 << int(Qt::Key_1) << 1;
        // One Tab moves the focus to Box2, yet 3 opens door 3: a digit ignores the focus.
        QTest::newRow("3 on the second key") << 1 << int(Qt::Key_3) << 3;
        // Four Tabs reach ExitButton; 4 still opens door 4 from there.
        QTest::newRow("4 on Exit") << 4 << int(Qt::Key_4) << 4;
        QTest::newRow("Return on the first key") << 0 << int(Qt::Key_Return) << 1;
        QTest::newRow("Return on the second key") << 1 << int(Qt::Key_Return) << 2;
        QTest::newRow("Space on the third key") << 2 << int(Qt::Key_Space) << 3;
        // Enter is the keypad key, sent with KeypadModifier below.
        QTest::newRow("Enter on the fourth key") << 3 << int(Qt::Key_Enter) << 4;
    }
    void theKeysByKeyboard()
    {
        QFETCH(int, tabs);
        QFETCH(int, key);
        QFETCH(int, door);
        RecordingMessages messages;
        const QStringList order{"Box1", "Box2", "Box3", "Box4", "ExitButton"};
        QStringList passed;
        TTuerDlg doors;
        QCOMPARE(runDoors(doors,
                          [&](TTuerDlg &d) {
                              // Waits for the active window so that focusWidget is the dialog's
                              // own.
                              QVERIFY(QTest::qWaitForWindowActive(&d));
                              // The first entry records where the focus opens, which must be Box1.
                              passed << QApplication::focusWidget()->objectName();
                              for (int i = 0; i < tabs; ++i) {
                                  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
                                  passed << QApplication::focusWidget()->objectName();
                              }
                              // Whichever door the key opens is free, so the name box follows; it
                              // gets "Max" and Return.
                              onNextModalAbove(&d, [](QWidget *box) {
                                  QVERIFY(QTest::qWaitForWindowActive(box));
                                  QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("Max"));
                                  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
                              });
                              QTest::keyClick(QApplication::focusWidget(), Qt::Key(key),
                                              key == Qt::Key_Enter ? Qt::KeypadModifier : Qt::NoModifier);
                          }),
                 int(mrOk));
        QVERIFY2(messages.entries.isEmpty(), qPrintable(messages.lastText()));
        // passed holds the focus before and after each Tab, tabs + 1 names, which must be the
        // start of the Tab order.
        QCOMPARE(passed, order.mid(0, tabs + 1));
        QCOMPARE(doors.plateText(door), QStringLiteral("Max"));
        QCOMPARE(m_session->user()->Name, QStringLiteral("Max"));
    }

    // The floors by keyboard: the floor buttons come after the keys in the
    // Tab order, Return and Space press them, Page Up and Page Down change
    // floors too; after each change the focus is on the floor's first key,
    // the screen shows and the screen reader hears which floor it is.
    void theFloorsByKeyboard_data()
    {
        QTest::addColumn<int>("detectives");
        QTest::addColumn<QStringList>("keys"); // "Tab", "Return", "Space", "PgUp", "PgDn"
        QTest::addColumn<int>("floor");
        QTest::addColumn<QStringList>("announced");
        // Announced when the second floor is reached, from either side.
        const QString second = QStringLiteral("Etage 2: Türen 5 bis 8");
        QTest::newRow("Page Up to the second floor") << 5 << QStringList{"PgUp"} << 2 << QStringList{second};
        // Page Down on the first floor changes nothing and announces nothing.
        QTest::newRow("Page Down on the first floor goes nowhere")
            << 5 << QStringList{"PgDn"} << 1 << QStringList{};
        QTest::newRow("Page Up on the top floor goes nowhere")
            << 5 << QStringList{"PgUp", "PgUp"} << 2 << QStringList{second};
        QTest::newRow("Tab past the keys to up, Return")
            << 5 << QStringList{"Tab", "Tab", "Tab", "Tab", "Return"} << 2 << QStringList{second};
        // Nine detectives give three floors; on floor 2 the fourth Tab from Box1 reaches the down
        // button, so both floor changes are heard.
        QTest::newRow("Space on up, then Tab to down, Return")
            << 9 << QStringList{"Tab", "Tab", "Tab", "Tab", "Space", "Tab", "Tab", "Tab", "Tab", "Return"} << 1
            << QStringList{second, "Etage 1: Türen 1 bis 4"};
        // Three floors: Page Up twice then Page Down hears floors 2, 3 and 2 again.
        QTest::newRow("up twice to the new third floor, down once")
            << 9 << QStringList{"PgUp", "PgUp", "PgDn"} << 2
            << QStringList{second, "Etage 3: Türen 9 bis 12", second};
    }
    void theFloorsByKeyboard()
    {
        QFETCH(int, detectives);
        QFETCH(QStringList, keys);
        QFETCH(int, floor);
        QFETCH(QStringList, announced);
        fillHouse(detectives);
        // Whole floors plus one: with four doors a floor, 3 detectives give 1 floor, 4 and 5 give
        // 2, 9 give 3, so a full floor always has a floor above.
        const int floors = detectives / DoorCount + 1;
        RecordingMessages messages;
        AnnounceRecorder heard;
        TTuerDlg doors;
        QStringList plates;
        QString focus;
        QCOMPARE(runDoors(doors,
                          [&](TTuerDlg &d) {
                              QVERIFY(QTest::qWaitForWindowActive(&d));
                              QCOMPARE(d.floor(), 1);
                              QCOMPARE(d.floorCount(), floors);
                              // Maps the data's key names to key codes; value() of an unknown name
                              // would give no key.
                              const QMap<QString, Qt::Key> named{{"Tab", Qt::Key_Tab},
                                                                 {"Return", Qt::Key_Return},
                                                                 {"Space", Qt::Key_Space},
                                                                 {"PgUp", Qt::Key_PageUp},
                                                                 {"PgDn", Qt::Key_PageDown}};
                              for (const QString &key : keys) {
                                  // Tab passes the keys to the floor buttons
                                  // shown, never to a hidden one.
                                  if (key == QLatin1String("Return") || key == QLatin1String("Space"))
                                      QVERIFY(QApplication::focusWidget() == d.FloorUp ||
                                              QApplication::focusWidget() == d.FloorDown);
                                  QTest::keyClick(QApplication::focusWidget(), named.value(key));
                                  // After each key the focus must be on a shown widget, never on a
                                  // hidden floor button.
                                  QVERIFY(QApplication::focusWidget()->isVisible());
                              }
                              focus = QApplication::focusWidget()->objectName();
                              for (int n = 1; n <= DoorCount; ++n)
                                  plates << d.plateText(n);
                          }),
                 int(mrNone));
        QVERIFY2(messages.entries.isEmpty(), qPrintable(messages.lastText()));
        QCOMPARE(doors.floor(), floor);
        // After a floor change the focus goes to the floor's first key; a final Tab would leave it
        // elsewhere.
        if (keys.last() != QLatin1String("Tab"))
            QCOMPARE(focus, QStringLiteral("Box1"));
        QCOMPARE(heard.texts, announced);
        // The plates of the floor shown.
        for (int n = 1; n <= DoorCount; ++n) {
            // DoorNumber turns a floor and door into the number across the house: floor 2, door 1
            // is 5, showing D5; numbers above the count of detectives show the free plate.
            const int number = DoorNumber({floor, n});
            QCOMPARE(plates[n - 1], number <= detectives ? QStringLiteral("D%1").arg(number) : FreeDoorPlate);
        }
        // Where the buttons lead, on the screen and for a screen reader.
        const QString here = QStringLiteral("Etage %1").arg(floor);
        QCOMPARE(doors.FloorLabel->text(), here);
        QVERIFY(doors.FloorLabel->isVisibleTo(&doors));
        QCOMPARE(doors.FloorDown->isVisibleTo(&doors), floor > 1);
        QCOMPARE(doors.FloorUp->isVisibleTo(&doors), floor < floors);
        if (floor > 1) {
            // Each button names the floor it leads to with an arrow; the accessible names say the
            // direction in words.
            QCOMPARE(doors.FloorDown->text(), QStringLiteral("\u25BC Etage %1").arg(floor - 1));
            QCOMPARE(accessibleName(doors.FloorDown),
                     QStringLiteral("Etage %1 \u2013 eine Etage tiefer").arg(floor - 1));
        }
        if (floor < floors) {
            QCOMPARE(doors.FloorUp->text(), QStringLiteral("Etage %1 \u25B2").arg(floor + 1));
            QCOMPARE(accessibleName(doors.FloorUp), QStringLiteral("Etage %1 \u2013 eine Etage höher").arg(floor + 1));
        }
        // The dialog's accessible name ends with the floor shown.
        QCOMPARE(accessibleName(&doors), QStringLiteral("Eintritt zum Programm \u2013 ") + here);
    }

    // The digits and the keys open the doors of the floor shown: a
    // detective of the second floor signs in with 1 there, and a new one
    // is created on the second floor's door he chose, in its own list.
    void theDoorsOfTheFloorShown_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("door"); // of the second floor
        // D5 is the fifth detective, on door 1 of the second floor.
        QTest::newRow("1 signs in the second floor's first detective") << int(Qt::Key_1) << "D5" << 1;
        // With five detectives, door 3 of the second floor is free.
        QTest::newRow("3 creates a detective on its door 3") << int(Qt::Key_3) << "Eva" << 3;
        QTest::newRow("Return on the first key") << int(Qt::Key_Return) << "D5" << 1;
    }
    void theDoorsOfTheFloorShown()
    {
        QFETCH(int, key);
        QFETCH(QString, name);
        QFETCH(int, door);
        fillHouse(5);
        // Kept to prove that creating on the second floor leaves the first floor's list byte for
        // byte.
        const QByteArray firstFloor = readFile(DoorListFile(folder(), 1));
        RecordingMessages messages;
        TTuerDlg doors;
        QCOMPARE(runDoors(doors,
                          [&](TTuerDlg &d) {
                              QVERIFY(QTest::qWaitForWindowActive(&d));
                              QTest::keyClick(QApplication::focusWidget(), Qt::Key_PageUp);
                              QCOMPARE(d.floor(), 2);
                              // A free door asks for the new detective's name.
                              if (d.plateText(door) == FreeDoorPlate)
                                  onNextModalAbove(&d, [name](QWidget *box) { typeIntoInputBox(box, name); });
                              QTest::keyClick(QApplication::focusWidget(), Qt::Key(key));
                          }),
                 int(mrOk));
        QVERIFY2(messages.entries.isEmpty(), qPrintable(messages.lastText()));
        QCOMPARE(m_session->user()->Name, name);
        QCOMPARE(doors.enteredBy(), (tDoorPlace{2, door}));
        // enteredBy is the place on its floor; the user's Door is the number across the house, 7
        // for floor 2 door 3.
        QCOMPARE(m_session->user()->Door, qint16(DoorNumber({2, door})));
        // The name lands in the second floor's own list, on its door's line.
        QCOMPARE(ReadDoorList(DoorListFile(folder(), 2))[door - 1], name);
        QCOMPARE(readFile(DoorListFile(folder(), 1)), firstFloor);
    }

    // An installation of one floor sees the doors as they have always been;
    // when its fourth door is taken, the way up appears, large enough to hit.
    void floorButtonsOnlyWithFloors_data()
    {
        QTest::addColumn<int>("detectives");
        QTest::addColumn<bool>("up");
        QTest::newRow("three detectives: one floor") << 3 << false;
        QTest::newRow("four detectives: the second floor appears") << 4 << true;
    }
    void floorButtonsOnlyWithFloors()
    {
        QFETCH(int, detectives);
        QFETCH(bool, up);
        fillHouse(detectives);
        TTuerDlg doors;
        // Sized to 800 x 600 so the geometry checks below run at a fixed size.
        doors.resize(800, 600);
        QCOMPARE(runDoors(doors, [](TTuerDlg &) {}), int(mrNone));
        QCOMPARE(doors.floorCount(), up ? 2 : 1);
        QVERIFY(!doors.FloorDown->isVisibleTo(&doors));
        QCOMPARE(doors.FloorUp->isVisibleTo(&doors), up);
        QCOMPARE(doors.FloorLabel->isVisibleTo(&doors), up);
        QCOMPARE(accessibleName(&doors), QStringLiteral("Eintritt zum Programm") +
                                             (up ? QStringLiteral(" \u2013 Etage 1") : QString()));
        // Showing a second floor writes no list for it.
        QVERIFY(!QFile::exists(DoorListFile(folder(), 2)));
        // At least 24 by 24 pixels, large enough to hit.
        QVERIFY(doors.FloorUp->width() >= 24 && doors.FloorUp->height() >= 24);
        // Below the board of keys, clear of the keys and of "Exit".
        QVERIFY(doors.FloorUp->geometry().top() > doors.Box[3]->geometry().bottom());
        QVERIFY(!doors.FloorUp->geometry().intersects(doors.ExitButton->geometry()));
    }

    // F1 shows the page that explains the keys and the floors.
    void f1ShowsTheDoorsHelp()
    {
        QStringList asked;
        // The launcher is swapped for one that records the help key, and the earlier one is
        // restored after the run.
        const HelpLauncher before = setHelpLauncher([&asked](const QString &key) { asked << key; });
        TTuerDlg doors;
        QCOMPARE(runDoors(doors, [](TTuerDlg &d) {
                     QVERIFY(QTest::qWaitForWindowActive(&d));
                     QTest::keyClick(QApplication::focusWidget(), Qt::Key_F1);
                 }),
                 int(mrNone));
        setHelpLauncher(before);
        QCOMPARE(asked, QStringList{"TuerDlg"});
        // The key TuerDlg leads to the page file hlp20.rtf under HlpPath.
        QCOMPARE(HelpPageFile(asked.first()), HlpPath + QStringLiteral("hlp20.rtf"));
    }

    // "Exit" by keys asks in the program's message: Return on "Nein",
    // reached with Tab, keeps the sign-in open; Return on "Ja" ends it.
    void leavingByKeysAsksFirst()
    {
        // Real message dialogs instead of recorded ones, so key presses reach the question; the
        // earlier service is restored afterwards.
        MessageService *before = setMessageService(nullptr);
        InstallDialogMessageService();
        TTuerDlg doors;
        bool stayed = false;
        QString answeredOn;
        const int result = runDoors(doors, [&](TTuerDlg &d) {
            QVERIFY(QTest::qWaitForWindowActive(&d));
            // With one floor, four Tabs from Box1 reach the Exit button.
            for (int i = 0; i < 4; ++i)
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            QCOMPARE(QApplication::focusWidget(), d.ExitButton);
            onNextModalAbove(&d, [&answeredOn](QWidget *question) {
                QVERIFY(QTest::qWaitForWindowActive(question));
                QCOMPARE(question->accessibleDescription(), CloseQuestion);
                // The question opens on Ja, so one Tab moves to Nein before Return.
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
                answeredOn = QApplication::focusWidget()->objectName();
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
            });
            QTest::keyClick(d.ExitButton, Qt::Key_Return);
            // Records that answering Nein kept the doors shown.
            stayed = d.isVisible();
            // The question opens on "Ja".
            onNextModalAbove(&d, [](QWidget *question) { QTest::keyClick(question, Qt::Key_Return); });
            // Space on Exit asks again; Return on Ja ends the dialog with mrCancel.
            QTest::keyClick(d.ExitButton, Qt::Key_Space);
        });
        setMessageService(before);
        QCOMPARE(answeredOn, QStringLiteral("bnNo"));
        QVERIFY(stayed);
        QCOMPARE(result, int(mrCancel));
    }

    void platesFromTheDoorList_data()
    {
        QTest::addColumn<QByteArray>("doorList");
        QTest::addColumn<QStringList>("plates");
        const QString free = FreeDoorPlate;
        // No file at all: every door is free.
        QTest::newRow("no door list") << QByteArray() << QStringList{free, free, free, free};
        QTest::newRow("two lines fill doors 1 and 2")
            << QByteArray("Anna\r\nBert\r\n") << QStringList{"Anna", "Bert", free, free};
        // Lines are trimmed and blank lines leave their door free; the file is read as
        // Windows-1252, so the single bytes of the last line become the letters on the plate.
        QTest::newRow("blank lines and blanks around names")
            << QByteArray("\r\n  Max  \r\n   \r\nJ\xfcrgen Gro\xdf\r\n")
            << QStringList{free, "Max", free, "Jürgen Groß"};
        // Only the first four lines are read, and lines ending in a bare LF work too.
        QTest::newRow("lines after the fourth are not read")
            << QByteArray("a\nb\nc\nd\ne\n") << QStringList{"a", "b", "c", "d"};
    }
    void platesFromTheDoorList()
    {
        QFETCH(QByteArray, doorList);
        QFETCH(QStringList, plates);
        // An empty row means no door list file is written.
        if (!doorList.isEmpty())
            writeFile(folder() + "user.lst", doorList);
        TTuerDlg doors;
        QStringList shown;
        QCOMPARE(runDoors(doors,
                          [&](TTuerDlg &d) {
                              for (int n = 1; n <= 4; ++n)
                                  shown << d.plateText(n);
                          }),
                 int(mrNone));
        QCOMPARE(shown, plates);
        QCOMPARE(doors.windowTitle(), QStringLiteral("Eintritt zum Programm"));
    }

    void creatingMaxOnDoorThree_data()
    {
        QTest::addColumn<bool>("onThePlate");
        QTest::newRow("click on the key") << false;
        QTest::newRow("click on the name plate") << true;
    }
    void creatingMaxOnDoorThree()
    {
        QFETCH(bool, onThePlate);
        RecordingMessages messages;
        TTuerDlg doors;
        const int result = runDoors(doors, [onThePlate](TTuerDlg &d) {
            // The name is typed with blanks around it, which are trimmed before it is stored.
            createOn(d, 3, "  Max ", onThePlate ? d.Panel[2] : nullptr);
        });
        QCOMPARE(result, int(mrOk));
        QVERIFY2(messages.entries.isEmpty(), qPrintable(messages.lastText()));
        // Four CRLF lines, the third holding Max for door 3.
        QCOMPARE(readFile(folder() + "user.lst"), QByteArray("\r\n\r\nMax\r\n\r\n"));
        const QByteArray registry = readFile(folder() + "Max.mnu");
        QCOMPARE(registry.size(), 12 + 2379);
        // One user in the registry, on door 3, and all four summary files beside it.
        QCOMPARE(userCount(registry), quint16(1));
        QCOMPARE(doorOfFirstUser(registry), qint16(3));
        for (const QString &file : summaryFiles(folder(), "Max"))
            QVERIFY2(QFileInfo::exists(file), qPrintable(file));
        // Creating also signs the new detective in to the session.
        QCOMPARE(m_session->userName(), QStringLiteral("Max"));
        QVERIFY(m_session->user());
        QCOMPARE(m_session->user()->Name, QStringLiteral("Max"));
        QCOMPARE(m_session->user()->Door, qint16(3));
        QVERIFY(doors.signedIn());
        QCOMPARE(doors.plateText(3), QStringLiteral("Max"));
    }

    void anExistingDetectiveSignsIn()
    {
        {
            TTuerDlg doors;
            // Created in an inner scope, so this dialog is gone before the next start.
            QCOMPARE(runDoors(doors, [](TTuerDlg &d) { createOn(d, 2, "Anna"); }), int(mrOk));
        }
        // The next start of the program: a new session on the same folder.
        m_session = std::make_unique<Session>(folder());
        RecordingMessages messages;
        TTuerDlg doors;
        QCOMPARE(runDoors(doors,
                          [](TTuerDlg &d) {
                              QCOMPARE(d.plateText(2), QStringLiteral("Anna"));
                              // Panel[1] is the plate of door 2; clicking it signs Anna in just
                              // like her key.
                              click(d.Panel[1]);
                          }),
                 int(mrOk));
        QVERIFY(messages.entries.isEmpty());
        QVERIFY(m_session->user());
        QCOMPARE(m_session->user()->Name, QStringLiteral("Anna"));
        QCOMPARE(m_session->userName(), QStringLiteral("Anna"));
        // Only Anna's one user is loaded from her registry.
        QCOMPARE(m_session->users().size(), std::size_t(1));
    }

    // Max works at another computer of the clinic: his key says where and
    // since when, and the doors stay open.
    void aDetectiveWorkingElsewhereStaysAtTheDoors()
    {
        {
            TTuerDlg doors;
            QCOMPARE(runDoors(doors, [](TTuerDlg &d) { createOn(d, 1, "Max"); }), int(mrOk));
        }
        // Taken today: a lock of another day is shown with its date.
        const QDateTime since = std::max(QDateTime::currentDateTimeUtc().addSecs(-1800),
                                         QDateTime(QDate::currentDate(), QTime(0, 0)).toUTC());
        // The lock names another computer and user; its bytes are compared unchanged at the end.
        const QByteArray lock = LockText({"PC-Raum-3", "therapie", 4711, since, QDateTime::currentDateTimeUtc()});
        writeFile(folder() + "Max.lock", lock);
        m_session = std::make_unique<Session>(folder());
        // The new session reads locks, so Max.lock counts at sign-in.
        m_session->useLocks(true);
        RecordingMessages messages;
        TTuerDlg doors;
        // Clicking Max's key gives one message and leaves the doors open with mrNone.
        QCOMPARE(runDoors(doors, [](TTuerDlg &d) { click(d.Box[0]); }), int(mrNone));
        QCOMPARE(messages.entries.size(), 1);
        const QString expected = QStringLiteral("Detektiv Max arbeitet seit ") +
                                 since.toLocalTime().toString("HH:mm") + QStringLiteral(" an PC-Raum-3.");
        QVERIFY2(messages.lastText().startsWith(expected), qPrintable(messages.lastText()));
        QVERIFY(!doors.signedIn());
        QVERIFY(!m_session->signedIn());
        QCOMPARE(readFile(folder() + "Max.lock"), lock);
    }

    void aDeletedRegistryStartsTheNewDetectiveDialogue()
    {
        // The list names Otto on door 3 but there is no Otto.mnu: door 3 then opens the name box,
        // and the new name replaces Otto on the list.
        writeFile(folder() + "user.lst", "Anna\r\n\r\nOtto\r\n\r\n");
        RecordingMessages messages;
        TTuerDlg doors;
        QCOMPARE(runDoors(doors, [](TTuerDlg &d) { createOn(d, 3, "Moritz"); }), int(mrOk));
        QCOMPARE(readFile(folder() + "user.lst"), QByteArray("Anna\r\n\r\nMoritz\r\n\r\n"));
        QCOMPARE(doorOfFirstUser(readFile(folder() + "Moritz.mnu")), qint16(3));
        QCOMPARE(m_session->user()->Name, QStringLiteral("Moritz"));
    }

    void aDoorListNameOutsideTheDataFolderIsNotFollowed()
    {
        // The session works on a data subfolder; the list names ../evil, which would lead to
        // evil.mnu one folder up.
        QDir(m_data->path()).mkpath("data");
        m_session = std::make_unique<Session>(m_data->path() + "/data/");
        writeFile(m_data->path() + "/evil.mnu", "not a registry");
        writeFile(folder() + "user.lst", "../evil\r\n");
        RecordingMessages messages;
        TTuerDlg doors;
        // Door 1 counts as free: Max is created there, and the file outside is left unchanged.
        QCOMPARE(runDoors(doors, [](TTuerDlg &d) { createOn(d, 1, "Max"); }), int(mrOk));
        QVERIFY(messages.entries.isEmpty());
        QCOMPARE(m_session->user()->Name, QStringLiteral("Max"));
        QCOMPARE(readFile(folder() + "user.lst"), QByteArray("Max\r\n\r\n\r\n\r\n"));
        QCOMPARE(readFile(m_data->path() + "/evil.mnu"), QByteArray("not a registry"));
    }

    void refusedInputKeepsTheDoorsOpen_data()
    {
        QTest::addColumn<std::optional<QString>>("input");
        QTest::addColumn<QString>("message");
        const QString empty = QStringLiteral("Bitte geben Sie einen Namen ein!");
        // Cancelling and typing only blanks both give the empty-name warning.
        QTest::newRow("cancelled input box") << std::optional<QString>() << empty;
        QTest::newRow("blanks only") << std::optional<QString>("    ") << empty;
        QTest::newRow("already registered")
            << std::optional<QString>("Anna")
            << QStringLiteral(
                   "Der Detektiv Anna ist bereits registriert!\n\rBitte wählen Sie einen anderen Namen!");
        // A name with a path separator is refused with the list of characters a name must not
        // contain.
        QTest::newRow("path separator")
            << std::optional<QString>("../Anna")
            << QStringLiteral("Der Name darf keines der Zeichen \\ / : * ? \" < > | "
                              "enthalten!\n\rBitte wählen Sie einen anderen Namen!");
    }
    void refusedInputKeepsTheDoorsOpen()
    {
        QFETCH(std::optional<QString>, input);
        QFETCH(QString, message);
        // Anna.mnu exists so that Anna counts as registered; the length 12 keeps the embedded zero
        // bytes.
        writeFile(folder() + "Anna.mnu", QByteArray("\x09Kopf-Werk\0\0", 12));
        RecordingMessages messages;
        TTuerDlg doors;
        QCOMPARE(runDoors(doors,
                          [&](TTuerDlg &d) {
                              createOn(d, 1, input);
                              // The doors stay shown after each refusal.
                              QVERIFY(d.isVisible());
                          }),
                 int(mrNone));
        QCOMPARE(messages.entries.size(), 1);
        QCOMPARE(messages.lastText(), message);
        QCOMPARE(messages.entries.last().kind, quint8(mkWarning));
        QVERIFY(!doors.signedIn());
        QCOMPARE(doors.plateText(1), FreeDoorPlate);
        // Nothing is written: no door list, and the session's user name stays "-".
        QVERIFY(!QFileInfo::exists(folder() + "user.lst"));
        QCOMPARE(m_session->userName(), QStringLiteral("-"));
    }

    // Names become file names: those a file system refuses, that could leave
    // the data folder or that the files cannot store are refused; what the
    // Windows-1252 files and every file system can hold is taken as typed.
    void namesAsFileNames_data() { NameCases::addRows(); }
    void namesAsFileNames()
    {
        QFETCH(QString, name);
        QFETCH(bool, taken);
        // RefusedNameReason is empty exactly for names that are taken; only refused names go on
        // through the dialog.
        QCOMPARE(RefusedNameReason(name).isEmpty(), taken);
        if (taken)
            return;
        // Through the input box: a clear message, nothing written anywhere.
        RecordingMessages messages;
        TTuerDlg doors;
        QCOMPARE(runDoors(doors,
                          [&](TTuerDlg &d) {
                              onNextModalAbove(&d, [&](QWidget *box) {
                                  // Typing cannot give every character; the box takes the text as pasted.
                                  auto *input = qobject_cast<QInputDialog *>(box);
                                  QVERIFY(input);
                                  input->setTextValue(name);
                                  input->accept();
                              });
                              click(d.Box[0]);
                          }),
                 int(mrNone));
        QCOMPARE(messages.entries.size(), 1);
        QCOMPARE(messages.lastText(), RefusedNameReason(name));
        QVERIFY(messages.lastText().endsWith(QStringLiteral("Namen!")));
        // The data folder stays empty, and nothing appears in the folder above it.
        QVERIFY(QDir(folder()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot).isEmpty());
        QVERIFY(!QFileInfo::exists(m_data->path() + "/../Anna.mnu"));
    }

    void aNameOnTheDoorThatIsNotInItsRegistry()
    {
        // The list names Anna and her registry file exists with only those 12 bytes; clicking her
        // door gives one plain error and no sign-in.
        writeFile(folder() + "user.lst", "Anna\r\n");
        writeFile(folder() + "Anna.mnu", QByteArray("\x09Kopf-Werk\0\0", 12));
        RecordingMessages messages;
        TTuerDlg doors;
        QCOMPARE(runDoors(doors, [](TTuerDlg &d) { click(d.Box[0]); }), int(mrNone));
        QCOMPARE(messages.entries.size(), 1);
        QVERIFY(messages.entries.last().plain);
        QCOMPARE(messages.lastText(), QStringLiteral("Fehler: Detektiv Anna existiert nicht!"));
    }

    void anUnreadableRegistryEndsTheSignIn()
    {
        writeFile(folder() + "user.lst", "Anna\r\n");
        writeFile(folder() + "Anna.mnu", "not a registry");
        RecordingMessages messages;
        messages.answer = mrYes; // a question would be answered, but there must be none
        TTuerDlg doors;
        // An unreadable registry ends the whole dialog with mrCancel and marks it aborted.
        QCOMPARE(runDoors(doors, [](TTuerDlg &d) { click(d.Box[0]); }), int(mrCancel));
        QCOMPARE(messages.entries.size(), 2);
        // First the registry error, then the error asking the trainee to turn for help.
        QCOMPARE(messages.entries[0].text, QStringLiteral("Ungültige Benutzerinformationen!"));
        QCOMPARE(messages.entries[1].text, Unavailable);
        QCOMPARE(messages.entries[1].kind, quint8(mkError));
        QVERIFY(doors.aborted());
    }

    // Creation is all or nothing. A failed creation used to leave the empty
    // registry behind, so the name was "bereits registriert" for good; a
    // failed registry write signed in a detective who was locked out at the
    // next start; a door list cut short by a full disk emptied every door.
    void aFailedCreationLeavesNothingBehind_data()
    {
        QTest::addColumn<QString>("obstacle"); // a folder in place of this file
        QTest::addColumn<int>("sizeLimit");    // bytes a file may have, 0: none
        QTest::newRow("summary file cannot be created") << "MaxTS.dat" << 0;
        QTest::newRow("door list cannot be written") << "user.lst" << 0;
#ifdef Q_OS_UNIX
        // On Unix a limit of 1000 bytes per file stops the registry write part way, as a full disk
        // would.
        QTest::newRow("disk full at the registry") << QString() << 1000;
#endif
    }
    void aFailedCreationLeavesNothingBehind()
    {
        QFETCH(QString, obstacle);
        QFETCH(int, sizeLimit);
        const QByteArray doorList("Anna\r\n\r\n\r\n\r\n");
        // The door list is written first unless it is itself the obstacle.
        if (obstacle != "user.lst")
            writeFile(folder() + "user.lst", doorList);
        if (!obstacle.isEmpty())
            QDir(folder()).mkpath(obstacle);
        // The folder's listing before the attempt, to prove afterwards that nothing was left.
        const QStringList before = QDir(folder()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot);
        {
            RecordingMessages messages;
            std::optional<FileSizeLimit> limit;
            // The limit lives only in the inner scope, so the second attempt below runs without
            // it.
            if (sizeLimit > 0)
                limit.emplace(rlim_t(sizeLimit));
            TTuerDlg doors;
            QCOMPARE(runDoors(doors, [](TTuerDlg &d) { createOn(d, 2, "Max"); }), int(mrNone));
            QVERIFY(messages.entries.size() >= 2);
            // First what went wrong, then what to do.
            QVERIFY(!messages.entries.first().text.isEmpty());
            QCOMPARE(messages.lastText(),
                     QStringLiteral("Beim Anlegen des Detektivs Max ist ein Fehler aufgetreten!\n\r"
                                    "Bitte starten Sie das Programm neu und versuchen Sie es noch "
                                    "einmal!"));
            QVERIFY(!doors.signedIn());
            QCOMPARE(doors.plateText(2), FreeDoorPlate);
        }
        QCOMPARE(m_session->userName(), QStringLiteral("-"));
        QVERIFY(!m_session->user());
        // Same listing as before, obstacle folder included: nothing from the failed creation
        // stays.
        QCOMPARE(QDir(folder()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), before);
        if (obstacle != "user.lst")
            QCOMPARE(readFile(folder() + "user.lst"), doorList);

        // Once the cause is gone, the same name can be created.
        if (!obstacle.isEmpty())
            QVERIFY(QDir(folder()).rmdir(obstacle));
        RecordingMessages messages;
        TTuerDlg doors;
        QCOMPARE(runDoors(doors, [](TTuerDlg &d) { createOn(d, 2, "Max"); }), int(mrOk));
        QVERIFY2(messages.entries.isEmpty(), qPrintable(messages.lastText()));
        QCOMPARE(m_session->userName(), QStringLiteral("Max"));
    }

    // On the file systems a data folder may live on, "anna" is Anna's file.
    // Capital umlauts typed into the name box stay capital on the plate, in
    // the registry, on the door list and in the file names: typed as key
    // events that carry the letter as their text (QTest types the plain
    // letters), and key by key with Shift and the letter's key as a German
    // keyboard sends them.
    void capitalUmlautsStayCapital_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("keyByKey");
        QTest::newRow("Ömer Öztürk typed as text") << QStringLiteral("Ömer Öztürk") << false;
        QTest::newRow("Ömer Öztürk key by key") << QStringLiteral("Ömer Öztürk") << true;
        QTest::newRow("Ärzte-Ülker key by key") << QStringLiteral("Ärzte-Ülker") << true;
    }
    void capitalUmlautsStayCapital()
    {
        QFETCH(QString, name);
        QFETCH(bool, keyByKey);
        RecordingMessages messages;
        TTuerDlg doors;
        const int result = runDoors(doors, [&](TTuerDlg &d) {
            onNextModalAbove(&d, [&](QWidget *box) {
                QWidget *edit = box->focusWidget() ? box->focusWidget() : box;
                for (const QChar c : name) {
                    // As text, ASCII characters go through keyClicks; all others always go as key
                    // events carrying the character as their text.
                    if (!keyByKey && c.unicode() < 0x80) {
                        QTest::keyClicks(edit, QString(c));
                        continue;
                    }
                    // Latin-1 letters have the key code of their capital.
                    const auto key = Qt::Key(c == u' ' ? int(Qt::Key_Space) : int(c.toUpper().unicode()));
                    const Qt::KeyboardModifiers shift =
                        keyByKey && c.isUpper() ? Qt::ShiftModifier : Qt::NoModifier;
                    QTest::sendKeyEvent(QTest::Click, edit, key, QString(c), shift);
                }
                // The box must hold the name exactly, capitals included, before Return.
                QCOMPARE(qobject_cast<QInputDialog *>(box)->textValue(), name);
                QTest::keyClick(edit, Qt::Key_Return);
            });
            click(d.Box[1]);
        });
        QCOMPARE(result, int(mrOk));
        QVERIFY2(messages.entries.isEmpty(), qPrintable(messages.lastText()));
        QCOMPARE(doors.plateText(2), name);
        QCOMPARE(doors.Box[1]->accessibleName(), name);
        QCOMPARE(m_session->user()->Name, name);
        const QByteArray stored = *Win1252::encode(name);
        QCOMPARE(readFile(folder() + "user.lst"), QByteArray("\r\n") + stored + QByteArray("\r\n\r\n\r\n"));
        std::vector<std::unique_ptr<tUser>> users;
        // The registry loads back and holds the one user under the same name.
        QVERIFY(LoadRegistry(RegistryFileName(folder(), name), users));
        QCOMPARE(int(users.size()), 1);
        QCOMPARE(users.front()->Name, name);
        QStringList expected = {name + QStringLiteral(".mnu")};
        for (const char *code : {"TS", "BS", "WS", "BK"})
            expected << name + QLatin1String(code) + QStringLiteral(".dat");
        // Files filtered by the name as prefix; each expected file must be among them with its
        // exact letter case.
        const QStringList files = QDir(folder()).entryList({name + QLatin1Char('*')}, QDir::Files);
        for (const QString &file : expected)
            QVERIFY2(files.contains(file), qPrintable(file + QStringLiteral(" in ") + files.join(u',')));
    }

    void aNameDifferingOnlyInLetterCaseIsRegistered()
    {
        RecordingMessages messages;
        TTuerDlg doors;
        QCOMPARE(runDoors(doors, [](TTuerDlg &d) { createOn(d, 1, "Anna"); }), int(mrOk));
        TTuerDlg again;
        // anna is refused as already registered because Anna exists; door list and files stay as
        // after the first creation.
        QCOMPARE(runDoors(again, [](TTuerDlg &d) { createOn(d, 2, "anna"); }), int(mrNone));
        QCOMPARE(messages.lastText(), QStringLiteral("Der Detektiv anna ist bereits registriert!\n\r"
                                                     "Bitte wählen Sie einen anderen Namen!"));
        QCOMPARE(readFile(folder() + "user.lst"), QByteArray("Anna\r\n\r\n\r\n\r\n"));
        QVERIFY(!QFileInfo::exists(folder() + "anna.mnu"));
    }

    // The longest name this data folder allows gets all its files under
    // their full names; one character more is refused and says the limit.
    void theLongestNameForThisDataFolder()
    {
        // The limit depends on the data folder's path; the bounds only check that it is plausible.
        const int longest = LongestNameIn(folder());
        QVERIFY(longest > 10 && longest < 243);
        RecordingMessages messages;
        TTuerDlg refused;
        // One character over the limit is refused, the message names the limit and nothing is
        // written.
        QCOMPARE(runDoors(refused, [&](TTuerDlg &d) { createOn(d, 1, QString(longest + 1, 'n')); }),
                 int(mrNone));
        QVERIFY2(messages.lastText().contains(QStringLiteral("höchstens %1 Zeichen").arg(longest)),
                 qPrintable(messages.lastText()));
        QVERIFY(QDir(folder()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot).isEmpty());

        const QString name(longest, 'n');
        TTuerDlg doors;
        QCOMPARE(runDoors(doors, [&](TTuerDlg &d) { createOn(d, 1, name); }), int(mrOk));
        QVERIFY(m_session->user());
        QCOMPARE(m_session->user()->Name, name);
        for (const QString &file : summaryFiles(folder(), name))
            QVERIFY(QFileInfo::exists(file));
        // The summary file paths on the user are built from the full name.
        QCOMPARE(m_session->user()->TeleSummaryFile, folder() + name + "TS.dat");
        QCOMPARE(m_session->user()->PictureSummaryFile, folder() + name + "BK.dat");
    }

    void closeRequests_data()
    {
        QTest::addColumn<int>("answer");
        QTest::addColumn<bool>("byExitButton");
        QTest::addColumn<int>("result");
        QTest::newRow("Escape, Nein keeps the doors open") << int(mrNo) << false << int(mrNone);
        QTest::newRow("Escape, Ja ends") << int(mrYes) << false << int(mrCancel);
        QTest::newRow("Exit, Nein keeps the doors open") << int(mrNo) << true << int(mrNone);
        QTest::newRow("Exit, Ja ends") << int(mrYes) << true << int(mrCancel);
    }
    void closeRequests()
    {
        QFETCH(int, answer);
        QFETCH(bool, byExitButton);
        QFETCH(int, result);
        RecordingMessages messages;
        // The recorded question is answered with this value instead of being shown.
        messages.answer = answer;
        TTuerDlg doors;
        QCOMPARE(runDoors(doors,
                          [&](TTuerDlg &d) {
                              if (byExitButton)
                                  click(d.ExitButton);
                              else
                                  QTest::keyClick(&d, Qt::Key_Escape);
                          }),
                 result);
        QCOMPARE(messages.entries.size(), 1);
        QCOMPARE(messages.lastText(), CloseQuestion);
        QCOMPARE(messages.entries.last().kind, quint8(mkConfirmation));
        // A confirmation with exactly Ja and Nein.
        QCOMPARE(messages.entries.last().buttons, tMsgDlgButtons(mbYes | mbNo));
    }

    void aClickBesideTheKeys()
    {
        RecordingMessages messages;
        TTuerDlg doors;
        QCOMPARE(
            runDoors(doors,
                     [](TTuerDlg &d) { QTest::mouseClick(d.BackImage, Qt::LeftButton, {}, QPoint(5, 5)); }),
            int(mrNone));
        QCOMPARE(messages.entries.size(), 1);
        QCOMPARE(
            messages.lastText(),
            QStringLiteral("Bitte klicken Sie auf eine der Türen, \n\rum sich als Detektiv anzumelden!"));
        QCOMPARE(messages.entries.last().kind, quint8(mkWarning));
    }

    void eachShowStartsAfresh()
    {
        TTuerDlg doors;
        // The same dialog object runs twice; after the first run the door list is overwritten with
        // only Anna.
        QCOMPARE(runDoors(doors, [](TTuerDlg &d) { createOn(d, 4, "Max"); }), int(mrOk));
        writeFile(folder() + "user.lst", "Anna\r\n");
        QStringList plates;
        QStringList spoken;
        QCOMPARE(runDoors(doors,
                          [&](TTuerDlg &d) {
                              // Not signed in at the second show, although the first show ended
                              // signed in.
                              QVERIFY(!d.signedIn());
                              for (int n = 1; n <= 4; ++n) {
                                  plates << d.plateText(n);
                                  spoken << d.Box[n - 1]->accessibleName();
                              }
                          }),
                 int(mrNone));
        // Plates are read again from the list at each show, so Max is gone.
        QCOMPARE(plates, (QStringList{"Anna", FreeDoorPlate, FreeDoorPlate, FreeDoorPlate}));
        // A screen reader names each key by its plate.
        QCOMPARE(spoken, (QStringList{"Anna", "Neuer Detektiv", "Neuer Detektiv", "Neuer Detektiv"}));
    }

    // The new detective's input box grows with the screen like the
    // program's windows.
    void theNameBoxGrowsWithTheScreen_data()
    {
        QTest::addColumn<QSize>("screen");
        QTest::newRow("800 x 600") << QSize(800, 600);
        QTest::newRow("1920 x 1080") << QSize(1920, 1080);
    }
    void theNameBoxGrowsWithTheScreen()
    {
        QFETCH(QSize, screen);
        const tScale scale = ScaleFor(0, screen);
        SetProgramScale(scale);
        RecordingMessages messages;
        TTuerDlg doors;
        int pixels = 0;
        QSize size;
        // The dialog's result is not compared; only the box's font and size matter here.
        runDoors(doors, [&](TTuerDlg &d) {
            onNextModalAbove(&d, [&](QWidget *box) {
                pixels = box->font().pixelSize();
                size = box->size();
                typeIntoInputBox(box, QStringLiteral("Max"));
            });
            click(d.Box[0]);
        });
        SetProgramScale(tScale{});
        // The box's font is 16 pixels at design size, scaled like every form font, and the box is
        // at least 320 x 130 scaled.
        QCOMPARE(pixels, ScaleFontSize(16, scale));
        QVERIFY(size.width() >= ScaleBounds(QRect(0, 0, 320, 130), scale).width());
        QVERIFY(size.height() >= ScaleBounds(QRect(0, 0, 320, 130), scale).height());
    }

    // A name is written whole on its plate: on one line while the letters
    // stay readable, else on two, split at a space or hyphen near the
    // middle.
    void namesAreFittedToThePlate_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("pixels");
        QTest::newRow("short") << "Max" << "Max" << 13;
        QTest::newRow("a little long: smaller") << "Jürgen Müllerma" << "Jürgen Müllerma" << 11;
        QTest::newRow("two words") << "Katharina Schmidt-Hoffmann" << "Katharina\nSchmidt-Hoffmann" << 10;
        QTest::newRow("hyphen nearest the middle") << "Anna-Lena-Marie-Sophie" << "Anna-Lena-\nMarie-Sophie" << 10;
        QTest::newRow("no place to split") << "Maximilianusvonundzuhohenberg"
                                           << "Maximilianusvo\nnundzuhohenberg" << 10;
    }
    void namesAreFittedToThePlate()
    {
        QFETCH(QString, name);
        QFETCH(QString, text);
        QFETCH(int, pixels);
        // Letters 0.6 of their size wide, lines 1.1 of it high.
        auto measure = [](int px, const QString &t) {
            int widest = 0;
            const QStringList lines = t.split(u'\n');
            for (const QString &line : lines)
                widest = qMax(widest, int(line.size() * px * 0.6));
            return QSize(widest, int(lines.size() * px * 1.1));
        };
        // Plate 103 x 23, starting at 13 pixels: "Jürgen Müllerma" is 15 letters, 117 wide at 13,
        // 108 at 12, 99 at 11, so it fits at 11; "Schmidt-Hoffmann" at 10 is 96 wide and two lines
        // are 22 high.
        const tPlateLetters letters = FitPlateLetters(name, QSize(103, 23), 13, measure);
        QCOMPARE(letters.text, text);
        QCOMPARE(letters.pixels, pixels);
    }

    // The longest names stand whole on the real plates, at the design size
    // and stretched to a large screen; tooltip and spoken name give them in
    // full.
    void theLongestNameFitsItsPlate_data()
    {
        QTest::addColumn<QSize>("screen");
        QTest::newRow("800 x 600") << QSize(800, 600);
        QTest::newRow("1920 x 1080") << QSize(1920, 1080);
    }
    void theLongestNameFitsItsPlate()
    {
        QFETCH(QSize, screen);
        const tScale scale = ScaleFor(0, screen);
        SetProgramScale(scale);
        TTuerDlg doors;
        FitFormToScreen(&doors, screen, scale);
        const QStringList names = {QStringLiteral("Katharina Schmidt-Hoffmann-Bär"),
                                   QStringLiteral("WWWWWWWWWWWWWWWWWWWWWWWWWWWWWW")};
        for (const QString &name : names) {
            doors.setPlate(2, name);
            QLabel *plate = doors.Panel[1];
            // Real font metrics on the real plate; the height may exceed the contents by 2 pixels.
            const QSize needed = QFontMetrics(plate->font()).size(0, plate->text());
            QVERIFY2(needed.width() <= plate->contentsRect().width() &&
                         needed.height() <= plate->contentsRect().height() + 2,
                     qPrintable(QStringLiteral("%1: %2x%3 on %4x%5")
                                    .arg(name)
                                    .arg(needed.width())
                                    .arg(needed.height())
                                    .arg(plate->width())
                                    .arg(plate->height())));
            // Apart from line breaks and blanks the plate shows every character, so a split may
            // put the newline in place of a space.
            QCOMPARE(QString(plate->text()).remove(u'\n').remove(u' '), QString(name).remove(u' '));
            QCOMPARE(doors.plateText(2), name);
            QCOMPARE(plate->toolTip(), name);
            QCOMPARE(plate->accessibleName(), name);
        }
        // The program scale goes back to its default for the tests that follow.
        SetProgramScale(tScale{});
    }
};

QTEST_MAIN(TestTuerDlg)
#include "tst_tuerdlg.moc"
