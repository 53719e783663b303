#pragma once

#include <QDateTime>
#include <QFont>
#include <QList>
#include <QRect>
#include <QString>
#include <functional>

class QPainter;
class QPrinter;
class QWidget;
class tGraphPanel;

// Printing the result charts: one landscape page, a header line with the
// detective's name and the moment, and the charts in the rectangles their
// screen gives for the page size.

// "Kopf-Werk " + name + ", " + date and time in the short formats, a
// four-digit year and no time zone ("Kopf-Werk Max, 30.06.2004 18:00:00").
QString PrintHeader(const QString &name, const QDateTime &when);

// The header line of every printed page (the result charts and both pages
// of the day results): bold 14 points, centred 50 device pixels below the
// top of the printable area. Points are independent of the printer's
// resolution, as the pages' own fonts are.
QFont PrintHeaderFont();
void DrawPrintHeader(QPainter &painter, QSize page, const QString &header);

struct tChartOnPage
{
    tGraphPanel *chart = nullptr;
    std::function<QRect(QSize page)> area; // device pixels
};

// The middle half of a page: the span charts' place.
QRect MiddleHalf(QSize page);

// Prints onto a printer that is set up already (tests print into a PDF
// file). The charts are drawn on white and get their own background back.
// Answers false with the reason when the printer cannot start or finish.
bool PrintChartPage(QPrinter &printer, const QString &header, const QList<tChartOnPage> &charts,
                    QString *error = nullptr);

// Asks for the printer in the system's print dialog (landscape) and runs
// print on it; a cancelled dialog prints nothing, a failure is reported as
// "Fehler: " + reason.
void PrintWithDialog(QWidget *parent, const std::function<bool(QPrinter &, QString *)> &print);
void PrintChartsWithDialog(QWidget *parent, const QString &header, const QList<tChartOnPage> &charts);
