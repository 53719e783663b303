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
// Skipped where PulseAudio is not installed.
namespace {

constexpr int RecordRate = 22050;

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

// Runs the event loop for a while, as the program does between sounds.
void runEventLoop(int ms)
{
    QEventLoop loop;
    QTimer::singleShot(ms, Qt::PreciseTimer, &loop, &QEventLoop::quit);
    loop.exec();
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
    QProcessEnvironment pulseEnvironment() const;
    QString serverLog() const;

    QTemporaryDir m_dir;
    QProcess m_server;
    QProcess m_recorder;
    QByteArray m_recorded;
    qsizetype m_recordingStart = 0;
};

QProcessEnvironment TestSoundPulse::pulseEnvironment() const
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("HOME"), m_dir.filePath(QStringLiteral("home")));
    env.insert(QStringLiteral("XDG_RUNTIME_DIR"), m_dir.filePath(QStringLiteral("run")));
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), m_dir.filePath(QStringLiteral("config")));
    env.remove(QStringLiteral("PULSE_SERVER"));
    return env;
}

QString TestSoundPulse::serverLog() const
{
    QFile log(m_dir.filePath(QStringLiteral("pulseaudio.log")));
    return log.open(QIODevice::ReadOnly) ? QString::fromLocal8Bit(log.readAll()) : QString();
}

void TestSoundPulse::initTestCase()
{
    const QString pulseaudio = QStandardPaths::findExecutable(QStringLiteral("pulseaudio"));
    const QString parec = QStandardPaths::findExecutable(QStringLiteral("parec"));
    if (pulseaudio.isEmpty() || parec.isEmpty())
        QSKIP("PulseAudio is not installed (needs the packages pulseaudio and pulseaudio-utils)");
    QVERIFY(m_dir.isValid());
    for (const char *sub : {"home", "run", "config"})
        QVERIFY(QDir(m_dir.path()).mkpath(QString::fromLatin1(sub)));
    QFile::setPermissions(m_dir.filePath(QStringLiteral("run")),
                          QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);

    // The server and the recorder are started before this process first
    // talks to the audio system: a helper started later inherits that
    // connection's descriptors, and the server then stalls. The server runs
    // in the foreground as a child of the test, which ends exactly it.
    m_server.setProcessEnvironment(pulseEnvironment());
    m_server.setStandardOutputFile(m_dir.filePath(QStringLiteral("pulseaudio.log")));
    m_server.setStandardErrorFile(m_dir.filePath(QStringLiteral("pulseaudio.log")));
    m_server.start(pulseaudio,
                   {QStringLiteral("--system=false"), QStringLiteral("--exit-idle-time=-1"),
                    QStringLiteral("-n"), QStringLiteral("--load=module-null-sink sink_name=nullsink"),
                    QStringLiteral("--load=module-native-protocol-unix")});
    QVERIFY(m_server.waitForStarted(10000));
    const QString socket = m_dir.filePath(QStringLiteral("run/pulse/native"));
    QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(socket) || m_server.state() == QProcess::NotRunning, 20000);
    QVERIFY2(m_server.state() == QProcess::Running,
             qPrintable(QStringLiteral("PulseAudio did not start: ") + serverLog()));

    // One recording for the whole test; each test looks at its own part.
    // The sink's monitor delivers samples only while something plays.
    m_recorder.setProcessEnvironment(pulseEnvironment());
    connect(&m_recorder, &QProcess::readyReadStandardOutput, this,
            [this] { m_recorded += m_recorder.readAllStandardOutput(); });
    m_recorder.start(parec, {QStringLiteral("--device=nullsink.monitor"), QStringLiteral("--format=s16le"),
                             QStringLiteral("--channels=1"), QStringLiteral("--rate=%1").arg(RecordRate),
                             QStringLiteral("--raw"), QStringLiteral("--latency-msec=20")});
    QVERIFY(m_recorder.waitForStarted(5000));
    runEventLoop(500);
    QVERIFY2(m_recorder.state() == QProcess::Running, m_recorder.readAllStandardError().constData());

    // This process talks to that server only.
    qputenv("PULSE_SERVER", QByteArray("unix:") + QFile::encodeName(socket));
    qputenv("PULSE_COOKIE", QFile::encodeName(m_dir.filePath(QStringLiteral("config/pulse/cookie"))));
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
    for (QProcess *process : {&m_recorder, &m_server}) {
        if (process->state() == QProcess::NotRunning)
            continue;
        process->terminate();
        if (!process->waitForFinished(5000))
            process->kill();
        process->waitForFinished(2000);
    }
}

QString TestSoundPulse::writeTone(const QString &name, WavBuilder wav)
{
    const QString path = m_dir.filePath(name);
    QFile file(path);
    const QByteArray bytes = wav.build();
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        return QString();
    return path;
}

void TestSoundPulse::startRecording()
{
    runEventLoop(100);
    m_recordingStart = m_recorded.size();
}

Heard TestSoundPulse::stopRecording(int settleMs)
{
    // The audio system plays a little behind the program.
    runEventLoop(settleMs);
    return analyse(m_recorded.mid(m_recordingStart));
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

    QVERIFY2(waited >= 600 && waited < 1100, qPrintable(QString::number(waited)));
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
    QVERIFY2(ticks >= 12, qPrintable(QString::number(ticks)));
    QVERIFY(screen.paintings > paintedBefore);
    player.close();
    QTest::qWait(200);
}

void TestSoundPulse::stopDuringWaitCutsTheSound()
{
    WavBuilder wav;
    wav.frames = 22050 * 3;
    const QString path = writeTone(QStringLiteral("three.wav"), wav);

    startRecording();
    QtSoundPlayer player;
    QVERIFY(player.open(path));
    QTimer::singleShot(400, Qt::PreciseTimer, this, [&player] { player.stop(); });
    QElapsedTimer clock;
    clock.start();
    QVERIFY(player.play(true));
    const qint64 waited = clock.elapsed();
    QVERIFY(player.isOpen());
    QVERIFY(!player.isPlaying());
    const Heard heard = stopRecording();

    QVERIFY2(waited >= 390 && waited < 1000, qPrintable(QString::number(waited)));
    QVERIFY2(heard.seconds < 1.2,
             qPrintable(QStringLiteral("heard %1 s after a stop at 0.4 s").arg(heard.seconds)));
}

void TestSoundPulse::playWithoutWaitReturnsAtOnce()
{
    // The start jingle must not hold up the start: playing without waiting
    // returns while the whole sound goes on.
    WavBuilder wav;
    wav.frames = 22050 * 8 / 10;
    const QString path = writeTone(QStringLiteral("jingle.wav"), wav);

    startRecording();
    QtSoundPlayer player;
    QElapsedTimer clock;
    clock.start();
    QVERIFY(player.open(path));
    QVERIFY(player.play(false));
    QVERIFY2(clock.elapsed() < 300, qPrintable(QString::number(clock.elapsed())));
    QVERIFY(player.isPlaying());
    const Heard heard = stopRecording(1500);
    QVERIFY(!player.isPlaying());
    QVERIFY2(heard.seconds > 0.7 && heard.seconds < 0.9,
             qPrintable(QStringLiteral("heard %1 s of a 0.8 s tone").arg(heard.seconds)));
}

QTEST_MAIN(TestSoundPulse)
#include "tst_sound_pulse.moc"
