#pragma once

#include <QAbstractButton>
#include <QColor>
#include <QPushButton>

class QButtonGroup;
class QPainter;

// A part of a picture that acts as a button: a key of the door sign-in, a
// door of the main window, a picture answer. It takes the focus with Tab
// and a click; Return, Enter and Space press it as a click does. It paints
// only the focus frame (always, while it has the focus); a subclass that
// paints its own face calls paintFocus() last.
class tPictureKey : public QAbstractButton
{
    Q_OBJECT
public:
    explicit tPictureKey(QWidget *parent = nullptr);

protected:
    void paintEvent(QPaintEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void paintFocus(QPainter &painter);
};

// A push button that shows a picture (a memo key): drawn by the style, with
// the program's focus frame round it while it has the focus, whatever the
// style draws for the focus.
class tPictureButton : public QPushButton
{
    Q_OBJECT
public:
    using QPushButton::QPushButton;

protected:
    void paintEvent(QPaintEvent *event) override;
};

// Return and Enter press these buttons while they have the focus, as Space
// does. A push button of a dialog answers Return only when it is a default
// button; otherwise Return goes on to the dialog's default button, and the
// trainee on "Hilfe" would start the task. The keys and the status buttons
// stay out of the default role, where Return would press them unseen.
void PressWithReturn(QObject *owner, const QList<QAbstractButton *> &buttons);

// Lets the arrow keys move the focus among buttons laid out in a grid or a
// row, to the nearest one in the arrow's direction, without choosing any.
// The group belongs to owner.
QButtonGroup *ArrowsMoveAmong(QObject *owner, const QList<QAbstractButton *> &buttons);
