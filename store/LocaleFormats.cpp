/*
 * Derives the program's date, time and number formats from a locale that tests may override,
 * falling back to German when the locale has no language. A format is split into pieces, each
 * either one pattern letter repeated or literal text. The pieces are edited one by one (years
 * widened to four digits, the time zone letter dropped) and then joined back, with literals quoted
 * again where Qt would read them as letters. ReadShortDate parses typed dates against the same
 * short format. It matches numeric fields itself so that two- and four-digit years both work, and
 * leaves other formats to QLocale.
 */
#include "LocaleFormats.h"

#include <QRegularExpression>

#include <algorithm>

namespace {

// A function-local static, so the override exists on first use; empty means the system locale is
// used.
std::optional<QLocale> &overrideLocale()
{
    static std::optional<QLocale> locale;
    return locale;
}

// A date or time format split into runs of one pattern letter and literal
// text (quoted parts of the format are literal, quotes removed).
struct Piece
{
    QChar letter; // null for literal text
    int length = 0;
    QString literal;
};

bool isPatternLetter(QChar c)
{
    return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z');
}

QList<Piece> splitFormat(const QString &format)
{
    QList<Piece> pieces;
    // Adjacent literal text is merged into one piece, so later edits see a single literal between
    // two fields.
    auto addLiteral = [&](const QString &text) {
        if (!pieces.isEmpty() && pieces.last().letter.isNull())
            pieces.last().literal += text;
        else
            pieces.append({QChar(), 0, text});
    };
    for (qsizetype i = 0; i < format.size();) {
        const QChar c = format.at(i);
        if (c == u'\'') {
            QString text;
            qsizetype j = i + 1;
            for (; j < format.size(); ++j) {
                if (format.at(j) == u'\'') {
                    // Inside quotes, two quotes stand for one literal quote and a lone quote ends
                    // the run; a run with no closing quote goes to the end of the format.
                    if (j + 1 < format.size() && format.at(j + 1) == u'\'') {
                        text += u'\'';
                        ++j;
                        continue;
                    }
                    break;
                }
                text += format.at(j);
            }
            // A quote followed at once by another quote, or by the end of the format, gives one
            // literal quote.
            addLiteral(j == i + 1 ? QStringLiteral("'") : text);
            i = j + 1;
        } else if (isPatternLetter(c)) {
            qsizetype j = i;
            while (j < format.size() && format.at(j) == c)
                ++j;
            pieces.append({c, int(j - i), {}});
            i = j;
        } else {
            addLiteral(QString(c));
            ++i;
        }
    }
    return pieces;
}

// A literal holding a letter or a quote is wrapped in quotes, with its own quotes doubled, so Qt
// reads it as text: a literal "h" becomes "'h'", while "." or ", " stays bare.
QString joinFormat(const QList<Piece> &pieces)
{
    QString format;
    for (const Piece &p : pieces) {
        if (!p.letter.isNull()) {
            format += QString(p.length, p.letter);
        } else if (std::any_of(p.literal.begin(), p.literal.end(),
                               [](QChar c) { return isPatternLetter(c) || c == u'\''; })) {
            QString quoted = p.literal;
            quoted.replace(u'\'', QStringLiteral("''"));
            format += u'\'' + quoted + u'\'';
        } else {
            format += p.literal;
        }
    }
    return format;
}

} // namespace

QLocale FormatLocale()
{
    const QLocale locale = overrideLocale() ? *overrideLocale() : QLocale::system();
    // QLocale::c() reports the language C, so it is replaced by German/Germany as well.
    if (locale.language() == QLocale::C)
        return QLocale(QLocale::German, QLocale::Germany);
    return locale;
}

void SetFormatLocale(const QLocale &locale)
{
    overrideLocale() = locale;
}

void ResetFormatLocale()
{
    overrideLocale().reset();
}

QString ShortDateFormat()
{
    // Qt's short formats use two-digit years ("dd.MM.yy"); a spreadsheet
    // and a therapist need the century.
    QList<Piece> pieces = splitFormat(FormatLocale().dateFormat(QLocale::ShortFormat));
    // Only year pieces change: "dd.MM.yy" becomes "dd.MM.yyyy", and "yyyy" stays as it is.
    for (Piece &p : pieces)
        if (p.letter == u'y')
            p.length = 4;
    return joinFormat(pieces);
}

QString LongTimeFormat()
{
    // Qt's long time format ends with the time zone ("HH:mm:ss t"), which
    // the system's own time display does not show.
    QList<Piece> kept;
    // Example: "HH:mm:ss t" splits into HH, ":", mm, ":", ss, " ", t. The t is skipped and the
    // trailing " " is removed below, leaving "HH:mm:ss".
    for (const Piece &p : splitFormat(FormatLocale().timeFormat(QLocale::LongFormat))) {
        if (p.letter == u't')
            continue;
        if (p.letter.isNull() && !kept.isEmpty() && kept.last().letter.isNull())
            kept.last().literal += p.literal; // the blanks around the zone meet
        else
            kept.append(p);
    }
    // Drop the blank that separated the zone, wherever it was.
    for (Piece &p : kept)
        if (p.letter.isNull() && p.literal.trimmed().isEmpty() && p.literal.size() > 1)
            p.literal = QStringLiteral(" ");
    if (!kept.isEmpty() && kept.first().letter.isNull() && kept.first().literal.trimmed().isEmpty())
        kept.removeFirst();
    if (!kept.isEmpty() && kept.last().letter.isNull() && kept.last().literal.trimmed().isEmpty())
        kept.removeLast();
    return joinFormat(kept);
}

QString ShortDateText(QDate date)
{
    return FormatLocale().toString(date, ShortDateFormat());
}

QString LongTimeText(QTime time)
{
    return FormatLocale().toString(time, LongTimeFormat());
}

QString FixedText(double value, int decimals)
{
    QLocale locale = FormatLocale();
    // Without this, 1234.5 would read "1.234,50" under German settings instead of "1234,50".
    locale.setNumberOptions(QLocale::OmitGroupSeparator);
    return locale.toString(value, 'f', decimals);
}

std::optional<QDate> ReadShortDate(const QString &text, QDate today)
{
    const QString typed = text.trimmed();
    if (typed.isEmpty())
        return std::nullopt;
    const QList<Piece> pieces = splitFormat(FormatLocale().dateFormat(QLocale::ShortFormat));

    // Numeric formats (all the short formats in use) are matched field by
    // field, so that the year may have two or four digits.
    QString pattern = QStringLiteral("^");
    QList<QChar> order;
    bool numeric = true;
    // A day or month with more than two letters (such as "MMM") makes the format non-numeric, and
    // parsing then falls back to QLocale::toDate.
    for (const Piece &p : pieces) {
        if (p.letter.isNull()) {
            pattern += QRegularExpression::escape(p.literal);
        } else if ((p.letter == u'd' || p.letter == u'M') && p.length <= 2) {
            pattern += QStringLiteral("(\\d{1,2})");
            order.append(p.letter);
        } else if (p.letter == u'y') {
            pattern += QStringLiteral("(\\d{4}|\\d{2})");
            order.append(p.letter);
        } else {
            numeric = false;
        }
    }
    pattern += u'$';
    // The fallback also covers formats that lack one of the three fields or repeat one.
    if (!numeric || order.size() != 3) {
        const QDate date = FormatLocale().toDate(typed, ShortDateFormat());
        return date.isValid() ? std::optional<QDate>(date) : std::nullopt;
    }
    const QRegularExpressionMatch match = QRegularExpression(pattern).match(typed);
    if (!match.hasMatch())
        return std::nullopt;
    int day = 0, month = 0, year = 0;
    // Capture groups are numbered in the order the fields appear, so order[i] names the field held
    // by group i + 1.
    for (int i = 0; i < order.size(); ++i) {
        const QString field = match.captured(i + 1);
        const int value = field.toInt();
        if (order[i] == u'd') {
            day = value;
        } else if (order[i] == u'M') {
            month = value;
        } else if (field.size() == 2) {
            const int first = today.year() - 80;
            // C++ % can be negative, so the sum is taken modulo 100 twice. For today's year 2024,
            // first is 1944: "44" gives 1944 and "43" gives 2043, so two-digit years span 1944 to
            // 2043.
            year = first + ((value - first) % 100 + 100) % 100;
        } else {
            year = value;
        }
    }
    // An impossible date such as 31.02 makes QDate invalid, and the answer is then nullopt.
    const QDate date(year, month, day);
    return date.isValid() ? std::optional<QDate>(date) : std::nullopt;
}
