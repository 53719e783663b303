/*
 * Qt Test cases for reading and writing the user registry through Session::loadRegistry,
 * SaveRegistry and ReadRegistryFile: field round trips, record size, refusal of texts that cannot
 * be stored, exact name lookup, replacing the list on reload, and how damaged files are reported.
 * Before each test, init() builds a fresh temporary data folder, a Session on it, a
 * RecordingMessages and a fixed clock, and cleanup() tears all of them down. Fixture files are
 * built with the Fx helpers and written into the data folder before a load. Tests then check the
 * loaded users and the count, text, kind and plain flag of the recorded messages.
 */
#include "Clock.h"
#include "Folders.h"
#include "RecordingMessages.h"
#include "ResultFiles.h"
#include "Session.h"
#include "StoreFixtures.h"
#include "UserRegistry.h"

#include <QTemporaryDir>
#include <QTest>

class TestUserRegistry : public QObject
{
    Q_OBJECT

    QTemporaryDir *m_dir = nullptr;
    // Recreated for every test, so a test can expect exactly one entry, or none, from its own load
    // or save.
    RecordingMessages *m_messages = nullptr;
    Session *m_session = nullptr;

    QString folder() const { return m_session->dataFolder(); }
    // Joins by plain concatenation, so it relies on the folder string ending in the separator that
    // init() appends.
    QString path(const QString &name) const { return folder() + name; }

    // A user whose four summary files exist in the data folder.
    Fx::User userWithSummaries(const QString &name)
    {
        Fx::User u;
        u.name = name;
        // The index fixes the slot: entries 0 and 1 get a span summary, and 2 and 3 a level
        // summary. For example, "Max" with i = 2 writes path("MaxWS.dat").
        const char *codes[4] = {"TS", "BS", "WS", "BK"};
        for (int i = 0; i < 4; ++i) {
            u.summaries[i] = path(name + codes[i] + ".dat");
            Fx::writeFile(u.summaries[i], i < 2 ? Fx::spanSummary(38139, Fx::FreshSpan)
                                                : Fx::levelSummary(38139, Fx::FreshLevels));
        }
        return u;
    }

private slots:
    void init()
    {
        m_dir = new QTemporaryDir;
        m_session = new Session(m_dir->path() + "/");
        m_messages = new RecordingMessages;
        // With the clock fixed at 30 June 2004, 10:00, a new user's RegDate is expected to be
        // 38168.0, the date without its time of day.
        SetClock([] { return QDateTime(QDate(2004, 6, 30), QTime(10, 0)); });
    }
    void cleanup()
    {
        delete m_messages;
        delete m_session;
        // The folder is deleted last, and every file a test wrote goes with it.
        delete m_dir;
        // An empty function resets the clock, so the fixed time does not carry into other tests.
        SetClock({});
    }

    void newUserHasItsDefaults()
    {
        const tUser u;
        QCOMPARE(u.RegDate, 38168.0); // today, no time of day
        QCOMPARE(u.TeleStart.values, (std::array<qint32, 3>{3, 3, 3}));
        QCOMPARE(u.MemoStart.values, (std::array<qint32, 3>{1, 1, 1}));
        QCOMPARE(u.Door, qint16(0));
        QVERIFY(u.TeleFiles.isEmpty() && u.TeleEntry.FileName.isEmpty() && u.TeleEntry.LastAppend == 0);
    }

    void missingRegistryIsCreatedEmpty()
    {
        // A missing registry counts as a successful load. It writes the magic followed by a
        // two-byte zero user count, which is the 12-byte empty file.
        QVERIFY(m_session->loadRegistry("Max"));
        QCOMPARE(m_session->registryFile(), path("Max.mnu"));
        QCOMPARE(Fx::readFile(m_session->registryFile()), Fx::Magic + QByteArray(2, '\0'));
        QCOMPARE(qint64(Fx::readFile(m_session->registryFile()).size()), EmptyRegistrySize);
        QVERIFY(m_session->users().empty());
        QVERIFY(m_messages->entries.isEmpty());
    }

    void rejectsWrongMagic_data()
    {
        QTest::addColumn<QByteArray>("head");
        QByteArray first = Fx::Magic;
        first[0] = 8;
        QTest::newRow("first byte not 9") << first;
        for (int i = 1; i < 10; ++i) {
            QByteArray changed = Fx::Magic;
            // Flipping bit 0x20 changes exactly the byte at position i; for a letter this is a
            // change of case only.
            changed[i] = char(changed[i] ^ 0x20);
            QTest::newRow(qPrintable(QString("character %1 differs").arg(i))) << changed;
        }
        QTest::newRow("shorter than the magic") << QByteArray("\x09Kopf");
    }
    void rejectsWrongMagic()
    {
        QFETCH(QByteArray, head);
        Fx::writeFile(path("Max.mnu"), head + QByteArray(2, '\0'));
        // The user appended first shows that a rejected file also empties any list loaded before.
        m_session->appendUser(std::make_unique<tUser>());
        QVERIFY(!m_session->loadRegistry("Max"));
        QCOMPARE(m_messages->entries.size(), 1);
        QCOMPARE(m_messages->lastText(), QString("Ungültige Benutzerinformationen!"));
        QCOMPARE(m_messages->entries.last().kind, quint8(mkError));
        QVERIFY(m_session->users().empty());
    }

    void readsEveryFieldAndWritesItBack()
    {
        Fx::User u = userWithSummaries("Max");
        // 255 characters is the largest allowed length, and the leading 0xE4 checks a character
        // outside ASCII.
        u.name = QString(254, 'x').prepend(QChar(0xE4)); // 255 characters, one beyond ASCII
        u.regDate = 38139.5;
        u.reserved = 7;
        u.lists[0] = {path("MaxTS_04_05.dat"), path("MaxTS_04_06.dat")};
        u.lists[2] = {"C:\\Daten\\MaxWS_04_05.dat", path("MaxWS_04_06.dat")}; // one written on Windows
        Fx::writeFile(path("MaxWS_04_06.dat"), {});
        u.lastAppend[0] = 38168.25;
        u.entries[0] = path("MaxTS_04_06.dat");
        u.lastAppend[2] = 38160;
        u.entries[2] = path("MaxWS_04_06.dat");
        u.door = 3;
        u.teleStart[0] = 5, u.teleStart[1] = 4, u.teleStart[2] = 6;
        u.memoStart[0] = 2, u.memoStart[1] = 1, u.memoStart[2] = 7;
        // Filler bytes after each text are not read.
        const QByteArray file = Fx::registry({u}, char(0xCC));
        // The 12 bytes are the 10-byte magic and the two-byte user count, 2379 is the fixed part
        // of one record, and each of the four list entries adds 256 bytes.
        QCOMPARE(file.size(), 12 + 2379 + 4 * 256);
        Fx::writeFile(path("Max.mnu"), file);

        QVERIFY(m_session->loadRegistry("Max"));
        QCOMPARE(m_session->users().size(), std::size_t(1));
        const tUser &r = *m_session->users()[0];
        QCOMPARE(r.Name, u.name);
        QCOMPARE(r.Name.size(), 255);
        QCOMPARE(r.RegDate, 38139.5);
        QCOMPARE(r.Reserved, quint8(7));
        QCOMPARE(r.TeleFiles, u.lists[0]);
        // lists[1] was never set, so MemoFiles must come back empty.
        QVERIFY(r.MemoFiles.isEmpty());
        // The name written on Windows names the file in the data folder in use.
        QCOMPARE(r.WordFiles, (QStringList{path("MaxWS_04_05.dat"), path("MaxWS_04_06.dat")}));
        QVERIFY(r.PictureFiles.isEmpty());
        QCOMPARE(r.TeleSummaryFile, u.summaries[0]);
        QCOMPARE(r.PictureSummaryFile, u.summaries[3]);
        QCOMPARE(r.TeleEntry, (tEntry{38168.25, path("MaxTS_04_06.dat")}));
        QCOMPARE(r.WordEntry, (tEntry{38160, path("MaxWS_04_06.dat")}));
        QCOMPARE(r.MemoEntry, tEntry{});
        QCOMPARE(r.Door, qint16(3));
        QCOMPARE(r.TeleStart.values, (std::array<qint32, 3>{5, 4, 6}));
        QCOMPARE(r.MemoStart.values, (std::array<qint32, 3>{2, 1, 7}));

        // The writer gives the same bytes, its filler being zeros, with the
        // name of the other folder rebased.
        QVERIFY(SaveRegistry(path("Copy.mnu"), m_session->users()));
        // The expected bytes use the rebased name and the default zero filler, since no filler is
        // passed here.
        u.lists[2][0] = path("MaxWS_04_05.dat");
        QCOMPARE(Fx::readFile(path("Copy.mnu")), Fx::registry({u}));
        QVERIFY(m_messages->entries.isEmpty());
    }

    void recordGrowsByListEntries_data()
    {
        QTest::addColumn<int>("entries");
        QTest::newRow("four empty lists") << 0;
        QTest::newRow("one entry") << 1;
        QTest::newRow("entries in every list") << 7;
    }
    void recordGrowsByListEntries()
    {
        QFETCH(int, entries);
        auto u = std::make_unique<tUser>();
        u->Name = "Max";
        // i % 4 cycles through the four lists. Seven entries give Tele 2, Memo 2, Word 2 and
        // Picture 1.
        for (int i = 0; i < entries; ++i)
            (i % 4 == 0   ? u->TeleFiles
             : i % 4 == 1 ? u->MemoFiles
             : i % 4 == 2 ? u->WordFiles
                          : u->PictureFiles)
                << path(QString("MaxXX_04_%1.dat").arg(i));
        m_session->appendUser(std::move(u));
        QVERIFY(SaveRegistry(path("Max.mnu"), m_session->users()));
        // For example, 7 entries give 12 + 2379 + 1792 = 4183 bytes.
        QCOMPARE(QFileInfo(path("Max.mnu")).size(), 12 + 2379 + 256 * entries);
    }

    // A name or a file name longer than a short text holds used to be cut
    // silently, so two long names could end up as one; now the save refuses.
    void longTextsAreRefusedNotCut_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("fileName");
        QTest::newRow("name of 256") << QString(256, 'N') << QString();
        QTest::newRow("file name of 256") << QStringLiteral("Max") << QString(256, 'f');
    }
    void longTextsAreRefusedNotCut()
    {
        QFETCH(QString, name);
        QFETCH(QString, fileName);
        // A registry with no users is written first; it must still be byte for byte the same after
        // the refused save.
        Fx::writeFile(path("Max.mnu"), Fx::registry({}));
        auto u = std::make_unique<tUser>();
        u->Name = name;
        if (!fileName.isEmpty())
            u->TeleFiles << fileName;
        m_session->appendUser(std::move(u));
        QVERIFY(!SaveRegistry(path("Max.mnu"), m_session->users()));
        QVERIFY(m_messages->lastText().contains(QStringLiteral("länger als 255 Zeichen")));
        QCOMPARE(Fx::readFile(path("Max.mnu")), Fx::registry({}));
    }

    void textsOf255AreKeptWhole()
    {
        auto u = std::make_unique<tUser>();
        u->Name = QString(255, 'N');
        u->TeleFiles << QString(255, 'f');
        m_session->appendUser(std::move(u));
        QVERIFY(SaveRegistry(path("Max.mnu"), m_session->users()));
        std::vector<std::unique_ptr<tUser>> read;
        QString error;
        // Reads straight into a vector with its own error text, bypassing Session and its
        // messages.
        QCOMPARE(ReadRegistryFile(path("Max.mnu"), read, error), tRegistryRead::Read);
        QCOMPARE(read[0]->Name, QString(255, 'N'));
        QCOMPARE(read[0]->TeleFiles, QStringList{QString(255, 'f')});
    }

    void refusesTextWindows1252CannotStore()
    {
        Fx::writeFile(path("Max.mnu"), Fx::registry({}));
        auto u = std::make_unique<tUser>();
        // Ł has no Windows-1252 code, so the save fails and the message quotes the name.
        u->Name = QString::fromUtf8("Łukasz");
        m_session->appendUser(std::move(u));
        QVERIFY(!SaveRegistry(path("Max.mnu"), m_session->users()));
        QVERIFY(m_messages->lastText().startsWith("Fehler: "));
        QVERIFY(m_messages->lastText().contains(QString::fromUtf8("Łukasz")));
        QCOMPARE(Fx::readFile(path("Max.mnu")), Fx::registry({}));
    }

    void findUserComparesExactly_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("found"); // index in m_session->users(), -1 none
        QTest::newRow("same name") << "Max" << 0;
        QTest::newRow("second user") << "Moritz" << 1;
        QTest::newRow("lower case") << "max" << -1;
        QTest::newRow("upper case") << "MAX" << -1;
        QTest::newRow("trailing blank") << "Max " << -1;
    }
    void findUserComparesExactly()
    {
        QFETCH(QString, name);
        QFETCH(int, found);
        for (const char *n : {"Max", "Moritz"}) {
            auto u = std::make_unique<tUser>();
            u->Name = n;
            m_session->appendUser(std::move(u));
        }
        // findUser answers the pointer owned by users(), or nullptr; case and a trailing blank
        // both make a name differ.
        QCOMPARE(m_session->findUser(name),
                 found < 0 ? nullptr : m_session->users()[std::size_t(found)].get());
    }

    void secondLoadReplacesTheList()
    {
        Fx::writeFile(path("Max.mnu"), Fx::registry({userWithSummaries("Max"), userWithSummaries("Moritz")}));
        QVERIFY(m_session->loadRegistry("Max"));
        QCOMPARE(m_session->users().size(), std::size_t(2));
        // The selected user lives in the first list. The reload drops that list, so user() must
        // become nullptr instead of keeping a dangling pointer.
        m_session->setUser(m_session->findUser("Max"));
        Fx::writeFile(path("Erika.mnu"), Fx::registry({userWithSummaries("Erika")}));
        QVERIFY(m_session->loadRegistry("Erika"));
        QCOMPARE(m_session->registryFile(), path("Erika.mnu"));
        QCOMPARE(m_session->users().size(), std::size_t(1));
        QCOMPARE(m_session->users()[0]->Name, QString("Erika"));
        QCOMPARE(m_session->user(), nullptr); // pointed into the dropped list
    }

    // Each row damages a fixture of one or two users: cut to keep bytes
    // (negative: drop that many at the end), or a count patched at offset.
    void damagedFileIsReported_data()
    {
        QTest::addColumn<int>("users");
        QTest::addColumn<int>("keep");
        QTest::addColumn<int>("patchAt");
        QTest::addColumn<int>("usersKept");
        // Keeping only 11 bytes cuts into the two-byte user count, which starts at offset 10.
        QTest::newRow("count cut") << 1 << 11 << 0 << 0;
        QTest::newRow("name cut") << 1 << 100 << 0 << 0;
        QTest::newRow("last start length cut") << 1 << -1 << 0 << 0;
        // Dropping 300 bytes from a two-user file damages only the second record, so the first
        // user stays loaded.
        QTest::newRow("second user cut") << 2 << -300 << 0 << 1;
        // 12 + 256 + 8 + 1 = 277 is the offset after the header, the 256-byte name, the 8-byte
        // RegDate and the 1-byte Reserved, where the first list count is read.
        QTest::newRow("list count beyond the file") << 1 << 0 << 12 + 256 + 8 + 1 << 0;
        // The count is patched to 65535, but the file holds one record; that user is read and then
        // the next read fails.
        QTest::newRow("user count beyond the file") << 1 << 0 << 10 << 1;
    }
    void damagedFileIsReported()
    {
        QFETCH(int, users);
        QFETCH(int, keep);
        QFETCH(int, patchAt);
        QFETCH(int, usersKept);
        QByteArray file = users == 1 ? Fx::registry({userWithSummaries("Max")})
                                     : Fx::registry({userWithSummaries("Max"), userWithSummaries("Moritz")});
        if (keep > 0)
            file.truncate(keep);
        else if (keep < 0)
            file.chop(-keep);
        if (patchAt)
            file.replace(patchAt, 2, Fx::u16(0xFFFF));
        Fx::writeFile(path("Max.mnu"), file);
        QVERIFY(!m_session->loadRegistry("Max"));
        QCOMPARE(m_messages->entries.size(), 1);
        QVERIFY2(m_messages->lastText().startsWith("Fehler: "), qPrintable(m_messages->lastText()));
        QVERIFY(m_messages->lastText().contains("Max.mnu"));
        QCOMPARE(m_messages->entries.last().kind, quint8(mkError));
        // These format errors are recorded with plain false, whereas a failure to read a summary
        // file is recorded with plain true.
        QVERIFY(!m_messages->entries.last().plain);
        QCOMPARE(int(m_session->users().size()), usersKept);
    }

    void unreadableSummaryStopsAfterThatUser()
    {
        Fx::User max = userWithSummaries("Max");
        Fx::User moritz = userWithSummaries("Moritz");
        // The first user's own record is still complete, so loading keeps that user and then stops
        // before Moritz.
        QFile::remove(max.summaries[2]); // word summary of the first user
        Fx::writeFile(path("Max.mnu"), Fx::registry({max, moritz}));
        QVERIFY(!m_session->loadRegistry("Max"));
        QCOMPARE(m_session->users().size(), std::size_t(1));
        QCOMPARE(m_messages->entries.size(), 1);
        QVERIFY(m_messages->entries[0].plain);
        QVERIFY(m_messages->lastText().startsWith("Fehler beim Lesen von Dateien: "));
    }

#ifdef Q_OS_UNIX
    // The registry is replaced only by a complete new file: a full disk
    // leaves the old one as it was, and no stray temporary file.
    void failedSaveKeepsTheOldFile()
    {
        const QByteArray old = Fx::registry({userWithSummaries("Max")});
        Fx::writeFile(path("Max.mnu"), old);
        auto u = std::make_unique<tUser>();
        u->Name = "Max";
        for (int i = 0; i < 20; ++i)
            u->TeleFiles << path(QString("MaxTS_%1.dat").arg(i));
        m_session->appendUser(std::move(u));
        {
            // Twenty entries make a file of 12 + 2379 + 5120 = 7511 bytes, above the 4000-byte
            // limit. The limit ends with this block, before the old file is compared.
            Fx::FileSizeLimit limit(4000);
            QVERIFY(!SaveRegistry(path("Max.mnu"), m_session->users()));
        }
        QCOMPARE(Fx::readFile(path("Max.mnu")), old);
        QCOMPARE(m_messages->entries.size(), 1);
        QVERIFY(m_messages->lastText().startsWith("Fehler: "));
        QCOMPARE(m_messages->entries[0].kind, quint8(mkError));
        // Only the original registry may remain, with no partial copy under a .mnu or .tmp name.
        QCOMPARE(QDir(folder()).entryList({"*.mnu*", "*.tmp"}, QDir::Files), QStringList{"Max.mnu"});
    }
#endif

    void saveIntoMissingFolderIsReported()
    {
        // The subfolder "fehlt" is never created, so the file cannot be opened for writing.
        QVERIFY(!SaveRegistry(path("fehlt/Max.mnu"), m_session->users()));
        QVERIFY(m_messages->lastText().startsWith("Fehler: "));
    }
};

QTEST_GUILESS_MAIN(TestUserRegistry)
#include "tst_userregistry.moc"
