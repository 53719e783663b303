#include "FormScaling.h"

#include <QAbstractButton>
#include <QFontMetrics>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QTextEdit>
#include <QWidget>

namespace {

bool isPanel(const QWidget *w)
{
    const QMetaObject *meta = w->metaObject();
    return meta == &QWidget::staticMetaObject || meta == &QFrame::staticMetaObject ||
           w->property(PanelProperty).toBool();
}

bool hasOwnFontSize(const QWidget *w)
{
    return qobject_cast<const QLabel *>(w) || qobject_cast<const QLineEdit *>(w) ||
           qobject_cast<const QTextEdit *>(w) || qobject_cast<const QPushButton *>(w) || isPanel(w);
}

// Only a font the widget set itself: an inherited one has been scaled with
// its parent already.
void scaleFont(QWidget *w, const tScale &scale)
{
    if (!w->testAttribute(Qt::WA_SetFont))
        return;
    const auto scaled = qobject_cast<const QTextEdit *>(w) ? ScaleTextBoxFontSize : ScaleFontSize;
    QFont font = w->font();
    if (font.pixelSize() > 0)
        font.setPixelSize(scaled(font.pixelSize(), scale));
    else if (font.pointSizeF() > 0)
        font.setPointSize(scaled(qRound(font.pointSizeF()), scale));
    else
        return;
    w->setFont(font);
}

// Letters grow with the screen's width, heights with its height: on a
// wide screen a one-line caption would lose its descenders. Such a label
// grows to its line's height about its middle.
void keepCaptionWhole(QWidget *control)
{
    auto *label = qobject_cast<QLabel *>(control);
    if (!label || label->wordWrap() || label->text().isEmpty() || label->text().contains(u'\n') ||
        !label->pixmap().isNull())
        return;
    const QMargins margins = label->contentsMargins();
    const int needed = QFontMetrics(label->font()).height() + 2 * (label->frameWidth() + label->margin()) +
                       margins.top() + margins.bottom();
    const QRect bounds = label->geometry();
    if (needed <= bounds.height())
        return;
    const int grow = needed - bounds.height();
    label->setGeometry(bounds.adjusted(0, -(grow / 2), 0, grow - grow / 2));
}

QList<QWidget *> childControls(QWidget *parent)
{
    QList<QWidget *> controls;
    for (QObject *child : parent->children())
        if (auto *w = qobject_cast<QWidget *>(child); w && !w->isWindow())
            controls.append(w);
    return controls;
}

} // namespace

void ScaleControl(QWidget *control, const tScale &scale)
{
    if (control->property(PictureButtonProperty).toBool())
        return;

    control->setGeometry(ScaleBounds(control->geometry(), scale));

    auto *group = qobject_cast<QGroupBox *>(control);
    if (group && group->layout()) {
        scaleFont(group, scale);
        return;
    }
    if (hasOwnFontSize(control)) {
        // Scaling a font must not move or resize the control: its bounds are
        // the scaled design bounds.
        const QRect bounds = control->geometry();
        scaleFont(control, scale);
        control->setGeometry(bounds);
        keepCaptionWhole(control);
    }
    if (group || isPanel(control) || qobject_cast<QLabel *>(control))
        for (QWidget *child : childControls(control))
            ScaleControl(child, scale);
}

void FitFormToScreen(QWidget *form, QSize screen, const tScale &scale)
{
    const bool wasVisible = form->isVisible();
    form->setWindowFlags(form->windowFlags() | Qt::FramelessWindowHint);
    // The geometry itself covers the screen: a borderless window of the
    // screen's size is shown full screen by the window systems, while a
    // maximised or full-screen state would let the platform pick a size of
    // its own (the work area without the task bar, for one).
    form->setWindowState(form->windowState() &
                         ~(Qt::WindowMaximized | Qt::WindowFullScreen | Qt::WindowMinimized));
    form->setGeometry(0, 0, screen.width(), screen.height());
    scaleFont(form, scale);
    for (QWidget *child : childControls(form))
        ScaleControl(child, scale);
    if (wasVisible)
        form->show();
}
