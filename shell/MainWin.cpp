#include "MainWin.h"

#include "Clock.h"
#include "CreditDlg.h"
#include "DayJournal.h"
#include "FittedPicture.h"
#include "Folders.h"
#include "FormScaling.h"
#include "LocaleFormats.h"
#include "MediaCatalogue.h"
#include "PictureKey.h"
#include "Messages.h"
#include "ProgramSound.h"
#include "ProgramWindowList.h"
#include "Random.h"
#include "ResultFiles.h"
#include "ScreenInfo.h"
#include "Session.h"
#include "SessionEnd.h"
#include "SingleInstance.h"
#include "SingleTipDlg.h"
#include "Startup.h"
#include "Style.h"
#include "TestRun.h"
#include "TitleDlg.h"
#include "TuerDlg.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QFileInfo>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>

namespace {

constexpr std::array<int, 4> DoorLeft = {49, 227, 407, 586};
constexpr int DoorTop = 140;
constexpr QSize DoorSize{169, 295};
constexpr std::array<int, 4> CaptionLeft = {51, 229, 409, 588};
constexpr int CaptionTop = 152;
constexpr QSize CaptionSize{169, 18};
// The doors and captions above were placed on the doors' picture stretched
// over the 800 x 560 above the status bar.
constexpr QSize DoorPictureDesign{800, 560};
constexpr std::array<const char *, 4> DoorCaptions = {"Wort-Fahndung", "Bild-Fahndung", "Telefonvermittlung",
                                                      "Memo-Protokoll"};
constexpr QSize StatusButtonSize{200, 30};
constexpr int StatusButtonTop = 6;
constexpr int StatusButtonGap = 25; // between the status bar's buttons

const QString Prompt = QStringLiteral("Wählen Sie nun Ihren Arbeitsbereich.");

QLabel *caption(QWidget *parent, const QString &name, const QString &text, const QFont &font,
                const QColor &colour, const QRect &bounds)
{
    QLabel *label = Style::caption(parent, name, text, font, colour);
    label->setGeometry(bounds);
    return label;
}

QString dateChangedMessage(const tUser &user, tDateTime signIn)
{
    return QStringLiteral("Hinweis: das Datum wurde verändert! \n\rDer Benutzer ") + user.Name +
           QStringLiteral(" hat sich am ") + ShortDateText(DayCountToDate(user.RegDate)) +
           QStringLiteral(" angemeldet, Ihr Rechner meldet als heutiges Datum aber erst den ") +
           ShortDateText(DayCountToDate(signIn)) + QStringLiteral(".") + QStringLiteral("\n\r") +
           QStringLiteral("Durch dieses Problem können leider keine Ergebnisse ") +
           QStringLiteral(" mehr gespeichert werden, bis in Ihrer Konfiguration das ") +
           QStringLiteral(" Anmeldedatum wieder erreicht ist oder ") +
           QStringLiteral(" Sie das Datum entsprechend angepaßt haben!");
}

QString folderAwayAtExitText(const QString &folder)
{
    return QStringLiteral("Der Datenordner ist nicht erreichbar:\n\r") + QDir::toNativeSeparators(folder) +
           QStringLiteral("\n\rDie heutigen Ergebnisse können erst gespeichert werden, wenn er wieder ") +
           QStringLiteral(
               "erreichbar ist. Bitte stellen Sie die Verbindung wieder her und klicken Sie auf ") +
           QStringLiteral("\"Wiederholen\".\n\rMit \"Abbrechen\" wird Kopf-Werk beendet; die heutigen ") +
           QStringLiteral("Ergebnisse werden dann auf diesem Computer aufbewahrt und bei der nächsten ") +
           QStringLiteral("Anmeldung hier gespeichert.");
}

QString damagedPictureMessage(const QString &fileName)
{
    return QStringLiteral("Die Datei \"") + fileName +
           QStringLiteral("\"\n\r ist beschädigt oder kein Bild und kann nicht angezeigt werden.\n\r") +
           QStringLiteral(
               "Da die korrekte Funktion des Programms \n\rdaher nicht garantiert werden kann,\n\r") +
           QStringLiteral("wird das Programm beendet!");
}

// Takes runs out of the day lists that are saved already (by their bytes).
template <class Record> void dropSaved(QList<Record> &list, const QList<QByteArray> &saved)
{
    QList<QByteArray> left = saved;
    list.removeIf([&left](const Record &record) { return left.removeOne(record.toBytes()); });
}

void dropDayResults(tDayLists &lists, const QList<QByteArray> &saved)
{
    dropSaved(lists.Tele, saved);
    dropSaved(lists.Memo, saved);
    dropSaved(lists.Word, saved);
    dropSaved(lists.Picture, saved);
}

} // namespace

TMainWin::TMainWin(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("MainWin"));
    Arguments = QCoreApplication::arguments();
    setWindowFlags(Qt::Window | Qt::FramelessWindowHint);
    Style::fillBackground(this, Style::Background);
    setFont(Style::pixelFont(QStringLiteral("System"), 13));
    resize(DesignScreenSize);

    BackImage = new QLabel(this);
    BackImage->setObjectName(QStringLiteral("BackImage"));
    BackImage->setScaledContents(true);
    BackImage->installEventFilter(this);

    for (int i = 0; i < 4; ++i) {
        // A button over the door of the picture: a click, Return or Space
        // on it opens the door, as the door's digit does anywhere on the
        // window.
        auto *area = new tPictureKey(this);
        area->setObjectName(QStringLiteral("Image") + QString::number(i + 1));
        area->setGeometry(QRect(QPoint(DoorLeft[i], DoorTop), DoorSize));
        connect(area, &QAbstractButton::clicked, this, [this, i] { ImageClick(i + 1); });
        Image[i] = area;
        // The doors are pictures; a screen reader names them by their caption.
        area->setAccessibleName(QString::fromUtf8(DoorCaptions[i]));
    }
    for (int i = 0; i < 4; ++i) {
        Label[i] = caption(this, QStringLiteral("Label") + QString::number(i + 1),
                           QString::fromUtf8(DoorCaptions[i]), Style::pixelFont(QStringLiteral("Arial"), 13),
                           Qt::black, QRect(QPoint(CaptionLeft[i], CaptionTop), CaptionSize));
        Label[i]->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    }
    Label6 = caption(this, QStringLiteral("Label6"), Prompt,
                     Style::pixelFont(QStringLiteral("Arial"), 21, true), Qt::white, QRect(227, 56, 521, 24));
    LMDLabel1 =
        caption(this, QStringLiteral("LMDLabel1"), QStringLiteral("Arbeit"),
                Style::pixelFont(QStringLiteral("Arial"), 37, true, true), Qt::white, QRect(49, 36, 146, 59));

    ExitButton = Style::exitButton(this);
    ExitButton->setGeometry(
        QRect(QPoint(CentredLeft(DesignScreenSize.width(), Style::ExitButtonSize.width()), 464),
              Style::ExitButtonSize));
    connect(ExitButton, &QPushButton::clicked, this, &TMainWin::askToClose);

    StatusPanel = new QLabel(this);
    StatusPanel->setObjectName(QStringLiteral("StatusPanel"));
    Style::fillBackground(StatusPanel, Style::StatusBar);
    StatusPanel->setGeometry(0, DesignScreenSize.height() - Style::StatusBarHeight, DesignScreenSize.width(),
                             Style::StatusBarHeight);
    TagResBtn = new QPushButton(QStringLiteral("&Tagesergebnisse "), StatusPanel);
    TagResBtn->setObjectName(QStringLiteral("TagResBtn"));
    VerlaufBtn = new QPushButton(QStringLiteral("&Verlauf"), StatusPanel);
    VerlaufBtn->setObjectName(QStringLiteral("VerlaufBtn"));
    ExportButton = new QPushButton(QStringLiteral("&Datenexport"), StatusPanel);
    ExportButton->setObjectName(QStringLiteral("ExportButton"));
    for (QPushButton *button : {TagResBtn, VerlaufBtn, ExportButton}) {
        Style::styleButton(button);
        button->setGeometry(QRect(QPoint(0, StatusButtonTop), StatusButtonSize));
    }
    connect(TagResBtn, &QPushButton::clicked, this, &TMainWin::dayResultsRequested);
    connect(VerlaufBtn, &QPushButton::clicked, this, &TMainWin::courseRequested);
    connect(ExportButton, &QPushButton::clicked, this, &TMainWin::exportRequested);
    connect(this, &TMainWin::workAreaChosen, this, &TMainWin::OpenWorkArea, Qt::QueuedConnection);
    layOutAreas();
    // Tab goes through the doors from left to right, then to "Exit" and the
    // buttons of the status bar.
    QWidget *before = Image[0];
    for (QWidget *next : {Image[1], Image[2], Image[3], static_cast<QWidget *>(ExitButton),
                          static_cast<QWidget *>(TagResBtn), static_cast<QWidget *>(VerlaufBtn),
                          static_cast<QWidget *>(ExportButton)}) {
        setTabOrder(before, next);
        before = next;
    }

    // The window sees the keys before its controls do.
    for (QWidget *child : findChildren<QWidget *>())
        child->installEventFilter(this);

    FormCreate();
}

TMainWin::~TMainWin() = default;

SoundPlayer &TMainWin::MediaPlayer() const
{
    return soundPlayer();
}

void TMainWin::FormCreate()
{
    // No display name: the window system would append it to every caption.
    QApplication::setApplicationName(QStringLiteral("Haselob"));
    setWindowTitle(QStringLiteral("Kopf-Werk"));
    SettleProgramFolder();
    if (!CheckSingleInstance(this)) {
        m_anotherInstance = true;
        beginSession();
        return;
    }
    SettleWorkingAndDataFolders();
    beginSession();
    setWindowState(Qt::WindowNoState);
    m_screenSize = CurrentScreenInfo().size;
}

bool TMainWin::start()
{
    if (!FormShow())
        return false;
    show();
    // The keys go to the doors at once, also without a window manager.
    activateWindow();
    return true;
}

bool TMainWin::FormShow()
{
    setWindowTitle(QStringLiteral("Kopf-Werk"));
    SetTestRun(TestRunRequested(Arguments));
    // A new start-up begins a new session on the data folder as settled.
    beginSession();
    m_services = ProgramServices();
    m_services.tips = [this] { ShowTips(session()); };
    Label6->setText(TestRun() ? QStringLiteral("TestLauf") : Prompt);
    placeStatusButtons();
    StatusPanel->clear();
    m_designSize = DesignScreenSize;
    QuitWithoutSave = false;

    if (!CheckMediaAtStart()) {
        QuitWithoutSave = true;
        requestClose();
        return false;
    }
    StartJingle(MediaPlayer());
    NoSave = false;

    // Both questions are asked even when the first has already ended it.
    if (!ColourDepthAccepted(CurrentScreenInfo().depth)) {
        QuitWithoutSave = true;
        requestClose();
    }
    if (!ScreenSizeAccepted(m_screenSize)) {
        QuitWithoutSave = true;
        requestClose();
    }

    FitFormsToScreen();
    PlaceMainButtons();
    BackImage->hide();
    const QString doorPicture = MediaFile(BmpPath, QStringLiteral("Tueren2.bmp"));
    const QPixmap doors(doorPicture);
    BackImage->setPixmap(doors);
    placeDoors();
    if (doors.isNull() && !m_closeRequested) {
        // Without its picture the main window has no doors to choose.
        ShowMessage(damagedPictureMessage(QFileInfo(doorPicture).fileName()), mkError, mbOK);
        QuitWithoutSave = true;
        requestClose();
    }

    // A requested close ends the program before the title and the doors.
    if (m_closeRequested) {
        MediaPlayer().stop();
        return false;
    }
    const tProgramWindows &windows = ProgramWindows();
    if (windows.titleDlg)
        windows.titleDlg->exec();
    if (windows.TuerDlg)
        windows.TuerDlg->setSession(*m_session);
    const int signIn = windows.TuerDlg ? windows.TuerDlg->exec() : int(mrCancel);
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const bool signedIn = signIn == mrOk && m_session->user() && !m_closeRequested;
    if (signedIn) {
        BackImage->show();
        // A trainee starts at the first door.
        Image[0]->setFocus(Qt::OtherFocusReason);
        ProgramRandom().seedFromClock();
        m_session->setSignInTime(Now());
        m_session->renewLockRegularly();
        setWindowTitle(QStringLiteral("Kopf-Werk"));
        if (!AfterSignIn()) {
            // Nothing could be saved and the trainee chose to leave: he may
            // sign in elsewhere at once.
            m_session->releaseLock();
            QuitWithoutSave = true;
            requestClose();
            MediaPlayer().stop();
            QApplication::restoreOverrideCursor();
            return false;
        }
    } else {
        MediaPlayer().stop();
    }
    QApplication::restoreOverrideCursor();
    return signedIn;
}

Session &TMainWin::beginSession()
{
    m_session = std::make_unique<Session>(DataPath);
    // Other computers may share the data folder: a detective works at one
    // of them at a time.
    m_session->useLocks(true);
    return *m_session;
}

bool TMainWin::AfterSignIn()
{
    Session &session = *m_session;
    tUser *user = session.user();
    if (!user)
        return true;
    // With more than one floor the caption says where he came in: on floor
    // 2, door 1 is another door than on floor 1.
    QString title = QStringLiteral("Kopf-Werk ") + user->Name;
    if (const TTuerDlg *doors = ProgramWindows().TuerDlg; doors && doors->floorCount() > 1)
        title += QStringLiteral(" \u2013 Etage %1, Tür %2").arg(doors->enteredBy().floor).arg(doors->enteredBy().door);
    setWindowTitle(title);
    // A data folder that cannot be written is told now, before any
    // exercise, not at the exit that cannot save the day.
    switch (session.checkWriteAccess()) {
    case Session::WriteAccess::Writable:
        break;
    case Session::WriteAccess::WithoutSaving:
        NoSave = true;
        break;
    case Session::WriteAccess::Leave:
        return false;
    }
    // Runs a crash or a power cut kept from the last exit save are saved
    // before anything else; a journal that cannot be saved now stays for a
    // later sign-in.
    m_journalPending = false;
    if (!NoSave) {
        const tJournalRecovery recovery = session.recoverJournal();
        m_journalPending =
            recovery.found && !recovery.saved && recovery.keptAs.isEmpty() && !recovery.foreign;
        // A journal that is saved but could not be removed loses nothing.
        if (const QString message = RecoveryMessage(recovery); !message.isEmpty())
            ShowMessage(message,
                        recovery.failure.isEmpty() ? mkInformation
                        : recovery.saved           ? mkWarning
                                                   : mkError,
                        mbOK);
        // Runs kept on this computer while another session had him follow.
        const QList<tJournalRecovery> kept = session.recoverKeptJournals();
        if (const QString message = Session::keptRecoveryMessage(kept); !message.isEmpty())
            ShowMessage(message, kept.last().saved ? mkInformation : mkWarning, mbOK);
    }
    // Only months count: an earlier day of the same month passes.
    if (MonthIndex(user->RegDate) > MonthIndex(session.signInTime())) {
        ShowMessage(dateChangedMessage(*user, session.signInTime()), mkWarning, mbOK);
        NoSave = true;
    }
    if (!MediaFileExists(InstallPath, QStringLiteral("std.cfg")))
        ShowMessage(
            QStringLiteral("Achtung: die Dateistd.cfg konnte leider nicht gefunden werden.\n\rDie Aufgaben "
                           "können nicht geladen werden!"),
            mkError, mbOK);
    session.openDay();
    session.summary().computeTotals();
    // Nothing of a session that is not saved is journaled either.
    session.startJournal(!NoSave);
    m_saved = false;
    m_saveFailed = false;
    return true;
}

void TMainWin::FitFormsToScreen()
{
    const QFontMetrics metrics(font());
    const tScale scale =
        ScaleFor(metrics.horizontalAdvance(QStringLiteral("XXX")), m_screenSize, m_designSize);
    SetProgramScale(scale);
    QList<QWidget *> windows;
    for (const QPointer<QWidget> &window : std::as_const(ProgramWindows().all))
        if (window)
            windows.append(window.data());
    if (!windows.contains(this))
        windows.prepend(this);
    for (QWidget *window : std::as_const(windows))
        FitFormToScreen(window, m_screenSize, scale);
}

void TMainWin::PlaceMainButtons()
{
    ExitButton->move(CentredLeft(m_screenSize.width(), ExitButton->width()),
                     MainExitButtonTop(ProgramScale()));
    if (TTuerDlg *doors = ProgramWindows().TuerDlg) {
        doors->ExitButton->move(CentredLeft(m_screenSize.width(), doors->ExitButton->width()),
                                ExitButton->y() - DoorExitButtonRise);
    }
}

void TMainWin::placeStatusButtons()
{
    // The three buttons side by side around the middle; the gap grows with
    // the buttons.
    const int middle = StatusPanel->width() / 2;
    const int gap = RoundHalfEven(StatusButtonGap * VerlaufBtn->width() / double(StatusButtonSize.width()));
    VerlaufBtn->move(middle - VerlaufBtn->width() / 2, VerlaufBtn->y());
    TagResBtn->move(VerlaufBtn->x() - gap - TagResBtn->width(), TagResBtn->y());
    ExportButton->move(VerlaufBtn->x() + VerlaufBtn->width() + gap, ExportButton->y());
}

void TMainWin::layOutAreas()
{
    // The status bar keeps its height along the bottom edge; the doors'
    // picture fills what is above it.
    const int barHeight = StatusPanel->height();
    StatusPanel->setGeometry(0, height() - barHeight, width(), barHeight);
    placeDoors();
}

void TMainWin::placeDoors()
{
    // The picture keeps its proportions; the background fills the rest. The
    // doors one clicks and their captions go through the same rectangle, so
    // that they stay on the doors of the picture.
    const QRect area(0, 0, width(), height() - StatusPanel->height());
    const QRect picture = FittedPictureRect(BackImage->pixmap().size(), area);
    BackImage->setGeometry(picture);
    for (int i = 0; i < 4; ++i) {
        Image[i]->setGeometry(
            MapFromDesign(QRect(QPoint(DoorLeft[i], DoorTop), DoorSize), DoorPictureDesign, picture));
        const QRect caption =
            MapFromDesign(QRect(QPoint(CaptionLeft[i], CaptionTop), CaptionSize), DoorPictureDesign, picture);
        Label[i]->move(caption.center().x() - Label[i]->width() / 2, caption.top());
    }
}

bool TMainWin::SaveSession()
{
    if (m_saveFailed)
        return false;
    Session &session = *m_session;
    tDayLists *lists = session.dayLists();
    if (QuitWithoutSave || NoSave || !session.user() || !lists)
        return true;
    if (m_saved && lists->isEmpty())
        return true;
    // Nothing goes into the detective's files when another session has
    // taken him over meanwhile: the day is kept on this computer.
    session.checkLock();
    // A data folder out of reach (a network share that dropped, a renamed
    // folder) may come back: the trainee can have it brought back and try
    // again before the day is given up. At the end of the desktop session
    // nobody is there to answer.
    while (!session.keepsRunsHere() && !session.dataFolderReachable()) {
        if (SessionEnding() || ShowMessage(folderAwayAtExitText(session.dataFolder()), mkWarning,
                                           mbRetry | mbCancel) != mrRetry) {
            // Not given up: kept on this computer until the folder is back.
            m_saveFailed = true;
            if (!lists->isEmpty() && session.keepDayHere() && !SessionEnding())
                ShowMessage(session.keptDayText(), mkInformation, mbOK);
            return false;
        }
    }
    if (m_journalPending && !session.keepsRunsHere()) {
        // The journal still holds runs of an earlier session (its saving
        // failed at sign-in) and this session's runs after them: saving it
        // saves them in order. Runs it could not take are saved after.
        const tJournalRecovery recovery = session.recoverJournal();
        if (!recovery.saved) {
            m_saveFailed = true;
            if (const QString message = RecoveryMessage(recovery); !message.isEmpty())
                ShowMessage(message, mkError, mbOK);
            return false;
        }
        m_journalPending = false;
        dropDayResults(*lists, recovery.runs);
    }
    if (session.saveDayResults() && session.saveRegistry()) {
        // On disk now: a later save (the session went on after all) must not
        // append them a second time, and the journal has done its work.
        lists->clear();
        session.removeJournal();
        m_saved = true;
        return true;
    }
    // Part of the day may be on disk: saving again could append it twice.
    m_saveFailed = true;
    return false;
}

void TMainWin::closeEvent(QCloseEvent *event)
{
    // Alt+F4 and the frame's close button end the program only as
    // "Beenden" does: after the question, answered Ja. The question comes
    // from the event loop, not inside the window system's close, and a Ja
    // closes the window again on the same path. Nobody is asked when the
    // program ends before the doors, or when the desktop session or the
    // system ends it: the day is saved without a question.
    if (!m_closing && !m_closeConfirmed && !QuitWithoutSave && !SessionEnding() && isVisible()) {
        event->ignore();
        QMetaObject::invokeMethod(this, &TMainWin::askToClose, Qt::QueuedConnection);
        return;
    }
    if (!m_closing) {
        m_closing = true;
        if (!QuitWithoutSave) {
            SaveSession();
            // At the end of the desktop session nobody is there to thank.
            if (TCreditDlg *credits = ProgramWindows().CreditDlg; credits && !SessionEnding())
                credits->exec();
        }
    }
    event->accept();
    m_session->releaseUsers();
}

void TMainWin::hideEvent(QHideEvent *event)
{
    QWidget::hideEvent(event);
    // Minimising hides the window too (spontaneously); the day goes on.
    if (!event->spontaneous() && m_closing)
        m_session->closeDay();
}

void TMainWin::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    layOutAreas();
    if (isVisible() && pos() != QPoint(0, 0))
        move(0, 0);
}

void TMainWin::moveEvent(QMoveEvent *event)
{
    QWidget::moveEvent(event);
    if (isVisible() && pos() != QPoint(0, 0))
        move(0, 0);
}

void TMainWin::paintEvent(QPaintEvent *event)
{
    QWidget::paintEvent(event);
    if (!m_painted) {
        // Scaling is done once: from now on the windows fit the screen.
        m_painted = true;
        m_designSize = m_screenSize;
    }
    if (!BackImage->isVisible())
        BackImage->show();
}

bool TMainWin::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyPress && handleKey(static_cast<QKeyEvent *>(event)))
        return true;
    if (event->type() == QEvent::MouseButtonRelease) {
        const auto *mouse = static_cast<QMouseEvent *>(event);
        auto *widget = qobject_cast<QWidget *>(watched);
        if (mouse->button() == Qt::LeftButton && widget &&
            widget->rect().contains(mouse->position().toPoint())) {
            if (watched == BackImage) {
                BackImageClick();
                return true;
            }
        }
    }
    return QWidget::eventFilter(watched, event);
}

void TMainWin::keyPressEvent(QKeyEvent *event)
{
    if (!handleKey(event))
        QWidget::keyPressEvent(event);
}

void TMainWin::askToClose()
{
    // One question at a time: a second Alt+F4 while it is open asks nothing
    // more.
    if (m_askingToClose || m_closing)
        return;
    m_askingToClose = true;
    const bool confirmed = ShowMessage(QStringLiteral("Möchten Sie das Programm wirklich beenden?"),
                                       mkConfirmation, mbYes | mbNo) == mrYes;
    m_askingToClose = false;
    if (confirmed) {
        m_closeConfirmed = true;
        close();
    }
}

bool TMainWin::handleKey(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Escape) {
        askToClose();
        return true;
    }
    if (event->key() == Qt::Key_F10) {
        ShowPlainMessage(m_session->userName());
        return true;
    }
    if (event->modifiers() & ~Qt::KeypadModifier)
        return false;
    // The digits 1 to 4 open the doors, counted from the left.
    if (event->key() >= Qt::Key_1 && event->key() <= Qt::Key_4) {
        ImageClick(event->key() - Qt::Key_0);
        return true;
    }
    // Return presses the focused button (a door, "Exit", the status bar's
    // buttons); outside a dialog a push button would only answer Space.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        if (auto *button = qobject_cast<QAbstractButton *>(QApplication::focusWidget());
            button && button->window() == this && button->isEnabled()) {
            button->click();
            return true;
        }
    }
    return false;
}

void TMainWin::BackImageClick()
{
    ShowMessage(
        QStringLiteral("Bitte klicken Sie auf eine der Türen, \n\rum einen Arbeitsbereich auszuwählen!"),
        mkWarning, mbOK);
}

void TMainWin::ImageClick(int door)
{
    if (!m_session->somebodyNamed()) {
        ShowMessage(QStringLiteral("Es wurde noch kein Benutzer ausgewählt"), mkWarning, mbOK);
        return;
    }
    BackImage->hide();
    emit workAreaChosen(WorkAreaOfDoor(door));
}

void TMainWin::OpenWorkArea(WorkArea area)
{
    if (m_runWorkArea)
        m_runWorkArea(area);
    // The keys come back to the doors, also without a window manager.
    if (isVisible())
        activateWindow();
}
