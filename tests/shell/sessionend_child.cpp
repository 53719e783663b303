// A small program for tst_sessionend: the program's own windows and its
// session-end saving, with a detective signed in and one telephone run in
// the day's results. It prints "ready" and the data folder, then waits for
// the end of its session as the test brings it about:
//   sessionend_child wait    - runs until a terminate signal comes
//   sessionend_child modal   - the same while a modal screen is open
//   sessionend_child exit    - the event loop ends by itself
//   sessionend_child logout  - the session manager announces the end of the
//                              session, then closes the windows
// It prints "credits" when the credits screen shows.
#include "Clock.h"
#include "CreditDlg.h"
#include "Folders.h"
#include "MainWin.h"
#include "ProgramWindows.h"
#include "ResultFiles.h"
#include "Session.h"
#include "SessionEnd.h"
#include "UserRegistry.h"

#include <QApplication>
#include <QDialog>
#include <QTimer>
#include <cstdio>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    const QString mode = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("wait");
    if (!CreateProgramWindows())
        return 2;
    TMainWin *mainWin = ProgramWindows().MainWin;
    SaveAtSessionEnd([mainWin] { return mainWin && mainWin->SaveSession(); });

    // Max is created and signed in to the main window's session as the door
    // sign-in does it.
    Session &session = mainWin->session();
    switch (session.createDetective(QStringLiteral("Max"), 1)) {
    case Session::Creation::Created:
        break;
    case Session::Creation::RegistryUnavailable:
        return 3;
    case Session::Creation::Failed:
        return 4;
    case Session::Creation::Refused:
        return 5;
    }
    session.setSignInTime(Now());
    mainWin->AfterSignIn();

    tTeleStat run;
    run.Mode = 2;
    run.DateTime = Now();
    run.TaskCount = 10;
    run.BestLength = 7;
    run.LongestLength = 8;
    session.dayLists()->Tele.append(run);
    mainWin->show();

    QObject::connect(ProgramWindows().CreditDlg, &TCreditDlg::presented, [] {
        std::printf("credits\n");
        std::fflush(stdout);
    });
    if (mode == QLatin1String("exit")) {
        QTimer::singleShot(100, &app, [] { QCoreApplication::exit(0); });
    } else if (mode == QLatin1String("logout")) {
        // What the session manager's save request and its order to end do:
        // the windows are closed, without a question nobody is there to
        // answer ("closed" once the main window has gone).
        QTimer::singleShot(100, &app, [mainWin] {
            SessionEnds();
            if (mainWin->close() && !mainWin->isVisible()) {
                std::printf("closed\n");
                std::fflush(stdout);
            }
            QCoreApplication::quit();
        });
    } else if (mode == QLatin1String("modal")) {
        QTimer::singleShot(0, &app, [] {
            QDialog screen;
            screen.setObjectName(QStringLiteral("modal"));
            // Said once the screen's own event loop runs, so the test signals
            // a process that is really inside the modal screen.
            QTimer::singleShot(0, &screen, [] {
                std::printf("modal open\n");
                std::fflush(stdout);
            });
            screen.exec();
            std::printf("modal ended\n");
            std::fflush(stdout);
        });
    }
    std::printf("ready %s\n", qPrintable(DataPath));
    std::fflush(stdout);
    int result = 0;
    if (!SessionEnding())
        result = app.exec();
    DestroyProgramWindows();
    return result;
}
