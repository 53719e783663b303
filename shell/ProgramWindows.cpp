#include "ProgramWindows.h"

#include "CreditDlg.h"
#include "MainWin.h"
#include "TitleDlg.h"
#include "TuerDlg.h"
#include "WorkAreaDispatch.h"

tProgramWindows &ProgramWindows()
{
    static tProgramWindows windows;
    return windows;
}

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
    w.all.append(w.TuerDlg.data());
    w.CreditDlg = new TCreditDlg(w.MainWin);
    w.all.append(w.CreditDlg.data());
    w.titleDlg = new TtitleDlg(w.MainWin);
    w.all.append(w.titleDlg.data());
    // The screens behind the doors fill the screen by their own layout.
    w.Dispatch = new tWorkAreaDispatch(w.MainWin);
    tWorkAreaDispatch *dispatch = w.Dispatch;
    TMainWin *main = w.MainWin;
    w.MainWin->setWorkAreaRunner([dispatch, main](WorkArea area) { dispatch->run(area, main->services()); });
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
