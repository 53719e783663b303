#pragma once

#include "Messages.h"

#include <QList>
#include <array>
#include <QSize>
#include <QStringList>

// The message dialog's text and geometry rules, apart from any window so
// they can be checked with plain numbers.

// Splits a message into the lines of the text box: a leading empty line,
// then one line per "\n\r"; a line feed without a carriage return is
// dropped, a lone carriage return is kept. Stops after 1,000,000 characters.
QStringList SplitMessageLines(const QString &text);

// The buttons in their left-to-right order, with captions and results.
struct MsgButtonInfo
{
    tMsgDlgBtn flag;
    const char *name;    // control name, e.g. "bnYes"
    const char *caption; // "&Ja"
    int result;          // mrYes, or mrNone for the help button
};
extern const std::array<MsgButtonInfo, 8> MsgButtons;

// Flags of the buttons shown for a button set, in layout order; an empty
// set shows OK, mbAll shows all eight.
QList<tMsgDlgBtn> ShownButtons(tMsgDlgButtons buttons);

struct MsgDlgGeometry
{
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
    int buttonWidth = 0;
    int gap = 0;
    QList<tMsgDlgBtn> buttons; // shown buttons, left to right
    QList<int> buttonLefts;    // within the bottom band
};

inline constexpr int MsgDlgDesignWidth = 660;
inline constexpr int MsgDlgDesignHeight = 435;
inline constexpr int MsgDlgTopBand = 41;
inline constexpr int MsgDlgBottomBand = 55;
inline constexpr int MsgDlgButtonTop = 8;
inline constexpr int MsgDlgButtonHeight = 30;

// lineWidths: measured width of each text-box line; lineHeight: measured
// height of "XXX"; screen: the screen the dialog is centred on.
MsgDlgGeometry LayoutMessageDialog(const QList<int> &lineWidths, int lineHeight, tMsgDlgButtons buttons,
                                   QSize screen);
