/*
 * Writes the tab-separated text export. ExportResults opens an Exporter on the chosen name, writes
 * the heading line and then each run that ReadExportRows hands over, formatted by Formats with the
 * system's date, time and number formats. Exporter gathers Windows-1252 lines ending in CR LF in
 * its own buffer, and writes that buffer out once it holds 64 KiB and again at close. After the
 * first failure, either an unencodable text or a short write, every later line is refused and
 * close answers false.
 */
#include "Export.h"

#include "Codec1252.h"
#include "ExportRows.h"
#include "LocaleFormats.h"
#include "Messages.h"
#include "ResultFiles.h"
#include "StoreFiles.h"

#include <QFile>

namespace {

// The system's formats, settled once per export.
struct Formats
{
    Formats() : locale(FormatLocale()), date(ShortDateFormat()), time(LongTimeFormat())
    {
        // No thousands mark, so a spreadsheet reads each value as one number: 1234.5 comes out as
        // 1234.50 with the locale's decimal mark.
        locale.setNumberOptions(QLocale::OmitGroupSeparator);
    }
    // Always two decimals: 200/3 gives 66.67.
    QString percent(double value) const { return locale.toString(value, 'f', 2); }

    QLocale locale;
    QString date;
    QString time;
};

class Exporter
{
public:
    bool open(const QString &fileName)
    {
        if (!ExportTargetAccepted(fileName))
            return false;
        m_file.setFileName(fileName);
        // Unbuffered, with our own buffer: a buffered QFile can lose the
        // tail of its buffer on a full disk without reporting it.
        if (m_file.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Unbuffered))
            return true;
        ShowCreateFailed(fileName, m_file.errorString());
        return false;
    }

    bool close()
    {
        // The buffer is written out only when nothing failed before; the file is closed either
        // way.
        const bool ok = !m_failed && writePending();
        m_file.close();
        return ok;
    }

    bool line(const QStringList &fields, bool trailingTab = false)
    {
        if (m_failed)
            return false;
        QString text = fields.join(u'\t');
        // Only the word and picture heading line asks for a trailing tab.
        if (trailingTab)
            text += u'\t';
        const std::optional<QByteArray> bytes = Win1252::encode(text);
        if (!bytes)
            return writeFailed(UnstorableText(text));
        m_pending += *bytes;
        m_pending += "\r\n";
        // Answers false only when the write of a full buffer fails.
        return m_pending.size() < 64 * 1024 || writePending();
    }

    int rows() const { return m_rows; }

    // One run: the text of its typed cells, as the system formats them.
    bool row(const tExportRow &r)
    {
        // Counted before the line is written, so a row whose line failed is still counted.
        ++m_rows;
        QStringList fields = {r.type, m_formats.locale.toString(r.date, m_formats.date),
                              m_formats.locale.toString(r.time, m_formats.time)};
        if (!r.mode.isEmpty())
            fields.insert(1, r.mode);
        for (const std::optional<double> &value : r.values)
            fields << (value ? m_formats.percent(*value) : QString());
        return line(fields);
    }

private:
    bool writePending()
    {
        const qint64 written = m_file.write(m_pending);
        if (written != m_pending.size())
            return writeFailed(written >= 0 && m_file.error() == QFileDevice::NoError
                                   ? IncompleteWriteText(m_file.fileName())
                                   : m_file.errorString());
        m_pending.clear();
        return true;
    }

    bool writeFailed(const QString &reason)
    {
        m_failed = true;
        if (reason.isEmpty())
            ShowPlainMessage(QStringLiteral("Fehler"));
        else
            ShowMessage(QStringLiteral("Fehler: \n\r") + reason, mkError, mbOK);
        return false;
    }

    Formats m_formats;
    QFile m_file;
    QByteArray m_pending;
    bool m_failed = false;
    int m_rows = 0;
};

} // namespace

bool ExportResults(const tUser &user, const tDayLists *pending, const QString &fileName, bool useStartDate,
                   bool useEndDate, QDate startDate, QDate endDate, int choice, int *rows)
{
    Exporter out;
    if (!out.open(fileName))
        return false;
    bool ok = false;
    // Any other choice writes no line: the file is left empty and the export answers false.
    if (choice == ecWordPicture || choice == ecTeleMemo)
        ok = out.line(ExportHeadings(choice), choice == ecWordPicture) &&
             ReadExportRows(user, pending, useStartDate, useEndDate, startDate, endDate, choice,
                            [&out](const tExportRow &r) { return out.row(r); });
    // Rows written before a failure stay in the file.
    const bool written = out.close() && ok;
    if (rows)
        *rows = out.rows();
    return written;
}
