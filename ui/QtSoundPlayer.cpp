#include "QtSoundPlayer.h"

#include <QAudioDevice>
#include <QAudioFormat>
#include <QAudioSink>
#include <QBuffer>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QMediaDevices>
#include <QTimer>
#include <QtEndian>
#include <utility>

namespace {

QAudioDevice outputDevice()
{
    QAudioDevice device = QMediaDevices::defaultAudioOutput();
    if (device.isNull()) {
        const QList<QAudioDevice> outputs = QMediaDevices::audioOutputs();
        if (!outputs.isEmpty())
            device = outputs.first();
    }
    return device;
}

QAudioFormat audioFormat(const WavFile &wav)
{
    QAudioFormat format;
    format.setSampleRate(wav.sampleRate);
    format.setChannelCount(wav.channels);
    switch (wav.format) {
    case WavFile::UInt8:
        format.setSampleFormat(QAudioFormat::UInt8);
        break;
    case WavFile::Int16:
        format.setSampleFormat(QAudioFormat::Int16);
        break;
    case WavFile::Int24: // widened to 32 bits when the file is read
    case WavFile::Int32:
        format.setSampleFormat(QAudioFormat::Int32);
        break;
    case WavFile::Float32:
        format.setSampleFormat(QAudioFormat::Float);
        break;
    case WavFile::Unknown:
        break;
    }
    return format;
}

// Qt's audio output has no 24-bit samples: each one becomes the upper three
// bytes of a 32-bit sample, which keeps its value and its sign.
QByteArray widen24To32(const QByteArray &samples)
{
    const qsizetype count = samples.size() / 3;
    QByteArray wide(count * 4, Qt::Uninitialized);
    const auto *in = reinterpret_cast<const uchar *>(samples.constData());
    auto *out = reinterpret_cast<uchar *>(wide.data());
    for (qsizetype i = 0; i < count; ++i) {
        out[4 * i] = 0;
        out[4 * i + 1] = in[3 * i];
        out[4 * i + 2] = in[3 * i + 1];
        out[4 * i + 3] = in[3 * i + 2];
    }
    return wide;
}

const QString NoOutputText = QStringLiteral("kein Audioausgang gefunden wurde oder \n\r"
                                            " die Soundkarte nicht korrekt installiert ist");
constexpr qint64 TrailingSilenceUs = 300000;
// Longest time an ended sound is left to play out before its sink is closed.
constexpr int FinishingLimitMs = 3000;

} // namespace

QtSoundPlayer::QtSoundPlayer() = default;

QtSoundPlayer::~QtSoundPlayer()
{
    close();
    for (QAudioSink *sink : std::exchange(m_finishing, {}))
        release(sink);
}

bool QtSoundPlayer::fail(Error error, const QString &text)
{
    m_error = error;
    m_errorText = text;
    return false;
}

void QtSoundPlayer::succeed()
{
    m_error = NoError;
    m_errorText.clear();
}

bool QtSoundPlayer::open(const QString &fileName)
{
    close();
    m_fileName = fileName;
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        return fail(FileUnreadable, QStringLiteral("die Datei %1 nicht gelesen werden kann (%2)")
                                        .arg(QFileInfo(fileName).fileName(), file.errorString()));
    const QByteArray bytes = file.readAll();
    QString reason;
    if (!WavFile::parse(bytes, m_wav, &reason, QFileInfo(fileName).fileName()))
        return fail(UnsupportedFile, reason);
    // Without an audio output a sink claims to play and never finishes, so
    // the missing output is reported here, before anything waits for it. A
    // file that is no sound at all is reported first, by its name.
    if (QMediaDevices::audioOutputs().isEmpty())
        return fail(NoOutputDevice, NoOutputText);
    m_format = audioFormat(m_wav);
    if (!outputDevice().isFormatSupported(m_format))
        return fail(UnsupportedFile,
                    QStringLiteral("der Audioausgang das Format der Datei %1 nicht abspielen kann")
                        .arg(QFileInfo(fileName).fileName()));
    m_samples = bytes.mid(m_wav.dataOffset, m_wav.dataBytes);
    if (m_wav.format == WavFile::Int24)
        m_samples = widen24To32(m_samples);
    // The audio server starts and keeps a stream going only while it holds a
    // certain amount of data; the last fraction of a second of a sound would
    // stay in its buffer unplayed. Silence after the sound pushes it out.
    const char silence = m_wav.format == WavFile::UInt8 ? char(0x80) : char(0);
    m_samples.append(m_format.bytesForDuration(TrailingSilenceUs), silence);
    m_open = true;
    succeed();
    return true;
}

bool QtSoundPlayer::play(bool wait)
{
    stop();
    if (!m_open)
        return fail(NotOpen, QStringLiteral("keine Sounddatei geöffnet ist"));
    const QAudioDevice device = outputDevice();
    if (device.isNull())
        return fail(NoOutputDevice, NoOutputText);
    // Each sound has its own sink and its own copy of the samples, so one
    // left to finish plays on while the next one starts.
    m_current = new QAudioSink(device, m_format);
    auto *buffer = new QBuffer(m_current);
    buffer->setData(m_samples);
    buffer->open(QIODevice::ReadOnly);
    m_current->start(buffer);
    if (m_current->error() != QAudio::NoError && m_current->error() != QAudio::UnderrunError) {
        release(m_current);
        return fail(DeviceFailure, QStringLiteral("der Audioausgang den Sound nicht abspielen kann"));
    }
    m_started.start();
    ++m_playCount;
    succeed();
    if (wait)
        waitForEnd();
    return true;
}

bool QtSoundPlayer::isPlaying() const
{
    return m_current && m_started.isValid() && m_started.elapsed() < m_wav.durationMs();
}

void QtSoundPlayer::waitForEnd()
{
    // The wait belongs to this play only: a stop, a close or another play
    // started by an event handler meanwhile ends it.
    const quint64 play = m_playCount;
    const qint64 duration = m_wav.durationMs();
    while (m_current && m_playCount == play) {
        const qint64 remaining = duration - m_started.elapsed();
        if (remaining <= 0)
            break;
        QEventLoop loop;
        QTimer due;
        due.setTimerType(Qt::PreciseTimer);
        due.setSingleShot(true);
        QObject::connect(&due, &QTimer::timeout, &loop, &QEventLoop::quit);
        due.start(int(remaining));
        QEventLoop *outer = std::exchange(m_waitLoop, &loop);
        loop.exec();
        m_waitLoop = outer;
    }
}

void QtSoundPlayer::release(QAudioSink *&sink)
{
    if (!sink)
        return;
    sink->disconnect();
    sink->stop();
    // Deleted later: the sink may be the one whose signal is running.
    sink->deleteLater();
    sink = nullptr;
}

void QtSoundPlayer::letFinish(QAudioSink *sink)
{
    // The sink runs on until it has handed over the sound and its trailing
    // silence; a timer ends it should the audio system never say so.
    m_finishing.append(sink);
    auto finish = [this, sink] {
        if (m_finishing.removeOne(sink)) {
            QAudioSink *done = sink;
            release(done);
        }
    };
    QObject::connect(sink, &QAudioSink::stateChanged, sink, [sink, finish](QAudio::State state) {
        if (state == QAudio::IdleState || state == QAudio::StoppedState)
            QTimer::singleShot(0, sink, finish);
    });
    QTimer::singleShot(FinishingLimitMs, sink, finish);
}

void QtSoundPlayer::stop()
{
    ++m_playCount;
    if (m_waitLoop)
        m_waitLoop->quit();
    if (!m_current)
        return;
    const bool ended = m_started.isValid() && m_started.elapsed() >= m_wav.durationMs();
    if (ended)
        letFinish(std::exchange(m_current, nullptr));
    else
        release(m_current);
    m_started.invalidate();
}

void QtSoundPlayer::close()
{
    stop();
    m_open = false;
    m_samples.clear();
    m_wav = WavFile();
    m_format = QAudioFormat();
    m_fileName.clear();
}
