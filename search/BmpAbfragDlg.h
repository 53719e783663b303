#pragma once

#include "AbfragDlg.h"
#include "PictureKey.h"

#include <QColor>
#include <QPixmap>

class QPainter;

// One picture of the picture query: shows its picture, already scaled to
// the button's size, and is clicked to answer. Without a picture (a file
// that could not be read) it shows the item's name on white, so the
// position can still be told apart and chosen. Return and Space answer
// with the focused picture, the arrows move among the four.
class tQueryPicture : public tPictureKey
{
    Q_OBJECT
public:
    explicit tQueryPicture(QWidget *parent = nullptr);

    void setPicture(const QPixmap &picture, const QString &item);
    const QPixmap &picture() const { return m_picture; }
    const QString &item() const { return m_item; }

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    QPixmap m_picture;
    QString m_item;
};

// "Welches war der letzte ...?" after a picture search task: the four
// pictures of the target's category in a 2 x 2 grid. The trainee clicks
// one; a green ring marks a right answer, a red ring the wrong choice and
// an aqua ring the picture sought. Once the window is painted again the
// rings change to dark green, purple and blue. The entry is ask(run), as
// for the word query (TQueryScreen).
class TBmpAbfragDlg : public TQueryScreen
{
    Q_OBJECT
public:
    explicit TBmpAbfragDlg(const ExerciseServices &services, QWidget *parent = nullptr);

    // Positions 1..4 in reading order.
    tQueryPicture *Image1 = nullptr;
    tQueryPicture *Image2 = nullptr;
    tQueryPicture *Image3 = nullptr;
    tQueryPicture *Image4 = nullptr;
    tQueryPicture *image(int position) const;

    // The position chosen in this showing; 0 before the answer.
    int ItemIndex() const { return m_choice; }
    // The rings of the answer of this showing; none before it.
    const QList<tRing> &rings() const { return m_rings; }

    // A ring's colour: at the answer (fresh) and whenever painted after.
    static QColor ringColour(tRingRole role, bool fresh);

    void ImageClick(int position);

    // Draws the rings as they stand; paintEvent calls it.
    void drawRings(QPainter &painter, bool fresh) const;

protected:
    void placeItems() override;
    void clearShowing() override;
    QStringList offerItems(const tConfig &config, int column) override;
    QString question(const tConfig &config, int column) const override;
    void showVerdict(const tQueryVerdict &verdict) override;
    void paintEvent(QPaintEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    QList<tRing> m_rings;
    int m_choice = 0;
    bool m_freshRings = false;
};
