/*
 * Looks up, describes and checks the cells of a task table. The tConfig accessors map a position
 * counted from 1 onto a fixed 10×10 store. The free functions scan only the rows and columns the
 * table declares, clamped to that store. SpokenItem gives picture items a name a screen reader can
 * say, and CategoryQuestion builds the question text. ConfigProblem decides whether a whole table
 * can be trained with, and reports the first rule it breaks.
 */
#include "TaskConfig.h"

#include "Messages.h"

#include <QHash>
#include <QRegularExpression>

// Only the counters are zeroed and Text stays, so the same items can be run again.
void tCell::resetCounters()
{
    Correct = 0;
    Asked = 0;
    LevelAsked.fill(0);
    LevelCorrect.fill(0);
}

// The cells are stored row by row, ten to a row, whatever ColCount is, so (3, 2) lands at index 2
// × 10 + 1 = 21. The range check is a Q_ASSERT, which release builds leave out.
tCell &tConfig::Cells(int row, int col)
{
    Q_ASSERT(row >= 1 && row <= MaxRows && col >= 1 && col <= MaxCols);
    return m_cells[std::size_t((row - 1) * MaxCols + (col - 1))];
}

const tCell &tConfig::Cells(int row, int col) const
{
    Q_ASSERT(row >= 1 && row <= MaxRows && col >= 1 && col <= MaxCols);
    return m_cells[std::size_t((row - 1) * MaxCols + (col - 1))];
}

void tConfig::resetCounters()
{
    for (tCell &cell : m_cells)
        cell.resetCounters();
}

namespace {

// lastRow and lastCol clamp the declared size to the store, so the scans below never index past
// the 10×10 array, even when RowCount or ColCount is out of range.
int lastRow(const tConfig &config)
{
    return qMin(int(config.RowCount), tConfig::MaxRows);
}
int lastCol(const tConfig &config)
{
    return qMin(int(config.ColCount), tConfig::MaxCols);
}
bool isCategoryColumn(const tConfig &config, int column)
{
    return column >= tConfig::FirstCategoryCol && column <= lastCol(config);
}

} // namespace

int CategoryCount(const tConfig &config)
{
    return int(config.ColCount) - 1;
}

int FindCategory(const tConfig &config, const QString &text)
{
    // The label column is part of the scan: a label that equals an item
    // answers column 1. ConfigProblem() keeps such tables out of training.
    for (int row = tConfig::FirstItemRow; row <= lastRow(config); ++row)
        for (int col = 1; col <= lastCol(config); ++col)
            if (config.Cells(row, col).Text == text)
                return col;
    return -1;
}

std::optional<tCellPos> ItemCellPosition(const tConfig &config, const QString &text)
{
    for (int row = tConfig::FirstItemRow; row <= lastRow(config); ++row)
        for (int col = tConfig::FirstCategoryCol; col <= lastCol(config); ++col)
            if (config.Cells(row, col).Text == text)
                return tCellPos{row, col};
    return std::nullopt;
}

// It runs the same search as ItemCellPosition but shows the message before answering nullptr, so
// code that only probes uses ItemCellPosition.
tCell *FindItemCell(tConfig &config, const QString &text)
{
    const auto pos = ItemCellPosition(config, text);
    if (!pos) {
        ShowPlainMessage(QStringLiteral("Nicht gefunden: ") + text);
        return nullptr;
    }
    return &config.Cells(*pos);
}

// A column outside 1..lastCol gives an empty list. Empty item cells are included as empty strings,
// so a valid column gives one entry per item row.
QStringList CategoryItems(const tConfig &config, int column)
{
    QStringList items;
    if (column < 1 || column > lastCol(config))
        return items;
    for (int row = tConfig::FirstItemRow; row <= lastRow(config); ++row)
        items.append(config.Cells(row, column).Text);
    return items;
}

// The bound is the store's ten columns, not ColCount, so a column past the table's width still
// answers whatever text its cell holds.
QString CategoryName(const tConfig &config, int column)
{
    return column >= 1 && column <= tConfig::MaxCols ? config.Cells(tConfig::NameRow, column).Text
                                                     : QString();
}

QString CategoryArticle(const tConfig &config, int column)
{
    return column >= 1 && column <= tConfig::MaxCols ? config.Cells(tConfig::ArticleRow, column).Text
                                                     : QString();
}

namespace {

// The first group is greedy, so the number is the digits after the last underscore: "Hut_1" splits
// into "Hut" and "1", and "A_1_2" into "A_1" and "2".
QRegularExpressionMatch numberedPicture(const QString &item)
{
    static const QRegularExpression numbered(QStringLiteral("^(.*)_(\\d+)$"));
    return numbered.match(item);
}

} // namespace

// Without a category, the name before the underscore stands in for it. ("", "Hut_1") gives "Hut
// 1", and ("Sonnenbrille", "S_3") gives "Sonnenbrille 3".
QString SpokenItem(const QString &category, const QString &item)
{
    const QRegularExpressionMatch match = numberedPicture(item);
    if (!match.hasMatch())
        return item;
    return (category.isEmpty() ? match.captured(1) : category) + QLatin1Char(' ') + match.captured(2);
}

// An item without a number returns before any scan. Otherwise the leftmost category column that
// holds the item exactly supplies its name.
QString SpokenItem(const tConfig &config, const QString &item)
{
    if (!numberedPicture(item).hasMatch())
        return item;
    for (int column = tConfig::FirstCategoryCol; column <= config.ColCount; ++column)
        if (CategoryItems(config, column).contains(item))
            return SpokenItem(CategoryName(config, column), item);
    return SpokenItem(QString(), item);
}

// Article "die" with name "Farbe" gives "Welches war die letzte Farbe?".
QString CategoryQuestion(const tConfig &config, int column)
{
    return QStringLiteral("Welches war ") + CategoryArticle(config, column) + QStringLiteral(" letzte ") +
           CategoryName(config, column) + QStringLiteral("?");
}

// Checks run from the table's shape down to single cells, and only the first failure is returned.
// Together the limits leave three layouts: three categories of four items (12), four of three (12)
// or four of four (16). Three of three give 9, which is under MinItems.
QString ConfigProblem(const tConfig &config)
{
    const int categories = CategoryCount(config);
    const int perCategory = config.itemRowCount();
    if (!config.hasValidSize())
        return QStringLiteral("die Tabelle hat %1 Zeilen und %2 Spalten (erlaubt sind je 1 bis 10)")
            .arg(config.RowCount)
            .arg(config.ColCount);
    if (categories < MinCategories)
        return (categories == 1 ? QStringLiteral("nur eine Kategorie") : QStringLiteral("keine Kategorie")) +
               QStringLiteral(" (nötig sind mindestens %1)").arg(MinCategories);
    if (categories > MaxCategories)
        return QStringLiteral("%1 Kategorien (die Bildschirme zeigen höchstens %2)")
            .arg(categories)
            .arg(MaxCategories);
    if (perCategory > MaxItemsPerCategory)
        return QStringLiteral("%1 Begriffe je Kategorie (die Bildschirme zeigen höchstens %2)")
            .arg(perCategory)
            .arg(MaxItemsPerCategory);
    if (config.itemCount() < MinItems)
        return QStringLiteral("nur %1 Begriffe (nötig sind mindestens %2)")
            .arg(config.itemCount())
            .arg(MinItems);
    // Maps each ItemLook seen so far to the first cell that had it, scanning column by column and
    // top to bottom within a column.
    QHash<QString, tCellPos> seen; // by ItemLook()
    for (int col = tConfig::FirstCategoryCol; col <= config.ColCount; ++col) {
        if (CategoryName(config, col).trimmed().isEmpty())
            return QStringLiteral("die Kategorie in Spalte %1 hat keinen Namen").arg(col);
        for (int row = tConfig::FirstItemRow; row <= config.RowCount; ++row) {
            const QString &text = config.Cells(row, col).Text;
            if (text.trimmed().isEmpty())
                return QStringLiteral("Zeile %1, Spalte %2 enthält keinen Begriff").arg(row).arg(col);
            // The question asks for the category FindCategory names; a
            // label equal to an item would send it to the label column.
            if (!isCategoryColumn(config, FindCategory(config, text)))
                return QStringLiteral("der Begriff \"%1\" steht auch in der Beschriftungsspalte").arg(text);
            // Two items the trainee cannot tell apart make every question
            // about either of them ambiguous; exact copies would besides
            // leave the generator nothing to put in the target's place.
            const auto first = seen.constFind(ItemLook(text));
            if (first != seen.constEnd()) {
                const QString &earlier = config.Cells(*first).Text;
                // An exact copy names one text with both cells. Spellings that differ only in
                // blanks or case name both, e.g. "Rom" in row 3, column 2 and "ROM" in row 4,
                // column 3.
                return earlier == text
                           ? QStringLiteral("der Begriff \"%1\" steht mehrmals in der Tabelle "
                                            "(Zeile %2, Spalte %3 und Zeile %4, Spalte %5)")
                                 .arg(text)
                                 .arg(first->Row)
                                 .arg(first->Col)
                                 .arg(row)
                                 .arg(col)
                           : QStringLiteral("der Begriff \"%1\" steht mehrmals in der Tabelle "
                                            "(Zeile %2, Spalte %3 und als \"%4\" in Zeile %5, Spalte %6)")
                                 .arg(earlier)
                                 .arg(first->Row)
                                 .arg(first->Col)
                                 .arg(text)
                                 .arg(row)
                                 .arg(col);
            }
            seen.insert(ItemLook(text), tCellPos{row, col});
        }
    }
    return QString();
}

// simplified() trims the ends and collapses inner runs of whitespace, and toCaseFolded() removes
// case, so "  Rom  Stadt" and "rom stadt" share one look.
QString ItemLook(const QString &text)
{
    return text.simplified().toCaseFolded();
}
