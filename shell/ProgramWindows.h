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

tProgramWindows &ProgramWindows();

// Creates the long-lived windows in their order. The main window's creation
// handler runs first; when it finds another running instance of the program
// nothing else is created and the answer is false: this instance ends.
bool CreateProgramWindows();
// Destroys them (the main window owns the others).
void DestroyProgramWindows();
