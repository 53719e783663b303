#include "Export.h"

bool ExportResults(const tUser &, const QString &, bool, bool, QDate, QDate, int)
{
    return false;
}
