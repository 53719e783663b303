/*
 * Checks NextSearchStep, the table that moves the search chain between its three introduction
 * pages, the count choice, the run and the chart by a dialog's modal result. mrOk goes forward,
 * and mrIgnore is a page's Zurück, stepping one page back. mrCancel or mrNone ends the chain, and
 * on the first page Zurück ends it too. Only a run finished with mrOk reaches the chart.
 */
#include "Messages.h"
#include "SearchChainSteps.h"

#include <QTest>

// Needed so QTest data columns and QFETCH can carry the enum.
Q_DECLARE_METATYPE(tSearchStep)

class TestSearchChainSteps : public QObject
{
    Q_OBJECT
private slots:
    void whereEachResultLeads_data()
    {
        QTest::addColumn<tSearchStep>("step");
        QTest::addColumn<int>("result");
        QTest::addColumn<tSearchStep>("next");
        using S = tSearchStep;
        QTest::newRow("first page, Weiter") << S::FirstIntro << int(mrOk) << S::CountChoice;
        QTest::newRow("first page, Zurück ends") << S::FirstIntro << int(mrCancel) << S::End;
        QTest::newRow("first page, Ignore also ends") << S::FirstIntro << int(mrIgnore) << S::End;
        QTest::newRow("count, Weiter") << S::CountChoice << int(mrOk) << S::SecondIntro;
        QTest::newRow("count, Zurück") << S::CountChoice << int(mrIgnore) << S::FirstIntro;
        QTest::newRow("count, Escape") << S::CountChoice << int(mrCancel) << S::End;
        QTest::newRow("second page, Weiter") << S::SecondIntro << int(mrOk) << S::ThirdIntro;
        QTest::newRow("second page, Zurück") << S::SecondIntro << int(mrIgnore) << S::CountChoice;
        QTest::newRow("second page, closed") << S::SecondIntro << int(mrNone) << S::End;
        QTest::newRow("third page, Weiter") << S::ThirdIntro << int(mrOk) << S::Run;
        QTest::newRow("third page, Zurück") << S::ThirdIntro << int(mrIgnore) << S::SecondIntro;
        QTest::newRow("third page, Escape") << S::ThirdIntro << int(mrCancel) << S::End;
        // Only mrOk after the run leads to the chart; any other result ends the chain without one.
        QTest::newRow("run complete") << S::Run << int(mrOk) << S::Chart;
        QTest::newRow("run cancelled: nothing stored, no chart") << S::Run << int(mrCancel) << S::End;
        QTest::newRow("run, Ignore is no completion") << S::Run << int(mrIgnore) << S::End;
        QTest::newRow("chart closes the chain") << S::Chart << int(mrOk) << S::End;
        QTest::newRow("chart, Escape") << S::Chart << int(mrCancel) << S::End;
    }
    void whereEachResultLeads()
    {
        QFETCH(tSearchStep, step);
        QFETCH(int, result);
        QFETCH(tSearchStep, next);
        QCOMPARE(NextSearchStep(step, result), next);
    }

    // "&Zurück" from the third introduction walks back page by page to the
    // first, where it ends the chain.
    void backStepsToTheDoors()
    {
        QList<tSearchStep> walked;
        tSearchStep step = tSearchStep::ThirdIntro;
        while (step != tSearchStep::End) {
            walked << step;
            // Zurück is mrIgnore on later pages but mrCancel on the first page, which is what ends
            // the loop. The list records each page visited before End.
            step = NextSearchStep(step, step == tSearchStep::FirstIntro ? mrCancel : mrIgnore);
        }
        QCOMPARE(walked, (QList<tSearchStep>{tSearchStep::ThirdIntro, tSearchStep::SecondIntro,
                                             tSearchStep::CountChoice, tSearchStep::FirstIntro}));
    }
};

QTEST_GUILESS_MAIN(TestSearchChainSteps)
#include "tst_searchchainsteps.moc"
