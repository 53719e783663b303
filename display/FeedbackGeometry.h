#pragma once

#include <array>

// Where everything of the two feedback pages stands, as plain numbers: the
// line pitch, the columns, the rows and the font sizes. The panels draw from
// these numbers on the screen and on a printer page, and the tests check
// them without a window. Both pages are laid out in whole line pitches of
// the drawing's height, so they fill any panel and any page alike.

// The factor of every font size: 1 on the screen, the drawn width over the
// page width on paper (a rectangle half as wide as its page halves the
// fonts). 1 when the page width is unknown.
double FeedbackPrintFactor(bool printing, int drawnWidth, int pageWidth);
// nearest(fontScale × factor × size) points, halves to the even
// neighbour; never below 1, so that a tiny page still gets a font.
int FeedbackFontSize(double fontScale, double factor, int size);

// The word and picture page: a heading box, the level labels, today's and
// earlier rates of words and of pictures, the runs and the level legend.
struct tKatLayout
{
    double factor = 1;
    int lineHeight = 0; // the drawing's height div 30
    int columnWidth = 0;
    int xL = 0; // left edge of the texts
    int yHeading = 0;
    int yLevels = 0;
    int yTodayWord = 0;
    int yWords = 0; // the bold "Wörter"
    int yEarlierWord = 0;
    int ySeparator = 0; // between words and pictures
    int yTodayPicture = 0;
    int yPictures = 0; // the bold "Bilder"
    int yEarlierPicture = 0;
    int yRule = 0; // above the runs
    int yRuns = 0;
    int yLegend = 0;

    // The values and the label of a level end here (right-aligned).
    int levelRight(int level) const { return xL + (level + 1) * columnWidth; }
    // "heute" and "früher" start here.
    int xDayWord() const { return xL + 6 * columnWidth; }
};

tKatLayout LayOutKatFeedback(int left, int top, int right, int bottom, int leftFrame, int rightFrame,
                             bool printing, int pageWidth);

// Most length columns a scale gets: longer sequences than this do not
// exist, and a corrupt count must not squeeze the scale into nothing nor
// make the drawing write tens of thousands of numbers.
inline constexpr int MaxSeqColumns = 99;

struct tSeqLayoutInput
{
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
    int leftFrame = 30;
    int rightFrame = 30;
    int columnCount = 9;
    // Width of "Memo.1000/100000" in the panel's font: room for the row
    // labels left of the scales.
    int labelWidth = 0;
    bool printing = false;
    int pageWidth = 0;
};

// One block of the memory-span page: a mode with its telephone and memo
// rows.
struct tSeqBlock
{
    int top = 0;     // the heading; the frame starts here
    int telRow = 0;  // the vertical middle of the telephone numbers
    int memoRow = 0; // the vertical middle of the memo numbers
    int bottom = 0;  // the frame ends here
};

struct tSeqLayout
{
    double factor = 1;
    int lineHeight = 0;   // the drawing's height div 32
    int lineDistance = 0; // lineHeight div 3: today's line above the earlier one
    int columns = 1;      // length columns, ColumnCount kept within 1 .. MaxSeqColumns
    int columnWidth = 0;
    int x0 = 0; // where the value 0 of a scale would stand
    int xLeft = 0;
    int xRight = 0; // the frames end 3 pixels left of this
    int yHeader = 0;
    std::array<tSeqBlock, 3> blocks{}; // modes 1..3
    int yFooter = 0;
    int yLegend = 0;

    // The centre of length n on a scale.
    int position(int n) const { return x0 + columnWidth * n; }
    // Where a safe-result line that starts at the length 1 ends. A value
    // beyond the scale (a corrupt record) stops one column after its last
    // length instead of leaving the page; a negative one at the value 0.
    int lineEnd(double value) const;
    // The first length a row shows, for the telephone as for the memo: the
    // safe-result lines start at the length 1, and the scale under them
    // shows where they start.
    static constexpr int firstLength = 1;
};

tSeqLayout LayOutSeqFeedback(const tSeqLayoutInput &input);

// The radius of the earlier maxima's circles: the panel's own on the
// screen; on paper at least as big as the row font's letters, so that the
// circle goes round the number.
int SeqCircleRadius(bool printing, int circleRadius, int xxxHeight, int xWidth);
