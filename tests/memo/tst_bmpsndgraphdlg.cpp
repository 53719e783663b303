/*
 * Checks that the memo result chart built from a record draws one bar for each sequence length
 * from the shortest to the longest. Each bar shows the percentage of right answers, so 3 right of
 * 10 trials gives 30. The title is built from the mode and the task count, and the chart has no
 * frame. One data row covers a run that stayed at a single length and the other a run over lengths
 * 2 to 4. The dialog runs modally and is closed by pressing OK.
 */
#include "BmpSndGraphDlg.h"
#include "GraphPanel.h"
#include "ModalDriver.h"
#include "ResultRecords.h"

#include <QPushButton>
#include <QTest>

class TestBmpSndGraphDlg : public QObject
{
    Q_OBJECT
private slots:
    void barsPerSequenceLength_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<int>("shortest");
        QTest::addColumn<int>("longest");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QStringList>("labels");
        QTest::newRow("stayed at length 1, 3 of 10 right")
            << 2 << 1 << 1 << "Memo-Protokoll (Sehen, 10 Übungen)" << QStringList{"% Länge 1"};
        QTest::newRow("lengths 2 to 4 in order")
            << 3 << 2 << 4 << "Memo-Protokoll (Hören und Sehen, 10 Übungen)"
            << QStringList{"% Länge 2", "% Länge 3", "% Länge 4"};
    }
    void barsPerSequenceLength()
    {
        QFETCH(int, mode);
        QFETCH(int, shortest);
        QFETCH(int, longest);
        QFETCH(QString, title);
        QFETCH(QStringList, labels);
        tBmpSndStat r;
        r.Mode = quint16(mode);
        r.TaskCount = 10;
        r.ShortestLength = quint16(shortest);
        r.LongestLength = quint16(longest);
        // Only the lengths from shortest to longest get counters, so any extra bar would show up
        // in the label comparison.
        for (int n = shortest; n <= longest; ++n) {
            r.Trials[n] = 10;
            r.Right[n] = 3;
        }
        TBmpSndGraphDlg screen;
        screen.setRecord(&r);
        // Armed before exec(), which blocks until the dialog closes; pressing OK makes exec()
        // return Accepted.
        onNextModal([&](QWidget *) { screen.OKBtn->click(); }, 5000, nullptr,
                    QStringLiteral("the memo chart"));
        QCOMPARE(screen.exec(), int(QDialog::Accepted));
        QCOMPARE(screen.LevelChart->Title(), title);
        QStringList shown;
        for (const tBarValue &bar : screen.LevelChart->bars()) {
            shown << bar.Label;
            QCOMPARE(bar.Value, 30.0);
        }
        QCOMPARE(shown, labels);
        QCOMPARE(screen.LevelChart->FrameWidth(), quint16(0));
    }
};

QTEST_MAIN(TestBmpSndGraphDlg)
#include "tst_bmpsndgraphdlg.moc"
