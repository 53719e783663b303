// The day journal (NAME.jnl), read at every sign-in. The reader answers
// exactly the complete entries of the file (written back, they give its
// bytes again) and never more bytes than the file holds; the recovery of
// the journal into a scratch data folder, for a fresh detective, leaves
// every complete run in a data file exactly once, leaves nothing of a
// journal it sets aside, and, with the same journal put back, changes no
// file at all.
//
// Each input is tried as it is and, when that differs, with every entry's
// check made right, so that mutations inside entries reach the recovery.
//
// A journal naming the data folder "/kopfwerk-fuzz/Daten/" (the seeds) is
// taken as one of the scratch folder: its owner entry is rewritten before
// the recovery, so that the seeds reach it.

#include "FuzzSupport.h"

#include "DayJournal.h"
#include "Folders.h"
#include "ResultFiles.h"
#include "Session.h"
#include "StoreFiles.h"

#include <QCryptographicHash>
#include <QDir>
#include <QMap>

namespace {

const QString SeedFolder = QStringLiteral("/kopfwerk-fuzz/Daten/");
const QString Name = QStringLiteral("Max");

QString dataFolder()
{
    return Fuzz::scratchFolder() + QStringLiteral("data/");
}

// The files of a fresh detective Max, made once by the program's own
// writers and then copied for each input (without syncing every file).
const QMap<QString, QByteArray> &freshDetective()
{
    static const QMap<QString, QByteArray> files = [] {
        QMap<QString, QByteArray> made;
        const QString folder = Fuzz::scratchFolder() + QStringLiteral("template/");
        QDir().mkpath(folder);
        Session session(folder);
        if (session.createDetective(Name, 0) != Session::Creation::Created)
            Fuzz::checkFailed("cannot create the detective", "createDetective", __FILE__, __LINE__);
        const QDir dir(folder);
        for (const QString &file : dir.entryList(QDir::Files))
            made.insert(file, Fuzz::readScratchFile(dir.filePath(file)));
        return made;
    }();
    return files;
}

QMap<QString, QByteArray> filesIn(const QString &folder)
{
    QMap<QString, QByteArray> files;
    const QDir dir(folder);
    for (const QString &file : dir.entryList(QDir::Files))
        files.insert(file, Fuzz::readScratchFile(dir.filePath(file)));
    return files;
}

// The records of every data file of an exercise, as a multiset.
QMap<QByteArray, int> storedRuns(const QMap<QString, QByteArray> &files, DayJournal::Exercise exercise)
{
    QMap<QByteArray, int> runs;
    const QString prefix = Name + DayJournal::ExerciseCode(exercise) + u'_';
    const qint64 size = DayJournal::RecordSize(exercise);
    for (auto it = files.constBegin(); it != files.constEnd(); ++it) {
        if (!it.key().startsWith(prefix) || !it.key().endsWith(QLatin1String(".dat")))
            continue;
        FUZZ_CHECK(it.value().size() % size == 0, "a data file holds a record cut short");
        for (qint64 pos = 0; pos + size <= it.value().size(); pos += size)
            ++runs[it.value().mid(pos, size)];
    }
    return runs;
}

tJournalRecovery recover()
{
    Session session(dataFolder());
    if (session.signIn(Name, Name) != Session::SignIn::SignedIn)
        Fuzz::checkFailed("cannot sign in", "signIn", __FILE__, __LINE__);
    session.setSignInTime(38200.5);
    return session.recoverJournal();
}

// The input with the check of every entry made right (each entry where its
// length field puts it): a mutation inside an entry then reaches the
// recovery instead of ending the journal.
QByteArray resigned(QByteArray in)
{
    qint64 pos = DayJournal::HeaderSize;
    while (pos + 9 <= in.size()) {
        const qint64 length = qFromLittleEndian<quint32>(in.constData() + pos + 1);
        if (length > in.size() - pos - 9)
            break;
        const QByteArray check = QCryptographicHash::hash(QByteArrayView(in.constData() + pos, 5 + length),
                                                          QCryptographicHash::Sha1);
        in.replace(pos + 5 + length, 4, check.left(4));
        pos += 5 + length + 4;
    }
    return in;
}

void checkJournal(QByteArray input)
{
    // The reader on its own.
    DayJournal::Contents contents;
    const DayJournal::ParseResult kind = DayJournal::parse(input, contents);
    if (kind == DayJournal::ParseResult::Journal) {
        FUZZ_CHECK(contents.completeSize >= DayJournal::HeaderSize && contents.completeSize <= input.size(),
                   "complete entries beyond the file");
        FUZZ_CHECK(contents.completeSize + contents.trailingBytes == input.size(),
                   "bytes lost or counted twice");
        qint64 ownerSize = 0;
        if (contents.hasOwner) {
            ownerSize = 5 + qint64(Fuzz::i32At(input, DayJournal::HeaderSize + 1)) + 4;
            FUZZ_CHECK(contents.format >= 2, "an owner in a journal of format 1");
        }
        // The header's spare bytes are not read; the entries, written
        // again, are the file's bytes.
        FUZZ_CHECK(input.left(DayJournal::MagicSize + 2) ==
                       DayJournal::headerBytes(contents.format).left(DayJournal::MagicSize + 2),
                   "a header read that the writer does not write");
        QByteArray written = input.mid(DayJournal::HeaderSize, ownerSize);
        for (const DayJournal::Entry &entry : std::as_const(contents.entries)) {
            FUZZ_CHECK(entry.signIn == entry.signIn, "a sign-in time that is no number");
            written += DayJournal::entryBytes(entry);
        }
        FUZZ_CHECK(written ==
                       input.mid(DayJournal::HeaderSize, contents.completeSize - DayJournal::HeaderSize),
                   "the entries read do not give the file's bytes again");
        if (contents.hasOwner) {
            const QByteArray owner = DayJournal::ownerBytes(contents.owner);
            FUZZ_CHECK(owner == written.left(ownerSize) ||
                           contents.owner.name.contains(QChar::ReplacementCharacter) ||
                           contents.owner.folder.contains(QChar::ReplacementCharacter),
                       "the owner read does not give the owner entry again");
        }
    }

    // The seeds' owner stands for the scratch folder.
    if (kind == DayJournal::ParseResult::Journal && contents.hasOwner &&
        contents.owner.folder == SeedFolder) {
        const qint64 ownerSize = 5 + qint64(Fuzz::i32At(input, DayJournal::HeaderSize + 1)) + 4;
        DayJournal::Owner owner = contents.owner;
        owner.folder = dataFolder();
        input = input.left(DayJournal::HeaderSize) + DayJournal::ownerBytes(owner) +
                input.mid(DayJournal::HeaderSize + ownerSize);
        DayJournal::parse(input, contents);
    }

    // The recovery, for a fresh detective.
    QDir(dataFolder()).removeRecursively();
    QDir().mkpath(dataFolder());
    for (auto it = freshDetective().constBegin(); it != freshDetective().constEnd(); ++it)
        Fuzz::writeScratchFile(QStringLiteral("data/") + it.key(), it.value());
    const QString journal = DayJournalFileName(dataFolder(), Name);
    Fuzz::writeScratchFile(QStringLiteral("data/") + Name + QStringLiteral(".jnl"), input);
    const tJournalRecovery recovery = recover();
    const QMap<QString, QByteArray> after = filesIn(dataFolder());
    FUZZ_CHECK(recovery.found, "the journal was not found");
    const bool readable = kind == DayJournal::ParseResult::Journal;
    const bool ours =
        readable && (!contents.hasOwner || DayJournal::belongsTo(contents.owner, Name, dataFolder()));
    for (int x = 0; x < DayJournal::ExerciseCount; ++x) {
        const auto exercise = DayJournal::Exercise(x);
        QMap<QByteArray, int> journaled;
        if (ours)
            for (const DayJournal::Entry &entry : std::as_const(contents.entries))
                if (entry.type == DayJournal::EntryType::Run && entry.exercise == exercise)
                    ++journaled[entry.bytes];
        if (recovery.saved || !ours)
            FUZZ_CHECK(storedRuns(after, exercise) == journaled,
                       "the data files do not hold each complete run of the journal exactly once");
    }
    // Each in the file of the month of its session's sign-in.
    if (recovery.saved && ours) {
        QMap<QString, QByteArray> expected;
        for (const DayJournal::Entry &entry : std::as_const(contents.entries))
            if (entry.type == DayJournal::EntryType::Run)
                expected[FilePart(MonthlyFileName(dataFolder(), Name,
                                                  DayJournal::ExerciseCode(entry.exercise), entry.signIn))] +=
                    entry.bytes;
        for (auto it = expected.constBegin(); it != expected.constEnd(); ++it)
            FUZZ_CHECK(after.value(it.key()).size() == it.value().size(),
                       "runs not in the data file of the month of their sign-in");
    }
    if (!recovery.saved) {
        FUZZ_CHECK(recovery.found && (!recovery.keptAs.isEmpty() || !recovery.failure.isEmpty()),
                   "a journal neither saved nor kept nor reported");
        return;
    }
    FUZZ_CHECK(recovery.recovered && !after.contains(Name + QStringLiteral(".jnl")),
               "a saved journal stayed");
    FUZZ_CHECK(!RecoveryMessage(recovery).isEmpty() || recovery.runsByDay.isEmpty(), "saved runs not told");

    // Put back, a journal of format 2 changes nothing (one of format 1 may
    // count its runs once more: it cannot tell a save it outlived).
    if (!readable || contents.damaged() || contents.format < 2)
        return;
    Fuzz::writeScratchFile(QStringLiteral("data/") + Name + QStringLiteral(".jnl"), input);
    const tJournalRecovery again = recover();
    FUZZ_CHECK(again.recovered, "a saved journal could not be recovered again");
    FUZZ_CHECK(again.runsByDay.isEmpty(), "runs told as saved a second time");
    QMap<QString, QByteArray> twice = filesIn(dataFolder());
    FUZZ_CHECK(twice == after, "a second recovery of the same journal changed a file");
    Q_UNUSED(journal);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    Fuzz::messages();
    const QByteArray input = Fuzz::bytesOf(data, size);
    checkJournal(input);
    if (const QByteArray checked = resigned(input); checked != input)
        checkJournal(checked);
    return 0;
}
