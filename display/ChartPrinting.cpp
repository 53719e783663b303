/*
 * Prints result charts onto one landscape page. PrintWithDialog lets the user pick a printer and
 * hands it to a callback, and PrintChartsWithDialog supplies PrintChartPage as that callback.
 * PrintChartPage paints a white page, the centred header from DrawPrintHeader, and each chart in
 * the rectangle its area function gives for the page size. A failure comes back as text through
 * the optional error pointer and ends in ShowFileError.
 */
#include "ChartPrinting.h"

#include "GraphPanel.h"
#include "LocaleFormats.h"
#include "Messages.h"

#include <QApplication>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>

QString PrintHeader(const QString &name, const QDateTime &when)
{
    return QStringLiteral("Kopf-Werk ") + name + QStringLiteral(", ") + ShortDateText(when.date()) +
           QLatin1Char(' ') + LongTimeText(when.time());
}

QFont PrintHeaderFont()
{
    QFont font(QStringLiteral("Arial"));
    font.setPointSize(14);
    font.setBold(true);
    return font;
}

void DrawPrintHeader(QPainter &painter, QSize page, const QString &header)
{
    painter.save();
    const QFont font = PrintHeaderFont();
    painter.setFont(font);
    painter.setPen(Qt::black);
    // The metrics are taken against the painter's device, so advance and ascent are in printer
    // pixels, not screen pixels. The text is centred at x = (page width − text width) / 2, and its
    // baseline lies one ascent below 50, so the text's top sits at 50.
    const QFontMetrics metrics(font, painter.device());
    // A plain text, so an "&" in the name prints as typed.
    painter.drawText(QPoint((page.width() - metrics.horizontalAdvance(header)) / 2, 50 + metrics.ascent()),
                     header);
    painter.restore();
}

QRect MiddleHalf(QSize page)
{
    // The two-point QRect form includes its bottom-right corner, hence the minus one. Example: a
    // 1000×800 page gives (250,200) to (749,599), exactly 500×400 pixels.
    return QRect(QPoint(page.width() / 4, page.height() / 4),
                 QPoint(page.width() * 3 / 4, page.height() * 3 / 4) - QPoint(1, 1));
}

bool PrintChartPage(QPrinter &printer, const QString &header, const QList<tChartOnPage> &charts,
                    QString *error)
{
    // The orientation is set before begin, so the paint rectangle read below is already the
    // landscape one.
    printer.setPageOrientation(QPageLayout::Landscape);
    QPainter painter;
    if (!painter.begin(&printer)) {
        if (error)
            *error = QStringLiteral("Der Drucker konnte nicht gestartet werden.");
        return false;
    }
    // The paint rectangle is in device pixels at the printer's resolution, with its origin at the
    // printable area's top-left. The header and every chart area are computed from this size.
    const QSize page = printer.pageLayout().paintRectPixels(printer.resolution()).size();
    painter.fillRect(QRect(QPoint(0, 0), page), Qt::white);

    DrawPrintHeader(painter, page, header);

    for (const tChartOnPage &item : charts) {
        // Each chart is switched to white only for its own drawing and gets its previous
        // background back right after, so the screen keeps its colours.
        const QColor back = item.chart->BackColor();
        item.chart->setBackColor(Qt::white);
        item.chart->PrintChart(painter, item.area(page), page);
        item.chart->setBackColor(back);
    }
    const bool ended = painter.end();
    if (!ended && error)
        *error = QStringLiteral("Der Druckauftrag konnte nicht abgeschlossen werden.");
    QApplication::processEvents();
    return ended;
}

void PrintWithDialog(QWidget *parent, const std::function<bool(QPrinter &, QString *)> &print)
{
    // The printer starts in landscape, so the dialog offers that orientation from the start.
    QPrinter printer(QPrinter::HighResolution);
    printer.setPageOrientation(QPageLayout::Landscape);
    QPrintDialog dialog(&printer, parent);
    // A cancelled dialog returns without calling print, so no error is shown.
    if (dialog.exec() != QDialog::Accepted)
        return;
    QString error;
    if (!print(printer, &error))
        ShowFileError(error);
}

void PrintChartsWithDialog(QWidget *parent, const QString &header, const QList<tChartOnPage> &charts)
{
    PrintWithDialog(parent, [&](QPrinter &printer, QString *error) {
        return PrintChartPage(printer, header, charts, error);
    });
}
