/*
 * Adds arrow-key choice to a button group. SelectWithArrows gives each button then in the group
 * one shared ArrowChoice filter, a child of the group. The filter moves focus to the neighbouring
 * visible, enabled button and clicks it. ChooseFocusedItem clicks the focused button when nothing
 * is checked.
 */
#include "ChoiceArrows.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QKeyEvent>
#include <QPointer>

namespace {

class ArrowChoice : public QObject
{
public:
    explicit ArrowChoice(QButtonGroup *group) : QObject(group), m_group(group) {}

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() != QEvent::KeyPress || !m_group)
            return false;
        const auto *key = static_cast<QKeyEvent *>(event);
        // Shift, Control or Alt with an arrow passes through; keypad arrows still count.
        if (key->modifiers() & ~Qt::KeypadModifier)
            return false;
        int step = 0;
        switch (key->key()) {
        case Qt::Key_Down:
        case Qt::Key_Right:
            step = 1;
            break;
        case Qt::Key_Up:
        case Qt::Key_Left:
            step = -1;
            break;
        default:
            return false;
        }
        // Take buttons A, B (hidden) and C with focus on A: Down skips B and lands on C.
        QList<QAbstractButton *> items;
        for (QAbstractButton *button : m_group->buttons())
            if (button == watched || (button->isVisibleTo(button->window()) && button->isEnabled()))
                items.append(button);
        const qsizetype at = items.indexOf(static_cast<QAbstractButton *>(watched));
        if (at < 0)
            return false;
        // At either end the choice stays where it is.
        const qsizetype to = at + step;
        // At either end the key is consumed, so the button's own arrow handling does not run.
        if (to < 0 || to >= items.size())
            return true;
        QAbstractButton *next = items.at(to);
        next->setFocus(step > 0 ? Qt::TabFocusReason : Qt::BacktabFocusReason);
        if (!next->isChecked())
            next->click();
        return true;
    }

private:
    QPointer<QButtonGroup> m_group;
};

} // namespace

void SelectWithArrows(QButtonGroup *group)
{
    auto *arrows = new ArrowChoice(group);
    for (QAbstractButton *button : group->buttons())
        button->installEventFilter(arrows);
}

bool ChooseFocusedItem(QButtonGroup *group)
{
    if (!group || group->checkedButton())
        return false;
    for (QAbstractButton *item : group->buttons()) {
        if (item->hasFocus() && item->isVisible() && item->isEnabled()) {
            item->click();
            return true;
        }
    }
    return false;
}
