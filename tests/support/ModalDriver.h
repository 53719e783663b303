#pragma once

#include <QApplication>
#include <QDeadlineTimer>
#include <QDialog>
#include <QTest>
#include <QTimer>
#include <QWidget>
#include <functional>
#include <memory>
#include <source_location>

// Acts on modal screens as a user would. A check that fails inside a modal
// screen, or a screen that never comes, must end the test within moments:
// the test itself waits in exec() and would otherwise hang until the test
// runner's time limit.
namespace ModalDriverDetail {

// The running test function and its data row, to tell whether a driver
// still belongs to the test that set it up.
inline QByteArray runningTest()
{
    const char *function = QTest::currentTestFunction();
    const char *tag = QTest::currentDataTag();
    QByteArray name = function ? function : "";
    if (tag && *tag)
        name += '(' + QByteArray(tag) + ')';
    return name;
}

// Closes the open modal screens, the top one first. done() ends a dialog
// without asking anything (reject() may ask whether to leave), so every
// exec() the test waits in returns.
inline void closeModalScreens()
{
    for (int left = 16; left > 0; --left) {
        QWidget *modal = QApplication::activeModalWidget();
        if (!modal)
            return;
        if (auto *dialog = qobject_cast<QDialog *>(modal)) {
            dialog->done(QDialog::Rejected);
            if (dialog->isVisible())
                dialog->QDialog::done(QDialog::Rejected);
        } else if (!modal->close()) {
            modal->hide();
        }
    }
}

// After a failure the rest of the test function runs on: every modal screen
// it opens from now on is closed at once, so it reaches its end.
inline void closeModalScreensUntilTestEnds()
{
    closeModalScreens();
    auto *sweeper = new QTimer;
    sweeper->setInterval(10);
    QObject::connect(sweeper, &QTimer::timeout, [sweeper, test = runningTest()] {
        if (runningTest() != test) {
            sweeper->stop();
            sweeper->deleteLater();
            return;
        }
        closeModalScreens();
    });
    sweeper->start();
}

struct DriverState
{
    bool acted = false;
    bool cancelled = false;
};

} // namespace ModalDriverDetail

// What became of a modal driver.
class ModalDriver
{
public:
    explicit ModalDriver(std::shared_ptr<ModalDriverDetail::DriverState> state) : m_state(std::move(state)) {}

    // The screen came and the action ran (or runs now).
    bool acted() const { return m_state->acted; }
    // Stops waiting without a failure: for a screen that need not come.
    void cancel() const { m_state->cancelled = true; }

private:
    std::shared_ptr<ModalDriverDetail::DriverState> m_state;
};

// Acts on the next modal screen: waits until a modal widget is active, then
// runs the action on it (click a button, press a key). Call before the code
// that opens the screen with exec(). A screen given as below is passed over,
// so a question opened on top of it is the one acted on. awaited names the
// screen in the failure that follows when none comes within timeoutMs, or
// when the test ends before it comes. After any failed check, in the action
// or elsewhere in the test, the open modal screens are closed.
inline ModalDriver onNextModal(std::function<void(QWidget *)> action, int timeoutMs = 5000,
                               QWidget *below = nullptr,
                               const QString &awaited = QStringLiteral("a modal screen"),
                               std::source_location where = std::source_location::current())
{
    using namespace ModalDriverDetail;
    auto state = std::make_shared<DriverState>();
    QString what = awaited;
    if (below)
        what += QStringLiteral(" above %1 \"%2\"")
                    .arg(QLatin1String(below->metaObject()->className()), below->objectName());
    auto *timer = new QTimer;
    timer->setInterval(10);
    QObject::connect(
        timer, &QTimer::timeout,
        [timer, state, action, below, what, where, timeoutMs, test = runningTest(),
         deadline = QDeadlineTimer(timeoutMs)] {
            auto fail = [&](const QString &message) {
                QTest::qFail(qPrintable(message), where.file_name(), int(where.line()));
            };
            auto finish = [timer] {
                timer->stop();
                timer->deleteLater();
            };
            if (state->cancelled) {
                finish();
                return;
            }
            if (runningTest() != test) {
                finish();
                // A test that moved on takes the failure; it names the one to blame.
                if (QTest::currentTestFunction())
                    fail(QStringLiteral("%1, awaited by %2, did not appear before that test ended")
                             .arg(what, QString::fromLatin1(test)));
                else
                    qWarning("%s, awaited by %s, did not appear", qPrintable(what), test.constData());
                return;
            }
            if (QTest::currentTestFailed()) {
                finish();
                closeModalScreensUntilTestEnds();
                return;
            }
            QWidget *modal = QApplication::activeModalWidget();
            if (modal && modal != below && modal->isVisible()) {
                finish();
                state->acted = true;
                action(modal);
                if (QTest::currentTestFailed())
                    closeModalScreensUntilTestEnds();
            } else if (deadline.hasExpired()) {
                finish();
                fail(QStringLiteral("Gave up waiting for %1: none appeared within %2 ms")
                         .arg(what)
                         .arg(timeoutMs));
                closeModalScreensUntilTestEnds();
            }
        });
    timer->start();
    return ModalDriver(state);
}
