#include "AnnounceRecorder.h"
#include "ChartPrinting.h"
#include "Clock.h"
#include "Fonts.h"
#include "GraphPanel.h"
#include "KatFeedback.h"
#include "LocaleFormats.h"
#include "Messages.h"
#include "PdfText.h"
#include "SeqFeedback.h"
#include "TagDlg.h"

#include <QAccessible>
#include <QApplication>
#include <QButtonGroup>
#include <QGroupBox>
#include <QImage>
#include <QPrinter>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

// The day results dialog: it opens on the word and picture page computed
// afresh, the choice switches pages without recomputing, "Erklärungen" asks
// for the help page "stat", the buttons sit and speak as they should, and
// each page prints under its heading.
namespace {

template <typename Record> Record levelRun(int level, int asked, int correct)
{
    Record run;
    run.Asked[level] = quint16(asked);
    run.Correct[level] = quint16(correct);
    return run;
}

template <typename Record> Record spanRun(int mode, int best, int longest)
{
    Record run;
    run.Mode = quint16(mode);
    run.BestLength = best;
    run.LongestLength = quint16(longest);
    return run;
}

tDayResultsSource results()
{
    tDayResultsSource source;
    source.User.Name = QStringLiteral("M&x");
    tSummary &s = source.Summary;
    s.WordAvg[1] = 75;
    s.WordTotal = 7;
    s.PictureTotal = 3;
    s.TeleAvg[1] = 4;
    s.TeleBest[1] = 5;
    s.TeleCount[1] = 2;
    s.TeleTotal = 2;
    s.MemoTotal = 4;
    source.Lists.Word << levelRun<tWortKatStat>(1, 4, 3) << levelRun<tWortKatStat>(1, 6, 3);
    source.Lists.Picture << levelRun<tBmpKatStat>(2, 4, 2);
    source.Lists.Tele << spanRun<tTeleStat>(1, 6, 7);
    source.Lists.Memo << spanRun<tBmpSndStat>(3, -999, 4);
    return source;
}

QRadioButton *item(TTagDlg &dialog, int index)
{
    return qobject_cast<QRadioButton *>(dialog.GroupItems->button(index));
}

// Everything on one line with single blanks, as pdftotext's layout is not
// the page's.
QString flat(const QString &text)
{
    return text.simplified();
}

} // namespace

class TestTagDlg : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase()
    {
        Fonts::installSubstitutes();
        SetFormatLocale(QLocale(QLocale::German, QLocale::Germany));
        SetClock([] { return QDateTime(QDate(2004, 6, 30), QTime(18, 5, 7)); });
    }
    void cleanupTestCase() { SetClock({}); }

    void opensOnTheWordPageAndTheChoiceSwitches()
    {
        TTagDlg dialog(ExerciseServices{});
        dialog.setResults(results());
        dialog.setFontScale(1.25);
        dialog.show();
        QCOMPARE(dialog.windowTitle(), QStringLiteral("aktuelle Ergebnisse"));
        QCOMPARE(dialog.chosen(), 0);
        QVERIFY(item(dialog, 0)->isChecked());
        QVERIFY(dialog.KatFeed->isVisible());
        QVERIFY(!dialog.SeqFeed->isVisible());
        QCOMPARE(dialog.KatFeed->data().TodayWord[1], 60.0);
        QCOMPARE(dialog.KatFeed->data().FontScale, 1.25);
        QCOMPARE(dialog.SeqFeed->data().TeleSafeToday[1], 6.0);
        QCOMPARE(dialog.SeqFeed->data().FontScale, 1.25);

        // Switching back and forth recomputes nothing, even when the day
        // has changed meanwhile.
        tDayResultsSource later = results();
        later.Lists.Word.clear();
        later.Lists.Tele << spanRun<tTeleStat>(1, 10, 12);
        dialog.setResults(later);
        QTest::mouseClick(item(dialog, 1), Qt::LeftButton);
        QCOMPARE(dialog.chosen(), 1);
        QVERIFY(dialog.SeqFeed->isVisible());
        QVERIFY(!dialog.KatFeed->isVisible());
        QCOMPARE(int(dialog.SeqFeed->data().ColumnCount), 7);
        QTest::mouseClick(item(dialog, 0), Qt::LeftButton);
        QVERIFY(dialog.KatFeed->isVisible());
        QVERIFY(!dialog.SeqFeed->isVisible());
        QCOMPARE(dialog.KatFeed->data().WordRunsToday, quint16(2));

        // Opening again does, and starts on the word page.
        QTest::mouseClick(item(dialog, 1), Qt::LeftButton);
        dialog.hide();
        dialog.show();
        QCOMPARE(dialog.chosen(), 0);
        QVERIFY(dialog.KatFeed->isVisible());
        QVERIFY(!dialog.SeqFeed->isVisible());
        QCOMPARE(dialog.KatFeed->data().WordRunsToday, quint16(0));
        QCOMPARE(int(dialog.SeqFeed->data().ColumnCount), 12);
    }

    // A screen reader hears the values of the page that is shown: spoken
    // as the choice shows it, read with "Zurück" when the focus comes back
    // to it, and with the page itself, which Tab reaches. The hidden page
    // is heard nowhere. Choosing the span page used to say only
    // "ausgewählt", and "Zurück" went on reading the word and picture values.
    void theShownPageIsSpokenAndReachable_data()
    {
        QTest::addColumn<int>("from");
        QTest::addColumn<int>("to");
        QTest::newRow("word and picture page to span page") << 0 << 1;
        QTest::newRow("span page back to word and picture page") << 1 << 0;
    }
    void theShownPageIsSpokenAndReachable()
    {
        QFETCH(int, from);
        QFETCH(int, to);
        TTagDlg dialog(ExerciseServices{});
        dialog.setResults(results());
        dialog.show();
        QVERIFY(QTest::qWaitForWindowActive(&dialog));
        QWidget *const pages[] = {dialog.KatFeed, dialog.SeqFeed};
        const auto described = [](QWidget *widget) {
            QAccessibleInterface *face = QAccessible::queryAccessibleInterface(widget);
            return face ? face->text(QAccessible::Description) : QString();
        };
        const QString values[] = {described(pages[0]), described(pages[1])};
        QVERIFY(!values[0].isEmpty());
        QVERIFY(!values[1].isEmpty());
        QVERIFY(values[0] != values[1]);
        QCOMPARE(QApplication::focusWidget(), dialog.OKBtn);
        QTRY_COMPARE(described(dialog.OKBtn), values[0]);

        // The choice by its arrow keys, as a keyboard user makes it.
        const auto choose = [&](int index) {
            item(dialog, 1 - index)->setFocus(Qt::TabFocusReason);
            QTest::keyClick(QApplication::focusWidget(), index == 1 ? Qt::Key_Right : Qt::Key_Left);
            QCOMPARE(dialog.chosen(), index);
        };
        if (from != 0)
            choose(from);
        AnnounceRecorder heard;
        choose(to);
        QVERIFY(pages[to]->isVisible());
        QVERIFY(!pages[from]->isVisible());
        QCOMPARE(heard.texts.size(), 1);
        QVERIFY2(heard.texts.first().contains(values[to]), qPrintable(heard.texts.first()));
        QVERIFY(heard.texts.first().startsWith(
            QAccessible::queryAccessibleInterface(pages[to])->text(QAccessible::Name)));
        QVERIFY(!heard.texts.first().contains(values[from]));
        // The announcement does not move the focus.
        QCOMPARE(heard.focusAt.first().data(), static_cast<QWidget *>(item(dialog, to)));

        // Tab goes round the screen: it meets the shown page, never the
        // hidden one, and "Zurück" reads the shown page's values.
        QList<QWidget *> reached;
        for (int k = 0; k < 10 && !reached.contains(QApplication::focusWidget()); ++k) {
            reached << QApplication::focusWidget();
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        }
        QVERIFY(reached.contains(pages[to]));
        QVERIFY(!reached.contains(pages[from]));
        QVERIFY(reached.contains(dialog.OKBtn));
        QCOMPARE(described(pages[to]), values[to]);
        dialog.OKBtn->setFocus(Qt::TabFocusReason);
        QTRY_COMPARE(described(dialog.OKBtn), values[to]);
        QVERIFY(!described(&dialog).contains(values[from]));
    }

    void explanationsAskForTheHelpPageStat()
    {
        QStringList asked;
        ExerciseServices services;
        services.help = [&](const QString &key) { asked << key; };
        TTagDlg dialog(services);
        dialog.setResults(results());
        QVERIFY(dialog.TipBtn->isHidden());
        dialog.show();
        QVERIFY(dialog.TipBtn->isVisible());
        QCOMPARE(dialog.TipBtn->text(), QStringLiteral("Erklärungen"));
        QTest::mouseClick(dialog.TipBtn, Qt::LeftButton);
        QCOMPARE(asked, QStringList{"stat"});
        QVERIFY(dialog.isVisible());
    }

    void buttonsSitAndSpeak_data()
    {
        QTest::addColumn<QSize>("size");
        QTest::newRow("800 x 600") << QSize(800, 600);
        QTest::newRow("1024 x 768") << QSize(1024, 768);
    }
    void buttonsSitAndSpeak()
    {
        QFETCH(QSize, size);
        TTagDlg dialog(ExerciseServices{});
        dialog.setResults(results());
        dialog.setWindowState(Qt::WindowNoState);
        dialog.show();
        dialog.resize(size);
        const int w = size.width();
        const int h = size.height();
        QCOMPARE(dialog.StatusPanel->geometry(), QRect(0, h - 40, w, 40));
        QCOMPARE(dialog.RightPanel->geometry(), QRect(0, h - 95, w, 55));
        QCOMPARE(dialog.KatFeed->geometry(), QRect(0, 0, w, h - 95));
        QCOMPARE(dialog.SeqFeed->geometry(), QRect(0, 0, w, h - 95));
        const QRect tip = dialog.TipBtn->geometry();
        QCOMPARE(tip.left(), (w - tip.width()) / 2);
        QCOMPARE(dialog.PrintBtn->geometry().right() + 1 + 50, tip.left());
        QCOMPARE(dialog.OKBtn->geometry().left(), tip.right() + 1 + 50);
        QVERIFY(dialog.OKBtn->isDefault());
        QCOMPARE(dialog.OKBtn->text(), QStringLiteral("&Zurück"));
        QCOMPARE(dialog.PrintBtn->text(), QStringLiteral("&Drucken"));
        QCOMPARE(item(dialog, 0)->text(), QStringLiteral("Wort-Fahndung / Bild-Fahndung"));
        QCOMPARE(item(dialog, 1)->text(), QStringLiteral("Telefonvermittlung / Memo-Protokoll"));

        const QList<QWidget *> acted{dialog.OKBtn, dialog.PrintBtn, dialog.TipBtn,
                                     dialog.Group, item(dialog, 0), item(dialog, 1)};
        for (QWidget *control : acted) {
            QAccessibleInterface *access = QAccessible::queryAccessibleInterface(control);
            QVERIFY(access);
            QVERIFY2(!access->text(QAccessible::Name).isEmpty(), qPrintable(control->objectName()));
        }

        QTest::mouseClick(dialog.OKBtn, Qt::LeftButton);
        QVERIFY(!dialog.isVisible());
        QCOMPARE(dialog.result(), int(mrOk));
        dialog.show();
        QTest::keyClick(&dialog, Qt::Key_Escape);
        QVERIFY(!dialog.isVisible());
    }

    void printsTheVisiblePageUnderItsHeading_data()
    {
        QTest::addColumn<int>("choice");
        QTest::addColumn<QStringList>("texts");
        QTest::addColumn<QStringList>("patterns");
        // Scales 1..7: both rows of every mode start at the length 1, where
        // the safe-result lines start (the telephone's once started at 3).
        QTest::addColumn<int>("scales");
        QTest::newRow("word and picture page")
            << 0
            << QStringList{"ARBEITSGEDÄCHTNIS",
                           "Wort-Fahndung/Bild-Fahndung",
                           "Stufe I",
                           "Stufe IV",
                           "Wörter",
                           "Bilder",
                           "heute",
                           "früher",
                           "Anzahl Übungen: 2x Wörter (früher 7), 1 x Bilder (früher 3)",
                           "Stufen: I=letztes , II=vorletztes, III=drittletztes, IV=viertletztes Wort/Bild "
                           "abgefragt"} // Word level 1 pooled today and its earlier mean, picture
                                        // level 2, and "--" where nothing was asked.
            << QStringList{"60%\\s+--\\s+--\\s+--", "75%\\s+--\\s+--\\s+--", "--\\s+50%\\s+--\\s+--"}
            << 0;
        QTest::newRow("telephone and memo page")
            << 1
            << QStringList{"GEDÄCHTNISSPANNE",
                           "Telefonvermittlung / Memo-Protokoll",
                           "Hören",
                           "Sehen",
                           "Hören und Sehen",
                           "Tel.",
                           "Memo",
                           "n=1/2",
                           "n=1/0",
                           // The memo protocol's runs were once counted as "x Bilder,".
                           "Anzahl Übungen: 1 x Telefon (früher 2), 1 x Memo (früher 4)",
                           "Sicheres Ergebnis (heute)",
                           "Sicheres Ergebnis (früher)",
                           "max. Ergebnis (früher)"}
            << QStringList{} << 6;
    }
    void printsTheVisiblePageUnderItsHeading()
    {
        QFETCH(int, choice);
        QFETCH(QStringList, texts);
        QFETCH(QStringList, patterns);
        QFETCH(int, scales);
        TTagDlg dialog(ExerciseServices{});
        dialog.setResults(results());
        dialog.show();
        QTest::mouseClick(item(dialog, choice), Qt::LeftButton);
        QCOMPARE(dialog.chosen(), choice);

        QTemporaryDir dir;
        const QString file = dir.filePath("tag.pdf");
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(file);
        QString error;
        QVERIFY2(dialog.printVisiblePage(printer, &error), qPrintable(error));

        const QString text = PdfText::text(file);
        QVERIFY2(text.contains("Kopf-Werk M&x, 30.06.2004 18:05:07"), qPrintable(text));
        for (const QString &expected : texts)
            QVERIFY2(flat(text).contains(flat(expected)), qPrintable(expected + "\n" + text));
        for (const QString &pattern : patterns)
            QVERIFY2(QRegularExpression(pattern).match(text).hasMatch(), qPrintable(pattern + "\n" + text));
        int scalesFound = 0;
        for (auto it = QRegularExpression("(?<![0-9])1\\s+2\\s+3\\s+4\\s+5\\s+6\\s+7(?![0-9])").globalMatch(text);
             it.hasNext(); it.next())
            ++scalesFound;
        QCOMPARE(scalesFound, scales);
        // Only the visible page is printed.
        QVERIFY(!text.contains(choice == 0 ? "GEDÄCHTNISSPANNE" : "ARBEITSGEDÄCHTNIS"));
        const QRegularExpressionMatch size =
            QRegularExpression("([0-9.]+) x ([0-9.]+)").match(PdfText::pageSize(file));
        QVERIFY(size.hasMatch());
        QVERIFY(size.captured(1).toDouble() > size.captured(2).toDouble());

        // The screen gets its colours back.
        QCOMPARE(dialog.KatFeed->Color(), QColor(Qt::black));
        QCOMPARE(dialog.KatFeed->TextColor(), QColor(205, 224, 241));
        QCOMPARE(dialog.SeqFeed->Color(), QColor(Qt::black));
        QCOMPARE(dialog.SeqFeed->TextColor(), QColor(215, 249, 240));
    }

    // Every printed page, the two of the day results and a result chart,
    // heads itself with the same line in the same font, and nothing but the
    // header and the page's own drawing is printed: the word page once
    // printed black frame lines round its area, and the headers differed
    // (bold over the word page only).
    void printedPagesShareTheirHeaderWithoutFrames()
    {
        TTagDlg dialog(ExerciseServices{});
        dialog.setResults(results());
        dialog.show();
        QTemporaryDir dir;
        constexpr int Dpi = 150;
        QRect paintRect; // the printable area of the pages' pictures
        const auto print = [&](const QString &name, const std::function<bool(QPrinter &)> &paint) {
            const QString pdf = dir.filePath(name + ".pdf");
            QPrinter printer(QPrinter::HighResolution);
            printer.setOutputFormat(QPrinter::PdfFormat);
            printer.setOutputFileName(pdf);
            if (!paint(printer))
                return QImage();
            const QRectF inches = printer.pageLayout().paintRect(QPageLayout::Inch);
            paintRect = QRectF(inches.topLeft() * Dpi, inches.size() * Dpi).toRect();
            const QString png = dir.filePath(name + ".png");
            return PdfText::renderPng(pdf, Dpi, png) ? QImage(png).convertToFormat(QImage::Format_RGB32)
                                                    : QImage();
        };
        QList<QImage> pages;
        for (int choice : {0, 1}) {
            QTest::mouseClick(item(dialog, choice), Qt::LeftButton);
            pages << print(QStringLiteral("page%1").arg(choice),
                           [&](QPrinter &printer) { return dialog.printVisiblePage(printer); });
        }
        tGraphPanel chart;
        chart.resize(600, 400);
        chart.setTitle("Telefonvermittlung");
        chart.setBarCount(1);
        chart.SetBarValue(0, "% Länge 3", 50, QColor(82, 191, 160));
        pages << print(QStringLiteral("chart"), [&](QPrinter &printer) {
            return PrintChartPage(printer, dialog.printHeader(), {{&chart, MiddleHalf}});
        });

        const auto dark = [](QRgb pixel) { return qGray(pixel) < 128; };
        // A hairline on paper: anything but white.
        const auto inked = [](QRgb pixel) { return qGray(pixel) < 230; };
        for (const QImage &page : pages) {
            QVERIFY(!page.isNull());
            QCOMPARE(page.size(), pages.first().size());
        }
        // The header stands in the eighth of the printable area that the
        // day results leave free above them; it is the same picture on
        // every page.
        const QRect header(0, 0, pages.first().width(), paintRect.top() + paintRect.height() / 8 - 2);
        bool written = false;
        for (int y = header.top(); y <= header.bottom() && !written; ++y)
            for (int x = header.left(); x <= header.right() && !written; ++x)
                written = dark(pages.first().pixel(x, y));
        QVERIFY(written);
        QCOMPARE(pages[1].copy(header), pages[0].copy(header));
        QCOMPARE(pages[2].copy(header), pages[0].copy(header));

        // Below the header nothing is printed left of the day results' area
        // nor below it, and nothing along its edges, where the word page's
        // frame lines were.
        const QRect area(paintRect.left() + paintRect.width() / 8, paintRect.top() + paintRect.height() / 8,
                         paintRect.width() * 3 / 4, paintRect.height() * 3 / 4);
        const QList<QRect> blanks{QRect(0, header.bottom() + 1, area.left() - 2, pages.first().height()),
                                  QRect(0, area.bottom() + 3, pages.first().width(), pages.first().height()),
                                  QRect(area.left() - 2, area.top() - 2, 5, area.height() + 4),
                                  QRect(area.left() - 2, area.top() - 2, area.width() + 4, 5),
                                  QRect(area.left() - 2, area.bottom() - 2, area.width() + 4, 5)};
        for (int k = 0; k < pages.size(); ++k) {
            const QImage &page = pages[k];
            for (const QRect &blank : blanks) {
                const QRect inside = blank.intersected(page.rect());
                for (int y = inside.top(); y <= inside.bottom(); ++y)
                    for (int x = inside.left(); x <= inside.right(); ++x)
                        QVERIFY2(!inked(page.pixel(x, y)), qPrintable(QStringLiteral("page %1 at %2,%3")
                                                                           .arg(k)
                                                                           .arg(x)
                                                                           .arg(y)));
            }
        }
    }
};

QTEST_MAIN(TestTagDlg)
#include "tst_tagdlg.moc"
