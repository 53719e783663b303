#include "SearchRunScreen.h"

#include "Announce.h"
#include "Messages.h"
#include "MonotonicClock.h"
#include "OnsetLog.h"
#include "PictureKey.h"
#include "SearchRun.h"
#include "Style.h"
#include "WakeEarly.h"

#include <QImage>
#include <QLabel>
#include <QPixmapCache>
#include <QPushButton>
#include <QScreen>
#include <QShowEvent>

namespace {

constexpr QSize DesignSize{800, 600};
constexpr QSize StatusButtonSize{185, 30};
constexpr QSize StartPanelSize{600, 120};
constexpr int StartFontPixels = 32;

QPushButton *statusButton(QWidget *bar, const QString &name, const QString &caption, const QString &spoken)
{
    auto *button = new QPushButton(caption, bar);
    button->setObjectName(name);
    button->resize(StatusButtonSize);
    button->setAccessibleName(Style::spokenName(caption, spoken));
    button->setAutoDefault(false);
    Style::styleButton(button);
    // Return on "Hilfe" or "Abbruch" presses that button, not the start.
    PressWithReturn(button, {button});
    return button;
}

} // namespace

TSearchRunScreen::TSearchRunScreen(const tLook &look, QWidget *parent) : QDialog(parent), m_look(look)
{
    setObjectName(look.name);
    setWindowTitle(QStringLiteral("Nachrichtenzentrale"));
    Style::fillBackground(this, Style::Background);
    // The screen itself takes the focus while a task runs, so that a key
    // pressed then cannot reach the help or the leaving button by accident.
    setFocusPolicy(Qt::StrongFocus);

    StatusPanel = new QLabel(this);
    StatusPanel->setObjectName(QStringLiteral("StatusPanel"));
    StatusPanel->setProperty(Style::PanelProperty, true);
    StatusPanel->setAlignment(Qt::AlignCenter);
    StatusPanel->setFont(look.statusFont);
    Style::fillBackground(StatusPanel, Style::StatusBar);
    {
        QPalette palette = StatusPanel->palette();
        palette.setColor(QPalette::WindowText, Qt::white);
        StatusPanel->setPalette(palette);
    }
    StatusPanel->setGeometry(0, DesignSize.height() - Style::StatusBarHeight, DesignSize.width(),
                             Style::StatusBarHeight);

    HelpBtn = statusButton(StatusPanel, QStringLiteral("HelpBtn"), QStringLiteral("&Hilfe"),
                           QStringLiteral("Hilfe zur Nachrichtenzentrale"));
    m_cancelBtn = statusButton(StatusPanel, look.cancelName, QStringLiteral("&Abbruch"),
                               QStringLiteral("Übung abbrechen"));
    connect(HelpBtn, &QPushButton::clicked, this, &TSearchRunScreen::HelpBtnClick);
    connect(m_cancelBtn, &QPushButton::clicked, this, &TSearchRunScreen::reject);

    StartPanel = new QPushButton(look.startCaption, this);
    StartPanel->setObjectName(QStringLiteral("StartPanel"));
    StartPanel->setAccessibleName(Style::spokenName(look.startCaption, look.startSpoken));
    StartPanel->resize(StartPanelSize);
    StartPanel->move(look.startLeft >= 0 ? look.startLeft : (DesignSize.width() - StartPanelSize.width()) / 2,
                     StatusPanel->y() - StartPanelSize.height() - DesignSize.height() / 60);
    Style::styleButton(StartPanel, Style::ButtonFace,
                       Style::pixelFont(QString::fromLatin1(Style::ButtonFontFamily), StartFontPixels, true));
    StartPanel->setDefault(true);
    StartPanel->hide();
    connect(StartPanel, &QPushButton::clicked, this, &TSearchRunScreen::StartPanelClick);

    for (QTimer *timer : {&Timer, &PauseTimer}) {
        timer->setTimerType(Qt::PreciseTimer);
        timer->setSingleShot(true);
    }
    Timer.setObjectName(QStringLiteral("Timer"));
    PauseTimer.setObjectName(QStringLiteral("PauseTimer"));
    PauseTimer.setInterval(SearchPresentation::PauseMs);
    connect(&Timer, &QTimer::timeout, this, &TSearchRunScreen::TimerTimer);
    connect(&PauseTimer, &QTimer::timeout, this, &TSearchRunScreen::PauseTimerTimer);

    resize(DesignSize);
    if (const QScreen *screen = this->screen())
        setGeometry(screen->availableGeometry());
    setWindowState(Qt::WindowMaximized);
}

TSearchRunScreen::~TSearchRunScreen() = default;

QSize TSearchRunScreen::screenSize() const
{
    const QScreen *screen = this->screen();
    return screen ? screen->size() : size();
}

const MonotonicClock &TSearchRunScreen::clock() const
{
    return m_services.clock ? *m_services.clock : SystemClock();
}

void TSearchRunScreen::logStep(const QString &event, qint64 plannedMs) const
{
    if (m_services.onsetLog)
        m_services.onsetLog->step(QString::fromLatin1(metaObject()->className()), event, plannedMs);
}

QPixmap TSearchRunScreen::scaledPicture(const QString &fileName, const QSize &size)
{
    const QString key =
        QStringLiteral("kw-search:%1:%2x%3").arg(fileName).arg(size.width()).arg(size.height());
    QPixmap picture;
    if (QPixmapCache::find(key, &picture))
        return picture;
    const QImage image(fileName);
    if (image.isNull() || size.isEmpty())
        return {};
    picture = QPixmap::fromImage(image.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
    QPixmapCache::insert(key, picture);
    return picture;
}

void TSearchRunScreen::layOut()
{
    const int barHeight = StatusPanel->height();
    StatusPanel->setGeometry(0, height() - barHeight, width(), barHeight);
    const int buttonTop = (barHeight - HelpBtn->height()) / 2;
    HelpBtn->move(Style::EdgeButtonMargin, buttonTop);
    m_cancelBtn->move(StatusPanel->width() - m_cancelBtn->width() - Style::EdgeButtonMargin, buttonTop);
    const int startLeft = m_look.startLeft >= 0 ? StartPanel->x() : (width() - StartPanel->width()) / 2;
    StartPanel->move(startLeft, StatusPanel->y() - StartPanel->height() - screenSize().height() / 60);
    placeControls();
}

void TSearchRunScreen::resizeEvent(QResizeEvent *event)
{
    QDialog::resizeEvent(event);
    layOut();
}

void TSearchRunScreen::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // The window system shows a window again after it was minimised; the
    // run goes on where it was.
    if (event->spontaneous())
        return;
    if (!m_services.complete())
        m_services = ProgramServices();
    layOut();
    StatusPanel->clear();
    stopTimers();
    resetView();

    // A fresh run for every showing: its tasks, and the counters of the
    // configuration, start anew.
    m_presentation.reset();
    m_run = std::make_unique<SearchRun>(m_services.random);
    m_run->TestRun = m_services.testRun;
    // The query has painted the verdict when it counts the answer.
    m_run->OnAnswer = [this](bool right) { logStep(OnsetLog::answerEvent(right), OnsetLog::Unplanned); };
    const bool started = m_run->start(TaskTables(m_look.exercise).CurConfig, TaskCount);
    m_presentation = std::make_unique<SearchPresentation>(
        *m_run, clock(), SearchPresentation::Intervals::forRun(itemMs(), m_services.testRun));
    Timer.setInterval(m_presentation->intervals().itemMs);
    PauseTimer.setInterval(m_presentation->intervals().pauseMs);
    if (!started) {
        // The dispatch opens the run only with a configuration to draw from;
        // should there be none after all, the trainee is not left before a
        // start button that leads nowhere.
        StartPanel->hide();
        QTimer::singleShot(0, this, [this] {
            if (!isVisible())
                return;
            ShowMessage(QStringLiteral("Für diese Übung liegen keine Aufgaben vor."), mkError, mbOK);
            done(mrCancel);
        });
        return;
    }
    showStartButton();
}

void TSearchRunScreen::hideEvent(QHideEvent *event)
{
    if (event->spontaneous()) {
        QDialog::hideEvent(event);
        return;
    }
    stopTimers();
    stopExtraTimers();
    // The tasks live from opening to closing; the counters stay in the
    // configuration for the summary and the charts.
    if (m_run) {
        m_run->TaskList.clear();
        m_run->Sequence.clear();
    }
    QDialog::hideEvent(event);
}

void TSearchRunScreen::showStartButton()
{
    prepareTask();
    StartPanel->show();
    StartPanel->setFocus();
}

QString TSearchRunScreen::statusText(int task) const
{
    return QStringLiteral("%1 %2 von %3").arg(m_look.statusWord).arg(task).arg(TaskCount);
}

void TSearchRunScreen::stopTimers()
{
    Timer.stop();
    PauseTimer.stop();
}

void TSearchRunScreen::armTimers()
{
    stopTimers();
    if (!m_presentation || !m_presentation->timerRuns())
        return;
    QTimer &timer = m_presentation->phase() == SearchPresentation::Phase::Pause ? PauseTimer : Timer;
    timer.start(WakeEarly::timerMs(clock(), m_presentation->dueMs(), !m_services.testRun));
}

void TSearchRunScreen::holdUntilDue() const
{
    if (m_services.testRun || !m_presentation || !m_presentation->timerRuns())
        return;
    WakeEarly::holdUntil(clock(), m_presentation->dueMs());
}

void TSearchRunScreen::stopAfterRefusedTick()
{
    // A tick out of turn leaves the timer of the phase alone; after the last
    // task nothing may run any more.
    if (!m_presentation || m_presentation->phase() == SearchPresentation::Phase::Finished)
        stopTimers();
}

void TSearchRunScreen::StartPanelClick()
{
    if (!m_presentation || !StartPanel->isVisible() || !m_presentation->start())
        return;
    clearItem(true);
    setFocus();
    StartPanel->hide();
    armTimers();
    repaint();
    logStep(QStringLiteral("start"), OnsetLog::Unplanned);
}

void TSearchRunScreen::PauseTimerTimer()
{
    PauseTimer.stop();
    holdUntilDue();
    if (!m_presentation || !m_presentation->pauseElapsed()) {
        stopAfterRefusedTick();
        return;
    }
    if (m_presentation->phase() == SearchPresentation::Phase::Asking) {
        ask();
        return;
    }
    // The display timer first: it counts from the planned onset, whatever
    // the painting costs.
    armTimers();
    const int index = m_presentation->shownIndex();
    const tCell &cell = *m_run->Sequence[index - 1];
    const QString status = statusText(m_run->CurTask);
    const bool statusChanges = StatusPanel->text() != status;
    if (statusChanges)
        StatusPanel->setText(status);
    presentItem(index, cell, m_presentation->onsetMs());
    if (statusChanges)
        StatusPanel->repaint();
    logStep(OnsetLog::itemEvent(index, cell.Text), m_presentation->onsetMs());
    // Read out after the onset is noted: the screen reader never holds up
    // the painting. A task's first word comes with its "Aufgabe n von m".
    const QString spoken = m_run->Config ? SpokenItem(*m_run->Config, cell.Text) : cell.Text;
    Announce(this, index == 1 || statusChanges ? status + QStringLiteral(": ") + spoken : spoken);
    emit itemShown(index);
}

void TSearchRunScreen::TimerTimer()
{
    Timer.stop();
    holdUntilDue();
    if (!m_presentation || !m_presentation->itemElapsed()) {
        stopAfterRefusedTick();
        return;
    }
    armTimers();
    clearItem(false);
    logStep(QStringLiteral("blank"), m_presentation->onsetMs());
}

void TSearchRunScreen::ask()
{
    stopTimers();
    stopExtraTimers();
    logStep(QStringLiteral("question"), m_presentation->onsetMs());
    emit questionShown();

    // The answer is logged while the query is open (OnAnswer); the trainee
    // leaves it when he has read the verdict, often many seconds later.
    if (askQuestion)
        askQuestion(*m_run);
    // Closed from outside while the query was open: nothing follows.
    if (!isVisible() || !m_presentation->answered())
        return;

    if (m_presentation->phase() == SearchPresentation::Phase::Finished) {
        logStep(QStringLiteral("leave"), OnsetLog::Unplanned);
        done(mrOk);
        return;
    }
    StatusPanel->setText(statusText(m_run->CurTask));
    showStartButton();
    repaint();
    logStep(QStringLiteral("leave"), OnsetLog::Unplanned);
}

void TSearchRunScreen::suspendRun()
{
    const bool first = m_presentation && !m_presentation->isSuspended();
    if (m_presentation)
        m_presentation->suspend();
    stopTimers();
    if (first)
        suspendExtraTimers();
}

void TSearchRunScreen::resumeRun()
{
    if (!m_presentation)
        return;
    m_presentation->resume();
    if (m_presentation->isSuspended())
        return;
    armTimers();
    resumeExtraTimers();
}

void TSearchRunScreen::HelpBtnClick()
{
    suspendRun();
    if (m_services.help)
        m_services.help(m_look.helpKey);
    // Also when the help could not be shown.
    resumeRun();
}

void TSearchRunScreen::reject()
{
    if (!m_presentation || m_presentation->phase() == SearchPresentation::Phase::Finished) {
        done(m_presentation ? mrOk : mrCancel);
        return;
    }
    suspendRun();
    if (ShowMessage(QStringLiteral("Möchten Sie wirklich abbrechen?"), mkConfirmation, mbYes | mbNo) ==
        mrYes) {
        done(mrCancel);
        return;
    }
    resumeRun();
}

void TSearchRunScreen::done(int result)
{
    stopTimers();
    stopExtraTimers();
    QDialog::done(result);
}
