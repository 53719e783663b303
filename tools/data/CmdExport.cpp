#include "DataCommand.h"
#include "ToolDetective.h"
#include "ToolRange.h"

#include "Export.h"
#include "ExportWorkbook.h"
#include "Folders.h"
#include "LocaleFormats.h"
#include "Session.h"
#include "StoreFiles.h"
#include "UserRegistry.h"

#include <QFile>

// kopfwerk-data export: the file the export dialog writes for a trainee,
// without the program (no runs of a current sign-in are pending).

namespace {

const char *Usage =
    "export --data ORDNER --user NAME (--words | --spans) [--from DATUM] [--to DATUM] AUSGABEDATEI";

int exportResults(const QStringList &args, QTextStream &out, QTextStream &err)
{
    Q_UNUSED(out);
    QString folder, name, from, to, target;
    int choice = -1;
    bool useFrom = false, useTo = false;
    for (qsizetype i = 0; i < args.size(); ++i) {
        const QString &a = args[i];
        const bool hasValue = i + 1 < args.size();
        if (a == QLatin1String("--data") && hasValue) {
            folder = args[++i];
        } else if (a == QLatin1String("--user") && hasValue) {
            name = args[++i];
        } else if (a == QLatin1String("--from") && hasValue) {
            from = args[++i];
            useFrom = true;
        } else if (a == QLatin1String("--to") && hasValue) {
            to = args[++i];
            useTo = true;
        } else if (a == QLatin1String("--words") && choice < 0) {
            choice = ecWordPicture;
        } else if (a == QLatin1String("--spans") && choice < 0) {
            choice = ecTeleMemo;
        } else if (!a.startsWith(QLatin1String("--")) && target.isEmpty()) {
            target = a;
        } else {
            err << "Unbekanntes oder doppeltes Argument: " << a << "\n";
            err << "Aufruf: kopfwerk-data " << Usage << "\n";
            return 2;
        }
    }
    if (folder.isEmpty() || name.isEmpty() || choice < 0 || target.isEmpty()) {
        err << "Aufruf: kopfwerk-data " << Usage << "\n";
        return 2;
    }

    std::optional<QDate> start, end;
    if (useFrom && !(start = ReadShortDate(from))) {
        err << "Ungültige Datumsangabe: " << from << " (erwartet wie " << ShortDateText(QDate(2004, 6, 30))
            << ")\n";
        return 1;
    }
    if (useTo && !(end = ReadShortDate(to))) {
        err << "Ungültige Datumsangabe: " << to << " (erwartet wie " << ShortDateText(QDate(2004, 6, 30))
            << ")\n";
        return 1;
    }
    // A range without a day would give a file of its header line alone.
    if (RangeIsEmpty(start.value_or(QDate()), end.value_or(QDate()), from, to, err))
        return 1;

    Session session(WithBackslash(folder));
    const tUser *user = FindDetective(session, name, err);
    if (!user)
        return 1;
    // No day is open: only saved runs go into the file, a workbook when
    // its name ends in ".xlsx".
    const auto exporter = IsWorkbookName(target) ? &ExportWorkbook : &ExportResults;
    return exporter(*user, nullptr, target, useFrom, useTo, start.value_or(QDate()), end.value_or(QDate()),
                    choice, nullptr)
               ? 0
               : 1;
}

DataCommand exportCommand("export", Usage, exportResults);

} // namespace
