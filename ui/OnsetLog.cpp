#include "OnsetLog.h"

#include "MonotonicClock.h"

#include <QFile>
#include <QStringList>

namespace {

// A tab or a line break in an item text would break the line into wrong
// fields; the words and picture names of the task files hold none, but the
// log must stay readable whatever a file holds.
QString oneField(QString text)
{
    for (QChar &c : text)
        if (c == QLatin1Char('\t') || c == QLatin1Char('\n') || c == QLatin1Char('\r'))
            c = QLatin1Char(' ');
    return text;
}

} // namespace

OnsetLog::OnsetLog(const QString &fileName, const MonotonicClock &clock)
    : m_fileName(fileName), m_clock(clock)
{
}

void OnsetLog::step(const QString &screen, const QString &event, qint64 plannedMs) const
{
    if (!isEnabled())
        return;
    // The moment first: opening the file must not count as part of the onset.
    const qint64 nowUs = m_clock.elapsedUs();
    const qint64 plannedUs = plannedMs < 0 ? Unplanned : plannedMs * 1000;
    const QString line =
        QStringLiteral("%1\t%2\t%3\t%4\n").arg(nowUs).arg(oneField(screen), oneField(event)).arg(plannedUs);
    QFile file(m_fileName);
    // A log that cannot be written is no reason to disturb the exercise.
    if (file.open(QIODevice::WriteOnly | QIODevice::Append))
        file.write(line.toUtf8());
}

QString OnsetLog::itemEvent(int number, const QString &text)
{
    return QStringLiteral("item %1 %2").arg(number).arg(text);
}

QString OnsetLog::answerEvent(bool right)
{
    return right ? QStringLiteral("answer right") : QStringLiteral("answer wrong");
}

std::optional<OnsetLog::Line> OnsetLog::parse(const QString &text)
{
    const QStringList fields = text.trimmed().split(QLatin1Char('\t'));
    if (fields.size() != 4)
        return std::nullopt;
    Line line;
    bool timeOk = false;
    bool plannedOk = false;
    line.timeUs = fields[0].toLongLong(&timeOk);
    line.screen = fields[1];
    line.event = fields[2];
    line.plannedUs = fields[3].toLongLong(&plannedOk);
    if (!timeOk || !plannedOk)
        return std::nullopt;
    return line;
}

const OnsetLog &ProgramOnsetLog()
{
    static const OnsetLog log(qEnvironmentVariable(OnsetLog::EnvironmentVariable), SystemClock());
    return log;
}
