#pragma once

// Sizes and contrast of a window as it stands on the screen: every control
// that takes the focus is at least 24 × 24 px (WCAG 2.5.8), and every text
// of a label, button or text box stands out from its background by 4.5:1
// (WCAG 1.4.3), measured in the window's picture. Exceptions, as WCAG
// makes them:
// - disabled controls (a start button while a task runs) are not measured;
// - letters that are part of a picture (the title, the door signs, the memo
//   pictures) are not measured: pictures are not text controls.

#include "Contrast.h"
#include "Style.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QHash>
#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QStringList>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTextEdit>
#include <QWidget>

namespace ScreenMeasures {

// The contrast of a text as it stands on the screen, measured in the
// picture of the window: the background is the colour most pixels of the
// text's area have; the text is the colour of highest contrast to it that
// covers at least a few pixels (a letter's full colour, not the smoothing
// at its edges nor a stray dot).
inline double paintedTextContrast(const QImage &picture, const QRect &area)
{
    QHash<QRgb, int> counts;
    const QRect inside = area & picture.rect();
    for (int y = inside.top(); y <= inside.bottom(); ++y)
        for (int x = inside.left(); x <= inside.right(); ++x)
            ++counts[picture.pixel(x, y) | 0xFF000000u];
    if (counts.isEmpty())
        return 0;
    QRgb background = counts.constBegin().key();
    for (auto it = counts.constBegin(); it != counts.constEnd(); ++it)
        if (it.value() > counts.value(background))
            background = it.key();
    const auto rgb = [](QRgb c) { return Contrast::Rgb{qRed(c), qGreen(c), qBlue(c)}; };
    double best = 1.0;
    for (auto it = counts.constBegin(); it != counts.constEnd(); ++it)
        if (it.value() >= 4)
            best = qMax(best, Contrast::Ratio(rgb(it.key()), rgb(background)));
    return best;
}

// Where a control's text stands, in the window's coordinates: a label's
// contents, a button's contents without its frame, a text box's page. The
// focus frame (3 px and its edge) is left out.
inline QRect textArea(QWidget *control, QWidget *window)
{
    if (auto *box = qobject_cast<QTextEdit *>(control))
        control = box->viewport();
    QRect area = control->contentsRect();
    if (auto *button = qobject_cast<QAbstractButton *>(control)) {
        QStyleOptionButton option;
        option.initFrom(button);
        option.text = button->text();
        if (qobject_cast<QRadioButton *>(button))
            area = button->style()->subElementRect(QStyle::SE_RadioButtonContents, &option, button);
        else if (qobject_cast<QPushButton *>(button))
            area = button->style()->subElementRect(QStyle::SE_PushButtonContents, &option, button);
    }
    const int edge = Style::FocusFrameWidth + 2;
    area = area.adjusted(edge, edge, -edge, -edge);
    return QRect(control->mapTo(window, area.topLeft()), area.size());
}

// The controls that show a text of their own.
inline QList<QWidget *> textControls(QWidget *window)
{
    QList<QWidget *> controls;
    for (QWidget *widget : window->findChildren<QWidget *>()) {
        if (!widget->isVisible() || widget->width() <= 0)
            continue;
        if (const auto *label = qobject_cast<QLabel *>(widget); label && !label->text().trimmed().isEmpty())
            controls.append(widget);
        else if (const auto *button = qobject_cast<QAbstractButton *>(widget);
                 button && !button->text().trimmed().isEmpty())
            controls.append(widget);
        else if (const auto *box = qobject_cast<QTextEdit *>(widget);
                 box && !box->document()->toPlainText().trimmed().isEmpty())
            controls.append(widget);
    }
    return controls;
}

} // namespace ScreenMeasures

// One line for each control that falls short, with its object name and
// spoken name; empty when the window passes.
inline QStringList SizeAndContrastFaults(QWidget *window)
{
    using namespace ScreenMeasures;
    const QImage picture = window->grab().toImage();
    QStringList faults;
    for (QWidget *control : window->findChildren<QWidget *>()) {
        if (!control->isVisible() || !control->isEnabled() || !(control->focusPolicy() & Qt::TabFocus) ||
            control->focusProxy())
            continue;
        if (control->width() < 24 || control->height() < 24)
            faults << QStringLiteral("%1 is %2 × %3 px")
                          .arg(control->objectName())
                          .arg(control->width())
                          .arg(control->height());
    }
    for (QWidget *control : textControls(window)) {
        if (!control->isEnabled())
            continue;
        const double value = paintedTextContrast(picture, textArea(control, window));
        if (value < Contrast::MinimumTextRatio) {
            QAccessibleInterface *face = QAccessible::queryAccessibleInterface(control);
            faults << QStringLiteral("%1 (%2) has a contrast of %3:1")
                          .arg(control->objectName(),
                               face ? face->text(QAccessible::Name).left(40) : QString())
                          .arg(value, 0, 'f', 2);
        }
    }
    return faults;
}
