#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <functional>
#include <memory>
#include <optional>

class QTimer;

// A lock file in the data folder that says who works with a detective (or,
// for the door list, who is creating a detective): computer, user, process,
// when it was taken and when it was last renewed. It is made atomically (a
// file that did not exist before) and judged by its contents alone, never by
// the system's file locks, which a network share may not honour. Times come
// from the store's clock (Clock.h), written in UTC.
//
// A lock is taken over when its holder stopped renewing it for longer than
// the takeover time, or at once when it was taken on this computer by a
// process that is gone. A lock renewed "in the future" (another computer's
// clock runs ahead) and a damaged lock (empty, unreadable) count as held
// until they have stayed unchanged for the takeover time on this
// computer's clock, and a lock of another computer that looks old by this
// computer's clock is taken over only when its file is that old by the
// file server's clock as well (a holder whose clock runs behind), so
// differing clocks never let two sessions in.

struct tLockHolder
{
    QString computer;
    QString user;
    qint64 pid = 0;
    QDateTime taken;   // UTC
    QDateTime renewed; // UTC
};

// The lock's text and its reading; nullopt for anything that is not a
// complete lock.
QByteArray LockText(const tLockHolder &holder);
std::optional<tLockHolder> ParseLock(const QByteArray &text);

// dataFolder + name + ".lock": the detective's lock.
QString DetectiveLockFile(const QString &dataFolder, const QString &name);
// dataFolder + "user.lst.lock": held while a detective is created.
QString DoorListLockFile(const QString &dataFolder);

// How often the running program renews its detective's lock, and after how
// long without renewal another computer takes it over.
inline constexpr qint64 LockRenewalSeconds = 60;
inline constexpr qint64 LockTakeoverSeconds = 5 * 60;
// A renewal up to this far ahead of this computer's clock is taken as
// written; further ahead, the lock counts as being from the future.
inline constexpr qint64 LockClockToleranceSeconds = 2 * 60;
// The door-list lock is held for a moment only.
inline constexpr qint64 DoorListTakeoverSeconds = 30;

class FileLock
{
public:
    enum class Outcome {
        Taken,     // the lock was free
        TakenOver, // a lock left by a session that ended uncleanly was replaced
        Held,      // somebody else holds it (holder() says who)
        Future,    // held, renewed later than this computer's time
        Damaged,   // held, its file cannot be read as a lock
        Stuck,     // it could be taken over, but its file cannot be removed
        Failed,    // the lock file cannot be written (error() says why)
    };

    FileLock(QString fileName, qint64 takeoverSeconds);
    ~FileLock();
    FileLock(const FileLock &) = delete;
    FileLock &operator=(const FileLock &) = delete;

    // One attempt to take the lock.
    Outcome tryTake();
    // Attempts until taken or until waitMs have passed (a short wait for
    // the door-list lock); answers the last outcome.
    Outcome take(int waitMs);
    // Writes a new renewal time. False when the lock file is no longer
    // ours (taken over meanwhile) or cannot be written; standing() then
    // tells which.
    bool renew();
    // Renews every LockRenewalSeconds while held (needs an event loop); a
    // renewal that fails because the folder is out of reach is tried again
    // at the next one. After each, watcher hears how the lock stands.
    enum class Standing {
        Ours,        // the lock file is ours (and, after a renewal, renewed)
        OutOfReach,  // its folder or file cannot be read now: nobody can tell
        Lost,        // another session holds it, or it is gone
    };
    void renewRegularly(std::function<void(Standing)> watcher = {});
    // A cheap look at the lock file (one read): whether it is still ours.
    // A lock that is not held is Lost.
    Standing standing();
    // What the last renewal or look found.
    Standing lastStanding() const { return m_standing; }
    // The lock found in place of ours when standing() said Lost (empty
    // when the file was gone or unreadable as a lock).
    const tLockHolder &successor() const { return m_successor; }
    // A lock found Lost is given up: never renewed, never removed, for it
    // is another session's now.
    void abandon();
    // Removes the lock file when it is still ours.
    void release();

    bool held() const { return m_held; }
    const QString &fileName() const { return m_fileName; }
    // The holder found by the last attempt (Held, Future, TakenOver).
    const tLockHolder &holder() const { return m_found; }
    // When a Held, Future or Damaged lock will be taken over if it stays as
    // it is (for Held, as the holder's clock counts).
    const QDateTime &freeFrom() const { return m_freeFrom; }
    const QString &error() const { return m_error; }

private:
    bool create();
    Outcome attempt(bool &vanished);
    Outcome takeOver(const QByteArray &seen);
    qint64 ageInFolder() const;
    bool stillOurs() const;
    bool isOurs(const QByteArray &text) const;

    QString m_fileName;
    qint64 m_takeover;
    bool m_held = false;
    tLockHolder m_own;
    tLockHolder m_found;
    QDateTime m_freeFrom;
    QString m_error;
    Standing m_standing = Standing::Ours;
    tLockHolder m_successor;
    std::unique_ptr<QTimer> m_timer;
    std::function<void(Standing)> m_watcher;
};

// A moment of a lock as the messages show it, in local time: the time of
// day when it is today by the store's clock, with the date on any other
// day ("14.03.2001, 09:12"), so that a lock left long ago, or taken by a
// computer whose clock runs ahead, does not look like one of this morning.
QString LockMomentText(const QDateTime &moment);
// The same after "um": "um 09:12", or "am 14.03.2001 um 09:12".
QString LockAtText(const QDateTime &moment);

// What the trainee is told about an outcome of a detective's lock; empty for
// Taken.
QString DetectiveLockMessage(const FileLock &lock, FileLock::Outcome outcome, const QString &name);
