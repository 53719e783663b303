/*
 * Tests for printing charts: the header line, the middle-half placement on a page, and a full
 * print of a bar chart into a PDF that is then read back as text. The German locale set before all
 * tests fixes the date format in the header. Both printing tests also require the chart's
 * background colour to be the same after PrintChartPage returns, whether printing succeeded or
 * failed.
 */
#include "ChartPrinting.h"
#include "GraphPanel.h"
#include "LocaleFormats.h"
#include "PdfText.h"

#include <QPrinter>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

class TestChartPrinting : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { SetFormatLocale(QLocale(QLocale::German, QLocale::Germany)); }

    // A name with "&" and "#" prints as typed.
    void headerNamesTheDetectiveAndTheMoment()
    {
        QCOMPARE(PrintHeader("M&x #1", QDateTime(QDate(2004, 6, 30), QTime(18, 5, 7))),
                 QStringLiteral("Kopf-Werk M&x #1, 30.06.2004 18:05:07"));
    }

    void middleHalfOfAPage()
    {
        const QRect r = MiddleHalf(QSize(9921, 7016));
        // A quarter of each side is left out with fractions dropped: 9921 / 4 = 2480.25 gives
        // 2480, and the right edge 3 × 9921 / 4 = 7440.75 gives 7440.
        QCOMPARE(r.left(), 2480);
        QCOMPARE(r.top(), 1754);
        QCOMPARE(r.left() + r.width(), 7440);
        QCOMPARE(r.top() + r.height(), 5262);
    }

    void aPrintedChartReadsBackFromItsPdf()
    {
        QTemporaryDir dir;
        const QString file = dir.filePath("chart.pdf");
        tGraphPanel chart;
        chart.resize(600, 400);
        chart.setTitle("Telefonvermittlung (Sehen, 10 Übungen)");
        chart.setBarCount(2);
        chart.SetBarValue(0, "% Länge 3", 50, QColor(82, 191, 160));
        chart.SetBarValue(1, "% Länge 4", 100, QColor(82, 191, 160));
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(file);
        QString error;
        QVERIFY2(
            PrintChartPage(printer, "Kopf-Werk M&x, 30.06.2004 18:05:07", {{&chart, MiddleHalf}}, &error),
            qPrintable(error));
        // The chart gets its own background back.
        QCOMPARE(chart.BackColor(), QColor(192, 192, 192));

        const QString text = PdfText::text(file);
        QVERIFY2(text.contains("Kopf-Werk M&x, 30.06.2004 18:05:07"), qPrintable(text));
        QVERIFY2(text.contains(QString::fromUtf8("Telefonvermittlung (Sehen, 10 Übungen)")),
                 qPrintable(text));
        QVERIFY(text.contains(QString::fromUtf8("% Länge 3")));
        QVERIFY(text.contains(QString::fromUtf8("% Länge 4")));
        QVERIFY(text.contains("100"));
        // Landscape: wider than high.
        const QRegularExpressionMatch size =
            QRegularExpression("([0-9.]+) x ([0-9.]+)").match(PdfText::pageSize(file));
        // The page size text is read as width x height; landscape means the first number is
        // larger.
        QVERIFY(size.hasMatch());
        QVERIFY(size.captured(1).toDouble() > size.captured(2).toDouble());
    }

    void aPrinterThatCannotStartSaysSo()
    {
        tGraphPanel chart;
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        // The folder does not exist, so the PDF cannot be opened and the call must fail with a
        // message.
        printer.setOutputFileName("/nicht/vorhanden/ordner/chart.pdf");
        QString error;
        QVERIFY(!PrintChartPage(printer, "Kopf-Werk", {{&chart, MiddleHalf}}, &error));
        QVERIFY(!error.isEmpty());
        QCOMPARE(chart.BackColor(), QColor(192, 192, 192));
    }
};

// QTEST_MAIN rather than the GUI-less variant, since tGraphPanel is a widget.
QTEST_MAIN(TestChartPrinting)
#include "tst_chartprinting.moc"
