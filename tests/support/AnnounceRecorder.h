#pragma once

#include <QAccessible>
#include <QApplication>
#include <QPointer>
#include <QStringList>
#include <QWidget>

// What a screen reader is told while the recorder lives: the text of every
// notification shown (ui/Announce), through the update handler Qt hands
// accessibility events to, with the widget that had the keyboard focus then.
class AnnounceRecorder
{
public:
    AnnounceRecorder()
    {
        s_current = this;
        m_previous = QAccessible::installUpdateHandler(&AnnounceRecorder::record);
    }
    ~AnnounceRecorder()
    {
        QAccessible::installUpdateHandler(m_previous);
        s_current = nullptr;
    }
    AnnounceRecorder(const AnnounceRecorder &) = delete;
    AnnounceRecorder &operator=(const AnnounceRecorder &) = delete;

    QStringList texts;
    QList<QPointer<QWidget>> focusAt;

private:
    static void record(QAccessibleEvent *event)
    {
        if (!s_current || event->type() != QAccessible::ObjectShow)
            return;
        QAccessibleInterface *face = event->accessibleInterface();
        if (!face || face->role() != QAccessible::Notification)
            return;
        s_current->texts.append(face->text(QAccessible::Name));
        s_current->focusAt.append(QApplication::focusWidget());
    }

    inline static AnnounceRecorder *s_current = nullptr;
    QAccessible::UpdateHandler m_previous = nullptr;
};
