#include "ResultFiles.h"

#include "Clock.h"
#include "Folders.h"
#include "Messages.h"
#include "StoreFiles.h"

#include <QDir>
#include <QFile>

namespace {

void reportCreateError(const QString &reason)
{
    ShowPlainMessage(reason.isEmpty() ? QStringLiteral("Fehler beim Erstellen von Dateien.")
                                      : QStringLiteral("Fehler beim Erstellen von Dateien: ") + reason);
}

bool reportReadError(const QString &reason)
{
    ShowPlainMessage(reason.isEmpty() ? QStringLiteral("Fehler beim Lesen von Dateien.")
                                      : QStringLiteral("Fehler beim Lesen von Dateien: ") + reason);
    return false;
}

QByteArray spanSummaryBytes(const tIndexed<qint32, 1, 3> &best, const tIndexed<double, 1, 3> &avg,
                            const tIndexed<double, 1, 3> &count)
{
    QByteArray bytes(SpanSummarySize, '\0');
    LE::putF64(bytes.data(), Today());
    for (int mode = 1; mode <= 3; ++mode) {
        char *p = bytes.data() + 8 + 20 * (mode - 1);
        LE::put32(p, quint32(best[mode]));
        LE::putF64(p + 4, avg[mode]);
        LE::putF64(p + 12, count[mode]);
    }
    return bytes;
}

QByteArray levelSummaryBytes(const tIndexed<double, 1, 4> &avg, const tIndexed<double, 1, 4> &count)
{
    QByteArray bytes(LevelSummarySize, '\0');
    LE::putF64(bytes.data(), Today());
    for (int level = 1; level <= 4; ++level) {
        char *p = bytes.data() + 8 + 16 * (level - 1);
        LE::putF64(p, avg[level]);
        LE::putF64(p + 8, count[level]);
    }
    return bytes;
}

// Reads the fixed part of a summary file; a longer file keeps its tail.
bool readSummaryBytes(const QString &fileName, QByteArray &bytes, qint64 size, QString &error)
{
    DataFile file(fileName);
    if (!file.open(QIODevice::ReadOnly)) {
        error = file.errorString();
        return false;
    }
    bytes.resize(size);
    FieldReader in(file, fileName);
    if (!in.bytes(bytes.data(), size)) {
        error = in.error();
        return false;
    }
    return true;
}

bool writeFile(const QString &fileName, const QByteArray &bytes)
{
    QString error;
    if (ReplaceFile(fileName, bytes, error))
        return true;
    reportCreateError(error);
    return false;
}

bool sameFolder(const QString &a, const QString &b)
{
#ifdef Q_OS_WIN
    constexpr Qt::CaseSensitivity sensitivity = Qt::CaseInsensitive;
#else
    constexpr Qt::CaseSensitivity sensitivity = Qt::CaseSensitive;
#endif
    return QDir::fromNativeSeparators(a).compare(QDir::fromNativeSeparators(b), sensitivity) == 0;
}

// The data folder in use decides where a detective's files are: a stored
// name of another folder (the folder was moved, or copied while the
// original stays where it was) names the file of that name in folder.
// Reading or writing the original would change a folder the program no
// longer works in, while the copy in use stayed as it was.
bool rebaseOnto(const QString &folder, QString &name)
{
    if (name.isEmpty() || sameFolder(FolderPart(name), folder))
        return false;
    name = folder + FilePart(name);
    return true;
}

// The data file names of one exercise, rebased onto folder. A name that
// becomes one already listed is listed once; the current file is listed
// too, so that the export finds what is saved there.
void rebaseDataFiles(const QString &folder, QStringList &list, tEntry &entry)
{
    QStringList rebased;
    for (QString name : std::as_const(list)) {
        if (rebaseOnto(folder, name) && rebased.contains(name))
            continue;
        rebased.append(name);
    }
    list = rebased;
    if (rebaseOnto(folder, entry.FileName) && !list.contains(entry.FileName))
        list.append(entry.FileName);
}

template <class Record>
bool appendDayResults(const QString &folder, const QString &name, const QString &code,
                      const QList<Record> &records, tEntry &entry, QStringList &files, tDateTime signIn,
                      tSummary &summary, QString &failure)
{
    if (records.isEmpty())
        return true;
    if (name.isEmpty() || name == QLatin1String("-")) {
        ShowPlainMessage(QStringLiteral("Kein User ausgewählt"));
        return false;
    }
    DataFile file(DataFileForSave(folder, name, code, entry, files, signIn));
    if (!file.open(QIODevice::WriteOnly | QIODevice::Append | QIODevice::Unbuffered)) {
        failure = ShownName(entry.FileName) + QStringLiteral(": ") + file.errorString();
        return false;
    }
    for (const Record &record : records) {
        QString error;
        if (!AppendWhole(file, record.toBytes(), &error)) {
            failure = ShownName(entry.FileName) + QStringLiteral(": ") + error;
            return false;
        }
        summary.add(record);
    }
    return true;
}

} // namespace

QString DataFileForSave(const QString &folder, const QString &name, const QString &code, tEntry &entry,
                        QStringList &files, tDateTime signIn)
{
    if (entry.FileName.isEmpty() || MonthIndex(entry.LastAppend) < MonthIndex(signIn)) {
        // Always the monthly name: when the summary file has gone missing,
        // the plain name would make the records land in it and be
        // overwritten by the summary a moment later.
        const QString monthly = MonthlyFileName(folder, name, code, signIn);
        entry.FileName = monthly;
        // A file of that name may already hold records of an exit whose
        // registry could not be written: it is continued, never emptied,
        // and listed once.
        if (!files.contains(monthly))
            files.append(monthly);
    }
    entry.LastAppend = signIn;
    return entry.FileName;
}

void tDayLists::clear()
{
    Tele.clear();
    Memo.clear();
    Word.clear();
    Picture.clear();
}

tSummary::tSummary()
{
    reset();
}

void tSummary::reset()
{
    TeleBest.fill(qint32(NoValue));
    TeleAvg.fill(NoValue);
    TeleCount.fill(0);
    MemoBest.fill(qint32(NoValue));
    MemoAvg.fill(NoValue);
    MemoCount.fill(0);
    WordAvg.fill(NoValue);
    WordCount.fill(0);
    PictureAvg.fill(NoValue);
    PictureCount.fill(0);
}

void tSummary::computeTotals()
{
    TeleTotal = TeleCount[1] + TeleCount[2] + TeleCount[3];
    MemoTotal = MemoCount[1] + MemoCount[2] + MemoCount[3];
    // Level 4 is left out of the word and picture totals.
    WordTotal = WordCount[1] + WordCount[2] + WordCount[3];
    PictureTotal = PictureCount[1] + PictureCount[2] + PictureCount[3];
}

void AddSpanRun(tIndexed<qint32, 1, 3> &best, tIndexed<double, 1, 3> &avg, tIndexed<double, 1, 3> &count,
                int mode, int longestLength, qint32 bestLength)
{
    if (!best.contains(mode))
        return;
    if (best[mode] == NoValue || longestLength > best[mode])
        best[mode] = longestLength;
    if (avg[mode] == NoValue) {
        // The first run counts even without a best length; the next run
        // with one then replaces mean and count.
        avg[mode] = bestLength;
        count[mode] = 1;
    } else if (bestLength != NoValue) {
        avg[mode] = (avg[mode] * count[mode] + bestLength) / (count[mode] + 1);
        count[mode] += 1;
    }
}

void AddLevelRun(tIndexed<double, 1, 4> &avg, tIndexed<double, 1, 4> &count, const tKatStat &record)
{
    for (int level = 1; level <= 4; ++level) {
        if (record.Asked[level] == 0)
            continue;
        const double p = record.Correct[level] * 100.0 / record.Asked[level];
        if (avg[level] == NoValue) {
            avg[level] = p;
            count[level] = 1;
        } else {
            avg[level] = (avg[level] * count[level] + p) / (count[level] + 1);
            count[level] += 1;
        }
    }
}

void tSummary::add(const tTeleStat &r)
{
    AddSpanRun(TeleBest, TeleAvg, TeleCount, r.Mode, r.LongestLength, r.BestLength);
}
void tSummary::add(const tBmpSndStat &r)
{
    AddSpanRun(MemoBest, MemoAvg, MemoCount, r.Mode, r.LongestLength, r.BestLength);
}
void tSummary::add(const tWortKatStat &r)
{
    AddLevelRun(WordAvg, WordCount, r);
}
void tSummary::add(const tBmpKatStat &r)
{
    AddLevelRun(PictureAvg, PictureCount, r);
}

QString SummaryFileName(const QString &folder, const QString &name, const QString &code)
{
    return folder + name + code + QStringLiteral(".dat");
}

QString MonthlyFileName(const QString &folder, const QString &name, const QString &code, tDateTime signIn)
{
    const QDate date = DayCountToDate(signIn);
    return folder + name + code + u'_' + ZeroPad(date.year() % 100, 2) + u'_' + ZeroPad(date.month(), 2) +
           QStringLiteral(".dat");
}

bool SetUpResultFiles(const QString &folder, const QString &name, tUser &user, tSummary &summary,
                      const SummaryNote &note)
{
    if (name.isEmpty() || name == QLatin1String("-")) {
        ShowPlainMessage(QStringLiteral("Kein User ausgewählt"));
        return false;
    }
    // The plain summary names, even where files of that name are left from
    // an earlier detective of the same name: handing out the monthly name
    // instead would make summary and data file one and the same file.
    user.TeleSummaryFile = SummaryFileName(folder, name, CodeTele);
    user.MemoSummaryFile = SummaryFileName(folder, name, CodeMemo);
    user.WordSummaryFile = SummaryFileName(folder, name, CodeWord);
    user.PictureSummaryFile = SummaryFileName(folder, name, CodePicture);
    summary.reset();
    return WriteSummaryFiles(user, summary, note);
}

bool ReadSummaryFiles(const QString &folder, tUser &user, tSummary &summary)
{
    for (QString *name :
         {&user.TeleSummaryFile, &user.MemoSummaryFile, &user.WordSummaryFile, &user.PictureSummaryFile})
        rebaseOnto(folder, *name);
    for (auto [list, entry] :
         {std::pair{&user.TeleFiles, &user.TeleEntry}, std::pair{&user.MemoFiles, &user.MemoEntry},
          std::pair{&user.WordFiles, &user.WordEntry}, std::pair{&user.PictureFiles, &user.PictureEntry}})
        rebaseDataFiles(folder, *list, *entry);
    // A name is never cut to fit its field: a cut name would point at
    // another file, or make several files one. Where the data folder has
    // moved to a longer path, the detective cannot be kept there.
    for (const QStringList *list : {&user.TeleFiles, &user.MemoFiles, &user.WordFiles, &user.PictureFiles})
        for (const QString &name : *list)
            if (name.size() > ShortTextMaxLength)
                return reportReadError(PathTooLongText(name));
    for (const QString *name : {&user.TeleSummaryFile, &user.MemoSummaryFile, &user.WordSummaryFile,
                                &user.PictureSummaryFile, &user.TeleEntry.FileName, &user.MemoEntry.FileName,
                                &user.WordEntry.FileName, &user.PictureEntry.FileName})
        if (name->size() > ShortTextMaxLength)
            return reportReadError(PathTooLongText(*name));

    QString error;
    tSpanSummary span;
    tLevelSummary level;
    if (!ReadSpanSummary(user.TeleSummaryFile, span, error))
        return reportReadError(error);
    summary.TeleBest = span.Best;
    summary.TeleAvg = span.Avg;
    summary.TeleCount = span.Count;
    if (!ReadSpanSummary(user.MemoSummaryFile, span, error))
        return reportReadError(error);
    summary.MemoBest = span.Best;
    summary.MemoAvg = span.Avg;
    summary.MemoCount = span.Count;
    if (!ReadLevelSummary(user.WordSummaryFile, level, error))
        return reportReadError(error);
    summary.WordAvg = level.Avg;
    summary.WordCount = level.Count;
    if (!ReadLevelSummary(user.PictureSummaryFile, level, error))
        return reportReadError(error);
    summary.PictureAvg = level.Avg;
    summary.PictureCount = level.Count;
    return true;
}

bool ReadSpanSummary(const QString &fileName, tSpanSummary &summary, QString &error)
{
    QByteArray bytes;
    if (!readSummaryBytes(fileName, bytes, SpanSummarySize, error))
        return false;
    summary.Written = LE::f64(bytes.constData());
    for (int mode = 1; mode <= 3; ++mode) {
        const char *p = bytes.constData() + 8 + 20 * (mode - 1);
        summary.Best[mode] = LE::i32(p);
        summary.Avg[mode] = LE::f64(p + 4);
        summary.Count[mode] = LE::f64(p + 12);
    }
    return true;
}

bool ReadLevelSummary(const QString &fileName, tLevelSummary &summary, QString &error)
{
    QByteArray bytes;
    if (!readSummaryBytes(fileName, bytes, LevelSummarySize, error))
        return false;
    summary.Written = LE::f64(bytes.constData());
    for (int level = 1; level <= 4; ++level) {
        const char *p = bytes.constData() + 8 + 16 * (level - 1);
        summary.Avg[level] = LE::f64(p);
        summary.Count[level] = LE::f64(p + 8);
    }
    return true;
}

QByteArray SummaryFileBytes(DayJournal::Exercise exercise, const tSummary &s)
{
    switch (exercise) {
    case DayJournal::Exercise::Tele:
        return spanSummaryBytes(s.TeleBest, s.TeleAvg, s.TeleCount);
    case DayJournal::Exercise::Memo:
        return spanSummaryBytes(s.MemoBest, s.MemoAvg, s.MemoCount);
    case DayJournal::Exercise::Word:
        return levelSummaryBytes(s.WordAvg, s.WordCount);
    case DayJournal::Exercise::Picture:
        return levelSummaryBytes(s.PictureAvg, s.PictureCount);
    }
    return {};
}

QString &SummaryFileOf(tUser &user, DayJournal::Exercise exercise)
{
    switch (exercise) {
    case DayJournal::Exercise::Tele:
        return user.TeleSummaryFile;
    case DayJournal::Exercise::Memo:
        return user.MemoSummaryFile;
    case DayJournal::Exercise::Word:
        return user.WordSummaryFile;
    case DayJournal::Exercise::Picture:
        break;
    }
    return user.PictureSummaryFile;
}

bool WriteSummaryFile(tUser &user, DayJournal::Exercise exercise, const QByteArray &bytes)
{
    return writeFile(SummaryFileOf(user, exercise), bytes);
}

bool ReadSummaryFile(tUser &user, DayJournal::Exercise exercise, tSummary &summary)
{
    QString error;
    const QString &name = SummaryFileOf(user, exercise);
    if (exercise == DayJournal::Exercise::Tele || exercise == DayJournal::Exercise::Memo) {
        tSpanSummary span;
        if (!ReadSpanSummary(name, span, error))
            return reportReadError(error);
        const bool tele = exercise == DayJournal::Exercise::Tele;
        (tele ? summary.TeleBest : summary.MemoBest) = span.Best;
        (tele ? summary.TeleAvg : summary.MemoAvg) = span.Avg;
        (tele ? summary.TeleCount : summary.MemoCount) = span.Count;
        return true;
    }
    tLevelSummary level;
    if (!ReadLevelSummary(name, level, error))
        return reportReadError(error);
    const bool word = exercise == DayJournal::Exercise::Word;
    (word ? summary.WordAvg : summary.PictureAvg) = level.Avg;
    (word ? summary.WordCount : summary.PictureCount) = level.Count;
    return true;
}

bool WriteSummaryFiles(tUser &user, const tSummary &summary, const SummaryNote &note)
{
    for (int x = 0; x < DayJournal::ExerciseCount; ++x) {
        const auto exercise = DayJournal::Exercise(x);
        const QByteArray bytes = SummaryFileBytes(exercise, summary);
        // The journal learns the new content first: a crash between the two
        // then leaves no doubt whether the summary counts the day's runs.
        if ((note && !note(exercise, bytes)) || !WriteSummaryFile(user, exercise, bytes))
            return false;
    }
    return true;
}

bool SaveDayResults(const QString &folder, const QString &name, tUser &user, const tDayLists &lists,
                    tSummary &summary, tDateTime signIn, const SummaryNote &note)
{
    QString failure;
    const bool appended = appendDayResults(folder, name, CodeTele, lists.Tele, user.TeleEntry, user.TeleFiles,
                                           signIn, summary, failure) &&
                          appendDayResults(folder, name, CodeMemo, lists.Memo, user.MemoEntry, user.MemoFiles,
                                           signIn, summary, failure) &&
                          appendDayResults(folder, name, CodeWord, lists.Word, user.WordEntry, user.WordFiles,
                                           signIn, summary, failure) &&
                          appendDayResults(folder, name, CodePicture, lists.Picture, user.PictureEntry,
                                           user.PictureFiles, signIn, summary, failure);
    if (!appended) {
        // The trainee is told that the day is lost, and why.
        if (!failure.isEmpty())
            ShowMessage(QStringLiteral("Die heutigen Ergebnisse konnten nicht gespeichert werden!\n\r") +
                            failure,
                        mkError, mbOK);
        return false;
    }
    return WriteSummaryFiles(user, summary, note);
}

tSavedDay::tSavedDay()
{
    TeleLongestBefore.fill(qint32(NoValue));
    MemoLongestBefore.fill(qint32(NoValue));
}

namespace {

// Hands each record of one data file to take, oldest first, one at a time:
// a damaged file of any size costs no more memory than one record. False
// when it exists but cannot be read whole. A missing file holds none.
template <class Record, class Take> bool forEachDataRecord(const QString &fileName, Take take)
{
    if (fileName.isEmpty() || !EntryExists(fileName))
        return true;
    DataFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    const qint64 size = file.size();
    if (size % Record::RecordSize != 0)
        return false;
    Record record;
    while (file.pos() < size) {
        if (!record.Read(file))
            return false;
        take(record);
    }
    return true;
}

void addUnique(QStringList &names, const QString &name)
{
    if (!name.isEmpty() && !names.contains(name))
        names.append(name);
}

template <class Record>
bool readRunsOfDay(const QStringList &files, QDate day, QList<Record> &runs)
{
    for (const QString &name : files) {
        const bool read = forEachDataRecord<Record>(name, [&](const Record &record) {
            if (DayCountToDate(record.DateTime) == day)
                runs.append(record);
        });
        if (!read) {
            runs.clear();
            return false;
        }
    }
    return true;
}

// The records of the files dated before day, each handed to take. listed:
// the files the registry names, which must be there; files: those and the
// files that may hold runs of the day.
template <class Record, class Take>
bool readRunsBefore(const QStringList &listed, const QStringList &files, QDate day, Take take)
{
    for (const QString &name : files) {
        if (listed.contains(name) && !EntryExists(name))
            return false;
        const bool read = forEachDataRecord<Record>(name, [&](const Record &record) {
            const QDate date = DayCountToDate(record.DateTime);
            if (date.isValid() && date < day)
                take(record);
        });
        if (!read)
            return false;
    }
    return true;
}

// Counts the runs before day and the longest length presented per mode.
template <class Record>
bool readSpanBefore(const QStringList &listed, const QStringList &files, QDate day, int &runs,
                    tIndexed<qint32, 1, 3> &longest)
{
    int counted = 0;
    tIndexed<qint32, 1, 3> found;
    found.fill(qint32(NoValue));
    const bool read = readRunsBefore<Record>(listed, files, day, [&](const Record &record) {
        ++counted;
        if (!found.contains(record.Mode))
            return;
        if (found[record.Mode] == NoValue || record.LongestLength > found[record.Mode])
            found[record.Mode] = record.LongestLength;
    });
    if (read) {
        runs = counted;
        longest = found;
    }
    return read;
}

template <class Record>
void readLevelBefore(const QStringList &listed, const QStringList &files, QDate day, int &runs)
{
    int counted = 0;
    if (readRunsBefore<Record>(listed, files, day, [&](const Record &) { ++counted; }))
        runs = counted;
}

} // namespace

tSavedDay ReadSavedRunsOfDay(const QString &folder, const QString &name, const tUser &user, QDate day)
{
    tSavedDay saved;
    const tDateTime thisMonth = DateToDayCount(day);
    const tDateTime dayBefore = DateToDayCount(day.addDays(-1));
    const auto filesOfDay = [&](const QString &code, const tEntry &entry) {
        QStringList files;
        addUnique(files, entry.FileName);
        addUnique(files, MonthlyFileName(folder, name, code, dayBefore));
        addUnique(files, MonthlyFileName(folder, name, code, thisMonth));
        return files;
    };
    const auto allFiles = [&](const QStringList &listed, const QString &code, const tEntry &entry) {
        QStringList files;
        for (const QString &file : listed)
            addUnique(files, file);
        for (const QString &file : filesOfDay(code, entry))
            addUnique(files, file);
        return files;
    };
    using DayJournal::Exercise;
    saved.Readable[int(Exercise::Tele)] =
        readRunsOfDay(filesOfDay(CodeTele, user.TeleEntry), day, saved.Runs.Tele);
    saved.Readable[int(Exercise::Memo)] =
        readRunsOfDay(filesOfDay(CodeMemo, user.MemoEntry), day, saved.Runs.Memo);
    saved.Readable[int(Exercise::Word)] =
        readRunsOfDay(filesOfDay(CodeWord, user.WordEntry), day, saved.Runs.Word);
    saved.Readable[int(Exercise::Picture)] =
        readRunsOfDay(filesOfDay(CodePicture, user.PictureEntry), day, saved.Runs.Picture);
    saved.TeleLongestKnown = readSpanBefore<tTeleStat>(user.TeleFiles,
                                                       allFiles(user.TeleFiles, CodeTele, user.TeleEntry), day,
                                                       saved.RunsBefore[int(Exercise::Tele)], saved.TeleLongestBefore);
    saved.MemoLongestKnown = readSpanBefore<tBmpSndStat>(user.MemoFiles,
                                                         allFiles(user.MemoFiles, CodeMemo, user.MemoEntry), day,
                                                         saved.RunsBefore[int(Exercise::Memo)], saved.MemoLongestBefore);
    readLevelBefore<tWortKatStat>(user.WordFiles, allFiles(user.WordFiles, CodeWord, user.WordEntry), day,
                                  saved.RunsBefore[int(Exercise::Word)]);
    readLevelBefore<tBmpKatStat>(user.PictureFiles, allFiles(user.PictureFiles, CodePicture, user.PictureEntry),
                                 day, saved.RunsBefore[int(Exercise::Picture)]);
    return saved;
}
