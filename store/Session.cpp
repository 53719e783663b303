#include "Session.h"

#include "Clock.h"
#include "Messages.h"
#include "StoreFiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QStandardPaths>
#include <QTemporaryFile>

namespace {

const QString JournalFailed =
    QStringLiteral("Achtung: Das Ergebnis dieser Übung konnte nicht sofort gespeichert werden.\n\r") +
    QStringLiteral("Es bleibt erhalten, solange Kopf-Werk läuft, und wird beim Beenden gespeichert.\n\r") +
    QStringLiteral("Bitte beenden Sie Kopf-Werk nicht durch Ausschalten des Computers.");

const QString Nobody = QStringLiteral("-");

QString folderLostText(const QString &folder)
{
    return QStringLiteral("Achtung: Der Datenordner ist nicht mehr erreichbar:\n\r") + ShownName(folder) +
           QStringLiteral("\n\rDas Ergebnis dieser Übung konnte deshalb nicht gespeichert werden.\n\r") +
           QStringLiteral("Es bleibt erhalten, solange Kopf-Werk läuft, und wird gespeichert, sobald der ") +
           QStringLiteral("Datenordner wieder erreichbar ist, spätestens beim Beenden.\n\r") +
           QStringLiteral("Bitte beenden Sie Kopf-Werk nicht durch Ausschalten des Computers.");
}

const QString FolderBackText =
    QStringLiteral("Der Datenordner ist wieder erreichbar.\n\r") +
    QStringLiteral(
        "Die Ergebnisse, die zwischendurch nicht gespeichert werden konnten, sind jetzt gesichert.");

QString notWritableText(const QString &problem)
{
    return QStringLiteral(
               "Achtung: Kopf-Werk kann Ihre Ergebnisse nicht speichern, weil in den Datenordner ") +
           QStringLiteral("nicht geschrieben werden kann:\n\r") + problem +
           QStringLiteral(
               "\n\r\n\rMöchten Sie trotzdem üben, ohne dass Ihre Ergebnisse gespeichert werden?") +
           QStringLiteral("\n\r\"Ja\": ohne Speichern üben\n\r\"Nein\": Kopf-Werk beenden");
}

const QString TellTheTherapist =
    QStringLiteral("Bitte sagen Sie Ihrer Therapeutin oder Ihrem Therapeuten Bescheid.");

QString keptWhereText(const QString &keptFile)
{
    return QStringLiteral("(Aufbewahrt in ") + QDir::toNativeSeparators(keptFile) + u')';
}

QString keptHereText(const QString &name, bool lost, const tLockHolder &successor, const QString &lockFile,
                     const QString &keptFile)
{
    QString why;
    if (!lost)
        why = QStringLiteral("Die Sperrdatei ") + ShownName(lockFile) +
              QStringLiteral(" kann nicht gelesen werden.\n\rOb Detektiv ") + name +
              QStringLiteral(" inzwischen an einem anderen Computer arbeitet, ist nicht zu erkennen.");
    else if (successor.computer.isEmpty())
        why = QStringLiteral("Die Sperrdatei von Detektiv ") + name +
              QStringLiteral(" wurde inzwischen an einem anderen Computer ersetzt oder entfernt.");
    else
        why = QStringLiteral("Detektiv ") + name + QStringLiteral(" wurde inzwischen an ") +
              successor.computer + QStringLiteral(" angemeldet (") + LockAtText(successor.taken) +
              QStringLiteral(").");
    // Lost before any run of the session: there is nothing to keep, and no
    // file to point at.
    if (keptFile.isEmpty())
        return why + QStringLiteral("\n\rIn dieser Sitzung wurden noch keine Übungen gemacht; ") +
               QStringLiteral("es ist nichts verloren.\n\r") + TellTheTherapist;
    return why +
           QStringLiteral("\n\rDie Übungen dieser Sitzung werden auf diesem Computer aufbewahrt und ") +
           QStringLiteral("nicht in die gemeinsamen Dateien geschrieben.\n\r") +
           QStringLiteral("Sie werden dort gespeichert, wenn sich Detektiv ") + name +
           QStringLiteral(" das nächste Mal an diesem Computer anmeldet") +
           (lost && !successor.computer.isEmpty()
                ? QStringLiteral(", nachdem er an ") + successor.computer + QStringLiteral(" beendet hat")
                : QString()) +
           QStringLiteral(".\n\r") + TellTheTherapist + QStringLiteral("\n\r") + keptWhereText(keptFile);
}

} // namespace

Session::Session(QString dataFolder) : m_folder(std::move(dataFolder)) {}

Session::~Session()
{
    releaseLock();
}

bool Session::lockDetective(const QString &name)
{
    if (!m_useLocks)
        return true;
    if (m_lock && m_lock->held() && m_lock->fileName() == DetectiveLockFile(m_folder, name))
        return true;
    releaseLock();
    auto lock = std::make_unique<FileLock>(DetectiveLockFile(m_folder, name), LockTakeoverSeconds);
    const FileLock::Outcome outcome = lock->tryTake();
    const QString message = DetectiveLockMessage(*lock, outcome, name);
    switch (outcome) {
    case FileLock::Outcome::Taken:
        m_lock = std::move(lock);
        return true;
    case FileLock::Outcome::TakenOver:
        ShowMessage(message, mkWarning, mbOK);
        m_lock = std::move(lock);
        return true;
    case FileLock::Outcome::Failed:
        // A folder where nothing can be made stops nobody here: the write
        // check tells the trainee, who may go on without saving.
        if (!QFileInfo(m_folder).isWritable())
            return true;
        ShowMessage(message, mkError, mbOK);
        return false;
    case FileLock::Outcome::Held:
    case FileLock::Outcome::Future:
        ShowMessage(message, mkWarning, mbOK);
        return false;
    case FileLock::Outcome::Damaged:
    case FileLock::Outcome::Stuck:
        ShowMessage(message, mkError, mbOK);
        return false;
    }
    return false;
}

void Session::renewLockRegularly()
{
    if (m_lock)
        m_lock->renewRegularly([this](FileLock::Standing standing) { lockRenewed(standing); });
}

void Session::lockRenewed(FileLock::Standing standing)
{
    switch (standing) {
    case FileLock::Standing::Lost:
        // Kept here from now on; the trainee hears of it when the next run
        // is stored or at the exit, not in the middle of an exercise.
        if (m_day && somebodyNamed())
            keepRunsHere(true);
        return;
    case FileLock::Standing::Ours: {
        // The share is back and the lock still ours: runs that waited for
        // the journal go there now (the next stored run says so).
        QString error;
        if (m_journalEnabled && m_user)
            appendWaitingRuns(journalFile(), error);
        return;
    }
    case FileLock::Standing::OutOfReach:
        return; // tried again at the next renewal
    }
}

Session::LockState Session::checkLock()
{
    if (m_keptHere)
        return LockState::KeptHere;
    if (!m_useLocks || !m_lock || !m_lock->held())
        return LockState::Unlocked;
    switch (m_lock->standing()) {
    case FileLock::Standing::Ours:
        return LockState::Ours;
    case FileLock::Standing::OutOfReach:
        return LockState::OutOfReach;
    case FileLock::Standing::Lost:
        break;
    }
    keepRunsHere(true);
    return LockState::KeptHere;
}

QString Session::keptJournalFolder()
{
    return QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation) + QStringLiteral("/Aufbewahrt/");
}

QByteArray Session::runEntry(DayJournal::Exercise exercise, const QByteArray &bytes) const
{
    DayJournal::Entry entry;
    entry.type = DayJournal::EntryType::Run;
    entry.signIn = m_signInTime;
    entry.exercise = exercise;
    entry.bytes = bytes;
    if (m_user) {
        entry.teleStart = m_user->TeleStart;
        entry.memoStart = m_user->MemoStart;
    }
    return DayJournal::entryBytes(entry);
}

void Session::keepRunsHere(bool lost)
{
    if (m_keptHere)
        return;
    m_keptHere = true;
    m_lockLost = lost;
    if (m_lock) {
        m_successor = lost ? m_lock->successor() : tLockHolder{};
        // Another session's lock now (or one nobody can read): left alone.
        m_lock->abandon();
    }
    // Named by the moment, with a number when two sessions kept him in
    // the same second.
    const QString stem =
        keptJournalFolder() + m_name + u'_' + CurrentDateTime().toString(QStringLiteral("yyyy-MM-dd_HH-mm-ss"));
    m_keptJournal = stem + QStringLiteral(".jnl");
    for (int n = 2; QFile::exists(m_keptJournal); ++n)
        m_keptJournal = stem + u'-' + QString::number(n) + QStringLiteral(".jnl");
    // Every run of the day is kept, also those his journal in the data
    // folder took: whoever has him now may have saved them already, and a
    // recovery saves no run twice that stands in its data file.
    m_waitingEntries.clear();
    if (m_day && m_journalEnabled && m_user) {
        for (const tWortKatStat &record : std::as_const(m_day->Word))
            m_waitingEntries.append(runEntry(DayJournal::Exercise::Word, record.toBytes()));
        for (const tBmpKatStat &record : std::as_const(m_day->Picture))
            m_waitingEntries.append(runEntry(DayJournal::Exercise::Picture, record.toBytes()));
        for (const tTeleStat &record : std::as_const(m_day->Tele))
            m_waitingEntries.append(runEntry(DayJournal::Exercise::Tele, record.toBytes()));
        for (const tBmpSndStat &record : std::as_const(m_day->Memo))
            m_waitingEntries.append(runEntry(DayJournal::Exercise::Memo, record.toBytes()));
    }
    flushToKeptJournal();
}

bool Session::appendWaitingRuns(const QString &journal, QString &error)
{
    while (!m_waitingEntries.isEmpty() &&
           AppendToJournal(journal, journalOwner(), m_waitingEntries.first(), error))
        m_waitingEntries.removeFirst();
    return m_waitingEntries.isEmpty();
}

bool Session::keepDayHere()
{
    keepRunsHere(false);
    return m_waitingEntries.isEmpty();
}

QString Session::keptDayText() const
{
    return QStringLiteral("Die heutigen Übungen werden auf diesem Computer aufbewahrt.\n\r") +
           QStringLiteral("Sie werden gespeichert, wenn sich Detektiv ") + m_name +
           QStringLiteral(" das nächste Mal an diesem Computer anmeldet und der Datenordner wieder ") +
           QStringLiteral("erreichbar ist.\n\r") + TellTheTherapist + QStringLiteral("\n\r") +
           keptWhereText(m_keptJournal);
}

bool Session::flushToKeptJournal()
{
    if (m_waitingEntries.isEmpty())
        return true;
    QDir().mkpath(keptJournalFolder());
    QString error;
    if (appendWaitingRuns(m_keptJournal, error))
        return true;
    if (!m_journalWarned) {
        m_journalWarned = true;
        ShowMessage(JournalFailed + QStringLiteral("\n\r(") + error + u')', mkWarning, mbOK);
    }
    return false;
}

void Session::tellKeptHere()
{
    if (m_keptTold)
        return;
    m_keptTold = true;
    ShowMessage(keptHereText(m_name, m_lockLost, m_successor, DetectiveLockFile(m_folder, m_name),
                             QFile::exists(m_keptJournal) ? m_keptJournal : QString()),
                mkWarning, mbOK);
}

QList<tJournalRecovery> Session::recoverKeptJournals()
{
    QList<tJournalRecovery> recoveries;
    if (!m_user || m_keptHere || (m_useLocks && !lockHeld()))
        return recoveries;
    const QString folder = keptJournalFolder();
    const QStringList files = QDir(folder).entryList({m_name + QStringLiteral("_*.jnl")}, QDir::Files, QDir::Name);
    for (const QString &file : files) {
        QByteArray bytes;
        QString unread;
        if (ReadSmallFile(folder + file, DayJournal::MaxJournalSize, bytes, unread) != tSmallRead::Read)
            continue;
        DayJournal::Contents contents;
        // Only his own, of this data folder: a journal kept for another
        // folder waits for a sign-in there.
        if (DayJournal::parse(bytes, contents) != DayJournal::ParseResult::Journal || !contents.hasOwner ||
            !DayJournal::belongsTo(contents.owner, m_user->Name, m_folder))
            continue;
        if (checkLock() == LockState::KeptHere)
            break;
        recoveries.append(RecoverDayJournal({m_folder, m_name, *m_user, m_summary, registryFile(),
                                             [this] { return saveRegistry(); }, folder + file}));
        if (!recoveries.last().saved)
            break;
    }
    return recoveries;
}

QString Session::keptRecoveryMessage(const QList<tJournalRecovery> &recoveries)
{
    QMap<QDate, int> days;
    QString failure;
    for (const tJournalRecovery &recovery : recoveries) {
        for (auto it = recovery.runsByDay.constBegin(); it != recovery.runsByDay.constEnd(); ++it)
            days[it.key()] += it.value();
        if (!recovery.failure.isEmpty())
            failure = recovery.failure;
    }
    QStringList parts;
    if (!days.isEmpty()) {
        QStringList lines;
        const QLocale german(QLocale::German, QLocale::Germany);
        for (auto it = days.constBegin(); it != days.constEnd(); ++it)
            lines.append((it.value() == 1 ? QStringLiteral("1 Übung") : QStringLiteral("%1 Übungen").arg(it.value())) +
                         QStringLiteral(" vom ") + german.toString(it.key(), QStringLiteral("dd.MM.yyyy")));
        parts.append(QStringLiteral("Übungen, die auf diesem Computer aufbewahrt wurden, während Sie an einem ") +
                     QStringLiteral("anderen Computer angemeldet waren, wurden jetzt gespeichert:\n\r") +
                     lines.join(QStringLiteral("\n\r")));
    }
    if (!failure.isEmpty())
        parts.append(QStringLiteral("Übungen, die auf diesem Computer aufbewahrt wurden, konnten noch nicht ") +
                     QStringLiteral("gespeichert werden:\n\r") + failure +
                     QStringLiteral("\n\rSie bleiben aufbewahrt und werden bei der nächsten Anmeldung ") +
                     QStringLiteral("erneut gespeichert."));
    return parts.join(QStringLiteral("\n\r\n\r"));
}

bool Session::renewLock()
{
    if (!m_lock)
        return false;
    const bool renewed = m_lock->renew();
    lockRenewed(m_lock->lastStanding());
    return renewed;
}

void Session::releaseLock()
{
    m_lock.reset();
}

bool Session::somebodyNamed() const
{
    return !m_name.isEmpty() && m_name != Nobody;
}

bool Session::signedIn() const
{
    return somebodyNamed() && m_user;
}

QString Session::registryFile() const
{
    return RegistryFileName(m_folder, m_name);
}

QString Session::journalFile() const
{
    return DayJournalFileName(m_folder, m_name);
}

bool Session::loadRegistry(const QString &name)
{
    m_name = name;
    m_user = nullptr;
    return LoadRegistry(registryFile(), m_users,
                        [this](tUser &user) { return ReadSummaryFiles(m_folder, user, m_summary); });
}

bool Session::saveRegistry()
{
    // Kept here, his start lengths travel in the kept journal.
    if (m_keptHere)
        return true;
    return SaveRegistry(registryFile(), m_users);
}

tUser *Session::findUser(const QString &name) const
{
    for (const auto &user : m_users)
        if (user->Name == name)
            return user.get();
    return nullptr;
}

tUser *Session::appendUser(std::unique_ptr<tUser> user)
{
    m_users.push_back(std::move(user));
    return m_users.back().get();
}

void Session::releaseUsers()
{
    m_user = nullptr;
    m_users.clear();
    releaseLock();
}

void Session::signOut()
{
    releaseUsers();
    m_name = Nobody;
}

Session::SignIn Session::signIn(const QString &name, const QString &userName)
{
    // Until the sign-in has succeeded the name is taken back, so nobody
    // counts as signed in while the doors stay open.
    if (!lockDetective(name))
        return SignIn::Refused;
    if (!loadRegistry(name)) {
        m_name = Nobody;
        releaseLock();
        return SignIn::RegistryUnavailable;
    }
    if (tUser *user = findUser(userName)) {
        m_user = user;
        return SignIn::SignedIn;
    }
    m_name = Nobody;
    releaseLock();
    return SignIn::NotFound;
}

Session::Creation Session::createDetective(const QString &name, qint16 door,
                                           const std::function<bool()> &alsoNeeded)
{
    // Creation is all or nothing: a detective half made (a registry without
    // its user, summaries without a registry, a door without either) would
    // use the name up or lock the detective out at the next start.
    if (!lockDetective(name))
        return Creation::Refused;
    if (!loadRegistry(name)) {
        m_name = Nobody;
        releaseLock();
        return Creation::RegistryUnavailable;
    }
    auto user = std::make_unique<tUser>();
    user->Name = name;
    user->Door = door;
    // Each step tells the trainee itself what went wrong.
    bool created = SetUpResultFiles(m_folder, m_name, *user, m_summary, summaryNote());
    if (created) {
        user->RegDate = Today();
        appendUser(std::move(user));
        created = saveRegistry();
    }
    if (created && alsoNeeded)
        created = alsoNeeded();
    if (!created) {
        signOut();
        return Creation::Failed;
    }
    m_user = findUser(name);
    return Creation::Created;
}

void Session::openDay()
{
    m_day.emplace();
}

void Session::closeDay()
{
    m_day.reset();
}

void Session::startJournal(bool enabled)
{
    m_journalEnabled = enabled;
    m_journalWarned = false;
    m_waitingEntries.clear();
    m_folderLostWarned = false;
}

void Session::stopJournal()
{
    startJournal(false);
}

template <class Record>
bool Session::addRun(QList<Record> tDayLists::*list, DayJournal::Exercise exercise, const Record &record)
{
    if (!m_day)
        return false;
    ((*m_day).*list).append(record);
    if (!m_journalEnabled || !somebodyNamed() || !m_user)
        return false;
    // Nothing goes into his files unless his lock is still ours: found
    // lost now, the day lists (this run with them) go to the kept journal.
    const bool keptBefore = m_keptHere;
    const LockState lock = checkLock();
    if (m_keptHere) {
        if (keptBefore)
            m_waitingEntries.append(runEntry(exercise, record.toBytes()));
        const bool kept = flushToKeptJournal();
        m_folderLostWarned = false;
        tellKeptHere();
        return kept;
    }
    // Runs the journal could not take before go first, one by one: a write
    // cut short leaves only an incomplete entry, which the next append
    // cuts off.
    m_waitingEntries.append(runEntry(exercise, record.toBytes()));
    QString error;
    if (lock != LockState::OutOfReach)
        appendWaitingRuns(journalFile(), error);
    if (m_waitingEntries.isEmpty()) {
        if (m_folderLostWarned) {
            m_folderLostWarned = false;
            ShowMessage(FolderBackText, mkInformation, mbOK);
        }
        return true;
    }
    if (lock == LockState::OutOfReach || !dataFolderReachable()) {
        // Told once while the folder is away; the runs wait in the day.
        if (!m_folderLostWarned) {
            m_folderLostWarned = true;
            ShowMessage(folderLostText(m_folder), mkWarning, mbOK);
        }
        return false;
    }
    if (!m_journalWarned) {
        m_journalWarned = true;
        ShowMessage(JournalFailed + (error.isEmpty() ? QString() : QStringLiteral("\n\r(") + error + u')'),
                    mkWarning, mbOK);
    }
    return false;
}

bool Session::addDayResult(const tTeleStat &record)
{
    return addRun(&tDayLists::Tele, DayJournal::Exercise::Tele, record);
}

bool Session::addDayResult(const tBmpSndStat &record)
{
    return addRun(&tDayLists::Memo, DayJournal::Exercise::Memo, record);
}

bool Session::addDayResult(const tWortKatStat &record)
{
    return addRun(&tDayLists::Word, DayJournal::Exercise::Word, record);
}

bool Session::addDayResult(const tBmpKatStat &record)
{
    return addRun(&tDayLists::Picture, DayJournal::Exercise::Picture, record);
}

bool Session::dataFolderReachable() const
{
    return QFileInfo(m_folder).isDir();
}

QString Session::writeProblem() const
{
    if (!dataFolderReachable())
        return ShownName(m_folder) + QStringLiteral(": Der Ordner ist nicht erreichbar.");
    // Registry and summaries are replaced through new files beside them,
    // and journal and data files begin in the folder.
    QTemporaryFile probe(m_folder + QStringLiteral("Schreibprobe-XXXXXX"));
    if (!probe.open())
        return ShownName(m_folder) + QStringLiteral(": ") + probe.errorString();
    probe.close();
    QStringList files{registryFile(), journalFile()};
    if (m_user)
        files << m_user->TeleSummaryFile << m_user->MemoSummaryFile << m_user->WordSummaryFile
              << m_user->PictureSummaryFile << m_user->TeleEntry.FileName << m_user->MemoEntry.FileName
              << m_user->WordEntry.FileName << m_user->PictureEntry.FileName;
    for (const QString &name : std::as_const(files)) {
        if (name.isEmpty() || !EntryExists(name))
            continue;
        // Opened for appending and closed at once: nothing is changed.
        DataFile file(name);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Append))
            return ShownName(name) + QStringLiteral(": ") + file.errorString();
    }
    return {};
}

Session::WriteAccess Session::checkWriteAccess()
{
    const QString problem = writeProblem();
    if (problem.isEmpty())
        return WriteAccess::Writable;
    return ShowMessage(notWritableText(problem), mkWarning, mbYes | mbNo) == mrYes
               ? WriteAccess::WithoutSaving
               : WriteAccess::Leave;
}

bool Session::noteSummaryImage(DayJournal::Exercise exercise, const QByteArray &bytes)
{
    // Without a journal nothing of the session waits for this save.
    if (m_keptHere || !m_journalEnabled || !somebodyNamed() || !QFile::exists(journalFile()))
        return true;
    DayJournal::Entry entry;
    entry.type = DayJournal::EntryType::SummaryImage;
    entry.signIn = m_signInTime;
    entry.exercise = exercise;
    entry.bytes = bytes;
    QString error;
    return AppendToJournal(journalFile(), journalOwner(), DayJournal::entryBytes(entry), error);
}

DayJournal::Owner Session::journalOwner() const
{
    return {m_user ? m_user->Name : m_name, m_folder};
}

SummaryNote Session::summaryNote()
{
    return [this](DayJournal::Exercise exercise, const QByteArray &bytes) {
        return noteSummaryImage(exercise, bytes);
    };
}

bool Session::saveDayResults()
{
    if (!m_user || !m_day)
        return false;
    const LockState lock = checkLock();
    if (lock == LockState::OutOfReach)
        keepRunsHere(false); // nobody can tell whose his files are now
    if (m_keptHere) {
        const bool kept = flushToKeptJournal();
        tellKeptHere();
        return kept;
    }
    // The summaries the save will write are noted in the journal before
    // the first run is appended: a journal that outlives the save (a crash
    // before it went, a file the system keeps) then tells a recovery that
    // its runs are counted. When the journal cannot take them, the save
    // goes on without notes: the runs must reach their files.
    tSummary after = m_summary;
    for (const tTeleStat &record : std::as_const(m_day->Tele))
        after.add(record);
    for (const tBmpSndStat &record : std::as_const(m_day->Memo))
        after.add(record);
    for (const tWortKatStat &record : std::as_const(m_day->Word))
        after.add(record);
    for (const tBmpKatStat &record : std::as_const(m_day->Picture))
        after.add(record);
    for (int x = 0; x < DayJournal::ExerciseCount; ++x) {
        const auto exercise = DayJournal::Exercise(x);
        if (!noteSummaryImage(exercise, SummaryFileBytes(exercise, after)))
            break;
    }
    return SaveDayResults(m_folder, m_name, *m_user, *m_day, m_summary, m_signInTime);
}

bool Session::writeSummaryFiles()
{
    return m_user && !m_keptHere && WriteSummaryFiles(*m_user, m_summary, summaryNote());
}

bool Session::removeJournal()
{
    // The day is saved: no run waits for the journal any more.
    m_waitingEntries.clear();
    // Kept here, his journal in the data folder is not this session's.
    if (!somebodyNamed() || m_keptHere)
        return true;
    const QString name = journalFile();
    return !QFile::exists(name) || QFile::remove(name);
}

tJournalRecovery Session::recoverJournal()
{
    if (!m_user || m_keptHere)
        return {};
    return RecoverDayJournal(
        {m_folder, m_name, *m_user, m_summary, registryFile(), [this] { return saveRegistry(); }});
}
