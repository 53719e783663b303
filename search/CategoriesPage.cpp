/*
 * Fills the categories page whenever FormShow runs: two fixed memo lines, then, for each page
 * column, either the name and first Rows items of a table category or a cleared column. Subclasses
 * draw a column through showCategory and clearCategory.
 */
#include "CategoriesPage.h"

#include "Messages.h"
#include "ViewMemo.h"

TCategoriesPage::TCategoriesPage(tExercise exercise, const QString &name, const QString &helpKey,
                                 QWidget *parent)
    : TIntroPage(name, helpKey, mrIgnore, parent), m_exercise(exercise)
{
}

void TCategoriesPage::FormShow()
{
    Memo1->setLines({QStringLiteral("Die Fahndung konzentriert sich im Moment"),
                     QStringLiteral("auf Zeugenaussagen zu folgenden Themen:")});

    // Without a current configuration (no task file could be read yet)
    // the page shows the two lines alone.
    const tConfig *config = TaskTables(m_exercise).CurConfig.get();
    for (int column = 0; column < Columns; ++column) {
        // Page column 0 maps to table column FirstCategoryCol. Any column beyond ColCount is
        // cleared, so a configuration with fewer categories leaves its trailing page columns
        // empty.
        const int tableColumn = tConfig::FirstCategoryCol + column;
        if (config && tableColumn <= config->ColCount)
            showCategory(column, CategoryName(*config, tableColumn),
                         CategoryItems(*config, tableColumn).mid(0, Rows));
        else
            clearCategory(column);
    }
}
