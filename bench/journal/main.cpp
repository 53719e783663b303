// Times the recovery of a day journal of 20,000 sessions (a sign-in and a
// word search each, about 1.4 MB) at sign-in and prints the time and the
// sessions a second. A second recovery of the same journal put back
// (everything in it saved) is timed as well.
//
//   bench_journal [SESSIONS]

#include "DayJournal.h"
#include "ResultFiles.h"
#include "Session.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

#include <cstdio>

namespace {

constexpr tDateTime March1 = 38047; // 2004-03-01

bool writeAll(const QString &name, const QByteArray &bytes)
{
    QFile file(name);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(bytes) == bytes.size();
}

double recoverOnce(const QString &folder, int &told)
{
    Session session(folder);
    if (session.signIn(QStringLiteral("Max"), QStringLiteral("Max")) != Session::SignIn::SignedIn)
        return -1;
    session.setSignInTime(March1 + 400);
    QElapsedTimer timer;
    timer.start();
    const tJournalRecovery recovery = session.recoverJournal();
    const double seconds = timer.nsecsElapsed() / 1e9;
    told = 0;
    for (const int runs : recovery.runsByDay)
        told += runs;
    return recovery.recovered ? seconds : -1;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const int sessions = argc > 1 ? QString::fromLocal8Bit(argv[1]).toInt() : 20000;
    QTemporaryDir dir;
    const QString folder = dir.path() + u'/';
    {
        Session session(folder);
        if (session.createDetective(QStringLiteral("Max"), 0) != Session::Creation::Created)
            return 1;
    }
    // The sessions of one month, all journaled and none saved.
    QByteArray journal = DayJournal::beginningBytes({QStringLiteral("Max"), folder});
    for (int s = 0; s < sessions; ++s) {
        DayJournal::Entry entry;
        entry.signIn = March1 + 20.0 * s / sessions;
        entry.exercise = DayJournal::Exercise::Word;
        tWortKatStat run;
        run.DateTime = entry.signIn + 0.001;
        run.Asked[1] = 4;
        run.Correct[1] = quint16(s % 5);
        entry.bytes = run.toBytes();
        entry.teleStart = {{3, 3, 3}};
        entry.memoStart = {{1, 1, 1}};
        journal += DayJournal::entryBytes(entry);
    }
    const QString journalFile = DayJournalFileName(folder, QStringLiteral("Max"));
    if (!writeAll(journalFile, journal))
        return 1;
    int told = 0;
    const double first = recoverOnce(folder, told);
    std::printf("journal of %d sessions (%.2f MB): recovered in %.3f s (%.0f sessions/s), %d runs saved\n",
                sessions, journal.size() / 1e6, first, first > 0 ? sessions / first : 0.0, told);
    if (!writeAll(journalFile, journal))
        return 1;
    const double again = recoverOnce(folder, told);
    std::printf("the same journal put back: %.3f s, %d runs saved\n", again, told);
    return first < 0 || again < 0 ? 1 : 0;
}
