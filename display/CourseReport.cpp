/*
 * Writes the course report as a landscape A4 PDF through QSaveFile, so the file takes the name
 * only on commit. The first page is drawn line by line: the title lines, the summary from
 * CourseReportSummary, and any problems that could not be read. Each exercise with runs then gets
 * its chart and table pages from CourseChart::paintPages. Every failure returns false with a
 * reason text through fail.
 */
#include "CourseReport.h"

#include "CourseChart.h"
#include "CourseView.h"
#include "HostSystem.h"
#include "LocaleFormats.h"
#include "StoreFiles.h"

#include <QDate>
#include <QPainter>
#include <QPdfWriter>
#include <QSaveFile>

QStringList CourseReportSummary(const QList<tCourse> &courses)
{
    QStringList lines;
    for (const tCourse &course : courses) {
        const QString name = CourseExerciseName(course.Exercise);
        const int runs = course.runs();
        // An exercise without runs gets only this line; the report draws no pages for it.
        if (runs == 0) {
            lines << name + QStringLiteral(": keine Übungen");
            continue;
        }
        // Singular forms are chosen for exactly 1, for example "1 Übung an 1 Tag".
        lines << name + QStringLiteral(": ") + QString::number(runs) +
                     (runs == 1 ? QStringLiteral(" Übung") : QStringLiteral(" Übungen")) + QStringLiteral(" an ") +
                     QString::number(course.TrainingDays) +
                     (course.TrainingDays == 1 ? QStringLiteral(" Tag") : QStringLiteral(" Tagen")) +
                     QStringLiteral(", vom ") + ShortDateText(course.First) + QStringLiteral(" bis ") +
                     ShortDateText(course.Last);
    }
    return lines;
}

bool WriteCourseReport(const QString &fileName, const QString &traineeName, const QString &rangeText,
                       const QList<tCourse> &courses, QString *error)
{
    // Each early exit becomes a single return that also fills error when one was given.
    auto fail = [error](const QString &reason) {
        if (error)
            *error = reason;
        return false;
    };
    // The saved file would take the place of whatever stands under the
    // name (a device, a FIFO, a link) and write through a link into the
    // file it points to: only a new name or a regular file is written.
    const QString refusal = OutputRefusalText(OutputTarget(fileName));
    // A non-empty refusal means the target must not be written, and its text becomes the error.
    if (!refusal.isEmpty())
        return fail(refusal);
    QSaveFile file(fileName);
    if (!file.open(QIODevice::WriteOnly))
        return fail(file.errorString());
    TakeModeInPlace(int(file.handle()), fileName);
    {
        // The block ends the painter and destroys the PDF writer before commit, so the committed
        // file holds the whole PDF.
        QPdfWriter pdf(&file);
        pdf.setTitle(QStringLiteral("Kopf-Werk – Verlauf von ") + traineeName);
        pdf.setCreator(QStringLiteral("Kopf-Werk"));
        // At 300 dpi and with zero margins, the paint rectangle is the whole sheet; the page's own
        // 1/20 margin is applied below.
        pdf.setResolution(300);
        pdf.setPageSize(QPageSize(QPageSize::A4));
        pdf.setPageOrientation(QPageLayout::Landscape);
        pdf.setPageMargins(QMarginsF(0, 0, 0, 0));
        QPainter painter;
        // An early return leaves the save file uncommitted, and QSaveFile then discards it, so an
        // existing file stays as it was.
        if (!painter.begin(&pdf))
            return fail(QStringLiteral("Die PDF-Datei konnte nicht angelegt werden."));

        // The first page: who, which range, and what there is.
        const QRect page(QPoint(0, 0), pdf.pageLayout().paintRectPixels(pdf.resolution()).size());
        const int margin = page.width() / 20;
        QRect area = page.adjusted(margin, margin, -margin, -margin);
        painter.fillRect(page, Qt::white);
        painter.setPen(Qt::black);
        QFont title(QStringLiteral("Arial"));
        title.setPointSize(20);
        title.setBold(true);
        QFont text(QStringLiteral("Arial"));
        text.setPointSize(13);
        QFont bold = text;
        bold.setBold(true);
        // Each call draws at the current top and then moves the top down by height × after.
        // Example: a 50-pixel line with the default 1.6 moves it by 80.
        auto line = [&](const QFont &font, const QString &words, double after = 1.6) {
            painter.setFont(font);
            const int height = QFontMetrics(font, &pdf).height();
            painter.drawText(QRect(area.left(), area.top(), area.width(), height), Qt::AlignLeft | Qt::AlignTop,
                             words);
            area.setTop(area.top() + int(height * after));
        };
        line(title, QStringLiteral("Kopf-Werk – Verlauf des Gedächtnistrainings"), 2.0);
        line(bold, QStringLiteral("Detektiv: ") + traineeName);
        line(text, QStringLiteral("Zeitraum: ") + rangeText);
        line(text, QStringLiteral("Erstellt am ") + ShortDateText(QDate::currentDate()), 2.4);
        line(bold, QStringLiteral("Übungen im Zeitraum"));
        for (const QString &summary : CourseReportSummary(courses))
            line(text, summary, 1.4);
        QStringList problems;
        for (const tCourse &course : courses)
            problems << course.Problems;
        if (!problems.isEmpty()) {
            // One blank text line separates the problems from the summary.
            area.setTop(area.top() + QFontMetrics(text, &pdf).height());
            line(bold, QStringLiteral("Nicht gelesen:"));
            for (const QString &problem : problems)
                line(text, problem, 1.4);
        }

        // One page (or more) per exercise with runs.
        for (const tCourse &course : courses) {
            if (course.runs() == 0)
                continue;
            const tCourseView view = CourseView(course);
            // newPage is true because the summary page is already in use when the first exercise
            // starts.
            CourseChart::paintPages(painter, pdf,
                                    QStringLiteral("Kopf-Werk – Verlauf ") + view.Exercise + QStringLiteral(" – ") +
                                        traineeName + QStringLiteral(" – ") + rangeText,
                                    view, true);
        }
        if (!painter.end())
            return fail(QStringLiteral("Die PDF-Datei konnte nicht fertig geschrieben werden."));
    }
    if (!file.commit())
        return fail(file.errorString());
    return true;
}
