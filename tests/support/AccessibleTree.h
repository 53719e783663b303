#pragma once

#include <QAccessible>
#include <QList>
#include <QString>
#include <QStringList>
#include <QWidget>

// What a screen reader finds under a window that it would present without
// a name. Presented are the objects not reported invisible (a decorative
// picture or frame is reported invisible and passed by, with all it holds).
// Needing no name of their own: containers (window, dialog, pane, grouping,
// client area), as their contents speak, and texts (labels and text
// boxes), which present their text, or nothing while they are empty (the
// status line before a run). Every other object (a button, a picture that
// carries meaning, a choice) must be named. Answers one line for each:
// class, object name and role.
inline QStringList UnnamedPresentedObjects(QWidget *window)
{
    static const QList<QAccessible::Role> speakForThemselves{
        QAccessible::Window, QAccessible::Dialog,     QAccessible::Pane,        QAccessible::Grouping,
        QAccessible::Client, QAccessible::StaticText, QAccessible::EditableText};
    QStringList unnamed;
    const auto visit = [&unnamed](const auto &self, QAccessibleInterface *face) -> void {
        if (!face || face->state().invisible)
            return;
        if (!speakForThemselves.contains(face->role()) && face->text(QAccessible::Name).trimmed().isEmpty()) {
            const QObject *object = face->object();
            unnamed << QStringLiteral("%1 %2 (role %3)")
                           .arg(object ? QString::fromLatin1(object->metaObject()->className()) : QString(),
                                object ? object->objectName() : QString())
                           .arg(int(face->role()));
        }
        for (int k = 0; k < face->childCount(); ++k)
            self(self, face->child(k));
    };
    visit(visit, QAccessible::queryAccessibleInterface(window));
    return unnamed;
}
