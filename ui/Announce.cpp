#include "Announce.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QWidget>

namespace {

const char *const PresenterName = "KwAnnouncePresenter";

// Known to the accessibility factory by its object name (set before anything
// asks for its interface), which gives it the notification role and leaves
// every other widget alone.
class tAnnouncePresenter : public QWidget
{
public:
    explicit tAnnouncePresenter(QWidget *window) : QWidget(window)
    {
        setObjectName(QLatin1String(PresenterName));
        setFocusPolicy(Qt::NoFocus);
        setAttribute(Qt::WA_TransparentForMouseEvents);
        // Visible, so that its state is "showing", but one pixel in the
        // window's corner without painting anything.
        setGeometry(0, 0, 1, 1);
        setAccessibleName(QString());
        show();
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
