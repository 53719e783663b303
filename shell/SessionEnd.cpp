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

void SaveAtSessionEnd(std::function<bool()> save)
{
    saver() = std::move(save);
    static bool connected = false;
    if (connected)
        return;
    connected = true;
    auto *app = qobject_cast<QGuiApplication *>(QCoreApplication::instance());
    if (app) {
        // The session manager asks before log-out and shut-down; whether the
        // program is ended afterwards is its decision, so the day is saved
        // now and the program goes on as long as it runs.
        QObject::connect(app, &QGuiApplication::commitDataRequest, app, [](QSessionManager &) { saveNow(); });
    }
    QObject::connect(QCoreApplication::instance(), &QCoreApplication::aboutToQuit,
                     QCoreApplication::instance(), [] { saveNow(); });
    WatchTerminateRequests([] {
        ending = true;
        saveNow();
        QCoreApplication::exit(0);
    });
}
