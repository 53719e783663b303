#include "WorkAreaDispatch.h"

#include "AbfragDlg.h"
#include "BmpAbfragDlg.h"
#include "BmpErkl2Dlg.h"
#include "BmpErklaer3Dlg.h"
#include "BmpErklaerDlg.h"
#include "BmpKatDlg.h"
#include "Clock.h"
#include "GraphDlg.h"
#include "LevelKatDlg.h"
#include "MediaCatalogue.h"
#include "Messages.h"
#include "Random.h"
#include "ResultFiles.h"
#include "SearchChainSteps.h"
#include "SearchRun.h"
#include "SoundPlayer.h"
#include "TaskTables.h"
#include "Tips.h"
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
}

QList<QWidget *> tWorkAreaDispatch::screens() const
{
    return {XErklaerDlg,   LevelKatDlg, XErklaer2Dlg,   XErklaer3Dlg, WortDlg,
            BmpErklaerDlg, BmpErkl2Dlg, BmpErklaer3Dlg, BmpKatDlg,    GraphDlg};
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
    case WorkArea::MemoProtocol:
        // Their chains come with their exercises.
        break;
    }
}

namespace {

template <class Record, class Query>
void runSearchChain(const ExerciseServices &services, const tSearchChainScreens &screens, TLevelKatDlg *count,
                    TGraphDlg *charts, qint16 &tipPick, std::optional<QList<Record>> &dayResults,
                    int chartMode)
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
            tipPick = qint16(1 + services.random->below(9));
            record.emplace();
            record->Kind = 2;
            record->DateTime = Now();
            result = screens.run->exec();
            if (result == mrOk && SummarizeLevels(*record) && dayResults)
                dayResults->append(*record);
            break;
        case tSearchStep::Chart:
            charts->ChartMode = chartMode;
            charts->setTipsLauncher(services.tips);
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
    TipArea = WordTipArea;
    // A task file that cannot serve a run has been reported; the trainee
    // stays at the doors instead of meeting empty pages.
    if (!LoadTaskConfig(TaskFileName(tExercise::Words), tExercise::Words))
        return;
    runSearchChain<tWortKatStat, TAbfragDlg>(services, {XErklaerDlg, XErklaer2Dlg, XErklaer3Dlg, WortDlg},
                                             LevelKatDlg, GraphDlg, WordTipPick, WordDayResults, 2);
}

void tWorkAreaDispatch::FestnahmeClick(const ExerciseServices &services)
{
    if (services.sound)
        services.sound->stop();
    TipArea = PictureTipArea;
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
                                               LevelKatDlg, GraphDlg, PictureTipPick, PictureDayResults, 1);
}
