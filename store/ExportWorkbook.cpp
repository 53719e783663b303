#include "ExportWorkbook.h"

#include "Clock.h"
#include "Export.h"
#include "ExportRows.h"
#include "HostSystem.h"
#include "Messages.h"
#include "StoreFiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>
#include <QtEndian>

#include <xlsxwriter.h>
#include <zlib.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <system_error>

namespace {

// Day 0 of the spreadsheet's date numbers (as of March 1900).
const QDate SheetDayZero(1899, 12, 30);
constexpr double SecondsPerDay = 24 * 60 * 60;
// What the memo protocol has beyond the telephone's 15 lengths.
constexpr int MemoLengths = 20;
// Room around the widest text of a column, in characters.
constexpr double ColumnSlack = 2.0;

QByteArray utf8(const QString &text)
{
    return text.toUtf8();
}

class WorkbookWriter
{
public:
    WorkbookWriter(const tUser &user, int choice) : m_choice(choice)
    {
        m_headings = ExportHeadings(choice);
        if (choice == ecTeleMemo)
            for (int n = 16; n <= MemoLengths; ++n)
                m_headings << QStringLiteral("L_") + QString::number(n);
        m_title = utf8(QStringLiteral("Kopf-Werk: Ergebnisse ") + user.Name);
        for (const QString &heading : m_headings)
            m_widths.push_back(double(heading.size()));
    }

    ~WorkbookWriter()
    {
        // A workbook never closed (a failure before its end) is written
        // into the temporary file, which goes away with it.
        if (m_book)
            workbook_close(m_book);
    }

    bool open(const QString &tempName)
    {
        lxw_workbook_options options = {};
        // Rows go out as they are written: ten years of runs need no more
        // memory than one row.
        options.constant_memory = LXW_TRUE;
        m_book = workbook_new_opt(QFile::encodeName(tempName).constData(), &options);
        if (!m_book)
            return false;
        m_sheet = workbook_add_worksheet(
            m_book, m_choice == ecWordPicture ? "Wort_Bild" : "Telefon_Memo");
        m_bold = workbook_add_format(m_book);
        m_date = workbook_add_format(m_book);
        m_time = workbook_add_format(m_book);
        m_percent = workbook_add_format(m_book);
        if (!m_sheet || !m_bold || !m_date || !m_time || !m_percent)
            return false;
        format_set_bold(m_bold);
        format_set_num_format(m_date, "DD.MM.YYYY");
        format_set_num_format(m_time, "hh:mm:ss");
        format_set_num_format(m_percent, "0.00");

        lxw_doc_properties properties = {};
        properties.title = m_title.data();
        properties.created = time_t(CurrentDateTime().toSecsSinceEpoch());
        if (workbook_set_properties(m_book, &properties) != LXW_NO_ERROR)
            return false;

        worksheet_freeze_panes(m_sheet, 1, 0);
        for (int col = 0; col < m_headings.size(); ++col)
            if (!text(0, col, m_headings[col], m_bold))
                return false;
        return true;
    }

    bool row(const tExportRow &r)
    {
        const lxw_row_t at = lxw_row_t(++m_rows);
        int col = 0;
        if (!text(at, col++, r.type, nullptr))
            return false;
        if (m_choice == ecTeleMemo && !text(at, col++, r.mode, nullptr))
            return false;
        if (r.date.isValid() && !number(at, col, double(SheetDayZero.daysTo(r.date)), m_date, 10))
            return false;
        ++col;
        if (r.time.isValid() && !number(at, col, QTime(0, 0).secsTo(r.time) / SecondsPerDay, m_time, 8))
            return false;
        ++col;
        for (const std::optional<double> &value : r.values) {
            // The value the text export shows: two decimals.
            if (value && !number(at, col, std::round(*value * 100.0) / 100.0, m_percent,
                                 *value >= 99.995 ? 6 : *value >= 9.995 ? 5 : 4))
                return false;
            ++col;
        }
        return true;
    }

    // Sizes the columns and writes the workbook; answers the library's
    // error.
    lxw_error close()
    {
        for (int col = 0; col < int(m_widths.size()); ++col)
            worksheet_set_column(m_sheet, lxw_col_t(col), lxw_col_t(col), m_widths[col] + ColumnSlack, nullptr);
        const lxw_error error = workbook_close(m_book);
        m_book = nullptr;
        return error;
    }

    int rows() const { return m_rows; }

private:
    bool text(lxw_row_t row, int col, const QString &value, lxw_format *format)
    {
        fit(col, value.size());
        return done(worksheet_write_string(m_sheet, row, lxw_col_t(col), utf8(value).constData(), format));
    }

    bool number(lxw_row_t row, int col, double value, lxw_format *format, int shownWidth)
    {
        fit(col, shownWidth);
        return done(worksheet_write_number(m_sheet, row, lxw_col_t(col), value, format));
    }

    void fit(int col, qsizetype width)
    {
        if (col < int(m_widths.size()))
            m_widths[col] = std::max(m_widths[col], double(width));
    }

    static bool done(lxw_error error) { return error == LXW_NO_ERROR; }

    int m_choice;
    QStringList m_headings;
    QByteArray m_title;
    std::vector<double> m_widths;
    lxw_workbook *m_book = nullptr;
    lxw_worksheet *m_sheet = nullptr;
    lxw_format *m_bold = nullptr;
    lxw_format *m_date = nullptr;
    lxw_format *m_time = nullptr;
    lxw_format *m_percent = nullptr;
    int m_rows = 0;
};

// The library writes each part into a temporary file of its own before it
// packs them and does not notice when those writes fail (a full disk): the
// part is packed cut short and the workbook reported complete. So every
// packed part is unpacked once more and must end with the closing tag of
// its first element.
bool partsComplete(const QByteArray &zip)
{
    auto u16 = [&zip](qsizetype at) { return qFromLittleEndian<quint16>(zip.constData() + at); };
    auto u32 = [&zip](qsizetype at) { return qFromLittleEndian<quint32>(zip.constData() + at); };
    constexpr qsizetype EndSize = 22, CentralSize = 46, LocalSize = 30;
    const qsizetype end = zip.size() - EndSize;
    if (end < 0 || u32(end) != 0x06054b50)
        return false;
    const int parts = u16(end + 10);
    qsizetype entry = u32(end + 16);
    for (int i = 0; i < parts; ++i) {
        if (entry + CentralSize > end || u32(entry) != 0x02014b50)
            return false;
        const int method = u16(entry + 10);
        const quint32 packed = u32(entry + 20), size = u32(entry + 24);
        const qsizetype nameSize = u16(entry + 28);
        const qsizetype local = u32(entry + 42);
        entry += CentralSize + nameSize + u16(entry + 30) + u16(entry + 32);
        if (local + LocalSize > end || u32(local) != 0x04034b50)
            return false;
        const qsizetype data = local + LocalSize + u16(local + 26) + u16(local + 28);
        if (data + qsizetype(packed) > end)
            return false;
        // The part's first bytes (its root element) and its last ones.
        QByteArray head, tail;
        constexpr qsizetype Keep = 256;
        auto take = [&](const char *bytes, qsizetype count) {
            if (head.size() < Keep)
                head.append(bytes, std::min(count, Keep - head.size()));
            tail.append(bytes + std::max<qsizetype>(0, count - Keep), std::min(count, Keep));
            tail = tail.right(Keep);
        };
        if (method == 0) {
            take(zip.constData() + data, packed);
        } else if (method == Z_DEFLATED) {
            // Unpacked piece by piece: only the ends are kept.
            z_stream stream = {};
            if (inflateInit2(&stream, -MAX_WBITS) != Z_OK)
                return false;
            stream.next_in = reinterpret_cast<Bytef *>(const_cast<char *>(zip.constData() + data));
            stream.avail_in = packed;
            char piece[64 * 1024];
            int result = Z_OK;
            while (result == Z_OK) {
                stream.next_out = reinterpret_cast<Bytef *>(piece);
                stream.avail_out = sizeof piece;
                result = inflate(&stream, Z_NO_FLUSH);
                take(piece, qsizetype(sizeof piece - stream.avail_out));
            }
            inflateEnd(&stream);
            if (result != Z_STREAM_END || stream.total_out != size)
                return false;
        } else {
            return false;
        }
        // The first element after the XML declaration: "<worksheet ...".
        qsizetype root = head.indexOf('<');
        while (root >= 0 && root + 1 < head.size() && head[root + 1] == '?')
            root = head.indexOf('<', root + 1);
        if (root < 0)
            return false;
        qsizetype nameEnd = root + 1;
        while (nameEnd < head.size() && !QByteArrayView(" \t\r\n/>").contains(head[nameEnd]))
            ++nameEnd;
        const QByteArray rootName = head.mid(root + 1, nameEnd - root - 1);
        // A part that is one empty element ("<Relationships .../>") or ends
        // with its root's closing tag.
        const QByteArray last = tail.trimmed();
        const qsizetype rootEnd = head.indexOf('>', root);
        const bool empty = size <= quint32(Keep) && rootEnd > 0 && head[rootEnd - 1] == '/' &&
                           rootEnd + 1 == head.trimmed().size();
        if (!empty && !last.endsWith("</" + rootName + '>'))
            return false;
    }
    return true;
}

void showWriteError(const QString &reason)
{
    ShowMessage(QStringLiteral("Fehler: \n\r") + reason, mkError, mbOK);
}

} // namespace

bool IsWorkbookName(const QString &fileName)
{
    return fileName.endsWith(QLatin1String(".xlsx"), Qt::CaseInsensitive);
}

bool ExportWorkbook(const tUser &user, const tDayLists *pending, const QString &fileName, bool useStartDate,
                    bool useEndDate, QDate startDate, QDate endDate, int choice, int *rows)
{
    if (rows)
        *rows = 0;
    // The rename at the end would replace whatever stands under the name,
    // and a protected file would lose its protection: the name is judged
    // first, as the text export judges it.
    if (!ExportTargetAccepted(fileName))
        return false;
    // The temporary file beside the chosen name: creating it is the
    // export's first write, as creating the text file is, and the rename
    // at the end stays within one file system.
    QTemporaryFile temp(fileName + QStringLiteral(".XXXXXX"));
    if (!temp.open()) {
        ShowCreateFailed(fileName, temp.errorString());
        return false;
    }
    // A temporary file is the owner's alone; the workbook gets the mode
    // the text file would have: the older file's, or for a new one what
    // the file-creation mask allows (the program narrows it for health
    // data).
    TakeModeInPlace(int(temp.handle()), fileName);
    const QString tempName = temp.fileName();
    temp.close();
    if (choice != ecWordPicture && choice != ecTeleMemo)
        return false;

    bool ok;
    {
        // The library writes every number of the workbook's XML with the C
        // library's printf, which follows the process's locale.
        const CNumbersInThisThread cNumbers;
        WorkbookWriter book(user, choice);
        ok = book.open(tempName);
        if (!ok) {
            showWriteError(IncompleteWriteText(fileName));
        } else {
            bool writeFailed = false;
            ok = ReadExportRows(user, pending, useStartDate, useEndDate, startDate, endDate, choice,
                                [&](const tExportRow &r) {
                                    writeFailed = !book.row(r);
                                    return !writeFailed;
                                });
            if (writeFailed)
                showWriteError(IncompleteWriteText(fileName));
            if (ok && book.close() != LXW_NO_ERROR) {
                ok = false;
                showWriteError(IncompleteWriteText(fileName));
            } else if (ok) {
                QFile written(tempName);
                if (!written.open(QIODevice::ReadOnly) || !partsComplete(written.readAll())) {
                    ok = false;
                    showWriteError(IncompleteWriteText(fileName));
                }
            }
        }
        if (rows)
            *rows = book.rows();
    }
    if (!ok)
        return false; // the temporary file goes with temp

    // Replaces a file of the same name only now, in one step.
    std::error_code error;
    std::filesystem::rename(std::filesystem::path(tempName.toStdU16String()),
                            std::filesystem::path(fileName.toStdU16String()), error);
    if (error) {
        showWriteError(QString::fromLocal8Bit(error.message()));
        return false;
    }
    temp.setAutoRemove(false);
    return true;
}
