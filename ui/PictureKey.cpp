#include "PictureKey.h"

#include "Style.h"

#include <QButtonGroup>
#include <QKeyEvent>
#include <QPainter>

tPictureKey::tPictureKey(QWidget *parent) : QAbstractButton(parent)
{
    setFocusPolicy(Qt::StrongFocus);
    setCursor(Qt::PointingHandCursor);
}

void tPictureKey::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    paintFocus(painter);
}

void tPictureKey::paintFocus(QPainter &painter)
{
    // On a picture the colour behind is not known: the frame is drawn in
    // two colours, so that it stands out on light and dark parts alike.
    if (hasFocus())
        Style::paintFocusFrame(painter, rect(), QColor());
}

void tPictureKey::keyPressEvent(QKeyEvent *event)
{
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        if (event->modifiers() & ~Qt::KeypadModifier)
            break;
        event->accept();
        click();
        return;
    default:
        break;
    }
    QAbstractButton::keyPressEvent(event);
}

namespace {

class ReturnPress : public QObject
{
public:
    using QObject::QObject;

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() != QEvent::KeyPress)
            return false;
        const auto *key = static_cast<QKeyEvent *>(event);
        if ((key->key() != Qt::Key_Return && key->key() != Qt::Key_Enter) ||
            (key->modifiers() & ~Qt::KeypadModifier))
            return false;
        auto *button = qobject_cast<QAbstractButton *>(watched);
        if (!button || !button->isEnabled())
            return false;
        button->click();
        return true;
    }
};

} // namespace

void PressWithReturn(QObject *owner, const QList<QAbstractButton *> &buttons)
{
    auto *press = new ReturnPress(owner);
    for (QAbstractButton *button : buttons)
        button->installEventFilter(press);
}

void tPictureButton::paintEvent(QPaintEvent *event)
{
    QPushButton::paintEvent(event);
    if (hasFocus()) {
        QPainter painter(this);
        Style::paintFocusFrame(painter, rect(), QColor());
    }
}

QButtonGroup *ArrowsMoveAmong(QObject *owner, const QList<QAbstractButton *> &buttons)
{
    // A button of a group moves the focus with the arrow keys to the
    // nearest button of its group in that direction; a group that is not
    // exclusive chooses nothing on the way.
    auto *group = new QButtonGroup(owner);
    group->setExclusive(false);
    for (QAbstractButton *button : buttons)
        group->addButton(button);
    return group;
}
