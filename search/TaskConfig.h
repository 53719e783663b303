#pragma once

#include "Indexed.h"

#include <QString>
#include <QStringList>
#include <QtGlobal>
#include <array>
#include <optional>

// One cell of a task table: its text and, for item cells, the hit counters
// of the run in progress.
struct tCell
{
    using Levels = tIndexed<quint16, 1, 4>;

    QString Text;
    quint16 Correct = 0;
    quint16 Asked = 0;
    Levels LevelAsked;   // by the level of the question, 1..4
    Levels LevelCorrect; // by the level of the question, 1..4

    void resetCounters();
};

// Where a cell lies in its table, both counted from 1.
struct tCellPos
{
    int Row = 0;
    int Col = 0;
    bool operator==(const tCellPos &) const = default;
};

// One task table: row 1 holds the category names, row 2 their articles,
// rows 3.. the items; column 1 is a label column no screen shows, so the
// categories are columns 2..ColCount.
class tConfig
{
public:
    static constexpr int MaxRows = 10;
    static constexpr int MaxCols = 10;
    static constexpr int NameRow = 1;
    static constexpr int ArticleRow = 2;
    static constexpr int FirstItemRow = 3;
    static constexpr int FirstCategoryCol = 2;

    QString Title;
    quint16 RowCount = 4;
    quint16 ColCount = 4;
    QStringList IntroLines;

    // Rows and columns 1..10; all 100 cells exist whatever the table's size.
    tCell &Cells(int row, int col);
    const tCell &Cells(int row, int col) const;
    tCell &Cells(tCellPos pos) { return Cells(pos.Row, pos.Col); }
    const tCell &Cells(tCellPos pos) const { return Cells(pos.Row, pos.Col); }

    // Both sizes within 1..10, as every table read from a file.
    bool hasValidSize() const
    {
        return RowCount >= 1 && RowCount <= MaxRows && ColCount >= 1 && ColCount <= MaxCols;
    }
    int itemRowCount() const { return qMax(0, int(RowCount) - 2); }
    int itemCount() const { return itemRowCount() * qMax(0, int(ColCount) - 1); }

    // Zeroes the hit counters of every cell.
    void resetCounters();

private:
    std::array<tCell, MaxRows * MaxCols> m_cells;
};

// Display time of a word when the task file holds none that can be used.
constexpr qint32 DefaultShowTime = 2000;

// The 104 bytes after the last configuration of a task file.
struct tCfgSettings
{
    static constexpr int Size = 104;

    qint32 ShowTime = 0;              // milliseconds a word stays on screen
    std::array<char, 100> Reserved{}; // kept as read, otherwise unused

    // ShowTime, or DefaultShowTime when the file asks for 0 ms or less:
    // a word must leave the screen again.
    qint32 effectiveShowTime() const { return ShowTime > 0 ? ShowTime : DefaultShowTime; }
};

int CategoryCount(const tConfig &config);

// The column of the first cell of rows 3..RowCount whose text equals text
// exactly, rows from the top, within a row columns 1..ColCount from the
// left; -1 when there is none or the table has no item rows.
int FindCategory(const tConfig &config, const QString &text);

// The first item cell (rows 3..RowCount, columns 2..ColCount, row order)
// whose text equals text. Reports "Nicht gefunden: " + text and answers
// nullptr when there is none.
tCell *FindItemCell(tConfig &config, const QString &text);
// The same search without a report.
std::optional<tCellPos> ItemCellPosition(const tConfig &config, const QString &text);

// Texts of rows 3..RowCount of the column, top to bottom.
QStringList CategoryItems(const tConfig &config, int column);
QString CategoryName(const tConfig &config, int column);
QString CategoryArticle(const tConfig &config, int column);

// How a screen reader names an item. Words are read as they stand. A
// picture's item is its file's name ("S_3", "Hut_1"), which says nothing
// to a listener: it is named by its category and its number instead
// ("Sonnenbrille 3"), or, outside the configuration, by its name with the
// underscore spoken as a space.
QString SpokenItem(const tConfig &config, const QString &item);
// The same for an item of the category named category.
QString SpokenItem(const QString &category, const QString &item);

// The question of a task: "Welches war " + article + " letzte " + name + "?".
QString CategoryQuestion(const tConfig &config, int column);

// The screens that show a whole category have room for four categories of
// four items; the sequence generator needs two categories and ten items.
constexpr int MaxCategories = 4;
constexpr int MaxItemsPerCategory = 4;
constexpr int MinCategories = 2;
constexpr int MinItems = 10;

// Why a configuration cannot be trained with, in German for the therapist,
// or an empty text when it can: too few or too many categories or items for
// the generator and the screens, an empty category name or item, an item
// that FindCategory would place outside the categories, or two items with
// the same ItemLook (the first such pair, with both cells).
QString ConfigProblem(const tConfig &config);

// An item as the trainee tells it apart from others, so that two items with
// the same look are one item to the trainee: blanks at either end and runs
// of blanks inside do not show on a screen, and letter case does not count
// either - picture files are found in any letter case, so "Geige" and
// "geige" show one picture, and "Rom" and "ROM" are one city to whoever
// answers (the task source refuses such pairs for the same reason). The
// program itself tells items apart exactly (FindCategory, the answers).
QString ItemLook(const QString &text);
