/*
 * Writes a detective's course report as a PDF for the "report" sub-command. It parses the options
 * and turns --from and --to into the range, with an empty field meaning an open end. It opens the
 * data folder and finds the user. It then reads one course for each of the four exercises within
 * the range. Their problems are printed as warnings, and the PDF is written only when the courses
 * hold at least one run.
 */
#include "DataCommand.h"
#include "ToolDetective.h"
#include "ToolRange.h"

#include "CourseReport.h"
#include "Folders.h"
#include "LocaleFormats.h"
#include "Session.h"
#include "StoreFiles.h"
#include "UserRegistry.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

// kopfwerk-data report: the therapist's report of a detective's course
// over the weeks as a PDF file, drawn as the "Verlauf" screen prints it.

namespace {

const char *ReportUsage = "report --data ORDNER --user NAME [--from DATUM] [--to DATUM] AUSGABEDATEI.pdf";

int writeReport(const QStringList &args, QTextStream &out, QTextStream &err)
{
    QString folder, name, from, to, target;
    for (qsizetype i = 0; i < args.size(); ++i) {
        const QString &a = args[i];
        const bool hasValue = i + 1 < args.size();
        // Each option is accepted once; a repeat fails the isEmpty() test and lands in the error
        // branch.
        if (a == QLatin1String("--data") && hasValue && folder.isEmpty()) {
            folder = args[++i];
        } else if (a == QLatin1String("--user") && hasValue && name.isEmpty()) {
            name = args[++i];
        } else if (a == QLatin1String("--from") && hasValue && from.isEmpty()) {
            from = args[++i];
        } else if (a == QLatin1String("--to") && hasValue && to.isEmpty()) {
            to = args[++i];
        } else if (!a.startsWith(QLatin1String("--")) && target.isEmpty()) {
            target = a;
        } else {
            err << "Unbekanntes oder doppeltes Argument: " << a << "\n";
            err << "Aufruf: kopfwerk-data " << ReportUsage << "\n";
            return 2;
        }
    }
    if (folder.isEmpty() || name.isEmpty() || target.isEmpty()) {
        err << "Aufruf: kopfwerk-data " << ReportUsage << "\n";
        return 2;
    }

    tCourseRange range;
    // Binds each option's text to the range field it sets, so one loop parses both dates and
    // writes straight into range through the references.
    const struct
    {
        const QString &text;
        QDate &date;
        const char *option;
    } dates[] = {{from, range.From, "--from"}, {to, range.To, "--to"}};
    for (const auto &d : dates) {
        // An option that wasn't given leaves its field an invalid QDate, which stands for an open
        // end of the range.
        if (d.text.isEmpty())
            continue;
        const std::optional<QDate> date = ReadShortDate(d.text);
        if (!date) {
            err << "Fehler: " << d.option << " " << d.text << " ist kein Datum im Format TT.MM.JJJJ.\n";
            return 1;
        }
        d.date = *date;
    }
    // Stops when the two dates leave no day between them; RangeIsEmpty gets err for its message.
    if (RangeIsEmpty(range.From, range.To, from, to, err))
        return 1;

    // The folder is checked before a Session is built on it, so a wrong path gives a plain
    // message.
    if (!QFileInfo(folder).isDir() || !QFileInfo(folder).isReadable()) {
        err << "Fehler: Der Datenordner " << QDir::toNativeSeparators(folder) << " kann nicht gelesen werden.\n";
        return 1;
    }
    Session session(WithBackslash(folder));
    const tUser *user = FindDetective(session, name, err);
    if (!user)
        return 1;

    QList<tCourse> courses;
    int runs = 0;
    // The courses are collected in this order, word, picture, tele, memo, and passed to
    // WriteCourseReport in that order.
    for (DayJournal::Exercise exercise : {DayJournal::Exercise::Word, DayJournal::Exercise::Picture,
                                          DayJournal::Exercise::Tele, DayJournal::Exercise::Memo}) {
        courses << ReadCourse(*user, exercise, nullptr, range);
        runs += courses.last().runs();
        // Problems in a course are warnings only; the report is still written with the runs that
        // could be read.
        for (const QString &problem : courses.last().Problems)
            err << "Warnung: " << problem << "\n";
    }
    // An open end is named in words. For example, a range with From set and To unset reads "<from
    // date> bis heute".
    const QString rangeText =
        (range.From.isValid() ? ShortDateText(range.From) : QStringLiteral("Beginn")) + QStringLiteral(" bis ") +
        (range.To.isValid() ? ShortDateText(range.To) : QStringLiteral("heute"));
    // With no run in any of the four courses, no PDF is written.
    if (runs == 0) {
        err << "Fehler: " << name << " hat im Zeitraum " << rangeText << " keine Übungen.\n";
        return 1;
    }
    QString error;
    if (!WriteCourseReport(target, user->Name, rangeText, courses, &error)) {
        err << "Fehler: " << QDir::toNativeSeparators(target) << " konnte nicht geschrieben werden: " << error
            << "\n";
        return 1;
    }
    out << "Bericht geschrieben: " << QDir::toNativeSeparators(target) << " (" << runs << " Übungen)\n";
    return 0;
}

DataCommand reportCommand("report", ReportUsage, writeReport);

} // namespace
