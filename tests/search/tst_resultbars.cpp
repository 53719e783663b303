/*
 * Checks how CategoryBars and PositionBars turn a table's per-cell asked and correct counters into
 * labelled percentage bars given to one decimal. Category bars total the Asked and Correct
 * counters of each item column. Position bars total LevelAsked and LevelCorrect per level, with
 * level 1 labelled "letztes" and level 4 "viertletztes". A category or position that was never
 * asked gets no bar at all. Only item cells inside RowCount and ColCount count.
 */
#include "ResultBars.h"
#include "TaskConfig.h"

#include <QTest>

namespace {

// These helpers reduce bars to plain lists, so that one comparison shows every bar at once.
QStringList labels(const QList<tChartBar> &bars)
{
    QStringList l;
    for (const tChartBar &bar : bars)
        l << bar.label;
    return l;
}

QList<double> values(const QList<tChartBar> &bars)
{
    QList<double> v;
    for (const tChartBar &bar : bars)
        v << bar.value;
    return v;
}

// Categories Tiere, Städte, Farben with three items each.
tConfig table()
{
    // The item cells are rows 3 to 5 of columns 2 to 4. Column 1 is the label column and the name
    // row holds the category names.
    tConfig config;
    config.RowCount = 5;
    config.ColCount = 4;
    const QStringList names = {"Tiere", "Städte", "Farben"};
    for (int col = 2; col <= 4; ++col)
        config.Cells(tConfig::NameRow, col).Text = names[col - 2];
    return config;
}

} // namespace

class TestResultBars : public QObject
{
    Q_OBJECT
private slots:
    void ratesPerCategoryAndPosition()
    {
        tConfig config = table();
        // Tiere: 1 of 3; Städte: 2 of 3 over two cells; Farben never asked.
        config.Cells(3, 2).Asked = 3;
        config.Cells(3, 2).Correct = 1;
        config.Cells(3, 3).Asked = 1;
        config.Cells(4, 3).Asked = 2;
        config.Cells(4, 3).Correct = 2;
        // Last: 1 of 16; second-last never; third-last 2 of 2.
        config.Cells(3, 2).LevelAsked[1] = 10;
        config.Cells(5, 4).LevelAsked[1] = 6;
        config.Cells(5, 4).LevelCorrect[1] = 1;
        config.Cells(4, 3).LevelAsked[3] = 2;
        config.Cells(4, 3).LevelCorrect[3] = 2;

        const QList<tChartBar> categories = CategoryBars(config);
        QCOMPARE(labels(categories), (QStringList{"Tiere", "Städte"}));
        // Tiere: 1 of 3 is 33.3. Städte: (0 + 2) of (1 + 2) is 66.7.
        QCOMPARE(values(categories), (QList<double>{33.3, 66.7}));
        const QList<tChartBar> positions = PositionBars(config);
        // Level 2 ("vorletztes") was never asked, so it gets no bar, just like Farben.
        QCOMPARE(labels(positions), (QStringList{"letztes", "drittletztes"}));
        QCOMPARE(values(positions), (QList<double>{6.2, 100}));
    }

    void allRightGivesFullBars()
    {
        tConfig config = table();
        for (int col = 2; col <= 4; ++col)
            for (int row = 3; row <= 5; ++row) {
                tCell &cell = config.Cells(row, col);
                cell.Asked = cell.Correct = 1;
                // Levels 1 to 4 give the four position labels in order.
                for (int level = 1; level <= 4; ++level)
                    cell.LevelAsked[level] = cell.LevelCorrect[level] = 1;
            }
        QCOMPARE(labels(PositionBars(config)),
                 (QStringList{"letztes", "vorletztes", "drittletztes", "viertletztes"}));
        QCOMPARE(values(PositionBars(config)), (QList<double>{100, 100, 100, 100}));
        QCOMPARE(values(CategoryBars(config)), (QList<double>{100, 100, 100}));
    }

    // Counters outside the table (a table that shrank) and a damaged size
    // count for nothing.
    void onlyTheItemCellsCount()
    {
        tConfig config = table();
        config.Cells(1, 2).Asked = 5;         // name row
        config.Cells(3, 1).Asked = 5;         // label column
        config.Cells(6, 2).Asked = 5;         // below the table
        config.Cells(3, 5).LevelAsked[2] = 5; // beside it
        QVERIFY(CategoryBars(config).isEmpty());
        QVERIFY(PositionBars(config).isEmpty());
        // With a column count of zero there is no item column left to report.
        config.ColCount = 0;
        QVERIFY(CategoryBars(config).isEmpty());
    }
};

QTEST_GUILESS_MAIN(TestResultBars)
#include "tst_resultbars.moc"
