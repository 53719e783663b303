#include "SingleInstance.h"

#include <QApplication>
#include <QDir>
#include <QLocalServer>
#include <QLocalSocket>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QWidget>

#ifdef Q_OS_WIN
#include <windows.h>
#endif

namespace {

// What a later start sends to the running instance.
const QByteArray RaiseRequest = "raise\n";
constexpr int ConnectTimeoutMs = 1000;

QString userName()
{
#ifdef Q_OS_WIN
    QString user = qEnvironmentVariable("USERNAME");
#else
    QString user = qEnvironmentVariable("USER");
    if (user.isEmpty())
        user = qEnvironmentVariable("LOGNAME");
#endif
    if (user.isEmpty())
        user = QDir::home().dirName();
    return user;
}

// Where the socket lives. On Unix-like systems a bare name would become a
// file in the shared temporary folder, where another user could take it; the
// user's own runtime folder keeps it private. Windows pipe names are per
// session anyway.
QString serverPath(const QString &name)
{
#ifdef Q_OS_WIN
    return name;
#else
    if (QDir::isAbsolutePath(name))
        return name;
    const QString runtime = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    return runtime.isEmpty() ? name : QDir(runtime).filePath(name);
#endif
}

} // namespace

QString SingleInstanceName(const QString &title)
{
    // The name becomes a socket file or pipe name: anything but plain
    // letters, digits, '-', '_' and '.' is replaced, so a user name with a
    // separator or blank cannot point elsewhere.
    QString user = userName();
    user.replace(QRegularExpression(QStringLiteral("[^A-Za-z0-9._-]")), QStringLiteral("_"));
    return title + QLatin1Char('-') + user;
}

SingleInstance::SingleInstance(const QString &name, QObject *parent)
    : QObject(parent), m_name(serverPath(name))
{
    connect(this, &SingleInstance::raiseRequested, this, &SingleInstance::bringWindowToFront);
}

SingleInstance::~SingleInstance() = default;

bool SingleInstance::isServing() const
{
    return m_server && m_server->isListening();
}

bool SingleInstance::claim()
{
    if (isServing())
        return true;
    if (askRunningInstance())
        return false;

    delete m_server;
    m_server = new QLocalServer(this);
    m_server->setSocketOptions(QLocalServer::UserAccessOption);
    connect(m_server, &QLocalServer::newConnection, this, &SingleInstance::serveConnection);
    if (m_server->listen(m_name))
        return true;
    if (m_server->serverError() == QAbstractSocket::AddressInUseError) {
        // Nobody answered, yet the name is taken: a crashed instance left
        // its socket file behind. Unless another start has taken the name in
        // the meantime, the file is removed and the name served again.
        if (askRunningInstance())
            return false;
        QLocalServer::removeServer(m_name);
        if (m_server->listen(m_name))
            return true;
    }
    // The name cannot be served at all (no socket support, no permission):
    // the program runs rather than refusing to start.
    return true;
}

bool SingleInstance::askRunningInstance()
{
    QLocalSocket socket;
    socket.connectToServer(m_name);
    if (!socket.waitForConnected(ConnectTimeoutMs))
        return false;
#ifdef Q_OS_WIN
    // Windows lets only the process in front hand the foreground to another.
    AllowSetForegroundWindow(ASFW_ANY);
#endif
    socket.write(RaiseRequest);
    socket.waitForBytesWritten(ConnectTimeoutMs);
    socket.disconnectFromServer();
    if (socket.state() != QLocalSocket::UnconnectedState)
        socket.waitForDisconnected(ConnectTimeoutMs);
    return true;
}

void SingleInstance::serveConnection()
{
    while (QLocalSocket *socket = m_server->nextPendingConnection()) {
        connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        connect(socket, &QLocalSocket::readyRead, this, [this, socket] {
            if (socket->readAll().contains(RaiseRequest.trimmed()))
                emit raiseRequested();
            socket->disconnectFromServer();
        });
        if (socket->bytesAvailable() > 0)
            emit socket->readyRead();
    }
}

void SingleInstance::bringWindowToFront()
{
    if (!m_window)
        return;
    // Restore from the task bar, keeping a maximised window maximised.
    m_window->setWindowState((m_window->windowState() & ~Qt::WindowMinimized) | Qt::WindowActive);
    m_window->raise();
    m_window->activateWindow();
    // The main window takes no input while a modal screen runs; that screen
    // is what the trainee has to see.
    if (QWidget *modal = QApplication::activeModalWidget(); modal && modal != m_window) {
        modal->setWindowState(modal->windowState() & ~Qt::WindowMinimized);
        modal->raise();
        modal->activateWindow();
    }
}

bool CheckSingleInstance(QWidget *window)
{
    static SingleInstance *instance = nullptr;
    if (!instance)
        instance = new SingleInstance(SingleInstanceName(), qApp);
    instance->setWindow(window);
    return instance->claim();
}
