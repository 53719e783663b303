#pragma once

#include "CategoriesPage.h"

#include <array>

class QGroupBox;
class QLabel;

// Third page before a word search run: four coloured columns, each with a
// category of the current word configuration as its title and the
// category's words below. "&Zurück" returns to the second page.
class TXErklaer3Dlg : public TCategoriesPage
{
    Q_OBJECT
public:
    explicit TXErklaer3Dlg(QWidget *parent = nullptr);

    std::array<QGroupBox *, Columns> GroupBox{};  // GroupBox1..GroupBox4, the columns
    std::array<QLabel *, Columns> KatPanel{};     // KatPanel1..KatPanel4, the titles
    std::array<QLabel *, Columns * Rows> Panel{}; // Panel1..Panel16, column by column

    // The word panel of row 0..3 in column 0..3.
    QLabel *itemPanel(int column, int row) const { return Panel.at(column * Rows + row); }

protected:
    void showCategory(int column, const QString &name, const QStringList &items) override;
    void clearCategory(int column) override;
};
