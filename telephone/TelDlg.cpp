/*
 * Runs one telephone protocol exercise. A number is presented digit by digit, heard, seen or both
 * by the record's mode; then the trainee dials it back on the keypad and is shown and told whether
 * the call connected. Each real showing resets the screen and creates a fresh TeleRun and
 * TelePresentation, and the start button checks the sound once before the first task. From then on
 * a single-shot StepTimer, armed for the presentation's due time, calls StepTimerTimer, which
 * picks the next step by the presentation's phase. Help and the leaving questions suspend the
 * presentation and resume it when the run goes on.
 */
#include "TelDlg.h"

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
#include "WakeEarly.h"
#include "WavFile.h"

#include <QFile>
#include <algorithm>
#include <QFileInfo>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QScreen>
#include <QShowEvent>

#include <algorithm>

namespace {

// The frame the key positions are designed in; the constructor sizes the dialog to it before
// maximising, and layOut never moves the keys.
constexpr QSize DesignSize{800, 600};
// The display's height, which layOut keeps while stretching the display to the window width.
constexpr int DisplayHeight = 105;
// Beside the keypad, on the right, where it covers no key: two lines.
constexpr QSize StartPanelSize{250, 120};
// A shade darker than the status bar: the green digits stand out from it
// by 4.9:1.
constexpr QColor DisplayColour{38, 94, 145};
// KeyColour is the normal key face, FlashColour a key just pressed, RightColour the display digits
// and "Verbunden!", and WrongColour "Falsch verbunden".
constexpr QColor KeyColour{0, 0, 128};
constexpr QColor FlashColour{0, 0, 255};
constexpr QColor RightColour{0, 255, 0};
constexpr QColor WrongColour{255, 255, 0};
// How long a pressed key stays blue: long enough to be seen, short enough
// for quick dialling.
constexpr int FlashMs = 60;

// EscapeQuestion is asked for the Escape key, CloseQuestion for the close box and "&Abbruch",
// which both go through reject.
const QString EscapeQuestion = QStringLiteral("Möchten Sie die Telefonvermittlung wirklich abbrechen?");
const QString CloseQuestion = QStringLiteral("Möchten Sie wirklich abbrechen?");
// The reason handed to NoSoundMessage when a digit's sound file is missing.
const QString NoDigitSounds = QStringLiteral("die Sounddateien nicht verfügbar sind");
// Shown by mousePressEvent for left clicks that reach the dialog while the start button waits.
const QString StartHint =
    QStringLiteral("Um die Aufgabe zu beginnen,  bewegen Sie die Maus bitte auf die Schaltfläche  \"Auskunft "
                   "starten\" und drücken die linke Taste  der Maus!");

QString keyStyle(const QColor &face)
{
    // arg with two strings fills %1 and %2, and the following arg fills %3, the lowest placeholder
    // left: face colour, focus frame colour, then frame width.
    return QStringLiteral("QPushButton { background-color: %1; color: white; border: 2px outset #8080c0; outline: none; }"
                          "QPushButton:focus { border: %3px solid %2; }"
                          "QPushButton:disabled { color: #a0a0c0; }")
        .arg(face.name(), Style::focusFrameColour(face).name())
        .arg(Style::FocusFrameWidth);
}

QString digitFile(QChar digit)
{
    // For example, '7' gives "7.wav", looked up in the WAV folder.
    return QString(digit) + QStringLiteral(".wav");
}

} // namespace

TTelDlg::TTelDlg(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("TelDlg"));
    setWindowTitle(QString());
    // Without a caption the screen is named for what it is.
    setAccessibleName(QStringLiteral("Telefonvermittlung"));
    Style::fillBackground(this, Style::Background);
    // The dialog itself takes the focus when EnableKeypad or StartTask move it off a key, and
    // keyPressEvent still sees the digits there.
    setFocusPolicy(Qt::StrongFocus);

    Pnl = new QLabel(this);
    Pnl->setObjectName(QStringLiteral("Pnl"));
    Pnl->setAlignment(Qt::AlignCenter);
    Pnl->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    Pnl->setLineWidth(4);
    Pnl->setFont(Style::pixelFont(QStringLiteral("Courier New"), 40, true));
    Pnl->setAccessibleName(QStringLiteral("Telefonnummer"));
    Pnl->setGeometry(0, 0, DesignSize.width(), DisplayHeight);
    Style::fillBackground(Pnl, DisplayColour);
    // Sets the display's text colour to green before any digit appears.
    setDisplay(QString(), RightColour);

    BackImage = new QLabel(this);
    BackImage->setObjectName(QStringLiteral("BackImage"));
    BackImage->setScaledContents(true);
    // Created after the display, the picture would lie above it; lowering it puts the clouds
    // beneath every control.
    BackImage->lower();
    MarkDecorative(BackImage);

    auto *bevel = new QFrame(this);
    bevel->setObjectName(QStringLiteral("Bevel1"));
    bevel->setFrameStyle(QFrame::Box | QFrame::Raised);
    bevel->setGeometry(237, 109, 292, 410);
    MarkDecorative(bevel);
    m_keypadFrame = bevel;

    const QFont keyFont = Style::pixelFont(QString::fromLatin1(Style::CommentFontFamily), 32, true);
    auto makeKey = [this, &keyFont](const QString &name, const QString &caption, const QRect &bounds) {
        auto *key = new QPushButton(caption, this);
        key->setObjectName(name);
        key->setAccessibleName(caption);
        // Tab and the arrows reach the keys, which show the focus; the
        // digits dial wherever the focus stands.
        key->setFocusPolicy(Qt::StrongFocus);
        key->setAutoDefault(false);
        key->setFont(keyFont);
        key->setStyleSheet(keyStyle(KeyColour));
        key->setGeometry(bounds);
        return key;
    };
    const int columns[] = {262, 347, 430};
    const int rows[] = {197, 277, 356};
    // Digits 1 to 9 form a three-by-three grid: for example, 5 gives column 1 and row 1, at x 347
    // and y 277, and the middle column is one pixel wider.
    for (int d = 1; d <= 9; ++d) {
        const int column = (d - 1) % 3;
        const int row = (d - 1) / 3;
        SpeedButtons[d] = makeKey(QStringLiteral("SpeedButton%1").arg(d), QString::number(d),
                                  QRect(columns[column], rows[row], column == 1 ? 74 : 73, 73));
    }
    // 0 sits under 8 in the middle column; "Auflegen" spans the top above the grid.
    SpeedButtons[0] = makeKey(QStringLiteral("SpeedButton0"), QStringLiteral("0"), QRect(347, 437, 73, 73));
    SpeedButton10 =
        makeKey(QStringLiteral("SpeedButton10"), QStringLiteral("Auflegen"), QRect(260, 123, 245, 67));
    // Each lambda captures its own d, so a click dials the key's digit.
    for (int d = 0; d <= 9; ++d)
        connect(SpeedButtons[d], &QPushButton::clicked, this, [this, d] { DialDigit(d); });
    connect(SpeedButton10, &QPushButton::clicked, this, &TTelDlg::HangUp);
    {
        QList<QAbstractButton *> keys(SpeedButtons.begin(), SpeedButtons.end());
        keys.append(SpeedButton10);
        PressWithReturn(this, keys);
        ArrowsMoveAmong(this, keys);
    }

    StatusPanel = new QLabel(this);
    StatusPanel->setObjectName(QStringLiteral("StatusPanel"));
    StatusPanel->setAlignment(Qt::AlignCenter);
    StatusPanel->setGeometry(0, DesignSize.height() - Style::StatusBarHeight, DesignSize.width(),
                             Style::StatusBarHeight);
    StatusPanel->setFont(Style::pixelFont(QString::fromLatin1(Style::CommentFontFamily), 19));
    Style::fillBackground(StatusPanel, Style::StatusBar);
    {
        QPalette palette = StatusPanel->palette();
        palette.setColor(QPalette::WindowText, Qt::white);
        StatusPanel->setPalette(palette);
    }
    HelpBtn = Style::statusButton(StatusPanel, "HelpBtn", QStringLiteral("&Hilfe"),
                                  QStringLiteral("Hilfe zur Telefonvermittlung"));
    // "&Abbruch" goes to reject, which asks CloseQuestion, or ends with mrOk once the run is
    // finished.
    OKBtn = Style::statusButton(StatusPanel, "OKBtn", QStringLiteral("&Abbruch"),
                                QStringLiteral("Übung abbrechen"));
    // Neither status button may take over Enter, which stays with the start button while it is
    // shown.
    HelpBtn->setAutoDefault(false);
    OKBtn->setAutoDefault(false);
    connect(HelpBtn, &QPushButton::clicked, this, &TTelDlg::HelpBtnClick);
    connect(OKBtn, &QPushButton::clicked, this, &TTelDlg::reject);

    StartPanel = new QPushButton(QStringLiteral("Auskunft (hier!)\n&starten"), this);
    StartPanel->setObjectName(QStringLiteral("StartPanel"));
    StartPanel->setAccessibleName(Style::spokenName(StartPanel->text(), QStringLiteral("Auskunft starten")));
    StartPanel->resize(StartPanelSize);
    Style::styleButton(StartPanel, Style::ButtonFace,
                       Style::pixelFont(QString::fromLatin1(Style::ButtonFontFamily), 30, true));
    StartPanel->setDefault(true);
    connect(StartPanel, &QPushButton::clicked, this, &TTelDlg::StartPanelClick);

    xPanel = new QLabel(this);
    xPanel->setObjectName(QStringLiteral("xPanel"));
    yPanel = new QLabel(this);
    yPanel->setObjectName(QStringLiteral("yPanel"));
    // Both labels appear only in test runs: xPanel shows the current number, and yPanel the
    // block's trial and correct counts.
    for (QLabel *panel : {xPanel, yPanel}) {
        panel->setStyleSheet(QStringLiteral("color: white;"));
        panel->resize(220, 20);
        panel->hide();
    }

    StepTimer.setObjectName(QStringLiteral("StepTimer"));
    // One step is timed at a time; arm starts the timer anew for each due step, and a precise
    // timer keeps its delay to the millisecond.
    StepTimer.setSingleShot(true);
    StepTimer.setTimerType(Qt::PreciseTimer);
    connect(&StepTimer, &QTimer::timeout, this, &TTelDlg::StepTimerTimer);

    // The design size comes first, so the keys keep their design places inside a window that then
    // fills the screen.
    resize(DesignSize);
    if (const QScreen *screen = this->screen())
        setGeometry(screen->availableGeometry());
    setWindowState(Qt::WindowMaximized);
}

TTelDlg::~TTelDlg() = default;

// Only the pointer is kept, so the record must outlive the showing; storedStart is handed to the
// run when the dialog is shown.
void TTelDlg::setRecord(tTeleStat &record, int storedStart)
{
    m_record = &record;
    m_storedStart = storedStart;
}

int TTelDlg::mode() const
{
    // 0 when no record is set, which matches none of the modes 1 to 3.
    return m_record ? m_record->Mode : 0;
}

bool TTelDlg::keypadEnabled() const
{
    // All keys are switched on and off together, so key 0 speaks for the whole keypad.
    return SpeedButtons[0]->isEnabled();
}

QString TTelDlg::display() const
{
    return Pnl->text();
}

const MonotonicClock &TTelDlg::clock() const
{
    // Falls back to the system clock when the services bring none.
    return m_services.clock ? *m_services.clock : SystemClock();
}

void TTelDlg::logStep(const QString &event, qint64 plannedMs) const
{
    // Steps are logged only when an onset log is provided.
    if (m_services.onsetLog)
        m_services.onsetLog->step(QString::fromLatin1(metaObject()->className()), event, plannedMs);
}

QString TTelDlg::statusText() const
{
    // For example, "Aufgabe 3 von 20".
    return QStringLiteral("Aufgabe %1 von %2").arg(m_run.CurTask).arg(m_run.TaskCount);
}

void TTelDlg::layOut()
{
    // The keypad stands where it was designed, stretched to the screen with
    // every window at start-up; the display and the status bar keep their
    // heights and span the window's width, the clouds fill what is between.
    const int barHeight = StatusPanel->height();
    Pnl->setGeometry(0, 0, width(), Pnl->height());
    StatusPanel->setGeometry(0, height() - barHeight, width(), barHeight);
    BackImage->setGeometry(0, Pnl->height(), width(), StatusPanel->y() - Pnl->height());
    const int buttonTop = (barHeight - HelpBtn->height()) / 2;
    HelpBtn->move(50, buttonTop);
    OKBtn->move(StatusPanel->width() - OKBtn->width() - 50, buttonTop);
    const QScreen *screen = this->screen();
    // Without a screen, the window's own height takes the screen's place.
    const int screenHeight = screen ? screen->size().height() : height();
    // Centred in the room right of the keypad, never over a key.
    const int keypadRight = m_keypadFrame->geometry().right() + 1;
    // Example: the keypad frame ends at x 528, so the room starts at 529; in a window 1280 wide
    // the 250-wide button goes to 529 + 250 = 779. Its bottom stands a sixtieth of the screen
    // height above the status bar.
    StartPanel->move(keypadRight + std::max(0, (width() - keypadRight - StartPanel->width()) / 2),
                     StatusPanel->y() - StartPanel->height() - screenHeight / 60);
    xPanel->move(10, Pnl->height() + 5);
    yPanel->move(10, Pnl->height() + 30);
}

void TTelDlg::resizeEvent(QResizeEvent *event)
{
    QDialog::resizeEvent(event);
    layOut();
}

void TTelDlg::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Shown again after being minimised: the run goes on where it was.
    if (event->spontaneous())
        return;
    // Services that are not complete are replaced wholesale by the program's own set.
    if (!m_services.complete())
        m_services = ProgramServices();
    layOut();
    StepTimer.stop();
    StatusPanel->clear();
    xPanel->setVisible(m_services.testRun);
    yPanel->setVisible(m_services.testRun);
    xPanel->clear();
    yPanel->clear();
    const QPixmap clouds(MediaFile(BmpPath, QStringLiteral("wolken.bmp")));
    if (!clouds.isNull())
        BackImage->setPixmap(clouds);
    Busy = false;
    m_lastRightSound = -1;
    m_lastWrongSound = -1;
    m_inputPos = 0;
    m_visualOnly = false;
    // The keypad stays closed through the whole presentation until dialling begins.
    EnableKeypad(false);
    if (!m_record) {
        // Opened without a record to fill: nothing to train into.
        StartPanel->hide();
        // The cancel runs from the event loop, after this show event has returned.
        QTimer::singleShot(0, this, [this] { QDialog::done(mrCancel); });
        return;
    }
    // The run draws its numbers with the services' random source and starts from the record, the
    // stored start length and the record's task count.
    m_run = TeleRun(m_services.random);
    m_run.start(*m_record, m_storedStart, m_record->TaskCount);
    // A fresh course for every showing, halts included.
    m_presentation = std::make_unique<TelePresentation>(m_run, clock(), m_services.testRun);
    // Empty cells for the starting length show what is to come before the first number.
    setDisplay(EmptyDisplay(m_run.CurLength), RightColour);
    StartPanel->show();
    StartPanel->setFocus();
}

void TTelDlg::hideEvent(QHideEvent *event)
{
    // A minimised window keeps its timer and sound; only a real hide stops them.
    if (!event->spontaneous()) {
        StepTimer.stop();
        if (m_services.sound)
            m_services.sound->close();
    }
    QDialog::hideEvent(event);
}

void TTelDlg::setDisplay(const QString &text, const QColor &colour)
{
    QPalette palette = Pnl->palette();
    // WindowText is the colour a label draws its text in.
    palette.setColor(QPalette::WindowText, colour);
    Pnl->setPalette(palette);
    Pnl->setText(text);
}

void TTelDlg::EnableKeypad(bool on)
{
    // A closing keypad hands the focus of a key to the screen, not on to
    // "&Hilfe" or the leaving button, where a stray key would press them.
    if (!on) {
        // A key with the focus would lose it when disabled; moving the focus to the dialog first
        // keeps it off the status buttons.
        QWidget *focus = focusWidget();
        if (focus && (focus == SpeedButton10 || std::find(SpeedButtons.begin(), SpeedButtons.end(), focus) !=
                                                    SpeedButtons.end()))
            setFocus();
    }
    for (QPushButton *key : SpeedButtons)
        key->setEnabled(on);
    SpeedButton10->setEnabled(on);
}

void TTelDlg::arm()
{
    StepTimer.stop();
    // Nothing is timed while the presentation is suspended or waits for input.
    if (!m_presentation || !m_presentation->timerRuns())
        return;
    // WakeEarly turns the due time into a timer delay; the last flag is off in test runs, as is
    // the hold in StepTimerTimer.
    StepTimer.start(WakeEarly::timerMs(clock(), m_presentation->dueMs(), !m_services.testRun));
}

void TTelDlg::suspend()
{
    // Help and the leaving questions suspend before their modal window opens, so no step fires
    // behind it.
    if (m_presentation)
        m_presentation->suspend();
    StepTimer.stop();
}

void TTelDlg::resume()
{
    // The step that ran counts its whole length again from now.
    if (m_presentation && m_presentation->resume())
        arm();
}

qint64 TTelDlg::soundMs(const QString &path)
{
    // Durations are cached by path, so each file is measured once; a failed measure is cached as 0
    // too.
    const auto known = m_durations.constFind(path);
    if (known != m_durations.constEnd())
        return *known;
    // A sound that cannot be read takes no time.
    const qint64 ms = std::max<qint64>(0, WavFile::fileDurationMs(path));
    m_durations.insert(path, ms);
    return ms;
}

qint64 TTelDlg::startSound(const QString &name, qint64 plannedMs)
{
    SoundPlayer &player = *m_services.sound;
    const QString path = MediaFile(WavPath, name);
    // Any sound still playing is cut off before the new one starts.
    player.close();
    // A sound that does not play returns 0, so the step does not wait for it.
    if (!player.playFile(path, false))
        return 0;
    logStep(QStringLiteral("sound ") + QFileInfo(path).fileName(), plannedMs);
    return soundMs(path);
}

bool TTelDlg::SoundCheck()
{
    // The output is tried with the digit "1" file first; its failure text, if any, becomes the
    // reason shown.
    SoundFailure = SoundOutputFailure(*m_services.sound, MediaFile(WavPath, digitFile(QLatin1Char('1'))));
    if (!SoundFailure.isEmpty())
        return false;
    // Every digit file from 0 to 9 must exist; the first missing one ends the check.
    for (char d = '0'; d <= '9'; ++d) {
        if (!MediaFileExists(WavPath, digitFile(QLatin1Char(d)))) {
            SoundFailure = NoDigitSounds;
            return false;
        }
    }
    return true;
}

void TTelDlg::StartPanelClick()
{
    // Clicks that come while a run is under way, while the button is hidden, or without a record
    // are ignored.
    if (phase() != Phase::Waiting || !StartPanel->isVisible() || !m_record)
        return;
    // The sound is checked once, before the first number: a heard run
    // without sound says so once and shows its numbers for the whole run.
    // A run in "Sehen" plays no digit and needs no check.
    if (mode() == 1 || mode() == 3) {
        // The button stays disabled through the check and its message.
        StartPanel->setEnabled(false);
        m_visualOnly = !SoundCheck();
        if (m_visualOnly)
            ShowMessage(NoSoundMessage(SoundFailure, QStringLiteral("Stattdessen werden die Nummern visuell "
                                                                    "nacheinander dargestellt.")),
                        mkInformation, mbOK);
        StartPanel->setEnabled(true);
    }
    logStep(QStringLiteral("start"), OnsetLog::Unplanned);
    StartTask();
}

void TTelDlg::StartTask()
{
    // Busy is set from the dial until the verdict ends; a task cannot start inside that span.
    if (Busy)
        return;
    m_run.nextNumber();
    // HangUp runs after nextNumber, so the display is emptied for the TrialLength the run has
    // then.
    HangUp();
    if (m_services.testRun)
        xPanel->setText(m_run.Number);
    StatusPanel->setText(statusText());
    StartPanel->hide();
    // The hidden start button hands the focus to the dialog, where digit keys still arrive.
    setFocus();
    // repaint draws at once instead of waiting for the event loop, so the new state is on screen
    // before the next step.
    Pnl->repaint();
    Announce(this, StatusPanel->text());
    // The first digit follows one presentation step.
    m_presentation->taskStarted(mode() == 2 || m_visualOnly);
    arm();
}

void TTelDlg::StepTimerTimer()
{
    if (!m_presentation || !m_presentation->timerRuns())
        return;
    // Outside test runs the handler waits until the exact due time before acting.
    if (!m_services.testRun)
        WakeEarly::holdUntil(clock(), m_presentation->dueMs());
    switch (m_presentation->phase()) {
    case Phase::Gap:
        presentDigit();
        break;
    case Phase::Digit:
        // The digit has sounded to its end.
        m_services.sound->close();
        m_presentation->digitElapsed();
        arm();
        break;
    case Phase::DialTone:
        showVerdict();
        break;
    case Phase::Verdict:
        endTask();
        break;
    case Phase::NextTask:
        StartTask();
        break;
    default:
        break;
    }
}

void TTelDlg::presentDigit()
{
    // The presentation decides whether the gap is really over; if not, the handler does nothing.
    if (!m_presentation->gapElapsed())
        return;
    // The plan of the step, or the moment it really begins when its handler
    // came too late to keep to the plan.
    const qint64 onset = m_presentation->onsetMs();
    const int position = m_presentation->position();
    // After the last digit the gap leads to dialling: the display is emptied for the number's
    // length and the keypad opens.
    if (m_presentation->phase() == Phase::Dialling) {
        setDisplay(EmptyDisplay(m_run.TrialLength), RightColour);
        m_inputPos = 0;
        EnableKeypad(true);
        arm();
        Pnl->repaint();
        logStep(QStringLiteral("question"), onset);
        emit dialling();
        return;
    }
    // Positions count from 1; position 3 shows the number's third digit.
    const QChar digit = m_run.Number.at(position - 1);
    const bool heard = (mode() == 1 || mode() == 3) && !m_visualOnly;
    QString text = Pnl->text();
    // Mode 1 with sound hides the digit behind '*'; modes 2 and 3 show it. Example: mode 1, number
    // "4711", position 3: the cell shows '*' and "1.wav" plays.
    SetDisplayCell(text, position, mode() == 1 && !m_visualOnly ? QLatin1Char('*') : digit);
    Pnl->setText(text);
    Pnl->repaint();
    logStep(QStringLiteral("digit %1 %2").arg(position).arg(digit), onset);
    // A digit that is only seen is read out after its onset is noted; a
    // heard digit speaks for itself.
    if (!heard)
        Announce(this, QString(digit));
    emit digitShown(position);
    qint64 length = 0;
    if (heard) {
        // A missing file shows an error and leaves the length at 0, so the presentation moves on
        // at once.
        if (MediaFileExists(WavPath, digitFile(digit))) {
            length = startSound(digitFile(digit), onset);
            // A test run does not wait for the voice: it is cut off at once.
            if (m_services.testRun) {
                m_services.sound->close();
                length = 0;
            }
        } else {
            ShowMessage(WavPath + digitFile(digit) + QStringLiteral(" existiert nicht!"), mkError, mbOK);
        }
    }
    // The presentation learns how long the digit lasts before it plans the next step.
    m_presentation->soundStarted(length);
    arm();
}

void TTelDlg::flashKey(QPushButton *key)
{
    key->setStyleSheet(keyStyle(FlashColour));
    key->repaint();
    // The key is the timer's context object, so the reset is dropped if the key is gone.
    QTimer::singleShot(FlashMs, key, [key] { key->setStyleSheet(keyStyle(KeyColour)); });
}

void TTelDlg::DialDigit(int digit)
{
    // Clicks and typed digits go through the same guard, so neither counts outside dialling or
    // while Busy.
    if (Busy || phase() != Phase::Dialling || !keypadEnabled() || digit < 0 || digit > 9)
        return;
    QString text = Pnl->text();
    // Cells count from 1: the first digit typed fills cell 1.
    SetDisplayCell(text, m_inputPos + 1, QChar(QLatin1Char('0' + digit)));
    Pnl->setText(text);
    flashKey(SpeedButtons[digit]);
    ++m_inputPos;
    // With TrialLength 4, the fourth digit makes m_inputPos 4 and evaluates the call.
    if (m_inputPos >= m_run.TrialLength)
        EvaluateCall();
}

void TTelDlg::HangUp()
{
    // "Auflegen" starts the dialling over; StartTask uses this to empty the display as well.
    m_inputPos = 0;
    setDisplay(EmptyDisplay(m_run.TrialLength), RightColour);
}

void TTelDlg::EvaluateCall()
{
    // Busy shuts out further digits and a new task until endTask clears it.
    Busy = true;
    EnableKeypad(false);
    // The display as dialled is compared with the presented number.
    m_lastRight = IsRightCall(Pnl->text(), m_run.Number);
    Pnl->repaint();
    // The dial tone's length is what the presentation waits before the verdict; a test run does
    // not wait.
    const qint64 length =
        m_services.testRun ? 0 : startSound(QStringLiteral("Wahlton.WAV"), OnsetLog::Unplanned);
    m_presentation->dialled(length);
    arm();
}

void TTelDlg::showVerdict()
{
    if (!m_presentation->dialToneElapsed())
        return;
    const qint64 onset = m_presentation->onsetMs();
    m_services.sound->close();
    setDisplay(m_lastRight ? QStringLiteral("Verbunden!") : QStringLiteral("Falsch verbunden"),
               m_lastRight ? RightColour : WrongColour);
    // The right and wrong lists each keep their own last index, which is passed into the next draw
    // from that list.
    int &last = m_lastRight ? m_lastRightSound : m_lastWrongSound;
    last = DrawFeedbackSound(m_lastRight ? TeleRightSounds : TeleWrongSounds, last, *m_services.random);
    // Index 2 of the right list gives "J3.WAV", and of the wrong list "N3.WAV".
    const QString name =
        QStringLiteral("%1%2.WAV").arg(m_lastRight ? QLatin1Char('J') : QLatin1Char('N')).arg(last + 1);
    if (!m_services.testRun)
        startSound(name, onset);
    // The verdict reaches a screen reader as it appears.
    Pnl->setAccessibleDescription(Pnl->text());
    // The answer is recorded in the run, whose block counts yPanel shows in test runs.
    m_run.answer(m_lastRight);
    if (m_services.testRun)
        yPanel->setText(
            QStringLiteral("nTrials: %1, nCorrect: %2").arg(m_run.BlockTrials).arg(m_run.BlockCorrect));
    Pnl->repaint();
    logStep(OnsetLog::answerEvent(m_lastRight), OnsetLog::Unplanned);
    Announce(this, Pnl->text());
    emit answered(m_lastRight);
    // The verdict stands as long as its sound lasts, also when the sound
    // could not be played: the trainee reads it for the same time.
    m_presentation->verdictShown(soundMs(MediaFile(WavPath, name)));
    arm();
}

void TTelDlg::endTask()
{
    // The presentation decides whether the verdict has stood long enough.
    if (!m_presentation->verdictElapsed())
        return;
    m_services.sound->close();
    Busy = false;
    setDisplay(QString(), RightColour);
    Pnl->setAccessibleDescription(QString());
    // The last verdict ends the dialog with mrOk; otherwise the timer is armed for the next task.
    if (m_presentation->phase() == Phase::Finished) {
        done(mrOk);
        return;
    }
    arm();
}

void TTelDlg::HelpBtnClick()
{
    // The run pauses while the help is open and goes on from where it stood.
    suspend();
    if (m_services.help)
        m_services.help(QStringLiteral("TelDlg"));
    resume();
}

void TTelDlg::escapeQuestion()
{
    suspend();
    // Only "Ja" ends the run with mrCancel; any other answer resumes it.
    if (ShowMessage(EscapeQuestion, mkConfirmation, mbYes | mbNo) == mrYes) {
        done(mrCancel);
        return;
    }
    resume();
}

void TTelDlg::reject()
{
    // Once the run is finished, leaving asks nothing and ends with mrOk.
    if (phase() == Phase::Finished) {
        done(mrOk);
        return;
    }
    suspend();
    if (ShowMessage(CloseQuestion, mkConfirmation, mbYes | mbNo) == mrYes) {
        done(mrCancel);
        return;
    }
    resume();
}

void TTelDlg::done(int result)
{
    // Every ending, with any result, stops the timer and any sound.
    StepTimer.stop();
    if (m_services.sound)
        m_services.sound->close();
    QDialog::done(result);
}

void TTelDlg::keyPressEvent(QKeyEvent *event)
{
    // Escape is caught before QDialog, which would otherwise call reject and ask CloseQuestion
    // instead.
    if (event->key() == Qt::Key_Escape) {
        escapeQuestion();
        return;
    }
    if (event->key() >= Qt::Key_0 && event->key() <= Qt::Key_9) {
        // Digits count only while the keypad is open; typed during the
        // presentation they are dropped.
        if (keypadEnabled())
            DialDigit(event->key() - Qt::Key_0);
        return;
    }
    // All other keys get QDialog's handling, Enter included.
    QDialog::keyPressEvent(event);
}

void TTelDlg::mousePressEvent(QMouseEvent *event)
{
    QDialog::mousePressEvent(event);
    // The hint appears only for left clicks that no child widget takes, while the start button is
    // shown.
    if (StartPanel->isVisible() && event->button() == Qt::LeftButton)
        ShowMessage(StartHint, mkWarning, mbOK);
}
