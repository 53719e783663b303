#include "ProgramWindows.h"

#include "CreditDlg.h"
#include "Decorative.h"
#include "ExportDlg.h"
#include "MainWin.h"
#include "Messages.h"
#include "Scaling.h"
#include "Session.h"
#include "SoundPlayer.h"
#include "TagDlg.h"
#include "TitleDlg.h"
#include "TuerDlg.h"
#include "VerlaufDlg.h"
#include "WorkAreaDispatch.h"

#include <QLabel>

namespace {

// "&Tagesergebnisse ": only for a detective who is signed in; the main
// window's sound stops while the results are read.
void OpenDayResults(TTagDlg &dialog, const Session &session, SoundPlayer &player)
{
    if (!session.signedIn()) {
        ShowMessage(QStringLiteral("Es wurde noch kein Benutzer ausgewählt"), mkWarning, mbOK);
        return;
    }
    dialog.setSession(session);
    player.stop();
    dialog.setFontScale(FontScale);
    dialog.exec();
}

// "&Verlauf": the signed-in detective's course over the weeks, from his
// monthly data files and the runs of the day not saved yet.
void OpenCourse(TVerlaufDlg &dialog, const Session &session, SoundPlayer &player)
{
    if (!session.signedIn()) {
        ShowMessage(QStringLiteral("Es wurde noch kein Benutzer ausgewählt"), mkWarning, mbOK);
        return;
    }
    dialog.setTraineeName(session.traineeName());
    dialog.setSource([&session](DayJournal::Exercise exercise, tCourseRange range) {
        if (!session.user())
            return tCourse();
        return ReadCourse(*session.user(), exercise, session.dayLists(), range);
    });
    player.stop();
    dialog.exec();
}

} // namespace

bool CreateProgramWindows()
{
    tProgramWindows &w = ProgramWindows();
    DestroyProgramWindows();
    w.MainWin = new TMainWin;
    w.all = {w.MainWin.data()};
    if (w.MainWin->anotherInstanceRuns())
        return false;
    // The main window is the parent of every other screen: they stay above
    // it and go with it.
    w.TuerDlg = new TTuerDlg(w.MainWin);
    // The pictures behind the keys and doors, and the logo: the keys and
    // doors are buttons of their own, named.
    for (QLabel *picture : {w.MainWin->BackImage, w.TuerDlg->BackImage, w.TuerDlg->Image1})
        MarkDecorative(picture);
    w.all.append(w.TuerDlg.data());
    w.CreditDlg = new TCreditDlg(w.MainWin);
    w.all.append(w.CreditDlg.data());
    w.titleDlg = new TtitleDlg(w.MainWin);
    w.all.append(w.titleDlg.data());
    auto *exportDlg = new TExportDlg(w.MainWin);
    w.all.append(exportDlg);
    TMainWin *mainWin = w.MainWin;
    QObject::connect(mainWin, &TMainWin::exportRequested, exportDlg, [exportDlg, mainWin] {
        OpenExportDlg(*exportDlg, mainWin->session(), mainWin->MediaPlayer());
    });
    auto *tagDlg = new TTagDlg(ProgramServices(), w.MainWin);
    w.all.append(tagDlg);
    QObject::connect(mainWin, &TMainWin::dayResultsRequested, tagDlg, [tagDlg, mainWin] {
        OpenDayResults(*tagDlg, mainWin->session(), mainWin->MediaPlayer());
    });
    auto *verlaufDlg = new TVerlaufDlg(w.MainWin);
    w.all.append(verlaufDlg);
    QObject::connect(mainWin, &TMainWin::courseRequested, verlaufDlg, [verlaufDlg, mainWin] {
        OpenCourse(*verlaufDlg, mainWin->session(), mainWin->MediaPlayer());
    });
    // The screens behind the doors fill the screen by their own layout.
    w.Dispatch = new tWorkAreaDispatch(w.MainWin);
    tWorkAreaDispatch *dispatch = w.Dispatch;
    TMainWin *main = w.MainWin;
    w.MainWin->setWorkAreaRunner([dispatch, main](WorkArea area) {
        dispatch->setSession(&main->session());
        dispatch->run(area, main->services());
    });
    for (QWidget *screen : dispatch->screens())
        w.all.append(screen);
    return true;
}

void DestroyProgramWindows()
{
    tProgramWindows &w = ProgramWindows();
    delete w.MainWin.data();
    w = tProgramWindows{};
}
