/*
 * Tests the door-list storage: the list file of each floor, how a floor and door map to the one
 * door number the registry keeps, which floors the sign-in shows and which door a new detective
 * gets, creating a detective on a free door, reading and writing four-line lists in Windows-1252,
 * name rules and name length limits, and the case-insensitive registry lookup. Most data-driven
 * slots build a house of lists and registry files in a fresh temporary folder with buildHouse,
 * call the code under test and compare the files afterwards. The slots that work on a single list
 * share the object's temporary folder and write user.lst before they read it.
 */
#include "DoorClaim.h"
#include "DoorList.h"
#include "FileSizeLimit.h"
#include "Folders.h"
#include "NameCases.h"
#include "RecordingMessages.h"
#include "Session.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QTemporaryDir>
#include <QTest>

namespace {

// Gives an empty array when the file cannot be opened, so a missing list and an empty one compare
// equal; the callers that must tell them apart check existence separately.
QByteArray readFile(const QString &name)
{
    QFile file(name);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// A failing check is recorded and returns only from this helper, so the calling test goes on and
// fails later on the missing bytes.
void writeFile(const QString &name, const QByteArray &bytes)
{
    QFile file(name);
    QVERIFY(file.open(QIODevice::WriteOnly));
    QCOMPARE(file.write(bytes), bytes.size());
}

// A house described floor by floor: "Anna,Bert,,Dora" is a floor's list
// (four names, an empty one a free plate); "-" is a floor without a list,
// "#" one whose list cannot be read, "~" one whose list holds garbage. A name
// ending with "?" is on the plate without a registry (a deleted detective).
using tHouse = QStringList;

// Builds one list per entry of the house, floor n from entry n-1; floors past the end of the house
// get no file at all. For "Anna,Bert,,Dora?" it writes Anna.mnu and Bert.mnu, each holding "x",
// and the list "Anna\r\nBert\r\n\r\nDora\r\n", with no registry file for Dora.
void buildHouse(const QString &folder, const tHouse &house)
{
    for (int floor = 1; floor <= house.size(); ++floor) {
        const QString &list = house[floor - 1];
        const QString file = DoorListFile(folder, floor);
        if (list == u'-')
            continue;
        if (list == u'#') {
            QVERIFY(QDir().mkpath(file)); // a folder where the list should be
            continue;
        }
        if (list == u'~') {
            writeFile(file, QByteArray("\x01\x02\x03\r\n\x7f\x1b\r\n<>|\r\n\r\n"));
            continue;
        }
        QByteArray bytes;
        for (QString name : list.split(u',')) {
            // The "?" is cut off before the name goes on the plate, so a deleted detective's line
            // looks like any other and only the missing registry file marks him.
            const bool registered = !name.endsWith(u'?');
            if (!registered)
                name.chop(1);
            // A free plate still gets its empty line, so the list keeps one line per name given.
            if (!name.isEmpty() && registered)
                writeFile(folder + name + QStringLiteral(".mnu"), "x");
            bytes += name.toLatin1() + "\r\n";
        }
        writeFile(file, bytes);
    }
}

// n full floors of four registered detectives, F1D1 .. FnD4.
tHouse fullFloors(int n)
{
    tHouse house;
    for (int f = 1; f <= n; ++f)
        house << QStringLiteral("F%1D1,F%1D2,F%1D3,F%1D4").arg(f);
    return house;
}

} // namespace

// Needed so tDoorPlace can be a QTest column and be fetched with QFETCH.
Q_DECLARE_METATYPE(tDoorPlace)

class TestDoorList : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;
    // m_dir lives as long as the test object, so files written here by one slot are still there
    // for the next.
    QString path(const QString &name) const { return m_dir.filePath(name); }

private slots:
    void theListLivesInTheDataFolder()
    {
        // Without a floor the name is the same as the first floor's in eachFloorHasItsList.
        QCOMPARE(DoorListFile(m_dir.path() + QStringLiteral("/")),
                 m_dir.path() + QStringLiteral("/user.lst"));
    }

    // The first floor keeps the list of an installation with four doors;
    // each floor above has its own, numbered like the floor.
    void eachFloorHasItsList_data()
    {
        QTest::addColumn<int>("floor");
        QTest::addColumn<QString>("file");
        QTest::newRow("first floor: the list it always had") << 1 << "user.lst";
        QTest::newRow("second floor") << 2 << "user2.lst";
        // This row expects user10.lst and so holds only while MaxFloors is 10.
        QTest::newRow("top floor") << MaxFloors << "user10.lst";
    }
    void eachFloorHasItsList()
    {
        QFETCH(int, floor);
        QFETCH(QString, file);
        QCOMPARE(DoorListFile(QStringLiteral("/daten/"), floor), QStringLiteral("/daten/") + file);
    }

    // The registry keeps one door number; the first floor's doors keep
    // theirs, so a detective on floor 2, door 1 is never taken for the one
    // on floor 1, door 1.
    void doorNumbersCountOverTheFloors_data()
    {
        QTest::addColumn<int>("floor");
        QTest::addColumn<int>("door");
        QTest::addColumn<int>("number");
        QTest::newRow("first door") << 1 << 1 << 1;
        QTest::newRow("last door of the first floor") << 1 << 4 << 4;
        QTest::newRow("first door of the second floor") << 2 << 1 << 5;
        QTest::newRow("third floor, door 3") << 3 << 3 << 11;
        QTest::newRow("last door of the house") << MaxFloors << DoorCount << 40;
    }
    void doorNumbersCountOverTheFloors()
    {
        QFETCH(int, floor);
        QFETCH(int, door);
        QFETCH(int, number);
        // Every row follows (floor - 1) * 4 + door, e.g. floor 3, door 3 gives 2 * 4 + 3 = 11.
        // Checking both directions makes DoorNumber and PlaceOfDoor inverse on each row.
        QCOMPARE(DoorNumber({floor, door}), number);
        QCOMPARE(PlaceOfDoor(number), (tDoorPlace{floor, door}));
    }

    // Which floors the sign-in shows and where a new detective goes.
    void floorPlan_data()
    {
        QTest::addColumn<tHouse>("house");
        QTest::addColumn<int>("shown");
        QTest::addColumn<tDoorPlace>("wished");
        QTest::addColumn<tDoorPlace>("free"); // {0, 0}: all full

        // The rows follow one rule for the floors shown: up to the highest floor with a registered
        // detective, one more when that floor is full, at least 1 and at most 10. For the door:
        // the one wished if it lies in the house and is free, else the first free door of its
        // floor, else the first free door from floor 1 up.
        QTest::newRow("no list at all: one floor, the door wished")
            << tHouse{} << 1 << tDoorPlace{1, 3} << tDoorPlace{1, 3};
        QTest::newRow("first floor with a free door: no second floor")
            << tHouse{"Anna,Bert,,Dora"} << 1 << tDoorPlace{1, 1} << tDoorPlace{1, 3};
        QTest::newRow("first floor full: the second appears")
            << fullFloors(1) << 2 << tDoorPlace{1, 2} << tDoorPlace{2, 1};
        QTest::newRow("second floor wished and free")
            << fullFloors(1) << 2 << tDoorPlace{2, 3} << tDoorPlace{2, 3};
        QTest::newRow("taken door: the first free one of its floor")
            << (fullFloors(1) << ",Eva,,") << 2 << tDoorPlace{2, 2} << tDoorPlace{2, 1};
        QTest::newRow("a free door below: two floors, no third")
            << tHouse{"Anna,,Carl,Dora", "Eva,,,"} << 2 << tDoorPlace{2, 2} << tDoorPlace{2, 2};
        // Floor 2 has detectives and is full, so floor 3 is shown; door 2.4 is taken and floor 2
        // has no free door, so the search starts again on floor 1 and finds 1.3.
        QTest::newRow("its floor full: the first free door of the house")
            << tHouse{"Anna,Bert,,Dora", "Eva,Fritz,Gabi,Hans"} << 3 << tDoorPlace{2, 4}
            << tDoorPlace{1, 3};
        QTest::newRow("an empty floor between: shown up to the highest detective")
            << tHouse{"Anna,Bert,Carl,Dora", "-", ",,Ida,"} << 3 << tDoorPlace{1, 1} << tDoorPlace{2, 1};
        QTest::newRow("a deleted detective's door is free")
            << tHouse{"Anna,Bert,Carl,Dora?"} << 1 << tDoorPlace{1, 1} << tDoorPlace{1, 4};
        // Eva has no registry file, so floor 2 counts as empty; floor 1 is full, so floor 2 is
        // still shown and its door 2 is free.
        QTest::newRow("a deleted detective alone above: not shown")
            << tHouse{"Anna,Bert,Carl,Dora", ",Eva?,,"} << 2 << tDoorPlace{2, 2} << tDoorPlace{2, 2};
        QTest::newRow("nine floors full: the tenth appears")
            << fullFloors(9) << 10 << tDoorPlace{9, 1} << tDoorPlace{10, 1};
        QTest::newRow("ten floors full: no eleventh, no door")
            << fullFloors(10) << 10 << tDoorPlace{10, 1} << tDoorPlace{0, 0};
        QTest::newRow("a door freed on the ninth of ten full floors")
            << (fullFloors(8) << "Ida,,Jan,Kai" << fullFloors(10).last()) << 10 << tDoorPlace{10, 4}
            << tDoorPlace{9, 2};
        QTest::newRow("unreadable list: its floor's doors free")
            << (fullFloors(1) << "#" << "Carl,,,") << 3 << tDoorPlace{2, 4} << tDoorPlace{2, 4};
        QTest::newRow("garbage in the list: its floor's doors free")
            << (fullFloors(1) << "~") << 2 << tDoorPlace{2, 2} << tDoorPlace{2, 2};
        // The first list cannot be read, so all four of its doors count as free, while floor 2 is
        // full and the highest with detectives, which shows floor 3.
        QTest::newRow("damaged first list, detectives above")
            << tHouse{"#", "Eva,Fritz,Gabi,Hans"} << 3 << tDoorPlace{2, 1} << tDoorPlace{1, 1};
        QTest::newRow("a wish outside the house: the first free door")
            << (fullFloors(1) << "Eva,,,") << 2 << tDoorPlace{11, 5} << tDoorPlace{2, 2};
    }
    void floorPlan()
    {
        QFETCH(tHouse, house);
        QFETCH(int, shown);
        QFETCH(tDoorPlace, wished);
        QFETCH(tDoorPlace, free);
        // Each row gets its own folder, apart from m_dir, so no row sees another's lists.
        QTemporaryDir dir;
        const QString folder = dir.path() + u'/';
        buildHouse(folder, house);
        const tFloorPlan plan = tFloorPlan::read(folder);
        QCOMPARE(plan.floorsShown(), shown);
        const std::optional<tDoorPlace> found = plan.freeDoor(wished);
        // A missing door becomes {0, 0}, the value the column uses for a full house.
        QCOMPARE(found.value_or(tDoorPlace{0, 0}), free);
    }

    // New detectives under the door-list lock: on the door wished for when
    // it is free, a name registered on any floor is taken, only the list of
    // his floor is written (the first floor's bytes as ever, no list of an
    // empty floor), and with every floor full nothing at all changes.
    void creationOnTheFloors_data()
    {
        QTest::addColumn<tHouse>("house");
        QTest::addColumn<QString>("name");
        QTest::addColumn<tDoorPlace>("wished");
        QTest::addColumn<int>("result"); // tDoorClaim::Result
        QTest::addColumn<tDoorPlace>("place");
        QTest::addColumn<QByteArray>("list"); // his floor's list afterwards

        const auto created = int(tDoorClaim::Result::Created);
        QTest::newRow("first floor: its list as ever, no second list")
            << tHouse{",Bert,,"} << "Anna" << tDoorPlace{1, 1} << created << tDoorPlace{1, 1}
            << QByteArray("Anna\r\nBert\r\n\r\n\r\n");
        QTest::newRow("second floor: a list of its own")
            << fullFloors(1) << "Eva" << tDoorPlace{2, 3} << created << tDoorPlace{2, 3}
            << QByteArray("\r\n\r\nEva\r\n\r\n");
        // Floor 2 was full when the claim was made, so the claim moves on to the first free door
        // of the house, 3.1, and writes a new list for floor 3.
        QTest::newRow("floor taken meanwhile: the next floor")
            << fullFloors(2) << "Ida" << tDoorPlace{2, 2} << created << tDoorPlace{3, 1}
            << QByteArray("Ida\r\n\r\n\r\n\r\n");
        QTest::newRow("a deleted detective's plate is replaced, the others kept")
            << tHouse{"Anna,Bert,Carl,Dora", "Eva,Fritz?,,"} << "Gabi" << tDoorPlace{2, 2} << created
            << tDoorPlace{2, 2} << QByteArray("Eva\r\nGabi\r\n\r\n\r\n");
        // "fritz" matches the registered "Fritz" whatever the letter case, so nothing is created;
        // the place reported stays the one wished, and the first floor's list keeps its bytes.
        QTest::newRow("name registered on the second floor, wished on the first")
            << tHouse{"Anna,,,", "Eva,Fritz,,"} << "fritz" << tDoorPlace{1, 2}
            << int(tDoorClaim::Result::NameTaken) << tDoorPlace{1, 2} << QByteArray("Anna\r\n\r\n\r\n\r\n");
        QTest::newRow("every floor full")
            << fullFloors(10) << "Otto" << tDoorPlace{10, 1} << int(tDoorClaim::Result::DoorsFull)
            << tDoorPlace{10, 1} << QByteArray("F10D1\r\nF10D2\r\nF10D3\r\nF10D4\r\n");
    }
    void creationOnTheFloors()
    {
        QFETCH(tHouse, house);
        QFETCH(QString, name);
        QFETCH(tDoorPlace, wished);
        QFETCH(int, result);
        QFETCH(tDoorPlace, place);
        QFETCH(QByteArray, list);
        RecordingMessages messages;
        QTemporaryDir dir;
        const QString folder = dir.path() + u'/';
        buildHouse(folder, house);
        // Snapshot of every file in the folder, lists and registry files alike, by file name.
        QMap<QString, QByteArray> before;
        for (const QString &file : QDir(folder).entryList(QDir::Files))
            before.insert(file, readFile(folder + file));

        Session session(folder);
        const tDoorClaim claim = CreateOnFreeDoor(session, name, wished);
        QCOMPARE(int(claim.result), result);
        QCOMPARE(claim.place, place);
        QCOMPARE(readFile(DoorListFile(folder, place.floor)), list);
        const bool made = claim.result == tDoorClaim::Result::Created;
        QCOMPARE(session.signedIn(), made);
        if (made)
            QCOMPARE(session.user()->Door, qint16(DoorNumber(place)));
        // Every other list stays as it was; no list appears for a floor
        // without detectives.
        for (int floor = 1; floor <= MaxFloors; ++floor) {
            const QString file = QFileInfo(DoorListFile(folder, floor)).fileName();
            if (made && floor == place.floor)
                continue;
            QCOMPARE(QFileInfo::exists(folder + file), before.contains(file));
            QCOMPARE(readFile(folder + file), before.value(file));
        }
        // When nothing was created, no file may appear and no message may be recorded.
        if (!made) {
            QCOMPARE(QDir(folder).entryList(QDir::Files).size(), before.size());
            QVERIFY2(messages.entries.isEmpty(), qPrintable(messages.lastText()));
        }
    }

    void reading_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QStringList>("names");
        QTest::newRow("two lines fill doors 1 and 2")
            << QByteArray("Anna\r\nBert\r\n") << QStringList{"Anna", "Bert", "", ""};
        // Names are trimmed, a line of blanks is a free door, and the high bytes are read as
        // Windows-1252.
        QTest::newRow("blank lines, blanks around names, Windows-1252")
            << QByteArray("\r\n  Max  \r\n   \r\nJ\xfcrgen Gro\xdf\r\n")
            << QStringList{"", "Max", "", QString::fromUtf8("Jürgen Groß")};
        // A bare line feed also ends a line, and only four names are kept, however many lines
        // follow.
        QTest::newRow("line feeds alone, lines after the fourth not read")
            << QByteArray("a\nb\nc\nd\ne\n") << QStringList{"a", "b", "c", "d"};
        QTest::newRow("last line without its end")
            << QByteArray("a\r\n\r\nc") << QStringList{"a", "", "c", ""};
        QTest::newRow("empty file") << QByteArray() << QStringList{"", "", "", ""};
    }
    void reading()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QStringList, names);
        writeFile(path("user.lst"), bytes);
        const tDoorNames read = ReadDoorList(path("user.lst"));
        // Every row expects exactly four entries, empty ones included.
        QCOMPARE(QStringList(read.begin(), read.end()), names);
    }

    void aMissingListLeavesEveryDoorFree()
    {
        const tDoorNames read = ReadDoorList(path("none.lst"));
        QCOMPARE(QStringList(read.begin(), read.end()), (QStringList{"", "", "", ""}));
    }

    void writingGivesFourLinesInWindows1252()
    {
        QString error;
        // The blanks around " Max " are dropped, every one of the four lines ends with CR LF, and
        // the euro sign takes a single byte and reads back unchanged.
        QVERIFY(WriteDoorList(path("user.lst"), {"", " Max ", "", QString::fromUtf8("Jürgen €")}, &error));
        QCOMPARE(readFile(path("user.lst")), QByteArray("\r\nMax\r\n\r\nJ\xfcrgen \x80\r\n"));
        const tDoorNames back = ReadDoorList(path("user.lst"));
        QCOMPARE(back[3], QString::fromUtf8("Jürgen €"));
    }

    void aFailedWriteSaysWhyAndKeepsTheFormerList_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("intoMissingFolder");
        QTest::newRow("folder gone") << QStringLiteral("Max") << true;
        QTest::newRow("name the code page cannot store") << QStringLiteral("Ωmega") << false;
    }
    void aFailedWriteSaysWhyAndKeepsTheFormerList()
    {
        QFETCH(QString, name);
        QFETCH(bool, intoMissingFolder);
        // The "gone" folder is never created inside m_dir, so the write has nowhere to go.
        const QString file = intoMissingFolder ? path("gone/user.lst") : path("user.lst");
        if (!intoMissingFolder)
            writeFile(file, "Anna\r\n\r\n\r\n\r\n");
        QString error;
        // Omega has no place in Windows-1252, so that name is refused and the existing list is
        // left as it was.
        QVERIFY(!WriteDoorList(file, {name, "", "", ""}, &error));
        QVERIFY(!error.isEmpty());
        // Without a folder, no file may appear; otherwise the former bytes must be untouched.
        QCOMPARE(readFile(file), intoMissingFolder ? QByteArray() : QByteArray("Anna\r\n\r\n\r\n\r\n"));
    }

#ifdef Q_OS_UNIX
    // A nearly full disk once left an empty door list behind: a buffered
    // write that failed at its flush was still put in place.
    void aFullDiskKeepsTheFormerList()
    {
        const QByteArray before("Anna\r\nBert\r\nCarla\r\n\r\n");
        writeFile(path("user.lst"), before);
        QString error;
        {
            // The limit ends with the braces, before the list is read back. The new list would
            // take 27 bytes, well above the 8 allowed.
            FileSizeLimit limit(8);
            QVERIFY(!WriteDoorList(path("user.lst"), {"Anna", "Bert", "Carla", "Dieter"}, &error));
        }
        QVERIFY(!error.isEmpty());
        QCOMPARE(readFile(path("user.lst")), before);
        // Only user.lst itself may remain; no other file whose name starts with it may be left
        // beside it.
        QCOMPARE(QDir(m_dir.path()).entryList({"user.lst*"}, QDir::Files), QStringList{"user.lst"});
    }
#endif

    void nameRules_data()
    {
        NameCases::addRows();
    }
    void nameRules()
    {
        QFETCH(QString, name);
        QFETCH(bool, taken);
        const QString reason = RefusedNameReason(name);
        // An empty reason means the name is accepted, which the taken column expects as true.
        QCOMPARE(reason.isEmpty(), taken);
        // Every refusal tells the trainee what to do next.
        if (!taken)
            QVERIFY2(reason.endsWith(QStringLiteral("Namen!")), qPrintable(reason));
    }

    // The files keep each other's full paths in 255-character fields; a
    // longer path was once cut, and all files of a detective became one.
    void nameLengthDependsOnTheDataFolder_data()
    {
        QTest::addColumn<int>("folderLength");
        QTest::addColumn<int>("longest");
        QTest::newRow("short folder: the file name limit") << 3 << 240;
        QTest::newRow("no folder: the file name limit") << 0 << 243;
        QTest::newRow("deep folder") << 100 << 143;
        QTest::newRow("room for one character") << 242 << 1;
        QTest::newRow("no room at all") << 243 << 0;
    }
    void nameLengthDependsOnTheDataFolder()
    {
        QFETCH(int, folderLength);
        QFETCH(int, longest);
        // A folder of exactly folderLength characters: folderLength - 1 letters and a slash, or
        // nothing for 0; e.g. 3 gives "dd/".
        const QString folder =
            QString(folderLength - (folderLength > 0), 'd') + (folderLength > 0 ? "/" : "");
        QCOMPARE(folder.size(), folderLength);
        // The rows follow 243 minus the folder length, never below 0: 100 gives 143, and 243 + 12
        // characters of "BK_99_99.dat" make 255.
        QCOMPARE(LongestNameIn(folder), longest);
        if (longest > 0) {
            QCOMPARE(NameTooLongReason(QString(longest, 'n'), folder), QString());
            // The longest path a name gets fits its field exactly or with room.
            QVERIFY(folder.size() + longest + QStringLiteral("BK_99_99.dat").size() <= 255);
        }
        // One character more than the limit is always refused; with no room at all the reason says
        // no detective fits instead of naming a limit.
        const QString reason = NameTooLongReason(QString(longest + 1, 'n'), folder);
        QVERIFY(!reason.isEmpty());
        if (longest > 0)
            QVERIFY2(reason.contains(QStringLiteral("höchstens %1 Zeichen").arg(longest)),
                     qPrintable(reason));
        else
            QVERIFY2(reason.contains(QStringLiteral("kein Detektiv")), qPrintable(reason));
    }

    void registeredNamesIgnoreLetterCase_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("registered");
        QTest::newRow("same") << "Anna" << true;
        QTest::newRow("small letters") << "anna" << true;
        QTest::newRow("capitals") << "ANNA" << true;
        QTest::newRow("umlaut in other case") << QString::fromUtf8("jÜRGEN") << true;
        QTest::newRow("other name") << "Ann" << false;
        QTest::newRow("only a summary file") << "Otto" << false;
    }
    void registeredNamesIgnoreLetterCase()
    {
        QFETCH(QString, name);
        QFETCH(bool, registered);
        QTemporaryDir dir;
        const QString folder = dir.path() + QStringLiteral("/");
        // Only .mnu files register a name: OttoTS.dat does not make Otto registered, and "Ann"
        // does not match Anna, so the lookup compares whole names.
        writeFile(folder + "Anna.mnu", "x");
        writeFile(folder + QString::fromUtf8("Jürgen.mnu"), "x");
        writeFile(folder + "OttoTS.dat", "x");
        QCOMPARE(DetectiveRegistered(name, folder), registered);
    }
};

// Runs the tests without a GUI application; the moc include is needed because the Q_OBJECT class
// is declared in this .cpp file.
QTEST_GUILESS_MAIN(TestDoorList)
#include "tst_doorlist.moc"
