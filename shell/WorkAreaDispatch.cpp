/*
 * Builds the exercise screens once and leads the trainee through each work area's chain of modal
 * screens. run() picks one of four chains by door. The word and picture chains share
 * runSearchChain, and the telephone and memo chains share runSpanChain; each loop shows the
 * current step's screen and lets NextSearchStep or NextSpanStep choose the next step from the
 * screen's result. A run's fresh record goes to the session's day results only after its run
 * screen ends with mrOk. Every use of the session pointer checks it for null first, so the chains
 * also run without a session.
 */
#include "WorkAreaDispatch.h"

#include "AbfragDlg.h"
#include "BMPPresentDlg.h"
#include "BmpAbfragDlg.h"
#include "BmpErkl2Dlg.h"
#include "BmpErklaer3Dlg.h"
#include "BmpErklaerDlg.h"
#include "BmpKatDlg.h"
#include "BmpSndGraphDlg.h"
#include "ChooseModeDlg.h"
#include "Clock.h"
#include "DayJournal.h"
#include "FormScaling.h"
#include "GraphDlg.h"
#include "LevelDlg.h"
#include "LevelKatDlg.h"
#include "MediaCatalogue.h"
#include "MemoRun.h"
#include "Messages.h"
#include "Random.h"
#include "ResultFiles.h"
#include "ScreenInfo.h"
#include "SearchChainSteps.h"
#include "SearchRun.h"
#include "Session.h"
#include "SndBmpInfDlg.h"
#include "SoundPlayer.h"
#include "SpanChainSteps.h"
#include "StepPage.h"
#include "TaskTables.h"
#include "TelDlg.h"
#include "TeleGraphDlg.h"
#include "TeleInfoDlg.h"
#include "TeleRun.h"
#include "Tips.h"
#include "UserRegistry.h"
#include "WortDlg.h"
#include "XErklaer2Dlg.h"
#include "XErklaer3Dlg.h"
#include "XErklaerDlg.h"

#include <QImageReader>

#include <functional>
#include <optional>

namespace {

// The screens of one search chain, so one walk through the pages serves
// both exercises.
struct tSearchChainScreens
{
    QDialog *firstIntro;
    QDialog *secondIntro;
    QDialog *thirdIntro;
    // The run screen. It gets the chain's query through askQuestion for the length of one chain.
    TSearchRunScreen *run;
};

} // namespace

// Walks the configuration column by column, from FirstCategoryCol and FirstItemRow. Each cell's
// text plus ".bmp" is looked up under BmpPath, and the first file that cannot be read is returned.
QString FirstUnreadablePicture(const tConfig &config)
{
    // An invalid size gives the same empty answer as a configuration whose pictures all read, so
    // the caller goes on to the run.
    if (!config.hasValidSize())
        return {};
    for (int col = tConfig::FirstCategoryCol; col <= config.ColCount; ++col)
        for (int row = tConfig::FirstItemRow; row <= config.RowCount; ++row) {
            const QString name = config.Cells(row, col).Text + QStringLiteral(".bmp");
            QImageReader reader(MediaFile(BmpPath, name));
            // The reader judges from the file's header without decoding the whole picture. An
            // empty size counts as unreadable as well.
            if (!reader.canRead() || reader.size().isEmpty())
                return name;
        }
    return {};
}

// Every screen gets the main window as its Qt parent, so it is deleted with the window. The order
// here is the order screens() reports.
tWorkAreaDispatch::tWorkAreaDispatch(QWidget *screensParent) : QObject(screensParent)
{
    // screensParent is dereferenced, so it must not be null.
    QWidget &mainWin = *screensParent;
    XErklaerDlg = new TXErklaerDlg(&mainWin);
    LevelKatDlg = new TLevelKatDlg(&mainWin);
    XErklaer2Dlg = new TXErklaer2Dlg(&mainWin);
    XErklaer3Dlg = new TXErklaer3Dlg(&mainWin);
    WortDlg = new TWortDlg(&mainWin);
    BmpErklaerDlg = new TBmpErklaerDlg(&mainWin);
    BmpErkl2Dlg = new TBmpErkl2Dlg(&mainWin);
    BmpErklaer3Dlg = new TBmpErklaer3Dlg(&mainWin);
    BmpKatDlg = new TBmpKatDlg(&mainWin);
    GraphDlg = new TGraphDlg(&mainWin);
    TeleInfoDlg = new TTeleInfoDlg(&mainWin);
    ChooseModeDlg = new TChooseModeDlg(&mainWin);
    LevelDlg = new TLevelDlg(&mainWin);
    TelDlg = new TTelDlg(&mainWin);
    TeleGraphDlg = new TTeleGraphDlg(&mainWin);
    SndBmpInfDlg = new TSndBmpInfDlg(&mainWin);
    BMPPresentDlg = new TBMPPresentDlg(&mainWin);
    BmpSndGraphDlg = new TBmpSndGraphDlg(&mainWin);
}

QList<QWidget *> tWorkAreaDispatch::screens() const
{
    return {XErklaerDlg, LevelKatDlg,    XErklaer2Dlg, XErklaer3Dlg, WortDlg,       BmpErklaerDlg,
            BmpErkl2Dlg, BmpErklaer3Dlg, BmpKatDlg,    GraphDlg,     TeleInfoDlg,   ChooseModeDlg,
            LevelDlg,    TelDlg,         TeleGraphDlg, SndBmpInfDlg, BMPPresentDlg, BmpSndGraphDlg};
}

// Only the four enumerators are handled; any other value starts nothing.
void tWorkAreaDispatch::run(WorkArea area, const ExerciseServices &services)
{
    switch (area) {
    case WorkArea::WordSearch:
        SpurensicherungClick(services);
        break;
    case WorkArea::PictureSearch:
        FestnahmeClick(services);
        break;
    case WorkArea::Telephone:
        StartTelephone(services);
        break;
    case WorkArea::MemoProtocol:
        StartMemoProtocol(services);
        break;
    }
}

namespace {

// Drives one search chain from FirstIntro until NextSearchStep answers End. The same count and
// chart screens serve both search exercises, so they are set up again on every call.
template <class Record, class Query>
void runSearchChain(const ExerciseServices &services, const tSearchChainScreens &screens, TLevelKatDlg *count,
                    TGraphDlg *charts, Session *session, int tipArea, int chartMode)
{
    Query query(services, screens.run);
    // Made for each run, after the start-up scaling: stretched here as the
    // long-lived screens were then.
    FitFormToScreen(&query, CurrentScreenInfo().size, ProgramScale());
    screens.run->setServices(services);
    // The lambda holds a reference to the local query. It is emptied again at the end of the
    // function, before query is destroyed.
    screens.run->askQuestion = [&query](SearchRun &run) { return query.ask(run); };
    count->setServices(services);
    // Only pages that are TChainPage take services; for any other page qobject_cast answers null
    // and the page is skipped.
    for (QDialog *page : {screens.firstIntro, screens.secondIntro, screens.thirdIntro})
        if (auto *chainPage = qobject_cast<TChainPage *>(page))
            chainPage->setServices(services);

    // Each Run step emplaces a fresh default record, so a repeated run never inherits counts from
    // the one before.
    std::optional<Record> record;
    tSearchStep step = tSearchStep::FirstIntro;
    while (step != tSearchStep::End) {
        // mrCancel is the result passed to NextSearchStep whenever a case sets nothing.
        int result = mrCancel;
        switch (step) {
        case tSearchStep::FirstIntro:
            result = screens.firstIntro->exec();
            break;
        case tSearchStep::CountChoice:
            result = count->exec();
            // The chosen count reaches the run screen only when the choice was confirmed.
            if (result == mrOk)
                screens.run->TaskCount = count->ExerciseCount;
            break;
        case tSearchStep::SecondIntro:
            result = screens.secondIntro->exec();
            break;
        case tSearchStep::ThirdIntro:
            result = screens.thirdIntro->exec();
            break;
        case tSearchStep::Run:
            // The pick is drawn on every run. It is stored only when there is a session.
            if (const qint16 pick = qint16(1 + services.random->below(9)); session)
                session->tips.picks[tipArea] = pick;
            record.emplace();
            record->Kind = 2;
            record->DateTime = Now();
            result = screens.run->exec();
            // Into the day's results and at once onto the disk.
            if (result == mrOk && SummarizeLevels(*record) && session && session->dayLists())
                session->addDayResult(*record);
            break;
        case tSearchStep::Chart:
            // The caller's chartMode selects the chart: 2 for word search, 1 for picture search.
            charts->ChartMode = chartMode;
            charts->setTipsLauncher(services.tips);
            charts->setTraineeName(session ? session->traineeName() : QString());
            result = charts->exec();
            break;
        case tSearchStep::End:
            break;
        }
        step = NextSearchStep(step, result);
    }
    screens.run->askQuestion = {};
}

} // namespace

// Stops any sound, notes the tips area, loads the word task file and runs the chain.
void tWorkAreaDispatch::SpurensicherungClick(const ExerciseServices &services)
{
    if (services.sound)
        services.sound->stop();
    if (m_session)
        m_session->tips.area = WordTipArea;
    // A task file that cannot serve a run has been reported; the trainee
    // stays at the doors instead of meeting empty pages.
    if (!LoadTaskConfig(TaskFileName(tExercise::Words), tExercise::Words))
        return;
    // The braces fill tSearchChainScreens in field order: three introductions, then WortDlg as the
    // run screen.
    runSearchChain<tWortKatStat, TAbfragDlg>(services, {XErklaerDlg, XErklaer2Dlg, XErklaer3Dlg, WortDlg},
                                             LevelKatDlg, GraphDlg, m_session, WordTipArea, 2);
}

void tWorkAreaDispatch::FestnahmeClick(const ExerciseServices &services)
{
    if (services.sound)
        services.sound->stop();
    if (m_session)
        m_session->tips.area = PictureTipArea;
    if (!LoadTaskConfig(TaskFileName(tExercise::Pictures), tExercise::Pictures))
        return;
    // Every picture of the chosen case is checked now, so that no page, run
    // or query meets a missing one.
    if (const QString missing = FirstUnreadablePicture(*TaskTables(tExercise::Pictures).CurConfig);
        !missing.isEmpty()) {
        ShowMessage(QStringLiteral("Das Bild ") + missing + QStringLiteral(" fehlt oder ist beschädigt."),
                    mkError, mbOK);
        return;
    }
    runSearchChain<tBmpKatStat, TBmpAbfragDlg>(services,
                                               {BmpErklaerDlg, BmpErkl2Dlg, BmpErklaer3Dlg, BmpKatDlg},
                                               LevelKatDlg, GraphDlg, m_session, PictureTipArea, 1);
}

namespace {

// Both span chains share one mode screen, so these captions are set on it again each time the mode
// choice is shown.
const std::array<QString, 3> SpanModeCaptions = {QStringLiteral("Hören"), QStringLiteral("Sehen"),
                                                 QStringLiteral("Hören und Sehen")};

// What one span chain has of its own around the pages it shares with the
// other: its introduction, the help page of its mode choice, and what is
// done with the chosen mode, in the run and after it.
template <class Record> struct tSpanChain
{
    TStepPage *intro = nullptr;
    QString modeHelpKey;
    // May be left empty, as the telephone chain leaves it; it is called only after a confirmed
    // choice.
    std::function<void(quint16 mode)> modeChosen;
    // Shows the run screen with the fresh record (Kind, Mode, DateTime and
    // TaskCount set); answers the screen's result.
    std::function<int(Record &record)> run;
    // A completed run: the start length of its mode and the day's results.
    std::function<void(Record &record)> store;
    // Shown with the chain's record; the telephone chain's version returns early when its run did
    // not finish.
    std::function<void(Record &record)> chart;
};

// Walks the span steps from Intro until NextSpanStep answers End. The answer comes from
// SpanChainAnswer applied to the last step shown before End.
template <class Record>
bool runSpanChain(const ExerciseServices &services, const tSpanChain<Record> &chain, TChooseModeDlg *modes,
                  TLevelDlg *count)
{
    chain.intro->setServices(services);
    modes->setServices(services);
    count->setServices(services);

    // Kept outside the loop, so the Run step uses the mode of the latest choice even after the
    // count step has come between.
    quint16 mode = 0;
    std::optional<Record> record;
    tSpanStep step = tSpanStep::Intro;
    tSpanStep last = step;
    while (step != tSpanStep::End) {
        int result = mrCancel;
        switch (step) {
        case tSpanStep::Intro:
            result = chain.intro->exec();
            break;
        case tSpanStep::ModeChoice:
            modes->ModeCaptions = SpanModeCaptions;
            modes->HelpKey = chain.modeHelpKey;
            result = modes->exec();
            // The mode is read back even after a cancel. A cancelled choice does not call
            // modeChosen.
            mode = modes->ChosenMode;
            if (result == mrOk && chain.modeChosen)
                chain.modeChosen(mode);
            break;
        case tSpanStep::CountChoice:
            result = count->exec();
            break;
        case tSpanStep::Run:
            record.emplace();
            record->Kind = 2;
            record->Mode = mode;
            record->DateTime = Now();
            // The run length is whatever the count screen holds when the run starts.
            record->TaskCount = count->ExerciseCount;
            result = chain.run(*record);
            // Nothing of a cancelled run stays; a completed one moves the
            // start length of its mode and joins the day's results.
            if (result == mrOk)
                chain.store(*record);
            break;
        case tSpanStep::Chart:
            chain.chart(*record);
            break;
        case tSpanStep::End:
            break;
        }
        last = step;
        // last keeps the step just shown, because step becomes End before the loop ends.
        step = NextSpanStep(step, result);
    }
    return SpanChainAnswer(last);
}

} // namespace

// Sets no modeChosen, so the mode only reaches the run through the record's Mode.
bool tWorkAreaDispatch::StartTelephone(const ExerciseServices &services)
{
    if (m_session)
        m_session->tips.area = TeleTipArea;
    tSpanChain<tTeleStat> chain;
    chain.intro = TeleInfoDlg;
    chain.modeHelpKey = QStringLiteral("ChooseTelMode");
    // The lambdas capture services by reference; this is sound because runSpanChain returns before
    // this function does.
    chain.run = [this, &services](tTeleStat &record) { return showTelephoneRun(services, record); };
    chain.store = [this](tTeleStat &record) { storeTelephoneRun(record); };
    chain.chart = [this, &services](tTeleStat &record) {
        // An ended run without its last task has nothing to chart.
        if (!TelDlg->run().Finished)
            return;
        // The chart screen points at the record only while it is shown. The record lives inside
        // runSpanChain, so the pointer is cleared at once afterwards.
        TeleGraphDlg->setRecord(&record);
        TeleGraphDlg->setTipsLauncher(services.tips);
        TeleGraphDlg->setTraineeName(m_session ? m_session->traineeName() : QString());
        TeleGraphDlg->exec();
        TeleGraphDlg->setRecord(nullptr);
    };
    return runSpanChain(services, chain, ChooseModeDlg, LevelDlg);
}

// Stops any sound, draws the tips pick and hands the telephone screen the record. The start length
// is the detective's TeleStart for the record's mode, or 3 when nobody is signed in.
int tWorkAreaDispatch::showTelephoneRun(const ExerciseServices &services, tTeleStat &record)
{
    if (services.sound)
        services.sound->stop();
    const qint16 telePick = qint16(1 + services.random->below(9));
    if (m_session)
        m_session->tips.picks[TeleTipArea] = telePick;
    TelDlg->setServices(services);
    tUser *user = m_session ? m_session->user() : nullptr;
    TelDlg->setRecord(record, user ? user->TeleStart[record.Mode] : 3);
    return TelDlg->exec();
}

// Moves the detective's telephone start length by the run, then adds the run to the session's day
// results.
void tWorkAreaDispatch::storeTelephoneRun(tTeleStat &record)
{
    if (tUser *user = m_session ? m_session->user() : nullptr)
        UpdateTeleStart(*user, record);
    if (m_session)
        m_session->addDayResult(record);
}

// Unlike the telephone chain, this one stops sound before its introduction, not at the start of
// the run.
bool tWorkAreaDispatch::StartMemoProtocol(const ExerciseServices &services)
{
    if (m_session)
        m_session->tips.area = MemoTipArea;
    if (services.sound)
        services.sound->stop();
    tSpanChain<tBmpSndStat> chain;
    chain.intro = SndBmpInfDlg;
    chain.modeHelpKey = QStringLiteral("ChooseBmpMode");
    // Every confirmed choice also resets the presentation's length bounds to MemoDefaultFloor and
    // MemoDefaultCeiling.
    chain.modeChosen = [this](quint16 mode) {
        BMPPresentDlg->Mode = mode;
        SndBmpInfDlg->Mode = mode;
        BMPPresentDlg->LengthFloor = MemoDefaultFloor;
        BMPPresentDlg->LengthCeiling = MemoDefaultCeiling;
    };
    chain.run = [this, &services](tBmpSndStat &record) { return showMemoRun(services, record); };
    chain.store = [this](tBmpSndStat &record) { storeMemoRun(record); };
    chain.chart = [this, &services](tBmpSndStat &record) {
        // Same pattern as the telephone chart: the pointer is valid only during exec.
        BmpSndGraphDlg->setRecord(&record);
        BmpSndGraphDlg->setTipsLauncher(services.tips);
        BmpSndGraphDlg->setTraineeName(m_session ? m_session->traineeName() : QString());
        BmpSndGraphDlg->exec();
        BmpSndGraphDlg->setRecord(nullptr);
    };
    return runSpanChain(services, chain, ChooseModeDlg, LevelDlg);
}

// The memo start length is MemoStart of the record's mode, or 1 when nobody is signed in.
int tWorkAreaDispatch::showMemoRun(const ExerciseServices &services, tBmpSndStat &record)
{
    const int mode = record.Mode;
    BMPPresentDlg->TaskCount = record.TaskCount;
    const qint16 memoPick = qint16(1 + services.random->below(9));
    if (m_session)
        m_session->tips.picks[MemoTipArea] = memoPick;
    BMPPresentDlg->setServices(services);
    tUser *user = m_session ? m_session->user() : nullptr;
    BMPPresentDlg->setRecord(&record, user ? user->MemoStart[mode] : 1);
    return BMPPresentDlg->exec();
}

void tWorkAreaDispatch::storeMemoRun(tBmpSndStat &record)
{
    // The start length moves before the run is journaled, so that the
    // journal holds it as it stands after the run.
    if (tUser *user = m_session ? m_session->user() : nullptr)
        UpdateMemoStart(*user, record);
    if (m_session)
        m_session->addDayResult(record);
}
