#include "DoorList.h"
#include "Folders.h"
#include "NameCases.h"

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
        DataPath = m_dir.path() + QStringLiteral("/");
        QCOMPARE(DoorListFile(), m_dir.path() + QStringLiteral("/user.lst"));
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

    void nameRules_data() { NameCases::addRows(); }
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
};

QTEST_GUILESS_MAIN(TestDoorList)
#include "tst_doorlist.moc"
