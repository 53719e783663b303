#include "DoorList.h"
#include "FileSizeLimit.h"
#include "Folders.h"
#include "NameCases.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

namespace {

QByteArray readFile(const QString &name)
{
    QFile file(name);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void writeFile(const QString &name, const QByteArray &bytes)
{
    QFile file(name);
    QVERIFY(file.open(QIODevice::WriteOnly));
    QCOMPARE(file.write(bytes), bytes.size());
}

} // namespace

class TestDoorList : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;
    QString path(const QString &name) const { return m_dir.filePath(name); }

private slots:
    void theListLivesInTheDataFolder()
    {
        QCOMPARE(DoorListFile(m_dir.path() + QStringLiteral("/")),
                 m_dir.path() + QStringLiteral("/user.lst"));
    }

    void reading_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QStringList>("names");
        QTest::newRow("two lines fill doors 1 and 2")
            << QByteArray("Anna\r\nBert\r\n") << QStringList{"Anna", "Bert", "", ""};
        QTest::newRow("blank lines, blanks around names, Windows-1252")
            << QByteArray("\r\n  Max  \r\n   \r\nJ\xfcrgen Gro\xdf\r\n")
            << QStringList{"", "Max", "", QString::fromUtf8("Jürgen Groß")};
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
        const QString file = intoMissingFolder ? path("gone/user.lst") : path("user.lst");
        if (!intoMissingFolder)
            writeFile(file, "Anna\r\n\r\n\r\n\r\n");
        QString error;
        QVERIFY(!WriteDoorList(file, {name, "", "", ""}, &error));
        QVERIFY(!error.isEmpty());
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
            FileSizeLimit limit(8);
            QVERIFY(!WriteDoorList(path("user.lst"), {"Anna", "Bert", "Carla", "Dieter"}, &error));
        }
        QVERIFY(!error.isEmpty());
        QCOMPARE(readFile(path("user.lst")), before);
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
        const QString folder =
            QString(folderLength - (folderLength > 0), 'd') + (folderLength > 0 ? "/" : "");
        QCOMPARE(folder.size(), folderLength);
        QCOMPARE(LongestNameIn(folder), longest);
        if (longest > 0) {
            QCOMPARE(NameTooLongReason(QString(longest, 'n'), folder), QString());
            // The longest path a name gets fits its field exactly or with room.
            QVERIFY(folder.size() + longest + QStringLiteral("BK_99_99.dat").size() <= 255);
        }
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
        writeFile(folder + "Anna.mnu", "x");
        writeFile(folder + QString::fromUtf8("Jürgen.mnu"), "x");
        writeFile(folder + "OttoTS.dat", "x");
        QCOMPARE(DetectiveRegistered(name, folder), registered);
    }
};

QTEST_GUILESS_MAIN(TestDoorList)
#include "tst_doorlist.moc"
