/*
 * Checks the conversions between day counts and dates, month indexing, and how dates, times and
 * numbers are written and read under a chosen format locale. A day count is a double: its whole
 * part counts days from 30 December 1899 and its fraction is the time of day. The formatting tests
 * set the locale through SetFormatLocale before calling the text functions, so each row depends on
 * that call coming first.
 */
#include "DayCount.h"
#include "LocaleFormats.h"

#include <QTest>

class TestFormats : public QObject
{
    Q_OBJECT

private slots:
    // Runs after every test row, so a locale set by one row cannot change what the next row
    // expects.
    void cleanup() { ResetFormatLocale(); }

    void dayCountToDateTime_data()
    {
        QTest::addColumn<double>("days");
        QTest::addColumn<QDateTime>("expected");
        QTest::newRow("origin") << 0.0 << QDateTime(QDate(1899, 12, 30), QTime(0, 0));
        // Truncating would show 23:58:59.
        QTest::newRow("23:59 rounds up to the minute")
            << 38168.99930555555 << QDateTime(QDate(2004, 6, 30), QTime(23, 59));
        QTest::newRow("noon") << 38168.5 << QDateTime(QDate(2004, 6, 30), QTime(12, 0));
        // 0.0000000001 of a day is under a hundredth of a millisecond, so rounding carries the
        // time over into 1 July 00:00.
        QTest::newRow("a hair before midnight is the next day")
            << 38168.9999999999 << QDateTime(QDate(2004, 7, 1), QTime(0, 0));
        // -1.25 splits into day -1 (29 December 1899) plus a quarter day counted forward (06:00),
        // not back from midnight.
        QTest::newRow("before the origin: whole day negative, time positive")
            << -1.25 << QDateTime(QDate(1899, 12, 29), QTime(6, 0));
    }
    void dayCountToDateTime()
    {
        QFETCH(double, days);
        QFETCH(QDateTime, expected);
        QCOMPARE(DayCountToDateTime(days), expected);
    }

    void roundTrip_data()
    {
        QTest::addColumn<QDateTime>("at");
        QTest::newRow("with seconds") << QDateTime(QDate(2004, 6, 30), QTime(9, 5, 7));
        QTest::newRow("with milliseconds") << QDateTime(QDate(2031, 1, 1), QTime(23, 59, 59, 999));
        QTest::newRow("before the origin") << QDateTime(QDate(1899, 12, 29), QTime(6, 0));
    }
    // The 23:59:59.999 row shows that whatever rounding the conversion applies keeps milliseconds.
    void roundTrip()
    {
        QFETCH(QDateTime, at);
        QCOMPARE(DayCountToDateTime(DateTimeToDayCount(at)), at);
    }

    void impossibleCountsGiveNoDate_data()
    {
        QTest::addColumn<double>("days");
        QTest::newRow("nan") << qQNaN();
        QTest::newRow("infinity") << qInf();
        QTest::newRow("absurd") << 1e300;
    }
    // NaN, infinity and 1e300 must each give an invalid date rather than a wrapped or clamped one.
    void impossibleCountsGiveNoDate()
    {
        QFETCH(double, days);
        QVERIFY(!DayCountToDateTime(days).isValid());
    }

    void monthIndex()
    {
        // The index is year × 12 + month. 38168.99 is late on 30 June 2004, so it gives June;
        // 38169 is 1 July.
        QCOMPARE(MonthIndex(38168.99), 2004 * 12 + 6);
        QCOMPARE(MonthIndex(38169), 2004 * 12 + 7);
        QCOMPARE(DateToDayCount(QDate(2004, 6, 30)), 38168.0);
    }

    void formats_data()
    {
        QTest::addColumn<QLocale>("locale");
        QTest::addColumn<QString>("date");
        QTest::addColumn<QString>("time");
        QTest::addColumn<QString>("percent");
        const QDate d(2004, 6, 30);
        QTest::newRow("German: four-digit year, no zone, comma")
            << QLocale(QLocale::German, QLocale::Germany) << "30.06.2004"
            << "09:05:07"
            << "75,00";
        // The C locale has no language of its own, and it is expected to give the German forms.
        QTest::newRow("system without language uses German") << QLocale::c() << "30.06.2004"
                                                             << "09:05:07"
                                                             << "75,00";
        QTest::newRow("US order and separators kept")
            << QLocale(QLocale::English, QLocale::UnitedStates) << "6/30/2004"
            << "9:05:07 AM"
            << "75.00";
        QTest::newRow("Dutch dashes") << QLocale(QLocale::Dutch, QLocale::Netherlands) << "30-06-2004"
                                      << "09:05:07"
                                      << "75,00";
    }
    void formats()
    {
        QFETCH(QLocale, locale);
        QFETCH(QString, date);
        QFETCH(QString, time);
        QFETCH(QString, percent);
        SetFormatLocale(locale);
        QCOMPARE(ShortDateText(QDate(2004, 6, 30)), date);
        QCOMPARE(LongTimeText(QTime(9, 5, 7)), time);
        // FixedText writes two decimals with the locale's separator: 75 becomes 75,00 or 75.00.
        QCOMPARE(FixedText(75), percent);
    }

    void noGroupingInNumbers()
    {
        SetFormatLocale(QLocale(QLocale::German, QLocale::Germany));
        // No thousands separator is wanted, and 200/3 rounds to 66,67.
        QCOMPARE(FixedText(6553500), QStringLiteral("6553500,00"));
        QCOMPARE(FixedText(200.0 / 3), QStringLiteral("66,67"));
    }

    void readShortDate_data()
    {
        QTest::addColumn<QLocale>("locale");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QDate>("expected"); // invalid: refused
        const QLocale de(QLocale::German, QLocale::Germany);
        const QLocale us(QLocale::English, QLocale::UnitedStates);
        QTest::newRow("four-digit year") << de << "30.06.2004" << QDate(2004, 6, 30);
        // Two-digit years are resolved against the reference date that ReadShortDate gets. With 1
        // March 2025, 04 reads as 2004 and 71 as 1971.
        QTest::newRow("two-digit year") << de << "30.06.04" << QDate(2004, 6, 30);
        QTest::newRow("single digits") << de << "1.6.04" << QDate(2004, 6, 1);
        QTest::newRow("blanks around") << de << " 01.06.2004 " << QDate(2004, 6, 1);
        QTest::newRow("two-digit year of the last century") << de << "24.12.71" << QDate(1971, 12, 24);
        QTest::newRow("29 February of a two-digit leap year") << de << "29.02.00" << QDate(2000, 2, 29);
        QTest::newRow("no such day") << de << "31.02.2004" << QDate();
        // A year must have either two or four digits.
        QTest::newRow("three-digit year") << de << "30.06.204" << QDate();
        QTest::newRow("other order") << de << "2004-06-30" << QDate();
        QTest::newRow("empty") << de << "" << QDate();
        QTest::newRow("US order") << us << "6/30/04" << QDate(2004, 6, 30);
        // Each locale reads only its own order and separators.
        QTest::newRow("US order refuses German") << us << "30.06.2004" << QDate();
    }
    void readShortDate()
    {
        QFETCH(QLocale, locale);
        QFETCH(QString, text);
        QFETCH(QDate, expected);
        SetFormatLocale(locale);
        // A refused text gives an empty optional, which is compared as an invalid QDate.
        const std::optional<QDate> read = ReadShortDate(text, QDate(2025, 3, 1));
        QCOMPARE(read.value_or(QDate()), expected);
    }
};

QTEST_GUILESS_MAIN(TestFormats)
#include "tst_formats.moc"
