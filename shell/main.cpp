#include "MainWin.h"
#include "ProgramWindows.h"
#include "ReadableStyle.h"
#include "QuietConsole.h"
#include "SessionEnd.h"
#include "Startup.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    InstallQuietConsole();
    QApplication app(argc, argv);
    QApplication::setStyle(new tReadableStyle);
    InstallProgramServices();
    if (!CreateProgramWindows()) {
        // Another copy runs and has been brought to the front.
        DestroyProgramWindows();
        return 0;
    }
    TMainWin *mainWin = ProgramWindows().MainWin;
    // Log-out, shut-down or a terminate signal save the day as closing does.
    SaveAtSessionEnd([mainWin] { return mainWin && mainWin->SaveSession(); });

    int result = 0;
    if (mainWin->start() && !SessionEnding())
        result = app.exec();
    else if (mainWin->QuitWithoutSave)
        result = 1;
    DestroyProgramWindows();
    return result;
}
