/*
 * Adds the "journal" dump kind, which prints a day journal as JSON. printJournal reads the file up
 * to DayJournal::MaxJournalSize and lets DayJournal::parse split it into entries. Each entry
 * becomes an object: a run is decoded with the record type of its exercise, and a summary image
 * with the summary file layout. The result holds the format, the owner when there is one, the
 * entries, the trailing bytes after the last complete entry and a damaged flag.
 */
#include "DumpKinds.h"
#include "DumpStoreJson.h"

#include "DayJournal.h"
#include "FixedFields.h"
#include "StoreFiles.h"

#include <QFile>

// A detective's day journal (name.jnl) for "kopfwerk-data dump": its
// format, every complete entry with the run or summary it holds, printed
// as the data and summary files print them, and the bytes after the last
// complete entry (a write a crash cut short, or damage).

namespace {

using DayJournal::Exercise;

// The summary an image holds; the layout of the summary files.
tSpanSummary spanSummaryOf(const QByteArray &bytes)
{
    // The layout is an 8-byte Written value, then three 20-byte blocks for modes 1 to 3: a 32-bit
    // Best, an f64 Avg and an f64 Count, all little-endian. That makes 8 + 60 = 68 bytes; mode 2
    // starts at offset 28. It reads without a size check, so the entry must hold the full image.
    tSpanSummary s;
    s.Written = LE::f64(bytes.constData());
    for (int mode = 1; mode <= 3; ++mode) {
        const char *p = bytes.constData() + 8 + 20 * (mode - 1);
        s.Best[mode] = LE::i32(p);
        s.Avg[mode] = LE::f64(p + 4);
        s.Count[mode] = LE::f64(p + 12);
    }
    return s;
}

tLevelSummary levelSummaryOf(const QByteArray &bytes)
{
    // The layout is Written, then four 16-byte blocks (Avg, Count) for levels 1 to 4: 8 + 64 = 72
    // bytes, with level 3 at offset 40.
    tLevelSummary s;
    s.Written = LE::f64(bytes.constData());
    for (int level = 1; level <= 4; ++level) {
        const char *p = bytes.constData() + 8 + 16 * (level - 1);
        s.Avg[level] = LE::f64(p);
        s.Count[level] = LE::f64(p + 8);
    }
    return s;
}

// Decodes the record straight from the entry's bytes and prints it as the data files print their
// runs.
template <class Record> JsonNode recordOf(const QByteArray &bytes)
{
    Record record;
    record.decode(bytes.constData());
    return RecordJson(record);
}

JsonNode runJson(const DayJournal::Entry &entry)
{
    // Picture leaves the switch and is decoded after it, so every path returns a record.
    switch (entry.exercise) {
    case Exercise::Tele:
        return recordOf<tTeleStat>(entry.bytes);
    case Exercise::Memo:
        return recordOf<tBmpSndStat>(entry.bytes);
    case Exercise::Word:
        return recordOf<tWortKatStat>(entry.bytes);
    case Exercise::Picture:
        break;
    }
    return recordOf<tBmpKatStat>(entry.bytes);
}

JsonNode summaryJson(const DayJournal::Entry &entry)
{
    switch (entry.exercise) {
    case Exercise::Tele:
        return SummaryJson(QStringLiteral("tele-summary"), QStringLiteral("Tele"),
                           spanSummaryOf(entry.bytes));
    case Exercise::Memo:
        return SummaryJson(QStringLiteral("memo-summary"), QStringLiteral("Memo"),
                           spanSummaryOf(entry.bytes));
    case Exercise::Word:
        return SummaryJson(QStringLiteral("word-summary"), QStringLiteral("Word"),
                           levelSummaryOf(entry.bytes));
    case Exercise::Picture:
        break;
    }
    return SummaryJson(QStringLiteral("picture-summary"), QStringLiteral("Picture"),
                       levelSummaryOf(entry.bytes));
}

JsonNode entryJson(const DayJournal::Entry &entry)
{
    // Any entry that isn't a run is printed as a summary image.
    const bool run = entry.type == DayJournal::EntryType::Run;
    JsonNode node = JsonNode::object()
                        .add("type", run ? "run" : "summary image")
                        .add("signIn", DumpDate(entry.signIn))
                        .add("exercise", DayJournal::ExerciseCode(entry.exercise));
    if (!run)
        return node.add("summary", summaryJson(entry));
    // Run entries also carry the tele and memo start values stored with them.
    return node.add("record", runJson(entry))
        .add("teleStart", JsonNode::arrayOf(entry.teleStart.values))
        .add("memoStart", JsonNode::arrayOf(entry.memoStart.values));
}

bool printJournal(const QString &path, JsonNode &result, QString &error)
{
    QByteArray bytes;
    // A read that fails or exceeds MaxJournalSize returns false with ReadSmallFile's error; dump()
    // falls back to the damaged-file text if that is empty.
    if (ReadSmallFile(path, DayJournal::MaxJournalSize, bytes, error) != tSmallRead::Read)
        return false;
    DayJournal::Contents contents;
    const DayJournal::ParseResult kind = DayJournal::parse(bytes, contents);
    // A file without the journal's identifier or format number gets its own message instead of
    // being shown as empty.
    if (kind == DayJournal::ParseResult::Foreign) {
        error = QStringLiteral("Die Datei ") + QFileInfo(path).fileName() +
                QStringLiteral(" ist kein Tagesprotokoll (die Kennung \"") +
                QString::fromLatin1(DayJournal::Magic) + QStringLiteral("\" oder ihre Formatnummer fehlt).");
        return false;
    }
    JsonNode entries = JsonNode::array();
    for (const DayJournal::Entry &entry : std::as_const(contents.entries))
        entries.append(entryJson(entry));
    // A header cut short holds nothing yet: all its bytes are incomplete.
    const bool headerOnly = kind == DayJournal::ParseResult::HeaderOnly;
    // For a header cut short, format is null, every byte counts as trailing and damaged stays
    // false. owner is null when the journal records none.
    result =
        JsonNode::object()
            .add("kind", "journal")
            .add("format", headerOnly ? JsonNode() : JsonNode(contents.format))
            .add(
                "owner",
                contents.hasOwner
                    ? JsonNode::object().add("name", contents.owner.name).add("folder", contents.owner.folder)
                    : JsonNode())
            .add("entries", entries)
            .add("trailingBytes", headerOnly ? qint64(bytes.size()) : contents.trailingBytes)
            .add("damaged", !headerOnly && contents.damaged());
    return true;
}

DumpKindRegistration journal({QStringLiteral("journal"), QStringLiteral("Tagesprotokoll (.jnl)"),
                              [](const QString &file, qint64) {
                                  // Journals are recognised by the ".jnl" extension alone, with
                                  // case ignored.
                                  return file.endsWith(QStringLiteral(".jnl"), Qt::CaseInsensitive);
                              },
                              printJournal});

} // namespace
