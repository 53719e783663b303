// One session of the program around its results, with the store alone and
// no screens, for the crash test that kills it at any moment:
//
//   journal_child FOLDER SEED RUNS
//
// Signs detective "Max" in (creating him the first time), recovers what
// his journal holds, makes RUNS runs of random exercises and saves them at
// exit. Standard output, one line each, flushed at once:
//   signed-in STARTS    the detective is signed in, his journal not yet read
//   recovered N STARTS  runs the recovery saved; the start lengths after it
//   run CODE HEX STARTS a run with these bytes goes to the session's
//                       addDayResult; the start lengths as the run left them
//   done CODE HEX       addDayResult has returned for that run
//   saved STARTS        the exit save is complete and the journal gone
//   failed WHAT REASON  something the program would have reported went wrong
// STARTS are TeleStart[1..3] and MemoStart[1..3]. Messages for the trainee
// go to standard error.

#include "ChildLines.h"
#include "Clock.h"
#include "DayJournal.h"
#include "Folders.h"
#include "Messages.h"
#include "ResultFiles.h"
#include "Session.h"
#include "StoreFiles.h"
#include "UserRegistry.h"

#include <QCoreApplication>
#include <QRandomGenerator>

#include <cstdio>

namespace {

using ChildLines::say;

int fail(const QString &what, const QString &reason = {})
{
    say(QStringLiteral("failed ") + what + (reason.isEmpty() ? QString() : u' ' + reason));
    return 1;
}

// The sign-in of the door dialog: an existing detective is loaded, a new
// one created with his summary files and registry.
bool signIn(Session &session)
{
    const QString name = QStringLiteral("Max");
    switch (session.signIn(name, name)) {
    case Session::SignIn::SignedIn:
        return true;
    case Session::SignIn::RegistryUnavailable:
    case Session::SignIn::Refused:
        return false;
    case Session::SignIn::NotFound:
        break;
    }
    return session.createDetective(name, 1) == Session::Creation::Created;
}

template <class Span> void fillSpan(Span &r, QRandomGenerator &random, int taskCounts)
{
    r.Mode = quint16(1 + random.bounded(3));
    r.TaskCount = quint16(taskCounts * (1 + random.bounded(3)));
    const int first = Span::FirstLen;
    const int last = Span::LastLen;
    r.ShortestLength = quint16(first + random.bounded(last - first + 1));
    r.LongestLength = quint16(r.ShortestLength + random.bounded(last - r.ShortestLength + 1));
    r.BestLength = random.bounded(4) == 0
                       ? -999
                       : qint32(r.ShortestLength + random.bounded(r.LongestLength - r.ShortestLength + 1));
    for (int length = r.ShortestLength; length <= r.LongestLength; ++length) {
        r.Trials[length] = quint16(random.bounded(5));
        r.Right[length] = quint16(random.bounded(r.Trials[length] + 1));
    }
}

void fillLevels(tKatStat &r, QRandomGenerator &random)
{
    const int perLevel = 2 << random.bounded(3); // 8, 16 or 32 tasks in four levels
    for (int level = 1; level <= 4; ++level) {
        r.Asked[level] = random.bounded(8) == 0 ? 0 : quint16(perLevel);
        r.Correct[level] = quint16(random.bounded(r.Asked[level] + 1));
    }
}

// The next start length of the mode: the best length minus one, at least
// the shortest length of the exercise.
void updateStart(tIndexed<qint32, 1, 3> &start, int mode, qint32 bestLength, int floor)
{
    start[mode] = bestLength == -999 ? floor : std::max(floor, int(bestLength - 1));
}

QString starts(const Session &session)
{
    QStringList values;
    for (qint32 v : session.user()->TeleStart.values)
        values << QString::number(v);
    for (qint32 v : session.user()->MemoStart.values)
        values << QString::number(v);
    return values.join(u' ');
}

template <class Record> void finish(Session &session, const QString &code, const Record &record)
{
    say(QStringLiteral("run ") + code + u' ' + QString::fromLatin1(record.toBytes().toHex()) + u' ' +
        starts(session));
    session.addDayResult(record);
    say(QStringLiteral("done ") + code + u' ' + QString::fromLatin1(record.toBytes().toHex()));
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() != 4)
        return fail(QStringLiteral("usage"), QStringLiteral("journal_child FOLDER SEED RUNS"));
    ChildLines::Messages messages;
    setMessageService(&messages);

    Session session(WithBackslash(args[1]));
    const quint32 seed = args[2].toUInt();
    const int runs = args[3].toInt();
    QRandomGenerator random(seed);

    // As the program starts: what an interrupted replacement left goes.
    RemoveWriteLeftovers(session.dataFolder());
    if (!signIn(session))
        return fail(QStringLiteral("sign-in"));
    session.setSignInTime(Now());
    say(QStringLiteral("signed-in ") + starts(session));

    const tJournalRecovery recovery = session.recoverJournal();
    int recovered = 0;
    for (int n : recovery.runsByDay)
        recovered += n;
    say(QStringLiteral("recovered ") + QString::number(recovered) + u' ' + starts(session));
    if (!recovery.failure.isEmpty() || !recovery.keptAs.isEmpty() || (recovery.found && !recovery.recovered))
        return fail(QStringLiteral("recovery"), recovery.failure + u' ' + recovery.keptAs);
    session.openDay();
    session.summary().computeTotals();
    session.startJournal(true);

    // Every run of every session has a moment of its own: sessions differ
    // in their seed, runs in their number.
    const tDateTime base = session.signInTime() + double(seed % 100000) * 1000 / 86400000.0;
    for (int i = 1; i <= runs; ++i) {
        const tDateTime when = base + i / 86400000.0;
        switch (random.bounded(4)) {
        case 0: {
            tTeleStat r;
            r.DateTime = when;
            fillSpan(r, random, 10);
            updateStart(session.user()->TeleStart, r.Mode, r.BestLength, 3);
            finish(session, CodeTele, r);
            break;
        }
        case 1: {
            tBmpSndStat r;
            r.DateTime = when;
            fillSpan(r, random, 10);
            updateStart(session.user()->MemoStart, r.Mode, r.BestLength, 1);
            finish(session, CodeMemo, r);
            break;
        }
        case 2: {
            tWortKatStat r;
            r.DateTime = when;
            fillLevels(r, random);
            finish(session, CodeWord, r);
            break;
        }
        default: {
            tBmpKatStat r;
            r.DateTime = when;
            fillLevels(r, random);
            finish(session, CodePicture, r);
            break;
        }
        }
    }

    if (!session.saveDayResults() || !session.saveRegistry())
        return fail(QStringLiteral("save"));
    if (!session.removeJournal())
        return fail(QStringLiteral("journal removal"));
    say(QStringLiteral("saved ") + starts(session));
    setMessageService(nullptr);
    return 0;
}
