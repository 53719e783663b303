#pragma once

#include <QString>
#include <QtGlobal>
#include <optional>

class MonotonicClock;

// A record of when the exercise screens really presented each step, for
// checking their timing from outside: when the environment variable
// KOPFWERK_ONSET_LOG names a file, the screens append one line per step,
// written right after the change has been painted:
//
//   <µs on the monotonic clock> TAB <screen class> TAB <event> TAB <planned µs, or -1>
//
// Events: "start", "blank", "item <n> <text>", "question",
// "answer <right|wrong>" (when the answer's verdict appears), "leave" (the
// trainee goes on from a word or picture query). Steps a person triggers
// (the start click, an answer, leaving) have no plan and carry -1. Without
// the variable nothing is written and nothing is opened.
//
// The file is opened for each line and closed again, as every file of the
// program: a line is on disk even when the program ends abruptly.
class OnsetLog
{
public:
    static constexpr const char *EnvironmentVariable = "KOPFWERK_ONSET_LOG";
    static constexpr qint64 Unplanned = -1;

    // Appends to fileName (empty: writes nothing), with times read from clock.
    OnsetLog(const QString &fileName, const MonotonicClock &clock);

    bool isEnabled() const { return !m_fileName.isEmpty(); }
    const QString &fileName() const { return m_fileName; }

    // One step of a screen, the plan in milliseconds on the same clock
    // (Unplanned for a person's step).
    void step(const QString &screen, const QString &event, qint64 plannedMs) const;

    static QString itemEvent(int number, const QString &text);
    static QString answerEvent(bool right);

    // One line read back.
    struct Line
    {
        qint64 timeUs = 0;
        QString screen;
        QString event;
        qint64 plannedUs = Unplanned;
    };
    static std::optional<Line> parse(const QString &line);

private:
    QString m_fileName;
    const MonotonicClock &m_clock;
};

// The program's log: the file KOPFWERK_ONSET_LOG names when the program
// starts, with the program's monotonic clock.
const OnsetLog &ProgramOnsetLog();
