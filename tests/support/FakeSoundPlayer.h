#pragma once

#include "ProgramSound.h"

#include <QElapsedTimer>
#include <QEventLoop>
#include <QFileInfo>
#include <QList>
#include <QStringList>
#include <QTimer>

// Records what the program plays instead of playing it. Installs itself as
// the program's player for its lifetime.
//
// Like the real player it refuses to open a file that does not exist (switch
// off with checkFiles), and it can be told to fail: failOpen / failPlay with
// the error and text to report. A play with waiting lasts waitMs (0: returns
// at once); meanwhile events keep flowing, and stop, close or another play
// end the wait, as with the real player.
class FakeSoundPlayer : public SoundPlayer
{
public:
    enum Action { Open, Play, Stop, Close };
    struct Call
    {
        Action action;
        QString fileName; // the open file at the time of the call
        bool wait = false;
    };

    FakeSoundPlayer() { m_previous = setSoundPlayer(this); }
    ~FakeSoundPlayer() override { setSoundPlayer(m_previous); }

    bool open(const QString &fileName) override
    {
        close();
        m_fileName = fileName;
        calls.append({Open, fileName});
        if (failOpen)
            return fail();
        if (checkFiles && !QFileInfo::exists(fileName))
            return fail(FileUnreadable, QStringLiteral("die Datei nicht gelesen werden kann"));
        m_open = true;
        clearError();
        return true;
    }

    bool play(bool wait = false) override
    {
        ++m_playCount;
        if (m_waitLoop)
            m_waitLoop->quit();
        calls.append({Play, m_fileName, wait});
        if (!m_open)
            return fail(NotOpen, QStringLiteral("keine Sounddatei geöffnet ist"));
        if (failPlay)
            return fail();
        played.append(m_fileName);
        waited.append(wait);
        clearError();
        if (wait && waitMs > 0)
            waitFor(waitMs);
        return true;
    }

    void stop() override
    {
        ++m_playCount;
        if (m_waitLoop)
            m_waitLoop->quit();
        calls.append({Stop, m_fileName});
    }

    void close() override
    {
        const bool wasOpen = m_open;
        ++m_playCount;
        if (m_waitLoop)
            m_waitLoop->quit();
        m_open = false;
        if (wasOpen)
            calls.append({Close, m_fileName});
        m_fileName.clear();
    }

    bool isOpen() const override { return m_open; }
    QString fileName() const override { return m_fileName; }
    Error error() const override { return m_error; }
    QString errorText() const override { return m_errorText; }

    // The file names (without folder) of the sounds played, in order.
    QStringList playedNames() const
    {
        QStringList names;
        for (const QString &path : played)
            names.append(QFileInfo(path).fileName());
        return names;
    }

    QStringList played; // full paths, in the order played
    QList<bool> waited; // beside played: whether the play waited for the end
    QList<Call> calls;  // every open, play, stop and close of an open file
    bool checkFiles = true;
    bool failOpen = false;
    bool failPlay = false;
    Error failError = NoOutputDevice;
    QString failText = QStringLiteral("kein Audioausgang gefunden wurde");
    int waitMs = 0;

private:
    bool fail() { return fail(failError, failText); }
    bool fail(Error error, const QString &text)
    {
        m_error = error;
        m_errorText = text;
        return false;
    }
    void clearError()
    {
        m_error = NoError;
        m_errorText.clear();
    }
    void waitFor(int ms)
    {
        const quint64 play = m_playCount;
        QElapsedTimer started;
        started.start();
        while (m_playCount == play && started.elapsed() < ms) {
            QEventLoop loop;
            QTimer::singleShot(int(ms - started.elapsed()), Qt::PreciseTimer, &loop, &QEventLoop::quit);
            QEventLoop *outer = m_waitLoop;
            m_waitLoop = &loop;
            loop.exec();
            m_waitLoop = outer;
        }
    }

    SoundPlayer *m_previous = nullptr;
    QString m_fileName;
    bool m_open = false;
    Error m_error = NoError;
    QString m_errorText;
    QEventLoop *m_waitLoop = nullptr;
    quint64 m_playCount = 0;
};
