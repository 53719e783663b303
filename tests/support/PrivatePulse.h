#pragma once

// A private PulseAudio server with a null sink, for the tests that play
// through the real audio stack: it lives in a temporary folder, this
// process is pointed at it (and only at it), and an optional recorder on the
// sink's monitor captures what was really played, as 16-bit mono samples.
// Needs the packages pulseaudio and pulseaudio-utils; a test skips when
// missingTools() names something.

#include <QByteArray>
#include <QDeadlineTimer>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QMediaDevices>
#include <QObject>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTimer>

class PrivatePulse
{
public:
    static constexpr int RecordRate = 22050;

    PrivatePulse() = default;
    PrivatePulse(const PrivatePulse &) = delete;
    PrivatePulse &operator=(const PrivatePulse &) = delete;
    ~PrivatePulse() { stop(); }

    // What is not installed; empty when everything is.
    static QString missingTools()
    {
        QStringList missing;
        for (const char *tool : {"pulseaudio", "parec"})
            if (QStandardPaths::findExecutable(QString::fromLatin1(tool)).isEmpty())
                missing.append(QString::fromLatin1(tool));
        return missing.join(QLatin1String(", "));
    }

    // For a program that only plays: checks the tools, starts the server
    // and waits until Qt sees its output. Answers an empty text or what went
    // wrong. Call it after the application object is made and before any
    // sound is opened.
    QString startForPlaying()
    {
        const QString missing = missingTools();
        if (!missing.isEmpty())
            return missing + QStringLiteral(" not installed (packages pulseaudio and pulseaudio-utils)");
        const QString failure = start(false);
        if (!failure.isEmpty())
            return failure;
        for (int waited = 0; QMediaDevices::audioOutputs().isEmpty() && waited < 5000; waited += 50)
            runEventLoop(50);
        return {};
    }

    // Starts the server and, when record is set, the recorder. Both are
    // started before this process first talks to the audio system: a helper
    // started later inherits that connection's descriptors, and the server
    // then stalls. The server runs in the foreground as a child of the test,
    // which ends exactly it. Answers an empty text or what went wrong.
    QString start(bool record)
    {
        if (!m_dir.isValid())
            return QStringLiteral("no temporary folder");
        for (const char *sub : {"home", "run", "config"})
            QDir(m_dir.path()).mkpath(QString::fromLatin1(sub));
        QFile::setPermissions(m_dir.filePath(QStringLiteral("run")),
                              QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);

        m_server.setProcessEnvironment(environment());
        m_server.setStandardOutputFile(m_dir.filePath(QStringLiteral("pulseaudio.log")));
        m_server.setStandardErrorFile(m_dir.filePath(QStringLiteral("pulseaudio.log")));
        m_server.start(QStandardPaths::findExecutable(QStringLiteral("pulseaudio")),
                       {QStringLiteral("--system=false"), QStringLiteral("--exit-idle-time=-1"),
                        QStringLiteral("-n"), QStringLiteral("--load=module-null-sink sink_name=nullsink"),
                        QStringLiteral("--load=module-native-protocol-unix")});
        if (!m_server.waitForStarted(10000))
            return QStringLiteral("PulseAudio did not start: ") + m_server.errorString();
        const QString socket = m_dir.filePath(QStringLiteral("run/pulse/native"));
        QDeadlineTimer limit(20000);
        while (!QFile::exists(socket) && m_server.state() == QProcess::Running && !limit.hasExpired())
            runEventLoop(50);
        if (m_server.state() != QProcess::Running || !QFile::exists(socket))
            return QStringLiteral("PulseAudio did not start: ") + serverLog();

        if (record) {
            // The sink's monitor delivers samples only while something plays.
            m_recorder.setProcessEnvironment(environment());
            QObject::connect(&m_recorder, &QProcess::readyReadStandardOutput, &m_recorder,
                             [this] { m_recorded += m_recorder.readAllStandardOutput(); });
            m_recorder.start(QStandardPaths::findExecutable(QStringLiteral("parec")),
                             {QStringLiteral("--device=nullsink.monitor"), QStringLiteral("--format=s16le"),
                              QStringLiteral("--channels=1"), QStringLiteral("--rate=%1").arg(RecordRate),
                              QStringLiteral("--raw"), QStringLiteral("--latency-msec=20")});
            if (!m_recorder.waitForStarted(5000))
                return QStringLiteral("the recorder did not start");
            runEventLoop(500);
            if (m_recorder.state() != QProcess::Running)
                return QString::fromLocal8Bit(m_recorder.readAllStandardError());
        }

        // This process talks to that server only.
        qputenv("PULSE_SERVER", QByteArray("unix:") + QFile::encodeName(socket));
        qputenv("PULSE_COOKIE", QFile::encodeName(m_dir.filePath(QStringLiteral("config/pulse/cookie"))));
        return QString();
    }

    void stop()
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

    // Everything recorded so far.
    const QByteArray &recorded() const { return m_recorded; }
    QString filePath(const QString &name) const { return m_dir.filePath(name); }

    QString serverLog() const
    {
        QFile log(m_dir.filePath(QStringLiteral("pulseaudio.log")));
        return log.open(QIODevice::ReadOnly) ? QString::fromLocal8Bit(log.readAll()) : QString();
    }

    // Runs the event loop for a while, as the program does between sounds.
    static void runEventLoop(int ms)
    {
        QEventLoop loop;
        QTimer::singleShot(ms, Qt::PreciseTimer, &loop, &QEventLoop::quit);
        loop.exec();
    }

private:
    QProcessEnvironment environment() const
    {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("HOME"), m_dir.filePath(QStringLiteral("home")));
        env.insert(QStringLiteral("XDG_RUNTIME_DIR"), m_dir.filePath(QStringLiteral("run")));
        env.insert(QStringLiteral("XDG_CONFIG_HOME"), m_dir.filePath(QStringLiteral("config")));
        env.remove(QStringLiteral("PULSE_SERVER"));
        return env;
    }

    QTemporaryDir m_dir;
    QProcess m_server;
    QProcess m_recorder;
    QByteArray m_recorded;
};
