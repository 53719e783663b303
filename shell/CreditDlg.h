#pragma once

#include <QDialog>
#include <QTimer>

class QLabel;

// The credits screen on the way out: thanks, the roles with their names, and
// the credits the licences of the delivered media ask for. It closes by
// itself after five seconds or at a click.
class TCreditDlg : public QDialog
{
    Q_OBJECT
public:
    explicit TCreditDlg(QWidget *parent = nullptr);

    // Places pictures and labels for a screen of this size; on showing, the
    // program's screen (ScreenInfo.h).
    void layoutForScreen(const QSize &screen);

    QLabel *Image = nullptr;  // "credits.bmp", stretched
    QLabel *Image1 = nullptr; // "logo.bmp", natural size
    QLabel *Label1 = nullptr; // the thanks
    // Role labels Label2 ... Label8 (left column) and name labels Label2a ...
    // Label8a (right column); index 0 is row 2.
    QLabel *RoleLabels[7] = {};
    QLabel *NameLabels[7] = {};
    QLabel *LicenceLabel = nullptr; // notices the media licences require
    QTimer Timer;

signals:
    void presented();

protected:
    void showEvent(QShowEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void done(int result) override;

private:
    void TimerTimer();
    void loadPictures();
    void startTimerAfterPainting();

    bool m_timerPending = false;
};
