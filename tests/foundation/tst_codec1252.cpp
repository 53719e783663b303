/*
 * Checks the Windows-1252 codec. Every byte must decode to one character and encode back to
 * itself, and bytes the code page defines must match the system converter. German texts must map
 * to their expected bytes in both directions. Characters outside the code page must make encode
 * return no value and canEncode return false.
 */
#include "Codec1252.h"

#include <QStringDecoder>
#include <QTest>

class TestCodec1252 : public QObject
{
    Q_OBJECT
private slots:
    void everyByteSurvivesARoundTrip()
    {
        QByteArray all;
        for (int b = 0; b < 256; ++b)
            all.append(char(b));
        const QString text = Win1252::decode(all);
        QCOMPARE(text.size(), 256);
        const auto back = Win1252::encode(text);
        QVERIFY(back.has_value());
        // Even the five bytes the code page leaves undefined must come back unchanged.
        QCOMPARE(*back, all);
    }

    // The table must agree with the system's own Windows-1252 converter
    // wherever the code page defines a character.
    void agreesWithSystemConverter()
    {
        QStringDecoder system("windows-1252");
        // The test is skipped rather than failed where the platform has no such converter.
        if (!system.isValid())
            QSKIP("no system converter for windows-1252 here");
        for (int b = 0; b < 256; ++b) {
            if (b == 0x81 || b == 0x8D || b == 0x8F || b == 0x90 || b == 0x9D)
                continue; // undefined in the code page
            const QByteArray byte(1, char(b));
            const QString expected = system.decode(byte);
            QCOMPARE(Win1252::decode(byte), expected);
        }
    }

    void germanTextsEncode_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QByteArray>("bytes");
        // The literals are split because a hex escape swallows every following hex digit: \xDFe
        // would be read as one escape.
        QTest::newRow("umlauts and sharp s") << QStringLiteral("Größe Äpfel") << QByteArray("Gr\xF6\xDF" "e \xC4pfel");
        // The euro sign, low and high quotes and en dash lie in 0x80 to 0x9F, where Windows-1252
        // differs from Latin-1.
        QTest::newRow("euro and quotes") << QStringLiteral("€ „Akte“ –") << QByteArray("\x80 \x84" "Akte\x93 \x96");
        // An empty text still encodes to a value: an empty byte array.
        QTest::newRow("empty") << QString() << QByteArray();
    }
    void germanTextsEncode()
    {
        QFETCH(QString, text);
        QFETCH(QByteArray, bytes);
        const auto encoded = Win1252::encode(text);
        QVERIFY(encoded.has_value());
        QCOMPARE(*encoded, bytes);
        QCOMPARE(Win1252::decode(bytes), text);
    }

    void unstorableCharactersAreRefused_data()
    {
        QTest::addColumn<QString>("text");
        QTest::newRow("polish l") << QStringLiteral("Łukasz");
        QTest::newRow("cyrillic") << QStringLiteral("Иван");
        QTest::newRow("emoji") << QStringLiteral("Max 🙂");
        QTest::newRow("greek") << QStringLiteral("α");
    }
    void unstorableCharactersAreRefused()
    {
        QFETCH(QString, text);
        // Encode and canEncode must agree when they refuse a text.
        QVERIFY(!Win1252::encode(text).has_value());
        QVERIFY(!Win1252::canEncode(text));
    }
};

QTEST_GUILESS_MAIN(TestCodec1252)
#include "tst_codec1252.moc"
