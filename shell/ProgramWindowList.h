#pragma once

#include <QList>
#include <QPointer>

class QWidget;
class TMainWin;
class TTuerDlg;
class TCreditDlg;
class TtitleDlg;
class tWorkAreaDispatch;

// The windows that live from the start to the end of the program, created
// once, main window first, and shown modally when needed. Their order of
// creation is the program's (screens of later work areas take their places
// in it as they arrive):
//   TMainWin, TWortDlg, TAbfragDlg, TTeleInfoDlg, TTeleGraphDlg, TLevelDlg,
//   TBMPPresentDlg, TTelDlg, TLevelKatDlg, TBmpKatDlg, TBmpAbfragDlg,
//   TSndBmpInfDlg, TTuerDlg, TBmpSndGraphDlg, TTagDlg, TCreditDlg,
//   TChooseModeDlg, TtitleDlg, TExportDlg, TGraphDlg, TXErklaerDlg,
//   TBmpErkl2Dlg, TBmpErklaerDlg, TXErklaer2Dlg, TBmpErklaer3Dlg,
//   TXErklaer3Dlg, TSingleTipDlg.
// The message dialog and the help window are made anew for every use.
struct tProgramWindows
{
    QPointer<TMainWin> MainWin;
    QPointer<TTuerDlg> TuerDlg;
    QPointer<TCreditDlg> CreditDlg;
    QPointer<TtitleDlg> titleDlg;
    QPointer<tWorkAreaDispatch> Dispatch; // the chains behind the doors and their screens

    // Every long-lived window in the order of creation.
    QList<QPointer<QWidget>> all;
};

// The program's long-lived windows. Kept apart from their creation
// (ProgramWindows.h), which needs the main window's class, so that the main
// window can reach the others without including its own creator.
tProgramWindows &ProgramWindows();
