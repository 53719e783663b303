#pragma once

#include <QDialog>
#include <QTimer>

class QLabel;

// A full-screen picture with the logo that closes by itself after a fixed
// time or at a click: the title at the start, the credits at the end.
class TTimedScreen : public QDialog
{
    Q_OBJECT
public:
    // Places pictures and labels for a screen of this size; on showing, the
    // program's screen (ScreenInfo.h).
    virtual void layoutForScreen(const QSize &screen) = 0;

    // How long the screen stays when nobody clicks; the program keeps each
    // screen's own time, tests shorten it. Counts from the next showing.
    int closingMs() const { return m_closingMs; }
    void setClosingMs(int ms) { m_closingMs = qMax(0, ms); }

    QLabel *Image = nullptr;  // the screen's picture, fitted (FittedPicture.h)
    QLabel *Image1 = nullptr; // "logo.bmp", natural size
    QTimer Timer;

signals:
    // The pictures are on the screen and the closing timer runs.
    void presented();

protected:
    TTimedScreen(const QString &name, const QString &pictureFile, int closingMs, QWidget *parent);

    // Shows the picture as large as the window lets it in its own
    // proportions, centred; the window's background fills the rest.
    void fitPicture();

    void showEvent(QShowEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void done(int result) override;

private:
    void TimerTimer();
    void loadPictures();
    void startTimerAfterPainting();

    QString m_pictureFile;
    int m_closingMs;
    bool m_timerPending = false;
};
