// kopfwerk-data make-cfg, tasks and dump of task files, run as a therapist
// would run them.

#include "SearchRun.h"
#include "TaskFile.h"
#include "TaskFileBytes.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

namespace {

const QByteArray Source = "# Probe\n"
                          "Anzeigezeit: 1500\n"
                          "Fall: Probe\n"
                          "Text: Eine Zeile\n"
                          "Kategorie: die Stadt = Rom, Wien, Paris, Prag\n"
                          "Kategorie: das Tier = Hund, Katze, Maus, Igel\n"
                          "Kategorie: der Fluss = Rhein, Elbe, Donau, Main\n"
                          "Kategorie: die Farbe = Rot, Blau, Gelb, Grün\n";

} // namespace

// Each test runs the tool named by KW_DATA_TOOL as a child process on files in one temporary
// folder that lives as long as the test object, so files of earlier tests can still be there;
// tests that need probe.cfg write and convert probe.txt themselves.
class TestSearchTool : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;
    QString path(const QString &name) const { return m_dir.filePath(name); }

    // Standard output stays raw bytes for JSON parsing and byte-for-byte comparison; standard
    // error is decoded as UTF-8 for the message checks.
    struct Result
    {
        int status;
        QByteArray out;
        QString err;
    };
    Result tool(const QStringList &args)
    {
        QProcess p;
        p.start(qEnvironmentVariable("KW_DATA_TOOL"), args);
        // A run longer than 30 seconds gives status -1 with a note instead of hanging; -1 matches
        // no status any test expects.
        if (!p.waitForFinished(30000))
            return {-1, {}, "did not finish"};
        return {p.exitCode(), p.readAllStandardOutput(), QString::fromUtf8(p.readAllStandardError())};
    }
    static QJsonObject json(const Result &r)
    {
        QJsonParseError error;
        const QJsonDocument doc = QJsonDocument::fromJson(r.out, &error);
        // A parse failure only warns with the first 300 bytes of output; the object returned is
        // then empty, so the caller's checks fail on the missing keys.
        if (error.error != QJsonParseError::NoError)
            qWarning() << error.errorString() << r.out.left(300);
        return doc.object();
    }
    void write(const QString &name, const QByteArray &bytes)
    {
        QFile file(path(name));
        // A failed open ends only this helper; the calling test goes on and fails at its own
        // checks.
        QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(bytes);
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        // Every test needs the tool, so a missing or non-executable path stops the run here.
        QVERIFY(QFileInfo(qEnvironmentVariable("KW_DATA_TOOL")).isExecutable());
    }

    void makeCfgWritesTheTaskFile()
    {
        write("probe.txt", Source);
        const Result r = tool({"make-cfg", path("probe.txt"), path("probe.cfg")});
        QVERIFY2(r.status == 0, qPrintable(r.err));
        // The summary line must name one case and the show time 1500 taken from the source.
        QVERIFY2(r.out.contains("1 Fall (Wörter, Anzeigezeit 1500 ms)"), r.out.constData());
        QFile file(path("probe.cfg"));
        QVERIFY(file.open(QIODevice::ReadOnly));
        const auto read = ReadTaskFile(file.readAll());
        QVERIFY(read);
        QCOMPARE(read->Settings.ShowTime, 1500);
        QCOMPARE(read->Configs[0]->Title, QString("Probe"));
        QCOMPARE(CategoryItems(*read->Configs[0], 5),
                 QStringList({"Rot", "Blau", "Gelb", QString::fromUtf8("Grün")}));
    }

    void makeCfgRefusesAFaultySourceAndKeepsTheOldFile()
    {
        write("old.cfg", "alt");
        write("faulty.txt", QByteArray(Source).replace("die Farbe", "Farbe die").append("Unsinn\n"));
        Result r = tool({"make-cfg", path("faulty.txt"), path("old.cfg")});
        QCOMPARE(r.status, 1);
        QVERIFY2(r.err.contains("Zeile 8: der Artikel muss der, die oder das sein") &&
                     r.err.contains("Zeile 9:"),
                 qPrintable(r.err));
        QFile old(path("old.cfg"));
        QVERIFY(old.open(QIODevice::ReadOnly));
        QCOMPARE(old.readAll(), QByteArray("alt"));

        // A single byte that is not valid UTF-8 in place of the umlaut makes the tool refuse the
        // source without creating the output file.
        write("latin1.txt", QByteArray(Source).replace("Grün", "Gr\xFCn"));
        r = tool({"make-cfg", path("latin1.txt"), path("latin1.cfg")});
        QCOMPARE(r.status, 1);
        QVERIFY2(r.err.contains("nicht als UTF-8"), qPrintable(r.err));
        QVERIFY(!QFile::exists(path("latin1.cfg")));

        // A call without the output path exits with 2, apart from 1 for a refused source.
        QCOMPARE(tool({"make-cfg", path("probe.txt")}).status, 2);
    }

    // The preview shows a run as the program would build it: the level
    // shares, the target last of its category, the same run for a seed.
    void tasksPreviewsARun()
    {
        write("probe.txt", Source);
        QCOMPARE(tool({"make-cfg", path("probe.txt"), path("probe.cfg")}).status, 0);
        const Result r = tool({"tasks", path("probe.cfg"), "--count", "16", "--seed", "42"});
        QVERIFY2(r.status == 0, qPrintable(r.err));
        const QJsonObject run = json(r);
        QCOMPARE(run["seed"].toString(), QString("42"));
        QCOMPARE(run["config"].toInt(), 1);
        QCOMPARE(run["title"].toString(), QString("Probe"));
        const QJsonArray tasks = run["tasks"].toArray();
        QCOMPARE(tasks.size(), 16);
        // Indexed by level; index 0 would be counted but is left out of the comparison below.
        int perLevel[5] = {};
        for (const auto &value : tasks) {
            const QJsonObject task = value.toObject();
            const QJsonArray sequence = task["sequence"].toArray();
            const int level = task["levelAsked"].toInt();
            ++perLevel[task["level"].toInt()];
            QCOMPARE(sequence.size(), task["itemCount"].toInt());
            // The target sits levelAsked places from the end: at level 1 it is the last item
            // shown, at level 3 the third from the end.
            QCOMPARE(sequence[sequence.size() - level].toString(), task["target"].toString());
            QVERIFY(task["question"].toString().startsWith("Welches war "));
            QVERIFY(!task["fallback"].toBool());
        }
        // The 16 tasks split evenly over levels 1 to 4, four each.
        QCOMPARE(QList<int>(perLevel + 1, perLevel + 5), QList<int>({4, 4, 4, 4}));
        // The same seed must give byte-identical output, another seed a different run.
        QCOMPARE(tool({"tasks", path("probe.cfg"), "--count", "16", "--seed", "42"}).out, r.out);
        QVERIFY(tool({"tasks", path("probe.cfg"), "--count", "16", "--seed", "43"}).out != r.out);
    }

    void tasksRefusesWhatItCannotPreview_data()
    {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("message");
        // Call errors (no count, a count of zero, a seed that is not a number) exit with 2 and the
        // usage text; file and case errors exit with 1 and name the problem.
        QTest::newRow("no count") << QStringList{"tasks", "probe.cfg"} << 2 << "Aufruf:";
        QTest::newRow("count zero") << QStringList{"tasks", "probe.cfg", "--count", "0"} << 2 << "Aufruf:";
        QTest::newRow("seed not a number")
            << QStringList{"tasks", "probe.cfg", "--count", "8", "--seed", "x"} << 2 << "Aufruf:";
        QTest::newRow("case beyond the file")
            << QStringList{"tasks", "probe.cfg", "--count", "8", "--config", "2"} << 1
            << "enthält nur 1 Fälle";
        QTest::newRow("missing file")
            << QStringList{"tasks", "fehlt.cfg", "--count", "8"} << 1 << "fehlt.cfg";
        QTest::newRow("damaged file") << QStringList{"tasks", "damaged.cfg", "--count", "8"} << 1
                                      << "die Datei endet vor dem Einstellungsblock";
    }
    void tasksRefusesWhatItCannotPreview()
    {
        QFETCH(QStringList, args);
        QFETCH(int, status);
        QFETCH(QString, message);
        write("probe.txt", Source);
        QCOMPARE(tool({"make-cfg", path("probe.txt"), path("probe.cfg")}).status, 0);
        QFile good(path("probe.cfg"));
        QVERIFY(good.open(QIODevice::ReadOnly));
        // damaged.cfg is the converted probe.cfg less its last byte, so it ends one byte short of
        // a complete file.
        write("damaged.cfg", good.readAll().chopped(1));
        // Bare .cfg names in the data rows become paths in the temporary folder; fehlt.cfg is
        // never written there.
        for (QString &arg : args)
            if (arg.endsWith(".cfg"))
                arg = path(arg);
        const Result r = tool(args);
        QCOMPARE(r.status, status);
        QVERIFY2(r.err.contains(message), qPrintable(r.err));
    }

    // A case the program would not use is still previewed on request, with
    // a note; here every task of level 2..4 falls back to level 1.
    void tasksPreviewsAnUnusableCaseWithANote()
    {
        TaskFileBytes file;
        // One case with a single category, Stadt, of three items; with the settings it is a
        // complete file, but not one the program would use.
        file.u16(1).config("Eine Kategorie",
                           {{"", "Stadt"}, {"", "die"}, {"", "Rom"}, {"", "Wien"}, {"", "Prag"}});
        file.settings(2000);
        write("one.cfg", file.bytes);
        Result r = tool({"tasks", path("one.cfg"), "--count", "4", "--config", "1", "--seed", "1"});
        QCOMPARE(r.status, 0);
        QVERIFY2(r.err.contains("das Programm verwendet diesen Fall nicht: nur eine Kategorie"),
                 qPrintable(r.err));
        int fallbacks = 0;
        for (const auto &value : json(r)["tasks"].toArray()) {
            const QJsonObject task = value.toObject();
            // Three of the four tasks ask a level above 1; with one category they cannot be built,
            // so after MaxRetries + 1 attempts each is asked at level 1 and its target is the last
            // item.
            if (task["level"].toInt() > 1) {
                QVERIFY(task["fallback"].toBool());
                QCOMPARE(task["retries"].toInt(), SearchRun::MaxRetries + 1);
                QCOMPARE(task["levelAsked"].toInt(), 1);
                const QJsonArray sequence = task["sequence"].toArray();
                QCOMPARE(sequence.last().toString(), task["target"].toString());
                ++fallbacks;
            }
        }
        QCOMPARE(fallbacks, 3);
        // Without --config the tool must pick a usable case itself, and with none it refuses with
        // status 1.
        r = tool({"tasks", path("one.cfg"), "--count", "4"});
        QCOMPARE(r.status, 1);
        QVERIFY2(r.err.contains("kein Fall ist verwendbar"), qPrintable(r.err));
    }

    void dumpShowsTheTaskFile()
    {
        TaskFileBytes file;
        auto rows = fourByFour();
        // rows[2][0] is row 3, column 1, the label column; the dump marks the second case unusable
        // and names the label column in its problem.
        rows[2][0] = "A21"; // a label equal to an item: not usable
        file.u16(2).config("Gut", fourByFour(), {"Zeile"}).config("Etikett", rows).settings(0);
        write("dump.cfg", file.bytes);
        Result r = tool({"dump", path("dump.cfg")});
        QVERIFY2(r.status == 0, qPrintable(r.err));
        const QJsonObject dump = json(r);
        QCOMPARE(dump["kind"].toString(), QString("task-file"));
        QCOMPARE(dump["configCount"].toInt(), 2);
        const QJsonObject first = dump["configs"].toArray()[0].toObject();
        QCOMPARE(first["Title"].toString(), QString("Gut"));
        QVERIFY(first["usable"].toBool());
        QCOMPARE(first["IntroLines"].toArray().size(), 1);
        const QJsonObject stadt = first["categories"].toArray()[0].toObject();
        QCOMPARE(stadt["question"].toString(), QString("Welches war die letzte Stadt?"));
        QCOMPARE(stadt["items"].toArray().size(), 4);
        const QJsonObject second = dump["configs"].toArray()[1].toObject();
        QVERIFY(!second["usable"].toBool());
        QVERIFY(second["problem"].toString().contains("Beschriftungsspalte"));
        // A stored show time of 0 is dumped as is, next to the default the program uses instead.
        QCOMPARE(dump["settings"].toObject()["ShowTime"].toInt(), 0);
        QCOMPARE(dump["settings"].toObject()["showTimeUsed"].toInt(), DefaultShowTime);

        // The first 300 bytes hold the case count, the first title and only part of the first
        // case, so the dump fails on case 1; the upper-case name is taken as given.
        write("DUMP2.CFG", file.bytes.left(300));
        r = tool({"dump", path("DUMP2.CFG")});
        QVERIFY(r.status != 0);
        QVERIFY2(r.err.contains("Fall 1: die Datei endet"), qPrintable(r.err));
    }
};

QTEST_GUILESS_MAIN(TestSearchTool)
#include "tst_searchtool.moc"
