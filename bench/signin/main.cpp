// The sign-in of a detective whose monthly data file is huge (a damaged or
// hostile one of 1 GB by default), with a journal a crash left behind: the
// recovery looks for the journal's run in that file. Prints the time of
// the sign-in with its recovery and of the course reading over the file,
// and the peak memory of the process before and after each: the reading
// goes piece by piece, so the peak should not grow with the file.
//
//   bench_signin [MEGABYTES]

#include "Course.h"
#include "DayJournal.h"
#include "ResultFiles.h"
#include "Session.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

#include <cstdio>
#include <sys/resource.h>

namespace {

constexpr tDateTime March1 = 38047; // 2004-03-01

double peakMegabytes()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss / 1024.0;
}

tWortKatStat wordRun(double when, quint16 correct)
{
    tWortKatStat run;
    run.DateTime = when;
    run.Asked[1] = 4;
    run.Correct[1] = correct;
    return run;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const qint64 megabytes = argc > 1 ? QString::fromLocal8Bit(argv[1]).toLongLong() : 1024;
    QTemporaryDir dir(QDir::currentPath() + QStringLiteral("/bench-signin-XXXXXX"));
    const QString folder = dir.path() + u'/';
    {
        Session session(folder);
        if (session.createDetective(QStringLiteral("Max"), 0) != Session::Creation::Created)
            return 1;
    }
    // The month's data file, written a megabyte at a time.
    const QByteArray record = wordRun(March1 + 1, 2).toBytes();
    QByteArray piece;
    while (piece.size() + record.size() <= 1024 * 1024)
        piece += record;
    QFile data(folder + QStringLiteral("MaxWS_04_03.dat"));
    if (!data.open(QIODevice::WriteOnly))
        return 1;
    const qint64 pieces = megabytes * 1024 * 1024 / piece.size();
    for (qint64 i = 0; i < pieces; ++i)
        if (data.write(piece) != piece.size())
            return 1;
    data.close();
    // The journal of a session that crashed after one run.
    DayJournal::Entry entry;
    entry.signIn = March1 + 2;
    entry.exercise = DayJournal::Exercise::Word;
    entry.bytes = wordRun(entry.signIn + 0.001, 3).toBytes();
    entry.teleStart = {{3, 3, 3}};
    entry.memoStart = {{1, 1, 1}};
    QFile journal(DayJournalFileName(folder, QStringLiteral("Max")));
    if (!journal.open(QIODevice::WriteOnly) ||
        !journal.write(DayJournal::beginningBytes({QStringLiteral("Max"), folder}) + DayJournal::entryBytes(entry)))
        return 1;
    journal.close();

    const double before = peakMegabytes();
    Session session(folder);
    QElapsedTimer timer;
    timer.start();
    if (session.signIn(QStringLiteral("Max"), QStringLiteral("Max")) != Session::SignIn::SignedIn)
        return 1;
    session.setSignInTime(March1 + 3);
    const tJournalRecovery recovery = session.recoverJournal();
    const double signIn = timer.nsecsElapsed() / 1e9;
    const double afterSignIn = peakMegabytes();
    std::printf("data file of %.0f MB (%lld records): sign-in with recovery %.2f s, %s; peak memory %.0f MB before, "
                "%.0f MB after\n",
                data.size() / 1e6, data.size() / record.size(), signIn,
                recovery.recovered ? "run saved" : "NOT recovered", before, afterSignIn);

    timer.restart();
    const tCourse course = ReadCourse(*session.user(), DayJournal::Exercise::Word, nullptr, {});
    const double courseSeconds = timer.nsecsElapsed() / 1e9;
    std::printf("course over the file: %.2f s, %d training days; peak memory %.0f MB\n", courseSeconds,
                course.TrainingDays, peakMegabytes());
    return recovery.recovered ? 0 : 1;
}
