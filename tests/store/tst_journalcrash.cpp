#include "DayJournal.h"
#include "Folders.h"
#include "RecordingMessages.h"
#include "ResultFiles.h"
#include "Session.h"
#include "StoreFixtures.h"
#include "UserRegistry.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QHash>
#include <QProcess>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>

#include <algorithm>
#include <cmath>

// The day journal's promise, tried the hard way: a session of the program
// (journal_child) is killed at random moments, over and over, in one data
// folder. Afterwards every run whose AddDayResult had returned stands
// exactly once in the data files, the summaries are those of exactly the
// stored runs, the start lengths are the last ones, and every file reads.
class TestJournalCrash : public QObject
{
    Q_OBJECT

    using Starts = QList<qint32>; // TeleStart[1..3], MemoStart[1..3]

    struct Run
    {
        QString code;
        QByteArray bytes;
        Starts starts;
        bool done = false;
    };
    // What one child printed before it ended or was killed.
    struct ChildSession
    {
        quint32 seed = 0;
        int runsAsked = 0;
        bool killed = false;
        bool journalBefore = false; // a journal waited for this sign-in
        bool signedIn = false;
        bool recovered = false;
        int recoveredRuns = 0;
        Starts recoveredStarts;
        QList<Run> runs;
        bool saved = false;
        Starts savedStarts;
        QStringList failures;
        QString errors;      // what it told the trainee
        QString journalText; // the journal it found
        bool torn = false;   // its journal was torn after the kill
    };

    QString m_child;
    QString m_tool;

    static Starts startsOf(const QList<QByteArray> &words, qsizetype from)
    {
        Starts starts;
        for (qsizetype i = from; i < words.size(); ++i)
            starts << words[i].toInt();
        return starts;
    }

    static ChildSession parseOutput(const QByteArray &out)
    {
        ChildSession s;
        // A line cut off by the kill was never complete: it is ignored.
        const qsizetype end = out.lastIndexOf('\n');
        for (const QByteArray &line : out.left(end + 1).split('\n')) {
            const QList<QByteArray> w = line.split(' ');
            if (w[0] == "signed-in") {
                s.signedIn = true;
            } else if (w[0] == "recovered" && w.size() == 8) {
                s.recovered = true;
                s.recoveredRuns = w[1].toInt();
                s.recoveredStarts = startsOf(w, 2);
            } else if (w[0] == "run" && w.size() == 9) {
                s.runs.append({QString::fromLatin1(w[1]), QByteArray::fromHex(w[2]), startsOf(w, 3)});
            } else if (w[0] == "done" && w.size() == 3) {
                if (s.runs.isEmpty() || s.runs.last().bytes != QByteArray::fromHex(w[2]))
                    s.failures << "a done line without its run";
                else
                    s.runs.last().done = true;
            } else if (w[0] == "saved" && w.size() == 7) {
                s.saved = true;
                s.savedStarts = startsOf(w, 1);
            } else if (w[0] == "failed") {
                s.failures << QString::fromUtf8(line);
            } else if (!line.isEmpty()) {
                s.failures << "unexpected line: " + QString::fromUtf8(line.left(80));
            }
        }
        return s;
    }

    // One session; killed after delayUs microseconds unless that is negative.
    ChildSession runChild(const QString &data, const QString &logs, quint32 seed, int runs, qint64 delayUs,
                          qint64 *elapsedUs = nullptr)
    {
        const QString out = logs + "/out.txt";
        const QString err = logs + "/err.txt";
        const bool journalBefore = QFile::exists(data + "/Max.jnl");
        const QString journalText = describeJournal(data + "/Max.jnl");
        QProcess p;
        p.setStandardOutputFile(out);
        p.setStandardErrorFile(err);
        QElapsedTimer clock;
        clock.start();
        p.start(m_child, {data, QString::number(seed), QString::number(runs)});
        if (!p.waitForStarted(10000))
            qFatal("journal_child does not start: %s", qPrintable(p.errorString()));
        if (delayUs >= 0) {
            QThread::usleep(ulong(delayUs));
            p.kill();
        }
        p.waitForFinished(60000);
        if (elapsedUs)
            *elapsedUs = clock.nsecsElapsed() / 1000;
        QFile outFile(out);
        QFile errFile(err);
        outFile.open(QIODevice::ReadOnly);
        errFile.open(QIODevice::ReadOnly);
        ChildSession s = parseOutput(outFile.readAll());
        s.errors = QString::fromUtf8(errFile.readAll());
        s.seed = seed;
        s.runsAsked = runs;
        s.journalBefore = journalBefore;
        s.journalText = journalText;
        s.killed = p.exitStatus() == QProcess::CrashExit;
        if (!s.killed && (p.exitCode() != 0 || !s.saved))
            s.failures << QString("ended with status %1 without a kill").arg(p.exitCode());
        return s;
    }

    static QString describeJournal(const QString &journal)
    {
        QFile file(journal);
        if (!file.open(QIODevice::ReadOnly))
            return "no journal";
        DayJournal::Contents contents;
        if (DayJournal::parse(file.readAll(), contents) != DayJournal::ParseResult::Journal)
            return QString("a journal of %1 bytes without its header").arg(file.size());
        QList<tDateTime> signIns;
        int runs = 0;
        for (const DayJournal::Entry &e : std::as_const(contents.entries)) {
            if (!signIns.contains(e.signIn))
                signIns << e.signIn;
            runs += e.type == DayJournal::EntryType::Run;
        }
        return QString("a journal of %1 sessions, %2 runs, %3 summary images, %4 trailing bytes")
            .arg(signIns.size())
            .arg(runs)
            .arg(contents.entries.size() - runs)
            .arg(contents.trailingBytes);
    }

    // The stored records, replayed through the summary rules (a summary of
    // its own, from nothing) in file order as they are appended.
    struct Replay
    {
        QHash<QString, qint64> replayed; // bytes of each data file
        QHash<QByteArray, int> stored;
        tSummary summary;

        template <class Record> bool add(const QStringList &files, QString &problem)
        {
            for (const QString &name : files) {
                QFile file(name);
                if (!file.open(QIODevice::ReadOnly) || !file.seek(replayed.value(name))) {
                    problem = name + ": " + file.errorString();
                    return false;
                }
                Record record;
                while (!file.atEnd()) {
                    if (!record.Read(file)) {
                        problem = name + ": a record is cut short";
                        return false;
                    }
                    summary.add(record);
                    ++stored[record.toBytes()];
                }
                replayed[name] = file.pos();
            }
            return true;
        }
        bool update(const tUser &max, QString &problem)
        {
            return add<tTeleStat>(max.TeleFiles, problem) && add<tBmpSndStat>(max.MemoFiles, problem) &&
                   add<tWortKatStat>(max.WordFiles, problem) && add<tBmpKatStat>(max.PictureFiles, problem);
        }
    };

    template <class T, int F, int L> static QString text(const tIndexed<T, F, L> &values)
    {
        QStringList t;
        for (const T &v : values.values)
            t << QString::number(v, 'g', 17);
        return t.join(' ');
    }

    // The summary files against the replay; empty when they agree (in
    // their values: the date of writing differs).
    static QString summaryDifference(const tUser &max, const tSummary &replayed)
    {
        QString error;
        QStringList differences;
        tSpanSummary span;
        tLevelSummary level;
        const auto spanFile = [&](const QString &code, const QString &name,
                                  const tIndexed<qint32, 1, 3> &best, const tIndexed<double, 1, 3> &avg,
                                  const tIndexed<double, 1, 3> &count) {
            if (!ReadSpanSummary(name, span, error))
                differences << code + ": " + error;
            else if (span.Best != best || span.Avg != avg || span.Count != count)
                differences << code + " summary Best " + text(span.Best) + " / Avg " + text(span.Avg) +
                                   " / Count " + text(span.Count) + ", the data files give Best " +
                                   text(best) + " / Avg " + text(avg) + " / Count " + text(count);
        };
        const auto levelFile = [&](const QString &code, const QString &name,
                                   const tIndexed<double, 1, 4> &avg, const tIndexed<double, 1, 4> &count) {
            if (!ReadLevelSummary(name, level, error))
                differences << code + ": " + error;
            else if (level.Avg != avg || level.Count != count)
                differences << code + " summary Avg " + text(level.Avg) + " / Count " + text(level.Count) +
                                   ", the data files give Avg " + text(avg) + " / Count " + text(count);
        };
        const tSummary &r = replayed;
        spanFile(CodeTele, max.TeleSummaryFile, r.TeleBest, r.TeleAvg, r.TeleCount);
        spanFile(CodeMemo, max.MemoSummaryFile, r.MemoBest, r.MemoAvg, r.MemoCount);
        levelFile(CodeWord, max.WordSummaryFile, r.WordAvg, r.WordCount);
        levelFile(CodePicture, max.PictureSummaryFile, r.PictureAvg, r.PictureCount);
        return differences.join("\n");
    }

    static QString history(const QList<ChildSession> &sessions, qsizetype from)
    {
        QStringList lines;
        for (qsizetype i = from; i < sessions.size(); ++i) {
            const ChildSession &s = sessions[i];
            int done = 0;
            for (const Run &r : s.runs)
                done += r.done;
            QString end = !s.killed      ? QString("finished")
                          : !s.signedIn  ? QString("killed before the sign-in")
                          : !s.recovered ? QString("killed in the recovery")
                          : s.runs.size() == s.runsAsked && done == s.runsAsked
                              ? QString("killed in the exit save")
                              : QString("killed during the runs");
            lines << QString(
                         "  session %1: found %2; %3 runs asked, %4 begun, %5 confirmed; recovered %6; %7%8")
                         .arg(s.seed)
                         .arg(s.journalText)
                         .arg(s.runsAsked)
                         .arg(s.runs.size())
                         .arg(done)
                         .arg(s.recovered ? QString::number(s.recoveredRuns) : QString("-"))
                         .arg(end, s.torn ? QString("; then its journal was torn") : QString());
        }
        return lines.join("\n");
    }

    // After a session that was left to finish, everything is saved: the
    // summaries must be those of the stored runs.
    static QString checkSaved(const QString &data, Replay &replay)
    {
        std::vector<std::unique_ptr<tUser>> users;
        QString error;
        if (ReadRegistryFile(data + "/Max.mnu", users, error) != tRegistryRead::Read || users.size() != 1)
            return "the registry does not read: " + error;
        if (!replay.update(*users[0], error))
            return error;
        return summaryDifference(*users[0], replay.summary);
    }

    // A kill can stop a write at a page boundary, a power cut anywhere: the
    // journal then ends in the beginning of an entry that was never
    // finished. Kills do it seldom, so the test does it now and then itself;
    // only a journal that ends cleanly can have been written to.
    static bool tearJournal(const QString &journal, QRandomGenerator &random)
    {
        QFile file(journal);
        DayJournal::Contents contents;
        if (!file.open(QIODevice::ReadWrite) ||
            DayJournal::parse(file.readAll(), contents) != DayJournal::ParseResult::Journal ||
            contents.trailingBytes != 0)
            return false;
        DayJournal::Entry entry;
        entry.signIn = contents.entries.isEmpty() ? 0 : contents.entries.last().signIn;
        entry.exercise = DayJournal::Exercise(random.bounded(DayJournal::ExerciseCount));
        entry.bytes = QByteArray(DayJournal::RecordSize(entry.exercise), char(random.bounded(256)));
        const QByteArray bytes = DayJournal::entryBytes(entry);
        return file.write(bytes.left(1 + random.bounded(int(bytes.size()) - 1))) > 0;
    }

    static QString startsText(const Starts &starts)
    {
        QStringList t;
        for (qint32 v : starts)
            t << QString::number(v);
        return t.join(' ');
    }

    std::unique_ptr<Session> m_session;

    // Max signed in on a fresh data folder, his day begun.
    void signInMax(const QString &folder)
    {
        m_session = std::make_unique<Session>(folder + "/");
        QCOMPARE(m_session->createDetective("Max", 0), Session::Creation::Created);
        m_session->setSignInTime(46000.5);
        m_session->openDay();
        m_session->startJournal(true);
    }
    void signOut() { m_session.reset(); }

    static DayJournal::Entry earlierRun()
    {
        DayJournal::Entry entry;
        entry.signIn = 45999.5;
        entry.exercise = DayJournal::Exercise::Word;
        entry.bytes = Fx::katRecord(45999.5, {2, 2, 2, 2}, {1, 1, 1, 1});
        return entry;
    }

private slots:
    void initTestCase()
    {
        m_child = qEnvironmentVariable("JOURNAL_CHILD");
        m_tool = qEnvironmentVariable("KW_DATA_TOOL");
        QVERIFY(QFileInfo(m_child).isExecutable());
        QVERIFY(QFileInfo(m_tool).isExecutable());
    }

    void killedSessionsLoseNoRun()
    {
        const int kills =
            qEnvironmentVariableIsSet("JOURNAL_KILLS") ? qEnvironmentVariableIntValue("JOURNAL_KILLS") : 100;
        const quint32 masterSeed = qEnvironmentVariableIsSet("JOURNAL_SEED")
                                       ? quint32(qEnvironmentVariableIntValue("JOURNAL_SEED"))
                                       : QRandomGenerator::global()->generate() % 100000;
        QRandomGenerator random(masterSeed);
        const QString seedText =
            QString("seed %1 (JOURNAL_SEED=%1 repeats the choices, not the timing)").arg(masterSeed);
        QTemporaryDir dataDir;
        QTemporaryDir logDir;
        const QString data = dataDir.path();
        const QString logs = logDir.path();
        QElapsedTimer total;
        total.start();
        Replay replay;
        qsizetype lastCheck = 0; // the first session since the last finished one

        // Sessions are told apart by their seed, which also sets the moments
        // of their runs (a second apart per seed).
        quint32 nextSeed = (masterSeed % 10) * 10000;
        QList<ChildSession> sessions;
        int killsAfterLastDone = 0; // inside or around the exit save
        int killsInRecovery = 0;
        int killsBeforeSignIn = 0;
        int tornJournals = 0;
        const auto figures = [&] {
            int confirmed = 0;
            int killed = 0;
            for (const ChildSession &s : std::as_const(sessions)) {
                killed += s.killed;
                for (const Run &r : s.runs)
                    confirmed += r.done;
            }
            return QString(
                       "%1 sessions, %2 killed: %3 before the sign-in, %4 inside a recovery, %5 after the "
                       "last run (in the exit save); %6 journals torn; %7 runs confirmed; %8 ms; %9")
                .arg(sessions.size())
                .arg(killed)
                .arg(killsBeforeSignIn)
                .arg(killsInRecovery)
                .arg(killsAfterLastDone)
                .arg(tornJournals)
                .arg(confirmed)
                .arg(total.elapsed())
                .arg(seedText);
        };
        // A session that reports a failure (a recovery that did not complete,
        // an exit save that failed) stops the test at once.
        const auto add = [&](const ChildSession &s) -> bool {
            sessions.append(s);
            if (s.failures.isEmpty())
                return true;
            qWarning("session %u: %s\n%s\nafter these sessions:\n%s\n(%s)", s.seed,
                     qPrintable(s.failures.join("; ")), qPrintable(s.errors),
                     qPrintable(history(sessions, lastCheck)), qPrintable(figures()));
            return false;
        };
        const auto finished = [&]() -> bool {
            const QString problem = checkSaved(data, replay);
            if (!problem.isEmpty()) {
                qWarning("%s\nafter these sessions:\n%s\n(%s)", qPrintable(problem),
                         qPrintable(history(sessions, lastCheck)), qPrintable(figures()));
                return false;
            }
            lastCheck = sessions.size();
            return true;
        };

        // How long a session lasts, from sessions left alone (the first
        // creates Max): start-up and the cost of one run.
        qint64 emptyUs = 0;
        qint64 fullUs = 0;
        const int calibrationRuns = 100;
        QVERIFY(add(runChild(data, logs, ++nextSeed, 0, -1, &emptyUs)));
        QVERIFY(add(runChild(data, logs, ++nextSeed, calibrationRuns, -1, &fullUs)));
        QVERIFY(add(runChild(data, logs, ++nextSeed, 0, -1, &emptyUs)));
        const double perRunUs = std::max<double>(1, double(fullUs - emptyUs) / calibrationRuns);
        QVERIFY2(finished(), qPrintable(seedText));

        int pendingRuns = 0; // runs waiting in the journal
        int stuck = 0;       // sessions in a row killed before their recovery was done
        int killCount = 0;
        for (int attempt = 0; killCount < kills && attempt < 3 * kills; ++attempt) {
            // Mostly short sessions, now and then a long one whose journal
            // and exit save take a while. The kill comes after most of the
            // start-up, in which nothing is written.
            const int kind = random.bounded(10);
            const int runs = kind < 3   ? random.bounded(4)
                             : kind < 8 ? 4 + random.bounded(37)
                                        : 100 + random.bounded(201);
            // A recovery reads the whole current data files, which grow; each
            // kill that comes before it is done lets the next session live longer.
            const double expectedUs =
                (emptyUs + (runs + pendingRuns) * perRunUs) * std::pow(1.5, std::min(stuck, 20));
            const qint64 delay = qint64(emptyUs / 2 + random.bounded(1.1 * expectedUs - emptyUs / 2));
            ChildSession s = runChild(data, logs, ++nextSeed, runs, delay);
            if (s.killed && s.signedIn && random.bounded(3) == 0 && tearJournal(data + "/Max.jnl", random)) {
                s.torn = true;
                ++tornJournals;
            }
            if (s.killed) {
                ++killCount;
                if (!s.signedIn)
                    ++killsBeforeSignIn;
                else if (s.journalBefore && !s.recovered)
                    ++killsInRecovery;
                else if (s.recovered && s.runs.size() == runs && (runs == 0 || s.runs.last().done))
                    ++killsAfterLastDone;
                pendingRuns = s.recovered ? int(s.runs.size()) : pendingRuns + int(s.runs.size());
                stuck = s.recovered ? 0 : stuck + 1;
            } else {
                pendingRuns = 0;
                stuck = 0;
            }
            QVERIFY2(add(s), qPrintable(seedText));
            if (!s.killed)
                QVERIFY2(finished(), qPrintable(seedText));
        }
        // One more session that is left to finish.
        QVERIFY2(add(runChild(data, logs, ++nextSeed, 5, -1)), qPrintable(seedText));
        QVERIFY2(finished(), qPrintable(seedText));

        qInfo("%s", qPrintable(figures()));

        // Each session's runs in the files: confirmed ones exactly once, the
        // run a kill interrupted at most once, nothing else.
        const QHash<QByteArray, int> &stored = replay.stored;
        QHash<QByteArray, QString> known;
        Starts expectedStarts = {3, 3, 3, 1, 1, 1};
        for (const ChildSession &s : std::as_const(sessions)) {
            const QString where = QString("session %1 (%2 runs asked, %3)")
                                      .arg(s.seed)
                                      .arg(s.runsAsked)
                                      .arg(s.killed ? "killed" : "finished");
            // The recovery set the start lengths the earlier sessions left.
            if (s.recovered)
                QVERIFY2(s.recoveredStarts == expectedStarts,
                         qPrintable(where + ": start lengths after the recovery " +
                                    startsText(s.recoveredStarts) + ", expected " +
                                    startsText(expectedStarts) + "; " + seedText));
            int present = 0;
            for (int i = 0; i < s.runs.size(); ++i) {
                const Run &r = s.runs[i];
                const int count = stored.value(r.bytes);
                known.insert(r.bytes, where + QString(", run %1 %2").arg(i + 1).arg(r.code));
                const QString what = where + QString(", run %1 (%2, %3) stands %4 times in the data files; ")
                                                 .arg(i + 1)
                                                 .arg(r.code, r.done ? "confirmed" : "not confirmed")
                                                 .arg(count);
                QVERIFY2(count <= 1, qPrintable(what + seedText));
                QVERIFY2(!r.done || count == 1, qPrintable(what + seedText));
                // Runs are journaled in order: what is stored is a beginning.
                QVERIFY2(count == 0 || present == i,
                         qPrintable(what + "an earlier run is missing; " + seedText));
                present += count;
            }
            if (s.saved)
                expectedStarts = s.savedStarts;
            else if (present > 0)
                expectedStarts = s.runs[present - 1].starts;
        }
        for (auto it = stored.constBegin(); it != stored.constEnd(); ++it)
            QVERIFY2(known.contains(it.key()),
                     qPrintable(QString("a record no session made stands %1 times in the data files: %2; %3")
                                    .arg(it.value())
                                    .arg(QString::fromLatin1(it.key().left(32).toHex()), seedText)));

        // The start lengths of the last session.
        std::vector<std::unique_ptr<tUser>> users;
        QString error;
        QCOMPARE(ReadRegistryFile(data + "/Max.mnu", users, error), tRegistryRead::Read);
        Starts registryStarts;
        for (qint32 v : users[0]->TeleStart.values)
            registryStarts << v;
        for (qint32 v : users[0]->MemoStart.values)
            registryStarts << v;
        QCOMPARE(registryStarts, sessions.last().savedStarts);

        // Every file reads, and the journal is gone.
        const QStringList files = QDir(data).entryList(QDir::Files | QDir::Hidden);
        QVERIFY(!files.contains("Max.jnl"));
        for (const QString &name : files) {
            QProcess dump;
            dump.start(m_tool, {"dump", data + "/" + name});
            QVERIFY(dump.waitForFinished(30000));
            QVERIFY2(dump.exitCode() == 0, qPrintable(name + ": " + dump.readAllStandardError()));
        }
    }

    // When the journal a crash left could not be saved at sign-in, the
    // session's runs follow its entries; one cut short at its end must not
    // hide them.
    void runsFollowATornEntry_data()
    {
        QTest::addColumn<int>("torn"); // bytes of the unfinished entry
        QTest::newRow("in the entry's head") << 3;
        QTest::newRow("in the payload") << 20;
        QTest::newRow("without its check") << int(DayJournal::entryBytes(earlierRun()).size() - 4);
    }
    void runsFollowATornEntry()
    {
        QFETCH(int, torn);
        QTemporaryDir dir;
        RecordingMessages messages;
        signInMax(dir.path());
        const QString journal = m_session->journalFile();
        DayJournal::Entry unfinished = earlierRun();
        unfinished.bytes[2] = 'x';
        QVERIFY(Fx::writeFile(journal, DayJournal::beginningBytes({"Max", dir.path() + "/"}) +
                                           DayJournal::entryBytes(earlierRun()) +
                                           DayJournal::entryBytes(unfinished).left(torn)));

        tWortKatStat run;
        run.DateTime = m_session->signInTime();
        run.Asked = {{4, 4, 4, 4}};
        run.Correct = {{4, 3, 2, 1}};
        QVERIFY(m_session->addDayResult(run));
        DayJournal::Contents contents;
        QCOMPARE(DayJournal::parse(Fx::readFile(journal), contents), DayJournal::ParseResult::Journal);
        QCOMPARE(contents.entries.size(), 2);
        QCOMPARE(contents.entries[1].bytes, run.toBytes());
        QCOMPARE(contents.entries[1].signIn, m_session->signInTime());
        signOut();
    }
    // A full disk: the journal cannot grow, the trainee hears of it once,
    // the runs wait in the day lists and the exit save keeps them.
    void fullDiskKeepsRunsForTheExitSave_data()
    {
        QTest::addColumn<int>("runsBefore"); // journaled before the disk is full
        QTest::newRow("no journal yet") << 0;
        QTest::newRow("journal begun") << 1;
    }
    void fullDiskKeepsRunsForTheExitSave()
    {
        QFETCH(int, runsBefore);
        QTemporaryDir dir;
        RecordingMessages messages;
        signInMax(dir.path());

        QList<tWortKatStat> runs;
        for (int i = 0; i < runsBefore + 2; ++i) {
            tWortKatStat r;
            r.DateTime = m_session->signInTime() + i / 1440.0;
            r.Asked = {{2, 2, 2, 2}};
            r.Correct = {{quint16(i % 3), 1, 2, 0}};
            runs << r;
        }
        for (int i = 0; i < runsBefore; ++i)
            QVERIFY(m_session->addDayResult(runs[i]));
        const QString journal = m_session->journalFile();
        const QByteArray journaled = Fx::readFile(journal);
        QVERIFY(messages.entries.isEmpty());
        {
            FileSizeLimit full(rlim_t(journaled.size()));
            QVERIFY(!m_session->addDayResult(runs[runsBefore]));
            QVERIFY(!m_session->addDayResult(runs[runsBefore + 1]));
        }
        QCOMPARE(messages.entries.size(), 1);
        QCOMPARE(messages.entries[0].kind, quint8(mkWarning));
        QCOMPARE(m_session->dayLists()->Word, runs);
        // The journal holds what it held; no entry was left half written.
        QCOMPARE(Fx::readFile(journal), journaled);

        QVERIFY(m_session->saveDayResults() && m_session->saveRegistry());
        QVERIFY(m_session->removeJournal());
        QVERIFY(!QFile::exists(journal));
        QFile data(m_session->user()->WordEntry.FileName);
        QVERIFY(data.open(QIODevice::ReadOnly));
        QList<tWortKatStat> saved;
        tWortKatStat r;
        while (!data.atEnd() && r.Read(data))
            saved << r;
        QCOMPARE(saved, runs);
        QCOMPARE(messages.entries.size(), 1);
        signOut();
    }
};

QTEST_GUILESS_MAIN(TestJournalCrash)
#include "tst_journalcrash.moc"
