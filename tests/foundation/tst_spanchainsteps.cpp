/*
 * Checks NextSpanStep and SpanChainAnswer for the span chain, which passes introduction, mode
 * choice, count choice, run and chart. Unlike the search chain, no page steps back. mrOk goes
 * forward, and every other result tested, mrIgnore included, ends the chain, while End maps to
 * itself. SpanChainAnswer then tells from the last step reached whether the chain answers true.
 */
#include "Messages.h"
#include "SpanChainSteps.h"

#include <QTest>

// Registers the enum so QTest data columns and QFETCH can carry it.
Q_DECLARE_METATYPE(tSpanStep)

class TestSpanChainSteps : public QObject
{
    Q_OBJECT
private slots:
    void whereEachResultLeads_data()
    {
        QTest::addColumn<tSpanStep>("step");
        QTest::addColumn<int>("result");
        QTest::addColumn<tSpanStep>("next");
        using S = tSpanStep;
        QTest::newRow("introduction, Weiter") << S::Intro << int(mrOk) << S::ModeChoice;
        QTest::newRow("introduction, Zurück ends") << S::Intro << int(mrCancel) << S::End;
        QTest::newRow("introduction, closed") << S::Intro << int(mrNone) << S::End;
        QTest::newRow("mode, Weiter") << S::ModeChoice << int(mrOk) << S::CountChoice;
        QTest::newRow("mode, Zurück ends") << S::ModeChoice << int(mrCancel) << S::End;
        // No page of these chains steps back: Ignore is no way back either.
        QTest::newRow("mode, Ignore also ends") << S::ModeChoice << int(mrIgnore) << S::End;
        QTest::newRow("count, Weiter") << S::CountChoice << int(mrOk) << S::Run;
        QTest::newRow("count, Zurück ends") << S::CountChoice << int(mrCancel) << S::End;
        QTest::newRow("count, Ignore also ends") << S::CountChoice << int(mrIgnore) << S::End;
        // Only mrOk after the run reaches the chart; cancel or ignore ends without one.
        QTest::newRow("run complete") << S::Run << int(mrOk) << S::Chart;
        QTest::newRow("run cancelled: nothing stored, no chart") << S::Run << int(mrCancel) << S::End;
        QTest::newRow("run, Ignore is no completion") << S::Run << int(mrIgnore) << S::End;
        QTest::newRow("chart closes the chain") << S::Chart << int(mrOk) << S::End;
        QTest::newRow("chart, Escape") << S::Chart << int(mrCancel) << S::End;
        // End is a fixed point, so asking once more after the end stays there.
        QTest::newRow("the end stays the end") << S::End << int(mrOk) << S::End;
    }
    void whereEachResultLeads()
    {
        QFETCH(tSpanStep, step);
        QFETCH(int, result);
        QFETCH(tSpanStep, next);
        QCOMPARE(NextSpanStep(step, result), next);
    }

    // Weiter on every page passes each page once, in order, to the chart.
    void weiterWalksEveryPageOnce()
    {
        QList<tSpanStep> walked;
        tSpanStep step = tSpanStep::Intro;
        // The cap of ten stops the walk if a step led back to an earlier one, so the comparison
        // fails instead of the test hanging.
        while (step != tSpanStep::End && walked.size() < 10) {
            walked << step;
            step = NextSpanStep(step, mrOk);
        }
        QCOMPARE(walked, (QList<tSpanStep>{tSpanStep::Intro, tSpanStep::ModeChoice, tSpanStep::CountChoice,
                                           tSpanStep::Run, tSpanStep::Chart}));
    }

    void answerForWhereTheChainEnded_data()
    {
        QTest::addColumn<tSpanStep>("last");
        QTest::addColumn<bool>("answer");
        using S = tSpanStep;
        // True only when the chain is left at the introduction or the chart is closed after a
        // stored run; leaving at a choice or cancelling the run gives false.
        QTest::newRow("left at the introduction") << S::Intro << true;
        QTest::newRow("left at the mode choice") << S::ModeChoice << false;
        QTest::newRow("left at the count choice") << S::CountChoice << false;
        QTest::newRow("run cancelled") << S::Run << false;
        QTest::newRow("run stored, chart closed") << S::Chart << true;
    }
    void answerForWhereTheChainEnded()
    {
        QFETCH(tSpanStep, last);
        QFETCH(bool, answer);
        QCOMPARE(SpanChainAnswer(last), answer);
    }
};

QTEST_GUILESS_MAIN(TestSpanChainSteps)
#include "tst_spanchainsteps.moc"
