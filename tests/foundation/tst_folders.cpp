/*
 * Checks the path helpers. WithBackslash trims blanks and ends a non-empty path with the native
 * separator, and ZeroPad pads a number to a width without cutting it. ForceFolders creates every
 * missing level and reports failures with a fixed message prefix. SetUpDataPath builds the data
 * folder below the shared data location and creates it, and SetUpProgramDir keeps the folder part
 * of a program path. DataPath and ProgramDir are shared globals set by those setup calls, so each
 * test reads them right after the call.
 */
#include "Folders.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

namespace {
// The native separator is a backslash on Windows and a slash elsewhere, so every expected path is
// built with it.
const QString S = QDir::separator();
}

class TestFolders : public QObject
{
    Q_OBJECT
private slots:
    void withBackslash_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("expected");
        // Blanks on both sides are trimmed before the separator is added.
        QTest::newRow("blanks around") << " " + QString("/daten") + "  " << "/daten" + S;
        QTest::newRow("already ends") << "/daten" + S << "/daten" + S;
        // An empty path stays empty; no lone separator is added.
        QTest::newRow("empty") << "" << "";
        // A path of only blanks trims down to empty and gets no separator either.
        QTest::newRow("only blanks") << "   " << "";
    }
    void withBackslash()
    {
        QFETCH(QString, path);
        QFETCH(QString, expected);
        QCOMPARE(WithBackslash(path), expected);
    }

    void zeroPad_data()
    {
        QTest::addColumn<qint64>("number");
        QTest::addColumn<int>("width");
        QTest::addColumn<QString>("expected");
        QTest::newRow("7 to 2") << qint64(7) << 2 << "07";
        // The width is a minimum, so longer numbers are never cut.
        QTest::newRow("123 stays") << qint64(123) << 2 << "123";
        QTest::newRow("month 12") << qint64(12) << 2 << "12";
        // Width 0 means no padding at all.
        QTest::newRow("width 0") << qint64(5) << 0 << "5";
    }
    void zeroPad()
    {
        QFETCH(qint64, number);
        QFETCH(int, width);
        QFETCH(QString, expected);
        QCOMPARE(ZeroPad(number, width), expected);
    }

    void forceFoldersCreatesEveryLevel()
    {
        QTemporaryDir tmp;
        const QString deep = tmp.path() + S + "a" + S + "b" + S + "c" + S;
        QString error;
        QVERIFY(ForceFolders(deep, &error));
        QVERIFY(QFileInfo(tmp.path() + "/a/b/c").isDir());
        QVERIFY(ForceFolders(deep, &error)); // existing folder is left alone
        // The error pointer may be left out, and a bare drive name is accepted.
        QVERIFY(ForceFolders(QStringLiteral("C:")));
    }

    void forceFoldersFailures_data()
    {
        QTest::addColumn<bool>("empty");
        QTest::newRow("empty path") << true;
        // A plain file standing where a folder level should be makes creation fail.
        QTest::newRow("a file in the way") << false;
    }
    void forceFoldersFailures()
    {
        QFETCH(bool, empty);
        QTemporaryDir tmp;
        QString path;
        if (!empty) {
            QFile file(tmp.path() + "/plain");
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.close();
            path = tmp.path() + "/plain/sub/";
        }
        QString error;
        QVERIFY(!ForceFolders(path, &error));
        // Both failures start with the same fixed message.
        QVERIFY(error.startsWith(QStringLiteral("Das Verzeichnis kann nicht erstellt werden")));
    }

    void dataFolderLiesBelowSharedDocuments()
    {
        QTemporaryDir shared;
        // Setting XDG_DATA_HOME moves the shared data location into the temporary folder, which is
        // where Qt's standard paths look for it on Unix-like systems.
        qputenv("XDG_DATA_HOME", QFile::encodeName(shared.path()));
        QString error;
        QVERIFY(SetUpDataPath(&error));
        // The data folder lies three levels below that location and is written with native
        // separators and a trailing separator.
        const QString expected = QDir::toNativeSeparators(shared.path()) + S + "Haselob" + S + "KopfWerk" + S +
                                 "Daten" + S;
        QCOMPARE(DataPath, expected);
        QVERIFY(QFileInfo(DataPath).isDir());
    }

    // A data folder that cannot be created is reported with the system's
    // reason, and the start-up goes on with the path it has.
    void uncreatableDataFolderIsReported()
    {
        QTemporaryDir tmp;
        const QString notAFolder = tmp.path() + "/shared";
        QFile file(notAFolder);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.close();
        qputenv("XDG_DATA_HOME", QFile::encodeName(notAFolder));
        QString error;
        // A file where the shared location should be makes the folder impossible to create.
        QVERIFY(!SetUpDataPath(&error));
        // The error text names the path that could not be created.
        QVERIFY(error.contains(QStringLiteral("Haselob")));
        // Even on failure DataPath is set, so start-up can go on with it.
        QVERIFY(DataPath.endsWith(S + "Daten" + S));
    }

    void programDirKeepsCaseWhereNamesAreCaseSensitive()
    {
        // The last component is taken as the program file and dropped, leaving its folder with a
        // trailing separator.
        SetUpProgramDir(QStringLiteral("/Opt/KopfWerk/Program/KW"));
#ifdef Q_OS_WIN
        // On Windows the folder is lower-cased and gets a drive and backslashes; elsewhere it
        // keeps its case.
        QCOMPARE(ProgramDir, QStringLiteral("c:\\opt\\kopfwerk\\program\\"));
#else
        QCOMPARE(ProgramDir, QStringLiteral("/Opt/KopfWerk/Program/"));
#endif
    }
};

QTEST_GUILESS_MAIN(TestFolders)
#include "tst_folders.moc"
