/*
 * Drives the course dialog with a fixed today, a trainee name and a fake history source that
 * records every exercise and range it is asked for, then checks what the dialog shows, reads and
 * prints. Opening must read once, for the word search over the whole history. Changing the
 * exercise button or the range box must read again with the new values. Wrong typed dates must
 * produce a message before any read. Printing must put every week's row into a landscape PDF over
 * several pages. The Asked record is the only view into when and how the dialog reads its data.
 */
#include "CourseChart.h"
#include "PdfText.h"
#include "RecordingMessages.h"
#include "VerlaufDlg.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPrinter>
#include <QRadioButton>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QtTest>

using DayJournal::Exercise;

namespace {

// A Wednesday, so History's newest run falls on today itself and every other run on a Wednesday a
// whole number of weeks earlier.
const QDate Today(2026, 12, 16);

// A history of one run each Wednesday for weeks: a search with level I
// right in (week % 9) of 8, or a heard telephone run whose best length
// climbs and falls back every five weeks.
tCourse History(Exercise exercise, tCourseRange range, int weeks)
{
    CourseBuilder builder(exercise, range);
    for (int w = 0; w < weeks; ++w) {
        // w runs from oldest to newest: with 12 weeks, w = 0 lies 77 days back (KW 40/2026) and w
        // = 11 is Today (KW 51/2026).
        const QDate day = Today.addDays(-7 * (weeks - 1 - w));
        if (exercise == Exercise::Word || exercise == Exercise::Picture) {
            tKatStat r;
            // The whole part is the day and the fraction 0.4 a time inside it.
            r.DateTime = DateToDayCount(day) + 0.4;
            r.Asked[1] = 8;
            // w % 9 cycles through 0 to 8 correct out of 8, so w = 11 gives 2 of 8, the 25 % the
            // opening test reads on the top row.
            r.Correct[1] = quint16(w % 9);
            builder.add(r);
        } else {
            tTeleStat r;
            r.DateTime = DateToDayCount(day) + 0.4;
            r.Mode = 1;
            // Best length rises by one each week and drops back after five, and the longest length
            // always stays one above it.
            r.BestLength = 3 + w % 5;
            r.LongestLength = quint16(4 + w % 5);
            builder.add(r);
        }
    }
    return builder.take();
}

// Every call to the dialog's source appends here in call order, so tests can count reads and
// inspect the latest one.
struct Asked
{
    QList<Exercise> exercises;
    QList<tCourseRange> ranges;
};

} // namespace

class TestVerlaufDlg : public QObject
{
    Q_OBJECT

private slots:
    void opensOnTheWordSearchOfEveryWeek();
    void choicesAndRangesAskAgain_data();
    void choicesAndRangesAskAgain();
    void wrongDatesAreNamedBeforeReading_data();
    void wrongDatesAreNamedBeforeReading();
    void printsChartAndTableToPdf();

private:
    // The source lambda holds asked by reference; each test declares Asked before the dialog, so
    // the dialog is destroyed first and the reference never outlives the record.
    void prepare(TVerlaufDlg &dialog, Asked &asked, int weeks = 12)
    {
        dialog.setToday([] { return Today; });
        dialog.setTraineeName(QStringLiteral("Ömer Öztürk"));
        dialog.setSource([&asked, weeks](Exercise exercise, tCourseRange range) {
            asked.exercises << exercise;
            asked.ranges << range;
            return History(exercise, range, weeks);
        });
    }
};

void TestVerlaufDlg::opensOnTheWordSearchOfEveryWeek()
{
    Asked asked;
    TVerlaufDlg dialog;
    prepare(dialog, asked);
    dialog.resize(800, 600);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    // Showing alone triggers exactly one read: the word search, with no start date, meaning the
    // whole history.
    QCOMPARE(asked.exercises, QList<Exercise>({Exercise::Word}));
    QVERIFY(!asked.ranges[0].From.isValid());
    QCOMPARE(dialog.Table->rowCount(), 12);
    // Newest week on top.
    QCOMPARE(dialog.Table->item(0, 0)->text(), QStringLiteral("KW 51/2026"));
    QCOMPARE(dialog.Table->item(11, 0)->text(), QStringLiteral("KW 40/2026"));
    QCOMPARE(dialog.Table->item(0, 3)->text(), QStringLiteral("25 %")); // week 11: 2 of 8
    QCOMPARE(dialog.Chart->view().WeekLabels.size(), 12);
    QVERIFY(dialog.Chart->accessibleDescription().contains(QStringLiteral("KW 51/2026")));
    // Keyboard focus starts on the word search button.
    QVERIFY(dialog.focusWidget() == dialog.ExerciseChoice->button(int(Exercise::Word)));
    QVERIFY(dialog.Heading->text().contains(QStringLiteral("Ömer Öztürk")));
}

void TestVerlaufDlg::choicesAndRangesAskAgain_data()
{
    QTest::addColumn<int>("choice");
    QTest::addColumn<int>("rangeIndex");
    QTest::addColumn<QDate>("from");
    QTest::addColumn<int>("rows");
    // Range index 2 sends no start date, so all 12 weekly telephone runs give 12 rows.
    QTest::newRow("telephone, everything") << int(Exercise::Tele) << 2 << QDate() << 12;
    // 23 Nov 2026 is the Monday three weeks before today's week, so the range spans four whole
    // weeks and holds four of the weekly runs.
    QTest::newRow("memo, last 4 weeks") << int(Exercise::Memo) << 0 << QDate(2026, 11, 23) << 4;
    // Three months back from 16 Dec falls in the week starting Monday 14 Sep, before the oldest
    // run in KW 40, so all 12 rows remain.
    QTest::newRow("pictures, last 3 months") << int(Exercise::Picture) << 1 << QDate(2026, 9, 14) << 12;
}

void TestVerlaufDlg::choicesAndRangesAskAgain()
{
    QFETCH(int, choice);
    QFETCH(int, rangeIndex);
    QFETCH(QDate, from);
    QFETCH(int, rows);
    Asked asked;
    TVerlaufDlg dialog;
    prepare(dialog, asked);
    dialog.show();
    QTest::mouseClick(dialog.ExerciseChoice->button(choice), Qt::LeftButton);
    dialog.RangeBox->setCurrentIndex(rangeIndex);
    // The last read, not the first, carries the new choice and range.
    QCOMPARE(asked.exercises.last(), Exercise(choice));
    QCOMPARE(asked.ranges.last().From, from);
    // The history has one mode a week in the span exercises: one row a week.
    QCOMPARE(dialog.Table->rowCount(), rows);
    const bool span = choice == int(Exercise::Tele) || choice == int(Exercise::Memo);
    // Telephone and memo tables have one column fewer than the search tables.
    QCOMPARE(dialog.Table->columnCount(), span ? 6 : 7);
}

void TestVerlaufDlg::wrongDatesAreNamedBeforeReading_data()
{
    QTest::addColumn<QString>("from");
    QTest::addColumn<QString>("to");
    QTest::addColumn<QString>("named");
    // A format error names the field in quotes and, as checked below, gives the expected
    // TT.MM.JJJJ pattern; 31 Feb is refused because that day does not exist.
    QTest::newRow("word in von") << "gestern" << "16.12.2026" << "\"von\"";
    QTest::newRow("no day in bis") << "01.12.2026" << "31.02.2026" << "\"bis\"";
    QTest::newRow("von after bis") << "10.12.2026" << "01.12.2026" << "liegt nach";
}

void TestVerlaufDlg::wrongDatesAreNamedBeforeReading()
{
    QFETCH(QString, from);
    QFETCH(QString, to);
    QFETCH(QString, named);
    RecordingMessages messages;
    Asked asked;
    TVerlaufDlg dialog;
    prepare(dialog, asked);
    dialog.show();
    const int before = int(asked.exercises.size());
    // Index 3 is the range taken from the two edit fields, as the reads below show.
    dialog.RangeBox->setCurrentIndex(3);
    dialog.FromEdit->setText(from);
    dialog.ToEdit->setText(to);
    QVERIFY(!dialog.refresh());
    // A refused refresh must not read the source at all.
    QCOMPARE(int(asked.exercises.size()), before);
    QVERIFY2(messages.lastText().contains(named), qPrintable(messages.lastText()));
    if (named.startsWith(QLatin1Char('"')))
        QVERIFY(messages.lastText().contains(QStringLiteral("TT.MM.JJJJ")));

    // Two right dates read the course between them.
    dialog.FromEdit->setText(QStringLiteral("1.12.2026"));
    // A single-digit day and a two-digit year are both accepted.
    dialog.ToEdit->setText(QStringLiteral("09.12.26"));
    QVERIFY(dialog.refresh());
    QCOMPARE(asked.ranges.last().From, QDate(2026, 12, 1));
    QCOMPARE(asked.ranges.last().To, QDate(2026, 12, 9));
    // Of the weekly runs only 2 Dec and 9 Dec lie between 1 and 9 Dec, hence two rows.
    QCOMPARE(dialog.Table->rowCount(), 2);
}

void TestVerlaufDlg::printsChartAndTableToPdf()
{
    Asked asked;
    TVerlaufDlg dialog;
    prepare(dialog, asked, 120); // more weeks than one page's table holds
    dialog.show();
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("verlauf.pdf"));
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(file);
    QString error;
    // On failure printCourse returns false and fills error, whose text becomes the test's failure
    // message.
    QVERIFY2(dialog.printCourse(printer, &error), qPrintable(error));
    const QString text = PdfText::text(file);
    QVERIFY2(text.contains(QStringLiteral("Verlauf Wort-Fahndung")), qPrintable(text));
    QVERIFY(text.contains(QStringLiteral("Ömer Öztürk")));
    QVERIFY(text.contains(QStringLiteral("Stufe IV")));
    QVERIFY(text.contains(QStringLiteral("100 %"))); // the value axis with its unit
    // Every week's row is printed, over as many pages as it takes.
    for (const QString &week : {QStringLiteral("KW 51/2026"), QStringLiteral("KW 01/2025"), QStringLiteral("KW 40/2024")})
        QVERIFY2(text.contains(week), qPrintable(week));
    // Pages after the first carry a continuation heading.
    QVERIFY(text.contains(QStringLiteral("(Fortsetzung)")));
    const QRegularExpressionMatch size = QRegularExpression("([0-9.]+) x ([0-9.]+)").match(PdfText::pageSize(file));
    QVERIFY(size.hasMatch());
    // Width greater than height means the pages come out in landscape.
    QVERIFY(size.captured(1).toDouble() > size.captured(2).toDouble());
}

QTEST_MAIN(TestVerlaufDlg)
#include "tst_verlaufdlg.moc"
