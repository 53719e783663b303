#include "BMPPresentDlg.h"

#include "Announce.h"
#include "Decorative.h"
#include "MediaCatalogue.h"
#include "Messages.h"
#include "MonotonicClock.h"
#include "OnsetLog.h"
#include "PictureKey.h"
#include "ResultRecords.h"
#include "SoundCheck.h"
#include "SoundPlayer.h"
#include "Style.h"
#include "ViewMemo.h"
#include "WakeEarly.h"

#include <QFrame>
#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QShowEvent>

#include <algorithm>

namespace {

constexpr QSize DesignSize{800, 600};
constexpr QSize PictureSize{250, 251};
constexpr QSize KeySize{70, 71};
constexpr QSize SlotSize{70, 70};
constexpr int RowHeight = 160;
constexpr int FlashMs = 30;
// Between "Ihre Antwort" and the verdict on the same line.
constexpr int VerdictGap = 30;
// The line under the answer band. A few pixels below the band: on a wide
// screen the letters grow more than the heights, and a label grows about
// its middle, up towards the band.
constexpr int VerdictTop = 165;
const QColor AnswerColour{31, 73, 116};
const QColor RightColour{82, 191, 160};
const QColor WrongColour{128, 0, 128};

QPixmap loadScaled(const QString &fileName, const QSize &size)
{
    const QImage image(fileName);
    if (image.isNull())
        return {};
    return QPixmap::fromImage(image.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
}

QLabel *textLabel(QWidget *parent, const char *name, const QString &text, int pixels, const QColor &colour)
{
    auto *label = new QLabel(text, parent);
    label->setObjectName(QLatin1String(name));
    label->setFont(Style::pixelFont(QString::fromLatin1(Style::CommentFontFamily), pixels, true));
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, colour);
    label->setPalette(palette);
    label->adjustSize();
    return label;
}

// Twenty picture slots in two rows of ten, as the answer and the right
// sequence are shown.
void makeSlots(QWidget *row, std::array<QLabel *, TBMPPresentDlg::SlotCount> &cells, const char *prefix)
{
    for (int i = 0; i < TBMPPresentDlg::SlotCount; ++i) {
        auto *slot = new QLabel(row);
        slot->setObjectName(QStringLiteral("%1%2").arg(QLatin1String(prefix)).arg(i + 1));
        slot->setGeometry(8 + (i % 10) * 78, i < 10 ? 8 : 82, SlotSize.width(), SlotSize.height());
        cells[i] = slot;
    }
}

} // namespace

TBMPPresentDlg::TBMPPresentDlg(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("BMPPresentDlg"));
    setWindowTitle(QStringLiteral("Memo-Protokoll"));
    Style::fillBackground(this, Style::Background);
    setFocusPolicy(Qt::StrongFocus);

    ImagePanel = new QFrame(this);
    ImagePanel->setObjectName(QStringLiteral("ImagePanel"));
    ImagePanel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    ImagePanel->setGeometry(60, 145, 258, 259);
    Image = new QLabel(ImagePanel);
    Image->setObjectName(QStringLiteral("Image"));
    Image->setGeometry(4, 4, PictureSize.width(), PictureSize.height());
    Image->setAccessibleName(QStringLiteral("Beobachtetes Ereignis"));

    pn_Trial = textLabel(this, "pn_Trial", QString(), 19, Qt::white);
    pn_Trial->setAlignment(Qt::AlignCenter);
    pn_Trial->setGeometry(57, 413, 246, 25);

    auto *bevel = new QFrame(this);
    bevel->setObjectName(QStringLiteral("Bevel1"));
    bevel->setFrameStyle(QFrame::Box | QFrame::Raised);
    bevel->setGeometry(488, 145, 277, 367);
    MarkDecorative(bevel);
    m_keypadFrame = bevel;
    const int keyX[3] = {508, 593, 676};
    const int keyY[3] = {210, 287, 362};
    for (int i = 0; i < MemoItemCount; ++i) {
        auto *key = new tPictureButton(this);
        key->setObjectName(QStringLiteral("Tast%1").arg(i + 1));
        key->setFlat(true);
        key->setAutoDefault(false);
        key->setIconSize(KeySize);
        key->setGeometry(i < 9 ? keyX[i % 3] : 593, i < 9 ? keyY[i / 3] : 439, KeySize.width(),
                         KeySize.height());
        // A screen reader names the key by the item it stands for.
        key->setAccessibleName(MemoBmpNames[i]);
        connect(key, &QPushButton::clicked, this, [this, i] { PressKey(i + 1); });
        Tast[i] = key;
    }
    // From the keyboard: Tab to the keys, the arrows among them, Return or
    // Space on one.
    const QList<QAbstractButton *> keys(Tast.begin(), Tast.end());
    PressWithReturn(this, keys);
    ArrowsMoveAmong(this, keys);

    Pnl = new QWidget(this);
    Pnl->setObjectName(QStringLiteral("Pnl"));
    Pnl->setGeometry(0, 0, DesignSize.width(), RowHeight);
    Style::fillBackground(Pnl, AnswerColour);
    makeSlots(Pnl, AnswerSlots, "Image");

    InstruktMemo = new tViewMemo(this);
    InstruktMemo->setObjectName(QStringLiteral("InstruktMemo"));
    InstruktMemo->setGeometry(32, 163, 433, 189);
    InstruktMemo->setFont(Style::pixelFont(QString::fromLatin1(Style::CommentFontFamily), 28, true));
    InstruktMemo->setFrameStyle(QFrame::NoFrame);
    {
        QPalette palette = InstruktMemo->palette();
        palette.setColor(QPalette::Base, Style::Background);
        palette.setColor(QPalette::Text, QColor(192, 192, 192));
        InstruktMemo->setPalette(palette);
    }
    InstruktMemo->setLines({QStringLiteral("Jetzt sind Sie an der Reihe."),
                            QStringLiteral("Bitte klicken Sie die "),
                            QStringLiteral("Bilder in der richtigen"), QStringLiteral("Reihenfolge an. ")});
    InstruktMemo->setLineAlignment(Qt::AlignCenter);
    InstruktMemo->setFocusPolicy(Qt::NoFocus);

    NewStartPanel = new QPushButton(QStringLiteral(">> Neu eingeben >>"), this);
    NewStartPanel->setObjectName(QStringLiteral("NewStartPanel"));
    NewStartPanel->setAccessibleName(
        Style::spokenName(NewStartPanel->text(), QStringLiteral("Antwort neu eingeben")));
    NewStartPanel->setGeometry(504, 163, 241, 42);
    NewStartPanel->setFlat(true);
    NewStartPanel->setAutoDefault(false);
    PressWithReturn(NewStartPanel, {NewStartPanel});
    NewStartPanel->setFont(Style::pixelFont(QString::fromLatin1(Style::CommentFontFamily), 21, true));
    {
        QPalette palette = NewStartPanel->palette();
        palette.setColor(QPalette::ButtonText, QColor(192, 192, 192));
        NewStartPanel->setPalette(palette);
    }
    connect(NewStartPanel, &QPushButton::clicked, this, &TBMPPresentDlg::NewStartPanelClick);

    // The verdict names both bands: the trainee's answer above it, and
    // after a wrong answer the right sequence below.
    AnswerLbl = textLabel(this, "AnswerLbl", QStringLiteral("Ihre Antwort"), 23, Qt::white);
    AnswerLbl->move(50, VerdictTop);
    const int verdictLeft = AnswerLbl->geometry().right() + VerdictGap;
    KorrektLbl = textLabel(this, "KorrektLbl", QStringLiteral("Toll! Das war korrekt!"), 23, Qt::white);
    KorrektLbl->move(verdictLeft, VerdictTop);
    WrongLbl = textLabel(this, "WrongLbl", QStringLiteral("Leider nicht getroffen!"), 23, Qt::red);
    WrongLbl->move(verdictLeft, VerdictTop);
    AnnoteLlb = textLabel(this, "AnnoteLlb", QStringLiteral("Richtig wäre gewesen:"), 23, Qt::white);
    AnnoteLlb->move(50, 210);

    CorrectPanel = new QWidget(this);
    CorrectPanel->setObjectName(QStringLiteral("CorrectPanel"));
    CorrectPanel->setGeometry(0, 250, DesignSize.width(), RowHeight);
    CorrectPanel->setAccessibleName(QStringLiteral("Richtige Reihenfolge"));
    Style::fillBackground(CorrectPanel, RightColour);
    makeSlots(CorrectPanel, CorrectSlots, "CImage");

    StatusPanel = new QLabel(this);
    StatusPanel->setObjectName(QStringLiteral("StatusPanel"));
    StatusPanel->setProperty(Style::PanelProperty, true);
    StatusPanel->setGeometry(0, DesignSize.height() - Style::StatusBarHeight, DesignSize.width(),
                             Style::StatusBarHeight);
    StatusPanel->setAlignment(Qt::AlignCenter);
    StatusPanel->setFont(Style::pixelFont(QString::fromLatin1(Style::CommentFontFamily), 19));
    Style::fillBackground(StatusPanel, Style::StatusBar);
    {
        QPalette palette = StatusPanel->palette();
        palette.setColor(QPalette::WindowText, Qt::white);
        StatusPanel->setPalette(palette);
    }
    HelpBtn = Style::statusButton(StatusPanel, "HelpBtn", QStringLiteral("&Hilfe"),
                                  QStringLiteral("Hilfe zum Memo-Protokoll"));
    OKBtn = Style::statusButton(StatusPanel, "OKBtn", QStringLiteral("&Abbruch"),
                                QStringLiteral("Übung abbrechen"));
    connect(HelpBtn, &QPushButton::clicked, this, &TBMPPresentDlg::HelpBtnClick);
    connect(OKBtn, &QPushButton::clicked, this, &TBMPPresentDlg::reject);

    StartPanel = new QPushButton(QStringLiteral("Abfrage (hier!) &starten"), this);
    StartPanel->setObjectName(QStringLiteral("StartPanel"));
    // Below the picture panel and left of the keys: it covers neither.
    StartPanel->resize(440, 100);
    Style::styleButton(StartPanel, Style::ButtonFace,
                       Style::pixelFont(QString::fromLatin1(Style::ButtonFontFamily), 32, true));
    StartPanel->setDefault(true);
    connect(StartPanel, &QPushButton::clicked, this, &TBMPPresentDlg::StartPanelClick);

    for (QTimer *timer : {&Timer, &PauseTimer, &EndTimer}) {
        timer->setTimerType(Qt::PreciseTimer);
        timer->setSingleShot(true);
    }
    Timer.setObjectName(QStringLiteral("Timer"));
    PauseTimer.setObjectName(QStringLiteral("PauseTimer"));
    EndTimer.setObjectName(QStringLiteral("EndTimer"));
    connect(&Timer, &QTimer::timeout, this, &TBMPPresentDlg::TimerTimer);
    connect(&PauseTimer, &QTimer::timeout, this, &TBMPPresentDlg::PauseTimerTimer);
    connect(&EndTimer, &QTimer::timeout, this, &TBMPPresentDlg::EndTimerTimer);
    FlashTimer.setObjectName(QStringLiteral("FlashTimer"));
    FlashTimer.setSingleShot(true);
    FlashTimer.setInterval(FlashMs);
    connect(&FlashTimer, &QTimer::timeout, this, &TBMPPresentDlg::FlashTimerTimer);

    resize(DesignSize);
    if (const QScreen *screen = this->screen())
        setGeometry(screen->availableGeometry());
    setWindowState(Qt::WindowMaximized);
}

TBMPPresentDlg::~TBMPPresentDlg() = default;

const MonotonicClock &TBMPPresentDlg::clock() const
{
    return m_services.clock ? *m_services.clock : SystemClock();
}

void TBMPPresentDlg::logStep(const QString &event, qint64 plannedMs) const
{
    if (m_services.onsetLog)
        m_services.onsetLog->step(QString::fromLatin1(metaObject()->className()), event, plannedMs);
}

void TBMPPresentDlg::layOut()
{
    // The controls stand where they were designed, stretched to the screen
    // with every window at start-up; the rows and the status bar keep those
    // heights and span the window's width.
    const QScreen *screen = this->screen();
    const int screenHeight = screen ? screen->size().height() : height();
    const int barHeight = StatusPanel->height();
    StatusPanel->setGeometry(0, height() - barHeight, width(), barHeight);
    const int buttonTop = (barHeight - HelpBtn->height()) / 2;
    HelpBtn->move(Style::EdgeButtonMargin, buttonTop);
    OKBtn->move(width() - OKBtn->width() - Style::EdgeButtonMargin, buttonTop);
    StartPanel->move(std::max(0, (m_keypadFrame->x() - StartPanel->width()) / 2),
                     StatusPanel->y() - StartPanel->height() - screenHeight / 60);
    Pnl->setGeometry(0, 0, width(), Pnl->height());
    CorrectPanel->setGeometry(0, CorrectPanel->y(), Pnl->width(), CorrectPanel->height());
}

void TBMPPresentDlg::resizeEvent(QResizeEvent *event)
{
    QDialog::resizeEvent(event);
    layOut();
}

void TBMPPresentDlg::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Shown again after being minimised: the run goes on where it was.
    if (!event->spontaneous())
        FormShow();
}

void TBMPPresentDlg::hideEvent(QHideEvent *event)
{
    if (!event->spontaneous()) {
        stopTimers();
        // A key still black for its flash gets its picture back, the click
        // no longer counts.
        FlashTimer.stop();
        if (m_flashedKey > 0)
            Tast[m_flashedKey - 1]->setIcon(m_keys[m_flashedKey - 1]);
        m_flashedKey = 0;
        Clicking = false;
        if (m_services.sound)
            m_services.sound->close();
        m_run.Sequence.clear();
    }
    QDialog::hideEvent(event);
}

void TBMPPresentDlg::preloadMedia()
{
    // Nothing is read from disk at an onset or a click: every picture is
    // scaled to the size it is shown in before the first task can start.
    for (int i = 0; i < MemoItemCount; ++i) {
        const QString file = MediaFile(BmpPath, MemoBmpNames[i] + QStringLiteral(".bmp"));
        const QImage image(file);
        auto scaled = [&image](const QSize &size) {
            return image.isNull() ? QPixmap()
                                  : QPixmap::fromImage(
                                        image.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
        };
        m_shown[i] = scaled(Image->size());
        m_keys[i] = scaled(Tast[i]->size());
        m_slots[i] = scaled(AnswerSlots[0]->size());
    }
    for (QPushButton *key : Tast)
        key->setIconSize(key->size());
    m_dot = loadScaled(MediaFile(BmpPath, QStringLiteral("punkt.bmp")), AnswerSlots[0]->size());
    // Looking a sound's spelling up lists the folder: done once, not at an onset.
    for (int i = 0; i < MemoItemCount; ++i)
        m_soundFiles[i] = MediaFile(WavPath, MemoWavNames[i] + QStringLiteral(".WAV"));
}

void TBMPPresentDlg::FormShow()
{
    if (!m_services.complete())
        m_services = ProgramServices();
    layOut();
    pn_Trial->show();
    pn_Trial->clear();
    StatusPanel->clear();

    stopTimers();
    // A fresh course for every showing, halts included.
    m_presentation = std::make_unique<MemoPresentation>(m_run, clock(), m_services.testRun);
    Timer.setInterval(m_presentation->intervalOf(Phase::Showing));
    PauseTimer.setInterval(m_presentation->intervalOf(Phase::Pause));
    EndTimer.setInterval(m_presentation->intervalOf(Phase::Verdict));

    Presenting = false;
    SetAnswerMode(false);
    Clicking = false;
    Image->clear();
    m_soundChecked = false;
    m_visualOnly = false;

    m_run = MemoRun(m_services.random);
    if (m_record)
        m_run.start(*m_record, m_storedStart, TaskCount, LengthFloor, LengthCeiling);

    StartPanel->setText(QStringLiteral("Abfrage (hier!) &starten"));
    StartPanel->setAccessibleName(Style::spokenName(StartPanel->text(), QStringLiteral("Aufgabe starten")));
    StartPanel->show();
    CorrectPanel->hide();
    AnnoteLlb->hide();
    ImagePanel->hide();

    preloadMedia();
    for (int i = 0; i < MemoItemCount; ++i) {
        Tast[i]->setIcon(m_keys[i]);
        Tast[i]->setEnabled(true);
    }
    ResetAnswer();
    clearCorrectPanel();
    StartPanel->setEnabled(true);
    StartPanel->setFocus();
}

void TBMPPresentDlg::SetAnswerMode(bool on)
{
    if (on) {
        Style::fillBackground(Pnl, AnswerColour);
        Pnl->show();
        NewStartPanel->show();
        InstruktMemo->show();
        ImagePanel->hide();
    } else {
        AnswerLbl->hide();
        KorrektLbl->hide();
        WrongLbl->hide();
        Pnl->hide();
        NewStartPanel->hide();
        InstruktMemo->hide();
        ImagePanel->show();
    }
}

void TBMPPresentDlg::ResetAnswer()
{
    for (int i = 0; i < SlotCount; ++i) {
        AnswerSlots[i]->setPixmap(i < m_run.CurLength ? m_dot : QPixmap());
        AnswerSlots[i]->setAccessibleName(i < m_run.CurLength ? QStringLiteral("leer") : QString());
    }
    m_run.resetAnswer();
}

void TBMPPresentDlg::clearCorrectPanel()
{
    for (QLabel *slot : CorrectSlots) {
        slot->clear();
        slot->setAccessibleName(QString());
    }
}

void TBMPPresentDlg::stopTimers()
{
    Timer.stop();
    PauseTimer.stop();
    EndTimer.stop();
}

void TBMPPresentDlg::armTimer()
{
    stopTimers();
    if (!m_presentation || !m_presentation->timerRuns())
        return;
    const Phase phase = m_presentation->phase();
    QTimer *timer = phase == Phase::Pause     ? &PauseTimer
                    : phase == Phase::Showing ? &Timer
                    : phase == Phase::Verdict ? &EndTimer
                                              : nullptr;
    if (timer)
        timer->start(WakeEarly::timerMs(clock(), m_presentation->dueMs(), !m_services.testRun));
}

void TBMPPresentDlg::holdUntilDue() const
{
    if (!m_services.testRun && m_presentation && m_presentation->timerRuns())
        WakeEarly::holdUntil(clock(), m_presentation->dueMs());
}

void TBMPPresentDlg::openItemSound(int item)
{
    if (!m_services.sound)
        return;
    m_services.sound->close();
    m_services.sound->open(m_soundFiles[item]);
}

void TBMPPresentDlg::StartPanelClick()
{
    if (!StartPanel->isVisible() || !m_presentation)
        return;
    // After the last task the button reads "Beenden".
    if (m_presentation->phase() == Phase::Finished) {
        done(mrOk);
        return;
    }
    if (!m_soundChecked)
        checkSound();
    // Logged before the task is planned from the same moment, so the log
    // measures the presentation from the click.
    if (m_presentation->tasksLeft())
        logStep(QStringLiteral("start"), OnsetLog::Unplanned);
    if (m_presentation->start())
        StartTask();
}

void TBMPPresentDlg::checkSound()
{
    // Once per run, at its first start: a heard run without sound says so
    // once and shows its events as pictures to its end. A run in "Sehen"
    // plays nothing and needs no check.
    m_soundChecked = true;
    if (!hasSound() || !m_services.sound)
        return;
    // The item sounds themselves are there: the start-up check saw to it.
    const QString failure = SoundOutputFailure(*m_services.sound, m_soundFiles[0]);
    if (failure.isEmpty())
        return;
    m_visualOnly = true;
    ShowMessage(
        NoSoundMessage(failure, QStringLiteral("Stattdessen werden die Ereignisse als Bilder gezeigt.")),
        mkInformation, mbOK);
}

void TBMPPresentDlg::StartTask()
{
    if (m_presentation->phase() == Phase::Finished) {
        done(mrOk);
        return;
    }
    Presenting = true;
    SetAnswerMode(false);
    ResetAnswer();
    clearCorrectPanel();
    StartPanel->hide();
    ImagePanel->show();
    AnnoteLlb->hide();
    AnnoteLlb->setText(QStringLiteral("Richtig wäre gewesen:"));
    CorrectPanel->hide();
    StatusPanel->setText(QStringLiteral("Aufgabe %1 von %2").arg(m_run.CurTask).arg(m_run.TaskCount));
    Image->clear();
    setFocus();
    armTimer();
    if (hasSound() && !m_run.Sequence.isEmpty())
        openItemSound(m_run.Sequence.first());
    else if (m_services.sound)
        m_services.sound->close();
    repaint();
    Announce(this, StatusPanel->text());
}

void TBMPPresentDlg::PauseTimerTimer()
{
    PauseTimer.stop();
    holdUntilDue();
    if (!m_presentation || !m_presentation->pauseElapsed())
        return;
    // The plan of the step, or the moment it really begins when its handler
    // came too late to keep to the plan.
    const qint64 onset = m_presentation->onsetMs();
    const int position = m_presentation->position();
    if (m_presentation->phase() == Phase::Answering) {
        if (m_services.testRun)
            ShowPlainMessage(QStringLiteral("Lösung: ") + m_run.Answer);
        pn_Trial->hide();
        ImagePanel->hide();
        Image->clear();
        if (m_services.sound)
            m_services.sound->close();
        stopTimers();
        Presenting = false;
        SetAnswerMode(true);
        repaint();
        logStep(QStringLiteral("question"), onset);
        emit answerStarted();
        return;
    }
    // The display timer first: it counts from the planned onset, whatever
    // the painting costs.
    armTimer();
    const int item = m_run.Sequence[position - 1];
    pn_Trial->setText(QString::number(position));
    pn_Trial->show();
    if (hasPicture())
        Image->setPixmap(m_shown[item]);
    Image->setAccessibleName(QStringLiteral("Ereignis %1: %2").arg(position).arg(MemoBmpNames[item]));
    CorrectSlots[position - 1]->setPixmap(m_slots[item]);
    CorrectSlots[position - 1]->setAccessibleName(MemoBmpNames[item]);
    repaint();
    if (hasSound() && m_services.sound) {
        const QString &file = m_soundFiles[item];
        if (m_services.sound->fileName() != file)
            m_services.sound->open(file);
        m_services.sound->play(false);
        logStep(QStringLiteral("sound ") + MemoWavNames[item] + QStringLiteral(".WAV"), onset);
    }
    logStep(OnsetLog::itemEvent(position, MemoBmpNames[item]), onset);
    // A picture is read out by its name after its onset is noted; a sound
    // speaks for itself.
    if (hasPicture())
        Announce(this, MemoBmpNames[item]);
    emit itemShown(position);
}

void TBMPPresentDlg::TimerTimer()
{
    Timer.stop();
    holdUntilDue();
    if (!m_presentation || !m_presentation->itemElapsed())
        return;
    armTimer();
    Image->clear();
    // A sound longer than its item is cut off here.
    if (m_services.sound)
        m_services.sound->close();
    // The next item's sound is ready before its onset.
    const int shown = m_presentation->position();
    if (hasSound() && shown < m_run.Sequence.size())
        openItemSound(m_run.Sequence[shown]);
    repaint();
    logStep(QStringLiteral("blank"), m_presentation->onsetMs());
}

void TBMPPresentDlg::NewStartPanelClick()
{
    if (phase() != Phase::Answering || Clicking)
        return;
    ResetAnswer();
}

void TBMPPresentDlg::PressKey(int n)
{
    if (Presenting || m_run.Evaluated || Clicking || phase() != Phase::Answering || n < 1 ||
        n > MemoItemCount)
        return;
    Clicking = true;
    QLabel *slot = AnswerSlots[m_run.InputPos - 1];
    slot->setPixmap(m_slots[n - 1]);
    slot->setAccessibleName(MemoBmpNames[n - 1]);
    // A sound that fails to play leaves the click as it is: the key's
    // flash shows it taken.
    if (hasSound() && m_services.sound) {
        m_services.sound->close();
        m_services.sound->playFile(m_soundFiles[n - 1]);
    }
    // The key goes black for a moment, so the trainee sees the click taken.
    // The screen goes on painting meanwhile; the click counts, and the next
    // one is taken, when the key is back.
    QPushButton *key = Tast[n - 1];
    QPixmap black(key->iconSize());
    black.fill(Qt::black);
    key->setIcon(black);
    key->repaint();
    m_flashedKey = n;
    FlashTimer.start();
}

void TBMPPresentDlg::FlashTimerTimer()
{
    FlashTimer.stop();
    const int n = m_flashedKey;
    m_flashedKey = 0;
    if (n < 1 || n > MemoItemCount)
        return;
    Tast[n - 1]->setIcon(m_keys[n - 1]);
    Clicking = false;
    if (phase() == Phase::Answering && m_run.pressKey(n))
        EvaluateAnswer();
}

void TBMPPresentDlg::EvaluateAnswer()
{
    if (!m_presentation->evaluated())
        return;
    InstruktMemo->hide();
    // The answer can no longer be entered again; the verdict takes its line.
    NewStartPanel->hide();
    AnswerLbl->show();
    const bool right = m_run.LastCorrect;
    if (right) {
        KorrektLbl->show();
        Style::fillBackground(Pnl, RightColour);
    } else {
        WrongLbl->show();
        CorrectPanel->show();
        AnnoteLlb->show();
        Style::fillBackground(Pnl, WrongColour);
    }
    // The verdict is read out as a whole: what was judged and, after a wrong
    // answer, the right sequence.
    QStringList items;
    for (int item : m_run.Sequence)
        items.append(MemoBmpNames[item]);
    Pnl->setAccessibleDescription(right ? KorrektLbl->text()
                                        : WrongLbl->text() + QLatin1Char(' ') + AnnoteLlb->text() +
                                              QLatin1Char(' ') + items.join(QStringLiteral(", ")));
    armTimer();
    repaint();
    logStep(OnsetLog::answerEvent(right), OnsetLog::Unplanned);
    Announce(this, Pnl->accessibleDescription());
    emit evaluated(right);
}

void TBMPPresentDlg::EndTimerTimer()
{
    EndTimer.stop();
    holdUntilDue();
    if (!m_presentation || m_presentation->phase() != Phase::Verdict || m_presentation->isSuspended())
        return;
    logStep(QStringLiteral("verdict"), m_presentation->dueMs());
    m_presentation->verdictElapsed();
    // After a right answer the next task starts by itself.
    if (m_presentation->phase() == Phase::Pause) {
        StartTask();
        return;
    }
    // After the last task, right or wrong, the verdict stays until the
    // trainee ends the run with "Beenden".
    if (m_presentation->phase() == Phase::Finished) {
        StartPanel->setText(QStringLiteral("Beenden"));
        StartPanel->setAccessibleName(Style::spokenName(StartPanel->text(), QStringLiteral("Übung beenden")));
    }
    // The right sequence stays in view, with its label, until the trainee
    // goes on.
    StartPanel->show();
    StartPanel->setFocus();
}

void TBMPPresentDlg::suspend()
{
    if (m_presentation)
        m_presentation->suspend();
    stopTimers();
}

void TBMPPresentDlg::resume()
{
    // The halted timer counts its full interval again from now.
    if (m_presentation && m_presentation->resume())
        armTimer();
}

void TBMPPresentDlg::HelpBtnClick()
{
    suspend();
    if (m_services.help)
        m_services.help(QStringLiteral("BMPPresentDlg"));
    resume();
}

void TBMPPresentDlg::reject()
{
    if (phase() == Phase::Finished) {
        done(mrOk);
        return;
    }
    suspend();
    if (ShowMessage(QStringLiteral("Möchten Sie wirklich abbrechen?"), mkConfirmation, mbYes | mbNo) ==
        mrYes) {
        done(mrCancel);
        return;
    }
    resume();
}

void TBMPPresentDlg::done(int result)
{
    stopTimers();
    if (m_services.sound)
        m_services.sound->close();
    QDialog::done(result);
}
