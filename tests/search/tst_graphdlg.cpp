/*
 * Checks the dialog that draws two bar charts from the current configuration of the exercise that
 * ChartMode picks, one bar per position and one per category as the titles read, and the layout it
 * uses to print them. Each test builds a TGraphDlg, sets its mode and shows it modally through
 * open. open checks the shown dialog and closes it with OK, and the charts are compared after exec
 * returns. The configuration lives in the shared TaskTables, so cleanup clears both exercises
 * after every test, and a test that sets none sees no configuration.
 */
#include "GraphDlg.h"
#include "GraphPanel.h"
#include "ModalDriver.h"
#include "TaskTables.h"

#include <QPushButton>
#include <QSplitter>
#include <QTest>

class TestGraphDlg : public QObject
{
    Q_OBJECT

    static std::shared_ptr<tConfig> ranConfig()
    {
        // Three by three table: row 1 names two categories, and only the cell at row 3, column 2,
        // under "Tiere", holds counts. They are 1 right of 16 asked overall, and 2 of 3 at index 2
        // of the level arrays.
        auto config = std::make_shared<tConfig>();
        config->RowCount = 3;
        config->ColCount = 3;
        config->Cells(1, 2).Text = "Tiere";
        config->Cells(1, 3).Text = "Städte";
        config->Cells(3, 2).Asked = 16;
        config->Cells(3, 2).Correct = 1;
        config->Cells(3, 2).LevelAsked[2] = 3;
        config->Cells(3, 2).LevelCorrect[2] = 2;
        return config;
    }

    // The handler is registered before exec() because exec() blocks until the dialog closes. It
    // runs the optional check while the dialog is up and then clicks OK, so exec() must answer
    // Accepted.
    static void open(TGraphDlg &screen, std::function<void(TGraphDlg &)> check = {})
    {
        onNextModal(
            [&](QWidget *) {
                if (check)
                    check(screen);
                screen.OKBtn->click();
            },
            5000, nullptr, QStringLiteral("the result charts"));
        QCOMPARE(screen.exec(), int(QDialog::Accepted));
    }

private slots:
    // Clears both exercises' configurations after each test, so the empty-chart rows never see one
    // left by an earlier test.
    void cleanup()
    {
        TaskTables(tExercise::Words).CurConfig.reset();
        TaskTables(tExercise::Pictures).CurConfig.reset();
    }

    void eachModeReadsItsOwnConfiguration_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<QString>("levelTitle");
        QTest::addColumn<QString>("catTitle");
        QTest::addColumn<QColor>("levelColour");
        QTest::addColumn<QColor>("catColour");
        QTest::newRow("words") << 2 << "Wort-Fahndung: Treffer pro Position"
                               << "Wort-Fahndung: Treffer pro Kategorie" << QColor(134, 242, 202)
                               << QColor(140, 158, 242);
        QTest::newRow("pictures") << 1 << "Bild-Fahndung: Treffer pro Position"
                                  << "Bild-Fahndung: Treffer pro Kategorie" << QColor(0, 0, 255)
                                  << QColor(255, 0, 0);
    }
    void eachModeReadsItsOwnConfiguration()
    {
        QFETCH(int, mode);
        QFETCH(QString, levelTitle);
        QFETCH(QString, catTitle);
        QFETCH(QColor, levelColour);
        QFETCH(QColor, catColour);
        // Mode 2 fills the words table and mode 1 the pictures table; the dialog must pick the
        // table from ChartMode alone.
        TaskTables(mode == 2 ? tExercise::Words : tExercise::Pictures).CurConfig = ranConfig();
        TGraphDlg screen;
        screen.ChartMode = mode;
        open(screen, [](TGraphDlg &s) {
            // The halves start equal at every opening.
            QVERIFY(qAbs(s.TopPanel->height() - s.ClientPanel->height()) <= s.Splitter1->handleWidth() + 1);
            QCOMPARE(s.Splitter1->orientation(), Qt::Vertical);
        });
        QCOMPARE(screen.LevelChart->Title(), levelTitle);
        QCOMPARE(screen.CatChart->Title(), catTitle);
        QCOMPARE(screen.LevelChart->BarCount(), quint16(1));
        QCOMPARE(screen.LevelChart->bars()[0].Label, QStringLiteral("vorletztes"));
        // 2 correct of 3 asked at that position: 2 / 3 = 66.67 %, kept with one decimal as 66.7.
        QCOMPARE(screen.LevelChart->bars()[0].Value, 66.7);
        QCOMPARE(screen.LevelChart->bars()[0].Color, levelColour);
        // Städte was never asked: one bar only, 1 of 16 is 6.2.
        QCOMPARE(screen.CatChart->BarCount(), quint16(1));
        QCOMPARE(screen.CatChart->bars()[0].Label, QStringLiteral("Tiere"));
        QCOMPARE(screen.CatChart->bars()[0].Value, 6.2);
        QCOMPARE(screen.CatChart->bars()[0].Color, catColour);
        QCOMPARE(screen.CatChart->TopFrame(), quint16(30));
    }

    void beforeAnyRunTheChartsStayEmpty_data()
    {
        QTest::addColumn<int>("mode");
        QTest::newRow("words, no configuration yet") << 2;
        // 7 matches neither exercise; like a words run with no configuration, both charts stay
        // without bars and keep the plain title.
        QTest::newRow("unknown mode") << 7;
    }
    void beforeAnyRunTheChartsStayEmpty()
    {
        QFETCH(int, mode);
        TGraphDlg screen;
        screen.ChartMode = mode;
        open(screen);
        QCOMPARE(screen.LevelChart->BarCount(), quint16(0));
        QCOMPARE(screen.CatChart->BarCount(), quint16(0));
        QCOMPARE(screen.LevelChart->Title(), QStringLiteral("Treffer"));
    }

    void printedOneAboveTheOther()
    {
        TGraphDlg screen;
        const QList<tChartOnPage> charts = screen.printedCharts();
        QCOMPARE(charts.size(), 2);
        // The areas are derived from the page size. With 9921 x 7016 the margin is one eighth of
        // each side (9921 / 8 ≈ 1240, 7016 / 8 = 877). Each chart takes half the height (7016 / 2
        // = 3508), the level chart above and the category chart below.
        const QSize page(9921, 7016);
        const QRect level = charts[0].area(page);
        const QRect cat = charts[1].area(page);
        QCOMPARE(charts[0].chart, screen.LevelChart);
        QCOMPARE(level.topLeft(), QPoint(1240, 877));
        QCOMPARE(level.left() + level.width(), 9921 - 1240);
        QCOMPARE(level.top() + level.height(), 3508 - 877);
        QCOMPARE(cat.topLeft(), QPoint(1240, 3508 + 877));
        QCOMPARE(cat.top() + cat.height(), 7016 - 877);
    }
};

QTEST_MAIN(TestGraphDlg)
#include "tst_graphdlg.moc"
