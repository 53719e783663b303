/*
 * Shows a full-screen, frameless picture dialog with a logo that closes after a set time or at a
 * left click. Showing loads both pictures and lets the subclass place them. The timer starts one
 * event-loop turn later, after a forced repaint, so the time counts from the painted screen. A
 * timeout or a click stops the timer and closes. done() also drops a still-queued start.
 */
#include "TimedScreen.h"

#include "Decorative.h"
#include "FittedPicture.h"
#include "MediaCatalogue.h"
#include "ScreenInfo.h"
#include "Style.h"

#include <QLabel>
#include <QMouseEvent>
#include <QPixmap>

TTimedScreen::TTimedScreen(const QString &name, const QString &pictureFile, int closingMs, QWidget *parent)
    : QDialog(parent), m_pictureFile(pictureFile), m_closingMs(closingMs)
{
    setObjectName(name);
    setWindowTitle(QStringLiteral(" "));
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    Style::fillBackground(this, Style::Background);

    Image = new QLabel(this);
    Image->setObjectName(QStringLiteral("Image"));
    Image->setScaledContents(true);
    Image1 = new QLabel(this);
    Image1->setObjectName(QStringLiteral("Image1"));
    // A click anywhere on the pictures is a click on the screen.
    for (QLabel *picture : {Image, Image1}) {
        picture->setAttribute(Qt::WA_TransparentForMouseEvents);
        // The window's name says what the picture shows.
        MarkDecorative(picture);
    }

    Timer.setObjectName(QStringLiteral("Timer"));
    Timer.setTimerType(Qt::PreciseTimer);
    Timer.setSingleShot(true);
    Timer.setInterval(closingMs);
    connect(&Timer, &QTimer::timeout, this, &TTimedScreen::TimerTimer);

    setGeometry(QRect(QPoint(0, 0), CurrentScreenInfo().size));
    setWindowState(Qt::WindowMaximized);
}

void TTimedScreen::loadPictures()
{
    // Hidden while the pixmaps change, so neither appears at its old place before layoutForScreen
    // moves it.
    Image->hide();
    Image1->hide();
    Image->setPixmap(QPixmap(MediaFile(BmpPath, m_pictureFile)));
    const QPixmap logo(MediaFile(BmpPath, QStringLiteral("logo.bmp")));
    Image1->setPixmap(logo);
    Image1->resize(logo.size());
}

void TTimedScreen::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    loadPictures();
    layoutForScreen(CurrentScreenInfo().size);
    Image->show();
    Image1->show();
    // The closing time counts from when the pictures are on the screen.
    m_timerPending = true;
    // The zero-delay call runs only after this show event has been handled.
    QTimer::singleShot(0, this, &TTimedScreen::startTimerAfterPainting);
}

void TTimedScreen::startTimerAfterPainting()
{
    // A screen closed before the queued call runs starts no timer and emits nothing.
    if (!m_timerPending || !isVisible())
        return;
    m_timerPending = false;
    // Paints at once, not later, so the pictures are visible when the count begins.
    repaint();
    // Passing m_closingMs lets setClosingMs take effect at the next showing.
    Timer.start(m_closingMs);
    emit presented();
}

void TTimedScreen::resizeEvent(QResizeEvent *event)
{
    QDialog::resizeEvent(event);
    fitPicture();
}

void TTimedScreen::fitPicture()
{
    Image->setGeometry(FittedPictureRect(Image->pixmap().size(), rect()));
}

void TTimedScreen::mousePressEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton)
        TimerTimer();
}

void TTimedScreen::TimerTimer()
{
    Timer.stop();
    close();
}

void TTimedScreen::done(int result)
{
    Timer.stop();
    // Makes a start still queued from showEvent return without doing anything.
    m_timerPending = false;
    QDialog::done(result);
}
