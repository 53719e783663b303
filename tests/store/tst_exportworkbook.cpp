#include "Clock.h"
#include "Export.h"
#include "ExportWorkbook.h"
#include "FileModes.h"
#include "Folders.h"
#include "LocaleFormats.h"
#include "NotAFile.h"
#include "RecordingMessages.h"
#include "ResultFiles.h"
#include "StoreFixtures.h"
#include "WorkbookReader.h"

#include <QDir>
#include <QTemporaryDir>
#include <QTest>
#include <clocale>
#include <optional>

#ifdef Q_OS_UNIX
#include <unistd.h>
using namespace FileModes;
#endif

namespace {

tDateTime at(int y, int mo, int d, int h, int mi, int s = 0)
{
    return DateTimeToDayCount(QDateTime(QDate(y, mo, d), QTime(h, mi, s)));
}

// A span record: the lengths from shortest to longest presented, right
// of them as given per length (n - 1).
Fx::SpanRecord span(tDateTime when, quint16 mode, quint16 shortest, quint16 longest, int lengths,
                    quint16 trials, quint16 right)
{
    Fx::SpanRecord r;
    r.mode = mode;
    r.dateTime = when;
    r.shortest = shortest;
    r.longest = longest;
    r.bestLength = longest;
    r.trials = QList<quint16>(lengths, trials);
    r.right = QList<quint16>(lengths, right);
    return r;
}

QString cellText(const Wb::Cell &cell)
{
    switch (cell.kind) {
    case Wb::Cell::Empty:
        return "(empty)";
    case Wb::Cell::Number:
        return QString("number %1 [%2]").arg(cell.number, 0, 'g', 17).arg(cell.format);
    case Wb::Cell::Text:
        return "text \"" + cell.text + "\"";
    default:
        return "other " + cell.text;
    }
}

} // namespace

// The workbook export read back by a reader of its own (tests/support/
// WorkbookReader.h), cell by cell against the text export of the same runs.
class TestExportWorkbook : public QObject
{
    Q_OBJECT

    QTemporaryDir *m_dir = nullptr;
    RecordingMessages *m_messages = nullptr;
    tUser m_user;
    std::optional<tDayLists> m_day;

    QString path(const QString &name) const { return m_dir->path() + "/" + name; }
    QString book() const { return path("Max.xlsx"); }

    QString dataFile(const QString &name, const QByteArray &bytes)
    {
        Fx::writeFile(path(name), bytes);
        return path(name);
    }

    bool exportBook(int choice, QDate from = {}, QDate to = {}, int *rows = nullptr)
    {
        return ExportWorkbook(m_user, m_day ? &*m_day : nullptr, book(), from.isValid(), to.isValid(), from,
                              to, choice, rows);
    }

    // What the folder holds besides the data files: exports and anything
    // a write left behind.
    QStringList written() const
    {
        QStringList names = QDir(m_dir->path()).entryList(QDir::Files | QDir::Hidden);
        names.removeIf([](const QString &n) { return n.endsWith(".dat"); });
        return names;
    }

    // The fixture detective Max: a word run with levels 4/0/2/0 asked, a
    // picture run, runs on 31.05. 23:59, 01.06. 00:00, 30.06. 23:59 and
    // 01.07.; a telephone run with lengths 4..6 (5 never asked), a memo run
    // with all 20 lengths, and runs of the open day.
    void makeDetective()
    {
        QByteArray words = Fx::katRecord(at(2004, 5, 31, 23, 59), {1, 0, 0, 0}, {1, 0, 0, 0});
        words += Fx::katRecord(at(2004, 6, 1, 0, 0), {3, 3, 3, 3}, {1, 2, 3, 0});
        words += Fx::katRecord(at(2004, 6, 15, 9, 5, 7), {4, 0, 2, 0}, {3, 0, 1, 0});
        words += Fx::katRecord(38168.99930555555 /* 30.06. 23:59 */, {8, 6, 0, 0}, {8, 1, 0, 0});
        words += Fx::katRecord(at(2004, 7, 1, 0, 0), {1, 0, 0, 0}, {0, 0, 0, 0});
        m_user.WordFiles << dataFile("MaxWS_04_06.dat", words);
        m_user.PictureFiles << dataFile("MaxBK_04_06.dat",
                                        Fx::katRecord(at(2004, 6, 1, 14, 0), {3, 3, 0, 1}, {3, 2, 0, 0}));
        Fx::SpanRecord tel = span(38168.99930555555, 2, 4, 6, 13, 3, 2);
        tel.trials[5 - 3] = 0;
        QByteArray tele = Fx::teleRecord(span(at(2004, 5, 31, 23, 59), 1, 3, 3, 13, 2, 1));
        tele += Fx::teleRecord(tel);
        m_user.TeleFiles << dataFile("MaxTS_04_06.dat", tele);
        m_user.MemoFiles << dataFile("MaxBS_04_06.dat",
                                     Fx::memoRecord(span(at(2004, 6, 2, 8, 0), 3, 1, 20, 20, 3, 1)) +
                                         Fx::memoRecord(span(at(2004, 7, 1, 0, 0), 1, 16, 18, 20, 1, 1)));
        m_day.emplace();
        tWortKatStat word;
        word.DateTime = at(2004, 6, 30, 10, 0);
        word.Asked[2] = 6;
        word.Correct[2] = 4;
        m_day->Word.append(word);
        tBmpSndStat memo;
        memo.DateTime = at(2004, 6, 30, 13, 0);
        memo.Mode = 2;
        memo.ShortestLength = 19;
        memo.LongestLength = 20;
        memo.Trials[19] = memo.Trials[20] = 2;
        memo.Right[20] = 1;
        m_day->Memo.append(memo);
    }

    // The text export's lines of the same choice and range, split into
    // their fields (header first).
    QList<QStringList> textRows(int choice, QDate from, QDate to)
    {
        const QString text = path("Max.txt");
        if (!ExportResults(m_user, m_day ? &*m_day : nullptr, text, from.isValid(), to.isValid(), from, to,
                           choice))
            return {};
        QList<QStringList> rows;
        for (const QByteArray &line : Fx::readFile(text).split('\n'))
            if (!line.isEmpty())
                rows << QString::fromLatin1(line.chopped(1)).split('\t');
        QFile::remove(text);
        return rows;
    }

private slots:
    // The test runs under a German locale (its environment says so), as
    // the program's users do: the C library then writes "16,67" unless the
    // export sees to it.
    void initTestCase()
    {
#ifdef Q_OS_UNIX
        QCOMPARE(QByteArray(std::localeconv()->decimal_point), QByteArray(","));
#endif
    }
    void init()
    {
        m_dir = new QTemporaryDir;
        m_messages = new RecordingMessages;
        m_user = tUser();
        m_user.Name = "Max";
        m_day.reset();
        SetFormatLocale(QLocale(QLocale::German, QLocale::Germany));
        SetClock([] { return QDateTime(QDate(2004, 7, 2), QTime(10, 30, 5), Qt::UTC); });
    }
    void cleanup()
    {
        SetClock({});
        ResetFormatLocale();
        delete m_messages;
        delete m_dir;
    }

    void cellsMatchTheTextExport_data()
    {
        QTest::addColumn<int>("choice");
        QTest::addColumn<QDate>("from");
        QTest::addColumn<QDate>("to");
        QTest::addColumn<QString>("sheet");
        QTest::addColumn<int>("runs");
        const QDate first(2004, 6, 1), last(2004, 6, 30);
        QTest::newRow("word and picture, all") << int(ecWordPicture) << QDate() << QDate() << "Wort_Bild" << 7;
        QTest::newRow("word and picture, June") << int(ecWordPicture) << first << last << "Wort_Bild" << 5;
        QTest::newRow("telephone and memo, all")
            << int(ecTeleMemo) << QDate() << QDate() << "Telefon_Memo" << 5;
        QTest::newRow("telephone and memo, June") << int(ecTeleMemo) << first << last << "Telefon_Memo" << 3;
    }
    void cellsMatchTheTextExport()
    {
        QFETCH(int, choice);
        QFETCH(QDate, from);
        QFETCH(QDate, to);
        QFETCH(QString, sheet);
        QFETCH(int, runs);
        makeDetective();
        int rows = -1;
        QVERIFY(exportBook(choice, from, to, &rows));
        QCOMPARE(rows, runs);
        QVERIFY(m_messages->entries.isEmpty());
        const QList<QStringList> text = textRows(choice, from, to);
        QCOMPARE(text.size(), runs + 1);

        const Wb::Workbook wb = Wb::read(book());
        QVERIFY2(wb.error.isEmpty(), qPrintable(wb.error));
        QCOMPARE(wb.sheets, QStringList{sheet});
        QCOMPARE(wb.rows.size(), runs + 1);
        QCOMPARE(wb.title, QString("Kopf-Werk: Ergebnisse Max"));
        QCOMPARE(wb.created, QString("2004-07-02T10:30:05Z"));

        // The header: the text's headings (without its closing TAB), the
        // memo protocol's lengths 16..20 added, bold and frozen.
        QStringList headings = text[0];
        headings.removeAll(QString());
        if (choice == ecTeleMemo)
            headings << "L_16" << "L_17" << "L_18" << "L_19" << "L_20";
        QCOMPARE(wb.rows[0].size(), headings.size());
        for (int col = 0; col < headings.size(); ++col) {
            const Wb::Cell cell = wb.cell(0, col);
            QCOMPARE(cell.kind, Wb::Cell::Text);
            QCOMPARE(cell.text, headings[col]);
            QVERIFY2(cell.bold, qPrintable(headings[col]));
        }
        QCOMPARE(wb.frozenRows, 1);

        const int dateCol = choice == ecTeleMemo ? 2 : 1;
        bool sawMemoLength20 = false;
        for (int r = 1; r <= runs; ++r) {
            const QStringList &fields = text[r];
            // Every value of the row has a heading; cells past the text's
            // fields are empty.
            QVERIFY(wb.rows[r].size() <= headings.size());
            for (int col = 0; col < qMax(fields.size(), int(wb.rows[r].size())); ++col) {
                const Wb::Cell cell = wb.cell(r, col);
                const QString field = fields.value(col);
                const QString where =
                    QString("row %1, %2: text \"%3\", cell %4").arg(r).arg(headings.value(col), field,
                                                                          cellText(cell));
                if (field.isEmpty()) {
                    QVERIFY2(cell.kind == Wb::Cell::Empty, qPrintable(where));
                } else if (col == dateCol) {
                    QVERIFY2(cell.kind == Wb::Cell::Number && cell.format == "DD.MM.YYYY", qPrintable(where));
                    QVERIFY2(cell.number == std::floor(cell.number), qPrintable(where));
                    QCOMPARE(Wb::dateOf(cell.number).toString("dd.MM.yyyy"), field);
                } else if (col == dateCol + 1) {
                    QVERIFY2(cell.kind == Wb::Cell::Number && cell.format == "hh:mm:ss", qPrintable(where));
                    QVERIFY2(cell.number >= 0 && cell.number < 1, qPrintable(where));
                    QCOMPARE(Wb::timeOf(cell.number).toString("hh:mm:ss"), field);
                } else if (col < dateCol) {
                    QVERIFY2(cell.kind == Wb::Cell::Text, qPrintable(where));
                    QCOMPARE(cell.text, field);
                } else {
                    // "66,67" in the text: the number 66.67, shown with two
                    // decimals.
                    QVERIFY2(cell.kind == Wb::Cell::Number && cell.format == "0.00", qPrintable(where));
                    QCOMPARE(QString::number(cell.number, 'f', 2).replace('.', ','), field);
                    QCOMPARE(cell.number, QString(field).replace(',', '.').toDouble());
                    sawMemoLength20 = sawMemoLength20 || col == headings.size() - 1;
                }
            }
        }
        if (choice == ecTeleMemo)
            QVERIFY(sawMemoLength20);

        // Widths that fit: no column narrower than its widest text (a date
        // shows ten characters, a time eight, "100,00" six).
        for (int col = 0; col < headings.size(); ++col) {
            int widest = int(headings[col].size());
            for (int r = 1; r <= runs; ++r)
                widest = qMax(widest, int(text[r].value(col).size()));
            QVERIFY2(wb.widths.value(col) >= widest, qPrintable(headings[col]));
            QVERIFY2(wb.widths.value(col) <= widest + 5, qPrintable(headings[col]));
        }
        QCOMPARE(written(), QStringList{"Max.xlsx"});
    }

    // Without runs the workbook still opens with its header row.
    void headerOnlyWithoutRuns()
    {
        m_day.emplace();
        QVERIFY(exportBook(ecWordPicture));
        const Wb::Workbook wb = Wb::read(book());
        QVERIFY2(wb.error.isEmpty(), qPrintable(wb.error));
        QCOMPARE(wb.rows.size(), 1);
        QCOMPARE(wb.cell(0, 6).text, QString("S_IV"));
    }

    // A failed export leaves nothing under the chosen name (a file that was
    // there keeps its bytes) and nothing beside it.
    void failureLeavesNoWorkbook_data()
    {
        QTest::addColumn<QString>("damage");
        QTest::addColumn<bool>("existing");
        QTest::addColumn<QString>("message");
        QTest::newRow("listed file missing") << "missing" << false << "Fehler: ";
        QTest::newRow("last record cut short") << "cut" << false << "Fehler: ";
        QTest::newRow("last record cut short, older workbook there") << "cut" << true << "Fehler: ";
        QTest::newRow("folder missing") << "folder" << false << "Fehler beim Erstellen der Datei ";
#ifdef Q_OS_UNIX
        QTest::newRow("disk full") << "full" << false << "Fehler: \n\r";
        QTest::newRow("disk full, older workbook there") << "full" << true << "Fehler: \n\r";
#endif
    }
    void failureLeavesNoWorkbook()
    {
        QFETCH(QString, damage);
        QFETCH(bool, existing);
        QFETCH(QString, message);
        QByteArray records;
        for (int i = 0; i < (damage == "full" ? 3000 : 2); ++i)
            records += Fx::katRecord(at(2004, 6, 1, 9, 0) + i, {4, 4, 4, 4}, {1, 2, 3, 4});
        m_user.WordFiles << dataFile("MaxWS_04_06.dat", damage == "cut" ? records + records.left(20) : records);
        if (damage == "missing")
            m_user.WordFiles << path("MaxWS_04_07.dat");
        m_user.PictureFiles << dataFile("MaxBK_04_06.dat", records.left(records.size() / 2));
        if (existing)
            QVERIFY(Fx::writeFile(book(), "older"));
        const QString target = damage == "folder" ? path("fehlt/Max.xlsx") : book();

        bool ok = true;
        if (damage == "full") {
#ifdef Q_OS_UNIX
            Fx::FileSizeLimit limit(20 * 1000);
            ok = exportBook(ecWordPicture);
#endif
        } else {
            ok = ExportWorkbook(m_user, nullptr, target, false, false, {}, {}, ecWordPicture);
        }
        QVERIFY(!ok);
        QCOMPARE(m_messages->entries.size(), 1);
        QVERIFY2(m_messages->lastText().startsWith(message), qPrintable(m_messages->lastText()));
        if (damage == "cut" || damage == "missing")
            QVERIFY(m_messages->entries[0].plain);
        else
            QCOMPARE(m_messages->entries[0].kind, quint8(mkError));
        QCOMPARE(written(), existing ? QStringList{"Max.xlsx"} : QStringList());
        if (existing)
            QCOMPARE(Fx::readFile(book()), QByteArray("older"));
    }

    // A finished workbook replaces an older file of the same name and keeps
    // its mode, as the text export does.
    void replacesAnOlderFile()
    {
        makeDetective();
        QVERIFY(Fx::writeFile(book(), "older"));
        // Once widened to be readable by all.
        const QFile::Permissions older =
            QFile::ReadOwner | QFile::WriteOwner | QFile::ReadUser | QFile::WriteUser | QFile::ReadGroup;
        QVERIFY(QFile::setPermissions(book(), older));
        QVERIFY(exportBook(ecTeleMemo));
        QCOMPARE(Wb::read(book()).sheets, QStringList{"Telefon_Memo"});
        QCOMPARE(written(), QStringList{"Max.xlsx"});
        QCOMPARE(QFileInfo(book()).permissions(), older);
    }

#ifdef Q_OS_UNIX
    // The workbook gets the mode the text export gets: a new file what the
    // file-creation mask allows (the program narrows it for health data),
    // an older file keeps its own. It was once made readable by all,
    // whatever the mask or the older file said.
    void modesFollowTheTextExport_data()
    {
        QTest::addColumn<int>("mask");
        QTest::addColumn<int>("older"); // -1: no file there before
        QTest::addColumn<int>("expected");
        QTest::newRow("new, the program's mask 077") << 077 << -1 << 0600;
        QTest::newRow("new, a clinic's group folder's mask 007") << 007 << -1 << 0660;
        QTest::newRow("new, a common mask 022") << 022 << -1 << 0644;
        QTest::newRow("older file narrower than the mask") << 022 << 0600 << 0600;
        QTest::newRow("older file wider than the mask") << 077 << 0664 << 0664;
    }
    void modesFollowTheTextExport()
    {
        QFETCH(int, mask);
        QFETCH(int, older);
        QFETCH(int, expected);
        makeDetective();
        const Mask masked(mask);
        const QString text = path("Max.txt");
        for (const QString &name : {text, book()})
            if (older >= 0)
                QVERIFY(Fx::writeFile(name, "older") && setMode(name, older));
        QVERIFY(ExportResults(m_user, &*m_day, text, false, false, {}, {}, ecWordPicture));
        QVERIFY(exportBook(ecWordPicture));
        QCOMPARE(QString::number(modeOf(text), 8), QString::number(expected, 8));
        QCOMPARE(QString::number(modeOf(book()), 8), QString::number(expected, 8));
    }

    // A file its user may not write is refused in the words of the text
    // export and stays as it was; it was once replaced. Root may write it:
    // then it keeps its mode, as the text file does.
    void readOnlyFileIsRefused()
    {
        makeDetective();
        const QString text = path("Max.txt");
        for (const QString &name : {text, book()})
            QVERIFY(Fx::writeFile(name, "older") && setMode(name, 0444));
        const bool textWritten = ExportResults(m_user, &*m_day, text, false, false, {}, {}, ecWordPicture);
        const bool bookWritten = exportBook(ecWordPicture);
        QCOMPARE(QString::number(modeOf(text), 8), QString("444"));
        QCOMPARE(QString::number(modeOf(book()), 8), QString("444"));
        QCOMPARE(written(), (QStringList{"Max.txt", "Max.xlsx"}));
        if (::geteuid() == 0) {
            QVERIFY(textWritten && bookWritten);
            QVERIFY(m_messages->entries.isEmpty());
            QCOMPARE(Wb::read(book()).sheets, QStringList{"Wort_Bild"});
            return;
        }
        QVERIFY(!textWritten);
        QVERIFY(!bookWritten);
        QCOMPARE(m_messages->entries.size(), 2);
        QCOMPARE(m_messages->entries[1].kind, m_messages->entries[0].kind);
        QCOMPARE(m_messages->entries[1].text,
                 QString(m_messages->entries[0].text).replace("Max.txt", "Max.xlsx"));
        QVERIFY2(m_messages->entries[1].text.startsWith("Fehler beim Erstellen der Datei "),
                 qPrintable(m_messages->entries[1].text));
        QCOMPARE(Fx::readFile(book()), QByteArray("older"));
    }

    // Only a new name or a regular file is written: the workbook once
    // replaced a link, a FIFO, a socket or a device by itself.
    void whatIsNoFileIsRefused_data()
    {
        NotAFile::addRows();
    }
    void whatIsNoFileIsRefused()
    {
        QFETCH(int, kind);
        makeDetective();
        const NotAFile::Entry there(NotAFile::Kind(kind), book());
        if (there.skipped())
            QSKIP(NotAFile::Entry::skipReason());
        QVERIFY2(there.error().isEmpty(), qPrintable(there.error()));
        const QStringList before =
            QDir(m_dir->path())
                .entryList(QDir::AllEntries | QDir::System | QDir::Hidden | QDir::NoDotAndDotDot);
        QVERIFY(!exportBook(ecWordPicture));
        QCOMPARE(m_messages->entries.size(), 1);
        QCOMPARE(m_messages->entries[0].kind, quint8(mkError));
        const QString told = m_messages->lastText();
        QVERIFY2(told.startsWith("Fehler beim Erstellen der Datei " + book() + ":\n\r"), qPrintable(told));
        QVERIFY2(told.contains(NotAFile::word(NotAFile::Kind(kind))), qPrintable(told));
        QVERIFY2(there.changed().isEmpty(), qPrintable(there.changed()));
        QCOMPARE(QDir(m_dir->path())
                     .entryList(QDir::AllEntries | QDir::System | QDir::Hidden | QDir::NoDotAndDotDot),
                 before);
    }
#endif

    void workbookNames_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("workbook");
        QTest::newRow("xlsx") << "Max.xlsx" << true;
        QTest::newRow("upper case") << "C:\\Export\\MAX.XLSX" << true;
        QTest::newRow("text") << "Max.txt" << false;
        QTest::newRow("xlsx inside the name") << "Max.xlsx.txt" << false;
        QTest::newRow("old spreadsheet") << "Max.xls" << false;
    }
    void workbookNames()
    {
        QFETCH(QString, name);
        QFETCH(bool, workbook);
        QCOMPARE(IsWorkbookName(name), workbook);
    }
};

QTEST_GUILESS_MAIN(TestExportWorkbook)
#include "tst_exportworkbook.moc"
