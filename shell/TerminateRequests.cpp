#include "TerminateRequests.h"

#include <QCoreApplication>

namespace {

std::function<void()> &handler()
{
    static std::function<void()> h;
    return h;
}

// A second request while the first is still being handled (saving can show
// a message and wait for the trainee) is not handled again.
void handleRequest()
{
    static bool busy = false;
    if (busy || !handler())
        return;
    busy = true;
    handler()();
    busy = false;
}

} // namespace

#ifdef Q_OS_WIN

#include <QMetaObject>
#include <windows.h>

namespace {

BOOL WINAPI consoleControl(DWORD type)
{
    switch (type) {
    case CTRL_C_EVENT:
    case CTRL_BREAK_EVENT:
    case CTRL_CLOSE_EVENT:
    case CTRL_LOGOFF_EVENT:
    case CTRL_SHUTDOWN_EVENT:
        // The handler runs on a thread of its own; the saving belongs to the
        // user-interface thread, and the system waits while this returns.
        if (QCoreApplication *app = QCoreApplication::instance())
            QMetaObject::invokeMethod(app, &handleRequest, Qt::BlockingQueuedConnection);
        return TRUE;
    default:
        return FALSE;
    }
}

} // namespace

void WatchTerminateRequests(std::function<void()> onRequest)
{
    static bool installed = false;
    handler() = std::move(onRequest);
    if (!installed) {
        installed = true;
        SetConsoleCtrlHandler(consoleControl, TRUE);
    }
}

#else

#include <QSocketNotifier>
#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {

// The signal handler only writes the signal's number into a socket; the
// event loop reads it and does the work (a handler may do nothing else).
int requestPipe[2] = {-1, -1};

extern "C" void onSignal(int signal)
{
    const int savedErrno = errno;
    const char byte = char(signal);
    [[maybe_unused]] const ssize_t written = ::write(requestPipe[1], &byte, 1);
    errno = savedErrno;
}

void readRequests()
{
    char bytes[64];
    while (::read(requestPipe[0], bytes, sizeof bytes) > 0) {
    }
    handleRequest();
}

} // namespace

void WatchTerminateRequests(std::function<void()> onRequest)
{
    static bool installed = false;
    handler() = std::move(onRequest);
    if (installed)
        return;
    if (::socketpair(AF_UNIX, SOCK_STREAM, 0, requestPipe) != 0)
        return;
    for (int fd : requestPipe) {
        ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) | O_NONBLOCK);
        ::fcntl(fd, F_SETFD, FD_CLOEXEC);
    }
    auto *notifier = new QSocketNotifier(requestPipe[0], QSocketNotifier::Read, QCoreApplication::instance());
    QObject::connect(notifier, &QSocketNotifier::activated, notifier, &readRequests);

    struct sigaction action = {};
    action.sa_handler = onSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (int signal : {SIGTERM, SIGHUP, SIGINT})
        ::sigaction(signal, &action, nullptr);
    installed = true;
}

#endif
