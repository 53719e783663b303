#include "TitleDlg.h"

#include "MediaCatalogue.h"
#include "ScreenInfo.h"
#include "Style.h"

#include <QLabel>
#include <QMouseEvent>
#include <QPixmap>

namespace {
constexpr int ClosingMs = 4000;
}

TtitleDlg::TtitleDlg(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("titleDlg"));
    setWindowTitle(QStringLiteral(" "));
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    Style::fillBackground(this, Style::Background);

    Image = new QLabel(this);
    Image->setObjectName(QStringLiteral("Image"));
    Image->setScaledContents(true);
    Image1 = new QLabel(this);
    Image1->setObjectName(QStringLiteral("Image1"));
    // A click anywhere on the pictures is a click on the screen.
    for (QLabel *picture : {Image, Image1})
        picture->setAttribute(Qt::WA_TransparentForMouseEvents);

    Timer.setObjectName(QStringLiteral("Timer"));
    Timer.setTimerType(Qt::PreciseTimer);
    Timer.setSingleShot(true);
    Timer.setInterval(ClosingMs);
    connect(&Timer, &QTimer::timeout, this, &TtitleDlg::TimerTimer);

    setGeometry(QRect(QPoint(0, 0), CurrentScreenInfo().size));
    setWindowState(Qt::WindowMaximized);
}

void TtitleDlg::loadPictures()
{
    Image->hide();
    Image->setPixmap(QPixmap(MediaFile(BmpPath, QStringLiteral("titel.bmp"))));
    Image->show();
    Image1->hide();
    const QPixmap logo(MediaFile(BmpPath, QStringLiteral("logo.bmp")));
    Image1->setPixmap(logo);
    Image1->resize(logo.size());
}

void TtitleDlg::layoutForScreen(const QSize &screen)
{
    Image->setGeometry(0, 0, width(), height());
    const QSize logo = Image1->pixmap().size();
    Image1->move(screen.width() / 2 - logo.width() / 2, (screen.height() / 4) * 3 - logo.height() / 2);
}

void TtitleDlg::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    loadPictures();
    layoutForScreen(CurrentScreenInfo().size);
    Image1->show();
    // The closing time counts from when the pictures are on the screen.
    m_timerPending = true;
    QTimer::singleShot(0, this, &TtitleDlg::startTimerAfterPainting);
}

void TtitleDlg::startTimerAfterPainting()
{
    if (!m_timerPending || !isVisible())
        return;
    m_timerPending = false;
    repaint();
    Timer.start();
    emit presented();
}

void TtitleDlg::resizeEvent(QResizeEvent *event)
{
    QDialog::resizeEvent(event);
    Image->setGeometry(0, 0, width(), height());
}

void TtitleDlg::mousePressEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton)
        TimerTimer();
}

void TtitleDlg::TimerTimer()
{
    Timer.stop();
    close();
}

void TtitleDlg::done(int result)
{
    Timer.stop();
    m_timerPending = false;
    QDialog::done(result);
}
