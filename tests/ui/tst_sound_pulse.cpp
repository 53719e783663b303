#include "PrivatePulse.h"
#include "QtSoundPlayer.h"
#include "WavBuilder.h"

#include <QAudioDevice>
#include <QElapsedTimer>
#include <QFile>
#include <QMediaDevices>
#include <QPainter>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QWidget>
#include <QtEndian>
#include <QtTest>

// The Qt Multimedia player on a real audio stack: a private PulseAudio
// server with a null sink, whose monitor records what was really played.
// Skipped where PulseAudio is not installed. What the tests check of time
// holds on a busy machine: a wait lasts at least its sound, a stop comes
// through before a sound's end, and what is heard is judged against when
// the stop really came. How long past its sound's end a wait returns, and how
// fast a play without waiting returns, is measured by bench_sound
// (bench/sound).
namespace {

constexpr int RecordRate = PrivatePulse::RecordRate;

// What a recording holds: how long the sound is heard and at what pitch.
struct Heard
{
    double seconds = 0;   // from the first to the last loud sample
    double frequency = 0; // from the zero crossings in between
    int loudSamples = 0;
};

Heard analyse(const QByteArray &raw)
{
    const qsizetype count = raw.size() / 2;
    const auto *data = reinterpret_cast<const char *>(raw.constData());
    auto sample = [data](qsizetype i) { return qFromLittleEndian<qint16>(data + 2 * i); };
    constexpr int Loud = 1000; // the test tones are at 40 % of full scale
    qsizetype first = -1, last = -1;
    Heard heard;
    for (qsizetype i = 0; i < count; ++i) {
        if (qAbs(sample(i)) > Loud) {
            if (first < 0)
                first = i;
            last = i;
            ++heard.loudSamples;
        }
    }
    if (first < 0)
        return heard;
    heard.seconds = double(last - first) / RecordRate;
    int crossings = 0;
    for (qsizetype i = first + 1; i <= last; ++i)
        crossings += (sample(i - 1) < 0) != (sample(i) < 0);
    heard.frequency = heard.seconds > 0 ? crossings / 2.0 / heard.seconds : 0;
    return heard;
}

// Counts its paintings, to show that the screen is painted during a wait.
class PaintCounter : public QWidget
{
public:
    int paintings = 0;

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter(this).fillRect(rect(), Qt::darkBlue);
        ++paintings;
    }
};

void runEventLoop(int ms)
{
    PrivatePulse::runEventLoop(ms);
}

} // namespace

class TestSoundPulse : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();

    void playsToItsEnd_data();
    void playsToItsEnd();
    void waitKeepsEventsFlowing();
    void stopDuringWaitCutsTheSound();
    void playWithoutWaitReturnsAtOnce();

private:
    QString writeTone(const QString &name, WavBuilder wav);
    void startRecording();
    Heard stopRecording(int settleMs = 1200);

    PrivatePulse m_pulse;
    qsizetype m_recordingStart = 0;
};

void TestSoundPulse::initTestCase()
{
    const QString missing = PrivatePulse::missingTools();
    if (!missing.isEmpty())
        QSKIP(qPrintable(missing +
                         QStringLiteral(" not installed (packages pulseaudio and pulseaudio-utils)")));
    const QString failure = m_pulse.start(true);
    QVERIFY2(failure.isEmpty(), qPrintable(failure));
    QTRY_VERIFY_WITH_TIMEOUT(!QMediaDevices::audioOutputs().isEmpty(), 5000);

    // A freshly started null sink swallows the first tenth of a second it
    // ever plays; a short silence wakes it before the tests listen.
    WavBuilder silence;
    silence.amplitude = 0;
    silence.frames = 22050 / 4;
    QtSoundPlayer player;
    QVERIFY(player.playFile(writeTone(QStringLiteral("silence.wav"), silence), true));
    player.close();
    runEventLoop(500);
}

void TestSoundPulse::cleanupTestCase()
{
    m_pulse.stop();
}

QString TestSoundPulse::writeTone(const QString &name, WavBuilder wav)
{
    const QString path = m_pulse.filePath(name);
    QFile file(path);
    const QByteArray bytes = wav.build();
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        return QString();
    return path;
}

void TestSoundPulse::startRecording()
{
    runEventLoop(100);
    m_recordingStart = m_pulse.recorded().size();
}

Heard TestSoundPulse::stopRecording(int settleMs)
{
    // The audio system plays a little behind the program.
    runEventLoop(settleMs);
    return analyse(m_pulse.recorded().mid(m_recordingStart));
}

void TestSoundPulse::playsToItsEnd_data()
{
    QTest::addColumn<int>("bits");
    QTest::addColumn<int>("formatTag");
    QTest::addColumn<int>("channels");
    QTest::addColumn<int>("rate");

    QTest::newRow("16-bit mono 22050 Hz") << 16 << 1 << 1 << 22050;
    QTest::newRow("8-bit mono 11025 Hz") << 8 << 1 << 1 << 11025;
    QTest::newRow("24-bit stereo 48000 Hz") << 24 << 0xFFFE << 2 << 48000;
    QTest::newRow("32-bit float mono 44100 Hz") << 32 << 3 << 1 << 44100;
}

void TestSoundPulse::playsToItsEnd()
{
    QFETCH(int, bits);
    QFETCH(int, formatTag);
    QFETCH(int, channels);
    QFETCH(int, rate);
    WavBuilder wav;
    wav.bitsPerSample = bits;
    wav.formatTag = quint16(formatTag);
    wav.channels = channels;
    wav.sampleRate = rate;
    wav.frames = rate * 6 / 10;
    const QString path = writeTone(QStringLiteral("tone.wav"), wav);
    QVERIFY(!path.isEmpty());

    startRecording();
    QtSoundPlayer player;
    QVERIFY2(player.open(path), qPrintable(player.errorText()));
    QCOMPARE(player.durationMs(), qint64(600));
    QElapsedTimer clock;
    clock.start();
    QVERIFY2(player.play(true), qPrintable(player.errorText()));
    const qint64 waited = clock.elapsed();
    // As the telephone does: close as soon as the sound has played to its end.
    player.close();
    const Heard heard = stopRecording();

    // At least the sound's length: the wait does not end before the sound
    // has played. Ten seconds only guards against a wait for an end notice
    // of the audio system, which may never come.
    QVERIFY2(waited >= 600 && waited < 10000, qPrintable(QString::number(waited)));
    QVERIFY2(heard.seconds > 0.5 && heard.seconds < 0.7,
             qPrintable(QStringLiteral("heard %1 s of a 0.6 s tone").arg(heard.seconds)));
    QVERIFY2(qAbs(heard.frequency - 440) < 30, qPrintable(QString::number(heard.frequency)));
}

void TestSoundPulse::waitKeepsEventsFlowing()
{
    WavBuilder wav;
    wav.frames = 22050;
    const QString path = writeTone(QStringLiteral("second.wav"), wav);
    PaintCounter screen;
    screen.resize(200, 100);
    screen.show();
    QVERIFY(QTest::qWaitForWindowExposed(&screen));
    const int paintedBefore = screen.paintings;
    int ticks = 0;
    QTimer ticker;
    ticker.setTimerType(Qt::PreciseTimer);
    connect(&ticker, &QTimer::timeout, this, [&] {
        ++ticks;
        screen.update();
    });
    ticker.start(50);

    QtSoundPlayer player;
    QVERIFY(player.open(path));
    QVERIFY(player.play(true));
    ticker.stop();
    // A wait that held up the event loop would let no tick through at all;
    // how many come depends on how busy the machine is.
    QVERIFY(ticks > 0);
    QVERIFY(screen.paintings > paintedBefore);
    player.close();
    QTest::qWait(200);
}

void TestSoundPulse::stopDuringWaitCutsTheSound()
{
    // Long enough that the stop comes before the end however busy the
    // machine is.
    WavBuilder wav;
    wav.frames = 22050 * 30;
    const QString path = writeTone(QStringLiteral("thirty.wav"), wav);

    startRecording();
    QtSoundPlayer player;
    QVERIFY(player.open(path));
    QElapsedTimer clock;
    qint64 stoppedAt = -1;
    QTimer::singleShot(400, Qt::PreciseTimer, this, [&] {
        stoppedAt = clock.elapsed();
        player.stop();
    });
    clock.start();
    QVERIFY(player.play(true));
    const qint64 waited = clock.elapsed();
    QVERIFY(player.isOpen());
    QVERIFY(!player.isPlaying());
    const Heard heard = stopRecording();

    // The stop ended the wait, long before the sound's end.
    QVERIFY(stoppedAt >= 390);
    QVERIFY2(waited >= stoppedAt && waited < 20000, qPrintable(QString::number(waited)));
    // Heard until the stop and what the audio system still held then, not
    // on through the second that the recording went on after it.
    QVERIFY2(
        heard.seconds < stoppedAt / 1000.0 + 0.8,
        qPrintable(
            QStringLiteral("heard %1 s after a stop at %2 s").arg(heard.seconds).arg(stoppedAt / 1000.0)));
}

void TestSoundPulse::playWithoutWaitReturnsAtOnce()
{
    // The start jingle must not hold up the start: playing without waiting
    // returns while the whole sound goes on. Two seconds: a play that
    // waited would return only after them, when the sound no longer plays.
    WavBuilder wav;
    wav.frames = 22050 * 2;
    const QString path = writeTone(QStringLiteral("jingle.wav"), wav);

    startRecording();
    QtSoundPlayer player;
    QVERIFY(player.open(path));
    QVERIFY(player.play(false));
    QVERIFY(player.isPlaying());
    const Heard heard = stopRecording(2700);
    QVERIFY(!player.isPlaying());
    QVERIFY2(heard.seconds > 1.9 && heard.seconds < 2.1,
             qPrintable(QStringLiteral("heard %1 s of a 2 s tone").arg(heard.seconds)));
}

QTEST_MAIN(TestSoundPulse)
#include "tst_sound_pulse.moc"
