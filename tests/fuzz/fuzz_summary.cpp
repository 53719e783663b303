// The four summary files of a detective (TS, BS: 68 bytes; WS, BK: 72
// bytes). The input stands for all four at once, so every input reaches
// both layouts: a file of 72 bytes or more is read by all of them, a
// shorter one is refused by the level summaries (and below 68 bytes by
// all), and what is read must be the stored fields, bit for bit.

#include "FuzzSupport.h"

#include "Folders.h"
#include "ResultFiles.h"

namespace {

void checkSpan(const QByteArray &in, const tIndexed<qint32, 1, 3> &best, const tIndexed<double, 1, 3> &avg,
               const tIndexed<double, 1, 3> &count)
{
    for (int mode = 1; mode <= 3; ++mode) {
        const qsizetype at = 8 + 20 * (mode - 1);
        FUZZ_CHECK(best[mode] == Fuzz::i32At(in, at), "best length differs from the file");
        FUZZ_CHECK(Fuzz::bitsOf(avg[mode]) == Fuzz::f64BitsAt(in, at + 4), "mean differs from the file");
        FUZZ_CHECK(Fuzz::bitsOf(count[mode]) == Fuzz::f64BitsAt(in, at + 12), "count differs from the file");
    }
}

void checkLevels(const QByteArray &in, const tIndexed<double, 1, 4> &avg, const tIndexed<double, 1, 4> &count)
{
    for (int level = 1; level <= 4; ++level) {
        const qsizetype at = 8 + 16 * (level - 1);
        FUZZ_CHECK(Fuzz::bitsOf(avg[level]) == Fuzz::f64BitsAt(in, at), "level mean differs from the file");
        FUZZ_CHECK(Fuzz::bitsOf(count[level]) == Fuzz::f64BitsAt(in, at + 8),
                   "level count differs from the file");
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    Fuzz::SilentMessages &messages = Fuzz::messages();
    // Names that do not exist are looked for here, never in a real data folder.
    const QString folder = Fuzz::scratchFolder();
    const QByteArray input = Fuzz::bytesOf(data, size);
    const QString path = Fuzz::writeScratchFile(QStringLiteral("MaxTS.dat"), input);

    // The readers on their own.
    tSpanSummary span;
    QString error;
    const bool spanRead = ReadSpanSummary(path, span, error);
    FUZZ_CHECK(spanRead == (input.size() >= SpanSummarySize), "span summary accepted or refused wrongly");
    if (spanRead) {
        FUZZ_CHECK(Fuzz::bitsOf(span.Written) == Fuzz::f64BitsAt(input, 0), "date differs from the file");
        checkSpan(input, span.Best, span.Avg, span.Count);
    }
    tLevelSummary level;
    const bool levelRead = ReadLevelSummary(path, level, error);
    FUZZ_CHECK(levelRead == (input.size() >= LevelSummarySize), "level summary accepted or refused wrongly");
    if (levelRead) {
        FUZZ_CHECK(Fuzz::bitsOf(level.Written) == Fuzz::f64BitsAt(input, 0), "date differs from the file");
        checkLevels(input, level.Avg, level.Count);
    }

    // As the sign-in reads them, into the session's summary.
    tUser user;
    user.Name = QStringLiteral("Max");
    user.TeleSummaryFile = user.MemoSummaryFile = user.WordSummaryFile = user.PictureSummaryFile = path;
    tSummary summary;
    const int reportsBefore = messages.count;
    const bool read = ReadSummaryFiles(folder, user, summary);
    FUZZ_CHECK(read == (input.size() >= LevelSummarySize), "summary files accepted or refused wrongly");
    if (!read) {
        FUZZ_CHECK(messages.count > reportsBefore, "a summary refused without telling the trainee");
        return 0;
    }
    FUZZ_CHECK(user.TeleSummaryFile == path && user.PictureSummaryFile == path,
               "existing summary files were renamed");
    checkSpan(input, summary.TeleBest, summary.TeleAvg, summary.TeleCount);
    checkSpan(input, summary.MemoBest, summary.MemoAvg, summary.MemoCount);
    checkLevels(input, summary.WordAvg, summary.WordCount);
    checkLevels(input, summary.PictureAvg, summary.PictureCount);
    // The totals for the feedback panels come from whatever counts were
    // stored, NaN and infinities included.
    summary.computeTotals();
    return 0;
}
