#pragma once

#include "SoundPlayer.h"
#include "WavFile.h"

#include <QAudioFormat>
#include <QByteArray>
#include <QElapsedTimer>
#include <QList>

class QAudioSink;
class QEventLoop;

// The sound player on Qt Multimedia. A WAV file is read completely when it is
// opened (the program's sounds are short) and played through an audio sink.
//
// The end of a sound is the duration in its header, measured on the
// monotonic clock from the start: the audio system's own end notices come
// late or, without an audio server, never. The audio system plays a little
// behind the program, so a sound stopped or closed after its end is left to
// finish by itself rather than losing its last moments; one stopped before
// its end is cut off at once.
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

    // Playing time of the open file in milliseconds, from its header.
    qint64 durationMs() const { return m_open ? m_wav.durationMs() : 0; }
    // True while a started sound has not yet reached its end.
    bool isPlaying() const;

private:
    bool fail(Error error, const QString &text);
    void succeed();
    void waitForEnd();
    void letFinish(QAudioSink *sink);
    static void release(QAudioSink *&sink);

    QString m_fileName;
    bool m_open = false;
    WavFile m_wav;
    QAudioFormat m_format;
    QByteArray m_samples;            // followed by a little silence, see open()
    QAudioSink *m_current = nullptr; // owns the buffer it reads from
    QList<QAudioSink *> m_finishing; // ended sounds the audio system still plays out
    QElapsedTimer m_started;
    QEventLoop *m_waitLoop = nullptr;
    quint64 m_playCount = 0; // tells a waiting play that another one has begun
    Error m_error = NoError;
    QString m_errorText;
};
