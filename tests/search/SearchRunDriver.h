#pragma once

// Drives a word or picture search run screen as the dispatch and a trainee
// would: the program's services replaced by doubles, a query that answers
// as the test says, and the start button pressed for every task.

#include "AbfragDlg.h"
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
        expected.append({QStringLiteral("leave"), OnsetLog::Unplanned});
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

// How the trainee leaves a query after answering.
enum class LeaveBy { Weiter, Escape };
Q_DECLARE_METATYPE(LeaveBy)

// When the trainee met one query of a run through the real query screen.
struct QueryMoments
{
    bool right = false;
    qint64 answerMs = 0; // the click on a word or picture
    qint64 leaveMs = 0;  // "Weiter" or Escape
};

// Runs the screen modally through every task with the real query on top
// (a TAbfragDlg or TBmpAbfragDlg made with the same services), on the clock
// the test moves: task k starts at k x 100 s, its query is answered
// (answers[k] right or wrong) 3.5 s after the question and left 16 s after
// the answer, as a trainee who reads the verdict before going on. choose
// clicks the item at a position (from 1) of the query, as the trainee does.
// Answers the moments, one per task.
inline QList<QueryMoments> runThroughQuery(TSearchRunScreen &screen, TQueryScreen &query,
                                           RunScreenServices &services, const QList<bool> &answers,
                                           LeaveBy leaveBy, std::function<void(int position)> choose)
{
    QList<QueryMoments> met;
    auto press = [&screen, &services, &met] {
        services.clock.setMs((met.size() + 1) * 100000);
        screen.StartPanel->click();
    };
    screen.askQuestion = [&](SearchRun &run) {
        QueryMoments moments;
        moments.right = answers.value(met.size(), false);
        moments.answerMs = services.clock.elapsedMs() + 3500;
        moments.leaveMs = moments.answerMs + 16000;
        onNextModal(
            [&, moments](QWidget *) {
                services.clock.setMs(moments.answerMs);
                const int target = int(query.shownItems().indexOf(query.targetText())) + 1;
                choose(moments.right ? target : target % int(query.shownItems().size()) + 1);
                if (!query.answered())
                    QTest::qFail("the query took no answer", __FILE__, __LINE__);
                services.clock.setMs(moments.leaveMs);
                if (leaveBy == LeaveBy::Weiter)
                    query.OKBtn->click();
                else
                    QTest::keyClick(&query, Qt::Key_Escape);
            },
            5000, &screen, QStringLiteral("the query"));
        const int result = query.ask(run);
        met.append(moments);
        if (run.CurTask < run.TaskCount)
            QTimer::singleShot(0, &screen, press);
        return result;
    };
    QTimer::singleShot(10000, &screen, [&screen] {
        if (screen.isVisible()) {
            QTest::qFail("the run did not finish", __FILE__, __LINE__);
            screen.done(mrAbort);
        }
    });
    onNextModal([press](QWidget *) { press(); }, 5000, nullptr, QStringLiteral("the run screen"));
    screen.exec();
    screen.askQuestion = {};
    return met;
}

// The log's question, answer and leave lines of such a run must say when
// they happened: the answer at the click that gave it (when its verdict
// appeared), the leaving when the query closed. Each as "event at ms".
inline void checkAnswerMoments(const QList<OnsetLog::Line> &lines, const QList<QueryMoments> &met,
                               const QString &screen)
{
    QStringList logged;
    for (const OnsetLog::Line &line : lines) {
        if (line.event != QLatin1String("question") && !line.event.startsWith(QLatin1String("answer ")) &&
            line.event != QLatin1String("leave"))
            continue;
        QVERIFY2(line.screen == screen, qPrintable(line.screen));
        logged.append(QStringLiteral("%1 at %2 ms").arg(line.event).arg(line.timeUs / 1000.0));
    }
    QStringList expected;
    for (int task = 1; task <= met.size(); ++task) {
        const QueryMoments &moments = met[task - 1];
        // A test run shows its items on a clock that stands still.
        expected.append(QStringLiteral("question at %1 ms").arg(task * 100000));
        expected.append(
            QStringLiteral("%1 at %2 ms").arg(OnsetLog::answerEvent(moments.right)).arg(moments.answerMs));
        expected.append(QStringLiteral("leave at %1 ms").arg(moments.leaveMs));
    }
    QVERIFY2(logged == expected,
             qPrintable(QStringLiteral("logged: %1\nexpected: %2")
                            .arg(logged.join(QStringLiteral(", ")), expected.join(QStringLiteral(", ")))));
}
