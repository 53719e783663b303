/*
 * Tests the binary result records. Each record type is read from bytes built by Fx, its fields are
 * compared with the values those bytes were built from, and it is written back and compared byte
 * for byte. spanFixture supplies the values for the span records. checkSpanFields maps the
 * zero-based length lists onto the records' FirstLen..LastLen indices. roundTrip and readsCutShort
 * wrap a record in a QBuffer for reading and writing. Further tests cover the defaults of new
 * records, the refusal of a truncated record and, on Unix, an append that does not fit.
 */
#include "ResultRecords.h"
#include "StoreFixtures.h"

#include <QBuffer>
#include <QTemporaryDir>
#include <QTest>

namespace {

Fx::SpanRecord spanFixture(int lengths, qint32 bestLength)
{
    Fx::SpanRecord r;
    r.kind = 2;
    // A non-zero reserved value lets the comparisons show that this field is read and written back
    // as it stands.
    r.reserved = 0xBEEF;
    r.mode = 3;
    r.dateTime = 38168.99930555555;
    r.taskCount = 20;
    r.bestLength = bestLength;
    r.shortest = 4;
    r.longest = 9;
    // lengths must be at least LastLen - FirstLen + 1 of the record that will use it, because
    // checkSpanFields reads that many entries; the telephone tests pass 13 and the memo tests 20.
    for (int n = 0; n < lengths; ++n) {
        r.trials << quint16(10 + n);
        r.right << quint16(n);
    }
    return r;
}

// Works for any record type with these member names and the FirstLen and LastLen constants, so one
// function checks both the telephone and the memo record.
template <class Record> void checkSpanFields(const Record &rec, const Fx::SpanRecord &r)
{
    QCOMPARE(rec.Kind, r.kind);
    QCOMPARE(rec.Reserved, r.reserved);
    QCOMPARE(rec.Mode, r.mode);
    QCOMPARE(rec.DateTime, r.dateTime);
    QCOMPARE(rec.TaskCount, r.taskCount);
    QCOMPARE(rec.BestLength, r.bestLength);
    QCOMPARE(rec.ShortestLength, r.shortest);
    QCOMPARE(rec.LongestLength, r.longest);
    // Record index FirstLen takes list entry 0, and each following index takes the next entry.
    for (int n = Record::FirstLen; n <= Record::LastLen; ++n) {
        QCOMPARE(rec.Trials[n], r.trials[n - Record::FirstLen]);
        QCOMPARE(rec.Right[n], r.right[n - Record::FirstLen]);
    }
}

// Reads the fixture, checks the fields, writes the record and compares.
template <class Record>
void roundTrip(const QByteArray &fixture, const std::function<void(const Record &)> &check)
{
    // The bytes must be exactly one record long; otherwise the final comparison with what was
    // written could not match a single record.
    QCOMPARE(qint64(fixture.size()), Record::RecordSize);
    QBuffer in;
    in.setData(fixture);
    in.open(QIODevice::ReadOnly);
    Record rec;
    QVERIFY(rec.Read(in));
    check(rec);
    QBuffer out;
    out.open(QIODevice::WriteOnly);
    QVERIFY(rec.Write(out));
    // Writing back must reproduce every byte, so a field the reader drops or the writer places
    // differently makes this comparison fail.
    QCOMPARE(out.data(), fixture);
}

// The buffer holds one whole record followed by the same record less its last byte; a 1624-byte
// memo record gives 3247 bytes. The result is true only if the first Read succeeds and the second,
// one byte short, fails.
template <class Record> bool readsCutShort(const QByteArray &one)
{
    QBuffer in;
    in.setData(one + one.left(one.size() - 1));
    in.open(QIODevice::ReadOnly);
    Record rec;
    // If the first Read fails, && skips the second and the result is false.
    return rec.Read(in) && !rec.Read(in);
}

} // namespace

class TestResultRecords : public QObject
{
    Q_OBJECT

private slots:
    // The second argument to Fx::teleRecord makes the earlier copies inside the record differ; the
    // rows cover a real best length, the -999 form and differing copies.
    void telephoneRecord_data()
    {
        QTest::addColumn<qint32>("bestLength");
        QTest::addColumn<int>("earlierCopiesDiffer");
        QTest::newRow("with a best length") << 7 << 0;
        QTest::newRow("no best length (-999)") << -999 << 0;
        QTest::newRow("copies differ: the last one counts") << 7 << 5;
    }
    void telephoneRecord()
    {
        QFETCH(qint32, bestLength);
        QFETCH(int, earlierCopiesDiffer);
        const Fx::SpanRecord r = spanFixture(13, bestLength);
        const QByteArray fixture = Fx::teleRecord(r, earlierCopiesDiffer);
        QBuffer in;
        in.setData(fixture);
        in.open(QIODevice::ReadOnly);
        tTeleStat rec;
        QVERIFY(rec.Read(in));
        // The fields equal r even in the row whose earlier copies differ, so what is read comes
        // from the last copy.
        checkSpanFields(rec, r);
        // Written back, every copy holds the counters that were read.
        QCOMPARE(rec.toBytes(), Fx::teleRecord(r));
    }

    void memoRecord_data()
    {
        QTest::addColumn<int>("earlierCopiesDiffer");
        QTest::newRow("identical copies") << 0;
        QTest::newRow("copies differ: the last one counts") << 3;
    }
    void memoRecord()
    {
        QFETCH(int, earlierCopiesDiffer);
        const Fx::SpanRecord r = spanFixture(20, 5);
        const QByteArray fixture = Fx::memoRecord(r, earlierCopiesDiffer);
        // The memo record with 20 lengths is pinned at 1624 bytes here as well as through
        // RecordSize in roundTrip.
        QCOMPARE(fixture.size(), 1624);
        QBuffer in;
        in.setData(fixture);
        in.open(QIODevice::ReadOnly);
        tBmpSndStat rec;
        QVERIFY(rec.Read(in));
        checkSpanFields(rec, r);
        QCOMPARE(rec.toBytes(), Fx::memoRecord(r));
    }

    void identicalCopiesRoundTrip()
    {
        const Fx::SpanRecord tele = spanFixture(13, -999);
        // -999 for the telephone record and 12 for the memo record cover the best length with and
        // without a value.
        roundTrip<tTeleStat>(Fx::teleRecord(tele), [&](const tTeleStat &rec) { checkSpanFields(rec, tele); });
        const Fx::SpanRecord memo = spanFixture(20, 12);
        roundTrip<tBmpSndStat>(Fx::memoRecord(memo),
                               [&](const tBmpSndStat &rec) { checkSpanFields(rec, memo); });
    }

    void levelRecords()
    {
        // The asked and correct counters include 0 and 65535, both ends of the quint16 range, so a
        // value that is clipped or read as signed shows up.
        const QByteArray fixture = Fx::katRecord(38168.5, {4, 0, 2, 65535}, {3, 0, 1, 65535});
        auto check = [](const tKatStat &rec) {
            QCOMPARE(rec.Kind, qint16(2));
            QCOMPARE(rec.DateTime, 38168.5);
            QCOMPARE(rec.Asked.values, (std::array<quint16, 4>{4, 0, 2, 65535}));
            QCOMPARE(rec.Correct.values, (std::array<quint16, 4>{3, 0, 1, 65535}));
        };
        // The same bytes are given to both level record types, so the two must read and write one
        // layout.
        roundTrip<tWortKatStat>(fixture, check);
        roundTrip<tBmpKatStat>(fixture, check);
    }

    void newRecordsHaveTheirDefaults()
    {
        // A new telephone record starts with 3 as both its shortest and longest length, and a memo
        // record with 1 as its shortest.
        QCOMPARE(tTeleStat().ShortestLength, quint16(3));
        QCOMPARE(tTeleStat().LongestLength, quint16(3));
        QCOMPARE(tBmpSndStat().ShortestLength, quint16(1));
        QCOMPARE(tTeleStat().Kind, qint16(2));
        QCOMPARE(tWortKatStat().Kind, qint16(2));
    }

    void readerRefusesRecordCutShort()
    {
        // Each of the four record types must refuse a record that ends one byte early.
        QVERIFY(readsCutShort<tTeleStat>(Fx::teleRecord(spanFixture(13, 5))));
        QVERIFY(readsCutShort<tBmpSndStat>(Fx::memoRecord(spanFixture(20, 5))));
        QVERIFY(readsCutShort<tWortKatStat>(Fx::katRecord(1, {1, 1, 1, 1}, {1, 1, 1, 1})));
        QVERIFY(readsCutShort<tBmpKatStat>(Fx::katRecord(1, {1, 1, 1, 1}, {1, 1, 1, 1})));
    }

#ifdef Q_OS_UNIX
    // A record that does not fit on the disk is taken back whole, so the
    // file never ends in half a record.
    void failedAppendLeavesTheFileAsItWas()
    {
        QTemporaryDir dir;
        const QString name = dir.filePath("MaxTS_04_06.dat");
        const QByteArray first = Fx::teleRecord(spanFixture(13, 5));
        Fx::writeFile(name, first);
        QFile file(name);
        // Unbuffered sends each write straight to the file, so the size limit is met inside
        // AppendWhole and not later at close.
        QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Append | QIODevice::Unbuffered));
        tTeleStat rec;
        QString error;
        {
            // The limit of 1000 holds only inside this block and is lifted before the next append.
            Fx::FileSizeLimit limit(1000);
            QVERIFY(!AppendWhole(file, rec.toBytes(), &error));
        }
        QVERIFY(!error.isEmpty());
        // After the failed append the same open file accepts a whole record.
        QVERIFY(AppendWhole(file, rec.toBytes())); // the file still takes records
        file.close();
        // The file holds the first record and the one successful append, with no bytes left from
        // the refused attempt.
        QCOMPARE(Fx::readFile(name), first + rec.toBytes());
    }
#endif
};

QTEST_GUILESS_MAIN(TestResultRecords)
#include "tst_resultrecords.moc"
