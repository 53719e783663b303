/*
 * Checks the results chart dialog that closes a telephone run. run() fills a tTeleStat record and
 * setRecord hands it to the dialog. showAndClose arms a one-shot handler through onNextModal
 * before calling exec(), so the handler runs inside the dialog's own modal loop and must close it.
 * The tests cover the chart's title and one bar per length, the status bar's layout and keys, a
 * cancelled print dialog, and where the chart lands on a printed page.
 */
#include "GraphPanel.h"
#include "ModalDriver.h"
#include "RecordingMessages.h"
#include "ResultRecords.h"
#include "TeleGraphDlg.h"

#include <QPrintDialog>
#include <QPushButton>
#include <QTest>

class TestTeleGraphDlg : public QObject
{
    Q_OBJECT

    static tTeleStat run(int mode, int tasks, int shortest, int longest, QList<QPair<int, int>> rightOfTrials)
    {
        // Right and Trials are indexed by the length itself, and rightOfTrials gives one (right,
        // trials) pair per length from shortest to longest. With shortest 4 and longest 6, pair 0
        // goes to index 4 and pair 2 to index 6, so the list needs longest - shortest + 1 entries.
        tTeleStat r;
        r.Mode = quint16(mode);
        r.TaskCount = quint16(tasks);
        r.ShortestLength = quint16(shortest);
        r.LongestLength = quint16(longest);
        for (int n = shortest; n <= longest; ++n) {
            r.Right[n] = quint16(rightOfTrials[n - shortest].first);
            r.Trials[n] = quint16(rightOfTrials[n - shortest].second);
        }
        return r;
    }

    // Shows the screen until it is painted, then closes it with the action.
    static int showAndClose(TTeleGraphDlg &screen, std::function<void(TTeleGraphDlg &)> act)
    {
        // The handler is armed before exec() because exec() blocks until the dialog closes. The
        // action is expected to close the screen, since only then does exec() return its result.
        onNextModal([&](QWidget *) { act(screen); }, 5000, nullptr, QStringLiteral("the telephone chart"));
        return screen.exec();
    }

private slots:
    void aRunThatStayedAtLengthThree()
    {
        // One length, 3, with 5 right out of 10, gives a single bar of 50.0. Mode 2 shows as
        // "Sehen" in the chart title.
        const tTeleStat r = run(2, 10, 3, 3, {{5, 10}});
        TTeleGraphDlg screen;
        screen.setRecord(&r);
        QCOMPARE(showAndClose(screen, [](TTeleGraphDlg &s) { s.OKBtn->click(); }), int(QDialog::Accepted));
        QCOMPARE(screen.windowTitle(), QStringLiteral("Ergebnisse"));
        QCOMPARE(screen.LevelChart->Title(), QStringLiteral("Telefonvermittlung (Sehen, 10 Übungen)"));
        QCOMPARE(screen.LevelChart->BarCount(), quint16(1));
        QCOMPARE(screen.LevelChart->bars()[0].Label, QStringLiteral("% Länge 3"));
        QCOMPARE(screen.LevelChart->bars()[0].Value, 50.0);
        QCOMPARE(screen.LevelChart->bars()[0].Color, QColor(82, 191, 160));
        QCOMPARE(screen.LevelChart->FrameWidth(), quint16(1));
        QCOMPARE(screen.LevelChart->TopFrame(), quint16(40));
    }

    void lengthsFourToSixInOrder()
    {
        // Two of 3 right gives 66.7, 1 of 3 gives 33.3 and 0 of 2 gives 0. So the bar values are
        // percentages rounded to one decimal, and the accessible description repeats them with a
        // decimal comma.
        const tTeleStat r = run(3, 20, 4, 6, {{2, 3}, {1, 3}, {0, 2}});
        TTeleGraphDlg screen;
        screen.setRecord(&r);
        showAndClose(screen, [](TTeleGraphDlg &s) { s.reject(); });
        QStringList labels;
        QList<double> values;
        for (const tBarValue &bar : screen.LevelChart->bars()) {
            labels << bar.Label;
            values << bar.Value;
        }
        QCOMPARE(labels, (QStringList{"% Länge 4", "% Länge 5", "% Länge 6"}));
        QCOMPARE(values, (QList<double>{66.7, 33.3, 0}));
        QCOMPARE(screen.LevelChart->accessibleDescription(),
                 QStringLiteral("Telefonvermittlung (Hören und Sehen, 20 Übungen): Länge 4 66,7 %, "
                                "Länge 5 33,3 %, Länge 6 0,0 %"));
    }

    // "&Tipps" in the middle of the bar, "&Drucken" and "&Schließen" 50
    // pixels to either side; Escape closes; "&Tipps" opens the tips.
    void statusBarButtonsAndKeys()
    {
        const tTeleStat r = run(1, 10, 3, 3, {{5, 10}});
        TTeleGraphDlg screen;
        screen.setRecord(&r);
        int tipsShown = 0;
        screen.setTipsLauncher([&] { ++tipsShown; });
        const int result = showAndClose(screen, [&](TTeleGraphDlg &s) {
            // The status bar is 40 pixels high along the bottom, and the chart fills the width and
            // the rest of the height above it.
            const int w = s.StatusPanel->width();
            QCOMPARE(s.StatusPanel->height(), 40);
            QCOMPARE(s.StatusPanel->y() + 40, s.height());
            QCOMPARE(s.CommentBtn->x(), w / 2 - s.CommentBtn->width() / 2);
            // Adding 50 to Drucken's right edge must land on Tipps' left edge, which is the
            // 50-pixel gap. The next check mirrors this on the right for Schließen.
            QCOMPARE(s.PrintBtn->x() + s.PrintBtn->width() + 50, s.CommentBtn->x());
            QCOMPARE(s.OKBtn->x(), s.CommentBtn->x() + s.CommentBtn->width() + 50);
            QCOMPARE(s.LevelChart->geometry().size(), QSize(s.width(), s.height() - 40));
            QVERIFY(s.OKBtn->isDefault());
            QVERIFY(!s.OKBtn->accessibleName().isEmpty());
            s.activateWindow();
            QVERIFY(QTest::qWaitForWindowActive(&s));
            // Through the window, as the keyboard sends it, so that the
            // accelerator is looked up.
            QTest::keyClick(s.windowHandle(), Qt::Key_T, Qt::AltModifier);
            QTRY_COMPARE(tipsShown, 1); // an accelerator clicks the button animated
            QTest::keyClick(&s, Qt::Key_Escape);
        });
        // Escape rejects the dialog, and Alt+T before it ran the tips exactly once without closing
        // it.
        QCOMPARE(result, int(QDialog::Rejected));
        QCOMPARE(tipsShown, 1);
    }

    // Cancelling the print dialog prints nothing and says nothing.
    void aCancelledPrintDialogPrintsNothing()
    {
        RecordingMessages messages;
        TTeleGraphDlg screen;
        bool asked = false;
        // The handler is armed first because PrintBtnClick opens the print dialog modally and
        // returns only after it closes. The handler records whether the modal is a QPrintDialog,
        // then rejects it.
        onNextModal(
            [&](QWidget *dialog) {
                asked = qobject_cast<QPrintDialog *>(dialog) != nullptr;
                qobject_cast<QDialog *>(dialog)->reject();
            },
            5000, nullptr, QStringLiteral("the print dialog"));
        screen.PrintBtnClick();
        QVERIFY(asked);
        QVERIFY(messages.entries.isEmpty());
        // The chart's back colour is checked after the cancelled print. It is the same value the
        // screen shows.
        QCOMPARE(screen.LevelChart->BackColor(), QColor(192, 192, 192));
    }

    void printedIntoTheMiddleHalfOfThePage()
    {
        TTeleGraphDlg screen;
        const QList<tChartOnPage> charts = screen.printedCharts();
        QCOMPARE(charts.size(), 1);
        QCOMPARE(charts[0].chart, screen.LevelChart);
        // For a 9921 x 7016 page, the top left sits a quarter of the way along each side (9921 / 4
        // = 2480, 7016 / 4 = 1754). The size is half of each side (4960, 3508), so the chart fills
        // the middle half.
        const QRect area = charts[0].area(QSize(9921, 7016));
        QCOMPARE(area.topLeft(), QPoint(2480, 1754));
        QCOMPARE(area.size(), QSize(4960, 3508));
    }
};

// QTEST_MAIN creates the application object and runs each private slot as a test. The moc include
// below supplies the meta-object code for the Q_OBJECT class defined in this file.
QTEST_MAIN(TestTeleGraphDlg)
#include "tst_telegraphdlg.moc"
