// The task files and the tables read from them: layout, refusals, the
// choice of the current configuration, the hand-over of the introduction
// lines and the lookups on a table.

#include "IntroLinesReceiver.h"
#include "MediaCatalogue.h"
#include "Random.h"
#include "RecordingMessages.h"
#include "TaskFileBytes.h"
#include "TaskTables.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

namespace {

// Every refusal of a file that opened must end with this sentence.
const QString DamagedTail = QStringLiteral("Die Aufgaben können nicht geladen werden!");

// Records the last lines received and counts the calls, so the tests can tell a fresh hand-over
// from none.
struct IntroPage : IntroLinesReceiver
{
    void setIntroLines(const QStringList &lines) override
    {
        text = lines;
        ++calls;
    }
    QStringList text;
    int calls = 0;
};

// One usable case from fourByFour, six rows by five columns: category names in row 1, articles in
// row 2, four items per category in rows 3 to 6, column 1 for labels.
QByteArray oneConfigFile(const QString &title, const QStringList &lines = {}, qint32 showTime = 2000)
{
    TaskFileBytes file;
    file.u16(1).config(title, fourByFour(), lines).settings(showTime);
    return file.bytes;
}

} // namespace

class TestTaskFile : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;
    QString path(const QString &name) const { return m_dir.filePath(name); }
    void write(const QString &name, const QByteArray &bytes)
    {
        QFile file(path(name));
        QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        // Checking the written size catches a short write before the load could be blamed.
        QCOMPARE(file.write(bytes), bytes.size());
    }
    // Writes the bytes under the exercise's own file name in the installation folder and loads
    // them by that bare name, as the program does.
    bool load(const QByteArray &bytes, tExercise exercise = tExercise::Words)
    {
        const QString name = TaskFileName(exercise);
        write(name, bytes);
        return LoadTaskConfig(name, exercise);
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        // Bare file names are resolved in InstallPath, so it points at the temporary folder, with
        // a trailing separator.
        InstallPath = QDir::toNativeSeparators(m_dir.path()) + QDir::separator();
    }

    void init()
    {
        // The tables are shared per exercise across tests; each test starts without a current
        // configuration, and the fixed seed makes the random choice of configuration repeat from
        // run to run.
        for (auto exercise : {tExercise::Words, tExercise::Pictures})
            TaskTables(exercise) = tTaskTables{};
        ProgramRandom().seed(4711);
    }

    void readsTheLayoutWhateverTheFillerHolds()
    {
        const QString longText(255, QLatin1Char('x'));
        QList<QStringList> rows = {{"", "Hut", "Schuh", "Hemd", "Tuch"}, {"", "der", "der", "das", "das"}};
        for (int item = 1; item <= 3; ++item)
            rows.append({"", "H" + QString::number(item), "S" + QString::number(item),
                         "E" + QString::number(item), "T" + QString::number(item)});
        // Row index 2 is file row 3, so the long item lands at row 3, column 5.
        rows[2][4] = longText;  // a 255-character item
        rows[3][1] = QString(); // an empty text keeps nothing of the filler
        // 0xEE fills every unused byte, so the checks show the reader ignores what those bytes
        // hold. Byte 2 starts the first title and its characters begin one byte later, so the two
        // writes below replace the title's first two characters.
        TaskFileBytes file(char(0xEE));
        file.u16(2)
            .config(longText, rows, {"Erste Zeile", "", longText})
            .config("Zweite", fourByFour("B"))
            .settings(1750);
        // Windows-1252: 0x80 is the euro sign, 0xFC the u with umlaut.
        file.bytes[2 + 1] = char(0x80);
        file.bytes[2 + 2] = char(0xFC);

        QString error;
        const auto read = ReadTaskFile(file.bytes, &error);
        QVERIFY2(read, qPrintable(error));
        QCOMPARE(read->Configs.size(), 2);
        const tConfig &first = *read->Configs[0];
        QCOMPARE(first.Title, QString::fromUtf16(u"\u20AC\u00FC") + longText.mid(2));
        // Five rows, five columns: the row count comes first in the file.
        QCOMPARE(first.RowCount, quint16(5));
        QCOMPARE(first.ColCount, quint16(5));
        // Cells(row, col) counts from 1; a cell outside the table reads as empty text.
        QCOMPARE(first.Cells(1, 2).Text, QString("Hut"));
        QCOMPARE(first.Cells(2, 4).Text, QString("das"));
        QCOMPARE(first.Cells(3, 4).Text, QString("E1"));
        QCOMPARE(first.Cells(3, 5).Text, longText);
        QCOMPARE(first.Cells(4, 2).Text, QString());
        QCOMPARE(first.Cells(5, 2).Text, QString("H3"));
        QCOMPARE(first.Cells(5, 5).Text, QString("T3"));
        QCOMPARE(first.Cells(6, 2).Text, QString()); // outside the table
        QCOMPARE(first.IntroLines, QStringList({"Erste Zeile", "", longText}));
        const tConfig &second = *read->Configs[1];
        QCOMPARE(second.Title, QString("Zweite"));
        QCOMPARE(second.RowCount, quint16(6));
        QCOMPARE(second.Cells(6, 5).Text, QString("B44"));
        QVERIFY(second.IntroLines.isEmpty());
        QCOMPARE(read->Settings.ShowTime, 1750);
        // Counters start at zero on every cell up to 10 by 10, inside the table or not.
        for (const auto &config : read->Configs)
            for (int row = 1; row <= 10; ++row)
                for (int col = 1; col <= 10; ++col)
                    QCOMPARE(config->Cells(row, col).Asked, quint16(0));
    }

    void lineCountOfZeroOrLessMeansNone_data()
    {
        QTest::addColumn<qint32>("count");
        QTest::newRow("zero") << 0;
        QTest::newRow("minus one") << -1;
        QTest::newRow("most negative") << std::numeric_limits<qint32>::min();
    }
    // The intro line count is a signed 32-bit value; any value of 0 or below means no lines, and
    // the settings follow straight after it.
    void lineCountOfZeroOrLessMeansNone()
    {
        QFETCH(qint32, count);
        TaskFileBytes file;
        // Written field by field: one case, title, row count 6, column count 5, then the 30 cells.
        file.u16(1).text("T").u16(6).u16(5);
        for (const QStringList &row : fourByFour())
            for (const QString &cell : row)
                file.text(cell);
        file.i32(count).settings(2000);
        const auto read = ReadTaskFile(file.bytes);
        QVERIFY(read);
        QVERIFY(read->Configs[0]->IntroLines.isEmpty());
        QCOMPARE(read->Settings.ShowTime, 2000);
    }

    // Every refused file leaves the tables as the last good load left them,
    // counters included, and tells the caller that no run can start.
    void refusedFileKeepsThePreviousConfiguration_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<bool>("pictures");
        QTest::addColumn<QString>("message");

        // A file that opens but cannot be read is called damaged, with what
        // is wrong with it.
        const QString std = QStringLiteral("Die Datei std.cfg ist beschädigt (");
        const QString bmp = QStringLiteral("Die Datei bmp.cfg ist beschädigt (");
        const QByteArray good = oneConfigFile("Neu", {"Neue Zeile"});
        // The settings block is the last 104 bytes, so settingsAt is where the intro lines end.
        const qsizetype settingsAt = good.size() - 104;

        QTest::newRow("empty file") << QByteArray() << false << std;
        QTest::newRow("one byte") << QByteArray(1, '\1') << true << bmp;
        TaskFileBytes none;
        none.u16(0).settings(2000);
        QTest::newRow("no configuration") << none.bytes << false << std;
        for (auto [rows, cols, name] :
             {std::tuple{0, 5, "zero rows"}, std::tuple{11, 5, "eleven rows"},
              std::tuple{6, 0, "zero columns"}, std::tuple{6, 11, "eleven columns"}}) {
            TaskFileBytes file;
            file.u16(1).text("T").u16(quint16(rows)).u16(quint16(cols));
            for (int i = 0; i < rows * cols; ++i)
                file.text("x");
            file.i32(0).settings(2000);
            QTest::newRow(name) << file.bytes << false << std;
        }
        // Cut points from the layout: 2 bytes of case count, 256 per title or cell, 4 for row and
        // column counts, then the 4-byte line count. 2 + 100 stops inside the title, 2 + 256 + 4 +
        // 10 * 256 after ten of the 30 cells, and 2 + 256 + 4 + 30 * 256 + 2 halfway through the
        // line count.
        QTest::newRow("ends in the title") << good.left(2 + 100) << false << std;
        QTest::newRow("ends in the cells") << good.left(2 + 256 + 4 + 10 * 256) << true << bmp;
        QTest::newRow("ends before the line count") << good.left(2 + 256 + 4 + 30 * 256 + 2) << false << std;
        QTest::newRow("ends in the lines") << good.left(settingsAt - 1) << false << std;
        QTest::newRow("ends in the settings") << good.left(good.size() - 1) << false << std;
        // Patches the case count to 2 while the bytes after it hold only one case.
        QTest::newRow("second configuration missing")
            << (QByteArray("\2\0", 2) + good.mid(2)) << false << std;
        TaskFileBytes huge;
        huge.u16(1).text("T").u16(6).u16(5);
        for (const QStringList &row : fourByFour())
            for (const QString &cell : row)
                huge.text(cell);
        // The largest line count reaches past the end of the file and must be refused.
        huge.i32(std::numeric_limits<qint32>::max()).settings(2000);
        QTest::newRow("line count beyond the file") << huge.bytes << false << std;
    }
    void refusedFileKeepsThePreviousConfiguration()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(bool, pictures);
        QFETCH(QString, message);
        const tExercise exercise = pictures ? tExercise::Pictures : tExercise::Words;
        IntroPage page;
        // The page registers before the good load, so its single call can be counted.
        SetIntroLinesReceiver(exercise, &page);

        RecordingMessages messages;
        QVERIFY(load(oneConfigFile("Alt", {"Alte Zeile"}, 2500), exercise));
        tTaskTables &tables = TaskTables(exercise);
        // The pointer, the marked counter, the list and the 2500 show time prove the refused load
        // changed nothing; a rebuilt table would have Asked 0.
        const auto previous = tables.CurConfig;
        previous->Cells(3, 2).Asked = 7;
        const auto previousList = tables.ConfigList;

        QVERIFY(!load(bytes, exercise));
        QCOMPARE(messages.entries.size(), 1);
        QVERIFY2(messages.lastText().startsWith(message), qPrintable(messages.lastText()));
        QVERIFY2(messages.lastText().endsWith(DamagedTail), qPrintable(messages.lastText()));
        // Requiring a few characters beyond prefix and tail ensures the reason itself is in the
        // message.
        QVERIFY2(messages.lastText().size() > message.size() + DamagedTail.size() + 4,
                 qPrintable(messages.lastText())); // what is wrong is named
        // A file that opened is never reported as failing to open.
        QVERIFY(!messages.lastText().contains(QStringLiteral("Öffnen")));
        QVERIFY(messages.entries.last().plain);
        QCOMPARE(tables.CurConfig, previous);
        QCOMPARE(tables.CurConfig->Cells(3, 2).Asked, quint16(7));
        QCOMPARE(tables.ConfigList, previousList);
        QCOMPARE(tables.Settings.ShowTime, 2500);
        // The refused load hands no lines to the page, so only the call from the good load counts.
        QCOMPARE(page.calls, 1);
        QCOMPARE(page.text, QStringList{"Alte Zeile"});
        SetIntroLinesReceiver(exercise, nullptr);
    }

    void missingFileReportsTheSystemReason()
    {
        RecordingMessages messages;
        QFile::remove(path("std.cfg"));
        QVERIFY(!LoadTaskConfig("std.cfg", tExercise::Words));
        QCOMPARE(messages.entries.size(), 1);
        QVERIFY(messages.entries[0].plain);
        // A missing file is reported with the system's reason after the prefix; since init cleared
        // the tables, there is still no current configuration.
        QVERIFY2(messages.lastText().startsWith("Fehler: ") && messages.lastText().size() > 8,
                 qPrintable(messages.lastText()));
        QVERIFY(!TaskTables(tExercise::Words).CurConfig);
    }

    void oversizedFileIsNotRead()
    {
        RecordingMessages messages;
        QVERIFY(load(oneConfigFile("Gut")));
        QFile file(path("std.cfg"));
        // The size alone refuses the file, and the configuration of the earlier good load stays
        // current.
        QVERIFY(file.resize(65 * 1024 * 1024)); // sparse: costs no disk space
        QVERIFY(!LoadTaskConfig("std.cfg", tExercise::Words));
        QCOMPARE(messages.lastText(),
                 QStringLiteral("Die Datei std.cfg ist beschädigt (die Datei ist viel zu groß für eine "
                                "Aufgabendatei).\n\r") +
                     DamagedTail);
        QCOMPARE(TaskTables(tExercise::Words).CurConfig->Title, QString("Gut"));
        QFile::remove(path("std.cfg"));
    }

    void bareNamesComeFromTheInstallationFolder()
    {
        RecordingMessages messages;
        QFile::remove(path("std.cfg"));
        // A bare name is found in the installation folder whatever the letter case of the file on
        // disk.
        write("STD.CFG", oneConfigFile("Grossbuchstaben"));
        QVERIFY(LoadTaskConfig("std.cfg", tExercise::Words));
        QCOMPARE(TaskTables(tExercise::Words).CurConfig->Title, QString("Grossbuchstaben"));
        QFile::remove(path("STD.CFG"));

        QTemporaryDir elsewhere;
        const QString other = elsewhere.filePath("eigene.cfg");
        QFile file(other);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(oneConfigFile("Eigene"));
        file.close();
        // A name with a folder is opened as given, not looked up in the installation folder.
        QVERIFY(LoadTaskConfig(other, tExercise::Words));
        QCOMPARE(TaskTables(tExercise::Words).CurConfig->Title, QString("Eigene"));
        QVERIFY(messages.entries.isEmpty());
    }

    // Configurations the generator or the screens cannot work with never
    // become current; the therapist learns which and why.
    void unusableConfigurationsAreLeftOut_data()
    {
        QTest::addColumn<QList<QStringList>>("rows");
        QTest::addColumn<QString>("reason");

        // One category of four items is also short of ten items, yet only the category count is
        // named as the reason.
        QList<QStringList> one = {{"", "Stadt"}, {"", "die"}};
        for (int i = 1; i <= 4; ++i)
            one.append({"", "S" + QString::number(i)});
        QTest::newRow("one category") << one << "nur eine Kategorie (nötig sind mindestens 2)";
        // The first five rows without the last column leave three categories of three items, 3 * 3
        // = 9, one short of ten.
        QList<QStringList> nine = fourByFour().mid(0, 5);
        for (QStringList &row : nine)
            row.removeLast();
        QTest::newRow("nine items") << nine << "nur 9 Begriffe (nötig sind mindestens 10)";
        QList<QStringList> five = fourByFour();
        for (int row = 0; row < five.size(); ++row)
            five[row].append(row == 0 ? "Fünfte" : row == 1 ? "die" : "E" + QString::number(row));
        QTest::newRow("five categories") << five << "5 Kategorien (die Bildschirme zeigen höchstens 4)";
        QList<QStringList> longer = fourByFour();
        longer.append({"", "A15", "A25", "A35", "A45"});
        QTest::newRow("five items each")
            << longer << "5 Begriffe je Kategorie (die Bildschirme zeigen höchstens 4)";
        QList<QStringList> empty = fourByFour();
        // A cell holding only a blank counts as empty.
        empty[4][3] = " ";
        QTest::newRow("blank item") << empty << "Zeile 5, Spalte 4 enthält keinen Begriff";
        QList<QStringList> nameless = fourByFour();
        nameless[0][2] = QString();
        QTest::newRow("nameless category") << nameless << "die Kategorie in Spalte 3 hat keinen Namen";
        QList<QStringList> label = fourByFour();
        label[2][0] = "A44";
        QTest::newRow("item also a label")
            << label << "der Begriff \"A44\" steht auch in der Beschriftungsspalte";

        // Items the trainee cannot tell apart. Such tables used to be taken,
        // and the first one kept the generator busy for most of a second
        // per task.
        QList<QStringList> same = fourByFour();
        // With all 16 items equal, duplicates are sought column by column, top to bottom, so the
        // first pair named is rows 3 and 4 of column 2.
        for (int row = 2; row < same.size(); ++row)
            for (int col = 1; col < same[row].size(); ++col)
                same[row][col] = "Haus";
        QTest::newRow("all sixteen items the same")
            << same
            << "der Begriff \"Haus\" steht mehrmals in der Tabelle (Zeile 3, Spalte 2 und Zeile 4, Spalte 2)";
        QList<QStringList> twoInOne = fourByFour();
        twoInOne[5][1] = "A11";
        QTest::newRow("two the same in one category")
            << twoInOne
            << "der Begriff \"A11\" steht mehrmals in der Tabelle (Zeile 3, Spalte 2 und Zeile 6, Spalte 2)";
        QList<QStringList> twoInTwo = fourByFour();
        // Row 5, column 4 repeats A21 from row 3, column 3; the earlier column is named first.
        twoInTwo[4][3] = "A21";
        QTest::newRow("two the same in two categories")
            << twoInTwo
            << "der Begriff \"A21\" steht mehrmals in der Tabelle (Zeile 3, Spalte 3 und Zeile 5, Spalte 4)";
        QList<QStringList> letterCase = fourByFour();
        // Comparison ignores letter case, also for umlauts, and blanks at the ends or doubled
        // inside; when the spellings differ, the message quotes the second one after "als".
        letterCase[5][4] = "a12";
        QTest::newRow("letter case differs")
            << letterCase
            << "der Begriff \"A12\" steht mehrmals in der Tabelle (Zeile 4, Spalte 2 und als \"a12\" in "
               "Zeile 6, Spalte 5)";
        QList<QStringList> umlautCase = fourByFour();
        umlautCase[2][2] = QString::fromUtf16(u"B\u00E4r");
        umlautCase[3][4] = QString::fromUtf16(u"B\u00C4R");
        QTest::newRow("letter case of an umlaut differs")
            << umlautCase
            << QString::fromUtf16(
                   u"der Begriff \"B\u00E4r\" steht mehrmals in der Tabelle (Zeile 3, Spalte 3 "
                   u"und als \"B\u00C4R\" in Zeile 4, Spalte 5)");
        QList<QStringList> trailing = fourByFour();
        trailing[3][2] = "A11 ";
        QTest::newRow("blank at the end")
            << trailing
            << "der Begriff \"A11\" steht mehrmals in der Tabelle (Zeile 3, Spalte 2 und als \"A11 \" in "
               "Zeile 4, Spalte 3)";
        QList<QStringList> inner = fourByFour();
        inner[2][1] = "Bad Ems";
        inner[4][4] = " Bad  Ems";
        QTest::newRow("blanks at the start and inside") << inner
                                                        << "der Begriff \"Bad Ems\" steht mehrmals in der "
                                                           "Tabelle (Zeile 3, Spalte 2 und als \" Bad  Ems\" "
                                                           "in Zeile 5, Spalte 5)";
    }
    void unusableConfigurationsAreLeftOut()
    {
        QFETCH(QList<QStringList>, rows);
        QFETCH(QString, reason);
        RecordingMessages messages;

        TaskFileBytes mixed;
        mixed.u16(2).config("Kaputt", rows).config("Gut", fourByFour()).settings(2000);
        // With two cases and a random choice, twenty loads that all pick Gut show Kaputt is never
        // a candidate; each load warns once, hence 20 messages.
        for (int i = 0; i < 20; ++i) {
            QVERIFY(load(mixed.bytes));
            QCOMPARE(TaskTables(tExercise::Words).CurConfig->Title, QString("Gut"));
        }
        QCOMPARE(TaskTables(tExercise::Words).ConfigList.size(), 2);
        QCOMPARE(messages.entries.size(), 20);
        QCOMPARE(messages.entries[0].kind, quint8(mkWarning));
        QCOMPARE(messages.entries[0].text,
                 "Diese Fälle in std.cfg werden übersprungen:\n\rNr. 1 \"Kaputt\": " + reason);

        const auto good = TaskTables(tExercise::Words).CurConfig;
        TaskFileBytes alone;
        alone.u16(1).config("Kaputt", rows).settings(2000);
        // A file whose only case is unusable is an error and leaves the earlier Gut current.
        QVERIFY(!load(alone.bytes));
        QCOMPARE(messages.entries.last().kind, quint8(mkError));
        QCOMPARE(messages.lastText(), "Kein Fall in std.cfg ist verwendbar:\n\rNr. 1 \"Kaputt\": " + reason);
        QCOMPARE(TaskTables(tExercise::Words).CurConfig, good);
    }

    // Items that only look alike at a glance are different items, and one
    // item may come back in another configuration of the same file.
    void itemsThatDifferAreNoRepeats_data()
    {
        QTest::addColumn<QString>("first");
        QTest::addColumn<QString>("second");
        // None of these pairs is a repeat: an umlaut, an extra letter, a missing blank and ß
        // against ss are told apart.
        QTest::newRow("umlaut") << "Bar" << QString::fromUtf16(u"B\u00E4r");
        QTest::newRow("one letter more") << "Rom"
                                         << "Roma";
        QTest::newRow("blank between words") << "Bad Ems"
                                             << "BadEms";
        QTest::newRow("sharp s") << QString::fromUtf16(u"Ma\u00DFe") << "Masse";
    }
    void itemsThatDifferAreNoRepeats()
    {
        QFETCH(QString, first);
        QFETCH(QString, second);
        RecordingMessages messages;
        auto rows = fourByFour();
        rows[2][1] = first;  // row 3, column 2
        rows[5][4] = second; // row 6, column 5
        TaskFileBytes file;
        // The same table in two cases shows an item may appear again in another case of the file.
        file.u16(2).config("Eins", rows).config("Zwei", rows).settings(2000);
        QVERIFY(load(file.bytes));
        QVERIFY2(messages.entries.isEmpty(), qPrintable(messages.lastText()));
        QCOMPARE(TaskTables(tExercise::Words).ConfigList.size(), 2);
        QVERIFY(ConfigProblem(*TaskTables(tExercise::Words).ConfigList[0]).isEmpty());
        QVERIFY(ConfigProblem(*TaskTables(tExercise::Words).ConfigList[1]).isEmpty());
    }

    void secondLoadStartsWithZeroCounters()
    {
        QVERIFY(load(oneConfigFile("Eins")));
        const auto first = TaskTables(tExercise::Words).CurConfig;
        first->Cells(3, 2).Asked = 3;
        first->Cells(4, 5).LevelCorrect[2] = 1;
        // Loading again, even the same file, builds a new configuration with every counter, per
        // level 1 to 4 included, at zero.
        QVERIFY(load(oneConfigFile("Eins")));
        const auto second = TaskTables(tExercise::Words).CurConfig;
        QVERIFY(second != first);
        for (int row = 1; row <= 10; ++row)
            for (int col = 1; col <= 10; ++col) {
                const tCell &cell = second->Cells(row, col);
                QCOMPARE(cell.Asked + cell.Correct, 0);
                for (int level = 1; level <= 4; ++level)
                    QCOMPARE(cell.LevelAsked[level] + cell.LevelCorrect[level], 0);
            }
    }

    void introLinesReachTheIntroductionPage()
    {
        IntroPage words;
        IntroPage pictures;
        SetIntroLinesReceiver(tExercise::Words, &words);
        SetIntroLinesReceiver(tExercise::Pictures, &pictures);
        QCOMPARE(words.calls, 0);

        // Only the receiver of the loaded exercise is called.
        QVERIFY(load(oneConfigFile("Mit Text", {"Zeile 1", "", "Zeile 3"})));
        QCOMPARE(words.text, QStringList({"Zeile 1", "", "Zeile 3"}));
        QCOMPARE(words.calls, 1);
        QCOMPARE(pictures.calls, 0);

        // Without lines the page keeps the text of the earlier configuration.
        QVERIFY(load(oneConfigFile("Ohne Text")));
        QCOMPARE(TaskTables(tExercise::Words).CurConfig->Title, QString("Ohne Text"));
        QCOMPARE(words.calls, 1);
        QCOMPARE(words.text, QStringList({"Zeile 1", "", "Zeile 3"}));

        QVERIFY(load(oneConfigFile("Bilder", {"Fax"}), tExercise::Pictures));
        QCOMPARE(pictures.text, QStringList{"Fax"});
        QCOMPARE(words.calls, 1);

        // A page that registers after the load still gets the current lines.
        IntroPage late;
        SetIntroLinesReceiver(tExercise::Pictures, &late);
        QCOMPARE(late.text, QStringList{"Fax"});
        // Clearing the receivers keeps later loads from calling these local pages after they are
        // gone.
        SetIntroLinesReceiver(tExercise::Words, nullptr);
        SetIntroLinesReceiver(tExercise::Pictures, nullptr);
    }

    void everyConfigurationIsChosenEquallyOften()
    {
        TaskFileBytes file;
        file.u16(3)
            .config("0", fourByFour())
            .config("1", fourByFour())
            .config("2", fourByFour())
            .settings(2000);
        write("std.cfg", file.bytes);
        int chosen[3] = {0, 0, 0};
        // The bounds allow ±120, about 4.6 standard deviations, and the seed from init makes the
        // counts repeat.
        const int loads = 3000;
        for (int i = 0; i < loads; ++i) {
            QVERIFY(LoadTaskConfig("std.cfg", tExercise::Words));
            ++chosen[TaskTables(tExercise::Words).CurConfig->Title.toInt()];
        }
        // 1000 expected each; the standard deviation is about 26.
        for (int count : chosen)
            QVERIFY2(count > 880 && count < 1120, qPrintable(QString::number(count)));
    }

    void showTimeOfZeroOrLessFallsBackToTheDefault_data()
    {
        QTest::addColumn<qint32>("stored");
        QTest::addColumn<qint32>("used");
        QTest::newRow("usual") << 2000 << 2000;
        QTest::newRow("short") << 1 << 1;
        QTest::newRow("zero") << 0 << DefaultShowTime;
        QTest::newRow("negative") << -500 << DefaultShowTime;
    }
    void showTimeOfZeroOrLessFallsBackToTheDefault()
    {
        QFETCH(qint32, stored);
        QFETCH(qint32, used);
        QVERIFY(load(oneConfigFile("Zeit", {}, stored)));
        // ShowTime keeps the stored value; only effectiveShowTime swaps in DefaultShowTime for 0
        // or less, while 1 stays 1.
        QCOMPARE(TaskTables(tExercise::Words).Settings.ShowTime, stored);
        QCOMPARE(TaskTables(tExercise::Words).Settings.effectiveShowTime(), used);
    }

    // FindCategory scans rows 3.. from the top and, within a row, columns
    // 1.. from the left, label column included.
    void findCategoryScanOrder_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("column");
        QTest::newRow("plain item") << "A34" << 4;
        QTest::newRow("upper row wins over left column") << "Rom" << 5;
        QTest::newRow("left column wins within a row") << "Wien" << 2;
        QTest::newRow("label column counts") << "Etikett" << 1;
        QTest::newRow("category name is no item") << "Stadt" << -1;
        QTest::newRow("article is no item") << "die" << -1;
        QTest::newRow("letter case differs") << "rom" << -1;
        QTest::newRow("trailing blank differs") << "Rom " << -1;
        QTest::newRow("empty text matches an empty cell") << "" << 1;
    }
    void findCategoryScanOrder()
    {
        QFETCH(QString, text);
        QFETCH(int, column);
        auto rows = fourByFour();
        rows[3][1] = "Rom";  // row 4, column 2
        rows[2][4] = "Rom";  // row 3, column 5: an upper row
        rows[4][2] = "Wien"; // row 5, column 3
        rows[4][1] = "Wien"; // row 5, column 2: further left
        rows[2][0] = "Etikett";
        TaskFileBytes file;
        file.u16(1).config("Suche", rows).settings(2000);
        const auto read = ReadTaskFile(file.bytes);
        QVERIFY(read);
        // Returns the column of the first exact match, or -1; rows 1 and 2 with names and articles
        // are never scanned, and the empty text finds the empty label cell of row 4 before any
        // item.
        QCOMPARE(FindCategory(*read->Configs[0], text), column);
    }

    void findCategoryNeedsItemRows()
    {
        tConfig config;
        // With RowCount 2 there are no item rows, so nothing is found, not even the empty text.
        config.RowCount = 2;
        config.ColCount = 3;
        config.Cells(3, 2).Text = "Rom"; // beyond the table
        QCOMPARE(FindCategory(config, "Rom"), -1);
        QCOMPARE(FindCategory(config, ""), -1);
    }

    void findItemCellSkipsTheLabelColumn()
    {
        RecordingMessages messages;
        auto rows = fourByFour();
        rows[2][0] = "Etikett";
        rows[5][3] = "A12"; // a second "A12", later in row order
        TaskFileBytes file;
        file.u16(1).config("Suche", rows).settings(2000);
        auto read = ReadTaskFile(file.bytes);
        tConfig &config = *read->Configs[0];

        // FindItemCell starts at column 2 and returns the first match in row order: A12 at row 4,
        // column 2 before the copy at row 6, column 4.
        QCOMPARE(FindItemCell(config, "A12"), &config.Cells(4, 2));
        QCOMPARE(ItemCellPosition(config, "A12"), std::optional(tCellPos{4, 2}));
        QVERIFY(messages.entries.isEmpty());

        // A miss posts one plain message naming the text and returns nullptr.
        QCOMPARE(FindItemCell(config, "Etikett"), nullptr);
        QCOMPARE(messages.entries.size(), 1);
        QVERIFY(messages.entries[0].plain);
        QCOMPARE(messages.lastText(), QString("Nicht gefunden: Etikett"));
        QCOMPARE(ItemCellPosition(config, "Stadt"), std::nullopt);
    }

    void categoryLookups()
    {
        TaskFileBytes file;
        file.u16(1).config("Suche", fourByFour()).settings(2000);
        const auto read = ReadTaskFile(file.bytes);
        const tConfig &config = *read->Configs[0];
        // Category arguments are table columns, 2 to 5 here: column 3 holds A21 to A24, column 5
        // is Beruf with der; the question is built from article and name, and -1 gives empty
        // results.
        QCOMPARE(CategoryCount(config), 4);
        QCOMPARE(CategoryItems(config, 3), QStringList({"A21", "A22", "A23", "A24"}));
        QCOMPARE(CategoryName(config, 5), QString("Beruf"));
        QCOMPARE(CategoryArticle(config, 5), QString("der"));
        QCOMPARE(CategoryQuestion(config, 2), QString("Welches war die letzte Stadt?"));
        QCOMPARE(CategoryQuestion(config, 3), QString("Welches war das letzte Tier?"));
        QVERIFY(CategoryItems(config, -1).isEmpty());
        QCOMPARE(CategoryName(config, -1), QString());
        QVERIFY(ConfigProblem(config).isEmpty());
    }

    // A picture is read by its category and number, a word as it stands.
    void spokenItems_data()
    {
        QTest::addColumn<QString>("item");
        QTest::addColumn<QString>("spoken");
        QTest::newRow("picture of the second category") << "Hut_23" << "Tier 23";
        QTest::newRow("picture of the first category") << "Hut_11" << "Stadt 11";
        QTest::newRow("picture outside the configuration") << "Sonnenbrille_2" << "Sonnenbrille 2";
        QTest::newRow("word") << "Rhein" << "Rhein";
        QTest::newRow("word with an underscore") << "Rio_Grande" << "Rio_Grande";
    }
    void spokenItems()
    {
        QFETCH(QString, item);
        QFETCH(QString, spoken);
        TaskFileBytes file;
        // Items here run from Hut_11 to Hut_44, so Hut_23 lies in column 3, the Tier category; a
        // name outside the table is read with a blank for the underscore, while Rhein and
        // Rio_Grande stay as they are.
        file.u16(1).config("Bilder", fourByFour("Hut_")).settings(2000);
        const auto read = ReadTaskFile(file.bytes);
        QVERIFY(read);
        QCOMPARE(SpokenItem(*read->Configs[0], item), spoken);
    }

    // The writer gives exactly the layout the reader takes: with zero
    // filler, byte for byte the file the test builds by hand.
    void writerGivesTheLayoutByteForByte()
    {
        // The zero filler matches the writer's padding, and the show time -3 must be written back
        // unchanged, not replaced by the default.
        TaskFileBytes expected('\0');
        expected.u16(2)
            .config(QString::fromUtf16(u"Gr\u00FC\u00DFe"), fourByFour(), {"Zeile", QString(255, 'z')})
            .config("Zwei", fourByFour("B"))
            .settings(-3);
        const auto read = ReadTaskFile(expected.bytes);
        QVERIFY(read);
        QString error;
        const auto written = WriteTaskFile(*read, &error);
        QVERIFY2(written, qPrintable(error));
        // Comparing hex strings shows where a mismatch starts.
        QCOMPARE(written->toHex(), expected.bytes.toHex());
    }

    void writerRefusesWhatTheFileCannotHold_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("reason");
        QTest::newRow("256 characters") << QString(256, 'x') << "ist länger als 255 Zeichen";
        QTest::newRow("not in Windows-1252")
            << QString::fromUtf16(u"\u03A9mega") << "Zeichen, die nicht gespeichert werden können";
    }
    void writerRefusesWhatTheFileCannotHold()
    {
        QFETCH(QString, text);
        QFETCH(QString, reason);
        // A text too long or outside Windows-1252 is refused with its reason; a euro sign is
        // accepted, a column count of 11 is refused and 4 passes.
        tTaskFile file;
        file.Configs.append(std::make_shared<tConfig>());
        file.Configs[0]->Cells(2, 3).Text = text;
        QString error;
        QVERIFY(!WriteTaskFile(file, &error));
        QVERIFY2(error.contains(reason), qPrintable(error));
        file.Configs[0]->Cells(2, 3).Text = QString::fromUtf16(u"\u20AC");
        file.Configs[0]->ColCount = 11;
        QVERIFY(!WriteTaskFile(file, &error));
        file.Configs[0]->ColCount = 4;
        QVERIFY(WriteTaskFile(file, &error));
    }
};

QTEST_GUILESS_MAIN(TestTaskFile)
#include "tst_taskfile.moc"
