#include "TuerDlg.h"

#include "Announce.h"
#include "Clock.h"
#include "DoorClaim.h"
#include "DoorList.h"
#include "FittedPicture.h"
#include "Folders.h"
#include "MediaCatalogue.h"
#include "Messages.h"
#include "PictureKey.h"
#include "ResultFiles.h"
#include "Scaling.h"
#include "Session.h"
#include "ShowHelp.h"
#include "Style.h"
#include "UserRegistry.h"

#include <QFile>
#include <QFileInfo>
#include <QFontMetrics>
#include <QInputDialog>
#include <QKeyEvent>
#include <QLabel>
#include <QLayout>
#include <QMouseEvent>
#include <QPushButton>

namespace {

constexpr QSize DesignClientSize{804, 585};
constexpr int RegistryHelp = 2222;
const QString DoorsHelpKey = QStringLiteral("TuerDlg");
constexpr std::array<int, 4> BoxLeft = {56, 229, 403, 584};
constexpr int BoxTop = 151;
constexpr QSize BoxSize{160, 250};
constexpr std::array<int, 4> PanelLeft = {99, 278, 457, 637};
constexpr int PanelTop = 330;
constexpr QSize PanelSize{103, 23};
constexpr int PlateFontPixels = 13;
// The new detective's input box at the design screen size.
constexpr QSize NameBoxSize{320, 130};
constexpr int NameBoxFontPixels = 16;
constexpr const char *PlateNameProperty = "kwPlateName";
// The floor buttons below the board of keys, at its left and right end (on
// the doors' picture at the design screen size), and the floor's name
// under "Detektive".
constexpr QSize FloorButtonSize{150, 30};
constexpr int FloorButtonTop = 453;
constexpr int FloorDownLeft = 40;
constexpr int FloorUpLeft = 610;
constexpr QPoint FloorLabelAt{42, 76};

QString floorName(int floor)
{
    return QStringLiteral("Etage %1").arg(floor);
}

QLabel *whiteLabel(QWidget *parent, const char *name, const QString &text, int pixels, bool italic, QPoint at)
{
    auto *label = new QLabel(text, parent);
    label->setObjectName(QLatin1String(name));
    label->setFont(Style::pixelFont(QStringLiteral("Arial"), pixels, true, italic));
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, Qt::white);
    label->setPalette(palette);
    label->move(at);
    label->adjustSize();
    return label;
}

// The system's input box, at least as large as asked: the box lays itself
// out afresh when it is shown, so the size is settled after that.
class NameBox : public QInputDialog
{
public:
    using QInputDialog::QInputDialog;
    QSize least;

protected:
    void showEvent(QShowEvent *event) override
    {
        QInputDialog::showEvent(event);
        if (QLayout *boxLayout = layout())
            boxLayout->setSizeConstraint(QLayout::SetDefaultConstraint);
        setMinimumSize(least);
        resize(size().expandedTo(least));
    }
};

} // namespace

TTuerDlg::TTuerDlg(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("TuerDlg"));
    setWindowTitle(QStringLiteral("Eintritt zum Programm"));
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    Style::fillBackground(this, Style::Background);
    resize(DesignClientSize);

    BackImage = new QLabel(this);
    BackImage->setObjectName(QStringLiteral("BackImage"));
    BackImage->setScaledContents(true);
    BackImage->setGeometry(rect());
    BackImage->installEventFilter(this);

    for (int i = 0; i < 4; ++i) {
        const QString number = QString::number(i + 1);
        // A button over the key of the picture: a click, Return or Space on
        // it opens the door, as the key's digit does anywhere on the screen.
        auto *box = new tPictureKey(this);
        box->setObjectName(QStringLiteral("Box") + number);
        box->setGeometry(QRect(QPoint(BoxLeft[i], BoxTop), BoxSize));
        connect(box, &QAbstractButton::clicked, this, [this, i] { Opened(i + 1); });
        Box[i] = box;
    }
    for (int i = 0; i < 4; ++i) {
        auto *plate = new QLabel(FreeDoorPlate, this);
        plate->setObjectName(QStringLiteral("Panel") + QString::number(i + 1));
        plate->setGeometry(QRect(QPoint(PanelLeft[i], PanelTop), PanelSize));
        plate->setAlignment(Qt::AlignCenter);
        plate->setFont(Style::pixelFont(QStringLiteral("Arial"), PlateFontPixels));
        QPalette palette = plate->palette();
        palette.setColor(QPalette::WindowText, Qt::black);
        plate->setPalette(palette);
        plate->setCursor(Qt::PointingHandCursor);
        plate->installEventFilter(this);
        Panel[i] = plate;
        setPlate(i + 1, FreeDoorPlate);
    }

    Label2 =
        whiteLabel(this, "Label2", QStringLiteral("Klicken Sie auf den Schlüssel mit Ihrem Namensschild."),
                   21, false, {213, 42});
    Label3 = whiteLabel(this, "Label3", QStringLiteral("Neue Detektive geben bitte zuerst ihren Namen ein."),
                        21, false, {213, 71});
    LMDLabel1 = whiteLabel(this, "LMDLabel1", QStringLiteral("Detektive"), 27, true, {40, 40});

    Image1 = new QLabel(this);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->installEventFilter(this);

    // Up and down with more than one floor; each button says where it goes.
    FloorDown = new QPushButton(this);
    FloorDown->setObjectName(QStringLiteral("FloorDown"));
    FloorUp = new QPushButton(this);
    FloorUp->setObjectName(QStringLiteral("FloorUp"));
    for (QPushButton *button : {FloorDown, FloorUp}) {
        Style::styleButton(button);
        button->setGeometry(QRect(QPoint(button == FloorDown ? FloorDownLeft : FloorUpLeft, FloorButtonTop),
                                  FloorButtonSize));
        button->hide();
    }
    connect(FloorDown, &QPushButton::clicked, this, [this] { showFloor(m_floor - 1); });
    connect(FloorUp, &QPushButton::clicked, this, [this] { showFloor(m_floor + 1); });
    FloorLabel = whiteLabel(this, "FloorLabel", floorName(1), 21, false, FloorLabelAt);
    FloorLabel->hide();

    // A picture button: the start-up scaling leaves it as it is, the main
    // window centres it.
    ExitButton = Style::exitButton(this);
    ExitButton->setGeometry(
        QRect(QPoint(DesignClientSize.width() / 2 - Style::ExitButtonSize.width() / 2, 446), Style::ExitButtonSize));
    connect(ExitButton, &QPushButton::clicked, this, &TTuerDlg::FormCloseQuery);
    // Tab goes through the keys from left to right, then down and up a
    // floor (when there are floors), then to "Exit".
    for (int i = 1; i < 4; ++i)
        setTabOrder(Box[i - 1], Box[i]);
    setTabOrder(Box[3], FloorDown);
    setTabOrder(FloorDown, FloorUp);
    setTabOrder(FloorUp, ExitButton);
}

tPlateLetters FitPlateLetters(const QString &name, QSize plate,
                              int pixels, const std::function<QSize(int, const QString &)> &measure)
{
    // One line as long as the letters stay readable; then two lines, split
    // at the space or hyphen nearest the middle (or in the middle), at the
    // largest letters that fit; never below the smallest size.
    const int readable = qMax(PlateSmallestPixels, pixels * 3 / 4);
    for (int px = pixels; px >= readable; --px)
        if (measure(px, name).width() <= plate.width())
            return {name, px};
    QString twoLines = name;
    const qsizetype middle = name.size() / 2;
    qsizetype split = -1;
    for (qsizetype d = 0; d <= middle && split < 0; ++d) {
        for (qsizetype at : {middle - d, middle + d}) {
            if (at > 0 && at < name.size() && (name[at] == u' ' || name[at - 1] == u'-')) {
                split = at;
                break;
            }
        }
    }
    if (split < 0)
        split = middle;
    const QString first = name.left(split).trimmed();
    const QString second = name.mid(split).trimmed();
    twoLines = first + u'\n' + second;
    for (int px = pixels; px > PlateSmallestPixels; --px) {
        const QSize size = measure(px, twoLines);
        if (size.width() <= plate.width() && size.height() <= plate.height())
            return {twoLines, px};
    }
    return {twoLines, PlateSmallestPixels};
}

void TTuerDlg::setPlate(int n, const QString &name)
{
    QLabel *plate = Panel[n - 1];
    plate->setProperty(PlateNameProperty, name);
    fitPlate(plate);
    // The keys are a picture; a screen reader names each by its plate.
    Box[n - 1]->setAccessibleName(name == FreeDoorPlate ? QStringLiteral("Neuer Detektiv") : name);
    plate->setAccessibleName(Box[n - 1]->accessibleName());
    plate->setToolTip(name == FreeDoorPlate ? QString() : name.trimmed());
}

QString TTuerDlg::plateText(int n) const
{
    return Panel.at(n - 1)->property(PlateNameProperty).toString();
}

void TTuerDlg::fitPlate(QLabel *plate)
{
    const QString name = plate->property(PlateNameProperty).toString();
    const tPlateLetters letters =
        FitPlateLetters(name, plate->contentsRect().size(), ScaleFontSize(PlateFontPixels, ProgramScale()),
                        [plate](int pixels, const QString &text) {
                            QFont font = plate->font();
                            font.setPixelSize(pixels);
                            return QFontMetrics(font).size(0, text);
                        });
    QFont font = plate->font();
    font.setPixelSize(letters.pixels);
    plate->setFont(font);
    plate->setText(letters.text);
}

void TTuerDlg::showEvent(QShowEvent *event)
{
    FormShow();
    QDialog::showEvent(event);
    // A trainee starts at the first key.
    Box[0]->setFocus(Qt::OtherFocusReason);
}

void TTuerDlg::keyPressEvent(QKeyEvent *event)
{
    // The digits 1 to 4 open the keys of the floor shown, counted from the
    // left; Page Up and Page Down go up and down a floor; F1 shows how the
    // doors and floors work.
    const int key = event->key();
    if (key == Qt::Key_F1 && event->modifiers() == Qt::NoModifier) {
        event->accept();
        ShowHelp(DoorsHelpKey);
        return;
    }
    if (key >= Qt::Key_1 && key <= Qt::Key_4 && !(event->modifiers() & ~Qt::KeypadModifier)) {
        event->accept();
        Opened(key - Qt::Key_0);
        return;
    }
    if ((key == Qt::Key_PageUp || key == Qt::Key_PageDown) && !(event->modifiers() & ~Qt::KeypadModifier)) {
        event->accept();
        const int to = m_floor + (key == Qt::Key_PageUp ? 1 : -1);
        if (to >= 1 && to <= m_floorCount)
            showFloor(to);
        return;
    }
    QDialog::keyPressEvent(event);
}

void TTuerDlg::showFloor(int floor)
{
    // The lists as they are now: other computers may have added detectives.
    m_floor = floor;
    readDoorList();
    // The trainee goes on at the floor's first key; a screen reader hears
    // which doors these are.
    Box[0]->setFocus(Qt::OtherFocusReason);
    Announce(this, floorName(m_floor) + QStringLiteral(": Türen %1 bis %2")
                                            .arg(DoorNumber({m_floor, 1}))
                                            .arg(DoorNumber({m_floor, DoorCount})));
}

void TTuerDlg::showFloorControls()
{
    // One floor: the screen as it has always been.
    const bool floors = m_floorCount > 1;
    FloorLabel->setText(floorName(m_floor));
    FloorLabel->adjustSize();
    FloorLabel->setVisible(floors);
    FloorDown->setText(QStringLiteral("\u25BC ") + floorName(m_floor - 1));
    FloorDown->setAccessibleName(Style::spokenName(floorName(m_floor - 1), QStringLiteral("eine Etage tiefer")));
    FloorDown->setVisible(m_floor > 1);
    FloorUp->setText(floorName(m_floor + 1) + QStringLiteral(" \u25B2"));
    FloorUp->setAccessibleName(Style::spokenName(floorName(m_floor + 1), QStringLiteral("eine Etage höher")));
    FloorUp->setVisible(m_floor < m_floorCount);
    setAccessibleName(floors ? windowTitle() + QStringLiteral(" \u2013 ") + floorName(m_floor) : QString());
}

void TTuerDlg::FormShow()
{
    // The plates have their stretched size now: each name is fitted anew.
    // The sign-in starts on the first floor.
    m_floor = 1;
    readDoorList();
    BackImage->setPixmap(QPixmap(MediaFile(BmpPath, QStringLiteral("schluessel.bmp"))));
    placeDoors();
    // The captions size themselves to their (scaled) letters.
    for (QLabel *label : {Label2, Label3, LMDLabel1})
        label->adjustSize();
    placeLogo();
    m_signedIn = false;
    m_abort = false;
}

QString TTuerDlg::dataFolder() const
{
    return m_session ? m_session->dataFolder() : DataPath;
}

void TTuerDlg::readDoorList()
{
    m_plan = tFloorPlan::read(dataFolder());
    m_floorCount = m_plan.floorsShown();
    m_floor = qBound(1, m_floor, m_floorCount);
    const tDoorNames &names = m_plan.names(m_floor);
    for (int door = 0; door < DoorCount; ++door)
        setPlate(door + 1, names[door].isEmpty() ? FreeDoorPlate : names[door]);
    showFloorControls();
}

void TTuerDlg::placeLogo()
{
    const QString name = height() > 960 ? QStringLiteral("logo.bmp") : QStringLiteral("logo_klein.bmp");
    const QPixmap logo(MediaFile(BmpPath, name));
    Image1->setPixmap(logo);
    Image1->resize(logo.size());
    Image1->move(width() / 2 - logo.width() / 2, (height() / 10) * 9 - logo.height() / 2);
}

void TTuerDlg::resizeEvent(QResizeEvent *event)
{
    QDialog::resizeEvent(event);
    placeDoors();
}

void TTuerDlg::placeDoors()
{
    // The picture keeps its proportions; the background fills the rest. The
    // keys one clicks and their plates go through the same rectangle, so
    // that they stay on the keys of the picture; each name is fitted to its
    // plate anew.
    const QRect picture = FittedPictureRect(BackImage->pixmap().size(), rect());
    BackImage->setGeometry(picture);
    for (int i = 0; i < DoorCount; ++i) {
        Box[i]->setGeometry(MapFromDesign(QRect(QPoint(BoxLeft[i], BoxTop), BoxSize), DesignScreenSize, picture));
        Panel[i]->setGeometry(
            MapFromDesign(QRect(QPoint(PanelLeft[i], PanelTop), PanelSize), DesignScreenSize, picture));
        fitPlate(Panel[i]);
    }
    FloorDown->setGeometry(
        MapFromDesign(QRect(QPoint(FloorDownLeft, FloorButtonTop), FloorButtonSize), DesignScreenSize, picture));
    FloorUp->setGeometry(
        MapFromDesign(QRect(QPoint(FloorUpLeft, FloorButtonTop), FloorButtonSize), DesignScreenSize, picture));
}

void TTuerDlg::paintEvent(QPaintEvent *event)
{
    QDialog::paintEvent(event);
    if (!BackImage->isVisible())
        BackImage->show();
}

bool TTuerDlg::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() != QEvent::MouseButtonRelease)
        return QDialog::eventFilter(watched, event);
    const auto *mouse = static_cast<QMouseEvent *>(event);
    auto *widget = qobject_cast<QWidget *>(watched);
    if (mouse->button() != Qt::LeftButton || !widget || !widget->rect().contains(mouse->position().toPoint()))
        return QDialog::eventFilter(watched, event);
    for (int i = 0; i < 4; ++i) {
        if (watched == Panel[i]) {
            Opened(i + 1);
            return true;
        }
    }
    if (watched == BackImage || watched == Image1) {
        BackImageClick();
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

void TTuerDlg::BackImageClick()
{
    ShowMessage(QStringLiteral("Bitte klicken Sie auf eine der Türen, \n\rum sich als Detektiv anzumelden!"),
                mkWarning, mbOK);
}

void TTuerDlg::reportRegistryUnavailable()
{
    ShowMessage(
        QStringLiteral("Die Benutzerinformationen sind nicht verfügbar! \n\rBitte wenden Sie sich an: "
                       "\n\r\n\rHaselob Reha-Service\n\rOberlinden"),
        mkError, mbOK, RegistryHelp);
}

void TTuerDlg::Opened(int n)
{
    if (!m_session)
        return;
    const QString plate = plateText(n);
    const QString name = plate.trimmed();

    // A name the program would not have taken (a door list edited by hand)
    // is not followed outside the data folder: the door counts as free.
    if (plate == FreeDoorPlate || !RefusedNameReason(name).isEmpty() ||
        !QFileInfo::exists(RegistryFileName(dataFolder(), name))) {
        if (AddUser(n)) {
            m_signedIn = true;
            BackImage->hide();
            FormCloseQuery();
        }
        return;
    }

    switch (m_session->signIn(name, plate)) {
    case Session::SignIn::RegistryUnavailable:
        m_abort = true;
        reportRegistryUnavailable();
        FormCloseQuery();
        return;
    case Session::SignIn::SignedIn:
        m_signedIn = true;
        m_enteredBy = {m_floor, n};
        FormCloseQuery();
        return;
    case Session::SignIn::Refused:
        // He works at another computer (the trainee has been told): the
        // doors stay open.
        return;
    case Session::SignIn::NotFound:
        break;
    }
    ShowPlainMessage(QStringLiteral("Fehler: Detektiv ") + plate + QStringLiteral(" existiert nicht!"));
}

bool TTuerDlg::AddUser(int n)
{
    if (!m_session)
        return false;
    // The input box grows with the screen as every window of the program:
    // on a large screen a box of the system's size is lost among the doors.
    NameBox box(this);
    box.setWindowTitle(QStringLiteral("Neuer Detektiv:"));
    box.setLabelText(QStringLiteral("Name:"));
    box.setTextValue(QString());
    const tScale scale = ProgramScale();
    box.setFont(Style::pixelFont(QStringLiteral("Arial"), ScaleFontSize(NameBoxFontPixels, scale)));
    box.least = ScaleBounds(QRect(QPoint(0, 0), NameBoxSize), scale).size();
    const bool ok = box.exec() == QDialog::Accepted;
    // The keys come back to the doors, also without a window manager.
    activateWindow();
    const QString name = ok ? box.textValue().trimmed() : QString();
    // Every check comes before anything changes: a refused name leaves the
    // session as it was.
    if (!ok || name.isEmpty()) {
        ShowMessage(QStringLiteral("Bitte geben Sie einen Namen ein!"), mkWarning, mbOK);
        return false;
    }
    // The name becomes part of several file names; one that a file system
    // refuses or that would leave the data folder is not taken.
    QString reason = RefusedNameReason(name);
    if (reason.isEmpty())
        reason = NameTooLongReason(name, dataFolder());
    if (!reason.isEmpty()) {
        ShowMessage(reason, mkWarning, mbOK);
        return false;
    }
    if (DetectiveRegistered(name, dataFolder())) {
        ShowMessage(QStringLiteral("Der Detektiv ") + name + QStringLiteral(" ist bereits registriert!") +
                        QStringLiteral("\n\r") + QStringLiteral("Bitte wählen Sie einen anderen Namen!"),
                    mkWarning, mbOK);
        return false;
    }

    // Creation is all or nothing, and another computer may be creating a
    // detective in the same folder: the door list is read and written anew
    // under its lock, on the door asked for or, when that one has just been
    // taken, on another free door of this floor or of the house.
    const tDoorClaim claim = CreateOnFreeDoor(*m_session, name, {m_floor, n});
    switch (claim.result) {
    case tDoorClaim::Result::Created:
        m_enteredBy = claim.place;
        break;
    case tDoorClaim::Result::NameTaken:
        readDoorList();
        ShowMessage(QStringLiteral("Der Detektiv ") + name + QStringLiteral(" ist bereits registriert!") +
                        QStringLiteral("\n\r") + QStringLiteral("Bitte wählen Sie einen anderen Namen!"),
                    mkWarning, mbOK);
        return false;
    case tDoorClaim::Result::DoorsFull:
        readDoorList();
        ShowMessage(QStringLiteral("Alle Türen sind inzwischen belegt.\n\r") +
                        QStringLiteral("Ein anderer Computer hat gerade einen Detektiv angelegt."),
                    mkWarning, mbOK);
        return false;
    case tDoorClaim::Result::Busy:
        ShowMessage(QStringLiteral("An einem anderen Computer wird gerade ein Detektiv angelegt.\n\r") +
                        QStringLiteral("Bitte versuchen Sie es gleich noch einmal!"),
                    mkWarning, mbOK);
        return false;
    case tDoorClaim::Result::Refused:
        return false;
    case tDoorClaim::Result::RegistryUnavailable:
        m_abort = true;
        reportRegistryUnavailable();
        FormCloseQuery();
        return false;
    case tDoorClaim::Result::Failed:
        ShowMessage(
            QStringLiteral("Beim Anlegen des Detektivs ") + name +
                QStringLiteral(" ist ein Fehler aufgetreten!") + QStringLiteral("\n\r") +
                QStringLiteral("Bitte starten Sie das Programm neu und versuchen Sie es noch einmal!"),
            mkWarning, mbOK);
        return false;
    }
    // The list as it is now: other computers' new detectives appear too.
    readDoorList();
    return true;
}

void TTuerDlg::reject()
{
    FormCloseQuery();
}

void TTuerDlg::FormCloseQuery()
{
    if (m_signedIn) {
        done(mrOk);
        return;
    }
    if (m_abort) {
        done(mrCancel);
        return;
    }
    if (ShowMessage(QStringLiteral("Möchten Sie das Programm wirklich beenden?"), mkConfirmation,
                    mbYes | mbNo) == mrYes)
        done(mrCancel);
}
