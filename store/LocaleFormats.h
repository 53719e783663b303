#pragma once

#include <QDate>
#include <QLocale>
#include <QString>
#include <QTime>
#include <optional>

// The system's date, time and number formats as the program shows and
// exports them: what a German Windows shows by default (30.06.2004,
// 09:05:07, 75,00). Dates always carry four-digit years, times no time
// zone; the locale's order and separators are kept. Where the system
// locale is "C"/POSIX (no language set) the program's language, German,
// is used.

// The locale the formats come from; tests set one (setting QLocale::c()
// stands for a system without a language).
QLocale FormatLocale();
void SetFormatLocale(const QLocale &locale);
void ResetFormatLocale();

QString ShortDateFormat(); // "dd.MM.yyyy" under German settings
QString LongTimeFormat();  // "HH:mm:ss" under German settings
QString ShortDateText(QDate date);
QString LongTimeText(QTime time);
// Fixed notation with the locale's decimal separator and no grouping.
QString FixedText(double value, int decimals = 2);

// A date typed in the short date format, with a two- or four-digit year;
// single-digit days and months are accepted. A two-digit year lies within
// 80 years before and 19 years after today's year.
std::optional<QDate> ReadShortDate(const QString &text, QDate today = QDate::currentDate());
