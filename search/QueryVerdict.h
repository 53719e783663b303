#pragma once

#include <QList>
#include <QPoint>
#include <QRect>
#include <QString>
#include <QStringList>
#include <array>

class tConfig;

// What the word and the picture query decide when the trainee answers, and
// where their marks go, as plain numbers: the screens draw from these, the
// tests check them without a window.

// One answer. Rows of the word list and picture positions count from 1.
struct tQueryVerdict
{
    int Chosen = 0; // the row or picture picked
    int Sought = 0; // the first one showing the target; 0 when none shows it
    bool Correct = false;

    bool operator==(const tQueryVerdict &) const = default;
};

// Judges a pick among the shown items: right when the chosen text equals
// the target exactly (letter case and blanks count, as everywhere the
// program compares items). Chosen 0 when the pick lies outside the items.
tQueryVerdict JudgeAnswer(const QStringList &shown, int chosen, const QString &target);

// The word query. The list has four rows; each row has three marker
// pictures of 30 x 30 pixels just left of the list, at the row's height.
namespace WordQueryLayout {
inline constexpr int Rows = 4;
inline constexpr QRect ItemGroup{281, 120, 297, 353};
inline constexpr int MarkerLeft = 248;
inline constexpr std::array<int, Rows> MarkerTops{172, 252, 332, 410};
inline constexpr int MarkerSize = 30;
inline constexpr int LabelLeft = 18;
inline constexpr int RowHeight = 40;
inline constexpr int RowIndent = 12;

// Marker of a row 1..4 in the window; an empty rectangle for any other row.
QRect markerRect(int row);
// The radio button of a row 1..4 inside ItemGroup: as high as RowHeight,
// its middle on the middle of the row's markers, so that the marks and the
// verdict stand beside the word they judge.
QRect rowRect(int row);
} // namespace WordQueryLayout

// The three marker pictures of a word query row.
enum class tWordMarker {
    RightTick,  // bright green tick: the chosen word was right
    SoughtTick, // light cyan tick: the word that was sought after a wrong answer
    WrongCross, // red cross: the chosen word was wrong
};

struct tRowMarker
{
    tWordMarker Kind = tWordMarker::RightTick;
    int Row = 0;
    bool operator==(const tRowMarker &) const = default;
};

// The markers an answer shows: the green tick at the chosen row when it was
// right; otherwise the red cross at the chosen row and the cyan tick at the
// sought one. Rows without markers (beyond the fourth) get none.
QList<tRowMarker> WordQueryMarkers(const tQueryVerdict &verdict);

// Top of a label of the given height standing at the height of a marker.
int RowLabelTop(const QRect &marker, int labelHeight);

// The picture query: four pictures in a 2 x 2 grid, the rings around them
// and the verdict lines above the rings.
namespace PictureQueryLayout {
inline constexpr int Positions = 4;
// The pictures' size on the 800 x 600 screen when there is room for it.
inline constexpr int PictureSize = 170;
inline constexpr int RingPen = 5;
// Between a verdict line and the ring below it.
inline constexpr int LabelGap = RingPen;
// The least room between a ring and the question band, the status bar, a
// verdict line or another ring.
inline constexpr int Spacing = RingPen + 2;

// The pictures of positions 1..4 in reading order inside area (between the
// question band and the status bar), each as large as possible up to
// largest, so that both rows have a verdict line of labelHeight above their
// rings and no ring reaches another, a verdict line, the band or the bar.
std::array<QRect, Positions> picturePlaces(const QRect &area, int labelHeight, int largest);
} // namespace PictureQueryLayout

// Margin between a picture and its ring: a quarter of the picture's width
// plus 10, 52 for the 170-pixel pictures.
int RingMargin(int pictureWidth);
// The rectangle the ring's ellipse is drawn in: the picture grown by the
// margin on every side.
QRect RingRect(const QRect &picture);
// Top-left corner of a verdict label of this size: centred on the picture,
// its bottom LabelGap above the ring's pen.
QPoint PictureLabelPos(const QRect &picture, QSize label);

// What a ring says; each has one colour at the answer and another once the
// window has been painted again.
enum class tRingRole {
    Right,  // around the chosen picture after a right answer
    Wrong,  // around the chosen picture after a wrong answer
    Sought, // around the sought picture after a wrong answer
};

struct tRing
{
    tRingRole Role = tRingRole::Right;
    int Position = 0;
    bool operator==(const tRing &) const = default;
};

// The rings of an answer: one around the chosen picture when it was right;
// after a wrong answer one around the chosen and one around the sought
// picture, and none at all when the target is not among the pictures.
QList<tRing> PictureQueryRings(const tQueryVerdict &verdict);

// The question of the word query for the target's category: "Welches war "
// + article + " letzte " + category + "?"; in test-run mode followed by the
// answer and the level: " (" + target + ", Level : " + level + ")".
QString WordQueryQuestion(const tConfig &config, int column, const QString &target, int level, bool testRun);

// The question of the picture query, as the word query's; in test-run mode
// it is the category name followed by where the answer stands, the answer
// and the level: category + "? (P." + position + "," + target + ",Lev." +
// level + ")".
QString PictureQueryQuestion(const tConfig &config, int column, const QString &target, int position,
                             int level, bool testRun);
