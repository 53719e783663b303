/*
 * Prints one file of a trainee's data store as JSON for the "dump" sub-command. The file registers
 * nine dump kinds, each a DumpKindRegistration: the registry, four summaries and four monthly data
 * files. Each kind holds a name, a description, a recogniser that works on the file name (the size
 * argument is ignored here) and a print function. The print function fills a JsonNode or an error
 * text. dump() parses the arguments, checks that the file exists and takes the kind from --kind or
 * by recognition. It then calls that kind's print and writes the JSON to out or the error to err.
 */
#include "DataCommand.h"
#include "DumpKinds.h"
#include "DumpStoreJson.h"

#include "ResultFiles.h"
#include "ResultRecords.h"
#include "StoreFiles.h"
#include "UserRegistry.h"

#include <QFile>
#include <QRegularExpression>

// kopfwerk-data dump: a trainee's registry, summary or monthly data file
// as JSON, for support staff who look into the files without the program.

namespace {

// The alternation is capture group 1 of the data-file pattern; a code not listed here can never
// make isDataFileName true.
const QString Codes = QStringLiteral("(TS|BS|WS|BK)");

bool isDataFileName(const QString &name, const QString &code)
{
    // Static, so the pattern is compiled once. The greedy ".*" still leaves group 1 as the code
    // directly before "_dd_dd.dat". For example, "xTS_04_06.dat" captures "TS", and case is
    // ignored.
    static const QRegularExpression pattern(QStringLiteral("^.*") + Codes +
                                                QStringLiteral("_\\d\\d_\\d\\d\\.dat$"),
                                            QRegularExpression::CaseInsensitiveOption);
    const auto match = pattern.match(name);
    // The name must also carry the requested code: "xBS_01_02.dat" matches the pattern but is
    // false for code "TS".
    return match.hasMatch() && match.captured(1).compare(code, Qt::CaseInsensitive) == 0;
}

bool isSummaryFileName(const QString &name, const QString &code)
{
    // A summary name must end in code + ".dat" and hold more than that. With a two-letter code,
    // ".dat" alone makes 6 characters, so a name of exactly 6 is rejected and "AnnaTS.dat" (10) is
    // accepted.
    return name.endsWith(code + QStringLiteral(".dat"), Qt::CaseInsensitive) && name.size() > code.size() + 4;
}

JsonNode entryJson(const tEntry &entry)
{
    // Turns a user's last-append entry into an object: its date through DumpDate, and its file
    // name as stored.
    return JsonNode::object().add("LastAppend", DumpDate(entry.LastAppend)).add("FileName", entry.FileName);
}

// Reads every user of a registry file and maps each one to an object whose keys keep the fixed
// order below. On failure it returns false with error set.
bool printRegistry(const QString &path, JsonNode &result, QString &error)
{
    std::vector<std::unique_ptr<tUser>> users;
    switch (ReadRegistryFile(path, users, error)) {
    case tRegistryRead::Read:
        break;
    case tRegistryRead::NotRegistry:
        error = QStringLiteral("Ungültige Benutzerinformationen! (die Kennung \"Kopf-Werk\" fehlt)");
        return false;
    case tRegistryRead::Damaged:
    case tRegistryRead::Stopped:
        // An error text already set by ReadRegistryFile is kept; the generic message is used only
        // when it left none.
        if (error.isEmpty())
            error = QStringLiteral("Fehler beim Lesen der Benutzerinformationen.");
        return false;
    }
    JsonNode list = JsonNode::array();
    for (const auto &u : users) {
        list.append(JsonNode::object()
                        .add("Name", u->Name)
                        .add("RegDate", DumpDate(u->RegDate))
                        .add("Reserved", u->Reserved)
                        .add("TeleFiles", JsonNode::arrayOf(u->TeleFiles))
                        .add("MemoFiles", JsonNode::arrayOf(u->MemoFiles))
                        .add("WordFiles", JsonNode::arrayOf(u->WordFiles))
                        .add("PictureFiles", JsonNode::arrayOf(u->PictureFiles))
                        .add("TeleSummaryFile", u->TeleSummaryFile)
                        .add("MemoSummaryFile", u->MemoSummaryFile)
                        .add("WordSummaryFile", u->WordSummaryFile)
                        .add("PictureSummaryFile", u->PictureSummaryFile)
                        .add("TeleEntry", entryJson(u->TeleEntry))
                        .add("MemoEntry", entryJson(u->MemoEntry))
                        .add("WordEntry", entryJson(u->WordEntry))
                        .add("PictureEntry", entryJson(u->PictureEntry))
                        .add("Door", u->Door)
                        .add("TeleStart", JsonNode::arrayOf(u->TeleStart.values))
                        .add("MemoStart", JsonNode::arrayOf(u->MemoStart.values)));
    }
    // The result has the shape {"kind":"registry","users":[...]}; an empty registry gives an empty
    // users array.
    result = JsonNode::object().add("kind", "registry").add("users", list);
    return true;
}

// Builds the dump kind for the 68-byte span summary layout. The lambdas capture code, name and
// prefix by value because the registration outlives this call.
DumpKind spanSummaryKind(const QString &name, const QString &code, const QString &prefix)
{
    return {name, QStringLiteral("Zusammenfassung (") + code + QStringLiteral(".dat, 68 Bytes)"),
            [code](const QString &file, qint64) {
                return isSummaryFileName(file, code) && !isDataFileName(file, code);
            },
            [name, prefix](const QString &path, JsonNode &result, QString &error) {
                tSpanSummary s;
                // A failed read returns false with the error text ReadSpanSummary set, and no JSON
                // is produced.
                if (!ReadSpanSummary(path, s, error))
                    return false;
                result = SummaryJson(name, prefix, s);
                return true;
            }};
}

// Works the same as spanSummaryKind, but for the 72-byte level summary layout read by
// ReadLevelSummary.
DumpKind levelSummaryKind(const QString &name, const QString &code, const QString &prefix)
{
    return {name, QStringLiteral("Zusammenfassung (") + code + QStringLiteral(".dat, 72 Bytes)"),
            [code](const QString &file, qint64) {
                return isSummaryFileName(file, code) && !isDataFileName(file, code);
            },
            [name, prefix](const QString &path, JsonNode &result, QString &error) {
                tLevelSummary s;
                if (!ReadLevelSummary(path, s, error))
                    return false;
                result = SummaryJson(name, prefix, s);
                return true;
            }};
}

// Builds the dump kind for one monthly data file of Record. The description names
// Record::RecordSize as the bytes per run, and the recogniser accepts only data-file names for
// code.
template <class Record> DumpKind dataKind(const QString &name, const QString &code, const QString &what)
{
    return {name,
            what + QStringLiteral(" (") + code + QStringLiteral("_JJ_MM.dat, ") +
                QString::number(Record::RecordSize) + QStringLiteral(" Bytes je Lauf)"),
            [code](const QString &file, qint64) { return isDataFileName(file, code); },
            [name](const QString &path, JsonNode &result, QString &error) {
                DataFile file(path);
                if (!file.open(QIODevice::ReadOnly)) {
                    error = file.errorString();
                    return false;
                }
                JsonNode records = JsonNode::array();
                Record record;
                // Each Read takes one record, so the records come out in file order. A read that
                // fails before the end ends the whole print with an error instead of returning the
                // records so far.
                while (!file.atEnd()) {
                    if (!record.Read(file)) {
                        // The text names the leftover bytes of the last run. For example, with
                        // RecordSize 40 and a 130-byte file it says 130 % 40 = 10 of 40 bytes.
                        error = DamagedFileText(path) +
                                QStringLiteral(" Der letzte Lauf ist abgeschnitten (") +
                                QString::number(file.size() % Record::RecordSize) + QStringLiteral(" von ") +
                                QString::number(Record::RecordSize) + QStringLiteral(" Bytes).");
                        return false;
                    }
                    records.append(RecordJson(record));
                }
                result = JsonNode::object().add("kind", name).add("records", records);
                return true;
            }};
}

// In the store's order: telephone, memo protocol, word search, picture search.
DumpKindRegistration registry({QStringLiteral("registry"), QStringLiteral("Benutzerdatei (.mnu)"),
                               [](const QString &file, qint64) {
                                   // The registry is recognised by its ".mnu" extension alone,
                                   // with case ignored.
                                   return file.endsWith(QStringLiteral(".mnu"), Qt::CaseInsensitive);
                               },
                               printRegistry});
// The tele and memo summaries use the span layout; the word and picture summaries (150, 152) use
// the level layout.
DumpKindRegistration teleSummary(spanSummaryKind(QStringLiteral("tele-summary"), CodeTele,
                                                 QStringLiteral("Tele")));
DumpKindRegistration memoSummary(spanSummaryKind(QStringLiteral("memo-summary"), CodeMemo,
                                                 QStringLiteral("Memo")));
DumpKindRegistration wordSummary(levelSummaryKind(QStringLiteral("word-summary"), CodeWord,
                                                  QStringLiteral("Word")));
DumpKindRegistration pictureSummary(levelSummaryKind(QStringLiteral("picture-summary"), CodePicture,
                                                     QStringLiteral("Picture")));
// Each data kind ties its code to the record type that decodes its runs.
DumpKindRegistration teleData(dataKind<tTeleStat>(QStringLiteral("tele-data"), CodeTele,
                                                  QStringLiteral("Telefon-Läufe")));
DumpKindRegistration memoData(dataKind<tBmpSndStat>(QStringLiteral("memo-data"), CodeMemo,
                                                    QStringLiteral("Memo-Protokoll-Läufe")));
DumpKindRegistration wordData(dataKind<tWortKatStat>(QStringLiteral("word-data"), CodeWord,
                                                     QStringLiteral("Wort-Fahndungs-Läufe")));
DumpKindRegistration pictureData(dataKind<tBmpKatStat>(QStringLiteral("picture-data"), CodePicture,
                                                       QStringLiteral("Bild-Fahndungs-Läufe")));

// Lists every kind DumpKinds() returns, and is used both for the usage text and after a failed
// kind choice.
void listKinds(QTextStream &err)
{
    err << "Dateiarten (--kind):\n";
    for (const DumpKind &kind : DumpKinds())
        err << "  " << kind.name << "  " << kind.description << "\n";
}

// Exit codes: 2 for wrong arguments or an unknown --kind name, 1 for a missing, unrecognised or
// unreadable file, and 0 once the JSON is written.
int dump(const QStringList &args, QTextStream &out, QTextStream &err)
{
    QString path;
    QString kindName;
    for (qsizetype i = 0; i < args.size(); ++i) {
        // "--kind" as the last argument has no value. It falls through to the next branch and is
        // reported as an unknown argument.
        if (args[i] == QLatin1String("--kind") && i + 1 < args.size()) {
            kindName = args[++i];
        } else if (args[i].startsWith(QLatin1String("--")) || !path.isEmpty()) {
            err << "Unbekanntes Argument: " << args[i] << "\n";
            return 2;
        } else {
            path = args[i];
        }
    }
    if (path.isEmpty()) {
        err << "Aufruf: kopfwerk-data dump DATEI [--kind ART]\n";
        listKinds(err);
        return 2;
    }
    const QFileInfo info(path);
    if (!info.isFile()) {
        err << "Fehler: Die Datei " << ShownName(path) << " gibt es nicht.\n";
        return 1;
    }
    // An explicit --kind overrides recognition, which lets a file with an unusual name still be
    // dumped.
    const DumpKind *kind = kindName.isEmpty() ? RecogniseDumpKind(info) : FindDumpKind(kindName);
    if (!kind) {
        if (kindName.isEmpty())
            err << "Die Art der Datei " << info.fileName()
                << " ist nicht zu erkennen; bitte --kind angeben.\n";
        else
            err << "Unbekannte Dateiart: " << kindName << "\n";
        listKinds(err);
        // A misspelt kind name is a usage error (2); a file whose kind can't be recognised is a
        // file error (1).
        return kindName.isEmpty() ? 1 : 2;
    }
    JsonNode result;
    QString error;
    if (!kind->print(path, result, error)) {
        // A print that fails without a message still reports the file as damaged.
        err << "Fehler: " << (error.isEmpty() ? DamagedFileText(path) : error) << "\n";
        return 1;
    }
    // Only the JSON goes to out and every message goes to err, so the output can be piped into
    // other tools.
    out << result.toText() << "\n";
    return 0;
}

// Registers the command during static initialisation, before main() looks it up.
DataCommand dumpCommand("dump", "dump DATEI [--kind ART]", dump);

} // namespace
