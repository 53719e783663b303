#include "ResultFiles.h"

#include "Clock.h"
#include "DayJournal.h"
#include "Folders.h"
#include "Messages.h"
#include "StoreFiles.h"

#include <QFile>

std::optional<QList<tTeleStat>> TeleDayResults;
std::optional<QList<tBmpSndStat>> MemoDayResults;
std::optional<QList<tWortKatStat>> WordDayResults;
std::optional<QList<tBmpKatStat>> PictureDayResults;

tIndexed<qint32, 1, 3> TeleBest;
tIndexed<double, 1, 3> TeleAvg;
tIndexed<double, 1, 3> TeleCount;
tIndexed<qint32, 1, 3> MemoBest;
tIndexed<double, 1, 3> MemoAvg;
tIndexed<double, 1, 3> MemoCount;
tIndexed<double, 1, 4> WordAvg;
tIndexed<double, 1, 4> WordCount;
tIndexed<double, 1, 4> PictureAvg;
tIndexed<double, 1, 4> PictureCount;

double TeleTotal = 0;
double MemoTotal = 0;
double WordTotal = 0;
double PictureTotal = 0;

namespace {

// Initial values before any file is read.
[[maybe_unused]] const bool summaryReset = [] {
    ResetSummary();
    return true;
}();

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
    QFile file(fileName);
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

// Data file names stored before the data folder moved. A listed file that
// no longer exists but lies in DataPath is taken from there. The current
// file is continued in DataPath even when it is found nowhere, since the
// next save would otherwise fail at every exit; the list names it too, so
// that the export finds what is saved there.
void rebaseDataFiles(QStringList &list, tEntry &entry)
{
    for (QString &name : list) {
        if (name.isEmpty() || QFile::exists(name))
            continue;
        const QString moved = DataPath + FilePart(name);
        if (QFile::exists(moved))
            name = moved;
    }
    if (entry.FileName.isEmpty() || QFile::exists(entry.FileName))
        return;
    const QString old = entry.FileName;
    entry.FileName = DataPath + FilePart(old);
    const qsizetype listed = list.indexOf(old);
    if (listed >= 0)
        list[listed] = entry.FileName;
    else if (!list.contains(entry.FileName))
        list.append(entry.FileName);
}

template <class Record>
bool appendDayResults(const QString &code, const QList<Record> &records, tEntry &entry, QStringList &files,
                      QString &failure)
{
    if (records.isEmpty())
        return true;
    if (!SomebodySignedIn()) {
        ShowPlainMessage(QStringLiteral("Kein User ausgewählt"));
        return false;
    }
    QFile file(DataFileForSave(code, entry, files, SignInTime));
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
        AddToSummary(record);
    }
    return true;
}

} // namespace

QString DataFileForSave(const QString &code, tEntry &entry, QStringList &files, tDateTime signIn)
{
    if (entry.FileName.isEmpty() || MonthIndex(entry.LastAppend) < MonthIndex(signIn)) {
        // Always the monthly name: when the summary file has gone missing,
        // the plain name would make the records land in it and be
        // overwritten by the summary a moment later.
        const QString name = MonthlyFileName(code, signIn);
        entry.FileName = name;
        // A file of that name may already hold records of an exit whose
        // registry could not be written: it is continued, never emptied,
        // and listed once.
        if (!files.contains(name))
            files.append(name);
    }
    entry.LastAppend = signIn;
    return entry.FileName;
}

void CreateDayResults()
{
    TeleDayResults.emplace();
    MemoDayResults.emplace();
    WordDayResults.emplace();
    PictureDayResults.emplace();
}

void ReleaseDayResults()
{
    TeleDayResults.reset();
    MemoDayResults.reset();
    WordDayResults.reset();
    PictureDayResults.reset();
}

void ResetSummary()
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

void ComputeTotals()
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

void AddToSummary(const tTeleStat &r)
{
    AddSpanRun(TeleBest, TeleAvg, TeleCount, r.Mode, r.LongestLength, r.BestLength);
}
void AddToSummary(const tBmpSndStat &r)
{
    AddSpanRun(MemoBest, MemoAvg, MemoCount, r.Mode, r.LongestLength, r.BestLength);
}
void AddToSummary(const tWortKatStat &r)
{
    AddLevelRun(WordAvg, WordCount, r);
}
void AddToSummary(const tBmpKatStat &r)
{
    AddLevelRun(PictureAvg, PictureCount, r);
}

QString SummaryFileName(const QString &code)
{
    return DataPath + CurUserName + code + QStringLiteral(".dat");
}

QString MonthlyFileName(const QString &code, tDateTime signIn)
{
    const QDate date = DayCountToDate(signIn);
    return DataPath + CurUserName + code + u'_' + ZeroPad(date.year() % 100, 2) + u'_' +
           ZeroPad(date.month(), 2) + QStringLiteral(".dat");
}

QString ResultFileName(const QString &code)
{
    if (!SomebodySignedIn()) {
        ShowPlainMessage(QStringLiteral("Kein User ausgewählt"));
        return {};
    }
    const QString base = SummaryFileName(code);
    return QFile::exists(base) ? MonthlyFileName(code, SignInTime) : base;
}

bool SetUpResultFiles(tUser &user)
{
    if (!SomebodySignedIn()) {
        ShowPlainMessage(QStringLiteral("Kein User ausgewählt"));
        return false;
    }
    // The plain summary names, even where files of that name are left from
    // an earlier detective of the same name: handing out the monthly name
    // instead would make summary and data file one and the same file.
    user.TeleSummaryFile = SummaryFileName(CodeTele);
    user.MemoSummaryFile = SummaryFileName(CodeMemo);
    user.WordSummaryFile = SummaryFileName(CodeWord);
    user.PictureSummaryFile = SummaryFileName(CodePicture);
    ResetSummary();
    return WriteSummaryFiles(user);
}

bool ReadSummaryFiles(tUser &user)
{
    if (!QFile::exists(user.TeleSummaryFile)) {
        // The data folder has moved: the files are looked for in DataPath.
        for (QString *name :
             {&user.TeleSummaryFile, &user.MemoSummaryFile, &user.WordSummaryFile, &user.PictureSummaryFile})
            *name = DataPath + FilePart(*name);
    }
    for (auto [list, entry] :
         {std::pair{&user.TeleFiles, &user.TeleEntry}, std::pair{&user.MemoFiles, &user.MemoEntry},
          std::pair{&user.WordFiles, &user.WordEntry}, std::pair{&user.PictureFiles, &user.PictureEntry}})
        rebaseDataFiles(*list, *entry);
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
    TeleBest = span.Best;
    TeleAvg = span.Avg;
    TeleCount = span.Count;
    if (!ReadSpanSummary(user.MemoSummaryFile, span, error))
        return reportReadError(error);
    MemoBest = span.Best;
    MemoAvg = span.Avg;
    MemoCount = span.Count;
    if (!ReadLevelSummary(user.WordSummaryFile, level, error))
        return reportReadError(error);
    WordAvg = level.Avg;
    WordCount = level.Count;
    if (!ReadLevelSummary(user.PictureSummaryFile, level, error))
        return reportReadError(error);
    PictureAvg = level.Avg;
    PictureCount = level.Count;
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

QByteArray SummaryFileBytes(DayJournal::Exercise exercise)
{
    switch (exercise) {
    case DayJournal::Exercise::Tele:
        return spanSummaryBytes(TeleBest, TeleAvg, TeleCount);
    case DayJournal::Exercise::Memo:
        return spanSummaryBytes(MemoBest, MemoAvg, MemoCount);
    case DayJournal::Exercise::Word:
        return levelSummaryBytes(WordAvg, WordCount);
    case DayJournal::Exercise::Picture:
        return levelSummaryBytes(PictureAvg, PictureCount);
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

bool ReadSummaryFile(tUser &user, DayJournal::Exercise exercise)
{
    QString error;
    const QString &name = SummaryFileOf(user, exercise);
    if (exercise == DayJournal::Exercise::Tele || exercise == DayJournal::Exercise::Memo) {
        tSpanSummary span;
        if (!ReadSpanSummary(name, span, error))
            return reportReadError(error);
        const bool tele = exercise == DayJournal::Exercise::Tele;
        (tele ? TeleBest : MemoBest) = span.Best;
        (tele ? TeleAvg : MemoAvg) = span.Avg;
        (tele ? TeleCount : MemoCount) = span.Count;
        return true;
    }
    tLevelSummary level;
    if (!ReadLevelSummary(name, level, error))
        return reportReadError(error);
    const bool word = exercise == DayJournal::Exercise::Word;
    (word ? WordAvg : PictureAvg) = level.Avg;
    (word ? WordCount : PictureCount) = level.Count;
    return true;
}

bool WriteSummaryFiles(tUser &user)
{
    for (int x = 0; x < DayJournal::ExerciseCount; ++x) {
        const auto exercise = DayJournal::Exercise(x);
        const QByteArray bytes = SummaryFileBytes(exercise);
        // The journal learns the new content first: a crash between the two
        // then leaves no doubt whether the summary counts the day's runs.
        if (!NoteSummaryImage(exercise, bytes) || !WriteSummaryFile(user, exercise, bytes))
            return false;
    }
    return true;
}

bool SaveDayResults(tUser &user)
{
    if (!TeleDayResults || !MemoDayResults || !WordDayResults || !PictureDayResults)
        return false;
    QString failure;
    const bool appended =
        appendDayResults(CodeTele, *TeleDayResults, user.TeleEntry, user.TeleFiles, failure) &&
        appendDayResults(CodeMemo, *MemoDayResults, user.MemoEntry, user.MemoFiles, failure) &&
        appendDayResults(CodeWord, *WordDayResults, user.WordEntry, user.WordFiles, failure) &&
        appendDayResults(CodePicture, *PictureDayResults, user.PictureEntry, user.PictureFiles, failure);
    if (!appended) {
        // The trainee is told that the day is lost, and why.
        if (!failure.isEmpty())
            ShowMessage(QStringLiteral("Die heutigen Ergebnisse konnten nicht gespeichert werden!\n\r") +
                            failure,
                        mkError, mbOK);
        return false;
    }
    return WriteSummaryFiles(user);
}
