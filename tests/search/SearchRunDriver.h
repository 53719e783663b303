#pragma once

// Drives a word or picture search run screen as the dispatch and a trainee
// would: the program's services replaced by doubles, a query that answers
// as the test says, and the start button pressed for every task.

#include "ModalDriver.h"
#include "OnsetLog.h"
#include "Random.h"
#include "RunScreenServices.h"
#include "SearchRun.h"
#include "SearchRunScreen.h"

#include <QFile>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <functional>

// How long after being armed a pacing timer's step is due: the timer itself
// wakes a little earlier and the screen holds the rest.
inline int plannedWait(const QTimer &timer)
{
    return timer.interval() + TSearchRunScreen::WakeLeadMs;
}

// What one run through the screen saw.
struct RunThrough
{
    struct Task
    {
        int level = 0;
        QString target;
        QStringList items; // the sequence, in showing order
        bool right = false;
    };
    QList<Task> tasks;
    QStringList signalsSeen; // "item <n>" and "question", in order
    int result = -1;
};

// Runs the screen modally through every task; the query answers task k
// right when answers[k] says so (wrong when answers is too short).
// beforeStart runs each time the start button waits, before it is pressed.
inline RunThrough runThrough(TSearchRunScreen &screen, const QList<bool> &answers,
                             std::function<void(TSearchRunScreen &)> beforeStart = {})
{
    RunThrough seen;
    auto press = [&screen, beforeStart] {
        if (beforeStart)
            beforeStart(screen);
        screen.StartPanel->click();
    };
    const auto shown = QObject::connect(&screen, &TSearchRunScreen::itemShown, [&seen](int index) {
        seen.signalsSeen.append(QStringLiteral("item %1").arg(index));
    });
    const auto asked = QObject::connect(&screen, &TSearchRunScreen::questionShown,
                                        [&seen] { seen.signalsSeen.append(QStringLiteral("question")); });
    screen.askQuestion = [&seen, &screen, answers, press](SearchRun &run) {
        RunThrough::Task task;
        task.level = run.Level;
        task.target = run.TargetText;
        for (const tCell *cell : run.Sequence)
            task.items.append(cell->Text);
        task.right = answers.value(seen.tasks.size(), false);
        run.RecordAnswer(run.TargetText, task.right);
        seen.tasks.append(task);
        if (run.CurTask < run.TaskCount)
            QTimer::singleShot(0, &screen, press);
        return int(mrOk);
    };
    // A run that stalls must not hang the test.
    QTimer::singleShot(10000, &screen, [&screen] {
        if (screen.isVisible()) {
            QTest::qFail("the run did not finish", __FILE__, __LINE__);
            screen.done(mrAbort);
        }
    });
    onNextModal([press](QWidget *) { press(); }, 5000, nullptr, QStringLiteral("the run screen"));
    seen.result = screen.exec();
    QObject::disconnect(shown);
    QObject::disconnect(asked);
    screen.askQuestion = {};
    return seen;
}

// The signals a run of these tasks must emit, in order.
inline QStringList expectedSignals(const RunThrough &seen)
{
    QStringList expected;
    for (const RunThrough::Task &task : seen.tasks) {
        for (int k = 1; k <= task.items.size(); ++k)
            expected.append(QStringLiteral("item %1").arg(k));
        expected.append(QStringLiteral("question"));
    }
    return expected;
}

// The timing log of a test run on a clock that stood still: every step is
// planned 1 ms after the one before it, counted from the start click.
inline void checkTestRunLog(const QList<OnsetLog::Line> &lines, const RunThrough &seen, const QString &screen,
                            qint64 clockMs)
{
    struct Expected
    {
        QString event;
        qint64 plannedUs;
    };
    QList<Expected> expected;
    for (const RunThrough::Task &task : seen.tasks) {
        expected.append({QStringLiteral("start"), OnsetLog::Unplanned});
        for (int k = 1; k <= task.items.size(); ++k) {
            expected.append({OnsetLog::itemEvent(k, task.items[k - 1]), (clockMs + 2 * k - 1) * 1000});
            expected.append({QStringLiteral("blank"), (clockMs + 2 * k) * 1000});
        }
        expected.append({QStringLiteral("question"), (clockMs + 2 * task.items.size() + 1) * 1000});
        expected.append({OnsetLog::answerEvent(task.right), OnsetLog::Unplanned});
    }
    QCOMPARE(lines.size(), expected.size());
    for (int i = 0; i < lines.size(); ++i) {
        const QString where = QStringLiteral("line %1").arg(i + 1);
        QVERIFY2(lines[i].screen == screen, qPrintable(where));
        QVERIFY2(lines[i].event == expected[i].event,
                 qPrintable(where + ": " + lines[i].event + " instead of " + expected[i].event));
        QVERIFY2(lines[i].plannedUs == expected[i].plannedUs, qPrintable(where));
        QVERIFY2(lines[i].timeUs == clockMs * 1000, qPrintable(where));
    }
}
