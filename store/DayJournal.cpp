#include "DayJournal.h"

#include "Clock.h"
#include "FixedFields.h"
#include "StoreFiles.h"
#include "SyncToDisk.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QLocale>

#include <array>
#include <bit>

namespace DayJournal {

namespace {

constexpr qint64 EntryHeadSize = 5; // type, payload length
constexpr qint64 CheckSize = 4;
constexpr qint64 StartsSize = 6 * 4;
// The longest payload a run or summary image can have: a memo record.
constexpr qint64 LongestPayload = 8 + 1 + tBmpSndStat::RecordSize + StartsSize;
// The longest owner entry's payload: a name and a folder.
constexpr qint64 LongestOwnerName = 1024;
constexpr qint64 LongestOwnerFolder = 8192;
constexpr qint64 LongestOwnerPayload = 2 + LongestOwnerName + 2 + LongestOwnerFolder;
// Sign-in times from 01.01.0001 to 31.12.9999; anything else (NaN, the
// infinities, absurd counts) is no moment a session began.
constexpr double EarliestSignIn = -693593.0;
constexpr double LatestSignIn = 2958466.0;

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
    if (!(entry.signIn >= EarliestSignIn && entry.signIn < LatestSignIn))
        return false;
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

bool decodeOwner(const char *p, qint64 size, Owner &owner)
{
    if (size < 4)
        return false;
    const qint64 nameSize = LE::u16(p);
    if (nameSize > LongestOwnerName || 2 + nameSize + 2 > size)
        return false;
    const qint64 folderSize = LE::u16(p + 2 + nameSize);
    if (folderSize > LongestOwnerFolder || 2 + nameSize + 2 + folderSize != size)
        return false;
    owner.name = QString::fromUtf8(p + 2, nameSize);
    owner.folder = QString::fromUtf8(p + 2 + nameSize + 2, folderSize);
    return true;
}

QString comparableFolder(const QString &folder)
{
    return QDir::cleanPath(QDir(folder).absolutePath());
}

QByteArray checkedEntry(EntryType type, const QByteArray &payload)
{
    QByteArray bytes(EntryHeadSize, '\0');
    bytes[0] = char(type);
    LE::put32(bytes.data() + 1, quint32(payload.size()));
    bytes += payload;
    QByteArray check(CheckSize, '\0');
    LE::put32(check.data(), checkOf(bytes.constData(), bytes.size()));
    return bytes + check;
}

} // namespace

bool belongsTo(const Owner &owner, const QString &name, const QString &folder)
{
    // A folder with a zero character names no folder (and the file system
    // would only complain about it).
    if (owner.name != name || owner.folder.contains(QChar(0)))
        return false;
    if (comparableFolder(owner.folder) == comparableFolder(folder))
        return true;
    const QString canonical = QFileInfo(folder).canonicalFilePath();
    return !canonical.isEmpty() && QFileInfo(owner.folder).canonicalFilePath() == canonical;
}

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

QByteArray headerBytes(quint16 format)
{
    QByteArray bytes(HeaderSize, '\0');
    memcpy(bytes.data(), Magic, MagicSize);
    LE::put16(bytes.data() + MagicSize, format);
    return bytes;
}

QByteArray ownerBytes(const Owner &owner)
{
    // Longer names than a file system allows are cut (a folder's path of
    // more than 8 KB): the check then fails on the folder, never on the
    // layout.
    const QByteArray name = owner.name.toUtf8().left(LongestOwnerName);
    const QByteArray folder = owner.folder.toUtf8().left(LongestOwnerFolder);
    QByteArray payload(2, '\0');
    LE::put16(payload.data(), quint16(name.size()));
    payload += name;
    QByteArray folderSize(2, '\0');
    LE::put16(folderSize.data(), quint16(folder.size()));
    payload += folderSize + folder;
    return checkedEntry(EntryType::Owner, payload);
}

QByteArray beginningBytes(const Owner &owner)
{
    return headerBytes() + ownerBytes(owner);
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
    return checkedEntry(entry.type, payload);
}

bool Contents::damaged() const
{
    if (invalidEntry)
        return true;
    // A journal is begun with its owner and its first run in one write.
    const qint64 longest = format >= 2 && !hasOwner ? EntryHeadSize + LongestOwnerPayload + CheckSize +
                                                          EntryHeadSize + LongestPayload + CheckSize
                                                    : EntryHeadSize + LongestPayload + CheckSize;
    return trailingBytes > longest;
}

ParseResult parse(const QByteArray &file, Contents &contents)
{
    contents = Contents();
    const QByteArray header = headerBytes();
    if (file.size() < HeaderSize)
        return header.startsWith(file) ? ParseResult::HeaderOnly : ParseResult::Foreign;
    if (!file.startsWith(QByteArrayView(Magic, MagicSize)))
        return ParseResult::Foreign;
    contents.format = LE::u16(file.constData() + MagicSize);
    if (contents.format != FormatVersion && contents.format != FirstFormat)
        return ParseResult::Foreign;
    const bool owned = contents.format >= 2;
    qint64 pos = HeaderSize;
    contents.completeSize = pos;
    while (file.size() - pos >= EntryHeadSize + CheckSize) {
        const char *p = file.constData() + pos;
        const quint8 type = quint8(p[0]);
        const quint32 length = LE::u32(p + 1);
        const bool ownerEntry = type == quint8(EntryType::Owner);
        const qint64 longest = ownerEntry ? LongestOwnerPayload : LongestPayload;
        if ((type != quint8(EntryType::Run) && type != quint8(EntryType::SummaryImage) && !ownerEntry) ||
            length > longest || file.size() - pos < EntryHeadSize + qint64(length) + CheckSize)
            break;
        const qint64 checked = EntryHeadSize + length;
        if (LE::u32(p + checked) != checkOf(p, checked))
            break;
        // Complete from here on: what does not decode is no torn write.
        if (owned && !contents.hasOwner) {
            if (!ownerEntry || !decodeOwner(p + EntryHeadSize, length, contents.owner)) {
                contents.invalidEntry = true;
                break;
            }
            contents.hasOwner = true;
        } else {
            Entry entry;
            if (ownerEntry || !decodePayload(EntryType(type), p + EntryHeadSize, length, entry)) {
                contents.invalidEntry = true;
                break;
            }
            contents.entries.append(entry);
        }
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
bool AppendToJournal(const QString &name, const Owner &owner, const QByteArray &entries, QString &error)
{
    DataFile file(name);
    const bool existed = EntryExists(name);
    if (!file.open(QIODevice::ReadWrite | QIODevice::Unbuffered)) {
        error = file.errorString();
        return false;
    }
    if (file.size() > MaxJournalSize) {
        error = DamagedFileText(name);
        return false;
    }
    Contents contents;
    const ParseResult kind = parse(file.read(MaxJournalSize), contents);
    if (kind == ParseResult::Foreign) {
        error = ShownName(name) + QStringLiteral(": ") + QStringLiteral("keine Tagesprotokoll-Datei");
        return false;
    }
    if (kind == ParseResult::Journal && contents.hasOwner &&
        !belongsTo(contents.owner, owner.name, owner.folder)) {
        error = ShownName(name) + QStringLiteral(": ") + QStringLiteral("Tagesprotokoll von ") +
                contents.owner.name;
        return false;
    }
    if (kind == ParseResult::Journal && contents.format >= 2 && !contents.hasOwner && contents.invalidEntry) {
        error = ShownName(name) + QStringLiteral(": ") + QStringLiteral("beschädigtes Tagesprotokoll");
        return false;
    }
    QByteArray bytes = entries;
    // A journal of format 2 whose owner entry was cut short holds nothing.
    const bool begun = kind == ParseResult::Journal && (contents.format < 2 || contents.hasOwner);
    const qint64 keep = begun ? contents.completeSize : 0;
    if (keep < file.size() && !file.resize(keep)) {
        error = file.errorString();
        return false;
    }
    if (keep == 0)
        bytes.prepend(beginningBytes(owner));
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

// The runs of the journal that go to one data file: the records it holds,
// read once, and those to be appended.
struct DataFileRuns
{
    Exercise exercise = Exercise::Tele;
    QHash<QByteArray, int> standing;
    QList<QByteArray> missing;
};

// Counts how often each of the journal's runs (wanted) stands in a data
// file already. Read piece by piece: a data file of any size costs the
// memory of one piece. A record cut short at its end is the start of an
// append that a crash interrupted, not a record.
bool readStanding(const QString &fileName, const QSet<QByteArray> &wanted, DataFileRuns &runs, QString &error)
{
    if (!EntryExists(fileName))
        return true;
    DataFile file(fileName);
    if (!file.open(QIODevice::ReadOnly)) {
        error = ShownName(fileName) + QStringLiteral(": ") + file.errorString();
        return false;
    }
    const qint64 size = RecordSize(runs.exercise);
    const qint64 piece = size * 4096;
    for (;;) {
        const QByteArray records = file.read(piece);
        if (file.error() != QFileDevice::NoError) {
            error = ShownName(fileName) + QStringLiteral(": ") + file.errorString();
            return false;
        }
        for (qint64 pos = 0; pos + size <= records.size(); pos += size) {
            const QByteArray record = records.mid(pos, size);
            if (wanted.contains(record))
                ++runs.standing[record];
        }
        if (records.size() < piece)
            return true;
    }
}

// Appends runs to a data file in one write, after cutting off a record cut
// short at its end (the whole record follows from the journal).
bool appendRuns(const QString &fileName, Exercise exercise, const QList<QByteArray> &runs, QString &error)
{
    DataFile file(fileName);
    if (!file.open(QIODevice::ReadWrite | QIODevice::Unbuffered)) {
        error = ShownName(fileName) + QStringLiteral(": ") + file.errorString();
        return false;
    }
    const qint64 size = RecordSize(exercise);
    if (file.size() % size != 0 && !file.resize(file.size() - file.size() % size)) {
        error = ShownName(fileName) + QStringLiteral(": ") + file.errorString();
        return false;
    }
    file.seek(file.size());
    QString why;
    if (!AppendWhole(file, runs.join(), &why) || !SyncToDisk(file)) {
        error = ShownName(fileName) + QStringLiteral(": ") + (why.isEmpty() ? file.errorString() : why);
        return false;
    }
    return true;
}

// The summary values of an exercise as its file's bytes hold them.
void setSummaryFrom(tSummary &summary, Exercise exercise, const QByteArray &bytes)
{
    const char *data = bytes.constData();
    const auto span = [data](tIndexed<qint32, 1, 3> &best, tIndexed<double, 1, 3> &avg,
                             tIndexed<double, 1, 3> &count) {
        for (int mode = 1; mode <= 3; ++mode) {
            const char *p = data + 8 + 20 * (mode - 1);
            best[mode] = LE::i32(p);
            avg[mode] = LE::f64(p + 4);
            count[mode] = LE::f64(p + 12);
        }
    };
    const auto levels = [data](tIndexed<double, 1, 4> &avg, tIndexed<double, 1, 4> &count) {
        for (int level = 1; level <= 4; ++level) {
            const char *p = data + 8 + 16 * (level - 1);
            avg[level] = LE::f64(p);
            count[level] = LE::f64(p + 8);
        }
    };
    switch (exercise) {
    case Exercise::Tele:
        span(summary.TeleBest, summary.TeleAvg, summary.TeleCount);
        break;
    case Exercise::Memo:
        span(summary.MemoBest, summary.MemoAvg, summary.MemoCount);
        break;
    case Exercise::Word:
        levels(summary.WordAvg, summary.WordCount);
        break;
    case Exercise::Picture:
        levels(summary.PictureAvg, summary.PictureCount);
        break;
    }
}

QByteArray summaryFileBytes(const QString &fileName, Exercise exercise)
{
    DataFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.read(summarySize(exercise));
}

bool sameMoment(tDateTime a, tDateTime b)
{
    return std::bit_cast<quint64>(a) == std::bit_cast<quint64>(b);
}

// The data file a recovered run of the session signed in at signIn goes
// to: the file of the month of its sign-in. A later session may have been
// saved since (its recovery failed then); the detective's entry then keeps
// naming the later file.
QString recoveryDataFile(const tJournalOwner &owner, Exercise exercise, tDateTime signIn)
{
    tEntry &entry = entryOf(owner.user, exercise);
    QStringList &files = filesOf(owner.user, exercise);
    if (!entry.FileName.isEmpty() && MonthIndex(entry.LastAppend) > MonthIndex(signIn)) {
        const QString monthly = MonthlyFileName(owner.folder, owner.name, ExerciseCode(exercise), signIn);
        if (!files.contains(monthly))
            files.append(monthly);
        return monthly;
    }
    if (!entry.FileName.isEmpty() && entry.LastAppend > signIn)
        return entry.FileName; // a later session of the same month
    return DataFileForSave(owner.folder, owner.name, ExerciseCode(exercise), entry, files, signIn);
}

// The entries of one session and exercise.
struct RunGroup
{
    qsizetype session = 0;
    Exercise exercise = Exercise::Tele;
    QList<qsizetype> runs;    // indices into the journal's entries
    qsizetype image = -1;     // its last summary image
    QString file;             // the data file of its runs
    QList<qsizetype> missing; // runs not in the data file yet
    bool entryChanged = false;
    bool added = false; // counted in the summary now
};

QString keptName(const QString &journal, const QString &why = QStringLiteral(".unlesbar-"))
{
    const QString stamp = DayCountToDateTime(Now()).toString(QStringLiteral("yyyy-MM-dd_HH-mm-ss"));
    QString name = journal + why + stamp;
    for (int n = 2; QFile::exists(name); ++n)
        name = journal + why + stamp + u'-' + QString::number(n);
    return name;
}

} // namespace

tJournalRecovery RecoverDayJournal(const tJournalOwner &owner)
{
    tJournalRecovery result;
    tUser &user = owner.user;
    const QString journal =
        owner.journalFile.isEmpty() ? DayJournalFileName(owner.folder, user.Name) : owner.journalFile;
    if (!EntryExists(journal))
        return result;
    result.found = true;
    QByteArray bytes;
    QString error;
    const tSmallRead read = ReadSmallFile(journal, MaxJournalSize, bytes, error);
    if (read == tSmallRead::Failed) {
        result.failure = ShownName(journal) + QStringLiteral(": ") + error;
        return result;
    }
    Contents contents;
    // A link, a device or a file far too big is no journal: set aside
    // (the link itself, never what it points to) like any other.
    const ParseResult kind = read == tSmallRead::Read ? parse(bytes, contents) : ParseResult::Foreign;
    if (kind == ParseResult::Journal && contents.hasOwner &&
        !belongsTo(contents.owner, user.Name, owner.folder)) {
        // Another detective's journal, or one of another data folder (a
        // file copied or renamed by hand): none of it is saved here.
        result.foreign = true;
        result.foreignOwner = contents.owner.name;
        if (contents.owner.name == user.Name)
            result.foreignFolder = contents.owner.folder;
        const QString kept = keptName(journal, QStringLiteral(".fremd-"));
        if (!RenameEntry(journal, kept)) {
            result.failure = ShownName(journal);
            return result;
        }
        result.keptAs = kept;
        return result;
    }
    if (kind == ParseResult::Foreign || (kind == ParseResult::Journal && contents.damaged())) {
        // Not ours to read, or damaged beyond a cut-short end: kept for
        // support staff, never deleted.
        const QString kept = keptName(journal);
        if (kind == ParseResult::Foreign) {
            if (!RenameEntry(journal, kept)) {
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
    const QList<Entry> &entries = contents.entries;
    if (kind == ParseResult::HeaderOnly || entries.isEmpty()) {
        result.saved = true;
        result.recovered = QFile::remove(journal);
        if (!result.recovered)
            result.failure = ShownName(journal);
        return result;
    }

    // The sessions in the order they first appear, their entries grouped
    // by exercise: each entry is looked at once.
    QList<tDateTime> sessions;
    QHash<quint64, qsizetype> sessionOf;
    QList<RunGroup> groups;
    for (qsizetype i = 0; i < entries.size(); ++i) {
        const Entry &entry = entries.at(i);
        const quint64 key = std::bit_cast<quint64>(entry.signIn == 0 ? 0.0 : entry.signIn);
        auto found = sessionOf.constFind(key);
        if (found == sessionOf.constEnd()) {
            found = sessionOf.insert(key, sessions.size());
            sessions.append(entry.signIn);
            for (int x = 0; x < ExerciseCount; ++x) {
                RunGroup group;
                group.session = *found;
                group.exercise = Exercise(x);
                groups.append(group);
            }
        }
        RunGroup &group = groups[*found * ExerciseCount + int(entry.exercise)];
        if (entry.type == EntryType::Run) {
            group.runs.append(i);
            result.runs.append(entry.bytes);
        } else {
            group.image = i;
        }
    }
    // The last run of the last session with runs sets the start lengths,
    // as its session's save would have.
    qsizetype lastRun = -1;
    for (qsizetype session = sessions.size() - 1; session >= 0 && lastRun < 0; --session)
        for (int x = 0; x < ExerciseCount; ++x)
            if (const QList<qsizetype> &runs = groups.at(session * ExerciseCount + x).runs; !runs.isEmpty())
                lastRun = std::max(lastRun, runs.last());

    // Which runs their data files hold already: each file read once,
    // looking only for the journal's own runs.
    QSet<QByteArray> journalRuns;
    for (const RunGroup &group : std::as_const(groups))
        for (const qsizetype i : group.runs)
            journalRuns.insert(entries.at(i).bytes);
    QHash<QString, DataFileRuns> dataFiles;
    QStringList fileOrder;
    for (RunGroup &group : groups) {
        if (group.runs.isEmpty())
            continue;
        const tEntry before = entryOf(user, group.exercise);
        const qsizetype listed = filesOf(user, group.exercise).size();
        group.file = recoveryDataFile(owner, group.exercise, sessions.at(group.session));
        const tEntry &after = entryOf(user, group.exercise);
        group.entryChanged = after.FileName != before.FileName ||
                             !sameMoment(after.LastAppend, before.LastAppend) ||
                             filesOf(user, group.exercise).size() != listed;
        auto runs = dataFiles.find(group.file);
        if (runs == dataFiles.end()) {
            DataFileRuns fresh;
            fresh.exercise = group.exercise;
            runs = dataFiles.insert(group.file, fresh);
            fileOrder.append(group.file);
            if (!readStanding(group.file, journalRuns, *runs, result.failure))
                return result;
        }
        for (const qsizetype i : std::as_const(group.runs)) {
            auto standing = runs->standing.find(entries.at(i).bytes);
            if (standing != runs->standing.end() && *standing > 0) {
                --*standing;
            } else {
                group.missing.append(i);
                runs->missing.append(entries.at(i).bytes);
            }
        }
    }

    // The summaries as the sessions' saves would have left them: an image
    // is what the summary became; without one, the runs are added that the
    // summary cannot count yet. In format 2 a save notes its images before
    // it appends, so a session's runs without an image that all stand in
    // their data file were saved and counted by a save whose journal
    // survived it: the summary is that save's or later, and the images of
    // the sessions before it are past. A journal of format 1 counts every
    // run without an image, as it always did.
    tSummary summary = owner.summary;
    std::array<bool, ExerciseCount> touched{};
    std::array<QByteArray, ExerciseCount> imageBytes;
    std::array<qsizetype, ExerciseCount> countedUpTo;
    countedUpTo.fill(-1);
    if (contents.format >= 2)
        for (qsizetype g = 0; g < groups.size(); ++g)
            if (groups.at(g).image < 0 && !groups.at(g).runs.isEmpty() && groups.at(g).missing.isEmpty())
                countedUpTo[int(groups.at(g).exercise)] = g;
    for (qsizetype g = 0; g < groups.size(); ++g) {
        RunGroup &group = groups[g];
        const int x = int(group.exercise);
        if (group.image >= 0 && g > countedUpTo[x]) {
            setSummaryFrom(summary, group.exercise, entries.at(group.image).bytes);
            imageBytes[x] = entries.at(group.image).bytes;
            touched[x] = true;
            continue;
        }
        const QList<qsizetype> &counted = contents.format < 2 ? group.runs : group.missing;
        for (const qsizetype i : counted)
            addToSummary(summary, group.exercise, entries.at(i).bytes);
        if (!counted.isEmpty()) {
            group.added = true;
            touched[x] = true;
            imageBytes[x].clear();
        }
    }
    std::array<QByteArray, ExerciseCount> newSummary;
    QByteArray notes;
    for (int x = 0; x < ExerciseCount; ++x) {
        if (!touched[x])
            continue;
        const auto exercise = Exercise(x);
        const QByteArray bytes =
            imageBytes[x].isEmpty() ? SummaryFileBytes(exercise, summary) : imageBytes[x];
        if (bytes == summaryFileBytes(SummaryFileOf(user, exercise), exercise))
            continue;
        newSummary[x] = bytes;
        // Noted under the last session: a recovery that runs again takes
        // this image as the summary, whatever came before it.
        Entry note;
        note.type = EntryType::SummaryImage;
        note.signIn = sessions.last();
        note.exercise = exercise;
        note.bytes = bytes;
        notes += entryBytes(note);
    }

    // The writes: the summaries' images first, then the runs, then the
    // summaries and the registry. A journal that cannot be written (a
    // file the system will not change) does not stop the save: without
    // the images a crash in the next moments could leave a summary short
    // of runs, but nothing is lost or counted twice.
    if (!notes.isEmpty()) {
        QString ignored;
        AppendToJournal(journal, {user.Name, owner.folder}, notes, ignored);
    }
    for (const QString &name : std::as_const(fileOrder)) {
        const DataFileRuns &runs = dataFiles[name];
        if (!runs.missing.isEmpty() && !appendRuns(name, runs.exercise, runs.missing, result.failure))
            return result;
    }
    for (int x = 0; x < ExerciseCount; ++x) {
        if (newSummary[x].isEmpty())
            continue;
        if (!WriteSummaryFile(user, Exercise(x), newSummary[x])) {
            result.failure = ShownName(SummaryFileOf(user, Exercise(x)));
            return result;
        }
        setSummaryFrom(owner.summary, Exercise(x), newSummary[x]);
    }
    if (lastRun >= 0) {
        user.TeleStart = entries.at(lastRun).teleStart;
        user.MemoStart = entries.at(lastRun).memoStart;
    }
    if (!owner.saveRegistry()) {
        result.failure = ShownName(owner.registryFile);
        return result;
    }
    result.saved = true;
    owner.summary.computeTotals();

    // Told are the runs of which something was saved only now.
    for (const RunGroup &group : std::as_const(groups)) {
        if (group.runs.isEmpty())
            continue;
        const bool savedNow = !group.missing.isEmpty() || group.added || group.entryChanged ||
                              (group.image >= 0 && !newSummary[int(group.exercise)].isEmpty());
        if (!savedNow)
            continue;
        for (const qsizetype i : group.runs) {
            QDate day = DayCountToDate(dateTimeOf(group.exercise, entries.at(i).bytes));
            if (!day.isValid())
                day = DayCountToDate(entries.at(i).signIn);
            ++result.runsByDay[day];
        }
    }
    if (QFile done(journal); !done.remove()) {
        result.failure = ShownName(journal) + QStringLiteral(": ") + done.errorString();
        return result;
    }
    result.recovered = true;
    return result;
}

QString RecoveryMessage(const tJournalRecovery &recovery)
{
    const QString tellTherapist =
        QStringLiteral("Bitte sagen Sie Ihrer Therapeutin oder Ihrem Therapeuten Bescheid.");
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
    if (recovery.foreign)
        parts.append((recovery.foreignFolder.isEmpty()
                          ? QStringLiteral("Das Tagesprotokoll gehört nicht zu Ihnen, sondern zu \"") +
                                recovery.foreignOwner + QStringLiteral("\".\n\r")
                          : QStringLiteral("Das Tagesprotokoll stammt aus einem anderen Datenordner (\"") +
                                recovery.foreignFolder + QStringLiteral("\").\n\r")) +
                     QStringLiteral("Seine Ergebnisse wurden deshalb hier nicht gespeichert.\n\r") +
                     (recovery.keptAs.isEmpty()
                          ? QStringLiteral("Es bleibt unverändert stehen (") + recovery.failure +
                                QStringLiteral(").\n\r")
                          : QStringLiteral("Es wurde als \"") + FilePart(recovery.keptAs) +
                                QStringLiteral("\" aufbewahrt.\n\r")) +
                     tellTherapist);
    else if (!recovery.keptAs.isEmpty())
        parts.append(QStringLiteral("Das Tagesprotokoll konnte nicht vollständig gelesen werden.\n\r") +
                     QStringLiteral("Es wurde als \"") + FilePart(recovery.keptAs) +
                     QStringLiteral("\" aufbewahrt.\n\r") + tellTherapist);
    if (recovery.found && recovery.saved && !recovery.recovered)
        parts.append(
            QStringLiteral("Alle Ergebnisse vom letzten Mal sind gespeichert, aber das Tagesprotokoll ") +
            QStringLiteral("konnte nicht gelöscht werden:\n\r") + recovery.failure + QStringLiteral("\n\r") +
            tellTherapist);
    else if (recovery.found && !recovery.saved && !recovery.foreign && !recovery.failure.isEmpty())
        parts.append(QStringLiteral("Die Ergebnisse vom letzten Mal konnten noch nicht gespeichert werden:\n\r") +
                     recovery.failure +
                     QStringLiteral("\n\rSie bleiben erhalten und werden beim Beenden erneut gespeichert."));
    return parts.join(QStringLiteral("\n\r\n\r"));
}
