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
#include "GraphDlg.h"
#include "LevelDlg.h"
#include "LevelKatDlg.h"
#include "MediaCatalogue.h"
#include "MemoRun.h"
#include "Messages.h"
#include "Random.h"
#include "ResultFiles.h"
#include "SearchChainSteps.h"
#include "SearchRun.h"
#include "Session.h"
#include "SndBmpInfDlg.h"
#include "SoundPlayer.h"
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

#include <optional>

namespace {

// The screens of one search chain, so one walk through the pages serves
// both exercises.
struct tSearchChainScreens
{
    QDialog *firstIntro;
    QDialog *secondIntro;
    QDialog *thirdIntro;
    TSearchRunScreen *run;
};

} // namespace

QString FirstUnreadablePicture(const tConfig &config)
{
    if (!config.hasValidSize())
        return {};
    for (int col = tConfig::FirstCategoryCol; col <= config.ColCount; ++col)
        for (int row = tConfig::FirstItemRow; row <= config.RowCount; ++row) {
            const QString name = config.Cells(row, col).Text + QStringLiteral(".bmp");
            QImageReader reader(MediaFile(BmpPath, name));
            if (!reader.canRead() || reader.size().isEmpty())
                return name;
        }
    return {};
}

tWorkAreaDispatch::tWorkAreaDispatch(QWidget *screensParent) : QObject(screensParent)
{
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

template <class Record, class Query>
void runSearchChain(const ExerciseServices &services, const tSearchChainScreens &screens, TLevelKatDlg *count,
                    TGraphDlg *charts, Session *session, int tipArea, int chartMode)
{
    Query query(services, screens.run);
    screens.run->setServices(services);
    screens.run->askQuestion = [&query](SearchRun &run) { return query.ask(run); };
    count->setServices(services);
    for (QDialog *page : {screens.firstIntro, screens.secondIntro, screens.thirdIntro})
        if (auto *chainPage = qobject_cast<TChainPage *>(page))
            chainPage->setServices(services);

    std::optional<Record> record;
    tSearchStep step = tSearchStep::FirstIntro;
    while (step != tSearchStep::End) {
        int result = mrCancel;
        switch (step) {
        case tSearchStep::FirstIntro:
            result = screens.firstIntro->exec();
            break;
        case tSearchStep::CountChoice:
            result = count->exec();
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

const std::array<QString, 3> SpanModeCaptions = {QStringLiteral("Hören"), QStringLiteral("Sehen"),
                                                 QStringLiteral("Hören und Sehen")};

} // namespace

bool tWorkAreaDispatch::StartTelephone(const ExerciseServices &services)
{
    if (m_session)
        m_session->tips.area = TeleTipArea;
    TeleInfoDlg->setServices(services);
    ChooseModeDlg->setServices(services);
    LevelDlg->setServices(services);
    if (TeleInfoDlg->exec() != mrOk)
        return true;
    ChooseModeDlg->ModeCaptions = SpanModeCaptions;
    ChooseModeDlg->HelpKey = QStringLiteral("ChooseTelMode");
    if (ChooseModeDlg->exec() != mrOk)
        return false;
    TeleMode = qint16(ChooseModeDlg->ChosenMode);
    if (LevelDlg->exec() != mrOk)
        return false;
    if (services.sound)
        services.sound->stop();
    const qint16 telePick = qint16(1 + services.random->below(9));
    if (m_session)
        m_session->tips.picks[TeleTipArea] = telePick;

    tTeleStat record;
    record.Kind = 2;
    record.Mode = quint16(TeleMode);
    record.DateTime = Now();
    record.TaskCount = LevelDlg->ExerciseCount;
    TelDlg->setServices(services);
    tUser *user = m_session ? m_session->user() : nullptr;
    TelDlg->setRecord(record, user ? user->TeleStart[TeleMode] : 3);
    if (TelDlg->exec() != mrOk)
        return false;
    // Nothing of a cancelled run stays; a completed one moves the start
    // length of its mode and joins the day's results.
    if (user)
        UpdateTeleStart(*user, record);
    if (m_session)
        m_session->addDayResult(record);
    if (TelDlg->run().Finished) {
        TeleGraphDlg->setRecord(&record);
        TeleGraphDlg->setTipsLauncher(services.tips);
        TeleGraphDlg->setTraineeName(user ? user->Name : QString());
        TeleGraphDlg->exec();
        TeleGraphDlg->setRecord(nullptr);
    }
    return true;
}

bool tWorkAreaDispatch::StartMemoProtocol(const ExerciseServices &services)
{
    if (m_session)
        m_session->tips.area = MemoTipArea;
    if (services.sound)
        services.sound->stop();
    SndBmpInfDlg->setServices(services);
    ChooseModeDlg->setServices(services);
    LevelDlg->setServices(services);
    if (SndBmpInfDlg->exec() != mrOk)
        return false;
    ChooseModeDlg->ModeCaptions = SpanModeCaptions;
    ChooseModeDlg->HelpKey = QStringLiteral("ChooseBmpMode");
    if (ChooseModeDlg->exec() != mrOk)
        return false;
    const int mode = ChooseModeDlg->ChosenMode;
    BMPPresentDlg->Mode = quint16(mode);
    SndBmpInfDlg->Mode = quint16(mode);
    BMPPresentDlg->LengthFloor = 2;
    BMPPresentDlg->LengthCeiling = 15;
    if (LevelDlg->exec() != mrOk)
        return false;
    BMPPresentDlg->TaskCount = LevelDlg->ExerciseCount;
    const qint16 memoPick = qint16(1 + services.random->below(9));
    if (m_session)
        m_session->tips.picks[MemoTipArea] = memoPick;

    tBmpSndStat record;
    record.Mode = quint16(mode);
    record.Kind = 2;
    record.TaskCount = LevelDlg->ExerciseCount;
    record.DateTime = Now();
    BMPPresentDlg->setServices(services);
    tUser *user = m_session ? m_session->user() : nullptr;
    BMPPresentDlg->setRecord(&record, user ? user->MemoStart[mode] : 1);
    if (BMPPresentDlg->exec() != mrOk)
        return false;
    // The start length moves before the run is journaled, so that the
    // journal holds it as it stands after the run.
    if (user)
        UpdateMemoStart(*user, record);
    if (m_session)
        m_session->addDayResult(record);
    BmpSndGraphDlg->setRecord(&record);
    BmpSndGraphDlg->setTipsLauncher(services.tips);
    BmpSndGraphDlg->setTraineeName(user ? user->Name : QString());
    BmpSndGraphDlg->exec();
    BmpSndGraphDlg->setRecord(nullptr);
    return true;
}
