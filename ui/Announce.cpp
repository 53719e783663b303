#include "Announce.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QEvent>
#include <QWidget>

namespace {

const char *const PresenterName = "KwAnnouncePresenter";

// Known to the accessibility factory by its object name (set before anything
// asks for its interface), which gives it the notification role and leaves
// every other widget alone.
class tAnnouncePresenter : public QWidget
{
public:
    // A window of its own (owned by the screen's window), so that a screen
    // reader presents it without the screen's name and status line before
    // every word; a tool tip window takes neither the focus nor a frame.
    explicit tAnnouncePresenter(QWidget *window) : QWidget(window, Qt::ToolTip | Qt::FramelessWindowHint)
    {
        setObjectName(QLatin1String(PresenterName));
        setFocusPolicy(Qt::NoFocus);
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setAttribute(Qt::WA_ShowWithoutActivating);
        // One pixel in the window's corner, in its colour, while it is shown.
        setAutoFillBackground(true);
        setPalette(window->palette());
        setGeometry(QRect(window->mapToGlobal(QPoint(0, 0)), QSize(1, 1)));
        setAccessibleName(QString());
        window->installEventFilter(this);
    }

protected:
    // Hidden with its owner: a presenter does not outlive the screen on the
    // desktop.
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched == parent() && event->type() == QEvent::Hide)
            hide();
        return QWidget::eventFilter(watched, event);
    }
};

QAccessibleInterface *presenterFactory(const QString &className, QObject *object)
{
    if (className == QLatin1String("QWidget") && object && object->isWidgetType() &&
        object->objectName() == QLatin1String(PresenterName))
        return new QAccessibleWidget(static_cast<QWidget *>(object), QAccessible::Notification);
    return nullptr;
}

} // namespace

QWidget *AnnouncePresenter(const QWidget *source)
{
    if (!source)
        return nullptr;
    return source->window()->findChild<QWidget *>(QLatin1String(PresenterName), Qt::FindDirectChildrenOnly);
}

void Announce(QWidget *source, const QString &text)
{
    if (!source || text.trimmed().isEmpty())
        return;
    static const bool factoryInstalled = [] {
        QAccessible::installFactory(presenterFactory);
        return true;
    }();
    Q_UNUSED(factoryInstalled);

    QWidget *window = source->window();
    QWidget *presenter = AnnouncePresenter(source);
    if (!presenter)
        presenter = new tAnnouncePresenter(window);
    presenter->setAccessibleName(text.simplified());
    presenter->setVisible(window->isVisible());
    QAccessibleEvent shown(presenter, QAccessible::ObjectShow);
    if (QAccessible::isActive()) {
        QAccessible::updateAccessibility(&shown);
        return;
    }
    // Qt drops events while no screen reader listens; an update handler
    // installed in the process (a recorder of what would be heard) is told
    // all the same.
    const QAccessible::UpdateHandler handler = QAccessible::installUpdateHandler(nullptr);
    QAccessible::installUpdateHandler(handler);
    if (handler)
        handler(&shown);
}
