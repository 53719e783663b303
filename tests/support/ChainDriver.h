#pragma once

#include <QApplication>
#include <QObject>
#include <QSet>
#include <QStringList>
#include <QTest>
#include <QTimer>
#include <QWidget>
#include <functional>

// Plays a trainee through a chain of modal screens: once per showing of a
// screen `onScreen` decides what to do; `meanwhile` runs on every look at
// the screen in front, for what a screen asks more than once (the start
// button of each task).
class ChainDriver : public QObject
{
public:
    std::function<void(QWidget *)> onScreen;
    std::function<void(QWidget *)> meanwhile;
    QStringList seen; // class names, in the order the screens came

    ChainDriver()
    {
        m_timer.setInterval(5);
        connect(&m_timer, &QTimer::timeout, this, &ChainDriver::look);
        m_timer.start();
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Hide)
            m_handled.remove(watched);
        return false;
    }

private:
    void look()
    {
        QWidget *modal = QApplication::activeModalWidget();
        if (!modal || !modal->isVisible() || QTest::currentTestFailed())
            return;
        if (!m_handled.contains(modal)) {
            m_handled.insert(modal);
            modal->installEventFilter(this);
            seen << QString::fromLatin1(modal->metaObject()->className());
            if (onScreen)
                onScreen(modal);
            return;
        }
        if (meanwhile)
            meanwhile(modal);
    }

    QTimer m_timer;
    QSet<QObject *> m_handled;
};
