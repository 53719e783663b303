#pragma once

#include "IntroPage.h"
#include "TaskTables.h"

// Third page before a word or picture search run: the categories of the
// exercise's current configuration with all their items, so that the
// trainee knows which themes and items to expect. The page reads the
// configuration afresh each time it opens.
//
// Room is for four categories of four items. Places the configuration does
// not fill are cleared and hidden: a column left over from an earlier
// configuration would announce a theme that never comes.
class TCategoriesPage : public TIntroPage
{
    Q_OBJECT
public:
    static constexpr int Columns = MaxCategories;
    static constexpr int Rows = MaxItemsPerCategory;

    tExercise exercise() const { return m_exercise; }

protected:
    TCategoriesPage(tExercise exercise, const QString &name, const QString &helpKey, QWidget *parent);

    void FormShow() override;

    // Column 0..3 shows the category name and its items (at most four)
    // from the top; places below the last item are cleared.
    virtual void showCategory(int column, const QString &name, const QStringList &items) = 0;
    virtual void clearCategory(int column) = 0;

private:
    tExercise m_exercise;
};
