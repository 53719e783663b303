#pragma once

#include "DoorList.h"

#include <QDialog>
#include <QSize>
#include <QString>
#include <array>
#include <functional>

class QLabel;
class QPushButton;
class Session;

// How a name is written on its plate: the text (with a line break when it
// needs two lines) and the letter size in pixels. measure answers the size
// a text takes at a letter size.
struct tPlateLetters
{
    QString text;
    int pixels = 0;
};
inline constexpr int PlateSmallestPixels = 7;
tPlateLetters FitPlateLetters(const QString &name, QSize plate, int pixels,
                              const std::function<QSize(int, const QString &)> &measure);

// The door sign-in: four keys with name plates on each floor. A click on a
// key (or its plate), Return or Space on the focused key, or its digit 1..4
// signs the detective whose name the plate shows in to the session, or
// creates a new detective on a free key. Each floor's names are kept in its
// door list in the session's data folder ("user.lst" for the first floor,
// DoorListFile). With more than one floor, two buttons (and Page Up, Page
// Down) go up and down; an installation of one floor sees no trace of them.
// Ends with mrOk when somebody is signed in; any other ending ends the
// program.
class TTuerDlg : public QDialog
{
    Q_OBJECT
public:
    explicit TTuerDlg(QWidget *parent = nullptr);

    // The session the doors sign in to; set before the dialog opens.
    void setSession(Session &session) { m_session = &session; }

    // Sign-in or creation on door n (1..4) of the floor shown.
    void Opened(int n);
    // The new-detective dialogue for door n of the floor shown; answers
    // success.
    bool AddUser(int n);

    // The floor shown (1..floorCount()) and how many floors there are.
    int floor() const { return m_floor; }
    int floorCount() const { return m_floorCount; }
    // Shows another floor's doors (clamped to the floors there are); the
    // focus goes to its first key and the screen reader hears the floor.
    void showFloor(int floor);
    // The door the signed-in detective came in by.
    tDoorPlace enteredBy() const { return m_enteredBy; }

    QString plateText(int n) const;
    // Puts a name (or the free plate) on door n and names the key for a
    // screen reader.
    void setPlate(int n, const QString &name);
    bool signedIn() const { return m_signedIn; }
    // Fits the plate's name to its size (see FitPlateLetters).
    void fitPlate(QLabel *plate);
    bool aborted() const { return m_abort; }

    QLabel *BackImage = nullptr;
    std::array<QWidget *, 4> Box{};  // Box1 ... Box4, the keys (buttons)
    std::array<QLabel *, 4> Panel{}; // Panel1 ... Panel4, the name plates
    QLabel *Label2 = nullptr;
    QLabel *Label3 = nullptr;
    QLabel *LMDLabel1 = nullptr;
    QLabel *Image1 = nullptr; // logo
    QPushButton *ExitButton = nullptr;
    QPushButton *FloorDown = nullptr; // "▼ Etage n", hidden on the first floor
    QPushButton *FloorUp = nullptr;   // "Etage n ▲", hidden on the top floor
    QLabel *FloorLabel = nullptr;     // "Etage n", hidden with one floor

public slots:
    // Close request of the exit button, Escape and the window: with somebody
    // signed in the dialog ends with mrOk, after a failed registry with
    // mrCancel, otherwise only when the trainee confirms ending the program.
    void FormCloseQuery();

protected:
    void showEvent(QShowEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void reject() override;

private:
    void FormShow();
    void placeDoors();
    void readDoorList();
    void placeLogo();
    void BackImageClick();
    void reportRegistryUnavailable();
    void showFloorControls();

    QString dataFolder() const;

    Session *m_session = nullptr;
    bool m_signedIn = false;
    bool m_abort = false;
    int m_floor = 1;
    int m_floorCount = 1;
    tFloorPlan m_plan;
    tDoorPlace m_enteredBy;
};
