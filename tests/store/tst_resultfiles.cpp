/*
 * Exercises the result-file layer: naming each user's summary and monthly data files, setting up
 * fresh summaries, reading them back, following a moved data folder, removing leftovers of
 * interrupted writes, and saving a day's runs under the summary update rules. init gives each test
 * an empty temporary folder, a clock fixed at 2004-06-30 18:00 and a RecordingMessages whose
 * entries the tests inspect; cleanup undoes all three. Most tests start with newDetective, which
 * runs SetUpResultFiles, and then save telephone records through saveTele as a session exit would.
 * Expected bytes come from the Fx fixture builders, so the writer under test is checked against an
 * independent encoding.
 */
#include "Clock.h"
#include "Folders.h"
#include "RecordingMessages.h"
#include "ResultFiles.h"
#include "StoreFiles.h"
#include "StoreFixtures.h"

#include <QTemporaryDir>
#include <QTest>

namespace {

const double June15 = 38153 + 10 / 24.0; // 2004-06-15 10:00

// Builds a day count for a local date at a whole hour, 10:00 by default, so records and sign-ins
// can be placed in a chosen month.
tDateTime at(int y, int m, int d, int h = 10)
{
    return DateTimeToDayCount(QDateTime(QDate(y, m, d), QTime(h, 0)));
}

// A telephone record and the bytes the data file must hold for it.
struct TeleRun
{
    // What the session hands SaveDayResults.
    tTeleStat record;
    // Built by Fx::teleRecord, not by the code under test, so a byte comparison checks the writer
    // itself.
    QByteArray bytes;
};
// Both sides get the same values. The record's Trials and Right are set at index 3, while the
// 13-entry fixture lists get entry 0. Because the tests compare file bytes, these two must be the
// same slot, which is consistent with the shortest length of 3.
TeleRun teleRun(tDateTime when, quint16 mode, quint16 longest, qint32 best)
{
    TeleRun run;
    run.record.Mode = mode;
    run.record.DateTime = when;
    run.record.TaskCount = 10;
    run.record.BestLength = best;
    run.record.ShortestLength = 3;
    run.record.LongestLength = longest;
    run.record.Trials[3] = 2;
    run.record.Right[3] = 2;
    Fx::SpanRecord r;
    r.mode = mode;
    r.dateTime = when;
    r.taskCount = 10;
    r.bestLength = best;
    r.shortest = 3;
    r.longest = longest;
    r.trials = QList<quint16>(13, 0);
    r.right = QList<quint16>(13, 0);
    r.trials[0] = 2;
    r.right[0] = 2;
    run.bytes = Fx::teleRecord(r);
    return run;
}

// Asked and Correct hold one count per level, four levels. Every other field keeps its default.
tWortKatStat wordRun(tDateTime when, std::array<quint16, 4> asked, std::array<quint16, 4> correct)
{
    tWortKatStat r;
    r.DateTime = when;
    r.Asked.values = asked;
    r.Correct.values = correct;
    return r;
}

} // namespace

// Each test gets its own folder, clock and message recorder from init, so no state carries over
// between tests.
class TestResultFiles : public QObject
{
    Q_OBJECT

    QTemporaryDir *m_dir = nullptr;
    // Collects the messages the code under test shows; tests check their count, kind, plain flag
    // and text.
    RecordingMessages *m_messages = nullptr;
    // What the session hands the result files: its data folder, the name
    // the files are named after, the sign-in time and the summary.
    QString m_folder;
    // The name the files are named after. "-" means nobody is signed in, and setup and save both
    // refuse it.
    QString m_name;
    tDateTime m_signIn = 0;
    // Shared with SetUpResultFiles, ReadSummaryFiles and SaveDayResults, which read and overwrite
    // it.
    tSummary m_summary;

    // m_folder always ends with "/", so plain concatenation gives a full path.
    QString path(const QString &name) const { return m_folder + name; }

    // Returns null when setup fails, so callers can QVERIFY(user). Setup also resets m_summary to
    // fresh values and fills in the user's four summary file names.
    std::unique_ptr<tUser> newDetective()
    {
        auto user = std::make_unique<tUser>();
        user->Name = "Max";
        if (!SetUpResultFiles(m_folder, m_name, *user, m_summary))
            return nullptr;
        return user;
    }

    // Saves the given telephone runs at a sign-in at the given moment.
    bool saveTele(tUser &user, tDateTime signIn, const QList<TeleRun> &runs)
    {
        // Stored so a later call in the same test sees the sign-in the last save used.
        m_signIn = signIn;
        tDayLists lists;
        for (const TeleRun &run : runs)
            lists.Tele.append(run.record);
        return SaveDayResults(m_folder, m_name, user, lists, m_summary, m_signIn);
    }

private slots:
    void init()
    {
        // A fresh folder per test keeps files from earlier tests out of folder listings and
        // leftover checks.
        m_dir = new QTemporaryDir;
        m_folder = m_dir->path() + "/";
        m_name = "Max";
        m_signIn = June15;
        m_messages = new RecordingMessages;
        // Fixed clock: the summaries written during setup and save are dated with its day, 38168.
        SetClock([] { return QDateTime(QDate(2004, 6, 30), QTime(18, 0)); });
        // Reset because newDetective and the rule tests add to the summary in place.
        m_summary = tSummary();
    }
    void cleanup()
    {
        // Deleting the QTemporaryDir removes the folder and everything written into it.
        delete m_messages;
        delete m_dir;
        // Clears the fixed clock set in init, and the one failedDataFileIsReported sets.
        SetClock({});
    }

    // Summary names are name + code + ".dat". Monthly names add _YY_MM of the sign-in, so
    // 2010-01-31 gives _10_01.
    void fileNames_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("code");
        QTest::addColumn<tDateTime>("signIn");
        QTest::addColumn<QString>("summary"); // below the data folder
        QTest::addColumn<QString>("monthly");
        QTest::newRow("telephone in June 2004") << "Max"
                                                << "TS" << June15 << "MaxTS.dat"
                                                << "MaxTS_04_06.dat";
        QTest::newRow("picture search in January 2010")
            << "Erika"
            << "BK" << DateToDayCount(QDate(2010, 1, 31)) << "ErikaBK.dat"
            << "ErikaBK_10_01.dat";
    }
    void fileNames()
    {
        QFETCH(QString, name);
        QFETCH(QString, code);
        QFETCH(tDateTime, signIn);
        QFETCH(QString, summary);
        QFETCH(QString, monthly);
        QCOMPARE(SummaryFileName(m_folder, name, code), path(summary));
        QCOMPARE(MonthlyFileName(m_folder, name, code, signIn), path(monthly));
        // Another folder names other files.
        QCOMPARE(SummaryFileName("/elsewhere/", name, code), "/elsewhere/" + summary);
    }

    void setUpWritesFreshSummaries_data()
    {
        QTest::addColumn<bool>("leftoverFiles");
        QTest::newRow("new name") << false;
        // Files left by an earlier detective of that name: still the plain
        // names, or summary and data file would become one file.
        QTest::newRow("files of an earlier detective left") << true;
    }
    // Old files and old summary values must not survive. TeleBest[2] = 9 and WordCount[4] = 3 must
    // come back as -999 and 0.
    void setUpWritesFreshSummaries()
    {
        QFETCH(bool, leftoverFiles);
        if (leftoverFiles)
            for (const char *code : {"TS", "BS", "WS", "BK"})
                Fx::writeFile(path(QString("Max") + code + ".dat"), "old");
        m_summary.TeleBest[2] = 9;
        m_summary.WordCount[4] = 3;
        auto user = newDetective();
        QVERIFY(user);
        QCOMPARE(user->TeleSummaryFile, path("MaxTS.dat"));
        QCOMPARE(user->MemoSummaryFile, path("MaxBS.dat"));
        QCOMPARE(user->WordSummaryFile, path("MaxWS.dat"));
        QCOMPARE(user->PictureSummaryFile, path("MaxBK.dat"));
        // The clock's day: 15 days after June15's 38153, without the 18:00 time of day.
        const double today = 38168;
        QCOMPARE(Fx::readFile(path("MaxTS.dat")), Fx::spanSummary(today, Fx::FreshSpan));
        QCOMPARE(Fx::readFile(path("MaxBS.dat")), Fx::spanSummary(today, Fx::FreshSpan));
        QCOMPARE(Fx::readFile(path("MaxWS.dat")), Fx::levelSummary(today, Fx::FreshLevels));
        QCOMPARE(Fx::readFile(path("MaxBK.dat")), Fx::levelSummary(today, Fx::FreshLevels));
        // -999 marks a value that does not exist yet. Counts start at 0.
        QCOMPARE(m_summary.TeleBest[2], -999);
        QCOMPARE(m_summary.WordCount[4], 0.0);
        QVERIFY(m_messages->entries.isEmpty());
    }

    // Each row makes setup fail in a different way, and each failure must yield exactly one plain
    // message.
    void setUpFailures_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("folder");
        QTest::addColumn<QString>("message");
        QTest::newRow("nobody signed in") << "-"
                                          << ""
                                          << "Kein User ausgewählt";
        QTest::newRow("data folder missing") << "Max"
                                             << "fehlt/"
                                             << "Fehler beim Erstellen von Dateien: ";
    }
    void setUpFailures()
    {
        QFETCH(QString, name);
        QFETCH(QString, folder);
        QFETCH(QString, message);
        // Appending "fehlt/" points the data folder at a subfolder that was never created, so the
        // files cannot be made.
        m_name = name;
        m_folder += folder;
        tUser user;
        QVERIFY(!SetUpResultFiles(m_folder, m_name, user, m_summary));
        QCOMPARE(m_messages->entries.size(), 1);
        QVERIFY(m_messages->entries[0].plain);
        // startsWith, because the message goes on with details after the fixed prefix.
        QVERIFY2(m_messages->lastText().startsWith(message), qPrintable(m_messages->lastText()));
    }

    // Span summaries hold best, mean and count for three modes. Level summaries hold mean and
    // count for four levels. Each is written with date 1.
    void readsSummaryValues()
    {
        tUser user;
        user.TeleSummaryFile = path("MaxTS.dat");
        user.MemoSummaryFile = path("MaxBS.dat");
        user.WordSummaryFile = path("MaxWS.dat");
        user.PictureSummaryFile = path("MaxBK.dat");
        Fx::writeFile(user.TeleSummaryFile,
                      Fx::spanSummary(1, {{7, -999, 12}, {6.5, -999, 10.25}, {4, 0, 3}}));
        Fx::writeFile(user.MemoSummaryFile, Fx::spanSummary(1, {{2, 3, 4}, {1.5, 2.5, 3.5}, {1, 2, 3}}));
        Fx::writeFile(user.WordSummaryFile, Fx::levelSummary(1, {{75, 50, -999, 12.5}, {2, 1, 0, 4}}));
        // A longer file is read for its first 72 bytes.
        Fx::writeFile(user.PictureSummaryFile,
                      Fx::levelSummary(1, {{10, 20, 30, 40}, {5, 6, 7, 8}}) + QByteArray("tail"));
        QVERIFY(ReadSummaryFiles(m_folder, user, m_summary));
        QCOMPARE(m_summary.TeleBest.values, (std::array<qint32, 3>{7, -999, 12}));
        QCOMPARE(m_summary.TeleAvg.values, (std::array<double, 3>{6.5, -999, 10.25}));
        QCOMPARE(m_summary.TeleCount.values, (std::array<double, 3>{4, 0, 3}));
        QCOMPARE(m_summary.MemoBest.values, (std::array<qint32, 3>{2, 3, 4}));
        QCOMPARE(m_summary.MemoAvg.values, (std::array<double, 3>{1.5, 2.5, 3.5}));
        QCOMPARE(m_summary.WordAvg.values, (std::array<double, 4>{75, 50, -999, 12.5}));
        QCOMPARE(m_summary.WordCount.values, (std::array<double, 4>{2, 1, 0, 4}));
        QCOMPARE(m_summary.PictureCount.values, (std::array<double, 4>{5, 6, 7, 8}));
        // Totals sum the counts of modes or levels 1 to 3 only. TeleTotal = 4+0+3 = 7, MemoTotal =
        // 1+2+3 = 6, WordTotal = 2+1+0 = 3 (level 4's 4 left out), PictureTotal = 5+6+7 = 18
        // (level 4's 8 left out).
        m_summary.computeTotals();
        QCOMPARE(m_summary.TeleTotal, 7.0);
        QCOMPARE(m_summary.MemoTotal, 6.0);
        QCOMPARE(m_summary.WordTotal, 3.0); // level 4 not included
        QCOMPARE(m_summary.PictureTotal, 18.0);
    }

    void unreadableSummaryIsReported_data()
    {
        QTest::addColumn<QString>("damage");
        QTest::newRow("memo summary missing") << "missing";
        QTest::newRow("word summary one byte short") << "short";
    }
    // A missing memo summary and a word summary one byte short both make ReadSummaryFiles fail
    // with one plain message. For the short file, the message must name it.
    void unreadableSummaryIsReported()
    {
        QFETCH(QString, damage);
        auto user = newDetective();
        if (damage == "missing")
            QFile::remove(user->MemoSummaryFile);
        else
            Fx::writeFile(user->WordSummaryFile, Fx::levelSummary(0, Fx::FreshLevels).chopped(1));
        QVERIFY(!ReadSummaryFiles(m_folder, *user, m_summary));
        QCOMPARE(m_messages->entries.size(), 1);
        QVERIFY(m_messages->entries[0].plain);
        QVERIFY2(m_messages->lastText().startsWith("Fehler beim Lesen von Dateien: "),
                 qPrintable(m_messages->lastText()));
        if (damage == "short")
            QVERIFY(m_messages->lastText().contains("MaxWS.dat"));
    }

    void movedDataFolderIsFollowed_data()
    {
        QTest::addColumn<QString>("oldFolder");
        QTest::newRow("folder of this system") << "/nicht/mehr/da/";
        QTest::newRow("Windows folder") << "C:\\Users\\Public\\Documents\\Haselob\\KopfWerk\\Daten\\";
        // Copied, not moved: the original's files are still there, and are
        // neither read nor written.
        QTest::newRow("original still there") << "Original/";
    }
    // The user's stored names point into oldFolder, while the real files sit in m_folder.
    // ReadSummaryFiles must re-base every name onto m_folder by its file name.
    void movedDataFolderIsFollowed()
    {
        QFETCH(QString, oldFolder);
        auto user = newDetective();
        // Data files exist only in the folder in use, not in oldFolder.
        Fx::writeFile(path("MaxTS_04_05.dat"), teleRun(at(2004, 5, 3), 1, 5, 4).bytes);
        Fx::writeFile(path("MaxTS_04_06.dat"), teleRun(at(2004, 6, 3), 1, 5, 4).bytes);
        // The copy in the subfolder "Original/" gets counts of 7 per mode, so reading it instead
        // of the folder in use would show 7 where 0 is expected.
        if (oldFolder == "Original/") {
            oldFolder = path(oldFolder);
            QVERIFY(QDir().mkpath(oldFolder));
            for (const char *name :
                 {"MaxTS.dat", "MaxBS.dat", "MaxWS.dat", "MaxBK.dat", "MaxTS_04_05.dat", "MaxTS_04_06.dat"})
                QVERIFY(QFile::copy(path(name), oldFolder + name));
            // The original counts other runs than the copy in use.
            Fx::writeFile(oldFolder + "MaxTS.dat", Fx::spanSummary(0, {{9, 9, 9}, {9, 9, 9}, {7, 7, 7}}));
        }
        // Moves all four summary names into oldFolder, keeping their file names.
        for (QString *name : {&user->TeleSummaryFile, &user->MemoSummaryFile, &user->WordSummaryFile,
                              &user->PictureSummaryFile})
            *name = oldFolder + QFileInfo(*name).fileName();
        // The April file exists in no folder, yet its name is still re-based.
        user->TeleFiles = {oldFolder + "MaxTS_04_05.dat", oldFolder + "MaxTS_04_06.dat",
                           oldFolder + "MaxTS_04_04.dat"}; // the last one is nowhere
        user->TeleEntry = {at(2004, 6, 3), oldFolder + "MaxTS_04_06.dat"};
        QVERIFY(ReadSummaryFiles(m_folder, *user, m_summary));
        QCOMPARE(user->TeleSummaryFile, path("MaxTS.dat"));
        QCOMPARE(user->PictureSummaryFile, path("MaxBK.dat"));
        // Data file names follow too, so saving and export keep working.
        QCOMPARE(user->TeleFiles,
                 (QStringList{path("MaxTS_04_05.dat"), path("MaxTS_04_06.dat"), path("MaxTS_04_04.dat")}));
        QCOMPARE(user->TeleEntry.FileName, path("MaxTS_04_06.dat"));
        // 0 comes from the fresh summary written by setup. 7 would mean the original copy was
        // read.
        QCOMPARE(m_summary.TeleCount[1], 0.0); // the summary of the data folder in use
        QVERIFY(m_messages->entries.isEmpty());
    }

    // The current file is found nowhere (the folder moved without it): the
    // next save continues in the data folder instead of failing at every exit.
    void lostCurrentFileContinuesInTheDataFolder()
    {
        // None of the old files exist anywhere, so only the file names tie them to the data
        // folder.
        auto user = newDetective();
        const QString old = "/nicht/mehr/da/MaxTS_04_06.dat";
        user->TeleFiles = {"/nicht/mehr/da/MaxTS_04_05.dat", old};
        user->TeleEntry = {at(2004, 6, 3), old};
        QVERIFY(ReadSummaryFiles(m_folder, *user, m_summary));
        QCOMPARE(user->TeleEntry.FileName, path("MaxTS_04_06.dat"));
        QCOMPARE(user->TeleFiles, (QStringList{path("MaxTS_04_05.dat"), path("MaxTS_04_06.dat")}));
        // After the names are re-based, the June file in the data folder does not exist yet, so it
        // holds exactly this one run after the save.
        const TeleRun run = teleRun(June15, 1, 5, 4);
        QVERIFY(saveTele(*user, June15, {run}));
        QCOMPARE(Fx::readFile(path("MaxTS_04_06.dat")), run.bytes);
    }

    // Moved to a folder so deep that the followed names no longer fit the
    // registry's fields: the sign-in stops and names the file; nothing is cut.
    void aMovedFolderTooDeepForTheNamesIsReported()
    {
        // 240 'd's plus the temporary path push every full file name past 255 characters.
        const QString deep = m_dir->path() + "/" + QString(240, 'd') + "/";
        QVERIFY(QDir().mkpath(deep));
        m_folder = deep;
        auto user = newDetective();
        QVERIFY(user);
        // Pointing the names at a missing folder forces ReadSummaryFiles to re-base them into the
        // deep folder.
        for (QString *name : {&user->TeleSummaryFile, &user->MemoSummaryFile, &user->WordSummaryFile,
                              &user->PictureSummaryFile})
            *name = "/nicht/mehr/da/" + QFileInfo(*name).fileName();
        // The read fails. The message names the re-based file with native separators and states
        // the 255-character limit.
        QVERIFY(!ReadSummaryFiles(m_folder, *user, m_summary));
        QVERIFY2(m_messages->lastText().contains(QDir::toNativeSeparators(deep + "MaxTS.dat")),
                 qPrintable(m_messages->lastText()));
        QVERIFY(m_messages->lastText().contains("länger als 255 Zeichen"));
    }

    // A save killed between writing the temporary file and putting it in
    // place leaves the temporary file; the next start removes it.
    void leftoversOfCutWritesAreRemoved()
    {
        // Removed here: .mnu, .dat and .lst names in any letter case, including names with spaces,
        // followed by one six-character suffix. Kept: the files themselves, a suffix on another
        // type, a three-character suffix, and a suffix followed by a further extension.
        const QStringList leftovers = {"Max.mnu.ZkovSt", "MaxTS.dat.a1B2c3", "user.lst.QwErTy",
                                       "Anna Maria.MNU.x9y8z7"};
        const QStringList kept = {"Max.mnu",          "MaxTS.dat",   "MaxTS_04_06.dat",   "user.lst",
                                  "notes.txt.abcdef", "Max.mnu.abc", "Max.mnu.ZkovSt.mnu"};
        for (const QString &name : leftovers + kept)
            QVERIFY(Fx::writeFile(path(name), "x"));
        // Returns the names it removed. Their order is not fixed, so both lists are sorted before
        // comparing.
        QStringList removed = RemoveWriteLeftovers(m_folder);
        removed.sort();
        QStringList expected = leftovers;
        expected.sort();
        QCOMPARE(removed, expected);
        // Only the kept files may remain in the folder.
        QStringList left = QDir(m_folder).entryList(QDir::Files);
        left.sort();
        QStringList keptSorted = kept;
        keptSorted.sort();
        QCOMPARE(left, keptSorted);
    }

    // In a folder other computers share, a young leftover may be one of
    // their writes under way: with an age, only older ones go.
    void youngLeftoversStayInASharedFolder()
    {
        QVERIFY(Fx::writeFile(path("Max.mnu.ZkovSt"), "x"));
        QVERIFY(Fx::writeFile(path("Eva.mnu.a1B2c3"), "x"));
        QFile old(path("Max.mnu.ZkovSt"));
        QVERIFY(old.open(QIODevice::ReadWrite));
        // Backdated 7200 seconds, so it is older than the age limit of 3600 passed below. Eva's
        // file, just written, is younger and stays.
        QVERIFY(old.setFileTime(QDateTime::currentDateTime().addSecs(-7200), QFileDevice::FileModificationTime));
        old.close();
        QCOMPARE(RemoveWriteLeftovers(m_folder, 3600), QStringList{"Max.mnu.ZkovSt"});
        QVERIFY(QFile::exists(path("Eva.mnu.a1B2c3")));
    }

    void firstSaveStartsTheMonthlyFile()
    {
        auto user = newDetective();
        // Mode 1 with longest 6 and best 5, and mode 2 with longest 4 and no best length (-999).
        const TeleRun a = teleRun(at(2004, 6, 15, 10), 1, 6, 5);
        const TeleRun b = teleRun(at(2004, 6, 15, 11), 2, 4, -999);
        QVERIFY(saveTele(*user, June15, {a, b}));
        const QString file = path("MaxTS_04_06.dat");
        QCOMPARE(Fx::readFile(file), a.bytes + b.bytes);
        QCOMPARE(user->TeleFiles, QStringList{file});
        // The entry records the sign-in time and the file written.
        QCOMPARE(user->TeleEntry, (tEntry{June15, file}));
        QVERIFY(user->WordFiles.isEmpty());
        // Word lists and entry stay empty when no word runs were saved.
        QCOMPARE(user->WordEntry, tEntry{});
        // Following the first-run rules: mode 1 gets best 6, mean 5, count 1. Mode 2 gets best 4,
        // mean -999, count 1. Mode 3 stays fresh. The date is the clock's day.
        QCOMPARE(Fx::readFile(user->TeleSummaryFile),
                 Fx::spanSummary(38168, {{6, 4, -999}, {5, -999, -999}, {1, 1, 0}}));
        QVERIFY(m_messages->entries.isEmpty());
    }

    void laterSaves_data()
    {
        QTest::addColumn<double>("secondSignIn");
        QTest::addColumn<QStringList>("files");
        QTest::addColumn<int>("recordsInJune");
        // Each telephone record is 700 bytes, so recordsInJune is read off the June file's size.
        QTest::newRow("same month appends") << at(2004, 6, 28) << QStringList{"MaxTS_04_06.dat"} << 2;
        QTest::newRow("next month starts a file")
            << at(2004, 7, 1) << QStringList{"MaxTS_04_06.dat", "MaxTS_04_07.dat"} << 1;
        QTest::newRow("new year") << at(2005, 1, 3) << QStringList{"MaxTS_04_06.dat", "MaxTS_05_01.dat"} << 1;
        // A May sign-in after a June save appends to June's file instead of starting a May file,
        // so June holds 2 records.
        QTest::newRow("clock set back a month appends to the last file")
            << at(2004, 5, 20) << QStringList{"MaxTS_04_06.dat"} << 2;
    }
    void laterSaves()
    {
        QFETCH(double, secondSignIn);
        QFETCH(QStringList, files);
        QFETCH(int, recordsInJune);
        auto user = newDetective();
        QVERIFY(saveTele(*user, June15, {teleRun(June15, 1, 5, 4)}));
        QVERIFY(saveTele(*user, secondSignIn, {teleRun(secondSignIn, 1, 5, 4)}));
        QStringList expected;
        for (const QString &f : files)
            expected << path(f);
        QCOMPARE(user->TeleFiles, expected);
        QCOMPARE(user->TeleEntry, (tEntry{secondSignIn, expected.last()}));
        QCOMPARE(QFileInfo(path("MaxTS_04_06.dat")).size(), 700 * recordsInJune);
        if (files.size() == 2)
            QCOMPARE(QFileInfo(expected.last()).size(), 700);
    }

    // An exit that appended to July's file but could not rewrite the
    // registry leaves the registry pointing at June. The next save in July
    // must continue July's file, not empty it.
    void existingMonthlyFileIsContinued_data()
    {
        QTest::addColumn<bool>("alreadyListed");
        QTest::newRow("not yet in the list") << false;
        QTest::newRow("already in the list") << true;
    }
    // Whether or not July is already in TeleFiles, the save appends to the July file and the list
    // holds it only once.
    void existingMonthlyFileIsContinued()
    {
        QFETCH(bool, alreadyListed);
        auto user = newDetective();
        QVERIFY(saveTele(*user, June15, {teleRun(June15, 1, 5, 4)}));
        const QString july = path("MaxTS_04_07.dat");
        const TeleRun earlier = teleRun(at(2004, 7, 2), 1, 7, 6);
        Fx::writeFile(july, earlier.bytes);
        if (alreadyListed)
            user->TeleFiles << july;
        const TeleRun now = teleRun(at(2004, 7, 9), 2, 5, 4);
        QVERIFY(saveTele(*user, at(2004, 7, 9), {now}));
        QCOMPARE(Fx::readFile(july), earlier.bytes + now.bytes);
        QCOMPARE(user->TeleFiles, (QStringList{path("MaxTS_04_06.dat"), july}));
    }

    void spanSummaryRule_data()
    {
        QTest::addColumn<QList<double>>("before"); // best, mean, count of the mode
        QTest::addColumn<int>("longest");
        QTest::addColumn<int>("bestLength");
        QTest::addColumn<QList<double>>("after");
        // Worked: mean 5 over 2 runs with best length 8 gives (5*2+8)/3 = 6 and count 3, and best
        // stays max(7,6) = 7. The shorter run gives (10+3)/3 = 13/3. A missing best length raises
        // the count only for a first run. A mean of -999 is replaced, not averaged.
        QTest::newRow("first run") << QList<double>{-999, -999, 0} << 6 << 5 << QList<double>{6, 5, 1};
        QTest::newRow("first run without best length counts, mean stays -999")
            << QList<double>{-999, -999, 0} << 4 << -999 << QList<double>{4, -999, 1};
        QTest::newRow("next run with best length replaces mean and count")
            << QList<double>{4, -999, 1} << 5 << 4 << QList<double>{5, 4, 1};
        QTest::newRow("later run without best length: only the best may rise")
            << QList<double>{7, 5, 2} << 9 << -999 << QList<double>{9, 5, 2};
        QTest::newRow("running mean") << QList<double>{7, 5, 2} << 6 << 8 << QList<double>{7, 6, 3};
        QTest::newRow("shorter run keeps the best")
            << QList<double>{7, 5, 2} << 3 << 3 << QList<double>{7, 13.0 / 3, 3};
    }
    void spanSummaryRule()
    {
        QFETCH(QList<double>, before);
        QFETCH(int, longest);
        QFETCH(int, bestLength);
        QFETCH(QList<double>, after);
        // Index range 1 to 3, one entry per mode. Only mode 2 is changed, so the other entries
        // show that nothing else is touched.
        tIndexed<qint32, 1, 3> best;
        tIndexed<double, 1, 3> avg, count;
        best.fill(-999);
        avg.fill(-999);
        count.fill(0);
        best[2] = qint32(before[0]);
        avg[2] = before[1];
        count[2] = before[2];
        AddSpanRun(best, avg, count, 2, longest, bestLength);
        QCOMPARE(best[2], qint32(after[0]));
        QCOMPARE(avg[2], after[1]);
        QCOMPARE(count[2], after[2]);
        QCOMPARE(best[1], -999); // other modes untouched
        QCOMPARE(count[3], 0.0);
    }

    void modeOutsideRangeLeavesSummary()
    {
        // Only modes 1 to 3 count. Records with modes 0, 4 or 65535 leave every best and count as
        // they were.
        for (int mode : {0, 4, 65535}) {
            tTeleStat r;
            r.Mode = quint16(mode);
            r.LongestLength = 9;
            r.BestLength = 8;
            m_summary.add(r);
        }
        QCOMPARE(m_summary.TeleBest.values, (std::array<qint32, 3>{-999, -999, -999}));
        QCOMPARE(m_summary.TeleCount.values, (std::array<double, 3>{0, 0, 0}));
    }

    void levelSummaryRule()
    {
        m_summary.WordAvg.values = {50, -999, 80, 100};
        m_summary.WordCount.values = {1, 0, 4, 2};
        // Level 2 not asked: its mean and count stay as they are.
        m_summary.add(wordRun(0, {4, 0, 2, 3}, {3, 0, 1, 0}));
        QCOMPARE(m_summary.WordAvg.values, (std::array<double, 4>{62.5, -999, 74, 200.0 / 3}));
        QCOMPARE(m_summary.WordCount.values, (std::array<double, 4>{2, 0, 5, 3}));
        // Level 2 had mean -999. Its first asked run (4 of 5 = 80%) replaces the mean and sets the
        // count to 1.
        m_summary.add(wordRun(0, {0, 5, 0, 0}, {0, 4, 0, 0}));
        QCOMPARE(m_summary.WordAvg[2], 80.0);
        QCOMPARE(m_summary.WordCount[2], 1.0);
        // Word runs never touch the picture counts.
        QCOMPARE(m_summary.PictureCount.values, (std::array<double, 4>{0, 0, 0, 0}));
    }

    void signInWithoutRunsRewritesSummaries()
    {
        auto user = newDetective();
        Fx::writeFile(user->TeleSummaryFile, Fx::spanSummary(38000, {{7, 8, 9}, {5, 6, 7}, {1, 2, 3}}));
        QVERIFY(ReadSummaryFiles(m_folder, *user, m_summary));
        // A save with no runs still rewrites the summary under the clock's day (38168 instead of
        // 38000), keeps its values, and starts no monthly file.
        QVERIFY(saveTele(*user, June15, {}));
        QCOMPARE(Fx::readFile(user->TeleSummaryFile),
                 Fx::spanSummary(38168, {{7, 8, 9}, {5, 6, 7}, {1, 2, 3}}));
        QVERIFY(user->TeleFiles.isEmpty());
        QCOMPARE(QDir(m_folder).entryList({"*_*.dat"}), QStringList());
    }

    void wordRunsReachTheirFileAndSummary()
    {
        auto user = newDetective();
        tDayLists lists;
        lists.Word.append(wordRun(at(2004, 6, 15), {4, 0, 2, 0}, {3, 0, 1, 0}));
        QVERIFY(SaveDayResults(m_folder, m_name, *user, lists, m_summary, m_signIn));
        // 3 of 4 right gives 75 for level 1, and 1 of 2 gives 50 for level 3. Levels never asked
        // keep -999 and 0.
        QCOMPARE(Fx::readFile(path("MaxWS_04_06.dat")),
                 Fx::katRecord(at(2004, 6, 15), {4, 0, 2, 0}, {3, 0, 1, 0}));
        QCOMPARE(Fx::readFile(user->WordSummaryFile),
                 Fx::levelSummary(38168, {{75, -999, 50, -999}, {1, 0, 1, 0}}));
        QCOMPARE(user->WordFiles, QStringList{path("MaxWS_04_06.dat")});
    }

    // The trainee hears that the day is lost, and why; the summary stays.
    void failedDataFileIsReported()
    {
        auto user = newDetective();
        // A folder with the file's name makes writing the June data file fail.
        QDir(m_folder).mkdir("MaxTS_04_06.dat"); // a folder where the file should go
        const QByteArray summary = Fx::readFile(user->TeleSummaryFile);
        SetClock([] { return QDateTime(QDate(2004, 7, 1), QTime(9, 0)); });
        // The run is lost. One error-kind message names the file, and the telephone summary keeps
        // its earlier bytes.
        QVERIFY(!saveTele(*user, June15, {teleRun(June15, 1, 5, 4)}));
        QCOMPARE(m_messages->entries.size(), 1);
        QCOMPARE(m_messages->entries[0].kind, quint8(mkError));
        QVERIFY(m_messages->lastText().startsWith(
            "Die heutigen Ergebnisse konnten nicht gespeichert werden!\n\r"));
        QVERIFY(m_messages->lastText().contains("MaxTS_04_06.dat"));
        QCOMPARE(Fx::readFile(user->TeleSummaryFile), summary);
    }

    void failedSummaryWriteIsReported()
    {
        auto user = newDetective();
        // Only telephone runs are saved, yet the save fails on the word summary, so every save
        // writes that summary as well.
        user->WordSummaryFile = path("fehlt/MaxWS.dat");
        QVERIFY(!saveTele(*user, June15, {teleRun(June15, 1, 5, 4)}));
        QCOMPARE(m_messages->entries.size(), 1);
        QVERIFY(m_messages->entries[0].plain);
        QVERIFY(m_messages->lastText().startsWith("Fehler beim Erstellen von Dateien: "));
    }

    void saveNeedsSomebody()
    {
        auto user = newDetective();
        // Set after setup succeeded, so only SaveDayResults sees the "-" name.
        m_name = "-";
        QVERIFY(!saveTele(*user, June15, {teleRun(June15, 1, 5, 4)}));
        QCOMPARE(m_messages->lastText(), QString("Kein User ausgewählt"));
    }
};

// Runs the tests without a GUI application. The moc include is needed because the Q_OBJECT class
// is defined in this .cpp.
QTEST_GUILESS_MAIN(TestResultFiles)
#include "tst_resultfiles.moc"
