#include "BmpAbfragDlg.h"

#include "Style.h"
#include "VerdictColours.h"
#include "TaskConfig.h"

#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QScreen>

#include <algorithm>

namespace {

struct tRingColours
{
    tRingRole role;
    QColor fresh;
    QColor repainted;
};
constexpr tRingColours RingColours[] = {
    {tRingRole::Right, QColor(0, 255, 0), QColor(0, 128, 0)},
    {tRingRole::Wrong, QColor(255, 0, 0), QColor(128, 0, 128)},
    {tRingRole::Sought, QColor(0, 255, 255), QColor(0, 0, 255)},
};

} // namespace

tQueryPicture::tQueryPicture(QWidget *parent) : tPictureKey(parent) {}

void tQueryPicture::setPicture(const QPixmap &picture, const QString &item)
{
    m_picture = picture;
    m_item = item;
    setAccessibleName(item);
    setAccessibleDescription(QString());
    update();
}

void tQueryPicture::keyPressEvent(QKeyEvent *event)
{
    // Once the query is answered, Return goes on as it does everywhere on
    // the screen ("Weiter", the default button): the trainee need not look
    // for the button after answering by keyboard.
    const auto *query = qobject_cast<const TQueryScreen *>(window());
    const bool goOn = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    if (query && query->answered() && goOn) {
        event->ignore();
        return;
    }
    tPictureKey::keyPressEvent(event);
}

QSize tQueryPicture::sizeHint() const
{
    return {PictureQueryLayout::PictureSize, PictureQueryLayout::PictureSize};
}

void tQueryPicture::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    if (!m_picture.isNull()) {
        painter.drawPixmap(rect(), m_picture);
    } else if (!m_item.isEmpty()) {
        painter.fillRect(rect(), Qt::white);
        painter.setPen(Qt::black);
        painter.drawText(rect(), Qt::AlignCenter | Qt::TextWordWrap, m_item);
    }
    paintFocus(painter);
}

TBmpAbfragDlg::TBmpAbfragDlg(const ExerciseServices &services, QWidget *parent)
    : TQueryScreen({QStringLiteral("BmpAbfragDlg"), QStringLiteral("XBMpAbfragDlg"),
                    QStringLiteral("Bitte beantworten Sie zunächst die Frage!"), 47, 27, 19},
                   services, parent)
{
    tQueryPicture **images[] = {&Image1, &Image2, &Image3, &Image4};
    for (int k = 1; k <= PictureQueryLayout::Positions; ++k) {
        auto *picture = new tQueryPicture(this);
        picture->setObjectName(QStringLiteral("Image%1").arg(k));
        picture->resize(PictureQueryLayout::PictureSize, PictureQueryLayout::PictureSize);
        connect(picture, &QAbstractButton::clicked, this, [this, k] { ImageClick(k); });
        *images[k - 1] = picture;
    }
    ArrowsMoveAmong(this, {Image1, Image2, Image3, Image4});
    // The labels stand above the pictures they speak of.
    FeedLbl->raise();
    FeedKorrLbl->raise();

    // The query covers the run screen below it, as every screen of a run
    // fills the screen.
    if (const QScreen *screen = this->screen())
        setGeometry(screen->availableGeometry());
    setWindowState(Qt::WindowMaximized);
}

void TBmpAbfragDlg::placeItems()
{
    // The pictures grow with the screen as every control does, and shrink
    // where the rings and verdict lines would not fit between the bands.
    const double scale = std::min(width() / 800.0, height() / 600.0);
    const int largest = qRound(PictureQueryLayout::PictureSize * scale);
    const QRect area(0, QuestionPanel->height(), width(), StatusPanel->y() - QuestionPanel->height());
    const auto places = PictureQueryLayout::picturePlaces(area, FeedKorrLbl->sizeHint().height(), largest);
    for (int k = 1; k <= PictureQueryLayout::Positions; ++k)
        image(k)->setGeometry(places[k - 1]);
}

tQueryPicture *TBmpAbfragDlg::image(int position) const
{
    switch (position) {
    case 1:
        return Image1;
    case 2:
        return Image2;
    case 3:
        return Image3;
    case 4:
        return Image4;
    default:
        return nullptr;
    }
}

QColor TBmpAbfragDlg::ringColour(tRingRole role, bool fresh)
{
    for (const tRingColours &colours : RingColours)
        if (colours.role == role)
            return fresh ? colours.fresh : colours.repainted;
    return {};
}

void TBmpAbfragDlg::clearShowing()
{
    m_rings.clear();
    m_choice = 0;
    m_freshRings = false;
    for (int k = 1; k <= PictureQueryLayout::Positions; ++k) {
        image(k)->setPicture({}, {});
        image(k)->setEnabled(false);
    }
    update();
}

QStringList TBmpAbfragDlg::offerItems(const tConfig &config, int column)
{
    // Loaded and scaled here, before the screen opens: the trainee must not
    // watch the pictures arrive one after another.
    const QStringList items = CategoryItems(config, column).mid(0, PictureQueryLayout::Positions);
    for (int k = 1; k <= items.size(); ++k) {
        tQueryPicture *picture = image(k);
        picture->setPicture(QueryPicture(items[k - 1] + QStringLiteral(".bmp"), picture->size()),
                            items[k - 1]);
        picture->setAccessibleName(SpokenItem(config, items[k - 1]));
        picture->setEnabled(true);
    }
    return items;
}

QString TBmpAbfragDlg::question(const tConfig &config, int column) const
{
    const int position = int(shownItems().indexOf(targetText())) + 1;
    return PictureQueryQuestion(config, column, targetText(), position, runLevel(), services().testRun);
}

void TBmpAbfragDlg::ImageClick(int position)
{
    if (answered())
        return;
    m_choice = position;
    pick(position);
}

void TBmpAbfragDlg::showVerdict(const tQueryVerdict &verdict)
{
    auto placeAbove = [this](QLabel *label, int position) {
        label->adjustSize();
        label->move(PictureLabelPos(image(position)->geometry(), label->size()));
        label->show();
    };
    QPalette palette = FeedLbl->palette();
    palette.setColor(QPalette::WindowText, verdict.Correct ? VerdictRight : VerdictWrong);
    FeedLbl->setPalette(palette);
    FeedLbl->setText(verdict.Correct ? QStringLiteral("Korrekt") : QStringLiteral("Leider falsch!"));
    placeAbove(FeedLbl, verdict.Chosen);
    image(verdict.Chosen)->setAccessibleDescription(FeedLbl->text());
    if (!verdict.Correct && verdict.Sought != 0) {
        placeAbove(FeedKorrLbl, verdict.Sought);
        image(verdict.Sought)->setAccessibleDescription(QStringLiteral("Gesucht wurde"));
    }

    // The rings appear at once in their bright colours; every later
    // painting draws them in the darker ones (paintEvent).
    m_rings = PictureQueryRings(verdict);
    m_freshRings = true;
    repaint();
    m_freshRings = false;
}

void TBmpAbfragDlg::drawRings(QPainter &painter, bool fresh) const
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setBrush(Qt::NoBrush);
    for (const tRing &ring : m_rings) {
        painter.setPen(QPen(ringColour(ring.Role, fresh), PictureQueryLayout::RingPen));
        painter.drawEllipse(RingRect(image(ring.Position)->geometry()));
    }
    painter.restore();
}

void TBmpAbfragDlg::paintEvent(QPaintEvent *)
{
    if (!answered())
        return;
    QPainter painter(this);
    drawRings(painter, m_freshRings);
}

void TBmpAbfragDlg::showEvent(QShowEvent *event)
{
    TQueryScreen::showEvent(event);
    // Not on a picture: a stray Space would answer. Tab reaches them.
    OKBtn->setFocus();
}
