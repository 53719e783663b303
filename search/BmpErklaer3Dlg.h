#pragma once

#include "CategoriesPage.h"

#include <QLabel>
#include <QPixmap>
#include <array>

// A picture of the third picture-search page, scaled to fit the control in
// its own proportions (FittedPicture.h) and centred. The bitmap is scaled
// when it is loaded and again only when the control changes size; painting
// shows the scaled copy as it is.
class tStretchedPicture : public QLabel
{
    Q_OBJECT
public:
    explicit tStretchedPicture(QWidget *parent = nullptr);

    // Loads the bitmap file; answers false, and shows nothing, when it
    // cannot be read.
    bool load(const QString &path);
    void clearPicture();
    bool hasPicture() const { return !m_source.isNull(); }

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void fit();
    QSize fittedSize() const;

    QPixmap m_source;
};

// Third page before a picture search run: the categories of the current
// picture configuration as titles over columns of their pictures.
// "&Zurück" returns to the second page.
class TBmpErklaer3Dlg : public TCategoriesPage
{
    Q_OBJECT
public:
    explicit TBmpErklaer3Dlg(QWidget *parent = nullptr);

    std::array<QLabel *, Columns> Panel{};                   // Panel1..Panel4, the titles
    std::array<tStretchedPicture *, Columns * Rows> Image{}; // Image1..Image16, column by column

    // The picture of row 0..3 in column 0..3.
    tStretchedPicture *picture(int column, int row) const { return Image.at(column * Rows + row); }

protected:
    void showCategory(int column, const QString &name, const QStringList &items) override;
    void clearCategory(int column) override;

private:
    void showItem(tStretchedPicture *image, const QString &category, const QString &item);
};
