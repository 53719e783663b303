/*
 * Turns the feedback values into texts: whole numbers and percents with "--" for a missing value,
 * the mode and level headings, and the sentences a screen reader speaks for each page. The two
 * constructors mark every rate, mean and earlier maximum as missing (-999), so a place the owner
 * never fills reads "--" or "kein Wert". Each description walks the levels 1..4 or the modes 1..3
 * in order, makes one clause per value place, joins them with "; " and ends with the run counts.
 */
#include "FeedbackData.h"

#include <QLocale>
#include <QStringList>
#include <cmath>

// Every rate starts missing, so a level no run asked shows "--" and not 0%.
tKatFeedbackData::tKatFeedbackData()
{
    TodayWord.fill(NoFeedbackValue);
    EarlierWord.fill(NoFeedbackValue);
    TodayPicture.fill(NoFeedbackValue);
    EarlierPicture.fill(NoFeedbackValue);
}

tSeqFeedbackData::tSeqFeedbackData()
{
    TeleSafeToday.fill(NoFeedbackValue);
    MemoSafeToday.fill(NoFeedbackValue);
    TeleSafeBefore.fill(NoFeedbackValue);
    MemoSafeBefore.fill(NoFeedbackValue);
    // The maxima are integers, so they get the marker cast to qint32; SeqFeedbackDescription
    // compares against the same cast value.
    TeleBestBefore.fill(qint32(NoFeedbackValue));
    MemoBestBefore.fill(qint32(NoFeedbackValue));
}

bool IsNoValue(double value)
{
    // NaN and infinities count as missing too, so they print "--" and never "nan" or "inf".
    return value == NoFeedbackValue || !std::isfinite(value);
}

QString NoDecimalsText(double value)
{
    if (IsNoValue(value))
        return QStringLiteral("--");
    // std::round sends halves away from zero; the text itself then has no
    // fraction left to round.
    const double whole = std::round(value);
    // The check also catches -0.0: -0.4 rounds to -0.0, and without it the text would read "-0".
    return QString::number(whole == 0 ? 0.0 : whole, 'f', 0);
}

QString PercentText(double value)
{
    if (IsNoValue(value))
        return QStringLiteral("--");
    return NoDecimalsText(value) + QLatin1Char('%');
}

QString SeqModeHeading(int mode)
{
    switch (mode) {
    case 1:
        return QStringLiteral("Hören");
    case 2:
        return QStringLiteral("Sehen");
    case 3:
        return QStringLiteral("Hören und Sehen");
    default:
        return QString();
    }
}

QString KatLevelLabel(int level)
{
    static const char *const numerals[] = {"I", "II", "III", "IV"};
    // Outside 1..4 the result is empty, which keeps numerals from being read past its end; level 3
    // gives numerals[2], "Stufe III".
    if (level < 1 || level > 4)
        return QString();
    return QStringLiteral("Stufe ") + QLatin1String(numerals[level - 1]);
}

namespace {

const QLocale &german()
{
    // Built once; the German locale writes a decimal comma, so a mean of 4.5 is spoken "4,5".
    static const QLocale locale(QLocale::German, QLocale::Germany);
    return locale;
}

QString spokenPercent(double value)
{
    return IsNoValue(value) ? QStringLiteral("kein Wert") : NoDecimalsText(value) + QStringLiteral(" %");
}

QString spokenLength(double value)
{
    return IsNoValue(value) ? QStringLiteral("kein Wert") : german().toString(value, 'f', 1);
}

QString spokenCount(double value)
{
    // No earlier count is spoken as "0" rather than "kein Wert".
    return IsNoValue(value) ? QStringLiteral("0") : NoDecimalsText(value);
}

} // namespace

QString KatFeedbackDescription(const tKatFeedbackData &data)
{
    QStringList parts;
    const auto rows = [&](const QString &name, const tIndexed<double, 1, 4> &today,
                          const tIndexed<double, 1, 4> &earlier) {
        for (int level = 1; level <= 4; ++level)
            parts << name + QStringLiteral(", ") + KatLevelLabel(level) + QStringLiteral(": heute ") +
                         spokenPercent(today[level]) + QStringLiteral(", früher ") +
                         spokenPercent(earlier[level]);
    };
    rows(QStringLiteral("Wörter"), data.TodayWord, data.EarlierWord);
    rows(QStringLiteral("Bilder"), data.TodayPicture, data.EarlierPicture);
    // The two run counts fill %1 and %2 one at a time; the last arg call fills %3 and %4 with the
    // two strings.
    parts << QStringLiteral("Übungen heute: %1 Wörter, %2 Bilder; früher: %3 Wörter, %4 Bilder")
                 .arg(data.WordRunsToday)
                 .arg(data.PictureRunsToday)
                 .arg(spokenCount(data.WordTotal), spokenCount(data.PictureTotal));
    return parts.join(QStringLiteral("; "));
}

QString SeqFeedbackDescription(const tSeqFeedbackData &data)
{
    QStringList parts;
    const auto row = [&](const QString &name, int mode, double today, double before, qint32 best,
                         quint16 runsToday, double runsBefore) {
        QString text =
            name + QStringLiteral(", ") + SeqModeHeading(mode) +
            QStringLiteral(": sicheres Ergebnis heute ") + spokenLength(today) + QStringLiteral(", früher ") +
            spokenLength(before) + QStringLiteral(", max. Ergebnis früher ") +
            (best == qint32(NoFeedbackValue) ? QStringLiteral("kein Wert") : QString::number(best)) +
            QStringLiteral(", Übungen heute %1, früher %2").arg(runsToday).arg(spokenCount(runsBefore));
        parts << text;
    };
    // Per mode the telephone clause comes before the memo clause, so the order runs Telefon Hören,
    // Memo Hören, Telefon Sehen and so on.
    for (int mode = 1; mode <= 3; ++mode) {
        row(QStringLiteral("Telefon"), mode, data.TeleSafeToday[mode], data.TeleSafeBefore[mode],
            data.TeleBestBefore[mode], data.TeleRunsToday[mode], data.TeleCount[mode]);
        row(QStringLiteral("Memo"), mode, data.MemoSafeToday[mode], data.MemoSafeBefore[mode],
            data.MemoBestBefore[mode], data.MemoRunsToday[mode], data.MemoCount[mode]);
    }
    parts << QStringLiteral("Übungen heute: %1 Telefon, %2 Memo; früher: %3 Telefon, %4 Memo")
                 .arg(data.TeleResults)
                 .arg(data.MemoResults)
                 .arg(spokenCount(data.TeleTotal), spokenCount(data.MemoTotal));
    return parts.join(QStringLiteral("; "));
}
