/*
 * Builds the third picture-search page as a grid of titles over columns of pictures, laid out in
 * fixed page coordinates. The categories page base decides, per column, whether showCategory or
 * clearCategory runs. Each cell is a tStretchedPicture that loads a bitmap, keeps the unscaled
 * copy and rescales it whenever its size changes. A cell with no item is hidden, and a cell whose
 * bitmap cannot be read shows the item's name instead.
 */
#include "BmpErklaer3Dlg.h"

#include "FittedPicture.h"
#include "MediaCatalogue.h"
#include "Style.h"

#include <QImageReader>

namespace {

// Columns sit 176 apart (231 - 55). Each picture starts 27 to the right of its title, about (160 -
// 105) / 2, so it stands centred under the title.
constexpr std::array<int, TCategoriesPage::Columns> TitleLeft = {55, 231, 407, 583};
// The titles start at 64, where the memo ends (its top of 2 plus its height of 62).
constexpr int TitleTop = 64;
constexpr QSize TitleSize{160, 27};
constexpr std::array<int, TCategoriesPage::Columns> ImageLeft = {82, 258, 434, 610};
// Rows sit 111 apart: a 105-high picture plus a gap of 6.
constexpr std::array<int, TCategoriesPage::Rows> ImageTop = {95, 206, 317, 428};
constexpr QSize ImageSize{105, 105};

} // namespace

tStretchedPicture::tStretchedPicture(QWidget *parent) : QLabel(parent)
{
    setAlignment(Qt::AlignCenter);
    setWordWrap(true);
}

// A file that cannot be read gives a null image, so the source becomes null, fit() empties the
// label and false is returned.
bool tStretchedPicture::load(const QString &path)
{
    QImageReader reader(path);
    const QImage image = reader.read();
    m_source = QPixmap::fromImage(image);
    fit();
    return !m_source.isNull();
}

void tStretchedPicture::clearPicture()
{
    m_source = QPixmap();
    clear();
}

// A null source empties the pixmap, so no earlier picture stays on show.
void tStretchedPicture::fit()
{
    if (m_source.isNull()) {
        setPixmap(QPixmap());
        return;
    }
    // In its own proportions, centred; the page shows beside it.
    setPixmap(m_source.scaled(fittedSize(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
}

QSize tStretchedPicture::fittedSize() const
{
    return FittedPictureRect(m_source.size(), rect()).size();
}

void tStretchedPicture::resizeEvent(QResizeEvent *event)
{
    QLabel::resizeEvent(event);
    // Rescales only when the shown copy no longer matches the fitted size, so a resize to the same
    // size does no extra scaling.
    if (!m_source.isNull() && pixmap().size() != fittedSize())
        fit();
}

TBmpErklaer3Dlg::TBmpErklaer3Dlg(QWidget *parent)
    : TCategoriesPage(tExercise::Pictures, QStringLiteral("BmpErklaer3Dlg"), QStringLiteral("BmpErklaer3Dlg"),
                      parent)
{
    // The memo fills the strip above the titles.
    setUpMemo(IntroFont(19), Qt::AlignHCenter, QRect(20, 2, 760, 62));

    const QFont titleFont = Style::pixelFont(QString::fromLatin1(Style::ButtonFontFamily), 16, true);
    const QFont missingFont = Style::pixelFont(QString::fromLatin1(Style::ButtonFontFamily), 13);
    for (int column = 0; column < Columns; ++column) {
        auto *title = new QLabel(this);
        title->setObjectName(QStringLiteral("Panel%1").arg(column + 1));
        title->setGeometry(QRect(QPoint(TitleLeft[column], TitleTop), TitleSize));
        title->setAlignment(Qt::AlignCenter);
        title->setFont(titleFont);
        title->setProperty(Style::PanelProperty, true);
        Style::fillBackground(title, Qt::white);
        QPalette palette = title->palette();
        palette.setColor(QPalette::WindowText, Qt::black);
        title->setPalette(palette);
        Panel[column] = title;

        for (int row = 0; row < Rows; ++row) {
            // Cells are numbered column by column, the same order as picture(): column 1, row 2
            // gives 1 * 4 + 2 = 6, the control named Image7.
            const int index = column * Rows + row;
            auto *image = new tStretchedPicture(this);
            image->setObjectName(QStringLiteral("Image%1").arg(index + 1));
            image->setGeometry(QRect(QPoint(ImageLeft[column], ImageTop[row]), ImageSize));
            // Only seen in place of a picture that cannot be loaded.
            image->setFont(missingFont);
            QPalette imagePalette = image->palette();
            imagePalette.setColor(QPalette::WindowText, Qt::white);
            image->setPalette(imagePalette);
            Image[index] = image;
        }
    }
}

// items.value(row) gives an empty string past the end of the list, so a category with fewer items
// than Rows leaves its lower cells hidden.
void TBmpErklaer3Dlg::showCategory(int column, const QString &name, const QStringList &items)
{
    Panel[column]->setText(name);
    Panel[column]->setAccessibleName(name);
    // A category without a name hides its title but still fills its pictures.
    Panel[column]->setVisible(!name.isEmpty());
    for (int row = 0; row < Rows; ++row)
        showItem(picture(column, row), name, items.value(row));
}

void TBmpErklaer3Dlg::clearCategory(int column)
{
    Panel[column]->clear();
    Panel[column]->setAccessibleName(QString());
    Panel[column]->hide();
    for (int row = 0; row < Rows; ++row)
        showItem(picture(column, row), QString(), QString());
}

void TBmpErklaer3Dlg::showItem(tStretchedPicture *image, const QString &category, const QString &item)
{
    // Clearing first drops both the previous picture and any fallback name text before the new
    // item is set.
    image->clearPicture();
    image->setAccessibleName(SpokenItem(category, item));
    image->setAccessibleDescription(QString());
    image->setVisible(!item.isEmpty());
    if (item.isEmpty())
        return;
    // Loaded and scaled here, before the page shows, so that no picture
    // arrives late. A picture that cannot be read is named instead: the
    // trainee still learns which item to expect.
    if (!image->load(MediaFile(BmpPath, item + QStringLiteral(".bmp")))) {
        // The word wrap set in the constructor lets a long name fill the cell.
        image->setText(item);
        image->setAccessibleDescription(QStringLiteral("Bild fehlt"));
    }
}
