/*
 * Turns a detective's stored runs into tExportRow values for a callback. RowReader reads each
 * listed monthly data file record by record, then the pending day's list. It drops runs outside
 * the inclusive day range and fills one reused row per run with that run's percentages.
 * ReadExportRows chains the four sources of a choice in a fixed order and stops at the first one
 * that fails or that the callback refuses. The headings of the text file and the target check used
 * by both exports sit alongside.
 */
#include "ExportRows.h"

#include "Export.h"
#include "Messages.h"
#include "StoreFiles.h"

#include <QFile>
#include <QSet>

namespace {

QString spanModeText(quint16 mode)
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

class RowReader
{
public:
    RowReader(bool useStart, bool useEnd, QDate start, QDate end,
              const std::function<bool(const tExportRow &)> &take)
        : m_useStart(useStart), m_useEnd(useEnd), m_start(start), m_end(end), m_take(take)
    {
    }

    // A run is left out only before the first or after the last day asked
    // for; both days belong to the range, whatever the time of day.
    bool inRange(tDateTime when) const
    {
        // Only the day counts: a run at 23:59 on the last day is still in range.
        const QDate day = DayCountToDate(when);
        if (m_useStart && day < m_start)
            return false;
        if (m_useEnd && m_end < day)
            return false;
        return true;
    }

    void head(const QString &type, tDateTime when)
    {
        m_row.type = type;
        // Every field is reset because m_row is reused; date and time stay invalid when
        // SplitDayCount does not fill them.
        m_row.mode.clear();
        m_row.date = QDate();
        m_row.time = QTime();
        SplitDayCount(when, m_row.date, m_row.time);
        m_row.values.clear();
    }

    bool row(const QString &type, const tKatStat &r)
    {
        head(type, r.DateTime);
        // Levels 1 to 4: for example, 3 correct of 4 asked gives 75.0, and a level with nothing
        // asked has no value instead of a division by zero.
        for (int level = 1; level <= 4; ++level)
            m_row.values << (r.Asked[level] == 0 ? std::optional<double>()
                                                 : r.Correct[level] * 100.0 / r.Asked[level]);
        return m_take(m_row);
    }

    template <int F, int L, int C, int I> bool row(const QString &type, const tSpanStat<F, L, C, I> &r)
    {
        head(type, r.DateTime);
        m_row.mode = spanModeText(r.Mode);
        // Exactly L values per row, one for each length from 1. A length outside
        // Shortest..Longest, missing from Trials or with zero trials has none; 2 right of 3 trials
        // gives 66.67.
        for (int n = 1; n <= L; ++n) {
            const bool presented = n >= r.ShortestLength && n <= r.LongestLength && r.Trials.contains(n);
            m_row.values << (presented && r.Trials[n] != 0 ? r.Right[n] * 100.0 / r.Trials[n]
                                                           : std::optional<double>());
        }
        return m_take(m_row);
    }

    // Every record of a saved monthly data file, oldest first. A file named
    // twice in the list (left by older versions) is read once.
    template <class Record> bool savedRuns(const QString &type, const QStringList &files)
    {
        QSet<QString> done;
        for (const QString &name : files) {
            if (done.contains(name))
                continue;
            done.insert(name);
            DataFile data(name);
            // An unreadable file ends the whole read; rows of earlier files have already been
            // taken.
            if (!data.open(QIODevice::ReadOnly)) {
                ShowFileError(ShownName(name) + QStringLiteral(": ") + data.errorString());
                return false;
            }
            Record record;
            const qint64 size = data.size();
            while (data.pos() < size) {
                // A tail shorter than one record, or a record that does not read, marks the file
                // damaged.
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
        // A null list means no day is pending: there is nothing to read, which counts as success.
        if (!records)
            return true;
        for (const Record &record : *records)
            if (inRange(record.DateTime) && !row(type, record))
                return false;
        return true;
    }

private:
    bool m_useStart;
    bool m_useEnd;
    QDate m_start;
    QDate m_end;
    // A reference to the caller's function: the reader must not outlive the call that made it.
    const std::function<bool(const tExportRow &)> &m_take;
    tExportRow m_row; // reused: its lists keep their room from run to run
};

} // namespace

QStringList ExportHeadings(int choice)
{
    if (choice == ecWordPicture)
        return {QStringLiteral("TYP"),  QStringLiteral("Datum"), QStringLiteral("Zeit"),
                QStringLiteral("S_I"),  QStringLiteral("S_II"),  QStringLiteral("S_III"),
                QStringLiteral("S_IV")};
    // Modus stands second, where the text export puts the mode.
    QStringList headings = {QStringLiteral("TYP"), QStringLiteral("Modus"), QStringLiteral("Datum"),
                            QStringLiteral("Zeit")};
    for (int n = 1; n <= 15; ++n)
        headings << QStringLiteral("L_") + QString::number(n);
    return headings;
}

bool ReadExportRows(const tUser &user, const tDayLists *pending, bool useStartDate, bool useEndDate,
                    QDate startDate, QDate endDate, int choice,
                    const std::function<bool(const tExportRow &)> &take)
{
    RowReader in(useStartDate, useEndDate, startDate, endDate, take);
    // For each type, saved files come before pending runs; && stops at the first source that
    // fails.
    if (choice == ecWordPicture)
        return in.savedRuns<tWortKatStat>(QStringLiteral("WORT"), user.WordFiles) &&
               in.pendingRuns(QStringLiteral("WORT"), pending ? &pending->Word : nullptr) &&
               in.savedRuns<tBmpKatStat>(QStringLiteral("BILD"), user.PictureFiles) &&
               in.pendingRuns(QStringLiteral("BILD"), pending ? &pending->Picture : nullptr);
    if (choice == ecTeleMemo)
        return in.savedRuns<tTeleStat>(QStringLiteral("TEL"), user.TeleFiles) &&
               in.pendingRuns(QStringLiteral("TEL"), pending ? &pending->Tele : nullptr) &&
               in.savedRuns<tBmpSndStat>(QStringLiteral("MEMO"), user.MemoFiles) &&
               in.pendingRuns(QStringLiteral("MEMO"), pending ? &pending->Memo : nullptr);
    // Any other choice reads nothing and answers false.
    return false;
}

bool ExportTargetAccepted(const QString &fileName)
{
    const QString refusal = OutputRefusalText(OutputTarget(fileName));
    // An empty refusal text means the target is accepted.
    if (refusal.isEmpty())
        return true;
    ShowCreateFailed(fileName, refusal);
    return false;
}

void ShowCreateFailed(const QString &fileName, const QString &reason)
{
    ShowMessage(QStringLiteral("Fehler beim Erstellen der Datei ") + ShownName(fileName) +
                    QStringLiteral(":") + QStringLiteral("\n\r") + reason,
                mkError, mbOK);
}
