#include "Export.h"

#include "Codec1252.h"
#include "LocaleFormats.h"
#include "Messages.h"
#include "ResultFiles.h"
#include "StoreFiles.h"

#include <QFile>
#include <QSet>

namespace {

// The system's formats, settled once per export.
struct Formats
{
    Formats() : locale(FormatLocale()), date(ShortDateFormat()), time(LongTimeFormat())
    {
        locale.setNumberOptions(QLocale::OmitGroupSeparator);
    }
    QString percent(quint16 part, quint16 whole) const
    {
        return locale.toString(part * 100.0 / whole, 'f', 2);
    }

    QLocale locale;
    QString date;
    QString time;
};

QString modeText(quint16 mode)
{
    switch (mode) {
    case 1:
        return QStringLiteral("H");
    case 2:
        return QStringLiteral("S");
    case 3:
        return QStringLiteral("HS");
    default:
        return QString::number(mode); // never made by a run; kept visible
    }
}

class Exporter
{
public:
    Exporter(bool useStart, bool useEnd, QDate start, QDate end)
        : m_useStart(useStart), m_useEnd(useEnd), m_start(start), m_end(end)
    {
    }

    bool open(const QString &fileName)
    {
        m_file.setFileName(fileName);
        // Unbuffered, with our own buffer: a buffered QFile can lose the
        // tail of its buffer on a full disk without reporting it.
        if (m_file.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Unbuffered))
            return true;
        ShowMessage(QStringLiteral("Fehler beim Erstellen der Datei ") + ShownName(fileName) +
                        QStringLiteral(":") + QStringLiteral("\n\r") + m_file.errorString(),
                    mkError, mbOK);
        return false;
    }

    bool close()
    {
        const bool ok = !m_failed && writePending();
        m_file.close();
        return ok;
    }

    bool line(const QStringList &fields, bool trailingTab = false)
    {
        if (m_failed)
            return false;
        QString text = fields.join(u'\t');
        if (trailingTab)
            text += u'\t';
        const std::optional<QByteArray> bytes = Win1252::encode(text);
        if (!bytes)
            return writeFailed(UnstorableText(text));
        m_pending += *bytes;
        m_pending += "\r\n";
        return m_pending.size() < 64 * 1024 || writePending();
    }

    // A run is left out only before the first or after the last day asked
    // for; both days belong to the range, whatever the time of day.
    bool inRange(tDateTime when) const
    {
        const QDate day = DayCountToDate(when);
        if (m_useStart && day < m_start)
            return false;
        if (m_useEnd && m_end < day)
            return false;
        return true;
    }

    QStringList head(const QString &type, tDateTime when) const
    {
        QDate date;
        QTime time;
        SplitDayCount(when, date, time);
        return {type, m_formats.locale.toString(date, m_formats.date),
                m_formats.locale.toString(time, m_formats.time)};
    }

    int rows() const { return m_rows; }

    bool row(const QString &type, const tKatStat &r)
    {
        ++m_rows;
        QStringList fields = head(type, r.DateTime);
        for (int level = 1; level <= 4; ++level)
            fields << (r.Asked[level] == 0 ? QString() : m_formats.percent(r.Correct[level], r.Asked[level]));
        return line(fields);
    }

    template <int F, int L, int C, int I> bool row(const QString &type, const tSpanStat<F, L, C, I> &r)
    {
        ++m_rows;
        QStringList fields = head(type, r.DateTime);
        fields.insert(1, modeText(r.Mode));
        for (int n = 1; n <= L; ++n) {
            const bool presented = n >= r.ShortestLength && n <= r.LongestLength && r.Trials.contains(n);
            fields << (presented && r.Trials[n] != 0 ? m_formats.percent(r.Right[n], r.Trials[n])
                                                     : QString());
        }
        return line(fields);
    }

    // Every record of a saved monthly data file, oldest first. A file named
    // twice in the list (left by older versions) is exported once.
    template <class Record> bool savedRuns(const QString &type, const QStringList &files)
    {
        QSet<QString> done;
        for (const QString &name : files) {
            if (done.contains(name))
                continue;
            done.insert(name);
            QFile data(name);
            if (!data.open(QIODevice::ReadOnly)) {
                ShowFileError(ShownName(name) + QStringLiteral(": ") + data.errorString());
                return false;
            }
            Record record;
            const qint64 size = data.size();
            while (data.pos() < size) {
                if (size - data.pos() < Record::RecordSize || !record.Read(data)) {
                    ShowFileError(DamagedFileText(name));
                    return false;
                }
                if (inRange(record.DateTime) && !row(type, record))
                    return false;
            }
        }
        return true;
    }

    template <class Record> bool pendingRuns(const QString &type, const QList<Record> *records)
    {
        if (!records)
            return true;
        for (const Record &record : *records)
            if (inRange(record.DateTime) && !row(type, record))
                return false;
        return true;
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
    bool m_useStart;
    bool m_useEnd;
    QDate m_start;
    QDate m_end;
};

} // namespace

bool ExportResults(const tUser &user, const tDayLists *pending, const QString &fileName, bool useStartDate,
                   bool useEndDate, QDate startDate, QDate endDate, int choice, int *rows)
{
    Exporter out(useStartDate, useEndDate, startDate, endDate);
    if (!out.open(fileName))
        return false;
    bool ok = false;
    if (choice == ecWordPicture) {
        ok = out.line({QStringLiteral("TYP"), QStringLiteral("Datum"), QStringLiteral("Zeit"),
                       QStringLiteral("S_I"), QStringLiteral("S_II"), QStringLiteral("S_III"),
                       QStringLiteral("S_IV")},
                      true) &&
             out.savedRuns<tWortKatStat>(QStringLiteral("WORT"), user.WordFiles) &&
             out.pendingRuns(QStringLiteral("WORT"), pending ? &pending->Word : nullptr) &&
             out.savedRuns<tBmpKatStat>(QStringLiteral("BILD"), user.PictureFiles) &&
             out.pendingRuns(QStringLiteral("BILD"), pending ? &pending->Picture : nullptr);
    } else if (choice == ecTeleMemo) {
        QStringList header = {QStringLiteral("TYP"), QStringLiteral("Modus"), QStringLiteral("Datum"),
                              QStringLiteral("Zeit")};
        for (int n = 1; n <= 15; ++n)
            header << QStringLiteral("L_") + QString::number(n);
        ok = out.line(header) && out.savedRuns<tTeleStat>(QStringLiteral("TEL"), user.TeleFiles) &&
             out.pendingRuns(QStringLiteral("TEL"), pending ? &pending->Tele : nullptr) &&
             out.savedRuns<tBmpSndStat>(QStringLiteral("MEMO"), user.MemoFiles) &&
             out.pendingRuns(QStringLiteral("MEMO"), pending ? &pending->Memo : nullptr);
    }
    // Rows written before a failure stay in the file.
    const bool written = out.close() && ok;
    if (rows)
        *rows = out.rows();
    return written;
}
