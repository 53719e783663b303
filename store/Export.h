#pragma once

#include "ResultFiles.h"
#include "UserRegistry.h"

#include <QDate>
#include <QString>

enum tExportChoice : int {
    ecWordPicture = 0, // word and picture search runs
    ecTeleMemo = 1,    // telephone and memo protocol runs
};

// Writes a detective's runs as a tab-separated Windows-1252 text file for a
// spreadsheet: the records of every listed monthly data file, then the
// day's pending runs (pending; null when there is no day, as for the data
// tool). Both date limits are inclusive calendar days. Only a new name or
// a regular file its user may write is written (OutputTarget). Failures
// are reported; answers success. rows (when given) receives the number of
// runs written, one row each below the header line.
bool ExportResults(const tUser &user, const tDayLists *pending, const QString &fileName, bool useStartDate,
                   bool useEndDate, QDate startDate, QDate endDate, int choice, int *rows = nullptr);
