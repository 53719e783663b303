// Times the result export over ten years of daily use (about 44,000 runs in
// 480 monthly data files, made here) beside the time of only reading the
// same records, and prints both with their ratio; then the workbook export
// of the same runs beside the text export (it is to stay within three
// times the text export's time). All are measured in the same run, on the
// same warm files; the best of several rounds counts.

#include "Export.h"
#include "ExportWorkbook.h"
#include "Folders.h"
#include "LocaleFormats.h"
#include "ResultFiles.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>

namespace {

// Ten years from the first month give 120 months and, with four exercises, 480 files.
constexpr int Years = 10;
// Three records per exercise and day. Over 3,652 days that is 10,956 per exercise and 43,824 in
// all.
constexpr int RunsPerExerciseAndDay = 3;
// Each timing is the fastest of seven rounds.
constexpr int Rounds = 7;

// Appends the records of one month to its data file and lists the file.
template <class Record>
qint64 writeMonth(const QString &folder, const QString &user, const QString &code, QDate month,
                  QStringList &files, const std::function<Record(QDate, int)> &make)
{
    const QString name = folder + user + code +
                         QStringLiteral("_%1_%2.dat")
                             .arg(month.year() % 100, 2, 10, QLatin1Char('0'))
                             .arg(month.month(), 2, 10, QLatin1Char('0'));
    QByteArray bytes;
    qint64 records = 0;
    // Walks every day of the month, starting from its first, until the month changes. The returned
    // count lets main check the read total.
    for (QDate day = month; day.month() == month.month(); day = day.addDays(1))
        for (int run = 0; run < RunsPerExerciseAndDay; ++run, ++records)
            bytes += make(day, run).toBytes();
    QFile file(name);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        qFatal("cannot write %s", qPrintable(name));
    files << name;
    return records;
}

// Runs 0, 1 and 2 fall at 9:15:30, 11:15:30 and 13:15:30.
tDateTime when(QDate day, int run)
{
    return DateTimeToDayCount(QDateTime(day, QTime(9 + 2 * run, 15, 30)));
}

template <class Span> Span spanRun(QDate day, int run)
{
    Span r;
    r.Mode = quint16(1 + (day.day() + run) % 3);
    r.DateTime = when(day, run);
    r.TaskCount = 20;
    // Run r covers FirstLen + r up to FirstLen + 4 + r, capped at LastLen. Run 1 therefore gives
    // five lengths unless the cap cuts them short.
    r.ShortestLength = quint16(Span::FirstLen + run);
    r.LongestLength = quint16(std::min(Span::LastLen, Span::FirstLen + 4 + run));
    // Run 2 of each day gets -999; the others get one less than the longest length.
    r.BestLength = run == 2 ? -999 : r.LongestLength - 1;
    for (int n = r.ShortestLength; n <= r.LongestLength; ++n) {
        r.Trials[n] = 2;
        // Right is (n + day) % 3, so at most 2, and never exceeds the two trials.
        r.Right[n] = quint16((n + day.day()) % 3);
    }
    return r;
}

template <class Kat> Kat katRun(QDate day, int run)
{
    Kat r;
    r.DateTime = when(day, run);
    for (int level = 1; level <= 4; ++level) {
        // Run 0 skips level 4, run 1 level 3 and run 2 level 2; every other level gets four
        // questions.
        r.Asked[level] = quint16((level + run) % 4 == 0 ? 0 : 4);
        // The final % (Asked + 1) keeps Correct within Asked: 0 when nothing was asked, otherwise
        // 0..4. For day 7, level 2 this gives 9 % 5 = 4.
        r.Correct[level] = quint16((day.day() + level) % 5 % 5 % (r.Asked[level] + 1));
    }
    return r;
}

// One record is reused for every read. Each successful Read counts one record, and a file that
// cannot be opened stops the program.
template <class Record> qint64 readAll(const QStringList &files)
{
    qint64 count = 0;
    Record record;
    for (const QString &name : files) {
        QFile file(name);
        if (!file.open(QIODevice::ReadOnly))
            qFatal("cannot read %s", qPrintable(name));
        while (record.Read(file))
            ++count;
    }
    return count;
}

// Starts from a huge value so that the first round always sets the best.
double bestOf(const std::function<void()> &work)
{
    double best = 1e300;
    for (int round = 0; round < Rounds; ++round) {
        QElapsedTimer timer;
        timer.start();
        work();
        best = std::min(best, timer.nsecsElapsed() / 1e6);
    }
    return best;
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QTemporaryDir dir;
    const QString folder = dir.path() + QLatin1Char('/');
    SetFormatLocale(QLocale(QLocale::German, QLocale::Germany));

    tUser user;
    user.Name = QStringLiteral("Bench");
    qint64 records = 0;
    const QDate first(2014, 1, 1);
    for (QDate month = first; month < first.addYears(Years); month = month.addMonths(1)) {
        records +=
            writeMonth<tTeleStat>(folder, user.Name, CodeTele, month, user.TeleFiles, spanRun<tTeleStat>);
        records +=
            writeMonth<tBmpSndStat>(folder, user.Name, CodeMemo, month, user.MemoFiles, spanRun<tBmpSndStat>);
        records += writeMonth<tWortKatStat>(folder, user.Name, CodeWord, month, user.WordFiles,
                                            katRun<tWortKatStat>);
        records += writeMonth<tBmpKatStat>(folder, user.Name, CodePicture, month, user.PictureFiles,
                                           katRun<tBmpKatStat>);
    }
    const int files =
        int(user.TeleFiles.size() + user.MemoFiles.size() + user.WordFiles.size() + user.PictureFiles.size());

    qint64 read = 0;
    const double readMs = bestOf([&] {
        read = readAll<tTeleStat>(user.TeleFiles) + readAll<tBmpSndStat>(user.MemoFiles) +
               readAll<tWortKatStat>(user.WordFiles) + readAll<tBmpKatStat>(user.PictureFiles);
    });
    // The read total must equal the number of records written, or the timings would compare
    // different work.
    if (read != records)
        qFatal("read %lld of %lld records", read, records);

    const QString words = dir.filePath(QStringLiteral("words.exp"));
    const QString spans = dir.filePath(QStringLiteral("spans.exp"));
    bool exported = true;
    const double exportMs = bestOf([&] {
        // The text export of the spans is skipped in a round where the words export fails.
        // Combining with the old value keeps any earlier round's failure.
        exported = ExportResults(user, nullptr, words, false, false, {}, {}, ecWordPicture) &&
                   ExportResults(user, nullptr, spans, false, false, {}, {}, ecTeleMemo) && exported;
    });
    if (!exported)
        qFatal("export failed");
    // Counts newlines in each file less one. This is the figure the workbook's row count must
    // match below.
    const qint64 rows = [&] {
        qint64 lines = 0;
        for (const QString &name : {words, spans}) {
            QFile f(name);
            f.open(QIODevice::ReadOnly);
            lines += f.readAll().count('\n') - 1;
        }
        return lines;
    }();

    const QString wordBook = dir.filePath(QStringLiteral("words.xlsx"));
    const QString spanBook = dir.filePath(QStringLiteral("spans.xlsx"));
    int bookRows = 0;
    const double workbookMs = bestOf([&] {
        int words = 0, spans = 0;
        // The row counts come back through the last argument; bookRows keeps those of the last
        // round.
        exported = ExportWorkbook(user, nullptr, wordBook, false, false, {}, {}, ecWordPicture, &words) &&
                   ExportWorkbook(user, nullptr, spanBook, false, false, {}, {}, ecTeleMemo, &spans) && exported;
        bookRows = words + spans;
    });
    if (!exported)
        qFatal("workbook export failed");
    if (bookRows != rows)
        qFatal("workbook has %d rows, the text %lld", bookRows, rows);

    std::printf("records: %lld in %d monthly files (%d years, %d runs per exercise and day)\n", records,
                files, Years, RunsPerExerciseAndDay);
    std::printf("rows exported: %lld\n", rows);
    std::printf("read only (best of %d): %8.1f ms\n", Rounds, readMs);
    std::printf("export    (best of %d): %8.1f ms\n", Rounds, exportMs);
    std::printf("export / read:          %8.1f\n", exportMs / readMs);
    std::printf("workbook  (best of %d): %8.1f ms (%.1f MB)\n", Rounds, workbookMs,
                (QFileInfo(wordBook).size() + QFileInfo(spanBook).size()) / 1e6);
    // The limit of 3 is only printed, not checked.
    std::printf("workbook / export:      %8.2f (at most 3)\n", workbookMs / exportMs);
    return 0;
}
