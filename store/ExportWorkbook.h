#pragma once

#include "ResultFiles.h"
#include "UserRegistry.h"

#include <QDate>
#include <QString>

// Writes the runs of the text export (ExportResults: the same rows in the
// same order, the same choice and date limits) as a spreadsheet workbook
// (.xlsx) that opens with typed cells: one sheet, "Wort_Bild" or
// "Telefon_Memo", its bold header row frozen; dates and times as date and
// time cells, percentages as numbers with two decimals, fields without a
// value as empty cells; the memo protocol's lengths 16..20 under headings
// of their own. The document's title names the detective, its creation
// date is the export's (Clock). The workbook is written beside the chosen
// name and renamed to it only when complete: a failure leaves no file, and
// a file that was there stays as it was. The name is judged first, as the
// text export judges it (OutputTarget), and the workbook gets the mode the
// text file would have. Failures are reported; answers success. rows
// (when given) receives the number of runs read.
bool ExportWorkbook(const tUser &user, const tDayLists *pending, const QString &fileName, bool useStartDate,
                    bool useEndDate, QDate startDate, QDate endDate, int choice, int *rows = nullptr);

// Whether a file name asks for a workbook: it ends in ".xlsx" (any case).
bool IsWorkbookName(const QString &fileName);
