/*
 * Tests ExportResults, which writes a user's results as a tab-separated file: a header chosen by
 * the export choice, then one row per record with type, date, time and one percentage per level or
 * length, formatted by the format locale. Each slot gets a fresh temporary folder, message
 * recorder and user "Max" with a German format locale from init, and cleanup undoes them. run
 * passes the open day's lists only while m_day holds them, and passes a flag for each date limit
 * that is valid. The slots cover saved and pending rows, date limits, duplicate files, damaged
 * data files, targets that cannot be created or are no regular file, a full disk and another
 * locale.
 */
#include "Export.h"
#include "Folders.h"
#include "LocaleFormats.h"
#include "NotAFile.h"
#include "RecordingMessages.h"
#include "ResultFiles.h"
#include "StoreFixtures.h"

#include <QTemporaryDir>
#include <QTest>
#include <optional>

namespace {

// Turns a calendar time into the day count the records store; seconds default to 0.
tDateTime at(int y, int mo, int d, int h, int mi, int s = 0)
{
    return DateTimeToDayCount(QDateTime(QDate(y, mo, d), QTime(h, mi, s)));
}

// The word and picture header ends with a TAB before CR LF, while their rows do not.
const QByteArray WordHeader = "TYP\tDatum\tZeit\tS_I\tS_II\tS_III\tS_IV\t\r\n";
// Four leading columns and L_1 to L_15 make 19 columns.
const QByteArray SpanHeader =
    "TYP\tModus\tDatum\tZeit\tL_1\tL_2\tL_3\tL_4\tL_5\tL_6\tL_7\tL_8\tL_9\tL_10\tL_11\tL_12\t"
    "L_13\tL_14\tL_15\r\n";

// Joins with TABs and ends with CR LF, so a row never has a trailing TAB.
QByteArray row(const QStringList &fields)
{
    return fields.join('\t').toLatin1() + "\r\n";
}

// A span record: every length presented twice, one right.
Fx::SpanRecord span(tDateTime when, quint16 mode, quint16 shortest, quint16 longest, int lengths)
{
    // Two trials and one right answer per length make every length 50 %, printed "50,00" in the
    // German locale.
    Fx::SpanRecord r;
    r.mode = mode;
    r.dateTime = when;
    r.shortest = shortest;
    r.longest = longest;
    r.bestLength = longest;
    r.trials = QList<quint16>(lengths, 2);
    r.right = QList<quint16>(lengths, 1);
    return r;
}

// Fills positions from..to inclusive with value and leaves the rest empty; (15, 4, 6) gives three
// empty fields, three "50,00" and nine empty ones.
QStringList lengthFields(int count, int from, int to, const QString &value = "50,00")
{
    QStringList fields;
    for (int n = 1; n <= count; ++n)
        fields << (n >= from && n <= to ? value : QString());
    return fields;
}

} // namespace

class TestExport : public QObject
{
    Q_OBJECT

    QTemporaryDir *m_dir = nullptr;
    RecordingMessages *m_messages = nullptr;
    tUser m_user;
    // The session's day lists, while its day is open.
    std::optional<tDayLists> m_day;

    QString path(const QString &name) const { return m_dir->path() + "/" + name; }
    QString out() const { return path("Max.exp"); }

    QString dataFile(const QString &name, const QByteArray &bytes)
    {
        Fx::writeFile(path(name), bytes);
        return path(name);
    }

    // A default QDate is invalid, so run(choice) exports without any date limit.
    bool run(int choice, QDate from = {}, QDate to = {})
    {
        return ExportResults(m_user, m_day ? &*m_day : nullptr, out(), from.isValid(), to.isValid(), from, to,
                             choice);
    }

private slots:
    void init()
    {
        m_dir = new QTemporaryDir;
        m_messages = new RecordingMessages;
        m_user = tUser();
        m_user.Name = "Max";
        SetFormatLocale(QLocale(QLocale::German, QLocale::Germany));
    }
    void cleanup()
    {
        delete m_messages;
        delete m_dir;
        // Drops the open day so the next slot starts without pending runs.
        m_day.reset();
        ResetFormatLocale();
    }

    void headerOnlyWithoutRuns_data()
    {
        QTest::addColumn<int>("choice");
        QTest::addColumn<QByteArray>("expected");
        QTest::newRow("word and picture: header ends with a TAB") << int(ecWordPicture) << WordHeader;
        QTest::newRow("telephone and memo: no TAB at the end") << int(ecTeleMemo) << SpanHeader;
    }
    void headerOnlyWithoutRuns()
    {
        QFETCH(int, choice);
        QFETCH(QByteArray, expected);
        m_day.emplace();
        QVERIFY(run(choice));
        QCOMPARE(Fx::readFile(out()), expected);
        QVERIFY(m_messages->entries.isEmpty());
    }

    void wordAndPictureRows()
    {
        // The second list counts against the first: 3 of 4 gives "75,00", 1 of 2 gives "50,00",
        // and a level with 0 asked stays empty.
        m_user.WordFiles << dataFile("MaxWS_04_06.dat",
                                     Fx::katRecord(at(2004, 6, 30, 9, 5, 7), {4, 0, 2, 0}, {3, 0, 1, 0}));
        // 3 of 3, 2 of 3 and 0 of 1 give "100,00", "66,67" and "0,00".
        m_user.PictureFiles << dataFile("MaxBK_04_06.dat",
                                        Fx::katRecord(at(2004, 6, 1, 14, 0), {3, 3, 0, 1}, {3, 2, 0, 0}));
        QVERIFY(run(ecWordPicture));
        // An unasked level is an empty field; the last field ends the line.
        QCOMPARE(Fx::readFile(out()),
                 WordHeader + row({"WORT", "30.06.2004", "09:05:07", "75,00", "", "50,00", ""}) +
                     row({"BILD", "01.06.2004", "14:00:00", "100,00", "66,67", "", "0,00"}));
    }

    void telephoneRowKeepsToPresentedLengths()
    {
        Fx::SpanRecord tel = span(at(2004, 6, 30, 9, 5, 7), 2, 4, 6, 13);
        // The telephone lists start at length 3, so index 2 is length 5; with no trial it prints
        // an empty field even though it lies between the shortest and longest length.
        tel.trials[5 - 3] = 0; // length 5 presented but never asked
        m_user.TeleFiles << dataFile("MaxTS_04_06.dat", Fx::teleRecord(tel));
        QVERIFY(run(ecTeleMemo));
        QStringList fields = {"TEL", "S", "30.06.2004", "09:05:07"};
        fields << lengthFields(15, 4, 6);
        // Four leading fields come first, so L_5 is field 8.
        fields[4 + 4] = ""; // L_5
        QCOMPARE(Fx::readFile(out()), SpanHeader + row(fields));
        QCOMPARE(fields.size(), 19);
    }

    void memoRowHasTwentyLengths_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<QString>("modeText");
        QTest::newRow("heard") << 1 << "H";
        QTest::newRow("seen") << 2 << "S";
        QTest::newRow("heard and seen") << 3 << "HS";
    }
    void memoRowHasTwentyLengths()
    {
        QFETCH(int, mode);
        QFETCH(QString, modeText);
        m_user.MemoFiles << dataFile("MaxBS_04_06.dat",
                                     Fx::memoRecord(span(at(2004, 6, 2, 8, 0), quint16(mode), 1, 20, 20)));
        QVERIFY(run(ecTeleMemo));
        // Splitting at the line feeds leaves an empty piece after the final CR LF and keeps each
        // CR on its line.
        const QList<QByteArray> lines = Fx::readFile(out()).split('\n');
        QCOMPARE(lines.size(), 3); // header, row, nothing after the last CR LF
        QCOMPARE(lines[0].count('\t') + 1, 19);
        QStringList fields = {"MEMO", modeText, "02.06.2004", "08:00:00"};
        fields << lengthFields(20, 1, 20);
        // A memo row carries 24 fields against the header's 19 columns.
        QCOMPARE(fields.size(), 24);
        // The line feed is put back because the split removed it while the CR stayed.
        QCOMPARE(lines[1] + '\n', row(fields));
    }

    void dateLimitsAreInclusiveDays_data()
    {
        QTest::addColumn<QDate>("from");
        QTest::addColumn<QDate>("to");
        QTest::addColumn<QStringList>("dates");
        const QDate first(2004, 6, 1), last(2004, 6, 30);
        QTest::newRow("all") << QDate() << QDate()
                             << QStringList{"31.05.2004", "01.06.2004", "30.06.2004", "01.07.2004"};
        QTest::newRow("from") << first << QDate() << QStringList{"01.06.2004", "30.06.2004", "01.07.2004"};
        QTest::newRow("to") << QDate() << last << QStringList{"31.05.2004", "01.06.2004", "30.06.2004"};
        QTest::newRow("range") << first << last << QStringList{"01.06.2004", "30.06.2004"};
    }
    void dateLimitsAreInclusiveDays()
    {
        QFETCH(QDate, from);
        QFETCH(QDate, to);
        QFETCH(QStringList, dates);
        QByteArray records;
        // The raw day count lies just before midnight on the last day, which checks that the whole
        // day is inside the upper limit and that the time prints as 23:59:00.
        for (tDateTime when : {at(2004, 5, 31, 23, 59), at(2004, 6, 1, 0, 0),
                               38168.99930555555 /* 30.06. 23:59 */, at(2004, 7, 1, 0, 0)})
            records += Fx::katRecord(when, {1, 0, 0, 0}, {1, 0, 0, 0});
        m_user.WordFiles << dataFile("MaxWS_04_06.dat", records);
        QVERIFY(run(ecWordPicture, from, to));
        QStringList written;
        const QList<QByteArray> lines = Fx::readFile(out()).split('\n');
        // The header and the empty piece after the last line are skipped.
        for (const QByteArray &line : lines.mid(1, lines.size() - 2))
            written << QString::fromLatin1(line.split('\t').value(1));
        QCOMPARE(written, dates);
        if (dates.contains("30.06.2004"))
            QVERIFY(Fx::readFile(out()).contains("30.06.2004\t23:59:00\t"));
    }

    void pendingRunsFollowSavedOnes()
    {
        m_user.WordFiles << dataFile("MaxWS_04_05.dat",
                                     Fx::katRecord(at(2004, 5, 3, 9, 0), {1, 0, 0, 0}, {1, 0, 0, 0}))
                         << dataFile("MaxWS_04_06.dat",
                                     Fx::katRecord(at(2004, 6, 3, 9, 0), {1, 0, 0, 0}, {0, 0, 0, 0}));
        m_user.PictureFiles << dataFile("MaxBK_04_06.dat",
                                        Fx::katRecord(at(2004, 6, 4, 9, 0), {2, 0, 0, 0}, {1, 0, 0, 0}));
        m_user.TeleFiles << dataFile("MaxTS_04_06.dat",
                                     Fx::teleRecord(span(at(2004, 6, 5, 9, 0), 1, 3, 3, 13)));
        m_user.MemoFiles << dataFile("MaxBS_04_06.dat",
                                     Fx::memoRecord(span(at(2004, 6, 6, 9, 0), 1, 1, 1, 20)));
        m_day.emplace();
        tWortKatStat word;
        word.DateTime = at(2004, 6, 30, 10, 0);
        m_day->Word.append(word);
        tBmpKatStat picture;
        picture.DateTime = at(2004, 6, 30, 11, 0);
        m_day->Picture.append(picture);
        tTeleStat tele;
        tele.DateTime = at(2004, 6, 30, 12, 0);
        m_day->Tele.append(tele);
        tBmpSndStat memo;
        memo.DateTime = at(2004, 6, 30, 13, 0);
        m_day->Memo.append(memo);

        // The date is field 1 for word and picture rows and field 2 for telephone and memo rows,
        // behind the mode.
        auto typeAndTime = [this](int dateField) {
            QStringList seen;
            const QList<QByteArray> lines = Fx::readFile(out()).split('\n');
            for (const QByteArray &line : lines.mid(1, lines.size() - 2))
                seen << QString::fromLatin1(line.split('\t')[0] + ' ' + line.split('\t')[dateField]);
            return seen;
        };
        QVERIFY(run(ecWordPicture));
        // Saved files come first in the order listed, then the open day's pending runs, and all
        // word rows come before any picture row.
        QCOMPARE(typeAndTime(1), (QStringList{"WORT 03.05.2004", "WORT 03.06.2004", "WORT 30.06.2004",
                                              "BILD 04.06.2004", "BILD 30.06.2004"}));
        QVERIFY(run(ecTeleMemo));
        QCOMPARE(typeAndTime(2),
                 (QStringList{"TEL 05.06.2004", "TEL 30.06.2004", "MEMO 06.06.2004", "MEMO 30.06.2004"}));
    }

    void fileListedTwiceIsExportedOnce()
    {
        const QString file =
            dataFile("MaxWS_04_06.dat", Fx::katRecord(at(2004, 6, 3, 9, 0), {1, 0, 0, 0}, {1, 0, 0, 0}));
        // The same path listed twice gives one row only.
        m_user.WordFiles << file << file;
        QVERIFY(run(ecWordPicture));
        QCOMPARE(Fx::readFile(out()).count("WORT"), 1);
    }

    void unreadableDataFileStopsTheExport_data()
    {
        QTest::addColumn<QString>("damage");
        QTest::newRow("listed file missing") << "missing";
        QTest::newRow("last record cut short") << "cut";
    }
    void unreadableDataFileStopsTheExport()
    {
        QFETCH(QString, damage);
        const QByteArray good = Fx::katRecord(at(2004, 5, 3, 9, 0), {1, 0, 0, 0}, {1, 0, 0, 0});
        // "cut" appends 20 bytes of a second record, so the first record is still written before
        // the read fails.
        m_user.WordFiles << dataFile("MaxWS_04_05.dat", damage == "cut" ? good + good.left(20) : good);
        if (damage == "missing")
            m_user.WordFiles << path("MaxWS_04_06.dat");
        m_user.PictureFiles << dataFile("MaxBK_04_06.dat", good);
        // The export stops at the damage, so the picture file listed after it is never reached.
        QVERIFY(!run(ecWordPicture));
        QCOMPARE(m_messages->entries.size(), 1);
        QVERIFY(m_messages->entries[0].plain);
        QVERIFY(m_messages->lastText().startsWith("Fehler: "));
        QVERIFY(m_messages->lastText().contains(damage == "cut" ? "MaxWS_04_05.dat" : "MaxWS_04_06.dat"));
        // The rows written so far stay; nothing after the damage.
        QCOMPARE(Fx::readFile(out()),
                 WordHeader + row({"WORT", "03.05.2004", "09:00:00", "100,00", "", "", ""}));
    }

    void uncreatableFileIsReported()
    {
        // The folder "fehlt" is never created, so the export file cannot be opened; no day lists
        // are passed.
        QVERIFY(!ExportResults(m_user, nullptr, path("fehlt/Max.exp"), false, false, {}, {}, ecWordPicture));
        QCOMPARE(m_messages->entries.size(), 1);
        QCOMPARE(m_messages->entries[0].kind, quint8(mkError));
        QVERIFY(m_messages->lastText().startsWith("Fehler beim Erstellen der Datei "));
        QVERIFY(m_messages->lastText().contains(":\n\r"));
    }

#ifdef Q_OS_UNIX
    // Only a new name or a regular file is written. The export once wrote
    // through a link (into the file it pointed to, or to /dev/null, saying
    // it had worked), into a FIFO (waiting for a reader) and into a device.
    void whatIsNoFileIsRefused_data()
    {
        NotAFile::addRows();
    }
    void whatIsNoFileIsRefused()
    {
        QFETCH(int, kind);
        m_user.WordFiles << dataFile("MaxWS_04_06.dat",
                                     Fx::katRecord(at(2004, 6, 30, 9, 5, 7), {4, 0, 2, 0}, {3, 0, 1, 0}));
        // Puts an entry of the row's kind where the export should go; it is skipped where this
        // system cannot make that kind.
        const NotAFile::Entry there(NotAFile::Kind(kind), out());
        if (there.skipped())
            QSKIP(NotAFile::Entry::skipReason());
        QVERIFY2(there.error().isEmpty(), qPrintable(there.error()));
        QVERIFY(!run(ecWordPicture));
        QCOMPARE(m_messages->entries.size(), 1);
        QCOMPARE(m_messages->entries[0].kind, quint8(mkError));
        const QString told = m_messages->lastText();
        QVERIFY2(told.startsWith("Fehler beim Erstellen der Datei " + out() + ":\n\r"), qPrintable(told));
        QVERIFY2(told.contains(NotAFile::word(NotAFile::Kind(kind))), qPrintable(told));
        // The entry must be left as it was.
        QVERIFY2(there.changed().isEmpty(), qPrintable(there.changed()));
    }

    // A full disk is reported, never a cut export passed off as complete.
    void fullDiskIsReported()
    {
        QByteArray records;
        // Adding i to a day count moves each record a day on. Each row takes about 51 bytes
        // ("25,00" to "100,00" for 1 to 4 of 4), so 3000 rows need some 153,000 bytes against the
        // 100,000 allowed.
        for (int i = 0; i < 3000; ++i)
            records += Fx::katRecord(at(2004, 6, 1, 9, 0) + i, {4, 4, 4, 4}, {1, 2, 3, 4});
        m_user.WordFiles << dataFile("MaxWS_04_06.dat", records);
        {
            Fx::FileSizeLimit limit(100 * 1000);
            QVERIFY(!run(ecWordPicture));
        }
        QCOMPARE(m_messages->entries.size(), 1);
        QCOMPARE(m_messages->entries[0].kind, quint8(mkError));
        QVERIFY2(m_messages->lastText().startsWith("Fehler: \n\r"), qPrintable(m_messages->lastText()));
    }
#endif

    void otherLocaleKeepsItsOrder()
    {
        // Overrides the German locale set by init; cleanup resets it.
        SetFormatLocale(QLocale(QLocale::English, QLocale::UnitedStates));
        m_user.WordFiles << dataFile("MaxWS_04_06.dat",
                                     Fx::katRecord(at(2004, 6, 30, 21, 5, 7), {4, 0, 0, 0}, {3, 0, 0, 0}));
        QVERIFY(run(ecWordPicture));
        // Date, time and decimal point follow the US locale, while the header and the column order
        // stay the same.
        QCOMPARE(Fx::readFile(out()),
                 WordHeader + row({"WORT", "6/30/2004", "9:05:07 PM", "75.00", "", "", ""}));
    }
};

// Runs the tests without a GUI application; the moc include is needed for the Q_OBJECT class
// declared in this file.
QTEST_GUILESS_MAIN(TestExport)
#include "tst_export.moc"
