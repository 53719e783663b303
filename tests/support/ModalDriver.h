#pragma once

#include <QApplication>
#include <QTimer>
#include <QWidget>
#include <functional>
#include <memory>

// Acts on the next modal screen as a user would: waits until a modal widget
// is active, then runs the action on it (click a button, press a key).
// Call before the code that opens the screen with exec(). A screen given as
// below is passed over, so a question opened on top of it is the one acted on.
inline void onNextModal(std::function<void(QWidget *)> action, int timeoutMs = 5000, QWidget *below = nullptr)
{
    auto *timer = new QTimer;
    auto waited = std::make_shared<int>(0);
    timer->setInterval(10);
    QObject::connect(timer, &QTimer::timeout, [timer, waited, action, timeoutMs, below] {
        QWidget *modal = QApplication::activeModalWidget();
        *waited += 10;
        if (modal && modal != below && modal->isVisible()) {
            timer->stop();
            timer->deleteLater();
            action(modal);
        } else if (*waited > timeoutMs) {
            timer->stop();
            timer->deleteLater();
        }
    });
    timer->start();
}
