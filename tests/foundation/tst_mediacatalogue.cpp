/*
 * Checks the media catalogue and how media folders are found: the three file lists (BMP, WAV, and
 * the help pages kept in HLP), how ReadMediaFolders sets InstallPath, BmpPath, WavPath and
 * HlpPath, and how CheckMediaFiles reports the first absent file. ReadMediaFolders takes these
 * paths from a settings file, or without one from the working and program folders. Most tests
 * build a throwaway installation with makeInstallation and change the working folder. They then
 * call ReadMediaFolders before CheckMediaFiles or MediaFile, since those use the path globals it
 * sets. init deletes the settings file first, so a test takes the fallback unless it writes its
 * own file.
 */
#include "Folders.h"
#include "MediaCatalogue.h"
#include "RecordingMessages.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <unistd.h>

namespace {

// Native separator, because every expected path is compared after QDir::toNativeSeparators.
const QString S = QDir::separator();

void touch(const QString &path)
{
    QFile file(path);
    // A failed open fails the running test, but QVERIFY only returns from this helper, so the
    // caller goes on.
    QVERIFY(file.open(QIODevice::WriteOnly));
    // One byte, so the file exists and is not empty.
    file.write("x");
}

// An installation in a fresh folder: BMP, WAV and HLP below it, every
// catalogued file present unless left out.
void makeInstallation(const QString &root, const QStringList &leaveOut = {})
{
    // The help pages of RtfFileList go into HLP, the folder name the tests expect below the
    // installation root.
    const std::array<std::pair<const char *, const QStringList *>, 3> lists = {
        std::pair{"BMP", &BmpFileList}, std::pair{"WAV", &WavFileList}, std::pair{"HLP", &RtfFileList}};
    for (const auto &[folder, names] : lists) {
        QDir(root).mkpath(QLatin1String(folder));
        // leaveOut is matched case-sensitively, so a name is left out only when spelled exactly as
        // in the catalogue.
        for (const QString &name : *names)
            if (!leaveOut.contains(name))
                touch(root + "/" + QLatin1String(folder) + "/" + name);
    }
}

// The machine-wide settings file; XDG_CONFIG_DIRS points at the test's own folder.
QString settingsFile()
{
    // split always yields at least one element, so first() is defined even when the variable is
    // empty.
    const QString dir = qEnvironmentVariable("XDG_CONFIG_DIRS").split(':').first();
    return dir + "/Haselob/KopfWerkHome.conf";
}

void writeSettings(const QByteArray &content)
{
    QDir().mkpath(QFileInfo(settingsFile()).path());
    QFile file(settingsFile());
    // Truncate, so no tail of an earlier, longer content remains.
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(content);
}

} // namespace

class TestMediaCatalogue : public QObject
{
    Q_OBJECT
private slots:
    // QTest calls init before each test function, so every test starts without a settings file.
    void init() { QFile::remove(settingsFile()); }

    void catalogueHasEveryFileOnce()
    {
        // Exact counts, so adding or dropping a catalogue entry fails here first.
        QCOMPARE(BmpFileList.size(), 71);
        QCOMPARE(WavFileList.size(), 65);
        QCOMPARE(RtfFileList.size(), 28);
        for (const QStringList *list : {&BmpFileList, &WavFileList, &RtfFileList}) {
            // Lower-cased copies with duplicates removed: if the size shrinks, two entries differ
            // only in case and would match the same file in a case-insensitive lookup.
            QStringList lower;
            for (const QString &n : *list)
                lower << n.toLower();
            lower.removeDuplicates();
            QCOMPARE(lower.size(), list->size());
        }
        QCOMPARE(WavFileList.first(), QStringLiteral("0.WAV"));
        // Fixed positions pin the catalogue order, which decides which missing file is reported
        // first; J10 comes directly after J1.
        QCOMPARE(WavFileList.at(17), QStringLiteral("J1.WAV"));
        QCOMPARE(WavFileList.at(18), QStringLiteral("J10.WAV"));
        QCOMPARE(WavFileList.last(), QStringLiteral("WAHLTON.WAV"));
        // The help pages end at index 18 and the tip pages begin at 19.
        QCOMPARE(RtfFileList.at(18), QStringLiteral("hlp19.rtf"));
        QCOMPARE(RtfFileList.at(19), QStringLiteral("tip1.rtf"));
    }

    void memoItemsAreCatalogued()
    {
        // Assumes MemoBmpNames and MemoWavNames hold at least ten entries; each must appear in its
        // list with its extension, regardless of case.
        for (std::size_t i = 0; i < 10; ++i) {
            QVERIFY2(std::any_of(BmpFileList.begin(), BmpFileList.end(),
                                 [&](const QString &n) { return n.compare(MemoBmpNames[i] + ".bmp", Qt::CaseInsensitive) == 0; }),
                     qPrintable(MemoBmpNames[i]));
            QVERIFY2(std::any_of(WavFileList.begin(), WavFileList.end(),
                                 [&](const QString &n) { return n.compare(MemoWavNames[i] + ".WAV", Qt::CaseInsensitive) == 0; }),
                     qPrintable(MemoWavNames[i]));
        }
    }

    void withoutSettingsFoldersLieBelowWorkingFolder()
    {
        QTemporaryDir install;
        makeInstallation(install.path());
        // Sets the process's working folder, which ReadMediaFolders uses when there are no
        // settings.
        QDir::setCurrent(install.path());
        QVERIFY(ReadMediaFolders());
        // Without settings the install path is the working folder, in native form with a trailing
        // separator, and each media folder lies one level below it.
        const QString base = QDir::toNativeSeparators(QDir::currentPath()) + S;
        QCOMPARE(InstallPath, base);
        QCOMPARE(BmpPath, base + "BMP" + S);
        QCOMPARE(WavPath, base + "WAV" + S);
        QCOMPARE(HlpPath, base + "HLP" + S);
        // messages collects what CheckMediaFiles reports; a complete installation must report
        // nothing.
        RecordingMessages messages;
        QVERIFY(CheckMediaFiles());
        QVERIFY(messages.entries.isEmpty());
    }

    // The installed layout: the program in bin/, its media in share/kopfwerk/.
    void installedProgramFindsItsSharedMedia()
    {
        QTemporaryDir root;
        QVERIFY(QDir(root.path()).mkpath("usr/bin"));
        makeInstallation(root.path() + "/usr/share/kopfwerk");
        const QString bin = root.path() + "/usr/bin/";
        // The expectation is the canonical path, so the lookup from bin/ must return the shared
        // media folder in resolved form rather than spelled through bin/.. .
        const QString shared = QDir::toNativeSeparators(QDir(root.path() + "/usr/share/kopfwerk").canonicalPath()) + S;
        // The last case shows that the first argument is the folder returned when neither
        // candidate holds the media.
        QCOMPARE(MediaFolderWithoutSettings(bin, bin), shared);
        // ProgramDir is global. It is restored before QVERIFY(read), because a failed check leaves
        // the test function, and ProgramDir would otherwise still point into a deleted temporary
        // folder for later tests.
        const QString savedProgramDir = ProgramDir;
        ProgramDir = bin;
        QDir::setCurrent(bin);
        const bool read = ReadMediaFolders();
        ProgramDir = savedProgramDir;
        QVERIFY(read);
        QCOMPARE(BmpPath, shared + "BMP" + S);
        QCOMPARE(HlpPath, shared + "HLP" + S);
        RecordingMessages messages;
        QVERIFY(CheckMediaFiles());

        // Media beside the program win, as in a build folder.
        makeInstallation(root.path() + "/usr/bin");
        // bin already ends in '/', so the expected value is bin itself in native form.
        QCOMPARE(MediaFolderWithoutSettings(bin, bin), QDir::toNativeSeparators(bin));
        // Neither: the working folder, where the media check reports.
        QTemporaryDir empty;
        // No media beside either folder, so the first argument is returned with a separator
        // appended.
        QCOMPARE(MediaFolderWithoutSettings(empty.path(), empty.path() + "/bin"),
                 QDir::toNativeSeparators(empty.path()) + S);
    }

    void settingsNameTheFolders_data()
    {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<bool>("ok");
        QTest::addColumn<QString>("install");
        QTest::addColumn<QString>("wav");
        QTest::addColumn<QString>("bmp");
        // HlpPath is not compared. A missing trailing separator is added once and an existing one
        // is not doubled, as Bmp=/media/Bmp/ shows.
        QTest::newRow("separators appended")
            << QByteArray("[General]\nPath=/opt/kw\nWav=/media/Wav\nBmp=/media/Bmp/\nHlp=/media/Hlp\n") << true
            << "/opt/kw/" << "/media/Wav/" << "/media/Bmp/";
        // An empty media value still succeeds and becomes just the separator, while an empty or
        // missing Path makes ReadMediaFolders fail.
        QTest::newRow("empty media value is a lone separator")
            << QByteArray("[General]\nPath=/opt/kw/\nWav=\nBmp=/b\nHlp=/h\n") << true << "/opt/kw/" << "/" << "/b/";
        QTest::newRow("empty Path fails") << QByteArray("[General]\nPath=\nWav=/w\nBmp=/b\nHlp=/h\n") << false
                                          << "" << "" << "";
        QTest::newRow("missing Path fails") << QByteArray("[General]\nWav=/w\n") << false << "" << "" << "";
        // An empty file exists but has no Path, so it fails like a missing key.
        QTest::newRow("settings file without values fails") << QByteArray() << false << "" << "" << "";
    }
    void settingsNameTheFolders()
    {
#ifdef Q_OS_WIN
        QSKIP("the settings live in the registry here");
#endif
        QFETCH(QByteArray, content);
        QFETCH(bool, ok);
        writeSettings(content);
        QCOMPARE(ReadMediaFolders(), ok);
        // Failure rows carry empty expectations, and the paths are not compared for them.
        if (!ok)
            return;
        QFETCH(QString, install);
        QFETCH(QString, wav);
        QFETCH(QString, bmp);
        QCOMPARE(InstallPath, install);
        QCOMPARE(WavPath, wav);
        QCOMPARE(BmpPath, bmp);
    }

    void longMediaValueIsCutTo255()
    {
        // 301 bytes: a slash and 300 letters.
        const QByteArray longPath = "/" + QByteArray(300, 'w');
        writeSettings("[General]\nPath=/opt\nWav=" + longPath + "\nBmp=/b\nHlp=/h\n");
        QVERIFY(ReadMediaFolders());
        // Trace: the 301-character value is cut to 255, then the separator is appended, making
        // 256.
        QCOMPARE(WavPath.size(), 256);
        QVERIFY(WavPath.endsWith(S));
    }

    void unreadableSettingsStopTheProgram()
    {
        // root is not stopped by file permissions, so the file would still be read and the check
        // would not hold.
        if (geteuid() == 0)
            QSKIP("root reads every file");
        writeSettings("[General]\nPath=/opt\n");
        // An existing but unreadable file makes ReadMediaFolders fail, whereas an absent file
        // falls back to the working folder.
        QFile::setPermissions(settingsFile(), QFileDevice::Permissions());
        QVERIFY(!ReadMediaFolders());
    }

    // Only the first missing file is named; pictures are checked first.
    void firstMissingFileIsReported_data()
    {
        QTest::addColumn<QStringList>("missing");
        QTest::addColumn<QString>("reported");
        // Pictures are checked before sounds and sounds before pages, so the expected name is the
        // first absent one in that order.
        QTest::newRow("picture before sound") << QStringList{"tueren2.bmp", "0.WAV"} << "tueren2.bmp";
        QTest::newRow("sound before page") << QStringList{"hlp3.rtf", "WAHLTON.WAV"} << "WAHLTON.WAV";
        QTest::newRow("last tip page") << QStringList{"tip9.rtf"} << "tip9.rtf";
        // Within one list the catalogue order decides, not the order of the missing list.
        QTest::newRow("catalogue order within pictures") << QStringList{"Wolken.bmp", "Abdruck_2.bmp"} << "Abdruck_2.bmp";
    }
    void firstMissingFileIsReported()
    {
        QFETCH(QStringList, missing);
        QFETCH(QString, reported);
        QTemporaryDir install;
        // ReadMediaFolders still succeeds here; absent files show up only in CheckMediaFiles.
        makeInstallation(install.path(), missing);
        QDir::setCurrent(install.path());
        QVERIFY(ReadMediaFolders());
        RecordingMessages messages;
        QVERIFY(!CheckMediaFiles());
        // Exactly one message, because the check stops at the first absent file.
        QCOMPARE(messages.entries.size(), 1);
        QCOMPARE(messages.entries.first().kind, quint8(mkError));
        QCOMPARE(messages.entries.first().buttons, tMsgDlgButtons(mbOK));
        QCOMPARE(messages.lastText(), MissingFileMessage(reported));
        // The literal prefix pins the German wording, including its \n\r break, independently of
        // MissingFileMessage.
        QVERIFY(messages.lastText().startsWith("Die Datei \"" + reported + "\"\n\r konnte nicht gefunden werden."));
    }

    void missingMediaFolderIsReportedNotFatal()
    {
        QTemporaryDir install;
        QDir::setCurrent(install.path()); // no media folders at all
        // Even with no media folders at all, ReadMediaFolders returns true; only CheckMediaFiles
        // fails.
        QVERIFY(ReadMediaFolders());
        RecordingMessages messages;
        QVERIFY(!CheckMediaFiles());
        // Abdruck_1.bmp is reported when nothing exists, so it is the first file checked.
        QCOMPARE(messages.lastText(), MissingFileMessage(QStringLiteral("Abdruck_1.bmp")));
    }

    void namesMatchWithoutRegardToCase()
    {
        QTemporaryDir install;
        // The catalogue spellings of two pictures are left out and replaced by differently cased
        // files on disk.
        makeInstallation(install.path(), {"geige.bmp", "tueren2.bmp"});
        touch(install.path() + "/BMP/GEIGE.BMP");
        touch(install.path() + "/BMP/Tueren2.BMP");
        QDir::setCurrent(install.path());
        QVERIFY(ReadMediaFolders());
        RecordingMessages messages;
        QVERIFY(CheckMediaFiles());
        // MediaFile returns the spelling found on disk. For an absent name it returns the
        // catalogue spelling unchanged, so only MediaFileExists tells the two apart.
        QCOMPARE(MediaFile(BmpPath, "Geige.bmp"), BmpPath + "GEIGE.BMP");
        QCOMPARE(MediaFile(BmpPath, "tueren2.bmp"), BmpPath + "Tueren2.BMP");
        QCOMPARE(MediaFile(BmpPath, "nichtda.bmp"), BmpPath + "nichtda.bmp");
        QVERIFY(!MediaFileExists(BmpPath, "nichtda.bmp"));
    }
};

// Runs with a QCoreApplication and no GUI; the moc include is needed because the Q_OBJECT class is
// declared in this .cpp.
QTEST_GUILESS_MAIN(TestMediaCatalogue)
#include "tst_mediacatalogue.moc"
