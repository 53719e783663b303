#pragma once

#include <QDialog>
#include <QTimer>

class QLabel;

// The title screen: the title picture over the whole screen with the logo in
// the lower half. It closes by itself after four seconds or at a click.
class TtitleDlg : public QDialog
{
    Q_OBJECT
public:
    explicit TtitleDlg(QWidget *parent = nullptr);

    // Places the pictures for a screen of this size; on showing, the
    // program's screen (ScreenInfo.h).
    void layoutForScreen(const QSize &screen);

    QLabel *Image = nullptr;  // "titel.bmp", stretched
    QLabel *Image1 = nullptr; // "logo.bmp", natural size
    QTimer Timer;

signals:
    // The pictures are on the screen and the closing timer runs.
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
