#include "FileLock.h"

#include "Clock.h"
#include "HostSystem.h"
#include "StoreFiles.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QSysInfo>
#include <QTemporaryFile>
#include <QThread>
#include <QTimer>

namespace {

const QByteArray LockHeading = QByteArrayLiteral("Kopf-Werk lock");

QString lockStamp(const QDateTime &moment)
{
    return moment.toUTC().toString(Qt::ISODate);
}

// A time as lockStamp writes it ("2026-03-02T09:20:00Z") and nothing else.
// A local time would be read differently by computers in other time zones;
// a fraction of a second, an offset or a time near the ends of the calendar
// (which UTC moves out of it) would not be written back as read, so a
// session would no longer recognise its own lock.
QDateTime readStamp(const QString &text)
{
    const QDateTime moment = QDateTime::fromString(text, Qt::ISODate);
    return moment.isValid() && lockStamp(moment) == text ? moment : QDateTime();
}

// Whether a moment in local time falls on today, by the store's clock.
bool isToday(const QDateTime &local)
{
    return local.date() == CurrentDateTime().toLocalTime().date();
}

// A lock this process cannot read as one, or one from the future: the
// contents it had when this process first saw it, and when that was. A
// holder that is alive changes the contents at every renewal.
struct tFirstSight
{
    QByteArray contents;
    QDateTime seen;
};

QHash<QString, tFirstSight> &firstSights()
{
    static QHash<QString, tFirstSight> sights;
    return sights;
}

QDateTime firstSeen(const QString &fileName, const QByteArray &contents, const QDateTime &now)
{
    tFirstSight &sight = firstSights()[fileName];
    if (!sight.seen.isValid() || sight.contents != contents)
        sight = {contents, now};
    return sight.seen;
}

// The store's clock to the second, as the lock file keeps it: a lock read
// back must equal the one written.
QDateTime lockNow()
{
    const QDateTime now = CurrentDateTime().toUTC();
    return now.addMSecs(-now.time().msec());
}

QString thisComputer()
{
    return QSysInfo::machineHostName();
}

// A lock is a few lines of text; a file in its place that is much bigger,
// a link, a device or a FIFO is a damaged lock, read no further (a link to
// /dev/zero would fill the memory, a FIFO would wait for ever).
constexpr qint64 MaxLockFileSize = 4096;

bool readLockFile(const QString &fileName, QByteArray &text, QString &error)
{
    const tSmallRead read = ReadSmallFile(fileName, MaxLockFileSize, text, error);
    if (read != tSmallRead::Read)
        text.clear();
    return read == tSmallRead::Read;
}

} // namespace

QByteArray LockText(const tLockHolder &holder)
{
    QString text = QString::fromLatin1(LockHeading) + u'\n';
    text += QStringLiteral("computer=") + holder.computer + u'\n';
    text += QStringLiteral("user=") + holder.user + u'\n';
    text += QStringLiteral("pid=") + QString::number(holder.pid) + u'\n';
    text += QStringLiteral("taken=") + lockStamp(holder.taken) + u'\n';
    text += QStringLiteral("renewed=") + lockStamp(holder.renewed) + u'\n';
    return text.toUtf8();
}

std::optional<tLockHolder> ParseLock(const QByteArray &text)
{
    const QList<QByteArray> lines = text.split('\n');
    if (lines.isEmpty() || lines.first().trimmed() != LockHeading)
        return std::nullopt;
    QHash<QString, QString> fields;
    for (qsizetype i = 1; i < lines.size(); ++i) {
        const QString line = QString::fromUtf8(lines[i]).trimmed();
        const qsizetype eq = line.indexOf(u'=');
        if (eq > 0)
            fields.insert(line.left(eq), line.mid(eq + 1));
    }
    // Every field is there, also the user, whose name may be empty.
    if (!fields.contains(QStringLiteral("user")))
        return std::nullopt;
    tLockHolder holder;
    bool pidOk = false;
    holder.computer = fields.value(QStringLiteral("computer"));
    holder.user = fields.value(QStringLiteral("user"));
    // A process id as LockText writes it: a signed, padded or non-positive
    // number names no process of the computer that wrote the lock.
    const QString pid = fields.value(QStringLiteral("pid"));
    holder.pid = pid.toLongLong(&pidOk);
    pidOk = pidOk && holder.pid > 0 && QString::number(holder.pid) == pid;
    holder.taken = readStamp(fields.value(QStringLiteral("taken")));
    holder.renewed = readStamp(fields.value(QStringLiteral("renewed")));
    if (!pidOk || holder.computer.isEmpty() || !holder.taken.isValid() || !holder.renewed.isValid())
        return std::nullopt;
    return holder;
}

QString DetectiveLockFile(const QString &dataFolder, const QString &name)
{
    return dataFolder + name + QStringLiteral(".lock");
}

QString DoorListLockFile(const QString &dataFolder)
{
    return dataFolder + QStringLiteral("user.lst.lock");
}

FileLock::FileLock(QString fileName, qint64 takeoverSeconds)
    : m_fileName(std::move(fileName)), m_takeover(takeoverSeconds)
{
}

FileLock::~FileLock()
{
    release();
}

bool FileLock::create()
{
    // NewOnly fails when the file exists, also on a network share (the
    // server decides): of two computers creating the lock, one wins.
    QFile file(m_fileName);
    if (!file.open(QIODevice::WriteOnly | QIODevice::NewOnly)) {
        m_error = file.errorString();
        return false;
    }
    const QDateTime now = lockNow();
    m_own = {thisComputer(), AccountName(), QCoreApplication::applicationPid(), now, now};
    const QByteArray text = LockText(m_own);
    if (file.write(text) != text.size() || !file.flush()) {
        m_error = file.errorString();
        file.close();
        file.remove();
        return false;
    }
    file.close();
    m_held = true;
    return true;
}

FileLock::Outcome FileLock::takeOver(const QByteArray &seen)
{
    // The old lock is moved aside first: of two computers taking it over
    // at once only one can move it, and a lock that changed in between
    // (renewed or taken anew) goes back.
    const QString aside = m_fileName + QStringLiteral(".") + thisComputer() + u'.' +
                          QString::number(QCoreApplication::applicationPid());
    QFile::remove(aside);
    if (!RenameEntry(m_fileName, aside)) {
        if (!EntryExists(m_fileName))
            return create() ? Outcome::TakenOver : Outcome::Failed;
        m_error = QFile(m_fileName).errorString();
        return Outcome::Stuck;
    }
    QFile moved(aside);
    QByteArray now;
    QString unread;
    readLockFile(aside, now, unread);
    if (now != seen) {
        RenameEntry(aside, m_fileName);
        return Outcome::Held;
    }
    if (!QFile::remove(aside) && EntryExists(aside)) {
        m_error = moved.errorString();
        RenameEntry(aside, m_fileName);
        return Outcome::Stuck;
    }
    firstSights().remove(m_fileName);
    if (create())
        return Outcome::TakenOver;
    return EntryExists(m_fileName) ? Outcome::Held : Outcome::Failed;
}

FileLock::Outcome FileLock::tryTake()
{
    if (m_held)
        return Outcome::Taken;
    // The holder may release the lock at any moment: when its file is gone
    // by the time it is read, the attempt starts over.
    bool vanished = false;
    Outcome outcome = Outcome::Failed;
    for (int round = 0; round < 5; ++round) {
        outcome = attempt(vanished);
        if (!vanished)
            break;
    }
    return outcome;
}

FileLock::Outcome FileLock::attempt(bool &vanished)
{
    vanished = false;
    m_error.clear();
    m_found = {};
    m_freeFrom = {};
    // The holder may release the lock between the attempt and the look at
    // what stopped it: then once more.
    for (int attempt = 0; !create(); ++attempt) {
        const QFileInfo info(m_fileName);
        if (info.exists() || info.isSymLink())
            break;
        if (attempt == 1)
            return Outcome::Failed; // not made, and not because somebody holds it
    }
    if (m_held)
        return Outcome::Taken;

    QByteArray text;
    QString unread;
    const bool readable = readLockFile(m_fileName, text, unread);
    if (readable && text.isEmpty()) {
        // A lock is written right after its file is made: an empty one
        // may be a moment old.
        QThread::msleep(50);
        readLockFile(m_fileName, text, unread);
    }
    if (!EntryExists(m_fileName)) {
        vanished = true;
        return Outcome::Failed;
    }
    const QDateTime now = CurrentDateTime().toUTC();
    const std::optional<tLockHolder> holder = readable ? ParseLock(text) : std::nullopt;
    if (!holder) {
        // Nobody can tell whether a damaged lock is in use: it is taken
        // over once it has stayed as it is for the takeover time.
        m_freeFrom = firstSeen(m_fileName, readable ? text : QByteArray("\x01unreadable"), now)
                         .addSecs(m_takeover);
        if (now < m_freeFrom)
            return Outcome::Damaged;
        return takeOver(readable ? text : QByteArray());
    }
    m_found = *holder;
    if (holder->renewed > now.addSecs(LockClockToleranceSeconds)) {
        m_freeFrom = firstSeen(m_fileName, text, now).addSecs(m_takeover);
        if (now < m_freeFrom)
            return Outcome::Future;
        return takeOver(text);
    }
    const bool ownComputer = holder->computer == thisComputer();
    const bool gone = ownComputer && holder->pid != QCoreApplication::applicationPid() &&
                      !ProcessRunning(holder->pid);
    if (gone)
        return takeOver(text);
    if (holder->renewed.secsTo(now) > m_takeover) {
        // Old by this computer's clock; but a holder whose clock runs
        // minutes behind looks so while it renews. The age of the file by
        // the clock of the computer that keeps it decides as well.
        const qint64 age = ownComputer ? m_takeover + 1 : ageInFolder();
        if (age > m_takeover)
            return takeOver(text);
        m_freeFrom = now.addSecs(m_takeover - age);
        return Outcome::Held;
    }
    m_freeFrom = holder->renewed.addSecs(m_takeover);
    return Outcome::Held;
}

qint64 FileLock::ageInFolder() const
{
    // The lock's last change against a file made now beside it: both times
    // come from the file server's clock, the same for every computer.
    const QDateTime changed = QFileInfo(m_fileName).lastModified();
    QTemporaryFile probe(QFileInfo(m_fileName).absolutePath() + QStringLiteral("/Uhrprobe-XXXXXX"));
    if (!changed.isValid() || !probe.open())
        return m_takeover + 1; // nothing to tell by: this computer's clock decides
    const QDateTime folderNow = QFileInfo(probe.fileName()).lastModified();
    // To the nearest second, as the lock's own times are kept.
    return folderNow.isValid() ? (changed.msecsTo(folderNow) + 500) / 1000 : m_takeover + 1;
}

FileLock::Outcome FileLock::take(int waitMs)
{
    QDeadlineTimer deadline(waitMs);
    for (;;) {
        const Outcome outcome = tryTake();
        // Only a lock somebody holds (or is writing) is worth waiting for.
        if ((outcome != Outcome::Held && outcome != Outcome::Damaged) || deadline.hasExpired())
            return outcome;
        QThread::msleep(20);
    }
}

bool FileLock::isOurs(const QByteArray &text) const
{
    const std::optional<tLockHolder> holder = ParseLock(text);
    return holder && holder->computer == m_own.computer && holder->pid == m_own.pid &&
           holder->taken == m_own.taken;
}

bool FileLock::stillOurs() const
{
    QByteArray text;
    QString unread;
    return readLockFile(m_fileName, text, unread) && isOurs(text);
}

FileLock::Standing FileLock::standing()
{
    if (!m_held)
        return m_standing = Standing::Lost;
    QByteArray text;
    QString unread;
    switch (ReadSmallFile(m_fileName, MaxLockFileSize, text, unread)) {
    case tSmallRead::Read:
        if (isOurs(text))
            return m_standing = Standing::Ours;
        m_successor = ParseLock(text).value_or(tLockHolder{});
        return m_standing = Standing::Lost;
    case tSmallRead::NotRegular:
    case tSmallRead::TooBig:
        // Not the lock this session wrote: somebody put something else in
        // its place.
        m_successor = {};
        return m_standing = Standing::Lost;
    case tSmallRead::Failed:
        break;
    }
    // Not read: when the folder is there and the file is not, the lock was
    // removed (a session that took it over has ended, or somebody deleted
    // it); anything else (the share is away, an error of the network) may
    // pass, and nobody can tell yet.
    const QFileInfo info(m_fileName);
    if (QFileInfo(info.absolutePath()).isDir() && !info.exists() && !info.isSymLink()) {
        m_successor = {};
        return m_standing = Standing::Lost;
    }
    return m_standing = Standing::OutOfReach;
}

void FileLock::abandon()
{
    if (m_timer)
        m_timer->stop();
    m_held = false;
}

bool FileLock::renew()
{
    if (!m_held || standing() != Standing::Ours)
        return false;
    tLockHolder renewed = m_own;
    renewed.renewed = lockNow();
    QString error;
    if (!ReplaceFile(m_fileName, LockText(renewed), error)) {
        m_error = error;
        m_standing = Standing::OutOfReach;
        return false;
    }
    m_own = renewed;
    return true;
}

void FileLock::renewRegularly(std::function<void(Standing)> watcher)
{
    m_watcher = std::move(watcher);
    if (!m_timer) {
        m_timer = std::make_unique<QTimer>();
        QObject::connect(m_timer.get(), &QTimer::timeout, m_timer.get(), [this] {
            renew();
            if (m_watcher)
                m_watcher(m_standing);
        });
    }
    m_timer->start(int(LockRenewalSeconds * 1000));
}

void FileLock::release()
{
    if (m_timer)
        m_timer->stop();
    if (!m_held)
        return;
    m_held = false;
    if (stillOurs())
        QFile::remove(m_fileName);
}

QString LockMomentText(const QDateTime &moment)
{
    const QDateTime local = moment.toLocalTime();
    const QString time = local.toString(QStringLiteral("HH:mm"));
    if (isToday(local))
        return time;
    return local.toString(QStringLiteral("dd.MM.yyyy")) + QStringLiteral(", ") + time;
}

QString LockAtText(const QDateTime &moment)
{
    const QDateTime local = moment.toLocalTime();
    const QString time = QStringLiteral("um ") + local.toString(QStringLiteral("HH:mm"));
    if (isToday(local))
        return time;
    return QStringLiteral("am ") + local.toString(QStringLiteral("dd.MM.yyyy")) + u' ' + time;
}

QString DetectiveLockMessage(const FileLock &lock, FileLock::Outcome outcome, const QString &name)
{
    const tLockHolder &holder = lock.holder();
    switch (outcome) {
    case FileLock::Outcome::Taken:
        return {};
    case FileLock::Outcome::Held:
        return QStringLiteral("Detektiv ") + name + QStringLiteral(" arbeitet seit ") +
               LockMomentText(holder.taken) + QStringLiteral(" an ") + holder.computer +
               QStringLiteral(".\n\rBitte beenden Sie Kopf-Werk dort, bevor Sie hier weiterarbeiten.\n\r") +
               QStringLiteral("Ist der Computer abgestürzt oder ausgeschaltet,\n\rist die Anmeldung ab ") +
               LockMomentText(lock.freeFrom()) + QStringLiteral(" wieder möglich.");
    case FileLock::Outcome::TakenOver:
        if (holder.computer.isEmpty())
            return QStringLiteral("Die Sperrdatei ") + ShownName(lock.fileName()) +
                   QStringLiteral(" war beschädigt und wurde ersetzt.\n\rDie letzte Sitzung von Detektiv ") +
                   name + QStringLiteral(" wurde nicht ordnungsgemäß beendet.");
        return QStringLiteral("Die letzte Sitzung von Detektiv ") + name + QStringLiteral(" an ") +
               holder.computer + QStringLiteral(" (seit ") + LockMomentText(holder.taken) +
               QStringLiteral(") wurde nicht ordnungsgemäß beendet.\n\rDetektiv ") + name +
               QStringLiteral(" arbeitet jetzt hier weiter.");
    case FileLock::Outcome::Future:
        return QStringLiteral("Detektiv ") + name + QStringLiteral(" arbeitet seit ") +
               LockMomentText(holder.taken) + QStringLiteral(" an ") + holder.computer +
               QStringLiteral(".\n\rDie Uhr dieses Computers geht nach (die Sperrdatei ") +
               ShownName(lock.fileName()) + QStringLiteral(" wurde zuletzt ") + LockAtText(holder.renewed) +
               QStringLiteral(" erneuert).\n\rWird sie nicht mehr erneuert, ist die Anmeldung ab ") +
               LockMomentText(lock.freeFrom()) + QStringLiteral(" wieder möglich.");
    case FileLock::Outcome::Damaged:
        return QStringLiteral("Die Sperrdatei ") + ShownName(lock.fileName()) +
               QStringLiteral(" ist beschädigt.\n\rOb Detektiv ") + name +
               QStringLiteral(" an einem anderen Computer arbeitet, ist nicht zu erkennen.\n\r") +
               QStringLiteral("Die Anmeldung ist ab ") + LockMomentText(lock.freeFrom()) +
               QStringLiteral(" wieder möglich.");
    case FileLock::Outcome::Stuck:
        return QStringLiteral("Die Sperrdatei ") + ShownName(lock.fileName()) +
               QStringLiteral(" kann nicht entfernt werden.\n\rDetektiv ") + name +
               QStringLiteral(" kann sich erst wieder anmelden, wenn sie gelöscht ist.\n\r") +
               QStringLiteral("Bitte wenden Sie sich an die Betreuung.") +
               (lock.error().isEmpty() ? QString() : QStringLiteral("\n\r") + lock.error());
    case FileLock::Outcome::Failed:
        return QStringLiteral("Die Sperrdatei ") + ShownName(lock.fileName()) +
               QStringLiteral(" kann nicht angelegt werden.\n\rDetektiv ") + name +
               QStringLiteral(" kann sich deshalb nicht anmelden.") +
               (lock.error().isEmpty() ? QString() : QStringLiteral("\n\r") + lock.error());
    }
    return {};
}
