// The monthly data files of the four exercises (TS, BS, WS, BK _JJ_MM.dat):
// the input is read as a file of each kind, record by record as the data
// tool does, and exported as the therapist's export does. A file of whole
// records is read and exported completely; a file that ends inside a
// record is refused; a record is the stored fields, nothing else.

#include "FuzzSupport.h"

#include "Export.h"
#include "ResultFiles.h"
#include "ResultRecords.h"

#include <QBuffer>
#include <QList>

namespace {

// A word or picture record has no filler: writing what was read gives the
// stored bytes back.
void checkRecord(const tKatStat &record, const QByteArray &stored)
{
    FUZZ_CHECK(record.toBytes() == stored, "a word or picture record does not keep its bytes");
}

// A span record stores its counters several times and keeps the last copy;
// written again, every copy is that last one.
template <int F, int L, int C, int I>
void checkRecord(const tSpanStat<F, L, C, I> &record, const QByteArray &stored)
{
    using Record = tSpanStat<F, L, C, I>;
    const QByteArray again = record.toBytes();
    FUZZ_CHECK(again.size() == Record::RecordSize, "record size differs from the layout");
    FUZZ_CHECK(again.left(Record::HeadSize) == stored.left(Record::HeadSize), "a record's head is not kept");
    const QByteArray lastCopy = stored.right(Record::BlockSize);
    for (int copy = 0; copy < C; ++copy)
        FUZZ_CHECK(again.mid(Record::HeadSize + copy * Record::BlockSize, Record::BlockSize) == lastCopy,
                   "a record's counters are not the last stored copy");
}

template <class Record> void readRecords(const QByteArray &input)
{
    QBuffer buffer;
    buffer.setData(input);
    buffer.open(QIODevice::ReadOnly);
    qsizetype records = 0;
    bool cutShort = false;
    while (!buffer.atEnd()) {
        const qint64 at = buffer.pos();
        Record record;
        if (!record.Read(buffer)) {
            cutShort = true;
            break;
        }
        ++records;
        checkRecord(record, input.mid(at, Record::RecordSize));
    }
    FUZZ_CHECK(records == input.size() / Record::RecordSize, "not every whole record was read");
    FUZZ_CHECK(cutShort == (input.size() % Record::RecordSize != 0), "a record cut short was not noticed");
}

struct Exported
{
    bool ok = false;
    QList<QByteArray> lines; // without the line ends
};

Exported exportOf(const tUser &user, int choice, bool limited = false, QDate day = {})
{
    const QString name = Fuzz::scratchFolder() + QStringLiteral("export.txt");
    Exported result;
    // Only the saved runs are exported, none of a day in progress.
    result.ok = ExportResults(user, nullptr, name, limited, limited, day, day, choice);
    const QByteArray text = Fuzz::readScratchFile(name);
    result.lines = text.split('\n');
    // Every line ends in CR LF, so the last piece is empty.
    FUZZ_CHECK(result.lines.takeLast().isEmpty(), "the export does not end with a line end");
    for (QByteArray &line : result.lines) {
        FUZZ_CHECK(line.endsWith('\r'), "an export line does not end in CR LF");
        line.chop(1);
    }
    return result;
}

// Rows of one type: they come in the order of the lists, oldest first.
void checkRows(const Exported &out, qsizetype first, qsizetype count, const QByteArray &type, int fields)
{
    for (qsizetype i = first; i < first + count; ++i) {
        const QList<QByteArray> cells = out.lines.at(i).split('\t');
        FUZZ_CHECK(cells.first() == type, "an exported row carries the wrong type");
        if (fields > 0)
            FUZZ_CHECK(cells.size() == fields, "an exported row has not the header's columns");
    }
}

void exportRecords(const QByteArray &input, const QString &path)
{
    tUser user;
    user.Name = QStringLiteral("Max");
    const qsizetype size = input.size();

    // Word and picture search, both lists naming the input.
    user.WordFiles = user.PictureFiles = QStringList{path};
    Exported out = exportOf(user, ecWordPicture);
    FUZZ_CHECK(out.ok == (size % tKatStat::RecordSize == 0),
               "word/picture export accepted or refused wrongly");
    FUZZ_CHECK(!out.lines.isEmpty(), "the export has no header");
    if (out.ok) {
        const qsizetype runs = size / tKatStat::RecordSize;
        FUZZ_CHECK(out.lines.size() == 1 + 2 * runs, "word/picture export has not a row per run");
        checkRows(out, 1, runs, "WORT", 7);
        checkRows(out, 1 + runs, runs, "BILD", 7);

        // Limited to the calendar day of the first run: exactly the runs of
        // that day, whatever their time of day.
        if (runs > 0) {
            const QDate day = DayCountToDate(Fuzz::f64At(input, 2));
            if (day.isValid()) {
                qsizetype sameDay = 0;
                for (qsizetype r = 0; r < runs; ++r) {
                    if (DayCountToDate(Fuzz::f64At(input, r * tKatStat::RecordSize + 2)) == day)
                        ++sameDay;
                }
                const Exported limited = exportOf(user, ecWordPicture, true, day);
                FUZZ_CHECK(limited.ok, "a limited export of readable files failed");
                FUZZ_CHECK(limited.lines.size() == 1 + 2 * sameDay,
                           "a limited export has not the day's runs");
            }
        }
    }
    user.WordFiles = user.PictureFiles = QStringList{};

    // Telephone alone: a row per run, the header's 19 columns.
    user.TeleFiles = QStringList{path};
    out = exportOf(user, ecTeleMemo);
    FUZZ_CHECK(out.ok == (size % tTeleStat::RecordSize == 0), "telephone export accepted or refused wrongly");
    FUZZ_CHECK(!out.lines.isEmpty(), "the export has no header");
    if (out.ok) {
        FUZZ_CHECK(out.lines.size() == 1 + size / tTeleStat::RecordSize,
                   "telephone export has not a row per run");
        checkRows(out, 1, size / tTeleStat::RecordSize, "TEL", 19);
    }
    user.TeleFiles = QStringList{};

    // Memo protocol alone (its rows have a column per length 1..20).
    user.MemoFiles = QStringList{path};
    out = exportOf(user, ecTeleMemo);
    FUZZ_CHECK(out.ok == (size % tBmpSndStat::RecordSize == 0), "memo export accepted or refused wrongly");
    FUZZ_CHECK(!out.lines.isEmpty(), "the export has no header");
    if (out.ok) {
        FUZZ_CHECK(out.lines.size() == 1 + size / tBmpSndStat::RecordSize,
                   "memo export has not a row per run");
        checkRows(out, 1, size / tBmpSndStat::RecordSize, "MEMO", 0);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    Fuzz::messages();
    const QByteArray input = Fuzz::bytesOf(data, size);

    readRecords<tTeleStat>(input);
    readRecords<tBmpSndStat>(input);
    readRecords<tWortKatStat>(input);
    readRecords<tBmpKatStat>(input);

    exportRecords(input, Fuzz::writeScratchFile(QStringLiteral("MaxWS_04_06.dat"), input));
    return 0;
}
