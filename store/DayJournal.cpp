#include "DayJournal.h"

#include "Clock.h"
#include "FixedFields.h"
#include "StoreFiles.h"
#include "SyncToDisk.h"

#include <QCryptographicHash>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QLocale>

namespace DayJournal {

namespace {

constexpr qint64 EntryHeadSize = 5; // type, payload length
constexpr qint64 CheckSize = 4;
constexpr qint64 StartsSize = 6 * 4;
// The longest payload an entry of this format can have: a memo record.
constexpr qint64 LongestPayload = 8 + 1 + tBmpSndStat::RecordSize + StartsSize;

quint32 checkOf(const char *data, qint64 size)
{
    const QByteArray hash =
        QCryptographicHash::hash(QByteArrayView(data, size), QCryptographicHash::Sha1);
    return LE::u32(hash.constData());
}

qint64 summarySize(Exercise exercise)
{
    return exercise == Exercise::Tele || exercise == Exercise::Memo ? SpanSummarySize : LevelSummarySize;
}

bool validExercise(quint8 value)
{
    return value < ExerciseCount;
}

// Reads the payload of a complete entry; false when it does not hold what
// its type says.
bool decodePayload(EntryType type, const char *p, qint64 size, Entry &entry)
{
    if (size < 9 || !validExercise(quint8(p[8])))
        return false;
    entry.type = type;
    entry.signIn = LE::f64(p);
    entry.exercise = Exercise(quint8(p[8]));
    const char *rest = p + 9;
    if (type == EntryType::SummaryImage) {
        if (size != 9 + summarySize(entry.exercise))
            return false;
        entry.bytes = QByteArray(rest, summarySize(entry.exercise));
        return true;
    }
    const qint64 recordSize = RecordSize(entry.exercise);
    if (size != 9 + recordSize + StartsSize)
        return false;
    entry.bytes = QByteArray(rest, recordSize);
    const char *starts = rest + recordSize;
    for (int mode = 1; mode <= 3; ++mode) {
        entry.teleStart[mode] = LE::i32(starts + 4 * (mode - 1));
        entry.memoStart[mode] = LE::i32(starts + 12 + 4 * (mode - 1));
    }
    return true;
}

} // namespace

QString ExerciseCode(Exercise exercise)
{
    switch (exercise) {
    case Exercise::Tele:
        return CodeTele;
    case Exercise::Memo:
        return CodeMemo;
    case Exercise::Word:
        return CodeWord;
    case Exercise::Picture:
        break;
    }
    return CodePicture;
}

qint64 RecordSize(Exercise exercise)
{
    switch (exercise) {
    case Exercise::Tele:
        return tTeleStat::RecordSize;
    case Exercise::Memo:
        return tBmpSndStat::RecordSize;
    case Exercise::Word:
    case Exercise::Picture:
        break;
    }
    return tKatStat::RecordSize;
}

QByteArray headerBytes()
{
    QByteArray bytes(HeaderSize, '\0');
    memcpy(bytes.data(), Magic, MagicSize);
    LE::put16(bytes.data() + MagicSize, FormatVersion);
    return bytes;
}

QByteArray entryBytes(const Entry &entry)
{
    QByteArray payload(9, '\0');
    LE::putF64(payload.data(), entry.signIn);
    payload[8] = char(entry.exercise);
    payload += entry.bytes;
    if (entry.type == EntryType::Run) {
        QByteArray starts(StartsSize, '\0');
        for (int mode = 1; mode <= 3; ++mode) {
            LE::put32(starts.data() + 4 * (mode - 1), quint32(entry.teleStart[mode]));
            LE::put32(starts.data() + 12 + 4 * (mode - 1), quint32(entry.memoStart[mode]));
        }
        payload += starts;
    }
    QByteArray bytes(EntryHeadSize, '\0');
    bytes[0] = char(entry.type);
    LE::put32(bytes.data() + 1, quint32(payload.size()));
    bytes += payload;
    QByteArray check(CheckSize, '\0');
    LE::put32(check.data(), checkOf(bytes.constData(), bytes.size()));
    return bytes + check;
}

bool Contents::damaged() const
{
    return trailingBytes > EntryHeadSize + LongestPayload + CheckSize;
}

ParseResult parse(const QByteArray &file, Contents &contents)
{
    contents = Contents();
    const QByteArray header = headerBytes();
    if (file.size() < HeaderSize)
        return header.startsWith(file) ? ParseResult::HeaderOnly : ParseResult::Foreign;
    if (!file.startsWith(QByteArrayView(Magic, MagicSize)))
        return ParseResult::Foreign;
    if (LE::u16(file.constData() + MagicSize) != FormatVersion)
        return ParseResult::Foreign;
    qint64 pos = HeaderSize;
    contents.completeSize = pos;
    while (file.size() - pos >= EntryHeadSize + CheckSize) {
        const char *p = file.constData() + pos;
        const quint8 type = quint8(p[0]);
        const quint32 length = LE::u32(p + 1);
        if ((type != quint8(EntryType::Run) && type != quint8(EntryType::SummaryImage)) ||
            length > LongestPayload || file.size() - pos < EntryHeadSize + qint64(length) + CheckSize)
            break;
        const qint64 checked = EntryHeadSize + length;
        if (LE::u32(p + checked) != checkOf(p, checked))
            break;
        Entry entry;
        if (!decodePayload(EntryType(type), p + EntryHeadSize, length, entry))
            break;
        contents.entries.append(entry);
        pos += checked + CheckSize;
        contents.completeSize = pos;
    }
    contents.trailingBytes = file.size() - contents.completeSize;
    return ParseResult::Journal;
}

} // namespace DayJournal

using namespace DayJournal;

QString DayJournalFileName(const QString &folder, const QString &name)
{
    return folder + name + QStringLiteral(".jnl");
}

// Appends entries to a journal, beginning it when it is missing (or holds
// only the start of a header), and puts them on the disk. An entry that a
// crash cut short is cut off first: what follows it would never be read.
bool AppendToJournal(const QString &name, const QByteArray &entries, QString &error)
{
    QFile file(name);
    const bool existed = file.exists();
    if (!file.open(QIODevice::ReadWrite | QIODevice::Unbuffered)) {
        error = file.errorString();
        return false;
    }
    Contents contents;
    const ParseResult kind = parse(file.readAll(), contents);
    if (kind == ParseResult::Foreign) {
        error = ShownName(name) + QStringLiteral(": ") + QStringLiteral("keine Tagesprotokoll-Datei");
        return false;
    }
    QByteArray bytes = entries;
    const qint64 keep = kind == ParseResult::Journal ? contents.completeSize : 0;
    if (keep < file.size() && !file.resize(keep)) {
        error = file.errorString();
        return false;
    }
    if (keep == 0)
        bytes.prepend(headerBytes());
    file.seek(keep);
    if (!AppendWhole(file, bytes, &error) || !SyncToDisk(file)) {
        if (error.isEmpty())
            error = file.errorString();
        return false;
    }
    if (!existed)
        SyncFolder(QFileInfo(name).absolutePath());
    return true;
}

// --- Recovery at sign-in -------------------------------------------------

namespace {

tEntry &entryOf(tUser &user, Exercise exercise)
{
    switch (exercise) {
    case Exercise::Tele:
        return user.TeleEntry;
    case Exercise::Memo:
        return user.MemoEntry;
    case Exercise::Word:
        return user.WordEntry;
    case Exercise::Picture:
        break;
    }
    return user.PictureEntry;
}

QStringList &filesOf(tUser &user, Exercise exercise)
{
    switch (exercise) {
    case Exercise::Tele:
        return user.TeleFiles;
    case Exercise::Memo:
        return user.MemoFiles;
    case Exercise::Word:
        return user.WordFiles;
    case Exercise::Picture:
        break;
    }
    return user.PictureFiles;
}

void addToSummary(tSummary &summary, Exercise exercise, const QByteArray &bytes)
{
    switch (exercise) {
    case Exercise::Tele: {
        tTeleStat r;
        r.decode(bytes.constData());
        summary.add(r);
        break;
    }
    case Exercise::Memo: {
        tBmpSndStat r;
        r.decode(bytes.constData());
        summary.add(r);
        break;
    }
    case Exercise::Word: {
        tWortKatStat r;
        r.decode(bytes.constData());
        summary.add(r);
        break;
    }
    case Exercise::Picture: {
        tBmpKatStat r;
        r.decode(bytes.constData());
        summary.add(r);
        break;
    }
    }
}

tDateTime dateTimeOf(Exercise exercise, const QByteArray &bytes)
{
    // Both layouts keep the run's moment near their start.
    return exercise == Exercise::Tele || exercise == Exercise::Memo ? LE::f64(bytes.constData() + 6)
                                                                     : LE::f64(bytes.constData() + 2);
}

// Appends the runs that are not yet in the data file; answers how many it
// appended, -1 on failure.
int appendMissing(const QString &fileName, Exercise exercise, const QList<QByteArray> &runs, QString &error)
{
    QFile file(fileName);
    if (!file.open(QIODevice::ReadWrite | QIODevice::Unbuffered)) {
        error = ShownName(fileName) + QStringLiteral(": ") + file.errorString();
        return -1;
    }
    const qint64 size = RecordSize(exercise);
    // A record cut short at the end is the start of an append that a crash
    // interrupted; the whole record follows from the journal.
    if (file.size() % size != 0 && !file.resize(file.size() - file.size() % size)) {
        error = ShownName(fileName) + QStringLiteral(": ") + file.errorString();
        return -1;
    }
    QHash<QByteArray, int> standing;
    const QByteArray existing = file.readAll();
    for (qint64 pos = 0; pos + size <= existing.size(); pos += size)
        ++standing[existing.mid(pos, size)];
    int appended = 0;
    file.seek(file.size());
    for (const QByteArray &run : runs) {
        if (standing.value(run) > 0) {
            --standing[run];
            continue;
        }
        QString why;
        if (!AppendWhole(file, run, &why)) {
            error = ShownName(fileName) + QStringLiteral(": ") + why;
            return -1;
        }
        ++appended;
    }
    if (appended > 0 && !SyncToDisk(file)) {
        error = ShownName(fileName) + QStringLiteral(": ") + file.errorString();
        return -1;
    }
    return appended;
}

// Saves one session of the journal as its exit save would have. Answers
// whether anything of it had not been saved yet.
bool recoverSession(const tJournalOwner &owner, tDateTime signIn, const QList<Entry> &entries,
                    const QString &journal, bool &changed, QString &error)
{
    tUser &user = owner.user;
    changed = false;
    const Entry *lastRun = nullptr;
    for (int x = 0; x < ExerciseCount; ++x) {
        const auto exercise = Exercise(x);
        QList<QByteArray> runs;
        const Entry *image = nullptr;
        for (const Entry &entry : entries) {
            if (entry.signIn != signIn || entry.exercise != exercise)
                continue;
            if (entry.type == EntryType::Run)
                runs.append(entry.bytes);
            else
                image = &entry;
        }
        if (!runs.isEmpty()) {
            const QString name = DataFileForSave(owner.folder, owner.name, ExerciseCode(exercise),
                                                 entryOf(user, exercise), filesOf(user, exercise), signIn);
            const int appended = appendMissing(name, exercise, runs, error);
            if (appended < 0)
                return false;
            changed = changed || appended > 0;
        }
        if (image) {
            // The save had got this far: the image is what the summary is
            // or is to be.
            if (!WriteSummaryFile(user, exercise, image->bytes) ||
                !ReadSummaryFile(user, exercise, owner.summary)) {
                error = ShownName(SummaryFileOf(user, exercise));
                return false;
            }
        } else if (!runs.isEmpty()) {
            for (const QByteArray &run : runs)
                addToSummary(owner.summary, exercise, run);
            Entry note;
            note.type = EntryType::SummaryImage;
            note.signIn = signIn;
            note.exercise = exercise;
            note.bytes = SummaryFileBytes(exercise, owner.summary);
            if (!AppendToJournal(journal, entryBytes(note), error) ||
                !WriteSummaryFile(user, exercise, note.bytes)) {
                if (error.isEmpty())
                    error = ShownName(SummaryFileOf(user, exercise));
                return false;
            }
            changed = true;
        }
    }
    for (const Entry &entry : entries)
        if (entry.signIn == signIn && entry.type == EntryType::Run)
            lastRun = &entry;
    if (lastRun) {
        changed = changed || user.TeleStart != lastRun->teleStart || user.MemoStart != lastRun->memoStart;
        user.TeleStart = lastRun->teleStart;
        user.MemoStart = lastRun->memoStart;
    }
    if (!owner.saveRegistry()) {
        error = ShownName(owner.registryFile);
        return false;
    }
    return true;
}

QString keptName(const QString &journal)
{
    const QString stamp = DayCountToDateTime(Now()).toString(QStringLiteral("yyyy-MM-dd_HH-mm-ss"));
    QString name = journal + QStringLiteral(".unlesbar-") + stamp;
    for (int n = 2; QFile::exists(name); ++n)
        name = journal + QStringLiteral(".unlesbar-") + stamp + u'-' + QString::number(n);
    return name;
}

} // namespace

tJournalRecovery RecoverDayJournal(const tJournalOwner &owner)
{
    tJournalRecovery result;
    const QString journal = DayJournalFileName(owner.folder, owner.user.Name);
    QFile file(journal);
    if (!file.exists())
        return result;
    result.found = true;
    if (!file.open(QIODevice::ReadOnly)) {
        result.failure = ShownName(journal) + QStringLiteral(": ") + file.errorString();
        return result;
    }
    const QByteArray bytes = file.readAll();
    file.close();
    Contents contents;
    const ParseResult kind = parse(bytes, contents);
    if (kind == ParseResult::Foreign || (kind == ParseResult::Journal && contents.damaged())) {
        // Not ours to read, or damaged beyond a cut-short end: kept for
        // support staff, never deleted.
        const QString kept = keptName(journal);
        if (kind == ParseResult::Foreign) {
            if (!QFile::rename(journal, kept)) {
                result.failure = ShownName(journal);
                return result;
            }
            result.keptAs = kept;
            return result;
        }
        // What can be read of a damaged journal is saved; the whole file
        // is kept beside.
        if (!QFile::copy(journal, kept)) {
            result.failure = ShownName(journal);
            return result;
        }
        result.keptAs = kept;
    }
    if (kind == ParseResult::HeaderOnly || contents.entries.isEmpty()) {
        result.recovered = QFile::remove(journal);
        if (!result.recovered)
            result.failure = ShownName(journal);
        return result;
    }

    for (const Entry &entry : contents.entries)
        if (entry.type == EntryType::Run)
            result.runs.append(entry.bytes);
    QList<tDateTime> sessions;
    for (const Entry &entry : contents.entries)
        if (!sessions.contains(entry.signIn))
            sessions.append(entry.signIn);
    for (const tDateTime signIn : sessions) {
        bool changed = false;
        if (!recoverSession(owner, signIn, contents.entries, journal, changed, result.failure))
            return result;
        if (!changed)
            continue;
        for (const Entry &entry : contents.entries)
            if (entry.signIn == signIn && entry.type == EntryType::Run)
                ++result.runsByDay[DayCountToDate(dateTimeOf(entry.exercise, entry.bytes))];
    }
    owner.summary.computeTotals();
    result.recovered = QFile::remove(journal);
    if (!result.recovered)
        result.failure = ShownName(journal);
    return result;
}

QString RecoveryMessage(const tJournalRecovery &recovery)
{
    QStringList parts;
    if (!recovery.runsByDay.isEmpty()) {
        QStringList days;
        const QLocale german(QLocale::German, QLocale::Germany);
        for (auto it = recovery.runsByDay.constBegin(); it != recovery.runsByDay.constEnd(); ++it)
            days.append((it.value() == 1 ? QStringLiteral("1 Übung") : QStringLiteral("%1 Übungen").arg(it.value())) +
                        QStringLiteral(" vom ") + german.toString(it.key(), QStringLiteral("dd.MM.yyyy")));
        parts.append(QStringLiteral("Kopf-Werk wurde beim letzten Mal nicht ordnungsgemäß beendet.\n\r") +
                     QStringLiteral("Diese Ergebnisse wurden jetzt nachträglich gespeichert:\n\r") +
                     days.join(QStringLiteral("\n\r")));
    }
    if (!recovery.keptAs.isEmpty())
        parts.append(QStringLiteral("Das Tagesprotokoll konnte nicht vollständig gelesen werden.\n\r") +
                     QStringLiteral("Es wurde als \"") + FilePart(recovery.keptAs) +
                     QStringLiteral("\" aufbewahrt.\n\rBitte sagen Sie Ihrer Therapeutin oder Ihrem ") +
                     QStringLiteral("Therapeuten Bescheid."));
    if (recovery.found && !recovery.recovered && !recovery.failure.isEmpty())
        parts.append(QStringLiteral("Die Ergebnisse vom letzten Mal konnten noch nicht gespeichert werden:\n\r") +
                     recovery.failure +
                     QStringLiteral("\n\rSie bleiben erhalten und werden beim Beenden erneut gespeichert."));
    return parts.join(QStringLiteral("\n\r\n\r"));
}
