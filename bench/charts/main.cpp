// bench_charts [runs] [pdf-file]: times drawing the telephone chart of a
// long run (13 bars) into a full-HD picture, as a repaint does, and onto a
// landscape PDF page, as printing does. Prints min / median / max in ms;
// with a file name the last PDF page is kept there for a look.
#include "ChartPrinting.h"
#include "GraphPanel.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QImage>
#include <QPainter>
#include <QPrinter>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>

namespace {

void report(const char *what, QList<double> ms)
{
    std::sort(ms.begin(), ms.end());
    std::printf("%-34s min %7.3f  median %7.3f  max %7.3f ms  (%lld runs)\n", what, ms.first(), ms[ms.size() / 2],
                ms.last(), static_cast<long long>(ms.size()));
}

} // namespace

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    const int runs = argc > 1 ? std::max(1, atoi(argv[1])) : 200;
    const QString keep = argc > 2 ? QString::fromLocal8Bit(argv[2]) : QString();

    tGraphPanel chart;
    chart.resize(1920, 1040);
    chart.setTitle(QStringLiteral("Telefonvermittlung (Hören und Sehen, 30 Übungen)"));
    chart.setTopFrame(40);
    chart.setBarCount(13);
    for (int k = 0; k < 13; ++k)
        chart.SetBarValue(k, QStringLiteral("% Länge ") + QString::number(k + 3), 100 - 7 * k, QColor(82, 191, 160));

    QImage image(1920, 1080, QImage::Format_RGB32);
    QList<double> screen;
    for (int i = 0; i < runs; ++i) {
        image.fill(Qt::white);
        QElapsedTimer timer;
        timer.start();
        QPainter painter(&image);
        chart.DrawChart(painter, QRect(0, 0, 1920, 1080));
        painter.end();
        screen << timer.nsecsElapsed() / 1e6;
    }
    report("repaint into 1920 x 1080", screen);

    QTemporaryDir dir;
    QList<double> paper;
    const int pages = std::max(1, runs / 10);
    for (int i = 0; i < pages; ++i) {
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(i == pages - 1 && !keep.isEmpty() ? keep : dir.filePath("page.pdf"));
        QElapsedTimer timer;
        timer.start();
        PrintChartPage(printer, QStringLiteral("Kopf-Werk Max, 30.06.2004 18:05:07"), {{&chart, MiddleHalf}});
        paper << timer.nsecsElapsed() / 1e6;
    }
    report("landscape PDF page (whole job)", paper);
    return 0;
}
