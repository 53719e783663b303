#pragma once

#include "ExerciseServices.h"
#include "WorkArea.h"

#include <QList>
#include <QObject>
#include <QString>

class TBMPPresentDlg;
class TBmpSndGraphDlg;
class TChooseModeDlg;
class TLevelDlg;
class TSndBmpInfDlg;
class TTelDlg;
class TTeleGraphDlg;
class TTeleInfoDlg;
class TBmpErkl2Dlg;
class TBmpErklaer3Dlg;
class TBmpErklaerDlg;
class TBmpKatDlg;
class TGraphDlg;
class TLevelKatDlg;
class TWortDlg;
class TXErklaer2Dlg;
class TXErklaer3Dlg;
class TXErklaerDlg;
class Session;
class tConfig;
struct tBmpSndStat;
struct tTeleStat;

// What each door of the main window starts: the chain of modal screens of a
// work area, from the introductions to the stored result and its charts.
// A cancelled chain stores nothing.
class tWorkAreaDispatch : public QObject
{
    Q_OBJECT
public:
    // The screens are made once, as children of the window given (the main
    // window), and go with it.
    explicit tWorkAreaDispatch(QWidget *screensParent);

    // The session the chains add their runs to, whose detective's start
    // lengths they use and move, and in which they note the tips window's
    // area and pick; set before a chain runs.
    void setSession(Session *session) { m_session = session; }

    // Each chain hands the screens the services it is given.
    void run(WorkArea area, const ExerciseServices &services);

    // Word search: introductions, count choice, run, charts.
    void SpurensicherungClick(const ExerciseServices &services);
    // Picture search: the same with the picture screens.
    void FestnahmeClick(const ExerciseServices &services);
    // Telephone: introduction, mode and count choice, run, start length,
    // day list, chart. True when the chain was left at the introduction or
    // the run was completed; false when it was left on a choice or in the
    // run.
    bool StartTelephone(const ExerciseServices &services);
    // Memo protocol: the same with the memo screens.
    bool StartMemoProtocol(const ExerciseServices &services);

    TXErklaerDlg *XErklaerDlg = nullptr;
    TXErklaer2Dlg *XErklaer2Dlg = nullptr;
    TXErklaer3Dlg *XErklaer3Dlg = nullptr;
    TBmpErklaerDlg *BmpErklaerDlg = nullptr;
    TBmpErkl2Dlg *BmpErkl2Dlg = nullptr;
    TBmpErklaer3Dlg *BmpErklaer3Dlg = nullptr;
    TLevelKatDlg *LevelKatDlg = nullptr;
    TWortDlg *WortDlg = nullptr;
    TBmpKatDlg *BmpKatDlg = nullptr;
    TGraphDlg *GraphDlg = nullptr;
    TTeleInfoDlg *TeleInfoDlg = nullptr;
    TChooseModeDlg *ChooseModeDlg = nullptr;
    TLevelDlg *LevelDlg = nullptr;
    TTelDlg *TelDlg = nullptr;
    TTeleGraphDlg *TeleGraphDlg = nullptr;
    TSndBmpInfDlg *SndBmpInfDlg = nullptr;
    TBMPPresentDlg *BMPPresentDlg = nullptr;
    TBmpSndGraphDlg *BmpSndGraphDlg = nullptr;

    // Every screen above, in the order of creation.
    QList<QWidget *> screens() const;

private:
    // What the telephone and memo chains do of their own in the run and
    // after a completed one; the walk through the pages is shared.
    int showTelephoneRun(const ExerciseServices &services, tTeleStat &record);
    void storeTelephoneRun(tTeleStat &record);
    int showMemoRun(const ExerciseServices &services, tBmpSndStat &record);
    void storeMemoRun(tBmpSndStat &record);

    Session *m_session = nullptr;
};

// The first picture of a configuration that cannot be shown (missing or not
// readable as a picture), as its file name; empty when all can.
QString FirstUnreadablePicture(const tConfig &config);
