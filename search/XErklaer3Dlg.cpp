/*
 * Builds the third word introduction page. It has a memo at the top and four coloured group boxes,
 * each with a title panel and item panels. Panel holds the item panels column by column.
 * TCategoriesPage fills one column at a time through showCategory and clears the others through
 * clearCategory. The helper fill hides every label whose text is empty, so shorter categories show
 * no blank panels.
 */
#include "XErklaer3Dlg.h"

#include "Style.h"

#include <QGroupBox>
#include <QLabel>

namespace {

// The columns start about 190 pixels apart and are each 185 wide, leaving a small gap between
// them.
constexpr std::array<int, TCategoriesPage::Columns> ColumnLeft = {20, 211, 401, 592};
constexpr int ColumnTop = 134;
constexpr QSize ColumnSize{185, 300};
constexpr QRect TitleBounds{5, 40, 174, 50};
// These tops and TitleBounds are relative to the group box, not to the page.
constexpr std::array<int, TCategoriesPage::Rows> ItemTop = {98, 146, 193, 241};
constexpr QSize ItemSize{174, 42};
constexpr QColor DarkColumn{82, 191, 160};
constexpr QColor LightColumn{215, 250, 240};

QLabel *panel(QWidget *parent, const QString &name, const QFont &font, QFrame::Shape shape)
{
    auto *label = new QLabel(parent);
    label->setObjectName(name);
    label->setAlignment(Qt::AlignCenter);
    label->setFont(font);
    // Titles get a plain box frame; item panels get a raised panel frame.
    label->setFrameStyle(shape | (shape == QFrame::Box ? QFrame::Plain : QFrame::Raised));
    label->setLineWidth(1);
    label->setProperty(Style::PanelProperty, true);
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, Qt::black);
    label->setPalette(palette);
    return label;
}

void fill(QLabel *label, const QString &text)
{
    label->setText(text);
    label->setAccessibleName(text);
    // The visibility follows the text, so an empty entry hides its panel instead of showing an
    // empty frame.
    label->setVisible(!text.isEmpty());
}

} // namespace

TXErklaer3Dlg::TXErklaer3Dlg(QWidget *parent)
    : TCategoriesPage(tExercise::Words, QStringLiteral("XErklaer3Dlg"), QStringLiteral("XErklaer3Dlg"),
                      parent)
{
    setUpMemo(IntroFont(21), Qt::AlignHCenter, QRect(20, 40, 760, 80));

    const QFont titleFont = Style::pixelFont(QString::fromLatin1(Style::ButtonFontFamily), 19, true);
    const QFont itemFont = Style::pixelFont(QString::fromLatin1(Style::ButtonFontFamily), 16);
    for (int column = 0; column < Columns; ++column) {
        const QString number = QString::number(column + 1);
        auto *box = new QGroupBox(this);
        box->setObjectName(QStringLiteral("GroupBox") + number);
        box->setAccessibleName(QStringLiteral("Thema ") + number);
        box->setGeometry(QRect(QPoint(ColumnLeft[column], ColumnTop), ColumnSize));
        box->setFocusPolicy(Qt::NoFocus);
        // Columns 0 and 2 are dark and columns 1 and 3 light, so neighbouring columns contrast.
        Style::fillBackground(box, column % 2 == 0 ? DarkColumn : LightColumn);
        GroupBox[column] = box;

        KatPanel[column] = panel(box, QStringLiteral("KatPanel") + number, titleFont, QFrame::Box);
        KatPanel[column]->setGeometry(TitleBounds);
        for (int row = 0; row < Rows; ++row) {
            // With four rows, column 2 row 1 gives index 2*4+1 = 9, and that label is named
            // "Panel10".
            const int index = column * Rows + row;
            QLabel *item = panel(box, QStringLiteral("Panel%1").arg(index + 1), itemFont, QFrame::Panel);
            // Item panels share the title's left edge, so the column's contents line up.
            item->setGeometry(QRect(QPoint(TitleBounds.left(), ItemTop[row]), ItemSize));
            Panel[index] = item;
        }
    }
}

void TXErklaer3Dlg::showCategory(int column, const QString &name, const QStringList &items)
{
    GroupBox[column]->setAccessibleName(name);
    GroupBox[column]->show();
    fill(KatPanel[column], name);
    for (int row = 0; row < Rows; ++row)
        fill(itemPanel(column, row), items.value(row));
}

void TXErklaer3Dlg::clearCategory(int column)
{
    fill(KatPanel[column], QString());
    for (int row = 0; row < Rows; ++row)
        fill(itemPanel(column, row), QString());
    GroupBox[column]->setAccessibleName(QString());
    // The whole column is hidden and its accessible name cleared, so screen readers do not
    // announce an unused column.
    GroupBox[column]->hide();
}
