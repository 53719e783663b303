/*
 * Marks widgets with a property and, through a factory installed once, gives each marked widget an
 * interface with empty text: a pane when it has direct child widgets, otherwise a graphic reported
 * invisible. Unmarked objects get a null answer, which leaves them to Qt's other factories.
 */
#include "Decorative.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QWidget>

namespace {

const char *const DecorativeProperty = "kwDecorative";

bool holdsControls(const QWidget *widget)
{
    return !widget->findChildren<QWidget *>(Qt::FindDirectChildrenOnly).isEmpty();
}

class tDecorativeInterface : public QAccessibleWidget
{
public:
    explicit tDecorativeInterface(QWidget *widget)
        : QAccessibleWidget(widget, holdsControls(widget) ? QAccessible::Pane : QAccessible::Graphic)
    {
    }

    QAccessible::State state() const override
    {
        QAccessible::State state = QAccessibleWidget::state();
        if (role() == QAccessible::Graphic)
            state.invisible = true;
        return state;
    }

    QString text(QAccessible::Text) const override { return QString(); }
};

QAccessibleInterface *decorativeFactory(const QString &, QObject *object)
{
    if (object && object->isWidgetType() && object->property(DecorativeProperty).toBool())
        return new tDecorativeInterface(static_cast<QWidget *>(object));
    return nullptr;
}

} // namespace

void MarkDecorative(QWidget *widget)
{
    // Initialised at the first call only, so the factory is installed once however many widgets
    // are marked.
    static const bool factoryInstalled = [] {
        QAccessible::installFactory(decorativeFactory);
        return true;
    }();
    Q_UNUSED(factoryInstalled);
    if (widget)
        widget->setProperty(DecorativeProperty, true);
}
