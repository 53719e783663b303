#include "SoundCheck.h"

#include "SoundPlayer.h"

#include <QRegularExpression>

namespace {

const QString NoSoundCardText =
    QStringLiteral("keine Soundkarte gefunden wurde oder \n\r die Karte nicht korrekt installiert ist");

} // namespace

QString SoundOutputFailure(SoundPlayer &player, const QString &probeFile)
{
    player.close();
    const bool played = player.playFile(probeFile, false);
    const QString reason =
        played ? QString() : (player.error() != SoundPlayer::NoError ? player.errorText() : NoSoundCardText);
    player.close();
    return reason;
}

QString NoSoundMessage(const QString &reason, const QString &instead)
{
    // The reasons break their lines with "\n\r", as the message dialog does;
    // blanks around a break would indent the next line.
    static const QRegularExpression BreakWithBlanks(QStringLiteral(" *\n\r *"));
    QString sentence = QString(reason).replace(BreakWithBlanks, QStringLiteral("\n\r")).trimmed();
    if (sentence.endsWith(QLatin1Char('.')))
        sentence.chop(1);
    return QStringLiteral("Eine akustische Darstellung ist nicht möglich, weil\n\r") + sentence +
           QStringLiteral(".\n\r") + instead;
}
