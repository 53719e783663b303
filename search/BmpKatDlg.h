#pragma once

#include "SearchRunScreen.h"

#include <QList>
#include <QPixmap>

class QFrame;
class QLabel;

// The picture search run: works as the word search run, with the pictures
// of "bmp.cfg" shown in a framed square for a fixed 3000 ms each, while a
// small fax machine above the start button pushes out a sheet for every
// picture (idle, sheet, sheet further out, idle: 500 ms a frame).
class TBmpKatDlg : public TSearchRunScreen
{
    Q_OBJECT
public:
    // The settings block of "bmp.cfg" is not used: a picture stays this long.
    static constexpr int PictureShowTime = 3000;
    static constexpr int AnimFrameMs = 500;

    explicit TBmpKatDlg(QWidget *parent = nullptr);

    QFrame *Panel = nullptr; // the white framed square
    QLabel *Image = nullptr; // the picture on show; empty otherwise
    // The fax machine: idle, a sheet coming out, the sheet further out. One
    // is visible at a time; a click on it starts a task like the start button.
    QLabel *Image1 = nullptr;
    QLabel *Image2 = nullptr;
    QLabel *Image3 = nullptr;
    QPushButton *OKBtn = nullptr;
    QTimer AnimTimer;

    void AnimTimerTimer();
    // 0, 1, 2 while the sheet comes out; 3 once the fax is idle again.
    int animState() const { return m_animState; }
    // The pictures of the current task in the order of its sequence, loaded
    // and scaled to the square before the task's start button showed.
    const QList<QPixmap> &taskPictures() const { return m_pictures; }

protected:
    int itemMs() const override { return PictureShowTime; }
    void resetView() override;
    void prepareTask() override;
    void presentItem(int index, const tCell &cell, qint64 plannedMs) override;
    void clearItem(bool taskStarts) override;
    void placeControls() override;
    void suspendExtraTimers() override;
    void resumeExtraTimers() override;
    void stopExtraTimers() override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void startAnimation(qint64 plannedMs);
    void showFaxFrame(QLabel *frame);
    void armAnimation();

    QList<QPixmap> m_pictures;
    int m_animState = 0;
    qint64 m_animDueMs = -1;
    bool m_animHalted = false;
};
