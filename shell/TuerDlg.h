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

// The door sign-in: four keys with name plates. A click on a key (or its
// plate), Return or Space on the focused key, or its digit 1..4 signs the detective whose name the plate shows in to the session,
// or creates a new detective on a free key. The names of the four doors are
// kept in the session's data folder + "user.lst". Ends with mrOk when
// somebody is signed in; any other ending ends the program.
class TTuerDlg : public QDialog
{
    Q_OBJECT
public:
    explicit TTuerDlg(QWidget *parent = nullptr);

    // The session the doors sign in to; set before the dialog opens.
    void setSession(Session &session) { m_session = &session; }

    // Sign-in or creation on door n (1..4).
    void Opened(int n);
    // The new-detective dialogue for door n; answers success.
    bool AddUser(int n);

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

    QString dataFolder() const;

    Session *m_session = nullptr;
    bool m_signedIn = false;
    bool m_abort = false;
};
