#pragma once

#include "SoundPlayer.h"
#include "WavFile.h"

#include <QByteArray>
#include <QElapsedTimer>

class QAudioSink;
class QBuffer;
class QEventLoop;

// The sound player on Qt Multimedia. A WAV file is read completely when it is
// opened (the program's sounds are short) and played through an audio sink.
// The end of a sound is the duration in its header, measured on the
// monotonic clock from the start: the audio system's own end notices come
// late or, without an audio server, never.
class QtSoundPlayer : public SoundPlayer
{
public:
    QtSoundPlayer();
    ~QtSoundPlayer() override;

    bool open(const QString &fileName) override;
    bool play(bool wait = false) override;
    void stop() override;
    void close() override;

    bool isOpen() const override { return m_open; }
    QString fileName() const override { return m_fileName; }
    Error error() const override { return m_error; }
    QString errorText() const override { return m_errorText; }

    // Playing time of the open file in milliseconds.
    qint64 durationMs() const { return m_open ? m_wav.durationMs() : 0; }
    // True while a started sound has not yet reached its end.
    bool isPlaying() const;

private:
    bool fail(Error error, const QString &text);
    void succeed();
    void releaseSink();
    void waitForEnd();

    QString m_fileName;
    bool m_open = false;
    WavFile m_wav;
    QByteArray m_samples;
    QAudioSink *m_sink = nullptr;
    QBuffer *m_buffer = nullptr;
    QElapsedTimer m_started;
    QEventLoop *m_waitLoop = nullptr;
    quint64 m_playCount = 0; // tells a waiting play that another one has begun
    Error m_error = NoError;
    QString m_errorText;
};
