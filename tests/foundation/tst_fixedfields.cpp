/*
 * Checks the fixed-size record fields. A short text is a length byte, then its Windows-1252 bytes,
 * then zeros up to ShortTextSize, and the encoder refuses texts that will not fit or encode rather
 * than cutting them. The reader trusts the length byte alone. FieldWriter appends numbers
 * little-endian and texts as short fields, keeps writing after a refused text and reports the
 * first problem. The LE helpers read and write 16, 32 and 64-bit values byte for byte.
 */
#include "FixedFields.h"

#include <QTest>

#include <cmath>
#include <limits>

class TestFixedFields : public QObject
{
    Q_OBJECT
private slots:
    // Writers refuse what a short text cannot hold instead of cutting it;
    // a cut name once made two detectives share their files.
    void shortTextsAreStoredWholeOrRefused_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("problem"); // empty: stored
        QTest::newRow("empty") << QString() << QString();
        // 255 is the most the length byte can state, so this is the longest text that is stored.
        QTest::newRow("255 characters") << QString(255, 'x') << QString();
        // These characters lie outside Latin-1 but inside Windows-1252, so they are stored.
        QTest::newRow("Windows-1252 beyond Latin-1") << QString::fromUtf8("€ „Zitat“ Œ") << QString();
        QTest::newRow("256 characters") << QString(256, 'x') << QStringLiteral("länger als 255 Zeichen");
        QTest::newRow("character the code page lacks")
            << QStringLiteral("Ωmega") << QStringLiteral("nicht gespeichert werden können");
    }
    void shortTextsAreStoredWholeOrRefused()
    {
        QFETCH(QString, text);
        QFETCH(QString, problem);
        const std::optional<QByteArray> field = EncodeShortText(text);
        QCOMPARE(ShortTextProblem(text).isEmpty(), problem.isEmpty());
        if (!problem.isEmpty()) {
            QVERIFY(!field);
            QVERIFY2(ShortTextProblem(text).contains(problem), qPrintable(ShortTextProblem(text)));
            return;
        }
        QVERIFY(field);
        QCOMPARE(field->size(), ShortTextSize);
        // The first byte holds the character count, which equals the byte count because each
        // character takes one byte.
        QCOMPARE(int(quint8(field->at(0))), text.size());
        // After the text everything up to ShortTextSize is zero; "ok" becomes length 2, then 'o'
        // and 'k', then zeros.
        QCOMPARE(field->mid(1 + text.size()), QByteArray(ShortTextSize - 1 - text.size(), '\0'));
        QCOMPARE(DecodeShortText(field->constData()), text);
    }

    // Readers take the length byte as it stands: filler may hold anything.
    void readersTakeWhatTheLengthByteSays()
    {
        // Filler of 0xAA shows that the reader stops at the stated length and ignores the rest.
        QByteArray field(ShortTextSize, '\xAA');
        field[0] = 3;
        field.replace(1, 3, "Max");
        QCOMPARE(DecodeShortText(field.constData()), QStringLiteral("Max"));
        field[0] = char(255);
        // A length byte of 255 reads 255 characters, filler included.
        QCOMPARE(DecodeShortText(field.constData()).size(), 255);
        field[0] = 0;
        QCOMPARE(DecodeShortText(field.constData()), QString());
    }

    void writerKeepsTheLayoutAndTheFirstProblem()
    {
        FieldWriter out;
        out.u16(0xBEEF);
        // A refused text still takes its ShortTextSize bytes, so later fields keep their offsets;
        // the size check below counts all three texts.
        QVERIFY(!out.text(QString(300, 'a')));
        // Each call reports on its own text, even after an earlier failure.
        QVERIFY(out.text(QStringLiteral("ok")));
        out.text(QStringLiteral("Ωmega"));
        out.i32(-2);
        out.f64(-0.5);
        QVERIFY(!out.ok());
        // The reported error is the first one, for the overlong text, not the later one for the
        // unencodable text.
        QVERIFY(out.error().contains(QStringLiteral("länger als")));
        QCOMPARE(out.bytes().size(), 2 + 3 * ShortTextSize + 4 + 8);
        const char *b = out.bytes().constData();
        QCOMPARE(LE::u16(b), quint16(0xBEEF));
        // Little-endian order puts 0xEF before 0xBE.
        QCOMPARE(QByteArray(b, 2), QByteArray("\xEF\xBE"));
        QCOMPARE(DecodeShortText(b + 2 + ShortTextSize), QStringLiteral("ok"));
        QCOMPARE(LE::i32(b + 2 + 3 * ShortTextSize), -2);
        // -2 is written in two's complement, lowest byte first.
        QCOMPARE(QByteArray(b + 2 + 3 * ShortTextSize, 4), QByteArray("\xFE\xFF\xFF\xFF"));
        QCOMPARE(LE::f64(b + 2 + 3 * ShortTextSize + 4), -0.5);
    }

    void numbersRoundTripInLittleEndian()
    {
        char b[8];
        // Signed values are written through their unsigned bit pattern and read back as signed.
        LE::put16(b, quint16(qint16(-1064)));
        QCOMPARE(LE::i16(b), qint16(-1064));
        LE::put32(b, 0x80000000u);
        QCOMPARE(LE::i32(b), std::numeric_limits<qint32>::min());
        QCOMPARE(LE::u32(b), 0x80000000u);
        // 2004-06-01 23:59 as a day count, bit for bit.
        const double day = 38139.99930555555;
        LE::putF64(b, day);
        QCOMPARE(LE::f64(b), day);
        LE::putF64(b, std::numeric_limits<double>::quiet_NaN());
        // NaN never equals itself, so isnan is the way to check that it survives the round trip.
        QVERIFY(std::isnan(LE::f64(b)));
    }
};

QTEST_GUILESS_MAIN(TestFixedFields)
#include "tst_fixedfields.moc"
