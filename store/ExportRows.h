#pragma once

#include "ResultFiles.h"
#include "UserRegistry.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <QTime>
#include <functional>
#include <optional>

// One run as the exports write it, with typed cells: the text file and the
// workbook take the same rows in the same order and only format them.
struct tExportRow
{
    QString type; // "WORT", "BILD", "TEL", "MEMO"
    QString mode; // span runs only: "H", "S", "HS"
    QDate date;
    QTime time; // both invalid for a run without a readable time
    // The percentages of the levels (word, picture) or of the lengths from
    // 1 on (telephone 15, memo 20); none where nothing was asked.
    QList<std::optional<double>> values;
};

// The headings of the text file's header line: TYP, (Modus,) Datum, Zeit
// and the levels or the 15 telephone lengths.
QStringList ExportHeadings(int choice);

// Reads a detective's runs of one export choice (tExportChoice) in the
// export's order: the records of every listed monthly data file, then the
// day's pending runs (pending; null when there is no day). Both date
// limits are inclusive calendar days. Each run in range is handed to take;
// reading stops when take answers false. A data file that cannot be read
// is reported (ShowFileError). Answers whether every run was read and
// taken.
bool ReadExportRows(const tUser &user, const tDayLists *pending, bool useStartDate, bool useEndDate,
                    QDate startDate, QDate endDate, int choice,
                    const std::function<bool(const tExportRow &)> &take);

// The first step of both exports, before anything is created: a name under
// which something other than a new name or a regular file its user may
// write stands (OutputTarget) is refused with the message of a file that
// cannot be created, naming it. Answers whether the export may go on.
bool ExportTargetAccepted(const QString &fileName);
// The message of an export file that cannot be created, with the reason.
void ShowCreateFailed(const QString &fileName, const QString &reason);
