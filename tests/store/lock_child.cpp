// One session of the program in a data folder that other sessions share,
// with the store alone and no screens, for the tests that run several at
// once:
//
//   lock_child FOLDER hold NAME GOFILE
//       signs NAME in (creating him on a free door the first time) and
//       waits until GOFILE exists, then releases him at exit
//   lock_child FOLDER save NAME RUNS GOFILE
//       signs NAME in (creating him the first time), makes RUNS telephone
//       runs, waits until GOFILE exists, then saves them as the exit does
//   lock_child FOLDER create PREFIX COUNT GOFILE
//       waits until GOFILE exists, then creates PREFIX1 .. PREFIXCOUNT, each
//       wishing for door 1 of floor 1, signing each out again
//
// Standard output, one line each, flushed at once:
//   signed-in NAME DOOR   the detective is signed in (his lock is taken);
//                         DOOR counts over all floors (DoorNumber)
//   refused NAME          he works elsewhere; the message went to stderr
//   created NAME FLOOR DOOR
//                         a new detective on that door of that floor
//   full NAME             no door of any floor was free
//   busy NAME             the door list stayed locked
//   run HEX               a run with these bytes entered the day
//   kept-saved N          N journals kept on this computer were saved
//   saved                 the exit save is complete and the journal gone
//   failed WHAT           something the program would have reported
// Messages for the trainee go to standard error, one line each.

#include "ChildLines.h"
#include "Clock.h"
#include "DoorClaim.h"
#include "Folders.h"
#include "HostSystem.h"
#include "Messages.h"
#include "SampleTeleRun.h"
#include "Session.h"
#include "UserRegistry.h"

#include <QCoreApplication>
#include <QFile>
#include <QThread>

#include <cstdio>

namespace {

using ChildLines::say;

void waitFor(const QString &goFile)
{
    while (!QFile::exists(goFile))
        QThread::msleep(5);
}

bool createOnDoor(Session &session, const QString &name);

// The door sign-in: an existing detective signs in, a new one is created
// on a free door. Answers whether he is signed in.
bool signIn(Session &session, const QString &name)
{
    // As the doors do: a registry there means sign-in, none a new detective.
    if (!QFile::exists(RegistryFileName(session.dataFolder(), name)))
        return createOnDoor(session, name);
    switch (session.signIn(name, name)) {
    case Session::SignIn::SignedIn:
        say(QStringLiteral("signed-in ") + name + u' ' + QString::number(session.user()->Door));
        return true;
    case Session::SignIn::Refused:
        say(QStringLiteral("refused ") + name);
        return false;
    case Session::SignIn::RegistryUnavailable:
        say(QStringLiteral("failed registry"));
        return false;
    case Session::SignIn::NotFound:
        say(QStringLiteral("failed not-found"));
        return false;
    }
    return false;
}

bool createOnDoor(Session &session, const QString &name)
{
    const tDoorClaim claim = CreateOnFreeDoor(session, name, {1, 1});
    if (claim.result == tDoorClaim::Result::Refused) {
        say(QStringLiteral("refused ") + name);
        return false;
    }
    if (claim.result != tDoorClaim::Result::Created) {
        say(QStringLiteral("failed creation ") + QString::number(int(claim.result)));
        return false;
    }
    say(QStringLiteral("signed-in ") + name + u' ' + QString::number(DoorNumber(claim.place)));
    return true;
}

int save(Session &session, int runs, const QString &goFile)
{
    session.setSignInTime(Now());
    const tJournalRecovery recovery = session.recoverJournal();
    if (!recovery.failure.isEmpty())
        say(QStringLiteral("failed recovery"));
    const QList<tJournalRecovery> kept = session.recoverKeptJournals();
    if (!kept.isEmpty())
        say(QStringLiteral("kept-saved ") + QString::number(kept.size()));
    session.openDay();
    session.summary().computeTotals();
    session.startJournal(true);
    // Distinct moments: the process id tells the sessions apart.
    const tDateTime base = session.signInTime() + double(QCoreApplication::applicationPid() % 1000) / 1440.0;
    for (int i = 1; i <= runs; ++i) {
        const tTeleStat r = SampleTeleRun(base, i);
        session.addDayResult(r);
        say(QStringLiteral("run ") + QString::fromLatin1(r.toBytes().toHex()));
    }
    waitFor(goFile);
    if (!session.saveDayResults() || !session.saveRegistry() || !session.removeJournal()) {
        say(QStringLiteral("failed save"));
        return 1;
    }
    say(QStringLiteral("saved"));
    return 0;
}

int create(Session &session, const QString &prefix, int count, const QString &goFile)
{
    waitFor(goFile);
    for (int i = 1; i <= count; ++i) {
        const QString name = prefix + QString::number(i);
        const tDoorClaim claim = CreateOnFreeDoor(session, name, {1, 1});
        switch (claim.result) {
        case tDoorClaim::Result::Created:
            say(QStringLiteral("created ") + name + u' ' + QString::number(claim.place.floor) + u' ' +
                QString::number(claim.place.door));
            break;
        case tDoorClaim::Result::DoorsFull:
            say(QStringLiteral("full ") + name);
            break;
        case tDoorClaim::Result::Busy:
            say(QStringLiteral("busy ") + name);
            break;
        default:
            say(QStringLiteral("failed creation ") + QString::number(int(claim.result)));
            return 1;
        }
        session.signOut();
    }
    return 0;
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() < 5) {
        say(QStringLiteral("failed usage"));
        return 2;
    }
    ChildLines::Messages messages;
    setMessageService(&messages);
    const QString folder = WithBackslash(args[1]);
    SetDataFolderModes(folder);
    Session session(folder);
    session.useLocks(true);
    const QString &what = args[2];
    int result = 0;
    if (what == QLatin1String("hold")) {
        if (signIn(session, args[3]))
            waitFor(args[4]);
    } else if (what == QLatin1String("save") && args.size() == 6) {
        result = signIn(session, args[3]) ? save(session, args[4].toInt(), args[5]) : 1;
    } else if (what == QLatin1String("create") && args.size() == 6) {
        result = create(session, args[3], args[4].toInt(), args[5]);
    } else {
        say(QStringLiteral("failed usage"));
        result = 2;
    }
    session.releaseUsers();
    setMessageService(nullptr);
    return result;
}
