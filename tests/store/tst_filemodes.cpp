// Who may read a detective's files on a Unix-like system: in a data folder
// the program makes, only its own account; in a shared folder owned by a
// group with the setgid bit, that group too; a mode found is never widened,
// also when the program rewrites a file.

#include "Folders.h"
#include "HostSystem.h"
#include "StoreFiles.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <sys/stat.h>
#include <unistd.h>

namespace {

int modeOf(const QString &path)
{
    struct stat info;
    if (::stat(QFile::encodeName(path).constData(), &info) != 0)
        return -1;
    return int(info.st_mode & 07777);
}

gid_t groupOf(const QString &path)
{
    struct stat info;
    ::stat(QFile::encodeName(path).constData(), &info);
    return info.st_gid;
}

} // namespace

class TestFileModes : public QObject
{
    Q_OBJECT

    mode_t m_mask = 022;

private slots:
    void init()
    {
        // The process's mask as a desktop session usually has it.
        m_mask = ::umask(022);
    }
    void cleanup() { ::umask(m_mask); }

    void modes_data()
    {
        QTest::addColumn<int>("folderMode"); // 0: the program makes the folder
        QTest::addColumn<int>("foundFileMode"); // -1: no file there before
        QTest::addColumn<int>("rewrittenMode");
        QTest::addColumn<int>("newFileMode");
        QTest::addColumn<int>("expectedFolderMode");

        QTest::newRow("made by the program") << 0 << -1 << 0600 << 0600 << 0700;
        QTest::newRow("made by the program, wide file put in") << 0 << 0644 << 0600 << 0600 << 0700;
        QTest::newRow("own folder found, kept") << 0755 << 0644 << 0600 << 0600 << 0755;
        QTest::newRow("clinic group folder") << 02770 << -1 << 0660 << 0660 << 02770;
        QTest::newRow("clinic group folder, file for all") << 02770 << 0666 << 0660 << 0660 << 02770;
        QTest::newRow("clinic group folder, narrow file stays narrow") << 02770 << 0640 << 0640 << 0660 << 02770;
        QTest::newRow("clinic group folder, owner only file") << 02770 << 0600 << 0600 << 0660 << 02770;
    }
    void modes()
    {
        QFETCH(int, folderMode);
        QFETCH(int, foundFileMode);
        QFETCH(int, rewrittenMode);
        QFETCH(int, newFileMode);
        QFETCH(int, expectedFolderMode);

        QTemporaryDir base;
        QVERIFY(base.isValid());
        QString folder;
        if (folderMode == 0) {
            folder = base.filePath(QStringLiteral("Haselob/KopfWerk/Daten")) + u'/';
        } else {
            folder = base.filePath(QStringLiteral("Daten")) + u'/';
            QVERIFY(QDir().mkpath(folder));
            QCOMPARE(::chmod(QFile::encodeName(folder).constData(), mode_t(folderMode)), 0);
        }

        // As the program starts: the modes first, then the folder.
        SetDataFolderModes(folder);
        QVERIFY(ForceFolders(folder));
        QCOMPARE(modeOf(folder) & 07777, expectedFolderMode);
        if (folderMode == 0) {
            // Everything the program made on the way is its account's alone.
            QCOMPARE(modeOf(base.filePath(QStringLiteral("Haselob"))), 0700);
        }

        // A file put there by other means (copied in, an older version).
        const QString rewritten = folder + QStringLiteral("Max.mnu");
        if (foundFileMode >= 0) {
            QVERIFY(QFile(rewritten).open(QIODevice::WriteOnly));
            QCOMPARE(::chmod(QFile::encodeName(rewritten).constData(), mode_t(foundFileMode)), 0);
        }

        QString error;
        QVERIFY2(ReplaceFile(rewritten, "registry", error), qPrintable(error));
        QCOMPARE(modeOf(rewritten), rewrittenMode);
        // A file made in place (a journal, a monthly data file).
        QFile made(folder + QStringLiteral("Max.jnl"));
        QVERIFY(made.open(QIODevice::WriteOnly | QIODevice::Append));
        made.close();
        QCOMPARE(modeOf(made.fileName()), newFileMode);
        if (folderMode & 02000) {
            // The files belong to the folder's group, for every therapist's
            // account in it.
            QCOMPARE(groupOf(rewritten), groupOf(folder));
            QCOMPARE(groupOf(made.fileName()), groupOf(folder));
        }
    }
};

QTEST_GUILESS_MAIN(TestFileModes)
#include "tst_filemodes.moc"
