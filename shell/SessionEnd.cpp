#include "SessionEnd.h"

#include "TerminateRequests.h"

#include <QGuiApplication>
#include <QSessionManager>

namespace {

std::function<bool()> &saver()
{
    static std::function<bool()> s;
    return s;
}

bool ending = false;

void saveNow()
{
    if (saver())
        saver()();
}

} // namespace

bool SessionEnding()
{
    return ending;
}

void SessionEnds()
{
    ending = true;
    saveNow();
}

void SaveAtSessionEnd(std::function<bool()> save)
{
    saver() = std::move(save);
    static bool connected = false;
    if (connected)
        return;
    connected = true;
    QCoreApplication *app = QCoreApplication::instance();
    if (auto *guiApp = qobject_cast<QGuiApplication *>(app)) {
        // Before log-out and shut-down the session manager asks the program
        // to save; whether and how it ends the program afterwards (closing
        // its windows, for one) is the manager's affair.
        QObject::connect(guiApp, &QGuiApplication::commitDataRequest, guiApp,
                         [](QSessionManager &) { SessionEnds(); });
    }
    // The event loop may end without any window being closed.
    QObject::connect(app, &QCoreApplication::aboutToQuit, app, [] { saveNow(); });
    WatchTerminateRequests([] {
        SessionEnds();
        QCoreApplication::exit(0);
    });
}
