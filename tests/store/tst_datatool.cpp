/*
 * Runs the kopfwerk-data command-line tool, found through the KW_DATA_TOOL environment variable,
 * as a separate process against fixture files in a fresh temporary folder, and checks its exit
 * status, standard output and error text. Each test starts from the files that init writes for the
 * user Max: a registry, four summaries, one telephone data file and two word data files. Dump
 * tests parse the tool's JSON and compare it with the fixtures. Export and report tests compare
 * the tool's files with what the program's own ExportResults and ExportWorkbook write from the
 * same folder, or read the report's PDF text. The Unix-only tests check which outputs are refused
 * and which file modes the written files get.
 */
#include "DayJournal.h"
#include "Export.h"
#include "ExportWorkbook.h"
#include "FileModes.h"
#include "Folders.h"
#include "LocaleFormats.h"
#include "NotAFile.h"
#include "PdfText.h"
#include "RecordingMessages.h"
#include "Session.h"
#include "StoreFixtures.h"
#include "UserRegistry.h"
#include "Version.h"
#include "WorkbookReader.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QRegularExpression>
#include <QDir>
#include <QTemporaryDir>
#include <QTest>

#ifdef Q_OS_UNIX
#include <unistd.h>
using namespace FileModes;
#endif

// kopfwerk-data run as a therapist would run it, on fixture files.
class TestDataTool : public QObject
{
    Q_OBJECT

    QTemporaryDir *m_dir = nullptr;
    // Every fixture and output lives in the per-test temporary folder, so a name joined here never
    // touches files outside the test.
    QString path(const QString &name) const { return m_dir->filePath(name); }

    struct Result
    {
        // The tool's exit code, or -1 when it did not end within the time limit.
        int status;
        // Kept as raw bytes so tests can search for literal text and key positions that parsing as
        // JSON would lose.
        QByteArray out;
        QString err;
    };
    // Without a language the program keeps its German formats; a German
    // locale is what its users have.
    Result tool(const QStringList &args, const QString &locale = "C")
    {
        QProcess p;
        // Starts from the caller's environment and overrides only the locale variables, so the
        // tool finds the same paths and libraries as the test.
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("LC_ALL", locale);
        env.insert("LANG", locale);
        p.setProcessEnvironment(env);
        p.start(qEnvironmentVariable("KW_DATA_TOOL"), args);
        // A hanging tool ends the test with a status of -1 after 30 seconds instead of blocking
        // the whole run.
        if (!p.waitForFinished(30000))
            return {-1, {}, "did not finish"};
        return {p.exitCode(), p.readAllStandardOutput(), QString::fromUtf8(p.readAllStandardError())};
    }
    QJsonObject json(const Result &r)
    {
        QJsonParseError error;
        const QJsonDocument doc = QJsonDocument::fromJson(r.out, &error);
        // On bad JSON the first 300 bytes of output are logged; the empty object returned then
        // makes the test's own comparisons fail with a visible value.
        if (error.error != QJsonParseError::NoError)
            qWarning() << error.errorString() << r.out.left(300);
        return doc.object();
    }

    // Max with summaries, one word data file and one telephone data file.
    void writeDetective()
    {
        // Each summary name is the user name plus a two-letter code: the first two (TS, BS) get
        // span summaries and the last two (WS, BK) get level summaries.
        Fx::User u;
        u.name = "Max";
        const char *codes[4] = {"TS", "BS", "WS", "BK"};
        for (int i = 0; i < 4; ++i) {
            u.summaries[i] = path(QString("Max") + codes[i] + ".dat");
            Fx::writeFile(u.summaries[i],
                          i < 2 ? Fx::spanSummary(38168, Fx::FreshSpan)
                                : Fx::levelSummary(38168, {{75, -999, 50, -999}, {1, 0, 1, 0}}));
        }
        // Slot 0 lists one telephone data file and slot 2 lists two word data files; the word
        // entry points at the newer one.
        u.lists[0] = {path("MaxTS_04_06.dat")};
        u.lists[2] = {path("MaxWS_04_05.dat"), path("MaxWS_04_06.dat")};
        u.entries[2] = path("MaxWS_04_06.dat");
        // The fraction is the time of day: the dump test expects 38153.5 to print as
        // 2004-06-15T12:00:00, noon.
        u.lastAppend[2] = 38153.5;
        u.door = 2;
        Fx::writeFile(path("Max.mnu"), Fx::registry({u}));
        Fx::SpanRecord tel;
        // The fraction 0.99930555 is 1439 of 1440 minutes, which the dump shows as 23:59 on
        // 2004-06-30.
        tel.dateTime = 38168.99930555555;
        tel.bestLength = -999;
        // Thirteen trials of one each, none right, and no best length (-999): the report test
        // reads this as a single telephone run with no best length.
        tel.trials = QList<quint16>(13, 1);
        tel.right = QList<quint16>(13, 0);
        Fx::writeFile(path("MaxTS_04_06.dat"), Fx::teleRecord(tel));
        // The May file holds one word run, and the June file holds two, one on 2004-06-01 and one
        // on 2004-06-30, so the word runs span two calendar weeks.
        Fx::writeFile(path("MaxWS_04_05.dat"), Fx::katRecord(38138.25, {4, 0, 2, 0}, {3, 0, 1, 0}));
        Fx::writeFile(path("MaxWS_04_06.dat"), Fx::katRecord(38139.5, {1, 1, 1, 1}, {1, 0, 1, 0}) +
                                                   Fx::katRecord(38168.75, {2, 2, 2, 2}, {2, 2, 2, 2}));
    }

private slots:
    void init()
    {
        // Fails every test early with a clear message when KW_DATA_TOOL does not name an
        // executable.
        QVERIFY(QFileInfo(qEnvironmentVariable("KW_DATA_TOOL")).isExecutable());
        // A new folder per test keeps files one test writes, damages or locks out of the next;
        // cleanup deletes it along with its contents.
        m_dir = new QTemporaryDir;
        writeDetective();
    }
    void cleanup() { delete m_dir; }

    void dumpsRegistry()
    {
        // The kind of input is recognised from the ".mnu" ending; no option is needed.
        const Result r = tool({"dump", path("Max.mnu")});
        QCOMPARE(r.status, 0);
        const QJsonObject o = json(r);
        QCOMPARE(o["kind"].toString(), QString("registry"));
        const QJsonObject user = o["users"].toArray()[0].toObject();
        QCOMPARE(user["Name"].toString(), QString("Max"));
        QCOMPARE(user["RegDate"].toString(), QString("2004-06-01T00:00:00"));
        QCOMPARE(user["Door"].toInt(), 2);
        QCOMPARE(user["WordFiles"].toArray().size(), 2);
        QCOMPARE(user["WordEntry"].toObject()["LastAppend"].toString(), QString("2004-06-15T12:00:00"));
        // TeleStart is never set on the fixture user, so this is the registry's default for that
        // field.
        QCOMPARE(user["TeleStart"].toArray(), (QJsonArray{3, 3, 3}));
        // Fields in the order of the file.
        QVERIFY(r.out.indexOf("\"Name\"") < r.out.indexOf("\"RegDate\""));
        // QJsonObject keeps its keys sorted, so the file's field order can only be checked by
        // positions in the raw output.
        QVERIFY(r.out.indexOf("\"Door\"") < r.out.indexOf("\"TeleStart\""));
    }

    void dumpsSummaryAndDataFiles()
    {
        Result r = tool({"dump", path("MaxWS.dat")});
        QCOMPARE(r.status, 0);
        QJsonObject o = json(r);
        QCOMPARE(o["kind"].toString(), QString("word-summary"));
        // A level summary keeps -999 for levels with no value, here levels II and IV.
        QCOMPARE(o["WordAvg"].toArray(), (QJsonArray{75, -999, 50, -999}));
        QVERIFY(r.out.contains("-999,")); // -999 printed as -999
        r = tool({"dump", path("MaxTS.dat")});
        // The span summary was written with the fresh-span setting, which the dump shows as -999
        // for each best value.
        QCOMPARE(json(r)["TeleBest"].toArray(), (QJsonArray{-999, -999, -999}));

        r = tool({"dump", path("MaxTS_04_06.dat")});
        QCOMPARE(r.status, 0);
        const QJsonObject tel = json(r)["records"].toArray()[0].toObject();
        QCOMPARE(tel["DateTime"].toString(), QString("2004-06-30T23:59:00"));
        QCOMPARE(tel["BestLength"].toInt(), -999);
        QCOMPARE(tel["Trials"].toArray().size(), 13);

        // The word data file holds two records back to back; the dump lists them in file order.
        r = tool({"dump", path("MaxWS_04_06.dat")});
        const QJsonArray words = json(r)["records"].toArray();
        QCOMPARE(words.size(), 2);
        QCOMPARE(words[1].toObject()["Asked"].toArray(), (QJsonArray{2, 2, 2, 2}));
    }

    void kindCanBeGiven()
    {
        // A neutral name hides the file's kind, which the tool otherwise takes from the name.
        QFile::copy(path("MaxWS_04_06.dat"), path("kopie.bin"));
        Result r = tool({"dump", path("kopie.bin")});
        // Without a recognisable name the tool refuses with status 1 and points the user at the
        // --kind option.
        QCOMPARE(r.status, 1);
        QVERIFY(r.err.contains("--kind"));
        r = tool({"dump", path("kopie.bin"), "--kind", "word-data"});
        QCOMPARE(r.status, 0);
        QCOMPARE(json(r)["records"].toArray().size(), 2);
    }

    // Each row writes a damaged file under a name whose kind is known and expects a German reason
    // in the error text.
    void damagedFilesGiveStatusOne_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("reason");
        QTest::newRow("data file cut short")
            << "MaxTS_04_07.dat" << Fx::teleRecord(Fx::SpanRecord()).chopped(10) << "abgeschnitten";
        // Forty zero bytes are too few for a summary.
        QTest::newRow("summary too short") << "MaxBS.dat" << QByteArray(40, '\0') << "beschädigt";
        // Twelve zero bytes do not start with the registry's magic.
        QTest::newRow("registry without its magic") << "Moritz.mnu" << QByteArray(12, '\0') << "Ungültige";
        QByteArray hugeList = Fx::registry({Fx::User()});
        // The two bytes at this offset are overwritten with 0xFFFF, a count too large for the
        // bytes that follow, which the tool must reject rather than read past the end.
        hugeList.replace(12 + 256 + 8 + 1, 2, Fx::u16(0xFFFF));
        QTest::newRow("registry with an impossible count") << "Erika.mnu" << hugeList << "beschädigt";
    }
    void damagedFilesGiveStatusOne()
    {
        QFETCH(QString, file);
        QFETCH(QByteArray, bytes);
        QFETCH(QString, reason);
        Fx::writeFile(path(file), bytes);
        const Result r = tool({"dump", path(file)});
        QCOMPARE(r.status, 1);
        // A damaged file gives no partial JSON on standard output; only the error text says what
        // went wrong.
        QVERIFY(r.out.isEmpty());
        QVERIFY2(r.err.contains(reason), qPrintable(r.err));
    }

    // A journal put together from the documented pieces: a telephone run,
    // the image of a word summary, a word run.
    QByteArray journal()
    {
        DayJournal::Entry tele;
        tele.signIn = 38168.75;
        tele.exercise = DayJournal::Exercise::Tele;
        // A run entry carries the bytes of a data file record plus the start values for the
        // telephone and memo exercises.
        tele.bytes = Fx::readFile(path("MaxTS_04_06.dat"));
        tele.teleStart = {{4, 3, 5}};
        tele.memoStart = {{1, 2, 1}};
        DayJournal::Entry image;
        // A summary image entry carries a whole summary file instead of a run record.
        image.type = DayJournal::EntryType::SummaryImage;
        image.signIn = 38168.75;
        image.exercise = DayJournal::Exercise::Word;
        image.bytes = Fx::readFile(path("MaxWS.dat"));
        // The owner's folder ends in a slash and the dump must return it unchanged; the three
        // entries follow the header and owner in this order.
        return DayJournal::beginningBytes({"Max", m_dir->path() + "/"}) + DayJournal::entryBytes(tele) +
               DayJournal::entryBytes(image) + DayJournal::entryBytes(wordRun());
    }
    // Static so the data function of dumpsJournalRemains can measure its size without a journal on
    // disk.
    static DayJournal::Entry wordRun()
    {
        DayJournal::Entry word;
        word.signIn = 38169.5;
        word.exercise = DayJournal::Exercise::Word;
        // As in the data files, the second list is the numbers asked and the third the numbers
        // right; the dump shows the third as Correct.
        word.bytes = Fx::katRecord(38169.5, {2, 2, 2, 2}, {1, 2, 0, 2});
        return word;
    }

    void dumpsJournal()
    {
        Fx::writeFile(path("Max.jnl"), journal());
        const Result r = tool({"dump", path("Max.jnl")});
        QCOMPARE(r.status, 0);
        const QJsonObject o = json(r);
        QCOMPARE(o["kind"].toString(), QString("journal"));
        // The journal built here uses format 2, the format that stores an owner.
        QCOMPARE(o["format"].toInt(), 2);
        QCOMPARE(o["owner"].toObject()["name"].toString(), QString("Max"));
        QCOMPARE(o["owner"].toObject()["folder"].toString(), m_dir->path() + "/");
        // Every byte of a whole journal belongs to a parsed entry, so none are left over.
        QCOMPARE(o["trailingBytes"].toInt(), 0);
        const QJsonArray entries = o["entries"].toArray();
        QCOMPARE(entries.size(), 3);

        const QJsonObject tele = entries[0].toObject();
        QCOMPARE(tele["type"].toString(), QString("run"));
        // The sign-in value 38168.75 is three quarters of a day, 18:00.
        QCOMPARE(tele["signIn"].toString(), QString("2004-06-30T18:00:00"));
        QCOMPARE(tele["exercise"].toString(), QString("TS"));
        QCOMPARE(tele["teleStart"].toArray(), (QJsonArray{4, 3, 5}));
        QCOMPARE(tele["memoStart"].toArray(), (QJsonArray{1, 2, 1}));
        // The run prints as its data file prints it.
        const QJsonObject stored =
            json(tool({"dump", path("MaxTS_04_06.dat")}))["records"].toArray()[0].toObject();
        // A run's record must print exactly as the dump of its data file prints it, so both
        // readings stay the same.
        QCOMPARE(tele["record"].toObject(), stored);
        QCOMPARE(tele["record"].toObject()["BestLength"].toInt(), -999);

        const QJsonObject image = entries[1].toObject();
        QCOMPARE(image["type"].toString(), QString("summary image"));
        QCOMPARE(image["exercise"].toString(), QString("WS"));
        // A summary image carries a summary instead of a record.
        QVERIFY(!image.contains("record"));
        QCOMPARE(image["summary"].toObject(), json(tool({"dump", path("MaxWS.dat")})));

        const QJsonObject word = entries[2].toObject();
        QCOMPARE(word["signIn"].toString(), QString("2004-07-01T12:00:00"));
        QCOMPARE(word["record"].toObject()["Correct"].toArray(), (QJsonArray{1, 2, 0, 2}));
        // The raw position check shows that each entry begins with its type.
        QVERIFY(r.out.indexOf("\"type\"") < r.out.indexOf("\"signIn\""));
    }

    // What a crash or a stranger's file leaves under the journal's name.
    void dumpsJournalRemains_data()
    {
        QTest::addColumn<int>("cut");                // bytes taken from the end of the journal
        QTest::addColumn<QByteArray>("replacement"); // instead of the journal, when given
        QTest::addColumn<int>("status");
        QTest::addColumn<int>("entries");
        QTest::addColumn<int>("trailing");
        // The size of the last entry, which the first two rows chop from the end of the whole
        // journal.
        const int wordEntry = int(DayJournal::entryBytes(wordRun()).size());
        // Cutting 5 bytes from an entry of N bytes leaves 2 whole entries and N - 5 bytes that
        // form no entry, which the dump reports as trailing bytes with status 0.
        QTest::newRow("last entry cut short") << 5 << QByteArray() << 0 << 2 << wordEntry - 5;
        QTest::newRow("last entry's check missing") << 1 << QByteArray() << 0 << 2 << wordEntry - 1;
        QTest::newRow("header only") << 0 << DayJournal::headerBytes() << 0 << 0 << 0;
        QTest::newRow("format 1, without an owner")
            << 0 << DayJournal::headerBytes(DayJournal::FirstFormat) + DayJournal::entryBytes(wordRun()) << 0
            << 1 << 0;
        // Nine bytes of header are too few to read, so all 9 are trailing and there are no
        // entries.
        QTest::newRow("header cut short") << 0 << DayJournal::headerBytes().left(9) << 0 << 0 << 9;
        // A registry under the journal's name is not a journal at all: status 1 and no output.
        QTest::newRow("foreign file") << 0 << Fx::registry({Fx::User()}) << 1 << 0 << 0;
        QByteArray otherFormat = DayJournal::headerBytes();
        // The byte right after the magic holds the format; one above the supported one must be
        // refused.
        otherFormat[DayJournal::MagicSize] = char(DayJournal::FormatVersion + 1);
        QTest::newRow("other format") << 0 << otherFormat << 1 << 0 << 0;
    }
    void dumpsJournalRemains()
    {
        QFETCH(int, cut);
        QFETCH(QByteArray, replacement);
        QFETCH(int, status);
        QFETCH(int, entries);
        QFETCH(int, trailing);
        // A null replacement means the row uses the full journal with cut bytes removed from its
        // end.
        Fx::writeFile(path("Max.jnl"), replacement.isNull() ? journal().chopped(cut) : replacement);
        const Result r = tool({"dump", path("Max.jnl")});
        QCOMPARE(r.status, status);
        if (status != 0) {
            QVERIFY(r.out.isEmpty());
            QVERIFY2(r.err.contains("kein Tagesprotokoll"), qPrintable(r.err));
            return;
        }
        const QJsonObject o = json(r);
        QCOMPARE(o["entries"].toArray().size(), entries);
        QCOMPARE(o["trailingBytes"].toInt(), trailing);
        // Leftover bytes after a cut are reported as trailing and not as damage, since a crash
        // during writing can leave them.
        QVERIFY(!o["damaged"].toBool());
    }

    // The tool writes what the program's export writes.
    void exportMatchesTheProgram_data()
    {
        QTest::addColumn<QStringList>("options");
        QTest::addColumn<int>("choice");
        QTest::addColumn<QDate>("from");
        QTest::addColumn<QDate>("to");
        // An invalid QDate stands for no bound, and is passed to the program's export as a cleared
        // flag.
        QTest::newRow("words, all") << QStringList{"--words"} << int(ecWordPicture) << QDate() << QDate();
        // The tool must read both "1.6.04" and "30.06.2004" as dates in 2004.
        QTest::newRow("words, range with two- and four-digit years")
            << QStringList{"--words", "--from", "1.6.04", "--to", "30.06.2004"} << int(ecWordPicture)
            << QDate(2004, 6, 1) << QDate(2004, 6, 30);
        QTest::newRow("spans, from") << QStringList{"--spans", "--from", "30.06.2004"} << int(ecTeleMemo)
                                     << QDate(2004, 6, 30) << QDate();
    }

    // An output name ending in ".xlsx" gets the program's workbook.
    void exportWritesWorkbookByName_data()
    {
        QTest::addColumn<QString>("target");
        QTest::addColumn<QStringList>("options");
        QTest::addColumn<int>("choice");
        QTest::addColumn<QDate>("from");
        QTest::addColumn<QString>("locale");
        // The last column is the locale the tool runs in; the German rows check that numbers in
        // the workbook keep a decimal point.
        QTest::newRow("words") << "tool.xlsx" << QStringList{"--words"} << int(ecWordPicture) << QDate() << "C";
        // Upper-case letters in the ending still select the workbook.
        QTest::newRow("spans, from, name in capitals")
            << "TOOL.XLSX" << QStringList{"--spans", "--from", "30.06.2004"} << int(ecTeleMemo)
            << QDate(2004, 6, 30) << "C";
        // Once wrote "<v>16,67</v>": the library's printf followed the
        // German locale the tool runs in.
        QTest::newRow("words, German locale")
            << "tool.xlsx" << QStringList{"--words"} << int(ecWordPicture) << QDate() << "de_DE.UTF-8";
        QTest::newRow("spans, German locale")
            << "tool.xlsx" << QStringList{"--spans"} << int(ecTeleMemo) << QDate() << "de_DE.UTF-8";
    }
    void exportWritesWorkbookByName()
    {
        QFETCH(QString, target);
        QFETCH(QStringList, options);
        QFETCH(int, choice);
        QFETCH(QDate, from);
        QFETCH(QString, locale);
        const Result r = tool(QStringList{"export", "--data", m_dir->path(), "--user", "Max"} + options +
                                  QStringList{path(target)},
                              locale);
        QCOMPARE(r.status, 0);
        // A good run writes nothing to standard error.
        QVERIFY2(r.err.isEmpty(), qPrintable(r.err));

        // Kept alive for the in-process export below, which would otherwise report through the
        // program's message path.
        RecordingMessages messages;
        Session session(m_dir->path() + "/");
        QVERIFY(session.loadRegistry("Max"));
        QVERIFY(session.findUser("Max"));
        // The program writes its own workbook from the same folder with the same range choice; an
        // invalid from disables the lower bound, and no upper bound is set.
        QVERIFY(ExportWorkbook(*session.findUser("Max"), nullptr, path("program.xlsx"), from.isValid(), false,
                               from, {}, choice));
        const Wb::Workbook tool = Wb::read(path(target));
        const Wb::Workbook program = Wb::read(path("program.xlsx"));
        QVERIFY2(tool.error.isEmpty(), qPrintable(tool.error));
        // Sheets, row counts and each cell's kind, number, text and format must match, so both
        // workbooks read back the same.
        QCOMPARE(tool.sheets, program.sheets);
        // More than one row rules out a workbook that has a header and no data.
        QVERIFY(tool.rows.size() > 1);
        QCOMPARE(tool.rows.size(), program.rows.size());
        for (int row = 0; row < tool.rows.size(); ++row) {
            QCOMPARE(tool.rows[row].size(), program.rows[row].size());
            for (int col = 0; col < tool.rows[row].size(); ++col) {
                const Wb::Cell a = tool.cell(row, col), b = program.cell(row, col);
                QCOMPARE(a.kind, b.kind);
                QCOMPARE(a.number, b.number);
                QCOMPARE(a.text, b.text);
                QCOMPARE(a.format, b.format);
            }
        }
    }
    void exportMatchesTheProgram()
    {
        QFETCH(QStringList, options);
        QFETCH(int, choice);
        QFETCH(QDate, from);
        QFETCH(QDate, to);
        // The tool runs in the C locale, so the program's export below is set to the C formats too
        // before the outputs are compared.
        const Result r = tool(QStringList{"export", "--data", m_dir->path(), "--user", "Max"} + options +
                              QStringList{path("tool.txt")});
        QCOMPARE(r.status, 0);

        RecordingMessages messages;
        SetFormatLocale(QLocale::c());
        Session session(m_dir->path() + "/");
        QVERIFY(session.loadRegistry("Max"));
        QVERIFY(session.findUser("Max"));
        QVERIFY(ExportResults(*session.findUser("Max"), session.dayLists(), path("program.txt"),
                              from.isValid(), to.isValid(), from, to, choice));
        // Restores the program's formats so later tests in the same process are not affected.
        ResetFormatLocale();
        QCOMPARE(Fx::readFile(path("tool.txt")), Fx::readFile(path("program.txt")));
        // At least two CRLF line ends mean a header line plus at least one data line, not an empty
        // export.
        QVERIFY(Fx::readFile(path("tool.txt")).count("\r\n") > 1);
    }

    void exportRefusesBadInput_data()
    {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("reason");
        // A day that does not exist in the month must be refused, not rolled into March.
        QTest::newRow("bad date") << QStringList{"--user", "Max", "--words", "--from", "31.02.2004"} << 1
                                  << "Ungültige Datumsangabe";
        QTest::newRow("unknown detective") << QStringList{"--user", "Moritz", "--words"} << 1 << "Moritz";
        // A missing choice of words or spans is an error in the call, answered with status 2
        // rather than 1.
        QTest::newRow("no choice") << QStringList{"--user", "Max"} << 2 << "Aufruf";
        // Once answered 0 with a file of its header line alone.
        QTest::newRow("end before start")
            << QStringList{"--user", "Max", "--words", "--from", "10.06.2004", "--to", "01.06.2004"} << 1
            << "Der Zeitraum ist leer (10.06.2004 liegt nach 01.06.2004)";
    }
    void exportRefusesBadInput()
    {
        QFETCH(QStringList, args);
        QFETCH(int, status);
        QFETCH(QString, reason);
        const Result r =
            tool(QStringList{"export", "--data", m_dir->path()} + args + QStringList{path("x.txt")});
        QCOMPARE(r.status, status);
        QVERIFY2(r.err.contains(reason), qPrintable(r.err));
        // A refused export leaves no output file behind.
        QVERIFY(!QFile::exists(path("x.txt")));
        QVERIFY(!QFile::exists(path("Moritz.mnu"))); // the tool creates no registry
    }
    // The therapist's report: real text in the PDF, with the numbers of
    // the weeks (pooled rates, lengths) and the first page's summary.
    void reportShowsTheCourseAsText()
    {
        // Rewrites the same fixture files init already wrote.
        writeDetective();
        const QString pdf = path("Bericht Max.pdf");
        const Result r = tool({"report", "--data", m_dir->path(), "--user", "Max", pdf});
        QVERIFY2(r.status == 0, qPrintable(r.err));
        // Four runs in all: three word runs and one telephone run.
        QVERIFY(r.out.contains("4 Übungen"));
        const QString text = PdfText::text(pdf);
        QString flat = text;
        // Removing all white space makes the check blind to where the PDF breaks lines and places
        // words.
        flat.remove(QRegularExpression("\\s+"));
        // In week 23 the two word runs pool to 5, 1, 3, 1 asked and 4, 0, 2, 0 right, giving 80%,
        // 0%, 67% and 0%; the digit after the week's dates is 2 there and 1 in week 27, matching
        // the runs in each week.
        for (const char *expected :
             {"Detektiv:Max", "Wort-Fahndung:3Übungenan3Tagen,vom31.05.2004bis30.06.2004",
              "Telefonvermittlung:1Übungan1Tag,vom30.06.2004bis30.06.2004", "Bild-Fahndung:keineÜbungen",
              "Memo-Protokoll:keineÜbungen",
              // week 23: level I 4 of 5, II 0 of 1, III 2 of 3, IV 0 of 1
              "KW23/200431.05.–06.06.2004280%0%67%0%",
              "KW27/200428.06.–04.07.20041100%100%100%100%",
              // the telephone week: heard once, no best length, longest 3
              "KW27/200428.06.–04.07.2004Hören--31"})
            QVERIFY2(flat.contains(QString::fromUtf8(expected)), qPrintable(QString::fromUtf8(expected) + "\n" + text));
        // 842 by 595 points is an A4 page in landscape.
        QVERIFY(PdfText::pageSize(pdf).contains("842 x 595"));
        QVERIFY(!text.contains("Bild-Fahndung: Treffer")); // no page for an exercise without runs
    }

    void versionIsTheProgramsVersion()
    {
        const Result r = tool({"--version"});
        QCOMPARE(r.status, 0);
        // The output is the name, one space, the version and a newline, with nothing else.
        QCOMPARE(QString::fromUtf8(r.out), QStringLiteral("kopfwerk-data ") + ProgramVersion() + "\n");
    }

#ifdef Q_OS_UNIX
    // The commands' arguments that write name: the text file, the workbook
    // or the report, by the name's ending.
    QStringList writing(const QString &name) const
    {
        // The ending picks the command: ".pdf" a report, any other name a word export whose ending
        // chooses text or workbook.
        if (name.endsWith(".pdf"))
            return {"report", "--data", m_dir->path(), "--user", "Max", name};
        return {"export", "--data", m_dir->path(), "--user", "Max", "--words", name};
    }
    QStringList entries() const
    {
        // Hidden and system entries are listed too, so a leftover temporary file, link or FIFO
        // shows up in the comparison.
        return QDir(m_dir->path())
            .entryList(QDir::AllEntries | QDir::System | QDir::Hidden | QDir::NoDotAndDotDot);
    }

    // An output under whose name something other than a regular file
    // stands is refused before anything is written. The report and the
    // workbook once replaced it by a file, said they had worked and
    // answered 0, also as root at /dev/full itself; the text file was
    // written through links and into FIFOs.
    void outputThatIsNoFileIsRefused_data()
    {
        QTest::addColumn<QString>("target");
        QTest::addColumn<int>("kind");
        // Each of the three outputs is crossed with each kind of entry that NotAFile can put under
        // its name.
        for (const char *target : {"X.txt", "X.xlsx", "X.pdf"})
            for (const auto &[name, kind] : NotAFile::Kinds)
                QTest::newRow(qPrintable(QString("%1, %2").arg(target, name)))
                    << QString(target) << int(kind);
    }
    void outputThatIsNoFileIsRefused()
    {
        QFETCH(QString, target);
        QFETCH(int, kind);
        const NotAFile::Entry there(NotAFile::Kind(kind), path(target));
        // Some kinds cannot be made in every environment; those rows are skipped rather than
        // failed.
        if (there.skipped())
            QSKIP(NotAFile::Entry::skipReason());
        // The entry must really stand there, or the test would check nothing.
        QVERIFY2(there.error().isEmpty(), qPrintable(there.error()));
        const QStringList before = entries();
        const Result r = tool(writing(path(target)));
        QCOMPARE(r.status, 1);
        QVERIFY(r.out.isEmpty());
        // The error names both the path and the kind found there.
        QVERIFY2(r.err.contains(path(target)), qPrintable(r.err));
        QVERIFY2(r.err.contains(NotAFile::word(NotAFile::Kind(kind))), qPrintable(r.err));
        // The entry standing under the name must be unchanged, and the folder must hold exactly
        // what it held before.
        QVERIFY2(there.changed().isEmpty(), qPrintable(there.changed()));
        QCOMPARE(entries(), before);
    }

    // The report and the workbook get the modes the text export gets: a
    // new file what the file-creation mask allows, an older file keeps its
    // own, and one its user may not write is refused (root may write it,
    // and it keeps its mode). The workbook was once made readable by all
    // and replaced a read-only file.
    void outputModesFollowTheTextExport_data()
    {
        QTest::addColumn<int>("mask");
        QTest::addColumn<int>("older"); // -1: no file there before
        QTest::addColumn<int>("expected");
        // A new file gets 0666 less the mask: 0666 & ~077 = 0600, and 0666 & ~022 = 0644.
        QTest::newRow("new, mask 077") << 077 << -1 << 0600;
        QTest::newRow("new, mask 022") << 022 << -1 << 0644;
        QTest::newRow("older file narrower than the mask") << 022 << 0600 << 0600;
        // An existing file keeps its 0664 even though the mask 077 would narrow a new file to
        // 0600.
        QTest::newRow("older file wider than the mask") << 077 << 0664 << 0664;
        QTest::newRow("older file read-only") << 022 << 0444 << 0444;
    }
    void outputModesFollowTheTextExport()
    {
        QFETCH(int, mask);
        QFETCH(int, older);
        QFETCH(int, expected);
        // Only a user other than root is refused a read-only file; root writes it and the mode
        // must still stay 0444.
        const bool refused = older == 0444 && ::geteuid() != 0;
        // Held for the whole loop, so each run of the tool starts with this file-creation mask.
        const Mask masked(mask); // the tool inherits it
        for (const char *target : {"X.txt", "X.xlsx", "X.pdf"}) {
            const QString name = path(target);
            if (older >= 0)
                QVERIFY(Fx::writeFile(name, "older") && setMode(name, older));
            const Result r = tool(writing(name));
            if (refused) {
                QCOMPARE(r.status, 1);
                QVERIFY2(r.err.contains(name), qPrintable(r.err));
                // A refused output keeps its old content.
                QCOMPARE(Fx::readFile(name), QByteArray("older"));
            } else {
                QVERIFY2(r.status == 0, qPrintable(QString(target) + ": " + r.err));
            }
            QVERIFY2(modeOf(name) == expected, qPrintable(QString("%1: mode %2, expected %3")
                                                              .arg(target)
                                                              .arg(modeOf(name), 0, 8)
                                                              .arg(expected, 0, 8)));
        }
        // The substring filter must find exactly the three outputs, so no temporary file is left
        // beside them.
        QCOMPARE(entries().filter("X."), (QStringList{"X.pdf", "X.txt", "X.xlsx"}));
    }
#endif

    void reportRefusesWhatItCannotDo_data()
    {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<QString>("target");
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("reason");
        // Each row calls report with the given options; a target without a folder is written
        // beforehand, so the row also checks that the earlier report survives the refusal.
        QTest::newRow("unknown detective") << QStringList{"--user", "Moritz"} << "r.pdf" << 1 << "Moritz";
        QTest::newRow("bad date") << QStringList{"--user", "Max", "--from", "gestern"} << "r.pdf" << 1
                                  << "TT.MM.JJJJ";
        QTest::newRow("empty range") << QStringList{"--user", "Max", "--from", "10.06.2004", "--to", "01.06.2004"}
                                     << "r.pdf" << 1 << "Zeitraum ist leer";
        QTest::newRow("no runs in range") << QStringList{"--user", "Max", "--from", "01.01.2010"} << "r.pdf" << 1
                                          << "keine Übungen";
        // This row brings its own --data, so the test does not add the temporary folder.
        QTest::newRow("folder cannot be read") << QStringList{"--user", "Max", "--data", "/nonexistent/kw"}
                                               << "r.pdf" << 1 << "kann nicht gelesen";
        // The folder "missing" does not exist, so the report cannot be created.
        QTest::newRow("output cannot be written") << QStringList{"--user", "Max"} << "missing/r.pdf" << 1
                                                  << "konnte nicht geschrieben";
        // Without an output name the call itself is wrong, status 2.
        QTest::newRow("no output named") << QStringList{"--user", "Max"} << "" << 2 << "Aufruf";
    }
    void reportRefusesWhatItCannotDo()
    {
        QFETCH(QStringList, args);
        QFETCH(QString, target);
        QFETCH(int, status);
        QFETCH(QString, reason);
        writeDetective();
        // A report of earlier stays as it was.
        const bool earlier = !target.contains('/') && !target.isEmpty();
        if (earlier)
            QVERIFY(Fx::writeFile(path(target), "alt"));
        QStringList all{"report"};
        if (!args.contains("--data"))
            all << "--data" << m_dir->path();
        all << args;
        if (!target.isEmpty())
            all << path(target);
        const Result r = tool(all);
        QCOMPARE(r.status, status);
        QVERIFY2(r.err.contains(reason), qPrintable(r.err));
        if (earlier)
            QCOMPARE(Fx::readFile(path(target)), QByteArray("alt"));
        else if (!target.isEmpty())
            QVERIFY(!QFile::exists(path(target)));
        // The pattern also matches names that go on after ".pdf", so a leftover temporary report
        // would show up here.
        QCOMPARE(QDir(m_dir->path()).entryList({"*.pdf*"}, QDir::Files), earlier ? QStringList{target} : QStringList{});
    }
};


// Runs without a GUI, since the tests start a command-line tool and read files.
QTEST_GUILESS_MAIN(TestDataTool)
#include "tst_datatool.moc"
