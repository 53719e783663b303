#include "BmpKatDlg.h"

#include "Decorative.h"
#include "MediaCatalogue.h"
#include "Messages.h"
#include "MonotonicClock.h"
#include "SearchRun.h"
#include "Style.h"
#include "TaskConfig.h"

#include <QEvent>
#include <QFrame>
#include <QImage>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>

namespace {

constexpr int DesignWidth = 800;
constexpr QRect PanelBounds{292, 24, 208, 208};
constexpr int ImageSide = 170;
constexpr int FaxSide = 128;
constexpr int FaxTop = 248;
constexpr int StartLeft = 96;

// A fax frame drawn transparent as the design has it: the colour of its
// bottom-left pixel lets the background through.
QPixmap transparentPicture(const QString &fileName, const QSize &size)
{
    QImage image(fileName);
    if (image.isNull() || size.isEmpty())
        return {};
    const QRgb key = image.pixel(0, image.height() - 1);
    image = image.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < image.height(); ++y) {
        auto *line = reinterpret_cast<QRgb *>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x)
            if ((line[x] & RGB_MASK) == (key & RGB_MASK))
                line[x] = 0;
    }
    return QPixmap::fromImage(image.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
}

} // namespace

TBmpKatDlg::TBmpKatDlg(QWidget *parent)
    : TSearchRunScreen(
          {
              .name = QStringLiteral("BmpKatDlg"),
              .exercise = tExercise::Pictures,
              .helpKey = QStringLiteral("BmpKatDlg"),
              .statusWord = QStringLiteral("Aufgabe"),
              .statusFont = Style::pixelFont(QString::fromLatin1(Style::CommentFontFamily), StatusFontPixels),
              .cancelName = QStringLiteral("OKBtn"),
              .startCaption = QStringLiteral("Faxabfrage (hier!) &starten"),
              .startSpoken = QStringLiteral("Faxabfrage starten"),
              .startLeft = StartLeft,
          },
          parent)
{
    OKBtn = cancelButton();

    Panel = new QFrame(this);
    Panel->setObjectName(QStringLiteral("Panel"));
    Panel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    Panel->setLineWidth(2);
    Style::fillBackground(Panel, Qt::white);
    Panel->setGeometry(PanelBounds);
    // A frame round the fax picture, which is named.
    MarkDecorative(Panel);

    Image = new QLabel(Panel);
    Image->setObjectName(QStringLiteral("Image"));
    Image->setScaledContents(true);
    Image->setAccessibleName(QStringLiteral("Faxbild"));
    const int margin = (PanelBounds.width() - ImageSide) / 2;
    Image->setGeometry(margin, margin, ImageSide, ImageSide);

    int n = 1;
    for (QLabel **frame : {&Image1, &Image2, &Image3}) {
        *frame = new QLabel(this);
        (*frame)->setObjectName(QStringLiteral("Image%1").arg(n++));
        (*frame)->setScaledContents(true);
        (*frame)->setGeometry((DesignWidth - FaxSide) / 2, FaxTop, FaxSide, FaxSide);
        (*frame)->setAccessibleName(QStringLiteral("Faxgerät: Faxabfrage starten"));
        (*frame)->setCursor(Qt::PointingHandCursor);
        (*frame)->installEventFilter(this);
    }

    AnimTimer.setObjectName(QStringLiteral("AnimTimer"));
    AnimTimer.setTimerType(Qt::PreciseTimer);
    AnimTimer.setSingleShot(true);
    AnimTimer.setInterval(AnimFrameMs);
    connect(&AnimTimer, &QTimer::timeout, this, &TBmpKatDlg::AnimTimerTimer);
}

void TBmpKatDlg::placeControls()
{
    const int left = screenSize().width() / 2 - Image1->width() / 2;
    for (QLabel *frame : {Image1, Image2, Image3})
        frame->move(left, frame->y());
}

void TBmpKatDlg::resetView()
{
    Image->clear();
    const QString files[] = {QStringLiteral("FAX.BMP"), QStringLiteral("FAX1.BMP"),
                             QStringLiteral("FAX2.BMP")};
    QLabel *frames[] = {Image1, Image2, Image3};
    for (int k = 0; k < 3; ++k)
        frames[k]->setPixmap(transparentPicture(MediaFile(BmpPath, files[k]), frames[k]->size()));
    AnimTimer.stop();
    m_animHalted = false;
    m_animState = 0;
    showFaxFrame(Image1);
}

void TBmpKatDlg::prepareTask()
{
    // Loading and scaling a picture takes milliseconds: all of a task's
    // pictures are ready before its start button shows, so that each one
    // appears on time.
    m_pictures.clear();
    QStringList missing;
    for (const tCell *cell : run()->Sequence) {
        const QString name = cell->Text + QStringLiteral(".bmp");
        const QPixmap picture = scaledPicture(MediaFile(BmpPath, name), Image->size());
        if (picture.isNull() && !missing.contains(name))
            missing.append(name);
        m_pictures.append(picture);
    }
    // The start-up check has found every catalogued picture; a task file
    // that names another one still runs, with an empty square at its place.
    if (!missing.isEmpty())
        ShowMessage(QStringLiteral("Folgende Bilder fehlen oder können nicht gelesen werden:\n\r") +
                        missing.join(QStringLiteral(", ")),
                    mkError, mbOK);
}

void TBmpKatDlg::presentItem(int index, const tCell &, qint64 plannedMs)
{
    // A new sheet comes out of the fax unless the last one is still coming.
    if (!AnimTimer.isActive())
        startAnimation(plannedMs);
    if (index >= 1 && index <= m_pictures.size() && !m_pictures[index - 1].isNull())
        Image->setPixmap(m_pictures[index - 1]);
    else
        Image->clear();
    Panel->repaint();
}

void TBmpKatDlg::clearItem(bool)
{
    Image->clear();
    Panel->repaint();
}

void TBmpKatDlg::showFaxFrame(QLabel *frame)
{
    for (QLabel *each : {Image1, Image2, Image3})
        each->setVisible(each == frame);
}

void TBmpKatDlg::startAnimation(qint64 plannedMs)
{
    m_animState = 0;
    showFaxFrame(Image1);
    // The frames follow the picture's planned onset, like the pacing timers.
    m_animDueMs = plannedMs + AnimFrameMs;
    armAnimation();
}

void TBmpKatDlg::armAnimation()
{
    AnimTimer.start(SearchPresentation::msUntil(clock(), m_animDueMs));
}

void TBmpKatDlg::AnimTimerTimer()
{
    AnimTimer.stop();
    switch (m_animState) {
    case 0:
        showFaxFrame(Image2);
        m_animState = 1;
        break;
    case 1:
        showFaxFrame(Image3);
        m_animState = 2;
        break;
    case 2:
        showFaxFrame(Image1);
        m_animState = 3;
        break;
    default:
        return;
    }
    repaint(Image1->geometry());
    if (m_animState < 3) {
        m_animDueMs += AnimFrameMs;
        armAnimation();
    }
}

void TBmpKatDlg::suspendExtraTimers()
{
    m_animHalted = AnimTimer.isActive();
    AnimTimer.stop();
}

void TBmpKatDlg::resumeExtraTimers()
{
    if (!m_animHalted)
        return;
    m_animHalted = false;
    // As the pacing timers: a full frame again from now.
    m_animDueMs = clock().elapsedMs() + AnimFrameMs;
    armAnimation();
}

void TBmpKatDlg::stopExtraTimers()
{
    // Only the short test-run intervals reach the query with a sheet still
    // coming out; the fax then stands idle for the next task.
    AnimTimer.stop();
    m_animHalted = false;
    if (m_animState < 3) {
        m_animState = 3;
        showFaxFrame(Image1);
    }
}

bool TBmpKatDlg::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::MouseButtonPress &&
        (watched == Image1 || watched == Image2 || watched == Image3) &&
        static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton) {
        // Starts the task only while the start button waits.
        StartPanelClick();
        return true;
    }
    return TSearchRunScreen::eventFilter(watched, event);
}
