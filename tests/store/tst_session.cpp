// The session: sign-in and creation of a detective, the day's runs and
// their journal, the exit save, the recovery of a journal a crash left, and
// sessions on different data folders side by side. Files are checked byte
// by byte against fixtures put together from the documented layouts.

#include "Clock.h"
#include "DayJournal.h"
#include "RecordingMessages.h"
#include "ResultFiles.h"
#include "Session.h"
#include "StoreFixtures.h"
#include "UserRegistry.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

namespace {

// Dates are days held as doubles, so 10 / 24.0 adds ten hours and 5 / 1440.0 adds five minutes.
const tDateTime June15 = 38153 + 10 / 24.0; // 2004-06-15 10:00, the sign-in
// This is the day of the clock that init fixes, so files the session creates in these tests carry
// this date.
const double June30 = 38168;                // 2004-06-30, the date summaries are written

// One telephone run in mode 1, five minutes after sign-in: length 3 tried 4 times with 3 right,
// best length 5, lengths 3 to 6.
tTeleStat teleRun()
{
    tTeleStat r;
    r.Mode = 1;
    r.DateTime = June15 + 5 / 1440.0;
    r.TaskCount = 10;
    r.BestLength = 5;
    r.ShortestLength = 3;
    r.LongestLength = 6;
    r.Trials[3] = 4;
    r.Right[3] = 3;
    return r;
}

// One word run twelve minutes after sign-in. Asked[1] and Asked[2] become the first two of the
// four slots in WordRunBytes, so 4 and 2 become {4, 2, 0, 0}.
tWortKatStat wordRun()
{
    tWortKatStat r;
    r.DateTime = June15 + 12 / 1440.0;
    r.Asked[1] = 4;
    r.Correct[1] = 3;
    r.Asked[2] = 2;
    r.Correct[2] = 1;
    return r;
}
const QByteArray WordRunBytes = Fx::katRecord(June15 + 12 / 1440.0, {4, 2, 0, 0}, {3, 1, 0, 0});

// The summaries after teleRun and wordRun on fresh ones.
const QByteArray TeleSummaryAfterRun = Fx::spanSummary(June30, {{6, -999, -999}, {5, -999, -999}, {1, 0, 0}});
// For the word run, 3 right of 4 at level 1 gives 75 and 1 right of 2 at level 2 gives 50. The
// untouched levels keep -999, and the second list counts one run at each of the two levels.
const QByteArray WordSummaryAfterRun = Fx::levelSummary(June30, {{75, 50, -999, -999}, {1, 1, 0, 0}});

// A journal entry from the documented layout.
QByteArray journalEntry(quint8 type, double signIn, quint8 exercise, const QByteArray &bytes,
                        std::array<qint32, 6> starts = {3, 3, 3, 1, 1, 1})
{
    // The payload is the sign-in time as f64, the exercise number as one byte and the record
    // bytes.
    QByteArray payload = Fx::f64(signIn) + char(exercise) + bytes;
    // Only type 1 entries carry the six start lengths, by default 3, 3, 3, 1, 1, 1.
    if (type == 1)
        for (qint32 s : starts)
            payload += Fx::i32(s);
    // The checked part is the type byte, the payload length as i32 and the payload. The first four
    // bytes of its SHA-1 follow, so the checksum also covers the type and the length.
    const QByteArray checked = QByteArray(1, char(type)) + Fx::i32(qint32(payload.size())) + payload;
    return checked + QCryptographicHash::hash(checked, QCryptographicHash::Sha1).left(4);
}

// The registry record of a detective the program created today in folder.
Fx::User createdUser(const QString &folder, const QString &name, qint16 door)
{
    Fx::User u;
    u.name = name;
    u.regDate = June30;
    // Summary files are named folder + name + code + ".dat", such as MaxTS.dat, and the code order
    // TS, BS, WS, BK matches the summaries array.
    const char *codes[4] = {"TS", "BS", "WS", "BK"};
    for (int i = 0; i < 4; ++i)
        u.summaries[i] = folder + name + codes[i] + ".dat";
    u.door = door;
    return u;
}

} // namespace

class TestSession : public QObject
{
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> m_dir;
    // Tests expect it empty after each successful step and to hold exactly one entry after an
    // unreadable registry.
    std::unique_ptr<RecordingMessages> m_messages;

    // The trailing slash lets a file name be appended directly; the sessions are built on this
    // same string.
    QString folder() const { return m_dir->path() + "/"; }
    QString path(const QString &name) const { return folder() + name; }

    // A detective of the registry name.mnu whose summaries exist; the
    // telephone summary's best length of mode 1 tells the detectives apart.
    Fx::User userWithSummaries(const QString &name, qint32 teleBest)
    {
        Fx::User u;
        u.name = name;
        const char *codes[4] = {"TS", "BS", "WS", "BK"};
        for (int i = 0; i < 4; ++i) {
            u.summaries[i] = path(name + codes[i] + ".dat");
            // The telephone summary gets teleBest in mode 1 and one less in mode 2, and the other
            // three summaries are fresh. The loaded best length then shows whose summary the
            // sign-in read.
            Fx::writeFile(u.summaries[i], i == 0   ? Fx::spanSummary(38000, {{teleBest, -999, -999},
                                                                             {teleBest - 1.0, -999, -999},
                                                                             {2, 0, 0}})
                                          : i == 1 ? Fx::spanSummary(38000, Fx::FreshSpan)
                                                   : Fx::levelSummary(38000, Fx::FreshLevels));
        }
        return u;
    }

    // Max created on door 3 and signed in at June15, his day open.
    static void startMaxsDay(Session &session, qint16 door = 3)
    {
        // The steps run in this order: create, set the sign-in time, open the day, then journal.
        // Runs added afterwards reach both the day lists and the journal.
        QCOMPARE(session.createDetective("Max", door), Session::Creation::Created);
        session.setSignInTime(June15);
        session.openDay();
        session.startJournal(true);
    }

private slots:
    void init()
    {
        m_dir = std::make_unique<QTemporaryDir>();
        m_messages = std::make_unique<RecordingMessages>();
        // A fixed clock makes every date the session writes fall on 2004-06-30.
        SetClock([] { return QDateTime(QDate(2004, 6, 30), QTime(18, 0)); });
    }
    void cleanup()
    {
        m_messages.reset();
        m_dir.reset();
        SetClock({});
    }

    void signIn_data()
    {
        QTest::addColumn<QString>("registry"); // "", "one", "two" users, or "damaged"
        QTest::addColumn<QString>("userName");
        QTest::addColumn<int>("expected");
        QTest::addColumn<qint32>("teleBest"); // read from the detective's summary
        using S = Session::SignIn;
        QTest::newRow("an existing detective") << "one"
                                               << "Max" << int(S::SignedIn) << 7;
        QTest::newRow("the second of two in the registry") << "two"
                                                           << "Moritz" << int(S::SignedIn) << 9;
        QTest::newRow("a name the registry does not hold") << "one"
                                                           << "Erika" << int(S::NotFound) << 0;
        QTest::newRow("letter case counts") << "one"
                                            << "max" << int(S::NotFound) << 0;
        QTest::newRow("no registry yet: made empty") << ""
                                                     << "Max" << int(S::NotFound) << 0;
        QTest::newRow("not a registry") << "damaged"
                                        << "Max" << int(S::RegistryUnavailable) << 0;
    }
    void signIn()
    {
        QFETCH(QString, registry);
        QFETCH(QString, userName);
        QFETCH(int, expected);
        QFETCH(qint32, teleBest);
        // The registry is always the file Max.mnu, so Moritz signs in through Max's registry in
        // the two-user row.
        if (registry == "one")
            Fx::writeFile(path("Max.mnu"), Fx::registry({userWithSummaries("Max", 7)}));
        else if (registry == "two")
            Fx::writeFile(path("Max.mnu"),
                          Fx::registry({userWithSummaries("Max", 7), userWithSummaries("Moritz", 9)}));
        else if (registry == "damaged")
            Fx::writeFile(path("Max.mnu"), "nonsense");

        Session session(folder());
        // The first argument names the registry file and the second the detective inside it, so
        // "max" against Max's registry is not found.
        QCOMPARE(int(session.signIn("Max", userName)), expected);
        if (expected == int(Session::SignIn::SignedIn)) {
            QVERIFY(session.signedIn());
            QCOMPARE(session.user()->Name, userName);
            // His files are named after the registry he signed in with.
            QCOMPARE(session.userName(), QStringLiteral("Max"));
            QCOMPARE(session.registryFile(), path("Max.mnu"));
            QCOMPARE(session.journalFile(), path("Max.jnl"));
            // Max's summary holds 7 and Moritz's 9, so the value shows that the signed-in
            // detective's own summary was loaded.
            QCOMPARE(session.summary().TeleBest[1], teleBest);
            QCOMPARE(session.traineeName(), userName);
            QVERIFY(m_messages->entries.isEmpty());
        } else {
            QVERIFY(!session.signedIn());
            QVERIFY(!session.user());
            QCOMPARE(session.userName(), QStringLiteral("-"));
            QCOMPARE(session.traineeName(), QString());
            // Only the damaged registry reports a message; an unknown name or a missing registry
            // stays silent.
            QCOMPARE(m_messages->entries.size(),
                     expected == int(Session::SignIn::RegistryUnavailable) ? 1 : 0);
        }
        if (registry.isEmpty())
            QCOMPARE(Fx::readFile(path("Max.mnu")), Fx::Magic + QByteArray(2, '\0'));
    }

    void createDetective_data()
    {
        QTest::addColumn<bool>("registryReadable");
        QTest::addColumn<bool>("doorListWritten");
        QTest::addColumn<int>("expected");
        using C = Session::Creation;
        QTest::newRow("created") << true << true << int(C::Created);
        QTest::newRow("the door list cannot be written") << true << false << int(C::Failed);
        QTest::newRow("an unreadable registry") << false << true << int(C::RegistryUnavailable);
    }
    void createDetective()
    {
        QFETCH(bool, registryReadable);
        QFETCH(bool, doorListWritten);
        QFETCH(int, expected);
        if (!registryReadable)
            Fx::writeFile(path("Max.mnu"), "nonsense");
        Session session(folder());
        int asked = 0;
        // The callback reports whether the door list was written; returning false makes the
        // creation fail.
        const auto creation = session.createDetective("Max", 2, [&] {
            ++asked;
            return doorListWritten;
        });
        QCOMPARE(int(creation), expected);
        // With an unreadable registry the creation stops before it asks about the door list.
        QCOMPARE(asked, registryReadable ? 1 : 0);
        if (creation != Session::Creation::Created) {
            QVERIFY(!session.signedIn());
            QCOMPARE(session.userName(), QStringLiteral("-"));
            // A failed creation leaves nobody signed in and no user held by the session.
            QVERIFY(session.users().empty());
            return;
        }
        QVERIFY(session.signedIn());
        QCOMPARE(session.userName(), QStringLiteral("Max"));
        QCOMPARE(session.users().size(), std::size_t(1));
        // The new detective gets a registry naming door 2 and four fresh summaries dated June30,
        // today by the fixed clock.
        QCOMPARE(Fx::readFile(path("Max.mnu")), Fx::registry({createdUser(folder(), "Max", 2)}));
        QCOMPARE(Fx::readFile(path("MaxTS.dat")), Fx::spanSummary(June30, Fx::FreshSpan));
        QCOMPARE(Fx::readFile(path("MaxBS.dat")), Fx::spanSummary(June30, Fx::FreshSpan));
        QCOMPARE(Fx::readFile(path("MaxWS.dat")), Fx::levelSummary(June30, Fx::FreshLevels));
        QCOMPARE(Fx::readFile(path("MaxBK.dat")), Fx::levelSummary(June30, Fx::FreshLevels));
        QVERIFY(m_messages->entries.isEmpty());
    }

    // A finished run enters its day list and, when the session journals, the
    // journal with the start lengths as the run left them.
    void runsEnterTheDay_data()
    {
        QTest::addColumn<bool>("dayOpen");
        QTest::addColumn<bool>("journaling");
        QTest::newRow("open day, journal on") << true << true;
        QTest::newRow("journal off: the day list only") << true << false;
        QTest::newRow("no day open: nothing") << false << true;
    }
    void runsEnterTheDay()
    {
        QFETCH(bool, dayOpen);
        QFETCH(bool, journaling);
        Session session(folder());
        QCOMPARE(session.createDetective("Max", 3), Session::Creation::Created);
        session.setSignInTime(June15);
        if (dayOpen)
            session.openDay();
        session.startJournal(journaling);
        QCOMPARE(session.journalEnabled(), journaling);
        // TeleStart[2] is the second of the six journaled start lengths, so the entries carry 3,
        // 7, 3, 1, 1, 1 instead of the default.
        session.user()->TeleStart[2] = 7;

        const bool journaled = dayOpen && journaling;
        // addDayResult returns true only when the run reached the journal, which needs both an
        // open day and journaling on.
        QCOMPARE(session.addDayResult(teleRun()), journaled);
        QCOMPARE(session.addDayResult(wordRun()), journaled);
        // dayLists is null when no day was opened, and in that case the runs are kept nowhere.
        QCOMPARE(bool(session.dayLists()), dayOpen);
        if (dayOpen) {
            QCOMPARE(session.dayLists()->Tele, QList<tTeleStat>{teleRun()});
            QCOMPARE(session.dayLists()->Word, QList<tWortKatStat>{wordRun()});
            QVERIFY(session.dayLists()->Memo.isEmpty() && session.dayLists()->Picture.isEmpty());
        }
        if (journaled)
            QCOMPARE(Fx::readFile(path("Max.jnl")),
                     Fx::ownedJournalHeader("Max", folder()) +
                         journalEntry(1, June15, 0, teleRun().toBytes(), {3, 7, 3, 1, 1, 1}) +
                         journalEntry(1, June15, 2, WordRunBytes, {3, 7, 3, 1, 1, 1}));
        else
            QVERIFY(!QFileInfo::exists(path("Max.jnl")));
    }

    // The exit save: runs into the monthly data files, summaries counting
    // them, the registry listing the files with the moved start length,
    // the journal gone.
    void theDayIsSaved()
    {
        Session session(folder());
        startMaxsDay(session);
        QVERIFY(session.addDayResult(teleRun()));
        // Set between the runs, so the registry's first telephone start length below is 4.
        session.user()->TeleStart[1] = 4; // as the chain moves it
        QVERIFY(session.addDayResult(wordRun()));
        QVERIFY(QFileInfo::exists(path("Max.jnl")));

        QVERIFY(session.saveDayResults());
        QVERIFY(session.saveRegistry());
        QVERIFY(session.removeJournal());

        // Both runs fall in June 2004 and go to files with the suffix _04_06. The memo exercise
        // had no run and gets no monthly file.
        QCOMPARE(Fx::readFile(path("MaxTS_04_06.dat")), teleRun().toBytes());
        QCOMPARE(Fx::readFile(path("MaxWS_04_06.dat")), WordRunBytes);
        QVERIFY(!QFileInfo::exists(path("MaxBS_04_06.dat")));
        QCOMPARE(Fx::readFile(path("MaxTS.dat")), TeleSummaryAfterRun);
        QCOMPARE(Fx::readFile(path("MaxWS.dat")), WordSummaryAfterRun);
        QCOMPARE(Fx::readFile(path("MaxBS.dat")), Fx::spanSummary(June30, Fx::FreshSpan));
        Fx::User u = createdUser(folder(), "Max", 3);
        u.lists[0] = QStringList{path("MaxTS_04_06.dat")};
        u.lists[2] = QStringList{path("MaxWS_04_06.dat")};
        // The time of the last append is the sign-in time June15, not the clock's June30.
        u.lastAppend[0] = u.lastAppend[2] = June15;
        u.entries[0] = path("MaxTS_04_06.dat");
        u.entries[2] = path("MaxWS_04_06.dat");
        u.teleStart[0] = 4;
        QCOMPARE(Fx::readFile(path("Max.mnu")), Fx::registry({u}));
        QVERIFY(!QFileInfo::exists(path("Max.jnl")));
        // The summary held in the session counts the one telephone run in mode 1.
        QCOMPARE(session.summary().TeleCount[1], 1.0);
        QVERIFY(m_messages->entries.isEmpty());
    }

    // Without a day or a detective there is nothing to save.
    void saveNeedsADayAndADetective()
    {
        Session session(folder());
        QVERIFY(!session.saveDayResults());
        QCOMPARE(session.createDetective("Max", 1), Session::Creation::Created);
        // Saving also needs an open day; closeDay drops the day lists, after which saving fails
        // again.
        QVERIFY(!session.saveDayResults()); // the day is not open
        session.openDay();
        QVERIFY(session.saveDayResults());
        session.closeDay();
        QVERIFY(!session.dayLists());
        QVERIFY(!session.saveDayResults());
    }

    // The program ended without its exit save: the next session of the
    // detective saves the journal's runs exactly as that save would have.
    void aJournalIsRecovered()
    {
        {
            // The scope ends without an exit save, so the journal with both runs stays behind.
            Session crashed(folder());
            startMaxsDay(crashed);
            QVERIFY(crashed.addDayResult(teleRun()));
            crashed.user()->TeleStart[1] = 4;
            QVERIFY(crashed.addDayResult(wordRun()));
        }
        QVERIFY(QFileInfo::exists(path("Max.jnl")));

        Session next(folder());
        QCOMPARE(next.signIn("Max", "Max"), Session::SignIn::SignedIn);
        // Signed in a day later, the recovered runs still count under June 15, the sign-in time
        // stored in each entry.
        next.setSignInTime(June15 + 1);
        const tJournalRecovery recovery = next.recoverJournal();
        QVERIFY(recovery.found);
        QVERIFY(recovery.recovered);
        QVERIFY(recovery.failure.isEmpty());
        // The runs come back in journal order, with the same bytes the exit save would write.
        QCOMPARE(recovery.runs, (QList<QByteArray>{teleRun().toBytes(), WordRunBytes}));
        QCOMPARE(recovery.runsByDay, (QMap<QDate, int>{{QDate(2004, 6, 15), 2}}));
        QVERIFY(!QFileInfo::exists(path("Max.jnl")));

        QCOMPARE(Fx::readFile(path("MaxTS_04_06.dat")), teleRun().toBytes());
        QCOMPARE(Fx::readFile(path("MaxWS_04_06.dat")), WordRunBytes);
        QCOMPARE(Fx::readFile(path("MaxTS.dat")), TeleSummaryAfterRun);
        QCOMPARE(Fx::readFile(path("MaxWS.dat")), WordSummaryAfterRun);
        // The start length from the journal's last entry is restored: 4, as set between the two
        // runs.
        QCOMPARE(next.user()->TeleStart[1], 4);
        QCOMPARE(next.user()->TeleEntry.FileName, path("MaxTS_04_06.dat"));
        QCOMPARE(next.summary().TeleTotal, 1.0);
        QCOMPARE(next.summary().WordTotal, 2.0);
        QVERIFY(Fx::readFile(path("Max.mnu")).contains(QFile::encodeName(path("MaxWS_04_06.dat"))));

        // Nothing is left to recover.
        QVERIFY(!next.recoverJournal().found);
        // Nobody signed in: nothing to recover either.
        Session nobody(folder());
        QVERIFY(!nobody.recoverJournal().found);
    }

    // Two sessions of one process on two data folders keep to their own
    // detective, day, journal, summary and tips.
    void twoSessionsOnTwoFoldersKeepApart()
    {
        QTemporaryDir otherDir;
        const QString other = otherDir.path() + "/";
        Session first(folder());
        Session second(other);
        startMaxsDay(first, 1);
        startMaxsDay(second, 2);
        // Only the second session's sign-in time moves a day; the first keeps June15.
        second.setSignInTime(June15 + 1);

        QVERIFY(first.addDayResult(teleRun()));
        first.tips.area = 3;
        first.tips.picks[3] = 5;
        // The first session's run leaves the second session's day lists empty.
        QVERIFY(second.dayLists()->isEmpty());
        QVERIFY(QFileInfo::exists(path("Max.jnl")));
        QVERIFY(!QFileInfo::exists(other + "Max.jnl"));
        // Tips belong to each session, so the area and picks set on the first leave the second's
        // at zero.
        QCOMPARE(second.tips.area, qint16(0));
        QCOMPARE(second.tips.picks[3], qint16(0));

        QVERIFY(first.saveDayResults() && first.saveRegistry() && first.removeJournal());
        QVERIFY(second.saveDayResults() && second.saveRegistry() && second.removeJournal());
        QCOMPARE(first.summary().TeleCount[1], 1.0);
        // The second session saved no runs, so its mode 1 count stays 0.
        QCOMPARE(second.summary().TeleCount[1], 0.0);
        QCOMPARE(Fx::readFile(path("MaxTS_04_06.dat")), teleRun().toBytes());
        QCOMPARE(Fx::readFile(path("MaxTS.dat")), TeleSummaryAfterRun);
        // Monthly data files carry an underscore, and the other folder has none.
        QCOMPARE(QDir(other).entryList({"*_*.dat"}), QStringList());
        QCOMPARE(Fx::readFile(other + "MaxTS.dat"), Fx::spanSummary(June30, Fx::FreshSpan));
        // The other folder's registry names door 2, the door its session created Max on.
        QCOMPARE(Fx::readFile(other + "Max.mnu"), Fx::registry({createdUser(other, "Max", 2)}));
        QCOMPARE(first.user()->Door, qint16(1));
        QCOMPARE(first.user()->TeleFiles, QStringList{path("MaxTS_04_06.dat")});
    }
};

QTEST_GUILESS_MAIN(TestSession)
#include "tst_session.moc"
